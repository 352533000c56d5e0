#pragma once

// A window acts only on the unit it was opened for, and the user's own work goes through. Each entry point of the
// table is opened as the user opens it; while it is open one of five things happens, then the user confirms as they
// would:
// - none: nothing; the act goes through and the unit's memory is what the act makes of it, byte for byte;
// - own: the user's own act comes first: text typed into a field and left there before a command (the command
//   commits it first), a lock or unlock with the lock button, or a recall of a locked preset in the preset dialog;
//   the window the user works in stays open, and both acts reach the unit;
// - unplug: the cable is pulled; swap: pulled and another unit plugged in and read out; the confirmation is then
//   refused: the unit's memory is what it was before, a unit plugged in again included, nothing was asked of it,
//   the program keeps nothing of the confirmation and no window of the entry point is left open;
// - lock: the read-out of the unit just plugged in shows it locked. A window that acts on what the lock veil hides
//   is refused as above; one that works on a locked unit (stored presets, sources, master volume, power-off delay)
//   stays, and its act goes through on the locked unit.
//
// The runner and the units are in tst_e2e_unitwindows.cpp; the entry points of the files, stored presets,
// questions and fields in unitwindowrows.cpp, those of the dialogs, menus and the password dialog in
// unitwindowdialogs.cpp.

#include "usersession.h"

#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

enum class UnitEvent { None, Own, Unplug, Swap, Lock };

// Everything a unit keeps that a window could change.
struct Memory {
    GroupData live;
    GroupData presets[6];
    SysData system;
    int factoryResets = 0; // taken by the unit: its image shows nothing of them
};

// The user only acts on a window still shown.
inline bool shown(const QWidget *window)
{
    return window && window->isVisible();
}

// The user's own act of the "own" column.
enum class OwnAct {
    TypedBand,          // a band gain typed and left in its field before the entry point is opened
    Lock,               // the unit locked with the lock button and the password dialog while the window is open
    RecallLockedPreset, // a locked stored preset recalled in the open preset dialog
};

struct EntryPoint;

// One row's run: the session, its event and what the unit held before.
class Run
{
public:
    Run(UserSession &s, UnitEvent event, const EntryPoint &entry) : s(s), event(event), entry(entry) {}
    // The hooks the entry point installed refer to this run.
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // The event, at the moment the entry point lets it happen; it happens once.
    void happen();
    // The session's event inside the question `question`, which the user then confirms with `answer`; every other
    // message answers 0.
    void happenInQuestion(const QString &question, int answer = 1);
    // The act goes through: nothing or the user's own act happened, or the unit turned out locked under a window
    // that works on a locked unit.
    bool completes() const;

    UserSession &s;
    const UnitEvent event;
    const EntryPoint &entry;
    bool happened = false;
    bool done = false;
    Memory before; // the unit's, when it became the unit the act is for
    int framesBefore = 0; // the frames the unit had received then
    Memory held;   // the program's, once the event is over
};

// Opens the entry point as the user does, lets the event happen while it is open (Run::happen) and confirms.
using Entry = std::function<void(Run &run)>;
// What the act, gone through, makes of the unit's memory.
using Change = std::function<void(Memory &unit)>;

struct EntryPoint {
    Entry open;
    Change change;
    // A lock found under the window leaves it open and its act goes through.
    bool worksLocked = false;
    // What the user chose or typed in the window before the event is replaced by the read-out of the unit found
    // locked: the window stays, and nothing changes.
    bool readOutReplaces = false;
    OwnAct own = OwnAct::TypedBand;
    // The events the entry point meets; a window that cannot be open when one happens has no row for it.
    QList<UnitEvent> events{UnitEvent::None, UnitEvent::Own, UnitEvent::Unplug, UnitEvent::Swap, UnitEvent::Lock};
};

Q_DECLARE_METATYPE(EntryPoint)

class TestE2eUnitWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // One table, a column each: ctest runs them side by side.
    void none_data() { addRows(UnitEvent::None); }
    void none() { runRow(UnitEvent::None); }
    void own_data() { addRows(UnitEvent::Own); }
    void own() { runRow(UnitEvent::Own); }
    void unplug_data() { addRows(UnitEvent::Unplug); }
    void unplug() { runRow(UnitEvent::Unplug); }
    void swap_data() { addRows(UnitEvent::Swap); }
    void swap() { runRow(UnitEvent::Swap); }
    void lock_data() { addRows(UnitEvent::Lock); }
    void lock() { runRow(UnitEvent::Lock); }

private:
    void addRows(UnitEvent event);
    void runRow(UnitEvent event);
    bool linkSettled() const;
    void checkRefused(const Run &run);
    void checkCompleted(const Run &run);

    // The entry points, each with its name.
    QList<QPair<QByteArray, EntryPoint>> entryPoints() const;
    void addFileEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const;
    void addPresetEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const;
    void addWaitingJobEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const;
    void addQuestionEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const;
    void addFieldEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const;
    void addDialogEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const;
    void addPasswordEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const;

    std::unique_ptr<UserSession> s;
    QTemporaryDir folder;
    QString wholeUnitFile;
    QString setFile;
    Memory fileMemory; // what the two files hold
};

// ---- shared by the rows

// The unit's stored preset that is locked, recalled by the "own" act of the preset dialog.
constexpr int lockedPreset = 5;
// The password the user locks with in the "own" column.
extern const QByteArray ownPassword;

// The band the "own" column types into before an entry point is opened, and the gain typed.
constexpr int ownBand = 3;
extern const QString ownBandText; // 4.5 dB
constexpr int ownBandCode = 645;

// The set the program names after a file: the file's name without its five-character extension.
void renameSet(Memory &unit, const QString &name);
// An EQ-type edit: the live set becomes a custom one, under the program's name for it.
void markCustom(Memory &unit);
// The outputs a share file of one set holds.
bool outputsInSetFile(const QString &path, OutputData (&outputs)[8]);
