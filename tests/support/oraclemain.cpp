// The main window's rows of the screen oracle: what its panels show of the unit.

#include "oracle.h"

#include "pixmapslider.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVariant>
#include <cmath>

namespace
{
// The output colours of the graph and its legend.
const char *const outputColours[8] = {"#1782b9", "#0066ff", "#32b7e1", "#41e5d4",
                                      "#0091ff", "#1c22ff", "#354fff", "#684bff"};

// A picture holds a pixel of exactly this colour.
bool holdsColour(const QImage &image, const QColor &colour)
{
    // In ARGB32 a pixel is one 32-bit QRgb with unmultiplied alpha, so the scan lines can be read
    // as QRgb arrays below; another format could have a different pixel size or premultiplied
    // values and the comparison would be wrong.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    // The alpha takes part in the comparison. A colour made from "#rrggbb" is opaque, so a pixel
    // that antialiasing blended with the background does not match; at least one solid pixel of
    // the curve is needed.
    const QRgb wanted = colour.rgba();
    // A null or empty image has height 0, so the loop is skipped and the answer is false.
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (line[x] == wanted)
                return true;
        }
    }
    return false;
}

// The colour a field's text is painted in.
QString penOf(const Screen &screen, const QWidget *field)
{
    // Qt gives this object name to the line edit inside a spin box. That child paints the number,
    // not the spin box itself, so the painted text is looked up under it.
    const QWidget *line = field->findChild<QWidget *>(QStringLiteral("qt_spinbox_lineedit"));
    const QList<PaintedItem> text = paintedBy(screen.painted, line, PaintedItem::Text);
    // The last text painted is the one left on top. With no text at all the word "nothing" is
    // returned, which can equal no "#rrggbb" name, so a blank field fails the colour row instead
    // of passing unnoticed.
    return text.isEmpty() ? QStringLiteral("nothing") : text.last().pen.name();
}

} // namespace

