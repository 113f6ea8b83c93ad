// A temporary folder standing as drive C: for the length of one test.
#include "tests/engine/heuristics/SandboxDrive.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Turns the backslash form callers pass into the forward-slash form the host folder takes, so
// "web\\page.htm" becomes "web/page.htm". The argument is taken by value, so the caller's string
// is left as it was.
std::string linuxRelative(std::string relative)
{
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return relative;
}

// Gives nullopt for an unset variable, so the destructor can tell a variable that was unset apart
// from one that was set to an empty string.
std::optional<std::string> environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

} // namespace

// Both variables are saved in the initializers, before the body overwrites them.
SandboxDrive::SandboxDrive()
    : m_savedHome(environment("HOME"))
    , m_savedConfigHome(environment("XDG_CONFIG_HOME"))
{
    // HOME goes to a "home" folder made on the drive. XDG_CONFIG_HOME is only pointed at "config"
    // below the drive, and that folder is not made here.
    setenv("HOME", m_drive.folder().makeFolder("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_drive.folder().path() / "config").c_str(), 1);
}

SandboxDrive::~SandboxDrive()
{
    restore("HOME", m_savedHome);
    restore("XDG_CONFIG_HOME", m_savedConfigHome);
}

// The bytes are written through the forward-slash path, but the Windows path returned is built
// from the backslash form the caller gave.
std::string SandboxDrive::write(const std::string& relative, std::string_view bytes) const
{
    m_drive.folder().write(linuxRelative(relative), bytes);
    return ovtest::SandboxDrive::win(relative);
}

std::string SandboxDrive::makeFolder(const std::string& relative) const
{
    m_drive.folder().makeFolder(linuxRelative(relative));
    return ovtest::SandboxDrive::win(relative);
}

// The path is resolved on the host below the drive's folder, not through its Windows form.
bool SandboxDrive::exists(const std::string& relative) const
{
    return std::filesystem::exists(m_drive.folder().path() / linuxRelative(relative));
}
