// The main window and its settings file.
#include "test_support.h"
#include "file_chooser.h"

#include "uBrelmCopyright.h"
#include "uConfigure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QScreen>
#include <QScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QClipboard>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using test::ProgramDir;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { test::stopAnswering(); }
    void firstStartHasNoStylesAndDefaults();
    void settingsOfAnyCaseAreLoadedAndStylesSorted();
    void closingWritesSettingsAndLeavesOtherLinesAlone();
    void numberFieldsAreNormalisedOnLeaving_data();
    void numberFieldsAreNormalisedOnLeaving();
    void numberFieldsTakeDigitsOnlyUpToTheirLength();
    void chosenFileNameWithBlanksIsRefusedAndTheDialogReopens();
    void chosenFileNameWithCharactersTheRunRefusesIsRefusedBeforeItsFolderIsMade_data();
    void chosenFileNameWithCharactersTheRunRefusesIsRefusedBeforeItsFolderIsMade();
    void chosenFileNameGetsEspAppendedAndItsFolderMade();
    void closedChooserLeavesNothingThatWatchesAFolder();
    void chooserListsFoldersThenEspFilesAndEntersFolders();
    void chooserReturnInTheFolderFieldOrOnAFolderOnlyGoesThere();
    void chooserShowsAFolderItCannotListAsPlainTextAndGoesUpFromIt();
    void chooserTakesATildeAsTheHomeFolder();
    void longStatusIsWholeInAToolTipThatFitsTheScreen();
    void styleListClickCopiesTheSelectedStyle();
    void downWithNoStyleSelectedSelectsTheFirst();
    void numberFieldsTakeTheClipboardAndUndoKeys();
    void keyboardShortcuts();
    void largerFontGrowsTheWindowSoThatNoCaptionIsCut();
    void fontsUpTo14ptFitTheScreenWithNothingCut();
};

// The program folder has no settings file here, so what the controls show are the built-in
// defaults. Generate and the ini editor need a style and are off, Abort needs a run, and
// configuration alone is enabled.
void MainWindowTest::firstStartHasNoStylesAndDefaults()
{
    ProgramDir p;
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    QCOMPARE(m.lbxDungeonStyle->count(), 0);
    for (QCheckBox* b : {m.cbxT, m.cbxM, m.cbxC, m.cbxNT, m.cbxDeleteTempfiles})
        QVERIFY(!b->isChecked());
    QCOMPARE(m.rgpShowBatchProcesses->itemIndex(), 0);
    QCOMPARE(m.showCommand(), std::uint16_t{0});
    QCOMPARE(m.edtNumberOfCells->text(), QString("1"));
    QCOMPARE(m.edtNumberOfLevels->text(), QString("1"));
    QCOMPARE(m.edtStartLevel->text(), QString("0"));
    // Both sides are made canonical, since a temporary folder may be reached through a symbolic
    // link and the plain paths could then differ.
    QCOMPARE(QDir(m.SaveDialog->directory()).canonicalPath(), QDir(p.dir()).canonicalPath());
    QVERIFY(!m.sbtDoIt->isEnabled());
    QVERIFY(!m.sbtInifiles->isEnabled());
    QVERIFY(m.sbtConfigure->isEnabled());
    QVERIFY(!m.sbtAbort->isEnabled());
    QCOMPARE(m.windowTitle(), QString("Dungeon Generator"));
    QCOMPARE(m.size(), QSize(420, 469));
    QCOMPARE(QString::fromStdString(m.frontEndBat()), p.dir() + "Quellart.bat");
    // Making the forms also changes the process's current folder to the program folder.
    QCOMPARE(QDir::currentPath(), QDir(p.dir()).canonicalPath());

    // No settings file yet: the style configuration does not open.
    bool opened = false;
    test::onNextModal([&](QWidget* w) { opened = true; w->close(); });
    // The click handler is called directly, and the short wait after it gives a dialog that opens
    // late the time to set the flag.
    m.sbtConfigureClick();
    QTest::qWait(50);
    QVERIFY(!opened);
}

void MainWindowTest::settingsOfAnyCaseAreLoadedAndStylesSorted()
{
    ProgramDir p;
    // Mixes the cases a loader meets: a section name in odd letter case, flags that are 1, 0,
    // another number and no number, a count longer than the field lets one type, and a count that
    // is no number.
    test::write(p.settingsFile(), "[zebra]\r\nprogram=z\r\n[SeTTings]\r\nflagT=1\r\nflagM=0\r\nflagC=7\r\n"
                                  "flagNT=yes\r\nDeleteTempFiles=1\r\nShowBatchProcesses=2\r\nDefaultDir=/nowhere/x/\r\n"
                                  "NumberOfCells=150\r\nNumberOfLevels=abc\r\nStartLevel=3\r\n"
                                  "[Apple]\r\nprogram=a\r\n[banana]\r\n[apple pie]\r\n");
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    // The file's order is zebra, Apple, banana, apple pie; the list shows them sorted, and the
    // [SeTTings] section does not appear as a style.
    QCOMPARE(m.lbxDungeonStyle->items(), (QStringList{"Apple", "apple pie", "banana", "zebra"}));
    QVERIFY(m.cbxT->isChecked());
    QVERIFY(!m.cbxM->isChecked());
    // flagC=7 ticks its box: a number other than 0 counts as set.
    QVERIFY(m.cbxC->isChecked());
    QVERIFY(!m.cbxNT->isChecked()); // not a number: the default
    QVERIFY(m.cbxDeleteTempfiles->isChecked());
    QCOMPARE(m.rgpShowBatchProcesses->itemIndex(), 2);
    QCOMPARE(m.showCommand(), std::uint16_t{5});
    QCOMPARE(m.edtNumberOfCells->text(), QString("150")); // the length limit is for typing only
    // "abc" is no number, so the field falls back to 1.
    QCOMPARE(m.edtNumberOfLevels->text(), QString("1"));
    QCOMPARE(m.edtStartLevel->text(), QString("3"));
}

