// The dialogs' rows of the screen oracle, and the language of every text.

#include "oracle.h"

#include "clippedtext.h"

#include "pixmapslider.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <optional>

namespace
{
// The object name is both what is searched for and the label of the difference line. A null
// `within` searches the whole window.
void expectText(Screen &screen, const Oracle &oracle, const char *object, const Words &words,
                const QWidget *within = nullptr)
{
    screen.expect(QLatin1String(object), screen.text(screen.find(QLatin1String(object), within)), oracle.say(words));
}

// Children by class, in the order the window created them (the order of their places on screen for the lists
// the dialogs build).
QList<QWidget *> childrenOfClass(const QWidget *parent, const char *className)
{
    // The search goes through all levels below the parent. Matching by class name needs no header
    // of the class, and a widget of a derived class counts as well.
    QList<QWidget *> found;
    for (QWidget *child : parent->findChildren<QWidget *>()) {
        if (child->inherits(className))
            found << child;
    }
    return found;
}

void sortByX(QList<QWidget *> &widgets)
{
    // x() is measured from the widget's own parent, so the order means something only for widgets
    // that share one.
    std::sort(widgets.begin(), widgets.end(), [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
}

void sortByY(QList<QWidget *> &widgets)
{
    // As with sortByX, the positions compare only between widgets of the same parent.
    std::sort(widgets.begin(), widgets.end(), [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
}

// The source a source dialog shows chosen: the one the user picked and has not taken yet, else the unit's; -1
// without a record of the user's picks.
int chosenSource(const std::optional<int> &picked, int unitHolds)
{
    // A recorded 0 means that no pick is waiting. With the unit on 2, a pick of 3 gives 3, a pick
    // of 0 gives 2, and no record at all gives -1.
    return !picked ? -1 : *picked ? *picked : unitHolds;
}
} // namespace

// The channel settings: a speaker button and a delay field per place in use, one gain and phase tile per output,
// the delay groups and the read-out of the current output's delay in the other two units.
void channelDialogRows(Screen &screen, const Oracle &oracle)
{
    // This only adds a difference; the rows below still run and compare with the unit's live
    // values.
    if (oracle.locked())
        screen.differ(QStringLiteral("the channel settings are open over a locked unit"));
    expectText(screen, oracle, "QWidget_Title_Label", {"通道设置", "Channel settings"});
    expectText(screen, oracle, "label_CH", {"通道", "CH"});
    expectText(screen, oracle, "label_CH_Gain", {"音量", "Vol"});
    expectText(screen, oracle, "label_CH_Phase", {"相位", "Phase"});
    expectText(screen, oracle, "label_SetDelayLink", {"延时群组", "Delay group"});
    // One of 4, 5 or 6. The delay fields show this unit, and the read-out at the end leaves it
    // out.
    const int unit = oracle.program.delayUnit;
    screen.expect(QStringLiteral("delay unit"), screen.text(screen.find(QStringLiteral("QCOMBOX_DelayUint"))),
                  oracle.unitName(unit));

    // Type 0 stands for an output without a speaker, so the places start at 1. Each type has two:
    // if outputs 2 and 5 share a type, row A stands for 2 and row B for 5; if only output 3 has
    // it, row A stands for 3 and row B for none.
    for (int type = 1; type < 32; ++type) {
        for (bool rowB : {false, true}) {
            const QString place = QString::number(type);
            const QString buttonName =
                (rowB ? QStringLiteral("QBtn_CHDelayB_") : QStringLiteral("QBtn_CHDelay_")) + place;
            const QString spinName = (rowB ? QStringLiteral("QSP_DelayB_") : QStringLiteral("QSP_Delay_")) + place;
            QWidget *button = screen.find(buttonName);
            QWidget *spin = screen.find(spinName);
            const int output = oracle.placeOutput(type, rowB);
            // Compared for unused places too: a button or field left visible for a type that no
            // output has is a difference.
            screen.expect(buttonName + QStringLiteral(" shown"), Screen::shown(button), output >= 0);
            screen.expect(spinName + QStringLiteral(" shown"), Screen::shown(spin), output >= 0);
            if (output < 0)
                continue;
            // A hidden button has been reported by the row above, so its picture is not compared
            // as well.
            if (Screen::shown(button))
                expectSpeaker(screen, oracle, buttonName, button, type, output);
            // The label carries the output's number counted from 1, so output 2 is named CH-3. The
            // last argument asks for the reckoning of inches that the fields use, which the
            // read-out below does not.
            if (Screen::shown(spin))
                screen.expect(spinName + QStringLiteral(" (CH-%1)").arg(output + 1), screen.text(spin),
                              Oracle::delay(oracle.unit.live.outputs[output].delay, unit, true));
        }
    }

    // The tiles are told apart by place alone: after sorting, the leftmost is output 0.
    QList<QWidget *> tiles = childrenOfClass(screen.window, "CH_GainPhaseForm");
    sortByX(tiles);
    screen.expect(QStringLiteral("gain and phase tiles"), QString::number(tiles.size()), QStringLiteral("8"));
    // Bounded by both counts: with too few tiles those present are still compared, and with too
    // many the index stays within the eight outputs.
    for (int o = 0; o < tiles.size() && o < 8; ++o) {
        const OutputData &out = oracle.unit.live.outputs[o];
        const QString name = QStringLiteral("CH-%1").arg(o + 1);
        // The child names repeat from tile to tile, so each search has to stay inside its own
        // tile.
        QWidget *select = screen.find(QStringLiteral("Qbtn_CH_Switch"), tiles.at(o));
        screen.expect(QStringLiteral("tile ") + name, screen.text(select), name);
        // Several tiles can be lit at once: the current output's and those of the outputs in its
        // EQ link group.
        expectFace(screen, QStringLiteral("tile ") + name + QStringLiteral(" selection"), select,
                   faces("Button/CH_GP_Normal", "Button/CH_GP_Focus", "Button/CH_GP_Sel"), oracle.eqLinkedToCurrent(o));
        // The same gain code reads differently on a subwoofer output, so the output's kind goes
        // into the expected text.
        screen.expect(QStringLiteral("tile ") + name + QStringLiteral(" gain"),
                      screen.text(screen.find(QStringLiteral("QSpin_CH_Gain"), tiles.at(o))),
                      Oracle::tileGain(out.gain, oracle.subwoofer(o)));
        QWidget *phase = screen.find(QStringLiteral("QBtn_CH_Phase"), tiles.at(o));
        screen.expect(QStringLiteral("tile ") + name + QStringLiteral(" phase"), screen.text(phase),
                      out.phase ? oracle.say({"反相", "180°"}) : oracle.say({"正相", "0°"}));
        // The colour is taken from the pen of the first text the button painted. If it painted
        // none, there is no pen to read and the row is left out.
        const QList<PaintedItem> phaseText = paintedBy(screen.painted, phase, PaintedItem::Text);
        if (!phaseText.isEmpty())
            screen.expect(QStringLiteral("tile ") + name + QStringLiteral(" phase colour"),
                          phaseText.first().pen.name(),
                          out.phase ? QStringLiteral("#ff0000") : QStringLiteral("#8b929c"));
    }

    // The delay group buttons stand in mode order: front, rear, all, none, subwoofer.
    static const Words modes[5] = {
        {"前声场", "Front"}, {"后声场", "Rear"}, {"全声场", "All"}, {"无", "None"}, {"超低音", "Subwoofer"}};
    // The index in both tables is the value of delayLinkMode, so they must keep the same order.
    // Mode 3, for example, lights Qbtn_NoDelayLink and expects the caption "None".
    static const char *const modeButtons[5] = {"Qbtn_FrontDelayLink", "Qbtn_RearDelayLink", "Qbtn_AllDelayLink",
                                               "Qbtn_NoDelayLink", "Qbtn_SubLink"};
    for (int mode = 0; mode < 5; ++mode) {
        QWidget *button = screen.find(QLatin1String(modeButtons[mode]));
        screen.expect(QLatin1String(modeButtons[mode]), screen.text(button), oracle.say(modes[mode]));
        // The plain and the hover image are the same here, so the pointer makes no difference to
        // an unlit button.
        expectFace(screen, QLatin1String(modeButtons[mode]), button,
                   faces("Delay_Uint/Delay_BTN_Normal", "Delay_Uint/Delay_BTN_Normal", "Delay_Uint/Delay_BTN_Sel"),
                   mode == oracle.program.delayLinkMode);
    }

    // The read-out tile: the current output's type, and its delay in the two units the fields do not show.
    const QList<QWidget *> readOuts = childrenOfClass(screen.window, "DelayArrowWidget");
    // An output without a speaker type has no read-out, and the tile must then be hidden.
    const int c = oracle.current();
    const bool typed = oracle.type(c) != 0;
    // The emptiness test has to stand first, since first() on an empty list is invalid.
    const bool readOutShown = !readOuts.isEmpty() && Screen::shown(readOuts.first());
    screen.expect(QStringLiteral("delay read-out shown"), readOutShown, typed);
    // This leaves the whole function, so a row added further down would be skipped for an output
    // without a type.
    if (!readOutShown || !typed)
        return;
    // The tile's lines in painting order: the type's name, then the two delays.
    QStringList expected{oracle.typeName(oracle.type(c))};
    const int samples = oracle.unit.live.outputs[c].delay;
    // The units go upwards past the chosen one: with 5 (cm) in the fields, the milliseconds come
    // first and then the inches.
    for (int other = 4; other <= 6; ++other) {
        if (other != unit)
            expected << Oracle::delay(samples, other) + oracle.unitName(other);
    }
    // Joined into one string, so a missing, extra or swapped line shows up in a single difference.
    screen.expect(QStringLiteral("delay read-out"), screen.texts(readOuts.first()).join(QStringLiteral(" | ")),
                  expected.join(QStringLiteral(" | ")));
}

// The mixed-in source: the chosen one checked and blue, red when it is the unit's main source too; the others
// grey. Without a record of the user's picks the checked radio is taken for the choice. The attenuation is the
// unit's.
void mixingDialogRows(Screen &screen, const Oracle &oracle)
{
    // The two spaces after "Mix" belong to the text compared; languageRows lists the same
    // spelling.
    expectText(screen, oracle, "QWidget_Title_Label", {"辅助音源选择", "Mix  source selection"});
    expectText(screen, oracle, "QLabel_MainGainWeeken", {"主音源衰减量", "Main source attenuation"});
    expectText(screen, oracle, "QB_cancel", {"取消", "Cancel"});
    expectText(screen, oracle, "QB_next", {"确定", "OK"});
    // The field shows the complement of the stored value: 30 in the unit reads as "70%".
    screen.expect(QStringLiteral("attenuation"), screen.text(screen.find(QStringLiteral("QSp_GainWeeken"))),
                  QString::number(100 - oracle.unit.system.mainAttenuation) + QStringLiteral("%"));
    // The codes are those of the unit's auxSource and mainSource fields, which lets one number be
    // compared with both.
    const struct {
        const char *radio;
        const char *caption;
        int code;
        Words words;
    } sources[] = {{"QRadio_Hilevel", "AudioMix_hilevel_text", 1, {"高电平", "Hi.Level"}},
                   {"QRadio_BLE", "AudioMix_ble_text", 2, {"蓝牙", "Bluetooth"}},
                   {"QRadio_AUX", "AudioMix_aux_text", 3, {"低电平", "AUX"}},
                   {"QRadio_OFF", "AudioMix_Off_text", 255, {"关闭", "OFF"}}};
    const bool recorded = oracle.program.mixSourcePicked.has_value();
    // Without a record this is -1 for now, and the loop below fills it in from the radio found
    // checked.
    int chosen = chosenSource(oracle.program.mixSourcePicked, oracle.unit.system.auxSource);
    for (const auto &source : sources) {
        auto *radio = screen.find<QRadioButton>(QLatin1String(source.radio));
        // With a record, all four radios are compared, so a second one checked is a difference
        // too. Without one, the checked radio is believed and only the captions are tested against
        // it.
        if (radio && recorded)
            screen.expect(QLatin1String(source.radio) + QStringLiteral(" checked"), radio->isChecked(),
                          source.code == chosen);
        else if (radio && radio->isChecked())
            chosen = source.code;
    }
    // A second loop, because without a record the choice is known only once all the radios have
    // been read. If none was checked, it stays -1 and each caption is expected grey.
    for (const auto &source : sources) {
        auto *caption = screen.find<QLabel>(QLatin1String(source.caption));
        screen.expect(QLatin1String(source.caption), screen.text(caption), oracle.say(source.words));
        if (!caption)
            continue;
        QString colour = QStringLiteral("#999faa");
        // With source 3 chosen, a main source of 3 makes its caption red, and a main source of 1
        // leaves it blue.
        if (source.code == chosen)
            colour = source.code == oracle.unit.system.mainSource ? QStringLiteral("#f00") : QStringLiteral("#3aa3f5");
        // The style sheet is compared as a string, not as a colour: the same red written
        // "#ff0000", or a space after the colon, would be a difference.
        screen.expect(QLatin1String(source.caption) + QStringLiteral(" colour"), caption->styleSheet(),
                      QStringLiteral("color:") + colour);
    }
}

// The main source: one button checked, the chosen one, its caption marked. A unit's code other than Bluetooth or
// low level reads as high level, as the main window's source button reads it.
void mainSourceDialogRows(Screen &screen, const Oracle &oracle)
{
    expectText(screen, oracle, "QWidget_Title_Label", {"主音源选择", "Main source selection"});
    expectText(screen, oracle, "QB_cancel", {"取消", "Cancel"});
    expectText(screen, oracle, "QB_next", {"确定", "OK"});
    const struct {
        const char *button;
        const char *caption;
        int code;
        Words words;
    } sources[] = {{"QB_Hilevel", "AudioMix_hilevel_text", 1, {"高电平", "Hi.Level"}},
                   {"QB_AUX", "AudioMix_aux_text", 3, {"低电平", "AUX"}},
                   {"QB_BLE", "AudioMix_ble_text", 2, {"蓝牙", "Bluetooth"}}};
    const int main = oracle.unit.system.mainSource;
    // Only the unit's value is folded: 2 and 3 stay, and anything else, such as 0, becomes 1. A
    // recorded pick is used as it is.
    const int chosen = chosenSource(oracle.program.mainSourcePicked, main == 2 || main == 3 ? main : 1);
    // Counts the buttons painted as checked, for the last row.
    int checked = 0;
    for (const auto &source : sources) {
        QWidget *button = screen.find(QLatin1String(source.button));
        QWidget *caption = screen.find(QLatin1String(source.caption));
        screen.expect(QLatin1String(source.caption), screen.text(caption), oracle.say(source.words));
        if (!button || !caption)
            continue;
        // The state is read from the image painted, not from a property of the button, so the row
        // tests what the user sees.
        const QString shown =
            screen.picture(button, {skinImage("AudioMix/Check_Normal"), skinImage("AudioMix/Check_Sel")});
        const bool on = shown == skinImage("AudioMix/Check_Sel");
        checked += on ? 1 : 0;
        // Without a record it is not known which button should be checked; the caption row and the
        // count below still apply.
        if (chosen >= 0)
            screen.expect(QLatin1String(source.button) + QStringLiteral(" checked"), on, source.code == chosen);
        // A marked caption is a disabled one. It is held against what its button paints, not
        // against the expected choice, so the two must agree even when the choice is wrong.
        screen.expect(QLatin1String(source.caption) + QStringLiteral(" marked"), !caption->isEnabled(), on);
    }
    // Catches no button checked as well as two, which the rows above cannot do without a record of
    // the pick.
    screen.expect(QStringLiteral("main sources checked"), QString::number(checked), QStringLiteral("1"));
}

// The stored presets under their names (a preset without one under its number), the current one marked; the
// title says what the dialog was opened for, recall or store.
void presetDialogRows(Screen &screen, const Oracle &oracle)
{
    const QString title = screen.text(screen.find(QStringLiteral("QWidget_Title_Label")));
    const QString recall = oracle.say({"调用音效", "Call sound effect"});
    const QString store = oracle.say({"保存音效", "Save sound effect"});
    // Without a record of why the dialog was opened either title will do, but it must be one of
    // the two in the language chosen.
    if (const std::optional<bool> recalls = oracle.program.presetDialogRecalls)
        screen.expect(QStringLiteral("title"), title, *recalls ? recall : store);
    else if (title != recall && title != store)
        screen.differ(QStringLiteral("the title shows \"%1\", not \"%2\" or \"%3\"").arg(title, recall, store));
    expectText(screen, oracle, "Qlabel_MCUFile",
               {"*鼠标右键可删除预置音效。", "Presets can be deleted by right click on Mouse."});
    // Without a linked unit only the title and the hint are compared; the preset buttons are
    // passed over.
    if (!oracle.program.linked)
        return;
    // Presets count from 1, in the button names as in currentPreset.
    for (int p = 1; p <= 6; ++p) {
        const QString name = QStringLiteral("QB_UserID%1").arg(p);
        QWidget *button = screen.find(name);
        QString label = oracle.presetName(p);
        // For preset 3 without a name this gives "Preset 3" in English, the space being part of
        // the word, and "预置3" in Chinese.
        if (label.isEmpty())
            label = oracle.say({"预置", "Preset "}) + QString::number(p);
        screen.expect(name, screen.text(button), label);
        // At most one button is expected lit; a currentPreset outside 1 to 6 expects all six
        // unlit.
        expectFace(screen, name, button, faces("Button/PG_BG_Normal", "Button/PG_BG_Focus", "Button/PG_BG_Sel"),
                   oracle.program.currentPreset == p);
    }
}

// The input mix: every output's levels of the ten inputs (a level past 100 shows 100) and the mixer type.
void inputMixDialogRows(Screen &screen, const Oracle &oracle)
{
    // As in the channel settings, the lock is reported and the rows go on.
    if (oracle.locked())
        screen.differ(QStringLiteral("the input mix is open over a locked unit"));
    expectText(screen, oracle, "QWidget_Title_Label", {"合频设置", "Input Mix setting"});
    expectText(screen, oracle, "QBtn_MixerType", {"被动输入", "Passive input"});
    expectText(screen, oracle, "QBtn_MixerType_2", {"主动输入", "Active input"});
    // Entry i names input i in inputMix and the label numbered i + 1, so the order is fixed by the
    // unit's record.
    static const Words inputs[10] = {{"高电平 1", "Hi.Level 1"}, {"高电平 2", "Hi.Level 2"}, {"高电平 3", "Hi.Level 3"},
                                     {"高电平 4", "Hi.Level 4"}, {"高电平 5", "Hi.Level 5"}, {"高电平 6", "Hi.Level 6"},
                                     {"低电平左", "AUX-L"},      {"低电平右", "AUX-R"},      {"蓝牙左", "BT-L"},
                                     {"蓝牙右", "BT-R"}};
    for (int i = 0; i < 10; ++i) {
        const QString name = QStringLiteral("label_Mixer_%1").arg(i + 1);
        screen.expect(name, screen.text(screen.find(name)), oracle.say(inputs[i]));
    }
    // Any mixer type but 0 counts as active. The two buttons are compared separately, so both
    // checked or neither checked is a difference.
    const bool active = oracle.unit.system.mixerType != 0;
    if (auto *passive = screen.find<QAbstractButton>(QStringLiteral("QBtn_MixerType")))
        screen.expect(QStringLiteral("passive input chosen"), passive->isChecked(), !active);
    if (auto *activeButton = screen.find<QAbstractButton>(QStringLiteral("QBtn_MixerType_2")))
        screen.expect(QStringLiteral("active input chosen"), activeButton->isChecked(), active);
    // The columns are matched to outputs by place, the leftmost being CH-1.
    QList<QWidget *> columns = childrenOfClass(screen.window, "MixRouteWidget");
    sortByX(columns);
    screen.expect(QStringLiteral("mix columns"), QString::number(columns.size()), QStringLiteral("8"));
    for (int o = 0; o < columns.size() && o < 8; ++o) {
        const QString name = QStringLiteral("CH-%1").arg(o + 1);
        screen.expect(QStringLiteral("label_Channel_%1").arg(o + 1),
                      screen.text(screen.find(QStringLiteral("label_Channel_%1").arg(o + 1))), name);
        // Searched inside one column only, so that the sort by height compares neighbours; the
        // topmost cell is input 1.
        QList<QWidget *> cells = childrenOfClass(columns.at(o), "MixControl");
        sortByY(cells);
        screen.expect(name + QStringLiteral(" input cells"), QString::number(cells.size()), QStringLiteral("10"));
        for (int i = 0; i < cells.size() && i < 10; ++i) {
            // A stored 130 is expected as 100, and 40 stays 40. Naming int lets the field be
            // compared with the literal whatever its own integer type.
            const int level = std::min<int>(oracle.unit.live.outputs[o].inputMix[i], 100);
            QWidget *field = screen.find(QStringLiteral("QSP_MixEdit"), cells.at(i));
            screen.expect(QStringLiteral("%1 input %2 level").arg(name).arg(i + 1), screen.text(field),
                          QString::number(level));
            // The slider is held to the same capped level as the field, so the two cannot drift
            // apart unnoticed.
            if (auto *slider = screen.find<PixmapSlider>(QStringLiteral("QSlider_Mix"), cells.at(i)))
                screen.expect(QStringLiteral("%1 input %2 slider").arg(name).arg(i + 1),
                              QString::number(slider->value()), QString::number(level));
        }
    }
}

// The stored seconds are expected unscaled in both controls: 12 reads "12s" or "12秒" in the field
// and is the slider's plain value.
void powerOffDialogRows(Screen &screen, const Oracle &oracle)
{
    expectText(screen, oracle, "QWidget_Title_Label", {"关机延时", "Shutdown delay"});
    const int seconds = oracle.unit.system.powerOffDelay;
    screen.expect(QStringLiteral("power-off delay"), screen.text(screen.find(QStringLiteral("QSP_DelayOff"))),
                  QString::number(seconds) + oracle.say({"秒", "s"}));
    if (auto *slider = screen.find<PixmapSlider>(QStringLiteral("QSlider_DelayOFF")))
        screen.expect(QStringLiteral("power-off slider"), QString::number(slider->value()), QString::number(seconds));
}

// Every visible one-line label and value field holds its text whole: a value cut off is not shown.
void clippedRows(Screen &screen)
{
    for (const QString &label : clippedLabels(screen.window))
        screen.differ(QStringLiteral("label cut off: ") + label);
    // A spin box draws its value in a line edit of its own, so the width is measured there and not
    // on the box.
    for (const QAbstractSpinBox *field : screen.window->findChildren<QAbstractSpinBox *>()) {
        const QLineEdit *line = field->findChild<QLineEdit *>();
        // Hidden fields are passed over because the user sees nothing of them, and an empty one
        // has nothing to cut off.
        if (!field->isVisible() || !line || line->text().isEmpty())
            continue;
        // The width of the text in pixels, in the font the line edit itself uses.
        const int need = line->fontMetrics().horizontalAdvance(line->text());
        const int room = line->contentsRect().width() - 2;
        if (need > room)
            screen.differ(QStringLiteral("field cut off: %1 (%2: %3 px in %4)")
                              .arg(line->text(), field->objectName())
                              .arg(need)
                              .arg(room));
    }
}

// In English no visible text holds a Chinese character; in Chinese none is one of the English texts. The names
// the user gives (sets, presets) are the user's and pass, and the name dialog's preset number keeps its
// full-width colon in both languages.
void languageRows(Screen &screen, const Oracle &oracle)
{
    // Matched as whole strings, with case: "Gain" is found, "Gain 3" is not. An English text
    // missing from this list passes unnoticed in a Chinese window, so a new caption has to be
    // added here too.
    static const QStringList englishWords = {
        QStringLiteral("File"),
        QStringLiteral("Option"),
        QStringLiteral("Encryption"),
        QStringLiteral("Decrypt"),
        QStringLiteral("Main source"),
        QStringLiteral("Mix source"),
        QStringLiteral("Hi.Level"),
        QStringLiteral("Bluetooth"),
        QStringLiteral("AUX"),
        QStringLiteral("OFF"),
        QStringLiteral("Master Vol"),
        QStringLiteral("Preset sound effect"),
        QStringLiteral("Call"),
        QStringLiteral("Save"),
        QStringLiteral("Sync"),
        QStringLiteral("Lock"),
        QStringLiteral("Locked"),
        QStringLiteral("Reset"),
        QStringLiteral("No."),
        QStringLiteral("Freq."),
        QStringLiteral("Q value"),
        QStringLiteral("Gain"),
        QStringLiteral("Bypass"),
        QStringLiteral("G.EQ Mode"),
        QStringLiteral("P.EQ Mode"),
        QStringLiteral("Reset EQ"),
        QStringLiteral("Bypass EQ"),
        QStringLiteral("Restore EQ"),
        QStringLiteral("H.P.F."),
        QStringLiteral("L.P.F."),
        QStringLiteral("Type"),
        QStringLiteral("Slope"),
        QStringLiteral("Link-Ril"),
        QStringLiteral("Butter-W"),
        QStringLiteral("Bessel"),
        QStringLiteral("Null"),
        QStringLiteral("Phase"),
        QStringLiteral("Vol(dB)"),
        QStringLiteral("Vol"),
        QStringLiteral("TCR"),
        QStringLiteral("ms"),
        QStringLiteral("cm"),
        QStringLiteral("inch"),
        QStringLiteral("+"),
        QStringLiteral("-"),
        QStringLiteral("Data is encrypted"),
        QStringLiteral("Channel settings"),
        QStringLiteral("CH"),
        QStringLiteral("Delay group"),
        QStringLiteral("Front"),
        QStringLiteral("Rear"),
        QStringLiteral("All"),
        QStringLiteral("None"),
        QStringLiteral("Subwoofer"),
        QStringLiteral("0°"),
        QStringLiteral("180°"),
        QStringLiteral("Cancel"),
        QStringLiteral("OK"),
        QStringLiteral("Mix  source selection"),
        QStringLiteral("Main source attenuation"),
        QStringLiteral("Main source selection"),
        QStringLiteral("Call sound effect"),
        QStringLiteral("Save sound effect"),
        QStringLiteral("Input Mix setting"),
        QStringLiteral("Passive input"),
        QStringLiteral("Active input"),
        QStringLiteral("Shutdown delay"),
        QStringLiteral("Custom"),
    };
    // The pass goes by widget, whatever it shows, so it also covers the label of a preset without
    // a name; presetDialogRows compares that one.
    const auto isUserName = [&screen](const QWidget *widget) {
        return widget->objectName().startsWith(QLatin1String("QB_UserID")) ||
               widget->objectName() == QLatin1String("QLabel_CurEffName");
    };
    // This colon lies in the range counted as Chinese below, so it needs its exception in the
    // English window.
    const QChar numberColon(0xff1a);
    const bool nameDialog = screen.window->inherits("SaveDlg");
    // Reports one text of one widget if it is in the wrong language; `what` tells where the text
    // was found.
    const auto check = [&](const QWidget *widget, const QString &text, const char *what) {
        if (text.isEmpty() || isUserName(widget))
            return;
        bool chinese = false;
        // Only a single colon at the end is taken off, and only in the name dialog; anywhere else
        // it still counts.
        const QString words = nameDialog && text.endsWith(numberColon) ? text.chopped(1) : text;
        // The test goes by code unit: "音" (0x97f3) is inside the first range, while the degree
        // sign (0x00b0) is outside both, so "180°" passes as English.
        for (const QChar ch : words)
            chinese = chinese || (ch.unicode() >= 0x3000 && ch.unicode() <= 0x9fff) || ch.unicode() >= 0xff00;
        // The preset labels end in a number, so they are caught by their beginning rather than
        // listed one by one.
        const bool wrong =
            oracle.english() ? chinese : englishWords.contains(text) || text.startsWith(QLatin1String("Preset "));
        if (wrong)
            screen.differ(QStringLiteral("%1 %2 %3 \"%4\" in the other language")
                              .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
                                   QLatin1String(what), text));
    };
    // findChildren() does not return the window itself, whose title and own painting count too, so
    // it is put in front.
    QList<QWidget *> widgets = screen.window->findChildren<QWidget *>();
    widgets.prepend(screen.window);
    for (const QWidget *widget : qAsConst(widgets)) {
        if (!widget->isVisible())
            continue;
        // A title is seen only on a window of its own, so one set on an embedded widget is
        // ignored.
        if (widget->isWindow())
            check(widget, widget->windowTitle(), "title");
        check(widget, widget->toolTip(), "tooltip");
        for (const QString &text : screen.texts(widget))
            check(widget, text, "paints");
        // The entries of a closed list are not painted, so they are read from the combo box
        // itself.
        if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                check(widget, combo->itemText(i), "lists");
        }
    }
}

// Screen::differ names each line by its window's class first: the main window's lines are left out.
QStringList dialogDifferences(const UnitImage &unit, const ProgramState &program)
{
    // The full comparison runs first and is filtered afterwards, so the main window is still read
    // even though its lines are dropped.
    QStringList differences = screenDifferences(unit, program);
    // remove_if moves the lines to keep to the front in their order, and erase cuts off what is
    // left behind them.
    differences.erase(std::remove_if(differences.begin(), differences.end(),
                                     [](const QString &line) { return line.startsWith(QLatin1String("VKR620: ")); }),
                      differences.end());
    return differences;
}
