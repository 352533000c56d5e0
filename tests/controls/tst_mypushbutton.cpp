/*
 * Checks which image a myPushButton draws in each combination of hovered, checked and enabled, and
 * how it sizes itself, reports the mouse and moves the focus. The images are one-colour PNG files
 * written once to a temporary directory; a test gives their paths to setPixmaps, puts the button
 * into a state and reads back a pixel of the grabbed widget. Tests of position and focus place the
 * button in a window that is really shown, while the others work on a button that never appears on
 * screen.
 */
#include "mypushbutton.h"
#include "testmain.h"

#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

// The looks are told apart by the colour of the image drawn, sampled in a corner away from the text.
class TestMyPushButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void looks_data();
    void looks();
    void sizeFollowsNormalImage();
    void bothImagesMissingPaintsWindowColour();
    void smallerImageIsCentred();
    void plainLookDrawsNothing();
    void enteringDisabledButton_data();
    void enteringDisabledButton();
    void checkedLookEmitsEntered();
    void rightClickReportsScreenPosition();
    void leftPressFocusesTarget();
    void doubleClick();

private:
    QString image(const char *name) const { return dir.filePath(QLatin1String(name) + QLatin1String(".png")); }
    // Gives the button an image for each of its six looks, so no fallback between images comes
    // into play.
    void setAllPixmaps(myPushButton &button) const;

    QTemporaryDir dir;
};

namespace
{
const QSize buttonSize(60, 30);
const QPoint corner(3, 3);

// The first six entries stand in the order setPixmaps takes its arguments. smallDisabled shares
// the grey of disabled, so the two must not be used in a test that has to tell them apart.
const struct {
    const char *name;
    QRgb colour;
    QSize size;
} fixtureImages[] = {
    {"normal", qRgb(200, 0, 0), buttonSize},
    {"hover", qRgb(0, 200, 0), buttonSize},
    {"checked", qRgb(0, 0, 200), buttonSize},
    {"checkedHover", qRgb(200, 200, 0), buttonSize},
    {"disabled", qRgb(90, 90, 90), buttonSize},
    {"disabledChecked", qRgb(160, 0, 160), buttonSize},
    {"smallDisabled", qRgb(90, 90, 90), QSize(21, 11)},
};

QRgb colourOf(const char *name)
{
    for (const auto &f : fixtureImages)
        if (qstrcmp(f.name, name) == 0)
            return f.colour;
    // An unknown name gives 0, which matches no opaque sample. A check that a colour differs would
    // therefore pass on a misspelt name, so names in such checks need care.
    return 0;
}

QRgb sample(QWidget &w, QPoint at = corner)
{
    // grab() renders the widget without showing it. Alpha is forced to 255 because the colours
    // from qRgb are opaque and the grabbed image may not be.
    return w.grab().toImage().pixel(at) | 0xff000000u;
}

void hoverOver(QWidget &w)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&w, &enter);
}
} // namespace

void TestMyPushButton::initTestCase()
{
    QVERIFY(dir.isValid());
    for (const auto &f : fixtureImages) {
        QImage img(f.size, QImage::Format_RGB32);
        img.fill(f.colour);
        // A failure in initTestCase makes QtTest skip the test functions, so a disk problem shows
        // here and not as a series of wrong colours.
        QVERIFY(img.save(image(f.name)));
    }
}

void TestMyPushButton::setAllPixmaps(myPushButton &button) const
{
    button.setPixmaps(image("normal"), image("hover"), image("checked"), image("checkedHover"), image("disabled"),
                      image("disabledChecked"));
}

// The rows fix the fallbacks for images left out. Checked and hovered falls back to checked,
// disabled and checked falls back to disabled, and with no disabled image at all the button keeps
// the look it would have when enabled, hover included.
void TestMyPushButton::looks_data()
{
    QTest::addColumn<QStringList>("names"); // the six names given to setPixmaps; "-" for an empty name
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("shown");

    const QStringList all{"normal", "hover", "checked", "checkedHover", "disabled", "disabledChecked"};
    const QStringList noCheckedHover{"normal", "hover", "checked", "-", "disabled", "disabledChecked"};
    const QStringList noDisabledChecked{"normal", "hover", "checked", "checkedHover", "disabled", "-"};
    const QStringList noDisabled{"normal", "hover", "checked", "checkedHover", "-", "-"};

    QTest::newRow("normal") << all << false << false << true << "normal";
    QTest::newRow("hover") << all << true << false << true << "hover";
    QTest::newRow("checked") << all << false << true << true << "checked";
    QTest::newRow("checked hover") << all << true << true << true << "checkedHover";
    QTest::newRow("checked hover, no image of its own") << noCheckedHover << true << true << true << "checked";
    QTest::newRow("disabled") << all << false << false << false << "disabled";
    QTest::newRow("disabled checked") << all << false << true << false << "disabledChecked";
    QTest::newRow("disabled checked, no image of its own") << noDisabledChecked << false << true << false << "disabled";
    QTest::newRow("disabled while hovered") << all << true << false << false << "disabled";
    QTest::newRow("disabled without disabled images") << noDisabled << false << false << false << "normal";
    QTest::newRow("disabled without disabled images, hover kept") << noDisabled << true << false << false << "hover";
}

