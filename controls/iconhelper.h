#pragma once

// Puts single glyphs of the icon font on labels and buttons. The font file is not among the program's
// resources; without it the glyphs are drawn in the application's default font.

#include <QFont>
#include <QObject>

class QAbstractButton;
class QLabel;

class IconHelper : public QObject
{
public:
    // A child of the application object, which deletes it.
    IconHelper();

    void setLabelIcon(QLabel *label, QChar glyph, int pointSize);
    void setButtonIcon(QAbstractButton *button, QChar glyph, int pointSize);

    const QFont &font() const { return iconFont; }

private:
    QFont iconFont;
};
