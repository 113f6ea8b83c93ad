#pragma once
// Icons of file types from the desktop's icon theme, for files that carry no icon of
// their own: installed as the icon services' provider by each program at start-up.
namespace platform {

void InstallThemeFileIcons();

} // namespace platform
