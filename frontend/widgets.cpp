/*
 * Builds the window's controls on Qt and counts files on disk for its progress display. The small
 * widgets change how Qt's own handle selection, typing and drawing, and they report to the form
 * through signals that are emitted after the base class has done its part, except the
 * per-character question of the number edit, which comes first. The geometry class works in two
 * stages: controls are first placed and recorded at design size, then fit() measures their fonts,
 * rescales the records and sizes the form. Recording must therefore be complete before fit() runs.
 */
#include "widgets.h"

#include "file_chooser.h"

#include "winapi/files.h"

#include <QButtonGroup>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QRadioButton>
#include <QPainter>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <dirent.h>

#include <algorithm>
#include <cmath>

namespace quellart {

// Goes through Latin-1, so a character above U+00FF does not survive. The size is passed along, so
// a zero byte inside the text does not cut it short.
std::string bytes(const QString& s)
{
    const QByteArray b = s.toLatin1();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Latin-1 gives each byte value a character of its own, so bytes(text(s)) returns s unchanged
// whatever bytes it holds.
QString text(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// Uses the file system's encoding, not Latin-1: where that is UTF-8, "é" becomes two bytes here
// but one in bytes(). A name made here must go back through path_text(), not text().
std::string path_bytes(const QString& s)
{
    const QByteArray b = QFile::encodeName(s);
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QString path_text(const std::string& s)
{
    return QFile::decodeName(QByteArray(s.data(), static_cast<qsizetype>(s.size())));
}

void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // The box would otherwise guess from the content whether the text is markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Takes the first row that sorts strictly after s, else the end. Adding "b" to "a", "B", "c"
// passes the equal "B" and inserts at row 2. This relies on the rows being in order already.
void SortedListBox::addSorted(const QString& s)
{
    int at = count();
    for (int i = 0; i < count(); ++i)
        if (QString::compare(s, item(i)->text(), Qt::CaseInsensitive) < 0) {
            at = i;
            break;
        }
    insertItem(at, s);
}

// Qt keeps the current item apart from the selection, so an item can be current without being
// selected; that counts as no selection here.
int SortedListBox::itemIndex() const
{
    const QListWidgetItem* it = currentItem();
    return it && it->isSelected() ? row(it) : -1;
}

QStringList SortedListBox::items() const
{
    QStringList l;
    for (int i = 0; i < count(); ++i)
        l << item(i)->text();
    return l;
}

// The base class sees only presses on an item, since on blank space it could drop the selection.
// The signal goes out in both cases, once the selection is up to date.
void SortedListBox::mousePressEvent(QMouseEvent* e)
{
    if (indexAt(e->position().toPoint()).isValid())
        QListWidget::mousePressEvent(e);
    else
        setFocus(Qt::MouseFocusReason);
    emit mousePressedOrReleased();
}

void SortedListBox::keyPressEvent(QKeyEvent* e)
{
    // With nothing selected a row may still be current, and the base class would move on from it
    // and pass over the first row. Arrows with a modifier keep their usual meaning.
    if ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && itemIndex() < 0 && count() > 0 &&
        e->modifiers() == Qt::NoModifier) {
        setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void SortedListBox::mouseReleaseEvent(QMouseEvent* e)
{
    QListWidget::mouseReleaseEvent(e);
    emit mousePressedOrReleased();
}

void SortedListBox::keyReleaseEvent(QKeyEvent* e)
{
    QListWidget::keyReleaseEvent(e);
    emit keyReleased();
}

// Only commands that would deselect or toggle are turned into no change; clear-and-select passes
// through, so choosing another row still moves the selection.
QItemSelectionModel::SelectionFlags SortedListBox::selectionCommand(const QModelIndex& index, const QEvent* e) const
{
    const auto flags = QListWidget::selectionCommand(index, e);
    return flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle) ? QItemSelectionModel::NoUpdate
                                                                                 : flags;
}

namespace {

// Keeps of a changed text the characters the edit keeps, within its length.
// A validator sees every change that is not set by the program: typing,
// pasting, dropping, undo.
class KeptCharacters : public QValidator {
public:
    // The edit is also the QObject parent, so it deletes the validator and edit_ stays valid for
    // the validator's whole life.
    KeptCharacters(NumberEdit* edit, int max_length) : QValidator(edit), edit_(edit), max_length_(max_length) {}
    // Rewrites the text in place and moves the cursor back by the number of characters dropped
    // before it. If the handler keeps digits only, "1a2" with the cursor at 2 becomes "12" with
    // the cursor at 1.
    State validate(QString& input, int& pos) const override
    {
        QString kept;
        int kept_pos = 0;
        for (int i = 0; i < input.size(); ++i)
            if (edit_->keeps(input[i])) {
                kept += input[i];
                if (i < pos)
                    ++kept_pos;
            }
        // Measured after filtering, so dropped characters do not count towards the limit. Invalid
        // makes the edit refuse the whole change instead of cutting it.
        if (kept.size() > max_length_)
            return Invalid;
        input = kept;
        pos = kept_pos;
        return Acceptable;
    }

private:
    NumberEdit* edit_;
    int max_length_;
};

} // namespace

NumberEdit::NumberEdit(int tag, int max_length, QWidget* parent) : QLineEdit(parent), tag_(tag)
{
    // The length limit holds for typing and pasting only: a longer value set
    // from the settings file stays whole.
    setValidator(new KeptCharacters(this, max_length));
}

// Asks through the signal and reads the answer on return, so a handler must be connected directly.
// With no handler each character is kept. The validator asks again for the whole text at each
// change, so a handler should do nothing but decide.
bool NumberEdit::keeps(QChar c)
{
    bool keep = true;
    emit keyPressed(c, keep);
    return keep;
}

void NumberEdit::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    const bool command = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Backspace and Delete can carry a control character as their text; without this exception a
    // handler that keeps only digits would block them.
    if (!command && !t.isEmpty() && e->key() != Qt::Key_Backspace && e->key() != Qt::Key_Delete) {
        bool keep = true;
        emit keyPressed(t.at(0), keep);
        if (!keep) {
            // Accepted although dropped, so that the key does not travel on to the parent widget.
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void NumberEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Not when the whole window loses focus or a menu pops up: that is no
    // leaving of the edit.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        emit exited();
}

// Each button's group id is its index in items, which is what lets itemIndex() return the checked
// id directly.
RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        buttons_.push_back(b);
    }
    // idClicked comes from user clicks and not from setChecked(), so setItemIndex() does not emit
    // clicked().
    connect(group_, &QButtonGroup::idClicked, this, [this](int) { emit clicked(); });
}

// The group reports -1 when nothing is checked, the same value that setItemIndex() takes to clear
// it.
int RadioGroup::itemIndex() const { return group_->checkedId(); }

// The label keeps the whole text; shortening happens only in paintEvent(), so text() still returns
// all of it.
void ElidedLabel::setFullText(const QString& s)
{
    setText(s);
    if (s.isEmpty()) {
        setToolTip({});
        return;
    }
    // One line, as wide as the text, where the screen has room for it; else
    // wrapped at the screen's width. The text is escaped so that it is never
    // taken as markup.
    const QString escaped = s.toHtmlEscaped();
    const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
    const int room = sc ? sc->availableGeometry().width() * 9 / 10 : QWIDGETSIZE_MAX;
    // Measures the unescaped text, since that is what the reader sees: "&" is one character wide
    // although its escape has five.
    if (QFontMetrics(QToolTip::font()).horizontalAdvance(s) < room)
        setToolTip("<p style=\"white-space:pre\">" + escaped + "</p>");
    else
        setToolTip("<table width=\"" + QString::number(room) + "\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                   "<td style=\"white-space:pre-wrap\">" + escaped + "</td></tr></table>");
}

// A width of 0 lets a layout make the label narrower than its text; the elided drawing copes with
// that.
QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

// Replaces QLabel's own drawing and elides for the present width at each paint, so a resize needs
// no further handling.
void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = contentsRect();
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()));
}

