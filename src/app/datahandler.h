#pragma once
// The program-wide store of what the tool knows about the relay: the register images, the
// relay's identity, the downloaded records, the next clock write and the lookup table of
// names. Its window is a debug view, reached only from the hidden Debug menu.
#include <QAbstractTableModel>
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "core/lookuptable.h"
#include "core/records.h"
#include "core/registerimage.h"

class QPlainTextEdit;
class QStringListModel;
class QTableView;

// The lookup table as the grid shows it: 65,537 rows (row 0 the header row), 7 columns.
class LookupTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LookupTableModel(const LookupTable& table, QObject* parent = nullptr)
        : QAbstractTableModel(parent), table_(table) {}
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : LookupTable::Codes + 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : LookupTable::Columns;
    }
    QVariant data(const QModelIndex& index, int role) const override;
    void reset() { beginResetModel(); endResetModel(); }

private:
    const LookupTable& table_;
};

class TFrmDataHandler : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDataHandler(QWidget* parent = nullptr);
    ~TFrmDataHandler() override;

    QPlainTextEdit* memDropDown01File;
    QTableView* strgridLookUpTables;
    QPlainTextEdit* memTempFileAccess;

    std::array<char16_t, 7> ProductName{};
    std::array<char16_t, 3> ProductRev{};
    uint16_t ProductRevWord = 0;
    uint16_t ProductId = 0;
    TRegisterImage ModbusFunc0x2B;
    TRegisterImage ModbusFuncRx0x04;
    TRegisterImage ModbusFuncRx0x03;
    TRegisterImage ModbusFuncRx0x10;
    // The read image holds settings read from the relay or loaded from a file: until then the
    // bytes the compiler passes through from it are zeros, and a write to the relay is refused.
    bool SettingsImageLoaded = false;
    std::vector<TEventRecord> EventRecordData = std::vector<TEventRecord>(EventRecordSlots);
    std::vector<TFaultRecord> FaultRecordData = std::vector<TFaultRecord>(FaultRecordSlots);
    uint8_t WriteRTC_YearToQuorvan = 0;
    uint8_t WriteRTC_MonthToQuorvan = 0;
    uint8_t WriteRTC_DayToQuorvan = 0;
    uint8_t WriteRTC_HourToQuorvan = 0;
    uint8_t WriteRTC_MinutesToQuorvan = 0;

    // The names behind the codes, read once at start.
    const LookupTable& lookUp() const { return lookUp_; }
    // The name of code in a lookup column ("" when it has none).
    const QString& lookUpName(int column, int code) const { return lookUp_.name(column, code); }
    // The sorted names of one list, shared by every pick list of that list.
    QStringListModel* pickListModel(int column) const;

    // Clears the relay identity; the revision word keeps the last identified relay's value.
    bool ReconnectVarSetDefaults();

    // The folder the name lists are read from: the program's folder unless a test says
    // otherwise before the forms are created.
    static void setListFolder(const QString& folder);
    static QString listFolder();

private:
    void FormCreate();
    void loadNameLists();
    void fillPickLists();

    LookupTable lookUp_;
    LookupTableModel* lookUpModel_;
    std::array<QStringListModel*, 6> pickModels_{};
};

extern TFrmDataHandler* FrmDataHandler;
