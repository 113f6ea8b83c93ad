#pragma once
// Icons of file types from the desktop's icon theme, for files that carry no icon of
// their own.
namespace FileIconProvider {

void Install();

}
