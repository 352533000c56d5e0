/*
 * Checks the speaker type tables and the functions that work on the eight outputs' types: default
 * crossover, input mix and gain, left/right pairing, delay link ids, and copying one output onto
 * another. The functions take their input from shared globals, mainly sysData for the types and
 * the mixer type and liveGroup for the output records, so a test writes those first, makes the
 * call and reads them back. Where a call may alter one field alone, the test compares the whole of
 * liveGroup with a copy taken before. Types run from 0, no speaker, to 31; rows with larger values
 * check that they are ignored.
 */
#include "deviceimage.h"
#include "modelstate.h"
#include "recordbytes.h"
#include "speakertypes.h"
#include "testmain.h"

#include <cstring>

using IntList = QList<int>;

namespace
{

// Assigns the types from output 0 upwards and leaves the remaining outputs at type 0, so {0, 31}
// puts type 31 on output 1. The list may hold at most eight types, one for each output.
void setTypes(const IntList &types)
{
    // Without this a short or empty list would leave types from an earlier assignment on the later
    // outputs.
    std::memset(sysData.speakerTypes, 0, 8);
    for (int c = 0; c < types.size(); ++c)
        sysData.speakerTypes[c] = uint8_t(types[c]);
}

// Builds the expected value as raw bytes, so that one comparison covers all six settings. The
// arguments follow the field order of the record.
QByteArray crossoverBytes(int hp, int hpType, int hpSlope, int lp, int lpType, int lpSlope)
{
    // The casts are required: brace initialisation does not allow an int variable to be narrowed
    // to a smaller field.
    const Crossover x = {uint16_t(hp), uint8_t(hpType), uint8_t(hpSlope),
                         uint16_t(lp), uint8_t(lpType), uint8_t(lpSlope)};
    return bytesOf(x);
}

// Inputs count from 1 while the row's bytes count from 0, so {1, 7, 9} sets bytes 0, 6 and 8 to
// 100 and leaves the other 13 at zero. An input has to lie within 1 to 16.
QByteArray mixRow(const IntList &inputsAt100)
{
    QByteArray row(16, 0);
    for (int input : inputsAt100)
        row[input - 1] = char(100);
    return row;
}

// Turns a table into nested lists that QCOMPARE can check in one go. N comes from the table's own
// type, so an added or missing list changes the length of the result and fails the comparison.
template <size_t N> QList<IntList> listsOf(const SpeakerTypeList (&table)[N])
{
    QList<IntList> lists;
    // Just the first count entries are taken; whatever a list's array holds after them does not
    // take part in the comparison.
    for (const SpeakerTypeList &list : table)
        lists.append(IntList(list.types, list.types + list.count));
    return lists;
}

// Fills every byte of output c with a pattern of its own, so that a copy from the wrong place shows.
void fillOutput(int c, int seed)
{
    // Working on bytes instead of fields means that a field added to the record is filled too.
    auto *bytes = reinterpret_cast<uint8_t *>(&liveGroup.outputs[c]);
    // Two different seeds below 256 give different bytes at every offset. Seeds 35 and 86, for
    // example, give 35 and 86 at byte 0 and 48 and 99 at byte 1, which is 51 apart both times.
    for (int i = 0; i < int(sizeof(OutputData)); ++i)
        bytes[i] = uint8_t(seed + i * 13);
}

} // namespace

// Qt Test takes the rows for a slot from the slot of the same name ending in _data. Several slots
// carry the name of the function they test, so inside the class that function has to be called
// with a leading ::, or the name would find the slot itself.
class TestSpeakerTypes : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void constantTables();
    void tableLookups_data();
    void tableLookups();

    void defaultCrossover_data();
    void defaultCrossover();
    void defaultInputMix_data();
    void defaultInputMix();
    void defaultOutputGain_data();
    void defaultOutputGain();
    void outputIndexOutOfRange();

    void isRightSpeakerType_data();
    void isRightSpeakerType();
    void sameSpeakerKind_data();
    void sameSpeakerKind();

    void findLinkPairs_data();
    void findLinkPairs();
    void everyPairLinks_data();
    void everyPairLinks();

    void applyDelayLinkMode_data();
    void applyDelayLinkMode();

    void copyOutputChannel_data();
    void copyOutputChannel();
    void resetLinkGroupsKeepsMusicEntryAndMode();
};

