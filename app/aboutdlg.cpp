#include "aboutdlg.h"
#include "ui_aboutdlg.h"

#include "deviceimage.h"

#include <QMouseEvent>
#include <cstring>

namespace
{
// A press this close to the top edge drags the frameless box.
constexpr int dragBandHeight = 24;
// The unit's device text: bytes 8..47 of system item 18, zero-padded.
constexpr int deviceTextOffset = 8;
constexpr int deviceTextSize = 40;
} // namespace

AboutDlg::AboutDlg(QWidget *parent) : QDialog(parent), ui(new Ui::AboutDlg)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    fillAboutTexts();
}

AboutDlg::~AboutDlg() = default;

void AboutDlg::fillAboutTexts()
{
    ui->QLabel_About_softwareVersion->setText(pcVersion + QStringLiteral(" (Release)"));
    ui->QLabel_About_DrivceVersion->setText(deviceVersion);
    ui->label_MacModel->setText(productName);

    static_assert(size_t(deviceTextOffset + deviceTextSize) <= sizeof(sysData.deviceInfo), "device text");
    const char *bytes = reinterpret_cast<const char *>(sysData.deviceInfo) + deviceTextOffset;
    const QString deviceText = QString::fromLatin1(bytes, int(strnlen(bytes, deviceTextSize)));
    if (deviceText.contains(productName.left(3)))
        ui->label_MacModel->setText(productName + QStringLiteral(" (S/N: ") + deviceText + QLatin1Char(')'));
}

void AboutDlg::on_QB_CloseDlg_clicked()
{
    close();
}

void AboutDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() <= dragBandHeight) {
        dragging = true;
        dragOffset = event->globalPos() - pos();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void AboutDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void AboutDlg::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    QDialog::mouseReleaseEvent(event);
}
