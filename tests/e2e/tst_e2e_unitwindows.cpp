#include "filechooser.h"
#include "lockedunit.h"
#include "sharefile.h"
#include "testmain.h"
#include "unitwindows.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QJsonDocument>
#include <QJsonObject>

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

// The unit plugged in first. Its stored preset lockedPreset is locked, for the "own" act of the preset dialog.
Memory firstUnit()
{
    Memory memory = unitMemory(0, QStringLiteral("First"), 21);
    GroupData &locked = memory.presets[lockedPreset - 1];
    locked = lockedSet(locked, "Pr5Pr5");
    return memory;
}

// The one swapped in for it, and the one found locked.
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

// What the user's own act makes of the unit.
void applyOwnAct(Memory &unit, OwnAct act)
{
    switch (act) {
    case OwnAct::TypedBand:
        unit.live.outputs[0].bands[ownBand].gain = ownBandCode;
        markCustom(unit);
        break;
    case OwnAct::Lock:
        unit.live = lockedSet(unit.live, ownPassword);
        break;
    case OwnAct::RecallLockedPreset: {
        // The unit recalls the outputs; the program writes the name and the preset number.
        const GroupData &recalled = unit.presets[lockedPreset - 1];
        std::copy(std::begin(recalled.outputs), std::end(recalled.outputs), std::begin(unit.live.outputs));
        std::copy(std::begin(recalled.name), std::end(recalled.name), std::begin(unit.live.name));
        unit.system.currentPreset = lockedPreset;
        break;
    }
    }
}

// The user locks the unit: the lock button, the password typed and confirmed. Waits until the lock is on the unit.
bool lockByUser(UserSession &s)
{
    s.dialogs.answer([](QWidget *dialog) {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("QEdit_Encry"));
        UserSession::click(field);
        QTest::keyClicks(field, QString::fromLatin1(ownPassword));
        UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QB_next")));
    });
    UserSession::click(s.find(QStringLiteral("QBtn_Encry")));
    return QTest::qWaitFor([&s] { return unitLocked && s.idle(); }, UserSession::waitMs);
}

// The user recalls the locked preset in the open preset dialog; waits until its read-out is on the screen.
bool recallLockedPreset(UserSession &s)
{
    QWidget *dialog = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->inherits("MCUPreset_Load_Save_Dlg"))
            dialog = window;
    }
    if (!dialog)
        return false;
    UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QB_UserID%1").arg(lockedPreset)));
    return QTest::qWaitFor([&s] { return unitLocked && s.readOutShown() && s.idle(); }, UserSession::waitMs);
}

// The "own" column's band typed over and left in its field, as the user leaves it before giving a command.
void typeBandAndStay(UserSession &s)
{
    auto *field = s.find<NumSpin>(QStringLiteral("QSpin_EQDB"), s.eqColumn(ownBand));
    UserSession::click(field);
    field->selectAll();
    QTest::keyClicks(field, ownBandText);
}
} // namespace

const QByteArray ownPassword = "123456";
const QString ownBandText = QStringLiteral("4.5");

void renameSet(Memory &unit, const QString &name)
{
    textToField(unit.live.name, 14, name);
}

void markCustom(Memory &unit)
{
    renameSet(unit, customName);
}

bool outputsInSetFile(const QString &path, OutputData (&outputs)[8])
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    ShareFile::scrambleByPosition(bytes);
    const QJsonObject data = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("data")).toObject();
    const QJsonArray list =
        data.value(QStringLiteral("output")).toObject().value(QStringLiteral("output")).toArray();
    if (list.size() != 8)
        return false;
    for (int o = 0; o < 8; ++o) {
        const QJsonArray values = list.at(o).toArray();
        if (values.size() != int(sizeof(OutputData)))
            return false;
        auto *target = reinterpret_cast<uint8_t *>(&outputs[o]);
        for (int i = 0; i < values.size(); ++i)
            target[i] = uint8_t(values.at(i).toInt());
    }
    return true;
}

Run::~Run()
{
    s.onMessage = nullptr;
    setFileChooser(nullptr);
}

bool Run::completes() const
{
    return event == UnitEvent::None || event == UnitEvent::Own || (event == UnitEvent::Lock && entry.worksLocked);
}

