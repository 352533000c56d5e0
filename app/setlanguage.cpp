#include "setlanguage.h"

#include <QCoreApplication>
#include <QTranslator>

SetLanguage *SetLanguage::instance()
{
    static SetLanguage *const language = new SetLanguage;
    return language;
}

SetLanguage::SetLanguage() : translator(new QTranslator), translationFile(QStringLiteral(":/Language/QT_English.qm")) {}

bool SetLanguage::setLanguage(int code)
{
    if (code == current)
        return true;
    QCoreApplication::removeTranslator(translator);
    if (code == 1) {
        if (!translator->load(translationFile))
            return false;
        QCoreApplication::installTranslator(translator);
    }
    current = code;
    emit LanguageChaned();
    return true;
}

int SetLanguage::currentLanguage() const
{
    return current;
}

void SetLanguage::setTranslationFile(const QString &path)
{
    translationFile = path;
}
