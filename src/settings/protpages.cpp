// The protection group's decoder and page layout, shared by both page families.
#include "settings/protpages.h"

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/settingstable.h"
#include "settings/decode.h"
#include "settings/pagebuilder.h"
#include "settings/settingcontrols.h"

void buildProtSettingPages(TFrmMain& form)
{
    prepareProtPagesA(form);
    prepareProtPagesB(form);
    layoutSettingRows(&form, protectionSettings(), [&form](const char* name) { return form.page(QString::fromLatin1(name)); });
    finishProtPagesA(form);
    {
        // The flag-word boxes and grids ask for their controls one by one.
        const ExistingControls existing(&form);
        finishProtPagesB(form);
    }
    // Every control of the group exists now: look them up once, at start.
    SettingControls::of(&form).bind(protectionSettings());
}

void TFrmMain::UpdateProtSettingPages()
{
    if (!FrmDataHandler)
        return;
    const TFrmDataHandler& data = *FrmDataHandler;
    decodeRows(SettingControls::of(this).bind(protectionSettings()), data.ModbusFuncRx0x03, data.lookUp());
    // The model rules run after every control they show or hide has been loaded.
    applyProtModelRulesA(*this, data.ProductId, data.ProductRevWord);
    applyProtModelRulesB(*this, data.ProductId, data.ProductRevWord);
}
