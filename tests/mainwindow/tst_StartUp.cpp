// Start-up: the settings file missing, rewritten on request, broken, or carrying
// changed texts; setup mode; the splash's minimum time.
#include "helper_ProgramCopy.h"
#include "helper_Session.h"

#include "app/ProgramState.h"
#include "platform/Cp1252.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavrelo;
using namespace tavrelo::test;

namespace {

const std::string kUnreadable = "The program is unable to read the saved settings\r\nDefault settings are used instead.";

// Returns bytes with the value of the Caption= line of the section [section] replaced by caption,
// keeping the line's CRLF. For example, with section ComDLN and caption &Fetch,
// "[ComDLN]\r\nCaption=&Download\r\n" becomes "[ComDLN]\r\nCaption=&Fetch\r\n". The section and a
// Caption line after it must be in bytes.
QByteArray WithCaption(QByteArray bytes, const QByteArray& section, const QByteArray& caption)
{
    // The brackets and the CRLF make this match the header line itself, not the section's name
    // where it appears inside some value.
    const qsizetype header = bytes.indexOf("[" + section + "]\r\n");
    // Searching from the header picks this section's Caption line, not the Caption of an earlier
    // section.
    const qsizetype line = bytes.indexOf("Caption=", header);
    // The span runs from "Caption=" up to, but not including, the line's CRLF, so the line ending
    // and the following lines stay as they were.
    bytes.replace(line, bytes.indexOf("\r\n", line) - line, "Caption=" + caption);
    return bytes;
}

} // namespace

// Each slot builds its own ProgramFolder and starts the program in this process, except two that
// run copies of the real program as separate processes. Each _data slot feeds its rows to the slot
// of the same name.
class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void noSettingsFileWarnsOnceAndCreatesIt();
    void firstStartInAFreshProgramFolderSaysSo();
    void createIniFileRewritesWithoutWarning_data();
    void createIniFileRewritesWithoutWarning();
    void otherCommandLinesStartNormally_data();
    void otherCommandLinesStartNormally();
    void changedTextsAppearOnTheirControls_data();
    void changedTextsAppearOnTheirControls();
    void tabCaptionsFollowTheMessages();
    void unreadableFileIsNamedKeptAsBackupAndRebuilt_data();
    void unreadableFileIsNamedKeptAsBackupAndRebuilt();
    void savedChoiceOutsideItsListIsNamed_data();
    void savedChoiceOutsideItsListIsNamed();
    void setupModeWithUnreadableFileRebuildsAndGoesOn();
    void splashStandsForItsMinimumTime_data();
    void splashStandsForItsMinimumTime();
    void unwritableFolderIsReportedOnceAndDefaultsUsed();
    void readOnlyProgramFolderIsToldOnceByEachCopy_data();
    void readOnlyProgramFolderIsToldOnceByEachCopy();
    void aSettingsFileFarTooLargeIsKeptAndRebuilt();
    void aSettingsFileSavedAsUtf8IsReadAsItsText();
    void aSettingsFileInTextTheProgramDoesNotReadIsNamed_data();
    void aSettingsFileInTextTheProgramDoesNotReadIsNamed();
};

// With no settings file, the start shows exactly one warning, writes the default file and goes on
// with a visible main window. Its state is marked as read and loaded.
void StartUpTest::noSettingsFileWarnsOnceAndCreatesIt()
{
    ProgramFolder folder;
    auto session = folder.start();
    QCOMPARE(folder.interaction.messages.size(), size_t(1));
    const auto& warning = folder.interaction.messages.front();
    QCOMPARE(warning.text, kUnreadable);
    QCOMPARE(warning.title, std::string("Warning"));
    QCOMPARE(warning.icon, MessageIcon::Exclamation);
    QCOMPARE(warning.buttons, MessageButtons::Ok);
    QVERIFY(folder.hasIni());
    // The file is written with CRLF line ends, and the main form's section comes first, carrying
    // the default window caption.
    QVERIFY(folder.iniBytes().startsWith("[Main Form]\r\nCaption=Tavrelo version 1.10\r\n"));
    QVERIFY(session->mainWindow->isVisible());
    QCOMPARE(session->mainWindow->windowTitle(), QString("Tavrelo version 1.10"));
    QVERIFY(session->state.SettingsRead);
    QVERIFY(session->state.FormLoaded);
    QCOMPARE(session->state.OutputFileMode, 1);
    // AppPath is the folder with a trailing slash, so file names can be appended to it directly.
    QCOMPARE(session->state.AppPath, folder.folder() + "/");
}

