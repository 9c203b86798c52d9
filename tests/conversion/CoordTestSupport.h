#pragma once
// Shared by the coordinate tests: a folder of the test's own, file helpers and a
// conversion context with a recording user.
#include "app/ProgramState.h"
#include "conversion/CalcOptions.h"
#include "conversion/ConversionContext.h"
#include "conversion/ConversionDispatch.h"
#include "platform/UserInteraction.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tavrelo::testing {

class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/tavrelo-coord-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempFolder() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline bool Exists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

inline std::string Fixture(const std::string& name)
{
    return std::string(TAVRELO_TEST_DATA) + "/" + name;
}

// Lines joined with CR LF, each ended by one.
inline std::string CrLf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// Whether a whole run said nothing but, in one warning, what it cut of its input's
// long names and codes to the format's columns.
inline bool OnlyCutNamesTold(const RecordingInteraction& ui)
{
    for (const RecordingInteraction::Message& m : ui.messages)
        if (m.title != "Warning" || m.text.find(" are longer than this format holds and are cut: ") == std::string::npos)
            return false;
    return ui.messages.size() <= 1;
}

// The first message's text, to show with a failed check.
inline std::string FirstMessage(const RecordingInteraction& ui)
{
    return ui.messages.empty() ? std::string() : ui.messages[0].text;
}

struct ContextHarness {
    ProgramState state;
    RecordingInteraction ui;
    ConversionContext context{state, ui};
    ContextHarness() { state.OutputFileMode = 2; }
};

// The main window's option windows, each answered with OK as it stands; no note shown.
struct NoWindows : DispatchHost {
    bool showKofDialog() override { return true; }
    bool showDxfDialog() override { return true; }
    bool showCalcDialog() override { return true; }
    void showConvertingNote(const std::string&) override {}
    void hideConvertingNote() override {}
    void showFinished() override {}
};

// The main window's Convert of a raw-data file on disk into the format at that place
// of its list (0 KOF, 1 MAPA 2, 2 Eghas, 3 NEDCAD, 4 Coordinate file), option windows
// answered with OK. The calculation's window has its control-point file ticked and
// named as the user types it when controlFile is not "", and its reductions off.
struct RawFileConversion : DispatchHost {
    enum Format { Kof, Mapa2, Eghas, Nedcad, Coordinates };

    bool showKofDialog() override { return true; }
    bool showDxfDialog() override { return true; }
    bool showCalcDialog() override
    {
        calc.curvatureAndRefraction = 1;
        calc.seaLevel = 1;
        calc.checkControlFile = !controlFile.empty();
        calc.controlFileText = " " + controlFile + " ";
        return calc.accept();
    }
    void showConvertingNote(const std::string&) override {}
    void hideConvertingNote() override {}
    void showFinished() override {}

    // The target's bytes after the run.
    std::string convert(const std::string& input, Format format)
    {
        const std::string target = folder.file("target.out");
        h.context.calc = &calc;
        ConvertFiles(h.context, *this, DispatchRequest{0, format, input, target, false, "job.raw"});
        return ReadBytes(target);
    }
    // The messages of the run, one text.
    std::string told() const
    {
        std::string text;
        for (const auto& m : h.ui.messages)
            text += m.text + "\n";
        return text;
    }

    TempFolder folder;
    ContextHarness h;
    CalcOptions calc;
    std::string controlFile;
};

} // namespace tavrelo::testing
