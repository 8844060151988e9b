// The generation run of the main window: command line, generator ini file,
// generator, front-end batch file, batch run, clean-up.
#include "uMain.h"

#include "run_steps.h"

#include "winapi/files.h"
#include "winapi/process.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>

#include <optional>
#include <tuple>

using namespace quellart;

namespace {

// Pause of one polling round; events are handled during it.
constexpr int poll_pause_ms = 50;
// The files of a large dungeon take a while to count: they are counted
// again only after this pause, while the program's end is checked each round.
constexpr int count_pause_ms = 500;

// "Generator failed: exit status 20", and the line the program wrote to its
// error stream that mostly says why: the generator's last (warnings come
// first), the batch run's first, which is that of the first program that
// failed (the run goes on, and what fails after it mostly fails for it).
QString failed_text(const char* what, const std::string& reason, const winapi::Process& program)
{
    std::string s = std::string(what) + " failed: " + winapi::describe(program.status());
    if (!reason.empty())
        s += ": " + reason;
    return text(s);
}

} // namespace

// Whatever way the run ends: default cursor, idle controls, status line
// cleared (unless it reports why the run ended), and a close that was asked
// for during the run carried out.
struct RunEnd {
    TfrmMain* form;
    bool keep_status = false;

    ~RunEnd()
    {
        QApplication::restoreOverrideCursor();
        // Runs after the run's program handles are dropped.
        if (!winapi::reap_orphans())
            enable_timer(form->tmrReap);
        form->FRunning = false;
        form->SetControlsEnabled(true);
        if (!keep_status)
            form->setStatus("");
        if (form->FClosePending) {
            form->FClosePending = false;
            QTimer::singleShot(0, form, &QWidget::close);
        }
    }
    void fail(const QString& status)
    {
        form->setStatus(status);
        keep_status = true;
    }
};

void TfrmMain::ProcessMessages()
{
    QEventLoop pause;
    QTimer::singleShot(poll_pause_ms, &pause, &QEventLoop::quit);
    pause.exec();
}

bool TfrmMain::WaitForProgram(winapi::Process& program, const QString& first_status,
                              const std::function<QString()>& progress)
{
    // Shown before the first check, so that a program that has already
    // ended still shows its step.
    setStatus(first_status);
    QElapsedTimer since_count;
    since_count.start();
    while (!FAborted && !program.finished()) {
        ProcessMessages();
        if (!FAborted && since_count.elapsed() >= count_pause_ms) {
            setStatus(progress());
            since_count.restart();
        }
    }
    return !FAborted;
}

std::function<QString()> TfrmMain::NewFilesProgress(const char* mask, const QString& status)
{
    flbTempFiles.setMask(mask);
    flbTempFiles.Update();
    const int start = flbTempFiles.Count();
    return [this, start, status] {
        flbTempFiles.Update();
        return status + QString::number(flbTempFiles.Count() - start);
    };
}

void TfrmMain::sbtDoItClick()
{
    if (!sbtDoIt->isEnabled() || FRunning || lbxDungeonStyle->itemIndex() < 0)
        return;
    for (NumberEdit* e : {edtNumberOfCells, edtNumberOfLevels, edtStartLevel})
        edtNumberExit(e);
    const std::string cell_name = bytes(edtBaseCellName->text());
    const std::string out_file = path_bytes(edtFileName->text());
    if (!base_cell_name_ok(cell_name)) {
        show_message(this, QMessageBox::Warning, "Warning", text(base_cell_name_refused_text(cell_name)));
        return;
    }
    if (!output_path_ok(out_file)) {
        show_message(this, QMessageBox::Warning, "Warning", path_text(output_path_refused_text(out_file)));
        return;
    }
    if (!program_dir_ok(FProgramDir)) {
        setStatus(path_text(program_dir_refused_text(FProgramDir)));
        return;
    }
    Generate();
}

// What one run works with besides the form's fields.
struct RunPlan {
    GeneratorCall call;
    std::string out_file;  // the output esp file
    std::string ini_path;  // the generator ini file in the program folder
    std::string ini_copy;  // its copy in the output folder
    bool ini_copied = false; // false when the output folder is the program folder
    bool ini_read = false;
    IniScan scan; // its batch and list file names, and its delete_temps line
};

