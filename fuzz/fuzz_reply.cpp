// Input reports from the unit: the input is cut into 65-byte reports (report id first, as the HID layer hands
// them over) and fed to the reply assembler, whose data replies go to the parsers that store them into the
// device image. No thread and no device: the assembler is wired the way the communication object wires its own.

#include "datacommunication.h"
#include "deviceimage.h"
#include "replyassembler.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    resetModelToDefaults();
    DataCommunication communication;
    // A matching version reply queues the read-out; the queue must not grow from one input to the next.
    communication.beginSession();

    ReplyAssembler assembler;
    assembler.accepts = [](const ReplyHeader &header) {
        return header.status != DeviceFrame::statusData || DataCommunication::replyFitsImage(header);
    };
    assembler.onData = [&communication](const ReplyHeader &header, const QByteArray &payload) {
        communication.parseReply(header, payload);
    };

    const auto *bytes = reinterpret_cast<const char *>(data);
    for (size_t at = 0; at < size; at += DeviceFrame::reportSize) {
        const size_t count = std::min(size - at, size_t(DeviceFrame::reportSize));
        assembler.feedReport(QByteArray(bytes + at, int(count)));
    }
    return 0;
}
