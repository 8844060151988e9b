#include "file_chooser.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QStyle>
#include <QThread>
#include <QToolButton>

#include <dirent.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace quellart {

// One read of a folder: its folders and files, each sorted without regard
// to letter case.
struct FileChooser::Listing {
    std::vector<std::string> folders, files;
    bool readable = true;
    bool missing = false; // not there (any more)
};

namespace {

bool is_folder(const std::string& dir, const dirent* e)
{
    if (e->d_type == DT_DIR)
        return true;
    if (e->d_type != DT_UNKNOWN && e->d_type != DT_LNK)
        return false;
    struct stat st {};
    return ::stat((dir + "/" + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool less_ignoring_case(const std::string& a, const std::string& b)
{
    const int c = ::strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
}

// Runs on a thread of its own: touches nothing but the folder and its result.
std::shared_ptr<FileChooser::Listing> read_folder(const std::string& dir)
{
    auto l = std::make_shared<FileChooser::Listing>();
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        l->readable = false;
        l->missing = errno == ENOENT;
        return l;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        (is_folder(dir, e) ? l->folders : l->files).push_back(name);
    }
    ::closedir(d);
    std::sort(l->folders.begin(), l->folders.end(), less_ignoring_case);
    std::sort(l->files.begin(), l->files.end(), less_ignoring_case);
    return l;
}

bool ends_with_esp(const std::string& name)
{
    return name.size() >= 4 && ::strcasecmp(name.c_str() + name.size() - 4, ".esp") == 0;
}

// "~" and "~/..." stand for the home folder, as in the desktop's dialogs.
QString home_expanded(const QString& name)
{
    return name == "~" || name.startsWith("~/") ? QDir::homePath() + name.mid(1) : name;
}

} // namespace

FileChooser::FileChooser(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmChooser");
    setWindowTitle("Save As");
    folderEdit_ = new QLineEdit(this);
    folderEdit_->setObjectName("folderEdit");
    upButton_ = new QToolButton(this);
    upButton_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    upButton_->setToolTip("Up one folder");
    list_ = new QListView(this);
    list_->setObjectName("fileList");
    // Every row of one height, laid out in batches: a list of a hundred
    // thousand names costs no more than its visible part.
    list_->setUniformItemSizes(true);
    list_->setLayoutMode(QListView::Batched);
    list_->setBatchSize(500);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_ = new QStringListModel(this);
    list_->setModel(model_);
    fileNameEdit_ = new QLineEdit(this);
    fileNameEdit_->setObjectName("fileNameEdit");
    typeBox_ = new QComboBox(this);
    typeBox_->addItems({"ESP files (*.esp)", "All files (*)"});
    countLabel_ = new QLabel(this);
    // It names the folder shown, whatever its name looks like.
    countLabel_->setTextFormat(Qt::PlainText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Look in:", this), 0, 0);
    grid->addWidget(folderEdit_, 0, 1);
    grid->addWidget(upButton_, 0, 2);
    grid->addWidget(list_, 1, 0, 1, 3);
    grid->addWidget(countLabel_, 2, 0, 1, 3);
    grid->addWidget(new QLabel("File name:", this), 3, 0);
    grid->addWidget(fileNameEdit_, 3, 1, 1, 2);
    grid->addWidget(new QLabel("Files of type:", this), 4, 0);
    grid->addWidget(typeBox_, 4, 1, 1, 2);
    grid->addWidget(buttons, 5, 0, 1, 3);

    connect(buttons, &QDialogButtonBox::accepted, this, &FileChooser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FileChooser::reject);
    connect(folderEdit_, &QLineEdit::returnPressed, this, [this] { setDirectory(home_expanded(folderEdit_->text())); });
    // Up by the name alone: a folder that vanished, with its parent, can
    // still be left.
    connect(upButton_, &QToolButton::clicked, this, [this] {
        if (!QDir(dir_).isRoot())
            setDirectory(QFileInfo(dir_).path());
    });
    connect(typeBox_, &QComboBox::currentIndexChanged, this, &FileChooser::applyFilter);
    connect(list_, &QListView::activated, this, &FileChooser::entryActivated);
    connect(list_, &QListView::clicked, this, &FileChooser::entryClicked);
    fileNameEdit_->setFocus();
}

QSize FileChooser::sizeHint() const
{
    // Wide enough for a long path in the folder field and a long name in the
    // list, tall enough for a screenful of names; never larger than the
    // screen. Taken at the first showing, with the fonts the window shows.
    const QFontMetrics fm(list_->font());
    QSize size(fm.horizontalAdvance(QString(72, 'n')), fm.height() * 28);
    size = size.expandedTo(QDialog::sizeHint());
    if (const QScreen* s = screen())
        size = size.boundedTo(s->availableGeometry().size() * 0.9);
    return size;
}

FileChooser::~FileChooser()
{
    // The names of a large folder are many small blocks: give them back to
    // the system, not only to the heap.
    model_->setStringList({});
    listing_.reset();
    ::malloc_trim(0);
}

void FileChooser::setDirectory(const QString& dir)
{
    dir_ = QDir::cleanPath(QDir(dir).absolutePath());
    folderEdit_->setText(dir_);
    listed_ = false;
    listing_.reset();
    folders_ = 0;
    model_->setStringList({});
    countLabel_->setText("Reading the folder...");
    const unsigned request = ++request_;
    const std::string path = QFile::encodeName(dir_).toStdString();
    QPointer<FileChooser> self(this);
    // The result comes back through the window's event queue, to a dialog
    // that may have closed or moved on meanwhile.
    QThread* reader = QThread::create([self, path, request, dir = dir_] {
        auto listing = read_folder(path);
        QMetaObject::invokeMethod(qApp, [self, listing, request, dir] {
            if (self && self->request_ == request)
                self->showListing(dir, listing);
        });
    });
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    reader->start();
}

void FileChooser::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (folderEdit_->hasFocus() || list_->hasFocus())) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FileChooser::showListing(const QString& dir, std::shared_ptr<Listing> listing)
{
    listing_ = std::move(listing);
    listed_ = true;
    if (!listing_->readable)
        countLabel_->setText("The folder " + dir + (listing_->missing ? " does not exist." : " cannot be read."));
    applyFilter();
}

void FileChooser::applyFilter()
{
    if (!listing_) {
        return;
    }
    const bool esp_only = typeBox_->currentIndex() == 0;
    QStringList names;
    names.reserve(static_cast<qsizetype>(listing_->folders.size() + listing_->files.size()));
    for (const std::string& f : listing_->folders)
        names << QFile::decodeName(QByteArray::fromStdString(f)) + "/";
    folders_ = static_cast<int>(names.size());
    for (const std::string& f : listing_->files)
        if (!esp_only || ends_with_esp(f))
            names << QFile::decodeName(QByteArray::fromStdString(f));
    const qsizetype files = names.size() - folders_;
    model_->setStringList(names);
    if (listing_->readable)
        countLabel_->setText(QString::number(folders_) + " folders, " + QString::number(files) +
                             (esp_only ? " esp files" : " files"));
}

void FileChooser::entryClicked(const QModelIndex& index)
{
    if (index.row() >= folders_)
        fileNameEdit_->setText(index.data().toString());
}

void FileChooser::entryActivated(const QModelIndex& index)
{
    const QString name = index.data().toString();
    if (index.row() < folders_) {
        setDirectory(dir_ + "/" + name.chopped(1));
        return;
    }
    fileNameEdit_->setText(name);
    accept();
}

QString FileChooser::absolute(const QString& name) const
{
    const QString n = home_expanded(name);
    return QDir::isAbsolutePath(n) ? n : dir_ + "/" + n;
}

void FileChooser::accept()
{
    const QString name = fileNameEdit_->text();
    if (name.isEmpty())
        return;
    const QString path = absolute(name);
    if (QFileInfo(path).isDir()) {
        fileNameEdit_->clear();
        setDirectory(path);
        return;
    }
    selected_ = QDir::cleanPath(path);
    QDialog::accept();
}

} // namespace quellart