void TfrmMain::Generate()
{
    RunEnd end{this};
    BeginRun();
    RunPlan plan = ConstructCommand();
    if (!ScanIniFile(plan))
        return;
    MatchDeleteTempsLine(plan);
    if (!PlaceBatchAndListFiles(plan, end))
        return;
    DeleteOldRunFiles(plan);
    if (!CopyIniFileAndEnterOutputDir(plan))
        return;
    const auto generator = StartProgram(plan.call.argv, plan.call.command_text);
    if (!generator || !WaitForGenerator(*generator, plan, end))
        return;
    if (!WriteFrontEndBat(end))
        return;
    const auto batch = StartFrontEndBat();
    if (!batch || !WaitForOutputFile(*batch, plan, end))
        return;
    if (cbxDeleteTempfiles->isChecked() && !FAborted)
        DeleteTemporaryFiles(plan);
}

void TfrmMain::BeginRun()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FRunning = true;
    SetControlsEnabled(false);
    setStatus("Constructing command...");
    FAborted = false;
}

RunPlan TfrmMain::ConstructCommand()
{
    RunPlan plan;
    const int style = lbxDungeonStyle->itemIndex();
    plan.out_file = path_bytes(edtFileName->text());
    const std::string base_name = winapi::change_extension(winapi::file_name_part(plan.out_file), "");
    plan.call = generator_call(FProgramDir + GetStyleProgram(style), base_name, bytes(edtNumberOfCells->text()),
                               bytes(edtBaseCellName->text()), cbxT->isChecked(), cbxM->isChecked(),
                               cbxC->isChecked(), cbxNT->isChecked(), bytes(edtNumberOfLevels->text()),
                               bytes(edtStartLevel->text()));
    FOutputDir = winapi::directory_part(plan.out_file);
    flbTempFiles.setDirectory(FOutputDir);
    plan.ini_path = FProgramDir + GetStyleIniFile(style);
    plan.ini_copy = FOutputDir + winapi::file_name_part(plan.ini_path);
    return plan;
}

bool TfrmMain::ScanIniFile(RunPlan& plan)
{
    FIniLines.clear();
    plan.ini_read = winapi::read_lines(plan.ini_path, FIniLines);
    for (int i = 0; i < static_cast<int>(FIniLines.size()); ++i) {
        if (FAborted)
            return false;
        scan_ini_line(plan.scan, i, FIniLines[i]);
    }
    return true;
}

void TfrmMain::MatchDeleteTempsLine(const RunPlan& plan)
{
    // A file that is there but could not be read is left alone; one that is
    // missing is written with the names the run waits for.
    if (!plan.ini_read) {
        if (winapi::file_exists(plan.ini_path))
            return;
        FIniLines = missing_ini_lines(plan.scan);
    }
    set_delete_temps(FIniLines, plan.scan.delete_index, cbxDeleteTempfiles->isChecked());
    winapi::write_lines(plan.ini_path, FIniLines);
}

bool TfrmMain::PlaceBatchAndListFiles(const RunPlan& plan, RunEnd& end)
{
    // The names are taken in the output folder, where the generator runs;
    // they are deleted before it starts, so none may leave that folder or
    // name a file the run needs.
    const std::pair<std::string, const char*> needed[] = {
        {plan.ini_path, "the generator ini file"},
        {plan.ini_copy, "the copy of the generator ini file"},
        {FOutputDir + "seedhold.dat", "the seed hold file"},
        {settingsFile(), "the settings file"},
        {FFrontEndBat, "the front-end batch file"}};
    for (auto [name, what, path] : {std::tuple{&plan.scan.bat_file, "batch", &FBatFile},
                                    std::tuple{&plan.scan.list_file, "list", &FListFile}}) {
        const std::string refused = std::string("Refused: the ") + what + " file name \"" + *name + "\" ";
        const std::optional<std::string> placed = run_file_path(FOutputDir, *name);
        if (!placed) {
            end.fail(path_text(refused + "leaves the output folder"));
            return false;
        }
        for (const auto& [file, role] : needed)
            if (winapi::same_file_or_path(*placed, file)) {
                end.fail(path_text(refused + "is " + role));
                return false;
            }
        *path = *placed;
    }
    for (const std::string* path : {&FBatFile, &FListFile})
        winapi::create_directories(winapi::directory_part(*path));
    return true;
}

void TfrmMain::DeleteOldRunFiles(const RunPlan& plan)
{
    winapi::delete_file(FBatFile);
    winapi::delete_file(FListFile);
    winapi::delete_file(plan.out_file);
}

