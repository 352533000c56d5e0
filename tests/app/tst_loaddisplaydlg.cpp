/*
 * Drives the loading overlay on its own, without a main window. setMaxRange() opens a sequence,
 * setPersent() reports progress in it, and the checks follow visibility, opacity and the watchdog
 * timer. The last report of a sequence stops the timer and starts a fade; a timeout hides the
 * overlay but leaves the sequence open. Each test builds its own overlay, so no overlay state
 * passes between tests.
 */
#include "loaddisplaydlg.h"
#include "modelstate.h"
#include "testmain.h"
#include "zvdresources.h"

#include <QPainter>
#include <QTimer>

class TestLoadDisplayDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void construction();
    void reportsAdvanceAndLastOneFades();
    void watchdogHidesAndLaterReportShowsAtFullOpacity();
    void reportAfterFinishedSequenceIsIgnored();
    void newSequenceShowsAgain();
    void veilCoversOverlayRect();

private:
    static QTimer *watchdogOf(LoadDisplayDlg &overlay);
};

void TestLoadDisplayDlg::initTestCase()
{
    registerResources();
}

QTimer *TestLoadDisplayDlg::watchdogOf(LoadDisplayDlg &overlay)
{
    // The search goes by type alone, so it relies on the watchdog being the first QTimer found
    // among the overlay's children.
    return overlay.findChild<QTimer *>();
}

void TestLoadDisplayDlg::construction()
{
    LoadDisplayDlg overlay;
    QCOMPARE(overlay.objectName(), QStringLiteral("LoadDisplayDlg"));
    QVERIFY(overlay.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(overlay.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(overlay.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QWidget *progress = overlay.findChild<QWidget *>(QStringLiteral("QLoading_widget"));
    QVERIFY(progress);
    QCOMPARE(progress->minimumSize(), QSize(200, 200));
    QCOMPARE(progress->maximumSize(), QSize(200, 200));
    QVERIFY(!watchdogOf(overlay)->isActive());
    QVERIFY(overlay.overlayRect().isNull());

    // The progress display stays 200 x 200 in the middle of whatever it covers.
    overlay.setOverlayRect(QRect(10, 20, 900, 600));
    overlay.show();
    QCOMPARE(overlay.geometry(), QRect(10, 20, 900, 600));
    // Child geometry is relative to the overlay, so the expected rectangle starts at 0,0 and not
    // at 10,20; both centres are (449, 299).
    QCOMPARE(progress->geometry().center(), QRect(0, 0, 900, 600).center());
    QCOMPARE(progress->size(), QSize(200, 200));
}

// A read-out of 21 replies: every report restarts the watchdog, the 21st fades the overlay out and stops it.
void TestLoadDisplayDlg::reportsAdvanceAndLastOneFades()
{
    LoadDisplayDlg overlay;
    overlay.setMaxRange(21);
    overlay.show();
    QTimer *watchdog = watchdogOf(overlay);
    for (int n = 1; n < 21; ++n) {
        overlay.setPersent(n);
        QVERIFY(watchdog->isActive());
        QCOMPARE(watchdog->interval(), LoadDisplayDlg::watchdogMs);
    }
    QVERIFY(overlay.isVisible());
    overlay.setPersent(21);
    QVERIFY(!watchdog->isActive());
    // Still visible here because the fade has only begun; the hiding is waited for below.
    QVERIFY(overlay.isVisible());
    QTRY_VERIFY(overlay.isHidden());
    QCOMPARE(overlay.windowOpacity(), 0.0);
}

void TestLoadDisplayDlg::watchdogHidesAndLaterReportShowsAtFullOpacity()
{
    LoadDisplayDlg overlay;
    overlay.setMaxRange(21);
    // Half opacity at the start means the 1.0 checked below must have been set by the overlay.
    overlay.setWindowOpacity(0.5);
    overlay.show();
    overlay.setPersent(3);
    QTimer *watchdog = watchdogOf(overlay);
    QVERIFY(watchdog->isActive());
    // Emits the timer's signal directly, so the test need not wait for watchdogMs to pass.
    QMetaObject::invokeMethod(watchdog, "timeout");
    QVERIFY(overlay.isHidden());

    // The same sequence goes on: shown again, not modally, at full opacity.
    overlay.setPersent(4);
    QVERIFY(overlay.isVisible());
    QVERIFY(!overlay.isModal());
    QCOMPARE(overlay.windowOpacity(), 1.0);
    overlay.setPersent(21);
    QTRY_VERIFY(overlay.isHidden());
}

// A report behind a finished sequence would otherwise leave an invisible stay-on-top window over the main one.
void TestLoadDisplayDlg::reportAfterFinishedSequenceIsIgnored()
{
    LoadDisplayDlg overlay;
    overlay.setMaxRange(5);
    overlay.show();
    overlay.setPersent(5);
    QTRY_VERIFY(overlay.isHidden());
    // Equal to, above and below the maximum of 5: the finished sequence blocks the report,
    // whatever its value.
    for (int late : {5, 6, 2}) {
        overlay.setPersent(late);
        QVERIFY(overlay.isHidden());
        QVERIFY(!watchdogOf(overlay)->isActive());
    }
}

void TestLoadDisplayDlg::newSequenceShowsAgain()
{
    LoadDisplayDlg overlay;
    overlay.setMaxRange(2);
    overlay.show();
    overlay.setPersent(2);
    QTRY_VERIFY(overlay.isHidden());
    // A new range reopens the overlay; without it the next report would be ignored as late.
    overlay.setMaxRange(10);
    overlay.setPersent(1);
    QVERIFY(overlay.isVisible());
    QCOMPARE(overlay.windowOpacity(), 1.0);
}

// A 30 % black veil over the overlay rectangle's size, at the overlay's origin.
void TestLoadDisplayDlg::veilCoversOverlayRect()
{
    LoadDisplayDlg overlay;
    overlay.setOverlayRect(QRect(100, 100, 400, 300));
    QImage image(overlay.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Without DrawChildren the progress widget stays out of the picture and only the veil is
    // painted.
    overlay.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QColor veiled = image.pixelColor(10, 10);
    // White under 30 % black gives 255 * 0.7 = 178.5; the tolerance absorbs rounding.
    QVERIFY2(qAbs(veiled.red() - 178) <= 3, qPrintable(veiled.name()));
    QCOMPARE(veiled.red(), veiled.blue());
    const QColor farCorner = image.pixelColor(395, 295);
    QVERIFY2(qAbs(farCorner.red() - 178) <= 3, qPrintable(farCorner.name()));
}

ZVD_TEST_MAIN(TestLoadDisplayDlg)
#include "tst_loaddisplaydlg.moc"
