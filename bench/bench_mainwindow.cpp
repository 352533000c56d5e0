// What the user waits for after the splash: building and showing the main window, and the resident memory
// of the started program. Run with QT_QPA_PLATFORM=offscreen or on a desktop.

#include "deviceimage.h"
#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <cstdio>

namespace
{
// Resident set size of this process in MB, from /proc.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}
} // namespace

int main(int argc, char *argv[])
{
    // The settings store is not the user's.
    QStandardPaths::setTestModeEnabled(true);
    resetModelToDefaults();
    QApplication app(argc, argv);
    initApplication();

    QElapsedTimer clock;
    clock.start();
    VKR620 window;
    const qint64 builtMs = clock.elapsed();
    window.show();
    QCoreApplication::processEvents();
    const qint64 shownMs = clock.elapsed();

    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::printf("main window built: %lld ms\n", static_cast<long long>(builtMs));
    std::printf("main window built and shown: %lld ms (limit 300 ms)\n", static_cast<long long>(shownMs));
    std::printf("resident memory after start: %.1f MB (limit 120 MB)\n", residentMb());
    return 0;
}
