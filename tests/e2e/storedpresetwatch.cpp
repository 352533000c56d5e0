/*
 * Works out from the frames the simulated unit received which stored outputs can be compared, then
 * checks those byte by byte against userPresets and returns the mismatches as lines of text. The
 * constructor takes the frame count and a copy of userPresets as the baseline. Each call of
 * differences() moves both forward, so it judges only the traffic and changes since the call
 * before, while known carries over from call to call.
 */
#include "storedpresetwatch.h"

#include "deviceimage.h"
#include "recordbytes.h"
#include "requestframe.h"
#include "simulatedprocessor.h"
#include "textfields.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int writeCommand = 0xA1;
constexpr int readCommand = 0xA2;
constexpr int outputBlock = 4;
constexpr int wholeChannel = 0x77; // the data id of a read of a whole output
constexpr int nameBytesRead = 13;
constexpr int bytesListed = 4; // per output, so that one wrong copy does not bury the rest

QString nameText(const uint8_t *name)
{
    return bytesToText(name, nameBytesRead);
}
} // namespace

StoredPresetWatch::StoredPresetWatch(const SimulatedProcessor &unit) : unit(unit), framesSeen(unit.receivedCount())
{
    std::copy(std::begin(userPresets), std::end(userPresets), std::begin(before));
}

QStringList StoredPresetWatch::differences(bool linkLost)
{
    bool touched[6][8] = {};
    const QList<QByteArray> frames = unit.receivedFrames();
    for (int i = framesSeen; i < frames.size(); ++i) {
        const RequestFrame request = decodeRequest(frames.at(i));
        // A request counts presets from 1, the arrays from 0: preset 6 lands in touched[5]. The
        // range checks keep both indices inside the array.
        const bool presetOutput = request.wellFormed && request.blockType == outputBlock && request.preset >= 1 &&
                                  request.preset <= 6 && request.item >= 0 && request.item < 8;
        // A write counts whatever its data id, a read only when it takes the whole output.
        const bool transfer =
            request.command == writeCommand || (request.command == readCommand && request.dataId == wholeChannel);
        if (presetOutput && transfer)
            touched[request.preset - 1][request.item] = true;
    }
    framesSeen = frames.size();

    QStringList lines;
    compared = 0;
    for (int p = 0; p < 6; ++p) {
        const GroupData held = unit.preset(p + 1);
        const GroupData &program = userPresets[p];
        if (std::memcmp(held.name, program.name, nameBytesRead) != 0)
            lines << QStringLiteral("stored preset %1 name: the program holds \"%2\", the unit \"%3\"")
                         .arg(p + 1)
                         .arg(nameText(program.name), nameText(held.name));
        for (int c = 0; c < 8; ++c) {
            const QByteArray programBytes = bytesOf(program.outputs[c]);
            // An output neither touched nor changed skips this line and keeps its state, so a
            // known one is compared again on every call.
            if (touched[p][c] || programBytes != bytesOf(before[p].outputs[c]))
                known[p][c] = !linkLost;
            if (!known[p][c])
                continue;
            ++compared;
            const QByteArray unitBytes = bytesOf(held.outputs[c]);
            int differing = 0;
            for (int i = 0; i < unitBytes.size(); ++i) {
                // Counting goes on past the limit: 10 differing bytes give 4 lines here, and the
                // line after the loop reports the other 6.
                if (unitBytes[i] != programBytes[i] && ++differing <= bytesListed)
                    lines << QStringLiteral("stored preset %1 output %2 byte %3: the program holds %4, the unit %5")
                                 .arg(p + 1)
                                 .arg(c)
                                 .arg(i)
                                 .arg(uint8_t(programBytes[i]))
                                 .arg(uint8_t(unitBytes[i]));
            }
            if (differing > bytesListed)
                lines << QStringLiteral("stored preset %1 output %2: %3 bytes more differ")
                             .arg(p + 1)
                             .arg(c)
                             .arg(differing - bytesListed);
        }
    }
    std::copy(std::begin(userPresets), std::end(userPresets), std::begin(before));
    return lines;
}
