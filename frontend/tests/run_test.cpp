// The generation run against fake programs: a generator that records its
// arguments and writes a batch file and a list file, and a batch runner that
// writes the output esp file named in the batch file's joiner line.
#include "test_support.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <signal.h>

#include <algorithm>

using test::exists;
using test::read;
using test::write;

namespace {

// Records its arguments, writes one cell text file, the batch file and the
// list file (with del lines when the ini file in the current folder has
// delete_temps), and a seed hold file.
const QByteArray recording_generator = R"SH(#!/bin/sh
for a in "$@"; do printf '%s\n' "$a"; done > args.txt
printf 'x\r\n' > "${1}000_000.txt"
printf 'ressly4 %s000_000.txt %s000_000.esp "%s, (0, 0)"\r\nmendle list.txt %s.esp\r\n' "$1" "$1" "$3" "$1" > run_it.bat
if grep -q delete_temps fake.ini 2>/dev/null; then printf 'del %s000_000.txt\r\n' "$1" >> run_it.bat; fi
printf '%s000_000.esp\r\n' "$1" > list.txt
printf 'seed' > seedhold.dat
)SH";

// Runs the lines of the batch file that matter here: cd, the joiner's output
// file, del.
const QByteArray fake_batch_runner = R"SH(#!/bin/sh
bat="$1"
dir=$(sed -n '1s/^cd //p' "$bat" | tr -d '\r')
cd "$dir" || exit 9
esp=$(grep '^mendle ' "$bat" | tr -d '\r' | cut -d' ' -f3)
printf 'TES3' > "$esp"
grep '^del ' "$bat" | tr -d '\r' | cut -d' ' -f2 | while read -r f; do rm -f "$f"; done
exit 0
)SH";

// Members are destroyed in reverse order, so the forms in f go before p does. The connection made
// in the constructor captures this, so a Run must stay where it was built and not be copied or
// moved.
struct Run {
    test::ProgramDir p;
    Forms f;
    QStringList statuses;

    QString dir() const { return p.dir(); }
    // Ends with a slash, as dir() does, so that tests append a file name directly.
    QString out() const { return p.dir() + "out/"; }
    TfrmMain& m() { return *f.frmMain; }

    // Sets up a run that succeeds unless the test overrides a part. A null ini, QByteArray(),
    // leaves fake.ini unwritten, which differs from an ini that is merely empty. Later writes by a
    // test, such as another batchrun, replace the files made here.
    explicit Run(const QByteArray& generator = recording_generator, const QByteArray& ini = "[files]\r\n\r\n",
                 const QByteArray& settings = "[Fake style]\r\nprogram=fakegen\r\ninifile=fake.ini\r\n")
    {
        // The settings and both programs are on disk before the forms are created, since nothing
        // hands the settings over afterwards. Row 0 selected below is the one style they define.
        write(p.settingsFile(), settings);
        write(dir() + "fakegen", generator, true);
        write(dir() + "batchrun", fake_batch_runner, true);
        if (!ini.isNull())
            write(dir() + "fake.ini", ini);
        QDir().mkpath(out());
        f = p.forms();
        // Connected before the fields are filled, so a status text sent by the setup itself would
        // be recorded too. The test of refused names relies on there being none.
        QObject::connect(f.frmMain.get(), &TfrmMain::statusTextChanged,
                         [this](const QString& s) { statuses << s; });
        m().lbxDungeonStyle->setCurrentRow(0);
        // Selecting a row in code sends no mouse event, so the handler is called directly.
        m().lbxDungeonStyleMouseDown();
        m().edtBaseCellName->setText("Ruin");
        // The file name without its extension becomes the generator's first argument: out/dun.esp
        // gives "dun".
        m().edtFileName->setText(out() + "dun.esp");
    }

    // The click returns only when the run has ended, failed or been aborted, so tests check
    // results right after it. Anything that must happen during the run, such as a timer or an
    // answer to a message box, has to be set up before this call.
    void generate()
    {
        QVERIFY(m().sbtDoIt->isEnabled());
        m().sbtDoIt->click();
    }
    // The state that every kind of ending must leave behind: finished, failed, refused or aborted.
    // A failed QVERIFY returns from this helper only; the calling test goes on, though it is
    // already marked as failed.
    void expectIdle()
    {
        QVERIFY(!m().running());
        QVERIFY(m().sbtDoIt->isEnabled());
        QVERIFY(!m().sbtAbort->isEnabled());
        QVERIFY(m().lbxDungeonStyle->isEnabled());
    }
    // The status texts with the repeats of a progress text folded into one.
    QStringList steps() const
    {
        // Strips a trailing "#" and number, then drops a text equal to the one before it.
        // "Deleting temporary files...#3" followed by "Deleting temporary files...#2" gives one
        // "Deleting temporary files...". Only neighbours are folded, so a step that came back
        // later would show up twice.
        QStringList l;
        for (QString s : statuses) {
            s.remove(QRegularExpression("#-?\\d+$"));
            if (l.isEmpty() || l.back() != s)
                l << s;
        }
        return l;
    }
    // Empty or stale content is possible when the generator did not start; tests of refused runs
    // check for the file itself instead.
    QByteArray args() const { return read(out() + "args.txt"); }
};

// Answers the question that closing the window asks while a program runs.
void confirmNextClose(QMessageBox::StandardButton answer, QString* question = nullptr)
{
    // Must be called before close(), which does not return while the question is open. The lambda
    // outlives this function, so it holds copies of the answer and the pointer; the string behind
    // the pointer has to live until the box was answered.
    test::onNextModal([answer, question](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        // Read before the click, which closes the box.
        if (question)
            *question = box->text();
        box->button(answer)->click();
    });
}

