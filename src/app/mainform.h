#pragma once
// The main window: tool bar, menus, navigation tree, page area and status bar.
// The page contents are built and decoded by the page modules in settings/ and cycle/;
// this class holds the frame and the fields the rest of the program shares through it.
#include <QHash>
#include <QMainWindow>
#include <QString>

#include "core/flags.h"

class QPrintDialog;

class QAction;
class QGroupBox;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TLedBar;

class TFrmMain : public QMainWindow, public BlockArrivalFlags {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    // --- frame (app/) ---
    QToolBar* ToolBar1 = nullptr;
    QWidget* Panel1 = nullptr;
    QTreeWidget* trviewNavTab = nullptr;
    // Holds the tree and the page area side by side.
    class QSplitter* splitNavPage = nullptr;
    // The width the tree needs to show its longest node whole.
    int navTreeWidth() const;
    QWidget* panBase = nullptr;
    QGroupBox* GroupBoxBase = nullptr;
    QTimer* tmrMainSys = nullptr;
    QWidget* panSumTop = nullptr;
    TLedBar* ledbarCommsActive = nullptr;

    // Menu items and tool buttons, by their design names.
    QAction *File1, *Open1, *Save1, *Exportsymbols1, *Importsymbols1, *Print1, *Printsetup1, *Exit1;
    QAction *Options1, *menCommsSetup, *menConnect, *menCommsDis, *ReadsettingsfromQuorvan1,
        *WritesettingstoQuorvan1, *WritesettingstoQuorvanandMem1, *ReadsettingsfromExtMemComplete1,
        *ReatsettingsfromExtMemPartial1;
    QAction *menubarView, *menubarSimulator, *Events1, *Faults1, *Symboltable1, *Recorder1;
    QAction *Debug1, *Datahandler1;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *sbutCommsSetup, *sbutCommsCon, *sbutCommsDis,
        *speedButReadSettings, *speedButWriteSettings;

    // Caption parts and mode flags.
    QString frmCaptionProductStr;
    QString frmCaptionProductIDStr;
    // The caption that stays on screen: the product part, a blank and the unit ID.
    void SetWindowCaption();
    bool SaveToFileClicked = false;
    bool WriteToExtModClicked = false;
    bool ReadAllFromExtModClicked = false;
    bool ReadPartialFromExtModClicked = false;
    bool WaitForExtModUploadClicked = false;
    bool PrintSettingsClicked = false;
    QPrintDialog* PrintDialog1 = nullptr; // made when first printing

    // Navigation state.
    QString CurrentSelectedTreeName;
    QString CurrentParentTreeName;
    QString CurrentChildTreeName;

    // The page panels, looked up once by name.
    QWidget* page(const QString& name) const { return pages_.value(name); }
    const QHash<QString, QWidget*>& pages() const { return pages_; }

    // Handlers of the frame.
    void FormShow();
    void Exit1Click();
    void menCommsSetupClick();
    void menConnectClick();
    void menCommsDisClick();
    void menubarSimulatorClick();
    void Events1Click();
    void Faults1Click();
    void Symboltable1Click();
    void Recorder1Click();
    void Datahandler1Click();
    void Printsetup1Click() {}
    void butCTMB1Act_SwapExtPLCForTeleClick() {}
    void Products1Click() {}
    void QuorvanCore1Click() {}
    void trviewNavTabClick();

    // File commands (settings compiler and file, symbol table, report).
    void Open1Click();
    void Save1Click();
    void Print1Click();
    void Exportsymbols1Click();
    void Importsymbols1Click();
    // The one save and one open dialog of the window (settings, sequence and symbol files).
    class TFileDialog* SaveDialog1 = nullptr;
    class TFileDialog* OpenDialog1 = nullptr;

    // --- link commands (link/) ---
    void ReadsettingsfromQuorvan1Click();
    void WritesettingstoQuorvan1Click();
    void WritesettingstoQuorvanandMem1Click();
    void ReadsettingsfromExtMemComplete1Click();
    void ReatsettingsfromExtMemPartial1Click();
    void checkboxRTC_UsePC_ClockClick();
    void ButtonRTC_UpdateRTCClick();
    void butResetTCClick();
    // The relay clock group of the clock page (panRTC_Setting), built with the pages.
    void buildClockSettingGroup();
    // The thermal capacity group of the CT2 summary page, with its reset button.
    void buildCt2ThermalCapacityGroup();
    class TCheckBox* checkboxRTC_UsePC_Clock = nullptr;
    class QPushButton* ButtonRTC_UpdateRTC = nullptr;
    class TSpinEdit* seRTC_SetRTC_Year = nullptr;
    class TSpinEdit* seRTC_SetRTC_Month = nullptr;
    class TSpinEdit* seRTC_SetRTC_Day = nullptr;
    class TSpinEdit* seRTC_SetRTC_Hour = nullptr;
    class TSpinEdit* seRTC_SetRTC_Minute = nullptr;
    class QLineEdit* EditRTC_DisplayDate = nullptr;
    class QLineEdit* EditRTC_DisplayTime = nullptr;

