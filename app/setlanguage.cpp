/*
 * Swaps the installed translators when the language code changes. setLanguage removes the old
 * translator, installs English if asked, then replaces the toolkit's catalogue and signals the
 * change. The code in current moves only after a successful load, so a failed switch can be tried
 * again.
 */
#include "setlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

SetLanguage *SetLanguage::instance()
{
    static SetLanguage *const language = new SetLanguage;
    return language;
}

SetLanguage::SetLanguage()
    : translator(new QTranslator), toolkitTranslator(new QTranslator),
      translationFile(QStringLiteral(":/Language/QT_English.qm"))
{
}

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
    loadToolkitTranslation(code);
    // Sent last, so receivers that translate again find both translators in place.
    emit LanguageChaned();
    return true;
}

// The toolkit's own texts (stock buttons, file choosers) are English unless its catalogue is installed. A
// missing catalogue leaves them English.
void SetLanguage::loadToolkitTranslation(int code)
{
    QCoreApplication::removeTranslator(toolkitTranslator);
    if (code == 1)
        return;
    if (toolkitTranslator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkitTranslator);
}

int SetLanguage::currentLanguage() const
{
    return current;
}

void SetLanguage::setTranslationFile(const QString &path)
{
    // Read at the next switch to English; nothing is reloaded now.
    translationFile = path;
}
