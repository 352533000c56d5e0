#pragma once

// The English texts for the length of a scope, as a language switch at run time installs them; the language and
// the translators in use before come back at its end. Tests that use it link the resources.

#include "deviceimage.h"
#include "zvdresources.h"

#include <QCoreApplication>
#include <QTranslator>

class EnglishTexts
{
public:
    EnglishTexts() : previousLanguage(languageId)
    {
        registerResources();
        loaded = translator.load(QStringLiteral(":/Language/QT_English.qm")) &&
                 QCoreApplication::installTranslator(&translator);
        languageId = 1;
    }
    ~EnglishTexts()
    {
        QCoreApplication::removeTranslator(&translator);
        languageId = previousLanguage;
    }
    EnglishTexts(const EnglishTexts &) = delete;
    EnglishTexts &operator=(const EnglishTexts &) = delete;

    bool loaded = false;

private:
    const int32_t previousLanguage;
    QTranslator translator;
};
