#include "deviceimage.h"
#include "testmain.h"
#include "unitbinding.h"

#include <memory>

// What a window opened on a unit may still do: the ticket it took lapses when the link closes, another
// connection opens or the lock state changes, and the one end routine closes what lapsed.
class TestUnitBinding : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void ticketLapsesWhenTheUnitChanges_data();
    void ticketLapsesWhenTheUnitChanges();
    void aWindowThatWorksLockedLapsesOnlyWithItsUnit_data();
    void aWindowThatWorksLockedLapsesOnlyWithItsUnit();
    void endLapsedEndsOnlyWhatLapsedNewestFirstAndOnce();
    void aRenewedBindingHoldsForTheUnitAsItIsNow();
    void anEndThatDeletesAnotherBindingLeavesItUnended();
    void aBindingDeletedBeforeTheEndIsForgotten();
};

namespace
{
enum Event { Nothing, LinkClosed, NewConnection, ReplugSameLinkState, Locked, Unlocked, LockedAndBack };

void happen(Event event)
{
    switch (event) {
    case Nothing:
        break;
    case LinkClosed:
        commEnabled = false;
        break;
    case NewConnection:
        commEnabled = false;
        ++connectionNumber;
        commEnabled = true;
        break;
    case ReplugSameLinkState:
        ++connectionNumber;
        break;
    case Locked:
        unitLocked = true;
        break;
    case Unlocked:
        unitLocked = false;
        break;
    case LockedAndBack:
        unitLocked = !unitLocked;
        unitLocked = !unitLocked;
        break;
    }
}
} // namespace

void TestUnitBinding::init()
{
    connectionNumber = 7;
    commEnabled = true;
    unitLocked = false;
}

void TestUnitBinding::ticketLapsesWhenTheUnitChanges_data()
{
    QTest::addColumn<bool>("lockedAtTaking");
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("holds");

    QTest::newRow("nothing changed") << false << int(Nothing) << true;
    QTest::newRow("nothing changed, locked") << true << int(Nothing) << true;
    QTest::newRow("link closed") << false << int(LinkClosed) << false;
    QTest::newRow("another connection, link up again") << false << int(NewConnection) << false;
    QTest::newRow("re-plugged: only the number differs") << false << int(ReplugSameLinkState) << false;
    QTest::newRow("read-out shows it locked") << false << int(Locked) << false;
    QTest::newRow("unlocked meanwhile") << true << int(Unlocked) << false;
    QTest::newRow("locked and unlocked again: the same unit as it was") << false << int(LockedAndBack) << true;
}

void TestUnitBinding::ticketLapsesWhenTheUnitChanges()
{
    QFETCH(bool, lockedAtTaking);
    QFETCH(int, event);
    QFETCH(bool, holds);

    unitLocked = lockedAtTaking;
    const UnitTicket ticket;
    int ends = 0;
    UnitBinding binding([&ends] { ++ends; });
    happen(Event(event));
    QCOMPARE(ticket.holds(), holds);
    QCOMPARE(binding.holds(), holds);
    UnitBinding::endLapsed();
    QCOMPARE(ends, holds ? 0 : 1);
}

void TestUnitBinding::aWindowThatWorksLockedLapsesOnlyWithItsUnit_data()
{
    QTest::addColumn<bool>("lockedAtTaking");
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<bool>("byLock"); // a ticket of the other rule lapses because of the lock alone

    QTest::newRow("nothing changed") << false << int(Nothing) << true << false;
    QTest::newRow("read-out shows it locked") << false << int(Locked) << true << true;
    QTest::newRow("unlocked by the user") << true << int(Unlocked) << true << true;
    QTest::newRow("link closed") << false << int(LinkClosed) << false << false;
    QTest::newRow("another connection") << true << int(NewConnection) << false << false;
}

// Stored presets, sources, master volume and the power-off delay work on a locked unit: only the unit counts.
void TestUnitBinding::aWindowThatWorksLockedLapsesOnlyWithItsUnit()
{
    QFETCH(bool, lockedAtTaking);
    QFETCH(int, event);
    QFETCH(bool, holds);
    QFETCH(bool, byLock);

    unitLocked = lockedAtTaking;
    const UnitTicket ticket(LockRule::WorksLocked);
    const UnitTicket veiled;
    int ends = 0;
    UnitBinding binding([&ends] { ++ends; }, LockRule::WorksLocked);
    happen(Event(event));
    QCOMPARE(ticket.holds(), holds);
    QCOMPARE(binding.holds(), holds);
    QVERIFY(!ticket.lapsedByLock());
    QCOMPARE(veiled.lapsedByLock(), byLock);
    UnitBinding::endLapsed();
    QCOMPARE(ends, holds ? 0 : 1);
}

void TestUnitBinding::endLapsedEndsOnlyWhatLapsedNewestFirstAndOnce()
{
    QStringList ended;
    UnitBinding oldest([&ended] { ended << QStringLiteral("oldest"); });
    UnitBinding middle([&ended] { ended << QStringLiteral("middle"); });
    happen(LinkClosed);
    commEnabled = true;
    // Taken after the link came back up: it holds.
    UnitBinding newest([&ended] { ended << QStringLiteral("newest"); });
    ++connectionNumber;
    UnitBinding afterTheSwap([&ended] { ended << QStringLiteral("after the swap"); });

    UnitBinding::endLapsed();
    QCOMPARE(ended, QStringList({QStringLiteral("newest"), QStringLiteral("middle"), QStringLiteral("oldest")}));
    QVERIFY(!oldest.holds());
    QVERIFY(afterTheSwap.holds());

    UnitBinding::endLapsed();
    QCOMPARE(ended.size(), 3);
}

void TestUnitBinding::aRenewedBindingHoldsForTheUnitAsItIsNow()
{
    int ends = 0;
    UnitBinding binding([&ends] { ++ends; });
    happen(Locked);
    UnitBinding::endLapsed();
    QCOMPARE(ends, 1);
    QVERIFY(!binding.holds());

    // Shown again on the locked unit: bound to it as it is, and ended again by the next change.
    binding.renew();
    QVERIFY(binding.holds());
    UnitBinding::endLapsed();
    QCOMPARE(ends, 1);
    happen(Unlocked);
    UnitBinding::endLapsed();
    QCOMPARE(ends, 2);
}

// Ending a window may delete another that lapsed with it (a dialog owned by the one closed first): that one is
// not ended any more, and the rest still are.
void TestUnitBinding::anEndThatDeletesAnotherBindingLeavesItUnended()
{
    QStringList ended;
    UnitBinding oldest([&ended] { ended << QStringLiteral("oldest"); });
    auto owned = std::make_unique<UnitBinding>([&ended] { ended << QStringLiteral("owned"); });
    UnitBinding owner([&] {
        ended << QStringLiteral("owner");
        owned.reset();
    });

    happen(NewConnection);
    UnitBinding::endLapsed();
    QCOMPARE(ended, QStringList({QStringLiteral("owner"), QStringLiteral("oldest")}));
    QVERIFY(!owned);
}

void TestUnitBinding::aBindingDeletedBeforeTheEndIsForgotten()
{
    int ends = 0;
    auto gone = std::make_unique<UnitBinding>([&ends] { ++ends; });
    UnitBinding kept([&ends] { ends += 10; });
    gone.reset();
    happen(LinkClosed);
    UnitBinding::endLapsed();
    QCOMPARE(ends, 10);
}

ZVD_TEST_MAIN(TestUnitBinding)
#include "tst_unitbinding.moc"
