#pragma once

// A main window built as the program builds it, with no unit attached and every message box answered by a
// script and recorded.

#include "ch_outroute.h"
#include "deviceimage.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "modelstate.h"
#include "msgbox.h"
#include "mypushbutton.h"
#include "recordedmessage.h"
#include "skin.h"
#include "zvdresources.h"

#include <QLabel>
#include <QList>
#include <QtTest>
#include <initializer_list>
#include <memory>

class MainWindowFixture
{
public:
    MainWindowFixture()
    {
        resetProcessState();
        loadSkin(0);
        setMsgBoxHook([this](const QString &text, int icon, int buttons, int timeoutMs) {
            shown.append({text, icon, buttons, timeoutMs});
            return answers.isEmpty() ? 0 : answers.takeFirst();
        });
        window = std::make_unique<VKR620>();
        window->resize(1280, 730);
    }
    ~MainWindowFixture()
    {
        window.reset();
        setMsgBoxHook(nullptr);
    }

    template <typename T> T *child(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }
    myPushButton *button(const char *name) const { return child<myPushButton>(name); }
    bool tileHighlighted(int output) const
    {
        const auto *label = window->channelTile(output)->findChild<QLabel *>(QStringLiteral("QLabel_CH_Btn"));
        return label->styleSheet().contains(QStringLiteral("#3894ef"));
    }
    QList<int> highlightedTiles() const
    {
        QList<int> outputs;
        for (int output = 0; output < 8; ++output) {
            if (tileHighlighted(output))
                outputs.append(output);
        }
        return outputs;
    }

    QList<int> answers; // one per message box, in order; 0 when the script has run out
    QList<RecordedMessage> shown;
    ModalAnswerer dialogs; // answers the dialogs the window runs with exec()
    std::unique_ptr<VKR620> window;
};

// The speaker types of the outputs from the first on.
inline void setTypes(std::initializer_list<int> types)
{
    int output = 0;
    for (int type : types)
        sysData.speakerTypes[output++] = uint8_t(type);
}

// Outputs a and b share one EQ link group led by a.
inline void linkOutputs(int a, int b)
{
    linkIds[1 + b] = linkIds[1 + a];
}
