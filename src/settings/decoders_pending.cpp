// Page decoders and settings file commands not yet built: each does nothing until its pages exist.
#include "app/mainform.h"

void TFrmMain::UpdateIntCommsSettingPage() {}
void TFrmMain::UpdateExtCommsSettingPage() {}
void TFrmMain::ClearGOT_CommsSettingImage() {}
void TFrmMain::UpdateStatsSettingPage() {}
void TFrmMain::UpdateDescSettingPage() {}
void TFrmMain::UpdateCalibrationPage() {}

void TFrmMain::Open1Click() {}
void TFrmMain::Save1Click() {}
