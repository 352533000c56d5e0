#include "filechooser.h"

#include <QFileDialog>

namespace
{
FileChooser &installedChooser()
{
    static FileChooser chooser;
    return chooser;
}
} // namespace

FileChooser setFileChooser(FileChooser chooser)
{
    FileChooser previous = installedChooser();
    installedChooser() = std::move(chooser);
    return previous;
}

QString chooseFile(QFileDialog &dialog)
{
    if (installedChooser())
        return installedChooser()(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
