/*
 * Tests what the program does before its main window appears: initApplication() fills in names,
 * skin, language, unit backend and message box, showSplash() puts up the version, and
 * startupPause() waits. These calls change globals of the process, so init() resets the state
 * before each test and cleanup() takes the two hooks out again.
 */
#include "deviceimage.h"
#include "hidapibackend.h"
#include "modalanswerer.h"
#include "modelstate.h"
#include "msgbox.h"
#include "skinfolders.h"
#include "startup.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSettings>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void initApplicationSetsUpTheProgram();
    void splashShowsVersion();
    void pauseKeepsEventsFlowing();

private:
    QTemporaryDir settingsDir;
};

void TestStartup::initTestCase()
{
    // A store of this process alone, so the language read at start-up is not another test's.
    QVERIFY(settingsDir.isValid());
    // Has to come before anything opens the settings, since a QSettings object that already exists
    // keeps its old path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
}

void TestStartup::init()
{
    resetProcessState();
}

void TestStartup::cleanup()
{
    setMsgBoxHook(nullptr);
    setHidBackend(nullptr);
}

void TestStartup::initApplicationSetsUpTheProgram()
{
    // Makes sure the backend is not there yet, so that the same check after the call proves
    // initApplication() installed it.
    QVERIFY(!dynamic_cast<HidapiBackend *>(hidBackend()));
    initApplication();
    // The program talks to the unit through hidraw; the link itself knows no implementation.
    QVERIFY(dynamic_cast<HidapiBackend *>(hidBackend()));

    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("KV"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("ZVD-V450M"));
    QVERIFY(!QCoreApplication::organizationDomain().isEmpty());
    QCOMPARE(skinRoot, QStringLiteral(":/Theme/Default/"));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("QMsgBox")));
    QCOMPARE(languageId, startupLanguage(0, QLocale::system().uiLanguages()));

    // showMsgBox now runs the program's own box.
    ModalAnswerer answerer;
    QString boxClass;
    // Set up before showMsgBox(), which returns only once the box has been answered. The class
    // name is copied first, because the click closes the box, and it is compared outside, where a
    // failing QCOMPARE leaves the test and not just the lambda.
    answerer.answer([&](QWidget *box) {
        boxClass = QLatin1String(box->metaObject()->className());
        ModalAnswerer::click(QStringLiteral("QB_next"))(box);
    });
    QCOMPARE(showMsgBox(QStringLiteral("hello"), 2, 1, 0), 1);
    QCOMPARE(boxClass, QStringLiteral("QMsgBox"));
}

void TestStartup::splashShowsVersion()
{
    initApplication();
    const std::unique_ptr<QSplashScreen> splash(showSplash());

    QVERIFY(splash->isVisible());
    const QSize picture = splash->pixmap().size();
    QVERIFY(!picture.isEmpty());
    const auto *version = splash->findChild<QLabel *>(QStringLiteral("splashVersionLabel"));
    QVERIFY(version);
    QVERIFY(version->isVisible());
    QCOMPARE(version->text(), QStringLiteral("V2.00"));
    // The label hangs from the right and bottom edges: on a picture of 600 by 400 it would start
    // at (437, 187).
    QCOMPARE(version->geometry(), QRect(picture.width() - 163, picture.height() - 213, 50, 50));
    QCOMPARE(version->alignment(), Qt::AlignRight | Qt::AlignTop);
}

void TestStartup::pauseKeepsEventsFlowing()
{
    bool delivered = false;
    // A zero timer fires only when events are processed, so a pause that merely slept would leave
    // the flag false.
    QTimer::singleShot(0, this, [&delivered] { delivered = true; });
    QElapsedTimer clock;
    clock.start();

    startupPause(60);

    QVERIFY(clock.elapsed() >= 60);
    QVERIFY(delivered);
}

ZVD_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
