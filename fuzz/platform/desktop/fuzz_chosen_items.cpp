// Fuzz target: any bytes as what a file manager hands its action. A path comes out
// absolute and without a NUL, and a file URI built back from a decoded path decodes to it.
#include "platform/desktop/ChosenItems.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string fileUri(const std::string& path)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'
            || c == '-' || c == '.' || c == '_';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += Hex[c >> 4];
            uri += Hex[c & 15];
        }
    }
    return uri;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view argument(reinterpret_cast<const char*>(data), size);
    if (const auto path = platform::ChosenItems::AbsolutePath(argument, "/work folder")) {
        if (path->empty() || path->front() != '/')
            std::abort();
    }
    if (const auto path = platform::ChosenItems::PathOfFileUri(argument)) {
        if (path->find('\0') != std::string::npos || platform::ChosenItems::PathOfFileUri(fileUri(*path)) != path)
            std::abort();
    }
    return 0;
}
