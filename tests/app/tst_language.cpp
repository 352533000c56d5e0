/*
 * Checks how the display language is chosen, switched and translated. applyStartupLanguage() turns
 * the stored setting and the system's language list into a code, which ends up in languageId, and
 * SetLanguage loads the English translation for code 1 or keeps the Chinese source texts. The
 * SetLanguage instance and the settings store outlive a single test, so init() brings them back to
 * Chinese and empty before every row. Two further tests read the translation source file and the
 * compiled one directly.
 */
#include "deviceimage.h"
#include "modelstate.h"
#include "setlanguage.h"
#include "startup.h"
#include "testmain.h"
#include "zvdresources.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chineseSystem_data();
    void chineseSystem();
    void startupChoice_data();
    void startupChoice();
    void failedTranslationKeepsLanguage_data();
    void failedTranslationKeepsLanguage();
    void switchSignalsOnlyOnChange();
    void translationFileFinished();
    void compiledTranslation_data();
    void compiledTranslation();

private:
    QTemporaryDir settingsDir;
};

namespace
{
const QString englishFile = QStringLiteral(":/Language/QT_English.qm");

// Builds a new QSettings on the same store at each call. Objects in one process see each other's
// changes at once, so a test can write through one temporary and read through the next.
QSettings languageStore()
{
    return QSettings(settingsOrganisation, settingKeys[4]);
}

// The source texts are Chinese and translate() returns the source when no translation is found, so
// getting OK back shows that an English translator is installed in the application.
bool englishInstalled()
{
    return QCoreApplication::translate("QMsgBox", "确定") == QLatin1String("OK");
}

const QStringList chinaSystem{QStringLiteral("zh-CN")};
const QStringList usSystem{QStringLiteral("en-US")};
} // namespace

void TestLanguage::initTestCase()
{
    // A store of this process alone: other test programs running at the same time use the same one.
    QVERIFY(settingsDir.isValid());
    // Only QSettings objects created later use this path, so it has to be set before init() opens
    // the store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    registerResources();
}

void TestLanguage::init()
{
    resetProcessState();
    languageStore().clear();
    SetLanguage::instance()->setTranslationFile(englishFile);
    QVERIFY(SetLanguage::instance()->setLanguage(2));
    QVERIFY(!englishInstalled());
}

// Needed after failedTranslationKeepsLanguage(), which points the shared instance at a file that
// does not exist. Qt Test calls this even when the test has failed.
void TestLanguage::cleanup()
{
    SetLanguage::instance()->setTranslationFile(englishFile);
    languageStore().clear();
}

void TestLanguage::chineseSystem_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("zh-CN") << QStringList{"zh-CN"} << true;
    QTest::newRow("zh-Hant-TW") << QStringList{"zh-Hant-TW", "en-US"} << true;
    QTest::newRow("zh") << QStringList{"zh"} << true;
    QTest::newRow("en-US") << QStringList{"en-US"} << false;
    // Only the first entry of the list decides; a Chinese entry further down does not count.
    QTest::newRow("Chinese second") << QStringList{"de-DE", "zh-CN"} << false;
    QTest::newRow("none") << QStringList{} << false;
}

void TestLanguage::chineseSystem()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(bool, chinese);
    QCOMPARE(isChineseSystem(uiLanguages), chinese);
}

// The stored "Lang" (null: missing) against a Chinese and a non-Chinese system.
void TestLanguage::startupChoice_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("english");

    QTest::newRow("missing, Chinese system") << QVariant() << chinaSystem << 2 << false;
    QTest::newRow("missing, other system") << QVariant() << usSystem << 1 << true;
    // A stored 0 acts like a missing setting and lets the system decide, as does text that is no
    // number, while 1, 2, 3 and -1 are taken over unchanged.
    QTest::newRow("0, Chinese system") << QVariant(0) << chinaSystem << 2 << false;
    QTest::newRow("0, other system") << QVariant(0) << usSystem << 1 << true;
    QTest::newRow("1, Chinese system") << QVariant(1) << chinaSystem << 1 << true;
    QTest::newRow("1, other system") << QVariant(1) << usSystem << 1 << true;
    QTest::newRow("2, Chinese system") << QVariant(2) << chinaSystem << 2 << false;
    QTest::newRow("2, other system") << QVariant(2) << usSystem << 2 << false;
    QTest::newRow("3, Chinese system") << QVariant(3) << chinaSystem << 3 << false;
    QTest::newRow("3, other system") << QVariant(3) << usSystem << 3 << false;
    QTest::newRow("-1, other system") << QVariant(-1) << usSystem << -1 << false;
    QTest::newRow("not a number, Chinese system") << QVariant("en") << chinaSystem << 2 << false;
    QTest::newRow("not a number, other system") << QVariant("en") << usSystem << 1 << true;
}

