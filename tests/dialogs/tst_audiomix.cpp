/*
 * Drives the auxiliary-mixing dialog through its named child widgets and checks what reaches
 * sysData, the recording host and the dialog's signals. The dialog reads sysData while it is
 * constructed, so each test sets the bytes it cares about first. From there two paths are
 * followed: a chosen source waits in the dialog until OK, whereas a committed attenuation goes
 * straight into sysData. The shared fixture restores the factory state before each test and
 * records range warnings, and cleanup() takes its hooks out again.
 */
#include "audiomix.h"
#include "dialogfixture.h"
#include "leavefield.h"
#include "numlabel.h"
#include "numspin.h"
#include "rangewarning.h"
#include "testmain.h"
#include "unitbinding.h"
#include "unitchange.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

// The auxiliary-mixing dialog: its radios, caption colours, OK, and the live attenuation.
class TestAudioMix : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loading_data();
    void loading();
    void endings_data();
    void endings();
    void attenuationIsLiveAndKeptByCancel();
    void outOfRangeAttenuationWarns();
    void languageSwitchKeepsTheChoice();
    void sourceRowsStandEvenly();
    void nothingReachesAUnitTheDialogWasNotOpenedFor_data();
    void nothingReachesAUnitTheDialogWasNotOpenedFor();

private:
    DialogFixture fixture;
};

namespace
{
// Both arrays list the rows from top to bottom in the same order. colours() builds its letters in
// that order, and sourceRowsStandEvenly() pairs caption and radio by index, so a change to one
// array needs the same change in the other.
const char *const captions[] = {"AudioMix_hilevel_text", "AudioMix_ble_text", "AudioMix_aux_text", "AudioMix_Off_text"};
const char *const radios[] = {"QRadio_Hilevel", "QRadio_BLE", "QRadio_AUX", "QRadio_OFF"};

// The caption colours top to bottom, one letter each: r red, b blue, g grey.
QString colours(QWidget &dialog)
{
    QString letters;
    for (const char *name : captions) {
        // The style sheet is compared as a whole string, so a colour written in another form shows
        // up as "?" in the failing comparison.
        const QString sheet = dialog.findChild<NumLabel *>(QLatin1String(name))->styleSheet();
        letters += sheet == QLatin1String("color:#f00")      ? QLatin1Char('r')
                   : sheet == QLatin1String("color:#3aa3f5") ? QLatin1Char('b')
                   : sheet == QLatin1String("color:#999faa") ? QLatin1Char('g')
                                                             : QLatin1Char('?');
    }
    return letters;
}

QString checkedRadio(QWidget &dialog)
{
    // An empty result means that no radio is checked, as with an unknown stored code.
    for (const char *name : radios) {
        if (dialog.findChild<QRadioButton *>(QLatin1String(name))->isChecked())
            return QLatin1String(name);
    }
    return QString();
}

NumSpin *attenuation(QWidget &dialog)
{
    return dialog.findChild<NumSpin *>(QStringLiteral("QSp_GainWeeken"));
}

void enterAttenuation(QWidget &dialog, const QString &text)
{
    // Typing and committing are joined here for the plain cases. The unit-change test needs the
    // unit to change between the two, so it calls them separately.
    typeOver(attenuation(dialog), text);
    attenuation(dialog)->commitText();
}
} // namespace

void TestAudioMix::init()
{
    // The warning hook goes in before any dialog exists, because a bad stored level already warns
    // during construction.
    fixture.reset();
    fixture.recordWarnings();
}

void TestAudioMix::cleanup()
{
    fixture.restore();
}

void TestAudioMix::loading_data()
{
    QTest::addColumn<int>("mainCode");
    QTest::addColumn<int>("auxCode");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("captionColours");

    // The chosen row is blue, or red when it is the same source as the main one; the others stay
    // grey. Codes 1, 2 and 3 stand for the first three rows and 255 for off.
    QTest::newRow("factory: off is blue") << 1 << 255 << "QRadio_OFF"
                                          << "gggb";
    QTest::newRow("Bluetooth beside high level") << 1 << 2 << "QRadio_BLE"
                                                 << "gbgg";
    QTest::newRow("low level beside low level is red") << 3 << 3 << "QRadio_AUX"
                                                       << "ggrg";
    QTest::newRow("high level beside high level is red") << 1 << 1 << "QRadio_Hilevel"
                                                         << "rggg";
    QTest::newRow("unknown code 0: no radio, all grey") << 1 << 0 << ""
                                                        << "gggg";
}

void TestAudioMix::loading()
{
    QFETCH(int, mainCode);
    QFETCH(int, auxCode);
    QFETCH(QString, checked);
    QFETCH(QString, captionColours);

    // Both bytes must be in place before the constructor runs, since it is what loads them.
    sysData.mainSource = uint8_t(mainCode);
    sysData.auxSource = uint8_t(auxCode);
    AudioMix dialog;
    QCOMPARE(checkedRadio(dialog), checked);
    QCOMPARE(colours(dialog), captionColours);
    // An unknown code is kept as the choice although no radio shows it, so opening the dialog
    // doesn't turn 0 into something else.
    QCOMPARE(dialog.chosenCode(), auxCode);
    QCOMPARE(dialog.size(), QSize(316, 309));
    QVERIFY(fixture.host.calls.isEmpty());
}

