#include "speakerform.h"

#include "deviceimage.h"

#include <QPainter>
#include <QStyleOption>

SpeakerForm::SpeakerForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SpeakerForm"));
    resize(210, 278);
    setMinimumSize(210, 200);
    setMaximumSize(210, 278);
    speakerFormInstance = this;
}

SpeakerForm::~SpeakerForm()
{
    if (speakerFormInstance == this)
        speakerFormInstance = nullptr;
}

// The car picture comes from the style sheet, which a plain QWidget subclass only draws when asked.
void SpeakerForm::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
