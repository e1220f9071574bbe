#include "recorder/recorder.h"

TfrmRecorder* frmRecorder = nullptr;

TfrmRecorder::TfrmRecorder(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRecorder");
    setWindowTitle("Recorder");
}