// What steps() gives for a run that succeeds. The empty text at the end is the status being
// cleared; a failed run ends with its message instead.
const QStringList full_run{"Constructing command...", "Creating .TXT files...", "Creating files...",
                           "Creating .ESP files...", ""};

} // namespace

// Each test builds its own program folder and window, so no test depends on files or settings left
// by another. A slot ending in _data fills the table for the test of the same name, which then
// runs once per row.
class RunTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also when a check failed
    // halfway.
    void cleanup() { test::stopAnswering(); }
    void commandLineAndFrontEndBatchFile_data();
    void commandLineAndFrontEndBatchFile();
    void missingProgramShowsTheErrorBox();
    void abortDuringTheGeneratorEndsTheRunAndDeletesNothing();
    void generateAfterAbortWaitsForTheEarlierBatchRun();
    void failedStepsEndTheRunWithAMessage_data();
    void failedStepsEndTheRunWithAMessage();
    void batchFileIsReadOnlyAfterTheGeneratorEnded();
    void deleteTempFilesEditsTheIniFileAndCleansUp();
    void batchFileDeletingItsTemporaryFilesCountsThemDown();
    void missingIniFileIsWrittenAndCopied();
    void batchAndListFilesInASubfolderOfTheOutputFolder();
    void outputFolderThatIsTheProgramFolderKeepsTheIniFile();
    void unsafeNamesAreRefusedBeforeAnythingStarts_data();
    void unsafeNamesAreRefusedBeforeAnythingStarts();
    void closingDuringARunAbortsItAndSavesTheSettings();
    void closingWhileAProgramRunsCanBeTakenBack();
    void errorStreamIsReadWhileTheWindowAsks();
    void closingOnceTheGeneratorWroteItsFilesStartsNoBatch();
    void programFolderThatTheBatchFileCannotNameIsRefused();
    void enterStartsTheRunAndEscAbortsIt();
    void frontEndBatchFileThatCannotBeWrittenEndsTheRun();
    void batchOrListFileThatWouldDeleteAKeptFileIsRefused_data();
    void batchOrListFileThatWouldDeleteAKeptFileIsRefused();
};

// Each row pairs what is typed or ticked with the exact arguments the generator must receive, in
// order. Values equal to the defaults, one level and start level 0, add no argument.
void RunTest::commandLineAndFrontEndBatchFile_data()
{
    QTest::addColumn<QString>("switches"); // t, m, c, n ticked
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("levels");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("plain") << "" << "2" << "1" << "0" << QStringList{"dun", "2", "Ruin"};
    // The switches keep this fixed order after the three positional arguments, and the n box is
    // passed as -nt.
    QTest::newRow("all switches") << "tmcn" << "3" << "1" << "0" << QStringList{"dun", "3", "Ruin", "-t", "-m", "-c", "-nt"};
    // -l and -sl each take their value as a separate argument, after the switches.
    QTest::newRow("levels and start") << "m" << "1" << "4" << "7"
                                      << QStringList{"dun", "1", "Ruin", "-m", "-l", "4", "-sl", "7"};
    // "02" is not the default of one level, so -l is passed, with the text unchanged rather than
    // rewritten as "2".
    QTest::newRow("leading zero passed as typed") << "" << "1" << "02" << "0" << QStringList{"dun", "1", "Ruin", "-l", "02"};
    // An empty cell count becomes 1, empty levels count as 1, and "00" counts as start level 0, so
    // neither -l nor -sl appears.
    QTest::newRow("empty fields and 00 normalised") << "" << "" << "" << "00" << QStringList{"dun", "1", "Ruin"};
    // A cell count of 0 is raised to 1, 2000 levels are cut to 1000, and an empty start level adds
    // no -sl.
    QTest::newRow("too many levels") << "c" << "0" << "2000" << "" << QStringList{"dun", "1", "Ruin", "-c", "-l", "1000"};
}

void RunTest::commandLineAndFrontEndBatchFile()
{
    QFETCH(QString, switches);
    QFETCH(QString, cells);
    QFETCH(QString, levels);
    QFETCH(QString, start);
    QFETCH(QStringList, args);
    Run r;
    r.m().cbxT->setChecked(switches.contains('t'));
    r.m().cbxM->setChecked(switches.contains('m'));
    r.m().cbxC->setChecked(switches.contains('c'));
    r.m().cbxNT->setChecked(switches.contains('n'));
    r.m().edtNumberOfCells->setText(cells);
    r.m().edtNumberOfLevels->setText(levels);
    r.m().edtStartLevel->setText(start);
    r.generate();
    // The generator writes one argument per line, each ended by a newline, hence the one appended
    // here: the first row expects "dun\n2\nRuin\n". The comparison also shows that quotes around
    // the cell name on the command line do not reach the program.
    QCOMPARE(QString::fromLatin1(r.args()), args.join('\n') + '\n');
    QCOMPARE(r.steps(), full_run);
    r.expectIdle();
    QVERIFY(exists(r.out() + "dun.esp"));
    const QByteArray generator_bat = read(r.out() + "run_it.bat");
    QCOMPARE(read(r.dir() + "Quellart.bat"),
             "cd " + r.out().toUtf8() + "\r\npath=" + r.dir().toUtf8() + "\r\n" + generator_bat);
    // Without the delete switch every temporary file stays.
    for (const char* kept : {"run_it.bat", "list.txt", "fake.ini", "seedhold.dat", "dun000_000.txt"})
        QVERIFY2(exists(r.out() + kept), kept);
}

