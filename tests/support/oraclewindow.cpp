// The main window's rows of the screen oracle that concern the window as a whole: its title row, the menus it
// pops up, the lock veil and the panels' places.

#include "oracle.h"

#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace
{
// Texts of the main window that never change but with the language.
struct FixedText {
    // The Qt object name by which titleRows finds the widget; it also serves as the name of the
    // row in a report.
    const char *object;
    const char *within; // the panel that holds it, where names repeat
    // The Chinese text comes first and the English second, the order in which say() is given its
    // words throughout.
    Words words;
};

// A text belongs here only if no state changes it. The lock button or the effect name, which
// follow the unit or the link, have rows of their own in titleRows.
const FixedText fixedTexts[] = {
    {"QLOGO", nullptr, {"ZVD-V450M", "ZVD-V450M"}},
    {"QB_File_Menu", nullptr, {"文件", "File"}},
    {"QB_Option_Menu", nullptr, {"选项", "Option"}},
    {"MGainlabelTitle", nullptr, {"主音源", "Main source"}},
    {"MixerSourcelabel", nullptr, {"辅助音源", "Mix source"}},
    {"MainGainlabel", nullptr, {"总音量", "Master Vol"}},
    {"MCUPresetlabel", nullptr, {"预置音效", "Preset sound effect"}},
    {"QB_Read_MCUPreset", nullptr, {"调用", "Call"}},
    {"QB_Write_MCUPreset", nullptr, {"保存", "Save"}},
    {"QB_Reset_map", nullptr, {"重置", "Reset"}},
    {"QBtn_RL_Link", nullptr, {"联调", "Sync"}},
    {"EQ_Number_Title", nullptr, {"标号", "No."}},
    {"EQ_Freq_Title", nullptr, {"频率", "Freq."}},
    {"EQ_Q_Title", nullptr, {"Q值", "Q value"}},
    {"EQ_dB_Title", nullptr, {"增益", "Gain"}},
    {"EQ_Bypass_Title", nullptr, {"直通", "Bypass"}},
    {"QRB_GEQ", nullptr, {"图示均衡", "G.EQ Mode"}},
    {"QRB_PEQ", nullptr, {"参量均衡", "P.EQ Mode"}},
    {"QBtn_EQ_Reset", nullptr, {"重置均衡", "Reset EQ"}},
    {"InputHigroupBox", nullptr, {"高通", "H.P.F."}},
    {"InputLogroupBox", nullptr, {"低通", "L.P.F."}},
    {"HiTypeName", nullptr, {"类型", "Type"}},
    {"LoTypeName", nullptr, {"类型", "Type"}},
    {"HiFreqName", nullptr, {"频率", "Freq."}},
    {"LoFreqName", nullptr, {"频率", "Freq."}},
    {"HiOctName", nullptr, {"斜率", "Slope"}},
    {"LoOctName", nullptr, {"斜率", "Slope"}},
    {"label_Phase_Title", nullptr, {"相位", "Phase"}},
    {"label_DelayTitle", nullptr, {"延时", "TCR"}},
    {"label_MS_Unit", nullptr, {"毫秒", "ms"}},
    {"label_CM_Unit", nullptr, {"厘米", "cm"}},
    {"label_INCH_Unit", nullptr, {"英寸", "inch"}},
};

QRect panelRect(const QWidget *panel, const QWidget *window)
{
    // A panel may be nested in other widgets, and its own geometry() is relative to its direct
    // parent. Mapping its origin to the window puts the panels in one coordinate system, so that
    // panelRows can compare them; the window must be an ancestor of the panel.
    return QRect(panel->mapTo(window, QPoint(0, 0)), panel->size());
}
void titleRows(Screen &screen, const Oracle &oracle)
{
    // Without a link the label has to be empty, so a name left over from an earlier connection is
    // reported.
    screen.expect(QStringLiteral("effect name"), screen.text(screen.find(QStringLiteral("QLabel_CurEffName"))),
                  oracle.program.linked ? oracle.effectName() : QString());
    // The button names what a click will do, not the present state: a locked unit offers to
    // decrypt, an unlocked one to encrypt.
    screen.expect(QStringLiteral("lock button"), screen.text(screen.find(QStringLiteral("QBtn_Encry"))),
                  oracle.locked() ? oracle.say({"解密", "Decrypt"}) : oracle.say({"加密", "Encryption"}));
    for (const FixedText &row : fixedTexts)
        screen.expect(QLatin1String(row.object), screen.text(screen.find(QLatin1String(row.object))),
                      oracle.say(row.words));
    expectFace(screen, QStringLiteral("USB button"), screen.find(QStringLiteral("QBtn_LinkUSB")),
               {{skinImage("Public/USB_Link_Normal")}, {skinImage("Public/USB_Link_Sel")}}, oracle.program.linked);
    // The maximise button shows the state and tells what a click does next (until the first click it may tell
    // nothing).
    QWidget *maximise = screen.find(QStringLiteral("btnMenu_Max"));
    const bool maximised = oracle.program.maximised;
    expectFace(screen, QStringLiteral("maximise button"), maximise,
               faces("Public/Main/Main_max_Normal", "Public/Main/Main_max_Focus", "Public/Main/Main_max_Sel_Normal",
                     "Public/Main/Main_max_Sel_Focus"),
               maximised);
    // A missing button yields an empty tip here instead of a null dereference.
    const QString tip = maximise ? maximise->toolTip() : QString();
    // An empty tip is let through only while the window is not maximised. Once it is maximised, an
    // empty tip is compared too and counts as a difference.
    if (maximised || !tip.isEmpty())
        screen.expect(QStringLiteral("maximise button tool tip"), tip,
                      maximised ? oracle.say({"还原", "Restore"}) : oracle.say({"最大化", "Maximize"}));
}

void lockRows(Screen &screen, const Oracle &oracle)
{
    auto *veil = screen.find<QLabel>(QStringLiteral("LabelEncryDlg"));
    if (!veil)
        return;
    screen.expect(QStringLiteral("lock veil shown"), Screen::shown(veil), oracle.locked());
    // A hidden veil has no text or position worth comparing, and the editors below it are then
    // meant to be reached.
    if (!Screen::shown(veil))
        return;
    screen.expect(QStringLiteral("lock veil"), screen.texts(veil).join(QLatin1Char(' ')),
                  oracle.say({"数据已加密", "Data is encrypted"}));
    // A QRect made from two points includes both corners, so width - 4 is the last column covered
    // and 3 px stay free at the left, right and bottom. In a 1000x700 window the veil runs from
    // 3,76 to 996,696, which is 994x621.
    const QRect covered(QPoint(3, 76), QPoint(screen.window->width() - 4, screen.window->height() - 4));
    // geometry() is relative to the veil's parent while the expected rectangle is in window
    // coordinates, so this holds for a veil placed directly in the window.
    if (veil->geometry() != covered)
        screen.differ(QStringLiteral("the lock veil covers %1,%2 %3x%4, not the window below the title row")
                          .arg(veil->x())
                          .arg(veil->y())
                          .arg(veil->width())
                          .arg(veil->height()));
    // It lies over the editors: a click there reaches the veil.
    for (const char *name : {"QOutputEQ_Map", "QSP_CH_Gain", "QSpin_MS_Delay", "QSP_HiFreq"}) {
        const QWidget *editor = screen.find(QLatin1String(name));
        // childAt() returns the visible child found at a point, here the middle of the editor
        // mapped to the window. Being covered by the veil in the stacking order is thus tested
        // directly, which matching geometry alone would not prove.
        const QWidget *top =
            editor ? screen.window->childAt(editor->mapTo(screen.window, editor->rect().center())) : nullptr;
        if (editor && top != veil)
            screen.differ(
                QStringLiteral("%1 lies over the lock veil").arg(top ? top->objectName() : QLatin1String(name)));
    }
}

// A menu's entries as the user reads them when it opens: a submenu with its own entries in brackets, and with
// `states` an entry the user cannot choose marked with a star (the type menus set theirs as they open).
QString menuEntries(const QMenu *menu, bool states = true)
{
    // Builds one line that can be compared as a whole, so a missing, extra or reordered entry
    // changes it. An entry A followed by a submenu B with C and a disabled D reads "A | B [C |
    // D*]".
    QStringList entries;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        QString entry = action->text();
        // A widget action shows its own widget, so its text() is not what the user reads; the
        // first label inside is taken instead. Without a label the entry becomes empty but keeps
        // its place in the line.
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            const auto *title =
                widgetAction->defaultWidget() ? widgetAction->defaultWidget()->findChild<QLabel *>() : nullptr;
            entry = title ? title->text() : QString();
        } else if (action->menu()) {
            // The flag is handed down so that the submenu follows the same rule on stars. A
            // submenu's own title gets no star, as this branch comes before the test for disabled
            // entries.
            entry += QStringLiteral(" [") + menuEntries(action->menu(), states) + QStringLiteral("]");
        } else if (states && !action->isEnabled()) {
            entry += QLatin1Char('*');
        }
        entries << entry;
    }
    return entries.join(QStringLiteral(" | "));
}