void TestMyPushButton::looks()
{
    QFETCH(QStringList, names);
    QFETCH(bool, hovered);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(QString, shown);

    // The paths are built here and not in the data function, so a row can be written with plain
    // names and "-" can stand for an empty path.
    QString paths[6];
    for (int i = 0; i < 6; ++i)
        paths[i] = names[i] == QLatin1String("-") ? QString() : image(qPrintable(names[i]));
    myPushButton button;
    button.setPixmaps(paths[0], paths[1], paths[2], paths[3], paths[4], paths[5]);
    // With texts set the button draws a label over the image, so this also checks that the sampled
    // corner stays free of it.
    button.setTexts(QStringLiteral("Go"), QStringLiteral("On"));
    if (hovered)
        hoverOver(button); // before disabling: entering a disabled button sets no hover
    button.setCheckedLook(checked, false);
    button.setEnabled(enabled);

    QCOMPARE(QColor(sample(button)), QColor(colourOf(qPrintable(shown))));
}

void TestMyPushButton::sizeFollowsNormalImage()
{
    myPushButton button;
    setAllPixmaps(button);
    QCOMPARE(button.size(), buttonSize);
    QCOMPARE(button.minimumSize(), buttonSize);
    QCOMPARE(button.maximumSize(), buttonSize);

    // The hover and checked images exist but do not lend their size: with the normal image missing
    // and no disabled image the button shrinks to 0 by 0.
    button.setPixmaps(dir.filePath(QStringLiteral("missing.png")), image("hover"), image("checked"), QString(),
                      QString(), QString());
    QCOMPARE(button.size(), QSize(0, 0));
    QCOMPARE(button.maximumSize(), QSize(0, 0));

    // The normal image is still missing, so the disabled image now decides the size.
    button.setDisabledPixmaps(image("smallDisabled"), QString());
    QCOMPARE(button.size(), QSize(21, 11));
}

// Without a normal and a disabled image the button only fills its rectangle with the window brush (which
// its own transparent style sheet makes transparent): no image and no text, so the shot is one colour.
void TestMyPushButton::bothImagesMissingPaintsWindowColour()
{
    myPushButton button;
    button.setPixmaps(QString(), image("hover"), image("checked"), QString(), QString(), QString());
    button.setTexts(QStringLiteral("Go"), QStringLiteral("On"));
    // Without this size the button would be 0 by 0 and there would be no pixel to look at.
    button.setFixedSize(buttonSize);
    hoverOver(button);

    const QImage shot = button.grab().toImage();
    const QRgb first = shot.pixel(0, 0);
    // The one-colour check below would also pass if the hover image filled the button, so that
    // case is ruled out first.
    QVERIFY(first != colourOf("hover"));
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            QCOMPARE(shot.pixel(x, y), first);
}

// (60 - 21) / 2 = 19 and (30 - 11) / 2 = 9: the remainder goes to the right and bottom.
void TestMyPushButton::smallerImageIsCentred()
{
    myPushButton button;
    button.setPixmaps(QString(), QString(), QString(), QString(), image("smallDisabled"), QString());
    button.setFixedSize(buttonSize);
    // The only image given is the disabled one, and disabling the button makes it the look under
    // test.
    button.setEnabled(false);

    const QImage shot = button.grab().toImage();
    const QRgb grey = colourOf("smallDisabled");
    QCOMPARE(shot.pixel(19, 9) | 0xff000000u, grey);
    // The last pixel inside is 19 + 21 - 1 = 39 across and 9 + 11 - 1 = 19 down; the four checks
    // that follow look one pixel outside each edge.
    QCOMPARE(shot.pixel(39, 19) | 0xff000000u, grey);
    QVERIFY((shot.pixel(18, 9) | 0xff000000u) != grey);
    QVERIFY((shot.pixel(40, 19) | 0xff000000u) != grey);
    QVERIFY((shot.pixel(19, 8) | 0xff000000u) != grey);
    QVERIFY((shot.pixel(39, 20) | 0xff000000u) != grey);
}

