// The output file chooser: a save dialog that stays quick in a folder of a
// hundred thousand files. The folder is read off the window's thread, once,
// and shown as one list of names (folders first, then the esp files or all
// files); nothing watches it, and all it held is given back when it closes.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QStringListModel;
class QToolButton;

namespace quellart {

class FileChooser : public QDialog {
    Q_OBJECT
public:
    explicit FileChooser(QWidget* parent);
    ~FileChooser() override;
    QSize sizeHint() const override;

    // One read of a folder.
    struct Listing;

    // The folder shown, read afresh.
    void setDirectory(const QString& dir);
    QString directory() const { return dir_; }
    // The chosen file once accepted: the typed name, taken in the folder
    // shown unless it is absolute. The folder need not exist yet.
    QString selectedFile() const { return selected_; }
    // True once the folder shown has been read and listed.
    bool listed() const { return listed_; }

public slots:
    // Takes the typed name: a name of an existing folder is entered, any
    // other ends the dialog with it.
    void accept() override;

protected:
    // Return in the folder field or the list has gone to the folder (or
    // taken the file) already: it is no Save of the name typed.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showListing(const QString& dir, std::shared_ptr<Listing> listing);
    void applyFilter();
    void entryActivated(const QModelIndex& index);
    void entryClicked(const QModelIndex& index);
    QString absolute(const QString& name) const;

    QLineEdit* folderEdit_;
    QToolButton* upButton_;
    QListView* list_;
    QStringListModel* model_;
    QLineEdit* fileNameEdit_;
    QComboBox* typeBox_;
    QLabel* countLabel_;

    QString dir_, selected_;
    std::shared_ptr<Listing> listing_;
    int folders_ = 0; // the first entries of the list are folders
    bool listed_ = false;
    unsigned request_ = 0; // the folder read last asked for
};

} // namespace quellart