void RunTest::missingProgramShowsTheErrorBox()
{
    // The settings name a program that the constructor does not write, so starting it fails.
    Run r(recording_generator, "[files]\r\n", "[Fake style]\r\nprogram=nothere\r\ninifile=fake.ini\r\n");
    // Markup in a field has to turn up literally in the box, which is why the text format is
    // checked below as well.
    r.m().edtBaseCellName->setText("<b>Ruin");
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    test::closeNextMessageBox(&text, &format);
    r.generate();
    // The text quotes the whole command line, including the blank after the last argument, and is
    // compared exactly.
    QCOMPARE(text, "Executing command:\n\n\"" + r.dir() + "nothere \"dun\" 1 \"<b>Ruin\" \" \n\n"
                   "gave the followingresult: ERROR_FILE_NOT_FOUND");
    QCOMPARE(format, Qt::PlainText);
    // The run stops at its first step and clears the status, as the box has already told the user.
    QCOMPARE(r.steps(), (QStringList{"Constructing command...", ""}));
    r.expectIdle();

    // Here the folder in the program name does not exist either, which is reported under a
    // different error name than a file not found in an existing folder.
    Run missing_folder(recording_generator, "[files]\r\n", "[s]\r\nprogram=no/such/gen\r\ninifile=fake.ini\r\n");
    test::closeNextMessageBox(&text);
    missing_folder.generate();
    QVERIFY(text.endsWith("gave the followingresult: ERROR_PATH_NOT_FOUND "));
}

void RunTest::abortDuringTheGeneratorEndsTheRunAndDeletesNothing()
{
    // Writes its process id and a cell text file, then runs until released.
    Run r("#!/bin/sh\necho $$ > pid\nprintf x > dun000_000.txt\n"
          "i=0; while [ ! -e release ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n");
    // Ticked so that the files found afterwards prove that an abort skips the cleanup; unticked,
    // they would stay anyway.
    r.m().cbxDeleteTempfiles->setChecked(true);
    // This generator writes no seed hold file, so one is put there to see whether the abort leaves
    // it alone.
    write(r.out() + "seedhold.dat", "old!");
    QElapsedTimer since_abort;
    // Starts as true so that the check below fails if the timer never got to the key press.
    bool list_focused_by_ctrl_d = true;
    // Fires inside the event loop that runs while generate() waits. The 400 ms leave the script
    // time to write its files first.
    QTimer::singleShot(400, [&] {
        QVERIFY(r.m().running());
        QTest::keyClick(r.m().windowHandle(), Qt::Key_D, Qt::ControlModifier); // does nothing while running
        list_focused_by_ctrl_d = r.m().lbxDungeonStyle->hasFocus();
        since_abort.start();
        r.m().sbtAbort->click();
    });
    r.m().show();
    QVERIFY(QTest::qWaitForWindowActive(&r.m()));
    // Focus starts on another field, so that a Ctrl+D that did work would be seen as focus moving
    // to the list.
    r.m().edtBaseCellName->setFocus();
    r.generate();
    // Taken before the generator is released. Left alone, the script loops for at least 200 times
    // 0.05 s, that is 10 s, so less than a second shows that the abort did not wait for it.
    const qint64 ms = since_abort.elapsed();
    write(r.out() + "release", "");
    QVERIFY2(ms < 1000, qPrintable(QString::number(ms) + " ms"));
    QVERIFY(!list_focused_by_ctrl_d);
    QVERIFY(r.statuses.contains("Aborting..."));
    // The window says what still runs, until it has ended.
    QCOMPARE(r.statuses.back(), QString("Aborted: the generator is still running"));
    r.expectIdle();
    for (const char* kept : {"dun000_000.txt", "fake.ini", "seedhold.dat"})
        QVERIFY2(exists(r.out() + kept), kept);
    // The front-end batch file belongs to the step after the generator, which an aborted run must
    // not reach.
    QVERIFY(!exists(r.dir() + "Quellart.bat"));
    // Once released, the generator is reaped without another run.
    const pid_t pid = read(r.out() + "pid").trimmed().toInt();
    QVERIFY(pid > 0);
    // Signal 0 sends nothing and only asks whether the process exists. One that has exited but was
    // not waited for still exists, so this succeeds only after the window has collected it.
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid, 0) != 0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(r.m().StatusPanel->text(), QString(), 2000);
}

