// A line that a download ended inside is marked "CO,Cut short: " where the data is
// received, before anything copies, stores or converts it: through the real windows
// and the simulated instrument, on the user's roads from the download to a later
// conversion from disk. Coordinates stored as received, raw data received as "Other"
// and cut by a hang-up, a record cut by Cancel, a station cut inside its code: the cut
// line is read nowhere, after any number of appends, and every box says where it is.
// Ctrl-Z that ends the data is no line: neither marked nor told, and it stays last. A
// mark that cannot be written in the temporary file (its disk full) is written in the
// files that keep the data elsewhere, and the box says which is which.
#include "helper_Download.h"

#include "app/gui/QtText.h"

#include <QDir>

#include <QFileInfo>

#include <sys/mount.h>

using namespace tavrelo;
using namespace tavrelo::test;

namespace {

const QByteArray kStation = "CO,Zarel RAW data format V2.00\r\nST,S1,,B1,,1.550,0.0000,0.0000\r\n";
// Point 11 as it came before the cable was pulled; whole it ends ",100.0000,,X".
const QByteArray kCut11 = "SS,11,1.500,6.900,50.0000,1";

// One download into target from the driver's instrument (or another one plugged
// in), answering the windows that come up.
void Download(DownloadDriver& r, const std::vector<Step>& script, const std::string& target,
              const QStringList& windows = {}, InstrumentSimulator* instrument = nullptr)
{
    r.typeTarget(ToQt(target));
    (instrument ? *instrument : r.instrument).start(script);
    ModalAnswerer answers(&r.session);
    for (const QString& window : windows)
        answers.expect(window.section(' ', 0, 0).toLatin1(), window.section(' ', 1, 1).toLatin1());
    r.download();
    QVERIFY(answers.done());
    QCOMPARE(answers.answered.filter("unexpected"), QStringList());
}

// The file source converted on a road of its list, its option window answered OK;
// returns what it wrote.
QByteArray ConvertFromDisk(DownloadDriver& r, int kind, int position, const char* dialog, const std::string& source,
                           const std::string& output)
{
    r.choose(true, kind, position);
    r.chooseSource(source);
    r.typeTarget(ToQt(output));
    ModalAnswerer answers(&r.session);
    if (*dialog)
        answers.expect(dialog, "ComOK");
    answers.expect("F_MsgCon", "ComOK");
    r.folder.interaction.clear();
    r.click("ComConv");
    if (!answers.done() || r.session->state.TransferStatus != "OK")
        qWarning("the conversion of %s did not end as OK", source.c_str());
    return ReadBytes(output);
}

// A warning after a conversion that names the line it left out.
bool ToldLeftOut(const DownloadDriver& r, const std::string& line)
{
    for (const RecordingInteraction::Message& m : r.folder.interaction.messages)
        if (m.title == "Warning" && m.text.find(line) != std::string::npos)
            return true;
    return false;
}

QByteArray WithoutLine(QByteArray bytes, const QByteArray& line)
{
    return bytes.replace(line, "");
}

// KOF carries a line marked cut short over as a comment, " 00" and its text: read
// as nothing.
QByteArray WithoutComments(const QByteArray& kof, const QByteArray& holding)
{
    QByteArray kept;
    for (const QByteArray& line : kof.split('\n'))
        if (!(line.startsWith(" 00") && line.contains(holding)))
            kept += line + '\n';
    return kept.chopped(1);
}

// The program folder on a small disk of its own (which needs root), its files and the
// link to the instrument carried over to it.
class SmallProgramDisk {
public:
    explicit SmallProgramDisk(const QString& folder) : m_path(folder.toStdString())
    {
        struct Entry {
            QString name;
            QString link;
            QByteArray bytes;
        };
        std::vector<Entry> entries;
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::System | QDir::Hidden))
            entries.push_back({info.fileName(), info.isSymLink() ? info.symLinkTarget() : QString(),
                               info.isSymLink() ? QByteArray() : ReadBytes(FromQt(info.filePath()))});
        m_mounted = ::mount("tmpfs", m_path.c_str(), "tmpfs", 0, "size=1m") == 0;
        for (const Entry& entry : m_mounted ? entries : std::vector<Entry>()) {
            const QString path = folder + "/" + entry.name;
            if (entry.link.isEmpty())
                WriteBytes(FromQt(path), entry.bytes);
            else
                QFile::link(entry.link, path);
        }
    }
    ~SmallProgramDisk()
    {
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    // The disk full but for the pages that bytes of one file take.
    void fillAllBut(qint64 bytes)
    {
        QFile filler(QString::fromStdString(m_path + "/filler"));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
        filler.resize(filler.size() - (bytes + 4095) / 4096 * 4096);
    }

private:
    std::string m_path;
    bool m_mounted = false;
};

} // namespace

