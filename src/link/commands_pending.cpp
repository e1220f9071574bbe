// Transfer commands not yet built.
#include "app/mainform.h"

void TFrmMain::ReadsettingsfromQuorvan1Click() {}
void TFrmMain::WritesettingstoQuorvanandMem1Click() {}
void TFrmMain::ReadsettingsfromExtMemComplete1Click() {}
void TFrmMain::ReatsettingsfromExtMemPartial1Click() {}
