#pragma once

// Turns the device image into requests: the change detector compares the live copies with what the unit
// already has and asks for one request per call, the frame builder makes the request frame, and the chunker
// hands a frame out as 65-byte output reports.

#include "deviceframe.h"

#include <QByteArray>
#include <QObject>
#include <cstdint>

class BufDataProce : public QObject
{
    Q_OBJECT
public:
    static constexpr int packetCapacity = 416;

    explicit BufDataProce(QObject *parent = nullptr);

    // One request frame: the header, the payload the write tables take from the sent copies, the stored
    // presets or the live name (zeros for a read), the check byte and the end byte.
    static QByteArray buildFrame(const RequestHeader &header);

    // Loads a frame (its first 416 bytes at most) for nextReport.
    void loadPacket(const QByteArray &frame);
    // Puts the next 64 bytes of the loaded frame, zero-padded, after the report id 0 of outputReport();
    // false once the whole frame has been handed out.
    bool nextReport();
    const QByteArray &outputReport() const { return m_outputReport; }

    // One detection step: acts on one request flag, or copies the first difference between a live copy and
    // its last-sent copy into the last-sent copy and asks for its write, or asks for the unit's status.
    void detectChanges();

signals:
    void sendSYSData(int item);
    void resetToFactory();
    void delPGGroup(int preset);
    void sendMusicData(int channel, int dataId);
    void sendOutputData(int channel, int dataId);
    void sendPresetFile();
    void getAllUserProgrom();
    void setConfigFlg(int kind);
    void setDownMCUPreset(int preset);
    void setUpMCUPreset(int preset);

private:
    void detectBulkRequest();
    // Asks for the oldest stored-preset job waiting; false when none is.
    bool requestPresetJob();
    bool detectSystemChanges();
    bool detectMusicChanges();
    bool detectOutputBandChanges();
    bool detectOutputBlockChanges(int output);

    uint8_t m_packet[packetCapacity] = {};
    int32_t m_readPosition = 0;
    int32_t m_packetLength = 0;
    QByteArray m_outputReport{DeviceFrame::reportSize, '\0'};
};
