/*
 * Progress reports drive this window: setMaxRange() opens a sequence, each setPersent() moves the
 * ring and restarts the watchdog, and the report equal to the maximum starts the fade-out.
 * m_sequenceDone is the shared state that decides whether a report may show the hidden window
 * again. Each way out ends in hide(), which also makes a running exec() return to its caller.
 */
#include "loaddisplaydlg.h"

#include "qcustomprogressbar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

LoadDisplayDlg::LoadDisplayDlg(QWidget *parent) : QDialog(parent)
{
    setupForm();
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    m_watchdog = new QTimer(this);
    m_watchdog->setInterval(watchdogMs);
    // A timeout leaves m_sequenceDone false, so a late report of the same sequence can bring the
    // window back.
    connect(m_watchdog, &QTimer::timeout, this, &QWidget::hide);
}

void LoadDisplayDlg::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LoadDisplayDlg"));
    resize(1280, 720);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    // Stretches on both sides of the row and column keep the fixed 200 by 200 ring centred at
    // whatever size the overlay gets.
    column->addStretch();
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addStretch();
    m_progress = new QCustomProgressbar(this);
    m_progress->setObjectName(QStringLiteral("QLoading_widget"));
    m_progress->setFixedSize(200, 200);
    row->addWidget(m_progress);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    grid->addLayout(column, 0, 0);
    setWindowTitle(tr("数据加载中"));
    QMetaObject::connectSlotsByName(this);
}

void LoadDisplayDlg::setOverlayRect(const QRect &rect)
{
    m_overlayRect = rect;
    setGeometry(rect);
}

void LoadDisplayDlg::setMaxRange(int maxPos)
{
    m_maximum = maxPos;
    // Without this reset, reports of a new sequence could not show a window that an earlier one
    // had hidden.
    m_sequenceDone = false;
    m_progress->setMaxRange(maxPos);
}

void LoadDisplayDlg::setPersent(int mPos)
{
    if (isHidden()) {
        // Shown again only for the sequence still running (after the watchdog), never for a finished one:
        // a stay-on-top window at zero opacity would swallow every click on the main window.
        if (m_sequenceDone)
            return;
        // The last fade left the opacity at 0, so it is restored before showing.
        setWindowOpacity(1.0);
        show();
    }
    m_progress->setPersent(mPos);
    m_watchdog->start();
    // Only an exact match ends the sequence: with a maximum of 40, report 39 just restarts the
    // 3000 ms wait, while 40 starts the fade.
    if (mPos != m_maximum)
        return;
    m_sequenceDone = true;
    m_watchdog->stop();
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(fadeOutMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &LoadDisplayDlg::HideWidget);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void LoadDisplayDlg::endSequence()
{
    m_sequenceDone = true;
    m_watchdog->stop();
    hide();
}

void LoadDisplayDlg::HideWidget()
{
    hide();
}

void LoadDisplayDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#000000"));
    painter.setOpacity(0.3);
    // The rectangle starts at 0,0 because painting uses the window's own coordinates, while
    // m_overlayRect is in screen coordinates.
    painter.drawRect(QRect(QPoint(0, 0), m_overlayRect.size()));
}
