#include "mixcontrol.h"
#include "mixinputdlg.h"
#include "mixroutewidget.h"
#include "testmain.h"
#include "usersession.h"

#include <cstring>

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
    const GroupData &held = s->unitImage().live;
    for (int o = 0; o < MixInputDlg::outputCount; ++o) {
        for (int i = 0; i < MixRouteWidget::inputCount; ++i) {
            const NumSpin *field = levelField(dialog, o, i);
            QVERIFY2(field->text() == field->textFromValue(held.outputs[o].inputMix[i]),
                     qPrintable(QStringLiteral("output %1 input %2 shows %3").arg(o).arg(i).arg(field->text())));
        }
    }
    const bool active = expected.system.mixerType != 0;
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("QBtn_MixerType"))->isChecked(), !active);
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("QBtn_MixerType_2"))->isChecked(), active);
}

void TestE2eMixInput::levelTypedAndStepped()
{
    UnitImage expected = s->unitImage();
    UserSession::markEdited(expected);
    runMatrix([&](MixInputDlg *dialog) {
        UserSession::type(levelField(dialog, 2, 3), QStringLiteral("40"), levelField(dialog, 5, 7));
        expected.live.outputs[2].inputMix[3] = 40;
        checkMatrix(dialog, expected);
        if (QTest::currentTestFailed())
            return;

        // One click on a step button: one step, down from a full level or up from an empty one.
        const uint8_t level = expected.live.outputs[4].inputMix[1];
        const bool down = level > 0;
        UserSession::click(cell(dialog, 4, 1)->findChild<QWidget *>(down ? "QBtn_Redu" : "QBtn_Add"));
        expected.live.outputs[4].inputMix[1] = uint8_t(down ? level - 1 : level + 1);
        QTRY_COMPARE(levelField(dialog, 4, 1)->value(), int(expected.live.outputs[4].inputMix[1]));
        checkMatrix(dialog, expected);
    });
}

// A switch fills every row with its speaker type's defaults, levels set by hand included; switching back
// brings the unit's rows back as the factory had them.
void TestE2eMixInput::mixerTypeSwitchedAndBack()
{
    UnitImage before = s->unitImage();
    QCOMPARE(int(before.system.mixerType), 0);
    UserSession::markEdited(before);
    runMatrix([&](MixInputDlg *dialog) {
        UserSession::type(levelField(dialog, 1, 0), QStringLiteral("35"), levelField(dialog, 5, 7));
        UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QBtn_MixerType_2")));
        QVERIFY(s->settle());
        UnitImage expected = before;
        expected.system.mixerType = 1;
        bool rowsChanged = false;
        for (int o = 0; o < MixInputDlg::outputCount; ++o) {
            const GroupData &held = s->unitImage().live;
            std::memcpy(expected.live.outputs[o].inputMix, held.outputs[o].inputMix, MixRouteWidget::inputCount);
            for (int i = 0; i < MixRouteWidget::inputCount; ++i) {
                const int level = held.outputs[o].inputMix[i];
                QVERIFY2(level == 0 || level == 100, qPrintable(QStringLiteral("output %1 input %2").arg(o).arg(i)));
                rowsChanged = rowsChanged || level != before.live.outputs[o].inputMix[i];
            }
        }
        QVERIFY(rowsChanged);
        checkMatrix(dialog, expected);
        if (QTest::currentTestFailed())
            return;

        UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QBtn_MixerType")));
        checkMatrix(dialog, before);
    });
}

ZVD_TEST_MAIN(TestE2eMixInput)
#include "tst_e2e_mixinput.moc"
