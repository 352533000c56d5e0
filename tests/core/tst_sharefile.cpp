/*
 * Checks how ShareFile writes the global device image to a share file and reads it back, both for
 * a single set and for a complete file. Tests of damaged or unusual files take a valid JSON
 * document from writtenRoot(), edit it with setAt(), scramble it back into a file and load that.
 * They then compare the global records with an ImageSnapshot taken just before the load, or with
 * the image the document was written from. The image is shared by the whole process, so the order
 * of filling, taking a snapshot and loading decides what a comparison proves.
 */
#include "deviceimage.h"
#include "modelstate.h"
#include "sharefile.h"
#include "testmain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>

namespace
{

// T is deduced as the full type, arrays included, so for userPresets the comparison covers all six
// records and not just a pointer or the first one.
template <typename T> bool sameBytes(const T &a, const T &b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Name, music block and outputs: the parts of a set that a share file carries.
bool sameFileParts(const GroupData &a, const GroupData &b)
{
    // The reserved bytes are left out because a share file doesn't carry them; tests that care
    // compare them separately.
    return std::memcmp(a.name, b.name, sizeof a.name) == 0 && sameBytes(a.music, b.music) &&
           std::memcmp(a.outputs, b.outputs, sizeof a.outputs) == 0;
}

// The same seed gives the same bytes on every call. writtenRoot() depends on this when it pairs a
// cached document with a newly filled image.
void fillRandom(void *record, size_t size, quint32 seed)
{
    QRandomGenerator generator(seed);
    auto *bytes = static_cast<uint8_t *>(record);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(generator.bounded(256));
}

// Every record of the image gets its own bytes, the lock block of output 0 a mark and a password.
void fillImage(quint32 seed)
{
    // One call uses the seeds from seed to seed + 9, one per record. Images whose seeds lie at
    // least ten apart, such as 100 and 200, therefore share no seed, and a record copied to the
    // wrong place shows up as a mismatch.
    fillRandom(&liveGroup, sizeof liveGroup, seed);
    fillRandom(&sentGroup, sizeof sentGroup, seed + 1);
    for (int p = 0; p < 6; ++p)
        fillRandom(&userPresets[p], sizeof(GroupData), seed + 2 + p);
    fillRandom(&sysData, sizeof sysData, seed + 8);
    fillRandom(&sentSysData, sizeof sentSysData, seed + 9);
    // The zero byte and the 0xFF in the middle would expose code that handled the block as text,
    // where a zero ends the string and 0xFF is not valid UTF-8.
    const uint8_t lockBlock[8] = {'!', ' ', 0xC3, 0xDC, '1', 0x00, 0xFF, '9'};
    std::memcpy(liveGroup.outputs[0].lockBlock, lockBlock, sizeof lockBlock);
}

// Holds a copy of all the global records a load may touch. A test takes one before the load and
// afterwards asks isCurrent(), or compares single parts when only some of the image may change.
struct ImageSnapshot {
    GroupData live;
    GroupData sent;
    GroupData presets[6];
    SysData system;
    SysData sentSystem;

    static ImageSnapshot take()
    {
        ImageSnapshot s;
        s.live = liveGroup;
        s.sent = sentGroup;
        std::copy(std::begin(userPresets), std::end(userPresets), s.presets);
        s.system = sysData;
        s.sentSystem = sentSysData;
        return s;
    }
    // Takes a second snapshot and compares it record by record, so one changed byte anywhere in
    // the five members makes it false.
    bool isCurrent() const
    {
        const ImageSnapshot now = take();
        return sameBytes(now.live, live) && sameBytes(now.sent, sent) && sameBytes(now.presets, presets) &&
               sameBytes(now.system, system) && sameBytes(now.sentSystem, sentSystem);
    }
};

// A file that can't be opened gives the same empty result as an empty file, so callers have to
// check the content they expect.
QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// WriteOnly truncates a file that exists, so nothing of a longer earlier file remains behind the
// new bytes.
bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Scrambling is its own inverse, so the function that writeText() uses to scramble also gives the
// readable text here.
QByteArray plainText(const QString &path)
{
    QByteArray bytes = readFileBytes(path);
    ShareFile::scrambleByPosition(bytes);
    return bytes;
}

// Anything that isn't a JSON object, including a file that couldn't be read, ends up as an empty
// object. Callers detect the failure with isEmpty().
QJsonObject readRoot(const QString &path)
{
    return QJsonDocument::fromJson(plainText(path)).object();
}

// Takes the text by value because the scrambling works in place, and the caller's copy has to stay
// readable.
bool writeText(const QString &path, QByteArray text)
{
    ShareFile::scrambleByPosition(text);
    return writeFileBytes(path, text);
}

// Goes through the compact form, the same layout ShareFile itself writes, as textLayout()
// verifies.
bool writeRoot(const QString &path, const QJsonObject &root)
{
    return writeText(path, QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// Sets the value at a path such as "data/3/music" (array indexes as numbers; one past the end appends); an
// undefined value removes it.
void setAt(QJsonValue &node, QStringList path, const QJsonValue &value)
{
    // An empty path means that the node itself is the target, which ends the recursion.
    if (path.isEmpty()) {
        node = value;
        return;
    }
    // Qt's JSON containers are values, so a child can't be edited in place. Each level copies its
    // child out, lets the recursion change the copy and stores it back. For "data/3/music" the new
    // music goes into set 3, set 3 into the array and the array into the root.
    const QString key = path.takeFirst();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        const int index = key.toInt();
        // An index past the end yields an undefined child, which the recursion then fills. With
        // seven sets, "data/7" is appended as the eighth.
        QJsonValue child = array.at(index);
        setAt(child, path, value);
        if (index >= array.size())
            array.append(child);
        else if (child.isUndefined())
            array.removeAt(index);
        else
            array[index] = child;
        node = array;
    } else {
        // A node that isn't a container becomes an empty object here, so missing steps of a path
        // are created as objects and not as arrays.
        QJsonObject object = node.toObject();
        QJsonValue child = object.value(key);
        setAt(child, path, value);
        // The recursion left the child undefined only if it was the target of a removal, so the
        // key goes away altogether instead of staying behind with a null.
        if (child.isUndefined())
            object.remove(key);
        else
            object[key] = child;
        node = object;
    }
}

void setAt(QJsonObject &root, const QString &path, const QJsonValue &value)
{
    // The root is wrapped in a QJsonValue so that the recursive overload can treat it like any
    // other node, then unwrapped again.
    QJsonValue node(root);
    setAt(node, path.split(QLatin1Char('/')), value);
    root = node.toObject();
}

// Counts upwards from first and wraps after 255, which keeps the elements within a byte.
// numbers(300, 3) runs from 3 to 255, starts again at 0 and ends at 46.
QJsonArray numbers(int count, int first)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append((first + i) & 0xFF);
    return array;
}

// Gives the form in which a file stores a record: one JSON number from 0 to 255 for each byte, in
// memory order.
QJsonArray recordArray(const void *record, size_t size)
{
    const auto *bytes = static_cast<const uint8_t *>(record);
    QJsonArray array;
    for (size_t i = 0; i < size; ++i)
        array.append(bytes[i]);
    return array;
}

// Passing this to setAt() deletes the value at the path. A JSON null would be different, since the
// key would then still exist.
const QJsonValue removed(QJsonValue::Undefined);

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds a slot from the one of
// the same name ending in _data, once per row. One object serves the whole run, so its fields
// outlive a single test.
class TestShareFile : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init();

    void scramble();
    void roundTrip_data();
    void roundTrip();
    void textLayout_data();
    void textLayout();
    void validation_data();
    void validation();
    void repair_data();
    void repair();
    void elementDecoding_data();
    void elementDecoding();
    void partialArrays();
    void oversizedArrays();
    void completeFileWithThreeSets();
    void blocksPassedOn();
    void unopenableLoad_data();
    void unopenableLoad();
    void unopenableSave_data();
    void unopenableSave();
    void fileSizeLimit();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();

private:
    // A valid file of the given kind from the writer, with the live set named "FILE". The image it was written
    // from is kept in `written`; afterwards the image holds other bytes.
    QJsonObject writtenRoot(bool single);
    QString filePath(const QString &name) const { return dir->filePath(name); }

    // Replaced by init(), which deletes the previous folder with its files. Tests that list the
    // folder can thus count on seeing just their own files.
    std::unique_ptr<QTemporaryDir> dir;
    // Valid after a call of writtenRoot(); the expected bytes of a successful load come from here.
    ImageSnapshot written;
    // Index 0 holds the single document and index 1 the complete one. Both stay empty until
    // writtenRoot() first needs them.
    QJsonObject writtenRoots[2];
};

void TestShareFile::init()
{
    resetProcessState();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// Each call changes the global image twice, so a test must take its own snapshot after this call
// and not before it.
QJsonObject TestShareFile::writtenRoot(bool single)
{
    fillImage(100);
    // Zeros pad the name to the 16 bytes copied, so no random bytes are left behind "FILE".
    std::memcpy(liveGroup.name, "FILE\0\0\0\0\0\0\0\0\0\0\0", 16);
    written = ImageSnapshot::take();
    // The image is the same every time, so one file of each kind serves all tests (writing is slow under ASan).
    QJsonObject &root = writtenRoots[single ? 0 : 1];
    // If saving fails, the cached object stays empty and the next call tries again. Tests can
    // notice this through root.isEmpty().
    if (root.isEmpty()) {
        const QString path = filePath(QStringLiteral("written"));
        if (ShareFile().saveFile(path, single))
            root = readRoot(path);
        // The document now lives in memory, and the file would otherwise turn up in the folder of
        // the test that happened to run first.
        QFile::remove(path);
    }
    // Other bytes than those in the document, so a load that did nothing can't pass for one that
    // worked.
    fillImage(200);
    return root;
}

void TestShareFile::scramble()
{
    // More than 65536 bytes, so positions that no longer fit in 16 bits are covered as well.
    QByteArray bytes(70000, '\0');
    fillRandom(bytes.data(), bytes.size(), 7);
    bytes[0] = 0x7B;
    bytes[1] = 0x22;
    const QByteArray original = bytes;

    ShareFile::scrambleByPosition(bytes);
    QCOMPARE(bytes.size(), original.size());
    // Each byte is XORed with the low eight bits of its position. Position 0 changes nothing,
    // position 1 turns 0x22 into 0x23, position 255 flips all the bits, and at 256 the pattern
    // starts again.
    QCOMPARE(uint8_t(bytes[0]), uint8_t(0x7B));
    QCOMPARE(uint8_t(bytes[1]), uint8_t(0x23));
    QCOMPARE(uint8_t(bytes[255]), uint8_t(original[255] ^ 0xFF));
    QCOMPARE(bytes[256], original[256]);
    // 32768 is a multiple of 256, so its byte stays as it is, and the next one is XORed with 1. A
    // position held in a signed 16-bit number would overflow here.
    QCOMPARE(bytes[32768], original[32768]);
    QCOMPARE(uint8_t(bytes[32769]), uint8_t(original[32769] ^ 0x01));

    // A second pass cancels the first, because XOR with the same value twice restores the byte.
    ShareFile::scrambleByPosition(bytes);
    QCOMPARE(bytes, original);
}

void TestShareFile::roundTrip_data()
{
    QTest::addColumn<bool>("single");
    QTest::newRow("single") << true;
    QTest::newRow("complete") << false;
}

void TestShareFile::roundTrip()
{
    QFETCH(bool, single);
    const QString path = filePath(QStringLiteral("round.trip"));
    fillImage(1);
    const ImageSnapshot saved = ImageSnapshot::take();
    QVERIFY(ShareFile().saveFile(path, single));

    // The image must differ from the saved one before the load, or the comparisons would succeed
    // without anything being read.
    resetProcessState();
    const ImageSnapshot before = ImageSnapshot::take();
    QVERIFY(ShareFile().loadFile(path, single));

    QVERIFY(sameFileParts(liveGroup, saved.live));
    // The reserved bytes aren't in the file, so they must be those from before the load, not those
    // from the time of saving.
    QVERIFY(sameBytes(liveGroup.reserved, before.live.reserved));
    QVERIFY(sameBytes(liveGroup.outputs[0].lockBlock, saved.live.outputs[0].lockBlock));
    // A load also updates the sent copy, reserved bytes included, so that it equals the live set.
    QVERIFY(sameBytes(sentGroup, liveGroup));
    // A single file may touch the live set and its sent copy and nothing else.
    if (single) {
        QVERIFY(sameBytes(userPresets, before.presets));
        QVERIFY(sameBytes(sysData, before.system));
        QVERIFY(sameBytes(sentSysData, before.sentSystem));
    } else {
        for (int p = 0; p < 6; ++p) {
            QVERIFY(sameFileParts(userPresets[p], saved.presets[p]));
            QVERIFY(sameBytes(userPresets[p].reserved, before.presets[p].reserved));
        }
        // The system block in the file stops short of deviceInfo, so the bytes before it come from
        // the file while deviceInfo stays that of the current image.
        QCOMPARE(std::memcmp(&sysData, &saved.system, offsetof(SysData, deviceInfo)), 0);
        QVERIFY(sameBytes(sysData.deviceInfo, before.system.deviceInfo));
        QVERIFY(sameBytes(sentSysData, sysData));
    }
}

void TestShareFile::textLayout_data()
{
    QTest::addColumn<bool>("single");
    QTest::newRow("single") << true;
    QTest::newRow("complete") << false;
}

void TestShareFile::textLayout()
{
    QFETCH(bool, single);
    const QString path = filePath(QStringLiteral("layout"));
    fillImage(3);
    // The stamp in the file must fall between this time and the one taken after saving; the extra
    // millisecond gives the lower bound some slack.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    QVERIFY(ShareFile().saveFile(path, single));
    const QDateTime after = QDateTime::currentDateTime();

    const QByteArray text = plainText(path);
    const QJsonObject root = QJsonDocument::fromJson(text).object();
    QVERIFY(!root.isEmpty());
    // Parsing and writing the text again must reproduce it exactly, which rules out spaces, line
    // breaks and keys that are not in sorted order.
    QCOMPARE(text, QJsonDocument(root).toJson(QJsonDocument::Compact));
    QVERIFY(!text.endsWith('\n'));

    // The keys are listed in sorted order, and "system" goes to index 4, between "fileType" and
    // "twx", to keep it so.
    QStringList keys{"client", "data", "data_info", "fileType", "twx"};
    if (!single)
        keys.insert(4, QStringLiteral("system"));
    QCOMPARE(root.keys(), keys);
    int lastPosition = -1;
    for (const QString &key : keys) {
        // The search includes both quotes and the colon, so looking for "data" can't stop at
        // "data_info".
        const int position = text.indexOf('"' + key.toUtf8() + "\":");
        QVERIFY2(position > lastPosition, qPrintable(key));
        lastPosition = position;
    }
    QCOMPARE(root.value("fileType").toString(), single ? QStringLiteral("single") : QStringLiteral("complete"));
    QCOMPARE(root.value("twx").toObject().size(), 9);
    QCOMPARE(root.value("client").toObject().value("company_brand").toString(), QStringLiteral("2"));

    const QJsonObject info = root.value("data_info").toObject();
    QCOMPARE(info.size(), 19);
    for (auto it = info.begin(); it != info.end(); ++it) {
        // Just these three fields are JSON numbers; the other sixteen have to be strings even
        // where they look numeric.
        const bool number =
            it.key() == "data_encryption_byte" || it.key() == "data_group_num" || it.key() == "data_head_data";
        QVERIFY2(number ? it.value().isDouble() : it.value().isString(), qPrintable(it.key()));
    }
    QCOMPARE(info.value("data_machine_type").toString(), productName);
    QCOMPARE(info.value("data_head_data").toInt(), 94);

    const QString stamp = info.value("data_upload_time").toString();
    QVERIFY2(QRegularExpression("^\\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} .+$").match(stamp).hasMatch(),
             qPrintable(stamp));
    // The date and time fill the first 23 characters, as in "2001.01.01 00:00:00.000". Character
    // 23 is a space, and the short day name in the system's language starts at 24.
    const QDateTime stamped = QDateTime::fromString(stamp.left(23), "yyyy.MM.dd hh:mm:ss.zzz");
    QVERIFY(stamped >= before && stamped <= after);
    QCOMPARE(stamp.mid(24), QLocale::system().dayName(stamped.date().dayOfWeek(), QLocale::ShortFormat));

    // A single file has the live set directly under "data", while a complete file has an array
    // there with the live set first.
    const QJsonObject live = single ? root.value("data").toObject() : root.value("data").toArray().at(0).toObject();
    QCOMPARE(live.keys(), (QStringList{"group_name", "music", "output"}));
    QCOMPARE(live.value("group_name").toArray(), recordArray(liveGroup.name, sizeof liveGroup.name));
    const QJsonArray music = live.value("music").toObject().value("music").toArray();
    QCOMPARE(music.size(), 1);
    QCOMPARE(music.at(0).toArray(), recordArray(&liveGroup.music, sizeof(MusicData)));
    const QJsonArray outputs = live.value("output").toObject().value("output").toArray();
    QCOMPARE(outputs.size(), 8);
    for (int c = 0; c < 8; ++c)
        QCOMPARE(outputs.at(c).toArray(), recordArray(&liveGroup.outputs[c], sizeof(OutputData)));
    if (!single) {
        QCOMPARE(root.value("system").toArray(), recordArray(&sysData, 40));
        const QJsonArray sets = root.value("data").toArray();
        QCOMPARE(sets.size(), 7);
        // Set 0 is the live one, so preset p of the file belongs to userPresets[p - 1].
        for (int p = 1; p <= 6; ++p) {
            const QJsonObject set = sets.at(p).toObject();
            const GroupData &preset = userPresets[p - 1];
            QCOMPARE(set.value("group_name").toArray(), recordArray(preset.name, sizeof preset.name));
            QCOMPARE(set.value("output").toObject().value("output").toArray().at(7).toArray(),
                     recordArray(&preset.outputs[7], sizeof(OutputData)));
        }
    }
}

void TestShareFile::validation_data()
{
    // A row takes a valid file of the kind fileSingle, puts value at path and offers it as the
    // kind loadSingle. An empty path leaves the file valid, so that only the kinds disagree.
    QTest::addColumn<bool>("fileSingle");
    QTest::addColumn<bool>("loadSingle");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("fileType"); // what the loader keeps of the file's kind

    const QString single = QStringLiteral("single");
    const QString complete = QStringLiteral("complete");
    QTest::newRow("single offered as complete") << true << false << QString() << removed << single;
    QTest::newRow("complete offered as single") << false << true << QString() << removed << complete;
    QTest::newRow("fileType missing") << true << true << "fileType" << removed << QString();
    QTest::newRow("fileType a number") << true << true << "fileType" << QJsonValue(1) << QString();
    QTest::newRow("fileType in capitals") << true << true << "fileType" << QJsonValue("Single") << "Single";
    QTest::newRow("other machine type") << true << true << "data_info/data_machine_type" << QJsonValue("ZVD-V450")
                                        << single;
    QTest::newRow("machine type missing") << true << true << "data_info/data_machine_type" << removed << single;
    // The brand has to be the string "2"; the number 2 is refused.
    QTest::newRow("brand as the number 2") << true << true << "client/company_brand" << QJsonValue(2) << single;
    QTest::newRow("brand 3") << true << true << "client/company_brand" << QJsonValue("3") << single;
    QTest::newRow("twx missing") << true << true << "twx" << removed << single;
    QTest::newRow("twx empty") << true << true << "twx" << QJsonValue(QJsonObject()) << single;
    QTest::newRow("twx an array") << true << true << "twx" << QJsonValue(QJsonArray{1}) << single;
    // These fail before the kind is read: the loader keeps the kind it had ("single" from the start).
    QTest::newRow("client missing") << false << false << "client" << removed << single;
    QTest::newRow("client empty") << true << true << "client" << QJsonValue(QJsonObject()) << single;
    QTest::newRow("data_info missing") << false << false << "data_info" << removed << single;
    QTest::newRow("data_info empty") << true << true << "data_info" << QJsonValue(QJsonObject()) << single;

    QTest::newRow("set missing") << true << true << "data" << removed << single;
    QTest::newRow("empty group_name") << true << true << "data/group_name" << QJsonValue(QJsonArray()) << single;
    QTest::newRow("group_name a string") << true << true << "data/group_name" << QJsonValue("abc") << single;
    QTest::newRow("empty music object") << true << true << "data/music" << QJsonValue(QJsonObject()) << single;
    QTest::newRow("output missing") << true << true << "data/output" << removed << single;

    // For complete files the system block and the sets are checked too. The kind has already been
    // taken from the file by then, so the loader reports "complete" although the load fails.
    QTest::newRow("system missing") << false << false << "system" << removed << complete;
    QTest::newRow("empty system") << false << false << "system" << QJsonValue(QJsonArray()) << complete;
    QTest::newRow("empty data") << false << false << "data" << QJsonValue(QJsonArray()) << complete;
    QTest::newRow("data an object") << false << false << "data" << QJsonValue(QJsonObject{{"a", 1}}) << complete;
    QTest::newRow("live set without output") << false << false << "data/0/output" << removed << complete;
    QTest::newRow("preset 2 empty group_name")
        << false << false << "data/2/group_name" << QJsonValue(QJsonArray()) << complete;
    QTest::newRow("preset 3 not an object") << false << false << "data/3" << QJsonValue(5) << complete;
    // Everything ahead of the last preset is valid in this row, so a loader that stored sets while
    // reading would already have changed the image.
    QTest::newRow("preset 6 empty music") << false << false << "data/6/music" << QJsonValue(QJsonObject()) << complete;
}

// A file that fails anywhere, also after some of its sets were read, leaves the image and the blocks as they were.
void TestShareFile::validation()
{
    QFETCH(bool, fileSingle);
    QFETCH(bool, loadSingle);
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(QString, fileType);

    QJsonObject root = writtenRoot(fileSingle);
    QVERIFY(!root.isEmpty());
    // Gives the file a company name that differs from the default. Had the loader kept the blocks
    // of a refused file, the name would no longer match that of a new ShareFile.
    setAt(root, QStringLiteral("twx/company_name"), QStringLiteral("Other Firm"));
    if (!path.isEmpty())
        setAt(root, path, value);
    const QString file = filePath(QStringLiteral("invalid"));
    QVERIFY(writeRoot(file, root));

    ShareFile shareFile;
    const ImageSnapshot before = ImageSnapshot::take();
    QVERIFY(!shareFile.loadFile(file, loadSingle));
    QVERIFY(before.isCurrent());
    QCOMPARE(shareFile.twxInfo().name, ShareFile().twxInfo().name);
    QCOMPARE(shareFile.fileType(), fileType);
}

void TestShareFile::repair_data()
{
    QTest::addColumn<bool>("arrayEnd"); // the document's last key holds an array, so its text ends with "]}"
    QTest::addColumn<int>("chop");      // bytes cut off the document's end; -1: no document at all
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("loads");

    // The rows show how far a damaged end is tolerated. A document ending in "]}" loads if a line
    // feed separates it from trailing bytes, or if just that "]}" is missing. One ending in "}}"
    // is refused in the same situations.
    QTest::newRow("whole document") << true << 0 << QByteArray() << true;
    QTest::newRow("line feed and bytes after") << true << 0 << QByteArray("\n{\"x\":") << true;
    // The explicit length is needed because the text contains a zero byte, at which QByteArray
    // would otherwise stop.
    QTest::newRow("line feed, zero byte, bytes") << true << 0 << QByteArray("\n\0\xff{", 4) << true;
    QTest::newRow("lost its final ]}") << true << 2 << QByteArray() << true;
    QTest::newRow("bytes after without line feed") << true << 0 << QByteArray("xyz") << false;
    QTest::newRow("zero byte without line feed") << true << 0 << QByteArray("\0xyz", 4) << false;
    QTest::newRow("}} then line feed and bytes") << false << 0 << QByteArray("\nxyz") << false;
    QTest::newRow("lost its final }}") << false << 2 << QByteArray() << false;
    QTest::newRow("empty file") << false << -1 << QByteArray() << false;
    QTest::newRow("zero bytes only") << false << -1 << QByteArray(300, '\0') << false;
    QTest::newRow("a JSON array") << false << -1 << QByteArray("[1,2]") << false;
}

void TestShareFile::repair()
{
    QFETCH(bool, arrayEnd);
    QFETCH(int, chop);
    QFETCH(QByteArray, tail);
    QFETCH(bool, loads);

    QJsonObject root = writtenRoot(true);
    // "zzz" sorts behind "twx", so its array closes the document and the text ends in "]}".
    // Without it the twx object comes last and the text ends in "}}".
    if (arrayEnd)
        root.insert(QStringLiteral("zzz"), QJsonArray{1});
    QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Compact);
    QVERIFY(text.endsWith(arrayEnd ? "]}" : "}}"));
    // A negative chop drops the document, and the tail alone becomes the file.
    text = chop < 0 ? tail : text.left(text.size() - chop) + tail;
    const QString file = filePath(QStringLiteral("repair"));
    QVERIFY(writeText(file, text));

    const ImageSnapshot before = ImageSnapshot::take();
    QCOMPARE(ShareFile().loadFile(file, true), loads);
    if (loads)
        QVERIFY(sameFileParts(liveGroup, written.live));
    else
        QVERIFY(before.isCurrent());
}

void TestShareFile::elementDecoding_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("integer"); // in an integer field of the data information

