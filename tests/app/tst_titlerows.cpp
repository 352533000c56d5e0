// Every frameless dialog shows the same title row: its title in the language chosen, painted, starting at the
// same x, fully inside its label, the close button the same distance from the right edge, a minimise button beside it, in both
// languages.

#include "aboutdlg.h"
#include "audiomix.h"
#include "audiosetdlg.h"
#include "delaydlg.h"
#include "delayoffdlg.h"
#include "deviceimage.h"
#include "encrypwd_dlg.h"
#include "mcupreset_load_save_dlg.h"
#include "mixinputdlg.h"
#include "msg_linkch_dlg.h"
#include "paintedtext.h"
#include "qmsgbox.h"
#include "savedlg.h"
#include "setlanguage.h"
#include "skin.h"
#include "testmain.h"
#include "upgradedlg.h"
#include "zvdresources.h"

#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

using DialogFactory = std::function<FramelessDialog *()>;
// Lets the factory travel through QVariant, which addColumn() and QFETCH need for a column of this
// type.
Q_DECLARE_METATYPE(DialogFactory)

class TestTitleRows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleRowSitsAlike_data();
    void titleRowSitsAlike();
};

void TestTitleRows::initTestCase()
{
    registerResources();
    resetModelToDefaults();
    // Comes after registerResources(), since the skin's style sheet and pictures are read from the
    // resources.
    loadSkin(0);
}

void TestTitleRows::cleanupTestCase()
{
    // The table ends with the English rows; this leaves the process in Chinese, language 2, again.
    SetLanguage::instance()->setLanguage(2);
}

void TestTitleRows::titleRowSitsAlike_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<DialogFactory>("make");
    QTest::addColumn<QString>("closeName");
    QTest::addColumn<bool>("hasMinimise");
    QTest::addColumn<QString>("words"); // of the title

    const struct {
        const char *name;
        // The row holds a function and not a dialog, so that each dialog is built inside its own
        // test, after the language has been set, and no widget exists while the table is filled.
        DialogFactory make;
        const char *closeName;
        bool hasMinimise;
        const char *chinese;
        const char *english;
    } dialogs[] = {
        {"about box", [] { return new AboutDlg; }, "QB_CloseDlg", false, "关于", "About"},
        {"message box", [] { return new QMsgBox(nullptr, QStringLiteral("x"), 6, 0, 0); }, "QB_CloseDlg", false,
         "USB连接已断开", "USB disconnected! "},
        {"link copy", [] { return new Msg_LinkCH_Dlg; }, "QB_CloseDlg", false, "联调", "L/R Sync tuning"},
        {"channel settings", [] { return new DelayDlg; }, "QB_CloseDlg", true, "通道设置", "Channel settings"},
        {"auxiliary mixing", [] { return new AudioMix; }, "QB_CloseDlg", true, "辅助音源选择",
         "Mix  source selection"},
        {"main source", [] { return new AudioSetDlg; }, "QB_CloseDlg", true, "主音源选择", "Main source selection"},
        {"power-off delay", [] { return new DelayOFFDlg; }, "QB_CloseDlg", false, "关机延时", "Shutdown delay"},
        {"password", [] { return new EncryPwd_Dlg; }, "QB_CloseDlg", false, "加密", "Encryption"},
        {"stored presets", [] { return new MCUPreset_Load_Save_Dlg; }, "QB_CloseDlg", false, "调用音效",
         "Call sound effect"},
        {"input mix", [] { return new MixInputDlg; }, "btnMenu_Close", true, "合频设置", "Input Mix setting"},
        {"preset name", [] { return new SaveDlg; }, "QB_CloseDlg", false, "请输入场景名",
         "Please enter the preset name"},
        {"firmware file", [] { return new UpgradeDlg; }, "QB_CloseDlg", false, "固件更新", "Firmware update"},
    };
    // Twelve dialogs in two languages give 24 rows, from "about box, Chinese" to "firmware file,
    // English". The titles are decoded as UTF-8, since Latin-1 would turn each byte of a Chinese
    // character into a letter of its own.
    for (int language : {2, 1}) {
        for (const auto &dialog : dialogs)
            QTest::addRow("%s, %s", dialog.name, language == 1 ? "English" : "Chinese")
                << language << dialog.make << QString::fromLatin1(dialog.closeName) << dialog.hasMinimise
                << QString::fromUtf8(language == 1 ? dialog.english : dialog.chinese);
    }
}

void TestTitleRows::titleRowSitsAlike()
{
    QFETCH(int, language);
    QFETCH(DialogFactory, make);
    QFETCH(QString, closeName);
    QFETCH(bool, hasMinimise);
    QFETCH(QString, words);
    // The global number and the translation are set together and before make(), so the dialog
    // already finds the language in force when its constructor runs.
    languageId = language;
    QVERIFY(SetLanguage::instance()->setLanguage(language));

    std::unique_ptr<FramelessDialog> dialog(make());
    // The dialog has not been shown, and Qt puts off applying the style sheet until then.
    // Polishing now gives the title the font and padding that the measurements below depend on.
    dialog->ensurePolished();
    auto *title = dialog->findChild<QLabel *>(QStringLiteral("QWidget_Title_Label"));
    auto *close = dialog->findChild<QPushButton *>(closeName);
    // Stops here if a child was renamed; the lines below use both pointers without asking again.
    QVERIFY(title && close);
    title->ensurePolished();

    const QString problem = paintedWordsProblem(title, words);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(title->x(), FramelessDialog::titleLeft);
    // With no padding or frame on the left, the label's x is also where the words start, so equal
    // label positions really mean aligned titles.
    QCOMPARE(title->contentsRect().left(), 0);
    // Measured in the polished font: a wider text would be cut off at the label's edge. A longer
    // translation is the likeliest way to break this.
    QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width());
    QCOMPARE(close->size(), QSize(FramelessDialog::titleButtonSize, FramelessDialog::titleButtonSize));
    // QRect::right() is the last pixel inside, x + width - 1, hence the extra 1. In a dialog 400
    // wide, a button 20 wide at x 370 has its right at 389, and 400 - 389 - 1 leaves a margin of
    // 10.
    QCOMPARE(dialog->width() - close->geometry().right() - 1, FramelessDialog::closeMargin);
    QCOMPARE(close->geometry().center().y(), title->geometry().center().y());
    // Strictly less, so label and button do not share even one pixel column and a long title
    // cannot run under the button.
    QVERIFY(title->geometry().right() < close->x());

    auto *minimise = dialog->findChild<QPushButton *>(QStringLiteral("QB_minimize"));
    // Works both ways: a missing minimise button fails, and so does one on a dialog that should
    // have none. Past this line a null pointer simply means the row expects no button.
    QCOMPARE(minimise != nullptr, hasMinimise);
    if (minimise) {
        QCOMPARE(minimise->size(), close->size());
        QCOMPARE(minimise->y(), close->y());
        // From left to right the order is title, minimise, close, with no overlap. The title has
        // to be checked against the minimise button too, as that is its nearer neighbour here.
        QVERIFY(minimise->geometry().right() < close->x() && title->geometry().right() < minimise->x());
    }
}

ZVD_TEST_MAIN(TestTitleRows)
#include "tst_titlerows.moc"
