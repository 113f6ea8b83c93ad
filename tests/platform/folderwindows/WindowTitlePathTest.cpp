// Folder paths read out of file-manager window titles.
#include "platform/folderwindows/WindowTitlePath.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct TitleCase {
    const char* title; // "<root>" stands for the test's folder
    const char* folder; // "" when the title names no folder
};

class FolderInTitle : public testing::TestWithParam<TitleCase> {
protected:
    static void SetUpTestSuite()
    {
        files = new ovtest::TempFolder;
        for (const char* folder : { "Work", "a - b", "a", "space ", "\xC3\xA9t\xC3\xA9" })
            files->makeFolder(folder);
        files->write("file.txt", "not a folder");
    }
    static void TearDownTestSuite()
    {
        delete files;
        files = nullptr;
    }
    static std::string substitute(std::string text)
    {
        if (const auto at = text.find("<root>"); at != std::string::npos)
            text.replace(at, 6, files->path().string());
        return text;
    }
    static ovtest::TempFolder* files;
};

ovtest::TempFolder* FolderInTitle::files = nullptr;

TEST_P(FolderInTitle, TakesOnlyAnExistingFolderAtTheStart)
{
    const auto found = platform::FolderInTitle(substitute(GetParam().title));
    const std::string expected = substitute(GetParam().folder);
    if (expected.empty())
        EXPECT_FALSE(found) << found->string();
    else
        EXPECT_EQ(found.value_or("(none)").string(), expected);
}

INSTANTIATE_TEST_SUITE_P(Titles, FolderInTitle,
    testing::Values(TitleCase { "<root>/Work - Thunar", "<root>/Work" }, //
        TitleCase { "<root>/Work", "<root>/Work" }, //
        TitleCase { "<root>/Work \xE2\x80\x94 Dolphin", "<root>/Work" }, //
        TitleCase { "<root>/Work \xE2\x80\x93 Nemo", "<root>/Work" }, //
        // The longest existing folder: "a - b", not its neighbour "a".
        TitleCase { "<root>/a - b - File Manager", "<root>/a - b" }, //
        TitleCase { "<root>/a - nothing - File Manager", "<root>/a" }, //
        TitleCase { "<root>/space  - Thunar", "<root>/space " }, //
        TitleCase { "<root>/\xC3\xA9t\xC3\xA9 - Thunar", "<root>/\xC3\xA9t\xC3\xA9" }, //
        TitleCase { "/ - Thunar", "/" }, //
        // Only a name, a file, a missing folder, a path that is not at the start.
        TitleCase { "Work - Thunar", "" }, TitleCase { "<root>/file.txt - Thunar", "" },
        TitleCase { "<root>/missing - Thunar", "" }, TitleCase { "Thunar - <root>/Work", "" },
        TitleCase { "~/Work - Thunar", "" }, TitleCase { "", "" }, TitleCase { "<root>/Work-Thunar", "" }));

} // namespace