// Qt Test calls this before each test function and again before each data row. Resetting here is
// more reliable than at the end of a test, because a failed QCOMPARE returns at once and would
// skip any clean-up after it.
void TestSpeakerTypes::init()
{
    resetProcessState();
}

// The constant tables, whole: a type moved, dropped or swapped anywhere shows.
void TestSpeakerTypes::constantTables()
{
    // Written out as literals so that the table is checked against something other than itself.
    // The left type comes first in each pair, and findLinkPairs relies on that order for its
    // result.
    const QList<IntList> pairs = {{1, 7},   {2, 8},   {3, 9},   {4, 10},  {5, 11},  {6, 12}, {13, 16},
                                  {14, 17}, {15, 18}, {22, 23}, {25, 26}, {27, 28}, {30, 31}};
    QList<IntList> actualPairs;
    for (const auto &pair : lrPairTable)
        actualPairs.append({pair[0], pair[1]});
    QCOMPARE(actualPairs, pairs);

    // A list's position is the place index that speakerPlaceIndex returns: type 25 stands in the
    // second list, so its place is 1. Reordering the lists would therefore change results even
    // with the same types in them.
    QCOMPARE(listsOf(speakerPlaceTable), (QList<IntList>{{1, 4, 13},
                                                         {2, 3, 5, 6, 14, 15, 25, 27, 30},
                                                         {7, 10, 16},
                                                         {8, 9, 11, 12, 17, 18, 26, 28, 31},
                                                         {19},
                                                         {20},
                                                         {22},
                                                         {23},
                                                         {24},
                                                         {29},
                                                         {21}}));
    // The position is again the index, here the one from delayGroupIndex. Types 27 and 28 stand in
    // no group, which is why the lookup test expects -1 for type 27. Type 24 has a group apart
    // from 22 and 23, and the delay link modes treat it differently.
    QCOMPARE(listsOf(delayGroupTable), (QList<IntList>{{1, 2, 3, 4, 5, 6},
                                                       {7, 8, 9, 10, 11, 12},
                                                       {13, 25, 14, 15, 30},
                                                       {16, 26, 17, 18, 31},
                                                       {19, 20},
                                                       {21, 29},
                                                       {22, 23},
                                                       {24}}));
    // Row n starts with type n itself, followed by the types listed against it. The relation is
    // mutual: row 4 names type 1 and row 1 names type 4, so a change to one row needs its
    // counterpart. The rows end at type 24.
    QCOMPARE(listsOf(speakerConflictTable), (QList<IntList>{{0},
                                                            {1, 4, 6},
                                                            {2, 4, 5, 6},
                                                            {3, 5, 6},
                                                            {4, 1, 2, 5, 6},
                                                            {5, 2, 3, 4, 6},
                                                            {6, 1, 2, 3, 4, 5},
                                                            {7, 10, 12},
                                                            {8, 10, 11, 12},
                                                            {9, 11, 12},
                                                            {10, 7, 8, 11, 12},
                                                            {11, 8, 9, 10, 12},
                                                            {12, 7, 8, 9, 10, 11},
                                                            {13, 15},
                                                            {14, 15},
                                                            {15, 13, 14},
                                                            {16, 18},
                                                            {17, 18},
                                                            {18, 16, 17},
                                                            {19, 21},
                                                            {20, 21},
                                                            {21, 19, 20},
                                                            {22, 24},
                                                            {23, 24},
                                                            {24, 22, 23}}));
    // Two types are of the same kind when one list holds both. Types 0, 19, 20, 21, 29, 30 and 31
    // are in no list, so they match nothing, not even themselves.
    QCOMPARE(listsOf(speakerKindTable), (QList<IntList>{{6, 12, 15, 18},
                                                        {1, 7, 13, 16},
                                                        {3, 9, 14, 17},
                                                        {2, 8, 25, 26},
                                                        {4, 10},
                                                        {5, 11},
                                                        {22, 23, 24},
                                                        {27, 28}}));
}

