/*
 * Turns the speaker types assigned to the eight outputs into default settings, link pairs and
 * delay groups. The types are read from sysData and not changed here; results go to the shared
 * liveGroup, linkPairs, linkIds and delayLinkIds. Nothing here follows a later change of type, so
 * the setters and findLinkPairs have to run again after one, and anyLinkPair reports only what the
 * last search left.
 */
#include "speakertypes.h"

#include "deviceimage.h"

#include <cstring>

// The left type stands first and the right type second; isRightSpeakerType and findLinkPairs
// depend on that order. Types without a partner, such as 19 or 24, are absent.
const int lrPairTable[13][2] = {{1, 7},   {2, 8},   {3, 9},   {4, 10},  {5, 11},  {6, 12}, {13, 16},
                                {14, 17}, {15, 18}, {22, 23}, {25, 26}, {27, 28}, {30, 31}};

const SpeakerTypeList speakerPlaceTable[11] = {
    {3, {1, 4, 13}},  {9, {2, 3, 5, 6, 14, 15, 25, 27, 30}},
    {3, {7, 10, 16}}, {9, {8, 9, 11, 12, 17, 18, 26, 28, 31}},
    {1, {19}},        {1, {20}},
    {1, {22}},        {1, {23}},
    {1, {24}},        {1, {29}},
    {1, {21}},
};

// applyDelayLinkMode tests these list positions as plain numbers, so reordering the lists would
// regroup the delays. Types 0, 27 and 28 are in no list and stay unlinked in every mode.
const SpeakerTypeList delayGroupTable[8] = {
    {6, {1, 2, 3, 4, 5, 6}},    // front left
    {6, {7, 8, 9, 10, 11, 12}}, // front right
    {5, {13, 25, 14, 15, 30}},  // rear left
    {5, {16, 26, 17, 18, 31}},  // rear right
    {2, {19, 20}},              // front centre
    {2, {21, 29}},              // rear centre
    {2, {22, 23}},              // left and right subwoofers
    {1, {24}},                  // single subwoofer
};

// The row index is the type, repeated as the first entry. Entries mirror each other: row 1 names 4
// and 6, and rows 4 and 6 name 1. Types from 25 up have no row.
const SpeakerTypeList speakerConflictTable[25] = {
    {1, {0}},
    {3, {1, 4, 6}},
    {4, {2, 4, 5, 6}},
    {3, {3, 5, 6}},
    {5, {4, 1, 2, 5, 6}},
    {5, {5, 2, 3, 4, 6}},
    {6, {6, 1, 2, 3, 4, 5}},
    {3, {7, 10, 12}},
    {4, {8, 10, 11, 12}},
    {3, {9, 11, 12}},
    {5, {10, 7, 8, 11, 12}},
    {5, {11, 8, 9, 10, 12}},
    {6, {12, 7, 8, 9, 10, 11}},
    {2, {13, 15}},
    {2, {14, 15}},
    {3, {15, 13, 14}},
    {2, {16, 18}},
    {2, {17, 18}},
    {3, {18, 16, 17}},
    {2, {19, 21}},
    {2, {20, 21}},
    {3, {21, 19, 20}},
    {2, {22, 24}},
    {2, {23, 24}},
    {3, {24, 22, 23}},
};

// Types 0, 19 to 21 and 29 to 31 are in no list, so sameSpeakerKind answers false for them even
// when both arguments are equal.
const SpeakerTypeList speakerKindTable[8] = {
    {4, {6, 12, 15, 18}}, {4, {1, 7, 13, 16}}, {4, {3, 9, 14, 17}}, {4, {2, 8, 25, 26}},
    {2, {4, 10}},         {2, {5, 11}},        {3, {22, 23, 24}},   {2, {27, 28}},
};

