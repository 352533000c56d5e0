/*
 * Checks the curve legend, a Channel_LineDlg with one LineButton per output. A click flips the
 * button's look and the output's entry in the global curveOverlay, and emits updateEQMap() so that
 * the curves are redrawn. The tests click the buttons and read back the flags, the painted dot and
 * the current channel label, and cleanup() checks that the host recorded no call.
 */
#include "channel_linedlg.h"
#include "deviceimage.h"
#include "englishtexts.h"
#include "linebutton.h"
#include "modelstate.h"
#include "recordinghost.h"
#include "testmain.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <algorithm>

namespace
{
// The eight legend buttons in output order.
QList<LineButton *> legendButtons(Channel_LineDlg &legend)
{
    // Sorting by route makes the list index equal the output number, whatever order findChildren()
    // returns.
    QList<LineButton *> buttons = legend.findChildren<LineButton *>();
    std::sort(buttons.begin(), buttons.end(), [](LineButton *a, LineButton *b) { return a->route < b->route; });
    return buttons;
}

// The colour in the middle of the button's state dot.
QColor dotColour(LineButton *button)
{
    const QImage image = button->grab().toImage();
    // Column 4 at half the height lies inside the dot.
    return image.pixelColor(4, button->height() / 2);
}

QString labelText(Channel_LineDlg &legend)
{
    return legend.findChild<QLabel *>(QStringLiteral("Label_CurCHName"))->text();
}
} // namespace

class TestChannelLineDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void buttonsStartUnchecked();
    void clicksToggleLookFlagAndRedraw_data();
    void clicksToggleLookFlagAndRedraw();
    void checkedButtonShowsItsCurveColour();
    void currentChannelLabelInBothLanguages();

private:
    RecordingHost host;
};

void TestChannelLineDlg::init()
{
    resetProcessState();
    host.clear();
    mainWindow = &host;
}

// The legend reaches the main window only through updateEQMap().
void TestChannelLineDlg::cleanup()
{
    // Runs after every test and data row, so each of them checks this too.
    QCOMPARE(host.calls, QStringList());
}

void TestChannelLineDlg::buttonsStartUnchecked()
{
    Channel_LineDlg legend;
    const QList<LineButton *> buttons = legendButtons(legend);
    QCOMPARE(buttons.size(), 8);
    for (int c = 0; c < 8; ++c) {
        // After the sort this also proves that each route from 0 to 7 occurs exactly once.
        QCOMPARE(buttons[c]->route, c);
        QCOMPARE(buttons[c]->size(), QSize(45, 20));
        QVERIFY(!buttons[c]->isCheckedLook());
    }
}

void TestChannelLineDlg::clicksToggleLookFlagAndRedraw_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("checked");
    QTest::newRow("CH-3") << QList<int>{2} << QList<int>{2};
    QTest::newRow("CH-3 twice") << QList<int>{2, 2} << QList<int>{};
    QTest::newRow("CH-1 and CH-8") << QList<int>{0, 7} << QList<int>{0, 7};
    // Output 1 is switched on and off again, so only output 4 remains, after three redraws.
    QTest::newRow("CH-2, CH-5, CH-2") << QList<int>{1, 4, 1} << QList<int>{4};
}

void TestChannelLineDlg::clicksToggleLookFlagAndRedraw()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, checked);

    // The current output's own button works like any other.
    currentOutput = 2;
    Channel_LineDlg legend;
    // Attached before the first click, because a spy records only later signals.
    QSignalSpy redraws(&legend, &Channel_LineDlg::updateEQMap);
    const QList<LineButton *> buttons = legendButtons(legend);
    for (int c : clicks)
        buttons[c]->click();

    // Switching a curve off needs a redraw too, so the row with two clicks on one button expects
    // two signals and no flag set.
    QCOMPARE(redraws.count(), clicks.size());
    for (int c = 0; c < 8; ++c) {
        QCOMPARE(curveOverlay[c], checked.contains(c));
        QCOMPARE(buttons[c]->isCheckedLook(), checked.contains(c));
    }
}

void TestChannelLineDlg::checkedButtonShowsItsCurveColour()
{
    Channel_LineDlg legend;
    const QList<LineButton *> buttons = legendButtons(legend);
    for (int c = 0; c < 8; ++c) {
        // Checked just before its own click, while the buttons before it are already on: a click
        // must not recolour later buttons.
        QCOMPARE(dotColour(buttons[c]), QColor("#9aa3b3"));
        buttons[c]->click();
        QCOMPARE(dotColour(buttons[c]), QColor(channelColours[c]));
    }
}

void TestChannelLineDlg::currentChannelLabelInBothLanguages()
{
    currentOutput = 6;
    Channel_LineDlg legend;
    LineButton *ch2 = legendButtons(legend)[1];
    // Leaves a button checked, so the test can see that the language switch keeps it.
    ch2->click();
    legend.setCurrentChannelLabel();
    QCOMPARE(labelText(legend), QStringLiteral("当前通道：CH-7"));

    QString translated;
    {
        EnglishTexts english;
        QVERIFY(english.loaded);
        legend.retranslate();
        translated = labelText(legend);
    }

    QCOMPARE(translated, QStringLiteral("Current channel: CH-7"));
    QVERIFY(ch2->isCheckedLook());
    QVERIFY(curveOverlay[1]);
    // The English texts are gone after the block; this call puts the label back into Chinese.
    legend.retranslate();
    QCOMPARE(labelText(legend), QStringLiteral("当前通道：CH-7"));
}

ZVD_TEST_MAIN(TestChannelLineDlg)
#include "tst_channel_linedlg.moc"
