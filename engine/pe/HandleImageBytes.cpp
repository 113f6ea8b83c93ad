// Image bytes read through an open handle of a file access object.
#include "engine/pe/HandleImageBytes.h"

#include "engine/files/basFile.h"
#include "platform/FileHandles.h"

#include <algorithm>

HandleImageBytes::HandleImageBytes(std::int32_t handle)
    : HandleImageBytes(basFile::SharedFile(), handle)
{
}

std::int32_t HandleImageBytes::Size() const { return m_file.VbFileLen(m_handle); }

ImageRead HandleImageBytes::ReadRange(std::int32_t start, std::int32_t length) const
{
    ImageRead read;
    const std::int32_t count = m_file.VbReadFileB(m_handle, start, length, read.bytes);
    if (count < 0)
        return read;
    read.status = ReadStatus::Read;
    // A count below the length is most often a range running past the end.
    if (count < length && count < std::min<std::int64_t>(length, std::int64_t { Size() } - start + 1)) {
        read.status = ReadStatus::Failed;
        read.error = platform::LastReadError();
        // The size is the one the file had when opened: a read that broke off without an
        // error found the file shorter, which a file cut meanwhile is, and a medium that
        // failed quietly is not.
        if (!read.error)
            read.error = platform::FileHandleChanged(m_handle)
                ? make_error_code(platform::ListedEntryError::ChangedWhileRead)
                : std::make_error_code(std::errc::io_error);
    }
    return read;
}
