/*
 * Checks that the program's two themes are complete and legible, working on the resources built
 * into the program. One test runs loadSkin() with known and unknown numbers and compares the
 * folder globals and the application's style sheet; two more load images, from a list of names and
 * from the url() entries of the sheets themselves. The last two measure the contrast of text
 * against button pictures and of disabled menu entries against the menu. initTestCase() has to
 * register the resources first, because a _data slot already reads the sheets while it builds its
 * rows, before init() runs for any of them.
 */
#include "contrast.h"
#include "modelstate.h"
#include "skin.h"
#include "skinfolders.h"
#include "testmain.h"
#include "zvdresources.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

class TestSkin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void loadSkinByNumber_data();
    void loadSkinByNumber();
    void codeImagesLoad_data();
    void codeImagesLoad();
    void styleSheetImagesLoad_data();
    void styleSheetImagesLoad();
    void buttonFacesKeepTextReadable_data();
    void buttonFacesKeepTextReadable();
    void disabledMenuEntriesStayReadable();
};

namespace
{
// A marker no theme uses as its whole sheet: finding it unchanged after loadSkin() shows that the
// call left the application's sheet alone.
const QString earlierStyleSheet = QStringLiteral("QLabel { color: #123456; }");

QString resourceText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives a null string instead of a failure, so the callers have
    // to notice an empty text themselves, and each does so before relying on it.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Looked up as the code does: without the file's extension.
void verifyImage(const QString &path, QSize size)
{
    // When no file has exactly this name, Qt tries the suffixes of the image formats it can read,
    // so a name such as Output/logo finds its picture whatever the format. An image that is absent
    // or cannot be decoded comes out null.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    // A default-constructed QSize is -1 by -1 and so not valid; that is how a row says that only
    // loading matters and skips the comparison.
    if (size.isValid())
        QCOMPARE(image.size(), size);
}
} // namespace

void TestSkin::initTestCase()
{
    registerResources();
}

void TestSkin::init()
{
    resetProcessState();
    // Runs again for each data row, so the sheet loaded by the row "0 Default" is gone by the time
    // "unknown" checks that nothing was loaded.
    qApp->setStyleSheet(earlierStyleSheet);
}

void TestSkin::loadSkinByNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("publicDir");
    QTest::addColumn<QString>("outputDir");
    QTest::addColumn<QString>("buttonDir");
    QTest::addColumn<QString>("styleSheetFile"); // empty: the style sheet stays as it was

    QTest::newRow("0 Default") << 0 << ":/Theme/Default/"
                               << ":/Theme/Default/Public/"
                               << ":/Theme/Default/Output/"
                               << ":/Theme/Default/Button/"
                               << ":/Theme/Default/MainStyle.qss";
    QTest::newRow("1 KV") << 1 << ":/Theme/KV/"
                          << ":/Theme/KV/Public/"
                          << ":/Theme/KV/Output/"
                          << ":/Theme/KV/Button/"
                          << ":/Theme/KV/MainStyle.qss";
    // A number without a skin, above or below the known ones, still sets the root to the bare
    // theme folder, while the three subfolders become empty and the style sheet is not touched.
    QTest::newRow("unknown") << 2 << ":/Theme/" << QString() << QString() << QString() << QString();
    QTest::newRow("negative") << -1 << ":/Theme/" << QString() << QString() << QString() << QString();
}

void TestSkin::loadSkinByNumber()
{
    QFETCH(int, number);
    QFETCH(QString, root);
    QFETCH(QString, publicDir);
    QFETCH(QString, outputDir);
    QFETCH(QString, buttonDir);
    QFETCH(QString, styleSheetFile);

    loadSkin(number);

    QCOMPARE(skinRoot, root);
    QCOMPARE(skinPublicDir, publicDir);
    QCOMPARE(skinOutputDir, outputDir);
    QCOMPARE(skinButtonDir, buttonDir);
    if (styleSheetFile.isEmpty()) {
        // init() put this sheet in place just before the row, so equality means loadSkin() did not
        // replace it, not even with an empty one.
        QCOMPARE(qApp->styleSheet(), earlierStyleSheet);
    } else {
        const QString expected = resourceText(styleSheetFile);
        // Guards the comparison below: if the sheet could not be read, the expected text would be
        // empty and would match an application that has no style sheet at all.
        QVERIFY(expected.contains(QStringLiteral("QWidget:focus")));
        QCOMPARE(qApp->styleSheet(), expected);
    }
}

