#pragma once

// A user who does anything at random: clicks, drags, wheel steps, keys and typed numbers on whatever the active
// window offers, menus and dialogs included, with the cable pulled now and then and the language switched. Every
// few dozen actions, once the link has settled, the unit must hold what the program holds and the main window
// must show it. The firmware upgrade stays out: one run of it takes longer than the whole soak.
//
// Before the random actions the user takes a few known steps (soakchecks.cpp) that random ones seldom complete: a
// preset stored and another recalled, the output configuration locked, the unit locked with a password and
// unlocked, left and right linked, delay groups chosen; each is checked.
//
// ZVD_SOAK_SEED and ZVD_SOAK_ACTIONS choose the run; the seed is printed at the start, so a failing run can be
// replayed (the link's thread runs on its own clock, so a replay takes the same actions, not always the same
// interleaving with the unit's replies). The run fails unless it took every action and checkpoint it was asked
// for, when no checkpoint met a locked unit or compared a stored preset's outputs, and when a link goes down that
// neither the cable nor the user's link button took down. The soak's own code is split in two: the user's hands
// and answers in tst_e2e_soak.cpp, the known steps and the checks in soakchecks.cpp.

#include "heldclicks.h"
#include "linkwatch.h"
#include "storedpresetwatch.h"
#include "userrecord.h"
#include "usersession.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <random>

class QFileDialog;

class TestE2eSoak : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void randomUseKeepsUnitProgramAndScreenAgreeing();

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    bool chance(int percent) { return pick(100) < percent; }
    void note(const QString &action);

    // One random action on the window.
    void act(QWidget *window);
    QWidget *chooseWindow();
    QList<QWidget *> targets(QWidget *window) const;
    void clickAt(QWidget *window, QPoint at, Qt::MouseButton button, bool twice);
    // A left click on the middle of the widget.
    void clickOn(QWidget *widget);
    void dragOn(QWidget *window, QWidget *target);
    void wheelOn(QWidget *window, QWidget *target);
    void pressKey(QWidget *window);
    void typeNumber(QWidget *field);
    void switchLanguage();
    void clickTitleButton();
    void pullOrPlugCable();

    // Answers every menu and dialog the program runs in a loop of its own: a few actions in it, then it is left.
    void answerModals();
    void answerModal(QWidget *modal);
    QString checkOpenDialog(QWidget *modal);
    void followRecord(const UnitImage &unitHolds);
    void enterPassword(QWidget *modal);
    void answerMenu(QWidget *popup);
    void watchOverlay(LoadDisplayDlg *overlay);
    QString chooseFile(QFileDialog &dialog);

    // ---- the known steps and the checks (soakchecks.cpp)
    void knownSteps();
    void answerKnown(QWidget *modal);
    // Opens the stored-presets dialog with the panel's button, clicks the preset's button and closes the dialog.
    void usePreset(const char *panelButton, int preset);
    // Opens the password dialog with the lock button; the known steps confirm the known password there, which
    // locks an unlocked unit and unlocks one it locked.
    void passwordDialog();
    bool linkUp();
    // Why the link has not settled yet: nothing when it has.
    QString unsettled() const;
    void checkPoint();
    QString replay() const;

    std::unique_ptr<UserSession> s;
    QTemporaryDir folder;
    std::mt19937 random;
    quint32 seed = 0;
    int actions = 0;
    int done = 0;
    int depth = 0; // dialogs open under the one being worked
    bool plugged = false;
    bool wantLanguage = false;
    bool known = false;       // the known steps are being taken: every question is confirmed
    bool presetKnown = false; // no random step since the known steps made a stored preset current
    QString overlayStuck;
    int overlayShowings = 0;
    QList<QWidget *> answering; // modal windows whose answer is running, innermost last
    QStringList trail;          // the last actions, for the failure message
    int checksDue = 0;
    int checksDone = 0;
    int lastCheckAt = -1;         // the action count at the last finished checkpoint
    int lockedChecks = 0;         // checkpoints that found the unit locked
    int storedOutputsChecked = 0; // stored-preset outputs compared, over all checkpoints
    int dialogChecks = 0;         // modal dialogs held to the oracle before they were closed
    std::unique_ptr<StoredPresetWatch> presets;
    std::unique_ptr<LinkWatch> links;
    std::unique_ptr<UserRecord> record;
    HeldClicks held;
};
