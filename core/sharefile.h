#pragma once

// Share files keep parameter sets on the PC: a "single" file (.jssh) holds the live set, a "complete" file
// (.jsah) the system block, the live set and the six stored presets. Both are compact JSON with every record
// byte as a number, scrambled by file position. Besides the device data each file carries three descriptive
// blocks; the ones of a loaded file are passed on to every file saved after it.

#include <QByteArray>
#include <QString>
#include <cstdint>

class QJsonObject;

struct CompanyInfo {
    QString brand;
    QString briefing_en;
    QString briefing_zh;
    QString contacts;
    QString name;
    QString qq;
    QString tel;
    QString web;
    QString weixin;
};

struct DataInfo {
    QString android_version;
    QString car_brand;
    QString car_type;
    QString eff_briefing;
    QString encryption_bool;
    int32_t encryption_byte = 0;
    QString group_name;
    int32_t group_num = 0;
    int32_t head_data = 0;
    QString ios_version;
    QString json_version;
    QString machine_type;
    QString mcu_version;
    QString pc_version;
    QString upload_time;
    QString user_info;
    QString user_mailbox;
    QString user_name;
    QString user_tel;
};

class ShareFile
{
public:
    static constexpr int blockSize = 32768;
    // Larger files are refused unread; a complete file written by the program stays under 80 KiB.
    static constexpr qint64 maxFileSize = 16 * 1024 * 1024;

    ShareFile();

    // Writes the live set (single) or the whole unit from the device image. False when the file could not be
    // written completely; an existing file is then left as it was.
    bool saveFile(const QString &path, bool single);
    // Loads a file of the expected kind into the device image. The image and the descriptive blocks change
    // only when the whole file was taken over.
    bool loadFile(const QString &path, bool single);
    // The same for the bytes of a file as they lie on disk.
    bool loadBytes(QByteArray bytes, bool single);

    // XOR of every byte with its offset modulo 256; the same call scrambles and unscrambles.
    static void scrambleByPosition(QByteArray &bytes);

    const CompanyInfo &twxInfo() const { return twx; }
    const CompanyInfo &clientInfo() const { return client; }
    const DataInfo &dataInfo() const { return info; }
    // The "fileType" of the last file that got that far in validation.
    const QString &fileType() const { return kind; }

private:
    bool validate(const QJsonObject &root, const QString &expectedKind);
    void takeOverBlocks(const QJsonObject &root);

    CompanyInfo twx;
    CompanyInfo client;
    DataInfo info;
    QString kind;
};