// Out-of-range values are clamped: with three items 7 selects item 2 and -5 clears. An empty group
// always takes the clearing branch.
void RadioGroup::setItemIndex(int i)
{
    const int n = static_cast<int>(buttons_.size());
    i = std::clamp(i, -1, n - 1);
    if (i < 0) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while the buttons are cleared.
        group_->setExclusive(false);
        for (auto* b : buttons_)
            b->setChecked(false);
        group_->setExclusive(true);
    } else {
        buttons_[static_cast<std::size_t>(i)]->setChecked(true);
    }
}

// An index out of range, -1 included, throws std::out_of_range.
QRadioButton* RadioGroup::button(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }

void FileListBox::Update() { count_ = winapi::count_files(dir_, mask_); }

// The directory is joined to names as it stands, so it must end in a slash. "a.txt" is matched
// while reading the folder, "sub/b.txt" is looked up below the directory, and "/tmp/c.txt" is used
// unchanged.
NamedFiles::NamedFiles(std::string directory, const std::vector<std::string>& names) : dir_(std::move(directory))
{
    for (const std::string& n : names)
        if (n.find('/') == std::string::npos)
            here_.insert(n);
        else
            elsewhere_.push_back(n.front() == '/' ? n : dir_ + n);
}

// A folder that cannot be opened adds nothing to the count. Where the file system does not report
// entry types, a directory with a listed name is counted too.
int NamedFiles::Count() const
{
    int count = 0;
    if (!here_.empty())
        if (DIR* d = ::opendir(dir_.empty() ? "." : dir_.c_str())) {
            while (const dirent* e = ::readdir(d))
                if (e->d_type != DT_DIR && here_.count(e->d_name))
                    ++count;
            ::closedir(d);
        }
    for (const std::string& path : elsewhere_)
        if (winapi::file_exists(path))
            ++count;
    return count;
}

