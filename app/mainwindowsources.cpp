// The main window's side of the source panel: the auxiliary-mixing dialog it opens, reloads and deletes.

#include "audiomix.h"
#include "inputsourcedlg.h"
#include "mainwindow.h"

void VKR620::SLOT_OpenMixerDlg()
{
    // One dialog at a time: a second request brings the open one forward instead of creating
    // another.
    if (mixerDialog) {
        mixerDialog->activateWindow();
    } else {
        auto *dialog = new AudioMix;
        connect(dialog, &AudioMix::closeDlg, this, &VKR620::SLOT_CloseAudioMixDlg);
        connect(dialog, &AudioMix::mixChanged, this, &VKR620::SLOT_UpdateMixer);
        mixerDialog = dialog;
    }
    mixerDialog->show();
}

void VKR620::SLOT_CloseAudioMixDlg()
{
    // The slot is driven by the dialog's own closeDlg signal, so deletion waits until the emitting
    // code has returned.
    if (mixerDialog)
        mixerDialog->deleteLater();
    mixerDialog = nullptr;
}

void VKR620::SLOT_UpdateMixer()
{
    inputSourcePanel->refreshSourceTexts();
}

void VKR620::refreshMixerDialog()
{
    // The cast of a null pointer gives null, so refreshAll may call this with no dialog open.
    if (auto *dialog = qobject_cast<AudioMix *>(mixerDialog))
        dialog->loadAuxSource();
}

void VKR620::retranslateMixerDialog()
{
    if (auto *dialog = qobject_cast<AudioMix *>(mixerDialog))
        dialog->retranslate();
}
