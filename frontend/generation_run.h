// One generation run: command line, generator ini file, generator, front-end
// batch file, batch run, clean-up. The main window gives it what the user
// set and shows what it reports; the run itself keeps every name and line it
// works with.
#pragma once

#include "run_steps.h"
#include "widgets.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace winapi {
class Process;
}

namespace quellart {

// What the window shows of a run and what it lets change while the run
// goes on.
class RunView {
public:
    virtual void showRunStatus(const QString& status) = 0;
    virtual void showRunMessage(QMessageBox::Icon icon, const QString& title, const QString& text) = 0;
    // The show mode of the next program started: the user may change it
    // during the run.
    virtual std::uint16_t runShowCommand() const = 0;

protected:
    ~RunView() = default;
};

// What the window holds when Generate is pressed.
struct RunRequest {
    std::string program_dir;   // the front-end's folder, with its trailing slash
    std::string front_end_bat; // the front-end batch file
    std::string settings_file;
    std::string program;       // the style's generator, relative to program_dir
    std::string ini_file;      // the style's generator ini file, likewise
    OutputEsp out;
    std::string cells, base_cell_name, levels, start_level;
    bool t = false, m = false, c = false, nt = false;
    bool delete_temps = false;
};

// What one run works with besides its names and lines.
struct RunPlan {
    GeneratorCall call;
    std::string ini_path;    // the generator ini file in the program folder
    std::string ini_copy;    // its copy in the output folder
    bool ini_copied = false; // false when the output folder is the program folder
    bool ini_read = false;
    IniScan scan; // its batch and list file names, and its delete_temps line
};

// A program that a run started and left running.
struct RunningProgram {
    std::unique_ptr<winapi::Process> process;
    const char* what; // "generator", "batch run"
};

class GenerationRun {
public:
    GenerationRun(RunRequest request, RunView& view);
    ~GenerationRun();
    GenerationRun(const GenerationRun&) = delete;
    GenerationRun& operator=(const GenerationRun&) = delete;

    // Carries the run out to its end; true when the status line keeps what
    // the run showed last (why it ended), false when it is to be cleared.
    bool Run();
    // Ends the run's waits; a program already started runs on.
    void Abort();
    bool aborted() const { return FAborted; }
    // The program the run started that still runs, if any ("generator",
    // "batch run"), or nullptr.
    const char* runningProgram();
    // Hands over the program the run left running, once the run has ended.
    std::vector<RunningProgram> takeRunningPrograms();

private:
    void setStatus(const QString& s) { view_.showRunStatus(s); }
    bool fail(const QString& status); // shows why the run ended; false
    // Handles the window's events for a short pause.
    static void ProcessMessages();
    // Waits for the program's end, showing first_status, then what progress
    // gives after each pause of counting; false when the run was aborted.
    bool WaitForProgram(winapi::Process& program, const QString& first_status,
                        const std::function<QString()>& progress);
    // status followed by the number of files matching mask that were not
    // there when it was called.
    std::function<QString()> NewFilesProgress(const char* mask, const QString& status);

    void ConstructCommand();
    bool ScanIniFile();          // false when aborted
    void MatchDeleteTempsLine();
    bool PlaceBatchAndListFiles();
    void DeleteOldRunFiles();
    bool CopyIniFileAndEnterOutputDir();
    // Starts a program with the show mode; shows the error box and gives
    // nothing when it cannot be started.
    std::unique_ptr<winapi::Process> StartProgram(const std::vector<std::string>& argv,
                                                  const std::string& command_text);
    bool WaitForGenerator();
    bool WriteFrontEndBat();
    bool StartFrontEndBat(); // from the program folder
    bool WaitForOutputFile();
    void DeleteTemporaryFiles();

    RunRequest request_;
    RunView& view_;
    RunPlan plan_;
    std::unique_ptr<winapi::Process> generator_, batch_;
    // Reads their error streams in every event loop, a modal box's too, so
    // that a program never waits on a full pipe while the window asks
    // something.
    QTimer drain_;
    bool keep_status_ = false;

    bool FAborted = false;
    std::vector<std::string> FBatchLines;
    std::vector<std::string> FIniLines;
    std::string FOutputDir;
    std::string FBatFile;
    std::string FListFile;
    FileListBox flbTempFiles;
};

} // namespace quellart