// The rows cover a type in both tables, a type with a place but no delay group (27), type 0 with a
// name but neither index, and values outside 0 to 31, which must give an empty name and -1 twice.
void TestSpeakerTypes::tableLookups_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("delayGroup");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << 0 << -1 << -1 << QStringLiteral("t0");
    QTest::newRow("front-left tweeter") << 1 << 0 << 0 << QStringLiteral("t1");
    QTest::newRow("rear-left midrange") << 25 << 1 << 2 << QStringLiteral("t25");
    QTest::newRow("rear-right mid-bass") << 31 << 3 << 3 << QStringLiteral("t31");
    QTest::newRow("rear-centre tweeter") << 21 << 10 << 5 << QStringLiteral("t21");
    QTest::newRow("single subwoofer") << 24 << 8 << 7 << QStringLiteral("t24");
    QTest::newRow("left surround") << 27 << 1 << -1 << QStringLiteral("t27");
    QTest::newRow("over 31") << 32 << -1 << -1 << QString();
    QTest::newRow("byte 255") << 255 << -1 << -1 << QString();
    QTest::newRow("negative") << -1 << -1 << -1 << QString();
}

void TestSpeakerTypes::tableLookups()
{
    QFETCH(int, type);
    QFETCH(int, place);
    QFETCH(int, delayGroup);
    QFETCH(QString, name);
    // The test supplies its own names, so the expected text does not depend on the names the
    // program shows. Type 25 becomes "t25".
    for (int t = 0; t < speakerTypeCount; ++t)
        speakerTypeNames[t] = QStringLiteral("t%1").arg(t);
    QCOMPARE(speakerTypeName(type), name);
    QCOMPARE(speakerPlaceIndex(type), place);
    QCOMPARE(delayGroupIndex(type), delayGroup);
}

void TestSpeakerTypes::defaultCrossover_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("crossover");
    // One rule covers the types that share a default, and the loop below turns it into one row per
    // type, so a failure names the exact type. The rules together cover types 0 to 31 once each.
    const struct {
        IntList types;
        QByteArray crossover;
    } rules[] = {
        {{0, 6, 12, 15, 18}, crossoverBytes(20, 0, 0, 20000, 0, 0)},
        {{1, 7, 13, 16}, crossoverBytes(5000, 0, 1, 20000, 0, 0)},
        {{2, 8, 25, 26}, crossoverBytes(250, 0, 1, 5000, 0, 1)},
        {{3, 9, 14, 17}, crossoverBytes(50, 0, 2, 250, 0, 1)},
        {{4, 10}, crossoverBytes(600, 2, 7, 20000, 2, 7)},
        {{5, 11, 30, 31}, crossoverBytes(50, 0, 2, 5000, 0, 1)},
        {{19, 21}, crossoverBytes(5000, 0, 1, 20000, 0, 1)},
        {{20, 29}, crossoverBytes(200, 0, 7, 5000, 0, 1)},
        {{22, 23, 24}, crossoverBytes(21, 0, 7, 50, 0, 7)},
        {{27, 28}, crossoverBytes(250, 0, 1, 20000, 0, 0)},
        {{32, 255}, crossoverBytes(333, 1, 5, 4444, 2, 3)}, // unchanged
    };
    for (const auto &rule : rules) {
        for (int type : rule.types)
            QTest::addRow("type %d", type) << type << rule.crossover;
    }
}

void TestSpeakerTypes::defaultCrossover()
{
    QFETCH(int, type);
    QFETCH(QByteArray, crossover);
    const int c = 3;
    // These values match none of the defaults, so a call that does nothing is noticed. The
    // "unchanged" rule for types 32 and 255 expects exactly these numbers and must be edited along
    // with them.
    liveGroup.outputs[c].crossover = {333, 1, 5, 4444, 2, 3};
    sysData.speakerTypes[c] = uint8_t(type);
    const GroupData before = liveGroup;

    setDefaultCrossover(c);
    QCOMPARE(bytesOf(liveGroup.outputs[c].crossover), crossover);
    // The copy from before the call takes over just the new crossover. If the two sets still
    // differ, the call wrote outside that field or to another output.
    GroupData expected = before;
    expected.outputs[c].crossover = liveGroup.outputs[c].crossover;
    QCOMPARE(bytesOf(liveGroup), bytesOf(expected));
}