class DownloadCutMarkedTest : public QObject {
    Q_OBJECT
private slots:
    void coordinatesStoredAsReceivedThenConverted();
    void otherCutByAHangUpThenAppendedAndConverted();
    void recordCutByCancelKeptInTheCopyThenConverted();
    void stationCutInsideItsCodeThenAppended();
    void ctrlZEndingTheDataIsNoLine();
    void whateverTheLineHolds_data();
    void whateverTheLineHolds();
    void aFullDiskLeavesTheMarkToTheCopies_data();
    void aFullDiskLeavesTheMarkToTheCopies();
};

// Coordinates stored as received (an SDR road, its instruction box first), the last
// point cut inside its easting; then the target converted from disk to DXF and KOF.
void DownloadCutMarkedTest::coordinatesStoredAsReceivedThenConverted()
{
    DownloadDriver r(QString::fromUtf8("Måling øst"));
    const QByteArray whole = "P1,6500100.500,600200.250,12.500,TREE\r\nP2,6500110.000,600190.000,11.000,WALL\r\n";
    const QByteArray cut = "P7,6500105.500,6002";
    const std::string target = r.path(QString::fromUtf8("Måling øst.txt"));
    r.choose(false, 1, 3);
    Download(r, {Step::Send(200, whole + cut)}, target, {"F_SdrDL ComOK"});
    QCOMPARE(ToQt(r.lastMessage()->text), ToQt(CutLineMarkedIn(cut, target)));
    QCOMPARE(ReadBytes(target), whole + MarkedCut(cut));

    WriteBytes(r.path("whole.asc"), whole);
    const struct {
        int position;
        const char* dialog;
        const char* converter;
    } roads[] = {{0, "F_Dxf", "ConvertCoorToDXF"}, {1, "F_KOFStp", "ConvertCoorToKOF"}};
    for (const auto& road : roads) {
        const std::string output = r.path(QString("out%1.txt").arg(road.position));
        const QByteArray written = ConvertFromDisk(r, 1, road.position, road.dialog, target, output);
        QVERIFY2(ToldLeftOut(r, "line 3"), road.converter);
        QCOMPARE(written, r.direct(road.converter, r.path("whole.asc")));
    }
}

