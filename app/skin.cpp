/*
 * Finds a skin's folder by number, installs its style sheet and then points the shared image paths
 * at it, even when the sheet could not be read.
 */
#include "skin.h"

#include "skinfolders.h"

#include <QApplication>
#include <QFile>

void loadSkin(int skinNumber)
{
    QString folder;
    for (const auto &entry : skinTable) {
        bool ok = false;
        // Text that is no number converts to 0, so without ok it would pass for skin 0.
        if (entry[0].toInt(&ok, 10) == skinNumber && ok)
            folder = entry[1];
    }
    if (folder.isEmpty())
        return;

    QFile styleSheet(QStringLiteral(":/Theme/%1/MainStyle.qss").arg(folder));
    if (styleSheet.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = styleSheet.readAll();
        qApp->setStyleSheet(QString::fromUtf8(bytes.constData(), int(qstrnlen(bytes.constData(), bytes.size()))));
    }

    skinRoot = QStringLiteral(":/Theme/%1/").arg(folder);
    skinPublicDir = skinRoot + QStringLiteral("Public/");
    skinOutputDir = skinRoot + QStringLiteral("Output/");
    skinButtonDir = skinRoot + QStringLiteral("Button/");
}
