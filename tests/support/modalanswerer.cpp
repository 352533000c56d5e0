#include "modalanswerer.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

ModalAnswerer::ModalAnswerer(QObject *parent) : QObject(parent)
{
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, &ModalAnswerer::poll);
}

void ModalAnswerer::answer(Action action)
{
    forgetClosed();
    actions.append(std::move(action));
    timer.start();
}

int ModalAnswerer::pending() const
{
    return actions.size();
}

// A window that closed and shows again (a menu popped up once more) is a new one to answer.
void ModalAnswerer::forgetClosed()
{
    if (lastAnswered && !lastAnswered->isVisible())
        lastAnswered = nullptr;
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activePopupWidget();
    if (!modal)
        modal = QApplication::activeModalWidget();
    forgetClosed();
    if (actions.isEmpty() || !modal || !modal->isVisible() || modal == lastAnswered)
        return;
    lastAnswered = modal;
    // A popup shown again (a combo box's list) is the same widget; its hiding may fall between two polls.
    modal->installEventFilter(this);
    const Action action = actions.takeFirst();
    if (actions.isEmpty())
        timer.stop();
    action(modal);
}

bool ModalAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched == lastAnswered) {
        watched->removeEventFilter(this);
        lastAnswered = nullptr;
    }
    return false;
}

ModalAnswerer::Action ModalAnswerer::click(const QString &buttonName)
{
    return [buttonName](QWidget *modal) {
        auto *button = modal->findChild<QPushButton *>(buttonName);
        if (!button) {
            modal->close(); // so the test fails instead of waiting forever
            QFAIL(qPrintable(QStringLiteral("no button ") + buttonName));
        }
        button->click();
    };
}

ModalAnswerer::Action ModalAnswerer::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return [key, modifiers](QWidget *modal) {
        // Window shortcuts only fire in the active window.
        QApplication::setActiveWindow(modal);
        QTest::keyClick(modal, key, modifiers);
    };
}

ModalAnswerer::Action ModalAnswerer::leave()
{
    return [](QWidget *) {};
}
