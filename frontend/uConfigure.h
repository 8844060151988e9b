// The style configuration dialog: a grid of style name, generator program
// and generator ini file, one style a row.
#pragma once

#include <QDialog>
#include <QTableWidget>

class QFrame;
class QKeyEvent;
class QStatusBar;
class QToolButton;

// The editable string grid. Row 0 is the fixed header row (the table's
// header), rows 1 to 255 are cells.
class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    TStringGrid(int rows, int columns, QWidget* parent);
    // Puts text still open in a cell editor into its cell.
    void commitEditor();

protected:
    // The arrow keys in an open cell editor move as in a grid: Up and Down
    // to the next row, Left and Right to the next cell once the caret is at
    // that end of the text or the whole text is selected.
    bool eventFilter(QObject* o, QEvent* e) override;
};

class TfrmConfig : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfig(QWidget* parent = nullptr);

    QFrame* Panel1;
    QToolButton* sbtOK;
    QToolButton* sbtCancel;
    TStringGrid* stgDungeonStyles;
    QStatusBar* StatusBar1;

    int rowCount() const { return stgDungeonStyles->rowCount() + 1; } // with the header row
    void setHeader(const QStringList& captions);
    void clearRows();
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& s);

    // Shows the dialog centred on the screen; true when OK was pressed.
    bool ShowModal();

    void sbtOKClick();
    void sbtCancelClick();
    bool FormKeyDown(QKeyEvent* e);

private:
    bool FAccepted = false;
};

namespace quellart {
class DesignGeometry;
}
// Shared by the dialogs: the top panel with the OK and Cancel buttons.
QFrame* ok_cancel_panel(quellart::DesignGeometry& g, QDialog* form, int width, QToolButton*& ok,
                        QToolButton*& cancel);
// Esc (any modifiers) cancels, Ctrl+Enter accepts; the key goes on.
bool ok_cancel_keys(QKeyEvent* e, QToolButton* ok, QToolButton* cancel);
void centre_on_screen(QWidget* w);