void RunTest::generateAfterAbortWaitsForTheEarlierBatchRun()
{
    // Counts its runs; the batch run writes the output file in two parts,
    // the second once released.
    Run r(recording_generator + "echo run >> runs.txt\n");
    // Replaces the default batch runner. It takes the run number from the lines in runs.txt, so
    // dun.esp tells which run wrote it. "TES3 run 1" without " whole" would be a file caught half
    // written.
    write(r.dir() + "batchrun", R"SH(#!/bin/sh
cd "$(sed -n '1s/^cd //p' "$1" | tr -d '\r')" || exit 9
n=$(wc -l < runs.txt)
printf 'TES3 run %s' $n > dun.esp
i=0; while [ ! -e release ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done
printf ' whole' >> dun.esp
)SH", true);
    auto* poll = new QTimer(&r.m());
    // dun.esp appearing means that the batch run has begun and now waits for release, which is the
    // moment to abort. The timer is stopped first so that Abort is clicked once and the second run
    // is left alone.
    QObject::connect(poll, &QTimer::timeout, &r.m(), [&r, poll] {
        if (exists(r.out() + "dun.esp")) {
            poll->stop();
            r.m().sbtAbort->click();
        }
    });
    poll->start(10);
    r.generate();
    const QString still = "Aborted: the batch run is still running";
    QCOMPARE(r.m().StatusPanel->text(), still);
    r.expectIdle();

    r.generate(); // refused: the first run's batch run still writes dun.esp
    QCOMPARE(r.m().StatusPanel->text(), still);
    // One line means that the refused click did not even start the generator.
    QCOMPARE(read(r.out() + "runs.txt"), QByteArray("run\n"));

    write(r.out() + "release", "");
    // The status is cleared only when the earlier batch run has ended, and that is also the point
    // from which a new run is accepted.
    QTRY_COMPARE_WITH_TIMEOUT(r.m().StatusPanel->text(), QString(), 5000);
    QCOMPARE(read(r.out() + "dun.esp"), QByteArray("TES3 run 1 whole"));
    // The release file is still there, so this batch run does not pause, and generate() returns
    // after a complete run.
    r.generate(); // taken now
    QCOMPARE(r.statuses.back(), QString());
    QCOMPARE(read(r.out() + "runs.txt"), QByteArray("run\nrun\n"));
    QCOMPARE(read(r.out() + "dun.esp"), QByteArray("TES3 run 2 whole"));
}

// Each row breaks one step and gives the exact status it must end with. The rows also fix which
// lines of a program's error stream are quoted as the reason.
void RunTest::failedStepsEndTheRunWithAMessage_data()
{
    QTest::addColumn<QByteArray>("generator");
    QTest::addColumn<QByteArray>("runner");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("ini");
    const QByteArray ini = "[files]\r\n\r\n";
    // The batch file exists here, but a nonzero exit status must end the run before the files are
    // looked at.
    QTest::newRow("generator fails") << QByteArray("#!/bin/sh\nprintf x > run_it.bat\nexit 20\n") << fake_batch_runner
                                     << "Generator failed: exit status 20" << ini;
    // try.bat is not the name the run expects, so it does not count, however valid its content.
    QTest::newRow("batch file under another name")
        << QByteArray("#!/bin/sh\nprintf 'mendle list.txt dun.esp\\r\\n' > try.bat\nprintf x > list.txt\n")
        << fake_batch_runner << "Generator ended without writing \"run_it.bat\"" << ini;
    // The ini line has the key without a value, so the name is empty. The run must report that
    // instead of waiting for a file that cannot appear.
    QTest::newRow("empty batch file name")
        << QByteArray("#!/bin/sh\nprintf x > list.txt\n") << fake_batch_runner
        << "Generator ended without writing \"\"" << QByteArray("[files]\r\nout_bat_file\r\n\r\n");
    QTest::newRow("no list file") << QByteArray("#!/bin/sh\nprintf 'mendle list.txt dun.esp\\r\\n' > run_it.bat\n")
                                  << fake_batch_runner << "Generator ended without writing \"list.txt\"" << ini;
    QTest::newRow("batch run fails") << recording_generator << QByteArray("#!/bin/sh\nexit 1\n")
                                     << "Batch run failed: exit status 1" << ini;
    // Two lines reach the error stream, but only the one that states the error is shown; the
    // warning about defaults and the trailing line ends are dropped.
    QTest::newRow("generator says why")
        << QByteArray("#!/bin/sh\necho 'parse_ini: missing fake.ini file - using defaults' >&2\n"
                      "printf 'Error.  dungeon size must be 1-99 inclusive\\r\\n\\n' >&2\nexit 20\n")
        << fake_batch_runner << "Generator failed: exit status 20: Error.  dungeon size must be 1-99 inclusive" << ini;
    QTest::newRow("batch run says why") << recording_generator
                                        << QByteArray("#!/bin/sh\necho 'Error opening list file \"list.txt\"' >&2\nexit 1\n")
                                        << "Batch run failed: exit status 1: Error opening list file \"list.txt\"" << ini;
    // The refusal and the line naming its place are joined with "; ". The batch runner's own
    // complaint about del, a mere consequence, is left out.
    QTest::newRow("converter names the line it refused")
        << recording_generator
        << QByteArray("#!/bin/sh\necho 'build_reference returned an error' >&2\n"
                      "echo 'cell text file \"dun000_000.txt\", line 3' >&2\n"
                      "echo 'batchrun: del: could not find \"dun000_000.esp\"' >&2\nexit 1\n")
        << "Batch run failed: exit status 1: build_reference returned an error; cell text file \"dun000_000.txt\", "
           "line 3"
        << ini;
    // Tags, the entity and the double blank must all survive; shown as rich text they would be
    // interpreted or collapsed.
    QTest::newRow("reason that looks like markup")
        << QByteArray("#!/bin/sh\necho 'error: bad name \"<h1>x\" <img src=y.png> &amp; a  b' >&2\nexit 20\n")
        << fake_batch_runner << "Generator failed: exit status 20: error: bad name \"<h1>x\" <img src=y.png> &amp; a  b"
        << ini;
    QTest::newRow("batch run writes no esp") << recording_generator << QByteArray("#!/bin/sh\nexit 0\n")
                                             << "Batch run ended without writing dun.esp" << ini;
}

void RunTest::failedStepsEndTheRunWithAMessage()
{
    QFETCH(QByteArray, generator);
    QFETCH(QByteArray, runner);
    QFETCH(QString, status);
    QFETCH(QByteArray, ini);
    Run r(generator, ini);
    // Has to come after the constructor, which writes the default runner under the same name.
    write(r.dir() + "batchrun", runner, true);
    r.generate();
    // The message must be the last status sent, and both the panel and its tool tip must hold it
    // in full.
    QCOMPARE(r.statuses.back(), status);
    QCOMPARE(r.m().StatusPanel->text(), status);
    QCOMPARE(test::shownToolTip(r.m().StatusPanel), status);
    // Program output is shown as written, never as markup.
    QCOMPARE(r.m().StatusPanel->textFormat(), Qt::PlainText);
    r.expectIdle();
}

void RunTest::batchFileIsReadOnlyAfterTheGeneratorEnded()
{
    // The batch and list files appear at once; the joiner line comes later.
    Run r("#!/bin/sh\nprintf 'ressly4 a.txt a.esp \"R, (0, 0)\"\\r\\n' > run_it.bat\nprintf 'a.esp\\r\\n' > list.txt\n"
          "sleep 0.5\nprintf 'mendle list.txt dun.esp\\r\\n' >> run_it.bat\n");
    r.generate();
    QCOMPARE(r.steps(), full_run);
    // Had the batch file been read as soon as both files existed, during the half second of sleep,
    // the joiner line would be absent from the copy.
    QVERIFY(read(r.dir() + "Quellart.bat").endsWith("\r\nmendle list.txt dun.esp\r\n"));
}

void RunTest::deleteTempFilesEditsTheIniFileAndCleansUp()
{
    // A second section follows [files], so the place where the new line goes matters.
    Run r(recording_generator, "[files]\r\nout_bat_file run_it.bat\r\n\r\n[leveled_creature]\r\nx\r\n");
    r.m().cbxDeleteTempfiles->setChecked(true);
    r.generate();
    QCOMPARE(r.steps(), full_run);
    // delete_temps goes at the end of the [files] section, before the blank line, and everything
    // else keeps its bytes.
    QCOMPARE(read(r.dir() + "fake.ini"),
             QByteArray("[files]\r\nout_bat_file run_it.bat\r\ndelete_temps\r\n\r\n[leveled_creature]\r\nx\r\n"));
    QVERIFY(exists(r.out() + "dun.esp"));
    // The generator's one del line names only dun000_000.txt, which the batch runner deletes. The
    // other four have to be removed by the front end.
    for (const char* gone : {"run_it.bat", "list.txt", "fake.ini", "seedhold.dat", "dun000_000.txt"})
        QVERIFY2(!exists(r.out() + gone), gone);
    QVERIFY(exists(r.dir() + "Quellart.bat"));

    // Unticked again: the line goes, and the files stay.
    r.m().cbxDeleteTempfiles->setChecked(false);
    // Runs again in the same window, so this also shows that the cleanup before it left nothing
    // out that a new run needs.
    r.generate();
    QCOMPARE(read(r.dir() + "fake.ini"), QByteArray("[files]\r\nout_bat_file run_it.bat\r\n\r\n[leveled_creature]\r\nx\r\n"));
    QVERIFY(exists(r.out() + "list.txt"));
}

void RunTest::batchFileDeletingItsTemporaryFilesCountsThemDown()
{
    // Three temporary files, one of them in a subfolder, deleted by the
    // batch file after the joiner; a file of the same kind that it does not
    // delete is not counted.
    Run r("#!/bin/sh\nmkdir -p sub\nprintf x > a.txt\nprintf x > a.esp\nprintf x > sub/b.txt\nprintf x > keep.txt\n"
          "printf 'mendle list.txt dun.esp\\r\\ndel a.txt\\r\\ndel \"a.esp\"\\r\\ndel sub/b.txt\\r\\n' > run_it.bat\n"
          "printf 'a.esp\\r\\n' > list.txt\n");
    // Writes the output file, then deletes one file a second.
    write(r.dir() + "batchrun", "#!/bin/sh\ncd \"$(sed -n '1s/^cd //p' \"$1\" | tr -d '\\r')\" || exit 9\n"
                               "printf TES3 > dun.esp\n"
                               "for f in a.txt a.esp sub/b.txt; do sleep 1; rm \"$f\"; done\n",
          true);
    r.m().cbxDeleteTempfiles->setChecked(true);
    r.generate();
    QCOMPARE(r.steps(), (QStringList{"Constructing command...", "Creating .TXT files...", "Creating files...",
                                     "Creating .ESP files...", "Deleting temporary files...", ""}));
    QList<int> counts;
    // The number is what follows the "#": "Deleting temporary files...#3" gives 3.
    for (const QString& s : r.statuses)
        if (s.startsWith("Deleting temporary files...#"))
            counts << s.section('#', 1).toInt();
    // Only 3 and 2 are required. How often the count is refreshed against one deletion a second is
    // a matter of timing, so the lower values are not insisted on.
    QVERIFY2(counts.contains(3) && counts.contains(2), qPrintable(r.statuses.join(", ")));
    // Sorted when read backwards means that the count never rises; repeats are fine, as in 3, 3,
    // 2, 1.
    QVERIFY(std::is_sorted(counts.rbegin(), counts.rend()));
    QVERIFY(exists(r.out() + "keep.txt"));
}

void RunTest::missingIniFileIsWrittenAndCopied()
{
    // The null ini keeps the constructor from writing fake.ini.
    Run r(recording_generator, QByteArray());
    QVERIFY(!exists(r.dir() + "fake.ini"));
    r.generate();
    QCOMPARE(r.steps(), full_run);
    // Named, the batch and list files are the ones the run waits for,
    // whatever the generator's own defaults.
    const QByteArray names = "[files]\r\nout_bat_file run_it.bat\r\nout_list_file list.txt\r\n";
    // The file is created in the program folder and copied to the output folder, where the
    // generator looks for it.
    QCOMPARE(read(r.dir() + "fake.ini"), names);
    QCOMPARE(read(r.out() + "fake.ini"), names);

    r.m().cbxDeleteTempfiles->setChecked(true);
    // Removed again so that the file is built from nothing with the box ticked, rather than
    // edited.
    QFile::remove(r.dir() + "fake.ini");
    r.generate();
    QCOMPARE(read(r.dir() + "fake.ini"), names + "delete_temps\r\n");
}

void RunTest::batchAndListFilesInASubfolderOfTheOutputFolder()
{
    // Fails when the old batch file was not deleted before it started.
    Run r("#!/bin/sh\n[ -e sub/run.bat ] && exit 30\n"
          "printf 'mendle sub/list.txt dun.esp\\r\\n' > sub/run.bat\nprintf 'a.esp\\r\\n' > sub/list.txt\n",
          "[files]\r\nout_bat_file sub/run.bat\r\nout_list_file sub/list.txt\r\n\r\n");
    // The generator creates no folder itself, so sub has to be there when it starts. The old file
    // makes it exit with 30 if it was not deleted first.
    write(r.out() + "sub/run.bat", "old");
    r.m().cbxDeleteTempfiles->setChecked(true);
    r.generate();
    QCOMPARE(r.steps(), full_run);
    QVERIFY(exists(r.out() + "dun.esp"));
    QVERIFY(!exists(r.out() + "sub/run.bat"));
    QVERIFY(!exists(r.out() + "sub/list.txt"));
    // The names in the ini file are relative to the output folder; nothing may be created beside
    // the program.
    QVERIFY(!exists(r.dir() + "sub"));
}

void RunTest::outputFolderThatIsTheProgramFolderKeepsTheIniFile()
{
    Run r;
    // Now the ini file and its copy in the output folder are one and the same file. Deleting the
    // copy in the cleanup would lose the user's settings for the generator.
    r.m().edtFileName->setText(r.dir() + "dun.esp");
    r.m().cbxDeleteTempfiles->setChecked(true);
    r.generate();
    QCOMPARE(r.steps(), full_run);
    QVERIFY(exists(r.dir() + "dun.esp"));
    QCOMPARE(read(r.dir() + "fake.ini"), QByteArray("[files]\r\ndelete_temps\r\n\r\n"));
}

void RunTest::unsafeNamesAreRefusedBeforeAnythingStarts_data()
{
    // An empty file column keeps the usual output path, so the cell name alone is at fault.
    QTest::addColumn<QString>("cellName");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    const QString cell_msg = "The base cell name (%1) contains a double quote or a control character.";
    const QString file_msg = "The filename you selected (%1) contains a blank, a double quote, a control character or "
                             "one of * ? < > | & ^ %.";
    QTest::newRow("quote in cell name") << "Ruin \"x\"" << "" << cell_msg;
    QTest::newRow("line end in cell name") << "Ruin\nx" << "" << cell_msg;
    QTest::newRow("markup in cell name") << "<h1>Ruin \"x\"" << "" << cell_msg;
    QTest::newRow("markup in file name") << "Ruin" << "<b>&amp;.esp" << file_msg;
    // Each name serves as the row's title too. In "my out/dun.esp" the blank is in the folder
    // part, so the whole path is checked and not just the file name.
    for (const char* bad : {"my out/dun.esp", "a&b.esp", "100%.esp", "q\"x.esp", "a|b.esp", "a^b.esp", "t\tb.esp"})
        QTest::newRow(bad) << "Ruin" << QString(bad) << file_msg;
}

void RunTest::unsafeNamesAreRefusedBeforeAnythingStarts()
{
    QFETCH(QString, cellName);
    QFETCH(QString, file);
    QFETCH(QString, message);
    Run r;
    r.m().edtBaseCellName->setText(cellName);
    const QString path = file.isEmpty() ? r.out() + "dun.esp" : r.out() + file;
    r.m().edtFileName->setText(path);
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    test::closeNextMessageBox(&text, &format);
    r.generate();
    // arg() replaces only %1, so the bare % near the end of the file message stays. A file name is
    // reported with its full path, a cell name as typed.
    QVERIFY2(text.startsWith(message.arg(file.isEmpty() ? cellName : path)), qPrintable(text));
    QCOMPARE(format, Qt::PlainText);
    // Refused before even "Constructing command..." was shown.
    QVERIFY(r.statuses.isEmpty());
    QVERIFY(!exists(r.out() + "args.txt"));
    QVERIFY(!exists(r.out() + "fake.ini"));
    r.expectIdle();
}

void RunTest::closingDuringARunAbortsItAndSavesTheSettings()
{
    Run r("#!/bin/sh\ni=0; while [ ! -e release ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n");
    r.m().show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.m()));
    r.m().cbxNT->setChecked(true);
    QString question;
    // The answer is armed just before close(), while generate() below is still waiting for the
    // script.
    QTimer::singleShot(300, [&] {
        confirmNextClose(QMessageBox::Yes, &question);
        r.m().close();
    });
    r.generate();
    // Closing does not stop the script, so it is released here instead of looping on after the
    // test.
    write(r.out() + "release", "");
    QCOMPARE(question, "The generator started by this window is still running. It will go on running after the "
                       "window closes, and leaves its files as it goes.\n\nClose the window?");
    QVERIFY(r.statuses.contains("Aborting..."));
    QTRY_VERIFY_WITH_TIMEOUT(!r.m().isVisible(), 1000);
    // The box was ticked only in the window, so finding it in the file shows that closing saved
    // the settings.
    QVERIFY(read(r.p.settingsFile()).contains("\r\nflagNT=1\r\n"));
}

