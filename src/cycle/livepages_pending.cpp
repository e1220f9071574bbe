// Live page updaters and the steps that follow the page dispatch, not yet built: each does
// nothing until its pages exist. The main cycle calls them in this order on every tick.
#include "app/mainform.h"

void TFrmMain::UpdateSignalDescriptions() {}
