// Processes from /proc; stopping, continuing and ending them through process descriptors.
#include "platform/Processes.h"

#include "platform/ProcText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

    // After this the processes that ignored the request are killed, and after as long
    // again the wait gives up on processes that the kernel still holds.
    constexpr auto KillWait = std::chrono::milliseconds(1000);
    // How long a stop or continue may take to show in the process's state.
    constexpr auto StateWait = std::chrono::milliseconds(1000);

    std::optional<std::int32_t>& scopeRoot()
    {
        static std::optional<std::int32_t> root;
        return root;
    }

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

    std::optional<ProcStat> readStat(std::int32_t id)
    {
        const auto text = readSmallFile(procPath(id, "stat"));
        return text ? ParseProcStat(*text) : std::nullopt;
    }

    bool inScope(std::int32_t id, const ProcStat& stat)
    {
        const auto& root = scopeRoot();
        return !root || id == *root || stat.parentId == *root;
    }

    std::optional<struct stat> statOf(const std::string& path)
    {
        struct stat info { };
        if (::stat(path.c_str(), &info) != 0)
            return std::nullopt;
        return info;
    }

    FileIdentity identityOf(const struct stat& info)
    {
        return { static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino) };
    }

    std::string readLink(const std::string& path)
    {
        std::string target(4096, '\0');
        for (;;) {
            const auto length = ::readlink(path.c_str(), target.data(), target.size());
            if (length <= 0)
                return {};
            if (static_cast<std::size_t>(length) < target.size()) {
                target.resize(static_cast<std::size_t>(length));
                return target;
            }
            target.resize(target.size() * 2);
        }
    }

    std::optional<ProcessModule> moduleOf(const std::string& line)
    {
        auto mapping = ParseProcMapping(line);
        if (!mapping)
            return std::nullopt;
        ProcessModule module;
        module.file = { static_cast<std::uint64_t>(makedev(mapping->deviceMajor, mapping->deviceMinor)), mapping->inode };
        module.executable = mapping->executable;
        module.path = std::move(mapping->path);
        // Some file systems show a device in the maps other than the one stat gives
        // (subvolumes); the file's own identity wins when the path still names it.
        if (const auto named = statOf(module.path); named && named->st_ino == mapping->inode)
            module.file = identityOf(*named);
        return module;
    }

    // Every file mapping of the process, in the order of the maps; nullopt when they
    // cannot be read, or hold no file (a kernel thread).
    std::optional<std::vector<ProcessModule>> mappings(std::int32_t id)
    {
        std::vector<ProcessModule> modules;
        std::ifstream maps(procPath(id, "maps"));
        std::string line;
        while (std::getline(maps, line)) {
            if (auto module = moduleOf(line))
                modules.push_back(std::move(*module));
        }
        if (modules.empty())
            return std::nullopt;
        return modules;
    }

    ScopedDescriptor openProcessDescriptor(std::int32_t id)
    {
        return ScopedDescriptor(static_cast<int>(::syscall(SYS_pidfd_open, id, 0)));
    }

    [[nodiscard]] bool signalProcess(int descriptor, int signal)
    {
        return ::syscall(SYS_pidfd_send_signal, descriptor, signal, nullptr, 0) == 0;
    }

    // A descriptor of the listed process, or why there is none.
    struct Listed {
        ScopedDescriptor descriptor;
        StateChange::Outcome refusal = StateChange::Outcome::Gone;
    };
    Listed openListed(const ProcessEntry& process)
    {
        if (process.id == ::getpid())
            return { ScopedDescriptor(), StateChange::Outcome::Refused };
        auto descriptor = openProcessDescriptor(process.id);
        if (!descriptor)
            return {};
        // The descriptor holds the process that has the id now; only its start time
        // tells whether that is still the process of the snapshot.
        const auto now = readStat(process.id);
        if (!now || now->startTime != process.startTime)
            return {};
        if (!inScope(process.id, *now))
            return { ScopedDescriptor(), StateChange::Outcome::Refused };
        return { std::move(descriptor), StateChange::Outcome::Done };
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

    // Sends the signal and reads the state back once it shows the change (or the wait
    // is over: a process in disk wait stops only when the wait ends).
    StateChange changeState(const ProcessEntry& process, int signal, bool stopped)
    {
        const auto listed = openListed(process);
        if (!listed.descriptor)
            return { listed.refusal, '?' };
        const bool sent = signalProcess(listed.descriptor.get(), signal);
        StateChange change { StateChange::Outcome::Gone, '?' };
        const auto deadline = std::chrono::steady_clock::now() + StateWait;
        while (sent) {
            const auto now = readStat(process.id);
            if (!now || now->startTime != process.startTime)
                break;
            change = { StateChange::Outcome::Done, now->state };
            if (IsStoppedState(now->state) == stopped || now->state == 'Z'
                || std::chrono::steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return change;
    }

} // namespace

std::optional<std::int32_t> SetProcessScope(std::optional<std::int32_t> rootId)
{
    return std::exchange(scopeRoot(), rootId);
}

std::vector<ProcessEntry> ProcessSnapshot(const std::function<void()>& betweenProcesses)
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
        if (!stat || !inScope(process.id, *stat))
            continue; // ended meanwhile, or not ours to see
        process.parentId = stat->parentId;
        process.startTime = stat->startTime;
        process.state = stat->state;
        process.kernelThread = IsKernelThread(*stat);
        const auto exe = procPath(process.id, "exe");
        process.executablePath = readLink(exe);
        // The link of a deleted executable still leads to the file itself.
        if (const auto running = statOf(exe)) {
            process.executable = identityOf(*running);
            process.executableSize = static_cast<std::uint64_t>(running->st_size);
            process.executableDeleted = running->st_nlink == 0;
        }
        constexpr std::string_view Deleted = " (deleted)";
        if (process.executableDeleted && process.executablePath.ends_with(Deleted))
            process.executablePath.resize(process.executablePath.size() - Deleted.size());
        const auto slash = process.executablePath.rfind('/');
        process.name = process.executablePath.empty() ? stat->shortName : process.executablePath.substr(slash + 1);
        processes.push_back(std::move(process));
        if (betweenProcesses)
            betweenProcesses();
    }
    std::sort(processes.begin(), processes.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return processes;
}

std::vector<ThreadEntry> ProcessThreads(std::int32_t id)
{
    std::vector<ThreadEntry> threads;
    const auto stat = readStat(id);
    if (!stat || !inScope(id, *stat))
        return threads;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(procPath(id, "task"), ec), end; !ec && it != end; it.increment(ec)) {
        std::int32_t thread = 0;
        const std::string name = it->path().filename().string();
        const auto [stop, error] = std::from_chars(name.data(), name.data() + name.size(), thread);
        if (error == std::errc() && stop == name.data() + name.size())
            threads.push_back({ thread, id });
    }
    std::sort(threads.begin(), threads.end(), [](const auto& a, const auto& b) { return a.threadId < b.threadId; });
    return threads;
}

