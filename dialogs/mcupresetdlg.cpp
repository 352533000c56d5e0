/*
 * Builds the stored-preset panel and manages the lifetime of the dialog its buttons open. Both
 * click slots share one open routine and differ only in the mode they pass. The dialog pointer is
 * the shared state: null means no dialog is current, so closing and retranslating test it first.
 */
#include "mcupresetdlg.h"

#include "mcupreset_load_save_dlg.h"
#include "skinnedbutton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

MCUPresetDlg::MCUPresetDlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MCUPresetDlg"));
    resize(263, 37);
    caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("MCUPresetlabel"));
    caption->setAlignment(Qt::AlignCenter);
    readButton = makeSkinnedButton(this, "QB_Read_MCUPreset");
    writeButton = makeSkinnedButton(this, "QB_Write_MCUPreset");

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(-1, 0, -1, 0);
    auto *row = new QHBoxLayout;
    row->setSpacing(15);
    row->addStretch();
    row->addWidget(caption);
    row->addWidget(readButton);
    row->addWidget(writeButton);
    grid->addLayout(row, 0, 0);
    retranslate();
    // Binds the on_..._clicked slots by the children's object names, so the buttons must exist by
    // now; a renamed slot would lose its button without a compile error.
    QMetaObject::connectSlotsByName(this);
}

MCUPresetDlg::~MCUPresetDlg()
{
    // The dialog is created without a parent, so Qt's parent-child cleanup does not reach it;
    // deleting null is harmless.
    delete dialog;
}

void MCUPresetDlg::retranslate()
{
    caption->setText(tr("预置音效"));
    readButton->setText(tr("调用"));
    writeButton->setText(tr("保存"));
    if (dialog)
        dialog->retranslate();
}

void MCUPresetDlg::closePresetDialog()
{
    if (!dialog)
        return;
    dialog->close();
    delete dialog;
    dialog = nullptr;
}

// Opens whether or not the unit is linked: the dialog itself tells the user when it is not.
void MCUPresetDlg::openPresetDialog(int mode)
{
    // A dialog still open in either mode is replaced, not reused.
    closePresetDialog();
    dialog = new MCUPreset_Load_Save_Dlg;
    connect(dialog, &MCUPreset_Load_Save_Dlg::closeDlg, this, &MCUPresetDlg::SLOT_DeleteDlg);
    dialog->setMode(mode);
    dialog->show();
}

void MCUPresetDlg::on_QB_Read_MCUPreset_clicked()
{
    openPresetDialog(MCUPreset_Load_Save_Dlg::RecallMode);
}

void MCUPresetDlg::on_QB_Write_MCUPreset_clicked()
{
    openPresetDialog(MCUPreset_Load_Save_Dlg::SaveMode);
}

// The dialog's close button is still being handled inside it, so the deletion waits for the event loop.
void MCUPresetDlg::SLOT_DeleteDlg()
{
    if (dialog)
        dialog->deleteLater();
    dialog = nullptr;
}
