// A download that ended inside a line, and the next one: through the real windows and
// the simulated instrument. When the instrument goes on sending that transfer (its
// bytes waiting as the port opens, or still coming), the next download begins with the
// rest of the cut line: that rest is marked "CO,Cut short: ", every byte kept, told in
// the box, and read as a point or record on no road. A new transfer that the user
// starts on the instrument after a pause begins with whole lines: all of them are kept.
#include "helper_Download.h"
#include "../support/KilledMark.h"

#include "app/gui/QtText.h"

using namespace tavrelo;
using namespace tavrelo::test;

namespace {

enum class Cut { Silence, Cancel };
// How the data of the second download comes: waiting in the port before it opens,
// sent as it opens, or sent only after a pause longer than a silence.
enum class Then { Waiting, AsItOpens, AfterAPause };

const QByteArray kFirst = "P1,6500100.500,600200.250,12.500,TREE\r\n";
const QByteArray kSecond = "P3,6500110.000,600190.000,11.000,WALL\r\nP4,6500120.000,600180.000,11.500,WALL\r\n";
const QByteArray kStation = "CO,Zarel RAW data format V2.00\r\nST,S1,,B1,,1.550,0.0000,0.0000\r\n";

// The characters the download window counts: line ends are none.
int Counted(const QByteArray& bytes)
{
    return static_cast<int>(bytes.size() - bytes.count('\r') - bytes.count('\n'));
}

bool Told(const DownloadDriver& r, const std::string& text)
{
    for (const RecordingInteraction::Message& m : r.folder.interaction.messages)
        if (m.text.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Cut)
Q_DECLARE_METATYPE(Then)

class DownloadCutRestTest : public QObject {
    Q_OBJECT
private slots:
    void nextDownload_data();
    void nextDownload();
    void nextDownloadAfterDataEndedByCtrlZ_data();
    void nextDownloadAfterDataEndedByCtrlZ();
    void nextDownloadAfterAMarkFinishedAtTheStart();
};

void DownloadCutRestTest::nextDownload_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("first"); // whole lines before the cut one
    QTest::addColumn<QByteArray>("cut");   // what came of the cut line
    QTest::addColumn<QByteArray>("rest");  // the rest of it, sent after it
    QTest::addColumn<Cut>("how");
    QTest::addColumn<Then>("then");
    const QByteArray rest = "05.500,600205.000,10.000,POLE";
    // Coordinates converted to a coordinate list as they come.
    QTest::newRow("a point cut by a silence, its rest waiting as the port opens")
        << 1 << 0 << kFirst << QByteArray("P2,65001") << rest << Cut::Silence << Then::Waiting;
    QTest::newRow("a point cut inside its name by Cancel, the instrument still sending as the port opens")
        << 1 << 0 << kFirst << QByteArray("P") << QByteArray("2,6500105.500,600205.000,10.000,POLE") << Cut::Cancel
        << Then::AsItOpens;
    QTest::newRow("a point cut, then a new transfer started on the instrument")
        << 1 << 0 << kFirst << QByteArray("P2,65001") << QByteArray() << Cut::Silence << Then::AfterAPause;
    // A KOF file received as "Other", stored as received: its line cut right after the
    // blank it begins with.
    QTest::newRow("a KOF line cut after its leading blank, its rest waiting as the port opens")
        << 2 << 0 << QByteArray(" 05 P1          6500100.500  600200.250  12.500\r\n") << QByteArray(" ")
        << QByteArray("05 P2          6500105.500  600205.000  10.000") << Cut::Silence << Then::Waiting;
    // Raw data stored as received.
    QTest::newRow("a record cut by a silence, its rest waiting as the port opens")
        << 0 << 0 << kStation << QByteArray("SS,P2,1.500,50.000,100.0000,1") << QByteArray("00.0000,,X")
        << Cut::Silence << Then::Waiting;
}

void DownloadCutRestTest::nextDownload()
{
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, cut);
    QFETCH(QByteArray, rest);
    QFETCH(Cut, how);
    QFETCH(Then, then);
    DownloadDriver r(QString::fromUtf8("Måling øst"));
    const std::string target = r.path(QString::fromUtf8("Måling øst.txt"));
    r.choose(false, kind, position);
    r.typeTarget(ToQt(target));
    if (how == Cut::Cancel) {
        const QString all = "Bytes:   " + QString::number(Counted(first + cut));
        r.cancelWhen([&r, all] { return !r.statusTexts.isEmpty() && r.statusTexts.last() == all; });
    }
    r.instrument.start({Step::Send(200, first + cut)});
    r.download();
    if (!cut.trimmed().isEmpty())
        QVERIFY(Told(r, "(\"" + cut.toStdString() + "\")"));

