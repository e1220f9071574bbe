// The communication module blocks against the relay emulator: a full read shows them on
// their pages, and a write right after it sends them back unchanged; the GOT block goes back
// as zeros.
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>
#include <memory>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/commssettings.h"
#include "link/comms.h"
#include "settings/confbitsel.h"
#include "support/relaylink.h"
#include "support/settingsimage.h"
#include "widgets/controls.h"

namespace {

// Types a value into a spin edit as a user does: click into it, select all, type, Tab away.
void typeInto(TSpinEdit* e, const QString& text)
{
    auto* edit = e->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

template <class T> T* control(const char* name)
{
    T* c = FrmMain->findChild<T*>(name);
    if (!c)
        qWarning("no control %s", name);
    return c;
}

} // namespace

class TestCommsRelay : public QObject {
    Q_OBJECT

private slots:
    void readThenWrite()
    {
        RelayLinkFixture fx;
        fx.emulator.fillSettings(RelayEmulator::Pattern::Plausible);
        TRegisterImage& relay = fx.emulator.holdingImage();
        const ProtectionImage p = randomProtectionImage(11, FrmDataHandler->lookUp());
        for (int b = 0; b < int(TRegisterImage::Size); ++b)
            if (inProtectionRanges(b))
                relay[std::size_t(b)] = p.read[std::size_t(b)];
        // A PROFINET internal module and a Modbus/TCP external one. Bytes no type writes
        // are 0 on the relay, as the tool sends them.
        for (int b = 8000; b <= 8381; ++b)
            relay.setU8(std::size_t(b), 0);
        for (int b = 9000; b <= 9381; ++b)
            relay.setU8(std::size_t(b), 0);
        relay.setU8(8000, 4);
        relay.setU8(8001, 2);
        const QByteArray name = "pn-device";
        for (int i = 0; i < name.size(); ++i)
            relay.setU8(std::size_t(8002 + i), uint8_t(name[i]));
        for (int b = 8032; b <= 8043; ++b)
            relay.setU8(std::size_t(b), uint8_t(b - 7900));
        relay.setU8(9000, 3);
        for (int b = 9001; b <= 9012; ++b)
            relay.setU8(std::size_t(b), uint8_t(b - 8900));
        relay.setU8(9013, 30);
        for (const CommsModule& m : commsModules())
            for (const ConfigCellDef& c : configCells(m))
                relay.setU16(c.offset, uint16_t(1 + (c.offset / 2) % 20));
        for (int b = 20000; b <= 20247; ++b)
            relay.setU8(std::size_t(b), uint8_t(b));
        const TRegisterImage before = relay;

        QVERIFY(fx.connect());
        runBounded(&TFrmMain::ReadsettingsfromQuorvan1Click);
        QVERIFY(QTest::qWaitFor([] { return FrmDataHandler->SettingsImageLoaded; }, 5000));
        QVERIFY(QTest::qWaitFor([] {
            return !FrmMain->UpdateProtSetComplete && !FrmMain->UpdateIntCommsSetComplete
                   && !FrmMain->UpdateExtCommsSetComplete && !FrmMain->UpdateGOT_CommsSetComplete;
        }, 5000));
        QTest::qWait(300);
        QCOMPARE(FrmMain->findChild<TComboBox*>("comboxIntCommsType")->currentText(), QString("PROFINET"));
        QCOMPARE(FrmMain->findChild<QLineEdit*>("editIntCommPROFINET_DeviceName")->text(), QString("pn-device"));
        QCOMPARE(FrmMain->findChild<TSpinEdit*>("spineditExtCommModTCP_IP3")->Value(), 104);

        runBounded(&TFrmMain::WritesettingstoQuorvan1Click);
        QVERIFY(QTest::qWaitFor([] { return !FrmComms->WriteSettingsToRelay; }, 10000));
        QCOMPARE(fx.messages->texts, QStringList());
        for (int b = 8000; b <= 9497; ++b)
            if (b <= 8497 || b >= 9000)
                QVERIFY2(relay[std::size_t(b)] == before[std::size_t(b)], qPrintable(QString::number(b)));
        for (int b = 20000; b <= 20247; ++b)
            QVERIFY2(relay[std::size_t(b)] == 0, qPrintable(QString::number(b)));
    }

