/*
 * Prepares the program before its main window runs: identity, message box hook, unit backend,
 * skin, language, splash and first connection. initApplication sets the shared state that later
 * steps read; showSplash, for one, takes its picture from the folder loadSkin stored. The language
 * is settled last, from the stored code or else the system's list.
 */
#include "startup.h"

#include "deviceimage.h"
#include "hidapibackend.h"
#include "mainwindow.h"
#include "msgbox.h"
#include "qmsgbox.h"
#include "setlanguage.h"
#include "skin.h"
#include "skinfolders.h"
#include "zvdresources.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLocale>
#include <QSettings>
#include <QSplashScreen>
#include <QTimer>

void initApplication()
{
    // Comes before loadSkin, which reads its files from the resources.
    registerResources();
    QCoreApplication::setOrganizationName(skinWord);
    QCoreApplication::setOrganizationDomain(makerDomain);
    QCoreApplication::setApplicationName(productName);
    setMsgBoxHook(&QMsgBox::showModal);
    // Static because setHidBackend gets its address, which must stay valid after this function
    // returns.
    static HidapiBackend hidraw;
    setHidBackend(&hidraw);
    loadSkin(skinIndex);
    applyStartupLanguage(QLocale::system().uiLanguages());
}

int storedLanguage()
{
    const QSettings settings(settingsOrganisation, settingKeys[4]);
    return settings.value(settingKeys[3]).toInt();
}

bool isChineseSystem(const QStringList &uiLanguages)
{
    return !uiLanguages.isEmpty() && QLocale(uiLanguages.first()).language() == QLocale::Chinese;
}

int startupLanguage(int stored, const QStringList &uiLanguages)
{
    if (stored == 0)
        return isChineseSystem(uiLanguages) ? 2 : 1;
    return stored;
}

void applyStartupLanguage(const QStringList &uiLanguages)
{
    const int choice = startupLanguage(storedLanguage(), uiLanguages);
    SetLanguage *language = SetLanguage::instance();
    if (choice != 1) {
        languageId = choice;
        language->loadToolkitTranslation(choice);
    } else if (language->setLanguage(1)) {
        languageId = 1;
    }
}

QSplashScreen *showSplash()
{
    const QPixmap picture(skinPublicDir + QStringLiteral("Start_Pic"));
    auto *splash = new QSplashScreen(picture);
    auto *version = new QLabel(splash);
    version->setObjectName(QStringLiteral("splashVersionLabel"));
    // For a 600 x 400 picture the 50 x 50 label sits at x 437, y 187.
    version->setGeometry(picture.width() - 163, picture.height() - 213, 50, 50);
    version->setText(pcVersion.right(5));
    version->setAlignment(Qt::AlignRight | Qt::AlignTop);
    version->setStyleSheet(QStringLiteral("color:#fff;font-size:17px;font:bold;font-family:'Arial';"));
    splash->show();
    version->show();
    // No event loop runs yet, so the splash is painted here.
    QCoreApplication::processEvents();
    return splash;
}

void startupPause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void launchMainWindow(VKR620 &window)
{
    qApp->installEventFilter(&window);
    window.show();
    // With the window as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(1000, &window, &VKR620::SLOT_AutoConnectUSB);
}
