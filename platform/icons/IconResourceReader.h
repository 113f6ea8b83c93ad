#pragma once
// Icon resources of an executable image: the first group icon, the image in it that
// best fits a requested size, decoded to colour and mask pixels.
#include "platform/bytes/ByteView.h"
#include "platform/icons/IconImage.h"

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// Where the reader finds an image's bytes: all in memory, or loaded as it asks for them.
class ProgramBytes {
public:
    virtual ~ProgramBytes() = default;
    // The bytes at [offset, offset + length); nullopt when the file does not hold them all.
    virtual std::optional<ByteView> view(std::size_t offset, std::size_t length) = 0;
};

// The first group icon's image for a size×size icon (16 small, 32 large), scaled to
// that size when no image of the group has it. nullopt when the bytes are no image
// with icons or the chosen image cannot be decoded.
std::optional<IconImage> ReadFirstIcon(ProgramBytes& image, int size);
std::optional<IconImage> ReadFirstIcon(std::span<const std::uint8_t> image, int size);

} // namespace platform
