/*
 * Starts the scanner as a forked child whose output and error streams go into two anonymous
 * in-memory files, then collects its exit status, peak resident memory and both streams. The
 * constructor builds every string and pointer array before the fork, so the child only redirects,
 * changes folder, sets its limit and calls execve. endsWithin reaps the child by polling and keeps
 * the status in m_status, which finish falls back on because a reaped child cannot be waited for
 * again. Both finish and a successful endsWithin set m_id to -1, so the destructor neither kills
 * nor waits.
 */
#include "tests/engine/cli/ScannerProcess.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace clitest {

namespace {

    // Reads with pread from offset 0 rather than read, so the file offset the child shares through
    // dup2 stays where the child left it and its later writes still append; it stops at end of
    // file or on an error and returns what it has.
    std::string contentOf(int fd)
    {
        std::string text;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
            if (got <= 0)
                return text;
            text.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
    }

} // namespace

ScannerProcess::ScannerProcess(const ScannerLaunch& launch)
    : m_output(::memfd_create("scanner-output", MFD_CLOEXEC))
    , m_errors(::memfd_create("scanner-errors", MFD_CLOEXEC))
{
    if (m_output < 0 || m_errors < 0)
        throw std::runtime_error("memfd_create");
    // argv[0] is the program path and also the path execve opens; execve does no PATH search, so
    // the program must be given as a path.
    std::vector<std::string> texts { launch.program.string() };
    texts.insert(texts.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    // Inherited variables are kept unless launch.environment names them, matching on the text
    // before '='; with environment {"LANG": ""}, an inherited LANG=C.UTF-8 is dropped and nothing
    // replaces it.
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text(*variable);
        if (!launch.environment.contains(std::string(text.substr(0, text.find('=')))))
            variables.emplace_back(text);
    }
    // Only nonempty values are added back, which is how an empty value removes a variable.
    for (const auto& [name, value] : launch.environment) {
        if (!value.empty())
            variables.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (auto& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    m_id = ::fork();
    if (m_id < 0)
        throw std::runtime_error("fork");
    if (m_id == 0) {
        // Only calls that are safe after a fork of a test that may run threads.
        const int output = launch.outputDescriptor >= 0 ? launch.outputDescriptor : m_output;
        // Setup failures in the child exit with 126 and a failed execve with 127, and finish
        // reports these as the exit status.
        if (::dup2(output, STDOUT_FILENO) < 0 || ::dup2(m_errors, STDERR_FILENO) < 0)
            ::_exit(126);
        if (!launch.folder.empty() && ::chdir(launch.folder.c_str()) != 0)
            ::_exit(126);
        // Soft and hard limits are both set, so the scanner cannot raise its own ceiling; 0 leaves
        // the limit untouched.
        const rlimit addressSpace { launch.addressSpace, launch.addressSpace };
        if (launch.addressSpace != 0 && ::setrlimit(RLIMIT_AS, &addressSpace) != 0)
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
}

ScannerProcess::~ScannerProcess()
{
    // A child still running is killed and reaped so it is not left behind.
    if (m_id > 0) {
        ::kill(m_id, SIGKILL);
        ::waitpid(m_id, nullptr, 0);
    }
    ::close(m_output);
    ::close(m_errors);
}

ScannerRun ScannerProcess::finish()
{
    ScannerRun run;
    int status = 0;
    // Starts from -1, or from the status endsWithin saw; a child ended by a signal fails WIFEXITED
    // and keeps -1.
    run.status = m_status;
    rusage usage {};
    // On Linux, ru_maxrss is in kilobytes; after endsWithin has reaped the child, wait4 is skipped
    // and peakKilobytes stays 0.
    if (m_id > 0 && ::wait4(m_id, &status, 0, &usage) == m_id) {
        if (WIFEXITED(status))
            run.status = WEXITSTATUS(status);
        run.peakKilobytes = usage.ru_maxrss;
    }
    m_id = -1;
    run.output = contentOf(m_output);
    run.errors = contentOf(m_errors);
    return run;
}

// Polls every 5 ms with WNOHANG until the child is reaped or the time runs out; once reaped, later
// calls return true at once.
bool ScannerProcess::endsWithin(std::chrono::milliseconds time)
{
    const auto giveUp = std::chrono::steady_clock::now() + time;
    for (;;) {
        int status = 0;
        if (m_id <= 0)
            return true;
        if (::waitpid(m_id, &status, WNOHANG) == m_id) {
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            m_id = -1;
            return true;
        }
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Can be called while the scanner still runs, since pread leaves the shared offset alone.
std::string ScannerProcess::outputSoFar() const { return contentOf(m_output); }

void ScannerProcess::sendSignal(int number) const { ::kill(m_id, number); }

} // namespace clitest