    // One value is tried in a byte array and in an integer field. Whole numbers within int32 are
    // kept by the integer and cut to their low eight bits by the byte, so 300 gives 300 - 256 = 44
    // and -1 gives 255. Anything else counts as 0 in both places.
    QTest::newRow("12") << QJsonValue(12) << 12 << 12;
    // Fractions aren't rounded or truncated: 1.5 gives 0, not 1.
    QTest::newRow("fraction") << QJsonValue(1.5) << 0 << 0;
    QTest::newRow("string") << QJsonValue("7") << 0 << 0;
    QTest::newRow("256") << QJsonValue(256) << 0 << 256;
    QTest::newRow("511") << QJsonValue(511) << 255 << 511;
    QTest::newRow("-1") << QJsonValue(-1) << 255 << -1;
    QTest::newRow("300") << QJsonValue(300) << 44 << 300;
    QTest::newRow("true") << QJsonValue(true) << 0 << 0;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 0 << 0;
    QTest::newRow("object") << QJsonValue(QJsonObject{{"a", 1}}) << 0 << 0;
    QTest::newRow("largest int32") << QJsonValue(2147483647) << 255 << 2147483647;
    // Written as a subtraction because 2147483648 doesn't fit an int, so negating it would give a
    // wider type than the column holds.
    QTest::newRow("smallest int32") << QJsonValue(-2147483647 - 1) << 0 << -2147483647 - 1;
    QTest::newRow("2^31") << QJsonValue(2147483648.0) << 0 << 0;
    // The range is checked before the value is cut to a byte; otherwise 2^32 + 5 would give 5.
    QTest::newRow("2^32 + 5") << QJsonValue(4294967301.0) << 0 << 0;
    QTest::newRow("1e300") << QJsonValue(1e300) << 0 << 0;
}