void TestSpeakerTypes::defaultInputMix_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mixerType");
    QTest::addColumn<QByteArray>("row");
    // The inputs depend on the mixer type as well as the speaker type. With mixer type 0, type 1
    // takes inputs 1, 7 and 9; with mixer type 1 it takes the odd inputs 1 to 9. Type 0 has an
    // empty list, so its row is cleared and not left as it was.
    const struct {
        int mixerType;
        IntList types;
        IntList inputs;
    } rules[] = {
        {0, {1, 2, 3, 4, 5, 6}, {1, 7, 9}},
        {0, {7, 8, 9, 10, 11, 12}, {2, 8, 10}},
        {0, {13, 14, 15, 25, 27, 30}, {3, 7, 9}},
        {0, {16, 17, 18, 26, 28, 31}, {4, 8, 10}},
        {0, {19, 20, 22, 23, 24}, {1, 2, 7, 8, 9, 10}},
        {0, {21, 29}, {3, 4, 7, 8, 9, 10}},
        {1, {1, 2, 3, 4, 5, 6, 13, 14, 15, 25, 27, 30}, {1, 3, 5, 7, 9}},
        {1, {7, 8, 9, 10, 11, 12, 16, 17, 18, 26, 28, 31}, {2, 4, 6, 8, 10}},
        {1, {19, 20, 21, 22, 23, 24, 29}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {7, {2}, {1, 3, 5, 7, 9}}, // any mixer type but 0 is active
        {0, {0}, {}},
        {1, {0}, {}},
    };
    for (const auto &rule : rules) {
        for (int type : rule.types)
            QTest::addRow("type %d, mixer type %d", type, rule.mixerType)
                << type << rule.mixerType << mixRow(rule.inputs);
    }
    // These bytes repeat the 1 to 16 that the test writes before the call, so the two rows expect
    // an unknown type to leave the row alone.
    const QByteArray untouched = QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10");
    QTest::newRow("32 unchanged") << 32 << 0 << untouched;
    QTest::newRow("200 active unchanged") << 200 << 1 << untouched;
}

void TestSpeakerTypes::defaultInputMix()
{
    QFETCH(int, type);
    QFETCH(int, mixerType);
    QFETCH(QByteArray, row);
    const int c = 6;
    for (int i = 0; i < 16; ++i)
        liveGroup.outputs[c].inputMix[i] = uint8_t(i + 1); // bytes 10..15 set too: they must be cleared
    sysData.speakerTypes[c] = uint8_t(type);
    sysData.mixerType = uint8_t(mixerType);
    const GroupData before = liveGroup;

    setDefaultInputMix(c);
    QCOMPARE(bytesOf(liveGroup.outputs[c].inputMix), row);
    GroupData expected = before;
    // The same check as for the crossover, with memcpy because an array cannot be assigned.
    std::memcpy(expected.outputs[c].inputMix, liveGroup.outputs[c].inputMix, 16);
    QCOMPARE(bytesOf(liveGroup), bytesOf(expected));
}

// Types 21 and 25 are the neighbours of the subwoofer range 22 to 24 and pin down both of its
// ends. For types above 31 the gain has to stay at the 123 that the test stores beforehand.
void TestSpeakerTypes::defaultOutputGain_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("gain");
    QTest::addColumn<bool>("subwoofer");
    QTest::newRow("0 none") << 0 << 600 << false;
    QTest::newRow("21 centre tweeter") << 21 << 600 << false;
    QTest::newRow("22 left subwoofer") << 22 << 360 << true;
    QTest::newRow("23 right subwoofer") << 23 << 360 << true;
    QTest::newRow("24 single subwoofer") << 24 << 360 << true;
    QTest::newRow("25 midrange") << 25 << 600 << false;
    QTest::newRow("32 unchanged") << 32 << 123 << false;
    QTest::newRow("254 unchanged") << 254 << 123 << false;
}

void TestSpeakerTypes::defaultOutputGain()
{
    QFETCH(int, type);
    QFETCH(int, gain);
    QFETCH(bool, subwoofer);
    const int c = 7;
    liveGroup.outputs[c].gain = 123;
    sysData.speakerTypes[c] = uint8_t(type);
    setDefaultOutputGain(c);
    QCOMPARE(int(liveGroup.outputs[c].gain), gain);
    // The argument is an output index, not a speaker type: the function looks up the type set for
    // output 7 above. The same holds for isRightSpeakerType, whereas speakerPlaceIndex and
    // sameSpeakerKind take types.
    QCOMPARE(isSubwooferType(c), subwoofer);
}

