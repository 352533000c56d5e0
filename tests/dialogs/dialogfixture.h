#pragma once

// What the dialog tests share: the recording main window, the factory state, the English translation on
// demand, message boxes and range warnings recorded on demand and a key filter that swallows Return, Enter and Escape
// as the main window's does.

#include "deviceimage.h"
#include "englishtexts.h"
#include "keyswallower.h"
#include "modelstate.h"
#include "msgbox.h"
#include "rangewarning.h"
#include "recordinghost.h"
#include "skinfolders.h"
#include "zvdresources.h"

#include <QApplication>
#include <optional>

struct DialogFixture {
    RecordingHost host;
    std::optional<EnglishTexts> english;
    // The text and the icon of every message box since recordMessages(), in order.
    QStringList messages;
    QList<int> icons;
    bool recordingMessages = false;
    // The text of every range warning since recordWarnings(), in order.
    QStringList warnings;
    bool recordingWarnings = false;

    // Call from init(): the factory state with the recording host as the main window.
    void reset()
    {
        resetProcessState();
        mainWindow = &host;
        host.clear();
    }
    // The default skin's image folders, as the skin loader sets them, without its style sheet.
    void useDefaultSkin()
    {
        registerResources();
        skinRoot = QStringLiteral(":/Theme/Default/");
        skinPublicDir = skinRoot + QStringLiteral("Public/");
        skinOutputDir = skinRoot + QStringLiteral("Output/");
        skinButtonDir = skinRoot + QStringLiteral("Button/");
    }
    bool installEnglish()
    {
        english.emplace();
        return english->loaded;
    }
    // Records every message box instead of showing it; each one answers `answer`.
    void recordMessages(int answer)
    {
        messages.clear();
        icons.clear();
        setMsgBoxHook([this, answer](const QString &text, int icon, int, int) {
            messages << text;
            icons << icon;
            return answer;
        });
        recordingMessages = true;
    }
    // Records every range warning instead of showing it.
    void recordWarnings()
    {
        warnings.clear();
        setRangeWarningHook([this](const QString &, const QString &text) { warnings << text; });
        recordingWarnings = true;
    }
    // Call from cleanup().
    void restore()
    {
        if (recordingWarnings)
            setRangeWarningHook(nullptr);
        recordingWarnings = false;
        if (recordingMessages)
            setMsgBoxHook(nullptr);
        recordingMessages = false;
        english.reset();
        mainWindow = nullptr;
    }
};
