#include "mixcontrol.h"
#include "mixinputdlg.h"
#include "mixroutewidget.h"
#include "testmain.h"
#include "usersession.h"

#include <array>

// The input-mix matrix as the user works it, opened from the options menu: a level typed, a level stepped with
// its button, the mixer type switched and back. The open matrix shows the unit's levels after each step.
class TestE2eMixInput : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void levelTypedAndStepped();
    void mixerTypeSwitchedAndBack();

private:
    // Opens the matrix through the options menu; `during` works it, then its close button ends it.
    void runMatrix(const std::function<void(MixInputDlg *)> &during);
    // checkStep, and every level field and the mixer-type buttons show the unit's values.
    void checkMatrix(MixInputDlg *dialog, const UnitImage &expected) const;
    UnitImage factoryImage() const;

    std::unique_ptr<UserSession> s;
};

namespace
{
MixControl *cell(MixInputDlg *dialog, int output, int input)
{
    return dialog->column(output)->cell(input);
}

NumSpin *levelField(MixInputDlg *dialog, int output, int input)
{
    return cell(dialog, output, input)->findChild<NumSpin *>(QStringLiteral("QSP_MixEdit"));
}

// The levels of inputs 1..10 that each output's speaker type brings. The unit's types are front left, front
// right, rear left and rear right full-range, left and right subwoofers, and none twice.
using Row = std::array<int, MixRouteWidget::inputCount>;
using Rows = std::array<Row, MixInputDlg::outputCount>;
const uint8_t unitTypes[MixInputDlg::outputCount] = {6, 12, 15, 18, 22, 23, 0, 0};
// Passive inputs: a side hears its own input (front 1 and 2, rear 3 and 4) and its side of the pairs 7/8 and
// 9/10; the subwoofers hear both front inputs and both pairs.
const Rows passiveRows = {{
    {100, 0, 0, 0, 0, 0, 100, 0, 100, 0},
    {0, 100, 0, 0, 0, 0, 0, 100, 0, 100},
    {0, 0, 100, 0, 0, 0, 100, 0, 100, 0},
    {0, 0, 0, 100, 0, 0, 0, 100, 0, 100},
    {100, 100, 0, 0, 0, 0, 100, 100, 100, 100},
    {100, 100, 0, 0, 0, 0, 100, 100, 100, 100},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};
// Active inputs: the left side hears the odd inputs, the right side the even ones, the subwoofers all ten.
const Rows activeRows = {{
    {100, 0, 100, 0, 100, 0, 100, 0, 100, 0},
    {0, 100, 0, 100, 0, 100, 0, 100, 0, 100},
    {100, 0, 100, 0, 100, 0, 100, 0, 100, 0},
    {0, 100, 0, 100, 0, 100, 0, 100, 0, 100},
    {100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
    {100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

void setRows(UnitImage &image, const Rows &rows)
{
    for (int o = 0; o < MixInputDlg::outputCount; ++o)
        std::copy(rows[o].begin(), rows[o].end(), std::begin(image.live.outputs[o].inputMix));
}
} // namespace

void TestE2eMixInput::init()
{
    s = std::make_unique<UserSession>();
    QVERIFY(s->plugIn());
}

void TestE2eMixInput::cleanup()
{
    s.reset();
}

// The unit as the factory set it up: its types, passive inputs and, for them, the passive rows.
UnitImage TestE2eMixInput::factoryImage() const
{
    UnitImage factory = s->unitImage();
    std::copy(std::begin(unitTypes), std::end(unitTypes), std::begin(factory.system.speakerTypes));
    factory.system.mixerType = 0;
    setRows(factory, passiveRows);
    return factory;
}

void TestE2eMixInput::runMatrix(const std::function<void(MixInputDlg *)> &during)
{
    s->chooseModalFromMenu(QStringLiteral("合频设置"));
    bool opened = false;
    s->dialogs.answer([&during, &opened](QWidget *modal) {
        auto *dialog = qobject_cast<MixInputDlg *>(modal);
        opened = dialog != nullptr;
        if (dialog)
            during(dialog);
        if (modal->isVisible())
            UserSession::click(modal->findChild<QWidget *>(QStringLiteral("btnMenu_Close")));
    });
    UserSession::click(s->find(QStringLiteral("QB_Option_Menu")));
    QVERIFY(opened);
}

void TestE2eMixInput::checkMatrix(MixInputDlg *dialog, const UnitImage &expected) const
{
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;
    for (int o = 0; o < MixInputDlg::outputCount; ++o) {
        for (int i = 0; i < MixRouteWidget::inputCount; ++i) {
            const NumSpin *field = levelField(dialog, o, i);
            const QString level = QString::number(expected.live.outputs[o].inputMix[i]);
            QVERIFY2(field->text() == level, qPrintable(QStringLiteral("output %1 input %2 shows %3, not %4")
                                                            .arg(o)
                                                            .arg(i + 1)
                                                            .arg(field->text(), level)));
        }
    }
    const bool active = expected.system.mixerType != 0;
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("QBtn_MixerType"))->isChecked(), !active);
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("QBtn_MixerType_2"))->isChecked(), active);
}

void TestE2eMixInput::levelTypedAndStepped()
{
    UnitImage expected = factoryImage();
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;
    s->markEdited(expected);
    runMatrix([&](MixInputDlg *dialog) {
        UserSession::type(levelField(dialog, 2, 3), QStringLiteral("40"), levelField(dialog, 5, 7));
        expected.live.outputs[2].inputMix[3] = 40;
        checkMatrix(dialog, expected);
        if (QTest::currentTestFailed())
            return;

        // One click on a step button: one step down from the full level of the left subwoofer's input 2, one
        // up from the empty input 3.
        UserSession::click(cell(dialog, 4, 1)->findChild<QWidget *>("QBtn_Redu"));
        expected.live.outputs[4].inputMix[1] = 99;
        QTRY_COMPARE(levelField(dialog, 4, 1)->value(), 99);
        UserSession::click(cell(dialog, 4, 2)->findChild<QWidget *>("QBtn_Add"));
        expected.live.outputs[4].inputMix[2] = 1;
        QTRY_COMPARE(levelField(dialog, 4, 2)->value(), 1);
        checkMatrix(dialog, expected);
    });
}

// A switch fills every row with its speaker type's defaults, levels set by hand included; switching back
// brings the unit's rows back as the factory had them.
void TestE2eMixInput::mixerTypeSwitchedAndBack()
{
    UnitImage before = factoryImage();
    s->checkStep(before);
    if (QTest::currentTestFailed())
        return;
    s->markEdited(before);
    runMatrix([&](MixInputDlg *dialog) {
        UserSession::type(levelField(dialog, 1, 0), QStringLiteral("35"), levelField(dialog, 5, 7));
        UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QBtn_MixerType_2")));
        UnitImage expected = before;
        expected.system.mixerType = 1;
        setRows(expected, activeRows);
        checkMatrix(dialog, expected);
        if (QTest::currentTestFailed())
            return;

        UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QBtn_MixerType")));
        checkMatrix(dialog, before);
    });
}

ZVD_TEST_MAIN(TestE2eMixInput)
#include "tst_e2e_mixinput.moc"