namespace
{

bool isOutput(int c)
{
    return c >= 0 && c < 8;
}

int speakerTypeOf(int c)
{
    return sysData.speakerTypes[c];
}

bool isSubwooferCode(int type)
{
    return type == 22 || type == 23 || type == 24;
}

template <int N> int listIndexOf(const SpeakerTypeList (&table)[N], int type)
{
    for (int i = 0; i < N; ++i) {
        if (table[i].contains(type))
            return i;
    }
    return -1;
}

// The partner of a type that stands in lrPairTable, or -1.
int lrPartnerOf(int type)
{
    for (const auto &pair : lrPairTable) {
        if (pair[0] == type)
            return pair[1];
        if (pair[1] == type)
            return pair[0];
    }
    return -1;
}

// Set of speaker types 0..31 as bits, so that a type over 31 is simply in no set.
template <typename... T> constexpr uint32_t typeSet(T... types)
{
    return ((uint32_t{1} << types) | ...);
}

bool inTypeSet(uint32_t set, int type)
{
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
    // typeSet(1, 7, 13, 16) is 0x12082; shifted by type 7 it leaves 0x241, whose low bit is set.
    return type >= 0 && type < speakerTypeCount && (set >> type & 1u) != 0;
}

struct CrossoverRule {
    uint32_t types;
    Crossover crossover;
};

// The sets do not overlap and together cover types 0 to 31, so only a type above 31 leaves an
// output's crossover unchanged.
const CrossoverRule crossoverRules[] = {
    {typeSet(0, 6, 12, 15, 18), {20, 0, 0, 20000, 0, 0}}, // none, full-range
    {typeSet(1, 7, 13, 16), {5000, 0, 1, 20000, 0, 0}},   // tweeters
    {typeSet(2, 8, 25, 26), {250, 0, 1, 5000, 0, 1}},     // midranges
    {typeSet(3, 9, 14, 17), {50, 0, 2, 250, 0, 1}},       // woofers
    {typeSet(4, 10), {600, 2, 7, 20000, 2, 7}},           // mid-tweeters
    {typeSet(5, 11, 30, 31), {50, 0, 2, 5000, 0, 1}},     // mid-basses
    {typeSet(19, 21), {5000, 0, 1, 20000, 0, 1}},         // centre tweeters
    {typeSet(20, 29), {200, 0, 7, 5000, 0, 1}},           // centre midranges
    {typeSet(22, 23, 24), {21, 0, 7, 50, 0, 7}},          // subwoofers
    {typeSet(27, 28), {250, 0, 1, 20000, 0, 0}},          // surrounds
};

// Inputs 1..10 as bits 0..9.
template <typename... T> constexpr uint16_t inputSet(T... inputs)
{
    return ((uint16_t{1} << (inputs - 1)) | ...);
}

// The inputs that a group of types hears at level 100; every other input gets 0.
struct InputMixRule {
    uint32_t types;
    uint16_t inputs;
};

// Used while sysData.mixerType is 0. Front and rear differ here: type 1 hears inputs 1, 7 and 9,
// type 13 hears 3, 7 and 9, whereas activeMixRules gives both 1, 3, 5, 7 and 9.
const InputMixRule passiveMixRules[] = {
    {typeSet(1, 2, 3, 4, 5, 6), inputSet(1, 7, 9)},
    {typeSet(7, 8, 9, 10, 11, 12), inputSet(2, 8, 10)},
    {typeSet(13, 14, 15, 25, 27, 30), inputSet(3, 7, 9)},
    {typeSet(16, 17, 18, 26, 28, 31), inputSet(4, 8, 10)},
    {typeSet(19, 20, 22, 23, 24), inputSet(1, 2, 7, 8, 9, 10)},
    {typeSet(21, 29), inputSet(3, 4, 7, 8, 9, 10)},
};

const InputMixRule activeMixRules[] = {
    {typeSet(1, 2, 3, 4, 5, 6, 13, 14, 15, 25, 27, 30), inputSet(1, 3, 5, 7, 9)},
    {typeSet(7, 8, 9, 10, 11, 12, 16, 17, 18, 26, 28, 31), inputSet(2, 4, 6, 8, 10)},
    {typeSet(19, 20, 21, 22, 23, 24, 29), inputSet(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)},
};

template <int N> uint16_t defaultInputs(const InputMixRule (&rules)[N], int type)
{
    for (const auto &rule : rules) {
        if (inTypeSet(rule.types, type))
            return rule.inputs;
    }
    return 0;
}

} // namespace

