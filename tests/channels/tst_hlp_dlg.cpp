#include "channelfixture.h"
#include "comboxbtn.h"
#include "deviceimage.h"
#include "englishtexts.h"
#include "hlp_dlg.h"
#include "modelstate.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "rangewarning.h"
#include "skinfolders.h"
#include "testmain.h"
#include "zvdresources.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <cstring>

namespace
{
// Outputs 0 (current), 1 and 2 form one link group; output 3 stands alone.
void linkFirstThree()
{
    for (int c = 0; c < 8; ++c)
        linkIds[1 + c] = 10 + c;
    linkIds[1] = linkIds[2] = linkIds[3] = 7;
}

Crossover &live(int c)
{
    return liveGroup.outputs[c].crossover;
}

// The frequency of the filter ("Hi" or "Lo") of output c.
uint16_t &frequency(int c, const QString &filter)
{
    return filter == QLatin1String("Hi") ? live(c).hpFrequency : live(c).lpFrequency;
}

void setFrequencies(int c, int hp, int lp)
{
    live(c).hpFrequency = static_cast<uint16_t>(hp);
    live(c).lpFrequency = static_cast<uint16_t>(lp);
}

struct Editor {
    Editor()
    {
        editor.reload(true);
        editor.cacheLinkedFrequencies(-1);
    }
    NumSpin *spin(const QString &filter)
    {
        return editor.findChild<NumSpin *>(QStringLiteral("QSP_%1Freq").arg(filter));
    }
    ComBoxBtn *combo(const QString &name) { return editor.findChild<ComBoxBtn *>(name); }
    myPushButton *switchButton(const QString &filter)
    {
        return editor.findChild<myPushButton *>(QStringLiteral("QB_%1Freq_switch").arg(filter));
    }
    // Types a frequency into the filter's field and commits it, as Enter does.
    void type(const QString &filter, int hz)
    {
        NumSpin *field = spin(filter);
        field->selectAll();
        QTest::keyClicks(field, QString::number(hz));
        field->commitText();
    }
    HLP_Dlg editor;
};
} // namespace

class TestHLP_Dlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsStandInTheirGroups();

    void frequencyEditsMoveTheLinkGroup_data();
    void frequencyEditsMoveTheLinkGroup();
    void switchesRestoreRememberedFrequencies_data();
    void switchesRestoreRememberedFrequencies();
    void switchWithNothingRememberedDoesNothing_data();
    void switchWithNothingRememberedDoesNothing();
    void switchBringsBackWhatTheGraphSet_data();
    void switchBringsBackWhatTheGraphSet();
    void typeAndSlopeAreCopied();
    void slopeSixHidesTheType();
    void filterOffBySlopeSaysOff_data();
    void filterOffBySlopeSaysOff();
    void choicesRightAfterProgramUpdatesAreKept();
    void languageSwitchShowsTheStoredTypes();
    void lockedReloadShowsDefaultsAndWritesNothing();
    void comboWithoutItemWritesNothing();

private:
    ChannelFixture fixture;
};

void TestHLP_Dlg::initTestCase()
{
    registerResources();
}

void TestHLP_Dlg::init()
{
    fixture.reset();
    skinPublicDir = QStringLiteral(":/Theme/Default/Public/");
    linkFirstThree();
}

// The editor talks to the main window only through hlpChanged.
void TestHLP_Dlg::cleanup()
{
    fixture.restore();
    QCOMPARE(fixture.host.calls, QStringList());
}

