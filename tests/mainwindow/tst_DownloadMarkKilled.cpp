// A download's mark of its cut last line ended in the middle of its write, as a kill or
// a power cut ends it (the system ends the marking process at its first byte past a
// limit on the size of its files): the next start of the real program, in a program
// folder "Måling øst", puts every received byte back into Pemdrix.tem, marks the line
// and removes the copy it kept of the line; it copies the data into the program folder
// and says where it is.
#include "helper_ProgramCopy.h"
#include "helper_Receive.h"
#include "helper_Session.h"
#include "../support/KilledMark.h"

#include "app/gui/QtText.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tavrelo;
using namespace tavrelo::test;
using tavrelo::testing::MarkKilledAt;

class DownloadMarkKilledTest : public QObject {
    Q_OBJECT
private slots:
    void killedMarkIsFinishedAtTheNextStart()
    {
        ProgramFolder folder(QString::fromUtf8("Måling øst"));
        CreateDefaultIni(folder);
        const QString program = ProgramCopiedInto(folder.path(), TAVRELO_PROGRAM);
        const std::string temp = folder.folder() + "/Pemdrix.tem";
        const QString copy = folder.path() + "/Pemdrix.tem.marking";
        const QByteArray lines = "CO,Zarel RAW data format V2.00\r\nST,S1,,B1,,1.550,0.0000,0.0000\r\n"
                                 "SS,10,1.500,5.000,0.0000,100.0000,,X\r\n";
        const QByteArray cut = "SS,11,1.500,6.900,50.0000,1";
        WriteBytes(temp, lines + cut);
        QVERIFY(MarkKilledAt(temp, lines.size() + 10)); // "CO,Cut sho" written over the line
        QVERIFY(QFile::exists(copy));

        ProgramCopy again(program);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(copy), 30000);
        const QByteArray marked = lines + "CO,Cut short: " + cut + "\r\n";
        QCOMPARE(ReadBytes(temp), marked);
        // That data was neither stored nor copied: Pemdrix.tem, which the next download
        // and Exit empty, is not left to hold it alone, and the user is told where it is.
        QTRY_VERIFY_WITH_TIMEOUT(again.said().contains("The program ended (killed, or the power lost) while a download "
                                                       "marked its last line cut short in " + folder.path() + "/Pemdrix.tem."),
                                 30000);
        const QStringList copies = QDir(folder.path()).entryList({"Download-*.zvk"}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        const QString copyPath = folder.path() + "/" + copies.front();
        QCOMPARE(ReadBytes(FromQt(copyPath)), marked);
        QVERIFY2(again.said().contains("The last line (\"" + cut + "\") came without its line end: it is now marked "
                                       "\"CO,Cut short: \"") &&
                     again.said().contains("The data received is kept in " + copyPath + "."),
                 qPrintable(again.said()));
    }
};

QTEST_MAIN(DownloadMarkKilledTest)
#include "tst_DownloadMarkKilled.moc"