// Every image the code loads by name, with the size its layout is built around (or any size).
void TestSkin::codeImagesLoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    const QSize any;
    const QSize icon(48, 48);
    const struct {
        const char *name;
        QSize size;
    } images[] = {
        {"Public/Start_Pic", any}, {"MsgBox/Info_ico", icon},     {"MsgBox/Error_ico", icon},
        {"MsgBox/Warn_ico", icon}, {"MsgBox/Upgrade_fail", icon}, {"MsgBox/Upgrade_success", icon},
        {"MsgBox/CloseUSB", icon}, {"Output/logo", any},
    };
    for (const auto &image : images) {
        // The names are relative to the default theme: "Output/logo" becomes
        // ":/Theme/Default/Output/logo". The short name also serves as the row's tag, so a failure
        // points straight at the picture.
        const QString path = QStringLiteral(":/Theme/Default/") + QLatin1String(image.name);
        QTest::newRow(image.name) << path << image.size;
    }

    // Sliders, the delay tile and the progress displays.
    const struct {
        const char *name;
        QSize size;
    } controlImages[] = {
        {"Delay_Uint/Delay_SL_Normal", QSize(26, 151)},
        {"Delay_Uint/Delay_SL_Focus", QSize(26, 151)},
        {"Delay_Uint/Delay_Thumb", QSize(19, 20)},
        {"Delay_Uint/DelayOFF_SL_Normal", QSize(154, 20)},
        {"Delay_Uint/DelayOFF_SL_Focus", QSize(154, 20)},
        {"Delay_Uint/OFF_Thumb", any},
        {"Output/MainVol_Back", QSize(236, 30)},
        {"Output/MainVol_Back2", QSize(236, 30)},
        {"Output/Out_Gain_Thumb", QSize(11, 20)},
        {"MixInput/Channel_Normal", QSize(39, 6)},
        {"MixInput/Channel_ACT", QSize(39, 6)},
        {"MixInput/Thumb", QSize(3, 6)},
        {"Sound/DelayAllUint", QSize(80, 86)},
        {"Processbar/progress_back.png", QSize(200, 200)},
        {"Processbar/progress_front.png", QSize(200, 200)},
        {"Processbar/radius_back", any},
        {"Processbar/radius_front", any},
        // crossover switches, phase button and picture, delay read-out frames
        {"Public/EQ/HLPFreq_Open", QSize(13, 13)},
        {"Public/EQ/HLPFreq_Close", QSize(13, 13)},
        {"Output/Phase_Normal", QSize(29, 29)},
        {"Output/Phase_Focus", QSize(29, 29)},
        {"Output/Phase_Sel", QSize(29, 29)},
        {"Output/BG_Phase_Normal", QSize(150, 140)},
        {"Output/BG_Phase_Sel", QSize(150, 140)},
        {"Delay_Uint/DelayFrom_border", QSize(101, 89)},
        {"Delay_Uint/DelayFrom_EN_border", QSize(101, 89)},
        // stored presets, preset name, password lock, power-off delay
        {"MCUPreset/MCUPreset_BG", QSize(368, 216)},
        {"MCUPreset/SaveDlg", QSize(328, 220)},
        {"Button/PG_BG_Normal", QSize(110, 38)},
        {"Button/PG_BG_Focus", QSize(110, 38)},
        {"Button/PG_BG_Sel", QSize(110, 38)},
        {"Public/Encry_BG", QSize(318, 204)},
        {"Public/Adv_BG", QSize(280, 188)},
    };
    for (const auto &image : controlImages) {
        const QString path = QStringLiteral(":/Theme/Default/") + QLatin1String(image.name);
        QTest::newRow(image.name) << path << image.size;
    }

    // The options menu's icons.
    for (const char *name : {"mix_ico", "upgrade_ico", "reset_ico", "DelayOFF", "Lang_ico", "about_ico"}) {
        const QString path = QStringLiteral(":/Theme/Default/Menu_ico/") + QLatin1String(name);
        QTest::newRow(qPrintable(path)) << path << QSize(16, 16);
    }

    // Speaker places: each prefix in its six states, as the mute buttons of the speaker maps take them.
    const QSize side(48, 41);
    // The centre places are the side places turned upright, 41 by 48 instead of 48 by 41, so
    // swapping the two sizes in a row makes it fail.
    const QSize centre(41, 48);
    const QSize sub(48, 52);
    const struct {
        const char *prefix;
        QSize size;
    } speakerPlaces[] = {
        {"Sound/Left/L_Hight", side},    {"Sound/Left/L_Gen", side},       {"Sound/Right/R_Hight", side},
        {"Sound/Right/R_Gen", side},     {"Sound/Center/C_Hight", centre}, {"Sound/Center/C_Gen", centre},
        {"Sound/Center/RC_Gen", centre}, {"Sound/Center/R_Hight", centre}, {"Sound/Pass/L_Pass", sub},
        {"Sound/Pass/R_Pass", sub},      {"Sound/Pass/Pass", sub},
    };
    for (const auto &place : speakerPlaces) {
        // Eleven prefixes times six states give 66 rows. "Sound/Left/L_Gen" with "_Focus_Mute",
        // for example, asks for ":/Theme/Default/Sound/Left/L_Gen_Focus_Mute" at 48 by 41. A new
        // place needs all six pictures in one size, or its rows fail.
        for (const char *state : {"_Normal", "_Focus", "_Sel", "_Normal_Mute", "_Focus_Mute", "_Sel_Mute"}) {
            const QString name = QLatin1String(place.prefix) + QLatin1String(state);
            QTest::newRow(qPrintable(name)) << QStringLiteral(":/Theme/Default/") + name << place.size;
        }
    }
}

