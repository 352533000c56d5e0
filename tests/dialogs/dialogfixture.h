#pragma once

// What the dialog tests share: the recording main window, the factory state, the English translation on
// demand and a key filter that swallows Return, Enter and Escape as the main window's does.

#include "deviceimage.h"
#include "modelstate.h"
#include "recordinghost.h"
#include "skinfolders.h"
#include "zvdresources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTranslator>

class KeySwallower : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    }
};

struct DialogFixture {
    RecordingHost host;
    QTranslator english;
    bool englishInstalled = false;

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
        registerResources();
        englishInstalled =
            english.load(QStringLiteral(":/Language/QT_English.qm")) && QCoreApplication::installTranslator(&english);
        return englishInstalled;
    }
    // Call from cleanup().
    void restore()
    {
        if (englishInstalled)
            QCoreApplication::removeTranslator(&english);
        englishInstalled = false;
        mainWindow = nullptr;
    }
};
