#include "uMain.h"

#include "run_steps.h"
#include "uBrelmCopyright.h"
#include "uConfigure.h"
#include "uInifiles.h"

#include "winapi/files.h"
#include "winapi/process.h"
#include "winapi/profile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

using namespace quellart;

namespace {

QToolButton* speed_button(DesignGeometry& g, QWidget* parent, QStyle::StandardPixmap glyph, const QString& hint,
                          QRect r)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(parent->style()->standardIcon(glyph));
    b->setIconSize(QSize(r.width() - 13, r.height() - 13));
    b->setToolTip(hint);
    g.place(b, r);
    return b;
}

QLabel* label(DesignGeometry& g, QWidget* parent, const QString& caption, int left, int top)
{
    auto* l = new QLabel(caption, parent);
    g.placeLabel(l, {left, top});
    return l;
}

QFrame* bevel(DesignGeometry& g, QWidget* parent, QRect r)
{
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    g.place(f, r);
    return f;
}

bool selected_style_text(const SortedListBox* l, QLineEdit* e)
{
    const int i = l->itemIndex();
    if (i < 0)
        return false;
    e->setText(l->item(i)->text());
    return true;
}

const char* const settings_section = "settings";

} // namespace

TfrmMain::TfrmMain(const QString& program_file, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      FProgramFile(path_bytes(program_file))
{
    setObjectName("frmMain");
    setWindowTitle("Dungeon Generator");
    // The design geometry at the design font; larger fonts grow it.
    DesignGeometry g(QApplication::font());

    BuildToolBar(g);
    BuildStyleBox(g);
    BuildSwitches(g);
    BuildNameFields(g);
    BuildNumberFields(g);
    BuildRunOptions(g);
    SaveDialog = new quellart::SaveDialog(this);

    tmrReap.setInterval(500);
    connect(&tmrReap, &QTimer::timeout, this, &TfrmMain::ReapLeftPrograms);

    SetTabOrder();
    ConnectControls();

    g.fit(this, {420, 469});

    FormCreate();
}

void TfrmMain::BuildToolBar(DesignGeometry& g)
{
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    g.place(Panel1, {0, 0, 420, 41});
    sbtExit = speed_button(g, Panel1, QStyle::SP_DialogCloseButton, "Exit program", {2, 2, 37, 37});
    sbtDoIt = speed_button(g, Panel1, QStyle::SP_MediaPlay, "Generate dungeon", {40, 2, 37, 37});
    sbtAbort = speed_button(g, Panel1, QStyle::SP_BrowserStop, "Abort!", {78, 2, 37, 37});
    sbtAbort->setEnabled(false);
    sbtConfigure = speed_button(g, Panel1, QStyle::SP_FileDialogDetailedView, "Configure supported dungeon styles",
                                {116, 2, 37, 37});
    sbtInifiles = speed_button(g, Panel1, QStyle::SP_FileDialogContentsView, "Edit selected dungeon inifile",
                               {154, 2, 37, 37});
}

void TfrmMain::BuildStyleBox(DesignGeometry& g)
{
    gbxDungeonStyle = new QGroupBox("Dungeon style", this);
    g.place(gbxDungeonStyle, {21, 61, 171, 152});
    edtDungeonStyle = new QLineEdit(gbxDungeonStyle);
    g.place(edtDungeonStyle, {9, 16, 154, 21});
    edtDungeonStyle->setReadOnly(true);
    edtDungeonStyle->setFocusPolicy(Qt::ClickFocus);
    QFont bold = edtDungeonStyle->font();
    bold.setBold(true);
    edtDungeonStyle->setFont(bold);
    lbxDungeonStyle = new SortedListBox(gbxDungeonStyle);
    g.place(lbxDungeonStyle, {9, 44, 154, 97});
}

void TfrmMain::BuildSwitches(DesignGeometry& g)
{
    gbxSwitches = new QGroupBox("Switches", this);
    g.place(gbxSwitches, {202, 61, 171, 152});
    cbxT = new QCheckBox("turn off treasure generation", gbxSwitches);
    g.place(cbxT, {8, 22, 160, 17});
    cbxM = new QCheckBox("turn off monster generation", gbxSwitches);
    g.place(cbxM, {8, 56, 160, 17});
    cbxC = new QCheckBox("turn off clutter generation", gbxSwitches);
    g.place(cbxC, {8, 90, 160, 17});
    cbxNT = new QCheckBox("no twisty dungeon", gbxSwitches);
    g.place(cbxNT, {8, 124, 160, 17});
}

void TfrmMain::BuildNameFields(DesignGeometry& g)
{
    Label2 = label(g, this, "Base cell name :", 21, 229);
    edtBaseCellName = new QLineEdit(this);
    g.place(edtBaseCellName, {102, 225, 271, 21});
    Label1 = label(g, this, "Ouput file name: ", 21, 266);
    edtFileName = new QLineEdit(this);
    g.place(edtFileName, {102, 262, 271, 21});
    edtFileName->setReadOnly(true);
    edtFileName->setToolTip("Enter file name");
    sbtFileName = speed_button(g, this, QStyle::SP_DialogSaveButton, "Choose file name", {379, 260, 25, 25});
}

void TfrmMain::BuildNumberFields(DesignGeometry& g)
{
    Bevel2 = bevel(g, this, {21, 298, 171, 136});
    Label3 = label(g, this, "Horizontal cells # ", 30, 316);
    edtNumberOfCells = new NumberEdit(1, 2, this);
    edtNumberOfCells->setObjectName("edtNumberOfCells");
    g.place(edtNumberOfCells, {120, 312, 57, 21});
    Label6 = label(g, this, "Vertical levels #", 30, 362);
    edtNumberOfLevels = new NumberEdit(1, 4, this);
    edtNumberOfLevels->setObjectName("edtNumberOfLevels");
    g.place(edtNumberOfLevels, {120, 358, 57, 21});
    Label4 = label(g, this, "Start level at #", 30, 408);
    edtStartLevel = new NumberEdit(0, 4, this);
    edtStartLevel->setObjectName("edtStartLevel");
    g.place(edtStartLevel, {120, 404, 57, 21});
}

void TfrmMain::BuildRunOptions(DesignGeometry& g)
{
    Bevel1 = bevel(g, this, {202, 298, 171, 136});
    cbxDeleteTempfiles = new QCheckBox("Delete temporary files", this);
    g.place(cbxDeleteTempfiles, {211, 313, 132, 17});
    rgpShowBatchProcesses = new RadioGroup(
        "Show batch processes", {"do not show batch processes", "show processes on taskbar", "show batch processes"},
        this);
    g.place(rgpShowBatchProcesses, {202, 340, 171, 94});
    for (int i = 0; i < 3; ++i)
        g.place(rgpShowBatchProcesses->button(i), {8, 18 + i * 24, 160, 20});

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    g.place(StatusBar, {0, 450, 420, 19});
    StatusPanel = new ElidedLabel(StatusBar);
    // The status carries program output and names from files.
    StatusPanel->setTextFormat(Qt::PlainText);
    StatusBar->addWidget(StatusPanel, 1);
}

void TfrmMain::SetTabOrder()
{
    // As the controls were placed.
    setTabOrder(lbxDungeonStyle, cbxT);
    setTabOrder(cbxT, cbxM);
    setTabOrder(cbxM, cbxC);
    setTabOrder(cbxC, cbxNT);
    setTabOrder(cbxNT, edtBaseCellName);
    setTabOrder(edtBaseCellName, edtFileName);
    setTabOrder(edtFileName, edtNumberOfCells);
    setTabOrder(edtNumberOfCells, edtNumberOfLevels);
    setTabOrder(edtNumberOfLevels, edtStartLevel);
    setTabOrder(edtStartLevel, cbxDeleteTempfiles);
}

void TfrmMain::ConnectControls()
{
    connect(sbtExit, &QToolButton::clicked, this, &TfrmMain::sbtExitClick);
    connect(sbtDoIt, &QToolButton::clicked, this, &TfrmMain::sbtDoItClick);
    connect(sbtAbort, &QToolButton::clicked, this, &TfrmMain::sbtAbortClick);
    connect(sbtConfigure, &QToolButton::clicked, this, &TfrmMain::sbtConfigureClick);
    connect(sbtInifiles, &QToolButton::clicked, this, &TfrmMain::sbtInifilesClick);
    connect(sbtFileName, &QToolButton::clicked, this, &TfrmMain::sbtFileNameClick);
    for (QLineEdit* e : {edtBaseCellName, edtFileName, edtDungeonStyle})
        connect(e, &QLineEdit::textChanged, this, &TfrmMain::edtBaseCellNameChange);
    connect(lbxDungeonStyle, &SortedListBox::keyReleased, this, &TfrmMain::lbxDungeonStyleKeyDown);
    connect(lbxDungeonStyle, &SortedListBox::mousePressedOrReleased, this, &TfrmMain::lbxDungeonStyleMouseDown);
    connect(rgpShowBatchProcesses, &RadioGroup::clicked, this, &TfrmMain::rgpShowBatchProcessesClick);
    for (NumberEdit* e : {edtNumberOfCells, edtNumberOfLevels, edtStartLevel}) {
        connect(e, &NumberEdit::keyPressed, this, [this](QChar c, bool& keep) { keep = edtNumberKeyPress(c); });
        connect(e, &NumberEdit::exited, this, [this, e] { edtNumberExit(e); });
    }
    edtFileName->installEventFilter(this);
    new KeyPreview(this, [this](QKeyEvent* e) { return FormKeyDown(e); });
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::setForms(TfrmBrelm* brelm, TfrmConfig* config, TfrmInifiles* inifiles)
{
    frmBrelm = brelm;
    frmConfig = config;
    frmInifiles = inifiles;
}

std::string TfrmMain::settingsFile() const { return winapi::change_extension(FProgramFile, ".ini"); }

void TfrmMain::FormCreate()
{
    SetControlsEnabled(true);
    FProgramDir = winapi::directory_part(FProgramFile);
    LoadSettings();
    std::string error;
    if (!winapi::set_current_directory(FProgramDir, &error)) {
        show_message(this, QMessageBox::Critical, "Error", text("I/O error: " + error + " (" + FProgramDir + ")"));
        return;
    }
    FFrontEndBat = winapi::change_extension(FProgramFile, ".bat");
}

void TfrmMain::FormClose() { SaveSettings(); }

void TfrmMain::closeEvent(QCloseEvent* e)
{
    // The programs run on after the window: the user is told so first.
    if (const char* running = ProgramStillRunning(); running && !FCloseConfirmed) {
        if (!ConfirmCloseWhileRunning(running)) {
            e->ignore();
            return;
        }
        FCloseConfirmed = true;
    }
    if (FRunning) {
        // The run is somewhere down the stack: abort it, and close once it
        // has ended.
        FRun->Abort();
        FClosePending = true;
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

bool TfrmMain::ConfirmCloseWhileRunning(const char* program)
{
    QMessageBox box(QMessageBox::Question, "Confirm",
                    QString("The ") + program + " started by this window is still running. It will go on running after the window "
                           "closes, and leaves its files as it goes.\n\nClose the window?",
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TfrmMain::SetControlsEnabled(bool value)
{
    const bool selected = lbxDungeonStyle->itemIndex() >= 0;
    sbtDoIt->setEnabled(value && selected && !edtBaseCellName->text().isEmpty() && !edtFileName->text().isEmpty());
    sbtAbort->setEnabled(!value);
    sbtInifiles->setEnabled(value && selected);
    for (QWidget* w : std::initializer_list<QWidget*>{sbtExit, sbtConfigure, lbxDungeonStyle, cbxT, cbxM, cbxC,
                                                      cbxNT, edtFileName, sbtFileName, edtBaseCellName,
                                                      edtNumberOfCells, edtNumberOfLevels, edtStartLevel,
                                                      cbxDeleteTempfiles})
        w->setEnabled(value);
}

void TfrmMain::LoadSettings()
{
    const winapi::ProfileFile ini(settingsFile());
    lbxDungeonStyle->clear();
    for (const auto& name : ini.section_names())
        lbxDungeonStyle->addSorted(text(name));
    for (int i = 0; i < lbxDungeonStyle->count(); ++i)
        if (lbxDungeonStyle->item(i)->text().compare(settings_section, Qt::CaseInsensitive) == 0) {
            delete lbxDungeonStyle->takeItem(i);
            break;
        }
    cbxT->setChecked(ini.read_bool(settings_section, "flagT", false));
    cbxM->setChecked(ini.read_bool(settings_section, "flagM", false));
    cbxC->setChecked(ini.read_bool(settings_section, "flagC", false));
    cbxNT->setChecked(ini.read_bool(settings_section, "flagNT", false));
    cbxDeleteTempfiles->setChecked(ini.read_bool(settings_section, "DeleteTempFiles", false));
    rgpShowBatchProcesses->setItemIndex(ini.read_integer(settings_section, "ShowBatchProcesses", 0));
    SaveDialog->setDirectory(path_text(ini.read_string(settings_section, "DefaultDir", FProgramDir)));
    edtNumberOfCells->setText(QString::number(ini.read_integer(settings_section, "NumberOfCells", 1)));
    edtNumberOfLevels->setText(QString::number(ini.read_integer(settings_section, "NumberOfLevels", 1)));
    edtStartLevel->setText(QString::number(ini.read_integer(settings_section, "StartLevel", 0)));
    rgpShowBatchProcessesClick();
}

void TfrmMain::SaveSettings()
{
    winapi::ProfileFile ini(settingsFile());
    ini.write_bool(settings_section, "flagT", cbxT->isChecked());
    ini.write_bool(settings_section, "flagM", cbxM->isChecked());
    ini.write_bool(settings_section, "flagC", cbxC->isChecked());
    ini.write_bool(settings_section, "flagNT", cbxNT->isChecked());
    ini.write_bool(settings_section, "DeleteTempFiles", cbxDeleteTempfiles->isChecked());
    ini.write_integer(settings_section, "ShowBatchProcesses", rgpShowBatchProcesses->itemIndex());
    if (!edtFileName->text().isEmpty())
        ini.write_string(settings_section, "DefaultDir", winapi::directory_part(path_bytes(edtFileName->text())));
    int v = 0;
    if (winapi::parse_integer(bytes(edtNumberOfCells->text()), v))
        ini.write_integer(settings_section, "NumberOfCells", v);
    if (winapi::parse_integer(bytes(edtNumberOfLevels->text()), v))
        ini.write_integer(settings_section, "NumberOfLevels", v);
    if (winapi::parse_integer(bytes(edtStartLevel->text()), v))
        ini.write_integer(settings_section, "StartLevel", v);
    ini.flush();
}

std::string TfrmMain::GetStyleProgram(int index) const
{
    if (index < 0 || index >= lbxDungeonStyle->count())
        return {};
    return winapi::ProfileFile(settingsFile()).read_string(bytes(lbxDungeonStyle->item(index)->text()), "program", "");
}

std::string TfrmMain::GetStyleIniFile(int index) const
{
    if (index < 0 || index >= lbxDungeonStyle->count())
        return {};
    return winapi::ProfileFile(settingsFile()).read_string(bytes(lbxDungeonStyle->item(index)->text()), "inifile", "");
}

void TfrmMain::edtBaseCellNameChange() { SetControlsEnabled(true); }

void TfrmMain::lbxDungeonStyleKeyDown() { selected_style_text(lbxDungeonStyle, edtDungeonStyle); }

void TfrmMain::lbxDungeonStyleMouseDown() { selected_style_text(lbxDungeonStyle, edtDungeonStyle); }

void TfrmMain::rgpShowBatchProcessesClick()
{
    switch (rgpShowBatchProcesses->itemIndex()) {
    case 0: FShowCommand = winapi::show_hidden; break;
    case 1: FShowCommand = winapi::show_minimized; break;
    case 2: FShowCommand = winapi::show_shown; break;
    default: break;
    }
}

bool TfrmMain::edtNumberKeyPress(QChar c) { return (c >= '0' && c <= '9') || c == '\b'; }

void TfrmMain::edtNumberExit(NumberEdit* edit)
{
    edit->setText(text(normalise_number(bytes(edit->text()), edit->tag(), edit->objectName() == "edtNumberOfLevels")));
}

bool TfrmMain::eventFilter(QObject* o, QEvent* e)
{
    if (o == edtFileName) {
        // Entering the edit, or clicking it once it has the focus, chooses
        // the file. The dialog comes up after the focus change is done; the
        // focus coming back when the dialog closes is no entering.
        if (e->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                QTimer::singleShot(0, this, &TfrmMain::edtFileNameEnter);
        } else if (e->type() == QEvent::MouseButtonPress) {
            FFileNamePressWithFocus = edtFileName->hasFocus();
        } else if (e->type() == QEvent::MouseButtonRelease && FFileNamePressWithFocus) {
            FFileNamePressWithFocus = false;
            QTimer::singleShot(0, this, &TfrmMain::sbtFileNameClick);
        }
    }
    return QWidget::eventFilter(o, e);
}

void TfrmMain::edtFileNameEnter() { sbtFileNameClick(); }

void TfrmMain::sbtFileNameClick()
{
    if (!sbtFileName->isEnabled())
        return;
    // Opened again after a refused name, in the folder it showed then.
    QString folder = SaveDialog->directory().path();
    for (;;) {
        QString name;
        if (!SaveDialog->Execute(folder, name))
            return;
        if (name.contains(' ')) {
            show_message(this, QMessageBox::Information, "Information",
                                     "The filename you selected (" + name + ") contains spaces.\n\n"
                                     "Underlying programs cannot cope with spaces in the filename or directory name,\n"
                                     "please enter a valid filename.");
            continue;
        }
        std::string file = path_bytes(name);
        if (!output_path_ok(file)) {
            // Refused here, before its folder is made, as it would be at Generate.
            show_message(this, QMessageBox::Warning, "Warning", path_text(output_path_refused_text(file)));
            continue;
        }
        const OutputEsp out = OutputEsp::chosen(file);
        edtFileName->setText(path_text(out.path()));
        const std::string dir = out.directory();
        winapi::create_directories(dir);
        SaveDialog->setDirectory(path_text(dir));
        return;
    }
}

void TfrmMain::sbtExitClick()
{
    if (sbtExit->isEnabled())
        close();
}

void TfrmMain::sbtAbortClick()
{
    if (!sbtAbort->isEnabled() || !FRun)
        return;
    FRun->Abort();
}

void TfrmMain::setStatus(const QString& s)
{
    // A long reason may not fit the line: elided in its middle, whole in
    // the tool tip.
    StatusPanel->setFullText(s);
    emit statusTextChanged(s);
}

void TfrmMain::ShowExecError(const std::string& command, unsigned code)
{
    show_message(this, QMessageBox::Critical, "Error", text(exec_error_text(command, code)));
}

void TfrmMain::showRunMessage(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    show_message(this, icon, title, text);
}

void TfrmMain::SelectShowModeByDigitKey(QKeyEvent* e)
{
    const int key = e->key();
    // The digit keys by their place (scan codes of 1, 2, 3 under X11),
    // else by the symbol that Shift gives them or the digit itself.
    int item = -1;
    switch (e->nativeScanCode()) {
    case 10: item = 0; break;
    case 11: item = 1; break;
    case 12: item = 2; break;
    default:
        if (key == Qt::Key_1 || key == Qt::Key_Exclam)
            item = 0;
        else if (key == Qt::Key_2 || key == Qt::Key_At)
            item = 1;
        else if (key == Qt::Key_3 || key == Qt::Key_NumberSign)
            item = 2;
    }
    if (item >= 0) {
        rgpShowBatchProcesses->setItemIndex(item);
        rgpShowBatchProcessesClick();
    }
}

bool TfrmMain::FormKeyDown(QKeyEvent* e)
{
    const auto mods = e->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool alt = mods & Qt::AltModifier;
    const int key = e->key();

    if (ctrl && shift && alt && key == Qt::Key_Home) {
        if (frmBrelm) {
            const QRect m = frameGeometry();
            frmBrelm->move(m.left() + (m.width() - frmBrelm->width()) / 2,
                           m.top() + (m.height() - frmBrelm->height()) / 2);
            frmBrelm->exec();
        }
        return true;
    }
    auto focus = [](QWidget* w) {
        if (w->isEnabled())
            w->setFocus(Qt::ShortcutFocusReason);
    };
    auto toggle = [](QCheckBox* b) {
        if (b->isEnabled())
            b->toggle();
    };
    // Every shortcut whose modifiers are held (others may be held too) and
    // whose key is pressed acts, in this order.
    const struct {
        Qt::KeyboardModifiers needs;
        int key;
        std::function<void()> act;
    } shortcuts[] = {
        {Qt::ControlModifier, Qt::Key_Q, [this] { sbtExitClick(); }},
        {Qt::NoModifier, Qt::Key_Return, [this] { sbtDoItClick(); }},
        {Qt::NoModifier, Qt::Key_Enter, [this] { sbtDoItClick(); }},
        {Qt::ControlModifier, Qt::Key_P, [this] { sbtConfigureClick(); }},
        {Qt::ControlModifier, Qt::Key_I, [this] { sbtInifilesClick(); }},
        {Qt::NoModifier, Qt::Key_Escape, [this] { sbtAbortClick(); }},
        {Qt::ControlModifier, Qt::Key_D, [&] { focus(lbxDungeonStyle); }},
        {Qt::ControlModifier, Qt::Key_T, [&] { toggle(cbxT); }},
        {Qt::ControlModifier, Qt::Key_M, [&] { toggle(cbxM); }},
        {Qt::ControlModifier, Qt::Key_C, [&] { toggle(cbxC); }},
        {Qt::ControlModifier, Qt::Key_Y, [&] { toggle(cbxNT); }},
        {Qt::ControlModifier, Qt::Key_B, [&] { focus(edtBaseCellName); }},
        {Qt::ControlModifier, Qt::Key_F, [this] { sbtFileNameClick(); }},
        {Qt::ControlModifier, Qt::Key_H, [&] { focus(edtNumberOfCells); }},
        {Qt::ControlModifier, Qt::Key_V, [&] { focus(edtNumberOfLevels); }},
        {Qt::ControlModifier, Qt::Key_S, [&] { focus(edtStartLevel); }},
        {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_D, [&] { toggle(cbxDeleteTempfiles); }},
    };
    for (const auto& shortcut : shortcuts)
        if ((mods & shortcut.needs) == shortcut.needs && key == shortcut.key)
            shortcut.act();
    if (ctrl && shift && !(mods & Qt::KeypadModifier))
        SelectShowModeByDigitKey(e);
    return false;
}

void TfrmMain::sbtConfigureClick()
{
    if (!sbtConfigure->isEnabled() || !frmConfig || !winapi::file_exists(settingsFile()))
        return;
    frmConfig->setHeader({"Dungeon style", "Program name", "Inifile name"});
    frmConfig->clearRows();
    for (int i = 0; i < lbxDungeonStyle->count() && i + 1 < frmConfig->rowCount(); ++i) {
        frmConfig->setCell(i + 1, 0, lbxDungeonStyle->item(i)->text());
        frmConfig->setCell(i + 1, 1, text(GetStyleProgram(i)));
        frmConfig->setCell(i + 1, 2, text(GetStyleIniFile(i)));
    }
    if (frmConfig->ShowModal()) {
        SaveStyleConfiguration();
        SetControlsEnabled(true);
    }
}

void TfrmMain::SaveStyleConfiguration()
{
    // The reload below sets every switch and number from the file: what the
    // user set since the last save goes there first.
    SaveSettings();
    const QString selected =
        lbxDungeonStyle->itemIndex() >= 0 ? lbxDungeonStyle->item(lbxDungeonStyle->itemIndex())->text() : QString();
    winapi::ProfileFile ini(settingsFile());
    for (int i = lbxDungeonStyle->count() - 1; i >= 0; --i) {
        const QString name = lbxDungeonStyle->item(i)->text();
        if (name.toLower() != settings_section)
            ini.erase_section(bytes(name));
    }
    lbxDungeonStyle->clear();
    for (int row = 1; row < frmConfig->rowCount(); ++row) {
        const QString style = frmConfig->cell(row, 0);
        if (style.isEmpty())
            continue;
        ini.write_string(bytes(style), "program", bytes(frmConfig->cell(row, 1)));
        ini.write_string(bytes(style), "inifile", bytes(frmConfig->cell(row, 2)));
    }
    ini.flush();
    LoadSettings();
    // The selected style stays selected when it is still there; else none is.
    const QStringList styles = lbxDungeonStyle->items();
    if (const qsizetype i = styles.indexOf(selected); !selected.isEmpty() && i >= 0)
        lbxDungeonStyle->setCurrentRow(static_cast<int>(i));
    else
        edtDungeonStyle->clear();
}

void TfrmMain::sbtInifilesClick()
{
    if (!sbtInifiles->isEnabled() || !frmInifiles)
        return;
    const std::string name = GetStyleIniFile(lbxDungeonStyle->itemIndex());
    const std::string path = FProgramDir + name;
    if (!frmInifiles->LoadFromFile(path)) {
        show_message(this, QMessageBox::Critical, "Error", text("Cannot open file \"" + path + "\"."));
        return;
    }
    frmInifiles->setWindowTitle(text("Editing " + name));
    if (frmInifiles->ShowModal() && !frmInifiles->SaveToFile(path))
        show_message(this, QMessageBox::Critical, "Error", text("Cannot create file \"" + path + "\"."));
}

void TfrmMain::sbtDoItClick()
{
    if (!sbtDoIt->isEnabled() || FRunning || lbxDungeonStyle->itemIndex() < 0)
        return;
    // A second run would delete and write the files that the earlier one
    // still works on.
    if (const QString left = LeftRunningText(); !left.isEmpty()) {
        setStatus(left);
        return;
    }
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

RunRequest TfrmMain::MakeRunRequest() const
{
    const int style = lbxDungeonStyle->itemIndex();
    RunRequest r;
    r.program_dir = FProgramDir;
    r.front_end_bat = FFrontEndBat;
    r.settings_file = settingsFile();
    r.program = GetStyleProgram(style);
    r.ini_file = GetStyleIniFile(style);
    r.out = OutputEsp(path_bytes(edtFileName->text()));
    r.cells = bytes(edtNumberOfCells->text());
    r.base_cell_name = bytes(edtBaseCellName->text());
    r.levels = bytes(edtNumberOfLevels->text());
    r.start_level = bytes(edtStartLevel->text());
    r.t = cbxT->isChecked();
    r.m = cbxM->isChecked();
    r.c = cbxC->isChecked();
    r.nt = cbxNT->isChecked();
    r.delete_temps = cbxDeleteTempfiles->isChecked();
    return r;
}

void TfrmMain::Generate()
{
    GenerationRun run(MakeRunRequest(), *this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FRun = &run;
    FRunning = true;
    SetControlsEnabled(false);
    const bool keep_status = run.Run();
    EndRun(run, keep_status);
}

void TfrmMain::EndRun(GenerationRun& run, bool keep_status)
{
    // Whatever way the run ended: default cursor, idle controls, the status
    // line cleared unless it says why the run ended or what still runs, and
    // a close asked for during the run carried out.
    QApplication::restoreOverrideCursor();
    for (quellart::RunningProgram& p : run.takeRunningPrograms())
        FLeftPrograms.push_back(std::move(p));
    FRun = nullptr;
    FRunning = false;
    SetControlsEnabled(true);
    if (const QString left = LeftRunningText(); !left.isEmpty())
        setStatus(left);
    else if (!keep_status)
        setStatus("");
    if (!FLeftPrograms.empty() || !winapi::reap_orphans())
        enable_timer(tmrReap);
    if (FClosePending) {
        FClosePending = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

const char* TfrmMain::LeftProgram()
{
    std::erase_if(FLeftPrograms, [](quellart::RunningProgram& p) { return p.process->finished(); });
    return FLeftPrograms.empty() ? nullptr : FLeftPrograms.front().what;
}

QString TfrmMain::LeftRunningText()
{
    const char* left = LeftProgram();
    if (!left)
        return {};
    FLeftRunningShown = QString("Aborted: the ") + left + " is still running";
    return FLeftRunningShown;
}

void TfrmMain::ReapLeftPrograms()
{
    const QString left = LeftRunningText();
    if (left.isEmpty() && !FLeftRunningShown.isEmpty()) {
        // Their end clears what the status line said of them.
        if (StatusPanel->text() == FLeftRunningShown && !FRunning)
            setStatus("");
        FLeftRunningShown.clear();
    }
    if (left.isEmpty() && winapi::reap_orphans())
        tmrReap.stop();
}

const char* TfrmMain::ProgramStillRunning()
{
    if (FRun)
        if (const char* p = FRun->runningProgram())
            return p;
    return LeftProgram();
}
