/*
 * Holds a settings file as its lines and answers keyed reads from an index built over them, while
 * edits work on the lines themselves, so untouched lines are written back as they stood. index
 * records, per section and key name (trimmed, ASCII upper-cased), the first value a scan from the
 * top meets, and get reads only that index. ItemLines marks list lines that are never headers, so
 * setting it rebuilds the index.
 */
#include "platform/Profile.h"

#include "platform/ByteSink.h"
#include "platform/LineEnds.h"
#include "platform/LineReader.h"
#include "platform/TextRules.h"

namespace tavrelo {

namespace {

std::string trimBlanks(std::string_view text)
{
    return std::string(TrimBlanksAndTabs(text));
}

// The section name of a header line, or false when the line is no header. Most lines
// are none, so nothing is copied before the "[" is seen.
bool sectionName(std::string_view line, std::string_view& name)
{
    const std::string_view t = TrimBlanksAndTabs(line);
    if (t.empty() || t[0] != '[')
        return false;
    const size_t close = t.find(']');
    // With no "]" the name runs to the line's end: "[ Stations" gives "Stations", "[ A ] x" gives
    // "A".
    name = TrimBlanksAndTabs(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return true;
}

bool keyOf(std::string_view line, std::string_view& key, std::string_view& value)
{
    // Only the first "=" splits, so a value may hold more: "a = b=c" is key "a", value "b=c".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = TrimBlanksAndTabs(line.substr(0, eq));
    value = TrimBlanksAndTabs(line.substr(eq + 1));
    return true;
}

// The section name of line i, or false when it is no header or an item of a list.
bool headerAt(const std::vector<std::string>& lines, const ItemLines* items, size_t i, std::string_view& name)
{
    // A line marked as an item is never a header, even when it starts with "[".
    if (items && i < items->size() && (*items)[i])
        return false;
    return sectionName(lines[i], name);
}

// Index of the first header line of the section, or npos.
size_t findSection(const std::vector<std::string>& lines, const ItemLines* items, const std::string& section)
{
    const std::string_view wanted = TrimBlanksAndTabs(section);
    std::string_view name;
    for (size_t i = 0; i < lines.size(); ++i)
        if (headerAt(lines, items, i, name) && EqualsNoCase(name, wanted))
            return i;
    return std::string::npos;
}

// The name under which a keyed read looks a section or key up.
std::string lookupName(std::string_view name)
{
    return ToUpperAscii(std::string(TrimBlanksAndTabs(name)));
}

} // namespace

std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string_view rest(bytes);
    std::string_view line;
    while (NextLine(rest, line))
        lines.emplace_back(line);
    return lines;
}

bool Profile::load(const std::string& path)
{
    std::string bytes;
    // The text is parsed even when the read fails, so the profile holds whatever bytes came back
    // and only the return tells of the failure.
    const bool ok = ReadWholeTextFile(path, bytes, nullptr, kLargestProfileFile);
    parse(bytes);
    return ok;
}

void Profile::parse(const std::string& bytes)
{
    m_lines = SplitLines(bytes);
    index();
}

void Profile::setItemLines(ItemLines items)
{
    m_items = std::move(items);
    index();
}

// One pass over the lines: the keys of the first header of every section, each with
// the value of its first line there, as a scan from the top would find them.
void Profile::index()
{
    m_sections.clear();
    std::unordered_map<std::string, std::string>* current = nullptr;
    std::string_view name, k, v;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (headerAt(m_lines, &m_items, i, name)) {
            // first is true only for a section's first header: a later header of the same name
            // sets current to null, so its keys are skipped; "[A]", "x=1", "[a]", "x=2" gives x =
            // "1" for A.
            const auto [section, first] = m_sections.try_emplace(lookupName(name));
            current = first ? &section->second : nullptr;
        } else if (current && keyOf(m_lines[i], k, v)) {
            // try_emplace keeps a key's first value in the section, cut to kProfileValueMax bytes;
            // lines before any header or without "=" add nothing.
            current->try_emplace(lookupName(k), std::string(v.substr(0, kProfileValueMax)));
        }
    }
}

