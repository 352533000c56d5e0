/*
 * Checks which requests BufDataProce emits for a given state of the global model, and what a call
 * leaves in the sent copies and the request flags. A test changes bytes of liveGroup or sysData,
 * raises flags or queues preset jobs, then calls detectChanges() and reads the emitted signals
 * from a Requests recorder connected beforehand. The model is global and shared by the tests, so
 * init() has to put it back before each one. oneCall() covers single calls through a table, the
 * preset job tests cover the order over several calls, and convergence() runs from random
 * differences down to the idle poll, sendSYSData(3).
 */
#include "bufdataproce.h"
#include "deviceimage.h"
#include "modelstate.h"
#include "recordbytes.h"
#include "testmain.h"

#include <QRandomGenerator>
#include <cstring>

namespace
{

// One bit for each request, so that a table row can state the flags before and after a call as a
// single int: Bulk | SavePreset is 1 | 32 = 33. DeletePreset3 mirrors a number instead of a bool,
// presetToDelete being 3, and therefore has no entry in boolFlags.
enum Flag {
    Bulk = 1 << 0,
    SendOutputs = 1 << 1,
    SendWholeFile = 1 << 2,
    RoutingConfig = 1 << 3,
    OutputConfig = 1 << 4,
    SavePreset = 1 << 5,
    RecallPreset = 1 << 6,
    ReadAllPresets = 1 << 7,
    FactoryReset = 1 << 8,
    DeletePreset3 = 1 << 9,
    NameChanged = 1 << 10,
};

// Ties a bit to the global bool it mirrors. setFlags() and currentFlags() walk the same table, so
// writing and reading back cannot disagree about a pairing.
struct FlagRef {
    Flag flag;
    bool *value;
};

const FlagRef boolFlags[] = {
    {Bulk, &bulkRequest},
    {SendOutputs, &sendOutputsRequest},
    {SendWholeFile, &sendWholeFileRequest},
    {RoutingConfig, &routingConfigRequest},
    {OutputConfig, &outputConfigRequest},
    {SavePreset, &savePresetRequest},
    {RecallPreset, &recallPresetRequest},
    {ReadAllPresets, &readAllPresetsRequest},
    {FactoryReset, &factoryResetRequest},
    {NameChanged, &nameChanged},
};

// The stored-preset jobs are queued as the dialog confirms them: a store of 3, a recall of 2, a delete of 3.
void setFlags(int flags)
{
    // A masked int becomes a bool here, so a high bit such as 1 << 10 still gives true, and a flag
    // absent from the argument is written false. The loop has to run before the queueing below, or
    // it could overwrite state that queuePresetJob() leaves behind.
    for (const FlagRef &ref : boolFlags) {
        // A store or a recall needs its preset number as well, which a bare flag cannot carry, so
        // these two are left to queuePresetJob().
        if (ref.flag != SavePreset && ref.flag != RecallPreset)
            *ref.value = flags & ref.flag;
    }
    if (flags & SavePreset)
        queuePresetJob(PresetJob::Store, 3);
    // Queued behind the store: a row with both SavePreset and RecallPreset expects
    // setDownMCUPreset(3) first and the recall still waiting.
    if (flags & RecallPreset)
        queuePresetJob(PresetJob::Recall, 2);
    if (flags & DeletePreset3)
        queuePresetJob(PresetJob::Delete, 3);
}

// Folds the globals back into the bits of Flag, the reverse of setFlags(), so that the state after
// a call compares as one number.
int currentFlags()
{
    int flags = 0;
    for (const FlagRef &ref : boolFlags) {
        if (*ref.value)
            flags |= ref.flag;
    }
    // A waiting delete of another preset leaves this bit clear. The tests that read the flags back
    // queue deletes of preset 3 and no other.
    if (presetToDelete == 3)
        flags |= DeletePreset3;
    return flags;
}

// Offset in GroupData of a byte of the input block, which starts behind the first 296 bytes.
// musicAt(26) is 322, and 26 / 8 = 3 is the block number that sendMusicData names for it.
int musicAt(int offset)
{
    return 296 + offset;
}

// The outputs start behind the 112 bytes of the input block, at 296 + 112 = 408, and take 296
// bytes each. outputAt(2, 42) is 408 + 592 + 42 = 1042, and 42 / 8 = 5 is the block number in
// sendOutputData(2,5).
int outputAt(int channel, int offset)
{
    return 408 + 296 * channel + offset;
}

// Gives access to the record itself, not to a copy: a write through the pointer changes the group,
// and the pointer is good for as long as the group exists.
uint8_t *bytes(GroupData &group)
{
    return reinterpret_cast<uint8_t *>(&group);
}

uint8_t *bytes(SysData &block)
{
    return reinterpret_cast<uint8_t *>(&block);
}

// Every request of one call, in order, with the sent copies as they stood at the first one.
struct Requests : QObject {
    // Tests that make several calls may clear this list in between. An empty list makes the next
    // request count as the first again, and the two copies below are then taken anew.
    QStringList calls;
    QByteArray sentGroupAtFirst;
    QByteArray sentSysAtFirst;

