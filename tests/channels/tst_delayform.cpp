/*
 * Tests the channel delay panel by driving the form and comparing what it shows with the shared
 * model in liveGroup. A test writes delays into the model, builds a DelayForm, calls refresh(true)
 * so that slider and read-outs take them over, then acts through the slider or the step slots. An
 * edit must move the outputs that share a delay group by the same difference, within 0 to 384
 * samples. Other tests cover units, the locked state, layout and the frame picture, which depends
 * on language and skin.
 */
#include "channelfixture.h"
#include "delaydlg.h"
#include "delayform.h"
#include "deviceimage.h"
#include "modelstate.h"
#include "numspin.h"
#include "pixmapslider.h"
#include "rangewarning.h"
#include "skinfolders.h"
#include "testmain.h"
#include "textrecorder.h"
#include "zvdresources.h"

#include <QLabel>
#include <QLineEdit>

namespace
{
PixmapSlider *slider(DelayForm &form)
{
    return form.findChild<PixmapSlider *>(QStringLiteral("QSlider_CH_Delay"));
}

QString shownText(DelayForm &form, const char *name)
{
    // A spin box is looked for first and a label second. The label is used without a check, so the
    // name must belong to one of the two.
    if (auto *spin = form.findChild<NumSpin *>(QLatin1String(name)))
        return spin->text();
    return form.findChild<QLabel *>(QLatin1String(name))->text();
}

// Outputs 0 (current), 1 and 2 share a delay group; output 3 stands alone.
void groupFirstThree()
{
    // Distinct ids, 100 to 107, put every output in a group of its own before the first three are
    // joined under id 1.
    for (int c = 0; c < 8; ++c)
        delayLinkIds[c] = c + 100;
    delayLinkIds[0] = delayLinkIds[1] = delayLinkIds[2] = 1;
}

void setDelays(const QVector<int> &delays)
{
    // The values go straight into the model with no limit applied, which is how a row can store
    // 900 although the slider ends at 384.
    for (int c = 0; c < delays.size(); ++c)
        liveGroup.outputs[c].delay = static_cast<uint16_t>(delays[c]);
}

QVector<int> delays(int count)
{
    QVector<int> result;
    for (int c = 0; c < count; ++c)
        result << liveGroup.outputs[c].delay;
    return result;
}
} // namespace

class TestDelayForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs init() and cleanup() around each test function and, for data-driven ones,
    // around each row, so a row does not inherit the delays, language or skin set by the row
    // before.
    void init();
    void cleanup();

    // Qt Test finds the rows by name: the function with the _data suffix feeds the one without it,
    // and the column names and types must match the QFETCH lines there.
    void editsMoveTheDelayGroup_data();
    void editsMoveTheDelayGroup();
    void openDialogFollowsEveryMovedOutput();
    void readOutsInEveryUnit_data();
    void readOutsInEveryUnit();
    void lockedUnitShowsZero();
    void readOutTakesNoTyping();
    void partsStandInPlace();
    void frameFollowsTheLanguageAndSkin_data();
    void frameFollowsTheLanguageAndSkin();

private:
    ChannelFixture fixture;
};

void TestDelayForm::initTestCase()
{
    // The skin paths start with ":/", Qt's prefix for compiled-in resources, so these are
    // registered once before any form is built.
    registerResources();
}

void TestDelayForm::init()
{
    fixture.reset();
    skinRoot = QStringLiteral(":/Theme/Default/");
    groupFirstThree();
}

// The panel emits nothing and calls nothing on the main window.
void TestDelayForm::cleanup()
{
    // Restoring comes first because a failing QCOMPARE returns from the function at once and would
    // skip whatever follows it.
    fixture.restore();
    QCOMPARE(fixture.host.calls, QStringList());
}

