// Page decoders not yet built: each does nothing until its pages exist.
#include "app/mainform.h"

void TFrmMain::UpdateStatsSettingPage() {}
void TFrmMain::UpdateDescSettingPage() {}
void TFrmMain::UpdateCalibrationPage() {}
