/*
 * Builds the fixed widgets of the channel-settings dialog from coordinate tables. setupUi makes
 * the single widgets first, then two buttons and two delay fields for each speaker type, fills in
 * the texts and connects the slots by name at the end. Most types take free positions from one
 * table; the four centre types come from row tables, where two widgets share a horizontal layout.
 * Object names are composed from the row and the type number, so the helpers that make a widget
 * also decide how it is found later.
 */
#include "delaydlgform.h"

#include "comboxbtn.h"
#include "mutebutton.h"
#include "numspin.h"
#include "skinnedbutton.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
// A speaker type with its two places on the car; the centre types (19, 20, 21, 29) sit in the rows below.
struct Place {
    int type;
    QPoint buttonA;
    QPoint buttonB;
    QPoint spinA;
    QPoint spinB;
};

// Row A lies nearer the middle than row B: type 1 has its A button at x 260 and B at 157, type 7
// has A at 527 and B at 620. Types 22 to 24 stack the two instead, A at y 500 and B at 570.
// Entries are looked up by type, but the buttons are created in the order of this table.
const Place places[] = {
    {1, {260, 110}, {157, 110}, {220, 120}, {116, 120}},  {2, {260, 150}, {157, 150}, {220, 160}, {116, 160}},
    {3, {260, 190}, {157, 190}, {220, 200}, {116, 200}},  {4, {260, 270}, {157, 270}, {220, 280}, {116, 280}},
    {5, {260, 230}, {157, 230}, {220, 240}, {116, 240}},  {6, {260, 270}, {157, 270}, {220, 280}, {116, 280}},
    {7, {527, 110}, {620, 110}, {578, 120}, {667, 120}},  {8, {527, 150}, {620, 150}, {578, 160}, {667, 160}},
    {9, {527, 190}, {620, 190}, {578, 200}, {667, 200}},  {10, {527, 270}, {620, 270}, {578, 280}, {667, 280}},
    {11, {527, 230}, {620, 230}, {578, 240}, {667, 240}}, {12, {527, 270}, {620, 270}, {578, 280}, {667, 280}},
    {13, {260, 340}, {157, 340}, {220, 352}, {117, 352}}, {14, {260, 413}, {157, 413}, {220, 425}, {117, 425}},
    {15, {260, 492}, {157, 492}, {220, 504}, {117, 504}}, {16, {527, 340}, {620, 340}, {578, 352}, {667, 352}},
    {17, {527, 413}, {620, 413}, {578, 425}, {667, 425}}, {18, {527, 492}, {620, 492}, {578, 504}, {667, 504}},
    {22, {332, 500}, {332, 570}, {332, 550}, {332, 620}}, {23, {463, 500}, {463, 570}, {465, 550}, {465, 620}},
    {24, {400, 500}, {400, 570}, {402, 550}, {402, 620}}, {25, {260, 375}, {157, 375}, {220, 387}, {117, 387}},
    {26, {527, 375}, {620, 375}, {578, 387}, {667, 387}}, {27, {210, 300}, {110, 300}, {167, 310}, {67, 310}},
    {28, {583, 300}, {686, 300}, {635, 310}, {739, 310}}, {30, {260, 452}, {157, 452}, {220, 464}, {117, 464}},
    {31, {527, 452}, {620, 452}, {578, 464}, {667, 464}},
};

// The rear fields stand closer together than the front ones and are smaller.
bool smallPlace(int type)
{
    return (type >= 13 && type <= 18) || type == 25 || type == 26 || type == 30 || type == 31;
}

// A horizontal row of two centre widgets; -1 spacing keeps the style's default.
struct CentreRow {
    const char *name;
    QRect geometry;
    int leftMargin;
    int spacing;
    bool rowB;
    int firstType;
    int secondType;
};

// The rows are mirrored between front and rear: for types 19 and 20 row B is the upper one (y 67
// against 133), for 21 and 29 the lower one (y 420 against 352). The field rows below follow the
// same pattern.
const CentreRow buttonRows[] = {
    {"layoutWidget_7", {345, 133, 151, 51}, 0, -1, false, 19, 20},
    {"layoutWidget_6", {343, 67, 151, 51}, 0, -1, true, 19, 20},
    {"layoutWidget_5", {342, 352, 151, 51}, 5, -1, false, 21, 29},
    {"layoutWidget_4", {342, 420, 151, 51}, 5, -1, true, 21, 29},
};