void TestDelayForm::editsMoveTheDelayGroup_data()
{
    QTest::addColumn<QVector<int>>("before"); // outputs 0..3
    QTest::addColumn<QString>("action");      // "+", "-" or a slider position
    QTest::addColumn<QVector<int>>("after");

    // The difference 130 - 100 = 30 is added to outputs 1 and 2, giving 80 and 230; output 3 is
    // outside the group and keeps 7.
    QTest::newRow("slider moves the group") << QVector<int>{100, 50, 200, 7} << "130" << QVector<int>{130, 80, 230, 7};
    QTest::newRow("member at 384 stays there")
        << QVector<int>{100, 384, 200, 7} << "110" << QVector<int>{110, 384, 210, 7};
    // The difference is 90 - 100 = -10, so output 1 would land at 5 - 10 = -5 and is held at 0.
    QTest::newRow("member stops at 0") << QVector<int>{100, 5, 200, 7} << "90" << QVector<int>{90, 0, 190, 7};
    QTest::newRow("plus steps one sample") << QVector<int>{100, 50, 200, 7} << "+" << QVector<int>{101, 51, 201, 7};
    QTest::newRow("minus steps one sample") << QVector<int>{100, 50, 200, 7} << "-" << QVector<int>{99, 49, 199, 7};
    // The difference counts after the limit is applied: 384 + 1 stays 384, the difference is 0,
    // and the linked outputs stay put too.
    QTest::newRow("plus at 384 changes nothing")
        << QVector<int>{384, 50, 200, 7} << "+" << QVector<int>{384, 50, 200, 7};
    QTest::newRow("minus at 0 changes nothing") << QVector<int>{0, 50, 200, 7} << "-" << QVector<int>{0, 50, 200, 7};
    // A delay out of range from a file: the slider shows 384, one step down is a difference of one sample.
    QTest::newRow("stored delay out of range") << QVector<int>{900, 50, 200, 7} << "-" << QVector<int>{383, 49, 199, 7};
    // The limit it shows is stored when the user sets it.
    QTest::newRow("plus at the limit of a delay out of range")
        << QVector<int>{900, 50, 200, 7} << "+" << QVector<int>{384, 50, 200, 7};
    // The slider already stands at 384 here, so setting 384 does not change its position, yet the
    // edit must still replace the stored 900. The linked outputs keep their delays.
    QTest::newRow("slider to the limit of a delay out of range")
        << QVector<int>{900, 50, 200, 7} << "384" << QVector<int>{384, 50, 200, 7};
}

void TestDelayForm::editsMoveTheDelayGroup()
{
    QFETCH(QVector<int>, before);
    QFETCH(QString, action);
    QFETCH(QVector<int>, after);

    setDelays(before);
    DelayForm form;
    form.refresh(true);
    // The slots are invoked by name, so a renamed slot still compiles and shows up as a failing
    // QVERIFY instead.
    if (action == QLatin1String("+"))
        QVERIFY(QMetaObject::invokeMethod(&form, "SLOT_DelayAdd"));
    else if (action == QLatin1String("-"))
        QVERIFY(QMetaObject::invokeMethod(&form, "SLOT_DelayRedu"));
    else
        slider(form)->setValue(action.toInt(), true);

    // Only a stored delay out of range is reported, once, when it is first shown.
    QCOMPARE(fixture.warnings.size(), before[0] > 384 ? 1 : 0);
    QCOMPARE(delays(4), after);
    QCOMPARE(slider(form)->value(), qMin(after[0], 384));
    // 48 samples make one millisecond, so 130 samples read 130 / 48 = 2.708.
    QCOMPARE(shownText(form, "QSpin_MS_Delay"), QString::number(after[0] / 48.0, 'f', 3));
}

void TestDelayForm::openDialogFollowsEveryMovedOutput()
{
    // The dialog's fields are named by speaker type, not by output. Giving output c the type c + 1
    // makes every type unique, so QSP_Delay_1 belongs to output 0.
    for (int c = 0; c < 8; ++c)
        sysData.speakerTypes[c] = uint8_t(c + 1);
    setDelays({100, 50, 200, 7});
    DelayForm form;
    form.refresh(true);
    slider(form)->setValue(120, true);

    DelayDlg dialog;
    const auto shownDelay = [&dialog](int type) {
        return dialog.findChild<NumSpin *>(QStringLiteral("QSP_Delay_%1").arg(type))->value();
    };
    // The dialog is built after the edit to 120 and must load that value itself. The next edit, 5
    // samples more, happens while it exists and has to reach its fields without a reload from
    // here.
    QCOMPARE(shownDelay(1), 120);
    slider(form)->setValue(125, true);
    QCOMPARE(delays(4), (QVector<int>{125, 75, 225, 7}));
    QCOMPARE(shownDelay(1), 125);
    QCOMPARE(shownDelay(2), 75);
    QCOMPARE(shownDelay(3), 225);
    QCOMPARE(shownDelay(4), 7);
}

