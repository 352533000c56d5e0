/*
 * Loads the icon font once and sets its glyphs as the text of labels and buttons. The setters
 * share one iconFont and change its size, so font() has the size used last.
 */
#include "iconhelper.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>

IconHelper::IconHelper() : QObject(QCoreApplication::instance())
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/Theme/fontawesome-webfont.ttf"));
    // A failed load gives a negative id; iconFont then stays the default QFont.
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        iconFont = QFont(families.first());
}

void IconHelper::setLabelIcon(QLabel *label, QChar glyph, int pointSize)
{
    iconFont.setPointSize(pointSize);
    label->setFont(iconFont);
    label->setText(glyph);
}

void IconHelper::setButtonIcon(QAbstractButton *button, QChar glyph, int pointSize)
{
    iconFont.setPointSize(pointSize);
    button->setFont(iconFont);
    button->setText(glyph);
}