void TestSpeakerTypes::outputIndexOutOfRange()
{
    // Each output is now either a subwoofer (22) or a right speaker (7). An index that was clamped
    // or wrapped into 0 to 7 would make one of the two checks in the loop true: -1 clamped to 0
    // finds a subwoofer, 8 clamped to 7 finds a right speaker.
    setTypes({22, 7, 22, 7, 22, 7, 22, 7});
    const QByteArray live = bytesOf(liveGroup);
    for (int c : {-1, 8, 1000}) {
        setDefaultCrossover(c);
        setDefaultInputMix(c);
        setDefaultOutputGain(c);
        ::copyOutputChannel(c, 0, false);
        ::copyOutputChannel(0, c, false);
        QVERIFY(!isSubwooferType(c));
        QVERIFY(!::isRightSpeakerType(c));
    }
    // The setters and both directions of the copy must have left the output records alone, for the
    // indexes just below, just above and far beyond the valid range.
    QCOMPARE(bytesOf(liveGroup), live);
}

void TestSpeakerTypes::isRightSpeakerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("right");
    // These are exactly the second members of the left/right pairs, so a new pair in that table
    // needs its right type added here. Type 24, the single subwoofer, is not among them.
    const IntList rights = {7, 8, 9, 10, 11, 12, 16, 17, 18, 23, 26, 28, 31};
    for (int type = 0; type < speakerTypeCount; ++type)
        QTest::addRow("type %d", type) << type << rights.contains(type);
    QTest::newRow("over 31") << 200 << false;
}

void TestSpeakerTypes::isRightSpeakerType()
{
    QFETCH(int, type);
    QFETCH(bool, right);
    sysData.speakerTypes[5] = uint8_t(type);
    QCOMPARE(::isRightSpeakerType(5), right);
}

void TestSpeakerTypes::sameSpeakerKind_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("two full-range") << 6 << 18 << true;
    QTest::newRow("two subwoofers") << 22 << 24 << true;
    QTest::newRow("tweeter and woofer") << 1 << 3 << false;
    // Equal types are not enough: the answer comes from a shared list, and type 19 is in none.
    QTest::newRow("type in no kind") << 19 << 19 << false;
    QTest::newRow("over 31") << 40 << 40 << false;
}

void TestSpeakerTypes::sameSpeakerKind()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, same);
    QCOMPARE(::sameSpeakerKind(a, b), same);
}

void TestSpeakerTypes::findLinkPairs_data()
{
    // The expected pairs are what results when each output is joined to its nearest later partner,
    // with the left type named first. For types {1, 7, 1, 7}, output 0 joins 1, output 1 joins 2
    // (given as 2, 1) and output 2 joins 3. Eight alternating types would give seven pairs this
    // way, and the first four are kept.
    QTest::addColumn<IntList>("types");
    QTest::addColumn<IntList>("pairs"); // first, second of each slot in use, in slot order
    QTest::newRow("defaults") << IntList{6, 12, 15, 18, 22, 23, 0, 0} << IntList{0, 1, 2, 3, 4, 5};
    QTest::newRow("reversed pair") << IntList{26, 25} << IntList{1, 0};
    QTest::newRow("pair far apart") << IntList{0, 31, 0, 0, 0, 0, 0, 30} << IntList{7, 1};
    QTest::newRow("same type twice") << IntList{1, 1} << IntList{};
    QTest::newRow("no types") << IntList{} << IntList{};
    QTest::newRow("types without a pair") << IntList{19, 20, 21, 24, 29} << IntList{};
    QTest::newRow("types over 31") << IntList{33, 7, 255, 200} << IntList{};
    QTest::newRow("repeated types") << IntList{1, 7, 1, 7} << IntList{0, 1, 2, 1, 2, 3};
    QTest::newRow("more than four pairs") << IntList{1, 7, 1, 7, 1, 7, 1, 7} << IntList{0, 1, 2, 1, 2, 3, 4, 3};
    QTest::newRow("four distinct pairs") << IntList{9, 3, 28, 27, 14, 17, 11, 5} << IntList{1, 0, 3, 2, 4, 5, 7, 6};
}

void TestSpeakerTypes::findLinkPairs()
{
    QFETCH(IntList, types);
    QFETCH(IntList, pairs);
    // The slots are marked as used on purpose. A search that finds fewer pairs has to clear the
    // rest, or the stale 6 and 7 would turn up in the result.
    for (auto &slot : linkPairs)
        slot = {6, 7, 1}; // stale slots from an earlier search
    setTypes(types);

    // The search's return value and both queries must agree with whether any pair is expected.
    QCOMPARE(::findLinkPairs(), !pairs.isEmpty());
    QCOMPARE(hasLinkablePair(), !pairs.isEmpty());
    QCOMPARE(anyLinkPair(), !pairs.isEmpty());
    IntList found;
    // An unused slot may hold any indexes; its used flag decides whether it counts.
    for (const auto &slot : linkPairs) {
        QVERIFY(slot.used == 0 || slot.used == 1);
        if (slot.used == 1)
            found << slot.first << slot.second;
    }
    QCOMPARE(found, pairs);
}