    // Continuous reading of a Modbus/TCP module: while it is off, what the user types stays;
    // ticking it is the choice to see the relay's settings, and the page then follows the
    // relay and takes no edits; unticked, the page is editable again with the relay's last
    // values, and those edits stay too.
    void continuousReadNeverOverwritesEdits()
    {
        RelayLinkFixture fx;
        fx.emulator.fillSettings(RelayEmulator::Pattern::Plausible);
        TRegisterImage& relay = fx.emulator.holdingImage();
        for (int b = 8000; b <= 8381; ++b)
            relay.setU8(std::size_t(b), 0);
        relay.setU8(8000, 3);
        for (int b = 8001; b <= 8012; ++b)
            relay.setU8(std::size_t(b), uint8_t(b - 7990)); // 11.12.13.14 ... read right to left
        relay.setU8(8013, 20);
        const uint8_t mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
        for (int i = 0; i < 6; ++i)
            relay.setU8(std::size_t(8044 + i), mac[i]);
        relay.setU8(8050, 0x12);

        QVERIFY(fx.connect());
        QVERIFY(readAllSettings());
        auto* type = control<TComboBox>("comboxIntCommsType");
        auto* ip3 = control<TSpinEdit>("spineditIntCommModTCP_IP3");
        auto* timeout = control<TSpinEdit>("spineditIntCommsModbusTCP_TimeOut");
        auto* cont = control<QCheckBox>("cbIntCommsEnContRead");
        auto* macEdit = control<QLineEdit>("editIntCommModbusTCP_MAC");
        QVERIFY(type && ip3 && timeout && cont && macEdit);
        QVERIFY(QTest::qWaitFor([&] { return type->currentText() == "Modbus/TCP" && ip3->Value() == 14; }, 5000));
        FrmMain->resize(1600, 1000);
        FrmMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(FrmMain));
        for (QTreeWidgetItemIterator it(FrmMain->trviewNavTab); *it; ++it)
            if ((*it)->text(0) == "Internal communication module")
                FrmMain->trviewNavTab->setCurrentItem(*it);
        QVERIFY(QTest::qWaitFor([&] { return cont->isVisible(); }, 2000));

        // Off: the typed octet stays, whatever the relay holds.
        typeInto(ip3, "77");
        QCOMPARE(ip3->Value(), 77);
        QTest::qWait(1500);
        QCOMPARE(ip3->Value(), 77);
        QVERIFY(!macEdit->isVisible());

        // On: the relay's values, read again and again, and no edits.
        clickBox(cont);
        QVERIFY(cont->isChecked());
        QVERIFY(ip3->isReadOnly() && timeout->isReadOnly() && !type->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return ip3->Value() == 14; }, 3000));
        QVERIFY(QTest::qWaitFor([&] { return macEdit->isVisible() && macEdit->text() == "00 1A 2B 3C 4D 5E "; }, 3000));
        typeInto(ip3, "99");
        QCOMPARE(ip3->Value(), 14);
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Down);
        QCOMPARE(type->currentText(), QString("Modbus/TCP"));
        relay.setU8(8004, 15);
        relay.setU8(8013, 25);
        QVERIFY(QTest::qWaitFor([&] { return ip3->Value() == 15 && timeout->Value() == 25; }, 3000));
        // The grids show the relay's names too: a key opens no pick list.
        auto* bits = control<QTableWidget>("strgrdIntCommsConfgBits");
        bits->setCurrentCell(1, 1);
        bool picked = false;
        QTimer::singleShot(300, [&] {
            if (frmConfigBitSel->isVisible()) {
                picked = true;
                frmConfigBitSel->reject();
            }
        });
        QTest::keyClick(bits, Qt::Key_A);
        QTest::qWait(400);
        QVERIFY(!picked);

        // Off again: editable, holding what the relay last sent, and edits stay.
        clickBox(cont);
        QVERIFY(!cont->isChecked());
        QVERIFY(!ip3->isReadOnly() && !timeout->isReadOnly() && type->isEnabled());
        QCOMPARE(ip3->Value(), 15);
        QCOMPARE(timeout->Value(), 25);
        relay.setU8(8004, 16);
        typeInto(ip3, "55");
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Down); // PROFINET, just chosen
        QCOMPARE(type->currentText(), QString("PROFINET"));
        QTest::qWait(1500);
        QCOMPARE(ip3->Value(), 55);
        QCOMPARE(type->currentText(), QString("PROFINET"));
        QVERIFY(!macEdit->isVisible());
        FrmMain->hide();
    }
};

QTEST_MAIN(TestCommsRelay)
#include "tst_commsrelay.moc"
