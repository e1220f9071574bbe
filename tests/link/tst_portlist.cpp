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
        QCOMPARE(FrmComms->ComPort1->Port(), QString("COM1"));
        // A refresh with nothing listed says nothing and changes nothing; showing the dialog says so.
        QSignalSpy said(FrmComms, &TFrmComms::linkMessage);
        FrmComms->butCommsRefreshClick();
        QCOMPARE(said.count(), 0);
        FrmComms->FormShow();
        QCOMPARE(said.count(), 1);
        QCOMPARE(said.first().first().toString(), QString("No ports active"));
        QCOMPARE(FrmComms->ComPort1->Port(), QString("COM1"));
    }

    void refreshKeepsTheChoiceWhileItExists()
    {
        ports = {"/dev/ttyUSB0", "/dev/ttyS10", "/dev/ttyS2"};
        useListedPorts();
        FormsFixture forms;
        QComboBox* box = FrmComms->ComComboBox_PortSel;
        // Sorted by name, numbers in order; the first is chosen.
        QCOMPARE(box->itemText(0), QString("/dev/ttyS2"));
        QCOMPARE(box->itemText(1), QString("/dev/ttyS10"));
        QCOMPARE(FrmComms->ComPort1->Port(), QString("/dev/ttyS2"));

        box->setCurrentIndex(2);  // the user picks the adapter
        QCOMPARE(FrmComms->ComPort1->Port(), QString("/dev/ttyUSB0"));
        FrmComms->butCommsRefreshClick();
        QCOMPARE(box->currentText(), QString("/dev/ttyUSB0"));

        ports.removeAll("/dev/ttyUSB0");  // unplugged: the first port takes its place
        FrmComms->butCommsRefreshClick();
        QCOMPARE(box->currentText(), QString("/dev/ttyS2"));
        QCOMPARE(FrmComms->ComPort1->Port(), QString("/dev/ttyS2"));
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
