#include "presetfilebtn.h"

#include "deviceimage.h"
#include "filechooser.h"
#include "mainwindowhost.h"
#include "menuentry.h"
#include "msgbox.h"
#include "skinfolders.h"
#include "textfields.h"
#include "unitbinding.h"
#include "unitwindow.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSettings>
#include <QShortcut>

namespace
{
constexpr int toastMs = 2200;
// ".jssh" and ".jsah" are both this long; a name typed without them still loses as many characters.
constexpr int extensionLength = 5;

const QString &presetPathKey()
{
    return settingKeys[5];
}
} // namespace

PresetFileBtn::PresetFileBtn(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    const QString iconFolder = skinRoot + QStringLiteral("Menu_ico/");
    menu = new QMenu(this);
    menuWindow = new UnitWindow(menu);
    saveSingleAction = new QAction(QIcon(QPixmap(iconFolder + QStringLiteral("savesignal_ico"))), QString(), this);
    saveAllAction = new QAction(this);
    openSingleAction = new QAction(QIcon(QPixmap(iconFolder + QStringLiteral("open_ico"))), QString(), this);
    openAllAction = new QAction(this);
    menu->addAction(openSingleAction);
    menu->addAction(saveSingleAction);
    menu->addAction(openAllAction);
    menu->addAction(saveAllAction);
    retranslate();

    connect(this, &QPushButton::clicked, this, &PresetFileBtn::popupmenu);
    connectMenuEntry(menuWindow, openSingleAction, this, &PresetFileBtn::OnOpenSiglePreset);
    connectMenuEntry(menuWindow, saveSingleAction, this, &PresetFileBtn::OnSaveSiglePreset);
    connectMenuEntry(menuWindow, openAllAction, this, &PresetFileBtn::OnOpenAllPreset);
    connectMenuEntry(menuWindow, saveAllAction, this, &PresetFileBtn::OnSaveAllPreset);
    auto *save = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this);
    auto *open = new QShortcut(QKeySequence(QStringLiteral("Ctrl+O")), this);
    save->setContext(Qt::WindowShortcut);
    open->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this, &PresetFileBtn::OnSaveSiglePreset);
    connect(open, &QShortcut::activated, this, &PresetFileBtn::OnOpenSiglePreset);
    setFileActionsEnabled(true);

    presetFolder = QSettings(settingsOrganisation, settingKeys[0]).value(presetPathKey()).toString();
    checkPresetFolder();
}

void PresetFileBtn::retranslate()
{
    openSingleAction->setText(tr("加载 电脑上场景文件"));
    saveSingleAction->setText(tr("另存为 电脑上场景文件"));
    openAllAction->setText(tr("加载 整机场景"));
    saveAllAction->setText(tr("保存 整机场景"));
}

void PresetFileBtn::setFileActionsEnabled(bool enabled)
{
    openAllAction->setEnabled(enabled);
    saveAllAction->setEnabled(enabled);
}

bool PresetFileBtn::dropPendingSave()
{
    if (allPresetFile.isEmpty())
        return false;
    allPresetFile.clear();
    readAllPresetsRequest = false;
    return true;
}

void PresetFileBtn::showSaveError()
{
    showMsgBox(tr("保存整机场景错误！"), MsgIconError, MsgButtonsToast, toastMs);
}

void PresetFileBtn::setSceneName(const QString &path, bool wholeUnit)
{
    Q_UNUSED(wholeUnit) // both extensions have the same length
    if (!commEnabled)
        return;
    sysData.currentPreset = 0;
    sentSysData.currentPreset = 0;
    const QString fileName = QFileInfo(path).fileName();
    const QString name = fileName.left(qMax(0, fileName.size() - extensionLength));
    textToField(liveGroup.name, 14, clipToGbkBytes(name, 13));
    emit updateEffName();
    nameChanged = true;
}

void PresetFileBtn::popupmenu()
{
    menu->exec(mapToGlobal(QPoint(0, height())));
}

void PresetFileBtn::checkPresetFolder()
{
    if (presetFolder.isEmpty() || !dirExists(presetFolder))
        presetFolder = QStringLiteral("/");
}

