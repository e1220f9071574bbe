// The main cycle: one tick every 200 ms.
#include "app/mainform.h"

void TFrmMain::tmrMainSysTimer() {}