void TestSkin::codeImagesLoad()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    verifyImage(path, size);
}

void TestSkin::styleSheetImagesLoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    // Images whose size the style sheets' boxes depend on.
    const QHash<QString, QSize> sizes = {
        {QStringLiteral(":/Theme/Default/MsgBox/MsgBox_BG"), QSize(318, 204)},
        {QStringLiteral(":/Theme/Default/Face/About_BG"), QSize(368, 240)},
        {QStringLiteral(":/Theme/Default/Public/MsgCLose"), QSize(16, 16)},
        {QStringLiteral(":/Theme/Default/Public/MsgCLose_H"), QSize(16, 16)},
    };
    // Takes the path out of a url() with or without quotes and with blanks just inside the
    // brackets. The captured part stops at the first quote, closing bracket or white space, so a
    // path containing a space would not match.
    const QRegularExpression url(QStringLiteral(R"(url\(\s*["']?([^"')\s]+)["']?\s*\))"));
    for (const QString &sheet :
         {QStringLiteral(":/Theme/Default/MainStyle.qss"), QStringLiteral(":/Theme/KV/MainStyle.qss")}) {
        const QString text = resourceText(sheet);
        // Without this check an unreadable sheet would simply add no rows, and its images would go
        // untested.
        QVERIFY2(!text.isEmpty(), qPrintable(sheet));
        int found = 0;
        // The loop's own step counts the matches, one row for each use, so an image named twice in
        // a sheet is tested twice.
        for (auto it = url.globalMatch(text); it.hasNext(); ++found) {
            const QString path = it.next().captured(1);
            // A path that is not in the table yields a default QSize, which verifyImage() takes as
            // "any size". The sheet's name goes into the tag because both sheets may use the same
            // image.
            QTest::newRow(qPrintable(sheet + QLatin1Char(' ') + path)) << path << sizes.value(path);
        }
        // A sheet that has text but no match means the pattern no longer fits the way the sheet is
        // written; the rows would otherwise vanish unnoticed.
        QVERIFY2(found > 0, qPrintable(sheet));
    }
}

