#pragma once
// Name heuristic: names a worm variant by the name and size of a program file.
#include <string>

namespace basNameHeur {

// "Conficker.Variants" or the empty text. sizeText is the file's size as decimal text.
std::string CheckNameHeuristic(const std::string& path, const std::string& sizeText);

} // namespace basNameHeur
