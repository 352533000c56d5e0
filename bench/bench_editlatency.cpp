// Edit latency: from a value change on screen (a typed EQ gain, one step of a drag in the EQ graph) until its
// write frame leaves for the unit, with the whole main window on a simulated unit that answers at once. Goal:
// median at most 20 ms (the link passes every 5 ms). The frame is seen when the unit's side of the link takes
// it; the window's own event loop watches for it, so the figure includes the program's event handling.

#include "ccfstatic.h"
#include "eqfilter.h"
#include "usersession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace
{
constexpr double goalMs = 20.0;
constexpr int edits = 40;
constexpr int timeLimitMs = 2000;

// Milliseconds until the unit has taken a write of this output's band, or -1 after the time limit.
double untilBandWritten(UserSession &session, const QElapsedTimer &clock, int output, int band, int framesBefore)
{
    SimulatedProcessor &unit = session.unit->processor();
    while (clock.elapsed() < timeLimitMs) {
        if (unit.receivedCount() > framesBefore) {
            const QList<QByteArray> frames = unit.receivedFrames();
            for (int i = framesBefore; i < frames.size(); ++i) {
                const auto *f = reinterpret_cast<const uint8_t *>(frames.at(i).constData());
                if (frames.at(i).size() > 9 && f[4] == 0xA1 && f[7] == 4 && f[8] == output && f[9] == band)
                    return clock.nsecsElapsed() / 1e6;
            }
        }
        QCoreApplication::processEvents();
    }
    return -1;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

void report(const char *what, const QVector<double> &runs)
{
    const double m = median(runs);
    const double worst = runs.isEmpty() ? -1 : *std::max_element(runs.begin(), runs.end());
    std::printf("%s, %d edits: median %.1f ms, worst %.1f ms; goal: median at most %.0f ms: %s\n", what,
                int(runs.size()), m, worst, goalMs, m >= 0 && m <= goalMs ? "met" : "NOT MET");
}

// Types gains into a band's field; each commit is the click into the next band's field.
QVector<double> typedGains(UserSession &session)
{
    constexpr int band = 9;
    QVector<double> runs;
    NumSpin *field = session.find<NumSpin>(QStringLiteral("QSpin_EQDB"), session.eqColumn(band));
    QWidget *elsewhere = session.find<NumSpin>(QStringLiteral("QSpin_EQDB"), session.eqColumn(band + 1));
    for (int i = 0; i < edits; ++i) {
        session.settle();
        UserSession::click(field);
        field->selectAll();
        QTest::keyClicks(field, QString::number(i % 2 == 0 ? 3 : -3));
        const int framesBefore = session.unit->processor().receivedCount();
        QElapsedTimer clock;
        clock.start();
        UserSession::click(elsewhere);
        const double ms = untilBandWritten(session, clock, currentOutput, band, framesBefore);
        if (ms < 0)
            break;
        runs.append(ms);
    }
    return runs;
}

// Holds a band's marker and moves it up and down, five steps each way.
QVector<double> dragSteps(UserSession &session)
{
    constexpr int band = 14;
    QVector<double> runs;
    auto *graph = session.find<CCFStatic>(QStringLiteral("QOutputEQ_Map"));
    QPoint at = graph->model().nodeRects[band].center().toPoint();
    // Gains follow the pointer in whole dB: each step moves a little more than one.
    const int step = graph->model().plotHeight / 24 + 2;
    UserSession::move(graph, at, false);
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, at);
    for (int i = 0; i < edits; ++i) {
        session.settle();
        at += QPoint(0, (i / 5) % 2 == 0 ? -step : step);
        const int framesBefore = session.unit->processor().receivedCount();
        QElapsedTimer clock;
        clock.start();
        UserSession::move(graph, at, true);
        const double ms = untilBandWritten(session, clock, currentOutput, band, framesBefore);
        if (ms < 0)
            break;
        runs.append(ms);
    }
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, at);
    return runs;
}
} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());

    UserSession session;
    if (!session.plugIn()) {
        std::printf("the simulated unit was not read out\n");
        return 1;
    }
    QApplication::setActiveWindow(session.window.get());
    if (!QTest::qWaitForWindowActive(session.window.get())) {
        std::printf("the main window did not become active\n");
        return 1;
    }
    const QVector<double> typed = typedGains(session);
    const QVector<double> dragged = dragSteps(session);
    report("typed EQ gain until its frame leaves", typed);
    report("EQ graph drag step until its frame leaves", dragged);
    const bool met =
        typed.size() == edits && dragged.size() == edits && median(typed) <= goalMs && median(dragged) <= goalMs;
    return met ? 0 : 1;
}
