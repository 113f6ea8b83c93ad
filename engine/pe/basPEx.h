#pragma once
// Executable-image header test: where the image header lies, whether the file is a
// 32-bit program image, what kind of image it is, and where its section data ends.
#include "engine/pe/ImageBytes.h"
#include "engine/pe/PeState.h"

#include <cstdint>
#include <string>

namespace basPEx {

// Header offset of a 32-bit image (DLLs included), else 0; sets state.IsExecutableImage.
std::int32_t GetPEHeaderOffset(PeState& state, std::int32_t handle);
std::int32_t GetPEHeaderOffset(PeState& state, const ImageBytes& file);

// 0 not an image; with the 32-bit flag 1 program, 2 DLL, 3 system file, 4 other;
// without it 5, 6, 7, 8 in the same order; 99 when the wide header cannot be read.
std::int32_t GetImageKind(std::int32_t handle);
std::int32_t GetImageKind(const ImageBytes& file);

// End of the raw data of the section stored last in the file, and the file's size
// in size; 0 and 0 when the file is no 32-bit image with sections.
std::int32_t GetLastSectionEnd(const std::string& path, std::int32_t& size);
std::int32_t GetLastSectionEnd(const ImageBytes& file, std::int32_t& size);

// Bytes behind the last section's data; 0 when that end is unknown.
std::int32_t GetOverlaySize(const std::string& path);

} // namespace basPEx
