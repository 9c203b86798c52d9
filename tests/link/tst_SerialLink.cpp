// The serial port and its set-up against the simulated instrument: opening with the
// chosen settings, reading, writing with flow control, the busy, the missing and the
// forbidden port and settings no port takes, each said in plain words, and a device
// that goes away.
#include "link/PortSetup.h"
#include "link/SerialLink.h"
#include "support/InstrumentSimulator.h"
#include "support/LinkFolder.h"
#include "support/QtTestAsNobody.h"

#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <cstdlib>
#include <csignal>
#include <pty.h>
#include <unistd.h>

using namespace tavrelo;
using tavrelo::test::InstrumentSimulator;
using tavrelo::test::LinkFolder;
using Step = InstrumentSimulator::Step;

// Names the port the run started by lockLeftByAKilledRunIsNotInTheWay opens before it
// is killed.
constexpr const char* kHoldPort = "TAVRELO_TEST_HOLD_PORT";

// Runs the serial link cases; when started with kHoldPort set, the same binary acts instead as the
// holder process that lockLeftByAKilledRunIsNotInTheWay needs.
class TestSerialLink : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before it builds the test's application. Without kHoldPort it
    // returns and the cases run as usual; with it, the process only opens the named port and dies.
    static void initMain()
    {
        const char* device = std::getenv(kHoldPort);
        if (!device)
            return;
        // QSerialPort needs an application object, so a minimal one is built from a one-entry
        // argument list.
        int argc = 1;
        char name[] = "holder";
        char* argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        QSerialPort port(QString::fromLocal8Bit(device));
        // SIGKILL cannot be caught, so no QSerialPort destructor runs and Qt's lock file for the
        // port stays; the parent sees a crash exit.
        if (port.open(QIODevice::ReadWrite))
            ::raise(SIGKILL);
        // A port that would not open ends the holder with code 1 and no clean-up; the parent then
        // sees a normal exit and skips its case.
        std::_Exit(1);
    }

private slots:
    void opensTheLinkedPortAndReadsTheScript();
    void writesEverythingAndDrainsBeforeClosing();
    void xoffHoldsTheWriterAndXonReleasesIt();
    void refusedPortsSayWhy_data();
    void refusedPortsSayWhy();
    void hangUpClosesThePortAtTheFirstError();
    void lockLeftByAKilledRunIsNotInTheWay();
};

// The script is queued before the port opens: bytesSent stays 0 past the first step's time, so the
// simulator waits for the open. received gathers every readAll, so the text may come in any number
// of reads.
void TestSerialLink::opensTheLinkedPortAndReadsTheScript()
{
    LinkFolder folder;
    QVERIFY(folder.isValid());
    InstrumentSimulator instrument(folder.path());
    QVERIFY2(instrument.isValid(), qPrintable(instrument.errorString()));
    instrument.start({Step::Send(0, "first\r"), Step::Send(200, "second\r")});
    QTest::qWait(300);
    QCOMPARE(instrument.bytesSent(), qint64(0)); // nothing before the port is open

    SerialLink link;
    QVERIFY(OpenPort(link, folder.model, folder.state, folder.ui));
    QVERIFY(folder.state.DialogAnswer.empty());
    QVERIFY(folder.ui.messages.empty());
    QTRY_VERIFY(instrument.portOpen());
    QByteArray received;
    connect(&link, &SerialLink::dataArrived, [&] { received += link.readAll(); });
    QTRY_COMPARE(received, QByteArray("first\rsecond\r"));
    link.close();
    QTRY_VERIFY(!instrument.portOpen());
}

// About 200000 bytes go in one write, and closeWhenDrained must close only after all of them are
// out: closed fires once and the instrument holds every byte in order.
void TestSerialLink::writesEverythingAndDrainsBeforeClosing()
{
    LinkFolder folder;
    InstrumentSimulator instrument(folder.path());
    SerialLink link;
    QVERIFY(OpenPort(link, folder.model, folder.state, folder.ui));
    QByteArray sent;
    for (int i = 0; sent.size() < 200000; ++i)
        sent += QByteArray::number(i) + ",100.000,200.000,3.000\r\n";
    QSignalSpy closed(&link, &SerialLink::closed);
    QVERIFY(link.write(sent));
    link.closeWhenDrained();
    QTRY_COMPARE(closed.count(), 1);
    QTRY_COMPARE(instrument.captured().size(), sent.size());
    QCOMPARE(instrument.captured(), sent);
}

