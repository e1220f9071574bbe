// The port selection dialog: the listed ports, a typed device path, and what a refresh
// keeps when ports come and go.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "link/comms.h"
#include "support/forms.h"

class TestPortList : public QObject {
    Q_OBJECT
    QStringList ports;

    void useListedPorts()
    {
        TFrmComms::setPortLister([this] { return ports; });
    }

private slots:
    void cleanup() { TFrmComms::setPortLister({}); }

    void noPortsAtStart()
    {
        ports.clear();
        useListedPorts();
        FormsFixture forms;
        QCOMPARE(FrmComms->ComComboBox_PortSel->currentIndex(), -1);
        // No made-up default name on Linux: an empty path for the user to type.
        QCOMPARE(FrmComms->ComPort1->Port(), QString());
        QCOMPARE(FrmComms->ComComboBox_PortSel->currentText(), QString());
        // A refresh with nothing listed says nothing and changes nothing; showing the dialog says so.
        QSignalSpy said(FrmComms, &TFrmComms::linkMessage);
        FrmComms->butCommsRefreshClick();
        QCOMPARE(said.count(), 0);
        FrmComms->FormShow();
        QCOMPARE(said.count(), 1);
        QCOMPARE(said.first().first().toString(), QString("No ports active"));
        QCOMPARE(FrmComms->ComPort1->Port(), QString());
        // Connecting without a port says where to choose one.
        FrmComms->setConnected(true);
        QVERIFY(!FrmComms->Connected());
        QCOMPARE(said.count(), 2);
        QVERIFY(said.last().first().toString().contains("Communcation Setup (F5)"));
    }

    void refreshKeepsTheChoiceWhileItExists()
    {
        ports = {"/dev/ttyS10", "/dev/ttyAMA0", "/dev/ttyUSB1", "/dev/ttyS2", "/dev/ttyACM0", "/dev/ttyUSB0",
                 "/dev/rfcomm0", "/dev/ttymxc1"};
        useListedPorts();
        FormsFixture forms;
        QComboBox* box = FrmComms->ComComboBox_PortSel;
        // Every port the system reports, USB adapters first, each kind by name with its
        // numbers in order; the first is chosen.
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        QCOMPARE(shown, QStringList({"/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/rfcomm0", "/dev/ttyAMA0",
                                     "/dev/ttyS2", "/dev/ttyS10", "/dev/ttymxc1"}));
        QCOMPARE(FrmComms->ComPort1->Port(), QString("/dev/ttyACM0"));

        box->setCurrentIndex(2);  // the user picks the second adapter
        QCOMPARE(FrmComms->ComPort1->Port(), QString("/dev/ttyUSB1"));
        FrmComms->butCommsRefreshClick();
        QCOMPARE(box->currentText(), QString("/dev/ttyUSB1"));

        ports.removeAll("/dev/ttyUSB1");  // unplugged: the first port takes its place
        FrmComms->butCommsRefreshClick();
        QCOMPARE(box->currentText(), QString("/dev/ttyACM0"));
        QCOMPARE(FrmComms->ComPort1->Port(), QString("/dev/ttyACM0"));
    }

    // A typed path (a pseudo-terminal, an adapter not listed yet) becomes the port and
    // survives a refresh.
    void typedPathIsKept()
    {
        ports = {"/dev/ttyS0"};
        useListedPorts();
        FormsFixture forms;
        QLineEdit* edit = FrmComms->ComComboBox_PortSel->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, "/dev/pts/7");
        QCOMPARE(FrmComms->ComPort1->Port(), QString("/dev/pts/7"));
        FrmComms->butCommsRefreshClick();
        QCOMPARE(FrmComms->ComComboBox_PortSel->currentText(), QString("/dev/pts/7"));
        QCOMPARE(FrmComms->ComPort1->Port(), QString("/dev/pts/7"));
    }
};

QTEST_MAIN(TestPortList)
#include "tst_portlist.moc"
