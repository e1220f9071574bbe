#include "app/datahandler.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QTableView>

#include "app/mainform.h"
#include "app/picklistdialog.h"
#include "core/picklists.h"
#include "settings/confbitsel.h"
#include "settings/commspages.h"
#include "settings/confwordsel.h"
#include "simulator/simconfbitsel.h"
#include "widgets/controls.h"
#include "widgets/stringgrid.h"

TFrmDataHandler* FrmDataHandler = nullptr;

static QString g_listFolder;

void TFrmDataHandler::setListFolder(const QString& folder) { g_listFolder = folder; }

QString TFrmDataHandler::listFolder()
{
    return g_listFolder.isEmpty() ? QCoreApplication::applicationDirPath() : g_listFolder;
}

QVariant LookupTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return table_.cellText(index.column(), index.row());
}

TFrmDataHandler::TFrmDataHandler(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmDataHandler");
    setWindowTitle("Data Handler");
    resize(1319, 610);

    // The designed places are the least sizes: the memos keep their column, the table takes
    // the rest of the window.
    auto makeMemo = [this](const char* name) {
        auto* m = new QPlainTextEdit(this);
        m->setObjectName(name);
        m->setMinimumSize(473, 201);
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        m->setTabChangesFocus(true);
        m->setPlainText("memDropDown01File");
        return m;
    };
    memDropDown01File = makeMemo("memDropDown01File");
    memTempFileAccess = makeMemo("memTempFileAccess");

    lookUpModel_ = new LookupTableModel(lookUp_, this);
    strgridLookUpTables = new QTableView(this);
    strgridLookUpTables->setObjectName("strgridLookUpTables");
    strgridLookUpTables->setMinimumSize(625, 513);
    strgridLookUpTables->setModel(lookUpModel_);
    strgridLookUpTables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strgridLookUpTables->verticalHeader()->setDefaultSectionSize(18);
    strgridLookUpTables->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    strgridLookUpTables->horizontalHeader()->setDefaultSectionSize(64);

    auto* memos = new QVBoxLayout;
    memos->setSpacing(7);
    memos->addWidget(memDropDown01File);
    memos->addWidget(memTempFileAccess);
    memos->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 24, 16, 16);
    row->setSpacing(103);
    row->addLayout(memos);
    row->addWidget(strgridLookUpTables, 1);

    for (auto& m : pickModels_)
        m = new QStringListModel(this);

    FormCreate();
}

TFrmDataHandler::~TFrmDataHandler() = default;

void TFrmDataHandler::FormCreate()
{
    ReconnectVarSetDefaults();
    loadNameLists();
    fillPickLists();
    // Each name column as wide as its longest name, and no narrower than designed.
    for (int c = 1; c < LookupTable::Columns; ++c) {
        int widest = 200;
        for (const QString& name : lookUp_.namesInCodeOrder(c))
            widest = std::max(widest, cellWidthFor(strgridLookUpTables, name));
        strgridLookUpTables->setColumnWidth(c, widest);
    }
}

bool TFrmDataHandler::ReconnectVarSetDefaults()
{
    ProductName.fill(0);
    ProductRev.fill(0);
    ProductId = 0;
    return true;
}

QStringListModel* TFrmDataHandler::pickListModel(int column) const
{
    return column >= 1 && column <= 6 ? pickModels_[column - 1] : nullptr;
}

void TFrmDataHandler::loadNameLists()
{
    lookUp_.clear();
    memDropDown01File->clear();
    const QDir dir(listFolder());
    QStringList lastLines;
    for (int i = 0; i < int(DropDownListFiles.size()); ++i) {
        lastLines.clear();
        // A file that is missing or cannot be read leaves its column empty.
        QFile f(dir.filePath(QString::fromUtf8(DropDownListFiles[i])));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        lastLines = splitListLines(f.readAll());
        lookUp_.setColumn(i + 1, namesFromLines(lastLines));
    }
    // The memo keeps the lines of the last list file, as it read them.
    memDropDown01File->setPlainText(lastLines.join(u'\n'));
    lookUpModel_->reset();
}

void TFrmDataHandler::fillPickLists()
{
    for (int c = 1; c <= 6; ++c)
        pickModels_[c - 1]->setStringList(lookUp_.sortedNames(c));

    // One pass over the main window's combo boxes instead of a search per list.
    QHash<QString, TComboBox*> mainLists;
    if (FrmMain)
        for (TComboBox* box : FrmMain->findChildren<TComboBox*>())
            mainLists.insert(box->objectName(), box);
    auto findList = [&mainLists](const PickListDef& def) -> TComboBox* {
        const QString owner = QString::fromLatin1(def.owner);
        if (owner == "frmConfigBitSel")
            return frmConfigBitSel ? frmConfigBitSel->combo() : nullptr;
        if (owner == "frmConfigWordSel")
            return frmConfigWordSel ? frmConfigWordSel->combo() : nullptr;
        if (owner == "frmSimConfigBitSel")
            return frmSimConfigBitSel ? frmSimConfigBitSel->combo() : nullptr;
        return mainLists.value(QString::fromLatin1(def.name));
    };
    // A list whose setting stores fewer codes than its column names offers only the names it
    // can store (a list of its own, made only when the column names codes beyond them).
    QHash<QPair<int, int>, QStringListModel*> bounded;
    for (const PickListDef& def : PickLists) {
        if (TComboBox* box = findList(def)) {
            QStringListModel* model = pickModels_[def.column - 1];
            if (def.codeBound < LookupTable::Codes) {
                QStringListModel*& m = bounded[{def.column, def.codeBound}];
                if (!m) {
                    const QStringList names = lookUp_.sortedNames(def.column, def.codeBound);
                    m = names.size() == model->rowCount() ? model : new QStringListModel(names, this);
                }
                model = m;
            }
            box->setModel(model);
            box->setItemIndex(box->count() > 0 ? 0 : -1);
        }
    }
    // Before any read the configuration grids name code 0, so a fresh tool compiles them.
    if (FrmMain)
        resetCommsGrids(FrmMain, lookUp_);
}
