#pragma once

// The visible one-line labels under a widget whose text is wider than the label: what a user sees cut off.

#include <QLabel>
#include <QStringList>
#include <QWidget>

inline QStringList clippedLabels(const QWidget *root)
{
    QStringList clipped;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(root) || label->wordWrap() || label->text().isEmpty() ||
            label->textFormat() == Qt::RichText)
            continue;
        const int room = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
        if (label->fontMetrics().horizontalAdvance(label->text()) > room)
            clipped << QStringLiteral("%1 (%2: %3 px in %4)")
                           .arg(label->text(), label->objectName())
                           .arg(label->fontMetrics().horizontalAdvance(label->text()))
                           .arg(room);
    }
    return clipped;
}
