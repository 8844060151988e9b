// One whole generation run driven through Quellart's main window, as a user
// drives it: click the style, type the base cell name, choose the output
// file through the save dialog, type the numbers, tick "Delete temporary
// files", click Generate, and wait for the run's end. Run it on the
// offscreen platform (QT_QPA_PLATFORM=offscreen); bench/frontend_bench.py
// prepares the program folder and compares the run with the same programs
// run without the front-end.
//
//   quellart_bench_driver PROGRAM_FOLDER OUTPUT_FILE CELLS LEVELS
//
// PROGRAM_FOLDER holds Quellart.ini (its first style is used), the
// generator ini file and the programs. Prints one line:
//   wall=S quellart_cpu=S programs_cpu=S status="..."
// wall: seconds from the Generate click to the run's end; quellart_cpu: the
// front-end's own processor time over that span (all its threads);
// programs_cpu: that of the programs it started and their children.
#include "forms.h"
#include "test_support.h"
#include "file_chooser.h"
#include "uMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/resource.h>

#include <cstdio>
#include <functional>

namespace {

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

double cpu(int who)
{
    rusage u{};
    ::getrusage(who, &u);
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

void typeInto(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fputs("usage: quellart_bench_driver PROGRAM_FOLDER OUTPUT_FILE CELLS LEVELS\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString out_file = QString::fromLocal8Bit(argv[2]);
    Forms forms = create_forms(folder + "/Quellart");
    TfrmMain& m = *forms.frmMain;
    m.show();
    if (!QTest::qWaitForWindowExposed(&m) || m.lbxDungeonStyle->count() == 0) {
        std::fputs("quellart_bench_driver: no window or no style\n", stderr);
        return 1;
    }

    QListWidget* styles = m.lbxDungeonStyle;
    QTest::mouseClick(styles->viewport(), Qt::LeftButton, {}, styles->visualItemRect(styles->item(0)).center());
    typeInto(m.edtBaseCellName, "Bench Ruin");
    // The chooser is opened on the output folder and the name typed, as a
    // user who browses there does.
    test::onNextModal([out_file](QWidget* w) {
        auto* d = qobject_cast<quellart::FileChooser*>(w);
        if (!d) {
            w->close();
            return;
        }
        d->setDirectory(QFileInfo(out_file).absolutePath());
        QTest::qWait(200); // the folder is shown and read
        d->findChild<QLineEdit*>("fileNameEdit")->setText(out_file);
        QMetaObject::invokeMethod(d, "accept");
    });
    QTest::mouseClick(m.sbtFileName, Qt::LeftButton);
    if (m.edtFileName->text() != out_file) {
        std::fprintf(stderr, "quellart_bench_driver: the chooser gave \"%s\"\n", qPrintable(m.edtFileName->text()));
        return 1;
    }
    typeInto(m.edtNumberOfCells, QString::fromLocal8Bit(argv[3]));
    typeInto(m.edtNumberOfLevels, QString::fromLocal8Bit(argv[4]));
    if (!m.cbxDeleteTempfiles->isChecked())
        QTest::mouseClick(m.cbxDeleteTempfiles, Qt::LeftButton);

    const double self_before = cpu(RUSAGE_SELF);
    const double children_before = cpu(RUSAGE_CHILDREN);
    QElapsedTimer wall;
    wall.start();
    // The click returns when the run has ended: the run waits inside it.
    QTest::mouseClick(m.sbtDoIt, Qt::LeftButton);
    while (m.running())
        QTest::qWait(10);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    std::printf("wall=%.3f quellart_cpu=%.3f programs_cpu=%.3f status=\"%s\"\n", elapsed,
                cpu(RUSAGE_SELF) - self_before, cpu(RUSAGE_CHILDREN) - children_before,
                qPrintable(m.StatusPanel->text()));
    return m.StatusPanel->text().isEmpty() && QFileInfo::exists(out_file) ? 0 : 1;
}
