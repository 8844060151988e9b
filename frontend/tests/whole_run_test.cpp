// A whole run driven like a user, with the real generator, batch runner,
// converter and joiner found in the build's program folder.
#include "test_support.h"
#include "file_chooser.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "plugin/esp_reader.h"

#include <set>

namespace {

// Linked under these same names into each test's program folder. The batch file checked further
// down sets its path to that folder, so its bare calls to ressly4 and mendle find the links there.
const char* const programs[] = {"vorrin4", "batchrun", "ressly4", "mendle", "termwait"};

// A program folder with links to the real programs and the Daedric ruins style.
struct RealPrograms {
    // Owns the temporary folder, so a RealPrograms has to outlive the forms made from it.
    test::ProgramDir p;
    RealPrograms()
    {
        const QString bin = QStringLiteral(QUELLART_BIN_DIR "/");
        // Links, not copies: a test can take one link away and put a script in its place while the
        // built program stays as it is.
        for (const char* prog : programs)
            QVERIFY(QFile::link(bin + prog, p.dir() + prog));
        // The section name is the style name the window lists; the two keys name its generator and
        // the ini file that generator reads.
        test::write(p.settingsFile(), "[Daedric ruins]\r\nprogram=vorrin4\r\ninifile=vorrin.ini\r\n");
        // These are the file names a run looks for: run_it.bat is the batch file the generator
        // writes and list.txt the list handed to mendle.
        test::write(p.dir() + "vorrin.ini", "[files]\r\nout_bat_file run_it.bat\r\nout_list_file list.txt\r\n");
    }
};

// Picks the first style, types the base cell name and chooses the output
// file through the save dialog, as a user does.
void fillInTheWindow(TfrmMain& m, const QString& cell_name, const QString& file)
{
    // The list handles its mouse events in the viewport, and visualItemRect gives viewport
    // coordinates, so the click has to be sent there and not to the list itself.
    QTest::mouseClick(m.lbxDungeonStyle->viewport(), Qt::LeftButton, {},
                      m.lbxDungeonStyle->visualItemRect(m.lbxDungeonStyle->item(0)).center());
    QTest::mouseClick(m.edtBaseCellName, Qt::LeftButton);
    QTest::keyClicks(m.edtBaseCellName, cell_name);
    // The answer must be set up before the click: the click returns only after the dialog has
    // closed, and the poll timer fires in the dialog's event loop meanwhile.
    test::onNextModal([file](QWidget* w) {
        auto* d = qobject_cast<quellart::FileChooser*>(w);
        QVERIFY(d);
        d->findChild<QLineEdit*>("fileNameEdit")->setText(file);
        // Called by name through the meta-object, which works whatever access the class gives to
        // accept.
        QMetaObject::invokeMethod(d, "accept");
    });
    QTest::mouseClick(m.sbtFileName, Qt::LeftButton);
    // Compared with the name as passed, so callers give it with its .esp ending; the window adds
    // the ending to a name typed without one.
    QCOMPARE(m.edtFileName->text(), file);
}

// Sets an environment variable for the test's span.
struct EnvVar {
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name;
    QByteArray old;
    // Tells an unset variable from an empty one, so that a DISPLAY that was not set is removed
    // again and not left behind as an empty value.
    bool had;
    // The members are initialised before the body runs, so the old value is read before it is
    // overwritten.
    EnvVar(const char* n, const QByteArray& value) : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n))
    {
        qputenv(name, value);
    }
    // Runs on an early return from a failed check too, so no changed variable reaches the next
    // test.
    ~EnvVar() { had ? qputenv(name, old) : qunsetenv(name); }
};

} // namespace