void TestShareFile::elementDecoding()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, byte);
    QFETCH(int, integer);

    QJsonObject root = writtenRoot(true);
    // Element 5 of the music array corresponds to byte 5 of the MusicData record, which is read
    // back below.
    setAt(root, QStringLiteral("data/music/music/0/5"), value);
    setAt(root, QStringLiteral("data_info/data_head_data"), value);
    const QString file = filePath(QStringLiteral("elements"));
    QVERIFY(writeRoot(file, root));

    ShareFile shareFile;
    QVERIFY(shareFile.loadFile(file, true));
    QCOMPARE(int(reinterpret_cast<const uint8_t *>(&liveGroup.music)[5]), byte);
    QCOMPARE(shareFile.dataInfo().head_data, integer);
}

// Short arrays fill their record from the start and leave the rest of it as it was.
void TestShareFile::partialArrays()
{
    QJsonObject root = writtenRoot(true);
    setAt(root, QStringLiteral("data/group_name"), numbers(5, 'A'));
    // The "output" object itself is still there, so the set passes validation; its empty array
    // simply supplies no channel.
    setAt(root, QStringLiteral("data/output/output"), QJsonArray());
    const QString file = filePath(QStringLiteral("partial"));
    QVERIFY(writeRoot(file, root));
    ImageSnapshot before = ImageSnapshot::take();
    QVERIFY(ShareFile().loadFile(file, true));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(liveGroup.name), 5), QByteArray("ABCDE"));
    // Five of the 16 name bytes came from the file, and the other eleven have to be the old ones.
    QCOMPARE(std::memcmp(liveGroup.name + 5, before.live.name + 5, 11), 0);
    QVERIFY(sameBytes(liveGroup.music, written.live.music));
    QVERIFY(sameBytes(liveGroup.outputs, before.live.outputs));
    QVERIFY(sameBytes(sentGroup, liveGroup));

    // This refills the image and returns an unedited document, so nothing from the first half
    // carries over.
    root = writtenRoot(true);
    QJsonArray outputs = root.value("data").toObject().value("output").toObject().value("output").toArray();
    while (outputs.size() > 3)
        outputs.removeLast();
    setAt(root, QStringLiteral("data/output/output"), outputs);
    QVERIFY(writeRoot(file, root));
    before = ImageSnapshot::take();
    QVERIFY(ShareFile().loadFile(file, true));
    // Three channels come from the file and the remaining five of the eight keep their old bytes.
    QCOMPARE(std::memcmp(liveGroup.outputs, written.live.outputs, 3 * sizeof(OutputData)), 0);
    QCOMPARE(std::memcmp(liveGroup.outputs + 3, before.live.outputs + 3, 5 * sizeof(OutputData)), 0);
}