void TestSkin::styleSheetImagesLoad()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    verifyImage(path, size);
}

void TestSkin::buttonFacesKeepTextReadable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("texts"); // the text colours the buttons draw on that face
    // The normal and checked faces are tested against all four colours, the other faces against
    // one each. When a button gets a new text colour, add it to the row of the face it is drawn
    // on.
    const QStringList all = {"#cbd3db", "#b2d7ff", "#3aa3f5", "#ffffff"};
    QTest::newRow("normal") << ":/Theme/KV/Lager_Button_Normal" << all;
    QTest::newRow("hover") << ":/Theme/KV/Lager_Button_Focus" << QStringList{"#3aa3f5"};
    QTest::newRow("checked") << ":/Theme/KV/Lager_Button_Sel" << all;
    QTest::newRow("preset") << ":/Theme/Default/Button/PG_BG_Normal" << QStringList{"#929aa3"};
    QTest::newRow("preset under the pointer") << ":/Theme/Default/Button/PG_BG_Focus" << QStringList{"#3aa3f5"};
    QTest::newRow("current preset") << ":/Theme/Default/Button/PG_BG_Sel" << QStringList{"#ffffff"};
}

// WCAG contrast of the face, sampled down its middle column inside the outline, with every text colour.
void TestSkin::buttonFacesKeepTextReadable()
{
    QFETCH(QString, path);
    QFETCH(QStringList, texts);
    const QImage face(path);
    QVERIFY(!face.isNull());
    // Leaves out the top and bottom three pixel rows. For a preset face, 38 pixels high, y runs
    // from 3 to 34, which makes 32 samples, so a gradient is tested at its lightest and darkest
    // places along that column.
    for (int y = 3; y < face.height() - 3; ++y) {
        const QColor sample = face.pixelColor(face.width() / 2, y);
        // The contrast is worked out from the sample's colour alone, which holds only for an
        // opaque pixel; through a translucent one the background would show and change what the
        // user sees.
        QCOMPARE(sample.alpha(), 255);
        for (const QString &text : texts) {
            const double contrast = contrastRatio(sample, QColor(text));
            // WCAG ratios run from 1, for two equal colours, to 21, for black on white. The lowest
            // sample decides: one pixel row under 3 fails the face for that text colour.
            QVERIFY2(contrast >= 3.0,
                     qPrintable(QStringLiteral("%1 on %2 at y %3: %4").arg(text, sample.name()).arg(y).arg(contrast)));
        }
    }
}

// A taken speaker type or an entry that needs the unit is disabled, but the user still has to read it.
void TestSkin::disabledMenuEntriesStayReadable()
{
    const QString sheet = resourceText(QStringLiteral(":/Theme/Default/MainStyle.qss"));
    // Finds the first block that opens after the selector and returns the hex colour given for the
    // property inside it. The search cannot run past the closing brace into the next rule. If the
    // block or the property is not found, or the colour is given by name, the capture is empty and
    // the result is an invalid QColor.
    const auto colourIn = [&sheet](const QString &selector, const QString &property) {
        const QRegularExpression rule(QRegularExpression::escape(selector) + QStringLiteral(R"(\s*\{[^}]*\b)") +
                                      property + QStringLiteral(R"(:\s*(#[0-9a-fA-F]{3,6}))"));
        return QColor(rule.match(sheet).captured(1));
    };
    // The blank at the end of the selector is part of the search: it keeps "QMenu" from matching
    // the start of "QMenu::item". The sheet therefore has to keep a space between these selectors
    // and their opening brace.
    const QColor background = colourIn(QStringLiteral("QMenu "), QStringLiteral("background"));
    const QColor disabled = colourIn(QStringLiteral("QMenu::item:disabled "), QStringLiteral("color"));
    // Catches a lookup that found nothing; the contrast of an invalid colour would say nothing
    // about the menu.
    QVERIFY(background.isValid() && disabled.isValid());
    QVERIFY2(contrastRatio(disabled, background) >= 3.0, qPrintable(disabled.name()));
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here, after the class; without it the program does not link.
ZVD_TEST_MAIN(TestSkin)
#include "tst_skin.moc"