const CentreRow spinRows[] = {
    {"layoutWidget_3", {353, 113, 131, 20}, 6, 6, false, 19, 20},
    {"layoutWidget_2", {353, 50, 131, 20}, 6, -1, true, 19, 20},
    {"layoutWidget", {352, 400, 131, 20}, 5, -1, false, 21, 29},
    {"layoutWidget_8", {352, 470, 131, 20}, 5, -1, true, 21, 29},
};

// The order in which the delay fields are created: negative numbers are row B.
const int spinOrder[62] = {7,   -18, 23,  22,  21,  29,  6,  -11, 17,  28,  30,  -1,  26,  -13, -14, 27,
                           25,  -16, -19, -20, 15,  19,  20, 14,  -31, -26, 31,  -27, 13,  11,  -10, 2,
                           18,  -9,  -2,  16,  -22, -8,  -4, -17, -6,  5,   -30, 8,   -23, 1,   -25, 10,
                           -15, 12,  3,   -28, -3,  -24, -5, -7,  9,   -21, -29, 4,   24,  -12};

// Type 7 gives QBtn_CHDelay_7 in row A and QBtn_CHDelayB_7 in row B. Lookup by name is not checked
// by the compiler, so a changed prefix shows up only at run time.
QString buttonName(int type, bool rowB)
{
    return (rowB ? QStringLiteral("QBtn_CHDelayB_") : QStringLiteral("QBtn_CHDelay_")) + QString::number(type);
}

QString spinName(int type, bool rowB)
{
    return (rowB ? QStringLiteral("QSP_DelayB_") : QStringLiteral("QSP_Delay_")) + QString::number(type);
}

// A null result is a normal answer: it marks a centre type, and createDelaySpins then turns to the
// row tables.
const Place *placeOf(int type)
{
    for (const Place &place : places) {
        if (place.type == type)
            return &place;
    }
    return nullptr;
}

// Both types of a row lead to the same entry, so the caller has to prevent the row from being
// built twice. The pointer refers to the static table and stays valid.
const CentreRow *spinRowOf(int type, bool rowB)
{
    for (const CentreRow &row : spinRows) {
        if (row.rowB == rowB && (row.firstType == type || row.secondType == type))
            return &row;
    }
    return nullptr;
}

// Constructing the layout with the holder installs it there, which is why callers can fill the row
// through holder->layout(). The order in which they add widgets is the order from left to right.
QWidget *makeRow(QWidget *parent, const CentreRow &row)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(QLatin1String(row.name));
    holder->setGeometry(row.geometry);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(row.leftMargin, 0, 0, 0);
    if (row.spacing >= 0)
        layout->setSpacing(row.spacing);
    return holder;
}

MuteButton *makeButton(QWidget *parent, int type, bool rowB)
{
    auto *button = new MuteButton(parent);
    button->setObjectName(buttonName(type, rowB));
    // Only the width differs, by one pixel; the clear difference in size between front and rear is
    // in the delay fields, 42x22 against 38x18.
    button->resize(smallPlace(type) ? 32 : 31, 23);
    return button;
}

NumSpin *makeSpin(QWidget *parent, int type, bool rowB)
{
    auto *spin = new NumSpin(parent);
    spin->setObjectName(spinName(type, rowB));
    spin->setFrame(false);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setAlignment(Qt::AlignCenter);
    spin->setContextMenuPolicy(Qt::NoContextMenu);
    // The palette is copied, changed and set again, as palette() gives read-only access. An
    // enabled field has white text on a base with alpha 0, so what lies behind it shows through; a
    // disabled one is grey on an opaque light base.
    QPalette palette = spin->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, QColor(255, 255, 255));
        palette.setColor(group, QPalette::Base, QColor(255, 255, 255, 0));
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
    spin->setPalette(palette);
    return spin;
}

QLabel *makeCaption(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
} // namespace

