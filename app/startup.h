#pragma once

// The start-up steps, in the order main() takes them: reset the device image, make the application
// object, initApplication(), showSplash(), startupPause(), then build the main window and launchMainWindow().

#include <QStringList>

class QSplashScreen;
class VKR620;

constexpr int startupPauseMs = 3000;

// Application identity, resources, the message box behind showMsgBox, skin and language.
void initApplication();

// "Lang" of the settings application "Setting"; 0 when missing or not a number.
int storedLanguage();

// Whether the first of the system's preferred languages is Chinese.
bool isChineseSystem(const QStringList &uiLanguages);

// The language the start-up settles on: a stored 1 or 2 as it is, 0 the system's language (2 for a
// Chinese system, else 1), any other stored value unchanged (the texts then stay Chinese).
int startupLanguage(int stored, const QStringList &uiLanguages);

// Chooses the language from the store and the system's languages and switches to English when that is
// the choice. languageId takes the choice only when it is in effect; nothing is written to the store.
void applyStartupLanguage(const QStringList &uiLanguages);

// Shows the splash picture with the program's version near its lower right corner and paints it once.
QSplashScreen *showSplash();

// Waits with the event loop running, so the splash stays painted.
void startupPause(int milliseconds);

// Puts the built main window to work: the application-wide key and wheel filter, shown, and its first, silent
// connection attempt one second after the event loop starts.
void launchMainWindow(VKR620 &window);