// The real program copied into a fresh, empty folder and started from another one:
// its program folder is the folder the executable lies in, and finding no settings
// file there it says so in its box (and on standard error). A link to the program in
// yet another folder starts it with the executable's folder too.
void StartUpTest::firstStartInAFreshProgramFolderSaysSo()
{
    constexpr int kStartMs = 60000; // a start on a loaded machine, with a wide margin
    ProgramFolder folder;
    QTemporaryDir startedFrom;
    const QString program = ProgramCopiedInto(folder.path(), QStringLiteral(TAVRELO_PROGRAM));
    // QDir::System adds special entries (on Unix: sockets, FIFOs and broken links), so nothing the
    // program leaves behind goes unseen.
    const auto entries = [](const QString& path) {
        return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    };
    {
        // This copy runs as the test's own user with startedFrom as its working folder. It exists
        // only inside these braces.
        ProgramCopy first(program, {}, ProgramCopy::As::TheTest, startedFrom.path());
        // The wait ends when the copy has printed something or has exited, whichever comes first.
        QTRY_VERIFY_WITH_TIMEOUT(first.spoke() || first.process.state() == QProcess::NotRunning, kStartMs);
        // The box's text reaches the captured output with LF line ends, so the CRLFs of
        // kUnreadable are turned into LFs before the match.
        QVERIFY2(first.text.contains(QString::fromStdString(kUnreadable).replace("\r\n", "\n") + "\n"),
                 qPrintable(first.text));
        QVERIFY2(!first.text.contains("lock file"), qPrintable(first.text));
        // The lock is in the folder the executable lies in, not in the working folder. The lock
        // holder's process id ties the lock to this copy.
        QCOMPARE(LockHolder(folder.folder()), first.process.processId());
        // The working folder is left empty: no settings or lock file is made there.
        QVERIFY(entries(startedFrom.path()).isEmpty());
    }

    // A settings file is now in place, so the linked start has nothing to warn of.
    CreateDefaultIni(folder);
    QTemporaryDir linkedFrom;
    QVERIFY(QFile::link(program, linkedFrom.filePath("tavrelo")));
    ProgramCopy linked(linkedFrom.filePath("tavrelo"), {}, ProgramCopy::As::TheTest, linkedFrom.path());
    // The lock in the executable's own folder is taken by the copy started through the link. This
    // shows the link leads to that folder, not to linkedFrom.
    QTRY_VERIFY_WITH_TIMEOUT(LockHolder(folder.folder()) == linked.process.processId(), kStartMs);
    // Only the link itself remains in the folder it was started from.
    QCOMPARE(entries(linkedFrom.path()), QStringList({"tavrelo"}));
}

// Both the exact word and the word with blanks around it count as the request to rewrite the file.
void StartUpTest::createIniFileRewritesWithoutWarning_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("exact") << "CreateIniFile";
    QTest::newRow("blanks around") << "  CreateIniFile ";
}

void StartUpTest::createIniFileRewritesWithoutWarning()
{
    QFETCH(QString, commandLine);
    ProgramFolder folder;
    CreateDefaultIni(folder);
    const QByteArray defaults = folder.iniBytes();
    // A changed caption on ComDLN makes a rewrite visible twice: in the file's bytes and on the
    // button.
    folder.writeIni(WithCaption(defaults, "ComDLN", "&Fetch"));

    auto session = folder.start(commandLine.toStdString());
    QVERIFY(folder.interaction.messages.empty());
    // The file is back to the defaults byte for byte, and no warning was shown.
    QCOMPARE(folder.iniBytes(), defaults);
    QCOMPARE(Find<QAbstractButton>(*session, "ComDLN")->text(), QString("&Download"));
}

