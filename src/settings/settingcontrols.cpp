#include "settings/settingcontrols.h"

#include <QLineEdit>

#include "app/datahandler.h"
#include "widgets/controls.h"

static const char* const kRegistryName = "qvSettingControls";

SettingControls::SettingControls(QWidget* form) : QObject(form), form_(form)
{
    setObjectName(kRegistryName);
}

SettingControls& SettingControls::of(QWidget* form)
{
    // One window at a time in practice; the cache is checked against the asking window.
    static QPointer<SettingControls> last;
    if (last && last->form_ == form)
        return *last;
    auto* found = form->findChild<SettingControls*>(kRegistryName, Qt::FindDirectChildrenOnly);
    last = found ? found : new SettingControls(form);
    return *last;
}

void SettingControls::rescanOf(QWidget* form)
{
    if (auto* found = form->findChild<SettingControls*>(kRegistryName, Qt::FindDirectChildrenOnly))
        found->rescan();
}

std::span<const BoundSetting> SettingControls::bind(std::span<const SettingDef> table)
{
    if (table.empty())
        return {};
    auto it = tables_.find(table.data());
    if (it == tables_.end()) {
        std::vector<BoundSetting> rows;
        rows.reserve(table.size());
        for (const SettingDef& d : table)
            rows.push_back(bindSetting(d, [this](const QString& name) { return lookUp(name); }));
        it = tables_.insert(table.data(), std::move(rows));
    }
    return *it;
}

QWidget* SettingControls::lookUp(const QString& name)
{
    if (!gathered_) {
        gathered_ = true;
        const auto widgets = form_->findChildren<QWidget*>();
        all_.reserve(widgets.size());
        for (QWidget* w : widgets)
            if (!w->objectName().isEmpty() && !all_.contains(w->objectName()))
                all_.insert(w->objectName(), w);
    }
    QWidget* w = all_.value(name);
    // A widget made after the walk, or gone since: ask the tree itself.
    if (!w || w->objectName() != name) {
        w = form_->findChild<QWidget*>(name);
        all_.insert(name, w);
    }
    return w;
}

QWidget* SettingControls::widget(const char* name)
{
    const QByteArray key(name);
    auto it = named_.find(key);
    if (it == named_.end() || !*it)
        it = named_.insert(key, lookUp(QString::fromLatin1(name)));
    return *it;
}

void decodeGroup(QWidget* form, std::span<const SettingDef> rows)
{
    if (FrmDataHandler)
        decodeRows(SettingControls::of(form).bind(rows), FrmDataHandler->ModbusFuncRx0x03, FrmDataHandler->lookUp());
}

BoundSetting bindSetting(const SettingDef& def, const QWidget* root)
{
    return bindSetting(def, [root](const QString& name) { return root->findChild<QWidget*>(name); });
}

BoundSetting bindSetting(const SettingDef& def, const std::function<QWidget*(const QString&)>& find)
{
    BoundSetting b;
    b.def = &def;
    QWidget* w = find(QString::fromLatin1(def.name));
    if (!w)
        return b;
    bool ok = false;
    switch (def.kind) {
    case SettingKind::Spin:
        ok = (b.spin = qobject_cast<TSpinEdit*>(w));
        break;
    case SettingKind::Combo:
    case SettingKind::BitCombo:
    case SettingKind::Code2:
    case SettingKind::Signal:
    case SettingKind::Lookup:
        ok = (b.combo = qobject_cast<TComboBox*>(w));
        break;
    case SettingKind::Radio:
        ok = (b.radio = qobject_cast<TRadioGroup*>(w));
        break;
    case SettingKind::Check:
        ok = (b.check = qobject_cast<TCheckBox*>(w));
        break;
    case SettingKind::Text:
        ok = (b.edit = qobject_cast<QLineEdit*>(w));
        break;
    }
    if (!ok)
        return b;
    if (def.kind == SettingKind::Signal && def.invertName) {
        b.invert = qobject_cast<TCheckBox*>(find(QString::fromLatin1(def.invertName)));
        if (!b.invert)
            return b;
    }
    b.widget = w;
    return b;
}
