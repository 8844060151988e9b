// The output file chooser opened on a folder, as a user opens it: the folder
// shown, a name typed as soon as the dialog is up, Save. Run it on the
// offscreen platform; bench/frontend_bench.py --chooser fills the folders.
//
//   quellart_chooser_bench FOLDER
//
// Prints one line:
//   longest_stall_ms=N main_cpu_ms=N listed_ms=N rss_before_mb=N rss_open_mb=N rss_after_mb=N
// longest_stall_ms: the longest time the window's thread did not get to its
// events (a 1 ms timer's largest gap) from opening to closing, the typed
// name taken; main_cpu_ms: that thread's processor time over the same span;
// listed_ms: from opening until the folder is listed; rss: the resident size
// before the chooser opens, once it has listed the folder, and after it has
// closed.
#include "file_chooser.h"
#include "widgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace {

double thread_cpu_ms()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double rss_mb()
{
    const QByteArray status = [] {
        QFile f("/proc/self/status");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: quellart_chooser_bench FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QWidget window;
    window.show();
    QTest::qWaitForWindowExposed(&window);

    QElapsedTimer gap;
    qint64 longest = 0;
    bool measuring = false;
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (measuring)
            longest = std::max(longest, gap.elapsed());
        gap.restart();
    });
    gap.start();
    ticks.start();

    const double rss_before = rss_mb();
    double rss_open = 0, listed_ms = -1;
    QElapsedTimer since_open;
    // Answers the chooser once it is up: the name typed at once, Save once
    // the folder has been listed (a user who looks first).
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<quellart::FileChooser*>(QApplication::activeModalWidget());
        if (!d)
            return;
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        if (name->text().isEmpty())
            name->setText("dun.esp");
        if (d->listed()) {
            answer.stop();
            listed_ms = static_cast<double>(since_open.elapsed());
            rss_open = rss_mb();
            QMetaObject::invokeMethod(d, "accept");
        }
    });
    answer.start();

    quellart::SaveDialog dialog(&window);
    QString dir = folder, file;
    const double cpu_before = thread_cpu_ms();
    since_open.start();
    measuring = true;
    gap.restart();
    const bool chosen = dialog.Execute(dir, file);
    // The events that come once it has closed.
    QTest::qWait(200);
    measuring = false;
    const double cpu = thread_cpu_ms() - cpu_before;
    std::printf("longest_stall_ms=%lld main_cpu_ms=%.0f listed_ms=%.0f rss_before_mb=%.1f rss_open_mb=%.1f "
                "rss_after_mb=%.1f\n",
                static_cast<long long>(longest), cpu, listed_ms, rss_before, rss_open, rss_mb());
    return chosen && file == folder + "/dun.esp" ? 0 : 1;
}
