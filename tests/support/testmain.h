#pragma once

// Like QTEST_MAIN, but puts QStandardPaths into test mode before anything can touch the settings store.

#include <QStandardPaths>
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
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                     \
        TestObject tc;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                   \
        return QTest::qExec(&tc, argc, argv);                                                                        \
    }
