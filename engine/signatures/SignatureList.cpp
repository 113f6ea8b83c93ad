// The checksum signature list in memory and its lookup by checksum text.
#include "engine/signatures/SignatureList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>

namespace {

// Blocks are reserved at least this large, so many small adds share one block; a pair of texts
// longer than this gets a block of exactly its own size.
constexpr std::size_t StorageBlock = 64 * 1024;
// The smallest slot table, a power of two like every size used, so that a mask of the low bits
// picks a slot.
constexpr std::size_t SmallestIndex = 64;
// A rebuild asks for the slots of the entries this far ahead before it fills them: the
// table is larger than the caches, and each fill would otherwise wait for memory.
constexpr std::size_t PrefetchAhead = 8;

// The low bits of the hash choose the first slot, and tagOf keeps its high half as the slot's tag.
std::uint64_t hashOf(std::string_view text) { return std::hash<std::string_view> {}(text); }

std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

} // namespace

SignatureList::SignatureList() { clear(); }

void SignatureList::clear()
{
    m_storage.clear();
    m_heldBuffers.clear();
    // Entry 0 stays empty, so a slot entry of 0 can mean an empty slot and find's 0 maps to the
    // empty name.
    m_checksums.assign(1, std::string_view());
    m_names.assign(1, std::string_view());
    m_version.clear();
    // With no slot table and a slot count of 0, find answers 0 until entries are indexed again.
    m_slotMemory = platform::LargeBuffer();
    m_slotCount = 0;
}

void SignatureList::reserve(std::size_t entries)
{
    m_checksums.reserve(entries + 1);
    m_names.reserve(entries + 1);
}

void SignatureList::add(std::string_view checksum, std::string_view name)
{
    const std::size_t needed = checksum.size() + name.size();
    // A new block is started when the last one cannot take both texts without growing, because
    // growing would move bytes that earlier views point into.
    if (m_storage.empty() || m_storage.back().capacity() - m_storage.back().size() < needed) {
        m_storage.emplace_back();
        m_storage.back().reserve(std::max(needed, StorageBlock));
    }
    auto& block = m_storage.back();
    const auto copied = [&block](std::string_view text) {
        const std::size_t start = block.size();
        block.insert(block.end(), text.begin(), text.end());
        // The insert stays within the reserved capacity, so this view keeps pointing at the copied
        // bytes.
        return std::string_view(reinterpret_cast<const char*>(block.data()) + start, text.size());
    };
    const std::string_view storedChecksum = copied(checksum);
    addHeld(storedChecksum, copied(name));
}

std::string_view SignatureList::hold(std::vector<std::uint8_t> bytes)
{
    // The outer vector may reallocate, but moving an inner vector keeps its bytes where they are.
    m_storage.push_back(std::move(bytes));
    const auto& held = m_storage.back();
    return std::string_view(reinterpret_cast<const char*>(held.data()), held.size());
}

std::string_view SignatureList::hold(platform::LargeBuffer bytes, std::size_t size)
{
    m_heldBuffers.push_back(std::move(bytes));
    return std::string_view(reinterpret_cast<const char*>(m_heldBuffers.back().data()), size);
}

void SignatureList::addHeld(std::string_view checksum, std::string_view name)
{
    const auto entry = static_cast<std::uint32_t>(m_checksums.size());
    appendHeld(checksum, name);
    // This keeps the table at most half full. With 64 slots, the entry that makes the size 33
    // doubles it to 128, and that rebuild indexes the new entry as well.
    if (2 * m_checksums.size() > m_slotCount)
        rebuildIndex(std::max(SmallestIndex, 2 * m_slotCount));
    else
        index(entry, hashOf(checksum));
}

void SignatureList::appendHeld(std::string_view checksum, std::string_view name)
{
    m_checksums.push_back(checksum);
    m_names.push_back(name);
}

void SignatureList::indexAppended()
{
    // For example, 1000 entries make the size 1001, twice that is 2002, and the table gets 2048
    // slots.
    rebuildIndex(std::bit_ceil(std::max(SmallestIndex, 2 * m_checksums.size())));
}

// A checksum already indexed keeps its slot: the lower index names the detection.
void SignatureList::index(std::uint32_t entry, std::uint64_t hash)
{
    const std::string_view checksum = m_checksums[entry];
    const std::size_t mask = m_slotCount - 1;
    // The loop ends because the table is at most half full and so always has an empty slot.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        Slot& probed = slotTable()[slot];
        if (probed.entry == 0) {
            probed = Slot { entry, tagOf(hash) };
            return;
        }
        // Matching the tag first skips most text comparisons, and a duplicate checksum leaves the
        // earlier entry in place.
        if (probed.tag == tagOf(hash) && m_checksums[probed.entry] == checksum)
            return;
    }
}

void SignatureList::rebuildIndex(std::size_t count)
{
    // The fresh buffer starts zeroed, so every slot starts empty. The count must be a power of two
    // for the mask.
    m_slotMemory = platform::LargeBuffer(count * sizeof(Slot));
    m_slotCount = count;
    Slot* const table = slotTable();
    const std::size_t mask = count - 1;
    const std::size_t entries = m_checksums.size();
    // Entries in order, so that the lower index of a checksum takes its slot first.
    std::array<std::uint64_t, PrefetchAhead> ahead {};
    // The loop runs PrefetchAhead steps past the last entry so that the last hashes in the ring
    // still get indexed.
    for (std::size_t entry = 1; entry < entries + PrefetchAhead; ++entry) {
        // The entry this far behind is filled first, as its hash shares the ring's place.
        if (entry > PrefetchAhead) {
            const std::size_t filled = entry - PrefetchAhead;
            index(static_cast<std::uint32_t>(filled), ahead[filled % PrefetchAhead]);
        }
        if (entry < entries) {
            const std::uint64_t hash = hashOf(m_checksums[entry]);
            ahead[entry % PrefetchAhead] = hash;
            __builtin_prefetch(&table[hash & mask], 1);
        }
    }
}

std::int32_t SignatureList::find(std::string_view checksum) const
{
    if (m_slotCount == 0)
        return 0;
    const std::uint64_t hash = hashOf(checksum);
    const std::size_t mask = m_slotCount - 1;
    const Slot* const table = slotTable();
    // Probing stops at the first empty slot, where the checksum would have been placed.
    for (std::size_t slot = hash & mask; table[slot].entry != 0; slot = (slot + 1) & mask) {
        const Slot& probed = table[slot];
        if (probed.tag == tagOf(hash) && m_checksums[probed.entry] == checksum)
            return static_cast<std::int32_t>(probed.entry);
    }
    return 0;
}

std::string_view SignatureList::nameOf(std::string_view checksum) const
{
    // When find returns 0, this picks entry 0, whose name is empty.
    return m_names[static_cast<std::size_t>(find(checksum))];
}