// The 200 ms wait lets the terminal take the XOFF before the write; 500 ms later nothing has
// arrived, and XON then releases exactly the held line.
void TestSerialLink::xoffHoldsTheWriterAndXonReleasesIt()
{
    LinkFolder folder;
    InstrumentSimulator instrument(folder.path());
    SerialLink link;
    QVERIFY(OpenPort(link, folder.model, folder.state, folder.ui));
    QTRY_VERIFY(instrument.portOpen());
    instrument.sendXoff();
    QTest::qWait(200);
    QVERIFY(link.write("held line\r\n"));
    QTest::qWait(500);
    QCOMPARE(instrument.captured(), QByteArray());
    instrument.sendXon();
    QTRY_COMPARE(instrument.captured(), QByteArray("held line\r\n"));
}

namespace {

// The refusal each refusedPortsSayWhy row brings about; the data table stores it as an int, and
// the case casts it back.
enum class Cause { Busy, NoDevice, NoPermission, Speed, DataBits };

// The refused open of the port: DialogAnswer, "|" and the box's text, or what went
// wrong.
std::string RefusedOpen(LinkFolder& folder)
{
    // None of the texts returned on failure holds a "|", so the caller's contains('|') check tells
    // them from a refusal and prints them.
    SerialLink second;
    if (OpenPort(second, folder.model, folder.state, folder.ui) || second.isOpen())
        return "the port opened";
    if (folder.ui.messages.size() != 1)
        return "not one box";
    const auto& box = folder.ui.messages[0];
    // The box must carry the model's title for this failure and the critical icon.
    if (box.title != folder.model.message(11) || box.icon != MessageIcon::Critical)
        return "not the critical error box";
    return folder.state.DialogAnswer + "|" + box.text;
}

} // namespace

void TestSerialLink::refusedPortsSayWhy_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("answer"); // DialogAnswer: the failure's number
    QTest::addColumn<QString>("reason"); // the plain words after the device line
    QTest::addColumn<bool>("system");    // the port's own reason follows in brackets
    // Busy and NoPermission give the same DialogAnswer, so only the reason line tells them apart.
    QTest::newRow("opened twice") << int(Cause::Busy) << "8005"
                                  << "Another program is using this port. Close that program and try again, "
                                     "or choose another port on the Settings tab."
                                  << true;
    QTest::newRow("link to no device") << int(Cause::NoDevice) << "8002"
                                       << "There is no such device. Is the adapter plugged in?" << true;
    QTest::newRow("device the user may not open")
        << int(Cause::NoPermission) << "8005"
        << "You may not open this device. Add your user to the dialout group (sudo usermod -aG dialout $USER) "
           "and log in again."
        << true;
    QTest::newRow("speed 1e10") << int(Cause::Speed) << "380"
                                << "The speed \"1e10\" chosen on the Settings tab is not a speed a serial port can "
                                   "use. Choose another on the Settings tab, or correct the list in Tavrelo.ini."
                                << false;
    QTest::newRow("data bits 32768")
        << int(Cause::DataBits) << "380"
        << "The number of data bits \"32768\" chosen on the Settings tab is not one a serial port can use (5 to 8). "
           "Choose another on the Settings tab, or correct the list in Tavrelo.ini."
        << false;
}

void TestSerialLink::refusedPortsSayWhy()
{
    QFETCH(int, cause);
    QFETCH(QString, answer);
    QFETCH(QString, reason);
    QFETCH(bool, system);
    // Run as root, this row runs again as an unprivileged user, and the outer run only checks that
    // the rerun reported nothing.
    if (Cause(cause) == Cause::NoPermission && tavrelo::testing::MustRunAgainAsNobody()) { // root opens any device
        const std::string outcome = tavrelo::testing::QtCaseAgainAsNobody();
        QVERIFY2(outcome.empty(), outcome.c_str());
        return;
    }
    LinkFolder folder;
    InstrumentSimulator instrument(folder.path());
    SerialLink first;
    // device is the name the box's second line must give; for NoDevice the COM1 link is replaced
    // by one to a missing path, and the box names that path.
    QString device = instrument.slaveName();
    switch (Cause(cause)) {
    case Cause::Busy: QVERIFY(OpenPort(first, folder.model, folder.state, folder.ui)); break;
    case Cause::NoDevice:
        QVERIFY(QFile::remove(instrument.linkPath()) && QFile::link("/dev/no-such-adapter", instrument.linkPath()));
        device = "/dev/no-such-adapter";
        break;
    // Empty permissions on the terminal make open fail for any user but root.
    case Cause::NoPermission: QVERIFY(QFile::setPermissions(device, {})); break;
    // The chosen entry of the list is overwritten, so the settings' index now names a value no
    // port takes.
    case Cause::Speed: folder.model.SpeedList[size_t(folder.model.settings.Speed)] = "1e10"; break;
    case Cause::DataBits: folder.model.DataBitsList[size_t(folder.model.settings.DataBits)] = "32768"; break;
    }

    const QString refused = QString::fromStdString(RefusedOpen(folder));
    // Permissions are put back before any check can return early, so the terminal is usable again
    // whatever the outcome.
    QFile::setPermissions(instrument.slaveName(), QFile::ReadOwner | QFile::WriteOwner | QFile::WriteGroup);
    QVERIFY2(refused.contains('|'), qPrintable(refused));
    QCOMPARE(refused.section('|', 0, 0), answer);
    // The text after the first "|" splits on CRLF into the heading, the device line, the reason
    // and, when system is true, the port's own reason in brackets.
    const QStringList lines = refused.section('|', 1).split("\r\n");
    QCOMPARE(lines.value(0), QString("The communication port could not be opened."));
    QCOMPARE(lines.value(1), "Device: " + device + " (through the link COM1 in the program folder)");
    QCOMPARE(lines.value(2), reason);
    QCOMPARE(lines.size(), system ? 4 : 3);
    if (system)
        QVERIFY2(lines[3].startsWith('(') && lines[3].endsWith(')') && lines[3].size() > 2, qPrintable(lines[3]));
    QTRY_COMPARE(instrument.openCount(), Cause(cause) == Cause::Busy ? 1 : 0); // only the other program's
}