QString speakerTypeName(int type)
{
    if (type < 0 || type >= speakerTypeCount)
        return QString();
    return speakerTypeNames[type];
}

int speakerPlaceIndex(int type)
{
    return listIndexOf(speakerPlaceTable, type);
}

int delayGroupIndex(int type)
{
    return listIndexOf(delayGroupTable, type);
}

void setDefaultCrossover(int c)
{
    if (!isOutput(c))
        return;
    const int type = speakerTypeOf(c);
    for (const auto &rule : crossoverRules) {
        if (inTypeSet(rule.types, type)) {
            liveGroup.outputs[c].crossover = rule.crossover;
            return;
        }
    }
}

void setDefaultInputMix(int c)
{
    if (!isOutput(c))
        return;
    const int type = speakerTypeOf(c);
    // A type out of range keeps its old row, while type 0 passes on to the memset and ends with
    // all inputs at 0.
    if (type >= speakerTypeCount)
        return;
    uint8_t *row = liveGroup.outputs[c].inputMix;
    std::memset(row, 0, sizeof liveGroup.outputs[c].inputMix);
    if (type == 0)
        return;
    const uint16_t inputs =
        sysData.mixerType == 0 ? defaultInputs(passiveMixRules, type) : defaultInputs(activeMixRules, type);
    // Bit i stands for input i + 1. Type 13 with mixer type 0 has inputs 3, 7 and 9, so elements
    // 2, 6 and 8 become 100.
    for (int i = 0; i < 10; ++i) {
        if (inputs >> i & 1u)
            row[i] = 100;
    }
}

void setDefaultOutputGain(int c)
{
    if (!isOutput(c) || speakerTypeOf(c) >= speakerTypeCount)
        return;
    liveGroup.outputs[c].gain = isSubwooferCode(speakerTypeOf(c)) ? 360 : 600;
}

void setFactoryOutputs()
{
    // The crossover and mix defaults read the types, so every output is reset before any of them is fitted.
    for (int c = 0; c < 8; ++c) {
        // This replaces the whole record, gain and link flag included, so the gain default has to
        // follow it.
        liveGroup.outputs[c] = outputDefaults;
        setDefaultOutputGain(c);
    }
    for (int c = 0; c < 8; ++c) {
        setDefaultCrossover(c);
        setDefaultInputMix(c);
    }
}

bool isSubwooferType(int c)
{
    return isOutput(c) && isSubwooferCode(speakerTypeOf(c));
}

bool isRightSpeakerType(int c)
{
    if (!isOutput(c))
        return false;
    const int type = speakerTypeOf(c);
    for (const auto &pair : lrPairTable) {
        if (pair[0] == type)
            return false;
        if (pair[1] == type)
            return true;
    }
    return false;
}

void resetLinkGroups()
{
    // Gives each output ids of its own, so that no two share a group; element 0 of linkIds is not
    // touched. Delay ids start at 100 to stay clear of the shared ids 0 to 10 from
    // applyDelayLinkMode.
    for (int c = 0; c < 8; ++c) {
        linkIds[1 + c] = c;
        liveGroup.outputs[c].linkFlag = 0;
        delayLinkIds[c] = c + 100;
    }
}