void MainWindowTest::closingWritesSettingsAndLeavesOtherLinesAlone()
{
    ProgramDir p;
    // Holds what a save must not disturb: a comment line, a style section, an empty line and a key
    // that the program does not know.
    const QByteArray before = "; my styles\r\n[Daedric ruins]\r\nprogram=vorrin4\r\ninifile=vorrin.ini\r\n\r\n"
                              "[settings]\r\nflagT=0\r\nMyOwnKey=kept\r\n";
    test::write(p.settingsFile(), before);
    {
        Forms f = p.forms();
        TfrmMain& m = *f.frmMain;
        m.cbxT->setChecked(true);
        m.cbxDeleteTempfiles->setChecked(true);
        m.rgpShowBatchProcesses->button(1)->click();
        QCOMPARE(m.showCommand(), std::uint16_t{6});
        m.edtNumberOfCells->setText("12");
        // Text set from code does not pass through the rule for leaving a field, so the field is
        // still empty when the window closes.
        m.edtNumberOfLevels->setText("");   // not a number: not written
        m.edtStartLevel->setText("4");
        // Closing is what writes the settings; the end of the block then destroys the forms, and
        // the next ones load the file afresh.
        m.close();
    }
    const QByteArray after = test::read(p.settingsFile());
    // flagT is changed where it stands, and the keys that were missing come after MyOwnKey at the
    // end of the section. NumberOfLevels is not among them, as its field was empty.
    QCOMPARE(after, QByteArray("; my styles\r\n[Daedric ruins]\r\nprogram=vorrin4\r\ninifile=vorrin.ini\r\n\r\n"
                               "[settings]\r\nflagT=1\r\nMyOwnKey=kept\r\nflagM=0\r\nflagC=0\r\nflagNT=0\r\n"
                               "DeleteTempFiles=1\r\nShowBatchProcesses=1\r\nNumberOfCells=12\r\nStartLevel=4\r\n"));

    // With an output file chosen, its folder becomes DefaultDir.
    {
        Forms f = p.forms();
        QDir().mkpath(p.dir() + "out");
        f.frmMain->edtFileName->setText(p.dir() + "out/dun.esp");
        f.frmMain->close();
    }
    // The folder is stored with its trailing slash. The forms made next read it back as the place
    // where the save dialog starts.
    QVERIFY(test::read(p.settingsFile()).contains("\r\nDefaultDir=" + (p.dir() + "out/").toUtf8() + "\r\n"));
    Forms f = p.forms();
    QCOMPARE(f.frmMain->SaveDialog->directory().absolutePath() + "/", p.dir() + "out/");
}

void MainWindowTest::numberFieldsAreNormalisedOnLeaving_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // The first text names the row in the test report; the other three fill the columns field,
    // typed and result.
    QTest::newRow("cells empty") << "cells" << "" << "1";
    QTest::newRow("cells 0") << "cells" << "0" << "1";
    QTest::newRow("cells 42") << "cells" << "42" << "42";
    QTest::newRow("levels empty") << "levels" << "" << "1";
    QTest::newRow("levels 0") << "levels" << "0" << "1";
    // 2000 is above the levels field's limit and becomes 1000. The start level has no such limit,
    // so 9999 stays in the last row.
    QTest::newRow("levels 2000") << "levels" << "2000" << "1000";
    // The value 12 is in range, so the text stays as typed, leading zeros included.
    QTest::newRow("levels 0012") << "levels" << "0012" << "0012";
    QTest::newRow("start empty") << "start" << "" << "0";
    QTest::newRow("start 9999") << "start" << "9999" << "9999";
}

void MainWindowTest::numberFieldsAreNormalisedOnLeaving()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    ProgramDir p;
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    m.show();
    // A window that is not active gives its fields no focus, and then there would be no leaving
    // them either.
    QVERIFY(QTest::qWaitForWindowActive(&m));
    QLineEdit* e = field == "cells" ? m.edtNumberOfCells : field == "levels" ? m.edtNumberOfLevels : m.edtStartLevel;
    e->setFocus();
    e->clear();
    // Types nothing in the rows for an empty field, which leaves the field as cleared above.
    QTest::keyClicks(e, typed);
    // The rule runs when the field loses the focus, so the test has to leave the field before it
    // reads the text.
    QTest::keyClick(&m, Qt::Key_Tab); // leave it
    QVERIFY(!e->hasFocus());
    QCOMPARE(e->text(), result);
}