// Each test prepares a program folder, works the main window with mouse and keys, waits until
// running() is false and then judges the run by the status text and the files left on disk. The
// programs are separate processes, hence waits of up to 60 seconds.
class WholeRunTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, also when one has returned early on a failed
    // check.
    void cleanup() { test::stopAnswering(); }
    void generatesADungeonLikeAUser();
    void missingIniFileGetsTheNamesTheRunWaitsFor();
    void failedProgramSaysWhyInEveryShowMode_data();
    void failedProgramSaysWhyInEveryShowMode();
};

// The run that succeeds: checks the order of the status texts, the one file left in the output
// folder, the contents of the dungeon and the batch file that made it.
void WholeRunTest::generatesADungeonLikeAUser()
{
    const QString bin = QStringLiteral(QUELLART_BIN_DIR "/");
    test::ProgramDir p;
    for (const char* prog : programs)
        QVERIFY(QFile::link(bin + prog, p.dir() + prog));
    test::write(p.settingsFile(), "[Daedric ruins]\r\nprogram=vorrin4\r\ninifile=vorrin.ini\r\n");
    test::write(p.dir() + "vorrin.ini", "[files]\r\nout_bat_file run_it.bat\r\nout_list_file list.txt\r\n");
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    QStringList statuses;
    // Keeps only the part before the first '#', and only when it differs from the last one kept.
    // Texts such as "Creating files...#1" and "Creating files...#2" would thus give one entry, and
    // the list does not depend on how many steps were counted.
    QObject::connect(&m, &TfrmMain::statusTextChanged, [&](const QString& s) {
        if (statuses.isEmpty() || statuses.back().section('#', 0, 0) != s.section('#', 0, 0))
            statuses << s.section('#', 0, 0);
    });
    m.show();
    QVERIFY(QTest::qWaitForWindowActive(&m));

    QTest::mouseClick(m.lbxDungeonStyle->viewport(), Qt::LeftButton, {},
                      m.lbxDungeonStyle->visualItemRect(m.lbxDungeonStyle->item(0)).center());
    QCOMPARE(m.edtDungeonStyle->text(), QString("Daedric ruins"));
    QTest::mouseClick(m.edtBaseCellName, Qt::LeftButton);
    QTest::keyClicks(m.edtBaseCellName, "Test Ruin");
    const QString out = p.dir() + "out/";
    test::onNextModal([&](QWidget* w) {
        auto* d = qobject_cast<quellart::FileChooser*>(w);
        QVERIFY(d);
        d->findChild<QLineEdit*>("fileNameEdit")->setText(out + "dungeon");
        QMetaObject::invokeMethod(d, "accept");
    });
    QTest::mouseClick(m.sbtFileName, Qt::LeftButton);
    // The name was typed without an ending; the window has added .esp.
    QCOMPARE(m.edtFileName->text(), out + "dungeon.esp");
    m.edtNumberOfCells->setFocus();
    // With the old number selected, the typed 2 replaces it instead of being added to its digits.
    m.edtNumberOfCells->selectAll();
    QTest::keyClicks(m.edtNumberOfCells, "2");
    QTest::mouseClick(m.cbxDeleteTempfiles, Qt::LeftButton);
    // A click toggles the box, so this also proves that it starts unticked.
    QVERIFY(m.cbxDeleteTempfiles->isChecked());
    QTest::mouseClick(m.sbtDoIt, Qt::LeftButton);
    // The count of statuses keeps the wait from ending before the run has got under way, when
    // running() may still be false.
    QTRY_VERIFY_WITH_TIMEOUT(!m.running() && statuses.size() > 1, 60000);

    // Each stage appears once and in this order; the empty last entry is the status being cleared
    // at the end.
    QCOMPARE(statuses, (QStringList{"Constructing command...", "Creating .TXT files...", "Creating files...",
                                    "Creating .ESP files...", ""}));
    // Nothing but the dungeon is left in the output folder.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"dungeon.esp"});
    // The dungeon reads back whole: the joiner's header and nine cells.
    plugin::EspContents esp;
    try {
        esp = plugin::read_esp_contents((out + "dungeon.esp").toStdString());
    } catch (const plugin::EspReadError& e) {
        QFAIL(e.what());
    }
    QCOMPARE(esp.header.masters, std::vector<std::string>{"morrowind.esm"});
    QCOMPARE(esp.cells.size(), std::size_t{9});
    QVERIFY(esp.other_records.empty());
    std::set<std::string> names;
    for (const auto& cell : esp.cells)
        names.insert(cell.name);
    // A set drops duplicates, so nine names for nine cells means that no two cells share one.
    QCOMPARE(names.size(), std::size_t{9});
    QVERIFY(names.count("Test Ruin, (-1, -1)"));

    // Splitting at '\n' leaves the '\r' on each line, which is why the expected lines end in it.
    // value() gives an empty array for a line that is not there, so a short file fails the check
    // without an index error.
    const QList<QByteArray> bat = test::read(p.dir() + "Quellart.bat").split('\n');
    QCOMPARE(bat.value(0), "cd " + out.toUtf8() + "\r");
    QCOMPARE(bat.value(1), "path=" + p.dir().toUtf8() + "\r");
    QVERIFY(bat.value(2).startsWith("ressly4 dungeon"));
    QVERIFY(bat.contains("mendle list.txt dungeon.esp\r"));
    // The file ends in a line break, so the last element of the split is empty and the last real
    // line is one before it: five lines give six elements, and the line wanted is at 6 - 2 = 4.
    QVERIFY(bat.value(bat.size() - 2).startsWith("del dungeon"));
}

