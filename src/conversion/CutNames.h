#pragma once
// Names and codes a writer cut to fit its format's columns, for the warning after the
// run: how many, the first, the width, and a name that the cut made the same as
// another one. Nothing here changes what is written; the writers keep their widths.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrelo {

// A format's column for a name or code: how many characters it holds, and which of
// them a longer text keeps.
struct NameColumn {
    enum class Keeps : uint8_t { First, Last };
    size_t width = 0;
    Keeps keeps = Keeps::First;
};

// What the column holds of text: all of it when it fits.
inline std::string_view InNameColumn(std::string_view text, NameColumn column)
{
    if (text.size() <= column.width)
        return text;
    return column.keeps == NameColumn::Keeps::First ? text.substr(0, column.width)
                                                    : text.substr(text.size() - column.width);
}

// One name or code as the file gave it and as the output holds it.
struct CutText {
    std::string text;
    std::string kept;
    int64_t line = 0; // from 1
    NameColumn column;
};

// What a run cut, for the words (CutNamesText).
struct CutNameCount {
    int64_t names = 0;  // names written shorter than they were
    CutText firstName;
    int64_t codes = 0;  // codes written shorter than they were
    CutText firstCode;
    int64_t merged = 0; // names written as another, different name was written before them
    CutText firstMerged;
    CutText mergedWith; // the name written the same before it (its kept text as firstMerged's)
    bool allCompared = true; // false when more names filled their column than were compared

    bool any() const { return names > 0 || codes > 0; }
};

class CutNames {
public:
    // The names compared for being made one are those that fill their column (a name
    // that was cut, or one exactly as wide): at most this many different ones, so that
    // memory stays small whatever the file. Past it a name is still compared with
    // those held.
    static constexpr size_t kComparedNames = 100000;

    // A point or station name: text as the writer reads it (converted, where the format
    // converts names), kept as the output holds it. Inline: a name shorter than its
    // column, as most are, costs one comparison.
    void name(std::string_view text, std::string_view kept, NameColumn column, int64_t line)
    {
        if (text.size() >= column.width)
            fullName(text, kept, column, line);
    }
    // The same where the output holds what the column holds of text; returns that.
    std::string_view name(std::string_view text, NameColumn column, int64_t line)
    {
        const std::string_view kept = InNameColumn(text, column);
        name(text, kept, column, line);
        return kept;
    }
    // A code: codes are shared by many points, so only the cut is counted.
    std::string_view code(std::string_view text, NameColumn column, int64_t line)
    {
        const std::string_view kept = InNameColumn(text, column);
        if (kept.size() < text.size())
            cutCode(text, kept, column, line);
        return kept;
    }

    const CutNameCount& count() const { return m_count; }

private:
    void fullName(std::string_view text, std::string_view kept, NameColumn column, int64_t line);
    void cutCode(std::string_view text, std::string_view kept, NameColumn column, int64_t line);

    // The first name written as each kept text, of the names that fill their column,
    // in a table found by the kept text's hash: a lookup costs a hash and a probe or
    // two, with no allocation. A whole name is its kept text; the text of a
    // cut one is kept beside, to name it.
    struct Written {
        uint64_t textHash;
        int64_t line;
        uint32_t textAt; // in m_cutTexts; a whole name has none
        uint32_t textSize;
        bool cut;
    };
    // The slot of kept's hash: where it is, or the empty one where it would go.
    size_t slotOf(uint64_t keptHash) const;
    // Takes a name into its slot, the first of each kept text; false when the table
    // holds all it may.
    bool take(size_t slot, uint64_t keptHash, const Written& written);
    // The table, made at the first cut from the whole names met before it.
    void makeTable();
    // The table in slots slots, the names it holds taken over.
    void makeSlots(size_t slots);
    std::string_view writtenText(const Written& written, std::string_view kept) const;

    // Until the first cut no name can have become another: the whole names that fill
    // their column are only noted, in file order, with no lookup.
    struct WholeName {
        uint64_t hash;
        int64_t line;
    };
    std::vector<WholeName> m_beforeFirstCut;

    std::vector<uint64_t> m_slots;     // kept hashes, 0 for an empty slot
    std::vector<uint32_t> m_entryOf;   // by slot, the index in m_written
    std::vector<Written> m_written;
    std::string m_cutTexts;
    CutNameCount m_count;
};

} // namespace tavrelo
