/*
 * Drives a MuteButton with synthetic events and checks the image it draws, the size it takes and
 * the signals it emits. Plain PNG files are written once to a temporary directory; the tests pass
 * their paths to setPixmaps, grab the widget and compare sampled pixels with the colour table. The
 * click test replays short scripts of presses and state changes, then waits for the button's own
 * timer before counting signals. Those scripts also write the globals unitLocked and
 * connectionNumber, which outlive a data row.
 */
#include "deviceimage.h"
#include "mutebutton.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

// The images are plain colour fills, so the image shown is told by sampling one pixel of the button.
class TestMuteButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void looks_data();
    void looks();
    void clicks_data();
    void clicks();
    void neverTakesFocus();
    void sizes_data();
    void sizes();
    void smallerImageIsCentred_data();
    void smallerImageIsCentred();
    void noImagesPaintsWindowColour();
    void pointerSignals();

private:
    QString image(const QString &name) const { return dir.filePath(name + QLatin1String(".png")); }
    void setSixPixmaps(MuteButton &button) const;

    // Lives as long as the test object, so the image files stay readable through all the tests;
    // the directory is removed when the object is destroyed.
    QTemporaryDir dir;
};

namespace
{
const QSize buttonSize(40, 30);

// The six looks need six different colours, or a sampled pixel could not tell them apart. The
// three speaker images may share one grey because only their sizes are compared.
const struct {
    const char *name;
    QRgb colour;
    QSize size;
} fixtureImages[] = {
    {"normal", qRgb(200, 0, 0), buttonSize},      {"hover", qRgb(0, 200, 0), buttonSize},
    {"highlighted", qRgb(0, 0, 200), buttonSize}, {"mute", qRgb(200, 200, 0), buttonSize},
    {"muteHover", qRgb(0, 200, 200), buttonSize}, {"muteHighlighted", qRgb(200, 0, 200), buttonSize},
    {"side", qRgb(90, 90, 90), QSize(48, 41)},    {"centre", qRgb(90, 90, 90), QSize(41, 48)},
    {"sub", qRgb(90, 90, 90), QSize(48, 52)},     {"odd", qRgb(250, 120, 0), QSize(21, 11)},
    {"even", qRgb(250, 120, 0), QSize(20, 10)},
};

QRgb colourOf(const QString &name)
{
    for (const auto &f : fixtureImages)
        if (name == QLatin1String(f.name))
            return f.colour;
    // An unknown name gives 0, whose alpha is 0. No entry of the table equals it, since qRgb sets
    // alpha to 255.
    return 0;
}

QRgb pixelAt(const QImage &shot, int x, int y)
{
    // The grabbed image may carry an alpha channel, while qRgb colours are opaque. Forcing alpha
    // to 255 makes the two comparable: 0x00c80000 becomes 0xffc80000, which is qRgb(200, 0, 0).
    return shot.pixel(x, y) | 0xff000000u;
}

void sendEnter(QWidget &w)
{
    QEvent enter(QEvent::Enter);
    // Delivered synchronously, so the button has handled the event on return, and the real mouse
    // pointer plays no part.
    QApplication::sendEvent(&w, &enter);
}

void sendLeave(QWidget &w)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
}
} // namespace

void TestMuteButton::initTestCase()
{
    QVERIFY(dir.isValid());
    for (const auto &f : fixtureImages) {
        // The fills have to survive the round trip through the file exactly. PNG is lossless, so
        // the loaded pixel still equals the table's colour; a lossy format could shift it.
        QImage img(f.size, QImage::Format_RGB32);
        img.fill(f.colour);
        QVERIFY(img.save(image(QLatin1String(f.name))));
    }
}

void TestMuteButton::setSixPixmaps(MuteButton &button) const
{
    button.setPixmaps(image("normal"), image("hover"), image("highlighted"), image("mute"), image("muteHover"),
                      image("muteHighlighted"));
}

