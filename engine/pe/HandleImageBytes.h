#pragma once
// Image bytes read through an open file handle of the engine's file helpers.
#include "engine/pe/ImageBytes.h"

// An open handle of a file access object; the handle stays the caller's.
class HandleImageBytes final : public ImageBytes {
public:
    // A handle opened through the engine's shared file object.
    explicit HandleImageBytes(std::int32_t handle);
    HandleImageBytes(classFile& file, std::int32_t handle)
        : m_file(file)
        , m_handle(handle)
    {
    }
    std::int32_t Size() const override;
    // Fewer bytes than the file holds in the range is a failed read, whatever the
    // file helpers' count says.
    ImageRead ReadRange(std::int32_t start, std::int32_t length) const override;

private:
    classFile& m_file;
    std::int32_t m_handle;
};
