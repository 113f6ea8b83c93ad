// Image bytes read through an open handle of a file access object.
#include "engine/pe/HandleImageBytes.h"

#include "engine/files/basFile.h"

HandleImageBytes::HandleImageBytes(std::int32_t handle)
    : HandleImageBytes(basFile::SharedFile(), handle)
{
}

std::int32_t HandleImageBytes::Size() const { return m_file.VbFileLen(m_handle); }

ByteBuffer HandleImageBytes::Read(std::int32_t start, std::int32_t length) const
{
    ByteBuffer out;
    m_file.VbReadFileB(m_handle, start, length, out);
    return out;
}