// Command lines close to the request word that must not be taken for it: a different letter case,
// an extra word, and nothing at all.
void StartUpTest::otherCommandLinesStartNormally_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("other case") << "createinifile";
    QTest::newRow("further word") << "CreateIniFile now";
    QTest::newRow("empty") << "";
}

void StartUpTest::otherCommandLinesStartNormally()
{
    QFETCH(QString, commandLine);
    ProgramFolder folder;
    CreateDefaultIni(folder);
    folder.writeIni(WithCaption(folder.iniBytes(), "ComDLN", "&Fetch"));

    auto session = folder.start(commandLine.toStdString());
    QVERIFY(folder.interaction.messages.empty());
    QVERIFY(!session->state.SetupMode);
    // The edited caption is shown, so the file was not rewritten, and setup mode stays off.
    QCOMPARE(Find<QAbstractButton>(*session, "ComDLN")->text(), QString("&Fetch"));
}

// Each row edits one key of one section, then names the widget and the Qt property where the new
// value must appear.
void StartUpTest::changedTextsAppearOnTheirControls_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("shown");
    QTest::newRow("button") << QByteArray("ComDLN") << QByteArray("Caption") << QByteArray("&Fetch") << "ComDLN"
                            << QByteArray("text") << "&Fetch";
    QTest::newRow("frame") << QByteArray("Fr1") << QByteArray("Caption") << QByteArray("Origin:") << "Fr1"
                           << QByteArray("title") << "Origin:";
    QTest::newRow("window") << QByteArray("Main Form") << QByteArray("Caption") << QByteArray("Tavrelo test")
                            << "F_DatTr" << QByteArray("windowTitle") << "Tavrelo test";
    // The section LbDataFormat reaches the widget named LbDataformat, so sections are matched to
    // controls whatever their letter case.
    QTest::newRow("label by other case") << QByteArray("LbDataFormat") << QByteArray("Caption")
                                         << QByteArray("Format:") << "LbDataformat" << QByteArray("text")
                                         << "Format:";
    QTest::newRow("settings page label") << QByteArray("StLbComm0") << QByteArray("Caption")
                                         << QByteArray("Serial port:") << "StLbComm0" << QByteArray("text")
                                         << "Serial port:";
    // The value is given as Windows-1252 bytes (0xE9 for é), and the control shows it decoded to
    // the Unicode text.
    QTest::newRow("Windows-1252") << QByteArray("OpReceive2") << QByteArray("Caption") << QByteArray("Autre donn\xe9""e")
                                  << "OpReceive2" << QByteArray("text") << QString::fromUtf8("Autre donnée");
    QTest::newRow("tooltip") << QByteArray("OpSourse1") << QByteArray("ToolTipText") << QByteArray("Pick a file")
                             << "OpSourse1" << QByteArray("toolTip") << "Pick a file";
    QTest::newRow("text box tooltip") << QByteArray("TxFileName") << QByteArray("ToolTipText")
                                      << QByteArray("Target") << "TxFileName" << QByteArray("toolTip") << "Target";
}

void StartUpTest::changedTextsAppearOnTheirControls()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QString, shown);
    ProgramFolder folder;
    CreateDefaultIni(folder);
    folder.setIniValue(section, key, value);

    auto session = folder.start();
    QVERIFY(folder.interaction.messages.empty());
    // The window row uses F_DatTr as its control name and reaches the main window directly; every
    // other control is looked up by object name.
    QWidget* widget = control == "F_DatTr" ? session->mainWindow.get() : Find<QWidget>(*session, control.toLatin1());
    QCOMPARE(widget->property(property.constData()).toString(), shown);
}

void StartUpTest::tabCaptionsFollowTheMessages()
{
    ProgramFolder folder;
    CreateDefaultIni(folder);
    QByteArray bytes = folder.iniBytes();
    // The first entry of the message list gives the first tab's caption. The new text holds a
    // comma to show that only the first comma splits the number from the text.
    bytes.replace("\r\n1,Receive\r\n", "\r\n1,Empfang, Daten\r\n");
    folder.writeIni(bytes);

    auto session = folder.start();
    const QTabWidget* tabs = session->mainWindow->MainTab();
    // There are always three tabs: the second and third keep their default captions, and the first
    // one is selected.
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString("Empfang, Daten"));
    QCOMPARE(tabs->tabText(1), QString("Send"));
    QCOMPARE(tabs->tabText(2), QString("Settings"));
    QCOMPARE(tabs->currentIndex(), 0);
}

