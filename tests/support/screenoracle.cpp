/*
 * Compares what the visible windows paint with what the unit's bytes and the program's state call
 * for, and returns each mismatch as a line of text. screenDifferences first lets pending layouts
 * run, then builds one Oracle for the whole check and one Screen for each visible window. The
 * Oracle methods turn raw codes into the expected texts, link groups and output numbers; the
 * Screen methods read the painted items taken when the Screen was built and append to the shared
 * list of differences. The row functions in knownWindows bring the two together, and the language
 * and clipping rows then run for every window checked. Pictures are compared by pixel likeness
 * against the skin's images, since a painted pixmap carries no name.
 */
#include "screenoracle.h"

#include "oracle.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTextCodec>
#include <algorithm>
#include <cmath>

namespace
{
// The windows the oracle knows, by class; a window not listed gets the language rows only.
struct WindowRows {
    const char *className;
    void (*rows)(Screen &, const Oracle &);
};

// Matched by exact class name in screenDifferences, so a window whose class is renamed silently
// falls back to the language and clipping rows until its entry here follows.
const WindowRows knownWindows[] = {
    {"VKR620", mainWindowRows},
    {"DelayDlg", channelDialogRows},
    {"AudioMix", mixingDialogRows},
    {"AudioSetDlg", mainSourceDialogRows},
    {"MCUPreset_Load_Save_Dlg", presetDialogRows},
    {"MixInputDlg", inputMixDialogRows},
    {"DelayOFFDlg", powerOffDialogRows},
};

// 346 m/s: sound at the program's 25 degrees; the full delay in inches is reckoned at 346.4.
constexpr double soundSpeed = 346.0;
constexpr double fullInchSpeed = 346.4;
// In samples: 384 / 48 samples per millisecond = 8 ms, the value delay() gives as 8.000.
constexpr int fullDelay = 384;
constexpr int samplesPerMs = 48;

// Type names, index = speaker type.
const Words typeNames[32] = {
    {"空", "Null"},
    {"前左高频", "FL-Treble"},
    {"前左中频", "FL-Midrange"},
    {"前左低频", "FL-Bass"},
    {"前左中高", "FL-M & T"},
    {"前左中低", "FL-Mid Bass"},
    {"前左全频", "FL-Full-range"},
    {"前右高频", "FR-Treble"},
    {"前右中频", "FR-Midrange"},
    {"前右低频", "FR-Bass"},
    {"前右中高", "FR-M & T"},
    {"前右中低", "FR-Mid Bass"},
    {"前右全频", "FR-Full-range"},
    {"后左高频", "RL-Treble"},
    {"后左低频", "RL-Bass"},
    {"后左全频", "RL-Full-range"},
    {"后右高频", "RR-Treble"},
    {"后右低频", "RR-Bass"},
    {"后右全频", "RR-Full-range"},
    {"前中置高频", "FC-Treble"},
    {"前中置中频", "FC-Midrange"},
    {"后中置高频", "RC-Treble"},
    {"左超低频", "L-SUBW"},
    {"右超低频", "R-SUBW"},
    {"超低频", "SUBW"},
    {"后左中频", "RL-Midrange"},
    {"后右中频", "RR-Midrange"},
    {"左环绕", "L-SURR"},
    {"右环绕", "R-SURR"},
    {"后中置中频", "RC-Midrange"},
    {"后左中低", "RL-Mid Bass"},
    {"后右中低", "RR-Mid Bass"},
};

// What a locked unit's editors show: a factory output. The factory types are 6, 12, 15, 18, 22, 23, none, none;
// the two subwoofers cross over at 21 and 50 Hz, 48 dB/oct, everything else is open.
OutputData factoryOutput(int c)
{
    static const uint16_t centres[31] = {20,   25,   32,   40,   50,   63,    80,    100,   125,  160,  200,
                                         250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                                         3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    // The braces zero the whole record first, so whatever is not set below reads as 0.
    OutputData out{};
    // 600 is the zero point of the gain codes: eqGain prints it as 0.0.
    for (int b = 0; b < 31; ++b)
        out.bands[b] = {centres[b], 600, 133, 0, 0};
    out.on = 1;
    out.eqMode = 0;
    const bool subwoofer = c == 4 || c == 5;
    // Subwoofer codes go in steps of 40 and the others in tenths of a dB around 600, so knobGain
    // reads 360 as 9 and 600 as 0.
    out.gain = subwoofer ? 360 : 600;
    // The 7 is a slope code: slope() gives 6 * (7 + 1) = 48 dB/Oct.
    out.crossover = subwoofer ? Crossover{21, 0, 7, 50, 0, 7} : Crossover{20, 0, 0, 20000, 0, 0};
    return out;
}

// The left/right partner types, the left one first.
const int partnerTypes[13][2] = {{1, 7},   {2, 8},   {3, 9},   {4, 10},  {5, 11},  {6, 12}, {13, 16},
                                 {14, 17}, {15, 18}, {22, 23}, {25, 26}, {27, 28}, {30, 31}};

// The places the delay groups are made of: front left, front right, rear left, rear right, front centre, rear
// centre, the left and right subwoofers, the single subwoofer.
const std::initializer_list<int> delayPlaces[8] = {{1, 2, 3, 4, 5, 6},    {7, 8, 9, 10, 11, 12}, {13, 25, 14, 15, 30},
                                                   {16, 26, 17, 18, 31}, {19, 20},              {21, 29},
                                                   {22, 23},             {24}};
// What each delay-group mode joins, group by group, each group a set of places (bit n for place n): front, rear,
// all (by side, the centres, the subwoofers), none, the two subwoofers of a pair.
constexpr unsigned place(int n)
{
    // One bit for each place lets a group be the OR of several: place(0) | place(2) is 5, front
    // left and rear left together.
    return 1u << n;
}
// Groups not listed are 0 and match no place, so the empty mode 3 leaves every output ungrouped.
// The first index is ProgramState::delayLinkMode, so the order of the rows must follow its codes.
const unsigned delayModes[5][4] = {{place(0), place(1), place(4)},
                                   {place(2), place(3), place(5)},
                                   {place(0) | place(2), place(1) | place(3), place(4) | place(5), place(6) | place(7)},
                                   {},
                                   {place(6)}};

template <typename List> bool listed(const List &list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Reads up to the first zero byte and never the field's last byte, so a 16-byte field gives at
// most 15 bytes of text. An empty field gives an empty name. The bytes are GBK, in which a Chinese
// character takes two of them, so the length counted here is not one of characters.
QString decodedName(const uint8_t *bytes, int size)
{
    int length = 0;
    while (length < size - 1 && bytes[length] != 0)
        ++length;
    return QTextCodec::codecForName("GBK")->toUnicode(reinterpret_cast<const char *>(bytes), length).trimmed();
}

// How alike two pictures are, 0..1: the share of pixels within a small tolerance, the reference scaled to the
// shown size first (the speaker map shows its icons smaller).
double likeness(const QImage &shown, QImage reference)
{
    // A picture that could not be loaded is like nothing; this also keeps the division at the end
    // away from a zero size.
    if (reference.isNull() || shown.isNull())
        return 0;
    // Scaling may hand back another pixel format, and the loop below reads the lines as 32-bit
    // pixels, hence the conversion. Both images must arrive in that same premultiplied format,
    // which picture() and referenceImage() see to.
    if (reference.size() != shown.size())
        reference = reference.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int alike = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            // The worst of the four channels decides, so a pixel that differs by 25 in blue alone
            // counts as different. With premultiplied colours, fully transparent pixels compare
            // equal whatever colour lay beneath.
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
            alike += d <= 24 ? 1 : 0;
        }
    }
    // In a 30 x 30 icon with 90 differing pixels this is 810 / 900 = 0.9, which picture() just
    // fails to accept, as it asks for more than 0.9.
    return double(alike) / (shown.width() * shown.height());
}

// Loads each image once and keeps it for the life of the process. A name that does not load is
// kept too, as a null image, and likeness() scores it 0.
QImage referenceImage(const QString &name)
{
    static QHash<QString, QImage> loaded;
    const auto found = loaded.constFind(name);
    if (found != loaded.constEnd())
        return *found;
    const QImage image = QImage(name).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    loaded.insert(name, image);
    return image;
}
} // namespace

