#include "datacommunication.h"
#include "inputsourcedlg.h"
#include "linkedwindow.h"
#include "numspin.h"
#include "pixmapslider.h"
#include "skinfolders.h"
#include "testmain.h"

#include <QMouseEvent>
#include <QPixmap>

namespace
{
constexpr int startVolume = 8;

void sendMouse(QWidget *target, QEvent::Type type, int x)
{
    const QPoint at(x, target->height() / 2);
    QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Where the slider puts a value: along the band between the margins, less half a handle at each end, as the
// master-volume panel sets it up. A press at the handle's centre grabs it; a drag half a step above a value's
// place shows that value.
double placeOf(const PixmapSlider &slider, double value)
{
    const int half = QPixmap(skinOutputDir + QStringLiteral("Out_Gain_Thumb")).width() / 2;
    const int start = 4 + half;
    const int length = slider.width() - 4 - 6 - 2 * half;
    return start + length * (value - slider.minimum()) / (slider.maximum() - slider.minimum());
}
} // namespace

class TestMainWindowSources : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void statusDuringLongVolumeDragKeepsTheUsersValue();
    void sourcePanelShowsItsBackdrop();

private:
    std::unique_ptr<LinkedWindow> f;
};

void TestMainWindowSources::init()
{
    f = std::make_unique<LinkedWindow>();
    f->addUnit();
    sysData.masterVolume = startVolume;
    f->unit->processor().setSystemBlock(sysData);
    f->reportStatus(startVolume, sysData.soundOn);
    f->window->resize(1280, 730);
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
}

void TestMainWindowSources::cleanup()
{
    f.reset();
}

// The unit keeps reporting the old volume while the user drags for well over one status hold: every drag step
// renews the hold, so the handle and the field never jump back, and the last value is what the unit gets.
void TestMainWindowSources::statusDuringLongVolumeDragKeepsTheUsersValue()
{
    QVERIFY(f->connectAndReadOut());
    auto *slider = f->window->findChild<PixmapSlider *>(QStringLiteral("QSlider_Gain"));
    auto *field = f->window->findChild<NumSpin *>(QStringLiteral("QSP_Gain"));
    QVERIFY(slider && field);
    QCOMPARE(slider->value(), startVolume);
    QSignalSpy reports(f->window->communication(), &DataCommunication::reLampDataOver);

    sendMouse(slider, QEvent::MouseButtonPress, int(placeOf(*slider, startVolume)));
    int reportsBeforeLastHold = 0;
    int shown = startVolume;
    // Sixteen steps 100 ms apart: the drag lasts 1.6 s, twice the hold of one step.
    for (int step = 1; step <= 16; ++step) {
        sendMouse(slider, QEvent::MouseMove, qRound(placeOf(*slider, startVolume + step + 0.5)));
        QVERIFY2(slider->value() > shown, "the drag moves the handle");
        shown = slider->value();
        QTest::qWait(100);
        QCOMPARE(slider->value(), shown);
        QCOMPARE(field->value(), shown);
        QCOMPARE(int(sysData.masterVolume), shown);
        if (step == 9)
            reportsBeforeLastHold = reports.count();
    }
    sendMouse(slider, QEvent::MouseButtonRelease, qRound(placeOf(*slider, shown + 0.5)));
    // Reports with the old volume came in after the first step's hold had run out.
    QVERIFY(reports.count() > reportsBeforeLastHold);
    // From here the unit reports the volume it is sent, as the real one does once the write is in.
    f->reportStatus(shown, sysData.soundOn);

    QTRY_COMPARE(int(f->unit->processor().systemBlock().masterVolume), shown);
    QCOMPARE(slider->value(), shown);
    QCOMPARE(field->value(), shown);
    QCOMPARE(int(sysData.masterVolume), shown);
}

// The source panel lies on its own backdrop picture: where no button covers it, the picture shows.
void TestMainWindowSources::sourcePanelShowsItsBackdrop()
{
    auto *panel = f->window->findChild<InputSourceDlg *>();
    const QImage shown = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage backdrop =
        QImage(QStringLiteral(":/Theme/Default/AudioMix/InputSource_BG")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!backdrop.isNull());
    int same = 0;
    int compared = 0;
    for (int y = 0; y < qMin(shown.height(), backdrop.height()); ++y) {
        for (int x = 0; x < qMin(shown.width(), backdrop.width()); ++x) {
            ++compared;
            same += shown.pixel(x, y) == backdrop.pixel(x, y);
        }
    }
    QVERIFY2(compared > 0 && same * 2 > compared, qPrintable(QStringLiteral("%1 of %2").arg(same).arg(compared)));
}

ZVD_TEST_MAIN(TestMainWindowSources)
#include "tst_mainwindowsources.moc"