void RunTest::closingWhileAProgramRunsCanBeTakenBack()
{
    // The waiting loop comes first; the "#!/bin/sh" of the appended generator is then just a
    // comment in the middle of the script.
    Run r("#!/bin/sh\ni=0; while [ ! -e release ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n" +
          recording_generator);
    r.m().show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.m()));
    QTimer::singleShot(300, [&] {
        confirmNextClose(QMessageBox::No);
        r.m().close();
        // Written once close() has returned with the window kept open, so the generator cannot end
        // before the question was answered.
        write(r.out() + "release", "");
    });
    r.generate(); // not aborted: it runs to its end
    QVERIFY(r.m().isVisible());
    QVERIFY(!r.statuses.contains("Aborting..."));
    QCOMPARE(r.steps(), full_run);
    QVERIFY(exists(r.out() + "dun.esp"));

    // Aborted with the generator running, then closed: asked again while it
    // runs, not once it has ended.
    QFile::remove(r.out() + "release");
    QTimer::singleShot(300, [&] { r.m().sbtAbort->click(); });
    r.generate();
    QString question;
    confirmNextClose(QMessageBox::No, &question);
    r.m().close();
    QVERIFY(question.startsWith("The generator started by this window is still running."));
    QVERIFY(r.m().isVisible());
    write(r.out() + "release", "");
    QTRY_COMPARE_WITH_TIMEOUT(r.m().StatusPanel->text(), QString(), 5000);
    // No answer is armed for this close: with the status cleared nothing runs any more, and no
    // question is expected.
    r.m().close();
    QVERIFY(!r.m().isVisible());
}

