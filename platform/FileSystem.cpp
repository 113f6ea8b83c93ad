// What whole-file operations offer the same way on every system.
#include "platform/FileSystem.h"

namespace platform {

namespace {

    // Gives ListedEntryError codes their category name and message texts.
    class ListedEntryCategory final : public std::error_category {
    public:
        const char* name() const noexcept override { return "listed entry"; }
        std::string message(int value) const override
        {
            // Any value other than ChangedWhileRead, ChangedSinceListed included, reads as changed
            // since listed.
            return static_cast<ListedEntryError>(value) == ListedEntryError::ChangedWhileRead
                ? "changed while it was read"
                : "changed since it was listed";
        }
    };

} // namespace

std::error_code make_error_code(ListedEntryError error)
{
    // One instance for the process, so every code made here shares the same category and compares
    // equal.
    static const ListedEntryCategory category;
    return { static_cast<int>(error), category };
}

bool GoneSinceListed(const std::error_code& error)
{
    // Comparing with the enum goes through make_error_code, which is_error_code_enum enables.
    return error == std::errc::no_such_file_or_directory || error == ListedEntryError::ChangedSinceListed
        || error == ListedEntryError::ChangedWhileRead;
}

} // namespace platform