// The user's road of the issue: raw data received as "Other", the cable pulled inside
// point 11; the copy the box names is the target of the next download, which sends
// point 11 again and goes on; the file converted to coordinates has no second point 11.
void DownloadCutMarkedTest::otherCutByAHangUpThenAppendedAndConverted()
{
    DownloadDriver r(QString::fromUtf8("Måling øst"));
    const QByteArray first = kStation + "SS,10,1.500,5.000,0.0000,100.0000,,X\r\n";
    const QByteArray rest = kStation + "SS,11,1.500,6.900,50.0000,100.0000,,X\r\nSS,12,1.500,8.000,90.0000,100.0000,,X\r\n";
    const std::string target = r.path(QString::fromUtf8("Måling øst.txt"));
    const std::string copy = r.path(QString::fromUtf8("Måling øst.zvk"));
    r.choose(false, 2, 0);
    Download(r, {Step::Send(200, first + kCut11), Step::HangUp(1500)}, target);
    QCOMPARE(r.folder.interaction.messages.size(), size_t(1));
    // The system's reason follows on a line of its own.
    QCOMPARE(ToQt(r.lastMessage()->text).section("\r\n", 0, 0),
             ToQt("The connection to the instrument was lost (cable or adapter unplugged?). The lines received so far "
                  "are kept in " + copy + ". " + CutLineMarkedThere(kCut11)));
    QCOMPARE(ReadBytes(copy), first + MarkedCut(kCut11));

    InstrumentSimulator pluggedInAgain(r.folder.path()); // a new link COM1
    QVERIFY(pluggedInAgain.isValid());
    Download(r, {Step::Send(kNewTransferPauseMs, rest)}, copy, {"F_Msg ComAppend"}, &pluggedInAgain);
    QCOMPARE(ToQt(r.lastMessage()->text), ToQt(r.session->model.message(19)));
    const QByteArray appended = first + MarkedCut(kCut11) + rest;
    QCOMPARE(ReadBytes(copy), appended);

    const QByteArray written = ConvertFromDisk(r, 0, 4, "F_SetCalcCoo", copy, r.path("points.asc"));
    QVERIFY(ToldLeftOut(r, "line 4"));
    WriteBytes(r.path("whole.raw"), WithoutLine(appended, MarkedCut(kCut11)));
    QCOMPARE(written, r.direct("CalcRawCoordinates", r.path("whole.raw")));
}

// Cancel while a record is coming: the copy the box names holds it marked, and KOF
// made of that copy leaves it out.
void DownloadCutMarkedTest::recordCutByCancelKeptInTheCopyThenConverted()
{
    DownloadDriver r(QString::fromUtf8("Måling øst"));
    const QByteArray first = kStation + "SS,10,1.500,5.000,0.0000,100.0000,,X\r\n";
    const std::string target = r.path(QString::fromUtf8("Måling øst.kof"));
    const std::string copy = r.path(QString::fromUtf8("Måling øst.zvk"));
    r.choose(false, 0, 1);
    const QString all = "Bytes:   " + QString::number(first.size() - 3 * 2 + kCut11.size());
    r.cancelWhen([&] { return !r.statusTexts.isEmpty() && r.statusTexts.last() == all; });
    Download(r, {Step::Send(200, first + kCut11)}, target);
    QCOMPARE(ToQt(r.lastMessage()->text), ToQt("Data transmission interrupted\r\nThe lines received so far are kept in " + copy +
                                        ". " + CutLineMarkedThere(kCut11)));
    QCOMPARE(ReadBytes(copy), first + MarkedCut(kCut11));

    const QByteArray written = ConvertFromDisk(r, 0, 0, "F_KOFStp", copy, r.path("job.kof"));
    QVERIFY(ToldLeftOut(r, "line 4"));
    WriteBytes(r.path("whole.raw"), first);
    QCOMPARE(WithoutComments(written, "Cut short"), r.direct("ConvertRawToKOF", r.path("whole.raw")));
}

