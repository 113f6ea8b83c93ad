#pragma once
// Drive table: which Linux folder stands for each drive letter, and the conversion
// between Windows-form paths ("C:\dir\file.exe") and Linux paths.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A real path is a Linux path ("/home/me/back\slash.com"), as folder listings hand out for
// files that no Windows-form path reaches: a name holding a backslash, or a path too long
// for the Windows calls. Every file call takes one wherever it takes a Windows-form path.
inline bool IsRealPath(std::string_view path) { return path.starts_with('/'); }

// What a window shows for a Linux path: its Windows form on the current table, or the
// real path itself when no drive holds it or a name holds a backslash.
std::string ShownPathOf(const std::filesystem::path& linuxPath);

// Numbers as the Windows drive-type query returns them.
enum class DriveType : int { Unknown = 0, NoRootDir = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };

struct Drive {
    char letter;
    std::filesystem::path folder;
    DriveType type;
    std::string volumeName;
    // What the drive is known by while it stays mounted, whatever its letter: another
    // medium under the same letter or in the same folder has another identity.
    std::string identity;
};

// Where the mount table, the block devices and the disk labels are read from; tests
// give made-up trees.
struct MountRoots {
    std::filesystem::path proc = "/proc";
    std::filesystem::path sys = "/sys";
    std::filesystem::path dev = "/dev";
};

class DriveTable {
public:
    // The process's table: from the file named by ORVALIS_DRIVE_TABLE when set, else built from the mounts.
    static DriveTable& current();
    static void setCurrent(DriveTable table);
    // Lines "C: /some/folder fixed [volume name]"; types fixed, removable, cdrom. Bad lines are skipped.
    static DriveTable fromFile(const std::filesystem::path& file);
    static DriveTable fromText(std::string_view text);
    // C: is "/", mounted removable and optical media take the next free letters. A medium
    // of the previous table that is still mounted keeps its letter.
    static DriveTable fromMounts(const MountRoots& roots = {}, const DriveTable* previous = nullptr);

    // The table read again from where this one came from (its file, or the mounts), as
    // media come and go; a table made from text stays as it is.
    DriveTable reread() const;

    const std::vector<Drive>& drives() const { return m_drives; }

    // Gives the folder the next free letter from C: on; nullopt when every letter is taken.
    // The drive stays with its letter when the table is read again.
    std::optional<char> addDrive(std::filesystem::path folder, DriveType type, std::string volumeName = {});

    // Resolves each component case-insensitively (an exact match on disk first); a component that
    // does not exist is kept as written. "." and ".." are resolved without leaving the drive.
    // A real path is its own Linux path.
    std::optional<std::filesystem::path> toLinux(std::string_view winPath) const;
    // Every component as written, without looking at the disk: the first try of an open
    // that only finds existing files, which falls back to toLinux when it finds nothing.
    std::optional<std::string> toLinuxAsWritten(std::string_view winPath) const;
    // The deepest drive folder holding the path wins.
    std::optional<std::string> toWindows(const std::filesystem::path& linuxPath) const;
    DriveType typeOf(std::string_view root) const;
    std::string volumeNameOf(std::string_view root) const;

private:
    const Drive* driveOf(std::string_view root) const;
    // The drive of a path and its components below the root; nullptr when it has none.
    const Drive* split(std::string_view& winPath, std::vector<std::string_view>& parts) const;
    bool insert(Drive drive);
    std::optional<char> freeLetter() const;

    // Puts the drives given by addDrive into a fresh table, before anything else takes their letters.
    void keepAddedDrives(DriveTable& fresh) const;

    std::vector<Drive> m_drives;
    std::vector<Drive> m_added;
    enum class Origin { Text, File, Mounts } m_origin = Origin::Text;
    std::filesystem::path m_file;
    MountRoots m_roots;
};

} // namespace platform
