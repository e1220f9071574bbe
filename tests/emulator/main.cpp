// quorvan-relayemu: a relay on a pseudo-terminal for trying the tool by hand.
// Prints the device path to open in the tool and runs until Ctrl-C.
#include "relayemulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QRandomGenerator>
#include <QTextStream>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <unistd.h>

namespace {

// Self-pipe for SIGINT and SIGTERM: the handler writes only to the write end, and a
// QSocketNotifier on the read end quits the event loop. Both ends stay -1 until the pipe() call
// further down succeeds, and the handlers are only installed after it does.
int g_signalPipe[2] = {-1, -1};

// Writes one byte and nothing more, since only async-signal-safe calls such as write() belong in a
// signal handler. The byte's value is never read; the notifier only needs the read end to become
// readable.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &c, 1);
}

// One function-local stream on stdout is shared by all output, so its buffer holds text until a
// flush. The verbose handlers and the banner flush at once so their lines appear while the loop
// runs.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvan-relayemu"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Emulates a Quorvan relay (Modbus RTU slave 10, 19200 8N1) on a pseudo-terminal.\n"
        "Open the printed device path in the tool; stop with Ctrl-C."));
    parser.addHelpOption();
    const QCommandLineOption idOpt({QStringLiteral("i"), QStringLiteral("product-id")},
        QStringLiteral("Product id in the identification reply (19, 20 and 21 are accepted by the tool)."),
        QStringLiteral("id"), QStringLiteral("19"));
    const QCommandLineOption nameOpt(QStringLiteral("name"),
        QStringLiteral("Product name, 7 characters."), QStringLiteral("text"), QStringLiteral("Quorvan"));
    const QCommandLineOption revOpt(QStringLiteral("revision"),
        QStringLiteral("Revision: two digits and a letter, e.g. 01B or 02A."), QStringLiteral("text"),
        QStringLiteral("01B"));
    const QCommandLineOption noPaceOpt(QStringLiteral("no-pacing"),
        QStringLiteral("Deliver replies at once instead of at 19200 baud."));
    const QCommandLineOption settingsOpt({QStringLiteral("s"), QStringLiteral("settings")},
        QStringLiteral("Settings image: plausible, counting or zero."), QStringLiteral("pattern"),
        QStringLiteral("plausible"));
    const QCommandLineOption animateOpt(QStringLiteral("animate"),
        QStringLiteral("Let the live loads and the relay clock move."));
    const QCommandLineOption churnOpt(QStringLiteral("churn"),
        QStringLiteral("Keep the live registers changing: \"timed\" (the default of a bare --churn) gives "
                       "every live register a new random value every 200 ms; \"random\" gives every register "
                       "a live poll reads a new random value, unlike the one it held, before each reply."),
        QStringLiteral("mode"));
    const QCommandLineOption eventsOpt(QStringLiteral("events"),
        QStringLiteral("Records in the event log (0 to 940)."), QStringLiteral("n"), QStringLiteral("940"));
    const QCommandLineOption faultsOpt(QStringLiteral("faults"),
        QStringLiteral("Records in the fault log (0 to 36)."), QStringLiteral("n"), QStringLiteral("36"));
    const QCommandLineOption linkOpt(QStringLiteral("link"),
        QStringLiteral("Also make a symbolic link at this path to the device."), QStringLiteral("path"));
    const QCommandLineOption verboseOpt({QStringLiteral("v"), QStringLiteral("verbose")},
        QStringLiteral("Print every request and command."));
    parser.addOptions({idOpt, nameOpt, revOpt, noPaceOpt, settingsOpt, animateOpt, churnOpt, eventsOpt, faultsOpt,
                       linkOpt, verboseOpt});
    // A bare --churn keeps meaning what it always did.
    QStringList arguments = app.arguments();
    // churnOpt takes a value, so a bare --churn would otherwise take the next argument as its mode
    // or fail for want of one. Rewriting it to --churn=timed before process() makes it select the
    // timed mode.
    for (QString &a : arguments)
        if (a == QLatin1String("--churn"))
            a = QStringLiteral("--churn=timed");
    parser.process(arguments);
    const QString churnMode = parser.value(churnOpt);
    // The mode is only checked when given. Without --churn, churnMode is empty and neither churn
    // branch below runs.
    if (parser.isSet(churnOpt) && churnMode != QLatin1String("timed") && churnMode != QLatin1String("random")) {
        out() << "Unknown churn mode \"" << churnMode << "\": use timed or random.\n";
        return 2;
    }

    RelayEmulator relay;
    bool ok = false;
    const int productId = parser.value(idOpt).toInt(&ok);
    // Rejects non-numbers and anything outside 0..99999. rightJustified then pads with leading
    // zeros up to kProductIdLength, e.g. 19 gets zeros in front, and longer text is left as it is.
    if (!ok || productId < 0 || productId > 99999) {
        out() << "Product id must be a number of at most five digits.\n";
        return 2;
    }
    relay.setIdentity(parser.value(nameOpt).toLatin1(),
                      QByteArray::number(productId).rightJustified(RelayEmulator::kProductIdLength, '0'),
                      parser.value(revOpt).toLatin1());
    relay.setPacing(!parser.isSet(noPaceOpt));
    const QString pattern = parser.value(settingsOpt);
    if (pattern == QLatin1String("plausible"))
        relay.fillSettings(RelayEmulator::Pattern::Plausible);
    else if (pattern == QLatin1String("counting"))
        relay.fillSettings(RelayEmulator::Pattern::Counting);
    else if (pattern == QLatin1String("zero"))
        relay.fillSettings(RelayEmulator::Pattern::Zero);
    else {
        out() << "Unknown settings pattern \"" << pattern << "\": use plausible, counting or zero.\n";
        return 2;
    }
    relay.fillLiveValues();
    // toInt() yields 0 for text that is not a number, so a bad value gives an empty log. qBound
    // clamps the rest, e.g. 5000 events becomes 940.
    relay.setEventCount(qBound(0, parser.value(eventsOpt).toInt(), 940));
    relay.setFaultCount(qBound(0, parser.value(faultsOpt).toInt(), 36));

    // start() returns the pseudo-terminal's device path, and an empty path means it could not
    // start. The link and all later output depend on this path.
    const QString path = relay.start();
    if (path.isEmpty()) {
        out() << "Cannot start the emulator: " << relay.errorString() << "\n";
        return 1;
    }
    const QString link = parser.value(linkOpt);
    if (!link.isEmpty()) {
        // Removes any old file at the link path first, because QFile::link fails if something is
        // already there. A failed link is reported but does not stop the emulator.
        QFile::remove(link);
        if (!QFile::link(path, link)) {
            out() << "Cannot make the link " << link << "\n";
        }
    }

    if (parser.isSet(verboseOpt)) {
        QObject::connect(&relay, &RelayEmulator::requestSeen, [](const RelayEmulator::Request &r) {
            out() << QStringLiteral("request fn 0x%1 start %2 count %3")
                         .arg(r.function, 2, 16, QLatin1Char('0')).arg(r.start).arg(r.count);
            if (!r.data.isEmpty())
                out() << " data " << r.data.toHex(' ');
            out() << "\n";
            out().flush();
        });
        QObject::connect(&relay, &RelayEmulator::commandExecuted, [](RelayEmulator::Command c, int value) {
            out() << "command " << QVariant::fromValue(c).toString() << " value " << value << "\n";
            out().flush();
        });
    }
    // Quits the event loop when the emulator reports its line closed, so the cleanup after exec()
    // runs.
    QObject::connect(&relay, &RelayEmulator::lineClosed, &app, &QCoreApplication::quit);

    QTimer animate;
    int step = 0;
    if (parser.isSet(animateOpt)) {
        // Every 200 ms, the three values at byte offsets 6, 8 and 10 follow sine waves 2.094 rad
        // apart, in 85..105. Offset 4 gets their maximum. For step 1 and p 0, 95 + 10·sin(0.1) ≈
        // 95.998, which the cast truncates to 95.
        QObject::connect(&animate, &QTimer::timeout, [&relay, &step] {
            TRegisterImage &in = relay.inputImage();
            ++step;
            for (int p = 0; p < 3; ++p)
                in.setU16(6 + 2 * p, uint16_t(95 + 10 * std::sin(step / 10.0 + p * 2.094)));
            in.setU16(4, std::max({in.u16(6), in.u16(8), in.u16(10)}));
            // Every fifth tick, one second at 200 ms, the bytes at 365, 366 and 367 advance as
            // seconds, minutes and hours. Reading 59:59 at hour 23, s reaches 60, so it goes to 0
            // with m at 60, which goes to 0 with the hour wrapping to 0.
            if (step % 5 == 0) {
                int s = in.u8(365) + 1, m = in.u8(366), h = in.u8(367);
                if (s >= 60) { s = 0; ++m; }
                if (m >= 60) { m = 0; h = (h + 1) % 24; }
                in.setU8(365, uint8_t(s));
                in.setU8(366, uint8_t(m));
                in.setU8(367, uint8_t(h));
            }
        });
        animate.start(200);
    }
    QTimer churn;
    if (churnMode == QLatin1String("random")) {
        // The worst a relay can send: on every live poll, every value and every bit is drawn
        // anew, and no register repeats what it held.
        QObject::connect(&relay, &RelayEmulator::requestSeen, [&relay](const RelayEmulator::Request &r) {
            // Only function 0x04 requests touch the input image, and other requests leave it
            // alone.
            if (r.function != 0x04)
                return;
            TRegisterImage &in = relay.inputImage();
            QRandomGenerator *rng = QRandomGenerator::global();
            // Stops at kRegisters so a request reaching past the image never writes beyond it.
            // Register reg sits at byte 2·reg.
            for (int reg = r.start; reg < r.start + r.count && reg < RelayEmulator::kRegisters; ++reg) {
                const std::size_t at = std::size_t(2 * reg);
                // bounded(0xFFFF) gives 0..0xFFFE, so the XOR mask is 1..0xFFFF and never zero,
                // and each register's value always changes.
                in.setU16(at, uint16_t(in.u16(at) ^ (1 + rng->bounded(0xFFFF))));
            }
        });
    } else if (churnMode == QLatin1String("timed")) {
        // Overwrites the three register ranges with fresh random words every 200 ms, whether or
        // not anything polls them.
        QObject::connect(&churn, &QTimer::timeout, [&relay] {
            // The registers of the seven live polls: 0-197, 250-453 and 1000-1129.
            TRegisterImage &in = relay.inputImage();
            QRandomGenerator *rng = QRandomGenerator::global();
            for (const auto &[first, last] : {std::pair{0, 197}, std::pair{250, 453}, std::pair{1000, 1129}})
                for (int r = first; r <= last; ++r)
                    in.setU16(std::size_t(2 * r), uint16_t(rng->generate()));
        });
        churn.start(200);
    }

    // If pipe() fails, no handlers are installed, and Ctrl-C ends the process by its default
    // action without the cleanup after exec().
    if (::pipe(g_signalPipe) == 0) {
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }

    out() << "Quorvan relay emulator: product " << relay.productName() << " id " << relay.productId()
          << " revision " << relay.revision().trimmed() << (relay.pacing() ? ", paced at 19200 baud" : "")
          << "\n";
    out() << "Device: " << path << "\n";
    if (!link.isEmpty())
        out() << "Link:   " << link << "\n";
    out() << "Press Ctrl-C to stop.\n";
    out().flush();

    // After the loop ends, whether by signal or by lineClosed, the emulator is stopped and the
    // link removed before the request count is printed.
    const int rc = app.exec();
    relay.stop();
    if (!link.isEmpty())
        QFile::remove(link);
    out() << "Stopped after " << relay.requestCount() << " requests.\n";
    return rc;
}