void copyOutputChannel(int source, int target, bool keepSwitches)
{
    if (!isOutput(source) || !isOutput(target))
        return;
    const OutputData &from = liveGroup.outputs[source];
    OutputData &to = liveGroup.outputs[target];
    // memmove allows source and target to be the same output, which memcpy would not. The input
    // mix is not copied and remains the target's own.
    std::memmove(to.bands, from.bands, sizeof to.bands);
    to.gain = from.gain;
    to.eqMode = from.eqMode;
    to.crossover = from.crossover;
    if (!keepSwitches) {
        to.on = from.on;
        to.phase = from.phase;
        to.linkFlag = from.linkFlag;
    }
}

void addLinkPair(int partnerType, int c)
{
    if (!isOutput(c))
        return;
    // Searching only above c records a pair once, from its lower output. With type 7 on output 0
    // and type 1 on output 1, output 0 stores {0, 1}; output 1 then searches from 2 and does not
    // find output 0 again.
    for (int other = c + 1; other < 8; ++other) {
        if (speakerTypeOf(other) != partnerType)
            continue;
        for (auto &slot : linkPairs) {
            if (slot.used != 1) {
                slot = {c, other, 1};
                return;
            }
        }
        return; // all four slots in use: the pair is dropped
    }
}

bool findLinkPairs()
{
    // addLinkPair takes the first slot whose used is not 1, so the old pairs must be released
    // before the search.
    for (auto &slot : linkPairs)
        slot.used = 0;
    for (int c = 0; c < 8; ++c) {
        const int partner = lrPartnerOf(speakerTypeOf(c));
        if (partner >= 0)
            addLinkPair(partner, c);
    }
    if (!anyLinkPair())
        return false;
    // Puts the left output first: {0, 1} with the right type on output 0 becomes {1, 0}. The
    // braces build the new slot before it is assigned, so neither index is lost.
    for (auto &slot : linkPairs) {
        if (slot.used == 1 && isRightSpeakerType(slot.first))
            slot = {slot.second, slot.first, 1};
    }
    return true;
}

// Works from the types alone and leaves linkPairs untouched, so it does not need findLinkPairs to
// have run.
bool hasLinkablePair()
{
    for (const auto &pair : lrPairTable) {
        for (int left = 0; left < 8; ++left) {
            if (speakerTypeOf(left) != pair[0])
                continue;
            for (int right = 0; right < 8; ++right) {
                if (right != left && speakerTypeOf(right) == pair[1])
                    return true;
            }
        }
    }
    return false;
}

bool anyLinkPair()
{
    for (const auto &slot : linkPairs) {
        if (slot.used == 1)
            return true;
    }
    return false;
}

bool sameSpeakerKind(int typeA, int typeB)
{
    for (const auto &kind : speakerKindTable) {
        if (kind.contains(typeA) && kind.contains(typeB))
            return true;
    }
    return false;
}

// Each call starts from the outputs' own ids, so nothing of the previous mode remains. Type 13 on
// output 2 belongs to group 2: mode 0 leaves it at 102, mode 1 gives 3 and mode 2 gives 6.
void applyDelayLinkMode(int mode)
{
    for (int c = 0; c < 8; ++c) {
        delayLinkIds[c] = c + 100;
        const int group = delayGroupIndex(speakerTypeOf(c));
        int id = -1;
        switch (mode) {
        case 0: // front
            id = group == 0 ? 0 : group == 1 ? 1 : group == 4 ? 2 : -1;
            break;
        case 1: // rear
            id = group == 2 ? 3 : group == 3 ? 4 : group == 5 ? 5 : -1;
            break;
        case 2: // all: by side, centre and subwoofers
            if (group == 0 || group == 2)
                id = 6;
            else if (group == 1 || group == 3)
                id = 7;
            else if (group == 4 || group == 5)
                id = 8;
            else if (group == 6 || group == 7)
                id = 10;
            break;
        // Group 7, the single subwoofer, stays alone here, although mode 2 puts it under id 10
        // together with group 6.
        case 4: // subwoofers
            id = group == 6 ? 9 : -1;
            break;
        default: // 3 and anything else: every output alone
            break;
        }
        if (id >= 0)
            delayLinkIds[c] = id;
    }
}