void TestAudioMix::endings_data()
{
    QTest::addColumn<int>("mainCode");
    QTest::addColumn<int>("auxCode");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("coloursBeforeEnd");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("committed");

    QTest::newRow("OK stores Bluetooth") << 1 << 255 << "QRadio_BLE"
                                         << "QB_next"
                                         << "gbgg" << 2 << true;
    // Red is only a warning: OK stores the same source for both all the same.
    QTest::newRow("OK stores a conflict all the same") << 3 << 255 << "QRadio_AUX"
                                                       << "QB_next"
                                                       << "ggrg" << 3 << true;
    QTest::newRow("OK stores off") << 1 << 2 << "QRadio_OFF"
                                   << "QB_next"
                                   << "gggb" << 255 << true;
    // Clicking the source that is already stored must cause no write, no signal and no call to the
    // host.
    QTest::newRow("OK without a change stores nothing") << 1 << 2 << "QRadio_BLE"
                                                        << "QB_next"
                                                        << "gbgg" << 2 << false;
    QTest::newRow("OK on unknown code without a click") << 1 << 0 << ""
                                                        << "QB_next"
                                                        << "gggg" << 0 << false;
    QTest::newRow("Cancel after a click") << 1 << 255 << "QRadio_BLE"
                                          << "QB_cancel"
                                          << "gbgg" << 255 << false;
    QTest::newRow("close after a click") << 1 << 255 << "QRadio_Hilevel"
                                         << "QB_CloseDlg"
                                         << "rggg" << 255 << false;
}

void TestAudioMix::endings()
{
    QFETCH(int, mainCode);
    QFETCH(int, auxCode);
    QFETCH(QString, radio);
    QFETCH(QString, ending);
    QFETCH(QString, coloursBeforeEnd);
    QFETCH(int, expected);
    QFETCH(bool, committed);

    sysData.mainSource = uint8_t(mainCode);
    sysData.auxSource = uint8_t(auxCode);
    AudioMix dialog;
    // The dialog has to be visible first, or the check at the end that it is hidden would prove
    // nothing.
    dialog.show();
    QSignalSpy changed(&dialog, &AudioMix::mixChanged);
    QSignalSpy closed(&dialog, &AudioMix::closeDlg);
    if (!radio.isEmpty())
        QTest::mouseClick(dialog.findChild<QRadioButton *>(radio), Qt::LeftButton);
    // The colours follow the click at once, before anything is stored.
    QCOMPARE(colours(dialog), coloursBeforeEnd);
    QTest::mouseClick(dialog.findChild<QPushButton *>(ending), Qt::LeftButton);

    QCOMPARE(int(sysData.auxSource), expected);
    QCOMPARE(changed.count(), committed ? 1 : 0);
    // Only a real change asks the host to hold back status updates. The way the dialog ends makes
    // no difference to closeDlg, which comes once in every row.
    QCOMPARE(fixture.host.calls, committed ? QStringList{QStringLiteral("suppressStatusUpdates(800)")} : QStringList());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!dialog.isVisible());
}

// Shown as 100 - stored with "%"; an entered value is stored at once, without OK and without a hold.
void TestAudioMix::attenuationIsLiveAndKeptByCancel()
{
    sysData.mainAttenuation = 100;
    AudioMix dialog;
    QCOMPARE(attenuation(dialog)->text(), QStringLiteral("0%"));
    // The field shows 100 minus the stored byte: entering 30 stores 70, and one step up shows 31
    // and stores 69.
    enterAttenuation(dialog, QStringLiteral("30"));
    QCOMPARE(int(sysData.mainAttenuation), 70);
    attenuation(dialog)->increment();
    QCOMPARE(int(sysData.mainAttenuation), 69);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("QB_cancel")), Qt::LeftButton);
    // Cancel drops a pending source but doesn't take the attenuation back.
    QCOMPARE(int(sysData.mainAttenuation), 69);
    QVERIFY(fixture.host.calls.isEmpty());

    sysData.mainAttenuation = 0;
    // Loading again into the open dialog must show the new level without writing it back, hence
    // the check that the byte is still 0.
    dialog.loadAuxSource();
    QCOMPARE(attenuation(dialog)->text(), QStringLiteral("100%"));
    QCOMPARE(int(sysData.mainAttenuation), 0);
}

// A level above 100 from the unit or a file warns through the spin box; the byte waits for a real entry.
void TestAudioMix::outOfRangeAttenuationWarns()
{
    // 100 - 130 is -30, below what the field can show. It shows 0% instead, and the byte keeps
    // 130, so merely opening the dialog changes nothing.
    sysData.mainAttenuation = 130;
    AudioMix dialog;
    QCOMPARE(fixture.warnings.size(), 1);
    QVERIFY(fixture.warnings.first().contains(QStringLiteral("130")));
    QCOMPARE(attenuation(dialog)->text(), QStringLiteral("0%"));
    QCOMPARE(int(sysData.mainAttenuation), 130);
    enterAttenuation(dialog, QStringLiteral("5"));
    // The next committed entry replaces the bad level: 100 - 5 = 95.
    QCOMPARE(int(sysData.mainAttenuation), 95);
}

