#pragma once
// A file read from its start in pieces of bounded size through one handle, so that a
// file of any size costs one piece of memory. Window events run before each piece: the
// work on one piece takes milliseconds, on a whole large file seconds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PieceReader {
public:
    static constexpr std::size_t PieceBytes = std::size_t { 1 } << 18;

    // Either path form; the file is opened for reading, sharing every access.
    explicit PieceReader(const std::string& path);
    ~PieceReader();
    PieceReader(const PieceReader&) = delete;
    PieceReader& operator=(const PieceReader&) = delete;

    bool opened() const { return m_handle != 0; }
    // The size when it was opened.
    std::optional<std::int64_t> size() const { return m_size; }

    // The next piece, empty at the end; false when a read failed. Window events run first.
    bool next(std::vector<std::uint8_t>& piece);
    // The next `count` bytes; false when they cannot all be read.
    bool nextExactly(std::size_t count, std::vector<std::uint8_t>& into);
    // Back to the start.
    void rewind() { m_offset = 0; }

private:
    std::int32_t m_handle = 0;
    std::optional<std::int64_t> m_size;
    std::int64_t m_offset = 0;
};
