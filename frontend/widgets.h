// Small widgets that behave like the form designer's controls the front-end
// was laid out with: a sorted list box that sorts without regard to letter
// case, a number edit that keeps its limit to typing, a radio group with an
// item index, an invisible file list that counts the files matching a mask,
// a key preview for a whole window, and byte/text conversion.
#pragma once

#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class QButtonGroup;
class QKeyEvent;
class QRadioButton;

namespace quellart {

// Texts of files and command lines are bytes; shown one byte per character.
std::string bytes(const QString& s);
QString text(const std::string& s);
// File names as the file system spells them.
std::string path_bytes(const QString& s);
QString path_text(const std::string& s);

// File names and program output may look like markup ("<h1>x", "<img ...>"):
// shown as they are, never interpreted.
// A modal box with an OK button whose text is plain text.
void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

class SortedListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
    // Inserts in order, letter case ignored; equal names keep their order.
    void addSorted(const QString& s);
    // The selected row, or -1.
    int itemIndex() const;
    QStringList items() const;

signals:
    void mousePressedOrReleased();
    void keyReleased();

protected:
    // A press on the blank area below the last item keeps the selection, as
    // a desktop list does.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // With no item selected, Down and Up select the first.
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    // A selected item stays selected (Ctrl+click, Ctrl+Space): the list
    // box selects, it never deselects.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* e = nullptr) const override;
};

class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    NumberEdit(int tag, int max_length, QWidget* parent);
    int tag() const { return tag_; }
    // Whether a character may stand in the edit (the rule that keyPressed
    // applies to typing): a pasted or dropped text keeps only those.
    bool keeps(QChar c);

signals:
    // A character typed into the edit; clear keep to drop it. Keys with
    // Ctrl (the clipboard, undo and select-all keys) are no characters.
    void keyPressed(QChar c, bool& keep);
    // Focus left the edit for another control of the window.
    void exited();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int tag_;
};

// A label for one line of text that shows a text too long for it elided in
// the middle, the whole text in its tool tip on one line.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    void setFullText(const QString& s);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent);
    int itemIndex() const;
    // Clamped to -1 .. count-1; -1 clears every item.
    void setItemIndex(int i);
    QRadioButton* button(int i) const;

signals:
    void clicked(); // the user picked an item

private:
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
};

// The invisible file list of the main window: a folder, a mask, and the
// number of matching files after each re-read.
class FileListBox {
public:
    void setDirectory(const std::string& d) { dir_ = d; }
    void setMask(const std::string& m) { mask_ = m; }
    void Update();
    int Count() const { return count_; }

private:
    std::string dir_, mask_ = "*.*";
    int count_ = 0;
};

// The files of a folder that a list names (the temporary files that a batch
// file's del lines delete): how many of them are there, in one read of the
// folder.
class NamedFiles {
public:
    NamedFiles(std::string directory, const std::vector<std::string>& names);
    bool empty() const { return here_.empty() && elsewhere_.empty(); }
    int Count() const;

private:
    std::string dir_;
    std::unordered_set<std::string> here_; // names without a folder part
    std::vector<std::string> elsewhere_;   // names with one, looked up each
};

// A form's controls at their design geometry, all grown by one factor when
// the fonts they show (set by a style sheet, say) are larger than the design
// font, so that no caption is cut and the arrangement stays the same. At
// the design font the geometry is the design's, to the pixel.
class DesignGeometry {
public:
    explicit DesignGeometry(const QFont& design_font) : font_(design_font) {}
    // A control of a fixed size.
    void place(QWidget* w, const QRect& r);
    // A label as large as its text, with its top left corner at.
    void placeLabel(QLabel* l, const QPoint& at);
    // How much larger than at the design font the controls' texts are
    // (their fonts polished): 1 when none is larger.
    double growth() const;
    // Every control placed again, its place and size (and a tool button's
    // glyph) times factor.
    void apply(double factor) const;
    // The form at its design size times the growth, its controls grown
    // alike, with a fixed border; past the screen's room the controls stand
    // in a scroll area and the window can be sized up to them. The growth.
    double fit(QWidget* form, QSize design_size) const;

private:
    struct Item {
        QWidget* widget;
        QRect rect;
        bool natural_size;
        QSize icon; // a tool button's glyph
    };
    QFont font_;
    std::vector<Item> items_;
};

// The size a window's client area may take on its screen.
QSize client_room(const QWidget* form);

// The save dialog as the form designer's component: its start folder kept
// between showings, the file chooser itself made only while it is shown, so
// that once it closes nothing holds the folders it showed.
class SaveDialog : public QObject {
public:
    explicit SaveDialog(QWidget* parent);
    void setDirectory(const QString& dir) { dir_ = dir; }
    QDir directory() const { return QDir(dir_); }
    // Shows the file dialog modally in start_dir; true and the chosen file
    // when accepted. start_dir becomes the folder it showed last.
    bool Execute(QString& start_dir, QString& file);

private:
    QWidget* parent_;
    QString dir_;
};

// Shows a window's key presses to a handler before the focused control gets
// them (the handler returns true to consume the key).
class KeyPreview : public QObject {
public:
    KeyPreview(QWidget* form, std::function<bool(QKeyEvent*)> handler);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<bool(QKeyEvent*)> handler_;
};

// Enables a timer without restarting one that already runs, so that it keeps
// its phase.
void enable_timer(class QTimer& t);

} // namespace quellart
