#pragma once
// Window texts: the system's one-byte-per-character texts (Windows-1252) as Qt
// strings and back.
#include <QString>
#include <string>

namespace platform {

QString FromAnsi(const std::string& bytes);
// Characters outside the code page become "?".
std::string ToAnsi(const QString& text);

} // namespace platform