// Each filter's group shows its switch centred on top and under it type, frequency and slope from left to right, each
// centred under its caption; nothing lies outside its group or over anything else.
void TestHLP_Dlg::controlsStandInTheirGroups()
{
    Editor e;
    e.editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.editor));
    for (const QString filter : {"Hi", "Lo"}) {
        QWidget *switchButton = e.switchButton(filter);
        auto *group = qobject_cast<QGroupBox *>(switchButton->parentWidget());
        QVERIFY(group);
        const QList<QWidget *> controls = {e.combo(QStringLiteral("QCOM_%1Type").arg(filter)), e.spin(filter),
                                           e.combo(QStringLiteral("QCOM_%1Oct").arg(filter))};
        QList<QWidget *> parts = {switchButton};
        for (const char *caption : {"TypeName", "FreqName", "OctName"})
            parts << group->findChild<QLabel *>(filter + QLatin1String(caption));
        parts << controls;
        QCOMPARE(misplacedParts(group, parts), QString());
        QVERIFY(qAbs(switchButton->geometry().center().x() - group->rect().center().x()) <= 1);
        for (int i = 0; i < 3; ++i) {
            const QRect caption = parts[1 + i]->geometry();
            const QRect control = controls[i]->geometry();
            QVERIFY2(switchButton->geometry().bottom() < caption.top(), qPrintable(parts[1 + i]->objectName()));
            QVERIFY2(caption.bottom() < control.top(), qPrintable(parts[1 + i]->objectName()));
            QVERIFY2(qAbs(caption.center().x() - control.center().x()) <= 1, qPrintable(parts[1 + i]->objectName()));
            if (i > 0)
                QVERIFY(controls[i - 1]->geometry().right() < control.left());
        }
    }
}

void TestHLP_Dlg::frequencyEditsMoveTheLinkGroup_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QVector<int>>("hp"); // outputs 0..3 before the edit
    QTest::addColumn<QVector<int>>("lp");
    QTest::addColumn<int>("typed");
    QTest::addColumn<QVector<int>>("expected"); // the edited filter's frequency of outputs 0..3 afterwards
    QTest::addColumn<int>("item");

    const QVector<int> hpOff{20, 20, 20, 20};
    const QVector<int> lpOff{20000, 20000, 20000, 20000};
    QTest::newRow("high-pass moves the group by the difference")
        << "Hi" << QVector<int>{100, 200, 300, 400} << lpOff << 150 << QVector<int>{150, 250, 350, 400} << 31;
    QTest::newRow("linked high-pass stops at 20")
        << "Hi" << QVector<int>{100, 30, 300, 400} << lpOff << 50 << QVector<int>{50, 20, 250, 400} << 31;
    QTest::newRow("linked high-pass stops at its own low-pass")
        << "Hi" << QVector<int>{100, 200, 300, 400} << QVector<int>{20000, 220, 20000, 20000} << 150
        << QVector<int>{150, 220, 350, 400} << 31;
    QTest::newRow("high-pass above the own low-pass takes the low-pass")
        << "Hi" << QVector<int>{100, 200, 300, 400} << QVector<int>{1000, 20000, 20000, 20000} << 1500
        << QVector<int>{1000, 1100, 1200, 400} << 31;
    QTest::newRow("high-pass stored out of range: difference from 20")
        << "Hi" << QVector<int>{5, 200, 300, 400} << lpOff << 30 << QVector<int>{30, 210, 310, 400} << 31;
    QTest::newRow("low-pass moves the group by the difference")
        << "Lo" << hpOff << QVector<int>{5000, 6000, 7000, 8000} << 4000 << QVector<int>{4000, 5000, 6000, 8000} << 32;
    QTest::newRow("linked low-pass stops at 20000") << "Lo" << hpOff << QVector<int>{5000, 19500, 7000, 8000} << 6000
                                                    << QVector<int>{6000, 20000, 8000, 8000} << 32;
    QTest::newRow("linked low-pass stops at its own high-pass")
        << "Lo" << QVector<int>{20, 5800, 20, 20} << QVector<int>{5000, 6000, 7000, 8000} << 4000
        << QVector<int>{4000, 5800, 6000, 8000} << 32;
    QTest::newRow("low-pass below the own high-pass takes the high-pass")
        << "Lo" << QVector<int>{3000, 20, 20, 20} << QVector<int>{5000, 6000, 7000, 8000} << 2000
        << QVector<int>{3000, 4000, 5000, 8000} << 32;
}

