#pragma once

// Switches the user-interface language. Chinese is the source language; English installs the compiled-in
// translation. One instance for the whole run, made on first use and never destroyed.

#include <QObject>
#include <QString>

class QTranslator;

class SetLanguage : public QObject
{
    Q_OBJECT
public:
    static SetLanguage *instance();

    // 1 English, 2 Chinese, any other code Chinese too. Returns false, and changes nothing but removing the
    // translator, when the English translation cannot be loaded; callers then keep languageId and store
    // nothing.
    bool setLanguage(int code);
    int currentLanguage() const;
    // Installs the toolkit's own catalogue for the language code (Chinese for any code but 1); setLanguage
    // does this on every change, the start-up for a language that needs no switch.
    void loadToolkitTranslation(int code);

    // The file the English translation is loaded from; tests point it at a missing file.
    void setTranslationFile(const QString &path);

signals:
    void LanguageChaned();

private:
    SetLanguage();

    QTranslator *translator;
    QTranslator *toolkitTranslator;
    int current = 0;
    QString translationFile;
};
