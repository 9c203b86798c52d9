/*
 * Runs a download through the real windows and records what the download window showed. download()
 * starts a 20 ms timer before pressing Download and stops it after the click returns. Each tick,
 * sample() reads the window's status and format labels, notes whether the main window was enabled,
 * and fires the one-shot act or cancel trigger whose condition has come true. direct() runs a
 * converter on the same input, giving the bytes that the window's target should match.
 */
#include "helper_Download.h"

#include "conversion/ConverterRegistry.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace tavrelo::test {

QByteArray MarkedCut(const QByteArray& line)
{
    return "CO,Cut short: " + line + "\r\n";
}

std::string CutLineMarkedIn(const QByteArray& line, const std::string& place)
{
    return "The last line (\"" + line.toStdString() + "\") came without its line end: the transfer may have ended "
           "early. It is kept, marked \"CO,Cut short: \" so that no conversion reads it as a whole record or "
           "point, in " + place + ".";
}

std::string CutLineMarkedThere(const QByteArray& line)
{
    return "The last line (\"" + line.toStdString() + "\") came without its line end, as the download ended "
           "inside it: it is kept there marked \"CO,Cut short: \" so that no conversion reads it as a whole "
           "record or point.";
}

QWidget* DownloadWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_DL")
            return w;
    return nullptr;
}

DownloadDriver::DownloadDriver(const QString& programFolder, const QString& workFolder)
    : ReceiveDriver(programFolder, workFolder)
    , instrument(folder.path())
{
    if (!instrument.isValid())
        qFatal("no simulator: %s", qPrintable(instrument.errorString()));
    QObject::connect(&m_sampler, &QTimer::timeout, [this] { sample(); });
}

void DownloadDriver::sample()
{
    // Nothing is sampled and no trigger fires unless the download window is loaded and shown.
    QWidget* dl = DownloadWindow();
    if (!dl || !dl->isVisible())
        return;
    if (session->mainWindow->isEnabled())
        mainEnabledDuringDownload = true;
    const QString status = dl->findChild<QLabel*>("LbRAWdata")->text();
    formatText = dl->findChild<QLabel*>("LbDataformat")->text();
    // Only a change is appended: "0", "0", "12" is recorded as "0", "12".
    if (statusTexts.isEmpty() || statusTexts.last() != status)
        statusTexts << status;
    if (m_actWhen && m_actWhen()) {
        // The condition is cleared before act() runs, so each actWhen fires at most once.
        m_actWhen = nullptr;
        m_act();
    }
    if (m_cancelWhen && m_cancelWhen()) {
        m_cancelWhen = nullptr;
        // m_closeBox picks the close box over the Cancel button, as set by cancelWhen.
        if (m_closeBox)
            dl->close();
        else
            dl->findChild<QPushButton*>("ComCancel")->click();
    }
}

void DownloadDriver::cancelWhen(std::function<bool()> when, bool closeBox)
{
    m_cancelWhen = std::move(when);
    m_closeBox = closeBox;
}

void DownloadDriver::actWhen(std::function<bool()> when, std::function<void()> act)
{
    m_actWhen = std::move(when);
    m_act = std::move(act);
}

void DownloadDriver::download()
{
    // Cleared first so that lastMessage() reports this download's box, not an earlier one.
    folder.interaction.clear();
    m_sampler.start(20);
    click("ComDLN");
    m_sampler.stop();
}

QByteArray DownloadDriver::direct(const char* converter, const std::string& input) const
{
    const std::string expected = path("expected.out");
    // The old expected.out is removed first, so the bytes read back are this run's only.
    QFile::remove(QString::fromStdString(expected));
    ProgramState state;
    state.OutputFileMode = 2;
    RecordingInteraction ui;
    ConversionContext context = session->options.context(state, ui, settings().StCombCoord0);
    FindConverter(converter)->run(context, input, expected);
    return ReadBytes(expected);
}

const RecordingInteraction::Message* DownloadDriver::lastMessage() const
{
    // nullptr when this download showed no message.
    return folder.interaction.messages.empty() ? nullptr : &folder.interaction.messages.back();
}

} // namespace tavrelo::test