void RunTest::errorStreamIsReadWhileTheWindowAsks()
{
    // More than the pipe holds, written only while the window asks whether
    // to close: a program whose error stream is not read meanwhile stops.
    Run r("#!/bin/sh\ni=0; while [ ! -e release ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
          "head -c 3000000 /dev/zero | tr '\\0' e >&2\n: > wrote_all\n" +
          recording_generator);
    r.m().show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.m()));
    bool wrote_all = false;
    QTimer::singleShot(100, [&] {
        // The script is released only when the box is already open, so all its output falls into
        // that time. qWaitFor keeps processing events, which lets the window read the stream;
        // wrote_all stays false if the script is still stuck after 5 s. Capturing by reference
        // works because generate() keeps these locals alive throughout.
        test::onNextModal([&](QWidget* w) {
            write(r.out() + "release", "");
            wrote_all = QTest::qWaitFor([&] { return exists(r.out() + "wrote_all"); }, 5000);
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::No)->click();
        });
        r.m().close();
    });
    r.generate();
    QVERIFY(wrote_all);
    // Three million bytes on the error stream are no failure as long as the exit status is 0.
    QCOMPARE(r.steps(), full_run);
}

void RunTest::batchOrListFileThatWouldDeleteAKeptFileIsRefused_data()
{
    QTest::addColumn<QString>("key");       // the ini line naming the file
    QTest::addColumn<bool>("inProgramDir"); // output folder = program folder
    QTest::addColumn<QString>("kept");      // relative to the program folder
    QTest::addColumn<QString>("status");
    QTest::newRow("list file is the ini file") << "out_list_file fake.ini" << true << "fake.ini"
                                               << "Refused: the list file name \"fake.ini\" is the generator ini file";
    QTest::newRow("batch file is the ini copy") << "out_bat_file fake.ini" << false << "out/fake.ini"
                                                << "Refused: the batch file name \"fake.ini\" is the copy of the generator ini file";
    // The leading "./" shows that the file meant is compared, not the spelling of its name.
    QTest::newRow("seed hold file") << "out_list_file ./seedhold.dat" << false << "out/seedhold.dat"
                                    << "Refused: the list file name \"./seedhold.dat\" is the seed hold file";
    QTest::newRow("settings file") << "out_bat_file Quellart.ini" << true << "Quellart.ini"
                                   << "Refused: the batch file name \"Quellart.ini\" is the settings file";
    QTest::newRow("front-end batch file") << "out_bat_file Quellart.bat" << true << "Quellart.bat"
                                          << "Refused: the batch file name \"Quellart.bat\" is the front-end batch file";
    // From the output folder, sub/.. leads back to out and the second .. to the program folder,
    // where keep.txt lies.
    QTest::newRow("climbs out") << "out_list_file sub/../../keep.txt" << false << "keep.txt"
                                << "Refused: the list file name \"sub/../../keep.txt\" leaves the output folder";
    // {dir} stands for the program folder, which is known only once the test has made its Run.
    QTest::newRow("absolute elsewhere") << "out_bat_file {dir}keep.txt" << false << "keep.txt"
                                        << "Refused: the batch file name \"{dir}keep.txt\" leaves the output folder";
}

