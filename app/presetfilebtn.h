#pragma once

// The "File" button of the title bar: loads and saves share files of the live set (.jssh) and of the whole
// unit (.jsah), raises the request flags that send a loaded file to the unit or read its stored presets before
// a whole-unit save, and names the current set after the file.

#include "sharefile.h"

#include <QPushButton>

class QAction;
class QMenu;
class UnitWindow;

class PresetFileBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit PresetFileBtn(QWidget *parent = nullptr);

    void retranslate();
    // The whole-unit entries only; they need the unit.
    void setFileActionsEnabled(bool enabled);
    // Forgets a whole-unit save still waiting for the unit's stored presets, which a lost link never
    // delivers; true when there was one.
    bool dropPendingSave();
    void showSaveError();
    void setSceneName(const QString &path, bool wholeUnit);

    QString presetFolderPath() const { return presetFolder; }
    QString pendingAllPresetFile() const { return allPresetFile; }

signals:
    void updateEffName();

public slots:
    void popupmenu();
    void OnOpenSiglePreset();
    void OnSaveSiglePreset();
    void OnOpenAllPreset();
    void OnSaveAllPreset();
    void SaveAllPresetFile();

private:
    void checkPresetFolder();
    QString askForFile(const QString &title, bool wholeUnit, bool save);
    void storePresetFolder(const QString &file);
    // What every successful load does after the image took the file.
    void finishLoad(const QString &file, bool wholeUnit);

    QString allPresetFile;
    QString presetFolder;
    QMenu *menu;
    UnitWindow *menuWindow;
    QAction *saveSingleAction;
    QAction *saveAllAction;
    QAction *openSingleAction;
    QAction *openAllAction;
    ShareFile shareFile;
};
