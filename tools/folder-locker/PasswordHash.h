#pragma once
// The password line of a locked folder: a salted Argon2id hash in the library's text
// form, so that reading the folder gives nobody the password.
#include <optional>
#include <string>
#include <string_view>

namespace PasswordHash {

// nullopt when the hash could not be made (out of memory).
std::optional<std::string> Hash(std::string_view password);
// False as well for a line this program did not write.
bool Matches(const std::string& line, std::string_view password);

} // namespace PasswordHash