    // Being a QObject, the recorder can serve as the context of its connections, which end when it
    // is destroyed. Detector and recorder live in one thread, so a signal is logged during the
    // emit, before detectChanges() goes on.
    explicit Requests(BufDataProce &detector)
    {
        auto log = [this](const QString &call) {
            if (calls.isEmpty()) {
                sentGroupAtFirst = bytesOf(sentGroup);
                sentSysAtFirst = bytesOf(sentSysData);
            }
            calls << call;
        };
        // The name is kept as a bare pointer, which holds because string literals are passed. With
        // sendSYSData and n = 3 the entry reads "sendSYSData(3)".
        auto withInt = [log](const char *name) {
            return [log, name](int n) { log(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(n)); };
        };
        // The two numbers are joined by a comma without a space, as in "sendOutputData(2,5)". The
        // tables are compared with these strings character by character.
        auto withTwo = [log](const char *name) {
            return
                [log, name](int a, int b) { log(QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(a).arg(b)); };
        };
        auto plain = [log](const char *name) {
            return [log, name] { log(QLatin1String(name) + QLatin1String("()")); };
        };
        connect(&detector, &BufDataProce::sendSYSData, this, withInt("sendSYSData"));
        connect(&detector, &BufDataProce::resetToFactory, this, plain("resetToFactory"));
        connect(&detector, &BufDataProce::delPGGroup, this, withInt("delPGGroup"));
        connect(&detector, &BufDataProce::sendMusicData, this, withTwo("sendMusicData"));
        connect(&detector, &BufDataProce::sendOutputData, this, withTwo("sendOutputData"));
        connect(&detector, &BufDataProce::sendPresetFile, this, plain("sendPresetFile"));
        connect(&detector, &BufDataProce::getAllUserProgrom, this, plain("getAllUserProgrom"));
        connect(&detector, &BufDataProce::setConfigFlg, this, withInt("setConfigFlg"));
        connect(&detector, &BufDataProce::setDownMCUPreset, this, withInt("setDownMCUPreset"));
        connect(&detector, &BufDataProce::setUpMCUPreset, this, withInt("setUpMCUPreset"));
    }
};

// A presetToDelete of 0 means that no delete waits. bulkRequest counts as well, so a bulk flag
// left standing after the last job would show up here.
bool presetJobWaiting()
{
    return bulkRequest || savePresetRequest || recallPresetRequest || presetToDelete != 0;
}

// Runs the detector until it only polls; each call's requests as one line.
QStringList callsUntilIdle(BufDataProce &detector, Requests &requests, int limit)
{
    // A call whose sole request is the poll ends the loop and adds no line, while a poll behind
    // another request stays part of that call's line. With a limit of 1 the function makes a
    // single call, which lets a test look at the state between two calls.
    QStringList lines;
    for (int call = 0; call < limit; ++call) {
        requests.calls.clear();
        detector.detectChanges();
        if (requests.calls == QStringList{"sendSYSData(3)"})
            break;
        lines << requests.calls.join(QLatin1String(", "));
    }
    return lines;
}

// Offsets of the bytes the detector compares: the input block and the outputs, system bytes 0..39.
int differingComparedBytes()
{
    // Counting starts at byte 296 of the group and stops before byte 40 of the system block. A
    // result of 0 therefore means that the detector has nothing left to send, not that the records
    // are equal.
    int count = 0;
    for (int i = musicAt(0); i < int(sizeof(GroupData)); ++i)
        count += bytes(liveGroup)[i] != bytes(sentGroup)[i];
    for (int i = 0; i < 40; ++i)
        count += bytes(sysData)[i] != bytes(sentSysData)[i];
    return count;
}

} // namespace

