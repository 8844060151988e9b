/*
 * Runs the modal grid dialog for the dungeon styles and supplies the button panel, key handling
 * and centring that other dialogs share. A caller fills the grid with setHeader, clearRows and
 * setCell, calls ShowModal and reads the rows back with cell. Nothing here stores the rows, and
 * Cancel does not undo edits already committed to the grid, so its contents count only when
 * ShowModal returned true.
 */
#include "uConfigure.h"

#include "widgets.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include <cmath>

namespace {

// Lets the grid see the keys of each cell editor first.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The delegate's parent serves as the event filter, so it has to be the grid whose eventFilter
    // handles the arrow keys.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(this->parent());
        return editor;
    }
};

} // namespace

TStringGrid::TStringGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent)
{
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(160);
    horizontalHeader()->setSectionsClickable(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Includes the change of the current cell as a trigger, so an editor opens on arrival; the
    // arrow keys in eventFilter rely on this.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setShowGrid(true);
}

// Finds the open editor by keyboard focus. This works from the OK button because that button takes
// no focus when clicked. With the focus outside the grid's cells nothing happens.
void TStringGrid::commitEditor()
{
    QWidget* editor = QApplication::focusWidget();
    if (editor && viewport()->isAncestorOf(editor))
        commitData(editor);
}

bool TStringGrid::eventFilter(QObject* o, QEvent* e)
{
    auto* edit = qobject_cast<QLineEdit*>(o);
    if (edit && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // False for an empty text, which has no selection; the caret tests below then hold at both
        // ends, so Left and Right leave an empty cell at once.
        const bool all = edit->hasSelectedText() && edit->selectedText() == edit->text();
        const bool plain = !edit->hasSelectedText() || all;
        CursorAction move{};
        bool moves = false;
        // Arrows on the keypad carry the keypad modifier and count as plain. With another
        // modifier, such as Shift to extend a selection, the key stays with the editor.
        if (k->modifiers() & ~Qt::KeypadModifier)
            moves = false;
        else if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)
            moves = true, move = k->key() == Qt::Key_Up ? MoveUp : MoveDown;
        else if (k->key() == Qt::Key_Left)
            moves = plain && (all || edit->cursorPosition() == 0), move = MoveLeft;
        else if (k->key() == Qt::Key_Right)
            moves = plain && (all || edit->cursorPosition() == edit->text().size()), move = MoveRight;
        if (moves) {
            // Changing the current cell commits and closes the editor, and
            // opens one on the new cell.
            const QModelIndex next = moveCursor(move, k->modifiers());
            if (next.isValid() && next != currentIndex())
                setCurrentIndex(next);
            // Consumed even at the edge of the grid, where there is no other cell to go to and the
            // editor stays open.
            return true;
        }
    }
    return QTableWidget::eventFilter(o, e);
}

// Hands the two buttons back through ok and cancel. The form owns the panel and the panel owns the
// buttons, so the caller deletes nothing.
QFrame* ok_cancel_panel(quellart::DesignGeometry& g, QDialog* form, int width, QToolButton*& ok,
                        QToolButton*& cancel)
{
    auto* panel = new QFrame(form);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    g.place(panel, {0, 0, width, 41});
    auto button = [&](QStyle::StandardPixmap glyph, const QString& hint, int left) {
        auto* b = new QToolButton(panel);
        b->setAutoRaise(true);
        // A click leaves the focus in the field being edited, which TStringGrid::commitEditor
        // needs to find the open editor.
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(form->style()->standardIcon(glyph));
        b->setIconSize(QSize(24, 24));
        b->setToolTip(hint);
        g.place(b, {left, 1, 39, 39});
        return b;
    };
    ok = button(QStyle::SP_DialogApplyButton, "OK", 1);
    cancel = button(QStyle::SP_DialogCancelButton, "Cancel", 40);
    return panel;
}

// Goes through click(), so keys and mouse run the same handlers. Enter without Ctrl matches
// neither branch, and the result is false in each case, so the key is not held back.
bool ok_cancel_keys(QKeyEvent* e, QToolButton* ok, QToolButton* cancel)
{
    if (e->key() == Qt::Key_Escape)
        cancel->click();
    else if ((e->modifiers() & Qt::ControlModifier) && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter))
        ok->click();
    return false;
}

void centre_on_screen(QWidget* w)
{
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        // On a free area of 1920 by 1040 at (0, 0), a window of 504 by 310 goes to (708, 365).
        // Without a screen it stays where it is.
        w->move(a.left() + (a.width() - w->frameGeometry().width()) / 2,
                a.top() + (a.height() - w->frameGeometry().height()) / 2);
    }
}

TfrmConfig::TfrmConfig(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmConfig");
    setWindowTitle("Configure supported dungeon styles");
    quellart::DesignGeometry g(QApplication::font());
    Panel1 = ok_cancel_panel(g, this, 504, sbtOK, sbtCancel);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    g.place(StatusBar1, {0, 310 - 19, 504, 19});
    stgDungeonStyles = new TStringGrid(255, 3, this);
    // Fills what the panel and the status bar leave: 310 - 41 - 19 = 250 high, from 41 down to
    // 291.
    g.place(stgDungeonStyles, {0, 41, 504, 310 - 41 - 19});
    // A larger font widens the columns with the dialog.
    const double growth = g.fit(this, {504, 310});
    stgDungeonStyles->horizontalHeader()->setDefaultSectionSize(static_cast<int>(std::lround(160 * growth)));
    connect(sbtOK, &QToolButton::clicked, this, &TfrmConfig::sbtOKClick);
    connect(sbtCancel, &QToolButton::clicked, this, &TfrmConfig::sbtCancelClick);
    new quellart::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyDown(e); });
}

void TfrmConfig::setHeader(const QStringList& captions) { stgDungeonStyles->setHorizontalHeaderLabels(captions); }

void TfrmConfig::clearRows()
{
    // takeItem hands the item over to the caller, hence the delete; for a cell without an item it
    // gives null, which delete ignores. The header captions stay.
    for (int r = 0; r < stgDungeonStyles->rowCount(); ++r)
        for (int c = 0; c < stgDungeonStyles->columnCount(); ++c)
            delete stgDungeonStyles->takeItem(r, c);
}

QString TfrmConfig::cell(int row, int column) const
{
    // Rows count from 1 here and from 0 in the table, so cell(1, 0) reads table row 0. A cell that
    // has no item reads as empty, and so does row 0.
    const QTableWidgetItem* it = stgDungeonStyles->item(row - 1, column);
    return it ? it->text() : QString();
}

void TfrmConfig::setCell(int row, int column, const QString& s)
{
    // The table takes ownership of the new item and deletes the one it replaces; row runs from 1
    // to 255.
    stgDungeonStyles->setItem(row - 1, column, new QTableWidgetItem(s));
}

bool TfrmConfig::ShowModal()
{
    // Cleared first, so closing the window by its title bar counts as Cancel, even after an
    // earlier OK.
    FAccepted = false;
    centre_on_screen(this);
    stgDungeonStyles->setCurrentCell(0, 0);
    exec();
    return FAccepted;
}

void TfrmConfig::sbtOKClick()
{
    // Must come before the dialog closes, so that the caller also gets the text still being typed
    // in a cell.
    stgDungeonStyles->commitEditor();
    FAccepted = true;
    accept();
}

void TfrmConfig::sbtCancelClick()
{
    FAccepted = false;
    reject();
}

bool TfrmConfig::FormKeyDown(QKeyEvent* e) { return ok_cancel_keys(e, sbtOK, sbtCancel); }
