#pragma once

// The program's only road to the unit. The object lives in the GUI thread: its request slots build frames and
// append them to the send queue, its reply parsers store what the unit sent into the device image, and its
// change detector runs there too, so only the GUI thread ever touches the image. The thread it starts only
// moves bytes: each pass writes the head of the send queue as reports, reads and reassembles the reply and
// applies the reply's status to the queue. What it learns (progress, data replies, a lost link, the need for a
// detector run) reaches the GUI thread in order, and every signal is emitted there. The thread calls nothing of
// Qt across threads: it wakes the GUI thread through an eventfd, and its last note says that it has ended, so
// the GUI thread deletes the object on sessionEnded() without ever waiting for it.

#include "deviceframe.h"
#include "replyassembler.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

class BufDataProce;
class QSocketNotifier;

// Requests waiting for the unit, head first, with one sequence number (0: no progress) and, in upgrade mode,
// one firmware command per request. All three change together and only under sendQueueMutex, which the
// communication thread also holds for each whole transaction so that the head stays put while it is written.
extern QList<QByteArray> sendQueue;
extern QList<int32_t> progressList;
extern QList<int32_t> commandList;
extern std::mutex sendQueueMutex;

class DataCommunication : public QThread
{
    Q_OBJECT
public:
    // Replies that leave the head request queued this many times in a row mean the unit will never take it.
    static constexpr int unansweredLimit = 10;

    explicit DataCommunication(QObject *parent = nullptr);
    ~DataCommunication() override;

    // Empties the send lists and queues the version read. Called before start(): until the handshake has
    // passed, the change detector must not run (the sent system block is still all zero).
    bool beginSession();
    // The 21 numbered reads of the read-out; queued by the handshake.
    bool fullReadOut();
    // Ends the session: the lists are emptied, a pending read or write gives up within one slice, and the HID
    // handle is closed once no read or write runs on it. Never waits for the thread to finish.
    void stopThread();
    int packetCount() const { return m_packetCount; }
    // Passes the thread has begun. Once it is two past a value read, a whole pass has run since the read.
    int passCount() const { return m_passCount; }

    // A data reply whose channel, preset or length does not fit the slot it names is no reply of this unit:
    // it stores nothing and is dropped like a frame with a bad check byte.
    static bool replyFitsImage(const ReplyHeader &header);
    // Stores one data reply into the device image and emits what it completes (GUI thread).
    void parseReply(const ReplyHeader &header, const QByteArray &payload);

    // Request builders: one frame each, appended with its sequence number.
    void queueWrite(int blockType, int item, int dataId, int preset, bool whole, int sequence);
    void queueRead(int blockType, int item, int dataId, int preset, int sequence);
    // Writes system item 5 with the sound-on switch of the sent block set to marker (0 mutes, 1 sounds),
    // numbered as the next request of the running sequence.
    void sendDownloadMarker(int marker);

    // ---- firmware transfer (communication thread). The flows append to the send lists without taking
    // sendQueueMutex: the upgrade pass that calls them holds it.
    // Queues the next commands of the first image with something left to send, the connect burst before
    // all; false when nothing is left.
    bool refillUpgradeQueue();
    void queueConnectBurst();
    void queuePanFlow();
    void queueDspFlow();
    void queueMcuFlow();

signals:
    void USB_Closed();
    void showProcessBar();
    void submitPersent(int sequence);
    void readSysDataOver();
    void readOutDataOver();
    void readOutAllData();
    void reLampDataOver();
    void reDataOver();
    void sendDownPresetFile(bool shareFile);
    void showHexProcess(const QString &text);
    void ReOpenUSB();
    void closeUpDateHex();
    void updateEffName();
    // The thread has ended and everything it noted has been handled: the receiver may delete the object now
    // (deleteLater), and the join is immediate.
    void sessionEnded();

public slots:
    void SendSYSID(int mID);
    void resetToFactory();
    void SendOutDataID(int nChannelID, int nDataID);
    void SendMusicDataID(int nChannelID, int nDataID);
    void DownPresetFile();
    // The store and recall sequences of stored preset p (a recall of 0 reads the live set again).
    void DownMCUPreset(int p);
    void DownMCUPreset(int p, bool nFlag);
    void UpMCUPreset(int p);
    void GetAllUserProgroms();
    void DelPGGroupID(int mPGID);
    void SetCHType_Config(int kind);

protected:
    void run() override;

private:
    // ---- communication thread
    void runTransaction();
    void runUpgradeTransaction();
    int writeRequest();
    void readReply();
    void popHead();
    bool elapsedOverLimit() const;
    int writeUpgradeRequest();
    int readUpgradeReply();
    bool takeUpgradeReply(const QByteArray &report);
    void sendConnectBurst();
    void failUpgrade();
    void awaitLoaderRestart();
    void queueFirmwareCommand(int command, const QByteArray &payload);

    // What the thread hands to the GUI thread, in the order it happened.
    struct Note {
        enum Kind { Progress, Data, Detect, Closed, Connecting, Erasing, UpgradeDone, Reopen, Ended } kind = Progress;
        int value = 0;
        ReplyHeader header;
        QByteArray payload;
    };
    void post(Note note);

    // ---- GUI thread
    void takeNotes();
    void runDetector();
    void retryVersionRead();
    void markEdited();
    void parseOutputReply(const ReplyHeader &header, const QByteArray &payload);
    void parseMusicReply(const ReplyHeader &header, const QByteArray &payload);
    void parseSystemReply(const ReplyHeader &header, const QByteArray &payload);
    void checkVersion(const QByteArray &payload);

    BufDataProce *m_proce;      // detector (GUI thread) and report chunker (communication thread)
    ReplyAssembler m_assembler; // communication thread only
    std::atomic<bool> m_stop{false};
    std::mutex m_notesMutex;
    std::deque<Note> m_notes;
    bool m_notesPosted = false; // the eventfd has been signalled for the notes queued now
    int m_wakeFd = -1;          // eventfd: the thread's only way to wake the GUI thread
    QSocketNotifier *m_wakeNotifier = nullptr;
    std::atomic<bool> m_detectorPending{false}; // one detector run posted and not yet done
    bool m_handshakeDone = false;
    int m_versionRetries = 0; // version reads queued again after a reply that did not answer them
    std::atomic<int> m_packetCount{0};
    std::atomic<int> m_passCount{0};
    qint64 m_transactionStart = 0; // monotonic ms, communication thread
    bool m_headAnswered = false;   // the current transaction removed the head
    int m_unansweredCount = 0;

    // ---- upgrade mode, communication thread only
    QElapsedTimer m_upgradePass;
    int m_currentCommand = 0;      // the firmware command written last; selects the reply's wait
    bool m_upgradeEnded = false;   // failed or finished: nothing more goes to the loader
    bool m_reopenAnswered = false; // under m_notesMutex: the GUI thread has handled ReOpenUSB
    std::condition_variable m_reopenDone;
};