class TestChangeDetector : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void oneCall_data();
    void oneCall();
    void jobBehindFileSendRunsNext();
    void confirmedPresetJobs_data();
    void confirmedPresetJobs();
    void droppedPresetJobsNeverGoOut();
    void convergence();
};

// Qt Test runs this before each row of each test. With the sent system copy equal to sysData, the
// changes a row makes itself are the differences the detector finds there.
void TestChangeDetector::init()
{
    resetProcessState();
    sentSysData = sysData;
}

// Each row gives the changed bytes, the raised flags, the requests one call must make, and the
// bytes that call must have copied to the sent records. An offset that is changed but not listed
// as copied has to wait for a later call.
void TestChangeDetector::oneCall_data()
{
    QTest::addColumn<QVector<int>>("liveChanges"); // offsets in liveGroup
    QTest::addColumn<QVector<int>>("sysChanges");  // offsets in sysData
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QVector<int>>("liveCopied");
    QTest::addColumn<QVector<int>>("sysCopied");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("flagsAfter");

    using V = QVector<int>;
    const QStringList poll{"sendSYSData(3)"};

    QTest::newRow("nothing differs") << V{} << V{} << 0 << poll << V{} << V{} << false << 0;
    QTest::newRow("device information is never sent") << V{} << V{40, 87} << 0 << poll << V{} << V{} << false << 0;
    QTest::newRow("set name and reserved bytes are not compared")
        << V{3, 100} << V{} << 0 << poll << V{} << V{} << false << 0;

    // The system items take eight bytes each: item 2 has 0..7, item 5 has 8..15, item 6 has
    // 16..23, item 52 has 24..31 and item 8 has 32..39. Bytes 0 and 7 both differ here, and one
    // request takes the two together.
    QTest::newRow("item 2, every byte") << V{} << V{0, 7} << 0 << QStringList{"sendSYSData(2)"} << V{} << V{0, 7}
                                        << false << 0;
    QTest::newRow("item 5") << V{} << V{14} << 0 << QStringList{"sendSYSData(5)"} << V{} << V{14} << false << 0;
    QTest::newRow("item 6") << V{} << V{16, 23} << 0 << QStringList{"sendSYSData(6)"} << V{} << V{16, 23} << false << 0;
    // Item 52 copies the first differing byte and stops, so byte 30 still differs after this call.
    QTest::newRow("item 52, one byte a call")
        << V{} << V{24, 30} << 0 << QStringList{"sendSYSData(52)"} << V{} << V{24} << false << 0;
    QTest::newRow("item 8") << V{} << V{35} << 0 << QStringList{"sendSYSData(8)"} << V{} << V{35} << false << 0;
    // Offset 33 belongs to item 8 and 25 to item 52. The row lists them against the sending order,
    // so the outcome depends on the detector's order and not on that of the changes.
    QTest::newRow("item 52 before item 8")
        << V{} << V{33, 25} << 0 << QStringList{"sendSYSData(52)"} << V{} << V{25} << false << 0;
    QTest::newRow("item 5 before item 6")
        << V{} << V{17, 9} << 0 << QStringList{"sendSYSData(5)"} << V{} << V{9} << false << 0;
    QTest::newRow("system before input block")
        << V{musicAt(2)} << V{33} << 0 << QStringList{"sendSYSData(8)"} << V{} << V{33} << false << 0;

    // The change in output 0 stays behind, because the input block is served before the outputs.
    QTest::newRow("input band 3") << V{musicAt(26), outputAt(0, 2)} << V{} << 0 << QStringList{"sendMusicData(0,3)"}
                                  << V{musicAt(26)} << V{} << true << 0;
    QTest::newRow("input band, whole band copied")
        << V{musicAt(72), musicAt(79)} << V{} << 0 << QStringList{"sendMusicData(0,9)"} << V{musicAt(72), musicAt(79)}
        << V{} << true << 0;
    // Byte 84 falls in block 84 / 8 = 10, which goes out without raising editedFlag. The input
    // name is the same, whereas the bands and blocks 11 and 12 raise it.
    QTest::newRow("input settings") << V{musicAt(84)} << V{} << 0 << QStringList{"sendMusicData(0,10)"}
                                    << V{musicAt(84)} << V{} << false << 0;
    QTest::newRow("input crossover") << V{musicAt(88)} << V{} << 0 << QStringList{"sendMusicData(0,11)"}
                                     << V{musicAt(88)} << V{} << true << 0;
    QTest::newRow("input crossover before block 12")
        << V{musicAt(103), musicAt(89)} << V{} << 0 << QStringList{"sendMusicData(0,11)"} << V{musicAt(89)} << V{}
        << true << 0;
    QTest::newRow("input block 12") << V{musicAt(103)} << V{} << 0 << QStringList{"sendMusicData(0,12)"}
                                    << V{musicAt(103)} << V{} << true << 0;
    QTest::newRow("input name, one byte a call")
        << V{musicAt(106), musicAt(104)} << V{} << 0 << QStringList{"sendMusicData(0,13)"} << V{musicAt(104)} << V{}
        << false << 0;

    QTest::newRow("bands of output 2 before output 6")
        << V{outputAt(6, 2), outputAt(2, 42)} << V{} << 0 << QStringList{"sendOutputData(2,5)"} << V{outputAt(2, 42)}
        << V{} << true << 0;
    // The bands of the outputs are looked at in a round of their own. Byte 240 of output 7 is
    // block 30, still a band, and so goes ahead of the crossover at byte 256 of output 0.
    QTest::newRow("band of output 7 before crossover of output 0")
        << V{outputAt(0, 256), outputAt(7, 240)} << V{} << 0 << QStringList{"sendOutputData(7,30)"}
        << V{outputAt(7, 240)} << V{} << true << 0;
    QTest::newRow("phase of output 4") << V{outputAt(4, 249)} << V{} << 0 << QStringList{"sendOutputData(4,31)"}
                                       << V{outputAt(4, 249)} << V{} << false << 0;
    QTest::newRow("settings before crossover")
        << V{outputAt(4, 256), outputAt(4, 252)} << V{} << 0 << QStringList{"sendOutputData(4,31)"}
        << V{outputAt(4, 252)} << V{} << false << 0;
    QTest::newRow("crossover of output 4") << V{outputAt(4, 260)} << V{} << 0 << QStringList{"sendOutputData(4,32)"}
                                           << V{outputAt(4, 260)} << V{} << true << 0;
    // Levels 1..16 of the row are compared in the order 1, 9, 2, 10, 3, 11, ...
    QTest::newRow("mix level 3 before level 11")
        << V{outputAt(1, 264 + 10), outputAt(1, 264 + 2)} << V{} << 0 << QStringList{"sendOutputData(1,33)"}
        << V{outputAt(1, 264 + 2)} << V{} << true << 0;
    // Level 10 is byte 264 + 9 = 273, in block 273 / 8 = 34. It is fourth in the comparing order
    // and level 3 is fifth, so block 34 leaves before block 33.
    QTest::newRow("mix level 10 before level 3")
        << V{outputAt(1, 264 + 2), outputAt(1, 264 + 9)} << V{} << 0 << QStringList{"sendOutputData(1,34)"}
        << V{outputAt(1, 264 + 9)} << V{} << true << 0;
    QTest::newRow("crossover before mix")
        << V{outputAt(0, 264), outputAt(0, 263)} << V{} << 0 << QStringList{"sendOutputData(0,32)"}
        << V{outputAt(0, 263)} << V{} << true << 0;
    // Byte 295 is in block 36 and byte 280 in block 35: the higher block is served first, and it
    // leaves editedFlag down.
    QTest::newRow("lock block before block 35")
        << V{outputAt(3, 280), outputAt(3, 295)} << V{} << 0 << QStringList{"sendOutputData(3,36)"}
        << V{outputAt(3, 295)} << V{} << false << 0;
    QTest::newRow("block 35, every byte")
        << V{outputAt(3, 280), outputAt(3, 287)} << V{} << 0 << QStringList{"sendOutputData(3,35)"}
        << V{outputAt(3, 280), outputAt(3, 287)} << V{} << true << 0;
    QTest::newRow("output 0 fully before output 1")
        << V{outputAt(1, 248), outputAt(0, 284)} << V{} << 0 << QStringList{"sendOutputData(0,35)"}
        << V{outputAt(0, 284)} << V{} << true << 0;

    // The name request copies nothing and lowers nameChanged; the differences in output 0 and
    // system byte 0 are left for later calls.
    QTest::newRow("name before differences")
        << V{outputAt(0, 0)} << V{0} << int(NameChanged) << QStringList{"sendSYSData(0)"} << V{} << V{} << false << 0;
    QTest::newRow("delete before name") << V{} << V{} << int(DeletePreset3 | NameChanged)
                                        << QStringList{"delPGGroup(3)"} << V{} << V{} << false << int(NameChanged);
    QTest::newRow("factory reset before delete")
        << V{} << V{} << int(FactoryReset | DeletePreset3) << QStringList{"resetToFactory()"} << V{} << V{} << false
        << int(DeletePreset3);
    QTest::newRow("read all before factory reset")
        << V{} << V{} << int(ReadAllPresets | FactoryReset) << QStringList{"getAllUserProgrom()"} << V{} << V{} << false
        << int(FactoryReset);

    // While bulkRequest is up, neither the difference in output 0 nor the ReadAllPresets flag is
    // served, and both flags survive the call.
    QTest::newRow("bulk alone only polls and stays") << V{outputAt(0, 0)} << V{} << int(Bulk | ReadAllPresets) << poll
                                                     << V{} << V{} << false << int(Bulk | ReadAllPresets);
    // The request lowers Bulk but leaves SendOutputs up. In the rows below, where a store, a
    // recall or a configuration waits as well, Bulk has to stay up too, or that work would not be
    // reached.
    QTest::newRow("file send of the outputs")
        << V{} << V{} << int(Bulk | SendOutputs) << QStringList{"sendPresetFile()"} << V{} << V{} << false
        << int(SendOutputs);
    QTest::newRow("file send of the whole unit")
        << V{} << V{} << int(Bulk | SendWholeFile) << QStringList{"sendPresetFile()"} << V{} << V{} << false
        << int(SendWholeFile);
    QTest::newRow("file send keeps a pending store")
        << V{} << V{} << int(Bulk | SendOutputs | SavePreset) << QStringList{"sendPresetFile()"} << V{} << V{} << false
        << int(Bulk | SendOutputs | SavePreset);
    QTest::newRow("file send keeps a pending recall")
        << V{} << V{} << int(Bulk | SendWholeFile | RecallPreset) << QStringList{"sendPresetFile()"} << V{} << V{}
        << false << int(Bulk | SendWholeFile | RecallPreset);
    QTest::newRow("file send keeps a pending configuration")
        << V{} << V{} << int(Bulk | SendOutputs | OutputConfig) << QStringList{"sendPresetFile()"} << V{} << V{}
        << false << int(Bulk | SendOutputs | OutputConfig);
    // Configuration 3 goes out without a poll behind it, unlike configuration 4, a store and a
    // recall.
    QTest::newRow("routing configuration")
        << V{} << V{} << int(Bulk | RoutingConfig) << QStringList{"setConfigFlg(3)"} << V{} << V{} << false << 0;
    QTest::newRow("routing configuration keeps a pending store")
        << V{} << V{} << int(Bulk | RoutingConfig | SavePreset) << QStringList{"setConfigFlg(3)"} << V{} << V{} << false
        << int(Bulk | SavePreset);
    QTest::newRow("output configuration")
        << V{} << V{} << int(Bulk | OutputConfig) << QStringList{"setConfigFlg(4)", "sendSYSData(3)"} << V{} << V{}
        << false << 0;
    QTest::newRow("store") << V{outputAt(0, 0)} << V{} << int(Bulk | SavePreset)
                           << QStringList{"setDownMCUPreset(3)", "sendSYSData(3)"} << V{} << V{} << false << 0;
    QTest::newRow("recall") << V{} << V{} << int(Bulk | RecallPreset)
                            << QStringList{"setUpMCUPreset(2)", "sendSYSData(3)"} << V{} << V{} << false << 0;
    QTest::newRow("store, the recall behind it left for the next call")
        << V{} << V{} << int(Bulk | SavePreset | RecallPreset) << QStringList{"setDownMCUPreset(3)", "sendSYSData(3)"}
        << V{} << V{} << false << int(Bulk | RecallPreset);
    // A configuration and one preset job fit into the same call. The recall would be a second job,
    // so it is left waiting with Bulk still up.
    QTest::newRow("configuration and store") << V{} << V{} << int(Bulk | OutputConfig | SavePreset | RecallPreset)
                                             << QStringList{"setConfigFlg(4)", "setDownMCUPreset(3)", "sendSYSData(3)"}
                                             << V{} << V{} << false << int(Bulk | RecallPreset);
}

