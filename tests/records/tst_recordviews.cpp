// The event and fault views against the relay emulator: downloads into the grids, windows
// left over from elsewhere, a relay that never brings the record, the port closing midway,
// the count field, and the export file byte for byte.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/livemap.h"
#include "core/recordrows.h"
#include "link/comms.h"
#include "link/pcclock.h"
#include "records/eventview.h"
#include "records/faultsview.h"
#include "records/recordlog.h"
#include "support/filesizelimit.h"
#include "support/layoutcheck.h"
#include "support/relaylink.h"
#include "widgets/controls.h"
#include "widgets/livememo.h"

namespace {

void putWord(QByteArray& r, int offset, int v)
{
    r[offset] = char(v & 0xFF);
    r[offset + 1] = char((v >> 8) & 0xFF);
}

// A record that tells its slot apart: day n, event type and counters from `seed`.
QByteArray eventRecord(int n, int seed)
{
    QByteArray r(68, '\0');
    r[0] = char(n);
    r[1] = char(1 + seed % 12);
    r[2] = char(26);
    putWord(r, 8 + 2 * (seed % 12), 1 << (seed % 16));
    putWord(r, 56, 3000 + seed);
    putWord(r, 64, seed);
    putWord(r, 66, seed % 2 ? 0x8000 | 106 : 5);
    return r;
}

QByteArray faultRecord(int n, int seed)
{
    QByteArray r(43, '\0');
    r[0] = char(n);
    r[7] = char(seed % 24);
    putWord(r, 8, 1 << (seed % 16));
    putWord(r, 40, seed);
    r[42] = char(0x5A);  // lies behind the window: never transferred
    return r;
}

QStringList gridRow(QTableWidget* grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return cells;
}

// The record-number words written to a request register, in order.
QList<int> requestWrites(const RelayEmulator& relay, int reg)
{
    QList<int> out;
    for (const RelayEmulator::Request& r : relay.requests())
        if (r.function == 0x10 && r.start == reg)
            out << (quint8(r.data[0]) | quint8(r.data[1]) << 8);
    return out;
}

QList<int> oneToN(int n)
{
    QList<int> out;
    for (int i = 1; i <= n; ++i)
        out << i;
    return out << 0;
}

template <typename Record>
Record fromBytes(const QByteArray& bytes)
{
    Record r;
    setRecordBytes(r, reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    return r;
}

template <typename Record>
QByteArray bytesOf(const Record& r)
{
    const auto b = recordBytes(r);
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QDateTime ExportMoment(QDate(2026, 12, 10), QTime(3, 46, 21));

} // namespace

class TestRecordViews : public QObject {
    Q_OBJECT
    std::unique_ptr<RelayLinkFixture> fx;

private slots:
    void init() { setPcClockSource([] { return ExportMoment; }); }
    void cleanup()
    {
        fx.reset();
        setPcClockSource({});
        setRecordSaveChooser({});
        RecordLog::setStallTimeout(10000);
    }

    // Both logs at once: every record lands in its row, the request register is written
    // 1..N and then 0 with no write twice, the live polls go on meanwhile, and each view ends
    // with "Complete".
    void bothLogsDownloadAtOnce()
    {
        fx = std::make_unique<RelayLinkFixture>(true);
        QList<QByteArray> events, faults;
        for (int n = 1; n <= 7; ++n)
            events << eventRecord(n, 40 + n);
        for (int n = 1; n <= 4; ++n)
            faults << faultRecord(n, 7 * n);
        fx->emulator.setEventLog(events);
        fx->emulator.setFaultLog(faults);
        fx->emulator.setPacing(true);
        QVERIFY(fx->connect());
        FrmDataHandler->ModbusFuncRx0x03.setU8(13048, 0xAA);  // the image byte behind the fault window
        QTRY_VERIFY(frmEventView->ButtonDownloadEvent->isEnabled() && FrmFaultView->ButtonDownloadFault->isEnabled());

        frmEventView->SpinEditAmountEventNeeded->setValueClamped(6);
        FrmFaultView->SpinEditAmountFaultNeeded->setValueClamped(4);
        QTest::mouseClick(frmEventView->ButtonDownloadEvent, Qt::LeftButton);
        QTest::mouseClick(FrmFaultView->ButtonDownloadFault, Qt::LeftButton);
        QCOMPARE(frmEventView->Label2->text(), QString("Event 1 of 6"));
        QCOMPARE(FrmFaultView->Label2->text(), QString("Fault 1 of 4"));
        QTRY_VERIFY(!frmEventView->ButtonDownloadEvent->isEnabled() && !FrmFaultView->butFaultClearFaults->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!frmEventView->DownLoadEvents && !FrmFaultView->DownLoadFaults, 20000);

        QCOMPARE(frmEventView->StrGrEventView->rowCount(), 6);
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(gridRow(frmEventView->StrGrEventView, n - 1),
                     qv::records::eventRow(uint16_t(n), fromBytes<TEventRecord>(events[n - 1])));
        for (int n = 1; n <= 4; ++n) {
            auto rec = fromBytes<TFaultRecord>(faults[n - 1]);
            rec.NotUsed42 = 0;
            QCOMPARE(gridRow(FrmFaultView->StrGrFaultView, n - 1), qv::records::faultRow(uint16_t(n), rec));
            QCOMPARE(bytesOf(FrmDataHandler->FaultRecordData[n]), bytesOf(rec));
        }
        QCOMPARE(requestWrites(fx->emulator, 7000), oneToN(6));
        // The live polls kept their turns while the records came in.
        const QList<RelayEmulator::Request> seen = fx->emulator.requests();
        const auto isRecordWrite = [](const RelayEmulator::Request& r) { return r.function == 0x10 && r.start == 7000; };
        const auto first = std::find_if(seen.begin(), seen.end(), isRecordWrite);
        const auto last = std::find_if(seen.rbegin(), seen.rend(), isRecordWrite).base();
        QVERIFY(std::count_if(first, last, [](const RelayEmulator::Request& r) { return r.function == 0x04; }) >= 3);
        QCOMPARE(requestWrites(fx->emulator, 6501), oneToN(4));
        for (auto* v : {frmEventView->Label2, FrmFaultView->Label2})
            QCOMPARE(v->text(), QString("Complete"));
        QCOMPARE(frmEventView->ProgressBarEventDownloadingProgress->value(), 6);
        QCOMPARE(FrmFaultView->ProgressBarFaultDownloadingProgress->value(), 4);
        QTRY_VERIFY(frmEventView->ButtonDownloadEvent->isEnabled() && FrmFaultView->butFaultClearFaults->isEnabled());
        QVERIFY(fx->messages->texts.isEmpty());
    }

    // Downloaded records with the longest texts they can bring (the longest event type, every
    // flag set, the widest numbers) read whole in both views at their least size, the size
    // they open with and 1600 x 1000: the columns widen for them.
    void downloadedRowsReadWhole()
    {
        fx = std::make_unique<RelayLinkFixture>(true);
        int longestType = 0;
        for (int code = 0; code < 0x8000; ++code)
            if (qv::records::eventTypeText(uint16_t(code)).size() > qv::records::eventTypeText(uint16_t(longestType)).size())
                longestType = code;
        QList<QByteArray> events, faults;
        for (int n = 1; n <= 3; ++n) {
            QByteArray e = eventRecord(n, n);
            QByteArray f = faultRecord(n, n);
            // Alarm and trip flags, then the counters, all set.
            for (int at = 8; at < 66; at += 2)
                putWord(e, at, 0xFFFF);
            putWord(e, 66, 0x8000 | longestType);
            for (int at = 8; at < 42; at += 2)
                putWord(f, at, 0xFFFF);
            events << e;
            faults << f;
        }
        fx->emulator.setEventLog(events);
        fx->emulator.setFaultLog(faults);
        QVERIFY(fx->connect());
        QTRY_VERIFY(frmEventView->ButtonDownloadEvent->isEnabled() && FrmFaultView->ButtonDownloadFault->isEnabled());
        frmEventView->SpinEditAmountEventNeeded->setValueClamped(3);
        FrmFaultView->SpinEditAmountFaultNeeded->setValueClamped(3);
        QTest::mouseClick(frmEventView->ButtonDownloadEvent, Qt::LeftButton);
        QTest::mouseClick(FrmFaultView->ButtonDownloadFault, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!frmEventView->DownLoadEvents && !FrmFaultView->DownLoadFaults, 20000);
        QCOMPARE(frmEventView->StrGrEventView->rowCount(), 3);
        QVERIFY(frmEventView->StrGrEventView->item(0, 3)->text().startsWith("Simulated & "));
        for (QWidget* view : {static_cast<QWidget*>(frmEventView), static_cast<QWidget*>(FrmFaultView)}) {
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
            const QSize opened = view->size();
            for (const QSize size : {view->minimumSize(), opened, QSize(1600, 1000)}) {
                view->resize(size);
                QApplication::processEvents();
                const QStringList problems = layoutProblems(view);
                QVERIFY2(problems.isEmpty(), qPrintable(view->objectName() + ": " + problems.join('\n')));
            }
            view->hide();
        }
    }

    // A window left in the read image (an earlier download, another relay, a settings file)
    // or in the relay itself carries the number asked for: it is never taken as the record.
    void staleWindowIsNotTaken_data()
    {
        QTest::addColumn<bool>("inRelay");
        QTest::newRow("read image") << false;
        QTest::newRow("relay window") << true;
    }
    void staleWindowIsNotTaken()
    {
        QFETCH(bool, inRelay);
        fx = std::make_unique<RelayLinkFixture>(true);
        const QByteArray fresh = eventRecord(1, 3), stale = eventRecord(1, 9);
        fx->emulator.setEventLog({fresh});
        QVERIFY(fx->connect());
        if (inRelay) {
            fx->emulator.holdingImage().setU16(14000, 1);
            fx->emulator.setEventWindow(1, stale);
        }
        TRegisterImage& img = FrmDataHandler->ModbusFuncRx0x03;
        img.setU16(14000, 1);
        img.setU16(14002, 1);
        std::copy(stale.begin(), stale.end(), img.data() + 14004);

        frmEventView->SpinEditAmountEventNeeded->setValueClamped(1);
        frmEventView->ButtonDownloadEventClick();
        FrmMain->tmrMainSysTimer();  // at once, before any reply
        QTRY_VERIFY_WITH_TIMEOUT(!frmEventView->DownLoadEvents, 10000);
        QCOMPARE(bytesOf(FrmDataHandler->EventRecordData[1]), fresh);
        QCOMPARE(requestWrites(fx->emulator, 7000), oneToN(1));
    }

    // A relay whose window never shows the record asked for: after the stall time the
    // download ends with a message and the controls come back; no empty row is left.
    void stuckDownloadEnds()
    {
        fx = std::make_unique<RelayLinkFixture>(true);
        fx->emulator.setFaultWindow(9, faultRecord(9, 1));
        fx->emulator.setRecordWindowsFrozen(true);
        RecordLog::setStallTimeout(1500);
        QVERIFY(fx->connect());
        FrmFaultView->SpinEditAmountFaultNeeded->setValueClamped(3);
        FrmFaultView->ButtonDownloadFaultClick();
        QTRY_VERIFY(!FrmFaultView->ButtonDownloadFault->isEnabled());
        QVERIFY(QTest::qWaitFor([] { return !FrmFaultView->DownLoadFaults; }, 6000));
        QCOMPARE(FrmFaultView->Label2->text(), QString("Download stopped: fault 1 not received"));
        QTRY_VERIFY(FrmFaultView->ButtonDownloadFault->isEnabled() && FrmFaultView->SpinEditAmountFaultNeeded->isEnabled());
        QCOMPARE(FrmFaultView->StrGrFaultView->rowCount(), 0);
        QVERIFY(!requestWrites(fx->emulator, 6501).isEmpty());
        QVERIFY(fx->messages->texts.isEmpty());
    }

    // A download ended midway, by the user closing the port, by the line going dead or by the
    // relay refusing the window: the progress text says so and where, the grid keeps the rows
    // that arrived and no others, and the export writes those rows only.
    void stoppedDownloadKeepsReceivedRows_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("port closed by the user") << "port closed";
        QTest::newRow("line hangs up") << "link lost";
        QTest::newRow("relay refuses the window") << "request refused";
    }
    void stoppedDownloadKeepsReceivedRows()
    {
        QFETCH(QString, why);
        fx = std::make_unique<RelayLinkFixture>(true);
        fx->emulator.setReplyDelay(15);
        QVERIFY(fx->connect());
        QTemporaryDir dir;
        const QString path = dir.filePath("events.xls");
        setRecordSaveChooser([path](QFileDialog*) { return path; });
        frmEventView->SpinEditAmountEventNeeded->setValueClamped(940);
        frmEventView->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmEventView));
        QTRY_VERIFY(frmEventView->ButtonDownloadEvent->isEnabled());
        QTest::mouseClick(frmEventView->ButtonDownloadEvent, Qt::LeftButton);
        QCOMPARE(frmEventView->Label2->text(), QString("Event 1 of 940"));
        QTRY_VERIFY_WITH_TIMEOUT(frmEventView->ReqEventCount >= 20, 20000);
        if (why == "link lost") {
            // The next window read gets half its reply, then the line closes.
            fx->emulator.injectFault(RelayEmulator::Fault::CloseLine, 1, 0x03, 7000);
            QTRY_VERIFY_WITH_TIMEOUT(!FrmComms->Connected(), 10000);
            QTRY_COMPARE(fx->messages->texts, QStringList{"Communication lost "});
        } else if (why == "request refused") {
            fx->emulator.injectFault(RelayEmulator::Fault::Exception, 1, 0x03, 7000);
            QTRY_VERIFY_WITH_TIMEOUT(!frmEventView->DownLoadEvents, 10000);
            QTRY_VERIFY(fx->messages->texts.size() == 1 && fx->messages->texts[0].startsWith("The relay refused"));
        } else {
            fx->disconnect();
        }
        const int asked = frmEventView->ReqEventCount;
        QVERIFY(asked >= 20);
        QVERIFY(!frmEventView->DownLoadEvents);
        QCOMPARE(frmEventView->Label2->text(), QStringLiteral("Download stopped: %1 at event %2").arg(why).arg(asked));
        FrmMain->tmrMainSysTimer();
        QCOMPARE(frmEventView->ButtonDownloadEvent->isEnabled(), FrmComms->Connected());
        QCOMPARE(frmEventView->StrGrEventView->rowCount(), asked - 1);
        QCOMPARE(gridRow(frmEventView->StrGrEventView, asked - 2).at(0), QString::number(asked - 1));

