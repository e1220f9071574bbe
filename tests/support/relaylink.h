#pragma once
// The tool's forms connected to a relay emulator over a pseudo-terminal pair, for the link
// and main-cycle tests: the emulator answers as slave 10, message boxes are answered and
// noted, and the link is up and identified once connect() returns true.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "relayemulator.h"
#include "support/forms.h"

// Answers every message box the program opens and keeps its text; other modal dialogs
// (the progress form) are left to the program.
class MessageBoxWatcher : public QObject {
public:
    explicit MessageBoxWatcher(QObject* parent = nullptr);
    QStringList texts;
    int answer = 0x00000400;  // QMessageBox::Ok; set to Cancel to refuse a question

private:
    QTimer timer_;
};

class RelayLinkFixture {
public:
    // runCycle: the 200 ms main cycle runs (a full read needs it).
    explicit RelayLinkFixture(bool runCycle = true);
    ~RelayLinkFixture();

    RelayEmulator emulator;
    std::unique_ptr<FormsFixture> forms;
    MessageBoxWatcher* messages = nullptr;

    // Opens the tool's port on the emulator; true once the relay is identified.
    bool connect(int timeoutMs = 5000);
    // Closes the tool's port.
    void disconnect();
};

class TFrmMain;
// Runs a command of the main window that shows the progress form modally; a transfer that
// never ends is cancelled after a generous bound so the test fails instead of hanging.
void runBounded(void (TFrmMain::*command)(), int boundMs = 30000);

// The bytes of `registers` registers from `firstRegister` on in an image.
QByteArray imageBytes(const TRegisterImage& img, int firstRegister, int registers);
// The `count` bytes from byte `first` on in an image.
QByteArray imageByteRange(const TRegisterImage& img, int first, int count);
// Runs the read command; true when the read completed.
bool readAllSettings(int boundMs = 30000);
// True when the read image holds the relay's bytes in every range.
bool settingsMatch(const TRegisterImage& relay, const QList<QPair<int, int>>& ranges);
