#include "deviceimage.h"
#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QSplashScreen>

int main(int argc, char *argv[])
{
    resetModelToDefaults();
    // The window moves itself, which only X11 allows: under Wayland the program runs through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    initApplication();
    QSplashScreen *splash = showSplash();
    startupPause(startupPauseMs);

    VKR620 window;
    launchMainWindow(window);
    splash->finish(&window);
    splash->deleteLater();
    return app.exec();
}