const QMenu *menuOf(Screen &screen, const char *button)
{
    QWidget *owner = screen.find(QLatin1String(button));
    // Only a direct child counts as the button's menu. A search through all descendants could
    // return one of the submenus, which may be children of the menu.
    const QMenu *menu = owner ? owner->findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    // The message is for a button that exists but has no menu. Callers skip their row on a null
    // result.
    if (owner && !menu)
        screen.differ(QStringLiteral("%1 has no menu").arg(QLatin1String(button)));
    return menu;
}

// The menus the title row and the tiles pop up, in the language chosen; the whole-unit files only with a link,
// the language in use not offered again.
void menuRows(Screen &screen, const Oracle &oracle)
{
    // The star that menuEntries puts after a disabled entry. It is appended to the two whole-unit
    // entries, so without a link they must be disabled and with one enabled.
    const QString unlinked = oracle.program.linked ? QString() : QStringLiteral("*");
    if (const QMenu *menu = menuOf(screen, "QB_File_Menu"))
        screen.expect(QStringLiteral("file menu"), menuEntries(menu),
                      QStringList{oracle.say({"加载 电脑上场景文件", "Load PC Preset"}),
                                  oracle.say({"另存为 电脑上场景文件", "Save as PC Preset"}),
                                  oracle.say({"加载 整机场景", "Load All Presets"}) + unlinked,
                                  oracle.say({"保存 整机场景", "Save All Presets"}) + unlinked}
                          .join(QStringLiteral(" | ")));
    // The language in use carries the star, the other does not, so exactly one of the two entries
    // is disabled.
    const QString chinese = oracle.say({"中文", "Chinese"}) + (oracle.english() ? QString() : QStringLiteral("*"));
    const QString english = oracle.say({"英文", "English"}) + (oracle.english() ? QStringLiteral("*") : QString());
    if (const QMenu *menu = menuOf(screen, "QB_Option_Menu"))
        screen.expect(QStringLiteral("options menu"), menuEntries(menu),
                      QStringList{oracle.say({"合频设置", "Input Mix setting"}),
                                  oracle.say({"固件更新", "Firmware update"}),
                                  oracle.say({"恢复出厂设置", "Restore factory settings"}),
                                  oracle.say({"关机延时", "Shutdown delay"}),
                                  oracle.say({"语言", "Language"}) + QStringLiteral(" [") + chinese +
                                      QStringLiteral(" | ") + english + QStringLiteral("]"),
                                  oracle.say({"关于", "About"})}
                          .join(QStringLiteral(" | ")));

    // The speaker types by place: front and rear list left then right, each treble, midrange, mid bass, bass,
    // full range; the centre, subwoofer and surround types by name.
    const QString side = QStringList{oracle.say({"高频", "Treble"}), oracle.say({"中频", "Midrange"}),
                                     oracle.say({"中低频", "Mid Bass"}), oracle.say({"低频", "Bass"}),
                                     oracle.say({"全频", "Full-range"})}
                             .join(QStringLiteral(" | "));
    // Left and right are plain entries in the same list, not submenus, so they get no brackets:
    // the front menu reads as twelve entries, a heading and five types for each side.
    const QString sides = oracle.say({"左", "Left"}) + QStringLiteral(" | ") + side + QStringLiteral(" | ") +
                          oracle.say({"右", "Right"}) + QStringLiteral(" | ") + side;
    // Turns type numbers into the joined names of a submenu, using the same separator as
    // menuEntries so that the two texts can be equal.
    const auto names = [&oracle](std::initializer_list<int> types) {
        QStringList list;
        for (int type : types)
            list << oracle.typeName(type);
        return list.join(QStringLiteral(" | "));
    };
    // The expected text is the same for all tiles, so it is built once before the loop.
    const QString types =
        QStringList{
            oracle.say({"空", "Null"}),
            oracle.say({"前置", "Front"}) + QStringLiteral(" [") + sides + QStringLiteral("]"),
            oracle.say({"后置", "Rear"}) + QStringLiteral(" [") + sides + QStringLiteral("]"),
            oracle.say({"中置", "Center"}) + QStringLiteral(" [") + names({19, 20, 21, 29}) + QStringLiteral("]"),
            oracle.say({"超低", "Subwoofer"}) + QStringLiteral(" [") + names({22, 23, 24}) + QStringLiteral("]"),
            oracle.say({"环绕", "Surround"}) + QStringLiteral(" [") + names({27, 28}) + QStringLiteral("]")}
            .join(QStringLiteral(" | "));
    const QList<QWidget *> tiles = screen.window->findChildren<QWidget *>(QStringLiteral("CH_OutRoute"));
    for (int o = 0; o < tiles.size(); ++o) {
        QWidget *button = tiles.at(o)->findChild<QWidget *>(QStringLiteral("QB_CH_TypeName"));
        const QMenu *menu = button ? button->findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        // Stars are switched off here because the enabled state is not settled until the menu
        // opens; a menu that has not been opened could otherwise differ without being wrong.
        if (menu)
            screen.expect(QStringLiteral("CH-%1 type menu").arg(o + 1), menuEntries(menu, false), types);
    }
}

