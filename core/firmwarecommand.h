#pragma once

// Commands of the unit's firmware loader. Each travels as the item byte of a write frame to block type 9 with
// the payload the command takes; the connect burst is no frame at all but reports filled with a fixed pattern.

struct FirmwareCommand {
    static constexpr int panStart = 0x31; // the PAN image's 4-byte header
    static constexpr int panChunk = 0x32;
    static constexpr int panCheck = 0x33;
    static constexpr int enterLoader = 0x36; // the unit restarts into its loader and comes back under a new node
    static constexpr int mcuStart = 0x37;    // the MCU image's 4-byte header
    static constexpr int mcuChunk = 0x38;
    static constexpr int endOfTransfer = 0x39;
    static constexpr int erase = 0x3A; // before the DSP image; the slowest answer of all
    static constexpr int dspChunk = 0x3B;
    static constexpr int spare = 0x3C; // has a reply wait of its own, but no flow sends it
    static constexpr int connectBurst = 255;

    static constexpr int imageHeaderSize = 4;
    static constexpr int chunkSize = 48;         // payload of every chunk, and of the connect burst's frame
    static constexpr int dspChunkBytes = 44;     // image bytes of a DSP chunk, behind its 32-bit load address
    static constexpr int loaderPayloadSize = 16; // zero payload of the enter-loader and erase commands
};
