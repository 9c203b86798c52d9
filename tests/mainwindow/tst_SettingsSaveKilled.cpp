// The real program killed in the middle of writing Tavrelo.ini, in a program folder
// "Måling øst": the file is the whole old one, and the temporary file the save was
// writing is gone once the program has started there again.
#include "helper_ProgramCopy.h"
#include "helper_Session.h"

#include "platform/ByteSink.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

using namespace tavrelo;
using namespace tavrelo::test;

namespace {

// Smaller than the settings file (some 30 kB), larger than anything the start writes
// before it (the lock's words).
constexpr rlim_t kLargestWrite = 8192;

QStringList Temporaries(const QString& folder)
{
    return QDir(folder).entryList({"Tavrelo.ini.tmp*"}, QDir::Files | QDir::System | QDir::Hidden);
}

} // namespace

class SettingsSaveKilledTest : public QObject {
    Q_OBJECT
private slots:
    void temporaryFileOfAKilledSaveIsGoneAtTheNextStart()
    {
        ProgramFolder folder(QString::fromUtf8("Måling øst"));
        CreateDefaultIni(folder);
        const QByteArray before = folder.iniBytes();
        const QString program = ProgramCopiedInto(folder.path(), TAVRELO_PROGRAM);

        // A save cut off at a chosen point: the system ends a process that writes past
        // its limit on the size of a file (SIGXFSZ) in the middle of that write, as a
        // kill would end it there.
        QProcess killed;
        killed.setChildProcessModifier([] {
            const rlimit limit{kLargestWrite, kLargestWrite};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        killed.start(program, {"CreateIniFile"});
        QVERIFY(killed.waitForFinished(60000));
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
        QCOMPARE(Temporaries(folder.path()).size(), 1);
        QCOMPARE(folder.iniBytes(), before);

        ProgramCopy again(program);
        QTRY_VERIFY_WITH_TIMEOUT(Temporaries(folder.path()).isEmpty(), 30000);
        QVERIFY2(!again.spoke(), qPrintable(again.said()));
        QCOMPARE(again.process.state(), QProcess::Running);
        QCOMPARE(folder.iniBytes(), before);
    }

    // Only the temporary files of the settings file and of its copy go, and only those
    // of a process of this computer that no longer runs (a number beyond any process's
    // here): another file's, a folder of that name, a name that only begins so, one of
    // a process that runs (the one that started the test), one of another computer
    // that shares the folder (its process numbers say nothing here) and one named
    // without a computer (whose it is cannot be told) stay.
    void otherFilesAreLeftAlone()
    {
        ProgramFolder folder(QString::fromUtf8("Måling øst"));
        CreateDefaultIni(folder);
        const QDir dir(folder.path());
        const QString here = "_" + QString::fromStdString(TemporaryNameComputer());
        const QString running = "Tavrelo.ini.tmp" + QString::number(::getppid()) + "_0" + here;
        for (const QString& name :
             {QString("Tavrelo.ini.tmpold"), QString("Tavrelo.ini.tmp12_x"), "job.kof.tmp999999999_0" + here,
              QString("Tavrelo.ini.tmp"), running, QString("Tavrelo.ini.tmp999999999_0_other-computer"),
              QString("Tavrelo.ini.bak.tmp999999999_2_other-computer"), QString("Tavrelo.ini.tmp999999999_0")}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(dir.mkdir("Tavrelo.ini.tmp999999999_1" + here));
        const QStringList kept = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QString& name : {"Tavrelo.ini.tmp999999999_0" + here, "Tavrelo.ini.bak.tmp999999999_3" + here}) {
            QFile left(dir.filePath(name));
            QVERIFY(left.open(QIODevice::WriteOnly));
        }
        folder.start();
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), kept);
    }
};

QTEST_MAIN(SettingsSaveKilledTest)
#include "tst_SettingsSaveKilled.moc"
