/*
 * Keeps a registry of living bindings and ends those whose unit or lock state has changed. Each
 * binding enters the registry on construction and leaves it on destruction; its ticket compares a
 * stored snapshot with the current globals, and endLapsed() acts on the mismatches.
 */
#include "unitbinding.h"

#include "deviceimage.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<UnitBinding *> &liveBindings()
{
    static std::vector<UnitBinding *> bindings;
    return bindings;
}

bool isLive(const UnitBinding *binding)
{
    const std::vector<UnitBinding *> &bindings = liveBindings();
    return std::find(bindings.cbegin(), bindings.cend(), binding) != bindings.cend();
}
} // namespace

UnitTicket::UnitTicket(LockRule rule)
    : connection(connectionNumber), linked(commEnabled), locked(unitLocked), rule(rule)
{
}

bool UnitTicket::sameUnit() const
{
    return connection == connectionNumber && linked == commEnabled;
}

bool UnitTicket::holds() const
{
    return sameUnit() && (rule == LockRule::WorksLocked || locked == unitLocked);
}

bool UnitTicket::lapsedByLock() const
{
    // Can be true only under EndsOnLockChange, since with WorksLocked the same unit is enough to
    // hold.
    return sameUnit() && !holds();
}

UnitBinding::UnitBinding(std::function<void()> end, LockRule rule)
    : taken(rule), end(std::move(end)), rule(rule)
{
    liveBindings().push_back(this);
}

UnitBinding::~UnitBinding()
{
    std::vector<UnitBinding *> &bindings = liveBindings();
    bindings.erase(std::remove(bindings.begin(), bindings.end(), this), bindings.end());
}

bool UnitBinding::holds() const
{
    return !ended && taken.holds();
}

void UnitBinding::renew()
{
    taken = UnitTicket(rule);
    ended = false;
}

// Ending one may close a window that owns others (a dialog and the question it asks), so each binding is looked up
// again before it is ended.
void UnitBinding::endLapsed()
{
    // Collected first, because an end callback may create or destroy bindings and so change the
    // list being walked.
    std::vector<UnitBinding *> lapsed;
    const std::vector<UnitBinding *> &bindings = liveBindings();
    for (auto it = bindings.crbegin(); it != bindings.crend(); ++it) {
        if (!(*it)->holds() && !(*it)->ended)
            lapsed.push_back(*it);
    }
    for (UnitBinding *binding : lapsed) {
        if (!isLive(binding) || binding->ended)
            continue;
        // Set before the callback, so an endLapsed() reached from within it does not end this
        // binding twice.
        binding->ended = true;
        if (binding->end)
            binding->end();
    }
}
