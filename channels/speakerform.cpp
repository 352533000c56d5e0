/*
 * Builds a map of speaker buttons and ties them to the eight outputs by speaker type. The
 * constructor creates a row A and a row B button for each type, then finds them again by object
 * name and files them in two lists. rebuildSpeakerMap reads the output types and gives each button
 * it shows a route, the output it stands for. Selection, delay-group highlighting, mute looks and
 * clicks then work from that route, so a rebuild has to come first.
 */
#include "speakerform.h"

#include "deviceimage.h"
#include "mutebutton.h"
#include "speakerplaces.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

namespace
{
// Type t sits at element t - 1 of the button lists. The places and strips tables together must
// hold each number from 1 to 31, because buildUi uses the button it looks up without a null check.
constexpr int typeCount = 31;
constexpr int iconSize = 34;

// Top-left corners of the two places of each type that stands directly on the form.
struct Place {
    int type;
    QPoint rowA;
    QPoint rowB;
};

// Row B lies further out than row A, or lower for types 22 to 24. Types 4 and 6 share their
// places, as do 10 and 12, and type 27 starts 6 pixels beyond the left edge on row B.
const Place places[] = {
    {1, {18, 20}, {0, 20}},       {2, {18, 40}, {0, 40}},       {3, {18, 60}, {0, 60}},
    {4, {18, 100}, {0, 100}},     {5, {18, 80}, {0, 80}},       {6, {18, 100}, {0, 100}},
    {7, {150, 20}, {170, 20}},    {8, {150, 40}, {170, 40}},    {9, {150, 60}, {170, 60}},
    {10, {150, 100}, {170, 100}}, {11, {150, 80}, {170, 80}},   {12, {150, 100}, {170, 100}},
    {13, {18, 140}, {0, 140}},    {14, {18, 180}, {0, 180}},    {15, {18, 220}, {0, 220}},
    {16, {150, 140}, {170, 140}}, {17, {150, 181}, {170, 181}}, {18, {150, 220}, {170, 220}},
    {22, {58, 225}, {58, 245}},   {23, {114, 225}, {114, 245}}, {24, {86, 225}, {86, 245}},
    {25, {18, 162}, {0, 162}},    {26, {150, 160}, {170, 160}}, {27, {12, 120}, {-6, 120}},
    {28, {155, 120}, {176, 120}}, {30, {18, 200}, {0, 200}},    {31, {150, 200}, {170, 200}},
};

// The centre types sit in pairs in strips; a strip is lower than its buttons and shows their upper part.
struct Strip {
    QRect rowA;
    QRect rowB;
    int firstType;
    int secondType;
};

const Strip strips[] = {
    {{70, 35, 72, 25}, {70, 6, 72, 25}, 19, 20},
    {{70, 160, 72, 31}, {70, 189, 72, 31}, 21, 29},
};

// This name is how buildUi finds what buildForm made: type 7 gives QBtn_CHDelay_7 on row A and
// QBtn_CHDelayB_7 on row B.
QString buttonName(int type, bool rowB)
{
    return (rowB ? QStringLiteral("QBtn_CHDelayB_") : QStringLiteral("QBtn_CHDelay_")) + QString::number(type);
}

MuteButton *newButton(QWidget *parent, int type, bool rowB)
{
    auto *button = new MuteButton(parent);
    button->setObjectName(buttonName(type, rowB));
    return button;
}

void addStrip(QWidget *form, const QRect &geometry, const Strip &strip, bool rowB)
{
    auto *holder = new QWidget(form);
    holder->setGeometry(geometry);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(newButton(holder, strip.firstType, rowB));
    row->addWidget(newButton(holder, strip.secondType, rowB));
}

// The index is not checked here, so callers pass 0 to 7 only.
bool isMuted(int output)
{
    return liveGroup.outputs[output].on == 0;
}

bool isOutput(int route)
{
    return route >= 0 && route < 8;
}
} // namespace

SpeakerForm::SpeakerForm(QWidget *parent) : QWidget(parent)
{
    // The buttons must exist before buildUi searches for them by name.
    buildForm();
    buildUi();
}

SpeakerForm::~SpeakerForm()
{
    // A form built later may have taken over the pointer, which must then stay as it is.
    if (speakerFormInstance == this)
        speakerFormInstance = nullptr;
}

void SpeakerForm::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SpeakerForm"));
    resize(210, 278);
    // The width is fixed at 210; only the height can give way, from 278 down to 200.
    setMinimumSize(210, 200);
    setMaximumSize(210, 278);
    for (const Place &place : places) {
        newButton(this, place.type, false)->move(place.rowA);
        newButton(this, place.type, true)->move(place.rowB);
    }
    for (const Strip &strip : strips) {
        addStrip(this, strip.rowA, strip, false);
        addStrip(this, strip.rowB, strip, true);
    }
}

