#pragma once

// What the channel editor tests share: the factory state, a recording main window and the range warnings
// recorded instead of shown. Each test points the skin folders it needs at the default skin itself, since
// an image that is not found is part of what some of them check.

#include "deviceimage.h"
#include "modelstate.h"
#include "rangewarning.h"
#include "recordinghost.h"

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

struct ChannelFixture {
    RecordingHost host;
    // The text of every range warning since reset(), in order.
    QStringList warnings;

    // Call from init().
    void reset()
    {
        resetProcessState();
        host.clear();
        mainWindow = &host;
        warnings.clear();
        setRangeWarningHook([this](const QString &, const QString &text) { warnings << text; });
    }

    // Call from cleanup().
    void restore()
    {
        setRangeWarningHook(nullptr);
        mainWindow = nullptr;
        for (CH_OutRoute *&tile : host.tiles)
            tile = nullptr;
    }
};

// What a user would see wrong in a panel's arrangement: a part outside the panel or over another part. Empty when
// each part lies whole inside `panel` and apart from every other.
inline QString misplacedParts(const QWidget *panel, const QList<QWidget *> &parts)
{
    QStringList problems;
    const auto placeOf = [panel](const QWidget *part) { return QRect(part->mapTo(panel, QPoint()), part->size()); };
    for (int i = 0; i < parts.size(); ++i) {
        const QRect at = placeOf(parts[i]);
        if (!panel->rect().contains(at))
            problems << QStringLiteral("%1 lies outside the panel").arg(parts[i]->objectName());
        for (int j = 0; j < i; ++j) {
            if (at.intersects(placeOf(parts[j])))
                problems << QStringLiteral("%1 lies over %2").arg(parts[i]->objectName(), parts[j]->objectName());
        }
    }
    return problems.join(QLatin1String("; "));
}