    // What the instrument sends on: the rest of the cut line, or a new transfer.
    const QByteArray more = rest.isEmpty() ? kSecond : rest + "\r\n" + kSecond;
    std::vector<Step> script;
    if (then == Then::Waiting)
        r.instrument.sendNow(more);
    else
        script.push_back(Step::Send(then == Then::AsItOpens ? 0 : kNewTransferPauseMs, more));
    r.instrument.start(script);
    {
        ModalAnswerer answers(&r.session);
        if (how == Cut::Silence) // the target written by the first download
            answers.expect("F_Msg", "ComAppend");
        r.download();
        QVERIFY(answers.done());
        QCOMPARE(answers.answered.filter("unexpected").join(";"), QString());
    }
    QCOMPARE(r.session->state.TransferStatus, std::string("OK"));

    const QByteArray received = ReadBytes(r.tempFile());
    const QByteArray written = ReadBytes(target);
    QVERIFY2(written.contains("P3") && written.contains("P4"), written.constData());
    if (rest.isEmpty()) {
        QCOMPARE(received, kSecond);
        QVERIFY(!Told(r, "The first line"));
        return;
    }
    QCOMPARE(received, MarkedCut(rest) + kSecond);
    QVERIFY(Told(r, "The first line (\"" + rest.toStdString() + "\") came at once, after a download that ended "
                    "inside a line: it is the rest of that line, not a whole record or point."));
    if (kind != 1) { // stored as received: the target keeps the rest, marked
        QVERIFY2(written.contains(MarkedCut(rest)), written.constData());
        return;
    }
    // Converted: no point is named by the rest's first field.
    const QByteArray restStart = rest.split(',').front();
    for (const QByteArray& line : written.split('\n'))
        QVERIFY2(!line.trimmed().startsWith(restStart), written.constData());
}

// Data that ends in Ctrl-Z (after a record's last value, blanks after it, or alone after
// the last line end) ended there: no line was cut, and the next download's first line,
// even one that comes as the port opens, is whole.
void DownloadCutRestTest::nextDownloadAfterDataEndedByCtrlZ_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("a record a Ctrl-Z ends") << QByteArray("SS,P2,1.500,50.000,100.0000,100.0000,,X\x1a");
    QTest::newRow("a record a Ctrl-Z and blanks end") << QByteArray("SS,P2,1.500,50.000,100.0000,100.0000,,X\x1a  ");
    QTest::newRow("Ctrl-Z alone after the last line end") << QByteArray("\x1a\x1a");
}

void DownloadCutRestTest::nextDownloadAfterDataEndedByCtrlZ()
{
    QFETCH(QByteArray, end);
    DownloadDriver r(QString::fromUtf8("Måling øst"));
    const std::string target = r.path(QString::fromUtf8("Måling øst.raw"));
    r.choose(false, 0, 0);
    r.typeTarget(ToQt(target));
    r.instrument.start({Step::Send(200, kStation + end)});
    r.download();
    QCOMPARE(r.session->state.TransferStatus, std::string("OK"));

    r.instrument.sendNow(kSecond);
    r.instrument.start({});
    {
        ModalAnswerer answers(&r.session);
        answers.expect("F_Msg", "ComAppend");
        r.download();
        QVERIFY(answers.done());
    }
    QCOMPARE(r.session->state.TransferStatus, std::string("OK"));
    QCOMPARE(ReadBytes(r.tempFile()), kSecond);
    QVERIFY(!Told(r, "The first line"));
}

// The program was killed while it marked the line a download ended inside; the start
// finished that mark. The instrument may still be sending that transfer: the first
// line that comes at once is its rest, marked as after any cut download.
void DownloadCutRestTest::nextDownloadAfterAMarkFinishedAtTheStart()
{
    DownloadDriver r(QString::fromUtf8("Måling øst"));
    const QByteArray cut = "P2,65001";
    const QByteArray rest = "05.500,600205.000,10.000,POLE";
    r.session.reset();
    WriteBytes(r.tempFile(), kFirst + cut);
    // Ended once the mark's copy of the line stands whole, in the middle of the mark.
    QVERIFY(tavrelo::testing::MarkKilledAt(r.tempFile(), kFirst.size() + 20));
    QVERIFY(ReadBytes(r.tempFile()).startsWith(kFirst + "CO,Cut sh"));
    r.session = r.folder.start();
    QVERIFY(Told(r, "(\"" + cut.toStdString() + "\")"));

    r.choose(false, 2, 0);
    const std::string target = r.path(QString::fromUtf8("Måling øst.txt"));
    r.typeTarget(ToQt(target));
    r.instrument.sendNow(rest + "\r\n" + kSecond);
    r.instrument.start({});
    r.download();
    QCOMPARE(r.session->state.TransferStatus, std::string("OK"));
    QCOMPARE(ReadBytes(target), MarkedCut(rest) + kSecond);
}

QTEST_MAIN(DownloadCutRestTest)
#include "tst_DownloadCutRest.moc"
