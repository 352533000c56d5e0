/*
 * Shows the main and auxiliary sources as button texts and passes presses on. The USB and
 * auxiliary buttons only emit signals, while the main button opens a dialog that this panel owns
 * and tracks by a pointer, null when none is open. Texts come from the code handed in or from
 * sysData, but the red conflict mark compares the two sources in sysData, so sysData must hold a
 * new source before showMainSource or showAuxSource is called.
 */
#include "inputsourcedlg.h"

#include "audiosetdlg.h"
#include "deviceimage.h"
#include "mainwindowhost.h"
#include "mypushbutton.h"
#include "skinfolders.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace
{
QPushButton *makeSourceButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setContextMenuPolicy(Qt::NoContextMenu);
    button->setFixedSize(70, 24);
    return button;
}

QLabel *makeTitle(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

InputSourceDlg::InputSourceDlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("InputSourceDlg"));
    resize(641, 56);
    linkButton = new myPushButton(this);
    linkButton->setObjectName(QStringLiteral("QBtn_LinkUSB"));
    linkButton->setFixedSize(36, 36);
    mainTitle = makeTitle(this, "MGainlabelTitle");
    mainButton = makeSourceButton(this, "QBtn_InputSource");
    auxTitle = makeTitle(this, "MixerSourcelabel");
    auxButton = makeSourceButton(this, "QBtn_MixerSource");

    auto *grid = new QGridLayout(this);
    // Minus one keeps the style's default margin on that side.
    grid->setContentsMargins(-1, 0, -1, 0);
    auto *row = new QHBoxLayout;
    row->addWidget(linkButton);
    row->addStretch();
    row->addWidget(mainTitle);
    row->addWidget(mainButton);
    row->addStretch();
    row->addWidget(auxTitle);
    row->addWidget(auxButton);
    row->addStretch();
    grid->addLayout(row, 0, 0);

    retranslateForm();
    // Binds the on_..._clicked slots by object name, so the buttons must exist and be named by
    // now.
    QMetaObject::connectSlotsByName(this);
    initControls();
}

InputSourceDlg::~InputSourceDlg()
{
    // The dialog is created without a parent, so Qt would not delete it along with the panel. With
    // none open this deletes null, which does nothing.
    delete audioSetDialog;
}

void InputSourceDlg::initControls()
{
    linkButton->setPixmaps(skinPublicDir + QStringLiteral("USB_Link_Normal"),
                           skinPublicDir + QStringLiteral("USB_Link_Normal"),
                           skinPublicDir + QStringLiteral("USB_Link_Sel"),
                           skinPublicDir + QStringLiteral("USB_Link_Sel"), QString(), QString());
}

void InputSourceDlg::retranslateForm()
{
    mainTitle->setText(tr("主音源"));
    auxTitle->setText(tr("辅助音源"));
    mainButton->setText(tr("高电平"));
    auxButton->setText(tr("高电平"));
}

QString InputSourceDlg::mainSourceText(int code)
{
    switch (code) {
    case 2:
        return tr("蓝牙");
    case 3:
        return tr("低电平");
    // Codes other than 2 and 3 read as high level here, while auxSourceText needs exactly 1 for
    // that: code 0 gives high level as main source but off as auxiliary.
    default:
        return tr("高电平");
    }
}

QString InputSourceDlg::auxSourceText(int code)
{
    switch (code) {
    case 1:
        return tr("高电平");
    case 2:
        return tr("蓝牙");
    case 3:
        return tr("低电平");
    default:
        return tr("关闭");
    }
}

void InputSourceDlg::setUsbLinked(bool linked)
{
    linkButton->setCheckedLook(linked, true);
}

void InputSourceDlg::showMainSource(int code)
{
    mainButton->setText(mainSourceText(code));
    updateAuxConflictStyle();
    if (audioSetDialog)
        audioSetDialog->loadMainSource();
}

void InputSourceDlg::showAuxSource(int code)
{
    auxButton->setText(auxSourceText(code));
    updateAuxConflictStyle();
}

void InputSourceDlg::refreshSourceTexts()
{
    mainButton->setText(mainSourceText(sysData.mainSource));
    auxButton->setText(auxSourceText(sysData.auxSource));
    if (audioSetDialog)
        audioSetDialog->loadMainSource();
    updateAuxConflictStyle();
}

void InputSourceDlg::retranslate()
{
    if (audioSetDialog)
        audioSetDialog->retranslate();
    // This puts the high-level text back on both source buttons, so refreshSourceTexts has to
    // follow to show the stored sources again in the new language.
    retranslateForm();
    refreshSourceTexts();
}

void InputSourceDlg::onMainSourceChanged()
{
    refreshSourceTexts();
    mainWindow->refreshMixerDialog();
}

// The same source as main and auxiliary shows red.
void InputSourceDlg::updateAuxConflictStyle()
{
    // Setting a style sheet replaces the previous one whole, so the hover rule is appended in both
    // branches; otherwise the button would lose its hover look.
    const QString hover = QStringLiteral("QPushButton#QBtn_MixerSource:hover{color:#3aa3f5;border:1px solid #2d6486;}");
    const QString gap(47, QLatin1Char(' '));
    if (sysData.auxSource == sysData.mainSource)
        auxButton->setStyleSheet(QStringLiteral("QPushButton#QBtn_MixerSource{color:#f00;background:#222d37;border:1px "
                                                "solid #435a6a;border-radius:3px;}") +
                                 gap + hover);
    else
        auxButton->setStyleSheet(QStringLiteral("QPushButton#QBtn_MixerSource{background:#222d37;border:1px solid "
                                                "#435a6a;color:#d1d8df;border-radius:3px;}") +
                                 gap + hover);
}

void InputSourceDlg::on_QBtn_LinkUSB_clicked()
{
    // Asks for the opposite of the state shown and leaves the look alone; setUsbLinked changes it
    // once the link state is known.
    emit usbClick(!linkButton->isCheckedLook());
}

void InputSourceDlg::on_QBtn_InputSource_clicked()
{
    // One dialog at a time: a second press brings the open one forward instead of creating another
    // and losing the pointer to the first.
    if (audioSetDialog) {
        audioSetDialog->activateWindow();
        audioSetDialog->show();
        return;
    }
    audioSetDialog = new AudioSetDlg;
    audioSetDialog->sourcePanel = this;
    connect(audioSetDialog, &AudioSetDlg::closeDlg, this, &InputSourceDlg::SLOT_CloseAudioSet);
    audioSetDialog->show();
}

void InputSourceDlg::SLOT_CloseAudioSet()
{
    // The signal comes from the dialog, whose own code is still running, so its deletion waits for
    // the event loop. The pointer is cleared at once, so the next press opens a new dialog.
    if (audioSetDialog)
        audioSetDialog->deleteLater();
    audioSetDialog = nullptr;
}

void InputSourceDlg::on_QBtn_MixerSource_clicked()
{
    emit mixerSourceClick();
}

void InputSourceDlg::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass does not draw its style sheet's background or border by itself;
    // this hands the drawing to the style.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
