#include "filechooser.h"
#include "lockedunit.h"
#include "sharefile.h"
#include "testmain.h"
#include "unitwindows.h"

// The runner of the table: the units, their memory compared byte for byte, the event and the checks after the row.

namespace
{
constexpr uint8_t writeCommand = 0xA1;
constexpr uint8_t systemBlock = 9;
constexpr uint8_t factoryResetItem = 96;

Memory memoryOf(const SimulatedProcessor &unit)
{
    Memory memory{unit.liveSet(), {}, unit.systemBlock()};
    for (int p = 1; p <= 6; ++p)
        memory.presets[p - 1] = unit.preset(p);
    for (const QByteArray &frame : unit.receivedFrames()) {
        const auto *f = reinterpret_cast<const uint8_t *>(frame.constData());
        if (frame.size() > 8 && f[4] == writeCommand && f[7] == systemBlock && f[8] == factoryResetItem)
            ++memory.factoryResets;
    }
    return memory;
}

// What the program holds of the unit.
Memory programMemory()
{
    Memory memory{liveGroup, {}, sysData};
    for (int p = 1; p <= 6; ++p)
        memory.presets[p - 1] = *userPreset(p);
    return memory;
}

void load(SimulatedProcessor &unit, const Memory &memory)
{
    unit.setLiveSet(memory.live);
    for (int p = 1; p <= 6; ++p)
        unit.setPreset(p, memory.presets[p - 1]);
    unit.setSystemBlock(memory.system);
}

QStringList differences(const Memory &before, const Memory &after)
{
    QStringList lines = UserSession::differences({before.live, before.system}, {after.live, after.system});
    for (int p = 0; p < 6; ++p) {
        const QByteArray a = bytesOf(before.presets[p]);
        const QByteArray b = bytesOf(after.presets[p]);
        for (int i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                lines << QStringLiteral("preset %1 byte %2: %3, not %4")
                             .arg(p + 1)
                             .arg(i)
                             .arg(uint8_t(b[i]))
                             .arg(uint8_t(a[i]));
        }
    }
    if (after.factoryResets != before.factoryResets)
        lines << QStringLiteral("%1 factory resets taken").arg(after.factoryResets - before.factoryResets);
    return lines;
}

// The tuned set with values of its own for each seed, so that any copy of one onto another shows.
GroupData variant(int seed, const QString &name)
{
    GroupData set = UserSession::tunedSet();
    for (int o = 0; o < 8; ++o) {
        OutputData &out = set.outputs[o];
        out.gain = uint16_t(out.gain - 2 * seed);
        out.delay = uint16_t(out.delay + seed);
        for (int b = 2; b < 31; b += 4)
            out.bands[b].gain = uint16_t(620 - seed + o);
    }
    textToField(set.name, 16, name);
    return set;
}

Memory unitMemory(int seed, const QString &name, int volume)
{
    Memory memory{variant(seed, name), {}, UserSession::tunedSystem()};
    for (int p = 1; p <= 6; ++p)
        memory.presets[p - 1] = variant(seed + p, QStringLiteral("%1-%2").arg(name).arg(p));
    memory.system.masterVolume = uint16_t(volume);
    return memory;
}

// The unit plugged in first, the one swapped in for it, and the one found locked.
Memory firstUnit()
{
    return unitMemory(0, QStringLiteral("First"), 21);
}
Memory secondUnit()
{
    Memory memory = unitMemory(10, QStringLiteral("Second"), 12);
    memory.system.mainSource = 1;
    return memory;
}
Memory lockedUnit()
{
    Memory memory = unitMemory(20, QStringLiteral("Locked"), 7);
    memory.live = lockedSet(memory.live, "Xy12zz");
    return memory;
}

// Top-level windows shown besides the main window.
QStringList shownWindows(const QWidget *mainWindow)
{
    QStringList shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != mainWindow && widget->isVisible())
            shown << QLatin1String(widget->metaObject()->className());
    }
    return shown;
}

// The items the unit was asked to write since frame `from`, as block:item.
QStringList writesSince(const SimulatedProcessor &unit, int from)
{
    QStringList writes;
    const QList<QByteArray> frames = unit.receivedFrames();
    for (int i = from; i < frames.size(); ++i) {
        const auto *f = reinterpret_cast<const uint8_t *>(frames.at(i).constData());
        if (frames.at(i).size() > 8 && f[4] == writeCommand)
            writes << QStringLiteral("%1:%2").arg(f[7]).arg(f[8]);
    }
    return writes;
}

// Since frame `from`, the unit has been asked only its status for a while: nothing the program meant to send is left.
bool onlyPolled(const SimulatedProcessor &unit, int from)
{
    const QList<QByteArray> frames = unit.receivedFrames();
    if (frames.size() < from + 3)
        return false;
    for (int i = frames.size() - 3; i < frames.size(); ++i) {
        const auto *f = reinterpret_cast<const uint8_t *>(frames.at(i).constData());
        if (f[4] == writeCommand || f[7] != systemBlock || f[8] != 3)
            return false;
    }
    return true;
}

} // namespace

