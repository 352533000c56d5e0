/*
 * Sorts each link-lost notice by its cause, using the order of events. A notice during pull()
 * belongs to the cable; any other counts as unexplained until the link button's signal arrives
 * with that notice still the newest message. look() also catches a link that is down without a
 * notice. The first unexplained loss stays in droppedLink and makes relinkForCheck() refuse.
 */
#include "linkwatch.h"

#include "usersession.h"

LinkWatch::LinkWatch(UserSession &session, std::function<void(const QString &)> note)
    : s(session), note(std::move(note))
{
    connect(s.window->findChild<InputSourceDlg *>(), &InputSourceDlg::usbClick, this,
            [this](bool link) { linkButtonClicked(link); });
}

bool LinkWatch::pull(const std::function<bool()> &unplug)
{
    pulling = true;
    const bool down = unplug();
    pulling = false;
    return down;
}

void LinkWatch::noticeShown(int action)
{
    // The message must already be in the list, since its index identifies the loss.
    if (s.messages.last().icon != MsgIconLinkLost)
        return;
    ++losses;
    if (pulling) {
        ++byCable;
        return;
    }
    lastLoss = s.messages.size() - 1;
    if (droppedLink.isEmpty()) {
        note(QStringLiteral("link lost"));
        droppedLink = QStringLiteral("the link went down at action %1 with the cable in; ").arg(action);
        unexplainedAt = lastLoss;
    }
}

// Runs after the program has taken its link down or up for the click.
void LinkWatch::linkButtonClicked(bool link)
{
    note(link ? QStringLiteral("link button: link") : QStringLiteral("link button: unlink"));
    unlinkedByUser = !commEnabled;
    if (link || lastLoss != s.messages.size() - 1)
        return;
    ++byButton;
    lastLoss = -1;
    // Withdraws the failure only if this very notice raised it: with an earlier loss at message 2
    // and the button's at 4, droppedLink stays.
    if (unexplainedAt == s.messages.size() - 1)
        droppedLink.clear();
}

void LinkWatch::look(bool plugged, int action)
{
    if (plugged && !commEnabled && !unlinkedByUser && droppedLink.isEmpty())
        droppedLink =
            QStringLiteral("the link is down at action %1 with the cable in, and no link button took it down; ")
                .arg(action);
}

bool LinkWatch::relinkForCheck(int action)
{
    look(true, action);
    if (!droppedLink.isEmpty())
        return false;
    if (commEnabled)
        return true;
    ++relinks;
    note(QStringLiteral("link brought up again for the check"));
    unlinkedByUser = false;
    // True means only that the link was asked for; the caller waits for commEnabled.
    emit s.monitor->deviceArrived(UserSession::unitPath);
    return true;
}

bool LinkWatch::lostSinceLastAsked()
{
    const bool lost = losses != lossesAsked;
    lossesAsked = losses;
    return lost;
}

QString LinkWatch::summary() const
{
    return QStringLiteral("links lost %1 (cable %2, link button %3), brought up again for a check %4")
        .arg(losses)
        .arg(byCable)
        .arg(byButton)
        .arg(relinks);
}
