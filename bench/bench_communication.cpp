// The link's pace against its floor, with a simulated unit that answers at once: the connect read-out (the
// version read and 21 reads) should take at most 1.3 times 22 passes of 5 ms, and an idle link (status polls
// only) should keep the process under 2 % of one core.

#include "datacommunication.h"
#include "deviceimage.h"
#include "hidlink.h"
#include "protocoltiming.h"
#include "simulatedunit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace
{

constexpr int readOutTransactions = 22;
constexpr double readOutAllowance = 1.3;
constexpr double idleCoreLimit = 2.0; // percent of one core
constexpr int readOutRuns = 10;
constexpr int idleMs = 3000;

const QString unitPath = QStringLiteral("/dev/hidraw0");

// User plus system time of all threads, so the simulated unit's share counts too: 1 s and 250000
// us give 1250 ms.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// Opens the simulated unit and readies a session without starting the thread, so callers can
// connect signals and start their clock first. Returns null if the device does not open; otherwise
// the result goes to disconnectUnit.
DataCommunication *connectUnit()
{
    currentHidPath = unitPath;
    if (!openHidDevice())
        return nullptr;
    commEnabled = true;
    auto *comm = new DataCommunication;
    comm->beginSession();
    return comm;
}

void disconnectUnit(DataCommunication *comm)
{
    comm->stopThread();
    // The thread must have ended before its object is deleted and the device closed.
    comm->wait();
    delete comm;
    closeUsb();
}

// Milliseconds from the thread's start to the end of the read-out, or -1 when the link closed.
double timeReadOut()
{
    DataCommunication *comm = connectUnit();
    if (!comm)
        return -1;
    QEventLoop loop;
    // Three things end the loop: the read-out, a closed link or 10 s. Only the first sets done, so
    // the other two give -1.
    bool done = false;
    QObject::connect(comm, &DataCommunication::reDataOver, &loop, [&] {
        done = true;
        loop.quit();
    });
    QObject::connect(comm, &DataCommunication::USB_Closed, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    // Started after the connections are made, so no signal is missed; opening and closing the
    // device stay outside the measured time.
    comm->start();
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    disconnectUnit(comm);
    return done ? ms : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    resetModelToDefaults();

    SimulatedUnit unit;
    unit.addDevice(unitPath, QStringLiteral("1-1"));
    unit.processor().setAnswering(true);
    setHidBackend(&unit);

    // 22 passes of 5 ms make a floor of 110 ms and a limit of 143 ms.
    const double floorMs = readOutTransactions * protocolTiming.passPauseMs;
    const double limitMs = readOutAllowance * floorMs;
    QVector<double> runs;
    for (int i = 0; i < readOutRuns; ++i) {
        const double ms = timeReadOut();
        if (ms < 0) {
            std::printf("connect read-out failed: the link closed\n");
            return 1;
        }
        runs.append(ms);
    }
    std::sort(runs.begin(), runs.end());
    // Of ten sorted runs this is the sixth, the upper of the two middle ones.
    const double median = runs.at(runs.size() / 2);
    const double worst = runs.last();
    // The slowest run decides, not the median.
    const bool readOutOk = worst <= limitMs;
    std::printf("connect read-out (%d transactions), %d runs: median %.1f ms, worst %.1f ms; floor %.0f ms "
                "(%d x %d ms), limit %.0f ms (%.1f x floor): %s\n",
                readOutTransactions, readOutRuns, median, worst, floorMs, readOutTransactions,
                protocolTiming.passPauseMs, limitMs, readOutAllowance, readOutOk ? "met" : "NOT MET");

    DataCommunication *comm = connectUnit();
    if (!comm)
        return 1;
    int polls = 0;
    QObject::connect(comm, &DataCommunication::reLampDataOver, [&] { ++polls; });
    QEventLoop loop;
    QObject::connect(comm, &DataCommunication::reDataOver, &loop, &QEventLoop::quit);
    comm->start();
    loop.exec();
    // Drops polls counted during the read-out, so the rate covers the idle span alone.
    polls = 0;
    const double cpuBefore = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(idleMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double wallMs = clock.nsecsElapsed() / 1e6;
    // Divides by the measured time rather than idleMs: 30 ms of CPU time in 3000 ms is 1 %.
    const double percent = 100.0 * (processCpuMs() - cpuBefore) / wallMs;
    disconnectUnit(comm);
    const bool idleOk = percent < idleCoreLimit;
    std::printf("idle link: %.2f %% of one core over %.1f s (%.0f status polls/s); limit %.0f %%: %s\n", percent,
                wallMs / 1000.0, polls * 1000.0 / wallMs, idleCoreLimit, idleOk ? "met" : "NOT MET");

    // unit lives on this stack, so the backend pointer is cleared before it goes.
    setHidBackend(nullptr);
    return readOutOk && idleOk ? 0 : 1;
}
