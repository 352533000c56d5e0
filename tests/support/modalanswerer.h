#pragma once

// Answers modal windows (message boxes, dialogs run with exec(), menus popped up) from inside their event loop. Queue
// one action per modal window expected; each runs once on the next modal window that appears, in order.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void(QWidget *modal)>;

    explicit ModalAnswerer(QObject *parent = nullptr);

    void answer(Action action);
    // Actions still waiting for their window.
    int pending() const;

    // Clicks the child push button with this object name.
    static Action click(const QString &buttonName);
    // Presses a key on the window, shortcuts included.
    static Action press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Lets the window be; it has to end by itself.
    static Action leave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void poll();
    void forgetClosed();

    QTimer timer;
    QList<Action> actions;
    QPointer<QWidget> lastAnswered;
};
