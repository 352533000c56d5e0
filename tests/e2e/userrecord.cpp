/*
 * Keeps the session's expected user state in step with what the user clicks and answers, by
 * listening to the program's own buttons and dialogs. The constructor hooks the buttons that exist
 * from the start, while modalShown() and look() hook those of windows that appear later. Flags
 * such as linkConfirmed and loading carry a pending act from one callback to the one that settles
 * it.
 */
#include "userrecord.h"

#include "delaydlg.h"
#include "encrypwd_dlg.h"
#include "msg_linkch_dlg.h"
#include "presetfilebtn.h"
#include "usersession.h"

#include <QAbstractButton>
#include <algorithm>

namespace
{
// The delay-group selector's buttons and the modes they choose.
const struct {
    const char *name;
    int mode;
} modeButtons[] = {{"Qbtn_FrontDelayLink", 0}, {"Qbtn_RearDelayLink", 1}, {"Qbtn_AllDelayLink", 2},
                   {"Qbtn_NoDelayLink", 3},    {"Qbtn_SubLink", 4}};
} // namespace

UserRecord::UserRecord(UserSession &session) : s(session)
{
    // Runs once the program has handled the click: a question confirmed meanwhile linked, and without one a
    // click on linked outputs dissolved the link.
    hook(s.find<QAbstractButton>(QStringLiteral("QBtn_RL_Link")), [this] {
        if (linkConfirmed) {
            s.user.leftRightLinked = s.user.outputsLocked = true;
            s.user.linkDirection = direction;
        } else if (s.user.leftRightLinked) {
            s.unlinked();
        }
        // Cleared after each click, so that a later click without a question on linked outputs
        // counts as dissolving the link.
        linkConfirmed = false;
    });
    const QList<QAbstractButton *> legend =
        s.find(QStringLiteral("Channel_LineDlg"))->findChildren<QAbstractButton *>();
    // The position in the child list serves as the output index, capped at 8.
    for (int o = 0; o < legend.size() && o < 8; ++o)
        hook(legend.at(o), [this, o] { s.user.curveOverlay[o] = !s.user.curveOverlay[o]; });
}

template <typename Slot> void UserRecord::hook(QAbstractButton *button, Slot clicked)
{
    // Buttons destroyed with their dialogs drop out first. The check below then keeps a button
    // from being connected twice: a second connection would flip a curve overlay back in the same
    // click.
    hooked.removeAll(nullptr);
    if (!button || hooked.contains(button))
        return;
    hooked << button;
    connect(button, &QAbstractButton::clicked, this, clicked);
}

void UserRecord::answered(const QString &text, int answer)
{
    const QString refused[] = {PresetFileBtn::tr("场景文件错误！"), PresetFileBtn::tr("加载整机场景错误！"),
                               PresetFileBtn::tr("未连接设备！")};
    // Tested before the answer, because a refusal ends the load even when its message is answered
    // 0.
    if (loading && std::find(std::begin(refused), std::end(refused), text) != std::end(refused))
        loading = false;
    if (answer == 0)
        return;
    if (text == VKR620::tr("确定锁定输出配置?"))
        s.user.outputsLocked = true;
    else if (text == VKR620::tr("确定解锁输出配置?") || text == VKR620::tr("请选择输出配置清空或恢复默认"))
        s.unlinked();
}

void UserRecord::modalShown(QWidget *modal)
{
    if (auto *question = qobject_cast<Msg_LinkCH_Dlg *>(modal)) {
        // Each question starts from direction 0, so a choice made in an earlier one does not carry
        // over.
        direction = 0;
        hook(modal->findChild<QAbstractButton *>(QStringLiteral("QRB_LeftToRight")), [this] { direction = 0; });
        hook(modal->findChild<QAbstractButton *>(QStringLiteral("QRB_RightToLeft")), [this] { direction = 1; });
        connect(question, &QDialog::accepted, this, [this] { linkConfirmed = true; });
    } else if (auto *password = qobject_cast<EncryPwd_Dlg *>(modal)) {
        // Its second button ends the dialog accepted only where it clears a locked unit's data.
        const QPointer<EncryPwd_Dlg> dialog(password);
        hook(modal->findChild<QAbstractButton *>(QStringLiteral("QB_skip")), [this, dialog] {
            if (dialog && dialog->result() == QDialog::Accepted)
                s.unlinked();
        });
    }
}

void UserRecord::look()
{
    // A load still pending here met none of the refusals in answered(), so it counts as done.
    if (loading)
        s.unlinked();
    loading = false;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!qobject_cast<DelayDlg *>(window))
            continue;
        for (const auto &button : modeButtons) {
            const int mode = button.mode;
            hook(window->findChild<QAbstractButton *>(QLatin1String(button.name)),
                 [this, mode] { s.user.delayLinkMode = mode; });
        }
    }
}