// Arrays longer than their record fill it and no more; sets beyond the seventh are not looked at.
void TestShareFile::oversizedArrays()
{
    QJsonObject root = writtenRoot(false);
    // 100 numbers are more than SysData holds, so here the whole record is overwritten, deviceInfo
    // included. It survives a normal load just because the writer's array ends before it.
    setAt(root, QStringLiteral("system"), numbers(100, 1));
    setAt(root, QStringLiteral("data/0/group_name"), numbers(20, '0'));
    setAt(root, QStringLiteral("data/0/music/music/0"), numbers(120, 2));
    setAt(root, QStringLiteral("data/6/output/output/7"), numbers(300, 3));
    // An empty object and a number would both be refused as a preset, so a successful load proves
    // that these two entries weren't examined.
    setAt(root, QStringLiteral("data/7"), QJsonObject());
    setAt(root, QStringLiteral("data/8"), 5);
    const QString file = filePath(QStringLiteral("oversized"));
    QVERIFY(writeRoot(file, root));

    const ImageSnapshot before = ImageSnapshot::take();
    QVERIFY(ShareFile().loadFile(file, false));
    QCOMPARE(recordArray(&sysData, sizeof sysData), numbers(sizeof(SysData), 1));
    QVERIFY(sameBytes(sentSysData, sysData));
    QCOMPARE(recordArray(liveGroup.name, sizeof liveGroup.name), numbers(16, '0'));
    // Four of the 20 name elements are surplus, and they must not spill into other parts of the
    // set.
    QVERIFY(sameBytes(liveGroup.reserved, before.live.reserved));
    QCOMPARE(recordArray(&liveGroup.music, sizeof(MusicData)), numbers(sizeof(MusicData), 2));
    QCOMPARE(recordArray(&userPresets[5].outputs[7], sizeof(OutputData)), numbers(sizeof(OutputData), 3));
    // Set 5 wasn't edited, so the overlong output in set 6 must not have disturbed it.
    QVERIFY(sameFileParts(userPresets[4], written.presets[4]));
}