bool TfrmMain::CopyIniFileAndEnterOutputDir(RunPlan& plan)
{
    // Never copied onto itself (nor deleted at the end).
    plan.ini_copied = !winapi::same_file(plan.ini_path, plan.ini_copy);
    if (plan.ini_copied)
        winapi::copy_file_overwrite(plan.ini_path, plan.ini_copy);
    std::string error;
    if (!winapi::set_current_directory(FOutputDir, &error)) {
        show_message(this, QMessageBox::Critical, "Error", path_text("I/O error: " + error + " (" + FOutputDir + ")"));
        return false;
    }
    return true;
}

std::unique_ptr<winapi::Process> TfrmMain::StartProgram(const std::vector<std::string>& argv,
                                                        const std::string& command_text)
{
    const winapi::Launcher launcher{FProgramDir + "batchrun", FProgramDir + "termwait"};
    winapi::StartResult started = launcher.start(argv, FShowCommand);
    if (started.code <= 31) {
        ShowExecError(command_text, started.code);
        return nullptr;
    }
    return std::move(started.process);
}

bool TfrmMain::WaitForGenerator(winapi::Process& generator, const RunPlan& plan, RunEnd& end)
{
    // The generator's files are complete only once it has ended.
    if (!WaitForProgram(generator, "Creating .TXT files...#0", NewFilesProgress("*.TXT", "Creating .TXT files...#")))
        return false;
    if (!generator.status().ok()) {
        end.fail(failed_text("Generator", generator.last_error_line(), generator));
        return false;
    }
    for (const auto& [file, name] : {std::pair{FBatFile, plan.scan.bat_file}, std::pair{FListFile, plan.scan.list_file}})
        if (!winapi::file_exists(file)) {
            end.fail(path_text("Generator ended without writing \"" + name + "\""));
            return false;
        }
    return true;
}

bool TfrmMain::WriteFrontEndBat(RunEnd& end)
{
    // No pause first: the generator has ended, its batch file is whole.
    setStatus("Creating files...");
    if (!winapi::read_lines(FBatFile, FBatchLines)) {
        end.fail("Error creating bat file");
        return false;
    }
    FBatchLines.insert(FBatchLines.begin(), "path=" + FProgramDir);
    FBatchLines.insert(FBatchLines.begin(), "cd " + FOutputDir);
    if (FFrontEndBat.empty() || !winapi::write_lines(FFrontEndBat, FBatchLines)) {
        end.fail("Error creating bat file");
        return false;
    }
    return true;
}

std::unique_ptr<winapi::Process> TfrmMain::StartFrontEndBat()
{
    winapi::set_current_directory(FProgramDir);
    return StartProgram({FFrontEndBat}, FFrontEndBat);
}

bool TfrmMain::WaitForOutputFile(winapi::Process& batch, const RunPlan& plan, RunEnd& end)
{
    // The joiner writes the output file over time; it is done when the
    // batch run has ended. Once the output file is there, the batch file
    // goes on with its del lines: then the files they delete are counted.
    const NamedFiles temporary(FOutputDir, deleted_files(FBatchLines));
    const auto creating = NewFilesProgress("*.ESP", "Creating .ESP files...#");
    bool deleting = false;
    const auto progress = [&] {
        deleting = deleting || (!temporary.empty() && winapi::file_exists(plan.out_file));
        return deleting ? "Deleting temporary files...#" + QString::number(temporary.Count()) : creating();
    };
    if (!WaitForProgram(batch, "Creating .ESP files...#0", progress))
        return false;
    if (!batch.status().ok()) {
        // A run that wrote nothing but del complaints shows the last of them.
        const std::string& first = batch.first_error_line();
        end.fail(failed_text("Batch run", first.empty() ? batch.last_error_line() : first, batch));
        return false;
    }
    if (!winapi::file_exists(plan.out_file)) {
        end.fail(path_text("Batch run ended without writing " + winapi::file_name_part(plan.out_file)));
        return false;
    }
    return true;
}

void TfrmMain::DeleteTemporaryFiles(const RunPlan& plan)
{
    // No pause first: the batch run, del lines and all, has ended.
    if (plan.ini_copied)
        winapi::delete_file(plan.ini_copy);
    winapi::delete_file(FListFile);
    winapi::delete_file(FOutputDir + "seedhold.dat");
    winapi::delete_file(FBatFile);
}