void TestSpeakerTypes::everyPairLinks_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    // Repeated here as literals instead of being read from lrPairTable, so that a wrong table
    // entry cannot confirm itself.
    const QList<IntList> pairs = {{1, 7},   {2, 8},   {3, 9},   {4, 10},  {5, 11},  {6, 12}, {13, 16},
                                  {14, 17}, {15, 18}, {22, 23}, {25, 26}, {27, 28}, {30, 31}};
    for (const IntList &pair : pairs)
        QTest::addRow("%d and %d", pair[0], pair[1]) << pair[0] << pair[1];
}

// The right member on the lower output: the pair is found and ordered left first.
void TestSpeakerTypes::everyPairLinks()
{
    QFETCH(int, left);
    QFETCH(int, right);
    // The right type goes on output 1 and the left type on output 4; the others have type 0, which
    // has no partner.
    setTypes({0, right, 0, 0, left});
    // Asked before the search, so the answer must not depend on slots that this row's search has
    // filled.
    QVERIFY(hasLinkablePair());
    QVERIFY(::findLinkPairs());
    QCOMPARE(int(linkPairs[0].first), 4);
    QCOMPARE(int(linkPairs[0].second), 1);
    // One pair must fill one slot; a second would mean that the same pair was found again from its
    // other end.
    QCOMPARE(int(linkPairs[1].used), 0);
}

// Outputs with the same id share a delay link; an output on its own gets 100 plus its index. Mode
// 0 links the front types under ids 0 to 2, mode 1 the rear under 3 to 5, mode 2 front and rear by
// side under 6 to 8 and subwoofers under 10, mode 4 the subwoofers 22 and 23 under 9. In the
// "front" row type 1 on output 0 gets 0, and type 13 on output 1 stays alone with 101.
void TestSpeakerTypes::applyDelayLinkMode_data()
{
    QTest::addColumn<IntList>("types");
    QTest::addColumn<int>("mode");
    QTest::addColumn<IntList>("ids");
    const IntList mixed = {1, 13, 7, 19, 21, 22, 24, 0};
    QTest::newRow("all, sides") << IntList{1, 13, 7} << 2 << IntList{6, 6, 7, 103, 104, 105, 106, 107};
    QTest::newRow("alone, mode 3") << IntList{1, 13, 7} << 3 << IntList{100, 101, 102, 103, 104, 105, 106, 107};
    QTest::newRow("front") << mixed << 0 << IntList{0, 101, 1, 2, 104, 105, 106, 107};
    QTest::newRow("rear") << IntList{13, 16, 21, 29, 25, 31, 1, 0} << 1 << IntList{3, 4, 5, 5, 3, 4, 106, 107};
    QTest::newRow("all") << mixed << 2 << IntList{6, 6, 7, 8, 8, 10, 10, 107};
    // Type 24 keeps its own id 102 in this mode, although mode 2 links it with type 22 under id
    // 10.
    QTest::newRow("subwoofers") << IntList{22, 23, 24, 1} << 4 << IntList{9, 9, 102, 103, 104, 105, 106, 107};
    QTest::newRow("unknown mode") << mixed << 7 << IntList{100, 101, 102, 103, 104, 105, 106, 107};
    QTest::newRow("negative mode") << mixed << -1 << IntList{100, 101, 102, 103, 104, 105, 106, 107};
    QTest::newRow("types over 31") << IntList{201, 255, 32, 1} << 2 << IntList{100, 101, 102, 6, 104, 105, 106, 107};
}

void TestSpeakerTypes::applyDelayLinkMode()
{
    QFETCH(IntList, types);
    QFETCH(int, mode);
    QFETCH(IntList, ids);
    // No row expects 55, so an id that the call fails to write shows up.
    for (int &id : delayLinkIds)
        id = 55;
    setTypes(types);
    delayLinkMode = 1;

    ::applyDelayLinkMode(mode);
    IntList got;
    for (int id : delayLinkIds)
        got << id;
    QCOMPARE(got, ids);
    // The mode passed in is applied without being stored; keeping delayLinkMode up to date is left
    // to the caller.
    QCOMPARE(delayLinkMode, 1);
}

