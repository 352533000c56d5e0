#pragma once

// The whole main window on a simulated unit, with every message recorded instead of shown. Waits of the
// protocol are shortened so the upgrade's loader restart and reply waits pass in milliseconds. Built as a
// Program, the application is set up and the window launched the way main() does it (splash and pause left
// out), and the program's own device backend and message box then give way to the simulated unit and the
// recording.

#include "datacommunication.h"
#include "deviceimage.h"
#include "devicemonitor.h"
#include "hidlink.h"
#include "mainwindow.h"
#include "modelstate.h"
#include "msgbox.h"
#include "protocoltiming.h"
#include "rangewarning.h"
#include "recordedmessage.h"
#include "simulatedunit.h"
#include "skin.h"
#include "startup.h"
#include "zvdresources.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>

class LinkedWindow
{
public:
    static inline const QString unitPath = QStringLiteral("/dev/hidraw3");
    static inline const QString unitLocation = QStringLiteral("2-1");

    enum class Build { Window, Program };

    explicit LinkedWindow(Build build = Build::Window)
    {
        resetProcessState();
        protocolTiming.reportTimeoutMs = 400;
        protocolTiming.transactionLimitMs = 400;
        protocolTiming.upgradeWaitStepMs = 40;
        protocolTiming.connectBurstMs = 40;
        protocolTiming.loaderRestartMs = 300;
        protocolTiming.upgradeIdleMs = 5;
        protocolTiming.upgradeOpenDelayMs = 100;
        // Far beyond every wait above: only a run that really stalls meets it.
        protocolTiming.upgradeSilenceMs = 5000;
        unit = std::make_unique<SimulatedUnit>();
        // The unit holds what a unit fresh from the factory holds, so every panel can show it.
        SimulatedProcessor &processor = unit->processor();
        processor.setLiveSet(liveGroup);
        for (int p = 1; p <= 6; ++p)
            processor.setPreset(p, *userPreset(p));
        processor.setSystemBlock(sysData);
        processor.setAnswering(true);
        if (build == Build::Program)
            initApplication();
        setRangeWarningHook([this](const QString &, const QString &text) { rangeWarnings.append(text); });
        setHidBackend(unit.get());
        setMsgBoxHook([this](const QString &text, int icon, int buttons, int timeoutMs) {
            messages.append({text, icon, buttons, timeoutMs});
            return onMessage ? onMessage(text) : 0;
        });
        registerResources();
        loadSkin(skinIndex);
        window = std::make_unique<VKR620>();
        if (build == Build::Program)
            launchMainWindow(*window);
        monitor = window->findChild<DeviceMonitor *>();
    }

    ~LinkedWindow()
    {
        window.reset();
        setMsgBoxHook(nullptr);
        setRangeWarningHook(nullptr);
        setHidBackend(nullptr);
        unit.reset();
        protocolTiming = ProtocolTiming();
    }

    void addUnit() { unit->addDevice(unitPath, unitLocation); }

    // The unit's status report: the sources as the program holds them (bytes 0 and 1), this master volume
    // (bytes 8 and 9) and this sound switch (byte 14).
    void reportStatus(int volume, int soundOn)
    {
        SimulatedProcessor &processor = unit->processor();
        QByteArray status = processor.statusBytes();
        status[0] = char(sysData.mainSource);
        status[1] = char(sysData.auxSource);
        status[8] = char(volume & 0xff);
        status[9] = char(volume >> 8);
        status[14] = char(soundOn);
        processor.setStatusBytes(status);
    }

    // Connects through the USB button and waits until the read-out has reached every panel.
    bool connectAndReadOut()
    {
        window->SLOT_LinkUSB_Func(true);
        return QTest::qWaitFor([this] { return effectName().startsWith(QStringLiteral("当前音效：")); }, 5000);
    }

    QString effectName() const { return window->findChild<QLabel *>(QStringLiteral("QLabel_CurEffName"))->text(); }

    template <typename Window> static Window *topLevel()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<Window *>(widget))
                return window;
        }
        return nullptr;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const RecordedMessage &message : messages)
            texts.append(message.text);
        return texts;
    }

    std::unique_ptr<SimulatedUnit> unit;
    std::unique_ptr<VKR620> window;
    DeviceMonitor *monitor = nullptr;
    QList<RecordedMessage> messages;
    QStringList rangeWarnings;
    // Answers a message (1 confirms); without it every message answers 0.
    std::function<int(const QString &)> onMessage;
};