void MainWindowTest::numberFieldsTakeDigitsOnlyUpToTheirLength()
{
    ProgramDir p;
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    m.edtNumberOfCells->clear();
    // The letter, the dash and the blank are dropped, and 1 and 2 fill the field's two places, so
    // 3 and 4 find no room.
    QTest::keyClicks(m.edtNumberOfCells, "1a-2 34");
    QCOMPARE(m.edtNumberOfCells->text(), QString("12"));
    m.edtStartLevel->clear();
    QTest::keyClicks(m.edtStartLevel, "123456");
    QCOMPARE(m.edtStartLevel->text(), QString("1234"));
    // A full field still takes the editing keys.
    QTest::keyClick(m.edtStartLevel, Qt::Key_Backspace);
    QCOMPARE(m.edtStartLevel->text(), QString("123"));
}

namespace {
// Answers the save dialog with a file name, then hands the next modal
// window to then.
void chooseInDialog(const QString& name, std::function<void()> then = {})
{
    // The lambda keeps copies of name and then, because this function returns before the dialog
    // opens. The step that follows is queued before accept, which can bring up the next window.
    test::onNextModal([name, then](QWidget* w) {
        auto* d = qobject_cast<quellart::FileChooser*>(w);
        QVERIFY(d);
        // Typed into the file name field, as a user does.
        auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(edit);
        edit->setText(name);
        if (then)
            then();
        QMetaObject::invokeMethod(d, "accept");
    });
}

// What a refused choice shows: the message box, then the save dialog again.
struct Refusal {
    QString message;
    Qt::TextFormat format = Qt::AutoText;
    bool reopened = false;
};

// Chooses the name in the save dialog; keeps the message box that refuses
// it, closes it, and cancels the dialog when it comes again.
void chooseRefusedName(const QString& name, Refusal& seen)
{
    // Three answers are chained: the chooser, the message box, and the chooser again. Each is
    // queued just before the step that opens its window. They write to seen by reference, so the
    // caller's object must live until the click that starts the chain has returned.
    chooseInDialog(name, [&seen] {
        test::onNextModal([&seen](QWidget* box) {
            // If another kind of window comes, the message stays empty and the caller's comparison
            // fails.
            if (auto* b = qobject_cast<QMessageBox*>(box)) {
                seen.message = b->text();
                seen.format = b->textFormat();
            }
            // Queued before the box is closed, since the chooser comes back as soon as the box is
            // gone.
            test::onNextModal([&seen](QWidget* d) {
                seen.reopened = qobject_cast<quellart::FileChooser*>(d) != nullptr;
                d->close();
            });
            box->close();
        });
    });
}
} // namespace

void MainWindowTest::chosenFileNameWithBlanksIsRefusedAndTheDialogReopens()
{
    ProgramDir p;
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    // The blank is in the folder part, which is checked just as the file name is.
    const QString spaced = p.dir() + "my dungeons/dun.esp";
    Refusal seen;
    // After the message the dialog comes again; cancel it there.
    chooseRefusedName(spaced, seen);
    m.sbtFileName->click();
    // Blanks have a message of their own, apart from the one for the other refused characters.
    QCOMPARE(seen.message, "The filename you selected (" + spaced + ") contains spaces.\n\n"
                           "Underlying programs cannot cope with spaces in the filename or directory name,\n"
                           "please enter a valid filename.");
    QCOMPARE(seen.format, Qt::PlainText); // a file name is shown as it is
    QVERIFY(seen.reopened);
    QCOMPARE(m.edtFileName->text(), QString());
    // The name is refused before its folder is made, so no stray folder stays behind.
    QVERIFY(!test::exists(p.dir() + "my dungeons"));
}

void MainWindowTest::chosenFileNameWithCharactersTheRunRefusesIsRefusedBeforeItsFolderIsMade_data()
{
    QTest::addColumn<QString>("chosen"); // in the program folder
    // (A double quote cannot be typed into the dialog: it reads quoted names as a list.)
    for (const char* name : {"a&b/dun.esp", "100%/dun", "x|y/dun.esp", "up^/dun.esp", "l<t>/dun", "<h1>x&/dun"})
        QTest::newRow(name) << QString(name);
}

void MainWindowTest::chosenFileNameWithCharactersTheRunRefusesIsRefusedBeforeItsFolderIsMade()
{
    QFETCH(QString, chosen);
    ProgramDir p;
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    const QString name = p.dir() + chosen;
    Refusal seen;
    chooseRefusedName(name, seen);
    m.sbtFileName->click();
    // The message names the file as it was chosen: "100%/dun" appears without an added ".esp".
    QCOMPARE(seen.message, "The filename you selected (" + name + ") contains a blank, a double quote, a control "
                           "character or one of * ? < > | & ^ %.\n\n"
                           "Underlying programs cannot cope with these characters in the filename or directory name,\n"
                           "please enter a valid filename.");
    QCOMPARE(seen.format, Qt::PlainText); // a file name is shown as it is
    QVERIFY(seen.reopened);
    QCOMPARE(m.edtFileName->text(), QString());
    // Asks for the folder that the refused name would have needed.
    QVERIFY(!test::exists(QFileInfo(name).absolutePath()));
}