void TestSpeakerTypes::copyOutputChannel_data()
{
    QTest::addColumn<bool>("keepSwitches");
    QTest::newRow("switches copied") << false;
    QTest::newRow("switches kept") << true;
}

// What a copy carries from the source output and what the target keeps, field by field of the record.
void TestSpeakerTypes::copyOutputChannel()
{
    QFETCH(bool, keepSwitches);
    // Seeds 1, 18, 35 and so on give source output 2 and target output 5 different bytes at each
    // offset, so a carried byte can be told from a kept one.
    for (int c = 0; c < 8; ++c)
        fillOutput(c, 17 * c + 1);
    const GroupData before = liveGroup;

    ::copyOutputChannel(2, 5, keepSwitches);

    // CarriedUnlessSwitchesKept marks the fields that keepSwitches protects; the other two rules
    // apply whatever its value.
    enum Rule { Carried, CarriedUnlessSwitchesKept, Kept };
    const struct {
        const char *name;
        int offset; // bytes of the output's record
        int size;
        Rule rule;
    } fields[] = {
        {"EQ bands", 0, 248, Carried},
        {"on flag", 248, 1, CarriedUnlessSwitchesKept},
        {"phase", 249, 1, CarriedUnlessSwitchesKept},
        {"gain", 250, 2, Carried},
        {"delay", 252, 2, Kept},
        {"EQ mode", 254, 1, Carried},
        {"link flag", 255, 1, CarriedUnlessSwitchesKept},
        {"crossover", 256, 8, Carried},
        {"input mix", 264, 16, Kept},
        {"closing blocks", 280, 16, Kept},
    };
    // Both records come from the copy made before the call, so a call that altered its own source
    // could not hide it.
    const QByteArray source = bytesOf(before.outputs[2]);
    const QByteArray own = bytesOf(before.outputs[5]);
    const QByteArray target = bytesOf(liveGroup.outputs[5]);
    int covered = 0;
    for (const auto &field : fields) {
        // Each field must start where the one before it ended. With the size check after the loop,
        // this proves that the list describes all 296 bytes, so a field added to the record fails
        // here until it is given a rule.
        QCOMPARE(field.offset, covered);
        covered += field.size;
        // The phase at byte 249 shows the choice: it is 200 in output 2 and 251 in output 5, so
        // the target must hold 200 when switches are copied and 251 when they are kept.
        const bool carried = field.rule == Carried || (field.rule == CarriedUnlessSwitchesKept && !keepSwitches);
        QVERIFY2(target.mid(field.offset, field.size) == (carried ? source : own).mid(field.offset, field.size),
                 qPrintable(QStringLiteral("the %1 %2").arg(QLatin1String(field.name),
                                                           carried ? QStringLiteral("was not carried")
                                                                   : QStringLiteral("was not kept"))));
    }
    QCOMPARE(covered, int(sizeof(OutputData)));
    // Nothing else changed: the source, the other outputs, the rest of the set.
    GroupData rest = liveGroup;
    // Putting the old target back leaves any other difference visible in the comparison of the
    // whole set.
    rest.outputs[5] = before.outputs[5];
    QCOMPARE(bytesOf(rest), bytesOf(before));
}

// Before the reset, linkIds and delayLinkIds each hold one shared value, so the outputs count as
// linked and the link flags are set.
void TestSpeakerTypes::resetLinkGroupsKeepsMusicEntryAndMode()
{
    for (int &id : linkIds)
        id = 2;
    for (int c = 0; c < 8; ++c) {
        delayLinkIds[c] = 9;
        liveGroup.outputs[c].linkFlag = 1;
    }
    delayLinkMode = 4;
    resetLinkGroups();
    QCOMPARE(linkIds[0], 2);
    QCOMPARE(delayLinkMode, 4);
    for (int c = 0; c < 8; ++c) {
        // linkIds has one more entry in front of the outputs, so output c is found at 1 + c. The
        // first entry must keep its 2.
        QCOMPARE(linkIds[1 + c], c);
        // The same ids that applyDelayLinkMode gives to outputs standing alone.
        QCOMPARE(delayLinkIds[c], c + 100);
        QCOMPARE(int(liveGroup.outputs[c].linkFlag), 0);
    }
}

// The class with Q_OBJECT is declared in a source file, so its generated meta-object code has to
// be included after it, as the next line does.
ZVD_TEST_MAIN(TestSpeakerTypes)
#include "tst_speakertypes.moc"