// ---- Oracle

QString Oracle::say(const Words &words) const
{
    return QString::fromUtf8(english() ? words.english : words.chinese);
}

bool Oracle::locked() const
{
    return lockedImage(unit);
}

// The lock mark on a single output is enough to replace all eight records with factory ones, not
// just the marked one.
OutputData Oracle::shownOutput(int c) const
{
    return locked() ? factoryOutput(c) : unit.live.outputs[c];
}

QString Oracle::typeName(int type) const
{
    return type >= 0 && type < 32 ? say(typeNames[type]) : QString();
}

// Goes by speaker type, while factoryOutput goes by output number: there the outputs 4 and 5 are
// the ones of types 22 and 23.
bool Oracle::subwoofer(int c) const
{
    return type(c) == 22 || type(c) == 23 || type(c) == 24;
}

// Unlinked, every output is a group of its own. The link pairs each type with its partner type: from each output
// up, the first higher output of the partner type, four pairs at most, each taken left type first. It copies
// each pair the way chosen, and the output copied onto joins the group named after the one copied from.
int Oracle::eqGroup(int c) const
{
    // Group numbers are output numbers, so at the start each output is named after itself.
    int groups[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    if (!program.leftRightLinked)
        return groups[c];
    QList<QPair<int, int>> pairs; // left output, right output
    for (int low = 0; low < 8 && pairs.size() < 4; ++low) {
        // No type stands in more than one row of the table, so the search can stop at the first
        // row that holds the type, whether or not a partner output is found.
        for (const auto &partners : partnerTypes) {
            const bool left = type(low) == partners[0];
            if (!left && type(low) != partners[1])
                continue;
            const int partner = left ? partners[1] : partners[0];
            // Looking only upward finds a pair once, from its lower output. With repeated types an
            // output can still be in two pairs: for types 1, 7, 1 on outputs 0 to 2 the pairs are
            // (0, 1) and (2, 1).
            for (int high = low + 1; high < 8; ++high) {
                if (type(high) == partner) {
                    pairs.append(left ? qMakePair(low, high) : qMakePair(high, low));
                    break;
                }
            }
            break;
        }
    }
    // Pairs apply in the order found, and a later one overwrites. For the pairs (0, 1) and (2, 1),
    // direction 0 sets the group of output 1 to 0 and then to 2; direction 1 puts outputs 0 and 2
    // both into group 1.
    for (const auto &pair : pairs) {
        const bool leftward = program.linkDirection == 1;
        groups[leftward ? pair.first : pair.second] = leftward ? pair.second : pair.first;
    }
    return groups[c];
}

bool Oracle::eqLinkedToCurrent(int c) const
{
    return eqGroup(c) == eqGroup(current());
}

// The mode's group the output's place belongs to; -1 for an output the mode leaves alone.
int Oracle::delayGroup(int c) const
{
    const int mode = program.delayLinkMode;
    // The mode indexes delayModes, so anything outside its five rows must stop here.
    if (mode < 0 || mode > 4)
        return -1;
    for (int group = 0; group < 4; ++group) {
        for (int p = 0; p < 8; ++p) {
            // In mode 2 an output of type 1 (place 0) and one of type 13 (place 2) both give group
            // 0 and share their delay. Types 0, 27 and 28 stand in no place, so outputs of these
            // types are ungrouped in every mode.
            if ((delayModes[mode][group] & place(p)) && listed(delayPlaces[p], type(c)))
                return group;
        }
    }
    return -1;
}

bool Oracle::delayLinkedToCurrent(int c) const
{
    // The test for >= 0 matters: two ungrouped outputs both give -1 and would otherwise count as
    // linked. The current output is linked to itself even when it has no group.
    return c == current() || (delayGroup(c) >= 0 && delayGroup(c) == delayGroup(current()));
}

QList<int> Oracle::outputsOfType(int type) const
{
    QList<int> outputs;
    for (int c = 0; c < 8; ++c) {
        if (this->type(c) == type)
            outputs << c;
    }
    return outputs;
}

// Gives the output shown at a speaker place that has two rows, or -1 when the row is empty. A
// single output of the type goes to the first row. Of several, the last two are shown: for outputs
// 2, 5 and 7 row B shows 7 and the other row 5.
int Oracle::placeOutput(int type, bool rowB) const
{
    const QList<int> outputs = outputsOfType(type);
    if (outputs.isEmpty() || (rowB && outputs.size() < 2))
        return -1;
    if (rowB)
        return outputs.last();
    return outputs.size() == 1 ? outputs.first() : outputs.at(outputs.size() - 2);
}

// Presets count from 1, and the number must be 1 to 6, as it indexes the array unchecked.
QString Oracle::presetName(int preset) const
{
    const QByteArray &field = program.presetNames[preset - 1];
    return decodedName(reinterpret_cast<const uint8_t *>(field.constData()), field.size());
}

// The stored preset's name when the set is one, else the set's own; "Custom" and no name read as custom.
QString Oracle::effectName() const
{
    const int preset = program.currentPreset;
    // Outside 1 to 6 the live set belongs to no stored preset, as after an edit, which sets the
    // number to 0; its own 16-byte name field then counts.
    QString name = preset >= 1 && preset <= 6 ? presetName(preset) : decodedName(unit.live.name, 16);
    if (name.isEmpty() || name == QLatin1String("Custom"))
        name = say({"自定义", "Custom"});
    return say({"当前音效：", "Now sound effects: "}) + name;
}

QString Oracle::eqGain(int code)
{
    const int tenths = code - 600;
    // The sign is put on separately, because the whole part of a small cut is 0 and would lose it:
    // 595 gives -5 tenths and reads "-0.5".
    return QStringLiteral("%1%2.%3")
        .arg(tenths < 0 ? QStringLiteral("-") : QString())
        .arg(std::abs(tenths) / 10)
        .arg(std::abs(tenths) % 10);
}

QString Oracle::q(int bandwidth)
{
    // A code is a bandwidth in hundredths of an octave, starting at 0.05; codes beyond the range
    // count as its nearest end. Code 295 is 3.00 octaves, so the factor is 8 and Q = sqrt(8) / 7,
    // shown as "0.404".
    const double octaves = 0.05 + 0.01 * std::clamp(bandwidth, 0, 295);
    const double factor = std::pow(2.0, octaves);
    return QString::number(std::sqrt(factor) / (factor - 1), 'f', 3);
}

QString Oracle::hz(int frequency)
{
    return QString::number(frequency) + QStringLiteral("Hz");
}

QString Oracle::knobGain(int code, bool subwoofer)
{
    // The division comes before the subtraction, so the knob rounds down to the whole dB also
    // below zero: 595 gives 59 - 60 = -1, and 605 gives 0.
    return QString::number(subwoofer ? code / 40 : code / 10 - 60);
}

// Unlike eqGain it drops a zero fraction and adds the unit: 600 reads "0dB" and 595 "-0.5dB". A
// subwoofer shows the bare step number, so 360 reads "9".
QString Oracle::tileGain(int code, bool subwoofer)
{
    if (subwoofer)
        return QString::number(code / 40);
    const int tenths = code - 600;
    const QString sign = tenths < 0 ? QStringLiteral("-") : QString();
    const int whole = std::abs(tenths) / 10;
    const int fraction = std::abs(tenths) % 10;
    return sign + QString::number(whole) + (fraction ? QStringLiteral(".%1").arg(fraction) : QString()) +
           QStringLiteral("dB");
}

// The unit codes are those of ProgramState::delayUnit; an unknown one gives an empty text. 100
// samples read "2.083" in milliseconds, "72" in centimetres and "28" in inches.
QString Oracle::delay(int samples, int unit, bool fullInch)
{
    const bool full = samples == fullDelay;
    switch (unit) {
    case 4: {
        // Thousandths of a millisecond, rounded half up.
        const int thousandths = full ? 8000 : (2 * samples * 1000 + samplesPerMs) / (2 * samplesPerMs);
        // The fraction is padded to three digits: 3 samples are 62.5 thousandths, rounded up to
        // 63, and must read "0.063", not "0.63".
        return QStringLiteral("%1.%2").arg(thousandths / 1000).arg(thousandths % 1000, 3, 10, QLatin1Char('0'));
    }
    case 5: {
        const double cm = samples * soundSpeed * 100 / (samplesPerMs * 1000.0);
        return QString::number(int(std::floor(cm + 0.5)));
    }
    case 6: {
        // The flag has an effect only at exactly 384 samples; every shorter delay is reckoned at
        // the normal speed.
        const double speed = full && fullInch ? fullInchSpeed : soundSpeed;
        const double inch = samples * speed * 39.3696 / (samplesPerMs * 1000.0);
        return QString::number(int(std::floor(inch + 0.5)));
    }
    default:
        return QString();
    }
}

QString Oracle::slope(int code) const
{
    if (code == 8)
        return say({"关闭", "OFF"});
    // Each step adds 6 dB per octave, so code 3 reads "24dB/Oct". An unknown code gives an empty
    // text, which expect() then reports against whatever is shown.
    return code >= 0 && code < 8 ? QStringLiteral("%1dB/Oct").arg(6 * (code + 1)) : QString();
}

QString Oracle::filterType(int code) const
{
    static const Words types[3] = {{"宁克-锐", "Link-Ril"}, {"巴特沃斯", "Butter-W"}, {"贝塞尔", "Bessel"}};
    return code >= 0 && code < 3 ? say(types[code]) : QString();
}

QString Oracle::unitName(int unit) const
{
    static const Words units[3] = {{"毫秒", "ms"}, {"厘米", "cm"}, {"英寸", "inch"}};
    return unit >= 4 && unit <= 6 ? say(units[unit - 4]) : QString();
}

QString Oracle::mainSource(int code) const
{
    // Codes other than 2 and 3 read as high level here, whereas auxSource reads its unknown codes,
    // 255 among them, as off.
    return code == 2 ? say({"蓝牙", "Bluetooth"}) : code == 3 ? say({"低电平", "AUX"}) : say({"高电平", "Hi.Level"});
}

QString Oracle::auxSource(int code) const
{
    switch (code) {
    case 1:
        return say({"高电平", "Hi.Level"});
    case 2:
        return say({"蓝牙", "Bluetooth"});
    case 3:
        return say({"低电平", "AUX"});
    default:
        return say({"关闭", "OFF"});
    }
}

// ---- Screen

Screen::Screen(QWidget *window, QStringList &differences)
    : window(window), painted(paintedItems(window)), differences(differences),
      windowName(QLatin1String(window->metaObject()->className()))
{
}

void Screen::differ(const QString &line)
{
    differences << windowName + QStringLiteral(": ") + line;
}

void Screen::expect(const QString &what, const QString &shown, const QString &expected)
{
    if (shown != expected)
        differ(QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(what, shown, expected));
}

void Screen::expect(const QString &what, bool shown, bool expected)
{
    if (shown != expected)
        differ(QStringLiteral("%1: %2").arg(what, shown ? QStringLiteral("yes, expected no")
                                                        : QStringLiteral("no, expected yes")));
}

bool Screen::shown(const QWidget *widget)
{
    return widget && widget->isVisible();
}

QString Screen::text(const QWidget *widget) const
{
    if (!widget)
        return QString();
    // Spin boxes and editable combo boxes leave the text to an inner line edit, a widget of its
    // own, so it would not be found among the items painted on the box itself. Their value is
    // therefore asked for directly.
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->lineEdit() ? combo->lineEdit()->text() : combo->currentText();
    return texts(widget).join(QLatin1Char('\n'));
}

// A widget paints a text in runs (one per script, say): runs on one baseline make one line. What a picture
// painted later covers is not shown.
QStringList Screen::texts(const QWidget *widget) const
{
    QList<PaintedItem> runs;
    for (const PaintedItem &item : painted) {
        if (item.device != widget)
            continue;
        // A picture drops all the text painted before it on this widget, wherever either of them
        // lies.
        if (item.kind == PaintedItem::Picture)
            runs.clear();
        else if (item.kind == PaintedItem::Text)
            runs << item;
    }
    QStringList lines;
    qreal baseline = -1e9;
    for (const PaintedItem &run : runs) {
        // Each run is compared with the one before it, with half a pixel of play: baselines 20.0
        // and 20.3 make one line, 20 and 34 make two.
        if (lines.isEmpty() || std::abs(run.baseline.y() - baseline) > 0.5)
            lines << run.text;
        else
            lines.last() += run.text;
        baseline = run.baseline.y();
    }
    return lines;
}

QString Screen::picture(const QWidget *widget, const QStringList &candidates) const
{
    const QList<PaintedItem> pictures = paintedBy(painted, widget, PaintedItem::Picture);
    if (pictures.isEmpty())
        return QStringLiteral("no picture");
    // The picture painted last lies on top.
    const QPixmap &pixmap = pictures.last().picture;
    static QHash<QString, double> known; // by picture and candidate: pictures are shared and painted again
    const QImage shown = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QString best = QStringLiteral("another picture");
    // Only a likeness above 0.9 names a candidate. Among those the best wins, and on a tie the one
    // listed first, since a later one has to be strictly better.
    double bestLikeness = 0.9;
    for (const QString &name : candidates) {
        // The cache key follows the pixmap's contents, so a repeated paint of the same pixmap
        // skips the pixel comparison, while a changed one is compared anew.
        const QString key = QString::number(pixmap.cacheKey()) + QLatin1Char('|') + name;
        auto found = known.find(key);
        if (found == known.end())
            found = known.insert(key, likeness(shown, referenceImage(name)));
        if (*found > bestLikeness) {
            bestLikeness = *found;
            best = name;
        }
    }
    return best;
}

void Screen::expectPicture(const QString &what, const QWidget *widget, const QStringList &expected,
                           const QStringList &others)
{
    // The pictures of the other states compete as well: without them a wrong but similar picture
    // could pass as the expected one, and the report could not name it. The expected list must not
    // be empty, as its first entry goes into the message.
    const QString shown = picture(widget, expected + others);
    if (!expected.contains(shown))
        differ(QStringLiteral("%1 paints %2, not %3")
                   .arg(what, shown.section(QLatin1Char('/'), -1), expected.first().section(QLatin1Char('/'), -1)));
}

// ---- pictures

namespace
{
// The icon sets of the speaker maps and the types that show each.
const struct {
    const char *set;
    std::initializer_list<int> types;
} iconSets[] = {
    {"Sound/Left/L_Hight", {1, 4, 13}},
    {"Sound/Left/L_Gen", {2, 3, 5, 6, 14, 15, 25, 27, 30}},
    {"Sound/Right/R_Hight", {7, 10, 16}},
    {"Sound/Right/R_Gen", {8, 9, 11, 12, 17, 18, 26, 28, 31}},
    {"Sound/Center/C_Hight", {19}},
    {"Sound/Center/C_Gen", {20}},
    {"Sound/Center/R_Hight", {21}},
    {"Sound/Center/RC_Gen", {29}},
    {"Sound/Pass/L_Pass", {22}},
    {"Sound/Pass/R_Pass", {23}},
    {"Sound/Pass/Pass", {24}},
};

const char *iconSetOf(int type)
{
    for (const auto &icons : iconSets) {
        if (std::find(icons.types.begin(), icons.types.end(), type) != icons.types.end())
            return icons.set;
    }
    return nullptr;
}
} // namespace

QString skinImage(const char *name)
{
    return QStringLiteral(":/Theme/Default/") + QLatin1String(name);
}

Faces faces(const char *off, const char *offHover, const char *on, const char *onHover)
{
    // A button can be painted in its plain or its hover face, and either is right. Some have no
    // hover face when on; a null onHover leaves that list with one entry.
    Faces f{{skinImage(off), skinImage(offHover)}, {skinImage(on)}};
    if (onHover)
        f.on << skinImage(onHover);
    return f;
}

void expectFace(Screen &screen, const QString &what, const QWidget *button, const Faces &f, bool on)
{
    if (button)
        screen.expectPicture(what, button, on ? f.on : f.off, on ? f.off : f.on);
}

void expectSpeaker(Screen &screen, const Oracle &oracle, const QString &what, const QWidget *button, int type,
                   int output)
{
    const char *icons = iconSetOf(type);
    // Comes before the icon check, so that a place without a button is not reported for a type
    // without icons.
    if (!button)
        return;
    if (!icons) {
        screen.differ(what + QStringLiteral(": speaker type %1 has no icon set").arg(type));
        return;
    }
    const QString base = skinImage(icons);
    // Taken from the unit's own record, not from shownOutput, whose factory record is always on
    // and would hide the mute of a locked unit.
    const bool muted = oracle.unit.live.outputs[output].on == 0;
    QStringList expected;
    // A selected speaker has one face for each mute state; an unselected one may also be painted
    // in its focus face, so two are accepted.
    if (oracle.delayLinkedToCurrent(output))
        expected << (muted ? QStringLiteral("_Sel_Mute") : QStringLiteral("_Sel"));
    else if (muted)
        expected << QStringLiteral("_Normal_Mute") << QStringLiteral("_Focus_Mute");
    else
        expected << QStringLiteral("_Normal") << QStringLiteral("_Focus");
    QStringList others;
    for (const char *suffix : {"_Normal", "_Focus", "_Sel", "_Normal_Mute", "_Focus_Mute", "_Sel_Mute"}) {
        if (!expected.contains(QLatin1String(suffix)))
            others << base + QLatin1String(suffix);
    }
    // The path goes in front only now, because the loop above compares bare suffixes.
    for (QString &name : expected)
        name.prepend(base);
    screen.expectPicture(what + QStringLiteral(" (CH-%1)").arg(output + 1), button, expected, others);
}

// ---- the check

bool lockedImage(const UnitImage &unit)
{
    // One marked output locks the whole unit, so the first mark found settles it.
    for (const OutputData &out : unit.live.outputs) {
        if (out.lockBlock[0] == '!')
            return true;
    }
    return false;
}

QStringList screenDifferences(const UnitImage &unit, const ProgramState &program)
{
    const Oracle oracle(unit, program);
    QStringList differences;
    // What the user sees is laid out: texts set by the last step have their room once the layouts have run, each
    // round passing the request one level up.
    for (int round = 0; round < 12; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const QString className = QLatin1String(window->metaObject()->className());
        // Hidden windows show the user nothing, and popups and tool tips are not windows with rows
        // of their own.
        if (!window->isVisible() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        // Must come after the layout rounds above, because building the Screen takes what is
        // painted.
        Screen screen(window, differences);
        for (const WindowRows &rows : knownWindows) {
            if (className == QLatin1String(rows.className))
                rows.rows(screen, oracle);
        }
        languageRows(screen, oracle);
        clippedRows(screen);
    }
    return differences;
}
