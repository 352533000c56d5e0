#pragma once

// A window acts only on the unit it was opened for. The link raises connectionNumber each time it opens; a
// UnitTicket keeps the connection, whether the link was up and whether the unit was locked, as they were when it
// was taken, and holds only while they are unchanged. So a question asked of one unit answers nothing for the next
// one plugged in.
//
// The lock state counts by the window's LockRule. A window that acts on what the lock veil hides (the channel
// editors, the input mix, the EQ and map questions, a value typed under the veil), and the password dialog, whose
// meaning is one lock state, end when the lock state changes: a read-out finds the unit locked, or a recall shows
// it unlocked. A window that works on a locked unit as on an unlocked one (stored presets, sources, master volume,
// power-off delay) stays: for it only the unit counts, and the user's own lock or unlock never ends it.
//
// A UnitBinding is a ticket with the way to end what it stands for: close a window as cancelled, drop text typed
// into a field. While it lives, endLapsed() knows it; the main window runs that when the link closes, when another
// connection opens and after every full refresh, so every window and typed value of a unit that went, changed or
// turned out locked ends at once, and a new window cannot be forgotten there.

#include <cstdint>
#include <functional>

enum class LockRule {
    EndsOnLockChange,
    WorksLocked,
};

class UnitTicket
{
public:
    // Taken of the unit as it is now.
    explicit UnitTicket(LockRule rule = LockRule::EndsOnLockChange);

    bool holds() const;
    // Lapsed only because the unit's lock state changed: the unit itself is still the one on the link.
    bool lapsedByLock() const;

private:
    bool sameUnit() const;

    uint32_t connection;
    bool linked;
    bool locked;
    LockRule rule;
};

class UnitBinding
{
public:
    explicit UnitBinding(std::function<void()> end, LockRule rule = LockRule::EndsOnLockChange);
    ~UnitBinding();
    UnitBinding(const UnitBinding &) = delete;
    UnitBinding &operator=(const UnitBinding &) = delete;

    // The unit is still the one the binding was made for, and the binding has not been ended.
    bool holds() const;
    // Binds anew, to the unit as it is now: a window shown again, a field typed into again.
    void renew();
    // The rule of the next renewal.
    void setLockRule(LockRule next) { rule = next; }
    const UnitTicket &ticket() const { return taken; }

    // Ends every binding whose ticket no longer holds, newest first, each once.
    static void endLapsed();

private:
    UnitTicket taken;
    std::function<void()> end;
    LockRule rule;
    bool ended = false;
};