// The panels stand side by side inside the window, none empty, none over another.
void panelRows(Screen &screen, const Oracle &)
{
    // These are expected to be separate areas. A panel lying inside another listed one would be
    // reported as an overlap, so a nested panel does not belong in the list.
    static const char *const panels[] = {"QInputSource_Widget",  "QMainGainWidget",    "QMCUPreset_Widget",
                                         "QCH_TypeRoute_Widget", "QCH_Speaker_Widget", "QEQLine_Widget",
                                         "QOutputEQ_Map",        "QMainEQ_Child",      "QDelayFrom_Widget",
                                         "QCH_GainPhase_Widget", "QCH_HLP_Widget"};
    QList<QPair<QString, QRect>> placed;
    for (const char *name : panels) {
        QWidget *panel = screen.find(QLatin1String(name));
        if (!panel)
            continue;
        const QRect at = panelRect(panel, screen.window);
        // Hidden, without area or partly outside all lead to the same message; the printed
        // position and size help to tell the last two apart.
        if (!Screen::shown(panel) || at.isEmpty() || !screen.window->rect().contains(at))
            screen.differ(QStringLiteral("panel %1 at %2,%3 %4x%5 is not inside the window")
                              .arg(QLatin1String(name))
                              .arg(at.x())
                              .arg(at.y())
                              .arg(at.width())
                              .arg(at.height()));
        // Comparing with the panels placed so far takes each pair once, up to 55 pairs for the 11
        // names. Panels that merely touch do not intersect: one covering columns 0 to 99 and one
        // starting at 100 pass.
        for (const auto &other : placed) {
            if (other.second.intersects(at))
                screen.differ(QStringLiteral("panels %1 and %2 overlap").arg(other.first, QLatin1String(name)));
        }
        placed.append({QLatin1String(name), at});
    }
}
} // namespace

// Called first by mainWindowRows. These rows concern the frame around the editors, and a veil or
// panel out of place reported here can explain differences in the rows that follow.
void windowRows(Screen &screen, const Oracle &oracle)
{
    titleRows(screen, oracle);
    lockRows(screen, oracle);
    panelRows(screen, oracle);
    menuRows(screen, oracle);
}
