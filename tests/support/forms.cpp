#include "support/forms.h"

#include <QDir>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/program.h"

QString shippedListFolder()
{
    return QDir(QString::fromLocal8Bit(qgetenv("QV_SOURCE_DIR"))).filePath("data");
}

FormsFixture::FormsFixture(const QString& listFolder, bool runCycle)
{
    TFrmDataHandler::setListFolder(listFolder);
    CreateForms();
    if (!runCycle)
        FrmMain->stopCycle();
}

FormsFixture::~FormsFixture()
{
    DestroyForms();
    TFrmDataHandler::setListFolder({});
}
