/*
 * Checks the speaker map: which button stands for which output, and how it looks when muted,
 * current or grouped. Tests write speaker types, on flags and delay link ids into the global model
 * and then call the map. rebuildSpeakerMap() binds outputs to buttons, refreshMuteIcons() rereads
 * the on flags, and selectRoute() marks the current output with its delay group. A button's route
 * holds its bound output, or -1 before binding. Names with and without the B are the two rows, so
 * two outputs of one type can both be shown.
 */
#include "deviceimage.h"
#include "modelstate.h"
#include "mutebutton.h"
#include "skinfolders.h"
#include "speakerform.h"
#include "testmain.h"
#include "zvdresources.h"

#include <QImage>
#include <QMap>
#include <QSignalSpy>

namespace
{
using Types = QList<int>;
using Binding = QMap<QString, int>; // visible button -> bound output

// QList::value() gives 0 for an index past the end, so a short list leaves the remaining outputs
// at type 0, which has no button.
void setTypes(const Types &types)
{
    for (int c = 0; c < 8; ++c)
        sysData.speakerTypes[c] = uint8_t(types.value(c));
}

// The search is recursive and includes hidden buttons, so callers that mean the visible ones
// filter for themselves.
QList<MuteButton *> allButtons(SpeakerForm &map)
{
    return map.findChildren<MuteButton *>();
}

MuteButton *button(SpeakerForm &map, const QString &name)
{
    return map.findChild<MuteButton *>(name);
}

Binding visibleBinding(SpeakerForm &map)
{
    Binding binding;
    for (MuteButton *b : allButtons(map)) {
        // The map is never shown in these tests, so isVisible() would be false throughout.
        // isHidden() tells whether the button itself was hidden, which is what a rebuild decides.
        if (!b->isHidden())
            binding.insert(b->objectName(), b->route);
    }
    return binding;
}

// The outputs whose visible buttons are highlighted.
QList<int> highlightedRoutes(SpeakerForm &map)
{
    QList<int> routes;
    for (MuteButton *b : allButtons(map)) {
        // Two visible buttons could carry the same route, so duplicates are dropped. The sort
        // below makes the result independent of the order of the child widgets.
        if (!b->isHidden() && b->isHighlighted() && !routes.contains(b->route))
            routes << b->route;
    }
    std::sort(routes.begin(), routes.end());
    return routes;
}

// True when every opaque pixel of the skin image, scaled as the map scales it, shows in the painted button.
bool paintsImage(MuteButton *b, const QString &name)
{
    const QImage expected = QPixmap(name).scaled(34, 34, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage();
    const QImage painted = b->grab().toImage();
    // A missing image gives a null pixmap and counts as not painted, as does a button whose size
    // differs from the scaled image.
    if (expected.isNull() || expected.size() != painted.size())
        return false;
    int opaque = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QColor want = expected.pixelColor(x, y);
            // Pixels that are not fully opaque mix with whatever lies behind the button, so their
            // final colour cannot be predicted from the image.
            if (want.alpha() != 255)
                continue;
            ++opaque;
            const QColor got = painted.pixelColor(x, y);
            // Up to 2 steps of difference per colour channel are accepted, to allow for rounding
            // while painting.
            if (qAbs(want.red() - got.red()) > 2 || qAbs(want.green() - got.green()) > 2 ||
                qAbs(want.blue() - got.blue()) > 2)
                return false;
        }
    }
    // Without this an image with no opaque pixel would match any button.
    return opaque > 0;
}
} // namespace

class TestSpeakerForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAndPlaces_data();
    void formAndPlaces();
    void bindingByType_data();
    void bindingByType();
    void muteLooksFollowOnFlags();
    void refreshBeforeRebuildChangesNothing();
    void highlightCurrentAndDelayGroup_data();
    void highlightCurrentAndDelayGroup();
    void iconSetAndLooksPerGroup_data();
    void iconSetAndLooksPerGroup();
    void clickAsksForTheDialog();

private:
    std::unique_ptr<SpeakerForm> map;
};

void TestSpeakerForm::initTestCase()
{
    registerResources();
}

void TestSpeakerForm::init()
{
    resetProcessState();
    // The skin folder is set after the reset and before the form is created, so the form never
    // exists without it.
    skinRoot = QStringLiteral(":/Theme/Default/");
    map = std::make_unique<SpeakerForm>();
}

