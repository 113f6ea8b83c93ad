#pragma once
// Thunar keeps every custom action of the user in one list, uca.xml; ours is one
// <action> in it, found by its <unique-id>, and the user's others are kept as written.
#include "platform/desktop/FileManagerActions.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::ThunarActions {

// True for a text that is an action list that can be read.
bool IsActionList(std::string_view list);
// The list with our action put in (replacing an older one of ours); nothing when the
// text is not an action list that can be read.
std::optional<std::string> WithAction(std::string_view list, const FileManagerAction& action);
// The list without our action.
std::optional<std::string> WithoutAction(std::string_view list, const std::string& id);

// $XDG_CONFIG_HOME/Thunar/uca.xml; a user without one starts from the system's list.
bool Install(const FileManagerAction& action);
[[nodiscard]] bool Remove(const std::string& id);

} // namespace platform::ThunarActions
