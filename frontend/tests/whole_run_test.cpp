// A whole run driven like a user, with the real generator, batch runner,
// converter and joiner found in the build's program folder.
#include "test_support.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <QtEndian>

namespace {

const char* const programs[] = {"vorrin4", "batchrun", "ressly4", "mendle"};

// Walks the record heads of an esp file (tag, size, two more words, then
// size bytes): true when they end exactly at the end of the file; counts
// the records of each tag.
bool walk_records(const QByteArray& esp, QMap<QByteArray, int>& tags)
{
    qsizetype at = 0;
    while (at + 16 <= esp.size()) {
        const QByteArray tag = esp.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(esp.constData() + at + 4);
        at += 16 + static_cast<qsizetype>(size);
        ++tags[tag];
    }
    return at == esp.size();
}

} // namespace

class WholeRunTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { test::stopAnswering(); }
    void generatesADungeonLikeAUser();
};

void WholeRunTest::generatesADungeonLikeAUser()
{
    const QString bin = QStringLiteral(QUELLART_BIN_DIR "/");
    for (const char* p : programs)
        if (!QFileInfo(bin + p).isExecutable())
            QSKIP(qPrintable(QString("needs the real %1 in %2, not built here").arg(p, bin)));

    test::ProgramDir p;
    for (const char* prog : programs)
        QVERIFY(QFile::link(bin + prog, p.dir() + prog));
    test::write(p.settingsFile(), "[Daedric ruins]\r\nprogram=vorrin4\r\ninifile=vorrin.ini\r\n");
    test::write(p.dir() + "vorrin.ini", "[files]\r\nout_bat_file run_it.bat\r\nout_list_file list.txt\r\n");
    Forms f = p.forms();
    TfrmMain& m = *f.frmMain;
    QStringList statuses;
    QObject::connect(&m, &TfrmMain::statusTextChanged, [&](const QString& s) {
        if (statuses.isEmpty() || statuses.back().section('#', 0, 0) != s.section('#', 0, 0))
            statuses << s.section('#', 0, 0);
    });
    m.show();
    QVERIFY(QTest::qWaitForWindowActive(&m));

    QTest::mouseClick(m.lbxDungeonStyle->viewport(), Qt::LeftButton, {},
                      m.lbxDungeonStyle->visualItemRect(m.lbxDungeonStyle->item(0)).center());
    QCOMPARE(m.edtDungeonStyle->text(), QString("Daedric ruins"));
    QTest::mouseClick(m.edtBaseCellName, Qt::LeftButton);
    QTest::keyClicks(m.edtBaseCellName, "Test Ruin");
    const QString out = p.dir() + "out/";
    test::onNextModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        QVERIFY(d);
        d->findChild<QLineEdit*>("fileNameEdit")->setText(out + "dungeon");
        QMetaObject::invokeMethod(d, "accept");
    });
    QTest::mouseClick(m.sbtFileName, Qt::LeftButton);
    QCOMPARE(m.edtFileName->text(), out + "dungeon.esp");
    m.edtNumberOfCells->setFocus();
    m.edtNumberOfCells->selectAll();
    QTest::keyClicks(m.edtNumberOfCells, "2");
    QTest::mouseClick(m.cbxDeleteTempfiles, Qt::LeftButton);
    QVERIFY(m.cbxDeleteTempfiles->isChecked());
    QTest::mouseClick(m.sbtDoIt, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m.running() && statuses.size() > 1, 60000);

    QCOMPARE(statuses, (QStringList{"Constructing command...", "Creating .TXT files...", "Creating files...",
                                    "Creating .ESP files...", ""}));
    // Nothing but the dungeon is left in the output folder.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"dungeon.esp"});
    const QByteArray esp = test::read(out + "dungeon.esp");
    QVERIFY(esp.startsWith("TES3"));
    QMap<QByteArray, int> tags;
    QVERIFY(walk_records(esp, tags));
    QCOMPARE(tags.value("TES3"), 1);
    QCOMPARE(tags.value("CELL"), 9);

    const QList<QByteArray> bat = test::read(p.dir() + "Quellart.bat").split('\n');
    QCOMPARE(bat.value(0), "cd " + out.toUtf8() + "\r");
    QCOMPARE(bat.value(1), "path=" + p.dir().toUtf8() + "\r");
    QVERIFY(bat.value(2).startsWith("ressly4 dungeon"));
    QVERIFY(bat.contains("mendle list.txt dungeon.esp\r"));
    QVERIFY(bat.value(bat.size() - 2).startsWith("del dungeon"));
}

QTEST_MAIN(WholeRunTest)
#include "whole_run_test.moc"