        QTest::mouseClick(frmEventView->Button_FaultSave, Qt::LeftButton);
        const QList<QByteArray> lines = fileBytes(path).split('\n');
        QCOMPARE(lines.size(), 8 + 1 + (asked - 1) + 1);  // header, titles, rows, the end after the last CR LF
        QVERIFY(lines[8].startsWith("Number\t"));
        for (int n = 1; n < asked; ++n) {
            const QStringList row = qv::records::eventRow(
                uint16_t(n), fromBytes<TEventRecord>(fx->emulator.eventRecord(n)));
            QCOMPARE(lines[8 + n], (row.join('\t') + "\t\r").toLatin1());
        }
        QCOMPARE(lines.last(), QByteArray());
        frmEventView->hide();
    }

    // Leaving the fault count field, typed as a user types: empty asks for all 36, more than
    // 36 gives 36, below the range gives the minimum, and a key that is not a digit is refused.
    void faultCountField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownBeforeLeaving");
        QTest::addColumn<int>("value");
        QTest::newRow("empty") << "" << "" << 36;
        QTest::newRow("50") << "50" << "50" << 36;
        QTest::newRow("12") << "12" << "12" << 12;
        QTest::newRow("36") << "36" << "36" << 36;
        QTest::newRow("0") << "0" << "0" << 1;
        QTest::newRow("not a digit") << "x7" << "7" << 7;
    }
    void faultCountField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shownBeforeLeaving);
        QFETCH(int, value);
        fx = std::make_unique<RelayLinkFixture>(true);
        QVERIFY(fx->connect());
        TSpinEdit* field = FrmFaultView->SpinEditAmountFaultNeeded;
        field->setValueClamped(5);
        FrmFaultView->show();
        FrmFaultView->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FrmFaultView));
        QTRY_VERIFY(field->isEnabled());
        QTest::mouseClick(field->findChild<QLineEdit*>(), Qt::LeftButton);
        QVERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), shownBeforeLeaving);
        QTest::keyClick(field, Qt::Key_Tab);  // on to the next control
        QVERIFY(!field->hasFocus());
        QCOMPARE(field->Value(), value);
        QCOMPARE(field->text(), QString::number(value));
        FrmFaultView->hide();
    }

    // The export byte for byte, with the PC clock fixed: before any download while
    // disconnected, and after a fault download from a relay with its serial number and clock.
    void exportFile_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("disconnected") << false;
        QTest::newRow("connected") << true;
    }
    void exportFile()
    {
        QFETCH(bool, connected);
        fx = std::make_unique<RelayLinkFixture>(true);
        QTemporaryDir dir;
        const QString path = dir.filePath("faults.xls");
        setRecordSaveChooser([path](QFileDialog*) { return path; });
        QByteArray expected;
        if (connected) {
            namespace M = ActValRegisterMap;
            TRegisterImage& in = fx->emulator.inputImage();
            in.setU32(M::SerialNumber.offset, 4711);
            in.setU8(M::ClockDay.offset, 5);
            in.setU8(M::ClockMonth.offset, 11);
            in.setU8(M::ClockYear.offset, 26);
            in.setU8(M::ClockHours.offset, 14);
            in.setU8(M::ClockMinutes.offset, 7);
            in.setU8(M::ClockSeconds.offset, 9);
            QByteArray f1 = faultRecord(3, 0), f2(43, '\0');
            putWord(f1, 32, 1234);
            fx->emulator.setFaultLog({f1, f2});
            QVERIFY(fx->connect());
            FrmFaultView->SpinEditAmountFaultNeeded->setValueClamped(2);
            FrmFaultView->ButtonDownloadFaultClick();
            QTRY_VERIFY_WITH_TIMEOUT(!FrmFaultView->DownLoadFaults, 10000);
            auto* serial = FrmMain->findChild<TLiveMemo*>("memActPan_SerNo");
            QTRY_COMPARE(serial->text(), QString("00004711"));
            expected = "Product : \tQuorvan\r\n"
                       "Device ID : \t19\r\n"
                       "Device seriaal number : \t00004711\r\n"
                       "Quorvan ID : \t\r\n"
                       "Quorvan description : \t\r\n"
                       "Quorvan date and time : \t05d11m26y 14h07m09s\r\n";
        } else {
            expected = "Product : \tQuorvan\r\n"
                       "Device ID : \t0\r\n"
                       "Device seriaal number : \t00000000\r\n"
                       "Quorvan ID : \t\r\n"
                       "Quorvan description : \t\r\n"
                       "Quorvan date and time : \t00d00m00y 00h00m00s\r\n";
        }
        expected += "PC date and time : \t10d12m26y 03h46m21s\r\n"
                    " \r\n"
                    "Number\tDate (dd/mm/yy)\tTime\tTrip flag\tRunning hours\tMaximum load\tMinimum voltage\t"
                    "Time to clear\tRecuring counter\t\r\n";
        // Only rows that hold a record: a fresh view's empty row is not written.
        if (connected)
            expected += "1\t03/00/00\t00:00:00.00\tOverload\t1234\t0\t0\t0\t0\t\r\n"
                        "2\t00/00/00\t00:00:00.00\t \t0\t0\t0\t0\t0\t\r\n";
        QTest::mouseClick(FrmFaultView->Button_Save, Qt::LeftButton);
        QCOMPARE(fileBytes(path), expected);
        QVERIFY(fx->messages->texts.isEmpty());
    }

    // A failed export says so and leaves the earlier file whole; a missing folder gets the
    // same message and no file.
    void failedExportKeepsEarlierFile()
    {
        fx = std::make_unique<RelayLinkFixture>(false);
        QTemporaryDir dir;
        const QString path = dir.filePath("events.xls");
        QVERIFY(frmEventView->log().exportTo(path));
        const QByteArray earlier = fileBytes(path);
        QVERIFY(earlier.startsWith("Product : \tQuorvan\r\n"));

        bool written;
        {
            const FileSizeLimit limit(rlim_t(earlier.size() / 2));  // the disk takes half the file
            written = frmEventView->log().exportTo(path);
        }
        QVERIFY(!written);
        QCOMPARE(fx->messages->texts, QStringList{"File I/O error."});
        QCOMPARE(fileBytes(path), earlier);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"events.xls"});

        fx->messages->texts.clear();
        QVERIFY(!FrmFaultView->log().exportTo(dir.filePath("gone/faults.xls")));
        QCOMPARE(fx->messages->texts, QStringList{"File I/O error."});
        QVERIFY(!QFile::exists(dir.filePath("gone/faults.xls")));
    }
};

QTEST_MAIN(TestRecordViews)
#include "tst_recordviews.moc"