void TestChangeDetector::oneCall()
{
    QFETCH(QVector<int>, liveChanges);
    QFETCH(QVector<int>, sysChanges);
    QFETCH(int, flags);
    QFETCH(QStringList, calls);
    QFETCH(QVector<int>, liveCopied);
    QFETCH(QVector<int>, sysCopied);
    QFETCH(bool, edited);
    QFETCH(int, flagsAfter);

    // XOR with a nonzero value changes the byte whatever it held; a fixed value might already have
    // been there.
    for (int offset : liveChanges)
        bytes(liveGroup)[offset] ^= 0x5A;
    for (int offset : sysChanges)
        bytes(sysData)[offset] ^= 0x5A;
    // The expectation is the sent record from before the call plus the listed live bytes.
    // Comparing whole records then also catches a copy that took more than it should.
    GroupData expectedGroup = sentGroup;
    SysData expectedSys = sentSysData;
    for (int offset : liveCopied)
        bytes(expectedGroup)[offset] = bytes(liveGroup)[offset];
    for (int offset : sysCopied)
        bytes(expectedSys)[offset] = bytes(sysData)[offset];
    setFlags(flags);

    BufDataProce detector;
    Requests requests(detector);
    detector.detectChanges();

    // A mismatch leaves the function here, and each row expects at least one request, so the
    // copies taken at the first request are filled when memcmp reads them.
    QCOMPARE(requests.calls, calls);
    QVERIFY(std::memcmp(&sentGroup, &expectedGroup, sizeof sentGroup) == 0);
    QVERIFY(std::memcmp(&sentSysData, &expectedSys, sizeof sentSysData) == 0);
    // The request's slot builds its frame from the sent copy, so the copy must be there when it is asked for.
    QVERIFY(std::memcmp(requests.sentGroupAtFirst.constData(), &expectedGroup, sizeof expectedGroup) == 0);
    QVERIFY(std::memcmp(requests.sentSysAtFirst.constData(), &expectedSys, sizeof expectedSys) == 0);
    QCOMPARE(editedFlag, edited);
    QCOMPARE(currentFlags(), flagsAfter);
}

