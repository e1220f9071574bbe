// The form-library behaviours the pages rely on, each emulated once in the widget classes.
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include "widgets/controls.h"
#include "widgets/led.h"

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void spinEditAssignment_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<qint64>("assigned");
        QTest::addColumn<int>("shown");
        QTest::newRow("inside") << 30 << 300 << qint64(120) << 120;
        QTest::newRow("above clamps to max") << 30 << 300 << qint64(900) << 300;
        QTest::newRow("below clamps to min") << 30 << 300 << qint64(0) << 30;
        QTest::newRow("equal bounds do not clamp") << 0 << 0 << qint64(70000) << 70000;
        QTest::newRow("negative range") << -50 << -10 << qint64(5) << -10;
        QTest::newRow("beyond 32 bits") << 0 << 10 << qint64(4294967295LL) << 10;
    }
    void spinEditAssignment()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(qint64, assigned);
        QFETCH(int, shown);
        TSpinEdit e;
        e.setBounds(min, max);
        e.setValueClamped(assigned);
        QCOMPARE(e.Value(), shown);
        QCOMPARE(e.text(), QString::number(shown));
    }

    void spinEditReadsItsText()
    {
        TSpinEdit e;
        e.setBounds(5, 100);
        e.setValueClamped(50);
        QSignalSpy changes(&e, &TSpinEdit::Change);
        e.findChild<QLineEdit*>()->clear();
        QCOMPARE(e.Value(), 5);                   // not a number: the minimum
        QCOMPARE(e.textNumber(), std::nullopt);  // ...which the compiler can tell apart
        e.setValueClamped(50);
        QCOMPARE(changes.count(), 0);            // program changes run no handler
        e.setFocus();
        e.findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(&e, "60");
        QVERIFY(changes.count() > 0);
        QCOMPARE(e.textNumber(), std::optional<qint64>(60));
    }

    // What the user types stays as typed, also outside the limits, until the field is left
    // (by the keyboard or by Enter); then the value comes within the limits, after the
    // field's own Exit rule has seen the text. An empty field or a lone sign reads as the
    // minimum; letters are refused.
    void spinEditLeavingBringsWithinLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::newRow("above the maximum") << "300" << "300" << int(Qt::Key_Tab) << 100;
        QTest::newRow("below the minimum") << "2" << "2" << int(Qt::Key_Tab) << 5;
        QTest::newRow("negative") << "-7" << "-7" << int(Qt::Key_Tab) << 5;
        QTest::newRow("empty") << "" << "" << int(Qt::Key_Tab) << 5;
        QTest::newRow("inside") << "42" << "42" << int(Qt::Key_Tab) << 42;
        QTest::newRow("letters refused") << "4x2" << "42" << int(Qt::Key_Tab) << 42;
        QTest::newRow("Enter above the maximum") << "250" << "250" << int(Qt::Key_Return) << 100;
    }
    void spinEditLeavingBringsWithinLimits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, key);
        QFETCH(int, value);
        QWidget window;
        auto* e = new TSpinEdit(&window);
        auto* next = new QLineEdit(&window);
        next->move(0, 40);
        e->setBounds(5, 100);
        e->setValueClamped(50);
        QStringList exitTexts;
        connect(e, &TSpinEdit::Exit, [&] { exitTexts << e->text(); });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, typed);
        QCOMPARE(e->text(), shown);
        QTest::keyClick(e, Qt::Key(key));
        if (key == Qt::Key_Tab) {
            QVERIFY(next->hasFocus());
            QCOMPARE(exitTexts, QStringList{shown});
        }
        QCOMPARE(e->Value(), value);
        QCOMPARE(e->text(), QString::number(value));
    }

    void comboSearchIgnoresCaseAndFindsTheFirst_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("exact") << "Trip" << 2;
        QTest::newRow("other case finds the first of two") << "TRIP" << 2;
        QTest::newRow("empty text finds the first empty item") << "" << 1;
        QTest::newRow("missing") << "Tripped" << -1;
    }
    void comboSearchIgnoresCaseAndFindsTheFirst()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        TComboBox c;
        c.addItems({"Alarm", "", "Trip", "trip", ""});
        QCOMPARE(c.IndexOf(text), index);
    }

    void comboProgramSetRunsNoHandler()
    {
        QStringListModel shared({"A", "B", "C"});
        TComboBox c(nullptr, true), d(nullptr, true);
        c.setModel(&shared);
        d.setModel(&shared);
        QSignalSpy changes(&c, &TComboBox::Change);
        c.setItemIndex(2);
        QCOMPARE(c.currentText(), QString("C"));
        QCOMPARE(d.currentIndex(), 0);  // lists sharing a model keep their own selection
        QCOMPARE(changes.count(), 0);
        emit c.activated(1);            // what a user's pick sends
        QCOMPARE(changes.count(), 1);
    }

    void colourChangesOnlyWhenItDiffers()
    {
        TSpinEdit e;
        QCOMPARE(qv::colour(&e), qv::Colour::Normal);
        const QPalette normal = e.palette();
        qv::setColour(&e, qv::Colour::Red);
        QVERIFY(qv::isRed(&e));
        QCOMPARE(e.palette().color(QPalette::Base), QColor(Qt::red));
        qv::setColour(&e, qv::Colour::Normal);
        QCOMPARE(e.palette().color(QPalette::Base), normal.color(QPalette::Base));
    }

    void visibleIsTheControlsOwnFlag()
    {
        QWidget page;          // a page that is not shown
        auto* box = new QWidget(&page);
        auto* inner = new QWidget(box);
        QVERIFY(qv::Visible(box));
        QVERIFY(qv::Visible(inner));
        qv::setVisible(box, false);
        QVERIFY(!qv::Visible(box));
        QVERIFY(qv::Visible(inner)); // its own flag stays set
        qv::setVisible(box, true);
        QVERIFY(qv::Visible(box));
        QVERIFY(!page.isVisible());
    }

    void radioGroupIndex()
    {
        TRadioGroup g("Mode", {"Off", "On", "Auto"});
        QSignalSpy changes(&g, &TRadioGroup::Change);
        QCOMPARE(g.ItemIndex(), -1);
        g.setItemIndex(2);
        QCOMPARE(g.ItemIndex(), 2);
        g.setItemIndex(-1);
        QCOMPARE(g.ItemIndex(), -1);
        QCOMPARE(changes.count(), 0);
    }

    void ledRepaintsOnlyOnChange()
    {
        TLed led;
        led.show();
        QVERIFY(QTest::qWaitForWindowExposed(&led));
        int paints = 0;
        struct Counter : QObject {
            int* n;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    ++*n;
                return false;
            }
        } counter;
        counter.n = &paints;
        led.installEventFilter(&counter);
        QTest::qWait(20);
        paints = 0;
        for (int i = 0; i < 10; ++i) {
            led.setActive(true);
            QCoreApplication::processEvents();
        }
        QCOMPARE(paints, 1);
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
