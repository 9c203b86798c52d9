/*
 * Writes DXF group-code and value lines into a fixed buffer that goes to the sink whenever it
 * fills, each value line ending in CR LF. Text values have control bytes replaced, while numbers
 * take the fast formatter and fall back to a mask when it declines. Group codes 10, 20 and 30
 * reuse the text of the last value written under the same code. Record runs a fill function
 * against a string sink so that a record's bytes can be built once and written again by repeat,
 * which adds no line end.
 */
#include "conversion/DxfEmitter.h"

#include "platform/LineEnds.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tavrelo {

namespace {
// Bytes a DXF value line cannot carry: control characters would break the line
// structure. The five bytes Windows-1252 leaves undefined are kept as they came, as
// every other data file keeps them.
bool IsUnwritable(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

const char* const kMasks[] = {"0", "0.0", "0.00", "0.000", "0.0000"};
} // namespace

// When the bytes do not fit, the buffered bytes go out first so the order is kept, and a block
// larger than the whole buffer then goes straight to the sink.
void DxfEmitter::put(const char* bytes, size_t size)
{
    if (m_used + size > kBufferSize) {
        flush();
        if (size > kBufferSize) {
            m_sink.write(bytes, size);
            return;
        }
    }
    std::memcpy(m_buffer + m_used, bytes, size);
    m_used += size;
}

void DxfEmitter::line(const char* bytes, size_t size)
{
    // The 2 is room for CR and LF; without room for both, put writes value and line end separately
    // and may flush between them.
    if (m_used + size + 2 > kBufferSize) {
        put(bytes, size);
        put(kCrLf.data(), kCrLf.size());
        return;
    }
    std::memcpy(m_buffer + m_used, bytes, size);
    m_buffer[m_used + size] = kCr;
    m_buffer[m_used + size + 1] = kLf;
    m_used += size + 2;
}

void DxfEmitter::code(DxfCode code)
{
    line(code.line(), code.size());
}

void DxfEmitter::text(const std::string& value)
{
    const auto unwritable = [](char c) { return IsUnwritable(static_cast<unsigned char>(c)); };
    if (std::none_of(value.begin(), value.end(), unwritable)) {
        line(value.data(), value.size());
        return;
    }
    // Only a value holding such a byte is copied, and each such byte becomes '?', so a name with a
    // tab keeps its length.
    std::string clean = value;
    std::replace_if(clean.begin(), clean.end(), unwritable, '?');
    line(clean.data(), clean.size());
}

void DxfEmitter::text(DxfCode groupCode, const std::string& value)
{
    code(groupCode);
    text(value);
}

void DxfEmitter::fixed(DxfCode groupCode, double value, int decimals)
{
    code(groupCode);
    char digits[kFixedFastRoom];
    if (const size_t length = FormatFixedFast(digits, value, decimals)) {
        line(digits, length);
        return;
    }
    // decimals indexes kMasks, so it must lie in 0 to 4 here.
    const std::string text = FormatMask(value, kMasks[decimals]);
    line(text.data(), text.size());
}

void DxfEmitter::coordinate(DxfCode groupCode, double value)
{
    // Codes 10, 20 and 30 map to slots 0, 1 and 2 (20 / 10 - 1 = 1); any other code, such as 11 or
    // 40, has no slot and is formatted each time.
    const int slot = groupCode.number() / 10 - 1;
    if (groupCode.number() % 10 != 0 || slot < 0 || slot > 2) {
        fixed(groupCode, value, 4);
        return;
    }
    LastCoordinate& last = m_last[slot];
    if (last.length == 0 || last.value != value) {
        last.value = value;
        last.length = FormatFixedFast(last.text, value, 4);
        // A length of 0 means the fast formatter declined, and the slot stays empty so the next
        // value is formatted anew.
        if (last.length == 0) {
            fixed(groupCode, value, 4);
            return;
        }
    }
    code(groupCode);
    line(last.text, last.length);
}

void DxfEmitter::integer(DxfCode groupCode, int value)
{
    code(groupCode);
    char digits[16];
    // 16 bytes hold any int, since the longest takes 11 characters.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    line(digits, static_cast<size_t>(result.ptr - digits));
}

void DxfEmitter::repeat(const std::string& bytes)
{
    put(bytes.data(), bytes.size());
}

void DxfEmitter::flush()
{
    m_sink.write(m_buffer, m_used);
    m_used = 0;
}

std::string DxfEmitter::Record(const std::function<void(DxfEmitter&)>& fill)
{
    StringSink sink;
    {
        DxfEmitter emitter(sink);
        fill(emitter);
    }
    return sink.bytes();
}

std::string DxfEmitter::LayerName(const std::string& name)
{
    // An empty name becomes layer "0"; any other name keeps its length, with NUL and each listed
    // character becoming '_'.
    if (name.empty())
        return "0";
    std::string out = name;
    for (char& c : out)
        if (c == '\0' || std::strchr("<>/\\\":;?*|=,'`", c) != nullptr)
            c = '_';
    return out;
}

} // namespace tavrelo
