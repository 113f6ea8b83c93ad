// The working folder: where it is made, who may enter it, the names it hands out, and
// that it goes when the process that made it exits. The folder belongs to the process,
// so each case runs in a child of its own and the test program itself never makes one.
#include "platform/WorkingFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <system_error>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What a child saw of its working folder.
struct Seen {
    fs::path folder; // empty when no folder was made
    unsigned mode = 0;
    bool namesDiffer = false;
    std::string error; // why no folder was made
};

// A child that runs the step, which reports by writing to the descriptor it is given and
// never returns; the child's id, and what it reported once it closed its report.
std::pair<pid_t, std::string> forkReporting(const std::function<void(int report)>& step)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        step(pipe[1]);
        std::exit(0);
    }
    ::close(pipe[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    return { child, text };
}

// Runs the child with the environment given (an empty value unsets the variable), lets it
// make its folder and two names, reports them through a pipe, and exits normally.
Seen inChild(const std::string& runtime, const std::string& temporary)
{
    const auto [child, text] = forkReporting([&](int pipe) {
        const auto set = [](const char* name, const std::string& value) {
            value.empty() ? ::unsetenv(name) : ::setenv(name, value.c_str(), 1);
        };
        set("XDG_RUNTIME_DIR", runtime);
        set("TMPDIR", temporary);
        const auto first = platform::NewWorkingFile("page.vbs");
        const auto second = platform::NewWorkingFile("page.vbs");
        std::string report = "!";
        report += first.error.message();
        if (!first.path.empty())
            report += " but a path was named";
        if (!first.error && !platform::OpenWorkingFolder()) {
            const fs::path folder = fs::path(first.path).parent_path();
            struct stat info { };
            ::stat(folder.c_str(), &info);
            report = folder.string() + "\n" + std::to_string(info.st_mode & 07777) + "\n"
                + (first.path != second.path && second.path.starts_with(folder.string()) ? "1" : "0");
        }
        (void)!::write(pipe, report.data(), report.size());
        std::exit(0);
    });
    ::waitpid(child, nullptr, 0);

    Seen seen;
    if (text.starts_with('!')) {
        seen.error = text.substr(1);
        return seen;
    }
    const auto first = text.find('\n');
    const auto second = text.find('\n', first + 1);
    seen.folder = text.substr(0, first);
    seen.mode = static_cast<unsigned>(std::stoul(text.substr(first + 1, second - first - 1)));
    seen.namesDiffer = text.substr(second + 1) == "1";
    return seen;
}

TEST(WorkingFolder, IsPrivateHandsOutFreshNamesAndGoesAtExit)
{
    ovtest::TempFolder sandbox;
    const std::string runtime = sandbox.makeFolder("run").string();
    fs::permissions(runtime, fs::perms::owner_all);
    const std::string shared = sandbox.makeFolder("shared").string();
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
            | fs::perms::others_read | fs::perms::others_exec);
    const std::string linked = (sandbox.path() / "linked").string();
    fs::create_directory_symlink(runtime, linked);
    const std::string temporary = sandbox.makeFolder("tmp").string();
    const std::string notAFolder = sandbox.write("file", "x").string();
    const std::string missing = (sandbox.path() / "missing").string();
    const std::string openToAll = sandbox.makeFolder("open").string();
    fs::permissions(openToAll, fs::perms::all);
    const std::string sticky = sandbox.makeFolder("sticky").string();
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    const std::string temporaryLink = (sandbox.path() / "tmp-link").string();
    fs::create_directory_symlink(temporary, temporaryLink);
    struct Case {
        const char* what;
        std::string runtime;
        std::string temporary;
        std::string expectedParent;
    };
    const Case cases[] = {
        { "runtime folder named", runtime, temporary, runtime },
        { "runtime folder not named", "", temporary, temporary },
        { "runtime folder given as a relative path", "run", temporary, temporary },
        { "runtime folder that cannot take it", notAFolder, temporary, temporary },
        { "runtime folder others may enter", shared, temporary, temporary },
        { "runtime folder reached through a link", linked, temporary, temporary },
        { "temporary folder missing", "", missing, "/tmp" },
        { "neither folder usable", notAFolder, notAFolder, "/tmp" },
        // Where others may write, they could rename the folder and put one of theirs in its place.
        { "temporary folder others may write to", "", openToAll, "/tmp" },
        { "temporary folder reached through a link", "", temporaryLink, "/tmp" },
        { "sticky temporary folder", "", sticky, sticky },
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Only root can give a folder away.
    if (::geteuid() == 0) {
        const std::string othersOwn = sandbox.makeFolder("others").string();
        fs::permissions(othersOwn, fs::perms::owner_all);
        ASSERT_EQ(::chown(othersOwn.c_str(), 65534, 65534), 0);
        all.push_back({ "runtime folder another user owns", othersOwn, temporary, temporary });
        all.push_back({ "temporary folder another user owns", "", othersOwn, "/tmp" });
    }
    for (const Case& c : all) {
        const Seen seen = inChild(c.runtime, c.temporary);
        ASSERT_FALSE(seen.folder.empty()) << c.what << ": " << seen.error;
        EXPECT_EQ(seen.folder.parent_path(), fs::path(c.expectedParent)) << c.what;
        EXPECT_EQ(seen.mode, 0700u) << c.what;
        EXPECT_TRUE(seen.namesDiffer) << c.what;
        EXPECT_FALSE(fs::exists(seen.folder)) << c.what << ": the folder outlived its process";
    }
}

// A child that makes its working folder below the runtime folder given and then waits to
// be ended; its folder's path is returned beside its id.
std::pair<pid_t, fs::path> childHoldingAFolder(const std::string& runtime)
{
    const auto [child, folder] = forkReporting([&](int report) {
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        const std::string made = fs::path(platform::NewWorkingFile("x").path).parent_path().string();
        (void)!::write(report, made.data(), made.size());
        ::close(report);
        for (;;)
            ::pause();
    });
    return { child, folder };
}

void end(pid_t child)
{
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// A run killed before it could remove its working folder leaves it behind; the next start
// beside it removes it. The folder of a run still going stays, as do one whose process is
// still setting it up (its lock file not yet written) and one of another user.
TEST(WorkingFolder, AStartRemovesTheFoldersOfRunsThatEnded)
{
    ovtest::TempFolder sandbox;
    const std::string runtime = sandbox.makeFolder("run").string();
    fs::permissions(runtime, fs::perms::owner_all);
    const auto [live, liveFolder] = childHoldingAFolder(runtime);
    const auto [killed, killedFolder] = childHoldingAFolder(runtime);
    end(killed);
    ASSERT_TRUE(fs::is_directory(killedFolder));
    ASSERT_TRUE(fs::exists(killedFolder / platform::WorkingFolderLockName));
    const fs::path settingUp = sandbox.makeFolder("run/orvalis-making");
    sandbox.write("run/orvalis-making/" + std::string(platform::WorkingFolderLockName), "");
    std::vector<fs::path> kept { liveFolder, settingUp };
    if (::geteuid() == 0) {
        const fs::path othersOwn = sandbox.makeFolder("run/orvalis-others");
        sandbox.write("run/orvalis-others/" + std::string(platform::WorkingFolderLockName), "1");
        ASSERT_EQ(::chown(othersOwn.c_str(), 65534, 65534), 0);
        kept.push_back(othersOwn);
    }

    const Seen next = inChild(runtime, "");

    EXPECT_EQ(next.folder.parent_path(), fs::path(runtime));
    EXPECT_FALSE(fs::exists(killedFolder)) << "the killed run's folder was left";
    for (const auto& folder : kept)
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    end(live);
}

// A child forked from the program without a program of its own runs the exit handlers
// too; it works in a folder of its own, and its exit must not take the folder from the
// process still using it.
TEST(WorkingFolder, AForkedChildNeitherSharesNorRemovesItsParentsFolder)
{
    const pid_t owner = ::fork();
    if (owner == 0) {
        const auto file = platform::NewWorkingFile("ico.tmp");
        const fs::path folder = fs::path(file.path).parent_path();
        const pid_t child = ::fork();
        if (child == 0) {
            const auto own = platform::NewWorkingFile("ico.tmp");
            std::exit(!own.error && fs::path(own.path).parent_path() != folder ? 0 : 1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        const bool childApart = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        const bool kept = fs::is_directory(folder);
        platform::RemoveWorkingFolder();
        ::_exit(!file.error && childApart && kept && !fs::exists(folder) ? 0 : 1);
    }
    int status = -1;
    ::waitpid(owner, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