// A transfer that ended two bytes into a station record ("S"), stored as received,
// then the next download appended: the "S" is marked where it came, before the
// append, so no reader takes the observations after it for the station before.
void DownloadCutMarkedTest::stationCutInsideItsCodeThenAppended()
{
    DownloadDriver r(QString::fromUtf8("Måling øst"));
    const QByteArray first = kStation + "SS,P1,1.500,40.000,50.0000,100.0000,,X\r\n";
    const QByteArray resumed = "SS,P3,1.500,60.000,150.0000,100.0000,,X\r\n";
    const std::string target = r.path(QString::fromUtf8("Måling øst.txt"));
    r.choose(false, 0, 0);
    Download(r, {Step::Send(200, first + "S")}, target);
    QCOMPARE(ToQt(r.lastMessage()->text), ToQt(CutLineMarkedIn("S", target)));
    QCOMPARE(ReadBytes(target), first + MarkedCut("S"));

    Download(r, {Step::Send(kNewTransferPauseMs, resumed)}, target, {"F_Msg ComAppend"});
    QCOMPARE(r.folder.interaction.messages.size(), size_t(1));
    QCOMPARE(ToQt(r.lastMessage()->text), ToQt(r.session->model.message(19)));
    QCOMPARE(ReadBytes(target), first + MarkedCut("S") + resumed);

    // The cut line may have been a station: P3 is not worked out from S1, the station
    // before it, and the warning says so, and how to get it back if it was not.
    const QByteArray coordinates = ConvertFromDisk(r, 0, 4, "F_SetCalcCoo", target, r.path("out.asc"));
    QVERIFY2(coordinates.contains("P1") && !coordinates.contains("P3"), coordinates.constData());
    QVERIFY(ToldLeftOut(r, "1 record(s) marked \"Cut short:\" were left out, the first at line 4"));
    QVERIFY(ToldLeftOut(r, "1 observation(s) after line 4 were left out: that line was cut off one character in"
                           " and may have begun a station record, from which they would have been worked out. If"
                           " it did not, take line 4 out of the file and convert it again to get them back."));
}

void DownloadCutMarkedTest::whateverTheLineHolds_data()
{
    QTest::addColumn<QByteArray>("tail"); // what came after the last line end
    QTest::addColumn<bool>("marked");
    QTest::newRow("a KOF line cut after its leading blank") << QByteArray(" ") << true;
    QTest::newRow("blanks") << QByteArray("   ") << true;
    QTest::newRow("a record ended by Ctrl-Z") << QByteArray("SS,P2,1.500,50.000,100.0000,100.0000,,X\x1a") << false;
    QTest::newRow("Ctrl-Z followed by blanks") << QByteArray("\x1a  ") << false;
}

// A line the download ended inside is marked whatever it holds, blanks too (a KOF line
// begins with one); data that ends in Ctrl-Z, with only blanks after it, ended there.
void DownloadCutMarkedTest::whateverTheLineHolds()
{
    QFETCH(QByteArray, tail);
    QFETCH(bool, marked);
    DownloadDriver r(QString::fromUtf8("Måling øst"));
    const QByteArray whole = " 05 P1 6500100.500 600200.250 12.500\r\n";
    const std::string target = r.path(QString::fromUtf8("Måling øst.kof"));
    r.choose(false, 2, 0); // Other: stored as received
    Download(r, {Step::Send(200, whole + tail)}, target);
    // A cut line is said in place of the words of success.
    const std::string said = marked ? CutLineMarkedIn(tail, target) : r.session->model.message(19);
    QCOMPARE(ToQt(r.lastMessage()->text), ToQt(said));
    QCOMPARE(ReadBytes(target), whole + (marked ? MarkedCut(tail) : tail));
}

// An instrument or a program that ends its data with Ctrl-Z (the end-of-file mark of
// DOS): nothing is marked or said, every byte stays as it came; appended to, that
// target keeps its Ctrl-Z at the very end.
void DownloadCutMarkedTest::ctrlZEndingTheDataIsNoLine()
{
    DownloadDriver r(QString::fromUtf8("Måling øst"));
    const QByteArray first = kStation + "SS,P1,1.500,40.000,50.0000,100.0000,,X\r\n";
    const QByteArray second = "SS,P2,1.500,50.000,100.0000,100.0000,,X\r\n";
    const std::string target = r.path(QString::fromUtf8("Måling øst.txt"));
    r.choose(false, 0, 0);
    Download(r, {Step::Send(200, first + "\x1a")}, target);
    QCOMPARE(r.folder.interaction.messages.size(), size_t(1));
    QCOMPARE(ToQt(r.lastMessage()->text), ToQt(r.session->model.message(19)));
    QCOMPARE(ReadBytes(target), first + "\x1a");

    Download(r, {Step::Send(200, second + "\x1a")}, target, {"F_Msg ComAppend"});
    QCOMPARE(ToQt(r.lastMessage()->text), ToQt(r.session->model.message(19)));
    QCOMPARE(ReadBytes(target), first + second + "\x1a\x1a");

    // Converted at once, no copy is made for a line that is none.
    r.choose(false, 0, 2);
    Download(r, {Step::Send(200, first + "\x1a")}, r.path("job.txt"));
    QCOMPARE(r.folder.interaction.messages.front().text, r.session->model.message(19));
    QVERIFY(!QFile::exists(ToQt(r.path("job.zvk"))));
}