void TestSpeakerForm::cleanup()
{
    // The form is destroyed before the check, since its end is what must clear the global pointer.
    // A failed check therefore cannot carry the old form into the next test either.
    map.reset();
    QCOMPARE(speakerFormInstance, static_cast<QObject *>(nullptr));
}

void TestSpeakerForm::formAndPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in form coordinates

    QTest::newRow("front-left tweeter") << "QBtn_CHDelay_1" << QRect(18, 20, 34, 29);
    QTest::newRow("second front-left tweeter") << "QBtn_CHDelayB_1" << QRect(0, 20, 34, 29);
    // The negative x puts the first 6 pixels outside the form, which is intended here; a layout
    // change that moves the button fully inside fails this row.
    QTest::newRow("left surround, cut off") << "QBtn_CHDelayB_27" << QRect(-6, 120, 34, 29);
    QTest::newRow("rear-right woofer") << "QBtn_CHDelay_17" << QRect(150, 181, 34, 29);
    QTest::newRow("subwoofer") << "QBtn_CHDelayB_24" << QRect(86, 245, 31, 34);
}

void TestSpeakerForm::formAndPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QCOMPARE(map->objectName(), QStringLiteral("SpeakerForm"));
    QCOMPARE(map->size(), QSize(210, 278));
    QCOMPARE(speakerFormInstance, static_cast<QObject *>(map.get()));
    // Counts hidden buttons too, so it holds although nothing has been bound yet.
    QCOMPARE(allButtons(*map).size(), 62);
    MuteButton *b = button(*map, name);
    QVERIFY(b);
    // mapTo() gives form coordinates whatever the nesting of the button; its own position would be
    // relative to its direct parent.
    QCOMPARE(QRect(b->mapTo(map.get(), QPoint(0, 0)), b->size()), geometry);
    QCOMPARE(b->route, -1);
}

void TestSpeakerForm::bindingByType_data()
{
    QTest::addColumn<Types>("types");
    QTest::addColumn<Binding>("binding");

    // The place in the list is the output and the value its type, so output 1 with type 12 appears
    // on QBtn_CHDelay_12. The two outputs of type 0 appear nowhere.
    QTest::newRow("factory defaults") << Types{6, 12, 15, 18, 22, 23, 0, 0}
                                      << Binding{{"QBtn_CHDelay_6", 0},  {"QBtn_CHDelay_12", 1},
                                                 {"QBtn_CHDelay_15", 2}, {"QBtn_CHDelay_18", 3},
                                                 {"QBtn_CHDelay_22", 4}, {"QBtn_CHDelay_23", 5}};
    QTest::newRow("types out of range have no button")
        << Types{40, 0, 13, 32, 255, 13, 0, 0} << Binding{{"QBtn_CHDelay_13", 2}, {"QBtn_CHDelayB_13", 5}};
    // A type has two buttons, so of outputs 1, 3 and 6 one cannot be shown. The later two win, in
    // output order: 3 on the plain button and 6 on the B button.
    QTest::newRow("three outputs of one type")
        << Types{0, 24, 0, 24, 0, 0, 24, 0} << Binding{{"QBtn_CHDelay_24", 3}, {"QBtn_CHDelayB_24", 6}};
    // Sharing a place does not make the types share a button: both stay visible, with their own
    // output.
    QTest::newRow("types 4 and 6 at one place")
        << Types{4, 6, 0, 0, 0, 0, 0, 0} << Binding{{"QBtn_CHDelay_4", 0}, {"QBtn_CHDelay_6", 1}};
    QTest::newRow("centre strips") << Types{19, 20, 21, 29, 0, 29, 0, 0}
                                   << Binding{{"QBtn_CHDelay_19", 0},
                                              {"QBtn_CHDelay_20", 1},
                                              {"QBtn_CHDelay_21", 2},
                                              {"QBtn_CHDelay_29", 3},
                                              {"QBtn_CHDelayB_29", 5}};
}

