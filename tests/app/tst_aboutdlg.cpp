/*
 * Checks the about dialog from outside, through its labels, its close button and its window
 * position. The text tests first put a firmware string in deviceVersion and bytes in
 * sysData.deviceInfo, then construct the dialog and look its labels up by object name. That state
 * is global to the process, so init() resets it before every test and data row. The other tests
 * show the window and wait for its exposure before they measure, click or drag.
 */
#include "aboutdlg.h"
#include "deviceimage.h"
#include "modelstate.h"
#include "skin.h"
#include "testmain.h"
#include "windowdrag.h"
#include "zvdresources.h"

#include <QLabel>
#include <QPushButton>
#include <cstring>

class TestAboutDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void texts_data();
    void texts();
    void unitTextsArePlain();
    void productLineShowsWhole_data();
    void productLineShowsWhole();
    void closeButtonCloses();
    void dragByTitleBand_data();
    void dragByTitleBand();
};

namespace
{
QString labelText(const AboutDlg &box, const char *name)
{
    const auto *label = box.findChild<QLabel *>(QLatin1String(name));
    // Zero width spaces only mark where a long line may break.
    return label ? label->text().remove(QChar(0x200B)) : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// The unit's device text goes into bytes 8..47 of item 18; bytes 0..7 belong to something else.
void setDeviceInfo(const QByteArray &head, const QByteArray &text)
{
    // Zeroing the whole field first gives a shorter text its terminating zero and wipes what an
    // earlier call left. The two caps below stop the head before byte 8 and the text before byte
    // 48.
    std::memset(sysData.deviceInfo, 0, sizeof(sysData.deviceInfo));
    std::memcpy(sysData.deviceInfo, head.constData(), size_t(qMin(head.size(), 8)));
    std::memcpy(sysData.deviceInfo + 8, text.constData(), size_t(qMin(text.size(), 40)));
}
} // namespace

void TestAboutDlg::init()
{
    resetProcessState();
}

void TestAboutDlg::texts_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("deviceText");
    QTest::addColumn<QString>("model");

    const QByteArray forty = "ZVD-V450M-0123456789ABCDEFGHIJKLMNOPQRST";
    Q_ASSERT(forty.size() == 40);

    QTest::newRow("no unit yet") << QString() << QByteArray() << QByteArray() << "ZVD-V450M";
    QTest::newRow("serial of this product")
        << "KTLV-XV2.00" << QByteArray() << QByteArray("ZVD-V450M-000123") << "ZVD-V450M (S/N: ZVD-V450M-000123)";
    QTest::newRow("product prefix inside the text")
        << "KTLV-XV2.00" << QByteArray() << QByteArray("SN ZVD 77") << "ZVD-V450M (S/N: SN ZVD 77)";
    QTest::newRow("other product") << "KTLV-XV2.00" << QByteArray() << QByteArray("ABC-400-1") << "ZVD-V450M";
    QTest::newRow("prefix in other case") << "KTLV-XV2.00" << QByteArray() << QByteArray("zvd-v450m-1") << "ZVD-V450M";
    // The text fills bytes 8 to 47 completely, so no zero marks its end and the dialog has to stop
    // at the length.
    QTest::newRow("all 40 bytes, no zero")
        << "KTLV-XV2.00" << QByteArray() << forty << "ZVD-V450M (S/N: " + QString::fromLatin1(forty) + ")";
    // The explicit length 10 (5 characters, the zero, 4 characters) is needed because QByteArray
    // would otherwise stop at the zero and drop the junk behind it.
    QTest::newRow("text ends at the first zero")
        << "KTLV-XV2.00" << QByteArray() << QByteArray("ZVD-1\0junk", 10) << "ZVD-V450M (S/N: ZVD-1)";
    // The head fills bytes 0 to 7 exactly and the text is empty, so a search starting at byte 0
    // would wrongly find a serial.
    QTest::newRow("prefix only before byte 8")
        << "KTLV-XV2.00" << QByteArray("ZVD-V450") << QByteArray() << "ZVD-V450M";
}