void TestShareFile::completeFileWithThreeSets()
{
    QJsonObject root = writtenRoot(false);
    QJsonArray sets = root.value("data").toArray();
    // Leaves the live set and the first two presets. Fewer than seven sets are accepted, whereas
    // an empty array is refused, as validation() checks.
    while (sets.size() > 3)
        sets.removeLast();
    root.insert(QStringLiteral("data"), sets);
    const QString file = filePath(QStringLiteral("three"));
    QVERIFY(writeRoot(file, root));

    const ImageSnapshot before = ImageSnapshot::take();
    QVERIFY(ShareFile().loadFile(file, false));
    QCOMPARE(std::memcmp(&sysData, &written.system, offsetof(SysData, deviceInfo)), 0);
    QVERIFY(sameFileParts(liveGroup, written.live));
    QVERIFY(sameFileParts(userPresets[0], written.presets[0]));
    QVERIFY(sameFileParts(userPresets[1], written.presets[1]));
    // Presets without a set in the file keep all their bytes, including the reserved ones.
    for (int p = 2; p < 6; ++p)
        QVERIFY(sameBytes(userPresets[p], before.presets[p]));
}

// The blocks of a loaded file go into every later file; only the upload time is new.
void TestShareFile::blocksPassedOn()
{
    const QString oldStamp = QStringLiteral("2001.01.01 00:00:00.000 Mon");
    QJsonObject root = writtenRoot(true);
    // The edits cover a changed text, a missing key, unknown keys and values of the wrong type.
    // None of them makes the load fail, but the last three don't survive into the next file.
    setAt(root, QStringLiteral("twx/company_name"), QStringLiteral("Other Firm"));
    setAt(root, QStringLiteral("twx/company_tel"), removed);
    setAt(root, QStringLiteral("twx/extra"), QStringLiteral("x"));
    setAt(root, QStringLiteral("client/company_web"), 5);
    setAt(root, QStringLiteral("data_info/data_upload_time"), oldStamp);
    setAt(root, QStringLiteral("data_info/data_group_num"), QStringLiteral("3"));
    setAt(root, QStringLiteral("extra"), QJsonObject{{"a", 1}});
    const QString file = filePath(QStringLiteral("other.jssh"));
    QVERIFY(writeRoot(file, root));

    ShareFile shareFile;
    QVERIFY(shareFile.loadFile(file, true));
    QCOMPARE(shareFile.twxInfo().name, QStringLiteral("Other Firm"));
    // A missing text and a number in place of a text both read as an empty string, and the string
    // "3" in a number field reads as 0.
    QCOMPARE(shareFile.twxInfo().tel, QString());
    QCOMPARE(shareFile.clientInfo().web, QString());
    QCOMPARE(shareFile.dataInfo().upload_time, oldStamp);
    QCOMPARE(shareFile.dataInfo().group_num, 0);

    const QString next = filePath(QStringLiteral("next.jssh"));
    // The same ShareFile object has to do the saving, since it holds the blocks of the file it
    // loaded.
    QVERIFY(shareFile.saveFile(next, true));
    const QJsonObject saved = readRoot(next);
    QCOMPARE(saved.value("twx").toObject().value("company_name").toString(), QStringLiteral("Other Firm"));
    // The writer puts out all the keys it knows, so the missing one returns with an empty string,
    // while the unknown "extra" keys are dropped.
    QCOMPARE(saved.value("twx").toObject().value("company_tel"), QJsonValue(QString()));
    QVERIFY(!saved.value("twx").toObject().contains("extra"));
    QVERIFY(!saved.contains("extra"));
    // The loaded stamp is from 2001, so a stamp starting with the current year must have been made
    // during the save.
    const QString stamp = saved.value("data_info").toObject().value("data_upload_time").toString();
    QVERIFY(stamp.startsWith(QString::number(QDate::currentDate().year())));
}

