#pragma once
// What the event view and the fault view share: the download controls, the grid, the
// progress texts, the download state machine that the main cycle steps, and the export.
// Each view owns one RecordLog and names its controls and fields as its design says.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/messagetypes.h"

class QDialog;
class QFileDialog;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TSpinEdit;
class TRegisterImage;
class LinkEngine;

// The relay side of one log's download: its request register and read window in the read
// image, and its two transactions.
struct RecordDownload {
    std::size_t request;     // image bytes of the request register as last read
    std::size_t number;      // the number of the record now in the window
    std::size_t record;      // the record's first byte
    CommsMessType write;     // writes the request register
    CommsMessType read;      // reads the window
    int slotCount;               // record numbers 0 .. slots - 1 have a buffer slot
};

class RecordLog : public QObject {
    Q_OBJECT
public:
    struct Design {
        // objectNames: download button, count field, progress bar, grid, save button, dialog
        const char* names[6];
        const char* word;          // "Event " / "Fault ": the progress text's first word
        const char* noun;          // "event" / "fault": for the stall message
        const QStringList* titles; // grid titles, one per column
        int progressWidth;
        const char* downloadCaption;
        int amountMax, amountDefault;
        const char* saveFilter;    // "Event file|*.xls"
        RecordDownload window;
    };

    RecordLog(QDialog* form, bool& running, uint16_t& request, const Design& design);

    QPushButton* download;
    TSpinEdit* amount;
    QLabel* label1;
    QLabel* label2;
    QProgressBar* bar;
    QTableWidget* grid;
    QPushButton* save;
    // The row of the Save button, for a view's own buttons beside it.
    QHBoxLayout* saveRow;
    // The file dialog of the save button.
    QFileDialog* saveDialog();

    // The record of number n stands at `window` in the read image: the view copies it into
    // its buffer and calls its decoder.
    std::function<void(uint16_t n, const uint8_t* window)> deliver;

    // The download button: n + 1 grid rows emptied, the progress text, record 1 asked for,
    // and the window's last contents marked as no record at all.
    void start();
    // The decoder's parts: row n of the grid; the move to the next record (record 0 after
    // the last); the end of the download with "Complete".
    void setRow(uint16_t n, const QStringList& cells);
    void advance();
    void complete();
    // A running download ends before its last record ("link lost", "port closed", ...): the
    // progress text says so and at which record, and the grid keeps the rows received. A
    // download that had every record and waited only for the relay's closing answer ends as
    // complete. Nothing happens when no download runs.
    void stop(const QString& why);
    // Rows 1 .. rowsReceived() of the grid hold records of this download (or the last one).
    int rowsReceived() const { return received_; }

    // The main cycle's step on each tick: take the record in the window when it is the one
    // asked for, write the request register when the relay holds another, read the window.
    // While a window read is still on its way the reply's own step does this instead, and a
    // download that has brought no record for a while ends with a message.
    void tick(TRegisterImage& image, LinkEngine& link);
    // A window reply has been taken into the image: when it holds the record asked for, the
    // next step is taken at once rather than at the next tick, and its requests go out right
    // after the next request already waiting (the live polls keep their turns).
    void windowTaken(TRegisterImage& image, LinkEngine& link);

    // The grid as the export writes it: the titles, then every row received.
    std::vector<QStringList> gridLines() const;
    // The Save button: asks for a file and writes the grid behind the export header.
    void saveClicked();
    // Writes the export file; false (and the "File I/O error." box) when it cannot.
    bool exportTo(const QString& fileName);

    // How long a download may go without a record before it is given up.
    static void setStallTimeout(int ms);

private:
    void step(TRegisterImage& image, LinkEngine& link, bool soon);
    void progressText();
    void ended(const QString& text);
    // Widens a column whose new text would not fit; the user may narrow it again.
    void fitColumn(int column, const QString& text);

    QDialog* form_;
    bool& running_;
    uint16_t& request_;
    Design design_;
    QFileDialog* saveDialog_ = nullptr;
    int asked_ = 0;            // N, the progress bar's maximum
    int received_ = 0;         // records of the download shown in rows 1 .. received_
    std::vector<int> widest_;  // per column: the widest text shown so far, in pixels
    QElapsedTimer sinceRecord_;
    unsigned steps_ = 0; // steps queued as soon as a window reply came, for the turns on the line
};

// The Save buttons ask through this; a test may answer in the dialog's place (an empty
// chooser restores the dialog).
using RecordSaveChooser = std::function<QString(QFileDialog* dialog)>;
void setRecordSaveChooser(RecordSaveChooser chooser);

// Ends the downloads of both views that are running, with the reason (RecordLog::stop).
void stopRecordDownloads(const QString& why);