// Each row names an exact byte run of the default file, what it is turned into, and the fault
// phrase the warning must contain.
void StartUpTest::unreadableFileIsNamedKeptAsBackupAndRebuilt_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("fault");
    QTest::newRow("caption emptied") << QByteArray("[ComExit]\r\nCaption=E&xit\r\n")
                                     << QByteArray("[ComExit]\r\nCaption=\r\n")
                                     << "the key Caption of the section [ComExit] is missing or empty";
    QTest::newRow("list section removed")
        << QByteArray("[Coomunication Speed]\r\n1200\r\n2400\r\n4800\r\n9600\r\n19200\r\n38400\r\n\r\n")
        << QByteArray() << "the section [Coomunication Speed] is missing, or not in its place after [Coomunication Port]";
    QTest::newRow("list without items") << QByteArray("[Coomunication Port]\r\nCOM1\r\nCOM2\r\nCOM3\r\nCOM4\r\n")
                                        << QByteArray("[Coomunication Port]\r\n")
                                        << "the list [Coomunication Port] has no items";
    QTest::newRow("message table's header removed")
        << QByteArray("[Messages]\r\n") << QByteArray()
        << "the section [Messages] is missing, or not in its place after [Messages for file types]";
    // The default file writes this number with blanks around it. 40000 lies beyond the signed
    // 16-bit range.
    QTest::newRow("number beyond 16 bits") << QByteArray("Speed= 4 ") << QByteArray("Speed=40000")
                                           << "Speed=40000 in [Default] is beyond the numbers -32768 to 32767";
    QTest::newRow("receive kind beyond its options") << QByteArray("OpReceive= 0 ") << QByteArray("OpReceive=3")
                                                     << "OpReceive=3 in [Default] is not one of the choices 0, 1 and 2";
}

// A file the program cannot read is rebuilt with the defaults; the warning names what
// could not be read and the copy that keeps the user's own file.
void StartUpTest::unreadableFileIsNamedKeptAsBackupAndRebuilt()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, fault);
    ProgramFolder folder;
    CreateDefaultIni(folder);
    const QByteArray defaults = folder.iniBytes();
    // This guards the row: if from no longer matched the defaults, replace would change nothing
    // and an unbroken file would be tested.
    QVERIFY(defaults.contains(from));
    // The replace works on a copy, so defaults stays intact for the comparisons below.
    const QByteArray broken = QByteArray(defaults).replace(from, to);
    folder.writeIni(broken);

    auto session = folder.start();
    QCOMPARE(folder.interaction.messages.size(), size_t(1));
    const auto& warning = folder.interaction.messages.front();
    const std::string ini = folder.folder() + "/Tavrelo.ini";
    // The warning is laid out as kUnreadable, a blank line, "In <path> <fault>.", and then the
    // backup's path on its own line.
    QCOMPARE(warning.text, kUnreadable + "\r\n\r\nIn " + ini + " " + fault.toStdString() +
                               ".\r\nYour version of the file is kept as " + ini + ".bak.");
    QCOMPARE(warning.icon, MessageIcon::Exclamation);
    QFile backup(folder.iniPath() + ".bak");
    QVERIFY(backup.open(QIODevice::ReadOnly));
    // The backup holds the user's broken bytes exactly, while the settings file itself is back to
    // the defaults.
    QCOMPARE(backup.readAll(), broken);
    QCOMPARE(folder.iniBytes(), defaults);
    // The rebuilt defaults are in use, as ComExit's default caption shows.
    QCOMPARE(Find<QAbstractButton>(*session, "ComExit")->text(), QString("E&xit"));
}