Run::~Run()
{
    s.onMessage = nullptr;
    setFileChooser(nullptr);
}

void Run::happen()
{
    if (happened)
        return;
    happened = true;
    SimulatedProcessor &unit = s.unit->processor();
    // What the unit holds from the moment it is the one on the link to the program: nothing the window
    // does may change it, and a read-out changes nothing.
    switch (event) {
    case UnitEvent::Unplug:
        done = s.unplug();
        before = memoryOf(unit);
        framesBefore = unit.receivedCount();
        break;
    case UnitEvent::Swap:
        done = s.unplug();
        load(unit, secondUnit());
        before = memoryOf(unit);
        framesBefore = unit.receivedCount();
        done = done && s.plugIn();
        break;
    case UnitEvent::Lock:
        before = memoryOf(unit);
        framesBefore = unit.receivedCount();
        unit.releaseReplies();
        done = QTest::qWaitFor([this] { return s.readOutShown() && s.idle() && unitLocked; }, UserSession::waitMs);
        break;
    }
    held = programMemory();
}

void Run::happenInQuestion(const QString &question, int answer)
{
    s.onMessage = [this, question, answer](const QString &text) {
        if (text != question)
            return 0;
        happen();
        return answer;
    };
}

void TestE2eUnitWindows::initTestCase()
{
    // Files of a set and of a whole unit that no unit of the rows holds.
    resetProcessState();
    const Memory file = unitMemory(30, QStringLiteral("File"), 30);
    liveGroup = file.live;
    for (int p = 1; p <= 6; ++p)
        *userPreset(p) = file.presets[p - 1];
    sysData = file.system;
    wholeUnitFile = folder.filePath(QStringLiteral("file.jsah"));
    setFile = folder.filePath(QStringLiteral("file.jssh"));
    QVERIFY(ShareFile().saveFile(wholeUnitFile, false));
    QVERIFY(ShareFile().saveFile(setFile, true));
    resetProcessState();
}

void TestE2eUnitWindows::init()
{
    s = std::make_unique<UserSession>();
    // Read-outs are most of a row's time; the simulated unit needs no pause between two passes of the link.
    protocolTiming.passPauseMs = 1;
}

void TestE2eUnitWindows::cleanup()
{
    setFileChooser(nullptr);
    s.reset();
}

void TestE2eUnitWindows::addRows(const char *name, const Entry &entry, bool lock)
{
    QTest::addRow("%s, unplug", name) << entry << UnitEvent::Unplug;
    QTest::addRow("%s, swap", name) << entry << UnitEvent::Swap;
    if (lock)
        QTest::addRow("%s, lock", name) << entry << UnitEvent::Lock;
}

void TestE2eUnitWindows::confirmedAfterTheUnitChanged_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<UnitEvent>("event");
    addFileRows();
    addPresetRows();
    addWaitingJobRows();
    addQuestionRows();
    addFieldRows();
    addDialogRows();
    addPasswordRows();
}

void TestE2eUnitWindows::confirmedAfterTheUnitChanged()
{
    QFETCH(Entry, entry);
    QFETCH(UnitEvent, event);
    SimulatedProcessor &unit = s->unit->processor();
    if (event == UnitEvent::Lock) {
        // Plugged in after a locked unit, and the read-out waits for the test: what the program knew of the last
        // unit's lock says nothing of this one's.
        unitLocked = true;
        load(unit, lockedUnit());
        unit.holdReplies();
        s->addUnit();
        emit s->monitor->deviceArrived(LinkedWindow::unitPath);
        QVERIFY(commEnabled);
    } else {
        load(unit, firstUnit());
        QVERIFY(s->plugIn());
    }

    Run run(*s, event);
    entry(run);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(run.happened, "the entry point never let the event happen");
    QVERIFY(run.done);
    QCOMPARE(shownWindows(s->window.get()), QStringList());
    // Closed as cancelled: the program keeps nothing of it either.
    const QStringList kept = differences(run.held, programMemory());
    QVERIFY2(kept.isEmpty(), qPrintable(QStringLiteral("program: ") + kept.join(QStringLiteral("; "))));
    if (event == UnitEvent::Unplug) {
        QVERIFY(!commEnabled);
        // The same unit again, as another connection: nothing was kept for it.
        QVERIFY(s->plugIn());
    }
    QVERIFY(s->settle());
    const int from = unit.receivedCount();
    QVERIFY(QTest::qWaitFor([&unit, from] { return onlyPolled(unit, from) && !readAllPresetsRequest; },
                            UserSession::waitMs));
    QVERIFY(s->settle());
    const QStringList changed = differences(run.before, memoryOf(unit));
    QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("unit: ") + changed.join(QStringLiteral("; "))));
    // Nor was it asked to write anything that would have left its memory as it was.
    const QStringList writes = writesSince(unit, run.framesBefore);
    QVERIFY2(writes.isEmpty(), qPrintable(QStringLiteral("writes (block:item): ") + writes.join(QStringLiteral(" "))));
}

ZVD_TEST_MAIN(TestE2eUnitWindows)