void MainWindowTest::chosenFileNameGetsEspAppendedAndItsFolderMade()
{
    // The first case needs two new folder levels and the extension. The second shows that letter
    // case counts: "dun.ESP" does not end in ".esp" and gets it added. The third is left as it is.
    const struct {
        const char* chosen;
        const char* result;
    } cases[] = {{"new/deeper/dun", "new/deeper/dun.esp"}, {"dun.ESP", "dun.ESP.esp"}, {"dun.esp", "dun.esp"}};
    for (const auto& c : cases) {
        // A new program folder for every case, so that folders made by one cannot help the next.
        ProgramDir p;
        Forms f = p.forms();
        TfrmMain& m = *f.frmMain;
        chooseInDialog(p.dir() + c.chosen);
        m.sbtFileName->click();
        QCOMPARE(m.edtFileName->text(), p.dir() + c.result);
        QVERIFY(QFileInfo(QFileInfo(p.dir() + c.result).absolutePath()).isDir());
        // The save dialog starts next time in the folder of the file just chosen.
        QCOMPARE(m.SaveDialog->directory().absolutePath(), QFileInfo(p.dir() + c.result).absolutePath());
    }
}

namespace {
// inotify watches this process holds, from /proc/self/fdinfo.
int inotify_watches()
{
    // Linux lists one "inotify wd:" line per watch in the fdinfo entry of an inotify descriptor.
    // startsWith gives a bool, which adds 1 for such a line and 0 for others.
    int n = 0;
    const QDir fds("/proc/self/fdinfo");
    for (const QString& fd : fds.entryList(QDir::Files))
        for (const QByteArray& line : test::read(fds.filePath(fd)).split('\n'))
            n += line.startsWith("inotify wd:");
    return n;
}
} // namespace

void MainWindowTest::closedChooserLeavesNothingThatWatchesAFolder()
{
    // A run fills the output folder with files: anything kept from the
    // chooser that follows the folder would follow each of them.
    const int before = inotify_watches();
    ProgramDir p;
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QDir().mkpath(p.dir() + "out");
    test::write(p.dir() + "out/old.txt", "x");
    // No count can be -1, so the comparison below fails if the lambda ends before it has counted.
    int while_open = -1;
    test::onNextModal([&](QWidget* w) {
        auto* d = qobject_cast<quellart::FileChooser*>(w);
        QVERIFY(d);
        d->setDirectory(p.dir() + "out");
        // The folder is read while events run, so the test waits for the listing before it counts.
        QTRY_VERIFY(d->listed());
        while_open = inotify_watches();
        d->findChild<QLineEdit*>("fileNameEdit")->setText(p.dir() + "out/dun.esp");
        QMetaObject::invokeMethod(d, "accept");
    });
    QTest::mouseClick(m.sbtFileName, Qt::LeftButton);
    QCOMPARE(m.edtFileName->text(), p.dir() + "out/dun.esp");
    QCOMPARE(while_open, before); // it reads the folder once and watches nothing
    QCOMPARE(inotify_watches(), before);
    // allWidgets holds hidden widgets too, so this shows that the chooser was destroyed and not
    // just closed.
    for (QWidget* w : QApplication::allWidgets())
        QVERIFY2(!qobject_cast<quellart::FileChooser*>(w), "a chooser outlives its showing");
}

void MainWindowTest::chooserListsFoldersThenEspFilesAndEntersFolders()
{
    ProgramDir p;
    // Covers both letter cases of the extension, a file of another kind, and two folders whose
    // names differ in case, each with a file inside.
    for (const char* name : {"b.ESP", "a.esp", "notes.txt", "Sub/x.esp", "sub2/y.txt"})
        test::write(p.dir() + "out/" + name, "x");
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    QStringList shown, all, inside;
    QString entered;
    test::onNextModal([&](QWidget* w) {
        auto* d = qobject_cast<quellart::FileChooser*>(w);
        QVERIFY(d);
        auto* list = d->findChild<QListView*>("fileList");
        // Reads the names as the list shows them, from its model; called again after each change
        // of filter or folder.
        const auto names = [list] {
            QStringList l;
            for (int r = 0; r < list->model()->rowCount(); ++r)
                l << list->model()->index(r, 0).data().toString();
            return l;
        };
        d->setDirectory(p.dir() + "out");
        QTRY_VERIFY(d->listed());
        shown = names();
        // Entry 1 of the filter box shows every file, so notes.txt joins the list.
        d->findChild<QComboBox*>()->setCurrentIndex(1);
        all = names();
        // A click on a file takes its name; a typed folder name is entered.
        list->clicked(list->model()->index(2, 0));
        // Row 2 is the first file, after the two folders. The signal is emitted directly in place
        // of a real mouse click.
        const QString clicked = d->findChild<QLineEdit*>("fileNameEdit")->text();
        QCOMPARE(clicked, QString("a.esp"));
        d->findChild<QLineEdit*>("fileNameEdit")->setText("Sub");
        QMetaObject::invokeMethod(d, "accept");
        // Accepting the name of an existing folder enters it and leaves the dialog open.
        QVERIFY(d->isVisible());
        QTRY_VERIFY(d->listed());
        entered = d->directory();
        inside = names();
        // A relative name counts from the folder now shown, so "new/dun" ends up below out/Sub. It
        // names no existing folder, so this time the dialog closes.
        d->findChild<QLineEdit*>("fileNameEdit")->setText("new/dun");
        QMetaObject::invokeMethod(d, "accept");
    });
    QTest::mouseClick(m.sbtFileName, Qt::LeftButton);
    // Folders come first and carry a slash. "b.ESP" passes the esp filter, which therefore ignores
    // letter case.
    QCOMPARE(shown, (QStringList{"Sub/", "sub2/", "a.esp", "b.ESP"}));
    QCOMPARE(all, (QStringList{"Sub/", "sub2/", "a.esp", "b.ESP", "notes.txt"}));
    QCOMPARE(entered, p.dir() + "out/Sub");
    QCOMPARE(inside, QStringList{"x.esp"});
    QCOMPARE(m.edtFileName->text(), p.dir() + "out/Sub/new/dun.esp");
}

