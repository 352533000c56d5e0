#include "englishtexts.h"
#include "testmain.h"

#include <memory>

// The English texts for a scope: in English inside it, and afterwards the language and translations of before,
// whatever they were, so a test that switches for a while leaves the next one the state it found.
class TestEnglishTexts : public QObject
{
    Q_OBJECT
private slots:
    void scopeRestoresWhatWasBefore_data();
    void scopeRestoresWhatWasBefore();
    void nestedScopes();
};

namespace
{
QString effectCaption()
{
    return QCoreApplication::translate("VKR620", "当前音效：");
}

const QString chineseCaption = QStringLiteral("当前音效：");
const QString englishCaption = QStringLiteral("Now sound effects: ");
} // namespace

void TestEnglishTexts::scopeRestoresWhatWasBefore_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("englishInstalled");
    QTest::addColumn<QString>("caption");
    QTest::newRow("nothing chosen yet") << 0 << false << chineseCaption;
    QTest::newRow("Chinese") << 2 << false << chineseCaption;
    QTest::newRow("English, installed by the program") << 1 << true << englishCaption;
}

void TestEnglishTexts::scopeRestoresWhatWasBefore()
{
    QFETCH(int, language);
    QFETCH(bool, englishInstalled);
    QFETCH(QString, caption);

    registerResources();
    // The program's own switch installs a translator of its own; the scope's must leave it in place.
    auto program = std::make_unique<QTranslator>();
    if (englishInstalled) {
        QVERIFY(program->load(QStringLiteral(":/Language/QT_English.qm")));
        QVERIFY(QCoreApplication::installTranslator(program.get()));
    }
    languageId = language;
    QCOMPARE(effectCaption(), caption);
    {
        EnglishTexts english;
        QVERIFY(english.loaded);
        QCOMPARE(languageId, 1);
        QCOMPARE(effectCaption(), englishCaption);
    }
    QCOMPARE(languageId, language);
    QCOMPARE(effectCaption(), caption);
    program.reset();
    languageId = 0;
}

// A helper that switches for a while, called inside a test that switched already.
void TestEnglishTexts::nestedScopes()
{
    languageId = 2;
    {
        EnglishTexts outer;
        {
            EnglishTexts inner;
            QCOMPARE(effectCaption(), englishCaption);
        }
        QCOMPARE(languageId, 1);
        QCOMPARE(effectCaption(), englishCaption);
    }
    QCOMPARE(languageId, 2);
    QCOMPARE(effectCaption(), chineseCaption);
    languageId = 0;
}

ZVD_TEST_MAIN(TestEnglishTexts)
#include "tst_englishtexts.moc"