void TestHLP_Dlg::frequencyEditsMoveTheLinkGroup()
{
    QFETCH(QString, filter);
    QFETCH(QVector<int>, hp);
    QFETCH(QVector<int>, lp);
    QFETCH(int, typed);
    QFETCH(QVector<int>, expected);
    QFETCH(int, item);

    for (int c = 0; c < 4; ++c)
        setFrequencies(c, hp[c], lp[c]);
    Editor e;
    QSignalSpy changed(&e.editor, &HLP_Dlg::hlpChanged);
    e.type(filter, typed);

    const bool high = filter == QLatin1String("Hi");
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(int(high ? live(c).hpFrequency : live(c).lpFrequency), expected[c]);
        // The other filter is never touched.
        QCOMPARE(int(high ? live(c).lpFrequency : live(c).hpFrequency), high ? lp[c] : hp[c]);
    }
    QCOMPARE(e.spin(filter)->value(), expected[0]);
    // A stored frequency out of range is reported when shown, and not again by the edit.
    QCOMPARE(fixture.warnings.size(), hp[0] < 20 ? 1 : 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), item);
    // The switch comes back to what an edit left, for the current and the linked outputs alike.
    for (int c = 0; c < 3; ++c)
        QCOMPARE(high ? e.editor.rememberedHighPass[c] : e.editor.rememberedLowPass[c], expected[c]);

    // Committing the shown value again is no edit.
    e.spin(filter)->commitText();
    QCOMPARE(changed.count(), 1);
}

void TestHLP_Dlg::switchesRestoreRememberedFrequencies_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("offValue");
    QTest::addColumn<QVector<int>>("before"); // the switched filter's frequency of outputs 0..3
    QTest::addColumn<int>("opposite"); // output 1's opposite filter, moved while the filter was off (0: not moved)
    QTest::addColumn<int>("typed");    // typed into the current output's opposite field meanwhile (0: nothing)
    QTest::addColumn<QVector<int>>("restored");

    QTest::newRow("high-pass") << "Hi" << 20 << QVector<int>{100, 200, 300, 400} << 150 << 0
                               << QVector<int>{100, 150, 300, 400};
    QTest::newRow("low-pass") << "Lo" << 20000 << QVector<int>{5000, 6000, 7000, 8000} << 6500 << 0
                              << QVector<int>{5000, 6500, 7000, 8000};
    // The typed low-pass moves the whole link group to 90 Hz, below every remembered high-pass: the band of each
    // output stays the right way round, the current one's included.
    QTest::newRow("high-pass under a lowered low-pass")
        << "Hi" << 20 << QVector<int>{100, 200, 300, 400} << 0 << 90 << QVector<int>{90, 90, 90, 400};
    QTest::newRow("low-pass over a raised high-pass")
        << "Lo" << 20000 << QVector<int>{5000, 6000, 7000, 8000} << 0 << 9000 << QVector<int>{9000, 9000, 9000, 8000};
}

void TestHLP_Dlg::switchesRestoreRememberedFrequencies()
{
    QFETCH(QString, filter);
    QFETCH(int, offValue);
    QFETCH(QVector<int>, before);
    QFETCH(int, opposite);
    QFETCH(int, typed);
    QFETCH(QVector<int>, restored);

    const bool high = filter == QLatin1String("Hi");
    for (int c = 0; c < 4; ++c)
        setFrequencies(c, high ? before[c] : 20, high ? 20000 : before[c]);
    Editor e;
    QVERIFY(!e.switchButton(filter)->isCheckedLook());
    QSignalSpy changed(&e.editor, &HLP_Dlg::hlpChanged);

    QTest::mouseClick(e.switchButton(filter), Qt::LeftButton);
    QVERIFY(e.switchButton(filter)->isCheckedLook());
    for (int c = 0; c < 3; ++c)
        QCOMPARE(int(frequency(c, filter)), offValue);
    QCOMPARE(int(frequency(3, filter)), before[3]);
    QCOMPARE(e.spin(filter)->value(), offValue);

    // While off, an opposite filter moves past where its filter was.
    const QString other = high ? QStringLiteral("Lo") : QStringLiteral("Hi");
    if (opposite)
        frequency(1, other) = static_cast<uint16_t>(opposite);
    if (typed)
        e.type(other, typed);

    QTest::mouseClick(e.switchButton(filter), Qt::LeftButton);
    QVERIFY(!e.switchButton(filter)->isCheckedLook());
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(int(frequency(c, filter)), restored[c]);
        QVERIFY(live(c).hpFrequency <= live(c).lpFrequency);
    }
    QCOMPARE(e.spin(filter)->value(), restored[0]);
    QCOMPARE(changed.count(), typed ? 3 : 2);
}

