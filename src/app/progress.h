#pragma once
// The progress dialog shared by the transfers, the compile and the file commands. Its
// visibility is the tool's busy state; it has no close box and only Cancel ends it early.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmProgress : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* parent = nullptr);
    QLabel* lblProgressDesc;
    QProgressBar* progressbarProgressInd;
    QPushButton* Button1;

    // Ends a modal show with the given result (1 = done, 2 = cancelled).
    void setModalResult(int r) { done(r); }
    // Shows the dialog modally; returns once a user of the dialog ends it.
    int ShowModal() { return exec(); }
};

extern TfrmProgress* frmProgress;