void TestAudioMix::languageSwitchKeepsTheChoice()
{
    // With the main source at 2 as well, choosing Bluetooth gives a red caption, so the test can
    // tell whether the conflict colour survives the new texts.
    sysData.mainSource = 2;
    AudioMix dialog;
    QTest::mouseClick(dialog.findChild<QRadioButton *>(QStringLiteral("QRadio_BLE")), Qt::LeftButton);
    // This fails at once if the translation didn't load, rather than later on some text.
    QVERIFY(fixture.installEnglish());
    dialog.retranslate();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Mix  source selection"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("QLabel_MainGainWeeken"))->text(),
             QStringLiteral("Main source attenuation"));
    QCOMPARE(dialog.findChild<NumLabel *>(QStringLiteral("AudioMix_Off_text"))->text(), QStringLiteral("OFF"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("QB_cancel"))->text(), QStringLiteral("Cancel"));
    // The choice hasn't been confirmed with OK, so sysData still holds the old source; a
    // retranslation that reloaded from there would lose it.
    QCOMPARE(dialog.chosenCode(), 2);
    QCOMPARE(checkedRadio(dialog), QStringLiteral("QRadio_BLE"));
    QCOMPARE(colours(dialog), QStringLiteral("grgg"));
}

// Captions in line with the attenuation label, each on its radio's centre line, the rows at one pitch.
void TestAudioMix::sourceRowsStandEvenly()
{
    AudioMix dialog;
    const int left = dialog.findChild<QLabel *>(QStringLiteral("QLabel_MainGainWeeken"))->x();
    QList<int> centres;
    for (int row = 0; row < 4; ++row) {
        const QRect caption = dialog.findChild<NumLabel *>(QLatin1String(captions[row]))->geometry();
        const QRect radio = dialog.findChild<QRadioButton *>(QLatin1String(radios[row]))->geometry();
        QCOMPARE(caption.left(), left);
        // One pixel of difference is allowed because QRect::center() works in whole pixels and
        // heights may be odd or even.
        QVERIFY2(qAbs(caption.center().y() - radio.center().y()) <= 1, captions[row]);
        centres << radio.center().y();
    }
    // The gap between the first two rows is the measure, and the two gaps below it must match it
    // exactly.
    for (int row = 2; row < 4; ++row)
        QCOMPARE(centres[row] - centres[row - 1], centres[1] - centres[0]);
}

void TestAudioMix::nothingReachesAUnitTheDialogWasNotOpenedFor_data()
{
    addWorksLockedRows();
}

// A source chosen, or an attenuation typed, for one unit: after the unit went or was replaced neither reaches the
// unit now on the link, and the dialog ends as every way out does. The mixing works on a locked unit: found locked,
// the dialog stays and both go through.
void TestAudioMix::nothingReachesAUnitTheDialogWasNotOpenedFor()
{
    // The row names the change, says whether the check for lapsed dialogs runs after it, and
    // whether the edits may still go through.
    QFETCH(UnitChange, change);
    QFETCH(bool, endRuns);
    QFETCH(bool, acts);

    commEnabled = true;
    // Both start values differ from what the edits would store, 2 and 70, so a write that slips
    // through is seen.
    sysData.auxSource = 255;
    sysData.mainAttenuation = 100;
    AudioMix dialog;
    dialog.show();
    QSignalSpy changed(&dialog, &AudioMix::mixChanged);
    QSignalSpy closed(&dialog, &AudioMix::closeDlg);
    QTest::mouseClick(dialog.findChild<QRadioButton *>(QStringLiteral("QRadio_BLE")), Qt::LeftButton);
    // The text is typed but not committed yet; the unit changes while the edit is still open.
    typeOver(attenuation(dialog), QStringLiteral("30"));

    LinkedUnit::change(change);
    if (endRuns)
        UnitBinding::endLapsed();
    // A lapsed dialog goes away only when endLapsed() runs. In rows without it the dialog is still
    // open, and the commit and the OK click below have to be refused by the dialog itself.
    QCOMPARE(dialog.isVisible(), acts || !endRuns);
    // What the field shows is committed as it loses the focus, to the OK button.
    attenuation(dialog)->commitText();
    // A dialog that has already been ended has no OK button left to press.
    if (dialog.isVisible())
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("QB_next")), Qt::LeftButton);

    QCOMPARE(int(sysData.auxSource), acts ? 2 : 255);
    QCOMPARE(int(sysData.mainAttenuation), acts ? 70 : 100);
    QCOMPARE(changed.count(), acts ? 1 : 0);
    QCOMPARE(fixture.host.calls.isEmpty(), !acts);
    QVERIFY(!dialog.isVisible());
    // Whether endLapsed() or the OK button ended the dialog, closeDlg must come exactly once.
    QCOMPARE(closed.count(), 1);
}

ZVD_TEST_MAIN(TestAudioMix)
#include "tst_audiomix.moc"