void TestHLP_Dlg::switchWithNothingRememberedDoesNothing_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("offValue");
    QTest::addColumn<int>("typed");

    QTest::newRow("high-pass") << "Hi" << 20 << 80;
    QTest::newRow("low-pass") << "Lo" << 20000 << 8000;
}

void TestHLP_Dlg::switchWithNothingRememberedDoesNothing()
{
    QFETCH(QString, filter);
    QFETCH(int, offValue);
    QFETCH(int, typed);

    Editor e;
    myPushButton *switchButton = e.switchButton(filter);
    QVERIFY(switchButton->isCheckedLook());
    QSignalSpy changed(&e.editor, &HLP_Dlg::hlpChanged);
    QTest::mouseClick(switchButton, Qt::LeftButton);
    QVERIFY(switchButton->isCheckedLook());
    QCOMPARE(changed.count(), 0);

    // A typed frequency turns the filter on, the switch shows it, and it has something to come back to.
    e.type(filter, typed);
    QVERIFY(!switchButton->isCheckedLook());
    QTest::mouseClick(switchButton, Qt::LeftButton);
    QCOMPARE(int(frequency(0, filter)), offValue);
    QVERIFY(switchButton->isCheckedLook());
    QTest::mouseClick(switchButton, Qt::LeftButton);
    QCOMPARE(int(frequency(0, filter)), typed);
}

void TestHLP_Dlg::switchBringsBackWhatTheGraphSet_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("dragged");

    QTest::newRow("high-pass") << "Hi" << 100 << 300;
    QTest::newRow("low-pass") << "Lo" << 8000 << 5000;
}

// A drag of the H or L marker on the graph moves the link group, writes the set and then reloads the editor with
// the cache; choosing another output reloads it without. Output 1, in the current output's link group, is chosen
// after the drag: its switch brings back where the drag left it, not where it was before.
void TestHLP_Dlg::switchBringsBackWhatTheGraphSet()
{
    QFETCH(QString, filter);
    QFETCH(int, first);
    QFETCH(int, dragged);

    const bool high = filter == QLatin1String("Hi");
    const int linkedOffset = 1000;
    for (int c : {0, 1}) {
        const int hz = first + c * linkedOffset;
        setFrequencies(c, high ? hz : 20, high ? 20000 : hz);
    }
    Editor e;
    for (int c : {0, 1})
        frequency(c, filter) = static_cast<uint16_t>(dragged + c * linkedOffset);
    e.editor.reload(true);
    QCOMPARE(e.spin(filter)->value(), dragged);

    for (int c : {0, 1}) {
        currentOutput = c;
        e.editor.reload(false);
        QTest::mouseClick(e.switchButton(filter), Qt::LeftButton);
        QCOMPARE(int(frequency(c, filter)), high ? 20 : 20000);
        QTest::mouseClick(e.switchButton(filter), Qt::LeftButton);
        QCOMPARE(int(frequency(c, filter)), dragged + c * linkedOffset);
        QCOMPARE(e.spin(filter)->value(), dragged + c * linkedOffset);
    }
}

void TestHLP_Dlg::typeAndSlopeAreCopied()
{
    for (int c = 0; c < 4; ++c)
        live(c).hpSlope = live(c).lpSlope = 3;
    Editor e;
    QSignalSpy changed(&e.editor, &HLP_Dlg::hlpChanged);

    e.combo(QStringLiteral("QCOM_HiType"))->setCurrentIndex(2);
    e.combo(QStringLiteral("QCOM_LoOct"))->setCurrentIndex(5);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(int(live(c).hpType), 2);
        QCOMPARE(int(live(c).lpSlope), 5);
        QCOMPARE(int(live(c).lpType), 0);
        QCOMPARE(int(live(c).hpSlope), 3);
    }
    QCOMPARE(int(live(3).hpType), 0);
    QCOMPARE(int(live(3).lpSlope), 3);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toInt(), 31);
    QCOMPARE(changed.at(1).at(0).toInt(), 32);
}

