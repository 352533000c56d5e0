#pragma once

// The English texts for the length of a scope, as a language switch at run time installs them. Tests that use
// it link the resources.

#include "deviceimage.h"
#include "zvdresources.h"

#include <QCoreApplication>
#include <QTranslator>

class EnglishTexts
{
public:
    EnglishTexts()
    {
        registerResources();
        loaded = translator.load(QStringLiteral(":/Language/QT_English.qm")) &&
                 QCoreApplication::installTranslator(&translator);
        languageId = 1;
    }
    ~EnglishTexts()
    {
        QCoreApplication::removeTranslator(&translator);
        languageId = 0;
    }
    EnglishTexts(const EnglishTexts &) = delete;
    EnglishTexts &operator=(const EnglishTexts &) = delete;

    bool loaded = false;

private:
    QTranslator translator;
};