void TestLanguage::startupChoice()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, system);
    QFETCH(int, language);
    QFETCH(bool, english);

    // An invalid QVariant means the key must really be absent, so nothing is written, not even a
    // null value.
    if (stored.isValid())
        languageStore().setValue(settingKeys[3], stored);

    applyStartupLanguage(system);

    QCOMPARE(languageId, language);
    QCOMPARE(englishInstalled(), english);
    // The choice is never written back.
    QCOMPARE(languageStore().contains(settingKeys[3]), stored.isValid());
    QCOMPARE(languageStore().value(settingKeys[3]).toString(), stored.toString());
}

void TestLanguage::failedTranslationKeepsLanguage_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("stored 1") << QVariant(1);
    QTest::newRow("missing, other system") << QVariant();
}

void TestLanguage::failedTranslationKeepsLanguage()
{
    QFETCH(QVariant, stored);
    if (stored.isValid())
        languageStore().setValue(settingKeys[3], stored);
    SetLanguage *language = SetLanguage::instance();
    // Both rows would lead to language 1, whose translation cannot be loaded from this path.
    language->setTranslationFile(QStringLiteral(":/Language/missing.qm"));
    QSignalSpy changed(language, &SetLanguage::LanguageChaned);

    applyStartupLanguage(usSystem);

    // The two values differ after a failure: languageId reads 0, neither the wanted 1 nor the
    // active 2, while SetLanguage still reports the 2 set by init().
    QCOMPARE(languageId, 0);
    QCOMPARE(language->currentLanguage(), 2);
    QVERIFY(!englishInstalled());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(languageStore().contains(settingKeys[3]), stored.isValid());
    QVERIFY(!language->setLanguage(1));
}

void TestLanguage::switchSignalsOnlyOnChange()
{
    SetLanguage *language = SetLanguage::instance();
    QSignalSpy changed(language, &SetLanguage::LanguageChaned);

    // init() already selected 2, so this succeeds without a signal. The count then goes to 1 for
    // the switch to 1, stays there on the repeat, and reaches 2 for the switch to 5.
    QVERIFY(language->setLanguage(2));
    QCOMPARE(changed.count(), 0);

    QVERIFY(language->setLanguage(1));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(language->currentLanguage(), 1);
    QVERIFY(englishInstalled());

    QVERIFY(language->setLanguage(1));
    QCOMPARE(changed.count(), 1);

    // Any code but 1 means the Chinese source texts.
    QVERIFY(language->setLanguage(5));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(language->currentLanguage(), 5);
    QVERIFY(!englishInstalled());
}

void TestLanguage::translationFileFinished()
{
    QFile file(QStringLiteral(ZVD_TS_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), ZVD_TS_FILE);
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    int messages = 0;
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (!xml.isStartElement())
            continue;
        // A translation file gives the context name before its messages and each source before its
        // translation, so both variables hold the right values when a translation is reached.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString where = context + QLatin1String(": ") + source;
            // The attribute has to be read before readElementText(), which moves the reader on to
            // the end tag. Qt marks entries as unfinished, vanished or obsolete here; a finished
            // one has no type.
            QVERIFY2(xml.attributes().value(QLatin1String("type")).isEmpty(), qPrintable(where));
            QVERIFY2(!xml.readElementText().isEmpty(), qPrintable(where));
            ++messages;
        }
    }
    // The loop also stops at a parse error, so a broken file must be told from a complete one. The
    // count below keeps a file without translations from passing.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(messages > 0);
}

void TestLanguage::compiledTranslation_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");
    QTest::newRow("notice title") << "QMsgBox"
                                  << "提示"
                                  << "Tips";
    QTest::newRow("link lost title") << "QMsgBox"
                                     << "USB连接已断开"
                                     << "USB disconnected! ";
    QTest::newRow("confirm") << "QMsgBox"
                             << "确定"
                             << "OK";
    QTest::newRow("clear") << "QMsgBox"
                           << "清空"
                           << "Clear";
    QTest::newRow("about title") << "AboutDlg"
                                 << "关于"
                                 << "About";
    QTest::newRow("software version") << "AboutDlg"
                                      << "软件版本："
                                      << "Software version:";
}

void TestLanguage::compiledTranslation()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, english);
    QTranslator translator;
    QVERIFY(translator.load(englishFile));
    // For an unknown context and source the translator returns an empty string, not the source, so
    // a missing entry fails too.
    QCOMPARE(translator.translate(qPrintable(context), qPrintable(source)), english);
}

ZVD_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
