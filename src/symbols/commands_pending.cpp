// Symbol file commands not yet built.
#include "app/mainform.h"

void TFrmMain::Exportsymbols1Click() {}
void TFrmMain::Importsymbols1Click() {}