void TestDelayForm::readOutsInEveryUnit_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<QStringList>("shown"); // ms, cm, inch

    // Sound at the default temperature: 346 m/s.
    QTest::newRow("none") << 0 << QStringList{"0.000", "0", "0"};
    QTest::newRow("one sample") << 1 << QStringList{"0.021", "1", "0"};
    // 137 samples are 137 / 48 = 2.854 ms; at 346 m/s that is 98.75 cm, shown as 99, and 38.9
    // inches, shown as 39.
    QTest::newRow("137 samples") << 137 << QStringList{"2.854", "99", "39"};
    QTest::newRow("the longest") << 384 << QStringList{"8.000", "277", "109"};
}

void TestDelayForm::readOutsInEveryUnit()
{
    QFETCH(int, delay);
    QFETCH(QStringList, shown);

    // Output 3 has no linked partners, so these rows concern one delay alone.
    currentOutput = 3;
    liveGroup.outputs[3].delay = static_cast<uint16_t>(delay);
    DelayForm form;
    form.refresh(true);
    const QStringList values = {shownText(form, "QSpin_MS_Delay"), shownText(form, "label_CM_Delay"),
                                shownText(form, "label_INCH_Delay")};
    QCOMPARE(values, shown);
    QCOMPARE(slider(form)->value(), delay);

    // The panel's own redisplay leaves the slider where the user put it.
    liveGroup.outputs[3].delay = 10;
    form.refresh(false);
    QCOMPARE(slider(form)->value(), delay);
    QCOMPARE(shownText(form, "QSpin_MS_Delay"), QStringLiteral("0.208"));
}

void TestDelayForm::lockedUnitShowsZero()
{
    liveGroup.outputs[0].delay = 200;
    DelayForm form;
    // This first refresh shows the 200 samples, so the zeros checked later must come from the
    // refresh under the lock. The stored delay has to survive it.
    form.refresh(true);
    unitLocked = true;
    form.refresh(true);
    QCOMPARE(shownText(form, "QSpin_MS_Delay"), QStringLiteral("0.000"));
    QCOMPARE(shownText(form, "label_CM_Delay"), QStringLiteral("0"));
    QCOMPARE(shownText(form, "label_INCH_Delay"), QStringLiteral("0"));
    QCOMPARE(slider(form)->value(), 0);
    QCOMPARE(int(liveGroup.outputs[0].delay), 200);
}

