#pragma once
// The folder picker of the restore to a chosen folder.
#include <string>

class CommonDialogs;
class QWidget;

namespace basBFF {

// The chosen folder's path, or the empty text when the user cancels or the item has no path.
std::string BrowseForFolder(CommonDialogs& dialogs, QWidget* owner, const std::string& title);

} // namespace basBFF