// Muted picks one of two image sets, and within a set highlighted beats hovered, which beats
// normal. Disabling changes neither choice. The values of a row must follow the order of the
// addColumn calls.
void TestMuteButton::looks_data()
{
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("shown");

    QTest::newRow("normal") << false << false << false << true << "normal";
    QTest::newRow("hover") << false << true << false << true << "hover";
    QTest::newRow("highlighted") << true << false << false << true << "highlighted";
    QTest::newRow("highlighted wins over hover") << true << true << false << true << "highlighted";
    QTest::newRow("muted") << false << false << true << true << "mute";
    QTest::newRow("muted hover") << false << true << true << true << "muteHover";
    QTest::newRow("muted highlighted") << true << false << true << true << "muteHighlighted";
    QTest::newRow("muted highlighted wins over hover") << true << true << true << true << "muteHighlighted";
    QTest::newRow("disabled plays no part") << false << false << true << false << "mute";
    QTest::newRow("disabled while hovered keeps hover") << false << true << false << false << "hover";
}

void TestMuteButton::looks()
{
    QFETCH(bool, highlighted);
    QFETCH(bool, hovered);
    QFETCH(bool, muted);
    QFETCH(bool, enabled);
    QFETCH(QString, shown);

    MuteButton button;
    setSixPixmaps(button);
    if (hovered)
        sendEnter(button); // before disabling: entering a disabled button sets no hover
    button.setHighlighted(highlighted);
    button.setCheckedLook(muted, true);
    button.setEnabled(enabled);

    // Pixel (20, 15) is the middle of the 40 by 30 button, which here has exactly the size of its
    // image, so the sample falls on the image drawn.
    QCOMPARE(QColor(pixelAt(button.grab().toImage(), 20, 15)), QColor(colourOf(shown)));
    QCOMPARE(button.isCheckedLook(), muted);
}

// A left click is reported late, so a second press can still turn it into a double click and a
// change of the unit can cancel it. What cancels is a change after the press, not the locked state
// itself: "P R L" reports nothing, yet "L P R" reports one click.
void TestMuteButton::clicks_data()
{
    // P press, R release, D double-click press (as the toolkit delivers it, after P R), S wait for the click
    // report; all left button unless "r" (right press and release). The unit changes: L its read-out shows it
    // locked, N another connection opens.
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("mouseClicked");
    QTest::addColumn<int>("doubleClicked");
    QTest::addColumn<int>("rightClicked");

    QTest::newRow("single click") << "P R" << 1 << 0 << 0;
    QTest::newRow("double click within 200 ms") << "P R D R" << 0 << 1 << 0;
    QTest::newRow("double click later than 200 ms") << "P R S D R" << 1 << 1 << 0;
    QTest::newRow("double click event alone") << "D R" << 0 << 1 << 0;
    QTest::newRow("right click") << "r" << 0 << 0 << 1;
    QTest::newRow("right double click") << "r r" << 0 << 0 << 2;
    QTest::newRow("unit locked before the click is due") << "P R L" << 0 << 0 << 0;
    QTest::newRow("another unit before the click is due") << "P R N" << 0 << 0 << 0;
    QTest::newRow("click on a unit locked before the press") << "L P R" << 1 << 0 << 0;
}

