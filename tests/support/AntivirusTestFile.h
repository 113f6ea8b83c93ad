#pragma once
// The standard antivirus test file: harmless bytes that every scanner, and the delivered
// signature list, names as a detection.
#include <string_view>

namespace ovtest {

inline constexpr std::string_view AntivirusTestFile
    = "X5O!P%@AP[4\\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*";

} // namespace ovtest