void TestHLP_Dlg::slopeSixHidesTheType()
{
    live(0).hpSlope = 3;
    live(0).hpType = 1;
    Editor e;
    ComBoxBtn *type = e.combo(QStringLiteral("QCOM_HiType"));
    QVERIFY(type->isEnabled());
    QCOMPARE(type->currentText(), QStringLiteral("巴特沃斯"));

    e.combo(QStringLiteral("QCOM_HiOct"))->setCurrentIndex(0);
    QCOMPARE(int(live(0).hpSlope), 0);
    QCOMPARE(int(live(0).hpType), 1);
    QVERIFY(!type->isEnabled());
    QCOMPARE(type->lineEdit()->text(), QStringLiteral("空"));

    e.combo(QStringLiteral("QCOM_HiOct"))->setCurrentIndex(2);
    QVERIFY(type->isEnabled());
    QCOMPARE(type->lineEdit()->text(), QStringLiteral("巴特沃斯"));
    QCOMPARE(int(live(0).hpType), 1);
}

void TestHLP_Dlg::filterOffBySlopeSaysOff_data()
{
    QTest::addColumn<int>("highSlope");
    QTest::addColumn<int>("lowSlope");
    QTest::addColumn<QString>("highShown");
    QTest::addColumn<QString>("lowShown");
    QTest::newRow("high-pass off") << 8 << 7 << "关闭"
                                   << "48dB/Oct";
    QTest::newRow("low-pass off") << 0 << 8 << "6dB/Oct"
                                  << "关闭";
    QTest::newRow("both on") << 3 << 1 << "24dB/Oct"
                             << "12dB/Oct";
}

// Slope code 8 is how the unit marks a filter that is off; the slope box says so instead of staying empty, and a
// later reload of a filter that is on shows its slope again.
void TestHLP_Dlg::filterOffBySlopeSaysOff()
{
    QFETCH(int, highSlope);
    QFETCH(int, lowSlope);
    QFETCH(QString, highShown);
    QFETCH(QString, lowShown);
    live(0).hpSlope = uint8_t(highSlope);
    live(0).lpSlope = uint8_t(lowSlope);
    Editor e;
    QCOMPARE(e.combo(QStringLiteral("QCOM_HiOct"))->lineEdit()->text(), highShown);
    QCOMPARE(e.combo(QStringLiteral("QCOM_LoOct"))->lineEdit()->text(), lowShown);
    QCOMPARE(int(live(0).hpSlope), highSlope);
    QCOMPARE(int(live(0).lpSlope), lowSlope);

    live(0).hpSlope = live(0).lpSlope = 5;
    e.editor.reload(false);
    QCOMPARE(e.combo(QStringLiteral("QCOM_HiOct"))->lineEdit()->text(), QStringLiteral("36dB/Oct"));
    QCOMPARE(e.combo(QStringLiteral("QCOM_LoOct"))->lineEdit()->text(), QStringLiteral("36dB/Oct"));
}

// The program's own refills and reloads must not swallow a choice the user makes right after them.
void TestHLP_Dlg::choicesRightAfterProgramUpdatesAreKept()
{
    live(0).hpSlope = live(0).lpSlope = 3;
    Editor e;
    const OutputData before = liveGroup.outputs[0];

    e.editor.retranslate();
    QCOMPARE(std::memcmp(&before, &liveGroup.outputs[0], sizeof before), 0);
    e.combo(QStringLiteral("QCOM_LoType"))->setCurrentIndex(1);
    QCOMPARE(int(live(0).lpType), 1);

    unitLocked = true;
    e.editor.reload(false);
    unitLocked = false;
    e.editor.reload(false);
    e.combo(QStringLiteral("QCOM_HiOct"))->setCurrentIndex(6);
    QCOMPARE(int(live(0).hpSlope), 6);
}