void TestChangeDetector::jobBehindFileSendRunsNext()
{
    setFlags(Bulk | SendOutputs | SavePreset);
    BufDataProce detector;
    Requests requests(detector);
    // The slot answering sendPresetFile() clears the file-send flag.
    connect(&detector, &BufDataProce::sendPresetFile, [] { sendOutputsRequest = false; });

    // The first call asks for the file send alone, the second makes the store with its poll, and
    // the third just polls, which shows that nothing was left over.
    detector.detectChanges();
    detector.detectChanges();
    detector.detectChanges();
    QCOMPARE(requests.calls,
             QStringList({"sendPresetFile()", "setDownMCUPreset(3)", "sendSYSData(3)", "sendSYSData(3)"}));
    QCOMPARE(currentFlags(), 0);
}

void TestChangeDetector::confirmedPresetJobs_data()
{
    QTest::addColumn<QStringList>("confirmed"); // in the order the user confirmed them
    QTest::addColumn<QStringList>("calls");     // the requests of each detector call

    const auto store = [](int p) { return QStringLiteral("setDownMCUPreset(%1), sendSYSData(3)").arg(p); };
    const auto recall = [](int p) { return QStringLiteral("setUpMCUPreset(%1), sendSYSData(3)").arg(p); };
    const auto remove = [](int p) { return QStringLiteral("delPGGroup(%1)").arg(p); };
    // A delete behind a store or a recall goes in the bulk branch, which ends with a poll.
    const auto removeInBulk = [](int p) { return QStringLiteral("delPGGroup(%1), sendSYSData(3)").arg(p); };

    QTest::newRow("store, then recall another")
        << QStringList{"store 3", "recall 2"} << QStringList{store(3), recall(2)};
    QTest::newRow("recall, then store another")
        << QStringList{"recall 2", "store 3"} << QStringList{recall(2), store(3)};
    QTest::newRow("store, then recall it") << QStringList{"store 3", "recall 3"} << QStringList{store(3), recall(3)};
    QTest::newRow("two stores") << QStringList{"store 3", "store 5"} << QStringList{store(3), store(5)};
    QTest::newRow("one preset stored twice") << QStringList{"store 3", "store 3"} << QStringList{store(3), store(3)};
    QTest::newRow("two recalls") << QStringList{"recall 2", "recall 6"} << QStringList{recall(2), recall(6)};
    QTest::newRow("store, then delete it") << QStringList{"store 3", "delete 3"} << QStringList{store(3), remove(3)};
    // With a store queued after it, the delete's call ends with a poll. In "store, then delete it"
    // nothing is queued after the delete, and its call consists of delPGGroup(3) alone.
    QTest::newRow("delete, then store") << QStringList{"delete 4", "store 3"} << QStringList{removeInBulk(4), store(3)};
    QTest::newRow("two deletes") << QStringList{"delete 4", "delete 1"} << QStringList{remove(4), remove(1)};
    QTest::newRow("recall, delete, recall")
        << QStringList{"recall 2", "delete 4", "recall 6"} << QStringList{recall(2), removeInBulk(4), recall(6)};
    QTest::newRow("store, recall, store")
        << QStringList{"store 3", "recall 2", "store 5"} << QStringList{store(3), recall(2), store(5)};
}

