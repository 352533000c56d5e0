#pragma once

// A window acts only on the unit it was opened for. The link raises connectionNumber each time it opens; a
// UnitTicket keeps the connection, whether the link was up and whether the unit was locked, as they were when it
// was taken, and holds only while all three are unchanged. So a question asked of one unit answers nothing for
// the next one plugged in, or for the same unit once its read-out shows it locked.
//
// A UnitBinding is a ticket with the way to end what it stands for: close a window as cancelled, drop text typed
// into a field. While it lives, endLapsed() knows it; the main window runs that when the link closes, when another
// connection opens and after every full refresh, so every window and typed value of a unit that went, changed or
// turned out locked ends at once, and a new window cannot be forgotten there.

#include <cstdint>
#include <functional>

class UnitTicket
{
public:
    // Taken of the unit as it is now.
    UnitTicket();

    bool holds() const;

private:
    uint32_t connection;
    bool linked;
    bool locked;
};

class UnitBinding
{
public:
    explicit UnitBinding(std::function<void()> end);
    ~UnitBinding();
    UnitBinding(const UnitBinding &) = delete;
    UnitBinding &operator=(const UnitBinding &) = delete;

    // The unit is still the one the binding was made for, and the binding has not been ended.
    bool holds() const;
    // Binds anew, to the unit as it is now: a window shown again, a field typed into again.
    void renew();

    // Ends every binding whose ticket no longer holds, newest first, each once.
    static void endLapsed();

private:
    UnitTicket ticket;
    std::function<void()> end;
    bool ended = false;
};