QString PresetFileBtn::askForFile(const QString &title, bool wholeUnit, bool save)
{
    checkPresetFolder();
    QFileDialog dialog(this, title, presetFolder, shareFileFilters[wholeUnit ? 3 : 1]);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(shareFileFilters[wholeUnit ? 2 : 0].mid(1));
    // A set saved is what the program holds; loads and the whole-unit save go to or come from the unit.
    return chooseFile(dialog, save && !wholeUnit ? ChosenFor::PcOnly : ChosenFor::Unit);
}

void PresetFileBtn::storePresetFolder(const QString &file)
{
    presetFolder = QFileInfo(file).absolutePath();
    QSettings(settingsOrganisation, settingKeys[0]).setValue(presetPathKey(), presetFolder);
}

// A failed load leaves bulkRequest as it found it: another load's send may still be waiting on it. It is put
// back before the message, whose loop lets the change detector run.
void PresetFileBtn::OnOpenSiglePreset()
{
    const QString file = askForFile(tr("打开电脑上的场景文件"), false, false);
    if (file.isEmpty())
        return;
    const bool bulkBefore = bulkRequest;
    if (commEnabled)
        bulkRequest = true;
    if (!shareFile.loadFile(file, true)) {
        bulkRequest = bulkBefore;
        showMsgBox(tr("场景文件错误！"), MsgIconError, MsgButtonsToast, toastMs);
        return;
    }
    if (commEnabled)
        sendOutputsRequest = true;
    finishLoad(file, false);
}

// The link may have gone while the dialog was open: a whole-unit file is only ever loaded to be sent.
void PresetFileBtn::OnOpenAllPreset()
{
    const QString file = askForFile(tr("打开电脑上整机场景"), true, false);
    if (file.isEmpty())
        return;
    if (!commEnabled) {
        showMsgBox(tr("未连接设备！"), MsgIconNotice, MsgButtonsToast, toastMs);
        return;
    }
    const bool bulkBefore = bulkRequest;
    bulkRequest = true;
    if (mainWindow)
        mainWindow->suppressStatusUpdates(800);
    if (!shareFile.loadFile(file, false)) {
        bulkRequest = bulkBefore;
        showMsgBox(tr("加载整机场景错误！"), MsgIconError, MsgButtonsToast, toastMs);
        return;
    }
    sendWholeFileRequest = true;
    finishLoad(file, true);
}

// A loaded set brings its own speaker types: the output configuration is unlocked and its links dissolved.
void PresetFileBtn::finishLoad(const QString &file, bool wholeUnit)
{
    clearEqBypassCopies();
    setSceneName(file, wholeUnit);
    if (!mainWindow)
        return;
    mainWindow->unlinkAll();
    mainWindow->refreshAll(false);
}

// The file holds what the program holds when it is written, whatever happened to the link meanwhile; the set is
// named after it only on the unit it was asked on.
void PresetFileBtn::OnSaveSiglePreset()
{
    const UnitTicket askedOn;
    const QString file = askForFile(tr("另存为电脑上的场景文件"), false, true);
    if (file.isEmpty())
        return;
    storePresetFolder(file);
    if (!shareFile.saveFile(file, true)) {
        showMsgBox(tr("另存为电脑上场景保存错误！"), MsgIconError, MsgButtonsToast, toastMs);
        return;
    }
    if (askedOn.holds())
        setSceneName(file, false);
    showMsgBox(tr("保存场景成功！"), MsgIconNotice, MsgButtonsToast, toastMs);
}

// A link lost while the dialog was open would leave the save waiting for a later connection.
void PresetFileBtn::OnSaveAllPreset()
{
    allPresetFile = askForFile(tr("保存整机场景"), true, true);
    if (allPresetFile.isEmpty())
        return;
    if (!commEnabled) {
        allPresetFile.clear();
        showSaveError();
        return;
    }
    readAllPresetsRequest = true;
    storePresetFolder(allPresetFile);
}

// One request, one file: a later read-out of the stored presets writes nothing unless a new save asked for it.
void PresetFileBtn::SaveAllPresetFile()
{
    if (allPresetFile.isEmpty())
        return;
    const QString file = allPresetFile;
    allPresetFile.clear();
    if (!shareFile.saveFile(file, false)) {
        showSaveError();
        return;
    }
    setSceneName(file, true);
    showMsgBox(tr("保存整机场景成功！"), MsgIconNotice, MsgButtonsToast, toastMs);
}
