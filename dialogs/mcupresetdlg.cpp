#include "mcupresetdlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace
{
QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setContextMenuPolicy(Qt::NoContextMenu);
    return button;
}
} // namespace

MCUPresetDlg::MCUPresetDlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MCUPresetDlg"));
    resize(263, 37);
    caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("MCUPresetlabel"));
    caption->setAlignment(Qt::AlignCenter);
    readButton = makeButton(this, "QB_Read_MCUPreset");
    writeButton = makeButton(this, "QB_Write_MCUPreset");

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
}

void MCUPresetDlg::retranslate()
{
    caption->setText(tr("预置音效"));
    readButton->setText(tr("调用"));
    writeButton->setText(tr("保存"));
}
