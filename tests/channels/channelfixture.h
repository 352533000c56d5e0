#pragma once

// What the channel editor tests share: the factory state, a recording main window and the range warnings
// recorded instead of shown. Each test points the skin folders it needs at the default skin itself, since
// an image that is not found is part of what some of them check.

#include "deviceimage.h"
#include "modelstate.h"
#include "rangewarning.h"
#include "recordinghost.h"

#include <QStringList>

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