void DownloadCutMarkedTest::aFullDiskLeavesTheMarkToTheCopies_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("window"); // the window that comes up, answered OK
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<QByteArray>("cut");
    QTest::addColumn<bool>("hangUp");    // the cable pulled after the cut line
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("place"); // the file that keeps the line marked
    QTest::addColumn<bool>("tempKept");  // the data stays in Pemdrix.tem too
    const QByteArray raw = kStation + "SS,10,1.500,5.000,0.0000,100.0000,,X\r\n";
    QTest::newRow("raw data stored as received")
        << 0 << 0 << "" << raw << kCut11 << false << QString::fromUtf8("Måling øst.txt")
        << QString::fromUtf8("Måling øst.txt") << false;
    QTest::newRow("coordinates converted to KOF")
        << 1 << 2 << "F_KOFStp" << QByteArray("113,6500140.000,600080.000,11.000,TREE\r\n")
        << QByteArray("114,6500142.500,600085.") << false << QString::fromUtf8("Måling øst.kof")
        << QString::fromUtf8("Måling øst.zvk") << true;
    QTest::newRow("raw data cut off by a hang-up") << 0 << 1 << "" << raw << kCut11 << true
                                                   << QString::fromUtf8("Måling øst.kof")
                                                   << QString::fromUtf8("Måling øst.zvk") << true;
}

// The program folder's disk is full once the data has come: Pemdrix.tem keeps every
// byte as it came, unmarked, and the file that keeps the data on the disk of the
// target carries the mark; the box says which is which. A conversion made at once
// leaves the line out.
void DownloadCutMarkedTest::aFullDiskLeavesTheMarkToTheCopies()
{
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(QString, window);
    QFETCH(QByteArray, whole);
    QFETCH(QByteArray, cut);
    QFETCH(bool, hangUp);
    QFETCH(QString, target);
    QFETCH(QString, place);
    QFETCH(bool, tempKept);
    DownloadDriver r(QString::fromUtf8("Måling øst"));
    SmallProgramDisk disk(r.folder.path());
    if (!disk.mounted())
        QSKIP("a disk of its own for the program folder needs root");
    r.choose(false, kind, position);
    disk.fillAllBut(whole.size() + cut.size());
    std::vector<Step> script{Step::Send(200, whole + cut)};
    if (hangUp)
        script.push_back(Step::HangUp(1500));
    Download(r, script, r.path(target), window.isEmpty() ? QStringList() : QStringList{window + " ComOK"});

    const std::string kept = r.path(place);
    const std::string unmarked =
        "It could not be marked cut short in " + r.tempFile() + " (Disk full), where it stays as it came, without a line end.";
    std::string said = CutLineMarkedIn(cut, kept);
    if (tempKept)
        said.insert(said.find("It is kept"), unmarked + " ");
    if (hangUp)
        said = "The connection to the instrument was lost (cable or adapter unplugged?). The lines received so far "
               "are kept in " + kept + ". " + CutLineMarkedThere(cut) + " " + unmarked;
    QCOMPARE(ToQt(r.folder.interaction.messages.front().text).section("\r\n", 0, 0), ToQt(said));
    QCOMPARE(QFile::exists(ToQt(r.tempFile())), tempKept);
    if (tempKept)
        QCOMPARE(ReadBytes(r.tempFile()), whole + cut);
    QCOMPARE(ReadBytes(kept), whole + MarkedCut(cut));
    QVERIFY(!ReadBytes(r.path(target)).contains(cut.left(4) + ","));
}

QTEST_MAIN(DownloadCutMarkedTest)
#include "tst_DownloadCutMarked.moc"