void MainWindowTest::chooserReturnInTheFolderFieldOrOnAFolderOnlyGoesThere()
{
    // With a name typed, Return in the folder field or on a folder of the
    // list goes to that folder; it is no Save.
    ProgramDir p;
    QDir().mkpath(p.dir() + "out/sub");
    const struct {
        const char* where;
        const char* folder_typed; // into the folder field, else the list's "sub/"
    } cases[] = {{"list", nullptr}, {"folder field", "out/sub"}};
    for (const auto& c : cases) {
        // Shown with show() and not run as a modal dialog, so the test goes on and can send it
        // keys itself.
        quellart::FileChooser d(nullptr);
        d.setDirectory(p.dir() + "out");
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTRY_VERIFY(d.listed());
        // With a name in place a mistaken Save would succeed and close the dialog, which the
        // checks below would notice.
        d.findChild<QLineEdit*>("fileNameEdit")->setText("dun");
        if (c.folder_typed) {
            auto* folder = d.findChild<QLineEdit*>("folderEdit");
            folder->setFocus();
            folder->setText(p.dir() + c.folder_typed);
            QTest::keyClick(folder, Qt::Key_Return);
        } else {
            auto* list = d.findChild<QListView*>("fileList");
            list->setFocus();
            // Row 0 is "sub/", the one entry of the folder.
            list->setCurrentIndex(list->model()->index(0, 0));
            QTest::keyClick(list, Qt::Key_Return);
        }
        // Looks at the visibility and the result together, and names the case when it fails, as
        // both share this line.
        QVERIFY2(d.isVisible() && d.result() != QDialog::Accepted, c.where);
        QCOMPARE(d.directory(), p.dir() + "out/sub");
        QCOMPARE(d.selectedFile(), QString());
    }
}

void MainWindowTest::chooserShowsAFolderItCannotListAsPlainTextAndGoesUpFromIt()
{
    // A start folder that vanished, two levels of it, named like markup.
    ProgramDir p;
    // Neither level exists, so going up must work from the path's text and not from what is on
    // disk.
    const QString gone = p.dir() + "<h1>gone/deeper";
    quellart::FileChooser d(nullptr);
    d.setDirectory(gone);
    QTRY_VERIFY(d.listed());
    const auto labels = d.findChildren<QLabel*>();
    // The label is found by the folder name in its text, so the exact wording can be checked
    // separately below.
    const auto said = std::find_if(labels.begin(), labels.end(),
                                   [&](QLabel* l) { return l->text().contains(gone); });
    // Without this check the next line would dereference the end of the list.
    QVERIFY(said != labels.end());
    QCOMPARE((*said)->text(), "The folder " + gone + " does not exist.");
    QCOMPARE((*said)->textFormat(), Qt::PlainText);
    // The chooser's first tool button goes up one folder: from "<h1>gone/deeper" to "<h1>gone",
    // which is missing as well, and on the second click to the program folder.
    d.findChild<QToolButton*>()->click();
    QCOMPARE(d.directory(), p.dir() + "<h1>gone");
    d.findChild<QToolButton*>()->click();
    // directory() gives no trailing slash while ProgramDir's dir() has one, hence the slash added
    // here.
    QCOMPARE(d.directory() + "/", p.dir());
}

void MainWindowTest::chooserTakesATildeAsTheHomeFolder()
{
    // As the desktop's file dialogs do; never a folder named "~".
    ProgramDir p;
    QDir().mkpath(p.dir() + "home/games");
    QDir().mkpath(p.dir() + "shown");
    const QByteArray home = qgetenv("HOME");
    // Set up before HOME is changed, so that the old value comes back even when a failed check
    // returns early. HOME belongs to the whole process and would otherwise reach the tests that
    // follow.
    const auto restore = qScopeGuard([&] { qputenv("HOME", home); });
    qputenv("HOME", QFile::encodeName(p.dir() + "home"));
    const struct {
        const char* typed;
        const char* chosen;    // in the test's folder; "" when a folder is entered
        const char* directory; // shown then
    } cases[] = {{"~/games/dun", "home/games/dun", "shown"}, {"~/games", "", "home/games"}, {"~", "", "home"}};
    // "~/games/dun" names a new file in an existing folder: it is chosen, and the folder shown
    // stays "shown". "~/games" and "~" are folders themselves, so they are entered and nothing is
    // chosen.
    for (const auto& c : cases) {
        quellart::FileChooser d(nullptr);
        d.setDirectory(p.dir() + "shown");
        d.findChild<QLineEdit*>("fileNameEdit")->setText(c.typed);
        d.accept();
        // The test on the first character tells an empty chosen from a name; without it the
        // program folder's path would be expected in place of an empty string.
        QCOMPARE(d.selectedFile(), *c.chosen ? p.dir() + c.chosen : QString());
        QCOMPARE(d.directory(), p.dir() + c.directory);
    }
    QVERIFY(!test::exists(p.dir() + "shown/~"));
}