void SpeakerForm::buildUi()
{
    speakerFormInstance = this;
    speakerButtonsA.clear();
    speakerButtonsB.clear();
    for (int t = 1; t <= typeCount; ++t) {
        // findChild searches all levels, which the strip buttons need: their parent is the holder,
        // not the form.
        speakerButtonsA.append(findChild<MuteButton *>(buttonName(t, false)));
        speakerButtonsB.append(findChild<MuteButton *>(buttonName(t, true)));
        connect(speakerButtonsA.last(), &MuteButton::mouseClicked, this, &SpeakerForm::DelayBtnClicked);
        connect(speakerButtonsB.last(), &MuteButton::mouseClicked, this, &SpeakerForm::DelayBtnClicked);
    }
    for (int t = 1; t <= typeCount; ++t) {
        for (MuteButton *button : {speakerButtonsA[t - 1], speakerButtonsB[t - 1]}) {
            button->setScaledSize(iconSize, iconSize);
            setSpeakerIcons(button, t);
        }
    }
}

// A type carried by two outputs or more shows the highest of them on row B and the next one below on row A.
void SpeakerForm::rebuildSpeakerMap()
{
    secondOutputs.clear();
    for (int j = 0; j < typeCount; ++j) {
        for (MuteButton *button : {speakerButtonsA[j], speakerButtonsB[j]}) {
            // Only look and visibility are reset; the old route stays until the loop below binds
            // the button again.
            button->setCheckedLook(false, false);
            button->hide();
        }
    }
    for (int i = 0; i < 8; ++i) {
        if (secondOutputs.contains(i))
            continue;
        const int type = sysData.speakerTypes[i];
        // Type 0 and numbers above 31 have no button, and would index outside the lists.
        if (type < 1 || type > typeCount)
            continue;
        // With type 3 on outputs 2, 5 and 7, this gives 7 each time: row A is bound to 2 and then
        // to 5, row B to 7, and output 7 is skipped when its own turn comes.
        const int second = secondOutputOfType(type);
        MuteButton *first = speakerButtonsA[type - 1];
        first->show();
        first->route = i;
        first->setCheckedLook(isMuted(i), false);
        if (second >= 0) {
            MuteButton *rowB = speakerButtonsB[type - 1];
            rowB->show();
            rowB->route = second;
            rowB->setCheckedLook(isMuted(second), false);
            secondOutputs.append(second);
        }
    }
    highlightDelayGroup();
}

// Hidden buttons keep their highlight until they are shown again by a rebuild, which callers follow with this.
void SpeakerForm::selectRoute(int route)
{
    for (int j = 0; j < typeCount; ++j) {
        for (MuteButton *button : {speakerButtonsA[j], speakerButtonsB[j]}) {
            if (button->route == route)
                button->setHighlighted(true);
            else if (!button->isHidden())
                button->setHighlighted(false);
        }
    }
    // This must follow the loop, which would otherwise switch the linked buttons off again.
    highlightDelayGroup();
}

void SpeakerForm::highlightDelayGroup()
{
    if (!isOutput(currentOutput))
        return;
    const int group = delayLinkIds[currentOutput];
    for (int i = 0; i < 8; ++i) {
        // The current output matches its own group, so its buttons light up too.
        if (delayLinkIds[i] != group)
            continue;
        for (int j = 0; j < typeCount; ++j) {
            for (MuteButton *button : {speakerButtonsA[j], speakerButtonsB[j]}) {
                if (button->route == i)
                    button->setHighlighted(true);
            }
        }
    }
}

void SpeakerForm::refreshMuteIcons()
{
    for (int j = 0; j < typeCount; ++j) {
        for (MuteButton *button : {speakerButtonsA[j], speakerButtonsB[j]}) {
            // A button that was never bound may hold a route outside 0 to 7, which isMuted must
            // not be given.
            if (isOutput(button->route))
                button->setCheckedLook(isMuted(button->route), false);
        }
    }
}

void SpeakerForm::DelayBtnClicked()
{
    // All buttons share this slot, so the sender tells which one was clicked; it is null when the
    // slot is called directly.
    const auto *button = qobject_cast<MuteButton *>(sender());
    if (!button || !isOutput(button->route))
        return;
    emit showDelayDlg(button->route);
}

// The car picture comes from the style sheet, which a plain QWidget subclass only draws when asked.
void SpeakerForm::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
