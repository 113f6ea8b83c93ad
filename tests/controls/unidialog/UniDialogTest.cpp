// Tests of the folder chooser control: its flag properties, filters, persistence and
// how it turns the dialogs' answers into results, properties and signals.
#include "controls/unidialog/UniDialog.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Replaces the common dialogs: each call records the request it was given and returns whichever
// answer the test stored beforehand, so one answer serves every call until the test changes it.
class ScriptedDialogs : public CommonDialogs {
public:
    FolderDialogAnswer folderAnswer;
    OpenDialogAnswer openAnswer;
    // Requests are kept in call order, so a test can check the first and second call by index.
    std::vector<FolderDialogRequest> folderRequests;
    std::vector<OpenDialogRequest> openRequests;

    FolderDialogAnswer showFolderDialog(const FolderDialogRequest& request) override
    {
        folderRequests.push_back(request);
        return folderAnswer;
    }
    OpenDialogAnswer showOpenDialog(const OpenDialogRequest& request) override
    {
        openRequests.push_back(request);
        return openAnswer;
    }
};

// Records the argument of each of the dialog's four signals in the order they were raised; an
// empty vector means that signal was never raised.
struct Signals {
    std::vector<std::int32_t> folderCancels;
    std::vector<std::string> folderSelects;
    std::vector<std::int32_t> openCancels;
    std::vector<std::string> openFiles;

    explicit Signals(UniDialog& dialog)
    {
        QObject::connect(&dialog, &UniDialog::FolderCancel, [this](std::int32_t c) { folderCancels.push_back(c); });
        QObject::connect(
            &dialog, &UniDialog::FolderSelect, [this](const std::string& p) { folderSelects.push_back(p); });
        QObject::connect(&dialog, &UniDialog::OpenCancel, [this](std::int32_t c) { openCancels.push_back(c); });
        QObject::connect(&dialog, &UniDialog::OpenFile, [this](const std::string& f) { openFiles.push_back(f); });
    }
};

// Members are built in declaration order: `dialogs` before `dialog`, which holds a reference to
// it, and `dialog` before `raised`, which connects to it. The constructor body then runs
// `InitProperties` on the finished dialog.
class UniDialogTest : public testing::Test {
protected:
    UniDialogTest() { dialog.InitProperties(); }
    ScriptedDialogs dialogs;
    UniDialog dialog { dialogs };
    Signals raised { dialog };
};

TEST_F(UniDialogTest, NewInstanceHasTheDialogDefaults)
{
    // 0x280004 is LongFilenames 0x200000, ExplorerStyle 0x80000 and HideReadOnly 0x4, the three
    // file flags that read -1 below.
    EXPECT_EQ(dialog.FileFlags(), 0x280004);
    // 0x143 holds FolderFileSystemOnly 0x1 but not 0x200, which is why FolderShowNewButton still
    // reads -1.
    EXPECT_EQ(dialog.FolderFlags(), 0x143);
    EXPECT_EQ(dialog.FileFilter(), "All files (*.*)|*.*|");
    EXPECT_EQ(dialog.FileOpenTitle(), "Open file...");
    EXPECT_EQ(dialog.FileSaveTitle(), "Save file...");
    EXPECT_EQ(dialog.FolderMessage(), "Select a file:");
    EXPECT_EQ(dialog.FolderPath(), "");
    // Truth values follow the -1 true, 0 false convention.
    EXPECT_EQ(dialog.LongFilenames(), -1);
    EXPECT_EQ(dialog.ExplorerStyle(), -1);
    EXPECT_EQ(dialog.HideReadOnly(), -1);
    EXPECT_EQ(dialog.MultiSelect(), 0);
    EXPECT_EQ(dialog.FolderFileSystemOnly(), -1);
    EXPECT_EQ(dialog.FolderShowNewButton(), -1);
}