// Each row gives the saved position, the combo it sets, and the warning line that names the list's
// allowed range and the item used instead.
void StartUpTest::savedChoiceOutsideItsListIsNamed_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("line");
    // The port list holds four items, so its positions run 0 to 3, and 7 falls beyond them.
    QTest::newRow("port beyond the port list")
        << QByteArray("Port= 0 ") << QByteArray("Port=7") << "StCombComm0"
        << "Port=7 in [Default] is not a position of the list [Coomunication Port] (0 to 3): its first item, COM1, "
           "is used instead.";
    QTest::newRow("flow control below its list")
        << QByteArray("FlowControl= 1 ") << QByteArray("FlowControl=-1") << "StCombComm3"
        << "FlowControl=-1 in [Default] is not a position of the list [Coomunication Flow control] (0 to 1): its "
           "first item, None, is used instead.";
}

// A saved choice that its list no longer holds falls back to the list's first item
// and the user is told so; the rest of the file is the user's and stays as it is.
void StartUpTest::savedChoiceOutsideItsListIsNamed()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, combo);
    QFETCH(QString, line);
    ProgramFolder folder;
    CreateDefaultIni(folder);
    // Only this key changes, so the later comparison shows the whole file is left as the user
    // saved it.
    const QByteArray edited = folder.iniBytes().replace(from, to);
    folder.writeIni(edited);

    auto session = folder.start();
    QCOMPARE(folder.interaction.messages.size(), size_t(1));
    const auto& warning = folder.interaction.messages.front();
    // The warning lists one line per wrong choice between a heading that names the file and a
    // closing line that tells how to fix it.
    QCOMPARE(warning.text, "Some choices saved in " + folder.folder() + "/Tavrelo.ini are not in their lists:\r\n" +
                               line.toStdString() + "\r\nChoose them again where they are wrong; Exit saves them.");
    QCOMPARE(warning.icon, MessageIcon::Exclamation);
    // Unlike an unreadable file, this file is not rewritten and no backup is made.
    QCOMPARE(folder.iniBytes(), edited);
    QVERIFY(!QFile::exists(folder.iniPath() + ".bak"));
    // The combo falls back to its list's first item, at index 0.
    QCOMPARE(Find<QComboBox>(*session, combo.toLatin1())->currentIndex(), 0);
}

void StartUpTest::setupModeWithUnreadableFileRebuildsAndGoesOn()
{
    ProgramFolder folder;
    // This content has no section at all, so the file cannot be read.
    folder.writeIni("not a settings file\r\n");
    // The command line "Custom Layout" asks for setup mode. A broken file still yields one warning
    // and a rebuilt file, and start-up goes on.
    auto session = folder.start("Custom Layout");
    QCOMPARE(folder.interaction.messages.size(), size_t(1));
    QVERIFY(session->state.SetupMode);
    QVERIFY(session->mainWindow->isVisible());
    QVERIFY(folder.iniBytes().startsWith("[Main Form]\r\n"));
    // ImComboDataFormat is shown in setup mode.
    QVERIFY(Find<QWidget>(*session, "ImComboDataFormat")->isVisible());
}

void StartUpTest::splashStandsForItsMinimumTime_data()
{
    QTest::addColumn<int>("minimumMs");
    QTest::addColumn<bool>("click");
    // Left alone, the start must take longer than its 300 ms minimum.
    QTest::newRow("left alone") << 300 << false;
    // Long enough that a start-up slowed down many times (a loaded machine, a
    // sanitizer build) still shows the window well before the wait's end.
    QTest::newRow("clicked early in a long wait") << 60000 << true;
}