void TestShareFile::unopenableLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.jssh";
    QTest::newRow("a folder") << "";
}

void TestShareFile::unopenableLoad()
{
    QFETCH(QString, name);
    // The empty name stands for the temporary folder itself, which exists but can't be opened as a
    // file.
    const QString path = name.isEmpty() ? dir->path() : filePath(name);
    fillImage(5);
    const ImageSnapshot before = ImageSnapshot::take();
    QVERIFY(!ShareFile().loadFile(path, true));
    QVERIFY(!ShareFile().loadFile(path, false));
    QVERIFY(before.isCurrent());
}

void TestShareFile::unopenableSave_data()
{
    QTest::addColumn<QString>("name");
    // The names are relative to the temporary folder. "none" isn't created, while "sub" is made by
    // the test, so there the target is an existing folder.
    QTest::newRow("missing folder") << "none/x.jssh";
    QTest::newRow("a folder") << "sub";
    QTest::newRow("non-ASCII name in a missing folder") << "缺少/场景.jssh";
}

void TestShareFile::unopenableSave()
{
    QFETCH(QString, name);
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("sub")));
    QVERIFY(!ShareFile().saveFile(filePath(name), true));
    QVERIFY(!ShareFile().saveFile(filePath(name), false));
    QVERIFY(QFileInfo(filePath(QStringLiteral("sub"))).isDir());
    // Hidden entries are listed as well, so a temporary file left over from a failed save would be
    // found.
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"sub"});
}