std::vector<ProcessModule> ProcessModules(std::int32_t id)
{
    std::vector<ProcessModule> modules;
    for (auto& module : mappings(id).value_or(std::vector<ProcessModule>())) {
        const auto known = std::find_if(
            modules.begin(), modules.end(), [&](const ProcessModule& each) { return each.file == module.file; });
        if (known == modules.end())
            modules.push_back(std::move(module));
        else
            known->executable = known->executable || module.executable;
    }
    return modules;
}

std::vector<ProcessModule> ExecutableModules(const ProcessEntry& process)
{
    auto mapped = mappings(process.id);
    // The maps just read were the listed process's only if it still holds the id.
    const auto now = readStat(process.id);
    if (!process.executable || !mapped || !now || now->startTime != process.startTime)
        return {};
    std::vector<ProcessModule> modules { { process.executablePath, *process.executable, true } };
    for (auto& module : *mapped) {
        if (module.executable
            && std::none_of(modules.begin(), modules.end(), [&](const auto& each) { return each.file == module.file; }))
            modules.push_back(std::move(module));
    }
    return modules;
}

ScopedDescriptor OpenProcessExecutable(const ProcessEntry& process)
{
    ScopedDescriptor file(::open(procPath(process.id, "exe").c_str(), O_RDONLY | O_CLOEXEC));
    if (!file)
        return {};
    // Opened while the listed process held the id: the file is its executable.
    const auto now = readStat(process.id);
    if (!now || now->startTime != process.startTime)
        return {};
    return file;
}

StateChange PauseProcess(const ProcessEntry& process) { return changeState(process, SIGSTOP, true); }

StateChange ResumeProcess(const ProcessEntry& process) { return changeState(process, SIGCONT, false); }

EndOutcome EndProcess(const ProcessEntry& process, std::chrono::milliseconds grace)
{
    if (EndProcesses({ process }, grace) == 1)
        return EndOutcome::Ended;
    const auto listed = openListed(process);
    if (!listed.descriptor)
        return listed.refusal == StateChange::Outcome::Refused ? EndOutcome::Refused : EndOutcome::Gone;
    return EndOutcome::NotEnded;
}

std::size_t EndProcesses(const std::vector<ProcessEntry>& processes, std::chrono::milliseconds grace)
{
    std::vector<ScopedDescriptor> owned;
    std::vector<pollfd> descriptors;
    for (const auto& process : processes) {
        auto descriptor = openListed(process).descriptor;
        if (!descriptor || !signalProcess(descriptor.get(), SIGTERM))
            continue;
        // A stopped process hears the request only once it runs again; one that does not
        // hear it is still ended by the kill after the grace.
        (void)signalProcess(descriptor.get(), SIGCONT);
        descriptors.push_back({ descriptor.get(), POLLIN, 0 });
        owned.push_back(std::move(descriptor));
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
    for (const auto& entry : descriptors)
        ended += (entry.revents & POLLIN) ? 1 : 0;
    return ended;
}

} // namespace platform
