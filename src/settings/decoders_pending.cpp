// Page decoders and settings file commands not yet built: each does nothing until its pages exist.
#include "app/mainform.h"

void TFrmMain::UpdateLogicSettingPages() {}
void TFrmMain::UpdateStarterSettingPage() {}
void TFrmMain::UpdateRTD_SettingPage() {}
void TFrmMain::UpdateAnaSettingPage() {}
void TFrmMain::UpdateIO_ModSettingPage() {}
void TFrmMain::UpdateIntCommsSettingPage() {}
void TFrmMain::UpdateExtCommsSettingPage() {}
void TFrmMain::ClearGOT_CommsSettingImage() {}

void TFrmMain::Open1Click() {}
void TFrmMain::Save1Click() {}
