#pragma once

// The veil laid over the main window while a numbered sequence of requests runs: it darkens the window and
// shows the round progress in its middle, fades out at the last reply and hides itself when the replies stop.

#include <QDialog>
#include <QRect>

class QCustomProgressbar;
class QTimer;

class LoadDisplayDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int watchdogMs = 3000;
    static constexpr int fadeOutMs = 200;

    explicit LoadDisplayDlg(QWidget *parent = nullptr);

    // The area to cover, in screen coordinates.
    void setOverlayRect(const QRect &rect);
    QRect overlayRect() const { return m_overlayRect; }
    int maxRange() const { return m_maximum; }
    // The link is gone: hides, and reports of its sequence still on their way show nothing until the next one.
    void endSequence();

signals:
    void reseTopHint(bool onTop);

public slots:
    void setPersent(int mPos);
    void setMaxRange(int maxPos);
    void HideWidget();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupForm();

    int m_maximum = 0;
    QRect m_overlayRect;
    QTimer *m_watchdog;
    QCustomProgressbar *m_progress;
    // The last reply of the current sequence has come; later reports belong to no sequence on screen.
    bool m_sequenceDone = false;
};
