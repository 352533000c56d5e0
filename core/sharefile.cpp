#include "sharefile.h"

#include "deviceimage.h"
#include "filebytes.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

const QString singleKind = QStringLiteral("single");
const QString completeKind = QStringLiteral("complete");

// A complete file carries items 2, 5, 6, 52 and 8 of the system block; the device information stays out.
constexpr int systemBytesInFile = 40;
constexpr int setsInCompleteFile = 7;

// Whole numbers within the 32-bit signed range count; anything else in a file reads as 0.
int32_t decodeInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int32_t>::min() ||
        d > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(d);
}

uint8_t decodeByte(const QJsonValue &value)
{
    return static_cast<uint8_t>(decodeInteger(value) & 0xFF);
}

// Fills the record from its start; elements beyond the record's size are ignored.
void storeBytes(const QJsonArray &elements, void *record, int size)
{
    auto *bytes = static_cast<uint8_t *>(record);
    const int count = std::min(elements.size(), size);
    for (int i = 0; i < count; ++i)
        bytes[i] = decodeByte(elements.at(i));
}

QJsonArray bytesToJson(const void *record, int size)
{
    const auto *bytes = static_cast<const uint8_t *>(record);
    QJsonArray array;
    for (int i = 0; i < size; ++i)
        array.append(int(bytes[i]));
    return array;
}

QJsonObject companyToJson(const CompanyInfo &c)
{
    return QJsonObject{
        {QStringLiteral("company_brand"), c.brand},
        {QStringLiteral("company_briefing_en"), c.briefing_en},
        {QStringLiteral("company_briefing_zh"), c.briefing_zh},
        {QStringLiteral("company_contacts"), c.contacts},
        {QStringLiteral("company_name"), c.name},
        {QStringLiteral("company_qq"), c.qq},
        {QStringLiteral("company_tel"), c.tel},
        {QStringLiteral("company_web"), c.web},
        {QStringLiteral("company_weixin"), c.weixin},
    };
}

CompanyInfo companyFromJson(const QJsonObject &o)
{
    CompanyInfo c;
    c.brand = o.value(QStringLiteral("company_brand")).toString();
    c.briefing_en = o.value(QStringLiteral("company_briefing_en")).toString();
    c.briefing_zh = o.value(QStringLiteral("company_briefing_zh")).toString();
    c.contacts = o.value(QStringLiteral("company_contacts")).toString();
    c.name = o.value(QStringLiteral("company_name")).toString();
    c.qq = o.value(QStringLiteral("company_qq")).toString();
    c.tel = o.value(QStringLiteral("company_tel")).toString();
    c.web = o.value(QStringLiteral("company_web")).toString();
    c.weixin = o.value(QStringLiteral("company_weixin")).toString();
    return c;
}

QJsonObject dataInfoToJson(const DataInfo &d, const QString &uploadTime)
{
    return QJsonObject{
        {QStringLiteral("data_android_version"), d.android_version},
        {QStringLiteral("data_car_brand"), d.car_brand},
        {QStringLiteral("data_car_type"), d.car_type},
        {QStringLiteral("data_eff_briefing"), d.eff_briefing},
        {QStringLiteral("data_encryption_bool"), d.encryption_bool},
        {QStringLiteral("data_encryption_byte"), int(d.encryption_byte)},
        {QStringLiteral("data_group_name"), d.group_name},
        {QStringLiteral("data_group_num"), int(d.group_num)},
        {QStringLiteral("data_head_data"), int(d.head_data)},
        {QStringLiteral("data_ios_version"), d.ios_version},
        {QStringLiteral("data_json_version"), d.json_version},
        {QStringLiteral("data_machine_type"), d.machine_type},
        {QStringLiteral("data_mcu_version"), d.mcu_version},
        {QStringLiteral("data_pc_version"), d.pc_version},
        {QStringLiteral("data_upload_time"), uploadTime},
        {QStringLiteral("data_user_info"), d.user_info},
        {QStringLiteral("data_user_mailbox"), d.user_mailbox},
        {QStringLiteral("data_user_name"), d.user_name},
        {QStringLiteral("data_user_tel"), d.user_tel},
    };
}

DataInfo dataInfoFromJson(const QJsonObject &o)
{
    auto text = [&o](const char *key) { return o.value(QLatin1String(key)).toString(); };
    auto number = [&o](const char *key) { return decodeInteger(o.value(QLatin1String(key))); };
    DataInfo d;
    d.android_version = text("data_android_version");
    d.car_brand = text("data_car_brand");
    d.car_type = text("data_car_type");
    d.eff_briefing = text("data_eff_briefing");
    d.encryption_bool = text("data_encryption_bool");
    d.encryption_byte = number("data_encryption_byte");
    d.group_name = text("data_group_name");
    d.group_num = number("data_group_num");
    d.head_data = number("data_head_data");
    d.ios_version = text("data_ios_version");
    d.json_version = text("data_json_version");
    d.machine_type = text("data_machine_type");
    d.mcu_version = text("data_mcu_version");
    d.pc_version = text("data_pc_version");
    d.upload_time = text("data_upload_time");
    d.user_info = text("data_user_info");
    d.user_mailbox = text("data_user_mailbox");
    d.user_name = text("data_user_name");
    d.user_tel = text("data_user_tel");
    return d;
}

