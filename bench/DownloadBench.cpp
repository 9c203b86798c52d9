/*
 * Times a download from a simulated instrument. InstrumentData builds the bytes sent and the bytes
 * the file must keep, and the program's SerialLink is opened on the simulator's pseudo-terminal. A
 * DownloadSession then runs into a FileSink inside an event loop until it signals finished. Its
 * progress signal starts the wall and thread CPU clocks at the first report and reads them once
 * the whole kept size is accounted for. At the end the written file is compared byte for byte with
 * the kept bytes.
 */
#include "DownloadBench.h"

#include "app/gui/QtText.h"
#include "link/DownloadSession.h"
#include "link/SerialLink.h"
#include "link/core/PortSettings.h"
#include "platform/ByteSink.h"
#include "support/InstrumentSimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>


using tavrelo::test::InstrumentSimulator;

namespace tavrelo::bench {

namespace {

// A lower bound only: lines are added until the total reaches 10 MiB, so the data ends a little
// past it, on a whole line.
constexpr int kMegabytes = 10;

// CPU seconds of the calling thread only, not of the whole process.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace

QByteArray InstrumentData(QByteArray& kept)
{
    QByteArray sent;
    // The size is checked before each line, so the last line always goes out whole with its
    // "\r\n".
    for (int i = 0; sent.size() < kMegabytes * 1024 * 1024; ++i) {
        const QByteArray line = "SS,P" + QByteArray::number(i) + ",1.500,123.4560,98.7650,1000.123,CODE";
        sent += line;
        kept += line;
        // A byte 0, which the receive loop leaves out, and a letter of the code page
        // (128 to 255), which it keeps.
        if (i % 101 == 0) {
            sent += QByteArray("\0\x80", 2);
            kept += '\x80';
        }
        sent += "\r\n";
        kept += "\r\n";
    }
    return sent;
}

int DownloadBench(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    InstrumentSimulator instrument(folder.path());
    if (!instrument.isValid()) {
        std::fprintf(stderr, "download: no pseudo-terminal: %s\n", qPrintable(instrument.errorString()));
        return 1;
    }
    QByteArray kept;
    const QByteArray sent = InstrumentData(kept);
    const std::string file = FromQt(folder.filePath("received.tem"));

    SerialLink port;
    if (!port.open(PortDeviceName(FromQt(folder.path()), 1), PortSettings())) {
        std::fprintf(stderr, "download: port not opened: %s\n", qPrintable(port.errorString()));
        return 1;
    }
    FileSink sink(file, FileSink::Mode::Truncate);
    DownloadSession session(port, sink);
    QElapsedTimer wall;
    double cpuStart = 0;
    double seconds = 0;
    double cpu = 0;
    // The time from the first byte to the last line written; the silence that ends
    // the download is the instrument's, not the program's.
    QObject::connect(&session, &DownloadSession::progress, [&](qint64 bytes) {
        // The timer is invalid until the first progress report, so only that report starts both
        // clocks.
        if (!wall.isValid()) {
            wall.start();
            cpuStart = ThreadCpuSeconds();
        }
        // Holds when the reported bytes plus two per counted line equal the kept size. The times
        // are read only then, so the instrument's closing silence is left out.
        if (bytes + 2 * session.receiver().lineCount() == kept.size()) {
            seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
            cpu = ThreadCpuSeconds() - cpuStart;
        }
    });
    QEventLoop loop;
    QObject::connect(&session, &DownloadSession::finished, &loop, &QEventLoop::quit);
    instrument.start({InstrumentSimulator::Step::Send(0, sent)});
    session.start();
    loop.exec();
    // Closed before the file is reopened for the comparison.
    sink.close();

    QFile written(ToQt(file));
    // False when the file cannot be opened or differs from the kept bytes in any way, including a
    // 0 byte that was not dropped.
    const bool whole = written.open(QIODevice::ReadOnly) && written.readAll() == kept;
    const double megabytes = static_cast<double>(sent.size()) / (1024.0 * 1024.0);
    // When the end condition never held, seconds stays 0 and the rate prints as 0.
    std::fprintf(stderr, "download %.1f MB: %.2f s, %.1f MB/s, %.3f CPU s/MB, %s\n", megabytes, seconds,
                 seconds > 0 ? megabytes / seconds : 0.0, cpu / megabytes,
                 whole ? "every kept byte in the file" : "DATA LOST");
    return whole ? 0 : 1;
}

} // namespace tavrelo::bench