// Jobs confirmed before the detector's next call each go out with the preset they were confirmed for, one a call,
// in the order confirmed; until the last has gone, the flags say that one waits.
void TestChangeDetector::confirmedPresetJobs()
{
    QFETCH(QStringList, confirmed);
    QFETCH(QStringList, calls);
    const QHash<QString, PresetJob::Kind> kinds{
        {"store", PresetJob::Store}, {"recall", PresetJob::Recall}, {"delete", PresetJob::Delete}};
    // "store 3" is split at the space into the kind and the preset number.
    for (const QString &job : confirmed)
        queuePresetJob(kinds.value(job.section(' ', 0, 0)), job.section(' ', 1).toInt());

    BufDataProce detector;
    Requests requests(detector);
    QStringList made;
    // There is one round more than there are jobs: the last makes no call and checks the state
    // after the final job has gone.
    for (int call = 0; call <= calls.size(); ++call) {
        // One job goes a call; presetToDelete names the delete that goes next.
        const QStringList deletesLeft = confirmed.mid(made.size()).filter(QStringLiteral("delete"));
        // For recall 2, delete 4, recall 6 this is 4 before the first and second call and 0
        // afterwards: the number is set while the delete still waits behind another job.
        QCOMPARE(presetToDelete, deletesLeft.isEmpty() ? 0 : deletesLeft.first().section(' ', 1).toInt());
        QCOMPARE(presetJobWaiting(), made.size() < calls.size());
        if (call < calls.size())
            made << callsUntilIdle(detector, requests, 1);
    }
    // This must add no line, so that made still equals calls; a job sent twice would appear here.
    made << callsUntilIdle(detector, requests, 2);
    QCOMPARE(made, calls);
}

