#include "cycle/signaldescriptions.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include "app/mainform.h"
#include "core/signaltargets.h"
#include "symbols/symboltable.h"

namespace {

using signaltargets::Entry;
using signaltargets::Target;

// One control of an entry, found by name once.
struct Control {
    const Target* target;
    QPointer<QLabel> label;
    QPointer<QGroupBox> box;

    QString caption() const { return label ? label->text() : box ? box->title() : QString(); }
    void setCaption(const QString& s) const
    {
        if (label)
            label->setText(s);
        else if (box)
            box->setTitle(s);
    }
};

struct Resolved {
    const Entry* entry;
    std::vector<Control> controls;
    QPointer<QLineEdit> relayEdit;
    QPointer<QAbstractSpinBox> spin;
};

// The widget of that name and class: from the index of the window's named widgets, or, when
// the name there belongs to a widget of another class, from the tree itself.
template <class T> T* findNamed(const QHash<QString, QWidget*>& named, QWidget* form, const QString& name)
{
    QWidget* w = named.value(name);
    if (T* hit = qobject_cast<T*>(w))
        return hit;
    return w ? form->findChild<T*>(name) : nullptr;
}

class SignalDescriptions : public QObject {
public:
    explicit SignalDescriptions(TFrmMain* form) : QObject(form)
    {
        // Some four hundred names: the window's tree is walked once, not once a name. A name
        // held by a widget of another class is still looked for in the tree.
        QHash<QString, QWidget*> named;
        for (QWidget* w : form->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !named.contains(w->objectName()))
                named.insert(w->objectName(), w);
        for (const Entry& e : signaltargets::entries()) {
            Resolved r{&e, {}, {}, {}};
            for (const Target& t : e.targets) {
                Control c{&t, {}, {}};
                if (t.rule == signaltargets::Rule::Group)
                    c.box = findNamed<QGroupBox>(named, form, t.name);
                else
                    c.label = findNamed<QLabel>(named, form, t.name);
                if (c.label || c.box)
                    r.controls.push_back(c);
                else
                    missing << t.name;
            }
            if (!e.relayEdit.isEmpty() && !(r.relayEdit = findNamed<QLineEdit>(named, form, e.relayEdit)))
                missing << e.relayEdit;
            if (!e.sourceSpin.isEmpty() && !(r.spin = findNamed<QAbstractSpinBox>(named, form, e.sourceSpin)))
                missing << e.sourceSpin;
            resolved.push_back(std::move(r));
        }
        if (!(unitId = findNamed<QLineEdit>(named, form, QStringLiteral("edDescUnitID"))))
            missing << QStringLiteral("edDescUnitID");
        // A target the window lacks would never show its description: say so once.
        if (!missing.isEmpty())
            qWarning("signal descriptions: %lld controls missing from the main window: %s",
                     qlonglong(missing.size()), qPrintable(missing.join(QStringLiteral(", "))));
    }

    std::vector<Resolved> resolved;
    QPointer<QLineEdit> unitId;
    QStringList missing;
    bool written = false; // the first pass writes every entry
    SignalDescriptionPass last;
};

QPointer<SignalDescriptions> current;

SignalDescriptions& of(TFrmMain* form)
{
    if (!current || current->parent() != form)
        current = new SignalDescriptions(form);
    return *current;
}

} // namespace

SignalDescriptionPass lastSignalDescriptionPass(const TFrmMain* form)
{
    return current && current->parent() == form ? current->last : SignalDescriptionPass{};
}

QStringList signalDescriptionControlsMissing(TFrmMain* form) { return of(form).missing; }

void TFrmMain::UpdateSignalDescriptions()
{
    SignalDescriptions& step = of(this);
    TfrmSymbolTable* symbols = frmSymbolTable;
    const bool relayTexts = symbols && symbols->checkboxSymbTableUseRelDesc->isChecked();
    SignalDescriptionPass pass;
    for (const Resolved& r : step.resolved) {
        const Entry& e = *r.entry;
        QString source;
        switch (e.kind) {
        case Entry::Kind::Caption:
            // The main cycle writes the caption from it right after this pass.
            frmCaptionProductIDStr = step.unitId ? step.unitId->text() : QString();
            continue;
        case Entry::Kind::CounterLimit:
            if (!r.spin)
                continue;
            source = r.spin->text();
            break;
        case Entry::Kind::Key:
            if (e.family >= 0 && relayTexts)
                source = r.relayEdit ? r.relayEdit->text() : QString();
            else if (symbols)
                source = symbols->description(e.row);
            break;
        }
        if (r.controls.empty())
            continue;
        const Control& lead = r.controls.front();
        if (step.written && signaltargets::shown(*lead.target, lead.caption()) == source)
            continue;
        for (const Control& c : r.controls)
            c.setCaption(signaltargets::apply(*c.target, source));
        ++pass.entriesWritten;
        pass.controlsWritten += int(r.controls.size());
    }
    step.written = true;
    step.last = pass;
}
