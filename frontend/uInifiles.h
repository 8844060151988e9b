// The generator ini file editor: a plain text editor over the selected
// style's generator ini file.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QFrame;
class QKeyEvent;
class QPlainTextEdit;
class QStatusBar;
class QToolButton;

class TfrmInifiles : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInifiles(QWidget* parent = nullptr);

    QFrame* Panel1;
    QToolButton* sbtOK;
    QToolButton* sbtCancel;
    QPlainTextEdit* mmoInifiles;
    QStatusBar* StatusBar1;

    // The memo's lines from the file, or false when it cannot be read.
    bool LoadFromFile(const std::string& path);
    // The memo's lines into the file with CR LF line ends; false (and the
    // file unchanged) when it cannot be written.
    bool SaveToFile(const std::string& path) const;

    bool ShowModal();
    void sbtOKClick();
    void sbtCancelClick();
    bool FormKeyDown(QKeyEvent* e);

private:
    bool FAccepted = false;
    // The lines as read, written back as they were while the memo is
    // unchanged.
    std::vector<std::string> FLoadedLines;
    QString FLoadedText;
};
