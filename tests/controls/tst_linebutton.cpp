/*
 * Checks the look and the signals of a LineButton set up like a curve legend entry, a coloured dot
 * with a text beside it. The tests bring the button into a state with an enter event, setEnabled()
 * or setCheckedLook(), grab it off screen and read single pixels in and around the dot. The
 * checked colour wins over the hover colour, and disabling does not grey the dot. The signal test
 * runs enter, click and leave on one button and counts what was reported.
 */
#include "linebutton.h"
#include "testmain.h"

#include <QSignalSpy>

// Colours are sampled inside the dot, never on the text.
class TestLineButton : public QObject
{
    Q_OBJECT
private slots:
    void stateColours_data();
    void stateColours();
    void dotGeometry();
    void mouseSignals_data();
    void mouseSignals();
};

namespace
{
const QColor normalColour("#9aa3b3");
const QColor hoverColour("#3798f2");
const QColor curveColour("#ff8c1a");
// Middle of the circle from (0, 6) to (8, 14), well inside its outline. It holds for the 45 x 20
// size set below and has to move with it.
const QPoint dotCentre(4, 10);

// As the curve legend sets it up.
void setUpAsLegend(LineButton &button)
{
    button.setFixedSize(45, 20);
    button.setTexts(QStringLiteral("CH-1"));
    // Keeps the text clear of the dot, whose last column is 8. dotGeometry() samples up to x = 11
    // and relies on this.
    button.setTextOffsetX(12);
    button.setTextColors(normalColour, hoverColour, curveColour);
}

void sendEnter(QWidget &w)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&w, &enter);
}

QColor sample(QWidget &w, QPoint at)
{
    // fromRgba() keeps the pixel's alpha, which QColor's QRgb constructor drops, so a
    // half-transparent dot would not equal the opaque colours.
    return QColor::fromRgba(w.grab().toImage().pixel(at));
}
} // namespace

void TestLineButton::stateColours_data()
{
    QTest::addColumn<bool>("hoverFirst"); // pointer entered while enabled
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("normal") << false << true << false << normalColour;
    QTest::newRow("hover") << true << true << false << hoverColour;
    QTest::newRow("checked") << false << true << true << curveColour;
    QTest::newRow("checked hover shows the checked colour") << true << true << true << curveColour;
    QTest::newRow("disabled keeps the normal colour") << false << false << false << normalColour;
    QTest::newRow("disabled keeps the checked colour") << false << false << true << curveColour;
}

void TestLineButton::stateColours()
{
    QFETCH(bool, hoverFirst);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(QColor, expected);

    LineButton button;
    setUpAsLegend(button);
    if (hoverFirst)
        sendEnter(button);
    button.setEnabled(enabled);
    // Comes after the enter event, so in the checked hover row the checked colour has to replace a
    // hover already in place.
    button.setCheckedLook(checked);
    QCOMPARE(button.isCheckedLook(), checked);
    QCOMPARE(sample(button, dotCentre), expected);
}

// At 45 x 20 the dot is the circle in (0, 6)..(8, 14) with a black outline, whatever the texts are.
void TestLineButton::dotGeometry()
{
    // The empty text shows that the dot's place and size come from the button and not from the
    // text's extent.
    for (const QString &text : {QStringLiteral("CH-8"), QString()}) {
        LineButton button;
        setUpAsLegend(button);
        button.setTexts(text);
        const QImage shot = button.grab().toImage();
        QCOMPARE(QColor::fromRgba(shot.pixel(dotCentre)), normalColour);
        for (const QPoint edge : {QPoint(0, 10), QPoint(8, 10), QPoint(4, 6), QPoint(4, 14)})
            QCOMPARE(QColor::fromRgba(shot.pixel(edge)), QColor(Qt::black));
        for (const QPoint outside : {QPoint(4, 5), QPoint(4, 15), QPoint(9, 10), QPoint(11, 10)}) {
            // No background colour is fixed here, so the pixel only has to be neither fill nor
            // outline. The points lie one pixel above, below and to the right of the circle, plus
            // x = 11, just short of the text offset.
            const QColor c = QColor::fromRgba(shot.pixel(outside));
            QVERIFY2(c != normalColour && c != QColor(Qt::black), qPrintable(c.name()));
        }
    }
}

void TestLineButton::mouseSignals_data()
{
    QTest::addColumn<int>("buttonValue"); // Qt::MouseButton
    QTest::addColumn<int>("clicked");
    QTest::newRow("left click") << int(Qt::LeftButton) << 1;
    QTest::newRow("right click") << int(Qt::RightButton) << 0;
}

// The button's own clicked() serves the legend; entering and leaving report nothing and the button never
// changes its own checked look.
void TestLineButton::mouseSignals()
{
    QFETCH(int, buttonValue);
    const auto button = Qt::MouseButton(buttonValue);
    QFETCH(int, clicked);

    LineButton line;
    setUpAsLegend(line);
    QSignalSpy clickedSpy(&line, &QPushButton::clicked);
    QSignalSpy entered(&line, &LineButton::mouseEntered);
    QSignalSpy left(&line, &LineButton::mouseLeaved);

    sendEnter(line);
    // Lands right of the dot, so a click need not hit the dot to count.
    QTest::mouseClick(&line, button, Qt::NoModifier, QPoint(20, 10));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&line, &leave);

    QCOMPARE(clickedSpy.count(), clicked);
    QCOMPARE(entered.count(), 0);
    QCOMPARE(left.count(), 0);
    QVERIFY(!line.isCheckedLook());
    // Read after the leave: the hover colour has to be gone, and the click must not have brought
    // the curve colour.
    QCOMPARE(sample(line, dotCentre), normalColour);
}

ZVD_TEST_MAIN(TestLineButton)
#include "tst_linebutton.moc"
