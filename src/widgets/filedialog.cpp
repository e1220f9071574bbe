/*
 * Runs Qt's file dialog from form-library properties. Execute turns the "name|pattern" pairs of
 * Filter into name filters and preselects the one-based FilterIndex. It opens in the folder of the
 * last FileName and keeps the default suffix matching the selected filter. Only an accepted choice
 * updates FileName and FilterIndex; a cancel leaves both as they were. showFileError reports a
 * failed open or save in a critical message box.
 */
#include "widgets/filedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// "*.set" -> "set"; "*.*" or nothing -> "".
QString extensionOf(const QString& pattern)
{
    // Only the first of several patterns counts: "*.set;*.txt" gives "set", while "*.*" or "*.s?t"
    // give "".
    const QString p = pattern.section(';', 0, 0).trimmed();
    const QString ext = p.startsWith("*.") ? p.mid(2) : QString();
    return ext.contains('*') || ext.contains('?') ? QString() : ext;
}

} // namespace

TFileDialog::TFileDialog(QWidget* owner, Mode mode, const char* name, const QString& filter, const QString& defaultExt)
    : QObject(owner), Filter(filter), DefaultExt(defaultExt), owner_(owner), mode_(mode)
{
    setObjectName(name);
}

bool TFileDialog::Execute()
{
    QFileDialog dialog(owner_);
    dialog.setObjectName(objectName());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode_ == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode_ == Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList parts = Filter.split('|');
    QStringList names, patterns;
    // "Settings|*.set|All|*.*" gives "Settings (*.set)" and "All (*.*)"; a last name without a
    // pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        names << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
        patterns << parts[i + 1];
    }
    dialog.setNameFilters(names);
    // An index outside 1..count falls back to the first filter.
    const int index = FilterIndex >= 1 && FilterIndex <= names.size() ? FilterIndex - 1 : 0;
    auto suffixFor = [this, &patterns](int i) {
        const QString ext = i >= 0 && i < patterns.size() ? extensionOf(patterns[i]) : QString();
        // A filter with no fixed extension, such as "*.*", uses DefaultExt. DefaultExt may be
        // given as "set" or "*.set"; both give "set".
        return ext.isEmpty() ? extensionOf(DefaultExt.startsWith('*') ? DefaultExt : "*." + DefaultExt) : ext;
    };
    if (!names.isEmpty())
        dialog.selectNameFilter(names[index]);
    dialog.setDefaultSuffix(suffixFor(index));
    // The lambda holds references to locals, which is fine because the dialog lives only in this
    // call.
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, &names, &suffixFor](const QString& f) { dialog.setDefaultSuffix(suffixFor(int(names.indexOf(f)))); });
    // The folder of the last choice; not its name, which may be a file of another kind.
    if (!FileName.isEmpty())
        dialog.setDirectory(QFileInfo(FileName).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    // FilterIndex is stored one-based again, so the next Execute reopens on the same filter.
    FilterIndex = int(names.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

void showFileError(QWidget* parent, TFileDialog::Mode mode, const QString& path, const QString& why)
{
    const QString text = mode == TFileDialog::Mode::Save
                             ? QStringLiteral("Cannot save \"%1\":\n%2\nA file of that name is left as it was.")
                             : QStringLiteral("Cannot open \"%1\":\n%2");
    QMessageBox::critical(parent, "Error", text.arg(path, why));
}