    // --- main cycle (cycle/) ---
    void tmrMainSysTimer();
    void startCycle();
    void stopCycle();
    // The live page updaters and the steps after the page dispatch, called by the main
    // cycle in this order on every tick, connected or not (bodies with the live pages).
    void UpdateActSummaryPage();
    void UpdateLogFlagsPage();
    void UpdateWarnAlrmTripPage();
    void UpdateStarterFlagsPage();
    void UpdateExpActValuesPage();
    void UpdateStatActPage();
    void UpdateTHD_Page();
    void UpdateANSI50N_ModelView();
    void UpdateStatusLedMirror();
    void UpdateSignalDescriptions();
    void UpdateCurrentAndPowerTexts();
    // The live pages, the tool bar strip and the LED mirror (cycle/livepages.cpp), built
    // with the pages; VT01_SelLineInp is the VT line input level the summary page keeps.
    void buildLivePages();
    class LivePages* livePages = nullptr;
    uint16_t VT01_SelLineInp = 0;
    // The main cycle's own state (controls it switches, the external-memory follow-up).
    class TMainCycleState* cycleState_ = nullptr;

    // --- settings page decoders (settings/) ---
    void UpdateProtSettingPages();
    void UpdateLogicSettingPages();
    void UpdateStarterSettingPage();
    void UpdateRTD_SettingPage();
    void UpdateAnaSettingPage();
    void UpdateIO_ModSettingPage();
    void UpdateIntCommsSettingPage();
    void UpdateExtCommsSettingPage();
    void ClearGOT_CommsSettingImage();
    void UpdateStatsSettingPage();
    void UpdateDescSettingPage();
    void UpdateCalibrationPage();
    // The page switch of the alarm and trip flag mask pages (both buttons of each page).
    void butPanAlarmMask_NextPageClickClick();
    void butPanTripMask_NextPageClick();
    // Sensor-type handlers of the RTD pages (settings/expansionpages.cpp).
    void comboxRTD4_RTD1_TypeChange();
    void comboxRTD4_RTD2_TypeChange();
    void comboxRTD4_RTD3_TypeChange();
    void comboxRTD4_RTD4_TypeChange();
    void comboxRTD8_RTD5_TypeChange();
    void comboxRTD8_RTD6_TypeChange();
    void comboxRTD8_RTD7_TypeChange();
    void comboxRTD8_RTD8_TypeChange();
    void comboxRTD8_RTD9_TypeChange();
    void comboxRTD8_RTD10_TypeChange();
    void comboxRTD8_RTD11_TypeChange();
    void comboxRTD8_RTD12_TypeChange();

    // --- communication module pages (settings/commspages.cpp) ---
    void comboxIntCommsTypeChange(QObject* Sender);
    void comboxExtCommsTypeChange(QObject* Sender);
    void comboxGOT_CommsTypeChange(QObject* Sender);
    // The configuration grids: a double-click opens the grid's pick list at the mouse, a
    // character key beside the grid, for the grid's current cell.
    void strgrdIntCommsConfgBitsDblClick(QObject* Sender);
    void strgrdIntCommsConfgWordsDblClick(QObject* Sender);
    void strgrdExtCommsConfgBitsDblClick(QObject* Sender);
    void strgrdExtCommsConfgWordsDblClick(QObject* Sender);
    void strgrdGOT_CommsConfgBitsDblClick(QObject* Sender);
    void strgrdGOT_CommsConfgWordsDblClick(QObject* Sender);
    void strgrdIntCommsConfgBitsKeyPress(QObject* Sender, QChar Key);
    void strgrdIntCommsConfgWordsKeyPress(QObject* Sender, QChar Key);
    void strgrdExtCommsConfgBitsKeyPress(QObject* Sender, QChar Key);
    void strgrdExtCommsConfgWordsKeyPress(QObject* Sender, QChar Key);
    void strgrdGOT_CommsConfgBitsKeyPress(QObject* Sender, QChar Key);
    void strgrdGOT_CommsConfgWordsKeyPress(QObject* Sender, QChar Key);
    // The logic function mask buttons ("..." beside seLogLF1_Mask ... seLogLF6_Mask): each
    // opens the truth table on its mask (settings/logicfunctionablemask.cpp).
    void butLogLogicFunction1MaskClick();
    void butLogLogicFunction2MaskClick();
    void butLogLogicFunction3MaskClick();
    void butLogLogicFunction4MaskClick();
    void butLogLogicFunction5MaskClick();
    void butLogLogicFunction6MaskClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void buildMenus();
    void buildToolBar();
    void buildPages();
    void buildNavTree();
    void buildCommsGrids();
    void applyMinimumSize();
    QHash<QString, QWidget*> pages_;
    QSize minOuter_;
};

extern TFrmMain* FrmMain;
