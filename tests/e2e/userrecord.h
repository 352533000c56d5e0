#pragma once

// What the soak's random user made of the program beside the unit, written into the session's record
// (UserSession::user) from the user's own clicks and answers, never read back from the program:
// - the output configuration locked: its question answered yes;
// - left and right linked (which locks the configuration too): the link button clicked, its question confirmed,
//   in the direction the user chose there;
// - a delay-group mode: its button in the channel-settings dialog;
// - a curve shown or taken away: its legend entry;
// - every link dissolved and the configuration unlocked: the unlock or reset question answered yes, the link
//   button clicked while linked, a file loaded, a locked unit's data cleared from the password dialog. (A read-out
//   dissolves them as well; the session follows read-outs itself.)
// The current output and the current preset are not kept here: random clicks select outputs in more ways than a
// record could follow, and an EQ-type edit makes the set a custom one without a sign the user sees.

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QDialog;
class UserSession;

class UserRecord : public QObject
{
public:
    explicit UserRecord(UserSession &session);

    // The user answered a message (1 confirms).
    void answered(const QString &text, int answer);
    // A window the user is about to work in its own loop.
    void modalShown(QWidget *modal);
    // The file chooser gives the program a file to open; the program tells at once if it could not load it.
    void fileChosen() { loading = true; }
    // Before each action, and before a check: a file load that went through, buttons of windows opened since.
    void look();

private:
    void unlink();
    // Calls `clicked` on each click of the button, once hooked.
    template <typename Slot> void hook(QAbstractButton *button, Slot clicked);

    UserSession &s;
    QList<QPointer<QAbstractButton>> hooked;
    bool loading = false;       // a file chosen to open, not refused yet
    bool linkConfirmed = false; // the link question was confirmed during the link button's click
    int direction = 0;          // the direction chosen in the open link question
};