// The read-out shows the delay; the slider and its buttons set it. A number typed at the read-out goes nowhere,
// so the read-out takes none.
void TestDelayForm::readOutTakesNoTyping()
{
    liveGroup.outputs[0].delay = 100;
    DelayForm form;
    form.refresh(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *ms = form.findChild<NumSpin *>(QStringLiteral("QSpin_MS_Delay"));
    QTest::mouseClick(ms->findChild<QLineEdit *>(), Qt::LeftButton);
    QTest::keyClicks(ms, QStringLiteral("5"));
    // Return is sent as well, because a spin box may hold typed text back until it is committed.
    QTest::keyClick(ms, Qt::Key_Return);
    QCOMPARE(ms->text(), QStringLiteral("2.083"));
    QCOMPARE(int(liveGroup.outputs[0].delay), 100);
}

// The title stands over the read-out and the slider beside them, the whole centred in the panel; in the read-out
// the three values stand centred in one column.
void TestDelayForm::partsStandInPlace()
{
    // This delay gives three different texts, 2.854, 99 and 39, so each can be told apart among
    // the recorded ones.
    liveGroup.outputs[0].delay = 137;
    DelayForm form;
    form.refresh(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget *title = form.findChild<QLabel *>(QStringLiteral("label_DelayTitle"));
    QWidget *readOut = form.findChild<QWidget *>(QStringLiteral("QDelayShow_Widget"));
    QWidget *sliderColumn = form.findChild<QWidget *>(QStringLiteral("widget_DelaySlider"));
    QCOMPARE(misplacedParts(&form, {title, readOut, sliderColumn}), QString());
    QVERIFY(title->geometry().bottom() < readOut->geometry().top());
    QVERIFY(readOut->geometry().right() < sliderColumn->geometry().left());
    const int left = qMin(title->x(), readOut->x());
    // QRect::right() is the last pixel inside the rectangle, hence the - 1 to count the free
    // pixels beside the column. One pixel of difference is allowed, since an odd remainder cannot
    // be halved.
    const int right = form.width() - 1 - sliderColumn->geometry().right();
    QVERIFY2(qAbs(left - right) <= 1, qPrintable(QStringLiteral("%1 px left, %2 px right").arg(left).arg(right)));

    // The read-out is painted into a recorder that keeps each text with its box, so positions are
    // checked as drawn, whatever widgets draw them.
    TextRecorder device(readOut->size());
    readOut->render(&device);
    QList<qreal> centres;
    for (const QString &value : {QStringLiteral("2.854"), QStringLiteral("99"), QStringLiteral("39")}) {
        for (const RecordedText &t : qAsConst(device.texts)) {
            if (t.text == value)
                centres << t.box.center().x();
        }
    }
    // A wrong count ends the test here, so centres.first() below is not reached with an empty
    // list.
    QCOMPARE(centres.size(), 3);
    for (qreal centre : qAsConst(centres))
        QVERIFY2(qAbs(centre - centres.first()) <= 1.5, qPrintable(QString::number(centre)));
}

void TestDelayForm::frameFollowsTheLanguageAndSkin_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("frame");

    QTest::newRow("English") << 1 << ":/Theme/Default/"
                             << ":/Theme/Default/Delay_Uint/DelayFrom_EN_border";
    QTest::newRow("Chinese") << 2 << ":/Theme/Default/"
                             << ":/Theme/Default/Delay_Uint/DelayFrom_border";
    QTest::newRow("not chosen: Chinese texts") << 0 << ":/Theme/Default/"
                                               << ":/Theme/Default/Delay_Uint/DelayFrom_border";
    QTest::newRow("unknown code: Chinese texts") << 7 << ":/Theme/Default/"
                                                 << ":/Theme/Default/Delay_Uint/DelayFrom_border";
    QTest::newRow("other skin") << 1 << ":/Theme/KV/"
                                << ":/Theme/KV/Delay_Uint/DelayFrom_EN_border";
}

void TestDelayForm::frameFollowsTheLanguageAndSkin()
{
    QFETCH(int, language);
    QFETCH(QString, skin);
    QFETCH(QString, frame);

    liveGroup.outputs[0].delay = 96;
    DelayForm form;
    form.refresh(true);
    // Language and skin change after the form was built and refreshed, so the style sheet checked
    // below is the one retranslate() leaves. The read-outs must survive it: 96 samples are 2.000
    // ms and 69 cm.
    languageId = language;
    skinRoot = skin;
    form.retranslate();
    const QString sheet = form.findChild<QWidget *>(QStringLiteral("QDelayShow_Widget"))->styleSheet();
    QCOMPARE(sheet, QStringLiteral("background:url(%1) no-repeat;").arg(frame));
    QCOMPARE(shownText(form, "QSpin_MS_Delay"), QStringLiteral("2.000"));
    QCOMPARE(shownText(form, "label_CM_Delay"), QStringLiteral("69"));
}

// The Q_OBJECT class is defined in this .cpp file, so its moc code has to be included after it, or
// linking fails for want of the meta-object.
ZVD_TEST_MAIN(TestDelayForm)
#include "tst_delayform.moc"
