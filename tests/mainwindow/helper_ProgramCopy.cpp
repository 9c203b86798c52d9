/*
 * Starts copies of the program in their own folders and reads what they report. A copy's standard
 * error accumulates in text across calls to said(). spoke() searches that text for the start-up
 * boxes: settings, lock, unwritable folder. The free functions read the folder lock's holder and
 * parse the refusal text, so a test can compare the two. The destructor calls end(), which kills a
 * copy still running.
 */
#include "helper_ProgramCopy.h"

#include "app/gui/QtText.h"
#include "mainwindow/ProgramFolderLock.h"
#include "support/Unprivileged.h"

#include <QFile>
#include <QLockFile>
#include <QRegularExpression>

#include <grp.h>
#include <unistd.h>

namespace tavrelo::test {

const char* const kNoSettingsWords = "The program is unable to read the saved settings";
const char* const kUnwritableFolderWords = "cannot be written (";

QString ProgramCopiedInto(const QString& folder, const QString& program)
{
    const QString copy = folder + "/tavrelo";
    // An existing copy is reused, so repeated calls copy only once; a failed copy aborts the test.
    if (!QFile::exists(copy) && !QFile::copy(program, copy))
        qFatal("cannot copy the program into %s", qPrintable(folder));
    return copy;
}

QString LockPathIn(const std::string& folder)
{
    return ToQt(folder) + "/" + kProgramLockName;
}

qint64 LockHolder(const std::string& folder)
{
    QLockFile lock(LockPathIn(folder));
    qint64 pid = 0;
    QString host, program;
    // A lock file that is missing or unreadable gives 0, the same as no holder.
    return lock.getLockInfo(&pid, &host, &program) ? pid : 0;
}

QString Refusal(const std::string& folder)
{
    return "The program is already running from the folder " + ToQt(folder) + "/.";
}

qint64 NamedHolder(const QString& said)
{
    // "... is held by process 4321 since ..." gives 4321; text without that phrase gives 0.
    const QRegularExpressionMatch named = QRegularExpression(" is held by process (\\d+) ").match(said);
    return named.hasMatch() ? named.captured(1).toLongLong() : 0;
}

ProgramCopy::ProgramCopy(const QString& program, const QStringList& words, As as, const QString& workingFolder,
                         const QStringList& environment)
{
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : environment)
        variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
    if (as == As::Nobody && ::geteuid() == 0) {
        // Root opens every file: a user meets permissions only as another user.
        variables.insert("HOME", "/tmp");
        // The modifier runs in the child before the program starts; if dropping to nobody fails,
        // the child exits with 126, so the program does not run as root.
        variables.remove("XDG_RUNTIME_DIR");
        process.setChildProcessModifier([] {
            if (!tavrelo::testing::DropToNobody())
                ::_exit(126);
        });
    }
    process.setProcessEnvironment(variables);
    process.start(program, words);
}

void ProgramCopy::end()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        // Waiting ensures the process has ended before end() returns.
        process.waitForFinished();
    }
}

QString ProgramCopy::said()
{
    // readAllStandardError consumes what it reads, so the text is kept and each call returns
    // everything so far.
    return text += QString::fromLocal8Bit(process.readAllStandardError());
}

bool ProgramCopy::spoke()
{
    const QString words = said();
    return words.contains(kNoSettingsWords) || words.contains("The program is already running") ||
           words.contains(kUnwritableFolderWords) ||
           words.contains("The lock file") || words.contains("Take the folder over");
}

} // namespace tavrelo::test
