#pragma once
// The checksum signature list in memory: checksum texts and detection names with
// 1-based indices, and a hash index that finds the first entry of a checksum.
#include "platform/LargeBuffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SignatureList {
public:
    SignatureList();
    // Entries point into the list's own storage, so a copy would point into the original.
    SignatureList(const SignatureList&) = delete;
    SignatureList& operator=(const SignatureList&) = delete;
    SignatureList(SignatureList&&) = default;
    SignatureList& operator=(SignatureList&&) = default;

    void clear();
    // Room for the entries; the index grows as they are added.
    void reserve(std::size_t entries);
    // Copies both texts into the list's storage.
    void add(std::string_view checksum, std::string_view name);
    // Keeps the bytes as the list's storage until the next clear and gives them back as
    // text; entries made of that text are added with addHeld, without a copy.
    std::string_view hold(std::vector<std::uint8_t> bytes);
    std::string_view hold(platform::LargeBuffer bytes, std::size_t size);
    void addHeld(std::string_view checksum, std::string_view name);
    // For a whole list at once: entries appended are not found until indexAppended() has
    // run, which indexes them all in one pass.
    void appendHeld(std::string_view checksum, std::string_view name);
    void indexAppended();
    void setDatabaseVersion(std::string version) { m_version = std::move(version); }

    // Entry 0 of both arrays is empty; entries 1 to count() come from the list's lines.
    // Their memory is taken as a loaded list's text is (LargeBuffer.h).
    using Texts = std::vector<std::string_view, platform::LargeAllocator<std::string_view>>;
    const Texts& SignatureChecksums() const { return m_checksums; }
    const Texts& SignatureNames() const { return m_names; }
    std::int32_t count() const { return static_cast<std::int32_t>(m_checksums.size() - 1); }
    std::string SignatureCount() const { return std::to_string(count()); }
    const std::string& DatabaseVersion() const { return m_version; }

    // The index of the first entry whose checksum equals the text exactly (letter
    // case counts), or 0 when none does.
    std::int32_t find(std::string_view checksum) const;
    // The detection name of that entry, or the empty text.
    std::string_view nameOf(std::string_view checksum) const;

private:
    void index(std::uint32_t entry, std::uint64_t hash);
    void rebuildIndex(std::size_t count);

    // Blocks whose bytes never move: a block is filled only up to its capacity.
    std::vector<std::vector<std::uint8_t>> m_storage;
    std::vector<platform::LargeBuffer> m_heldBuffers;
    Texts m_checksums;
    Texts m_names;
    std::string m_version;
    // Open addressing with linear probing over a power-of-two table, at most half
    // full. A slot holds an entry index, 0 when empty, and the high half of its
    // checksum's hash, so that most probes compare no text.
    struct Slot {
        std::uint32_t entry = 0;
        std::uint32_t tag = 0;
    };
    Slot* slotTable() const { return reinterpret_cast<Slot*>(m_slotMemory.data()); }
    platform::LargeBuffer m_slotMemory; // zeroed as it is mapped
    std::size_t m_slotCount = 0;
};