// Each rebuild starts from a map full of other types, so a button left over from before shows as a fault.
void TestSpeakerForm::bindingByType()
{
    QFETCH(Types, types);
    QFETCH(Binding, binding);
    setTypes({1, 1, 2, 3, 5, 7, 8, 9});
    map->rebuildSpeakerMap();
    setTypes(types);
    map->rebuildSpeakerMap();
    // Comparing whole maps also catches a visible button too many, not just a missing or wrongly
    // bound one.
    QCOMPARE(visibleBinding(*map), binding);
}

void TestSpeakerForm::muteLooksFollowOnFlags()
{
    // Outputs 0 and 5 both have type 13, so output 5, the one switched off below, lands on the B
    // button.
    setTypes({13, 0, 7, 0, 0, 13, 0, 0});
    for (int c = 0; c < 8; ++c)
        liveGroup.outputs[c].on = 1;
    liveGroup.outputs[5].on = 0;
    map->rebuildSpeakerMap();
    QVERIFY(!button(*map, "QBtn_CHDelay_13")->isCheckedLook());
    QVERIFY(button(*map, "QBtn_CHDelayB_13")->isCheckedLook());
    QVERIFY(!button(*map, "QBtn_CHDelay_7")->isCheckedLook());

    liveGroup.outputs[5].on = 1;
    liveGroup.outputs[2].on = 0;
    // Only flags have changed, so the bindings from the rebuild still hold and a refresh is
    // enough.
    map->refreshMuteIcons();
    QVERIFY(!button(*map, "QBtn_CHDelayB_13")->isCheckedLook());
    QVERIFY(button(*map, "QBtn_CHDelay_7")->isCheckedLook());
    QVERIFY(!button(*map, "QBtn_CHDelay_13")->isCheckedLook());

    // A rebuild starts every look from the outputs again, hidden buttons included.
    setTypes({13, 0, 0, 0, 0, 0, 0, 0});
    // Output 2 is still off but no longer has type 7, so that button must lose its muted look
    // although it was checked a moment ago.
    map->rebuildSpeakerMap();
    QVERIFY(!button(*map, "QBtn_CHDelay_7")->isCheckedLook());
}

void TestSpeakerForm::refreshBeforeRebuildChangesNothing()
{
    // With all outputs off, a refresh that treated the unbound route -1 as an output would show up
    // as a muted button.
    for (int c = 0; c < 8; ++c)
        liveGroup.outputs[c].on = 0;
    map->refreshMuteIcons();
    for (MuteButton *b : allButtons(*map))
        QVERIFY(!b->isCheckedLook());
}

void TestSpeakerForm::highlightCurrentAndDelayGroup_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("highlighted");

    // Outputs with equal ids form a delay group. Eight different ids mean no groups, while the 6
    // given to outputs 0 and 3 below joins those two.
    const QList<int> alone{100, 101, 102, 103, 104, 105, 106, 107};
    QTest::newRow("every output alone") << alone << 2 << QList<int>{2};
    QTest::newRow("outputs 0 and 3 share a group")
        << QList<int>{6, 101, 102, 6, 104, 105, 106, 107} << 0 << QList<int>{0, 3};
    QTest::newRow("a member of the group is current")
        << QList<int>{6, 101, 102, 6, 104, 105, 106, 107} << 3 << QList<int>{0, 3};
    QTest::newRow("outside the group") << QList<int>{6, 101, 102, 6, 104, 105, 106, 107} << 1 << QList<int>{1};
}

// Output 3 shares type 13 with output 0 and stands on row B, so the group is found on both rows.
void TestSpeakerForm::highlightCurrentAndDelayGroup()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, current);
    QFETCH(QList<int>, highlighted);
    setTypes({13, 7, 2, 13, 22, 23, 0, 0});
    map->rebuildSpeakerMap();
    currentOutput = 4;
    // Marks another output first, so the final check also proves that the old highlight is
    // removed.
    map->selectRoute(4);
    QCOMPARE(highlightedRoutes(*map), QList<int>{4});

    // The ids change after the rebuild and no second rebuild follows, so selectRoute() has to read
    // the groups at the time of the call.
    for (int c = 0; c < 8; ++c)
        delayLinkIds[c] = ids[c];
    currentOutput = current;
    map->selectRoute(current);
    QCOMPARE(highlightedRoutes(*map), highlighted);
}

