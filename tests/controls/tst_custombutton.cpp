#include "custombutton.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>

// Each row is a little script of what the user (or the program) does to a held button. Actions run
// either at once or the moment a given step arrives ("@N"), so the outcome does not depend on how busy
// the machine is. A wait is a timer of its own: overdue timers fire in the order of their due times, so
// a stalled machine cannot move a step in front of it. Only the earliest-step bounds read the clock.
//   P / R   left press / release          r   right press and release
//   C       the window system's double-click event, which stands for the second press of a double click
//   H       hide the button               D   disable the button
//   d       disable the window            A   activate another window
//   X       destroy the button (from the event loop, not inside its own signal)
//   wN      go on N ms later              @N  run the rest when step N arrives
class TestCustomButton : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void rightClickReportsScreenPosition();
};

namespace
{
struct Rig {
    QWidget window;
    QWidget other;
    QPointer<CustomButton> button = new CustomButton(&window);
    QElapsedTimer clock;
    QList<qint64> stepTimes;
    qint64 lastPressAt = -1;
    int rightClicks = 0;
    int toolkitSignals = 0;
    int pendingWaits = 0;

    void run(const QStringList &actions, int from = 0)
    {
        for (int i = from; i < actions.size(); ++i) {
            if (actions[i].startsWith(QLatin1Char('w'))) {
                ++pendingWaits;
                QTimer::singleShot(actions[i].mid(1).toInt(), &window, [this, actions, i] {
                    --pendingWaits;
                    run(actions, i + 1);
                });
                return;
            }
            act(actions[i]);
        }
    }

    void act(const QString &action)
    {
        if (action == QLatin1String("P")) {
            lastPressAt = clock.elapsed();
            QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        } else if (action == QLatin1String("C")) {
            lastPressAt = clock.elapsed();
            QTest::mouseDClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        } else if (action == QLatin1String("R")) {
            QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        } else if (action == QLatin1String("r")) {
            QTest::mousePress(button, Qt::RightButton, Qt::NoModifier, QPoint(4, 4));
            QTest::mouseRelease(button, Qt::RightButton, Qt::NoModifier, QPoint(4, 4));
        } else if (action == QLatin1String("H")) {
            button->hide();
        } else if (action == QLatin1String("D")) {
            button->setEnabled(false);
        } else if (action == QLatin1String("d")) {
            window.setEnabled(false);
        } else if (action == QLatin1String("A")) {
            QApplication::setActiveWindow(&other);
        } else if (action == QLatin1String("X")) {
            QTimer::singleShot(0, &window, [this] { delete button; });
        }
    }
};
} // namespace

void TestCustomButton::steps_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("expectedSteps");
    // Earliest time of each step after the last press; coarse timers may fire a little early.
    QTest::addColumn<QList<int>>("earliest");

    QTest::newRow("released at once: one step") << "P R" << 1 << QList<int>{100};
    QTest::newRow("released at the first step") << "P @1 R" << 1 << QList<int>{100};
    QTest::newRow("held: first at 100 ms, then every 200 ms") << "P @4 R" << 4 << QList<int>{100, 200, 400, 600};
    QTest::newRow("second press before the first step: two steps") << "P R w30 P R" << 2 << QList<int>{0, 100};
    QTest::newRow("double click: two steps") << "P R C R" << 2 << QList<int>{0, 100};
    QTest::newRow("second press after the first step") << "P R @1 P R" << 2 << QList<int>{};
    QTest::newRow("right click") << "r" << 0 << QList<int>{};
    QTest::newRow("right release while left held") << "P @2 r" << 2 << QList<int>{};
    QTest::newRow("hidden before the first step") << "P H" << 0 << QList<int>{};
    QTest::newRow("hidden while held") << "P @2 H" << 2 << QList<int>{};
    QTest::newRow("disabled while held") << "P @2 D" << 2 << QList<int>{};
    QTest::newRow("window disabled while held") << "P @2 d" << 2 << QList<int>{};
    QTest::newRow("window deactivated while held") << "P @2 A" << 2 << QList<int>{};
    QTest::newRow("destroyed while held") << "P @1 X" << 1 << QList<int>{};
}

void TestCustomButton::steps()
{
    QFETCH(QString, script);
    QFETCH(int, expectedSteps);
    QFETCH(QList<int>, earliest);

    Rig rig;
    rig.window.resize(80, 40);
    rig.other.resize(80, 40);
    rig.other.show();
    rig.window.show();
    QApplication::setActiveWindow(&rig.window);
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));

    QMap<int, QStringList> atStep;
    QStringList now;
    int trigger = 0;
    for (const QString &token : script.split(QLatin1Char(' '))) {
        if (token.startsWith(QLatin1Char('@')))
            trigger = token.mid(1).toInt();
        else
            (trigger ? atStep[trigger] : now) << token;
    }

    connect(rig.button, &CustomButton::mouseClicked, this, [&] {
        rig.stepTimes << rig.clock.elapsed() - rig.lastPressAt;
        rig.run(atStep.value(rig.stepTimes.size()));
    });
    connect(rig.button, &CustomButton::rightButtonClicked, this, [&] { ++rig.rightClicks; });
    for (auto signal : {&QPushButton::pressed, &QPushButton::released})
        connect(rig.button, signal, this, [&] { ++rig.toolkitSignals; });
    connect(rig.button, &QPushButton::clicked, this, [&] { ++rig.toolkitSignals; });
    connect(rig.button, &CustomButton::doubleClicked, this, [&] { ++rig.toolkitSignals; });

    rig.clock.start();
    rig.run(now);
    QTRY_COMPARE(rig.pendingWaits, 0);
    if (!atStep.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(rig.stepTimes.size() >= atStep.lastKey(), 5000);
    // Every step due has come once the button's timers stand still; one left running fails here.
    const auto stepping = [&rig] {
        const QList<QTimer *> timers = rig.button ? rig.button->findChildren<QTimer *>() : QList<QTimer *>();
        return std::any_of(timers.cbegin(), timers.cend(), [](const QTimer *timer) { return timer->isActive(); });
    };
    QTRY_VERIFY(!stepping());

    QCOMPARE(rig.stepTimes.size(), expectedSteps);
    for (int i = 0; i < earliest.size(); ++i)
        QVERIFY2(rig.stepTimes[i] >= earliest[i] * 9 / 10,
                 qPrintable(QStringLiteral("step %1 at %2 ms").arg(i + 1).arg(rig.stepTimes[i])));
    QCOMPARE(rig.rightClicks, script.count(QLatin1Char('r')));
    QCOMPARE(rig.toolkitSignals, 0);
}

void TestCustomButton::rightClickReportsScreenPosition()
{
    QWidget window;
    CustomButton button(&window);
    button.move(30, 20);
    window.move(200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy right(&button, &CustomButton::rightButtonClicked);

    QTest::mouseClick(&button, Qt::RightButton, Qt::NoModifier, QPoint(7, 9));
    QCOMPARE(right.count(), 1);
    QCOMPARE(right.first().first().toPoint(), button.mapToGlobal(QPoint(7, 9)));
}

ZVD_TEST_MAIN(TestCustomButton)
#include "tst_custombutton.moc"