// The plain look also disables the button, and ending it enables the button again. The disabled
// colour has to be ruled out too, because a disabled button would otherwise show that image.
void TestMyPushButton::plainLookDrawsNothing()
{
    myPushButton button;
    setAllPixmaps(button);
    button.setPlainLook(true);
    QVERIFY(button.isPlainLook());
    QVERIFY(!button.isEnabled());
    const QRgb shown = sample(button);
    QVERIFY(shown != colourOf("normal"));
    QVERIFY(shown != colourOf("disabled"));

    button.setPlainLook(false);
    QVERIFY(button.isEnabled());
    QCOMPARE(QColor(sample(button)), QColor(colourOf("normal")));
}

void TestMyPushButton::enteringDisabledButton_data()
{
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<int>("entered");
    QTest::newRow("quiet") << true << 0;
    QTest::newRow("not quiet") << false << 1;
}

void TestMyPushButton::enteringDisabledButton()
{
    QFETCH(bool, quiet);
    QFETCH(int, entered);
    myPushButton button;
    // The disabled images are left out on purpose: they would cover up a hover look, and the
    // colour check below could no longer detect one.
    button.setPixmaps(image("normal"), image("hover"), image("checked"), QString(), QString(), QString());
    button.setQuietWhenDisabled(quiet);
    // Disabled before the pointer enters, the reverse of the order in looks(), because here
    // entering must not set the hover look.
    button.setEnabled(false);
    QSignalSpy enteredSpy(&button, &myPushButton::mouseEntered);
    QSignalSpy leftSpy(&button, &myPushButton::mouseLeaved);

    hoverOver(button);
    QCOMPARE(enteredSpy.count(), entered);
    // No hover look: the disabled button without disabled images keeps its normal image.
    QCOMPARE(QColor(sample(button)), QColor(colourOf("normal")));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    // Leaving is reported in both rows; setQuietWhenDisabled silences only mouseEntered.
    QCOMPARE(leftSpy.count(), 1);
}

void TestMyPushButton::checkedLookEmitsEntered()
{
    myPushButton button;
    QSignalSpy entered(&button, &myPushButton::mouseEntered);
    // The signal follows the second argument, not a change of state: the repeated call emits
    // again, and the call with false emits nothing.
    button.setCheckedLook(true, true);
    button.setCheckedLook(true, true);
    QCOMPARE(entered.count(), 2);
    QVERIFY(button.isCheckedLook());
    button.setCheckedLook(false, false);
    QCOMPARE(entered.count(), 2);
    QVERIFY(!button.isCheckedLook());
}

void TestMyPushButton::rightClickReportsScreenPosition()
{
    QWidget window;
    myPushButton button(&window);
    setAllPixmaps(button);
    // The offsets of the button and the window make the local point (7, 9) differ from its screen
    // position, so a signal carrying local coordinates would fail.
    button.move(40, 25);
    window.move(200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QSignalSpy right(&button, &myPushButton::rightButtonClicked);

    QTest::mouseClick(&button, Qt::RightButton, Qt::NoModifier, QPoint(7, 9));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(right.count(), 1);
    // The expected point comes from mapToGlobal because the window frame may add an offset that
    // the test cannot know.
    QCOMPARE(right.first().first().toPoint(), button.mapToGlobal(QPoint(7, 9)));

    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(7, 9));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(right.count(), 1);
}

void TestMyPushButton::leftPressFocusesTarget()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *button = new myPushButton(&window);
    setAllPixmaps(*button);
    button->move(0, 40);
    button->focusTarget = field;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The field may already have the focus when the window is shown. Moving it to the button first
    // means the press has to bring it back.
    button->setFocus();
    QWidget *focusAtClick = nullptr;
    // Records the focus at the moment clicked is emitted. The target must already have it then, so
    // that a slot can rely on it. window.focusWidget() works even if the window is not the active
    // one.
    connect(button, &QPushButton::clicked, this, [&] { focusAtClick = window.focusWidget(); });

    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(focusAtClick, field);
}

void TestMyPushButton::doubleClick()
{
    myPushButton button;
    setAllPixmaps(button);
    QSignalSpy doubled(&button, &myPushButton::doubleClicked);
    // The right button goes first, so the count of 0 shows that this double click is ignored and
    // the later 1 comes from the left button alone.
    QTest::mouseDClick(&button, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(doubled.count(), 0);
    QTest::mouseDClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(doubled.count(), 1);
}

ZVD_TEST_MAIN(TestMyPushButton)
#include "tst_mypushbutton.moc"