// The reserved bytes of the set stay out of the file.
QJsonObject setToJson(const GroupData &group)
{
    QJsonArray outputs;
    for (const OutputData &output : group.outputs)
        outputs.append(bytesToJson(&output, sizeof output));
    // The music list holds the block as its one element. Appended, not braced: QJsonArray{array} is a copy of
    // the array for some compilers, which would leave the list flat.
    QJsonArray music;
    music.append(bytesToJson(&group.music, sizeof group.music));
    return QJsonObject{
        {QStringLiteral("group_name"), bytesToJson(group.name, sizeof group.name)},
        {QStringLiteral("music"), QJsonObject{{QStringLiteral("music"), music}}},
        {QStringLiteral("output"), QJsonObject{{QStringLiteral("output"), outputs}}},
    };
}

// Loads a set object into group. An empty music or output list leaves that part of the set as it was.
bool loadSet(const QJsonObject &set, GroupData &group)
{
    const QJsonArray name = set.value(QStringLiteral("group_name")).toArray();
    const QJsonObject music = set.value(QStringLiteral("music")).toObject();
    const QJsonObject output = set.value(QStringLiteral("output")).toObject();
    if (name.isEmpty() || music.isEmpty() || output.isEmpty())
        return false;
    storeBytes(name, group.name, sizeof group.name);
    const QJsonArray musicList = music.value(QStringLiteral("music")).toArray();
    if (!musicList.isEmpty())
        storeBytes(musicList.at(0).toArray(), &group.music, sizeof group.music);
    const QJsonArray outputList = output.value(QStringLiteral("output")).toArray();
    if (!outputList.isEmpty()) {
        for (int i = 0; i < 8; ++i)
            storeBytes(outputList.at(i).toArray(), &group.outputs[i], sizeof(OutputData));
    }
    return true;
}

bool loadSingle(const QJsonObject &root)
{
    GroupData live = liveGroup;
    if (!loadSet(root.value(QStringLiteral("data")).toObject(), live))
        return false;
    // The set reaches the unit as a whole through the bulk request; the change detector must see no difference.
    liveGroup = live;
    sentGroup = live;
    return true;
}

bool loadComplete(const QJsonObject &root)
{
    const QJsonArray systemBytes = root.value(QStringLiteral("system")).toArray();
    const QJsonArray sets = root.value(QStringLiteral("data")).toArray();
    if (systemBytes.isEmpty() || sets.isEmpty())
        return false;
    SysData system = sysData;
    storeBytes(systemBytes, &system, sizeof system);
    GroupData live = liveGroup;
    GroupData presets[6];
    std::copy(std::begin(userPresets), std::end(userPresets), presets);
    const int count = std::min(sets.size(), setsInCompleteFile);
    for (int i = 0; i < count; ++i) {
        if (!loadSet(sets.at(i).toObject(), i == 0 ? live : presets[i - 1]))
            return false;
    }
    sysData = system;
    sentSysData = system;
    liveGroup = live;
    sentGroup = live;
    std::copy(std::begin(presets), std::end(presets), userPresets);
    return true;
}

bool readShareBytes(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > ShareFile::maxFileSize)
        return false;
    // The cap also holds for files whose size is not known in advance (pipes, device nodes).
    bytes = readAtMost(file, ShareFile::maxFileSize);
    return file.error() == QFileDevice::NoError && bytes.size() <= ShareFile::maxFileSize;
}

// A text that is no JSON gets one repair: cut at the first zero byte and at the first "]}" with a line feed,
// then close with "]}". It saves files that carry trailing bytes after a document ending in an array, or that
// lost their last two characters.
QByteArray repairedText(const QByteArray &text)
{
    const int zero = text.indexOf('\0');
    QString repaired = QString::fromUtf8(zero < 0 ? text : text.left(zero));
    const int cut = repaired.indexOf(QLatin1String("]}\n"));
    if (cut >= 0)
        repaired.truncate(cut);
    repaired += QLatin1String("]}");
    return repaired.toUtf8();
}

bool parseRoot(const QByteArray &text, QJsonObject &root)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        document = QJsonDocument::fromJson(repairedText(text), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    root = document.object();
    return true;
}

} // namespace

