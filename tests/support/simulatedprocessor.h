#pragma once

// The frame-answering half of the simulated unit: the processor behind the USB interface. It finds request
// frames in the reports written to it, keeps its own image of everything the unit stores, answers reads with
// "S" data replies and writes with "Q" acknowledgements applied to that image, and in loader mode acknowledges
// the firmware commands. Switches make it misbehave the ways a real unit or cable does.
//
// Its frame code is its own, written from the protocol and not shared with the program, so a fault in the
// program's frame code cannot hide itself by being repeated here.
//
// Thread-safe: the test thread sets the scene and inspects the image while the communication thread writes
// and reads through the device half.

#include "devicerecords.h"

#include <QByteArray>
#include <QList>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

class SimulatedProcessor
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr uint8_t enterLoaderCommand = 0x36;

    // A reply before it is framed; editReplies() may change any of it.
    struct Reply {
        uint8_t status = 0;
        uint8_t preset = 0;
        uint8_t blockType = 0;
        uint8_t item = 0;
        uint8_t dataId = 0;
        QByteArray payload;
    };

    enum class Fault { CheckByte, EndByte };

    // What the device half has to do after a report was written.
    enum class Event { None, Vanish };

    SimulatedProcessor();

    // ---- the unit's image. A fresh processor holds patterns that no factory default matches.
    GroupData liveSet() const;
    void setLiveSet(const GroupData &group);
    GroupData preset(int number) const; // 1..6
    void setPreset(int number, const GroupData &group);
    SysData systemBlock() const;
    void setSystemBlock(const SysData &system);
    QByteArray statusBytes() const;
    void setStatusBytes(const QByteArray &bytes);
    // The status reply carries the sources, master volume and sound-on switch of the unit's own system block
    // (bytes 0, 1, 8, 9 and 14), as a unit does after it took a write of them.
    void setStatusFromSystem(bool follow);
    void setVersion(const QByteArray &version); // "KTLV-XV2.00" by default
    bool loaderMode() const;
    void setLoaderMode(bool loader);

    // ---- behaviour
    // Off by default, so that tests of the device half see only the replies they queue themselves.
    void setAnswering(bool answering);
    void setReplyDelay(int ms);
    // Takes requests in but answers none.
    void setSilent(bool silent);
    // Every request is answered "R" every intervalMs for ms, then properly.
    void setBusy(int ms, int intervalMs = 10);
    // The next count final replies carry a wrong check or end byte.
    void corruptReplies(Fault fault, int count = 1);
    // The next count final replies are changed by edit before they are framed. With stray, the edited copy
    // goes out just before the proper reply instead of replacing it.
    void editReplies(const std::function<void(Reply &)> &edit, int count = 1, bool stray = false);
    // Replies start this many bytes into a report (zeros before them), so a long one spans one report more.
    void setSplitOffset(int bytes);
    // The unit leaves the bus when the count-th request from now arrives, without answering it.
    void vanishOnRequest(int count = 1);
    // Replies wait, in order, until released: a test acts while the program waits for the unit, without a sleep.
    // Released within the program's report time-out, the wait looks like a slow unit.
    void holdReplies();
    void releaseReplies();

    // Every complete frame received, in order, whatever its check byte.
    QList<QByteArray> receivedFrames() const;
    int receivedCount() const;

    // ---- the device half's side
    // The 64 data bytes of one written report.
    Event receive(const uint8_t *data, int count);
    // The next report whose time has come, 64 bytes, into data; otherwise false and nextDue set when one is
    // waiting. restart is set when the report handed out was the unit's last word before its loader restart.
    bool takeReport(uint8_t *data, Clock::time_point *nextDue, bool *restart);
    // The handle was closed: replies not read are gone.
    void dropReplies();

private:
    struct Outgoing {
        Clock::time_point due;
        QByteArray data; // 64 bytes
        bool restart = false;
    };

    QByteArray statusLocked() const;
    Event handleFrame(const QByteArray &frame);
    bool answerFrame(const QByteArray &frame, Reply &reply, bool &restart);
    bool readItem(uint8_t preset, uint8_t blockType, uint8_t item, uint8_t dataId, Reply &reply);
    bool writeItem(uint8_t preset, uint8_t blockType, uint8_t item, uint8_t dataId, const QByteArray &payload);
    GroupData *groupLocked(int preset);
    QByteArray frameOf(const Reply &reply, bool final);
    void send(const QByteArray &frame, Clock::time_point due, bool restart);

    mutable std::mutex m_mutex;
    GroupData m_live;
    GroupData m_presets[6];
    SysData m_system;
    QByteArray m_status;
    bool m_statusFromSystem = false;
    QByteArray m_version;
    bool m_loader = false;

    bool m_answering = false;
    int m_replyDelayMs = 0;
    bool m_silent = false;
    int m_busyMs = 0;
    int m_busyIntervalMs = 10;
    int m_corruptCount = 0;
    Fault m_fault = Fault::CheckByte;
    int m_editCount = 0;
    bool m_editStray = false;
    std::function<void(Reply &)> m_edit;
    int m_splitOffset = 0;
    int m_vanishCountdown = 0;
    bool m_holding = false;

    // request hunt
    int m_syncCount = 0;
    QByteArray m_collecting; // from the first sync byte on; empty while hunting
    QList<QByteArray> m_received;
    std::deque<Outgoing> m_outgoing;
};