void RunTest::batchOrListFileThatWouldDeleteAKeptFileIsRefused()
{
    QFETCH(QString, key);
    QFETCH(bool, inProgramDir);
    QFETCH(QString, kept);
    QFETCH(QString, status);
    Run r(recording_generator, QByteArray());
    key.replace("{dir}", r.dir());
    status.replace("{dir}", r.dir());
    // Written by hand because {dir} had to be filled in first.
    write(r.dir() + "fake.ini", "[files]\r\n" + key.toUtf8() + "\r\n");
    if (inProgramDir)
        r.m().edtFileName->setText(r.dir() + "dun.esp");
    // Every file a row may name is put in place, so that its survival can be checked. The contents
    // are read only after this, just before the run.
    write(r.dir() + "Quellart.bat", "old\r\n");
    write(r.out() + "fake.ini", "old copy\r\n");
    write(r.out() + "seedhold.dat", "seed");
    write(r.dir() + "keep.txt", "keep");
    const QByteArray before = read(r.dir() + kept);
    r.generate();
    QCOMPARE(r.statuses.back(), status);
    QCOMPARE(r.m().StatusPanel->text(), status);
    // Both folders are checked because the output folder differs between rows.
    QVERIFY(!exists(r.out() + "args.txt") && !exists(r.dir() + "args.txt")); // the generator never ran
    QVERIFY(exists(r.dir() + kept));
    QCOMPARE(read(r.dir() + kept), before);
    r.expectIdle();
}