void TestSpeakerForm::iconSetAndLooksPerGroup_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("images");
    QTest::addColumn<QSize>("size");

    // The sizes are those of the images fitted into 34 by 34 with their proportions kept, so one
    // side is 34 in all three.
    const QSize side(34, 29);
    const QSize centre(29, 34);
    const QSize sub(31, 34);
    QTest::newRow("left tweeter") << 13 << "Sound/Left/L_Hight" << side;
    QTest::newRow("left mid") << 30 << "Sound/Left/L_Gen" << side;
    QTest::newRow("right tweeter") << 10 << "Sound/Right/R_Hight" << side;
    QTest::newRow("right mid") << 28 << "Sound/Right/R_Gen" << side;
    QTest::newRow("front-centre tweeter") << 19 << "Sound/Center/C_Hight" << centre;
    QTest::newRow("front-centre mid") << 20 << "Sound/Center/C_Gen" << centre;
    QTest::newRow("left subwoofer") << 22 << "Sound/Pass/L_Pass" << sub;
    QTest::newRow("right subwoofer") << 23 << "Sound/Pass/R_Pass" << sub;
    QTest::newRow("subwoofer") << 24 << "Sound/Pass/Pass" << sub;
    QTest::newRow("rear-centre mid") << 29 << "Sound/Center/RC_Gen" << centre;
    QTest::newRow("rear-centre tweeter") << 21 << "Sound/Center/R_Hight" << centre;
}

// The image a symbol paints: its type's set, "_Sel" while its output is current, "_Mute" while it is off.
void TestSpeakerForm::iconSetAndLooksPerGroup()
{
    QFETCH(int, type);
    QFETCH(QString, images);
    QFETCH(QSize, size);
    const QString base = skinRoot + images;
    // Two outputs of one type fill both rows: 6 on the plain button, 7 on the B button. One is on
    // and the other off, so moving the selection from 6 to 7 covers the four images of a set.
    setTypes({0, 0, 0, 0, 0, 0, type, type});
    liveGroup.outputs[6].on = 1;
    liveGroup.outputs[7].on = 0;
    currentOutput = 6;
    map->rebuildSpeakerMap();
    map->selectRoute(6);
    MuteButton *first = button(*map, QStringLiteral("QBtn_CHDelay_%1").arg(type));
    MuteButton *second = button(*map, QStringLiteral("QBtn_CHDelayB_%1").arg(type));
    QCOMPARE(first->size(), size);
    QCOMPARE(second->size(), size);

    QVERIFY(paintsImage(first, base + "_Sel"));
    // The negative checks show that the images really differ; with identical ones the positive
    // checks would pass whatever was painted.
    QVERIFY(!paintsImage(first, base + "_Normal"));
    QVERIFY(paintsImage(second, base + "_Normal_Mute"));
    QVERIFY(!paintsImage(second, base + "_Normal"));

    currentOutput = 7;
    map->selectRoute(7);
    QVERIFY(paintsImage(first, base + "_Normal"));
    QVERIFY(paintsImage(second, base + "_Sel_Mute"));
}

// A single click asks for the dialog at the bound output after the click delay; an unbound button and a double
// click ask for nothing.
void TestSpeakerForm::clickAsksForTheDialog()
{
    setTypes({0, 0, 0, 0, 0, 7, 0, 0});
    map->rebuildSpeakerMap();
    QSignalSpy asked(map.get(), &SpeakerForm::showDelayDlg);

    QTest::mouseClick(button(*map, "QBtn_CHDelay_7"), Qt::LeftButton);
    // The signal comes only after the click delay, so the test has to run the event loop; wait()
    // returns as soon as it arrives.
    QVERIFY(asked.wait(1000));
    // takeFirst() also empties the spy, so the clicks below start from a clean count.
    QCOMPARE(asked.takeFirst().at(0).toInt(), 5);

    QTest::mouseClick(button(*map, "QBtn_CHDelay_8"), Qt::LeftButton);
    // A double click begins with an ordinary press and release, so the request this starts has to
    // be dropped when the second click follows.
    QTest::mouseDClick(button(*map, "QBtn_CHDelay_7"), Qt::LeftButton);
    // Absence can only be shown by waiting: the time given must outlast the click delay, or a late
    // request would go unnoticed.
    QVERIFY(!asked.wait(400));
}

ZVD_TEST_MAIN(TestSpeakerForm)
#include "tst_speakerform.moc"
