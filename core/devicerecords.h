#pragma once

// Byte-exact records of the unit's parameter sets and system block. Whole records and slices of them travel
// to and from the unit as frame payloads and are written byte by byte into share files, so the layout,
// reserved bytes included, is part of the protocol. Every multi-byte field is little-endian; the records are
// used in place, which the check below ties to a little-endian host.

#include <QtGlobal>
#include <cstddef>
#include <cstdint>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "device records are laid out for a little-endian host");

#pragma pack(push, 1)

struct EqBand {
    uint16_t frequency; // centre frequency in Hz
    uint16_t gain;      // gain code: dB * 10 + 600
    uint16_t bandwidth; // bandwidth code 0..295
    uint8_t type;
    uint8_t flag;
};

struct Crossover {
    uint16_t hpFrequency; // 20 Hz: high-pass off
    uint8_t hpType;       // 0 Linkwitz-Riley, 1 Butterworth, 2 Bessel
    uint8_t hpSlope;      // 0..7 = 6..48 dB/oct, 8 = off
    uint16_t lpFrequency; // 20000 Hz: low-pass off
    uint8_t lpType;
    uint8_t lpSlope;
};

struct OutputData {
    EqBand bands[31];
    uint8_t on;    // 1 sounds, 0 muted
    uint8_t phase; // 0 normal, 1 inverted
    uint16_t gain; // gain code 0..660; level 0..600 for a subwoofer type
    uint16_t delay; // samples at 48 kHz, 0..384
    uint8_t eqMode; // 1 graphic, 0 parametric
    uint8_t linkFlag;
    Crossover crossover;
    uint8_t inputMix[16]; // levels 0..100 of inputs 1..10; bytes 10..15 stay 0
    uint16_t value20;
    uint16_t value45;
    uint8_t spare[4];
    uint8_t lockBlock[8]; // byte 0: '!' while locked; output 0 bytes 2..7: the lock password
};

struct MusicData {
    EqBand bands[10];
    uint8_t settings0;
    uint8_t settings1;
    uint16_t settings2;
    uint16_t settings3;
    uint8_t settings4;
    uint8_t settings5;
    Crossover crossover;
    uint8_t block96[8];
    uint8_t name[8];
};

struct GroupData {
    uint8_t name[16]; // GBK text, zero-padded
    uint8_t reserved[280];
    MusicData music;
    OutputData outputs[8];
};

struct SysData {
    // item 2
    uint8_t mainSource;
    uint8_t auxSource;
    uint8_t item2Byte2;
    uint8_t item2Byte3;
    uint8_t item2Byte4;
    uint8_t mixerStart;
    uint8_t mainSourceDecrease;
    uint8_t mixDelayOpen;
    // item 5
    uint16_t masterVolume;
    uint8_t item5Byte2;
    uint8_t noiseThreshold;
    uint8_t item5Byte4;
    uint8_t mainAttenuation;
    uint8_t soundOn;
    uint8_t powerOffDelay;
    // item 6
    uint8_t speakerTypes[8];
    // item 52 (read as item 7)
    uint8_t currentPreset; // 1..6; 0 = the live set has been edited
    uint8_t item52Spare[7];
    // item 8
    uint8_t item8Spare0;
    uint8_t defaultSource;
    uint8_t item8Spare2;
    uint8_t mixerType; // 0 passive input, 1 active input
    uint8_t item8Spare4[4];
    // item 18
    uint8_t deviceInfo[48];
};

struct LinkPair {
    int32_t first;
    int32_t second;
    int32_t used;
};

#pragma pack(pop)

static_assert(sizeof(EqBand) == 8, "EqBand");
static_assert(sizeof(Crossover) == 8, "Crossover");
static_assert(sizeof(OutputData) == 296, "OutputData");
static_assert(sizeof(MusicData) == 112, "MusicData");
static_assert(sizeof(GroupData) == 2776, "GroupData");
static_assert(sizeof(SysData) == 88, "SysData");
static_assert(sizeof(LinkPair) == 12, "LinkPair");

static_assert(offsetof(EqBand, gain) == 2 && offsetof(EqBand, bandwidth) == 4 && offsetof(EqBand, type) == 6, "EqBand");
static_assert(offsetof(Crossover, hpSlope) == 3 && offsetof(Crossover, lpFrequency) == 4, "Crossover");
static_assert(offsetof(OutputData, on) == 248 && offsetof(OutputData, gain) == 250 && offsetof(OutputData, delay) == 252 &&
                  offsetof(OutputData, eqMode) == 254 && offsetof(OutputData, linkFlag) == 255 &&
                  offsetof(OutputData, crossover) == 256 && offsetof(OutputData, inputMix) == 264 &&
                  offsetof(OutputData, value20) == 280 && offsetof(OutputData, value45) == 282 &&
                  offsetof(OutputData, spare) == 284 && offsetof(OutputData, lockBlock) == 288,
              "OutputData");
static_assert(offsetof(MusicData, settings0) == 80 && offsetof(MusicData, settings2) == 82 &&
                  offsetof(MusicData, crossover) == 88 && offsetof(MusicData, block96) == 96 &&
                  offsetof(MusicData, name) == 104,
              "MusicData");
static_assert(offsetof(GroupData, reserved) == 16 && offsetof(GroupData, music) == 296 &&
                  offsetof(GroupData, outputs) == 408,
              "GroupData");
static_assert(offsetof(SysData, masterVolume) == 8 && offsetof(SysData, mainAttenuation) == 13 &&
                  offsetof(SysData, soundOn) == 14 && offsetof(SysData, powerOffDelay) == 15 &&
                  offsetof(SysData, speakerTypes) == 16 && offsetof(SysData, currentPreset) == 24 &&
                  offsetof(SysData, defaultSource) == 33 && offsetof(SysData, mixerType) == 35 &&
                  offsetof(SysData, deviceInfo) == 40,
              "SysData");
