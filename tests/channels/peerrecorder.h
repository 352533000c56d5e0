#pragma once

// Stand-ins for the channel-settings dialog and the speaker map as the main window's editors reach them
// through delayDlgInstance and speakerFormInstance: each records the calls it gets, one text per call.

#include <QObject>
#include <QStringList>

class PeerRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList calls;

public slots:
    void refreshPanel(int route) { calls << QStringLiteral("refreshPanel(%1)").arg(route); }
    void refreshMuteIcons() { calls << QStringLiteral("refreshMuteIcons()"); }
    void setRouteDelaySpin(int route) { calls << QStringLiteral("setRouteDelaySpin(%1)").arg(route); }
    void updateArrow() { calls << QStringLiteral("updateArrow()"); }
};
