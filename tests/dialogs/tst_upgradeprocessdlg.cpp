/*
 * Drives the upgrade dialog through its public calls and reads the result back from its child
 * widgets and its visibility. Each test sets the global upgradeTotal before it constructs the
 * dialog, then feeds report counts to setHexPersent or sends mouse events. The first two reports
 * must leave the bar busy and the text alone; the third starts the counting. The fixture is reset
 * before and restored after each data row, because Qt Test runs init and cleanup around every one.
 */
#include "deviceimage.h"
#include "dialogfixture.h"
#include "testmain.h"
#include "upgradeprocessdlg.h"

#include <QLabel>
#include <QProgressBar>

// The upgrade progress dialog: busy bar, counting bar, the percentage text and closing at the total.
class TestUpgradeProcessDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void reports_data();
    void reports();
    void statusTextUntilTheNextReport();
    void dragZone_data();
    void dragZone();

private:
    DialogFixture fixture;
};

namespace
{
// Looks the bar up by object name, which has to match the dialog's: findChild gives null for an
// unknown name.
QProgressBar *barOf(QWidget &dialog)
{
    return dialog.findChild<QProgressBar *>(QStringLiteral("QUpgrade_Bar"));
}

QString textOf(QWidget &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("Qlabel_Upgrade_Text"))->text();
}
} // namespace

void TestUpgradeProcessDlg::init()
{
    fixture.reset();
}

void TestUpgradeProcessDlg::cleanup()
{
    fixture.restore();
}

void TestUpgradeProcessDlg::reports_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("reports");
    QTest::addColumn<int>("maximum"); // 0: still busy
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("open");
    // A busy bar shows no amount, so neither does the text: it keeps what it showed.
    const QString opening = QStringLiteral("固件升级中，请勿关闭！");
    const QString progress = QStringLiteral("固件升级中，当前进度：");
    // A value of -1 is QProgressBar's reset state, one below the minimum of 0.
    QTest::newRow("first report, busy") << 8 << QList<int>{1} << 0 << -1 << opening << true;
    QTest::newRow("second report, still busy") << 8 << QList<int>{1, 2} << 0 << 2 << opening << true;
    // 3 of 8 is 37.50%, and the maximum turns from 0 to the total.
    QTest::newRow("third report counts") << 8 << QList<int>{1, 2, 3} << 8 << 3 << progress + "37.50%" << true;
    QTest::newRow("the total closes") << 8 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << 8 << 8 << progress + "100.00%"
                                      << false;
    // QProgressBar ignores a value outside its range, so the bar stays at 3 while the text goes on
    // to 9 / 8 = 112.50%. The dialog stays open, as 9 is not the total.
    QTest::newRow("beyond the total") << 8 << QList<int>{1, 2, 3, 9} << 8 << 3 << progress + "112.50%" << true;
    // 3 / 5983 is 0.0501...%, shown with two decimals.
    QTest::newRow("a large total") << 5983 << QList<int>{1, 2, 3} << 5983 << 3 << progress + "0.05%" << true;
}

void TestUpgradeProcessDlg::reports()
{
    QFETCH(int, total);
    QFETCH(QList<int>, reports);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(bool, open);
    upgradeTotal = total;
    UpgradeProcessDlg dialog;
    dialog.show();

    for (int n : reports)
        dialog.setHexPersent(n);

    QCOMPARE(barOf(dialog)->minimum(), 0);
    QCOMPARE(barOf(dialog)->maximum(), maximum);
    QCOMPARE(barOf(dialog)->value(), value);
    QCOMPARE(textOf(dialog), text);
    QCOMPARE(dialog.isVisible(), open);
}

void TestUpgradeProcessDlg::statusTextUntilTheNextReport()
{
    upgradeTotal = 8;
    UpgradeProcessDlg dialog;
    QCOMPARE(textOf(dialog), QStringLiteral("固件升级中，请勿关闭！"));

    dialog.setHexPersent(1);
    dialog.setProgressText(QStringLiteral("擦除中..."));
    QCOMPARE(textOf(dialog), QStringLiteral("固件升级中，当前进度：擦除中..."));
    // The second report is still a busy one, so the status text survives it; the third replaces it
    // with the percentage.
    dialog.setHexPersent(2);
    QCOMPARE(textOf(dialog), QStringLiteral("固件升级中，当前进度：擦除中..."));
    dialog.setHexPersent(3);
    QCOMPARE(textOf(dialog), QStringLiteral("固件升级中，当前进度：37.50%"));
}

void TestUpgradeProcessDlg::dragZone_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("moves");
    QTest::newRow("row 149") << 149 << true;
    QTest::newRow("row 150") << 150 << false;
}

// The whole picture above the bar moves the window.
void TestUpgradeProcessDlg::dragZone()
{
    QFETCH(int, y);
    QFETCH(bool, moves);
    upgradeTotal = 8;
    UpgradeProcessDlg dialog;
    dialog.move(100, 100);
    dialog.show();
    const QPoint start = dialog.pos();

    // The row of the press decides, not where the pointer goes: from row 149 the move ends at 179,
    // below the zone, and the window must still follow.
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, y));
    // A move event has no causing button, hence NoButton, but carries the left one as held.
    QMouseEvent move(QEvent::MouseMove, QPointF(25, y + 30), dialog.mapToGlobal(QPoint(25, y + 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(25, y + 30));

    QCOMPARE(dialog.pos() != start, moves);
}

ZVD_TEST_MAIN(TestUpgradeProcessDlg)
#include "tst_upgradeprocessdlg.moc"