void MainWindowTest::longStatusIsWholeInAToolTipThatFitsTheScreen()
{
    ProgramDir p;
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    const int screen = m.screen()->availableGeometry().width();
    // Wider than the window; wider than the screen too. Blanks and markup
    // stay as they are.
    for (const QString& status : {"Batch run failed: <b>x</b>  " + QString(60, 'a') + " " + QString(30, 'b'),
                                  "Batch run failed: " + QString("cell text file \"dun_0.txt\", line 3; ").repeated(30) + "end"}) {
        m.StatusPanel->setFullText(status);
        // Shows the tool tip from code, which spares the test the delay of a real mouse hover.
        QToolTip::showText(m.StatusPanel->mapToGlobal(QPoint(2, 2)), m.StatusPanel->toolTip(), m.StatusPanel);
        // The tip is a widget of a Qt class that has no public header, so it is recognised by its
        // class name among the top-level windows.
        const auto shown_tip = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("QTipLabel") && w->isVisible())
                    return qobject_cast<QLabel*>(w);
            return static_cast<QLabel*>(nullptr);
        };
        QLabel* tip = nullptr;
        // The extra parentheses mark the assignment as meant; the search repeats until the tip is
        // visible.
        QTRY_VERIFY((tip = shown_tip()));
        QTextDocument shown;
        // The tip holds rich text. Loading it into a document and taking the plain text back shows
        // what a user reads, with double blanks and "<b>" unchanged.
        shown.setHtml(tip->text());
        QCOMPARE(shown.toPlainText().trimmed(), status); // (a table starts on a line of its own)
        QVERIFY2(tip->width() <= screen, qPrintable(QString::number(tip->width())));
        // On one line when the screen has room for it.
        const QFontMetrics fm = tip->fontMetrics();
        // The one-line rule is checked just for a status that takes less than eight tenths of the
        // screen: on a screen 1000 wide, one under 800. That leaves room for the tip's margins.
        if (fm.horizontalAdvance(status) < screen * 8 / 10)
            QVERIFY2(tip->height() < 2 * fm.height(), qPrintable(QString::number(tip->height())));
        // Hidden before the next round, whose search could otherwise find this tip.
        QToolTip::hideText();
    }
}

