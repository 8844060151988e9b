// Style configuration, generator ini editor and about box.
#include "test_support.h"

#include "uBrelmCopyright.h"
#include "uConfigure.h"
#include "uInifiles.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using test::read;
using test::write;

namespace {

// Beta stands before alpha here, so a test can tell the sorted rows from the file's order. The key
// extra has no column in the dialog and is gone after a save.
const QByteArray styles = "[settings]\r\nflagT=0\r\n[Beta]\r\nprogram=b\r\ninifile=b.ini\r\n"
                          "[alpha]\r\nprogram=a\r\ninifile=sub/a.ini\r\nextra=1\r\n";

// Opens the configuration dialog with Ctrl+P and hands it to work.
void withConfigDialog(TfrmMain& m, std::function<void(TfrmConfig*)> work)
{
    // The work is queued before the key press, because the press returns only when the dialog has
    // closed. A failed QVERIFY in here leaves just this lambda, so callers that must know the work
    // ran keep a flag of their own.
    test::onNextModal([work](QWidget* w) {
        auto* d = qobject_cast<TfrmConfig*>(w);
        QVERIFY(d);
        work(d);
    });
    QTest::keyClick(m.windowHandle(), Qt::Key_P, Qt::ControlModifier);
}

// Opens a cell editor in the grid and types into it, leaving it open.
void typeIntoCell(TfrmConfig* d, int row, int column, const QString& s)
{
    // The editor takes the focus only once the dialog is the active window,
    // and the grid may still be busy with an editor of its own: try again
    // until the cell's editor has the focus.
    QVERIFY(QTest::qWaitForWindowActive(d));
    // Rows count from 1 here, as in cell() and setCell(), while the grid's own rows count from 0.
    // Columns count from 0 in both.
    TStringGrid* g = d->stgDungeonStyles;
    g->setCurrentCell(row - 1, column);
    QLineEdit* editor = nullptr;
    // The comma expression runs anew on every try: it asks the grid to edit the cell, then looks
    // whether a line edit has the focus. It gives up after five seconds.
    QTRY_VERIFY_WITH_TIMEOUT((g->edit(g->model()->index(row - 1, column)),
                              editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr,
                             5000);
    // Selecting the old text first makes the typed text replace it.
    editor->selectAll();
    QTest::keyClicks(editor, s);
}

// A program folder with the given settings, the forms made on it and the main window active. The
// settings are written before the forms are made, which is when they are loaded. p is declared
// first, so it outlives the forms that use its folder.
struct Shown {
    test::ProgramDir p;
    Forms f;
    explicit Shown(const QByteArray& settings)
    {
        write(p.settingsFile(), settings);
        f = p.forms();
        f.frmMain->show();
        QVERIFY(QTest::qWaitForWindowActive(f.frmMain.get()));
    }
    TfrmMain& m() { return *f.frmMain; }
};

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function, a failed one included, so an answer still
    // queued for a window does not carry over.
    void cleanup() { test::stopAnswering(); }
    void configurationSavesTypedCellsDropsEmptyRowsAndReloads();
    void configurationKeepsWhatWasSetInTheWindowAndTheSelection();
    void configurationEscInTheCellEditorCancels();
    void configurationCtrlEnterAccepts();
    void configurationGridMovesWithTheArrowKeys();
    void iniEditorShowsTheFileAndSavesWithCrLf();
    void iniEditorSavesAnUnchangedFileUnchanged();
    void iniEditorDoesNotOpenOnAFileThatCannotBeRead();
    void aboutBoxIsCentredAndClosesItself();
};

void DialogsTest::configurationSavesTypedCellsDropsEmptyRowsAndReloads()
{
    Shown s(styles);
    s.m().cbxT->setChecked(true); // not saved yet: saved before the reload
    bool checked = false;
    // Capturing by reference is sound here, since withConfigDialog returns after the lambda has
    // run. The flag proves that the checks inside were reached to the end.
    withConfigDialog(s.m(), [&](TfrmConfig* d) {
        QCOMPARE(d->windowTitle(), QString("Configure supported dungeon styles"));
        QCOMPARE(d->rowCount(), 256);
        const auto* h = d->stgDungeonStyles->horizontalHeader();
        QCOMPARE(d->stgDungeonStyles->model()->headerData(0, Qt::Horizontal).toString(), QString("Dungeon style"));
        QCOMPARE(d->stgDungeonStyles->model()->headerData(2, Qt::Horizontal).toString(), QString("Inifile name"));
        QCOMPARE(h->sectionSize(1), 160);
        QCOMPARE(d->cell(1, 0), QString("alpha"));
        QCOMPARE(d->cell(1, 2), QString("sub/a.ini"));
        QCOMPARE(d->cell(2, 0), QString("Beta"));
        QCOMPARE(d->cell(2, 1), QString("b"));
        QCOMPARE(d->cell(3, 0), QString());
        d->setCell(2, 0, "");           // Beta's row goes, whatever else it holds
        d->setCell(5, 1, "orphan.exe"); // no style name: dropped
        d->setCell(3, 1, "g");
        typeIntoCell(d, 3, 0, "Gamma"); // still in its editor when OK is clicked
        checked = true;
        d->sbtOK->click();
    });
    QVERIFY(checked);
    // The window's unsaved flagT=1 is in the file, alpha has lost its extra key, and Beta and the
    // orphan row are gone. Gamma shows that text still in a cell editor is taken, and that a
    // missing ini name is written as an empty value.
    QCOMPARE(read(s.p.settingsFile()),
             QByteArray("[settings]\r\nflagT=1\r\nflagM=0\r\nflagC=0\r\nflagNT=0\r\nDeleteTempFiles=0\r\n"
                        "ShowBatchProcesses=0\r\nNumberOfCells=1\r\nNumberOfLevels=1\r\nStartLevel=0\r\n"
                        "[alpha]\r\nprogram=a\r\ninifile=sub/a.ini\r\n[Gamma]\r\nprogram=g\r\ninifile=\r\n"));
    QCOMPARE(s.m().lbxDungeonStyle->items(), (QStringList{"alpha", "Gamma"}));
    QVERIFY(s.m().cbxT->isChecked());
}

void DialogsTest::configurationKeepsWhatWasSetInTheWindowAndTheSelection()
{
    Shown s(styles);
    TfrmMain& m = s.m();
    // Item views get their mouse events on the viewport, and visualItemRect gives its rectangle in
    // the same coordinates.
    QTest::mouseClick(m.lbxDungeonStyle->viewport(), Qt::LeftButton, {},
                      m.lbxDungeonStyle->visualItemRect(m.lbxDungeonStyle->item(1)).center());
    QCOMPARE(m.edtDungeonStyle->text(), QString("Beta"));
    QTest::mouseClick(m.cbxM, Qt::LeftButton);
    QTest::mouseClick(m.cbxDeleteTempfiles, Qt::LeftButton);
    QTest::mouseClick(m.rgpShowBatchProcesses->button(2), Qt::LeftButton);
    QTest::mouseClick(m.edtNumberOfLevels, Qt::LeftButton);
    m.edtNumberOfLevels->selectAll();
    QTest::keyClicks(m.edtNumberOfLevels, "3");
    QTest::mouseClick(m.edtBaseCellName, Qt::LeftButton);
    QTest::keyClicks(m.edtBaseCellName, "Ruin");
    const QString file = s.p.dir() + "out/dun.esp";
    // The answer to the file chooser must be waiting before the click below, which opens it.
    // Calling accept by name needs no cast to the dialog's type.
    test::onNextModal([file](QWidget* w) {
        w->findChild<QLineEdit*>("fileNameEdit")->setText(file);
        QMetaObject::invokeMethod(w, "accept");
    });
    QTest::mouseClick(m.sbtFileName, Qt::LeftButton);
    QCOMPARE(m.edtFileName->text(), file);
    // Style, base cell name and output file are now set, which is what Generate needs to be
    // enabled.
    QVERIFY(m.sbtDoIt->isEnabled());

    // Nothing is edited, yet accepting reloads the styles; the checks below show that the window's
    // values and the selected style survive that.
    withConfigDialog(m, [](TfrmConfig* d) { QTest::keyClick(d->windowHandle(), Qt::Key_Return, Qt::ControlModifier); });
    QVERIFY(m.cbxM->isChecked());
    QVERIFY(m.cbxDeleteTempfiles->isChecked());
    QCOMPARE(m.rgpShowBatchProcesses->itemIndex(), 2);
    QCOMPARE(m.showCommand(), std::uint16_t{5});
    QCOMPARE(m.edtNumberOfLevels->text(), QString("3"));
    QCOMPARE(m.lbxDungeonStyle->itemIndex(), 1);
    QCOMPARE(m.edtDungeonStyle->text(), QString("Beta"));
    QVERIFY(m.sbtDoIt->isEnabled());
    QVERIFY(m.sbtInifiles->isEnabled());

    // The selected style's row emptied: no style is selected or shown.
    withConfigDialog(m, [](TfrmConfig* d) {
        d->setCell(2, 0, "");
        QTest::keyClick(d->windowHandle(), Qt::Key_Return, Qt::ControlModifier);
    });
    QCOMPARE(m.lbxDungeonStyle->items(), QStringList{"alpha"});
    // An index of -1 means no selection. Both buttons that work on a style go off with it, while
    // the switches stay as they were.
    QCOMPARE(m.lbxDungeonStyle->itemIndex(), -1);
    QCOMPARE(m.edtDungeonStyle->text(), QString());
    QVERIFY(!m.sbtDoIt->isEnabled());
    QVERIFY(!m.sbtInifiles->isEnabled());
    QVERIFY(m.cbxM->isChecked());
}

void DialogsTest::configurationEscInTheCellEditorCancels()
{
    Shown s(styles);
    bool closed = false;
    withConfigDialog(s.m(), [&](TfrmConfig* d) {
        typeIntoCell(d, 1, 0, "Renamed");
        // One Esc has to close the whole dialog, not just the cell editor that holds the focus.
        // The visibility is read at once, inside the lambda.
        QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
        closed = !d->isVisible();
    });
    QVERIFY(closed);
    // Compared byte for byte: a save would also have added the keys that [settings] lacks.
    QCOMPARE(read(s.p.settingsFile()), styles);
    QCOMPARE(s.m().lbxDungeonStyle->items(), (QStringList{"alpha", "Beta"}));
}

void DialogsTest::configurationGridMovesWithTheArrowKeys()
{
    Shown s(styles);
    QStringList seen;
    withConfigDialog(s.m(), [&](TfrmConfig* d) {
        typeIntoCell(d, 1, 0, "ab");
        TStringGrid* g = d->stgDungeonStyles;
        // Asks for the focus widget at every key, because moving to another cell brings another
        // editor. The position noted is the grid's own, counted from 0.
        auto key = [&](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget(), k);
            seen << QString("%1,%2").arg(g->currentRow()).arg(g->currentColumn());
        };
        key(Qt::Key_Left);  // the caret leaves the end of "ab"
        key(Qt::Key_Right); // back at the end
        key(Qt::Key_Right); // next cell, whose text is selected whole
        key(Qt::Key_Right);
        key(Qt::Key_Down);
        key(Qt::Key_Left);
        key(Qt::Key_Up);
        d->sbtOK->click();
    });
    // Left and Right stay in the first cell while the caret can still move within "ab"; the next
    // Right leaves it for 0,1. There the text is selected whole, so one arrow key is enough to go
    // on to 0,2, then down, left and up.
    QCOMPARE(seen, (QStringList{"0,0", "0,0", "0,1", "0,2", "1,2", "1,1", "0,1"}));
    // What was typed went into its cell on the move.
    QVERIFY(read(s.p.settingsFile()).contains("[ab]\r\nprogram=a\r\ninifile=sub/a.ini\r\n"));
}