void Run::happen()
{
    if (happened)
        return;
    happened = true;
    SimulatedProcessor &unit = s.unit->processor();
    // What the unit holds from the moment it is the one on the link to the program: a refused window changes
    // nothing of it, and a read-out changes nothing.
    switch (event) {
    case UnitEvent::None:
        done = true;
        break;
    case UnitEvent::Own:
        if (entry.own == OwnAct::Lock)
            done = lockByUser(s);
        else if (entry.own == OwnAct::RecallLockedPreset)
            done = recallLockedPreset(s);
        else
            done = true;
        break;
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
        unit.releaseReplies();
        done = done && s.plugIn();
        break;
    case UnitEvent::Lock:
        before = memoryOf(unit);
        framesBefore = unit.receivedCount();
        unit.releaseReplies();
        done = QTest::qWaitFor([this] { return s.readOutShown() && s.idle() && unitLocked; }, UserSession::waitMs);
        break;
    }
    // A row that held the unit's replies to keep a job waiting lets them go now.
    unit.releaseReplies();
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
    fileMemory = unitMemory(30, QStringLiteral("File"), 30);
    liveGroup = fileMemory.live;
    for (int p = 1; p <= 6; ++p)
        *userPreset(p) = fileMemory.presets[p - 1];
    sysData = fileMemory.system;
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

QList<QPair<QByteArray, EntryPoint>> TestE2eUnitWindows::entryPoints() const
{
    QList<QPair<QByteArray, EntryPoint>> entries;
    addFileEntries(entries);
    addPresetEntries(entries);
    addWaitingJobEntries(entries);
    addQuestionEntries(entries);
    addFieldEntries(entries);
    addDialogEntries(entries);
    addPasswordEntries(entries);
    return entries;
}

void TestE2eUnitWindows::addRows(UnitEvent event)
{
    QTest::addColumn<EntryPoint>("entry");
    for (const auto &named : entryPoints()) {
        if (named.second.events.contains(event))
            QTest::newRow(named.first.constData()) << named.second;
    }
}

void TestE2eUnitWindows::runRow(UnitEvent event)
{
    QFETCH(EntryPoint, entry);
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

    Run run(*s, event, entry);
    if (event == UnitEvent::None || event == UnitEvent::Own) {
        run.before = memoryOf(unit);
        run.framesBefore = unit.receivedCount();
    }
    if (event == UnitEvent::Own && entry.own == OwnAct::TypedBand)
        typeBandAndStay(*s);
    entry.open(run);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(run.happened, "the entry point never let the event happen");
    QVERIFY(run.done);
    if (run.completes())
        checkCompleted(run);
    else
        checkRefused(run);
}

// Everything the program meant to send has gone out, and the unit has been asked only its status since.
bool TestE2eUnitWindows::linkSettled() const
{
    const SimulatedProcessor &unit = s->unit->processor();
    if (!s->settle())
        return false;
    const int from = unit.receivedCount();
    return QTest::qWaitFor([&unit, from] { return onlyPolled(unit, from) && !readAllPresetsRequest; },
                           UserSession::waitMs) &&
           s->settle();
}

void TestE2eUnitWindows::checkCompleted(const Run &run)
{
    SimulatedProcessor &unit = s->unit->processor();
    QCOMPARE(shownWindows(s->window.get()), QStringList());
    QVERIFY(linkSettled());
    Memory expected = run.before;
    if (run.event == UnitEvent::Own)
        applyOwnAct(expected, run.entry.own);
    if (run.entry.change && !(run.event == UnitEvent::Lock && run.entry.readOutReplaces))
        run.entry.change(expected);
    const Memory now = memoryOf(unit);
    const QStringList changed = differences(expected, now);
    QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("unit: ") + changed.join(QStringLiteral("; "))));
    // The program holds what the unit holds of the live set and the system; an edit makes the program's set a custom
    // one without writing the preset number, and the unit keeps its own. Of the stored presets it holds what it read.
    UnitImage program{liveGroup, sysData};
    program.system.currentPreset = now.system.currentPreset;
    const QStringList held = UserSession::differences({now.live, now.system}, program);
    QVERIFY2(held.isEmpty(), qPrintable(QStringLiteral("program: ") + held.join(QStringLiteral("; "))));
}

void TestE2eUnitWindows::checkRefused(const Run &run)
{
    SimulatedProcessor &unit = s->unit->processor();
    QCOMPARE(shownWindows(s->window.get()), QStringList());
    // Closed as cancelled: the program keeps nothing of it either.
    const QStringList kept = differences(run.held, programMemory());
    QVERIFY2(kept.isEmpty(), qPrintable(QStringLiteral("program: ") + kept.join(QStringLiteral("; "))));
    if (run.event == UnitEvent::Unplug) {
        QVERIFY(!commEnabled);
        // The same unit again, as another connection: nothing was kept for it, and nothing came back with it.
        QVERIFY(s->plugIn());
        QCOMPARE(shownWindows(s->window.get()), QStringList());
    }
    QVERIFY(linkSettled());
    const QStringList changed = differences(run.before, memoryOf(unit));
    QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("unit: ") + changed.join(QStringLiteral("; "))));
    // Nor was it asked to write anything that would have left its memory as it was.
    const QStringList writes = writesSince(unit, run.framesBefore);
    QVERIFY2(writes.isEmpty(), qPrintable(QStringLiteral("writes (block:item): ") + writes.join(QStringLiteral(" "))));
}

ZVD_TEST_MAIN(TestE2eUnitWindows)
