/*
 * Converts text between single-byte Windows-1252 and UTF-8 in both directions. decodeAt reads one
 * UTF-8 sequence and byteFor maps its code point to a code-page byte; the UTF-8-to-code-page calls
 * and the checks share that pair. kHighControls is the only table, read one way by Cp1252ToUtf8
 * and searched the other way by byteFor, so the two directions stay each other's inverse.
 */
#include "platform/Cp1252.h"

#include <cstdint>
#include <cstdio>

namespace tavrelo {

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes the code page leaves unused,
// which stand for the control character of their own number.
const char32_t kHighControls[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Only Cp1252ToUtf8 calls this, and it passes byte values or table entries, all below 0x10000.
// That is why there is no four-byte branch.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The byte for code point c; false when the code page has none.
bool byteFor(char32_t c, char& byte)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<char>(c);
        return true;
    }
    // A zero entry matches the control character of its own number, so U+0081 gives byte 0x81
    // back. A nonzero entry matches its code point, so U+20AC gives 0x80.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == 0 ? c == char32_t(0x80 + i) : kHighControls[i] == c) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    return false;
}

// The code point of the sequence at utf8[i] and its length; false for a stray,
// truncated, overlong or surrogate sequence (size then 1). An overlong "/" must not
// become a separator that the name on disk does not hold.
bool decodeAt(std::string_view utf8, size_t i, char32_t& c, size_t& size)
{
    size = 1;
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the number of continuation bytes: 110xxxxx means 1, 1110xxxx
    // means 2, 11110xxx means 3. A stray continuation byte or a byte 0xF8 or above gives -1.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // A sequence that runs past the end is truncated. size stays 1, so callers step over a single
    // byte and resynchronise.
    if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size())
        return false;
    c = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
        if ((next >> 6) != 0x2)
            return false;
        c = (c << 6) | (next & 0x3F);
    }
    // Example: C0 AF decodes to 0x2F, which is below 0x80 for one continuation byte, so it is
    // refused as overlong. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9 and passes.
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    size = static_cast<size_t>(extra) + 1;
    return true;
}

} // namespace

std::string Cp1252ToUtf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        char32_t c = b;
        // The five unused bytes keep c == b and come out as U+0081 and its like, two UTF-8 bytes
        // each.
        if (b >= 0x80 && b <= 0x9F && kHighControls[b - 0x80])
            c = kHighControls[b - 0x80];
        appendUtf8(out, c);
    }
    return out;
}

std::string Utf8ToCp1252(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        size_t size = 1;
        char byte = '?';
        // A malformed sequence becomes one "?" per byte, since size is 1. A well-formed character
        // with no byte becomes a single "?" for its whole length.
        if (!decodeAt(utf8, i, c, size) || !byteFor(c, byte))
            byte = '?';
        out += byte;
        i += size;
    }
    return out;
}

size_t Utf8ToCp1252InPlace(char* text, size_t size, size_t* bad, char32_t* code)
{
    const std::string_view utf8(text, size);
    size_t out = 0;
    size_t i = 0;
    while (i < size) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            // Every sequence of one to four bytes yields exactly one byte, so out never passes i.
            // Rewriting the buffer in place never overwrites bytes not yet read.
            text[out++] = text[i++];
            continue;
        }
        char32_t c = 0;
        size_t length = 1;
        char byte;
        const bool decoded = decodeAt(utf8, i, c, length);
        if (!decoded || !byteFor(c, byte)) {
            *bad = i;
            *code = decoded ? c : 0;
            return std::string::npos;
        }
        text[out++] = byte;
        i += length;
    }
    return out;
}

bool Utf8ToCp1252Exactly(const std::string& utf8, std::string& out)
{
    out.clear();
    // The text is checked before it is converted, so on refusal out stays empty instead of holding
    // a half-converted text with "?" in it.
    if (FirstUtf8OutsideCp1252(utf8) != std::string::npos)
        return false;
    out = Utf8ToCp1252(utf8);
    return true;
}

std::string RefusedTextSentence(const std::string& before, const std::string& utf8, const std::string& between,
                                const std::string& keptIn, const std::string& encoding)
{
    // The text as given, every character the code page cannot hold shown as it is;
    // only bytes that are no character at all are marked, as they cannot be shown.
    std::string shown, characters;
    int count = 0;
    bool noCharacter = false;
    size_t from = 0;
    for (;;) {
        size_t size = 0;
        char32_t code = 0;
        // bad is an offset into the substring that starts at from. The scan resumes after each
        // refused character, so every one is found, not only the first.
        const size_t bad = FirstUtf8OutsideCp1252(utf8.substr(from), &size, &code);
        if (bad == std::string::npos)
            break;
        shown += utf8.substr(from, bad);
        const std::string character = utf8.substr(from + bad, size);
        // A code of 0 means a malformed sequence, whose size is 1. That single byte is shown in
        // hex because it cannot be shown as a character.
        if (code == 0) {
            char mark[16];
            std::snprintf(mark, sizeof mark, "<0x%02X>", static_cast<unsigned char>(utf8[from + bad]));
            shown += mark;
            noCharacter = true;
        } else {
            shown += character;
            const std::string quoted = "\"" + character + "\"";
            // Each refused character is listed once, however often it occurs. "Łódź" lists "Ł" and
            // "ź", count 2, because "ó" (U+00F3) fits the code page.
            if (characters.find(quoted) == std::string::npos) {
                characters += (count == 0 ? "" : ", ") + quoted;
                ++count;
            }
        }
        from += bad + size;
    }
    // Nothing was refused, so the empty string tells the caller the text can be held.
    if (count == 0 && !noCharacter)
        return std::string();
    shown += utf8.substr(from);
    std::string text = before + shown + between;
    if (count > 0)
        text += (count == 1 ? "the character " + characters + ", which has" : "the characters " + characters +
                                                                                 ", which have") +
                " no place in Windows-1252, the code page that the program keeps " + keptIn + " in";
    if (noCharacter)
        text += std::string(count > 0 ? ", and " : "") + "bytes (marked <0x..>) that are no character in " + encoding;
    return text + ".";
}

size_t FirstUtf8OutsideCp1252(const std::string& utf8, size_t* size, char32_t* code)
{
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        size_t length = 1;
        char byte;
        const bool decoded = decodeAt(utf8, i, c, length);
        if (!decoded || !byteFor(c, byte)) {
            if (size)
                *size = length;
            if (code)
                *code = decoded ? c : 0;
            return i;
        }
        i += length;
    }
    return std::string::npos;
}

} // namespace tavrelo
