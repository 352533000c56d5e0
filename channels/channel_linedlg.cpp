/*
 * Builds a row of eight checkable-looking buttons beside a label naming the current output. All
 * the buttons share one slot, which flips the clicked button's look, records it in curveOverlay
 * and emits updateEQMap. The label does not follow currentOutput by itself;
 * setCurrentChannelLabel() has to be called after a change.
 */
#include "channel_linedlg.h"

#include "deviceimage.h"
#include "linebutton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

Channel_LineDlg::Channel_LineDlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Channel_LineDlg"));
    resize(993, 31);
    setWindowTitle(QStringLiteral("Form"));
    currentLabel = new QLabel(QStringLiteral("TextLabel"), this);
    currentLabel->setObjectName(QStringLiteral("Label_CurCHName"));
    currentLabel->setMinimumWidth(100);
    buttonHost = new QWidget(this);
    buttonHost->setObjectName(QStringLiteral("QLineDlg_Widget"));
    buttonHost->setMinimumWidth(600);

    auto *grid = new QGridLayout(this);
    // The style's left margin, none elsewhere.
    grid->setContentsMargins(-1, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->addWidget(currentLabel);
    row->addStretch();
    row->addWidget(buttonHost);
    grid->addLayout(row, 0, 0);
    buildUi();
}

void Channel_LineDlg::buildUi()
{
    auto *row = new QHBoxLayout(buttonHost);
    row->setContentsMargins(20, 0, 0, 0);
    row->setSpacing(10);
    for (int c = 0; c < 8; ++c) {
        auto *button = new LineButton(buttonHost);
        button->setFixedSize(45, 20);
        // Output names are not translated.
        button->setTexts(QStringLiteral("CH-") + QString::number(c + 1));
        button->setTextOffsetX(12);
        button->setTextColors(QColor("#9aa3b3"), QColor("#3798f2"), QColor(channelColours[c]));
        // The shared slot reads this to learn which output was clicked.
        button->route = c;
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, &Channel_LineDlg::SLOT_Btn_Clicked);
    }
}

void Channel_LineDlg::setCurrentChannelLabel()
{
    // Outputs count from 0 but are shown from 1: currentOutput 2 reads CH-3.
    currentLabel->setText(tr("当前通道：CH-") + QString::number(currentOutput + 1));
}

void Channel_LineDlg::retranslate()
{
    setCurrentChannelLabel();
}

void Channel_LineDlg::SLOT_Btn_Clicked()
{
    // sender() is null when the slot is called directly rather than by a signal, so such a call
    // does nothing.
    auto *button = qobject_cast<LineButton *>(sender());
    if (!button || button->route < 0 || button->route > 7)
        return;
    const bool checked = !button->isCheckedLook();
    button->setCheckedLook(checked);
    // Written before the signal, since directly connected receivers run during the emit and would
    // otherwise find the old flag.
    curveOverlay[button->route] = checked;
    emit updateEQMap();
}