void DelayDlgForm::setupUi(QDialog *dialog)
{
    // A name the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DelayDlg"));
    dialog->resize(840, 694);

    QWidget_Title_Label = new QLabel(dialog);
    QWidget_Title_Label->setObjectName(QStringLiteral("QWidget_Title_Label"));
    QB_minimize = makeSkinnedButton(dialog, "QB_minimize");
    QB_CloseDlg = makeSkinnedButton(dialog, "QB_CloseDlg");

    QCOMBOX_DelayUint = new ComBoxBtn(dialog);
    QCOMBOX_DelayUint->setObjectName(QStringLiteral("QCOMBOX_DelayUint"));
    QCOMBOX_DelayUint->setGeometry(733, 50, 69, 22);
    QCOMBOX_DelayUint->setFocusPolicy(Qt::StrongFocus);
    QCOMBOX_DelayUint->setContextMenuPolicy(Qt::NoContextMenu);

    label_CH = makeCaption(dialog, "label_CH", {65, 598, 54, 21});
    label_CH_Gain = makeCaption(dialog, "label_CH_Gain", {65, 624, 54, 21});
    label_CH_Phase = makeCaption(dialog, "label_CH_Phase", {65, 648, 54, 21});

    // Outside the window: it holds the keyboard focus when no delay field should.
    lineEdit_KILLFOCUS = new QLineEdit(dialog);
    lineEdit_KILLFOCUS->setObjectName(QStringLiteral("lineEdit_KILLFOCUS"));
    // The window is 840 wide, so x 920 is beyond its right edge; the zero size keeps the field
    // unseen even when the window is widened.
    lineEdit_KILLFOCUS->setGeometry(920, 560, 0, 0);
    lineEdit_KILLFOCUS->setMaximumSize(0, 0);

    createSpeakerButtons(dialog);
    createDelaySpins(dialog);

    // The unit selector is filled before the slots are connected, so its first index change does
    // not reach a slot of the dialog that is connected by name. The connection must follow the
    // creation of all children, because it searches for them by object name.
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void DelayDlgForm::createSpeakerButtons(QDialog *dialog)
{
    for (const Place &place : places) {
        makeButton(dialog, place.type, false)->move(place.buttonA);
        makeButton(dialog, place.type, true)->move(place.buttonB);
    }
    // Centre buttons get no move(): the layout of their holder places them.
    for (const CentreRow &row : buttonRows) {
        QWidget *holder = makeRow(dialog, row);
        holder->layout()->addWidget(makeButton(holder, row.firstType, row.rowB));
        holder->layout()->addWidget(makeButton(holder, row.secondType, row.rowB));
    }
}

void DelayDlgForm::createDelaySpins(QDialog *dialog)
{
    // Qt's default tab order follows creation, so reordering the list changes the way the keyboard
    // moves through the fields.
    for (int entry : spinOrder) {
        // The sign carries the row and the absolute value the type: -18 is the B field of type 18.
        const bool rowB = entry < 0;
        const int type = rowB ? -entry : entry;
        if (const Place *place = placeOf(type)) {
            NumSpin *spin = makeSpin(dialog, type, rowB);
            const QSize size = smallPlace(type) ? QSize(38, 18) : QSize(42, 22);
            spin->setGeometry(QRect(rowB ? place->spinB : place->spinA, size));
            continue;
        }
        // A centre row is made with the first of its two fields, so both are created together.
        const CentreRow *row = spinRowOf(type, rowB);
        // The entry of the second type finds its field already made: -19 builds the B fields of 19
        // and 20, and -20 is skipped. This relies on the first type of a row standing before the
        // second in spinOrder, otherwise the pair would be created later than the list says.
        if (!row || row->secondType == type)
            continue;
        QWidget *holder = makeRow(dialog, *row);
        holder->layout()->addWidget(makeSpin(holder, row->firstType, rowB));
        holder->layout()->addWidget(makeSpin(holder, row->secondType, rowB));
    }
}

// Needs the widgets from setupUi. It can run again for a new language, since it only replaces
// texts and items.
void DelayDlgForm::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("DelayDlg", "通道设置"));
    QB_minimize->setText(QString());
    QB_CloseDlg->setText(QString());
    // Emptying the selector also drops the current choice, so after a later language change the
    // chosen unit has to be selected again.
    QCOMBOX_DelayUint->clear();
    QCOMBOX_DelayUint->addItems({QCoreApplication::translate("DelayDlg", "毫秒"),
                                 QCoreApplication::translate("DelayDlg", "厘米"),
                                 QCoreApplication::translate("DelayDlg", "英寸")});
    QWidget_Title_Label->setText(QCoreApplication::translate("DelayDlg", "通道设置"));
    label_CH->setText(QCoreApplication::translate("DelayDlg", "通道"));
    label_CH_Gain->setText(QCoreApplication::translate("DelayDlg", "音量"));
    label_CH_Phase->setText(QCoreApplication::translate("DelayDlg", "相位"));
}
