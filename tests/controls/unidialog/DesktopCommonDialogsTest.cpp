// Tests of how the desktop dialogs' answers are put into the forms the chooser control reads.
#include "controls/unidialog/DesktopCommonDialogs.h"
#include "controls/unidialog/UniDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

TEST(DesktopCommonDialogs, FiltersBecomeDesktopFilters)
{
    // The input is NUL-separated description and pattern pairs. The patterns are joined with
    // spaces, put in parentheses and appended to the description, even when the description
    // already shows them.
    EXPECT_EQ(DesktopCommonDialogs::desktopFilters("All files (*.*)\0*.*\0"s),
        std::vector<std::string> { "All files (*.*) (*.*)" });
    EXPECT_EQ(DesktopCommonDialogs::desktopFilters("Text\0*.txt;*.log\0Pictures\0*.bmp\0"s),
        (std::vector<std::string> { "Text (*.txt *.log)", "Pictures (*.bmp)" }));
    // A double NUL ends the list, and a description without its patterns is dropped.
    EXPECT_EQ(DesktopCommonDialogs::desktopFilters("Text\0*.txt\0\0After\0*.x\0"s),
        std::vector<std::string> { "Text (*.txt)" });
    EXPECT_TRUE(DesktopCommonDialogs::desktopFilters("Text\0"s).empty());
    // Both an empty list and a lone description give no filters.
    EXPECT_TRUE(DesktopCommonDialogs::desktopFilters("").empty());
}

// A fake CommonDialogs that always answers the open dialog with the given buffer and the folder
// dialog with an empty answer. This lets UniDialog be tested without a real dialog.
class OneAnswer : public CommonDialogs {
public:
    explicit OneAnswer(std::string buffer)
        : m_buffer(std::move(buffer))
    {
    }
    FolderDialogAnswer showFolderDialog(const FolderDialogRequest&) override { return {}; }
    OpenDialogAnswer showOpenDialog(const OpenDialogRequest&) override { return { true, 0, m_buffer }; }

private:
    std::string m_buffer;
};

TEST(DesktopCommonDialogs, FileBufferReadsBackAsTheChosenPaths)
{
    struct Case {
        std::vector<std::string> paths;
        std::string fileName;
    };
    const std::vector<Case> cases {
        { { "C:\\d\\a.txt" }, "C:\\d\\a.txt" },
        { { "C:\\d\\a.txt", "C:\\d\\b.txt" }, "C:\\d\\a.txt|C:\\d\\b.txt" },
        { { "C:\\a.txt", "C:\\b.txt" }, "C:\\a.txt|C:\\b.txt" },
    };
    for (const Case& c : cases) {
        // fileBuffer packs the paths, and ShowOpen is expected to read them back joined by "|".
        // Paths in the same folder and in different folders come back the same way.
        OneAnswer dialogs(DesktopCommonDialogs::fileBuffer(c.paths));
        UniDialog dialog(dialogs);
        std::string file;
        EXPECT_EQ(dialog.ShowOpen(file), -1);
        EXPECT_EQ(file, c.fileName);
    }
}

// The folder dialog of a restore to a chosen folder stands over the window that asked.
TEST(DesktopCommonDialogs, TheFolderDialogStandsOverItsOwner)
{
    QWidget asking;
    asking.show();
    const QWidget* owner = nullptr;
    QTimer poll;
    // Every 20 ms the timer looks for a modal QFileDialog. When it finds one, it records the
    // dialog's parent and rejects it, so showFolderDialog returns Cancelled instead of waiting for
    // a person.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            owner = dialog->parentWidget();
            dialog->reject();
        }
    });
    poll.start(20);
    DesktopCommonDialogs dialogs;
    FolderDialogRequest request;
    request.owner = &asking;
    request.title = "Choose Path :";
    EXPECT_EQ(dialogs.showFolderDialog(request).outcome, FolderDialogAnswer::Outcome::Cancelled);
    EXPECT_EQ(owner, &asking);
}

} // namespace