// Without its ini file the generator would use names of its own, so the front-end has to write one
// with both names before it starts the generator. The delete box stays unticked here, which leaves
// the generator's batch file on disk to be looked for.
void WholeRunTest::missingIniFileGetsTheNamesTheRunWaitsFor()
{
    // vorrin4's own default batch file is try.bat.
    RealPrograms r;
    QVERIFY(QFile::remove(r.p.dir() + "vorrin.ini"));
    Forms f = r.p.forms();
    TfrmMain& m = *f.frmMain;
    m.show();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    const QString out = r.p.dir() + "out/";
    fillInTheWindow(m, "Ruin", out + "dun.esp");
    QTest::mouseClick(m.sbtDoIt, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m.running(), 60000);
    // An empty status after the run means that no program was reported as failed.
    QCOMPARE(m.StatusPanel->text(), QString());
    QVERIFY(test::exists(out + "dun.esp"));
    QVERIFY(test::exists(out + "run_it.bat"));
    QVERIFY(!test::exists(out + "try.bat"));
    QCOMPARE(test::read(r.p.dir() + "vorrin.ini"),
             QByteArray("[files]\r\nout_bat_file run_it.bat\r\nout_list_file list.txt\r\n"));
}

// Three show modes times four failures make twelve rows. The expected status is the same in each
// mode: how the programs are shown must not change what the user is told.
void WholeRunTest::failedProgramSaysWhyInEveryShowMode_data()
{
    QTest::addColumn<int>("showMode");
    QTest::addColumn<QString>("failing"); // the program that fails
    QTest::addColumn<QString>("status");
    const QString generator = "Generator failed: exit status 20: error: the base cell name or the base outfile name "
                              "is too long: cell names, file names and the lines of the batch and cell text files "
                              "must fit in 254 characters";
    // The joiner fails after it, and the del lines complain last of all.
    const QString converter = "Batch run failed: exit status 1: Error opening input file \"dun000_000.txt\"";
    const QString joiner = "Batch run failed: exit status 1: Error creating output esp file \"dun.esp\"";
    // The converter names the cell text file and the line it refused.
    const QString refused = "Batch run failed: exit status 1: parse_3vector: no '<'; cell text file "
                            "\"dun000_000.txt\", line 3";
    for (int mode : {0, 1, 2}) {
        const QByteArray name = "mode " + QByteArray::number(mode);
        QTest::newRow(name + ", generator") << mode << QString("generator") << generator;
        QTest::newRow(name + ", converter") << mode << QString("converter") << converter;
        QTest::newRow(name + ", joiner") << mode << QString("joiner") << joiner;
        QTest::newRow(name + ", refused line") << mode << QString("refused line") << refused;
    }
}

