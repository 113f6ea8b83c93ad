// Argon2id through libsodium with its interactive limits: a lock or unlock is one click.
#include "tools/folder-locker/PasswordHash.h"

#include <sodium.h>

namespace PasswordHash {

namespace {

    // sodium_init runs once through the function-local static. If it fails, Hash and Matches both
    // fail every time afterwards.
    bool Ready()
    {
        static const bool ready = sodium_init() >= 0;
        return ready;
    }

    constexpr std::string_view Prefix = "$argon2id$";

} // namespace

std::optional<std::string> Hash(std::string_view password)
{
    // The buffer is zeroed and has the size the library needs for its NUL-terminated text form, so
    // the string built from it stops at that NUL.
    char text[crypto_pwhash_STRBYTES] {};
    if (!Ready()
        || crypto_pwhash_str_alg(text, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
               crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
            != 0)
        return std::nullopt;
    return std::string(text);
}

bool Matches(const std::string& line, std::string_view password)
{
    // A line without the Argon2id prefix, or one too long to fit in the library's text buffer, is
    // rejected before verify. c_str supplies the NUL terminator that verify reads up to.
    if (!Ready() || !line.starts_with(Prefix) || line.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(line.c_str(), password.data(), password.size()) == 0;
}

} // namespace PasswordHash
