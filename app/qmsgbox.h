#pragma once

// The program's message box: frameless, modal, without parent. It translates only its own title and
// button captions; the caller's text arrives translated.

#include "framelessdialog.h"

#include <QString>
#include <memory>

namespace Ui
{
class QMsgBox;
}

class QMsgBox : public FramelessDialog
{
    Q_OBJECT
public:
    QMsgBox(QWidget *parent, const QString &text, int iconKind, int buttonKind, int timeoutMs);
    ~QMsgBox() override;

    // Runs a box to its end; the routine behind showMsgBox.
    static int showModal(const QString &text, int iconKind, int buttonKind, int timeoutMs);

private slots:
    void on_QB_CloseDlg_clicked();
    void on_QB_skip_clicked();
    void on_QB_next_clicked();
    void on_QB_cancel_clicked();

private:
    void applyIconKind();
    void applyButtonKind();

    int resultCode = 0;
    std::unique_ptr<Ui::QMsgBox> ui;
    int buttonKind;
    int timeoutMs;
    int iconKind;
    QString text;
};