// Keeps the design rectangle, because apply() scales from it and not from the widget's present
// geometry.
void DesignGeometry::place(QWidget* w, const QRect& r)
{
    w->setGeometry(r);
    const auto* b = qobject_cast<QToolButton*>(w);
    items_.push_back({w, r, false, b ? b->iconSize() : QSize()});
}

void DesignGeometry::placeLabel(QLabel* l, const QPoint& at)
{
    l->move(at);
    l->adjustSize();
    items_.push_back({l, QRect(at, QSize()), true, QSize()});
}

// Returns the largest ratio found over font heights and caption widths, starting at 1 so that
// nothing shrinks. A caption 60 wide at the design font and 75 wide now gives 1.25.
double DesignGeometry::growth() const
{
    double factor = 1.0;
    for (const Item& item : items_) {
        QWidget* w = item.widget;
        w->ensurePolished();
        QFont design = font_;
        // Compares bold with bold, so a caption that is bold by design does not count as growth.
        design.setBold(w->font().bold());
        const QFontMetricsF now(w->font()), then(design);
        factor = std::max(factor, now.height() / then.height());
        QString caption;
        if (const auto* l = qobject_cast<QLabel*>(w))
            caption = l->text();
        else if (const auto* b = qobject_cast<QAbstractButton*>(w))
            caption = b->text();
        else if (const auto* g = qobject_cast<QGroupBox*>(w))
            caption = g->title();
        // An empty caption would divide zero by zero.
        if (!caption.isEmpty())
            factor = std::max(factor, now.horizontalAdvance(caption) / then.horizontalAdvance(caption));
    }
    return factor;
}

