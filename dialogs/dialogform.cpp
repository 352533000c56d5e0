/*
 * Builds the forms' push buttons as children of the given widget, so Qt deletes them with it. Each
 * gets an object name, which is what lets a dialog's connectSlotsByName bind slots such as
 * on_QB_next_clicked, provided the dialog calls it after its form is built.
 */
#include "dialogform.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace dialogform
{
namespace
{
QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

QPushButton *makeTitleButton(QWidget *parent, const char *name, const QRect &geometry)
{
    QPushButton *button = makeButton(parent, name);
    button->setGeometry(geometry);
    return button;
}

ButtonRow makeButtonRow(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(QLatin1String(name));
    holder->setGeometry(geometry);
    auto *row = new QHBoxLayout(holder);
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch goes in first and takes the spare width, which keeps both buttons against the
    // right edge.
    row->addStretch();
    ButtonRow buttons{makeButton(holder, "QB_cancel"), makeButton(holder, "QB_next")};
    for (QPushButton *button : {buttons.cancel, buttons.ok}) {
        button->setMinimumSize(80, 28);
        row->addWidget(button);
    }
    return buttons;
}
} // namespace dialogform
