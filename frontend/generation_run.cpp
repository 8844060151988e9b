#include "generation_run.h"

#include "widgets.h"

#include "winapi/files.h"
#include "winapi/process.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <optional>
#include <tuple>

namespace quellart {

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

GenerationRun::GenerationRun(RunRequest request, RunView& view)
    : request_(std::move(request)), view_(view)
{
    drain_.setInterval(poll_pause_ms);
    QObject::connect(&drain_, &QTimer::timeout, [this] {
        if (!runningProgram())
            drain_.stop();
    });
}

GenerationRun::~GenerationRun() = default;

bool GenerationRun::Run()
{
    setStatus("Constructing command...");
    FAborted = false;
    ConstructCommand();
    if (!ScanIniFile())
        return false;
    MatchDeleteTempsLine();
    if (!PlaceBatchAndListFiles())
        return keep_status_;
    DeleteOldRunFiles();
    if (!CopyIniFileAndEnterOutputDir())
        return false;
    generator_ = StartProgram(plan_.call.argv, plan_.call.command_text);
    if (!generator_ || !WaitForGenerator())
        return keep_status_;
    if (!WriteFrontEndBat())
        return keep_status_;
    if (!StartFrontEndBat() || !WaitForOutputFile())
        return keep_status_;
    if (request_.delete_temps && !FAborted)
        DeleteTemporaryFiles();
    return false;
}

bool GenerationRun::fail(const QString& status)
{
    setStatus(status);
    keep_status_ = true;
    return false;
}

void GenerationRun::Abort()
{
    FAborted = true;
    setStatus("Aborting...");
}

const char* GenerationRun::runningProgram()
{
    if (batch_ && !batch_->finished())
        return "batch run";
    if (generator_ && !generator_->finished())
        return "generator";
    return nullptr;
}

std::vector<RunningProgram> GenerationRun::takeRunningPrograms()
{
    std::vector<RunningProgram> running;
    if (generator_ && !generator_->finished())
        running.push_back({std::move(generator_), "generator"});
    if (batch_ && !batch_->finished())
        running.push_back({std::move(batch_), "batch run"});
    return running;
}

void GenerationRun::ProcessMessages()
{
    QEventLoop pause;
    QTimer::singleShot(poll_pause_ms, &pause, &QEventLoop::quit);
    pause.exec();
}

bool GenerationRun::WaitForProgram(winapi::Process& program, const QString& first_status,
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

std::function<QString()> GenerationRun::NewFilesProgress(const char* mask, const QString& status)
{
    flbTempFiles.setMask(mask);
    flbTempFiles.Update();
    const int start = flbTempFiles.Count();
    return [this, start, status] {
        flbTempFiles.Update();
        return status + QString::number(flbTempFiles.Count() - start);
    };
}

void GenerationRun::ConstructCommand()
{
    const RunRequest& r = request_;
    RunPlan& plan = plan_;
    plan.call = generator_call(r.program_dir + r.program, r.out.base_name(), r.cells, r.base_cell_name, r.t, r.m,
                               r.c, r.nt, r.levels, r.start_level);
    FOutputDir = r.out.directory();
    flbTempFiles.setDirectory(FOutputDir);
    plan.ini_path = r.program_dir + r.ini_file;
    plan.ini_copy = FOutputDir + winapi::file_name_part(plan.ini_path);
}

bool GenerationRun::ScanIniFile()
{
    RunPlan& plan = plan_;
    FIniLines.clear();
    plan.ini_read = winapi::read_lines(plan.ini_path, FIniLines);
    for (int i = 0; i < static_cast<int>(FIniLines.size()); ++i) {
        if (FAborted)
            return false;
        scan_ini_line(plan.scan, i, FIniLines[i]);
    }
    return true;
}

void GenerationRun::MatchDeleteTempsLine()
{
    const RunPlan& plan = plan_;
    // A file that is there but could not be read is left alone; one that is
    // missing is written with the names the run waits for.
    if (!plan.ini_read) {
        if (winapi::file_exists(plan.ini_path))
            return;
        FIniLines = missing_ini_lines(plan.scan);
    }
    set_delete_temps(FIniLines, plan.scan.delete_index, request_.delete_temps);
    winapi::write_lines(plan.ini_path, FIniLines);
}

bool GenerationRun::PlaceBatchAndListFiles()
{
    const RunPlan& plan = plan_;
    // The names are taken in the output folder, where the generator runs;
    // they are deleted before it starts, so none may leave that folder or
    // name a file the run needs.
    const std::pair<std::string, const char*> needed[] = {
        {plan.ini_path, "the generator ini file"},
        {plan.ini_copy, "the copy of the generator ini file"},
        {FOutputDir + "seedhold.dat", "the seed hold file"},
        {request_.settings_file, "the settings file"},
        {request_.front_end_bat, "the front-end batch file"}};
    for (auto [name, what, path] : {std::tuple{&plan.scan.bat_file, "batch", &FBatFile},
                                    std::tuple{&plan.scan.list_file, "list", &FListFile}}) {
        const std::string refused = std::string("Refused: the ") + what + " file name \"" + *name + "\" ";
        const std::optional<std::string> placed = run_file_path(FOutputDir, *name);
        if (!placed) {
            return fail(path_text(refused + "leaves the output folder"));
        }
        for (const auto& [file, role] : needed)
            if (winapi::same_file_or_path(*placed, file)) {
                return fail(path_text(refused + "is " + role));
            }
        *path = *placed;
    }
    for (const std::string* path : {&FBatFile, &FListFile})
        winapi::create_directories(winapi::directory_part(*path));
    return true;
}

void GenerationRun::DeleteOldRunFiles()
{
    winapi::delete_file(FBatFile);
    winapi::delete_file(FListFile);
    winapi::delete_file(request_.out.path());
}

bool GenerationRun::CopyIniFileAndEnterOutputDir()
{
    RunPlan& plan = plan_;
    // Never copied onto itself (nor deleted at the end).
    plan.ini_copied = !winapi::same_file(plan.ini_path, plan.ini_copy);
    if (plan.ini_copied)
        winapi::copy_file_overwrite(plan.ini_path, plan.ini_copy);
    std::string error;
    if (!winapi::set_current_directory(FOutputDir, &error)) {
        view_.showRunMessage(QMessageBox::Critical, "Error", path_text("I/O error: " + error + " (" + FOutputDir + ")"));
        return false;
    }
    return true;
}

std::unique_ptr<winapi::Process> GenerationRun::StartProgram(const std::vector<std::string>& argv,
                                                        const std::string& command_text)
{
    const winapi::Launcher launcher{request_.program_dir + "batchrun", request_.program_dir + "termwait"};
    winapi::StartResult started = launcher.start(argv, view_.runShowCommand());
    if (started.code <= 31) {
        view_.showRunMessage(QMessageBox::Critical, "Error", text(exec_error_text(command_text, started.code)));
        return nullptr;
    }
    if (!drain_.isActive())
        drain_.start();
    return std::move(started.process);
}

bool GenerationRun::WaitForGenerator()
{
    winapi::Process& generator = *generator_;
    const RunPlan& plan = plan_;
    // The generator's files are complete only once it has ended.
    if (!WaitForProgram(generator, "Creating .TXT files...#0", NewFilesProgress("*.TXT", "Creating .TXT files...#")))
        return false;
    if (!generator.status().ok()) {
        return fail(failed_text("Generator", generator.last_error_line(), generator));
    }
    for (const auto& [file, name] : {std::pair{FBatFile, plan.scan.bat_file}, std::pair{FListFile, plan.scan.list_file}})
        if (!winapi::file_exists(file)) {
            return fail(path_text("Generator ended without writing \"" + name + "\""));
        }
    return true;
}

bool GenerationRun::WriteFrontEndBat()
{
    // No pause first: the generator has ended, its batch file is whole.
    setStatus("Creating files...");
    if (!winapi::read_lines(FBatFile, FBatchLines)) {
        return fail("Error creating bat file");
    }
    FBatchLines.insert(FBatchLines.begin(), "path=" + request_.program_dir);
    FBatchLines.insert(FBatchLines.begin(), "cd " + FOutputDir);
    if (request_.front_end_bat.empty() || !winapi::write_lines(request_.front_end_bat, FBatchLines)) {
        return fail("Error creating bat file");
    }
    return true;
}

bool GenerationRun::StartFrontEndBat()
{
    winapi::set_current_directory(request_.program_dir);
    batch_ = StartProgram({request_.front_end_bat}, request_.front_end_bat);
    return batch_ != nullptr;
}

bool GenerationRun::WaitForOutputFile()
{
    winapi::Process& batch = *batch_;
    const std::string& out_file = request_.out.path();
    // The joiner writes the output file over time; it is done when the
    // batch run has ended. Once the output file is there, the batch file
    // goes on with its del lines: then the files they delete are counted.
    const NamedFiles temporary(FOutputDir, deleted_files(FBatchLines));
    const auto creating = NewFilesProgress("*.ESP", "Creating .ESP files...#");
    bool deleting = false;
    const auto progress = [&] {
        deleting = deleting || (!temporary.empty() && winapi::file_exists(out_file));
        return deleting ? "Deleting temporary files...#" + QString::number(temporary.Count()) : creating();
    };
    if (!WaitForProgram(batch, "Creating .ESP files...#0", progress))
        return false;
    if (!batch.status().ok()) {
        // A run that wrote nothing but del complaints shows the last of them.
        const std::string& first = batch.first_error_line();
        // The converter names the cell text file and line it refused.
        std::string reason = first.empty() ? batch.last_error_line() : first;
        if (!first.empty() && !batch.place_line().empty())
            reason += "; " + batch.place_line();
        return fail(failed_text("Batch run", reason, batch));
    }
    if (!winapi::file_exists(out_file)) {
        return fail(path_text("Batch run ended without writing " + request_.out.file_name()));
    }
    return true;
}

void GenerationRun::DeleteTemporaryFiles()
{
    const RunPlan& plan = plan_;
    // No pause first: the batch run, del lines and all, has ended.
    if (plan.ini_copied)
        winapi::delete_file(plan.ini_copy);
    winapi::delete_file(FListFile);
    winapi::delete_file(FOutputDir + "seedhold.dat");
    winapi::delete_file(FBatFile);
}

} // namespace quellart
