#pragma once
// The marker a tree view puts into its drags: the dragging tree's window number and the
// node, as UTF-16 text "H:<window>;N:<node>". A drop may come from anywhere, so the
// marker is outside input: only the exact form is read, numbers without sign or leading
// zero that fit their width and are not 0.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace TreeDragMarker {

// The private drag format.
inline const QString MimeType = QStringLiteral("application/x-orvalis-tree-node");

struct Marker {
    std::uint64_t window = 0;
    std::uint32_t node = 0;
    bool operator==(const Marker&) const = default;
};

// Little-endian UTF-16 code units, no terminator.
QByteArray Format(const Marker& marker);
std::optional<Marker> Parse(std::span<const std::uint8_t> bytes);

} // namespace TreeDragMarker
