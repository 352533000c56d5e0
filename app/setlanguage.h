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

    // The file the English translation is loaded from; tests point it at a missing file.
    void setTranslationFile(const QString &path);

signals:
    void LanguageChaned();

private:
    SetLanguage();

    QTranslator *translator;
    int current = 0;
    QString translationFile;
};
