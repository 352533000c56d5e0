#pragma once

// Which of the program's link losses the user caused. Every loss of a link shows the program's link-lost notice;
// the soak's cable pull explains one, and so does the user's own link button (whose click shows the notice before
// its signal reaches the watch). Any other loss is the program's doing. With the cable in, the link may be down only
// while the link button keeps it down: a check may bring such a link up again, and the watch counts that.

#include <QObject>
#include <QString>
#include <functional>

class UserSession;

class LinkWatch : public QObject
{
public:
    LinkWatch(UserSession &session, std::function<void(const QString &)> note);

    // Pulls the cable with `unplug`: a loss shown meanwhile is the cable's.
    bool pull(const std::function<bool()> &unplug);
    // The cable is plugged in and the link brought up.
    void linked() { unlinkedByUser = false; }
    // From the message hook; `action`: the user's action count, for the failure message.
    void noticeShown(int action);
    // After each step: a link down with the cable in that the link button did not take down was dropped, even
    // without a notice.
    void look(bool plugged, int action);
    // With the cable in: brings a link the user's link button took down up again for a check. False, and the loss
    // noted, when the link is down and the button did not take it down.
    bool relinkForCheck(int action);

    // The first loss nothing explains; empty when there is none.
    QString dropped() const { return droppedLink; }
    // Losses since the last call.
    bool lostSinceLastAsked();
    QString summary() const;

private:
    void linkButtonClicked(bool link);

    UserSession &s;
    std::function<void(const QString &)> note;
    int losses = 0;
    int lossesAsked = 0;
    int byCable = 0;
    int byButton = 0;
    int relinks = 0;
    int lastLoss = -1;      // the message index of the last notice the cable did not explain
    int unexplainedAt = -1; // the message index of the notice behind droppedLink
    bool pulling = false;
    bool unlinkedByUser = false;
    QString droppedLink;
};