std::string Profile::get(const std::string& section, const std::string& key) const
{
    const auto found = m_sections.find(lookupName(section));
    if (found == m_sections.end())
        return std::string();
    const auto value = found->second.find(lookupName(key));
    return value == found->second.end() ? std::string() : value->second;
}

std::string GetProfileString(const std::string& section, const std::string& key, const std::string& path)
{
    Profile profile;
    // The file is read on every call; a failed read is not reported, only what parse made of the
    // bytes.
    profile.load(path);
    return profile.get(section, key);
}

std::string SingleLineValue(const std::string& value)
{
    std::string out = value;
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Control bytes, CR and LF among them, become blanks so a value can never split into
        // further lines when written.
        if (u < 32 || u == 127)
            c = ' ';
    }
    return out;
}

void SetProfileLine(std::vector<std::string>& lines, const std::string& section, const std::string& key,
                    const std::string& value, SameValue same, ItemLines* items)
{
    const std::string wantedKey = trimBlanks(key);
    const std::string line = wantedKey + "=" + SingleLineValue(value);
    const size_t header = findSection(lines, items, section);
    if (header == std::string::npos) {
        if (!lines.empty() && !trimBlanks(lines.back()).empty())
            lines.push_back(std::string());
        lines.push_back("[" + trimBlanks(section) + "]");
        lines.push_back(line);
        return;
    }
    std::string_view name, k, v;
    // lastEntry starts at the header, so in a section without entries the new line goes right
    // after it.
    size_t lastEntry = header;
    size_t i = header + 1;
    for (; i < lines.size(); ++i) {
        if (headerAt(lines, items, i, name))
            break;
        if (keyOf(lines[i], k, v) && EqualsNoCase(k, wantedKey)) {
            // Only the first matching key changes; unless Rewrite is asked for, a line whose value
            // already equals the cleaned one keeps its spacing and key case.
            if (same == SameValue::Rewrite || v != trimBlanks(SingleLineValue(value)))
                lines[i] = line;
            return;
        }
        if (!TrimBlanksAndTabs(lines[i]).empty())
            lastEntry = i;
    }
    // The new key follows the section's last non-blank line: "[S]", "a=1", "", "[T]" becomes
    // "[S]", "a=1", "b=2", "", "[T]".
    lines.insert(lines.begin() + static_cast<long>(lastEntry + 1), line);
    if (items && lastEntry + 1 < items->size())
        items->insert(items->begin() + static_cast<long>(lastEntry + 1), false);
}

int EditProfileFile(const std::string& path, const std::function<void(std::vector<std::string>&)>& edit)
{
    return EditProfileFile(path, edit, nullptr);
}

int EditProfileFile(const std::string& path, const std::function<void(std::vector<std::string>&)>& edit,
                    const std::function<int(const std::string& before, const std::string& after)>& accept)
{
    std::string bytes;
    int error = 0;
    // A missing file (53) is no failure: the edit goes on and the write creates the file.
    if (!ReadWholeTextFile(path, bytes, &error, kLargestProfileFile) && error != 53)
        return error;
    // Keep whether the file ended with a line end, so only the edited lines change.
    const bool endedWithNewline = EndsLine(bytes);
    std::vector<std::string> lines = SplitLines(bytes);
    edit(lines);
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        // Every line end is written as CR LF; the last line gets one only when the text read ended
        // with one.
        if (i + 1 < lines.size() || endedWithNewline)
            out += kCrLf;
    }
    if (accept)
        if (const int refused = accept(bytes, out))
            return refused;
    return WriteFileAtomically(path, out);
}

int WriteProfileString(const std::string& section, const std::string& key, const std::string& value,
                       const std::string& path)
{
    return EditProfileFile(path, [&](std::vector<std::string>& lines) { SetProfileLine(lines, section, key, value); });
}

} // namespace tavrelo