// One row per boolean property: its getter and setter as member pointers, whether its bit lives in
// FolderFlags (`folderWord` true) or FileFlags, and the bit itself.
struct FlagCase {
    const char* name;
    std::int16_t (UniDialog::*get)() const;
    void (UniDialog::*let)(std::int32_t);
    bool folderWord;
    std::int32_t bit;
    // Lets gtest print a case by its name rather than as raw bytes.
    friend void PrintTo(const FlagCase& flag, std::ostream* out) { *out << flag.name; }
};

class FlagProperty : public testing::TestWithParam<FlagCase> { };

TEST_P(FlagProperty, SetsAndClearsOnlyItsOwnBit)
{
    const FlagCase& flag = GetParam();
    // A dialog of its own without `InitProperties`, so both flag words start at 0 and the other
    // word must stay 0 throughout.
    ScriptedDialogs dialogs;
    UniDialog dialog(dialogs);
    auto word = [&] { return flag.folderWord ? dialog.FolderFlags() : dialog.FileFlags(); };
    auto otherWord = [&] { return flag.folderWord ? dialog.FileFlags() : dialog.FolderFlags(); };

    (dialog.*flag.let)(-1);
    // Because the word started at 0, setting true must leave exactly the one bit.
    EXPECT_EQ(word(), flag.bit);
    EXPECT_EQ(otherWord(), 0);
    EXPECT_EQ((dialog.*flag.get)(), -1);

    // A truth value counts only by its low 16 bits.
    (dialog.*flag.let)(0x10000);
    // 0x10000 has zero low bits, so it counts as false and clears the bit set just before.
    EXPECT_EQ(word(), 0);
    EXPECT_EQ((dialog.*flag.get)(), 0);

    (dialog.*flag.let)(1);
    // Any nonzero low part, here 1, counts as true, and the getter still answers -1, not 1.
    EXPECT_EQ((dialog.*flag.get)(), -1);
    // Writing the whole word with every other bit set and this one clear shows that the getter
    // reads only its own bit.
    if (flag.folderWord)
        dialog.setFolderFlags(~flag.bit);
    else
        dialog.setFileFlags(~flag.bit);
    EXPECT_EQ((dialog.*flag.get)(), 0);
}

