// Reading a file in pieces.
#include "engine/quarantine/PieceReader.h"

#include "platform/EventPump.h"
#include "platform/FileHandles.h"

PieceReader::PieceReader(const std::string& path)
{
    using namespace platform;
    m_handle = OpenFileHandle(path, AccessRead, FileDisposition::OpenExisting, ShareRead | ShareWrite | ShareDelete);
    // The size is read only when the open succeeded, so a failed open leaves size() empty and
    // every read false.
    if (m_handle != 0)
        m_size = FileHandleSize(m_handle);
}

PieceReader::~PieceReader()
{
    if (m_handle != 0)
        platform::CloseFileHandle(m_handle);
}

bool PieceReader::next(std::vector<std::uint8_t>& piece)
{
    platform::PumpEvents();
    // The piece is sized to PieceBytes (262,144) for the read, then shrunk to the count read; a
    // failed read leaves it empty.
    piece.resize(PieceBytes);
    const auto got = m_handle != 0 ? platform::ReadFileHandle(m_handle, m_offset, piece) : std::nullopt;
    piece.resize(got.value_or(0));
    m_offset += static_cast<std::int64_t>(piece.size());
    // A short piece is the end of the file, unless the read broke off.
    return got.has_value() && (piece.size() == PieceBytes || !platform::LastReadError());
}

bool PieceReader::nextExactly(std::size_t count, std::vector<std::uint8_t>& into)
{
    into.resize(count);
    const auto got = m_handle != 0 ? platform::ReadFileHandle(m_handle, m_offset, into) : std::nullopt;
    // A short or failed read leaves the offset where it was, so the same bytes can be asked for
    // again.
    if (!got || *got != count)
        return false;
    m_offset += static_cast<std::int64_t>(count);
    return true;
}
