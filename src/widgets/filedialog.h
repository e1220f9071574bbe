#pragma once
// The open and save dialogs of the form library: a filter string of "name|pattern" pairs, a
// one-based filter index chosen before `Execute`, a default extension added to a name typed
// without one (the chosen filter's extension), and, for saving, a question before an existing
// file is replaced. `Execute` is false when the user cancels; `FileName` holds the choice.
#include <QObject>
#include <QString>

class QWidget;

class TFileDialog : public QObject {
    Q_OBJECT
public:
    enum class Mode { Open, Save };
    TFileDialog(QWidget* owner, Mode mode, const char* name, const QString& filter, const QString& defaultExt);

    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString FileName;

    bool Execute();

private:
    QWidget* owner_;
    Mode mode_;
};

// A file that could not be read or written, with the system's reason; a failed write has
// left any earlier file of that name as it was.
void showFileError(QWidget* parent, TFileDialog::Mode mode, const QString& path, const QString& why);