// The name generator uses each row's name, so each instance is reported under its property.
INSTANTIATE_TEST_SUITE_P(AllFlags, FlagProperty,
    testing::Values(
        FlagCase { "AllowInvalidChars", &UniDialog::AllowInvalidChars, &UniDialog::setAllowInvalidChars, false, 0x100 },
        FlagCase { "CreatePrompt", &UniDialog::CreatePrompt, &UniDialog::setCreatePrompt, false, 0x2000 },
        FlagCase { "ExplorerStyle", &UniDialog::ExplorerStyle, &UniDialog::setExplorerStyle, false, 0x80000 },
        FlagCase {
            "ExtensionDifferent", &UniDialog::ExtensionDifferent, &UniDialog::setExtensionDifferent, false, 0x400 },
        FlagCase { "FileMustExist", &UniDialog::FileMustExist, &UniDialog::setFileMustExist, false, 0x1000 },
        FlagCase { "HelpButton", &UniDialog::HelpButton, &UniDialog::setHelpButton, false, 0x10 },
        FlagCase { "HideReadOnly", &UniDialog::HideReadOnly, &UniDialog::setHideReadOnly, false, 0x4 },
        FlagCase {
            "IgnoreShareErrors", &UniDialog::IgnoreShareErrors, &UniDialog::setIgnoreShareErrors, false, 0x4000 },
        FlagCase { "LongFilenames", &UniDialog::LongFilenames, &UniDialog::setLongFilenames, false, 0x200000 },
        FlagCase { "MultiSelect", &UniDialog::MultiSelect, &UniDialog::setMultiSelect, false, 0x200 },
        FlagCase { "NoChangeDir", &UniDialog::NoChangeDir, &UniDialog::setNoChangeDir, false, 0x8 },
        FlagCase {
            "NoDereferenceLinks", &UniDialog::NoDereferenceLinks, &UniDialog::setNoDereferenceLinks, false, 0x100000 },
        FlagCase { "NoReadOnlyFiles", &UniDialog::NoReadOnlyFiles, &UniDialog::setNoReadOnlyFiles, false, 0x8000 },
        FlagCase { "PathMustExist", &UniDialog::PathMustExist, &UniDialog::setPathMustExist, false, 0x800 },
        FlagCase { "ReadOnly", &UniDialog::ReadOnly, &UniDialog::setReadOnly, false, 0x1 },
        FlagCase {
            "SavePromptOverwrite", &UniDialog::SavePromptOverwrite, &UniDialog::setSavePromptOverwrite, false, 0x2 },
        FlagCase {
            "FolderFileSystemOnly", &UniDialog::FolderFileSystemOnly, &UniDialog::setFolderFileSystemOnly, true, 0x1 },
        FlagCase { "FolderShowEditBox", &UniDialog::FolderShowEditBox, &UniDialog::setFolderShowEditBox, true, 0x10 },
        FlagCase { "FolderShowFiles", &UniDialog::FolderShowFiles, &UniDialog::setFolderShowFiles, true, 0x4000 },
        FlagCase {
            "FolderShowShareable", &UniDialog::FolderShowShareable, &UniDialog::setFolderShowShareable, true, 0x8000 }),
    [](const testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST_F(UniDialogTest, NewFolderButtonIsTheInvertedFlag)
{
    dialog.setFolderShowNewButton(0);
    // 835 is 323 plus 0x200: turning the button off sets the bit, and turning it on clears it
    // again.
    EXPECT_EQ(dialog.FolderFlags(), 835);
    EXPECT_EQ(dialog.FolderShowNewButton(), 0);
    dialog.setFolderShowNewButton(-1);
    EXPECT_EQ(dialog.FolderFlags(), 323);
    EXPECT_EQ(dialog.FolderShowNewButton(), -1);
}

TEST_F(UniDialogTest, FiltersKeepNulForEachBar)
{
    // The setter adds a trailing bar when it is missing and does not double one already there. The
    // custom filter is kept as given.
    dialog.setFileFilter("Text|*.txt");
    EXPECT_EQ(dialog.FileFilter(), "Text|*.txt|");
    dialog.setFileFilter("Text|*.txt|");
    EXPECT_EQ(dialog.FileFilter(), "Text|*.txt|");
    dialog.setFileCustomFilter("Mine|*.m");
    EXPECT_EQ(dialog.FileCustomFilter(), "Mine|*.m");

    std::string file;
    dialog.ShowOpen(file);
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    // The `s` literals keep the embedded NULs. Each bar has become a NUL, including the trailing
    // one.
    EXPECT_EQ(dialogs.openRequests[0].filter, "Text\0*.txt\0"s);
    EXPECT_EQ(dialogs.openRequests[0].customFilter, "Mine\0*.m"s);
}

TEST_F(UniDialogTest, ShowFolderHandsTheDialogItsSettings)
{
    dialog.setFolderMessage("Choose a Path ...");
    dialog.setFolderPath("C:\\kept");
    // With no argument the dialog starts at FolderPath. With an argument, the given folder wins.
    dialog.ShowFolder();
    dialog.ShowFolder("D:\\given");
    ASSERT_EQ(dialogs.folderRequests.size(), 2u);
    EXPECT_EQ(dialogs.folderRequests[0].title, "Choose a Path ...");
    // 323 is the folder word that `InitProperties` left.
    EXPECT_EQ(dialogs.folderRequests[0].flags, 323u);
    EXPECT_EQ(dialogs.folderRequests[0].initialFolder, "C:\\kept");
    EXPECT_EQ(dialogs.folderRequests[1].initialFolder, "D:\\given");
}

TEST_F(UniDialogTest, ShowFolderOutcomes)
{
    struct Case {
        FolderDialogAnswer::Outcome outcome;
        std::string answered;
        std::int16_t result;
        std::string folderPath;
        std::vector<std::string> selects;
        std::vector<std::int32_t> cancels;
    };
    // A chosen path is cut at its first NUL. For NoPath and Cancelled the result is 0, FolderPath
    // keeps its earlier value, and FolderCancel carries 1 or 0.
    const std::vector<Case> cases {
        { FolderDialogAnswer::Outcome::Chosen, "C:\\scan\\here", -1, "C:\\scan\\here", { "C:\\scan\\here" }, {} },
        { FolderDialogAnswer::Outcome::Chosen, "C:\\cut\0rest"s, -1, "C:\\cut", { "C:\\cut" }, {} },
        { FolderDialogAnswer::Outcome::NoPath, "", 0, "C:\\before", {}, { 1 } },
        { FolderDialogAnswer::Outcome::Cancelled, "", 0, "C:\\before", {}, { 0 } },
    };
    for (const Case& c : cases) {
        // A fresh dialog and recorder for each case, so the signal lists hold only this case's
        // signals.
        ScriptedDialogs dialogs;
        UniDialog dialog(dialogs);
        Signals raised(dialog);
        dialog.setFolderPath("C:\\before");
        dialogs.folderAnswer = { c.outcome, c.answered };
        EXPECT_EQ(dialog.ShowFolder(), c.result);
        EXPECT_EQ(dialog.FolderPath(), c.folderPath);
        EXPECT_EQ(raised.folderSelects, c.selects);
        EXPECT_EQ(raised.folderCancels, c.cancels);
    }
}

TEST_F(UniDialogTest, ShowOpenHandsTheDialogItsRecord)
{
    dialog.setFileOpenTitle("Pick");
    dialog.setFileDefaultExtension("txt");
    dialog.setFileInitialDirectory("C:\\docs");
    dialog.setMultiSelect(-1);
    std::string file = "start.txt";
    dialog.ShowOpen(file);
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    const OpenDialogRequest& request = dialogs.openRequests[0];
    EXPECT_EQ(request.title, "Pick");
    // The default file word 0x280004 plus MultiSelect's 0x200.
    EXPECT_EQ(request.flags, 0x280204u);
    EXPECT_EQ(request.defaultExtension, "txt");
    EXPECT_EQ(request.initialDirectory, "C:\\docs");
    // The caller's file argument is what the dialog opens with.
    EXPECT_EQ(request.fileName, "start.txt");
}

TEST_F(UniDialogTest, ShowOpenSplitsTheReturnedBuffer)
{
    struct Case {
        const char* what;
        std::string buffer;
        std::string fileName;
        std::vector<std::string> opened;
    };
    // A single path ends in two NULs. In a multiple selection, a folder comes first and its names
    // follow; each name is joined to the folder with one backslash, which is not doubled after a
    // root. The file names are joined with bars, and each one is raised as OpenFile. A buffer that
    // is only the final pair leaves both the argument and fileName at "previous", yet the result
    // is still -1.
    const std::vector<Case> cases {
        { "one file", "C:\\d\\a.txt\0\0"s, "C:\\d\\a.txt", { "C:\\d\\a.txt" } },
        { "a multiple selection", "C:\\d\0a.txt\0b.txt\0\0"s, "C:\\d\\a.txt|C:\\d\\b.txt",
            { "C:\\d\\a.txt", "C:\\d\\b.txt" } },
        { "a selection in a root", "C:\\\0a.txt\0b.txt\0\0"s, "C:\\a.txt|C:\\b.txt", { "C:\\a.txt", "C:\\b.txt" } },
        { "a path followed by its own name", "C:\\d\\a.txt\0a.txt\0\0"s, "C:\\d\\a.txt", { "C:\\d\\a.txt" } },
        { "nothing but the final pair", "\0\0"s, "previous", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        UniDialog dialog(dialogs);
        Signals raised(dialog);
        dialog.setfileName("previous");
        // The answer is accepted, error 0, with the buffer as the dialog returns it.
        dialogs.openAnswer = { true, 0, c.buffer };
        std::string file = "previous";
        EXPECT_EQ(dialog.ShowOpen(file), -1);
        EXPECT_EQ(file, c.fileName);
        // The fileName property mirrors what was written back into the argument.
        EXPECT_EQ(dialog.fileName(), c.fileName);
        EXPECT_EQ(raised.openFiles, c.opened);
        EXPECT_TRUE(raised.openCancels.empty());
    }
}

TEST_F(UniDialogTest, CancelledOpenReportsTheDialogError)
{
    dialog.setfileName("kept");
    // A refused answer carrying an error code. The code is passed through unchanged in OpenCancel.
    dialogs.openAnswer = { false, 0x3002, {} };
    std::string file = "given";
    EXPECT_EQ(dialog.ShowOpen(file), 0);
    // On cancel, neither the argument nor the fileName property is touched.
    EXPECT_EQ(file, "given");
    EXPECT_EQ(dialog.fileName(), "kept");
    EXPECT_EQ(raised.openCancels, std::vector<std::int32_t> { 0x3002 });
    EXPECT_TRUE(raised.openFiles.empty());
}

TEST_F(UniDialogTest, PropertiesSurviveSaveAndLoad)
{
    dialog.setFolderShowNewButton(0);
    dialog.setFolderMessage("Choose a Path ...");
    dialog.setFileCustomFilter("Mine|*.m");
    dialog.setFileDefaultExtension("txt");
    // FolderPath and FileInitialDirectory are not written to the bag, so the loaded dialog reads
    // them as empty.
    dialog.setFolderPath("C:\\not\\stored");
    dialog.setFileInitialDirectory("C:\\not\\stored");

    QVariantMap bag;
    dialog.WriteProperties(bag);
    // Texts are stored two bytes per character, low byte first.
    EXPECT_EQ(bag.value("FileDefaultExtension").toByteArray(), QByteArray("t\0x\0t\0", 6));
    // The flag words are stored as plain integers.
    EXPECT_EQ(bag.value("FolderFlags").toInt(), 835);

    ScriptedDialogs otherDialogs;
    UniDialog loaded(otherDialogs);
    // `loaded` never ran `InitProperties`, so every value it shows comes from the bag.
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.FileFlags(), dialog.FileFlags());
    EXPECT_EQ(loaded.FolderFlags(), 835);
    EXPECT_EQ(loaded.FolderMessage(), "Choose a Path ...");
    // The filter and titles were never changed, so the defaults that `InitProperties` gave them
    // were written and come back.
    EXPECT_EQ(loaded.FileFilter(), "All files (*.*)|*.*|");
    EXPECT_EQ(loaded.FileCustomFilter(), "Mine|*.m");
    EXPECT_EQ(loaded.FileDefaultExtension(), "txt");
    EXPECT_EQ(loaded.FileOpenTitle(), "Open file...");
    EXPECT_EQ(loaded.FileSaveTitle(), "Save file...");
    EXPECT_EQ(loaded.FolderPath(), "");
    EXPECT_EQ(loaded.FileInitialDirectory(), "");
}

TEST_F(UniDialogTest, LoadingAnEmptyBagGivesStoredDefaults)
{
    ScriptedDialogs otherDialogs;
    UniDialog loaded(otherDialogs);
    loaded.ReadProperties({});
    // 2621444 is 0x280004. Both words fall back to the `InitProperties` defaults, while missing
    // texts come back empty rather than as the default texts.
    EXPECT_EQ(loaded.FileFlags(), 2621444);
    EXPECT_EQ(loaded.FolderFlags(), 323);
    EXPECT_EQ(loaded.FileFilter(), "");
    EXPECT_EQ(loaded.FolderMessage(), "");
}

TEST_F(UniDialogTest, NonAsciiTextsRoundTrip)
{
    dialog.setFolderMessage("Wähle \xCE\x94");
    QVariantMap bag;
    dialog.WriteProperties(bag);
    // "Wähle Δ" is seven UTF-16 units, two bytes each, so 14 bytes.
    EXPECT_EQ(bag.value("FolderMessage").toByteArray().size(), 14);
    UniDialog loaded(dialogs);
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.FolderMessage(), "Wähle \xCE\x94");
}

TEST_F(UniDialogTest, KeepsItsSizeWhenResized)
{
    dialog.resize(200, 100);
    // Resizing is ignored, and the control stays 32 by 32.
    EXPECT_EQ(dialog.size(), QSize(32, 32));
}

} // namespace
