// The main window: dungeon style, names, numbers, switches and show mode of
// a generation run, the settings file that keeps them, and the keyboard. It
// starts each run (generation_run.h) with what the user set and shows what
// the run reports, and it keeps watching the programs an aborted run left
// running.
#pragma once

#include "generation_run.h"
#include "widgets.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QStatusBar;
class QToolButton;

class TfrmBrelm;
class TfrmConfig;
class TfrmInifiles;

class TfrmMain : public QWidget, private quellart::RunView {
    Q_OBJECT
public:
    // program_file: the front-end's own program file; its settings file and
    // its batch file are named after it.
    explicit TfrmMain(const QString& program_file, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The other forms, created after this one.
    void setForms(TfrmBrelm* brelm, TfrmConfig* config, TfrmInifiles* inifiles);

    QFrame* Panel1;
    QToolButton* sbtExit;
    QToolButton* sbtDoIt;
    QToolButton* sbtAbort;
    QToolButton* sbtConfigure;
    QToolButton* sbtInifiles;
    quellart::FileListBox flbTempFiles;
    QGroupBox* gbxDungeonStyle;
    QLineEdit* edtDungeonStyle;
    quellart::SortedListBox* lbxDungeonStyle;
    QGroupBox* gbxSwitches;
    QCheckBox* cbxT;
    QCheckBox* cbxM;
    QCheckBox* cbxC;
    QCheckBox* cbxNT;
    QLabel* Label2;
    QLineEdit* edtBaseCellName;
    QLabel* Label1;
    QLineEdit* edtFileName;
    QToolButton* sbtFileName;
    QFrame* Bevel2;
    QLabel* Label3;
    quellart::NumberEdit* edtNumberOfCells;
    QLabel* Label6;
    quellart::NumberEdit* edtNumberOfLevels;
    QLabel* Label4;
    quellart::NumberEdit* edtStartLevel;
    QFrame* Bevel1;
    QCheckBox* cbxDeleteTempfiles;
    quellart::RadioGroup* rgpShowBatchProcesses;
    QStatusBar* StatusBar;
    quellart::ElidedLabel* StatusPanel; // the status bar's one simple panel
    quellart::SaveDialog* SaveDialog;
    // Watches the programs that an aborted run left running, and reaps them
    // once they end.
    QTimer tmrReap;

    // Handlers (named by control and event).
    void edtBaseCellNameChange();
    void lbxDungeonStyleKeyDown();
    void lbxDungeonStyleMouseDown();
    void rgpShowBatchProcessesClick();
    bool edtNumberKeyPress(QChar c);
    void edtNumberExit(quellart::NumberEdit* edit);
    void edtFileNameEnter();
    void sbtFileNameClick();
    void sbtExitClick();
    void sbtDoItClick();
    void sbtAbortClick();
    void sbtConfigureClick();
    void sbtInifilesClick();
    bool FormKeyDown(QKeyEvent* e);

    std::uint16_t showCommand() const { return FShowCommand; }
    const std::string& programDir() const { return FProgramDir; }
    const std::string& frontEndBat() const { return FFrontEndBat; }
    std::string settingsFile() const;
    bool running() const { return FRunning; }

signals:
    void statusTextChanged(const QString& text);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The controls at their design places, and how they are wired.
    void BuildToolBar(quellart::DesignGeometry& g);
    void BuildStyleBox(quellart::DesignGeometry& g);
    void BuildSwitches(quellart::DesignGeometry& g);
    void BuildNameFields(quellart::DesignGeometry& g);
    void BuildNumberFields(quellart::DesignGeometry& g);
    void BuildRunOptions(quellart::DesignGeometry& g);
    void SetTabOrder();
    void ConnectControls();
    void FormCreate();
    void FormClose();
    void SetControlsEnabled(bool value);
    void LoadSettings();
    void SaveSettings();
    std::string GetStyleProgram(int index) const;
    std::string GetStyleIniFile(int index) const;
    void SaveStyleConfiguration();
    void ShowExecError(const std::string& command, unsigned code);
    // Ctrl+Shift+1, 2 or 3: the show mode of that number.
    void SelectShowModeByDigitKey(QKeyEvent* e);

    void setStatus(const QString& s);
    // The run, after its names have been checked.
    void Generate();
    quellart::RunRequest MakeRunRequest() const;
    void EndRun(quellart::GenerationRun& run, bool keep_status);
    // "Aborted: the batch run is still running" while a program that an
    // earlier run started still runs; "" when none does.
    QString LeftRunningText();
    // The first of those programs still running; the others are reaped.
    const char* LeftProgram();
    void ReapLeftPrograms();
    // A program of this window that still runs, of the run going on or of an
    // earlier one; nullptr when none.
    const char* ProgramStillRunning();
    bool ConfirmCloseWhileRunning(const char* program);

    void showRunStatus(const QString& status) override { setStatus(status); }
    void showRunMessage(QMessageBox::Icon icon, const QString& title, const QString& text) override;
    std::uint16_t runShowCommand() const override { return FShowCommand; }

    std::string FProgramDir;
    std::string FFrontEndBat;
    std::uint16_t FShowCommand = 0;

    std::string FProgramFile;
    bool FRunning = false;
    quellart::GenerationRun* FRun = nullptr; // the run going on
    std::vector<quellart::RunningProgram> FLeftPrograms;
    QString FLeftRunningShown;   // the text about them the status line shows
    bool FClosePending = false;  // the window was closed during a run
    bool FCloseConfirmed = false; // closing with a program running was confirmed
    bool FFileNamePressWithFocus = false;
    TfrmBrelm* frmBrelm = nullptr;
    TfrmConfig* frmConfig = nullptr;
    TfrmInifiles* frmInifiles = nullptr;
};
