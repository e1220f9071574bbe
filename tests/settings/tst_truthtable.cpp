// The logic function truth table: the mask it shows, the mask its clicks make, and that only
// OK hands a mask back; the free area of the ANSI 24 page opens it for logic function 1.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/mainform.h"
#include "settings/logicfunctionablemask.h"
#include "support/forms.h"
#include "widgets/controls.h"

namespace {

// Runs `step` on the dialog once it is shown modally.
void whenShown(const std::function<void(TfrmLogFunctionSelTable*)>& step)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        if (QApplication::activeModalWidget() != frmLogFunctionSelTable)
            return;
        poll->deleteLater();
        poll->stop();
        step(frmLogFunctionSelTable);
    });
    poll->start();
}

void clickRow(TfrmLogFunctionSelTable* d, int i)
{
    QTableWidget* g = d->strGridLookUpTable;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(i, 4)).center());
}

QString ops(TfrmLogFunctionSelTable* d)
{
    QString s;
    for (int i = 0; i < 16; ++i)
        s += d->strGridLookUpTable->item(i, 4)->text();
    return s;
}

} // namespace

class TestTruthTable : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> forms;

private slots:
    void init() { forms = std::make_unique<FormsFixture>(); }
    void cleanup() { forms.reset(); }

    void tableLayout()
    {
        QTableWidget* g = frmLogFunctionSelTable->strGridLookUpTable;
        QStringList heads;
        for (int c = 0; c < 5; ++c)
            heads << g->horizontalHeaderItem(c)->text();
        QCOMPARE(heads, (QStringList{"D", "C", "B", "A", "Op"}));
        // Rows count 0000 to 1111 from the top.
        for (int i : {0, 1, 6, 8, 15}) {
            QString inputs;
            for (int c = 0; c < 4; ++c)
                inputs += g->item(i, c)->text();
            QCOMPARE(inputs, QString::number(i, 2).rightJustified(4, '0'));
        }
        QCOMPARE(frmLogFunctionSelTable->windowTitle(), QString("Logic Function"));
    }

    // The mask in, the rows clicked, OK or Cancel: what the table shows and what the spin
    // edit holds afterwards.
    void editMask_data()
    {
        QTest::addColumn<QString>("text");     // the spin edit's text
        QTest::addColumn<QList<int>>("clicks"); // rows clicked, 0-15
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("shown");    // Op column on opening, top row first
        QTest::addColumn<int>("after");        // the spin edit's value afterwards
        const QString zeros(16, '0');
        QTest::newRow("mask 1") << "1" << QList<int>{} << true << "1" + QString(15, '0') << 1;
        QTest::newRow("mask 0x8000") << "32768" << QList<int>{} << true << QString(15, '0') + "1" << 32768;
        QTest::newRow("A alone and D alone") << "0" << QList<int>{1, 8} << true << zeros << 258;
        QTest::newRow("a row clicked twice is off again") << "0" << QList<int>{3, 3, 15} << true << zeros << 32768;
        QTest::newRow("a row on turned off") << "65535" << QList<int>{0} << true << QString(16, '1') << 65534;
        QTest::newRow("empty text opens all zero") << "" << QList<int>{} << true << zeros << 0;
        QTest::newRow("cancel after clicks") << "5" << QList<int>{0, 1, 2, 3} << false << "1010" + QString(12, '0') << 5;
    }

    void editMask()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, clicks);
        QFETCH(bool, ok);
        QFETCH(QString, shown);
        QFETCH(int, after);
        // The dialog's own argument: the spin edit of a mask (0-65535).
        TSpinEdit spin;
        spin.setBounds(0, 65535);
        spin.findChild<QLineEdit*>()->setText(text);
        QString seen;
        quint16 made = 0;
        whenShown([&](TfrmLogFunctionSelTable* d) {
            seen = ops(d);
            for (int i : clicks)
                clickRow(d, i);
            made = d->mask();
            QCOMPARE(d->labTableFrmResult->text(), QString::number(made));
            QTest::mouseClick(ok ? d->Button1 : d->Button2, Qt::LeftButton);
        });
        QCOMPARE(frmLogFunctionSelTable->editMask(&spin, QPoint(400, 400)), ok);
        QCOMPARE(seen, shown);
        QCOMPARE(spin.Value(), after);
        if (ok)
            QCOMPARE(int(made), after);
    }

    // A discarded edit is not shown again: the next opening starts from the spin edit.
    void cancelledClicksDoNotCarryOver()
    {
        TSpinEdit spin;
        spin.setBounds(0, 65535);
        spin.setValueClamped(2);
        whenShown([](TfrmLogFunctionSelTable* d) {
            clickRow(d, 5);
            clickRow(d, 9);
            d->Button2->click();
        });
        QVERIFY(!frmLogFunctionSelTable->editMask(&spin, QPoint(400, 400)));
        QString second;
        whenShown([&](TfrmLogFunctionSelTable* d) {
            second = ops(d);
            d->Button1->click();
        });
        QVERIFY(frmLogFunctionSelTable->editMask(&spin, QPoint(400, 400)));
        QCOMPARE(second, "01" + QString(14, '0'));
        QCOMPARE(spin.Value(), 2);
    }

    // The dialog opens 264 pixels above the mouse, never above the screen's top.
    void placedAboveTheMouse()
    {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        TSpinEdit spin;
        spin.setBounds(0, 65535);
        for (const QPoint mouse : {QPoint(room.left() + 50, room.top() + 100), QPoint(room.left() + 50, room.top() + 300)}) {
            QPoint at;
            whenShown([&](TfrmLogFunctionSelTable* d) {
                at = d->pos();
                d->Button2->click();
            });
            frmLogFunctionSelTable->editMask(&spin, mouse);
            QCOMPARE(at.x(), mouse.x());
            QCOMPARE(at.y(), std::max(room.top(), mouse.y() - 264));
        }
    }

    // Each mask button opens the table on its own mask; OK puts the new mask back.
    void maskButtonsOpenTheirOwnMask()
    {
        if (!FrmMain->findChild<TSpinEdit*>("seLogLF1_Mask"))
            QSKIP("the logic page with the mask edits is not in this build");
        for (int n = 1; n <= 6; ++n) {
            auto* mask = FrmMain->findChild<TSpinEdit*>(QStringLiteral("seLogLF%1_Mask").arg(n));
            auto* button = FrmMain->findChild<QPushButton*>(QStringLiteral("butLogLogicFunction%1Mask").arg(n));
            QVERIFY(mask && button);
            QCOMPARE(button->text(), QString("..."));
            mask->setValueClamped(n);
            QString shown;
            whenShown([&](TfrmLogFunctionSelTable* d) {
                shown = ops(d);
                clickRow(d, 15);
                d->Button1->click();
            });
            button->click();
            QVERIFY(QTest::qWaitFor([&] { return !shown.isEmpty() && !frmLogFunctionSelTable->isVisible(); }, 3000));
            QString want;
            for (int i = 0; i < 16; ++i)
                want += ((n >> i) & 1) ? '1' : '0';
            QCOMPARE(shown, want);
            QCOMPARE(mask->Value(), n | 0x8000);
        }
    }

    // The designed binding: a click on the free area of the ANSI 24 page opens the table of
    // logic function 1; a click on one of its controls does not.
    void ansi24PageOpensLogicFunction1()
    {
        auto* mask = FrmMain->findChild<TSpinEdit*>("seLogLF1_Mask");
        if (!mask)
            QSKIP("the logic page with seLogLF1_Mask is not in this build");
        mask->setValueClamped(6);
        QWidget* page = FrmMain->page("panProtCTMB_ANSI24");
        auto* content = page->findChild<QWidget*>("panProtCTMB_ANSI24_content");
        QVERIFY(content);
        FrmMain->show();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(FrmMain));
        QPoint free(content->width() - 5, content->height() - 5);
        QVERIFY(!content->childAt(free));
        QString shown;
        whenShown([&](TfrmLogFunctionSelTable* d) {
            shown = ops(d);
            clickRow(d, 0);
            d->Button1->click();
        });
        QTest::mouseClick(content, Qt::LeftButton, {}, free);
        QVERIFY(QTest::qWaitFor([&] { return !shown.isEmpty() && !frmLogFunctionSelTable->isVisible(); }, 3000));
        QCOMPARE(shown, "011" + QString(13, '0'));
        QCOMPARE(mask->Value(), 7);
    }
};

QTEST_MAIN(TestTruthTable)
#include "tst_truthtable.moc"