// The type items are refilled in the new language; each combo must still show its filter's stored type.
void TestHLP_Dlg::languageSwitchShowsTheStoredTypes()
{
    live(0) = Crossover{100, 1, 3, 8000, 2, 0};
    Editor e;
    const OutputData before = liveGroup.outputs[0];
    ComBoxBtn *highType = e.combo(QStringLiteral("QCOM_HiType"));
    ComBoxBtn *lowType = e.combo(QStringLiteral("QCOM_LoType"));
    {
        EnglishTexts english;
        QVERIFY(english.loaded);
        e.editor.retranslate();
        QCOMPARE(e.editor.findChild<QGroupBox *>(QStringLiteral("InputHigroupBox"))->title(), QStringLiteral("H.P.F."));
        QCOMPARE(highType->currentText(), QStringLiteral("Butter-W"));
        QVERIFY(highType->isEnabled());
        QCOMPARE(lowType->lineEdit()->text(), QStringLiteral("Null"));
        QVERIFY(!lowType->isEnabled());
    }
    e.editor.retranslate();
    QCOMPARE(highType->currentText(), QStringLiteral("巴特沃斯"));
    QCOMPARE(lowType->lineEdit()->text(), QStringLiteral("空"));
    QCOMPARE(std::memcmp(&before, &liveGroup.outputs[0], sizeof before), 0);
}

void TestHLP_Dlg::lockedReloadShowsDefaultsAndWritesNothing()
{
    defaultGroup.outputs[0].crossover = Crossover{60, 1, 2, 8000, 2, 4};
    live(0) = Crossover{100, 0, 0, 20000, 0, 7};
    const GroupData before = liveGroup;
    Editor e;

    unitLocked = true;
    e.editor.reload(true);
    QCOMPARE(e.spin(QStringLiteral("Hi"))->value(), 60);
    QCOMPARE(e.spin(QStringLiteral("Lo"))->value(), 8000);
    QCOMPARE(e.combo(QStringLiteral("QCOM_HiOct"))->currentIndex(), 2);
    QCOMPARE(e.combo(QStringLiteral("QCOM_LoOct"))->currentIndex(), 4);
    QCOMPARE(e.combo(QStringLiteral("QCOM_HiType"))->currentIndex(), 1);
    QCOMPARE(e.combo(QStringLiteral("QCOM_LoType"))->currentIndex(), 2);
    QVERIFY(!e.switchButton(QStringLiteral("Hi"))->isCheckedLook());
    QVERIFY(!e.switchButton(QStringLiteral("Lo"))->isCheckedLook());
    QCOMPARE(std::memcmp(&before, &liveGroup, sizeof before), 0);
    QCOMPARE(e.editor.rememberedHighPass[0], 100);
}

// A stored type or slope without an item leaves its combo at -1; that index is never written back.
void TestHLP_Dlg::comboWithoutItemWritesNothing()
{
    live(0) = Crossover{100, 9, 3, 20000, 0, 11};
    Editor e;
    QCOMPARE(e.combo(QStringLiteral("QCOM_HiType"))->currentIndex(), -1);
    QCOMPARE(e.combo(QStringLiteral("QCOM_LoOct"))->currentIndex(), -1);
    QSignalSpy changed(&e.editor, &HLP_Dlg::hlpChanged);

    for (const char *name : {"QCOM_HiType", "QCOM_HiOct", "QCOM_LoType", "QCOM_LoOct"}) {
        ComBoxBtn *combo = e.combo(QLatin1String(name));
        combo->setCurrentIndex(1);
        combo->setCurrentIndex(-1);
    }
    QCOMPARE(int(live(0).hpType), 1);
    QCOMPARE(int(live(0).hpSlope), 1);
    QCOMPARE(int(live(0).lpType), 1);
    QCOMPARE(int(live(0).lpSlope), 1);
    QCOMPARE(changed.count(), 4);
}

ZVD_TEST_MAIN(TestHLP_Dlg)
#include "tst_hlp_dlg.moc"
