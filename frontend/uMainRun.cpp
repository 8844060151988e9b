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

using namespace quellart;

namespace {

// Pause of one polling round; events are handled during it.
constexpr int poll_pause_ms = 50;
// The files of a large dungeon take a while to count: they are counted
// again only after this pause, while the program's end is checked each round.
constexpr int count_pause_ms = 500;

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

void TfrmMain::WaitOneTick()
{
    FTimePassed = false;
    enable_timer(tmrTimePassed);
    while (!FTimePassed)
        ProcessMessages();
    tmrTimePassed.stop();
}

bool TfrmMain::WaitForProgram(winapi::Process& program, const char* mask, const QString& status)
{
    flbTempFiles.setMask(mask);
    flbTempFiles.Update();
    const int start = flbTempFiles.Count();
    // Shown before the first check, so that a program that has already
    // ended still shows its step.
    setStatus(status + "0");
    QElapsedTimer since_count;
    since_count.start();
    while (!FAborted && !program.finished()) {
        ProcessMessages();
        if (since_count.elapsed() >= count_pause_ms) {
            flbTempFiles.Update();
            since_count.restart();
        }
        setStatus(status + QString::number(flbTempFiles.Count() - start));
    }
    return !FAborted;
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
        QMessageBox::warning(this, "Warning", text(base_cell_name_refused_text(cell_name)));
        return;
    }
    if (!output_path_ok(out_file)) {
        QMessageBox::warning(this, "Warning", path_text(output_path_refused_text(out_file)));
        return;
    }
    if (!program_dir_ok(FProgramDir)) {
        setStatus(path_text(program_dir_refused_text(FProgramDir)));
        return;
    }
    Generate();
}

