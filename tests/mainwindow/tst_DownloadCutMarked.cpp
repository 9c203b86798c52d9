// A line that a download ended inside is marked "CO,Cut short: " where the data is
// received, before anything copies, stores or converts it: through the real windows
// and the simulated instrument, on the user's roads from the download to a later
// conversion from disk. Coordinates stored as received, raw data received as "Other"
// and cut by a hang-up, a record cut by Cancel, a station cut inside its code: the cut
// line is read nowhere, after any number of appends, and every box says where it is.
// Ctrl-Z that ends the data is no line: neither marked nor told, and it stays last. A
// mark that cannot be written (a full disk) leaves the data as it came, and says so.
#include "helper_Download.h"

#include "app/gui/QtText.h"

#include <QDir>

#include <csignal>
#include <sys/resource.h>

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

} // namespace

class DownloadCutMarkedTest : public QObject {
    Q_OBJECT
private slots:
    void coordinatesStoredAsReceivedThenConverted();
    void otherCutByAHangUpThenAppendedAndConverted();
    void recordCutByCancelKeptInTheCopyThenConverted();
    void stationCutInsideItsCodeThenAppended();
    void ctrlZEndingTheDataIsNoLine();
    void aFullDiskLeavesTheLineAsItCame();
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
    // before it, and the warning says so.
    const QByteArray coordinates = ConvertFromDisk(r, 0, 4, "F_SetCalcCoo", target, r.path("out.asc"));
    QVERIFY2(coordinates.contains("P1") && !coordinates.contains("P3"), coordinates.constData());
    QVERIFY(ToldLeftOut(r, "1 record(s) marked \"Cut short:\" were left out, the first at line 4"));
    QVERIFY(ToldLeftOut(r, "1 observation(s) after a station record cut short were left out with it."));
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

// The program folder's disk takes no byte more once the data has come (a file-size
// limit at the received data's size): the mark cannot be written, the temporary file
// keeps every byte as it came, and the box says that the line stays unmarked and where.
void DownloadCutMarkedTest::aFullDiskLeavesTheLineAsItCame()
{
    DownloadDriver r(QString::fromUtf8("Måling øst"));
    const QByteArray sent = kStation + "SS,10,1.500,5.000,0.0000,100.0000,,X\r\n" + kCut11;
    const std::string target = r.path(QString::fromUtf8("Måling øst.txt"));
    r.choose(false, 0, 0);
    r.actWhen([&] { return r.instrument.bytesSent() >= sent.size(); }, [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(sent.size()), RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    Download(r, {Step::Send(200, sent)}, target);
    const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &none);

    QCOMPARE(ToQt(r.lastMessage()->text), ToQt("The last line (\"" + kCut11.toStdString() +
                                        "\") came without its line end: the transfer may have ended early. It could "
                                        "not be marked cut short (Disk full): it is kept as it came, without a line "
                                        "end, in " + target + "."));
    QCOMPARE(ReadBytes(target), sent);
}

QTEST_MAIN(DownloadCutMarkedTest)
#include "tst_DownloadCutMarked.moc"