// The script sends "partial", then hangs up 200 ms later; reading on dataArrived drains the data,
// so the failure comes from the hang-up. Waiting a further 200 ms shows failed is emitted once,
// not on each error after the first.
void TestSerialLink::hangUpClosesThePortAtTheFirstError()
{
    LinkFolder folder;
    InstrumentSimulator instrument(folder.path());
    instrument.start({Step::Send(0, "partial"), Step::HangUp(200)});
    SerialLink link;
    QSignalSpy failed(&link, &SerialLink::failed);
    connect(&link, &SerialLink::dataArrived, [&] { link.readAll(); });
    QVERIFY(OpenPort(link, folder.model, folder.state, folder.ui));
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(!link.isOpen());
    QCOMPARE(link.errorNumber(), 68);
    QTest::qWait(200);
    QCOMPARE(failed.count(), 1);
}

// A run killed while it held a pseudo-terminal leaves Qt's lock file for the
// terminal's name, root's when the suite ran as root. The next terminal the system
// makes most likely gets that name again; a later run, also one as an unprivileged
// user who may not remove root's file, still opens its port.
void TestSerialLink::lockLeftByAKilledRunIsNotInTheWay()
{
    // lock stays empty in the rerun as nobody, so that run only opens its port and removes no
    // file.
    QString lock;
    if (!tavrelo::testing::IsRunAgainAsNobody()) {
        int master = -1;
        int slave = -1;
        char name[PATH_MAX] = {};
        QCOMPARE(openpty(&master, &slave, name, nullptr, nullptr), 0);
        const QString device = QString::fromLocal8Bit(name);
        // The lock is named after the device without "/dev/", slashes turned into underscores:
        // /dev/pts/3 gives /var/lock/LCK..pts_3.
        lock = "/var/lock/LCK.." + device.mid(5).replace('/', '_');
        QProcess holder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kHoldPort, device);
        holder.setProcessEnvironment(environment);
        // The holder is this test binary with kHoldPort set, so its initMain opens the terminal
        // and kills itself.
        holder.start(QCoreApplication::applicationFilePath(), {});
        // Both ends of the terminal are closed only after the holder has ended, which frees its
        // name for the simulator's next terminal.
        const bool ended = holder.waitForFinished(120000);
        ::close(master);
        ::close(slave);
        QVERIFY(ended);
        // With no crash, or no lock file left behind, the case has nothing to test here.
        if (holder.exitStatus() != QProcess::CrashExit || !QFile::exists(lock))
            QSKIP("Qt left no lock file in /var/lock here");
        // As root, the opening part runs again as nobody, who may not remove root's file; the lock
        // is removed after that rerun, before its outcome is checked.
        if (tavrelo::testing::MustRunAgainAsNobody()) {
            const std::string outcome = tavrelo::testing::QtCaseAgainAsNobody();
            QFile::remove(lock);
            QVERIFY2(outcome.empty(), outcome.c_str());
            return;
        }
    }
    LinkFolder folder;
    InstrumentSimulator instrument(folder.path());
    QVERIFY2(instrument.isValid(), qPrintable(instrument.errorString()));
    SerialLink link;
    // The lock is removed before the verdict, so a failed open leaves no file behind for later
    // runs.
    const bool opened = OpenPort(link, folder.model, folder.state, folder.ui);
    if (!lock.isEmpty())
        QFile::remove(lock);
    // The last box's text goes into the failure message, so a refused open shows its reason.
    const std::string box = folder.ui.messages.empty() ? "" : folder.ui.messages.back().text;
    QVERIFY2(opened, qPrintable(instrument.slaveName() + ": " + QString::fromStdString(box)));
}

QTEST_MAIN(TestSerialLink)
#include "tst_SerialLink.moc"
