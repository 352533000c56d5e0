/*
 * Runs a prepared file dialog through one replaceable chooser, shared by the whole program, and
 * discards the path if the unit it was meant for no longer holds when the dialog ends.
 */
#include "filechooser.h"

#include "msgbox.h"
#include "unitwindow.h"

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

namespace
{
QString runChooser(QFileDialog &dialog)
{
    // An installed chooser's answer is taken as it is; the dialog's result is not consulted.
    if (installedChooser())
        return installedChooser()(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
} // namespace

// A native chooser cannot be closed from here: whatever ends after its unit went gives nothing.
QString chooseFile(QFileDialog &dialog, ChosenFor purpose)
{
    if (purpose == ChosenFor::PcOnly)
        return runChooser(dialog);
    // Made before the dialog runs, so that it stands for the unit present at opening.
    const UnitWindow chosenFor(&dialog);
    const QString path = runChooser(dialog);
    // A cancelled dialog ends here, without a refusal message.
    if (path.isEmpty() || chosenFor.holds())
        return path;
    showRefusal(chosenFor.ticket());
    return QString();
}
