// Our action in Thunar's shared list: put in, replaced and taken out by its id, with the
// user's other actions kept as they were written.
#include "platform/desktop/ThunarActions.h"

#include "platform/XdgFolders.h"
#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

namespace Thunar = platform::ThunarActions;

const platform::FileManagerAction Action { "orvalis-scan-with", "Scan With Orvalis", "/opt/a&b/OrvalisScanWith" };

// The user's own action, with its odd spacing and a comment, exactly as they left it.
const std::string UserAction = "<action>\n  <name>Open &amp; <![CDATA[x]]></name>\n  <unique-id>1-1</unique-id>"
                               "<command>echo %f</command><!-- mine -->\n</action>\n";
// The list as the writer puts it: only the declaration is written its own way.
const std::string Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const std::string UserList = Declaration + "<actions>\n" + UserAction + "</actions>\n";

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(ThunarActions, OursGoesInOnceAndTheUsersStaysAsWritten)
{
    const auto with = Thunar::WithAction(UserList, Action);
    ASSERT_TRUE(with);
    EXPECT_NE(with->find(UserAction), std::string::npos);
    EXPECT_EQ(count(*with, "<unique-id>orvalis-scan-with</unique-id>"), 1u);
    // The command is XML text: its '&' is escaped, the path is one shell word.
    EXPECT_NE(with->find("<command>'/opt/a&amp;b/OrvalisScanWith' %F</command>"), std::string::npos);
    EXPECT_EQ(Thunar::WithAction(*with, Action), with);
    EXPECT_EQ(Thunar::WithoutAction(*with, Action.id), UserList);
}

TEST(ThunarActions, AnOlderCopyOfOursIsReplaced)
{
    const std::string old = "<actions>\n<action><unique-id> orvalis-scan-with </unique-id><command>old</command>"
                            "</action>\n"
        + UserAction + "</actions>";
    const auto with = Thunar::WithAction(old, Action);
    ASSERT_TRUE(with);
    EXPECT_EQ(with->find("old"), std::string::npos);
    EXPECT_EQ(count(*with, "orvalis-scan-with"), 1u);
    EXPECT_NE(with->find(UserAction), std::string::npos);
}

TEST(ThunarActions, AnEmptyListTakesOurs)
{
    const auto with = Thunar::WithAction("<actions/>", Action);
    ASSERT_TRUE(with);
    EXPECT_TRUE(Thunar::IsActionList(*with));
    EXPECT_EQ(Thunar::WithoutAction(*with, Action.id), Declaration + "<actions/>\n");
}

TEST(ThunarActions, WhatIsNoActionListIsLeftAlone)
{
    for (const std::string& text : { std::string("<actions><action></actions>"), std::string("<other/>"),
             std::string("not xml"), std::string("<actions>\xff</actions>"), std::string() }) {
        EXPECT_FALSE(Thunar::WithAction(text, Action)) << text;
        EXPECT_FALSE(Thunar::WithoutAction(text, Action.id)) << text;
    }
}

std::string read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ThunarActions, AUserWithoutAListStartsFromTheSystemOne)
{
    ovtest::TempFolder system;
    system.write("Thunar/uca.xml", UserList);
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString("relative:" + system.path().string()));
    const auto list = platform::XdgConfigHome() / "Thunar" / "uca.xml";
    std::filesystem::remove(list);

    ASSERT_TRUE(Thunar::Install(Action));
    const std::string installed = read(list);
    EXPECT_NE(installed.find(UserAction), std::string::npos);
    EXPECT_NE(installed.find("orvalis-scan-with"), std::string::npos);
    EXPECT_EQ(read(system.path() / "Thunar" / "uca.xml"), UserList);
    ASSERT_TRUE(Thunar::Remove(Action.id));
    EXPECT_EQ(read(list), UserList);

    std::filesystem::remove(list);
    qputenv("XDG_CONFIG_DIRS", saved);
}

// A link in place of the list may lead anywhere; the file it names is never written.
TEST(ThunarActions, AListThatIsALinkIsRefusedAndTheFileItNamesKeepsItsBytes)
{
    ovtest::TempFolder dotfiles;
    dotfiles.write("uca.xml", UserList);
    const auto list = platform::XdgConfigHome() / "Thunar" / "uca.xml";
    std::filesystem::remove(list);
    std::filesystem::create_directories(list.parent_path());
    const auto kept = dotfiles.path() / "uca.xml";
    std::filesystem::create_symlink(kept, list);

    EXPECT_FALSE(Thunar::Install(Action));
    ASSERT_TRUE(std::filesystem::is_symlink(list));
    EXPECT_EQ(std::filesystem::read_symlink(list), kept);
    EXPECT_EQ(read(kept), UserList);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(list.parent_path()), {}), 1);

    std::filesystem::remove(list);
}

} // namespace
