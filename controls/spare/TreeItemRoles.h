#pragma once
// What a tree item holds beside its text, shared by the control, its window and its painter.
#include <Qt>

namespace TreeItemRole {

enum : int {
    Number = Qt::UserRole,
    Handle,
    Image,
    SelectedImage,
    Ghosted,
    Hilited,
    ExpandedOnce,
};

} // namespace TreeItemRole
