#pragma once

// A window acts only on the unit it was opened for. Each row of the table opens one entry point as the user does;
// while it is open the cable is pulled (unplug), or pulled and another unit plugged in and read out (swap), or the
// read-out of the unit just plugged in shows it locked (lock); then the user confirms as they would. The unit's
// memory (live set, stored presets, system block, a factory reset taken) must then be what it was before the
// confirmation, a unit plugged in again included; the program keeps nothing of the confirmation, and no window of
// the entry point is left open.
//
// The runner and the units are in tst_e2e_unitwindows.cpp; the rows of the files, stored presets, questions and
// fields in unitwindowrows.cpp, those of the dialogs, menus and the password dialog in unitwindowdialogs.cpp.

#include "usersession.h"

#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

enum class UnitEvent { Unplug, Swap, Lock };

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

// One row's run: the session, its event and what the unit held before the user confirmed.
class Run
{
public:
    Run(UserSession &s, UnitEvent event) : s(s), event(event) {}
    // The hooks the entry point installed refer to this run.
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // The event, at the moment the entry point lets it happen; it happens once.
    void happen();
    // The session's event inside the question `question`, which the user then confirms with `answer`; every other
    // message answers 0.
    void happenInQuestion(const QString &question, int answer = 1);

    UserSession &s;
    const UnitEvent event;
    bool happened = false;
    bool done = false;
    Memory before; // the unit's
    int framesBefore = 0; // the frames the unit had received then
    Memory held;   // the program's, once the event is over
};

// Opens the entry point as the user does, lets the event happen while it is open (Run::happen) and confirms.
using Entry = std::function<void(Run &run)>;
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(UnitEvent)

class TestE2eUnitWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void confirmedAfterTheUnitChanged_data();
    void confirmedAfterTheUnitChanged();

private:
    // Rows of one entry point for each event it meets.
    static void addRows(const char *name, const Entry &entry, bool lock = true);
    void addFileRows();
    void addPresetRows();
    void addWaitingJobRows();
    void addQuestionRows();
    void addFieldRows();
    void addDialogRows();
    void addPasswordRows();

    std::unique_ptr<UserSession> s;
    QTemporaryDir folder;
    QString wholeUnitFile;
    QString setFile;
};
