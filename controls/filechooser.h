#pragma once

// Every file dialog of the program runs through chooseFile, so tests can answer it without a modal run: an
// installed chooser gets the prepared dialog (title, folder, filter, mode) and returns the path it picks.

#include <QString>
#include <functional>

class QFileDialog;

using FileChooser = std::function<QString(QFileDialog &dialog)>;

// Installs a chooser in place of the modal run and returns the one installed before (empty: the real run).
FileChooser setFileChooser(FileChooser chooser);

// What a chosen file is for: the unit on the link (a load, which writes the unit, or a whole-unit save, which reads
// it), or the PC alone (a save of what the program holds, a firmware file, whose unit is chosen later).
enum class ChosenFor { Unit, PcOnly };

// Runs the dialog; the chosen path, or an empty text when it was cancelled. A file chosen for the unit after the unit
// the dialog was opened for went, changed or turned out locked is not taken: the user is told why, and gets the
// empty text.
QString chooseFile(QFileDialog &dialog, ChosenFor purpose);