// Up to 16 MiB a file is read (here a document ending in "]}" with a line feed and padding); one byte more and
// it is refused.
void TestShareFile::fileSizeLimit()
{
    QJsonObject root = writtenRoot(true);
    // Bytes after the document are tolerated only if it ends in "]}" and a line feed follows, so
    // both have to be in place before the file is padded.
    root.insert(QStringLiteral("zzz"), QJsonArray{1});
    const QString file = filePath(QStringLiteral("large.jssh"));
    QVERIFY(writeText(file, QJsonDocument(root).toJson(QJsonDocument::Compact) + '\n'));
    QFile large(file);
    // Growing the file adds zero bytes. Unscrambled, they turn into the low byte of their
    // position, so the loader sees a long run of changing bytes behind the line feed.
    QVERIFY(large.resize(ShareFile::maxFileSize));
    QVERIFY(ShareFile().loadFile(file, true));
    QVERIFY(sameFileParts(liveGroup, written.live));

    // The load before this made the live set equal to the file, so new bytes are needed to show
    // that the refused load changes nothing.
    fillImage(6);
    QVERIFY(large.resize(ShareFile::maxFileSize + 1));
    const ImageSnapshot before = ImageSnapshot::take();
    QVERIFY(!ShareFile().loadFile(file, true));
    QVERIFY(before.isCurrent());
}

