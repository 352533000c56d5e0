#pragma once

// Like QTEST_MAIN, but puts QStandardPaths into test mode before anything can touch the settings store, and
// gives each test program a settings store of its own, so programs that ctest runs side by side never see each
// other's keys.

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#define ZVD_TEST_APPLICATION QApplication
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
#define ZVD_TEST_APPLICATION QGuiApplication
#else
#include <QCoreApplication>
#define ZVD_TEST_APPLICATION QCoreApplication
#endif

#define ZVD_TEST_MAIN(TestObject)                                                                                    \
    int main(int argc, char *argv[])                                                                                 \
    {                                                                                                                \
        QStandardPaths::setTestModeEnabled(true);                                                                    \
        ZVD_TEST_APPLICATION app(argc, argv);                                                                        \
        QTemporaryDir settingsDir;                                                                                   \
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());                       \
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                     \
        TestObject tc;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                   \
        return QTest::qExec(&tc, argc, argv);                                                                        \
    }
