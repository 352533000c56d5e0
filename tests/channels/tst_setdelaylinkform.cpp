#include "delaydlg.h"
#include "deviceimage.h"
#include "leavefield.h"
#include "modelstate.h"
#include "mutebutton.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "recordinghost.h"
#include "setdelaylinkform.h"
#include "skinfolders.h"
#include "speakerform.h"
#include "testmain.h"
#include "zvdresources.h"

#include <QLabel>

namespace
{
using Ints = QVector<int>;

void setTypes(const Ints &types)
{
    for (int c = 0; c < 8; ++c)
        sysData.speakerTypes[c] = uint8_t(types.value(c));
}

// The outputs sharing a group with each output, as a list of groups in output order ("0 1|2 3|4|...").
QString groupsText()
{
    QStringList groups;
    QList<int> seen;
    for (int c = 0; c < 8; ++c) {
        if (seen.contains(c))
            continue;
        QStringList members;
        for (int o = c; o < 8; ++o) {
            if (delayLinkIds[o] == delayLinkIds[c]) {
                members << QString::number(o);
                seen << o;
            }
        }
        groups << members.join(QLatin1Char(' '));
    }
    return groups.join(QLatin1Char('|'));
}

QList<int> checkedModes(SetDelayLinkForm &form)
{
    QList<int> modes;
    for (int i = 0; i < form.buttons().size(); ++i) {
        if (form.buttons()[i]->isCheckedLook())
            modes << i;
    }
    return modes;
}
} // namespace

class TestSetDelayLinkForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonsInModeOrder();
    void modeGroupsBySpeakerType_data();
    void modeGroupsBySpeakerType();
    void groupMovesTogetherInTheDialog();
    void viewsFollowTheNewGroups();

private:
    RecordingHost host;
};

void TestSetDelayLinkForm::initTestCase()
{
    registerResources();
}

void TestSetDelayLinkForm::init()
{
    resetProcessState();
    skinRoot = QStringLiteral(":/Theme/Default/");
    skinButtonDir = skinRoot + QStringLiteral("Button/");
    host.clear();
    mainWindow = &host;
}

void TestSetDelayLinkForm::cleanup()
{
    mainWindow = nullptr;
}

// Created Front, Rear, All, None, Subwoofer (the mode numbers), shown top to bottom Front, Rear, Subwoofer, All,
// None; "None" is marked until a choice is made.
void TestSetDelayLinkForm::buttonsInModeOrder()
{
    SetDelayLinkForm form;
    QStringList names;
    QList<int> rows;
    for (myPushButton *b : form.buttons()) {
        names << b->objectName();
        rows << b->y();
        QCOMPARE(b->size(), QSize(75, 23));
    }
    QCOMPARE(names, (QStringList{"Qbtn_FrontDelayLink", "Qbtn_RearDelayLink", "Qbtn_AllDelayLink", "Qbtn_NoDelayLink",
                                 "Qbtn_SubLink"}));
    QCOMPARE(rows, (QList<int>{36, 63, 117, 145, 90}));
    QCOMPARE(checkedModes(form), QList<int>{3});
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("label_SetDelayLink"))->text(), QStringLiteral("延时群组"));
}

void TestSetDelayLinkForm::modeGroupsBySpeakerType_data()
{
    QTest::addColumn<Ints>("types");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<bool>("joins"); // output 7 given output 0's type joins its group at the next click

    const Ints frontSides{1, 3, 7, 9, 13, 16, 0, 0};
    QTest::newRow("front: each side its own group") << frontSides << 0 << "0 1|2 3|4|5|6|7" << true;
    QTest::newRow("rear") << frontSides << 1 << "0|1|2|3|4|5|6|7" << false;
    QTest::newRow("all: front and rear of a side") << frontSides << 2 << "0 1 4|2 3 5|6|7" << true;
    QTest::newRow("none") << frontSides << 3 << "0|1|2|3|4|5|6|7" << false;
    const Ints subs{22, 23, 24, 27, 28, 6, 6, 0};
    QTest::newRow("subwoofer: the single one stays alone") << subs << 4 << "0 1|2|3|4|5|6|7" << true;
    QTest::newRow("all: the single one joins") << subs << 2 << "0 1 2|3|4|5 6|7" << true;
}

// The groups follow the speaker types in force at each press.
void TestSetDelayLinkForm::modeGroupsBySpeakerType()
{
    QFETCH(Ints, types);
    QFETCH(int, mode);
    QFETCH(QString, groups);
    QFETCH(bool, joins);

    setTypes(types);
    SetDelayLinkForm form;
    QTest::mouseClick(form.buttons()[mode], Qt::LeftButton);
    QCOMPARE(delayLinkMode, mode);
    QCOMPARE(groupsText(), groups);
    QCOMPARE(checkedModes(form), QList<int>{mode});

    // The same button again recomputes from the types in force now.
    sysData.speakerTypes[7] = sysData.speakerTypes[0];
    QTest::mouseClick(form.buttons()[mode], Qt::LeftButton);
    QCOMPARE(delayLinkIds[7] == delayLinkIds[0], joins);
    QCOMPARE(checkedModes(form), QList<int>{mode});
}

// Front mode with two left and two right outputs: moving one left delay moves the other left one only.
void TestSetDelayLinkForm::groupMovesTogetherInTheDialog()
{
    setTypes({1, 3, 7, 9});
    for (int c = 0; c < 4; ++c)
        liveGroup.outputs[c].delay = uint16_t(100 + c);
    DelayDlg dialog;
    QTest::mouseClick(dialog.delayLinkSelector()->buttons()[0], Qt::LeftButton);
    leaveField(dialog.findChild<NumSpin *>(QStringLiteral("QSP_Delay_1")), QStringLiteral("2.5"));
    QCOMPARE(int(liveGroup.outputs[0].delay), 120);
    QCOMPARE(int(liveGroup.outputs[1].delay), 121);
    QCOMPARE(int(liveGroup.outputs[2].delay), 102);
    QCOMPARE(int(liveGroup.outputs[3].delay), 103);
    QCOMPARE(dialog.findChild<NumSpin *>(QStringLiteral("QSP_Delay_3"))->value(), 121);
}

// A choice re-marks the current output and its new group in the dialog and on the main window's map.
void TestSetDelayLinkForm::viewsFollowTheNewGroups()
{
    setTypes({1, 3, 7});
    currentOutput = 0;
    SpeakerForm map;
    map.rebuildSpeakerMap();
    map.selectRoute(0);
    DelayDlg dialog;
    dialog.selectRoute(0);
    auto *mapWoofer = map.findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_3"));
    auto *dialogWoofer = dialog.findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_3"));
    QVERIFY(!mapWoofer->isHighlighted());
    QVERIFY(!dialogWoofer->isHighlighted());

    QTest::mouseClick(dialog.delayLinkSelector()->buttons()[0], Qt::LeftButton);
    QVERIFY(mapWoofer->isHighlighted());
    QVERIFY(dialogWoofer->isHighlighted());
    QVERIFY(!dialog.findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_7"))->isHighlighted());

    QTest::mouseClick(dialog.delayLinkSelector()->buttons()[3], Qt::LeftButton);
    QVERIFY(!mapWoofer->isHighlighted());
    QVERIFY(!dialogWoofer->isHighlighted());
    QCOMPARE(host.calls, QStringList());
}

ZVD_TEST_MAIN(TestSetDelayLinkForm)
#include "tst_setdelaylinkform.moc"