// A closed link drops the jobs with the flags: none of them goes out afterwards, also behind a later job.
void TestChangeDetector::droppedPresetJobsNeverGoOut()
{
    queuePresetJob(PresetJob::Store, 3);
    queuePresetJob(PresetJob::Recall, 2);
    queuePresetJob(PresetJob::Delete, 4);
    clearPendingJobs();
    QVERIFY(!presetJobWaiting());

    BufDataProce detector;
    Requests requests(detector);
    QCOMPARE(callsUntilIdle(detector, requests, 3), QStringList());
    // Presets 1 and 5 were not among the dropped jobs, so a survivor could not be mistaken for one
    // of these two.
    queuePresetJob(PresetJob::Delete, 1);
    queuePresetJob(PresetJob::Store, 5);
    QCOMPARE(callsUntilIdle(detector, requests, 4),
             QStringList({"delPGGroup(1), sendSYSData(3)", "setDownMCUPreset(5), sendSYSData(3)"}));
    QVERIFY(!presetJobWaiting());
}

void TestChangeDetector::convergence()
{
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    for (int i = 0; i < 400; ++i)
        bytes(liveGroup)[random.bounded(int(sizeof(GroupData)))] = uint8_t(random.bounded(256));
    for (int i = 0; i < 40; ++i)
        bytes(sysData)[random.bounded(int(sizeof(SysData)))] = uint8_t(random.bounded(256));
    const GroupData sentBefore = sentGroup;
    const SysData sentSysBefore = sentSysData;

    BufDataProce detector;
    Requests requests(detector);
    const int differing = differingComparedBytes();
    // Some of the 400 writes hit bytes that are not compared, an offset already used, or the value
    // already there. More than 300 differences must remain for the loop below to be a real test.
    QVERIFY(differing > 300);

    int callsMade = 0;
    // Each round must lower the number of differences by at least one, so the loop ends after at
    // most that many requests plus the final poll.
    for (;;) {
        requests.calls.clear();
        const int before = differingComparedBytes();
        detector.detectChanges();
        ++callsMade;
        QCOMPARE(requests.calls.size(), 1);
        if (requests.calls.first() == QLatin1String("sendSYSData(3)"))
            break;
        // Every request carries at least one difference away, so none is ever asked for twice.
        QVERIFY(differingComparedBytes() < before);
        QVERIFY(callsMade <= differing);
    }
    QCOMPARE(differingComparedBytes(), 0);
    // The set name, the reserved bytes and the device information never travel this way.
    QVERIFY(std::memcmp(&sentGroup, &sentBefore, 296) == 0);
    // sentSysBefore is const and bytes() takes a non-const reference, hence the cast. Bytes 40 to
    // 87 are compared.
    QVERIFY(std::memcmp(bytes(sentSysData) + 40, reinterpret_cast<const uint8_t *>(&sentSysBefore) + 40, 48) == 0);

    QSignalSpy polls(&detector, &BufDataProce::sendSYSData);
    for (int i = 0; i < 3; ++i)
        detector.detectChanges();
    QCOMPARE(polls.count(), 3);
    for (const QList<QVariant> &poll : polls)
        QCOMPARE(poll.first().toInt(), 3);
}

ZVD_TEST_MAIN(TestChangeDetector)
#include "tst_changedetector.moc"
