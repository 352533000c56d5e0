#include "aboutdlg.h"
#include "ui_aboutdlg.h"

#include "deviceimage.h"

#include <cstring>

namespace
{
// The unit's device text: bytes 8..47 of system item 18, zero-padded.
constexpr int deviceTextOffset = 8;
constexpr int deviceTextSize = 40;
constexpr QChar breakOpportunity(0x200B); // zero width space

// The device text is one word of up to 40 characters, wider than the box in most faces: the line may break
// anywhere inside it.
QString breakableAnywhere(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (!result.isEmpty())
            result.append(breakOpportunity);
        result.append(c);
    }
    return result;
}
} // namespace

AboutDlg::AboutDlg(QWidget *parent) : FramelessDialog(parent), ui(new Ui::AboutDlg)
{
    ui->setupUi(this);
    setBoundToUnit(false);
    setTitleRow(ui->QWidget_Title_Label, ui->QB_CloseDlg);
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
        ui->label_MacModel->setText(productName + QStringLiteral(" (S/N: ") + breakableAnywhere(deviceText) +
                                    QLatin1Char(')'));
}

void AboutDlg::on_QB_CloseDlg_clicked()
{
    close();
}
