// Print command not yet built.
#include "app/mainform.h"

void TFrmMain::Print1Click() {}