ShareFile::ShareFile() : kind(singleKind)
{
    twx.brand = QStringLiteral("TWX");
    twx.briefing_en = QStringLiteral("Tuning software for in-car audio processors.");
    twx.briefing_zh = QStringLiteral("车载音频处理器调音软件。");
    twx.contacts = QStringLiteral("Customer Service");
    twx.name = QStringLiteral("TWX Tuning Software");
    twx.qq = QStringLiteral("000000");
    twx.tel = QStringLiteral("000-0000-0000");
    twx.web = QStringLiteral("www.example.com");
    twx.weixin = QStringLiteral("tuning-service");

    client.brand = clientBrandCode;
    client.briefing_en = QStringLiteral("Sample Brand");
    client.briefing_zh = QStringLiteral("Sample Brand");
    client.contacts = QStringLiteral("000-0000-0000");
    client.name = skinWord;
    client.qq = QStringLiteral("QQ");
    client.tel = QStringLiteral("000-0000-0000");
    client.web = makerDomain;
    client.weixin = QStringLiteral("WEIXIN");

    info.android_version = QStringLiteral("(Beta V1.02)");
    info.car_brand = QStringLiteral("2016-02-30");
    info.car_type = QStringLiteral("Sample Car");
    info.eff_briefing = QStringLiteral("木吉他");
    info.encryption_bool = QStringLiteral("0");
    info.encryption_byte = 0;
    info.group_name = QStringLiteral("Share");
    info.group_num = 0;
    info.head_data = 94;
    info.ios_version = QStringLiteral("IOS-RZ-");
    info.json_version = QStringLiteral("JsonV1.00");
    info.machine_type = productName;
    info.mcu_version = firmwareId;
    info.pc_version = pcVersion;
    info.user_info = QStringLiteral("MC");
    info.user_name = QStringLiteral("User");
    info.user_tel = QStringLiteral("00000000000");
}

void ShareFile::scrambleByPosition(QByteArray &bytes)
{
    // The scramble restarts with every block; blocks are a multiple of 256 long, so byte k is XORed with k mod 256.
    char *data = bytes.data();
    for (int k = 0; k < bytes.size(); ++k)
        data[k] = char(uint8_t(data[k]) ^ uint8_t(k % blockSize));
}

bool ShareFile::saveFile(const QString &path, bool single)
{
    const QString uploadTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss.zzz ddd"));
    QJsonObject root{
        {QStringLiteral("fileType"), single ? singleKind : completeKind},
        {QStringLiteral("twx"), companyToJson(twx)},
        {QStringLiteral("client"), companyToJson(client)},
        {QStringLiteral("data_info"), dataInfoToJson(info, uploadTime)},
    };
    if (single) {
        root.insert(QStringLiteral("data"), setToJson(liveGroup));
    } else {
        root.insert(QStringLiteral("system"), bytesToJson(&sysData, systemBytesInFile));
        QJsonArray sets{setToJson(liveGroup)};
        for (const GroupData &preset : userPresets)
            sets.append(setToJson(preset));
        root.insert(QStringLiteral("data"), sets);
    }
    QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
    scrambleByPosition(bytes);

    // The old file is replaced only by a complete new one. The explicit flush matters: commit() does not report
    // a failure to write out what is still buffered, which is all of a small file.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

bool ShareFile::loadFile(const QString &path, bool single)
{
    QByteArray bytes;
    return readShareBytes(path, bytes) && loadBytes(bytes, single);
}

bool ShareFile::loadBytes(QByteArray bytes, bool single)
{
    scrambleByPosition(bytes);
    QJsonObject root;
    if (!parseRoot(bytes, root) || !validate(root, single ? singleKind : completeKind))
        return false;
    // Everything is parsed into copies first, so a file that fails half-way leaves the image as it was.
    if (!(single ? loadSingle(root) : loadComplete(root)))
        return false;
    takeOverBlocks(root);
    return true;
}

bool ShareFile::validate(const QJsonObject &root, const QString &expectedKind)
{
    const QJsonObject dataInfoObject = root.value(QStringLiteral("data_info")).toObject();
    if (dataInfoObject.isEmpty())
        return false;
    const QJsonObject clientObject = root.value(QStringLiteral("client")).toObject();
    if (clientObject.isEmpty())
        return false;
    kind = root.value(QStringLiteral("fileType")).toString();
    if (kind != expectedKind)
        return false;
    if (dataInfoObject.value(QStringLiteral("data_machine_type")).toString() != productName)
        return false;
    // Only the text "2" counts; the number 2 does not.
    if (clientObject.value(QStringLiteral("company_brand")).toString() != clientBrandCode)
        return false;
    return !root.value(QStringLiteral("twx")).toObject().isEmpty();
}

void ShareFile::takeOverBlocks(const QJsonObject &root)
{
    twx = companyFromJson(root.value(QStringLiteral("twx")).toObject());
    client = companyFromJson(root.value(QStringLiteral("client")).toObject());
    info = dataInfoFromJson(root.value(QStringLiteral("data_info")).toObject());
}