// Works from the recorded design values, so repeated calls do not add up. At 1.25 a control at 10
// of width 10 spans 13 to 24 and its neighbour at 20 starts at 25; scaling the width by itself
// would give 13 and overlap it.
void DesignGeometry::apply(double factor) const
{
    const auto scaled = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
    for (const Item& item : items_) {
        const QRect& r = item.rect;
        if (item.natural_size) {
            item.widget->move(scaled(r.left()), scaled(r.top()));
            item.widget->adjustSize();
        } else {
            // Edges scaled, so that controls that meet at the design font
            // still meet.
            item.widget->setGeometry(QRect(QPoint(scaled(r.left()), scaled(r.top())),
                                           QPoint(scaled(r.left() + r.width()) - 1, scaled(r.top() + r.height()) - 1)));
        }
        if (auto* b = qobject_cast<QToolButton*>(item.widget))
            b->setIconSize(QSize(scaled(item.icon.width()), scaled(item.icon.height())));
    }
}

double DesignGeometry::fit(QWidget* form, QSize design_size) const
{
    const double factor = growth();
    if (factor > 1)
        apply(factor);
    const QSize grown(static_cast<int>(std::lround(design_size.width() * factor)),
                      static_cast<int>(std::lround(design_size.height() * factor)));
    const QSize room = client_room(form);
    if (grown.width() <= room.width() && grown.height() <= room.height()) {
        form->setFixedSize(grown);
        return factor;
    }
    // Larger than the screen: the controls keep their grown places inside
    // a scroll area that fills the window, which starts as large as the
    // screen lets it and can be made as large as the controls.
    // A status bar along the bottom stays in sight below the scroll area.
    auto* content = new QWidget;
    QStatusBar* status = nullptr;
    for (QObject* o : form->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        if (auto* s = qobject_cast<QStatusBar*>(w); s && s->geometry().bottom() == grown.height() - 1)
            status = s;
        else
            w->setParent(content);
    }
    content->setFixedSize(grown - QSize(0, status ? status->height() : 0));
    auto* scroll = new QScrollArea(form);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of content, which was created without a parent.
    scroll->setWidget(content);
    // A widget takes only one layout, so the form must not have its own when it gets here.
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll);
    if (status) {
        status->setFixedHeight(status->height());
        layout->addWidget(status);
    }
    const int bar = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // One scroll bar's thickness is added each way, so at full size the bars cover no control.
    // With controls of 1000 by 900, a bar of 16 and room for 1264 by 728, the window opens at 1016
    // by 728 and can grow to 1016 by 916.
    form->setMaximumSize(grown + QSize(bar, bar));
    form->resize((grown + QSize(bar, bar)).boundedTo(room));
    return factor;
}

QSize client_room(const QWidget* form)
{
    // The window's frame is not known before it is shown: room is left for
    // a title bar and borders.
    const QScreen* s = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    // Without a screen there is no limit, so fit() gives the form its fixed size.
    if (!s)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return s->availableGeometry().size() - QSize(16, 40);
}

SaveDialog::SaveDialog(QWidget* parent) : QObject(parent), parent_(parent) {}

// start_dir is updated even when the dialog is cancelled, while file is changed only on
// acceptance.
bool SaveDialog::Execute(QString& start_dir, QString& file)
{
    FileChooser d(parent_);
    d.setDirectory(start_dir);
    const bool accepted = d.exec() == QDialog::Accepted;
    start_dir = d.directory();
    if (accepted)
        file = d.selectedFile();
    return accepted;
}

KeyPreview::KeyPreview(QWidget* form, std::function<bool(QKeyEvent*)> handler)
    : QObject(form), handler_(std::move(handler))
{
    // Key presses reach the window before any of its controls: watching the
    // window sees each press once, whichever control has the focus.
    form->winId();
    form->windowHandle()->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        return handler_(static_cast<QKeyEvent*>(e));
    return false;
}

// start() on a running timer begins its interval anew, so frequent calls could put off the timeout
// again and again. The interval must have been set beforehand.
void enable_timer(QTimer& t)
{
    if (!t.isActive())
        t.start();
}

} // namespace quellart
