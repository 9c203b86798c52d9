// Copies of the real program started at one moment from one folder: never do two of
// them hold it. Each round starts eight copies in a folder without settings file, so
// that each says what it does: the one that holds the folder goes on and says that it
// reads no settings; every other one says that the program is already running from
// that folder, and names as its holder none but the copy that went on. A round starts
// with no lock file (the copies race to make it) or with the one the last round's
// holder left when it was killed (they race to take it, its words still the killed
// copy's). Copies that have opened the lock file when its holder ends, and lock it
// only after, make one holder too.
#include "helper_ProgramCopy.h"
#include "helper_Session.h"
#include "mainwindow/ProgramFolderLock.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace tavrelo;
using namespace tavrelo::test;

namespace {

constexpr int kStartMs = 60000; // eight starts at once on a loaded machine, with a wide margin
constexpr int kCopies = 8;
constexpr int kRounds = 200;

} // namespace

class OneCopyAtOnceTest : public QObject {
    Q_OBJECT
private slots:
    void copiesStartedAtOnceNeverShareTheFolder();
    void copiesThatOpenedTheLockWhileItsHolderEndedMakeOneHolder();
};

void OneCopyAtOnceTest::copiesStartedAtOnceNeverShareTheFolder()
{
    ProgramFolder folder;
    const QString program = ProgramCopiedInto(folder.path(), QStringLiteral(TAVRELO_PROGRAM));
    const QString refusal = Refusal(folder.folder());
    for (int round = 0; round < kRounds; ++round) {
        if (round % 2 == 0)
            QFile::remove(LockPathIn(folder.folder()));
        std::vector<std::unique_ptr<ProgramCopy>> copies;
        for (int i = 0; i < kCopies; ++i)
            copies.push_back(std::make_unique<ProgramCopy>(program));
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(copies.begin(), copies.end(),
                                             [](const auto& copy) {
                                                 return copy->spoke() ||
                                                        copy->process.state() == QProcess::NotRunning;
                                             }),
                                 kStartMs);
        int wentOn = 0;
        int refused = 0;
        qint64 holder = 0;
        QString words;
        for (const auto& copy : copies) {
            const QString said = copy->said();
            wentOn += said.contains(kNoSettingsWords) ? 1 : 0;
            refused += said.contains(refusal) ? 1 : 0;
            if (said.contains(kNoSettingsWords))
                holder = copy->process.processId();
            words += "\n--- " + QString::number(copy->process.processId()) + ":\n" + said;
        }
        const QString what = "round " + QString::number(round) + ":" + words;
        QVERIFY2(wentOn == 1 && refused == kCopies - 1, qPrintable(what));
        for (const auto& copy : copies)
            QVERIFY2(copy->process.processId() == holder || NamedHolder(copy->text) == holder, qPrintable(what));
        QVERIFY(!folder.hasIni()); // the one that went on stands at the settings box
        for (const auto& copy : copies)
            copy->end();
    }
}

// The holder ends (Exit: its lock file removed while it still holds it, then the lock
// dropped) while copies have opened that file and not yet locked it. Each must find
// that the name no longer leads to the file it locked: one of them makes a new lock
// file and goes on, the others are refused, and so is a copy started after them.
void OneCopyAtOnceTest::copiesThatOpenedTheLockWhileItsHolderEndedMakeOneHolder()
{
    constexpr int kPausing = 4;
    ProgramFolder folder(QString::fromUtf8("Måling øst"));
    const QString program = ProgramCopiedInto(folder.path(), QStringLiteral(TAVRELO_PROGRAM));
    auto running = std::make_unique<ProgramFolderLock>(folder.path());
    QVERIFY(running->held());
    // Long enough that the holder ends before any of them locks, on a loaded machine too.
    const QStringList pause = {"LD_PRELOAD=" TAVRELO_PAUSE_BEFORE_LOCK, "TAVRELO_PAUSE_BEFORE_LOCK_MS=4000"};
    std::vector<std::unique_ptr<ProgramCopy>> copies;
    for (int i = 0; i < kPausing; ++i)
        copies.push_back(std::make_unique<ProgramCopy>(program, QStringList(), ProgramCopy::As::TheTest, QString(),
                                                       pause));
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(copies.begin(), copies.end(),
                                         [](const auto& copy) {
                                             return copy->said().contains("Tavrelo.lock opened; locked in");
                                         }),
                             kStartMs);
    running.reset();
    QVERIFY(!QFile::exists(LockPathIn(folder.folder())));

    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(copies.begin(), copies.end(),
                                         [](const auto& copy) {
                                             return copy->spoke() || copy->process.state() == QProcess::NotRunning;
                                         }),
                             kStartMs);
    QString words;
    std::vector<qint64> wentOn;
    for (const auto& copy : copies) {
        words += "\n--- " + QString::number(copy->process.processId()) + ":\n" + copy->said();
        if (copy->text.contains(kNoSettingsWords))
            wentOn.push_back(copy->process.processId());
    }
    QVERIFY2(wentOn.size() == 1, qPrintable(words));
    QCOMPARE(LockHolder(folder.folder()), wentOn.front());
    ProgramCopy late(program);
    QTRY_VERIFY_WITH_TIMEOUT(late.spoke() || late.process.state() == QProcess::NotRunning, kStartMs);
    QVERIFY2(late.text.contains(Refusal(folder.folder())), qPrintable(late.text));
    QCOMPARE(NamedHolder(late.text), wentOn.front());
}

QTEST_MAIN(OneCopyAtOnceTest)
#include "tst_OneCopyAtOnce.moc"