void TestShareFile::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<bool>("single");
    QTest::newRow("single") << true;
    QTest::newRow("complete") << false;
}

// A file-size limit makes the writes fail part-way, as a full disk would.
void TestShareFile::failedSaveKeepsOldFile()
{
    QFETCH(bool, single);
    const QString path = filePath(QStringLiteral("old.jsah"));
    const QByteArray oldBytes("old contents");
    QVERIFY(writeFileBytes(path, oldBytes));
    fillImage(8);

    rlimit saved{};
    // The limit applies to the whole process, so the old one is kept to be put back right after
    // the save.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. An unprivileged process may raise it again up to the hard
    // limit but couldn't undo a lowered hard limit.
    small.rlim_cur = 64;
    // By default SIGXFSZ ends the process when a write goes past the limit. Once it is ignored,
    // the write returns an error that saveFile() can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is stored and checked later, because a failing QVERIFY returns at once and would
    // leave the limit and the signal handler in place for the tests that follow.
    const bool savedOk = ShareFile().saveFile(path, single);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!savedOk);
    // The old file must be intact and alone in the folder, with no partly written file next to it.
    QCOMPARE(readFileBytes(path), oldBytes);
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"old.jsah"});

    // With the limit lifted, the same path can be saved over and loaded, so the failed attempt
    // left nothing that blocks it.
    QVERIFY(ShareFile().saveFile(path, single));
    QVERIFY(ShareFile().loadFile(path, single));
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc file has to be included here,
// after the definition.
ZVD_TEST_MAIN(TestShareFile)
#include "tst_sharefile.moc"
