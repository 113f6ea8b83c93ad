// Processes from /proc; ending them through process descriptors.
#include "platform/Processes.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <csignal>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {

namespace {

    // After this the processes that ignored the request are killed, and after as long
    // again the wait gives up on processes that the kernel still holds.
    constexpr auto KillWait = std::chrono::milliseconds(1000);

    std::string procPath(std::int32_t id, const char* entry) { return "/proc/" + std::to_string(id) + "/" + entry; }

    std::optional<std::string> readSmallFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    struct StatFields {
        std::string shortName;
        std::int32_t parentId = 0;
        std::uint64_t startTime = 0;
    };

    // The short name stands in parentheses and may itself hold ")" or blanks, so the
    // fields are counted from the last ")".
    std::optional<StatFields> readStat(std::int32_t id)
    {
        const auto text = readSmallFile(procPath(id, "stat"));
        if (!text)
            return std::nullopt;
        const auto open = text->find('(');
        const auto close = text->rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            return std::nullopt;
        StatFields fields;
        fields.shortName = text->substr(open + 1, close - open - 1);
        std::istringstream rest(text->substr(close + 1));
        std::string field;
        // Fields 3 (state) to 22 (start time); the parent is field 4.
        for (int number = 3; number <= 22 && rest >> field; ++number) {
            if (number == 4)
                fields.parentId = static_cast<std::int32_t>(std::strtol(field.c_str(), nullptr, 10));
            if (number == 22) {
                fields.startTime = std::strtoull(field.c_str(), nullptr, 10);
                return fields;
            }
        }
        return std::nullopt;
    }

    std::optional<FileIdentity> identityOfLinuxPath(const std::string& path)
    {
        struct stat info { };
        if (::stat(path.c_str(), &info) != 0)
            return std::nullopt;
        return FileIdentity { static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino) };
    }

    std::string readLink(const std::string& path)
    {
        std::string target(4096, '\0');
        const auto length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return {};
        target.resize(static_cast<std::size_t>(length));
        return target;
    }

    // One line of the maps: "start-end perms offset major:minor inode   path".
    std::optional<ProcessModule> moduleOf(const std::string& line)
    {
        std::istringstream fields(line);
        std::string range, perms, offset, device;
        std::uint64_t inode = 0;
        if (!(fields >> range >> perms >> offset >> device >> inode) || inode == 0 || perms.size() < 3)
            return std::nullopt;
        const auto colon = device.find(':');
        if (colon == std::string::npos)
            return std::nullopt;
        ProcessModule module;
        std::getline(fields >> std::ws, module.path);
        module.executable = perms[2] == 'x';
        const auto major = static_cast<unsigned>(std::strtoul(device.substr(0, colon).c_str(), nullptr, 16));
        const auto minor = static_cast<unsigned>(std::strtoul(device.substr(colon + 1).c_str(), nullptr, 16));
        module.file = { static_cast<std::uint64_t>(makedev(major, minor)), inode };
        // Some file systems show a device in the maps other than the one stat gives
        // (subvolumes); the file's own identity wins when the path still names it.
        if (const auto named = identityOfLinuxPath(module.path); named && named->inode == inode)
            module.file = *named;
        return module;
    }

    int openProcessDescriptor(std::int32_t id) { return static_cast<int>(::syscall(SYS_pidfd_open, id, 0)); }

    bool signalProcess(int descriptor, int signal)
    {
        return ::syscall(SYS_pidfd_send_signal, descriptor, signal, nullptr, 0) == 0;
    }

    // Waits until every descriptor reports its process gone (or an error) or the time is up.
    void waitForEnds(std::vector<pollfd>& descriptors, std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            std::vector<pollfd*> open;
            for (auto& entry : descriptors) {
                if (entry.revents == 0)
                    open.push_back(&entry);
            }
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (open.empty() || left.count() <= 0)
                return;
            std::vector<pollfd> round;
            for (const pollfd* entry : open)
                round.push_back({ entry->fd, POLLIN, 0 });
            if (::poll(round.data(), round.size(), static_cast<int>(left.count())) < 0 && errno != EINTR)
                return;
            for (std::size_t i = 0; i < round.size(); ++i)
                open[i]->revents = round[i].revents;
        }
    }

} // namespace

std::vector<ProcessEntry> ProcessSnapshot()
{
    std::vector<ProcessEntry> processes;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        ProcessEntry process;
        process.id = static_cast<std::int32_t>(std::strtol(name.c_str(), nullptr, 10));
        const auto stat = readStat(process.id);
        if (!stat)
            continue; // ended meanwhile
        process.parentId = stat->parentId;
        process.startTime = stat->startTime;
        process.executablePath = readLink(procPath(process.id, "exe"));
        // The link of a deleted executable still leads to the file itself.
        process.executable = identityOfLinuxPath(procPath(process.id, "exe"));
        constexpr std::string_view Deleted = " (deleted)";
        std::string_view path = process.executablePath;
        if (path.ends_with(Deleted))
            path.remove_suffix(Deleted.size());
        const auto slash = path.rfind('/');
        process.name = path.empty() ? stat->shortName : std::string(path.substr(slash + 1));
        processes.push_back(std::move(process));
    }
    return processes;
}

std::vector<ProcessModule> ProcessModules(std::int32_t id)
{
    std::vector<ProcessModule> modules;
    std::ifstream maps(procPath(id, "maps"));
    std::string line;
    while (std::getline(maps, line)) {
        auto module = moduleOf(line);
        if (!module)
            continue;
        const auto known = std::find_if(
            modules.begin(), modules.end(), [&](const ProcessModule& each) { return each.file == module->file; });
        if (known == modules.end())
            modules.push_back(std::move(*module));
        else
            known->executable = known->executable || module->executable;
    }
    return modules;
}

std::size_t EndProcesses(const std::vector<ProcessEntry>& processes, std::chrono::milliseconds grace)
{
    std::vector<pollfd> descriptors;
    for (const auto& process : processes) {
        const int descriptor = openProcessDescriptor(process.id);
        if (descriptor < 0)
            continue;
        // The descriptor holds the process that has the id now; only its start time
        // tells whether that is still the process of the snapshot.
        const auto now = readStat(process.id);
        if (!now || now->startTime != process.startTime || !signalProcess(descriptor, SIGTERM)) {
            ::close(descriptor);
            continue;
        }
        descriptors.push_back({ descriptor, POLLIN, 0 });
    }
    waitForEnds(descriptors, grace);
    bool killed = false;
    for (const auto& entry : descriptors) {
        if (!(entry.revents & POLLIN))
            killed = signalProcess(entry.fd, SIGKILL) || killed;
    }
    if (killed)
        waitForEnds(descriptors, KillWait);
    std::size_t ended = 0;
    for (const auto& entry : descriptors) {
        ended += (entry.revents & POLLIN) ? 1 : 0;
        ::close(entry.fd);
    }
    return ended;
}

} // namespace platform