// The splash stands its minimum time unless the user clicks its picture: the main
// window shows then, well before the wait's end.
void StartUpTest::splashStandsForItsMinimumTime()
{
    QFETCH(int, minimumMs);
    QFETCH(bool, click);
    ProgramFolder folder;
    CreateDefaultIni(folder);
    StartOptions options;
    options.appFolder = folder.folder();
    options.minimumSplashMs = minimumMs;
    bool splashClicked = false;
    // Every 100 ms the timer looks for a visible splash named F_Start and clicks its picture label
    // Im. It then stops, so at most one click is made.
    QTimer clicker;
    clicker.setInterval(100);
    connect(&clicker, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "F_Start" && w->isVisible()) {
                QTest::mouseClick(w->findChild<QLabel*>("Im"), Qt::LeftButton);
                splashClicked = true;
                clicker.stop();
            }
    });
    if (click)
        clicker.start();
    QElapsedTimer clock;
    clock.start();
    // The clicker's timeouts can only fire while Main runs the event loop, so a click here happens
    // while the splash is waiting.
    auto session = Main(options, folder.interaction);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(splashClicked, click);
    if (click)
        QVERIFY2(elapsed < minimumMs * 2 / 3, QByteArray::number(elapsed));
    else
        QVERIFY(elapsed > minimumMs);
    QVERIFY(session->mainWindow->isVisible());
    // Once the start is over, no splash is left visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != "F_Start" || !w->isVisible());
}

