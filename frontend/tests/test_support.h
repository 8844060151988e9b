// Shared by the front-end's widget tests: a program folder of its own per
// test (settings file, fake programs), file helpers, and a way to answer the
// next modal window.
#pragma once

#include "forms.h"
#include "uMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <sys/stat.h>

namespace test {

inline QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void write(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    f.close();
    if (executable)
        ::chmod(QFile::encodeName(path).constData(), 0755);
}

inline bool exists(const QString& path) { return QFileInfo::exists(path); }

// Parent of the pending answers to modal windows.
inline QObject& answers()
{
    static QObject* parent = new QObject(qApp);
    return *parent;
}

// Drops the answers that found no window; every test's cleanup calls it, so
// that no answer outlives the test whose variables it writes.
inline void stopAnswering()
{
    for (QObject* o : answers().children())
        delete o;
}

// Calls answer with the next modal window once it is up (a message box, a
// file dialog, a form shown modally).
inline void onNextModal(std::function<void(QWidget*)> answer)
{
    auto* poll = new QTimer(&answers());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            poll->stop();
            poll->deleteLater();
            answer(w);
        }
    });
    poll->start(10);
}

// Closes the next message box and keeps its text and, when asked, the
// format it was shown in.
inline void closeNextMessageBox(QString* text, Qt::TextFormat* format = nullptr)
{
    onNextModal([text, format](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (text)
                *text = box->text();
            if (format)
                *format = box->textFormat();
            box->accept();
        } else {
            w->close();
        }
    });
}

// The text a tool tip shows: markup is read as the tool tip reads it.
inline QString shownToolTip(const QWidget* w)
{
    const QString tip = w->toolTip();
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

// A program folder: Quellart's program file would be dir/Quellart, its
// settings file dir/Quellart.ini.
struct ProgramDir {
    QTemporaryDir tmp;
    QString dir() const { return tmp.path() + "/"; }
    QString programFile() const { return dir() + "Quellart"; }
    QString settingsFile() const { return dir() + "Quellart.ini"; }
    Forms forms() const { return create_forms(programFile()); }
};

} // namespace test
