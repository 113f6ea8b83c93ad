// Fuzz target: the tree view's drag marker, read from whatever a drop carries. A marker
// that reads must write back to the same bytes.
#include "controls/spare/TreeDragMarker.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto marker = TreeDragMarker::Parse(std::span(data, size));
    if (marker) {
        const QByteArray again = TreeDragMarker::Format(*marker);
        if (static_cast<std::size_t>(again.size()) != size || std::memcmp(again.constData(), data, size) != 0)
            std::abort();
    }
    return 0;
}
