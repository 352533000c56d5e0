#pragma once

// Speaker types 0..31 (0 = none) of the eight outputs, kept in sysData.speakerTypes, with the tables built
// from them and the per-type defaults. Types arrive from the unit and from share files as any byte, so every
// lookup by type accepts any value: a type over 31 is in no table and leaves every default untouched.

#include <QString>
#include <cstdint>

constexpr int speakerTypeCount = 32;

// A short list of speaker types.
struct SpeakerTypeList {
    int count;
    int types[9];

    constexpr bool contains(int type) const
    {
        for (int i = 0; i < count; ++i) {
            if (types[i] == type)
                return true;
        }
        return false;
    }
};

extern const int lrPairTable[13][2];                   // left member first
extern const SpeakerTypeList speakerPlaceTable[11];    // types sharing one speaker icon
extern const SpeakerTypeList delayGroupTable[8];       // groups of applyDelayLinkMode
extern const SpeakerTypeList speakerConflictTable[25]; // row t: t, then the types that clash with it
extern const SpeakerTypeList speakerKindTable[8];

// The translated name of a type from speakerTypeNames; empty for a type outside 0..31.
QString speakerTypeName(int type);

// Index of the speakerPlaceTable / delayGroupTable list that holds the type, or -1.
int speakerPlaceIndex(int type);
int delayGroupIndex(int type);

// c is an output 0..7; any other value changes nothing and answers false.
void setDefaultCrossover(int c);
void setDefaultInputMix(int c);
void setDefaultOutputGain(int c);
// Every live output back to the factory values fitted to its speaker type (gain, crossover, input mix).
void setFactoryOutputs();
bool isSubwooferType(int c);
bool isRightSpeakerType(int c);

void resetLinkGroups();
void copyOutputChannel(int source, int target, bool keepSwitches);
bool findLinkPairs();
bool hasLinkablePair();
void addLinkPair(int partnerType, int c);
bool anyLinkPair();
bool sameSpeakerKind(int typeA, int typeB);
void applyDelayLinkMode(int mode);