namespace
{
// Compares the unit-wide values in unit.system with the master volume, mute and source controls.
// None of these rows depends on the current output.
void unitRows(Screen &screen, const Oracle &oracle)
{
    const SysData &system = oracle.unit.system;
    screen.expect(QStringLiteral("master volume"), screen.text(screen.find(QStringLiteral("QSP_Gain"))),
                  QString::number(system.masterVolume));
    // The slider holds the same integer as the volume field, with no scaling between them, so a
    // slider that lags behind the number shows up as a separate difference.
    if (auto *slider = screen.find<PixmapSlider>(QStringLiteral("QSlider_Gain")))
        screen.expect(QStringLiteral("volume slider"), QString::number(slider->value()),
                      QString::number(system.masterVolume));
    // The checked look is the sound on.
    expectFace(screen, QStringLiteral("sound switch"), screen.find(QStringLiteral("QButton_GainMute")),
               faces("Output/MUTESel", "Output/MUTESel", "Output/MUTENormal", "Output/MUTEFocus"), system.soundOn != 0);
    screen.expect(QStringLiteral("main source"), screen.text(screen.find(QStringLiteral("QBtn_InputSource"))),
                  oracle.mainSource(system.mainSource));
    QWidget *aux = screen.find(QStringLiteral("QBtn_MixerSource"));
    screen.expect(QStringLiteral("mixed source"), screen.text(aux), oracle.auxSource(system.auxSource));
    // The colour row needs the text as it was painted. If the button painted none, the row is left
    // out, since the text row above already compares the wording.
    const QList<PaintedItem> auxText = paintedBy(screen.painted, aux, PaintedItem::Text);
    // Text painted in #3aa3f5 is accepted without a colour row; only the other colours have to
    // tell whether the two sources clash.
    if (!auxText.isEmpty() && auxText.first().pen != QColor(QStringLiteral("#3aa3f5"))) {
        // Choosing the same source as main and as mixed counts as a clash and turns the text red
        // (#ff0000); two different sources leave it light grey (#d1d8df).
        const bool clash = system.auxSource == system.mainSource;
        screen.expect(QStringLiteral("mixed source colour"), auxText.first().pen.name(),
                      clash ? QStringLiteral("#ff0000") : QStringLiteral("#d1d8df"));
    }
}

void tileRows(Screen &screen, const Oracle &oracle)
{
    // The position in this list is taken as the output number: tile 0 is CH-1 and is compared with
    // outputs[0]. The label row below is what confirms it, so a change in the order in which the
    // tiles are created shows up as wrong labels.
    const QList<QWidget *> tiles = screen.window->findChildren<QWidget *>(QStringLiteral("CH_OutRoute"));
    screen.expect(QStringLiteral("channel tiles"), QString::number(tiles.size()), QStringLiteral("8"));
    // Both limits are needed: with fewer than eight tiles at() would run past the list, and with
    // more than eight outputs[o] would run past the unit's eight outputs. A wrong count is
    // reported by the row above.
    for (int o = 0; o < tiles.size() && o < 8; ++o) {
        const QWidget *tile = tiles.at(o);
        const QString name = QStringLiteral("CH-%1").arg(o + 1);
        auto *label = screen.find<QLabel>(QStringLiteral("QLabel_CH_Btn"), tile);
        screen.expect(name + QStringLiteral(" label"), screen.text(label), name);
        // The highlight is read from the style sheet text, not from painted pixels, so the label
        // has to carry the colour spelled exactly as #3894ef. It marks the outputs whose EQ is
        // linked to the current one, unlike the frame, which marks the current one itself.
        if (label)
            screen.expect(name + QStringLiteral(" label highlighted"),
                          label->styleSheet().contains(QLatin1String("#3894ef")), oracle.eqLinkedToCurrent(o));
        // A tile may paint several shapes; one outlined in #3798f2 is enough to call it framed. As
        // the row is compared for all the tiles, a frame left behind on the previously current
        // tile is found too.
        bool framed = false;
        for (const PaintedItem &shape : paintedBy(screen.painted, tile, PaintedItem::Shape))
            framed = framed || shape.pen == QColor(QStringLiteral("#3798f2"));
        screen.expect(name + QStringLiteral(" tile framed"), framed, o == oracle.current());
        QWidget *type = screen.find(QStringLiteral("QB_CH_TypeName"), tile);
        screen.expect(name + QStringLiteral(" type"), screen.text(type), oracle.typeName(oracle.type(o)));
        // The button has to be disabled while the outputs are locked and enabled otherwise, so a
        // lock that changes just the button's picture is not enough.
        if (type)
            screen.expect(name + QStringLiteral(" type locked"), !type->isEnabled(), oracle.program.outputsLocked);
        // The state passed is "muted", so it is true when the output's on is 0. This is the
        // reverse of the master sound switch in unitRows, whose true state is sound on, and the
        // pictures are listed in the opposite order to match.
        expectFace(screen, name + QStringLiteral(" mute"), screen.find(QStringLiteral("QCH_B_Mute"), tile),
                   faces("Output/MUTENormal", "Output/MUTEFocus", "Output/MUTESel"),
                   oracle.unit.live.outputs[o].on == 0);
    }
    expectFace(screen, QStringLiteral("link button"), screen.find(QStringLiteral("QBtn_RL_Link")),
               faces("Button/Link_Normal", "Button/Link_Focus", "Button/Link_Sel"), oracle.program.leftRightLinked);
    // The lock button is compared twice, by picture and by wording, both from outputsLocked, so
    // the two cannot drift apart unnoticed.
    QWidget *lock = screen.find(QStringLiteral("QBtn_CHLock"));
    expectFace(screen, QStringLiteral("output lock button"), lock,
               faces("Button/Lock_Normal", "Button/Lock_Focus", "Button/Lock_Sel"), oracle.program.outputsLocked);
    screen.expect(QStringLiteral("output lock button"), screen.text(lock),
                  oracle.program.outputsLocked ? oracle.say({"已锁定", "Locked"}) : oracle.say({"锁定", "Lock"}));
}

// Walks through the possible places of the speaker map, not through the eight outputs, so that a
// button that should have vanished is found as well as one that is missing.
void speakerMapRows(Screen &screen, const Oracle &oracle)
{
    QWidget *map = screen.find(QStringLiteral("SpeakerForm"));
    if (!map)
        return;
    // Type 0 has no button on the map, so the types run from 1 to 31.
    for (int type = 1; type < 32; ++type) {
        // A type has two places, told apart by the name: type 7 is QBtn_CHDelay_7 in the first and
        // QBtn_CHDelayB_7 in the second.
        for (bool rowB : {false, true}) {
            const QString name =
                (rowB ? QStringLiteral("QBtn_CHDelayB_") : QStringLiteral("QBtn_CHDelay_")) + QString::number(type);
            QWidget *button = screen.find(name, map);
            // A negative result means that no output takes this place; otherwise it is the index
            // of the output whose data the button has to show.
            const int output = oracle.placeOutput(type, rowB);
            const QString what = QStringLiteral("speaker map ") + name;
            screen.expect(what + QStringLiteral(" shown"), Screen::shown(button), output >= 0);
            // The details are compared only where a speaker is both expected and visible. In the
            // other cases the row above has already said what is wrong, and there is either no
            // output to compare with or no visible button.
            if (output >= 0 && Screen::shown(button))
                expectSpeaker(screen, oracle, what, button, type, output);
        }
    }
}

void eqRows(Screen &screen, const Oracle &oracle)
{
    const int c = oracle.current();
    // Two views of the same output are used here: the frequency, Q and gain fields are compared
    // with what shownOutput says may be seen, while the mode, the bypass button and the bypass
    // marks follow the live data.
    const OutputData shown = oracle.shownOutput(c);
    const OutputData &live = oracle.unit.live.outputs[c];
    // Any mode other than 0 is the graphic one. It is used for the radio buttons, for whether
    // frequency and Q can be edited, and for their resting colour.
    const bool graphic = live.eqMode != 0;
    if (auto *radio = screen.find<QRadioButton>(QStringLiteral("QRB_GEQ")))
        screen.expect(QStringLiteral("graphic EQ chosen"), radio->isChecked(), graphic);
    if (auto *radio = screen.find<QRadioButton>(QStringLiteral("QRB_PEQ")))
        screen.expect(QStringLiteral("parametric EQ chosen"), radio->isChecked(), !graphic);
    // A gain of 600 is 0 dB, in steps of a tenth: 630 is +3 dB and 570 is -3 dB. One band off 600
    // is enough for the button to offer the bypass; with all bands at 600 it offers to restore.
    bool active = false;
    for (const EqBand &band : live.bands)
        active = active || band.gain != 600;
    QWidget *bypass = screen.find(QStringLiteral("QBtn_EQ_Bypass"));
    screen.expect(QStringLiteral("EQ bypass button"), screen.text(bypass),
                  active ? oracle.say({"直通均衡", "Bypass EQ"}) : oracle.say({"恢复均衡", "Restore EQ"}));
    expectFace(screen, QStringLiteral("EQ bypass button"), bypass,
               faces("Public/EQ/ByPass_Normal", "Public/EQ/ByPass_Focus", "Public/EQ/ByPass_Sel",
                     "Public/EQ/ByPass_Sel_Focus"),
               active);

    QList<QWidget *> columns = screen.window->findChildren<QWidget *>(QStringLiteral("OutEQControls"));
    screen.expect(QStringLiteral("EQ columns"), QString::number(columns.size()), QStringLiteral("31"));
    for (QWidget *column : columns) {
        // A column is matched to its band by the number it displays, not by its place in the list,
        // so the order of creation does not matter. A label that is no number makes toInt() return
        // 0 and the band -1, which the range check below catches.
        const int band = screen.text(column->findChild<QLabel *>(QStringLiteral("QLabel_EQ_Number"))).toInt() - 1;
        if (band < 0 || band > 30) {
            // Skipping the column is required, since the band would index outside the 31 entries.
            // An unreadable label is reported here as number 0.
            screen.differ(QStringLiteral("an EQ column numbered \"%1\"").arg(band + 1));
            continue;
        }
        const EqBand &b = shown.bands[band];
        const QString where = QStringLiteral("band %1 ").arg(band + 1);
        QWidget *freq = screen.find(QStringLiteral("QSpin_Freq"), column);
        QWidget *width = screen.find(QStringLiteral("QSpin_EQBW"), column);
        screen.expect(where + QStringLiteral("frequency"), screen.text(freq), QString::number(b.frequency));
        screen.expect(where + QStringLiteral("Q"), screen.text(width), Oracle::q(b.bandwidth));
        screen.expect(where + QStringLiteral("gain"), screen.text(screen.find(QStringLiteral("QSpin_EQDB"), column)),
                      Oracle::eqGain(b.gain));
        if (freq && width) {
            // In graphic mode the frequency and Q are fixed and both fields must be disabled; the
            // gain stays free in both modes and has no such row.
            screen.expect(where + QStringLiteral("frequency editable"), freq->isEnabled(), !graphic);
            screen.expect(where + QStringLiteral("Q editable"), width->isEnabled(), !graphic);
        }
        // A column the user is not in shows its fields in their resting colours, frequency and Q fixed in the
        // graphic mode; the column the user is in is lit and its field in the focus colour.
        QWidget *gain = screen.find(QStringLiteral("QSpin_EQDB"), column);
        // The focus rows need all three fields, because the column counts as entered when any one
        // of them holds the focus.
        if (freq && width && gain) {
            const QString resting = graphic ? QStringLiteral("#5f7387") : QStringLiteral("#7d8fa3");
            const QString focus = QStringLiteral("#399efc");
            // The user is in the column while one of its fields is the window's focus field, the window active
            // or not (the focus comes back to it with the window).
            const QWidget *focusField = column->window()->focusWidget();
            // focusWidget() remembers the window's focus child even while another window is
            // active, which hasFocus() does not. In an inactive window the column therefore stays
            // lit while its field returns to the resting colour.
            const bool in = focusField && (focusField == freq || focusField == width || focusField == gain);
            // Picks the expected text colour of one field. A fixed field keeps its resting colour
            // even with the focus; this concerns frequency and Q in graphic mode, so the gain is
            // passed false and has the same resting colour in both modes.
            const auto colour = [&](const QWidget *field, const QString &rest, bool fixed) {
                return field->hasFocus() && !fixed ? focus : rest;
            };
            screen.expect(where + QStringLiteral("frequency colour"), penOf(screen, freq),
                          colour(freq, resting, graphic));
            screen.expect(where + QStringLiteral("Q colour"), penOf(screen, width), colour(width, resting, graphic));
            screen.expect(where + QStringLiteral("gain colour"), penOf(screen, gain),
                          colour(gain, QStringLiteral("#7d8fa3"), false));
            // A column is lit when at least one shape in it is filled with the focus colour. Being
            // compared for unfocused columns as well, this also finds a highlight that was not
            // cleared.
            bool lit = false;
            for (const PaintedItem &shape : paintedBy(screen.painted, column, PaintedItem::Shape))
                lit = lit || shape.brush == QColor(focus);
            screen.expect(where + QStringLiteral("lit"), lit, in);
        }
        // A locked unit shows no band as changed, even though the live gain may differ from 600;
        // without the locked() test the marks would be expected to give away which bands are
        // tuned.
        expectFace(screen, where + QStringLiteral("bypass mark"), screen.find(QStringLiteral("QB_ByPass"), column),
                   faces("Public/EQ/EQByPass_Normal", "Public/EQ/EQByPass_Focus", "Public/EQ/EQByPass_Sel"),
                   !oracle.locked() && live.bands[band].gain != 600);
    }
}

// Where a marker of the graph sits: the frequency on three decades from 20 Hz, the gain on +-12 dB, both over
// the plot that starts 40 px right and 10 px down and leaves 14 px right and 29 px below. A band's plate (17 px)
// is centred on its gain, kept inside the plot; a filter's plate hangs from its level (-6 dB for the high-pass,
// -9 dB for the low-pass) and stays within 8 px beside the plot.
QPointF markerCentre(int hz, double db, QSize graph, bool filter)
{
    // 54 is the 40 px left margin plus the 14 px right one, and 39 in the next line is 10 px above
    // plus 29 px below. A graph of 954x279 leaves a plot of 900x240, used in the examples below.
    const int w = graph.width() - 54;
    const int h = graph.height() - 39;
    // The frequency is clamped first, so 0 never reaches the logarithm. w / 3 is an integer
    // division giving whole pixels per decade: with w = 900 it is 300, so 200 Hz, one decade above
    // 20 Hz, gives x = 300 and 2000 Hz gives 600.
    const int x = int(std::log10(qBound(20, hz, 20000) / 20.0) * (w / 3));
    // The scale is 24 dB over the plot's height, counted down from +12 dB. With h = 240 that is 10
    // px per dB: 0 dB gives 120, +3 dB gives 90 and -6 dB gives 180; adding 0.5 before the cast
    // rounds to the nearest pixel.
    const int level = int(h / 24.0 * (12 - db) + 0.5);
    // The level is the top edge of a filter's plate, so half its 17 px is added to reach the
    // centre: -6 dB with h = 240 gives y = 10 + 180 + 8.5 = 198.5.
    if (filter)
        return QPointF(40 + qBound(0, x, w) + 0.5, 10 + level + 8.5);
    // Eight pixels on either side of the centre pixel make up the 17 px plate, hence the limits:
    // with h = 240, +12 dB gives level 0, held at 8, so y = 18.5, and -12 dB gives 240, held at
    // 232, so y = 242.5.
    return QPointF(40 + x + 0.5, 10 + qBound(8, level, h - 8) + 0.5);
}

// Works from what was painted, not from widget state: first the curves, then the numbered plates,
// and last the values of the one marker that has no plate. Later steps build on earlier ones,
// since the missing plate tells which marker is drawn as selected.
void graphRows(Screen &screen, const Oracle &oracle)
{
    QWidget *graph = screen.find(QStringLiteral("QOutputEQ_Map"));
    if (!graph)
        return;
    const int c = oracle.current();
    const OutputData &out = oracle.unit.live.outputs[c];
    const QColor own{QLatin1String(outputColours[c])};
    QStringList colours;
    // Collects the distinct output colours used as pens for shapes. Other pens, such as those of a
    // grid, are ignored, and a curve painted in several pieces counts once.
    for (const PaintedItem &shape : paintedBy(screen.painted, graph, PaintedItem::Shape)) {
        for (int o = 0; o < 8; ++o) {
            if (shape.pen == QColor(QLatin1String(outputColours[o])) && !colours.contains(shape.pen.name()))
                colours << shape.pen.name();
        }
    }
    // The joined list must be exactly the current output's colour: an empty list means that its
    // curve is missing, and a second name that another output's curve was drawn the same way.
    screen.expect(QStringLiteral("graph curve colours"), colours.join(QLatin1Char(' ')), own.name());
    // The curves the legend switched on, other outputs', come as a picture of their own over the background. A
    // curve may lie wholly under another or below the plot, so not each one switched on need show; but none that
    // is off may, and some must when any is on. A locked unit's graph is a flat line alone: its curves would tell
    // the tuning it hides.
    const QList<PaintedItem> layers = paintedBy(screen.painted, graph, PaintedItem::Picture);
    bool anyOn = false;
    bool anyShown = false;
    for (int o = 0; o < 8; ++o) {
        // The current output is excluded because its own curve is drawn as a shape and was
        // compared above; its legend entry does not call for a second one here.
        const bool on = oracle.program.curveOverlay[o] && o != c && !oracle.locked();
        const QColor colour{QLatin1String(outputColours[o])};
        bool shown = false;
        // Layer 0 is the background picture, which may hold similar colours, so the search starts
        // at 1. It stops at the first layer that contains the colour.
        for (int i = 1; i < layers.size() && !shown; ++i)
            shown = holdsColour(layers.at(i).picture.toImage(), colour);
        if (shown && !on)
            screen.differ(QStringLiteral("the graph shows the curve of CH-%1, which is off").arg(o + 1));
        anyOn = anyOn || on;
        anyShown = anyShown || (shown && on);
    }
    if (anyOn && !anyShown)
        screen.differ(QStringLiteral("the graph shows none of the other outputs' curves switched on"));

    // The markers: each band and both filters as a round plate with its number, "H" or "L"; the selected one
    // has no plate but the ring and its values.
    QMap<QString, QPointF> plates;
    // This fill tells a marker's plate from the other shapes on the graph.
    const QColor plate(QStringLiteral("#324c63"));
    const QList<PaintedItem> texts = paintedBy(screen.painted, graph, PaintedItem::Text);
    QList<QRectF> discs;
    for (const PaintedItem &shape : paintedBy(screen.painted, graph, PaintedItem::Shape)) {
        if (shape.brush == plate)
            discs << shape.rect;
    }
    // A plate's number is drawn centred on it; plates may overlap, so each number goes with the plate whose centre
    // is nearest to the number's.
    static const QRegularExpression markerName(QStringLiteral("^([1-9]|[12][0-9]|3[01]|H|L)$"));
    for (const PaintedItem &text : texts) {
        // The pattern admits 1 to 31, H and L and nothing else, so longer texts such as the
        // read-out drop out here. A scale number within that range passes, but is dropped below
        // unless it lies on a plate.
        if (!markerName.match(text.text).hasMatch())
            continue;
        // Points into discs, so the list must not change while the pointer is in use. It stays
        // null when no plate contains the text's centre.
        const QRectF *nearest = nullptr;
        const auto distance = [&text](const QRectF &r) { return QLineF(r.center(), text.rect.center()).length(); };
        for (const QRectF &disc : discs) {
            if (disc.contains(text.rect.center()) && (!nearest || distance(disc) < distance(*nearest)))
                nearest = &disc;
        }
        if (!nearest)
            continue;
        // A repeated name is reported before the insertion, because insert() replaces the earlier
        // position and the double would no longer be visible in the map.
        if (plates.contains(text.text))
            screen.differ(QStringLiteral("graph marker %1 drawn twice").arg(text.text));
        plates.insert(text.text, nearest->center());
    }
    // A plate on a locked unit would reveal frequencies and gains. Nothing further down applies
    // then, as the lack of plates is correct and must not be taken for selected markers.
    if (oracle.locked()) {
        screen.expect(QStringLiteral("graph markers of a locked unit"), QString::number(plates.size()),
                      QStringLiteral("0"));
        return;
    }
    struct Marker {
        QString name;
        QPointF at;
        int hz;
    };
    // The order matters: index 0 to 30 are the bands, 31 is the high-pass and 32 the low-pass. The
    // selected marker is looked up in this list by index further down. Gains are turned into dB
    // here, 630 becoming (630 - 600) / 10 = 3.0.
    QList<Marker> markers;
    for (int b = 0; b < 31; ++b)
        markers.append({QString::number(b + 1),
                        markerCentre(out.bands[b].frequency, (out.bands[b].gain - 600) / 10.0, graph->size(), false),
                        out.bands[b].frequency});
    markers.append({QStringLiteral("H"), markerCentre(out.crossover.hpFrequency, -6, graph->size(), true),
                    out.crossover.hpFrequency});
    markers.append({QStringLiteral("L"), markerCentre(out.crossover.lpFrequency, -9, graph->size(), true),
                    out.crossover.lpFrequency});
    // Markers without a plate are gathered rather than reported at once, since one of them may
    // rightly be the selected marker.
    QStringList unplated;
    for (const Marker &marker : markers) {
        if (!plates.contains(marker.name)) {
            unplated << marker.name;
            continue;
        }
        const QPointF at = plates.value(marker.name);
        // Two pixels of deviation are allowed in either direction, which leaves room for rounding
        // in the painting.
        if (std::abs(at.x() - marker.at.x()) > 2 || std::abs(at.y() - marker.at.y()) > 2)
            screen.differ(QStringLiteral("graph marker %1 (%2 Hz) at %3,%4, not %5,%6 in a graph of %7x%8")
                              .arg(marker.name)
                              .arg(marker.hz)
                              .arg(at.x())
                              .arg(at.y())
                              .arg(marker.at.x())
                              .arg(marker.at.y())
                              .arg(graph->width())
                              .arg(graph->height()));
    }
    screen.expect(QStringLiteral("graph markers"), QString::number(plates.size()),
                  QString::number(markers.size() - unplated.size()));
    // With a known selection, the one name without a plate has to be that marker; a second missing
    // plate makes the joined text differ. When the selection is not known, a single missing plate
    // is accepted, whichever it is.
    if (oracle.program.selectedMarker)
        screen.expect(QStringLiteral("graph selected marker"), unplated.join(QLatin1Char(' ')),
                      markers.value(*oracle.program.selectedMarker).name);
    else if (unplated.size() > 1)
        screen.differ(QStringLiteral("graph markers without a plate: ") + unplated.join(QLatin1Char(' ')));
    // The read-out can be tied to a marker only if exactly one lacks its plate. With none or
    // several there is no telling whose values should be shown.
    if (unplated.size() != 1)
        return;
    // The selected marker's values, in the graph's words.
    const QString selected = unplated.first();
    QString values;
    if (selected == QLatin1String("H") || selected == QLatin1String("L")) {
        const bool high = selected == QLatin1String("H");
        const int slope = high ? out.crossover.hpSlope : out.crossover.lpSlope;
        // A slope of 8 means that the filter is off, so the read-out gives that word in place of
        // the frequency.
        values = slope == 8 ? oracle.say({"关闭", "OFF"})
                            : Oracle::hz(high ? out.crossover.hpFrequency : out.crossover.lpFrequency);
    } else {
        // The name is a band number here, as H and L went the other way, so toInt() gives 1 to 31
        // and the index stays in range.
        const EqBand &band = out.bands[selected.toInt() - 1];
        values = Oracle::hz(band.frequency) + QStringLiteral("  ") + Oracle::q(band.bandwidth) + QStringLiteral("Q  ") +
                 Oracle::eqGain(band.gain) + QStringLiteral("dB");
    }
    QStringList shownValues;
    for (const PaintedItem &text : texts) {
        // Any text with "Hz" counts as a read-out, so a stale second one is caught. The equality
        // test is still needed for a filter that is off, whose expected text has no "Hz" in it.
        if (text.text.contains(QLatin1String("Hz")) || text.text == values)
            shownValues << text.text;
    }
    // No plate and no read-out means that the marker is missing from the graph altogether, which
    // deserves its own message instead of a comparison with an empty text.
    if (shownValues.isEmpty())
        screen.differ(
            QStringLiteral("graph marker %1 is drawn neither as a plate nor as the selected one").arg(selected));
    else
        screen.expect(QStringLiteral("graph read-out of marker ") + selected, shownValues.join(QStringLiteral(" | ")),
                      values);
}

void legendRows(Screen &screen, const Oracle &oracle)
{
    QWidget *legend = screen.find(QStringLiteral("Channel_LineDlg"));
    if (!legend)
        return;
    screen.expect(QStringLiteral("current channel label"),
                  screen.text(screen.find(QStringLiteral("Label_CurCHName"), legend)),
                  oracle.say({"当前通道：CH-", "Current channel: CH-"}) + QString::number(oracle.current() + 1));
    const QList<QWidget *> buttons = legend->findChildren<QWidget *>();
    int o = 0;
    for (QWidget *button : buttons) {
        // The class is matched by its run-time name, so its header is not needed. Other children
        // of the legend are passed over without advancing o, which keeps o equal to the output's
        // index.
        if (!button->inherits("LineButton"))
            continue;
        const QString name = QStringLiteral("CH-%1").arg(o + 1);
        screen.expect(QStringLiteral("legend ") + name, screen.text(button), name);
        const QList<PaintedItem> text = paintedBy(screen.painted, button, PaintedItem::Text);
        const QString hover = QStringLiteral("#3798f2");
        // An entry painted in the hover colour says nothing about its state, so its colour is not
        // compared. Otherwise it has its curve's colour when switched on and grey when off.
        if (!text.isEmpty() && text.first().pen.name() != hover)
            screen.expect(QStringLiteral("legend ") + name + QStringLiteral(" colour"), text.first().pen.name(),
                          oracle.program.curveOverlay[o] ? QString::fromLatin1(outputColours[o])
                                                         : QStringLiteral("#9aa3b3"));
        ++o;
    }
    screen.expect(QStringLiteral("legend entries"), QString::number(o), QStringLiteral("8"));
}

void crossoverRows(Screen &screen, const Oracle &oracle)
{
    // The filters are compared as shownOutput gives them, while graphRows takes its filter markers
    // from the live data, having returned early for a locked unit.
    const Crossover x = oracle.shownOutput(oracle.current()).crossover;
    // One row per filter lets the same code serve both: the prefix fills in the object names, so
    // "Hi" gives QSP_HiFreq, QCOM_HiOct and QCOM_HiType. A filter counts as off at the end of its
    // range, 20 Hz for the high-pass and 20000 Hz for the low-pass, where it cuts nothing from the
    // band.
    const struct {
        const char *prefix;
        int frequency;
        int type;
        int slope;
        bool off;
    } filters[] = {{"Hi", x.hpFrequency, x.hpType, x.hpSlope, x.hpFrequency == 20},
                   {"Lo", x.lpFrequency, x.lpType, x.lpSlope, x.lpFrequency == 20000}};
    for (const auto &filter : filters) {
        const QString prefix = QLatin1String(filter.prefix);
        const QString what = prefix == QLatin1String("Hi") ? QStringLiteral("high-pass ") : QStringLiteral("low-pass ");
        screen.expect(what + QStringLiteral("frequency"),
                      screen.text(screen.find(QStringLiteral("QSP_%1Freq").arg(prefix))), Oracle::hz(filter.frequency));
        screen.expect(what + QStringLiteral("slope"),
                      screen.text(screen.find(QStringLiteral("QCOM_%1Oct").arg(prefix))), oracle.slope(filter.slope));
        QWidget *type = screen.find(QStringLiteral("QCOM_%1Type").arg(prefix));
        // A 6 dB/oct filter has no type.
        screen.expect(what + QStringLiteral("type"), screen.text(type),
                      filter.slope == 0 ? oracle.say({"空", "Null"}) : oracle.filterType(filter.type));
        // The type box has to be disabled at slope 0, not merely show the empty entry, so that no
        // type can be picked there.
        if (type)
            screen.expect(what + QStringLiteral("type open"), type->isEnabled(), filter.slope != 0);
        expectFace(screen, what + QStringLiteral("switch"), screen.find(QStringLiteral("QB_%1Freq_switch").arg(prefix)),
                   faces("Public/EQ/HLPFreq_Open", "Public/EQ/HLPFreq_Open", "Public/EQ/HLPFreq_Close"), filter.off);
    }
}

void gainPhaseRows(Screen &screen, const Oracle &oracle)
{
    QWidget *form = screen.find(QStringLiteral("PhaseGainForm"));
    if (!form)
        return;
    const int c = oracle.current();
    // Gain and phase are compared with the live output even when the unit is locked, in contrast
    // to delayRows, which then expects zero.
    const OutputData &out = oracle.unit.live.outputs[c];
    screen.expect(QStringLiteral("gain panel channel"),
                  screen.text(screen.find(QStringLiteral("Label_CurCHName"), form)),
                  QStringLiteral("CH-%1").arg(c + 1));
    // A subwoofer's volume is not labelled in dB. The same subwoofer() answer goes to knobGain
    // below, so the title and the number have to switch together when the output's type changes.
    screen.expect(QStringLiteral("gain title"), screen.text(screen.find(QStringLiteral("label_Gain_Title"), form)),
                  oracle.subwoofer(c) ? oracle.say({"音量", "Vol"}) : oracle.say({"音量(dB)", "Vol(dB)"}));
    screen.expect(QStringLiteral("gain"), screen.text(screen.find(QStringLiteral("QSP_CH_Gain"), form)),
                  Oracle::knobGain(out.gain, oracle.subwoofer(c)));
    const bool inverted = out.phase != 0;
    QWidget *phase = screen.find(QStringLiteral("QBtn_Phase"), form);
    screen.expect(QStringLiteral("phase"), screen.text(phase),
                  inverted ? oracle.say({"反-", "-"}) : oracle.say({"正+", "+"}));
    expectFace(screen, QStringLiteral("phase button"), phase,
               faces("Output/Phase_Normal", "Output/Phase_Focus", "Output/Phase_Sel"), inverted);
    // The picture has one image for each state and no focus variant, so the two lists are written
    // out instead of being built by faces().
    expectFace(screen, QStringLiteral("phase picture"), screen.find(QStringLiteral("QPhase_Pix"), form),
               {{skinImage("Output/BG_Phase_Normal")}, {skinImage("Output/BG_Phase_Sel")}}, inverted);
}

void delayRows(Screen &screen, const Oracle &oracle)
{
    QWidget *form = screen.find(QStringLiteral("DelayForm"));
    if (!form)
        return;
    // A locked unit shows a delay of 0 whatever it holds. The three fields and the slider are all
    // compared with this one sample count.
    const int samples = oracle.locked() ? 0 : oracle.unit.live.outputs[oracle.current()].delay;
    // The second argument selects the unit of the text: 4 is milliseconds, 5 centimetres and 6
    // inches.
    screen.expect(QStringLiteral("delay ms"), screen.text(screen.find(QStringLiteral("QSpin_MS_Delay"), form)),
                  Oracle::delay(samples, 4));
    screen.expect(QStringLiteral("delay cm"), screen.text(screen.find(QStringLiteral("label_CM_Delay"), form)),
                  Oracle::delay(samples, 5));
    screen.expect(QStringLiteral("delay inch"), screen.text(screen.find(QStringLiteral("label_INCH_Delay"), form)),
                  Oracle::delay(samples, 6));
    // The slider works in samples, not in one of the displayed units, so its value is compared
    // without conversion.
    if (auto *slider = screen.find<PixmapSlider>(QStringLiteral("QSlider_CH_Delay"), form))
        screen.expect(QStringLiteral("delay slider"), QString::number(slider->value()), QString::number(samples));
}

} // namespace

// Runs the groups one after another on the same captured screen. Each group looks up its own
// widgets and hands nothing to the next, so their order affects only the order of the reports.
void mainWindowRows(Screen &screen, const Oracle &oracle)
{
    windowRows(screen, oracle);
    unitRows(screen, oracle);
    tileRows(screen, oracle);
    speakerMapRows(screen, oracle);
    eqRows(screen, oracle);
    graphRows(screen, oracle);
    legendRows(screen, oracle);
    crossoverRows(screen, oracle);
    gainPhaseRows(screen, oracle);
    delayRows(screen, oracle);
}
