/*
 * Builds the comma-separated upload line for one point record. Names and codes are trimmed and cut
 * to kUploadNameLength, and coordinates are trimmed with a decimal comma turned into a point. Each
 * non-empty field is followed by a comma, and PutUpLoadLine writes the line unless the record is
 * marked "Z".
 */
#include "link/core/UploadLine.h"

#include "app/FileHelpers.h"
#include "platform/ByteSink.h"
#include "platform/TextRules.h"

namespace tavrelo {

namespace {

void appendField(std::string& line, std::string_view value)
{
    if (value.empty())
        return;
    line.append(value);
    line += ',';
}

} // namespace

std::string_view UploadName(std::string_view text)
{
    // Trimming before the cut keeps leading blanks from using up the kept characters; trimming
    // again drops blanks left at the cut.
    return TrimBlanksAndTabs(TrimBlanksAndTabs(text).substr(0, kUploadNameLength));
}

std::string UploadCoordinate(std::string_view value)
{
    std::string text(TrimBlanksAndTabs(value));
    CommaToPoint(text);
    return text;
}

std::string UploadLine(const std::string& point, const std::string& first, const std::string& second,
                       const std::string& elevation, const std::string& code)
{
    std::string line;
    line.reserve(64);
    appendField(line, UploadName(point));
    appendField(line, UploadCoordinate(first));
    appendField(line, UploadCoordinate(second));
    appendField(line, UploadCoordinate(elevation));
    // The code is last, so it gets no comma.
    line.append(UploadName(code));
    return line;
}

void PutUpLoadLine(ByteSink& out, const std::string& cod1, const std::string& point, const std::string& first,
                   const std::string& second, const std::string& elevation, const std::string& code)
{
    if (cod1 == "Z")
        return;
    out.writeLine(UploadLine(point, first, second, elevation, code));
}

} // namespace tavrelo