void RunTest::closingOnceTheGeneratorWroteItsFilesStartsNoBatch()
{
    // Its batch and list files are there, but it has not ended yet.
    Run r(recording_generator + "sleep 0.5\n");
    r.m().show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.m()));
    auto* poll = new QTimer(&r.m());
    QObject::connect(poll, &QTimer::timeout, &r.m(), [&r, poll] {
        // The generator writes list.txt after the batch file, so both exist now and only its half
        // second of sleep keeps it running.
        if (exists(r.out() + "list.txt")) {
            poll->stop();
            r.m().close();
        }
    });
    poll->start(10);
    // Armed before generate(), since the poll timer closes the window from within that call.
    confirmNextClose(QMessageBox::Yes);
    r.generate();
    QTRY_VERIFY_WITH_TIMEOUT(!r.m().isVisible(), 2000);
    QVERIFY(r.statuses.contains("Aborting..."));
    QVERIFY(!r.statuses.contains("Creating files..."));
    QVERIFY(!exists(r.dir() + "Quellart.bat"));
    QVERIFY(!exists(r.out() + "dun.esp"));
}

void RunTest::programFolderThatTheBatchFileCannotNameIsRefused()
{
    QTemporaryDir tmp;
    // In the path line of the batch file ';' separates folders, so this one would be read as two.
    // Run is not used because the test needs a program folder of its own choosing.
    const QString dir = tmp.path() + "/a;b/";
    write(dir + "Quellart.ini", "[Fake style]\r\nprogram=fakegen\r\ninifile=fake.ini\r\n");
    write(dir + "fakegen", recording_generator, true);
    QDir().mkpath(tmp.path() + "/out");
    Forms f = create_forms(dir + "Quellart");
    TfrmMain& m = *f.frmMain;
    m.lbxDungeonStyle->setCurrentRow(0);
    m.lbxDungeonStyleMouseDown();
    m.edtBaseCellName->setText("Ruin");
    m.edtFileName->setText(tmp.path() + "/out/dun.esp");
    m.sbtDoIt->click();
    QCOMPARE(m.StatusPanel->text(), "The program folder (" + dir + ") holds a ';', a double quote or a control "
                                    "character: the batch file cannot name it");
    QVERIFY(!exists(tmp.path() + "/out/args.txt"));
    // Refused before the ini file, which a run would otherwise create, was written.
    QVERIFY(!exists(dir + "fake.ini"));
    QVERIFY(m.sbtDoIt->isEnabled());
}

void RunTest::enterStartsTheRunAndEscAbortsIt()
{
    Run r("#!/bin/sh\nprintf x > started\ni=0; while [ ! -e release ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n");
    r.m().show();
    QVERIFY(QTest::qWaitForWindowActive(&r.m()));
    r.m().edtBaseCellName->setFocus();
    bool running_before_esc = false;
    // Set up before the Return key below, because that key press returns only when the run is
    // over.
    QTimer::singleShot(400, [&] {
        running_before_esc = r.m().running();
        QTest::keyClick(r.m().windowHandle(), Qt::Key_Escape);
    });
    QTest::keyClick(r.m().windowHandle(), Qt::Key_Return);
    write(r.out() + "release", "");
    // Without this check Esc might have been pressed with nothing running, and the idle state at
    // the end would prove little.
    QVERIFY(running_before_esc);
    QVERIFY(exists(r.out() + "started"));
    QVERIFY(r.statuses.contains("Aborting..."));
    r.expectIdle();
}

void RunTest::frontEndBatchFileThatCannotBeWrittenEndsTheRun()
{
    Run r;
    // A file cannot be opened for writing where a folder has its name, which makes this step fail
    // after the generator has succeeded.
    QDir().mkpath(r.dir() + "Quellart.bat"); // a folder where the file should go
    r.generate();
    QCOMPARE(r.statuses.back(), QString("Error creating bat file"));
    QCOMPARE(r.m().StatusPanel->text(), QString("Error creating bat file"));
    // The batch runner would have written this file, so it was not started without its batch file.
    QVERIFY(!exists(r.out() + "dun.esp"));
    r.expectIdle();
}

// Supplies main() and runs the private slots above. The moc file has to be included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(RunTest)
#include "run_test.moc"