void StartUpTest::unwritableFolderIsReportedOnceAndDefaultsUsed()
{
    // A program folder below a regular file can take no file, whoever runs the test.
    ProgramFolder folder;
    // blocker is a regular file, so no folder can be made below it.
    QFile blocker(QString::fromStdString(folder.folder() + "/blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    StartOptions options;
    // This path passes through the regular file, which is why the message names "Path not found".
    options.appFolder = folder.folder() + "/blocker/program";
    options.minimumSplashMs = 0;
    options.folderLocked = false; // no lock file could be made there either
    auto session = Main(options, folder.interaction);

    // The failure and all its consequences come in one Critical box, not in several.
    QCOMPARE(folder.interaction.messages.size(), size_t(1));
    const auto& failure = folder.interaction.messages.back();
    QCOMPARE(failure.icon, MessageIcon::Critical);
    const QString text = QString::fromStdString(failure.text);
    QVERIFY2(text.startsWith("The program folder " + QString::fromStdString(options.appFolder) +
                             "/ cannot be written (Path not found).") &&
                 text.contains("there is no Tavrelo.ini there, so it goes on with the built-in default settings") &&
                 text.contains("Download and Send cannot be used") && text.contains("a second copy"),
             qPrintable(text));
    QVERIFY(session->mainWindow->isVisible());
    QCOMPARE(Find<QAbstractButton>(*session, "ComDLN")->text(), QString("&Download"));
    QCOMPARE(session->mainWindow->MainTab()->tabText(0), QString("Receive"));
    // The built-in defaults are in use: the default button caption, the Receive tab, and eight
    // data formats.
    QCOMPARE(Find<QComboBox>(*session, "ComboDataFormat")->count(), 8);

    // Exit says nothing more: the failure has been reported once.
    Find<QAbstractButton>(*session, "ComExit")->click();
    // Exit's save adds no box, since the failure has already been reported.
    QCOMPARE(folder.interaction.messages.size(), size_t(1));
}

void StartUpTest::readOnlyProgramFolderIsToldOnceByEachCopy_data()
{
    // Each row says whether a settings file lies in the folder, and the sentence the box must use
    // about settings for that case.
    QTest::addColumn<bool>("withSettings");
    QTest::addColumn<QString>("settings");
    QTest::newRow("a shared install with its settings file")
        << true << "its settings and texts are not saved: it goes on with those of Tavrelo.ini there";
    QTest::newRow("no settings file") << false
                                      << "there is no Tavrelo.ini there, so it goes on with the built-in default "
                                         "settings";
}

// The real program in a program folder "Måling øst" that its user may not write (a
// shared install, a write-protected stick), started twice at once: no lock file can be
// made there, so both run, and each says once, in its one box, that the folder cannot
// be written and what follows. Neither writes a file there.
void StartUpTest::readOnlyProgramFolderIsToldOnceByEachCopy()
{
    QFETCH(bool, withSettings);
    QFETCH(QString, settings);
    constexpr int kStartMs = 60000; // a start on a loaded machine, with a wide margin
    ProgramFolder folder(QString::fromUtf8("Måling øst"));
    if (withSettings)
        CreateDefaultIni(folder);
    const QString program = ProgramCopiedInto(folder.path(), QStringLiteral(TAVRELO_PROGRAM));
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    // Root may write any folder: the copies run as an unprivileged user then, who
    // may read this one and not write it.
    const QByteArray name = QFile::encodeName(folder.path());
    // 0555 lets the folder be read and entered but not written. For root, 0755 is enough, because
    // the copies then run as the unprivileged user.
    QCOMPARE(::chmod(name.constData(), ::geteuid() == 0 ? 0755 : 0555), 0);
    {
        // Both copies start before either is checked, so they run at the same time in the same
        // folder.
        ProgramCopy first(program, {}, ProgramCopy::As::Nobody);
        ProgramCopy second(program, {}, ProgramCopy::As::Nobody);
        for (ProgramCopy* copy : {&first, &second}) {
            QTRY_VERIFY_WITH_TIMEOUT(copy->spoke() || copy->process.state() == QProcess::NotRunning, kStartMs);
            // This wait gives a second box the time to appear, so a single count below is
            // meaningful.
            QTest::qWait(500); // a second box would follow at once
            const QString said = copy->said();
            // kUnwritableFolderWords appears exactly once in each copy's output, meaning each copy
            // showed one such box.
            QVERIFY2(said.count(kUnwritableFolderWords) == 1 &&
                         said.contains("The program folder " + folder.path() +
                                         "/ cannot be written (Permission denied).") &&
                         said.contains(settings) && said.contains("- Download and Send cannot be used") &&
                         said.contains("- nothing keeps a second copy of the program from starting from this folder"),
                     qPrintable(said));
            // No separate missing-settings box and no write failure appears in either copy's
            // output.
            QVERIFY2(!said.contains(kNoSettingsWords) && !said.contains("Cannot write"), qPrintable(said));
            QCOMPARE(copy->process.state(), QProcess::Running); // standing at its box
        }
    }
    // Write permission is restored so the listing can be compared and the temporary folder
    // removed.
    QCOMPARE(::chmod(name.constData(), 0700), 0);
    // The listing is the same as before the start: neither copy wrote a file.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
}

// A settings file grown far past any settings file (sparse: its defaults, then zero
// bytes): not read whole, it is rebuilt as an unreadable one is and kept as it was.
void StartUpTest::aSettingsFileFarTooLargeIsKeptAndRebuilt()
{
    ProgramFolder folder;
    CreateDefaultIni(folder);
    const QByteArray defaults = folder.iniBytes();
    // The size is 64 MiB, 67,108,864 bytes, which is far beyond the default file's size.
    const qint64 size = 64 << 20;
    // Growing the file with resize fills the rest with zero bytes while keeping the defaults at
    // its start.
    QVERIFY(QFile::resize(folder.iniPath(), size));
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    auto session = folder.start();
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    QCOMPARE(folder.interaction.messages.size(), size_t(1));
    const QString box = QString::fromStdString(folder.interaction.messages[0].text);
    QVERIFY2(box.contains("too large") && box.contains("Tavrelo.ini.bak"), qPrintable(box));
    // The backup has the full 64 MiB size, so the user's file is kept as it was and not cut short.
    QCOMPARE(QFileInfo(folder.iniPath() + ".bak").size(), size);
    QFile backup(folder.iniPath() + ".bak");
    QVERIFY(backup.open(QIODevice::ReadOnly));
    // The backup begins with the original defaults.
    QCOMPARE(backup.read(defaults.size()), defaults);
    QCOMPARE(folder.iniBytes(), defaults);
    // ru_maxrss counts kilobytes on Linux, so 32 * 1024 is 32 MB. Staying under that shows the 64
    // MiB file was not read whole into memory.
    QVERIFY2(after.ru_maxrss - before.ru_maxrss < 32 * 1024, "the peak grew by more than 32 MB");
}

// Edited in Notepad and saved as "UTF-8": the file begins with the byte-order mark.
void StartUpTest::aSettingsFileSavedAsUtf8IsReadAsItsText()
{
    ProgramFolder folder;
    CreateDefaultIni(folder);
    // These values are Windows-1252 bytes (0xE9 and 0xD8), which turn into two-byte sequences in
    // UTF-8.
    folder.setIniValue("OpReceive2", "Caption", "Autre donn\xe9""e");
    folder.setIniValue("Main Form", "Caption", "Tavrelo \xd8st");
    const QByteArray plain = folder.iniBytes();
    // The file on disk becomes the UTF-8 byte-order mark followed by the same text converted to
    // UTF-8.
    folder.writeIni("\xEF\xBB\xBF" + QByteArray::fromStdString(Cp1252ToUtf8(plain.toStdString())));

    auto session = folder.start();
    QVERIFY(folder.interaction.messages.empty());
    QCOMPARE(session->mainWindow->windowTitle(), QString::fromUtf8("Tavrelo Øst"));
    QCOMPARE(Find<QAbstractButton>(*session, "OpReceive2")->text(), QString::fromUtf8("Autre donnée"));
    // A UTF-8 file is read without a backup being made.
    QVERIFY(!QFile::exists(folder.iniPath() + ".bak"));
    // Exit's save writes the file as the program keeps it, its letters as they were.
    QTest::mouseClick(Find<QAbstractButton>(*session, "ComExit"), Qt::LeftButton);
    QVERIFY(folder.interaction.messages.empty());
    // After Exit, the file holds Windows-1252 bytes without the mark, equal to the file before
    // conversion.
    QCOMPARE(folder.iniBytes(), plain);
}

void StartUpTest::aSettingsFileInTextTheProgramDoesNotReadIsNamed_data()
{
    QTest::addColumn<bool>("utf16");
    QTest::addColumn<QString>("fault");
    QTest::newRow("saved as Unicode") << true
                                      << "the file is saved as Unicode (UTF-16) text, which the program does not read."
                                         " Open it in Notepad and save it again with the encoding \"ANSI\" or"
                                         " \"UTF-8\" (from a spreadsheet: as \"CSV\" or \"CSV UTF-8\")";
    // U+0141 has no place in Windows-1252.
    QTest::newRow("a letter Windows-1252 lacks")
        << false << "the file begins with the mark of UTF-8 text, and its line %1 holds the character U+0141, which"
                    " has no place in Windows-1252, the code page the program reads text in. Replace that character"
                    " (or correct the line) and save the file again";
}

// Kept as the backup and rebuilt, as any file the program cannot read; the warning
// says how to save it.
void StartUpTest::aSettingsFileInTextTheProgramDoesNotReadIsNamed()
{
    QFETCH(bool, utf16);
    QFETCH(QString, fault);
    ProgramFolder folder;
    CreateDefaultIni(folder);
    const QByteArray defaults = folder.iniBytes();
    QByteArray saved;
    if (utf16) {
        // FF FE is the little-endian UTF-16 mark. Each byte followed by a zero byte is UTF-16LE
        // for bytes below 0x80.
        saved = "\xFF\xFE";
        for (const char c : defaults)
            saved.append(c).append('\0');
    } else {
        // C5 81 is the UTF-8 form of U+0141, the character the fault names.
        saved = "\xEF\xBB\xBF" + QByteArray(defaults).replace("Caption=E&xit", "Caption=\xC5\x81&xit");
        fault = fault.arg(defaults.left(defaults.indexOf("Caption=E&xit")).count("\r\n") + 1);
    }
    folder.writeIni(saved);

    auto session = folder.start();
    QCOMPARE(folder.interaction.messages.size(), size_t(1));
    const std::string ini = folder.folder() + "/Tavrelo.ini";
    QCOMPARE(folder.interaction.messages.front().text, kUnreadable + "\r\n\r\nIn " + ini + " " + fault.toStdString() +
                                                           ".\r\nYour version of the file is kept as " + ini + ".bak.");
    QFile backup(folder.iniPath() + ".bak");
    QVERIFY(backup.open(QIODevice::ReadOnly));
    // The backup holds the saved bytes exactly, byte-order mark included.
    QCOMPARE(backup.readAll(), saved);
    QCOMPARE(folder.iniBytes(), defaults);
}

// QTEST_MAIN provides main, which creates the application object and runs every test slot of
// StartUpTest.
QTEST_MAIN(StartUpTest)
#include "tst_StartUp.moc"