void TfrmMain::Generate()
{
    // 1
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FRunning = true;
    RunEnd end{this};
    SetControlsEnabled(false);
    setStatus("Constructing command...");
    FAborted = false;

    // 2, 3
    const int style = lbxDungeonStyle->itemIndex();
    const std::string out_file = path_bytes(edtFileName->text());
    const std::string base_name = winapi::change_extension(winapi::file_name_part(out_file), "");
    const GeneratorCall call = generator_call(
        FProgramDir + GetStyleProgram(style), base_name, bytes(edtNumberOfCells->text()),
        bytes(edtBaseCellName->text()), cbxT->isChecked(), cbxM->isChecked(), cbxC->isChecked(),
        cbxNT->isChecked(), bytes(edtNumberOfLevels->text()), bytes(edtStartLevel->text()));

    // 4
    FOutputDir = winapi::directory_part(out_file);
    flbTempFiles.setDirectory(FOutputDir);
    const std::string ini_path = FProgramDir + GetStyleIniFile(style);

    // 5
    FIniLines.clear();
    const bool ini_read = winapi::read_lines(ini_path, FIniLines);
    IniScan scan;
    for (int i = 0; i < static_cast<int>(FIniLines.size()); ++i) {
        if (FAborted)
            return;
        scan_ini_line(scan, i, FIniLines[i]);
    }
    FBatFile = scan.bat_file;
    FListFile = scan.list_file;
    const std::string bat_name = FBatFile, list_name = FListFile;

    // 6: a file that is there but could not be read is left alone.
    if (ini_read || !winapi::file_exists(ini_path)) {
        set_delete_temps(FIniLines, scan.delete_index, cbxDeleteTempfiles->isChecked());
        winapi::write_lines(ini_path, FIniLines);
    }

    // 7: names are taken in the output folder, where the generator runs;
    // step 8 deletes them, so none may leave it or name a file the run needs.
    const std::string ini_copy = FOutputDir + winapi::file_name_part(ini_path);
    const std::pair<std::string, const char*> needed[] = {
        {ini_path, "the generator ini file"},      {ini_copy, "the copy of the generator ini file"},
        {FOutputDir + "seedhold.dat", "the seed hold file"}, {settingsFile(), "the settings file"},
        {FFrontEndBat, "the front-end batch file"}};
    for (auto [name, what] : {std::pair{&FBatFile, "batch"}, std::pair{&FListFile, "list"}}) {
        const std::string refused = std::string("Refused: the ") + what + " file name \"" + *name + "\" ";
        if (!run_file_path(FOutputDir, *name, *name)) {
            end.fail(path_text(refused + "leaves the output folder"));
            return;
        }
        for (const auto& [file, role] : needed)
            if (winapi::same_file_or_path(*name, file)) {
                end.fail(path_text(refused + "is " + role));
                return;
            }
    }
    for (const std::string* name : {&FBatFile, &FListFile})
        winapi::create_directories(winapi::directory_part(*name));

    // 8
    winapi::delete_file(FBatFile);
    winapi::delete_file(FListFile);
    winapi::delete_file(out_file);

    // 9: never copy the generator ini file onto itself (nor delete it later).
    const bool ini_is_copy = !winapi::same_file(ini_path, ini_copy);
    if (ini_is_copy)
        winapi::copy_file_overwrite(ini_path, ini_copy);
    std::string error;
    if (!winapi::set_current_directory(FOutputDir, &error)) {
        QMessageBox::critical(this, "Error", path_text("I/O error: " + error + " (" + FOutputDir + ")"));
        return;
    }

    // 10
    const winapi::Launcher launcher{FProgramDir + "batchrun", FProgramDir + "termwait"};
    winapi::StartResult generator = launcher.start(call.argv, FShowCommand);
    if (generator.code <= 31) {
        ShowExecError(call.command_text, generator.code);
        return;
    }

    // 11: the generator's files are complete only once it has ended.
    if (!WaitForProgram(*generator.process, "*.TXT", "Creating .TXT files...#"))
        return;
    if (!generator.process->status().ok()) {
        end.fail(text("Generator failed: " + winapi::describe(generator.process->status())));
        return;
    }
    for (const auto& [file, name] : {std::pair{FBatFile, bat_name}, std::pair{FListFile, list_name}})
        if (!winapi::file_exists(file)) {
            end.fail(path_text("Generator ended without writing \"" + name + "\""));
            return;
        }

    // 12
    setStatus("Creating files...");
    WaitOneTick();
    if (FClosePending)
        return;
    if (!winapi::read_lines(FBatFile, FBatchLines)) {
        end.fail("Error creating bat file");
        return;
    }
    FBatchLines.insert(FBatchLines.begin(), "path=" + FProgramDir);
    FBatchLines.insert(FBatchLines.begin(), "cd " + FOutputDir);
    if (FFrontEndBat.empty() || !winapi::write_lines(FFrontEndBat, FBatchLines)) {
        end.fail("Error creating bat file");
        return;
    }

    // 13
    winapi::set_current_directory(FProgramDir);
    winapi::StartResult batch = launcher.start({FFrontEndBat}, FShowCommand);
    if (batch.code < 32) {
        ShowExecError(FFrontEndBat, batch.code);
        return;
    }

    // 14: the joiner writes the output file over time; it is done when the
    // batch run has ended.
    if (!WaitForProgram(*batch.process, "*.ESP", "Creating .ESP files...#"))
        return;
    if (!batch.process->status().ok()) {
        end.fail(text("Batch run failed: " + winapi::describe(batch.process->status())));
        return;
    }
    if (!winapi::file_exists(out_file)) {
        end.fail(path_text("Batch run ended without writing " + winapi::file_name_part(out_file)));
        return;
    }

    // 15
    if (!cbxDeleteTempfiles->isChecked() || FAborted)
        return;
    WaitOneTick();
    if (ini_is_copy)
        winapi::delete_file(ini_copy);
    winapi::delete_file(FListFile);
    winapi::delete_file(FOutputDir + "seedhold.dat");
    winapi::delete_file(FBatFile);
}