// Makes one program of the chain fail by means of its input or its surroundings, and checks that
// the status gives that program's own message and exit status.
void WholeRunTest::failedProgramSaysWhyInEveryShowMode()
{
    QFETCH(int, showMode);
    QFETCH(QString, failing);
    QFETCH(QString, status);
    RealPrograms r;
    // A stand-in terminal window for the shown modes: runs what follows -e.
    test::write(r.p.dir() + "term/xterm", "#!/bin/sh\ntouch \"$0.ran\"\nwhile [ \"$1\" != -e ]; do shift; done; shift; exec \"$@\"\n", true);
    // Put in front of the search path, so that the script is found before an installed terminal.
    // The script leaves term/xterm.ran behind, drops its arguments up to and including -e and
    // becomes the command that follows.
    EnvVar path("PATH", (r.p.dir() + "term:").toUtf8() + qgetenv("PATH"));
    // Declared before the forms, so both variables are put back only after the forms are gone.
    EnvVar display("DISPLAY", ":77");
    if (failing == "converter") {
        // The real converter, given a folder where its cell text file was.
        QVERIFY(QFile::remove(r.p.dir() + "ressly4"));
        // Swaps the file named by the first argument for a folder of the same name, then runs the
        // real converter with the same arguments, so the error and the exit status are the
        // converter's own.
        test::write(r.p.dir() + "ressly4",
                    "#!/bin/sh\nrm -f \"$1\" && mkdir \"$1\" && exec '" QUELLART_BIN_DIR "/ressly4' \"$@\"\n", true);
    }
    Forms f = r.p.forms();
    TfrmMain& m = *f.frmMain;
    m.show();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    const QString out = r.p.dir() + "out/";
    // A base cell name of 240 letters is what makes the generator give up.
    fillInTheWindow(m, failing == "generator" ? QString(240, 'R') : QString("Ruin"), out + "dun.esp");
    if (failing == "refused line") {
        // The real converter, given a third line it refuses in the first cell.
        QVERIFY(QFile::remove(r.p.dir() + "ressly4"));
        test::write(r.p.dir() + "ressly4",
                    "#!/bin/sh\nif [ ! -e spoilt ]; then touch spoilt; { head -n 2 \"$1\"; "
                    "printf 'reference \"x\" 1 <0 0> <0 0 0>\\r\\n'; } > spoilt.txt && mv spoilt.txt \"$1\"; fi\n"
                    "exec '" QUELLART_BIN_DIR "/ressly4' \"$@\"\n", true);
    }
    if (failing == "joiner")
        QVERIFY(QDir().mkpath(out + "dun.esp")); // a folder where the joiner writes
    // Ticked so that del lines follow the failed program; their complaints must not replace its
    // message.
    QTest::mouseClick(m.cbxDeleteTempfiles, Qt::LeftButton);
    QVERIFY(m.cbxDeleteTempfiles->isChecked());
    QTest::mouseClick(m.rgpShowBatchProcesses->button(showMode), Qt::LeftButton);
    QCOMPARE(m.rgpShowBatchProcesses->itemIndex(), showMode);
    QTest::mouseClick(m.sbtDoIt, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m.running(), 60000);
    QCOMPARE(m.StatusPanel->text(), status);
    // Mode 0 must open no terminal and the other two must, in the generator rows as well.
    QCOMPARE(test::exists(r.p.dir() + "term/xterm.ran"), showMode != 0);
}

// The test class is declared in this source file, so its generated meta-object code has to be
// included after it.
QTEST_MAIN(WholeRunTest)
#include "whole_run_test.moc"
