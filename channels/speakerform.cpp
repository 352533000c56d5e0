#include "speakerform.h"

#include "deviceimage.h"
#include "mutebutton.h"
#include "skinfolders.h"
#include "speakertypes.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

namespace
{
constexpr int typeCount = 31;
constexpr int iconSize = 34;

// Top-left corners of the two places of each type that stands directly on the form.
struct Place {
    int type;
    QPoint rowA;
    QPoint rowB;
};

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

// Folder and prefix of the icon set of each speakerPlaceTable list.
struct IconSet {
    const char *folder;
    const char *prefix;
};

const IconSet iconSets[11] = {
    {"Sound/Left/", "L_Hight"},   {"Sound/Left/", "L_Gen"},    {"Sound/Right/", "R_Hight"},  {"Sound/Right/", "R_Gen"},
    {"Sound/Center/", "C_Hight"}, {"Sound/Center/", "C_Gen"},  {"Sound/Pass/", "L_Pass"},    {"Sound/Pass/", "R_Pass"},
    {"Sound/Pass/", "Pass"},      {"Sound/Center/", "RC_Gen"}, {"Sound/Center/", "R_Hight"},
};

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
    buildForm();
    buildUi();
}

SpeakerForm::~SpeakerForm()
{
    if (speakerFormInstance == this)
        speakerFormInstance = nullptr;
}

void SpeakerForm::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SpeakerForm"));
    resize(210, 278);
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
        speakerButtonsA.append(findChild<MuteButton *>(buttonName(t, false)));
        speakerButtonsB.append(findChild<MuteButton *>(buttonName(t, true)));
        connect(speakerButtonsA.last(), &MuteButton::mouseClicked, this, &SpeakerForm::DelayBtnClicked);
        connect(speakerButtonsB.last(), &MuteButton::mouseClicked, this, &SpeakerForm::DelayBtnClicked);
    }
    for (int group = 0; group < 11; ++group) {
        const QString base = skinRoot + QLatin1String(iconSets[group].folder) + QLatin1String(iconSets[group].prefix);
        const SpeakerTypeList &types = speakerPlaceTable[group];
        for (int i = 0; i < types.count; ++i) {
            for (MuteButton *button : {speakerButtonsA[types.types[i] - 1], speakerButtonsB[types.types[i] - 1]}) {
                button->setScaledSize(iconSize, iconSize);
                button->setPixmaps(base + QStringLiteral("_Normal"), base + QStringLiteral("_Focus"),
                                   base + QStringLiteral("_Sel"), base + QStringLiteral("_Normal_Mute"),
                                   base + QStringLiteral("_Focus_Mute"), base + QStringLiteral("_Sel_Mute"));
            }
        }
    }
}

// A type carried by two outputs or more shows the highest of them on row B and the next one below on row A.
void SpeakerForm::rebuildSpeakerMap()
{
    secondOutputs.clear();
    for (int j = 0; j < typeCount; ++j) {
        for (MuteButton *button : {speakerButtonsA[j], speakerButtonsB[j]}) {
            button->setCheckedLook(false, false);
            button->hide();
        }
    }
    for (int i = 0; i < 8; ++i) {
        if (secondOutputs.contains(i))
            continue;
        const int type = sysData.speakerTypes[i];
        if (type < 1 || type > typeCount)
            continue;
        int second = -1;
        int sharing = 0;
        for (int c = 0; c < 8; ++c) {
            if (sysData.speakerTypes[c] == type) {
                ++sharing;
                second = c;
            }
        }
        MuteButton *first = speakerButtonsA[type - 1];
        first->show();
        first->route = i;
        first->setCheckedLook(isMuted(i), false);
        if (sharing >= 2) {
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
    highlightDelayGroup();
}

void SpeakerForm::highlightDelayGroup()
{
    if (!isOutput(currentOutput))
        return;
    const int group = delayLinkIds[currentOutput];
    for (int i = 0; i < 8; ++i) {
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
            if (isOutput(button->route))
                button->setCheckedLook(isMuted(button->route), false);
        }
    }
}

void SpeakerForm::DelayBtnClicked()
{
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
