// The main window: dungeon style, names, numbers, switches and show mode of
// a generation run, the settings file that keeps them, the keyboard, and
// the run itself (uMainRun.cpp).
#pragma once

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
struct RunEnd;
struct RunPlan;

namespace winapi {
class Process;
}

class TfrmMain : public QWidget {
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
    QLabel* StatusPanel; // the status bar's one simple panel
    quellart::SaveDialog* SaveDialog;
    // Reaps the programs that an aborted run left running, once they end.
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
    // Handles the window's events for a short pause.
    void ProcessMessages();
    // Waits for the program's end, showing first_status, then what progress
    // gives after each pause of counting; false when the run was aborted.
    bool WaitForProgram(winapi::Process& program, const QString& first_status,
                        const std::function<QString()>& progress);
    // status followed by the number of files matching mask that were not
    // there when it was called.
    std::function<QString()> NewFilesProgress(const char* mask, const QString& status);
    // The run, after its names have been checked, and its steps in order.
    void Generate();
    void BeginRun();
    RunPlan ConstructCommand();
    bool ScanIniFile(RunPlan& plan);          // false when aborted
    void MatchDeleteTempsLine(const RunPlan& plan);
    bool PlaceBatchAndListFiles(const RunPlan& plan, RunEnd& end);
    void DeleteOldRunFiles(const RunPlan& plan);
    bool CopyIniFileAndEnterOutputDir(RunPlan& plan);
    // Starts a program with the show mode; shows the error box and gives
    // nothing when it cannot be started.
    std::unique_ptr<winapi::Process> StartProgram(const std::vector<std::string>& argv,
                                                  const std::string& command_text);
    bool WaitForGenerator(winapi::Process& generator, const RunPlan& plan, RunEnd& end);
    bool WriteFrontEndBat(RunEnd& end);
    std::unique_ptr<winapi::Process> StartFrontEndBat(); // from the program folder
    bool WaitForOutputFile(winapi::Process& batch, const RunPlan& plan, RunEnd& end);
    void DeleteTemporaryFiles(const RunPlan& plan);

    bool FAborted = false;
    std::vector<std::string> FBatchLines;
    std::vector<std::string> FIniLines;
    std::string FProgramDir;
    std::string FOutputDir;
    std::string FBatFile;
    std::string FListFile;
    std::string FFrontEndBat;
    std::uint16_t FShowCommand = 0;

    std::string FProgramFile;
    bool FRunning = false;
    bool FClosePending = false; // the window was closed during a run
    bool FFileNamePressWithFocus = false;
    TfrmBrelm* frmBrelm = nullptr;
    TfrmConfig* frmConfig = nullptr;
    TfrmInifiles* frmInifiles = nullptr;

    friend struct RunEnd;
};