void TestMuteButton::clicks()
{
    QFETCH(QString, script);
    QFETCH(int, mouseClicked);
    QFETCH(int, doubleClicked);
    QFETCH(int, rightClicked);

    MuteButton button;
    setSixPixmaps(button);
    QSignalSpy clickedSpy(&button, &MuteButton::mouseClicked);
    QSignalSpy doubleSpy(&button, &MuteButton::doubleClicked);
    QSignalSpy rightSpy(&button, &MuteButton::rightButtonClicked);
    QSignalSpy toolkitSpy(&button, &QPushButton::clicked);
    QElapsedTimer clock;
    // Minus one means no click reported yet; 0 would be a possible elapsed time. Only the first
    // report is kept, because later ones say nothing about the delay.
    qint64 firstClickAt = -1;
    connect(&button, &MuteButton::mouseClicked, this, [&] {
        if (firstClickAt < 0)
            firstClickAt = clock.elapsed();
    });

    const QPoint at(5, 5);
    clock.start();
    for (const QString &step : script.split(QLatin1Char(' '))) {
        if (step == QLatin1String("P")) {
            QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, at);
        } else if (step == QLatin1String("R")) {
            QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, at);
        } else if (step == QLatin1String("D")) {
            QTest::mouseDClick(&button, Qt::LeftButton, Qt::NoModifier, at);
        } else if (step == QLatin1String("S")) {
            // The report comes from a timer, which fires only while events are processed.
            // QTRY_COMPARE runs the event loop until the count is 1, so the next press starts
            // after the first click is settled.
            QTRY_COMPARE(clickedSpy.count(), 1);
        } else if (step == QLatin1String("L")) {
            unitLocked = true;
        } else if (step == QLatin1String("N")) {
            ++connectionNumber;
        } else {
            QTest::mousePress(&button, Qt::RightButton, Qt::NoModifier, at);
            QTest::mouseRelease(&button, Qt::RightButton, Qt::NoModifier, at);
        }
    }
    // Every click that was due has been reported or dropped once the button's click timer stands still.
    QTRY_VERIFY(!button.findChild<QTimer *>()->isActive());
    // Reset only after the timer has stopped, so a pending click still meets the locked state when
    // it falls due. The flag is global and would otherwise carry over into the next row.
    unitLocked = false;

    QCOMPARE(clickedSpy.count(), mouseClicked);
    QCOMPARE(doubleSpy.count(), doubleClicked);
    QCOMPARE(rightSpy.count(), rightClicked);
    // The toolkit's own clicked signal stays silent in every row, so code that uses this button
    // has to connect to mouseClicked instead.
    QCOMPARE(toolkitSpy.count(), 0);
    // Rows that expect no click leave firstClickAt at -1, so the delay is checked only where a
    // click was reported.
    if (mouseClicked)
        QVERIFY2(firstClickAt >= 180, // coarse timers may fire a little early
                 qPrintable(QString::number(firstClickAt)));
}

void TestMuteButton::neverTakesFocus()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *button = new MuteButton(&window);
    setSixPixmaps(*button);
    button->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A widget reports focus only while its window is active. Without this call hasFocus would be
    // false whatever the button did, and the checks below would prove nothing.
    QApplication::setActiveWindow(&window);
    field->setFocus();

    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(!button->hasFocus());
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!button->hasFocus());
}

// Scaling keeps the proportions inside the box given. For 48 by 41 in 34 by 34 the width is the
// limit and the height is 41 * 34 / 48 = 29. For 48 by 52 the height is the limit and the width is
// 48 * 34 / 52 = 31. A missing image gives 0 by 0 even with a scaled size set.
void TestMuteButton::sizes_data()
{
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QSize>("scaleTo"); // invalid: no scaling
    QTest::addColumn<QSize>("expected");

    QTest::newRow("side speaker, own size") << "side" << QSize() << QSize(48, 41);
    QTest::newRow("side speaker scaled") << "side" << QSize(34, 34) << QSize(34, 29);
    QTest::newRow("centre speaker scaled") << "centre" << QSize(34, 34) << QSize(29, 34);
    QTest::newRow("subwoofer scaled") << "sub" << QSize(34, 34) << QSize(31, 34);
    QTest::newRow("normal image missing") << "missing" << QSize(34, 34) << QSize(0, 0);
}

