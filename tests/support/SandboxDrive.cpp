/*
 * Gives one test a temporary folder that stands as drive C: and as HOME, and undoes it all on
 * destruction. Members are built in declaration order, so the old drive table and both environment
 * variables are saved before the folder exists. Every helper turns backslashes into slashes to
 * find the real file, and returns the Windows-form path built from the relative path exactly as
 * the caller gave it.
 */
#include "tests/support/SandboxDrive.h"

#include <algorithm>
#include <cstdlib>

namespace ovtest {

namespace {

    std::string linuxRelative(std::string relative)
    {
        // "dir\file.txt" becomes "dir/file.txt", a path below the temporary folder.
        std::replace(relative.begin(), relative.end(), '\\', '/');
        return relative;
    }

    std::optional<std::string> environment(const char* name)
    {
        const char* value = std::getenv(name);
        // An unset variable gives nullopt, so it can be told apart from one set to an empty
        // string.
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    void restore(const char* name, const std::optional<std::string>& value)
    {
        // A variable that was unset before the sandbox is unset again rather than set to empty.
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

} // namespace

SandboxDrive::SandboxDrive()
    : m_previousTable(platform::DriveTable::current())
    , m_previousHome(environment("HOME"))
    , m_previousConfigHome(environment("XDG_CONFIG_HOME"))
{
    // The table is one line naming drive C:, the folder's path and the word fixed, so "C:\x"
    // resolves into the sandbox.
    platform::DriveTable::setCurrent(platform::DriveTable::fromText("C: " + m_folder.path().string() + " fixed"));
    ::setenv("HOME", m_folder.makeFolder("home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", m_folder.makeFolder("home/.config").c_str(), 1);
}

SandboxDrive::~SandboxDrive()
{
    // The table goes back first. m_folder is destroyed only after this body, so the folder is
    // removed once nothing points at it any more.
    platform::DriveTable::setCurrent(std::move(m_previousTable));
    restore("HOME", m_previousHome);
    restore("XDG_CONFIG_HOME", m_previousConfigHome);
}

// The table saved at construction is left alone, so the destructor still brings back the one from
// before the sandbox.
void SandboxDrive::use(platform::DriveTable table) { platform::DriveTable::setCurrent(std::move(table)); }

std::filesystem::path SandboxDrive::home() const { return m_folder.path() / "home"; }

// Slashes are not converted: "a/b" gives "C:\a/b".
std::string SandboxDrive::win(const std::string& relative) { return "C:\\" + relative; }

std::string SandboxDrive::write(const std::string& relative, std::string_view bytes) const
{
    m_folder.write(linuxRelative(relative), bytes);
    return win(relative);
}

std::string SandboxDrive::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
{
    m_folder.write(linuxRelative(relative), bytes);
    return win(relative);
}

std::string SandboxDrive::makeFolder(const std::string& relative) const
{
    m_folder.makeFolder(linuxRelative(relative));
    return win(relative);
}

bool SandboxDrive::exists(const std::string& relative) const
{
    return std::filesystem::exists(m_folder.path() / linuxRelative(relative));
}

} // namespace ovtest
