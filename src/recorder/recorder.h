#pragma once
#include <QDialog>

class TfrmRecorder : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRecorder(QWidget* parent = nullptr);
};

extern TfrmRecorder* frmRecorder;