void TestMuteButton::sizes()
{
    QFETCH(QString, normal);
    QFETCH(QSize, scaleTo);
    QFETCH(QSize, expected);

    MuteButton button;
    // Has to come before setPixmaps, which is where the scaled size takes effect. A default QSize
    // is invalid and leaves the button unscaled.
    if (scaleTo.isValid())
        button.setScaledSize(scaleTo.width(), scaleTo.height());
    button.setPixmaps(image(normal), image("hover"), image("highlighted"), image("mute"), image("muteHover"),
                      image("muteHighlighted"));
    QCOMPARE(button.size(), expected);
    QCOMPARE(button.minimumSize(), expected);
    QCOMPARE(button.maximumSize(), expected);

    // A scaled size given afterwards waits for the next setPixmaps.
    button.setScaledSize(10, 10);
    QCOMPARE(button.size(), expected);
    button.setPixmaps(image("side"), QString(), QString(), QString(), QString(), QString());
    // The height is 41 * 10 / 48 = 8.54, cut to 8 and not rounded to 9.
    QCOMPARE(button.size(), QSize(10, 8));
}

void TestMuteButton::smallerImageIsCentred_data()
{
    QTest::addColumn<QString>("normalImage");
    QTest::addColumn<QRect>("expected");
    // (40 - 21) / 2 = 9 and (30 - 11) / 2 = 9: the odd pixel goes to the right and bottom.
    QTest::newRow("odd difference") << "odd" << QRect(9, 9, 21, 11);
    QTest::newRow("even difference") << "even" << QRect(10, 10, 20, 10);
}

void TestMuteButton::smallerImageIsCentred()
{
    QFETCH(QString, normalImage);
    QFETCH(QRect, expected);

    // The button is normally exactly its normal image's size; a form that resizes it afterwards gets the
    // image centred.
    MuteButton button;
    button.setPixmaps(image(normalImage), QString(), QString(), QString(), QString(), QString());
    // setPixmaps fixes the button to the image's size, so the larger size has to be set after it.
    button.setFixedSize(buttonSize);

    const QImage shot = button.grab().toImage();
    const QRgb colour = colourOf(normalImage);
    QCOMPARE(pixelAt(shot, expected.left(), expected.top()), colour);
    // QRect::right() and bottom() are the last pixels inside: for the odd image 9 + 21 - 1 = 29
    // and 9 + 11 - 1 = 19. The checks below step one pixel beyond each edge, so an offset wrong by
    // one fails.
    QCOMPARE(pixelAt(shot, expected.right(), expected.bottom()), colour);
    QVERIFY(pixelAt(shot, expected.left() - 1, expected.top()) != colour);
    QVERIFY(pixelAt(shot, expected.right() + 1, expected.bottom()) != colour);
    QVERIFY(pixelAt(shot, expected.left(), expected.top() - 1) != colour);
    QVERIFY(pixelAt(shot, expected.right(), expected.bottom() + 1) != colour);
}

// Without images the button only fills itself with the window brush, which its transparent style
// sheet makes transparent: the shot is one colour whatever the looks.
void TestMuteButton::noImagesPaintsWindowColour()
{
    MuteButton button;
    button.setFixedSize(buttonSize);
    button.setHighlighted(true);
    button.setCheckedLook(true, false);
    const QImage shot = button.grab().toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            QCOMPARE(shot.pixel(x, y), shot.pixel(0, 0));
}

void TestMuteButton::pointerSignals()
{
    MuteButton button;
    setSixPixmaps(button);
    QSignalSpy entered(&button, &MuteButton::mouseEntered);
    QSignalSpy left(&button, &MuteButton::mouseLeaved);

    sendEnter(button);
    // Entering an unmuted button changes its look without emitting mouseEntered, while leaving it
    // does emit mouseLeaved.
    QCOMPARE(entered.count(), 0);
    sendLeave(button);
    QCOMPARE(left.count(), 1);

    // With true as second argument setCheckedLook emits mouseEntered on each call, even when the
    // look does not change; with false it changes the look silently.
    button.setCheckedLook(true, true);
    button.setCheckedLook(true, true);
    QCOMPARE(entered.count(), 2);
    button.setCheckedLook(false, false);
    QCOMPARE(entered.count(), 2);
    QVERIFY(!button.isCheckedLook());
}

ZVD_TEST_MAIN(TestMuteButton)
#include "tst_mutebutton.moc"