void DialogsTest::configurationCtrlEnterAccepts()
{
    Shown s("[Beta]\r\nprogram=b\r\ninifile=b.ini\r\nold=x\r\n");
    withConfigDialog(s.m(), [&](TfrmConfig* d) {
        QTest::keyClick(d->windowHandle(), Qt::Key_Return, Qt::ControlModifier);
    });
    // The style's other keys go; the window's settings are saved beside it.
    QCOMPARE(read(s.p.settingsFile()),
             QByteArray("[settings]\r\nflagT=0\r\nflagM=0\r\nflagC=0\r\nflagNT=0\r\nDeleteTempFiles=0\r\n"
                        "ShowBatchProcesses=0\r\nNumberOfCells=1\r\nNumberOfLevels=1\r\nStartLevel=0\r\n"
                        "[Beta]\r\nprogram=b\r\ninifile=b.ini\r\n"));
}

void DialogsTest::iniEditorShowsTheFileAndSavesWithCrLf()
{
    Shown s(styles);
    // The line ends are mixed, LF then CRLF, so the save can be seen to turn both into CRLF.
    write(s.p.dir() + "sub/a.ini", "[files]\nout_bat_file run_it.bat\r\n");
    s.m().lbxDungeonStyle->setCurrentRow(0);
    // Selecting a row from code sends no mouse event, so the handler that takes over the style is
    // called by hand.
    s.m().lbxDungeonStyleMouseDown();
    QVERIFY(s.m().sbtInifiles->isEnabled());
    QString caption, shown;
    test::onNextModal([&](QWidget* w) {
        auto* d = qobject_cast<TfrmInifiles*>(w);
        QVERIFY(d);
        caption = d->windowTitle();
        shown = d->mmoInifiles->toPlainText();
        d->mmoInifiles->moveCursor(QTextCursor::End);
        QTest::keyClick(d->mmoInifiles, Qt::Key_Return);
        QTest::keyClicks(d->mmoInifiles, "out_list_file l.txt");
        d->sbtOK->click();
    });
    QTest::keyClick(s.m().windowHandle(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(caption, QString("Editing sub/a.ini"));
    // The file's last line end does not show as an empty line in the editor.
    QCOMPARE(shown, QString("[files]\nout_bat_file run_it.bat"));
    QCOMPARE(read(s.p.dir() + "sub/a.ini"), QByteArray("[files]\r\nout_bat_file run_it.bat\r\nout_list_file l.txt\r\n"));

    // Cancelled: the file stays.
    test::onNextModal([&](QWidget* w) {
        auto* d = qobject_cast<TfrmInifiles*>(w);
        d->mmoInifiles->setPlainText("gone");
        QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
    });
    s.m().sbtInifiles->click();
    QCOMPARE(read(s.p.dir() + "sub/a.ini"), QByteArray("[files]\r\nout_bat_file run_it.bat\r\nout_list_file l.txt\r\n"));
}

void DialogsTest::iniEditorSavesAnUnchangedFileUnchanged()
{
    Shown s(styles);
    s.m().lbxDungeonStyle->setCurrentRow(0);
    s.m().lbxDungeonStyleMouseDown();
    // These are the cases where line ends are easily lost or gained: an empty last line, several
    // in the middle, and above all one empty line ("\r\n") against a file with no line at all.
    for (const QByteArray& file : {QByteArray("a\r\n\r\n"), QByteArray("\r\n"), QByteArray("[files]\r\n\r\n\r\nx\r\n"),
                                   QByteArray()}) {
        write(s.p.dir() + "sub/a.ini", file);
        // An answer serves one window, so it is queued again in every round.
        test::onNextModal([](QWidget* w) { qobject_cast<TfrmInifiles*>(w)->sbtOK->click(); });
        s.m().sbtInifiles->click();
        QCOMPARE(read(s.p.dir() + "sub/a.ini"), file);
    }
    // An empty last line typed into the memo is kept as well.
    test::onNextModal([](QWidget* w) {
        auto* d = qobject_cast<TfrmInifiles*>(w);
        d->mmoInifiles->setPlainText("b\n");
        d->sbtOK->click();
    });
    s.m().sbtInifiles->click();
    // "b\n" in the editor is two lines, the second empty, and both get their CRLF.
    QCOMPARE(read(s.p.dir() + "sub/a.ini"), QByteArray("b\r\n\r\n"));
}

void DialogsTest::iniEditorDoesNotOpenOnAFileThatCannotBeRead()
{
    Shown s(styles);
    s.m().lbxDungeonStyle->setCurrentRow(1); // Beta: b.ini does not exist
    s.m().lbxDungeonStyleMouseDown();
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    test::closeNextMessageBox(&text, &format);
    s.m().sbtInifiles->click();
    QVERIFY(text.contains(s.p.dir() + "b.ini"));
    QCOMPARE(format, Qt::PlainText);
    // The message takes the editor's place, and the failed opening must not create the missing
    // file.
    QVERIFY(!s.f.frmInifiles->isVisible());
    QVERIFY(!test::exists(s.p.dir() + "b.ini"));
}

void DialogsTest::aboutBoxIsCentredAndClosesItself()
{
    Shown s("");
    // Away from the corner, so that the centring below depends on where the window stands.
    s.m().move(100, 60);
    TfrmBrelm* about = s.f.frmBrelm;
    about->Timer.setInterval(150);
    QPoint at;
    bool blur_on_top = false, open_after_keys = false;
    test::onNextModal([&](QWidget* w) {
        at = w->frameGeometry().topLeft();
        const auto kids = about->children();
        // Among sibling widgets the one later in the list of children is drawn on top.
        blur_on_top = kids.indexOf(about->imgBrelmBlur) > kids.indexOf(about->imgBrelm);
        QTest::keyClick(w, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Return);
        open_after_keys = w->isVisible();
    });
    QElapsedTimer shown;
    shown.start();
    // The press returns when the box has closed, so the elapsed time is how long it stayed open.
    QTest::keyClick(s.m().windowHandle(), Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const qint64 ms = shown.elapsed();
    const QRect main = s.m().frameGeometry();
    // For a window 420 by 469 at 100, 60 without a frame this is 100 + 316 / 2 = 258 across and 60
    // + 370 / 2 = 245 down.
    QCOMPARE(at, QPoint(main.left() + (main.width() - 104) / 2, main.top() + (main.height() - 99) / 2));
    QVERIFY(blur_on_top);
    QVERIFY(open_after_keys); // Esc and Enter do not close it
    // Two ticks of 150 ms make 300 ms; the lower bound leaves 50 ms for timer tolerance.
    QVERIFY2(ms >= 250 && ms < 5000, qPrintable(QString::number(ms))); // two ticks (slack for a loaded machine)
    QCOMPARE(about->tickCount(), std::uint16_t{2});
    QVERIFY(about->Timer.isActive()); // never stopped
    QCOMPARE(about->size(), QSize(104, 99));
    QCOMPARE(about->lblName->geometry(), QRect(4, 1, 97, 13));
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