void MainWindowTest::styleListClickCopiesTheSelectedStyle()
{
    ProgramDir p;
    Forms empty = p.forms();
    // A click into an empty list must neither fill in a style nor enable the ini editor.
    QTest::mouseClick(empty.frmMain->lbxDungeonStyle->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(empty.frmMain->edtDungeonStyle->text(), QString());
    QVERIFY(!empty.frmMain->sbtInifiles->isEnabled());

    test::write(p.settingsFile(), "[Daedric ruins]\r\nprogram=vorrin4\r\ninifile=vorrin.ini\r\n[Other]\r\n");
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    const QRect second = m.lbxDungeonStyle->visualItemRect(m.lbxDungeonStyle->item(1));
    QTest::mouseClick(m.lbxDungeonStyle->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(m.edtDungeonStyle->text(), QString("Other"));
    QVERIFY(m.sbtInifiles->isEnabled());
    QVERIFY(!m.sbtDoIt->isEnabled()); // no base cell name or file yet
    m.edtBaseCellName->setText("Ruin");
    // Text set from code is enough to enable Generate; the fields need not be typed into.
    m.edtFileName->setText(p.dir() + "dun.esp");
    QVERIFY(m.sbtDoIt->isEnabled());
    m.lbxDungeonStyle->setFocus();
    // Moving the selection with the keyboard copies the style just as a click does.
    QTest::keyClick(m.lbxDungeonStyle, Qt::Key_Up);
    QCOMPARE(m.edtDungeonStyle->text(), QString("Daedric ruins"));

    // Ctrl+click and Ctrl+Space on the selected style keep it selected.
    const QRect first = m.lbxDungeonStyle->visualItemRect(m.lbxDungeonStyle->item(0));
    // In Qt's single selection mode a Ctrl+click on the selected item normally clears the
    // selection, which would leave the bold box naming a style that is no longer selected.
    QTest::mouseClick(m.lbxDungeonStyle->viewport(), Qt::LeftButton, Qt::ControlModifier, first.center());
    QCOMPARE(m.lbxDungeonStyle->itemIndex(), 0);
    QTest::keyClick(m.lbxDungeonStyle, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(m.lbxDungeonStyle->itemIndex(), 0);
    QVERIFY(m.sbtDoIt->isEnabled());

    // A click on the blank area below the last style keeps the selection
    // and the bold box with it.
    const QPoint blank(20, m.lbxDungeonStyle->viewport()->height() - 4);
    // Makes sure that the point really lies below the last style; on an item the click would prove
    // nothing.
    QVERIFY(!m.lbxDungeonStyle->indexAt(blank).isValid());
    QTest::mouseClick(m.lbxDungeonStyle->viewport(), Qt::LeftButton, {}, blank);
    QCOMPARE(m.lbxDungeonStyle->itemIndex(), 0);
    QCOMPARE(m.edtDungeonStyle->text(), QString("Daedric ruins"));
    QVERIFY(m.sbtDoIt->isEnabled() && m.sbtInifiles->isEnabled());
}

namespace {
// The main window of a program folder of its own with these settings, shown
// and active.
struct ShownWindow {
    // Declared before the forms and so destroyed after them: the folder outlives what works in it.
    ProgramDir p;
    Forms f;
    explicit ShownWindow(const QByteArray& settings = {})
    {
        // With no settings given no file is written, so the window starts as on a first start.
        if (!settings.isEmpty())
            test::write(p.settingsFile(), settings);
        f = p.forms();
        f.frmMain->show();
        QVERIFY(QTest::qWaitForWindowActive(f.frmMain.get()));
    }
};
} // namespace

void MainWindowTest::downWithNoStyleSelectedSelectsTheFirst()
{
    ShownWindow shown("[A]\r\n[B]\r\n[C]\r\n");
    TfrmMain& m = *shown.f.frmMain;
    m.lbxDungeonStyle->setFocus();
    // The focus alone selects nothing, so the Down key starts from no selection.
    QCOMPARE(m.lbxDungeonStyle->itemIndex(), -1);
    QTest::keyClick(m.lbxDungeonStyle, Qt::Key_Down);
    QCOMPARE(m.lbxDungeonStyle->itemIndex(), 0);
    QCOMPARE(m.edtDungeonStyle->text(), QString("A"));
    // The second press moves on from A to B, so the first one must have made A the real current
    // row.
    QTest::keyClick(m.lbxDungeonStyle, Qt::Key_Down);
    QCOMPARE(m.edtDungeonStyle->text(), QString("B"));
}

void MainWindowTest::numberFieldsTakeTheClipboardAndUndoKeys()
{
    ShownWindow shown;
    TfrmMain& m = *shown.f.frmMain;
    // Keys sent to the window and not to the field pass through the window's shortcuts first, as
    // they do for a user.
    QWindow* w = m.windowHandle();
    quellart::NumberEdit* cells = m.edtNumberOfCells;
    cells->setFocus();
    cells->clear();
    QTest::keyClicks(cells, "12");
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(cells->selectedText(), QString("12"));
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier); // copies, and toggles its box
    QCOMPARE(QApplication::clipboard()->text(), QString("12"));
    QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(cells->text(), QString());
    // Undo brings back the text that Ctrl+X has just cut.
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cells->text(), QString("12"));

    // A pasted text keeps what typing would: digits only, within the length.
    // (Ctrl+V is also the levels field's shortcut, so it pastes there.)
    const struct {
        const char* clipboard;
        const char* before;
        const char* after;
    } pastes[] = {{"a3 4\n5", "", "345"}, {"\t7x", "1", "17"}, {"12345", "", ""}, {"xyz", "9", "9"}};
    // "a3 4\n5" keeps its digits, 345, and "\t7x" after "1" gives 17. "12345" is too long for the
    // field and is refused whole, not cut to its first digits. "xyz" has no digit and leaves the 9
    // alone.
    for (const auto& c : pastes) {
        m.edtNumberOfLevels->setText(c.before);
        m.edtNumberOfLevels->setFocus();
        // Puts the caret behind the old text, so that the pasted digits follow it.
        m.edtNumberOfLevels->end(false);
        QApplication::clipboard()->setText(c.clipboard);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m.edtNumberOfLevels->text(), QString(c.after));
    }
    QTest::keyClicks(m.edtNumberOfLevels, "a-");
    // The 9 is what the last row of the table left in the field.
    QCOMPARE(m.edtNumberOfLevels->text(), QString("9"));
}

void MainWindowTest::keyboardShortcuts()
{
    ProgramDir p;
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    m.show();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    QWindow* w = m.windowHandle();
    m.edtBaseCellName->setFocus();

    // The base cell name has the focus during these keys, so the shortcuts are seen to work from
    // inside a text field.
    QTest::keyClick(w, Qt::Key_T, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(m.cbxT->isChecked());
    QVERIFY(m.cbxNT->isChecked());
    QVERIFY(!m.cbxM->isChecked());
    // Shift+2 arrives as "@" on some keyboard layouts, while the next press below sends the plain
    // digit 3 with Shift. Both forms have to reach their button.
    QTest::keyClick(w, Qt::Key_At, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m.rgpShowBatchProcesses->itemIndex(), 1);
    QCOMPARE(m.showCommand(), std::uint16_t{6});
    QTest::keyClick(w, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m.showCommand(), std::uint16_t{5});
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(m.lbxDungeonStyle->hasFocus());
    // Shift makes the difference: Ctrl+D moves the focus to the style list, Ctrl+Shift+D ticks the
    // box for deleting the temporary files.
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m.cbxDeleteTempfiles->isChecked());
    // For the levels field this shortcut sets the focus; once the field has it, the same key
    // pastes.
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(m.edtNumberOfLevels->hasFocus());
    QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(m.edtBaseCellName->hasFocus());
    // The key reaches the focused control too.
    QTest::keyClick(w, Qt::Key_R);
    QCOMPARE(m.edtBaseCellName->text(), QString("r"));
    // A disabled box is not toggled.
    m.cbxM->setEnabled(false);
    QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!m.cbxM->isChecked());
    // Ctrl+Q closes the window.
    QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!m.isVisible());
}