void TestAboutDlg::texts()
{
    QFETCH(QString, firmware);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, deviceText);
    QFETCH(QString, model);
    deviceVersion = firmware;
    setDeviceInfo(head, deviceText);

    // The dialog is not shown here, so its texts must be complete once the constructor returns.
    const AboutDlg box;

    QCOMPARE(labelText(box, "label_MacModel"), model);
    QCOMPARE(labelText(box, "QLabel_About_softwareVersion"), QStringLiteral("GTLV-XV2.00 (Release)"));
    QCOMPARE(labelText(box, "QLabel_About_DrivceVersion"), firmware);
    QCOMPARE(labelText(box, "QWidget_Title_Label"), QStringLiteral("关于"));
    QCOMPARE(box.windowTitle(), QStringLiteral("关于"));
    QCOMPARE(labelText(box, "QLabel_About_softwareTitle"), QStringLiteral("软件版本："));
    QCOMPARE(labelText(box, "QLabel_About_DrivceTitle"), QStringLiteral("设备版本："));
    QVERIFY(!labelText(box, "QLabel_About_copyright").isEmpty());
}

// Texts that came from the unit are shown as they are, never as markup.
void TestAboutDlg::unitTextsArePlain()
{
    deviceVersion = QStringLiteral("<img src=x>");
    setDeviceInfo(QByteArray(), "ZVD<b>1</b>");

    const AboutDlg box;

    for (const char *name : {"label_MacModel", "QLabel_About_DrivceVersion"}) {
        const auto *label = box.findChild<QLabel *>(QLatin1String(name));
        QVERIFY(label);
        // QLabel's default format guesses markup from the content, and text() returns the raw
        // string either way, so only this check tells plain display from rendered tags.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    QCOMPARE(labelText(box, "label_MacModel"), QStringLiteral("ZVD-V450M (S/N: ZVD<b>1</b>)"));
}

void TestAboutDlg::productLineShowsWhole_data()
{
    QTest::addColumn<QByteArray>("deviceText");
    QTest::newRow("no serial") << QByteArray();
    QTest::newRow("40-byte device text") << QByteArray("ZVD-V450M-0123456789ABCDEFGHIJKLMNOPQRST");
}

// In the program's font, wrapped where it must: the whole line lies inside the label.
void TestAboutDlg::productLineShowsWhole()
{
    QFETCH(QByteArray, deviceText);
    registerResources();
    loadSkin(skinIndex);
    setDeviceInfo(QByteArray(), deviceText);
    AboutDlg box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const auto *label = box.findChild<QLabel *>(QStringLiteral("label_MacModel"));
    QVERIFY(label);
    const auto *version = box.findChild<QLabel *>(QStringLiteral("QLabel_About_softwareVersion"));
    // The line must fit at the same size and weight as the version line, not by being shrunk.
    QCOMPARE(label->font().pixelSize(), version->font().pixelSize());
    QCOMPARE(label->font().bold(), version->font().bold());
    const QRect room = label->contentsRect();
    // Measures the label's own text with its zero width spaces, since those let a long serial
    // wrap. Text that needs more lines than fit makes the rectangle grow past the room.
    const QRect needed = label->fontMetrics().boundingRect(room, Qt::TextWordWrap, label->text());
    QVERIFY2(room.contains(needed), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                   .arg(needed.width())
                                                   .arg(needed.height())
                                                   .arg(room.width())
                                                   .arg(room.height())));
}

void TestAboutDlg::closeButtonCloses()
{
    AboutDlg box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *close = box.findChild<QPushButton *>(QStringLiteral("QB_CloseDlg"));
    QVERIFY(close);
    close->click();
    // click() emits its signal before it returns, so the window has to be hidden without further
    // event processing.
    QVERIFY(!box.isVisible());
}

void TestAboutDlg::dragByTitleBand_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<bool>("moves");
    QTest::newRow("top row") << 0 << true;
    QTest::newRow("last row of the band") << 24 << true;
    QTest::newRow("below the band") << 25 << false;
}

void TestAboutDlg::dragByTitleBand()
{
    QFETCH(int, pressY);
    QFETCH(bool, moves);

    AboutDlg box;
    box.move(120, 90);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Read back after exposure, because the window system may not honour the move exactly. If it
    // does, a drag from (120, 90) by (-30, 45) ends at (90, 135), while a press at row 25 leaves
    // the window at (120, 90).
    const QPoint start = box.pos();
    const QPoint local(200, pressY);
    const QPoint shift(-30, 45);

    dragWindow(box, local, shift);
    QCOMPARE(box.pos(), moves ? start + shift : start);
}

ZVD_TEST_MAIN(TestAboutDlg)
#include "tst_aboutdlg.moc"
