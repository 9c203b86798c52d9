/*
 * Counts the names and codes a writer cut to fit a column, and finds names the cut made the same
 * as another. Until the first cut, whole names that fill their column are only noted by hash. At
 * the first cut those hashes seed an open-addressing table keyed by the kept text's hash, and
 * every later name that fills its column is looked up there. A taken slot whose full text differs
 * counts as a merge. Cut texts are appended to one string, so the first merged pair can be named.
 */
#include "conversion/CutNames.h"

#include <functional>

namespace tavrelo {

namespace {

// The table starts small and doubles while names come, up to slots for
// kComparedNames names; at most four slots in ten are taken.
constexpr size_t kFirstSlots = size_t(1) << 10;
constexpr size_t kMostSlots = size_t(1) << 18;
// take doubles the table before a name would fill more than four slots in ten. This assert keeps
// kComparedNames names under that limit at kMostSlots: 262144 * 4 / 10 is 104857.
static_assert(kMostSlots * 4 >= CutNames::kComparedNames * 10);

CutText cutText(std::string_view text, std::string_view kept, NameColumn column, int64_t line)
{
    return {std::string(text), std::string(kept), line, column};
}

// 0 marks an empty slot.
uint64_t hashOf(std::string_view text)
{
    const uint64_t hash = std::hash<std::string_view>()(text);
    // A hash of 0 would read as an empty slot, so it becomes 1. Different texts whose hashes
    // collide count as one name.
    return hash == 0 ? 1 : hash;
}

} // namespace

size_t CutNames::slotOf(uint64_t keptHash) const
{
    const size_t mask = m_slots.size() - 1;
    // The mask works because slot counts are powers of two. The load limit leaves an empty slot,
    // so the probe always stops.
    size_t slot = keptHash & mask;
    while (m_slots[slot] != 0 && m_slots[slot] != keptHash)
        slot = (slot + 1) & mask;
    return slot;
}

void CutNames::makeSlots(size_t slots)
{
    // The old table is moved out first, so that slotOf probes the new, empty vectors.
    const std::vector<uint64_t> oldSlots = std::move(m_slots);
    const std::vector<uint32_t> oldEntries = std::move(m_entryOf);
    m_slots.assign(slots, 0);
    m_entryOf.assign(slots, 0);
    for (size_t old = 0; old < oldSlots.size(); ++old)
        if (oldSlots[old] != 0) {
            const size_t slot = slotOf(oldSlots[old]);
            m_slots[slot] = oldSlots[old];
            m_entryOf[slot] = oldEntries[old];
        }
}

std::string_view CutNames::writtenText(const Written& written, std::string_view kept) const
{
    return written.cut ? std::string_view(m_cutTexts).substr(written.textAt, written.textSize) : kept;
}

bool CutNames::take(size_t slot, uint64_t keptHash, const Written& written)
{
    if (m_written.size() >= kComparedNames) {
        m_count.allCompared = false;
        return false;
    }
    // With 1024 slots, the 410th name gives 4100 > 4096, so the table doubles to 2048. The slot is
    // found again there.
    if ((m_written.size() + 1) * 10 > m_slots.size() * 4) {
        makeSlots(m_slots.size() * 2);
        slot = slotOf(keptHash);
    }
    m_slots[slot] = keptHash;
    m_entryOf[slot] = static_cast<uint32_t>(m_written.size());
    m_written.push_back(written);
    return true;
}

void CutNames::makeTable()
{
    makeSlots(kFirstSlots);
    for (const WholeName& whole : m_beforeFirstCut) {
        const size_t slot = slotOf(whole.hash);
        // Only the first of each kept hash is taken. A whole name's text hash is its kept hash,
        // and it stores no text.
        if (m_slots[slot] == 0)
            take(slot, whole.hash, {whole.hash, whole.line, 0, 0, false});
    }
    m_beforeFirstCut = std::vector<WholeName>();
}

void CutNames::fullName(std::string_view text, std::string_view kept, NameColumn column, int64_t line)
{
    const bool cut = kept.size() < text.size();
    // A cut name can become another cut name, or a whole name as wide as the column; a
    // shorter name is never the same as a cut one. Names are told apart by their hashes.
    const uint64_t keptHash = hashOf(kept);
    // Consecutive repeats are skipped cheaply; other duplicates are dropped when the table is
    // made.
    if (!cut && m_slots.empty()) {
        if (!m_beforeFirstCut.empty() && m_beforeFirstCut.back().hash == keptHash)
            return; // the name of the line before, again
        if (m_beforeFirstCut.size() < kComparedNames)
            m_beforeFirstCut.push_back({keptHash, line});
        else
            m_count.allCompared = false;
        return;
    }
    // The first cut builds the table, then falls through so that this name is looked up too.
    if (cut && m_count.names++ == 0) {
        m_count.firstName = cutText(text, kept, column, line);
        makeTable();
    }
    const uint64_t textHash = cut ? hashOf(text) : keptHash;
    const size_t slot = slotOf(keptHash);
    if (m_slots[slot] == 0) {
        const Written written{textHash, line, static_cast<uint32_t>(m_cutTexts.size()),
                              static_cast<uint32_t>(cut ? text.size() : 0), cut};
        // The text is appended only when the name is taken, so textAt points at its bytes.
        if (take(slot, keptHash, written) && cut)
            m_cutTexts.append(text);
        return;
    }
    const Written& written = m_written[m_entryOf[slot]];
    // The same full text is the same name again, not a merge.
    if (written.textHash == textHash)
        return;
    if (m_count.merged++ == 0) {
        m_count.firstMerged = cutText(text, kept, column, line);
        // An earlier whole name stores no text; its text equals the kept text shared with this
        // one.
        m_count.mergedWith = cutText(writtenText(written, kept), kept, column, written.line);
    }
}

void CutNames::cutCode(std::string_view text, std::string_view kept, NameColumn column, int64_t line)
{
    if (m_count.codes++ == 0)
        m_count.firstCode = cutText(text, kept, column, line);
}

} // namespace tavrelo
