#include "upgradeprocessdlg.h"

#include "deviceimage.h"
#include "dialogform.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOption>

UpgradeProcessDlg::UpgradeProcessDlg(QWidget *parent) : FramelessDialog(parent, dragStripLastRow)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("UpgradeProcessDlg"));
    // The run closes and reopens the link itself; the dialog shows it to its end.
    setBoundToUnit(false);
    setFixedSize(330, 228);
    textLabel = dialogform::makeLabel<QLabel>(this, "Qlabel_Upgrade_Text", QRect(0, 196, 331, 21));
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setWordWrap(true);
    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("QUpgrade_Bar"));
    bar->setGeometry(20, 170, 291, 20);
    bar->setTextVisible(false);
    setWindowTitle(tr("固件升级中，请勿关闭"));
    textLabel->setText(tr("固件升级中，请勿关闭！"));
    initControls();
}

void UpgradeProcessDlg::initControls()
{
    setWindowFlags(dialogform::framelessFlags);
    setAttribute(Qt::WA_TranslucentBackground);
    // A range of 0 to 0 runs the bar as a busy indicator until the transfer reports its first steps.
    bar->setRange(0, 0);
    total = upgradeTotal;
    percentStep = total > 0 ? 100.0 / total : 0.0;
}

void UpgradeProcessDlg::setProgressText(const QString &text)
{
    textLabel->setText(tr("固件升级中，当前进度：%1").arg(text));
}

// Reports 1 and 2 leave the bar busy; from report 3 on it counts from 0 to the total. A busy bar takes any
// value, a counting one ignores a report beyond its maximum. While the bar is busy the text names no
// percentage either: it keeps the last status text.
void UpgradeProcessDlg::setHexPersent(int n)
{
    if (bar->value() == 2)
        bar->setMaximum(total);
    if (n > 1)
        bar->setValue(n);
    if (bar->maximum() > 0)
        setProgressText(QString::number(n * percentStep, 'f', 2) + QLatin1Char('%'));
    if (n == total)
        close();
}

// The background image comes from the style sheet; with a translucent window nothing else paints it.
void UpgradeProcessDlg::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
