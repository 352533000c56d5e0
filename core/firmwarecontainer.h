#pragma once

// Reader of the firmware container ("*.bin"): up to three images, DSP, MCU and PAN, each behind a four-letter
// tag of variant W or D. A read fills the process-wide upgrade state of deviceimage.h (images, present flags,
// checksums, flow states, DSP address, connect burst, step total) that the upgrade thread then consumes.
// Runs in the GUI thread; shows nothing itself, the firmware dialog shows message(outcome).

#include <QByteArray>
#include <QString>
#include <cstdint>

class FirmwareContainer
{
public:
    enum Outcome {
        Accepted,     // the upgrade state is filled
        FileUnusable, // cannot be opened, too short or too large: upgrade state untouched, the dialog forgets
                      // the remembered file name
        NoImage,      // nothing to send: upgrade state reset, the file name stays
    };

    static constexpr int minFileSize = 10;
    static constexpr qint64 maxFileSize = 16 * 1024 * 1024;
    // Largest file of the small layout; beyond it DSP and MCU images sit at fixed offsets.
    static constexpr int smallLayoutLimit = 0x40003;
    static constexpr int dspImageEnd = 0x3FFFF;
    static constexpr int largeMcuTagOffset = 0x40000;
    static constexpr int largeMcuImageStart = 0x40008;
    // The PAN and MCU images open with a header that the transfer sends apart and the checksum leaves out.
    static constexpr int imageHeaderSize = 4;
    static constexpr uint8_t checksumStart = 0x12;

    Outcome readFile(const QString &path);
    Outcome read(const QByteArray &bytes);
    // The notice for an outcome (icon kind 3, no buttons, 2200 ms); empty for Accepted.
    static QString message(Outcome outcome);

    // Offset of the first "WPAN" or "DPAN" anywhere in the file, or -1; a tag found sets the variant.
    int findPanTag(const QByteArray &bytes);
    bool hasDspTag(const QByteArray &bytes) const;
    bool hasMcuTagAt(const QByteArray &bytes, int offset) const;
    // 'W' or 'D', as the last read's PAN tag gave it.
    char variant() const { return m_variant; }

    static uint8_t imageChecksum(const QByteArray &image);

private:
    bool hasTagAt(const QByteArray &bytes, int offset, const char *name) const;
    static void resetUpgradeState();
    static int stepTotal(int fileSize, bool dspFound, bool panFound);

    char m_variant = 'W';
};
