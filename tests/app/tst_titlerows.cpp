// Every frameless dialog shows the same title row: the title text starting at the same x, fully inside its
// label, the close button the same distance from the right edge, a minimise button beside it, in both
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
    loadSkin(0);
}

void TestTitleRows::cleanupTestCase()
{
    SetLanguage::instance()->setLanguage(2);
}

void TestTitleRows::titleRowSitsAlike_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<DialogFactory>("make");
    QTest::addColumn<QString>("closeName");
    QTest::addColumn<bool>("hasMinimise");

    const struct {
        const char *name;
        DialogFactory make;
        const char *closeName;
        bool hasMinimise;
    } dialogs[] = {
        {"about box", [] { return new AboutDlg; }, "QB_CloseDlg", false},
        {"message box", [] { return new QMsgBox(nullptr, QStringLiteral("x"), 6, 0, 0); }, "QB_CloseDlg", false},
        {"link copy", [] { return new Msg_LinkCH_Dlg; }, "QB_CloseDlg", false},
        {"channel settings", [] { return new DelayDlg; }, "QB_CloseDlg", true},
        {"auxiliary mixing", [] { return new AudioMix; }, "QB_CloseDlg", true},
        {"main source", [] { return new AudioSetDlg; }, "QB_CloseDlg", true},
        {"power-off delay", [] { return new DelayOFFDlg; }, "QB_CloseDlg", false},
        {"password", [] { return new EncryPwd_Dlg; }, "QB_CloseDlg", false},
        {"stored presets", [] { return new MCUPreset_Load_Save_Dlg; }, "QB_CloseDlg", false},
        {"input mix", [] { return new MixInputDlg; }, "btnMenu_Close", true},
        {"preset name", [] { return new SaveDlg; }, "QB_CloseDlg", false},
        {"firmware file", [] { return new UpgradeDlg; }, "QB_CloseDlg", false},
    };
    for (int language : {2, 1}) {
        for (const auto &dialog : dialogs)
            QTest::addRow("%s, %s", dialog.name, language == 1 ? "English" : "Chinese")
                << language << dialog.make << QString::fromLatin1(dialog.closeName) << dialog.hasMinimise;
    }
}

void TestTitleRows::titleRowSitsAlike()
{
    QFETCH(int, language);
    QFETCH(DialogFactory, make);
    QFETCH(QString, closeName);
    QFETCH(bool, hasMinimise);
    languageId = language;
    QVERIFY(SetLanguage::instance()->setLanguage(language));

    std::unique_ptr<FramelessDialog> dialog(make());
    dialog->ensurePolished();
    auto *title = dialog->findChild<QLabel *>(QStringLiteral("QWidget_Title_Label"));
    auto *close = dialog->findChild<QPushButton *>(closeName);
    QVERIFY(title && close);
    title->ensurePolished();

    QCOMPARE(title->x(), FramelessDialog::titleLeft);
    QCOMPARE(title->contentsRect().left(), 0);
    QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width());
    QCOMPARE(close->size(), QSize(FramelessDialog::titleButtonSize, FramelessDialog::titleButtonSize));
    QCOMPARE(dialog->width() - close->geometry().right() - 1, FramelessDialog::closeMargin);
    QCOMPARE(close->geometry().center().y(), title->geometry().center().y());
    QVERIFY(title->geometry().right() < close->x());

    auto *minimise = dialog->findChild<QPushButton *>(QStringLiteral("QB_minimize"));
    QCOMPARE(minimise != nullptr, hasMinimise);
    if (minimise) {
        QCOMPARE(minimise->size(), close->size());
        QCOMPARE(minimise->y(), close->y());
        QVERIFY(minimise->geometry().right() < close->x() && title->geometry().right() < minimise->x());
    }
}

ZVD_TEST_MAIN(TestTitleRows)
#include "tst_titlerows.moc"
