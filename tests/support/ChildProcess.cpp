/*
 * Starts and owns child processes for tests. Every factory forks a child that is killed when the
 * test process dies and returns a ChildProcess holding its pid. Run execs a program and learns of
 * a failed exec through a close-on-exec pipe. MapExecutable, LoadLibrary and IgnoringTermination
 * go through forkReady, which returns only once the child has done its work. Sleeping and Spinning
 * loop forever, and Ended leaves an exited, unreaped child. running and waitForSignal reap the
 * child at most once and keep its status; the destructor kills and reaps a child not yet reaped.
 */
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ovtest {

namespace {

    // A forked child that outlived a test which crashed or was killed would hold the test's
    // output open, and the test runner would wait for it forever: it ends with its parent.
    void endWithParent(pid_t parent)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died between the fork and the prctl, and then no death signal would
        // ever come, so the child leaves at once.
        if (::getppid() != parent)
            ::_exit(1);
    }

    // Forks a child that ends with the test and runs `body`, which never returns.
    template <typename Body> pid_t forkChild(Body body)
    {
        // Taken before the fork, because inside the child getpid returns the child's own id.
        const pid_t parent = ::getpid();
        const pid_t id = ::fork();
        if (id < 0)
            throw std::runtime_error("fork");
        // body never returns, so only the parent reaches the return below.
        if (id == 0) {
            endWithParent(parent);
            body();
        }
        return id;
    }

    // Forks a child that runs `prepare`, tells the parent it is ready and waits for its end.
    template <typename Prepare> pid_t forkReady(Prepare prepare)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            throw std::runtime_error("pipe");
        const pid_t parent = ::getpid();
        const pid_t id = ::fork();
        if (id < 0)
            throw std::runtime_error("fork");
        if (id == 0) {
            endWithParent(parent);
            ::close(ready[0]);
            // The answer is written only after prepare has finished, so the parent's read returns
            // once the mapping, library or signal setting is in place.
            const char ok = prepare() ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
        // The child keeps what it prepared until the ChildProcess kills it.
        for (;;)
            ::pause();
        }
        ::close(ready[1]);
        char answer = '0';
        // If the child dies before writing, every write end is closed and read returns 0, so got
        // != 1 counts as a failure.
        const auto got = ::read(ready[0], &answer, 1);
        ::close(ready[0]);
        // The child is killed and reaped before throwing, so no zombie is left behind.
        if (got != 1 || answer != '1') {
            ::kill(id, SIGKILL);
            ::waitpid(id, nullptr, 0);
            throw std::runtime_error("child could not prepare");
        }
        return id;
    }

} // namespace

ChildProcess ChildProcess::Run(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    // texts owns the strings that argv points into, so it has to live until the execve.
    std::vector<std::string> texts { program.string() };
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    // The pipe closes at the exec; only a child whose exec failed writes to it.
    int failed[2];
    if (::pipe2(failed, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    const pid_t parent = ::getpid();
    const pid_t id = ::fork();
    if (id < 0)
        throw std::runtime_error("fork");
    if (id == 0) {
        endWithParent(parent);
        ::close(failed[0]);
        ::execve(program.c_str(), argv.data(), environ);
        const char failure = 1;
        (void)!::write(failed[1], &failure, 1);
        ::_exit(127);
    }
    ::close(failed[1]);
    // Blocks until the exec closes the write end (got is 0) or the failed child writes its byte
    // (got is 1).
    char failure = 0;
    const auto got = ::read(failed[0], &failure, 1);
    ::close(failed[0]);
    // The child that could not exec has exited with 127; it is reaped here so no zombie is left
    // behind.
    if (got == 1) {
        ::waitpid(id, nullptr, 0);
        throw std::runtime_error("cannot start " + program.string());
    }
    return ChildProcess(id);
}

ChildProcess ChildProcess::MapExecutable(const std::filesystem::path& file)
{
    return ChildProcess(forkReady([&file] {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        return fd >= 0 && ::mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE, fd, 0) != MAP_FAILED;
    }));
}

ChildProcess ChildProcess::LoadLibrary(const std::filesystem::path& library)
{
    // RTLD_NOW resolves every symbol at load, so the child reports ready only for a library that
    // loads completely.
    return ChildProcess(forkReady([&library] { return ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr; }));
}

ChildProcess ChildProcess::Ended()
{
    // The child exits at once; waitid with WNOWAIT waits for that exit but leaves the child
    // unreaped, so the pid stays a zombie until running, waitForSignal or the destructor reaps it.
    const pid_t id = ::fork();
    if (id < 0)
        throw std::runtime_error("fork");
    if (id == 0)
        ::_exit(0);
    siginfo_t info {};
    ::waitid(P_PID, static_cast<id_t>(id), &info, WEXITED | WNOWAIT);
    return ChildProcess(id);
}

ChildProcess ChildProcess::IgnoringTermination()
{
    // With SIGTERM ignored, a plain termination request leaves this child running.
    return ChildProcess(forkReady([] { return ::signal(SIGTERM, SIG_IGN) != SIG_ERR; }));
}

ChildProcess ChildProcess::Sleeping()
{
    return ChildProcess(forkChild([] {
        for (;;)
            ::pause();
    }));
}

ChildProcess ChildProcess::Spinning()
{
    return ChildProcess(forkChild([] {
        // volatile stops the compiler from dropping the loop, so the child keeps using the CPU.
        volatile unsigned long turns = 0;
        for (;;)
            turns = turns + 1;
    }));
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : m_id(other.m_id)
    , m_reaped(other.m_reaped)
    , m_status(other.m_status)
{
    // Marked reaped so that the moved-from object's destructor does not kill the pid the new
    // object now owns.
    other.m_reaped = true;
}

ChildProcess::~ChildProcess()
{
    if (m_reaped)
        return;
    ::kill(m_id, SIGKILL);
    ::waitpid(m_id, nullptr, 0);
}

bool ChildProcess::running()
{
    // With WNOHANG, waitpid returns 0 while the child runs; once it has been reaped, waitpid is
    // not called again.
    if (!m_reaped && ::waitpid(m_id, &m_status, WNOHANG) == m_id)
        m_reaped = true;
    return !m_reaped;
}

int ChildProcess::waitForSignal()
{
    // Blocks until the child ends, then returns the signal that ended it, or 0 when it exited
    // normally.
    if (!m_reaped && ::waitpid(m_id, &m_status, 0) == m_id)
        m_reaped = true;
    return WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0;
}

} // namespace ovtest
