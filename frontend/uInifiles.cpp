/*
 * Edits a text file in a modal memo dialog. The caller loads it with LoadFromFile, calls ShowModal
 * and, when that returns true, writes it with SaveToFile; OK itself writes nothing. Loading keeps
 * both the lines as read and the text made from them, and saving compares against that text to
 * tell whether anything was edited.
 */
#include "uInifiles.h"

#include "uConfigure.h"
#include "widgets.h"

#include "winapi/files.h"

#include <QApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolButton>

#include <vector>

TfrmInifiles::TfrmInifiles(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmInifiles");
    setWindowTitle("Edititng infile");
    quellart::DesignGeometry g(QApplication::font());
    Panel1 = ok_cancel_panel(g, this, 491, sbtOK, sbtCancel);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    g.place(StatusBar1, {0, 310 - 19, 491, 19});
    mmoInifiles = new QPlainTextEdit(this);
    g.place(mmoInifiles, {0, 41, 491, 310 - 41 - 19});
    mmoInifiles->setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(sbtOK, &QToolButton::clicked, this, &TfrmInifiles::sbtOKClick);
    connect(sbtCancel, &QToolButton::clicked, this, &TfrmInifiles::sbtCancelClick);
    new quellart::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyDown(e); });
    g.fit(this, {491, 310});
}

bool TfrmInifiles::LoadFromFile(const std::string& path)
{
    std::vector<std::string> lines;
    // When reading fails, the memo and the remembered lines stay as they were.
    if (!winapi::read_lines(path, lines))
        return false;
    QStringList l;
    for (const auto& s : lines)
        l << quellart::text(s);
    FLoadedLines = std::move(lines);
    FLoadedText = l.join('\n');
    mmoInifiles->setPlainText(FLoadedText);
    return true;
}

bool TfrmInifiles::SaveToFile(const std::string& path) const
{
    // Each line of the memo is a line of the file, an empty last one too.
    const QString text = mmoInifiles->toPlainText();
    // An unedited text is written from the lines as they were read, so bytes that would not
    // survive the conversion to text and back are kept.
    if (text == FLoadedText)
        return winapi::write_lines(path, FLoadedLines);
    std::vector<std::string> lines;
    // Splitting an empty text would give one empty line, so an emptied memo is written as no lines
    // at all. "a" followed by a line break gives two lines, the second one empty.
    if (!text.isEmpty())
        for (const auto& s : text.split('\n'))
            lines.push_back(quellart::bytes(s));
    return winapi::write_lines(path, lines);
}

bool TfrmInifiles::ShowModal()
{
    // Only OK sets this again, so closing the window any other way returns false.
    FAccepted = false;
    centre_on_screen(this);
    mmoInifiles->setFocus();
    exec();
    return FAccepted;
}

void TfrmInifiles::sbtOKClick()
{
    FAccepted = true;
    accept();
}

void TfrmInifiles::sbtCancelClick()
{
    FAccepted = false;
    reject();
}

bool TfrmInifiles::FormKeyDown(QKeyEvent* e) { return ok_cancel_keys(e, sbtOK, sbtCancel); }