namespace {
// The forms made at a font of that size, as "Quellart -stylesheet" with a
// file that sets it.
Forms formsAtFontSize(const ProgramDir& p, int points)
{
    // The style sheet holds for the whole application. It is in force while the forms are made,
    // since they take their measures then, and is removed right after so that later tests get the
    // usual size.
    qApp->setStyleSheet("* { font-size: " + QString::number(points) + "pt; }");
    Forms f = p.forms();
    qApp->setStyleSheet(QString());
    return f;
}
} // namespace

void MainWindowTest::largerFontGrowsTheWindowSoThatNoCaptionIsCut()
{
    ProgramDir p;
    Forms f = formsAtFontSize(p, 11);
    TfrmMain& m = *f.frmMain;
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // 420 by 469 is the window's size at the usual font.
    QVERIFY(m.width() > 420 && m.height() > 469);
    QCOMPARE(m.minimumSize(), m.maximumSize()); // still a fixed border
    // The controls are of different classes, so the list needs their common base named as its
    // type.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             m.cbxT, m.cbxM, m.cbxC, m.cbxNT, m.cbxDeleteTempfiles, m.rgpShowBatchProcesses->button(0),
             m.rgpShowBatchProcesses->button(1), m.rgpShowBatchProcesses->button(2)}) {
        // A button's size hint is the room that its caption needs; less than that would cut the
        // text.
        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
        QVERIFY2(b->sizeHint().height() <= b->height(), qPrintable(b->text()));
    }
    // Each label ends before the edit beside it.
    const std::pair<QLabel*, QWidget*> beside[] = {{m.Label2, m.edtBaseCellName}, {m.Label1, m.edtFileName},
                                                   {m.Label3, m.edtNumberOfCells}, {m.Label6, m.edtNumberOfLevels},
                                                   {m.Label4, m.edtStartLevel}};
    for (const auto& [l, edit] : beside) {
        // right() is the label's last column, so the smallest allowed case is a label that ends
        // just beside the edit.
        QVERIFY2(l->geometry().right() < edit->geometry().left(), qPrintable(l->text()));
        QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
    }
    // A braced list in a for loop needs one type, hence the cast of the number field to its base
    // class.
    for (QLineEdit* e : {m.edtDungeonStyle, m.edtBaseCellName, m.edtFileName,
                         static_cast<QLineEdit*>(m.edtNumberOfCells)})
        QVERIFY(e->height() >= e->sizeHint().height());
    for (QGroupBox* g : {m.gbxDungeonStyle, m.gbxSwitches, static_cast<QGroupBox*>(m.rgpShowBatchProcesses)})
        QVERIFY2(g->fontMetrics().horizontalAdvance(g->title()) < g->width(), qPrintable(g->title()));
    // The controls keep their order: the switches stay right of the styles.
    QVERIFY(m.gbxSwitches->geometry().left() > m.gbxDungeonStyle->geometry().right());
    // bottom() is the last row inside the bar, one less than the height when the bar touches the
    // window's lower edge.
    QVERIFY(m.StatusBar->geometry().bottom() == m.height() - 1);
}

void MainWindowTest::fontsUpTo14ptFitTheScreenWithNothingCut()
{
    ProgramDir p;
    Forms f = formsAtFontSize(p, 14);
    TfrmMain& m = *f.frmMain;
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    // Taller than the screen at this size: the window stays within it, and
    // its controls keep their grown places in a scroll area.
    const QSize room = quellart::client_room(&m);
    // client_room gives the space that the screen leaves for the window's contents.
    QVERIFY(m.width() <= room.width() && m.height() <= room.height());
    auto* scroll = m.findChild<QScrollArea*>();
    QVERIFY(scroll);
    // The status line stays in sight below them: it says why Generate did
    // nothing.
    QVERIFY(!scroll->isAncestorOf(m.StatusBar));
    QVERIFY(m.StatusBar->isVisible());
    // The point at the bar's full height lies just past its last row, so here the comparison is
    // with the window's height itself and not one less.
    QCOMPARE(m.StatusBar->mapTo(&m, QPoint(0, m.StatusBar->height())).y(), m.height());
    QCOMPARE(m.StatusBar->width(), m.width());
    // Shows that the contents really are taller than the window; otherwise the scroll area would
    // not have been put to the test.
    QVERIFY(scroll->widget()->height() > m.height());
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{m.cbxT, m.cbxDeleteTempfiles,
                                                                      m.rgpShowBatchProcesses->button(0)})
        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));

    // The about box grows with its captions.
    QVERIFY(f.frmBrelm->width() > 104);
    // Both captions must fit in width and height, as the about box has no scroll area to fall back
    // on in this test.
    for (QLabel* l : {f.frmBrelm->lblName, f.frmBrelm->lblCopyright}) {
        QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
        QVERIFY2(l->sizeHint().height() <= l->height(), qPrintable(l->text()));
    }
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
