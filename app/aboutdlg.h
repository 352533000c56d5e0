#pragma once

// The about box: program version, the unit's firmware version and the product name, with the unit's
// serial text when the unit reported one of this product. Made anew each time, so it shows current values.

#include "framelessdialog.h"

#include <memory>

namespace Ui
{
class AboutDlg;
}

class AboutDlg : public FramelessDialog
{
    Q_OBJECT
public:
    explicit AboutDlg(QWidget *parent = nullptr);
    ~AboutDlg() override;

private slots:
    void on_QB_CloseDlg_clicked();

private:
    void fillAboutTexts();

    std::unique_ptr<Ui::AboutDlg> ui;
};
