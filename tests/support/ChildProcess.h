#pragma once
// Child processes of a test that stand for the programs a fix must end or spare. Each is
// killed and reaped when its object goes away, so a failing test leaves none behind.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ovtest {

class ChildProcess {
public:
    // Runs a program; returns once it has replaced the child's image.
    static ChildProcess Run(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    // A fork of the test that maps the file executable, as a loader maps a program it runs.
    static ChildProcess MapExecutable(const std::filesystem::path& file);
    // A fork of the test that loads a shared library, as a program loads its modules.
    static ChildProcess LoadLibrary(const std::filesystem::path& library);
    // A fork of the test that has ended and is not reaped yet: it runs and maps nothing.
    static ChildProcess Ended();
    // A fork of the test that ignores the polite request to end.
    static ChildProcess IgnoringTermination();
    // A fork of the test that sleeps until it is ended, mapping what the test maps.
    static ChildProcess Sleeping();
    // A fork of the test that keeps a processor busy until it is ended.
    static ChildProcess Spinning();

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ~ChildProcess();

    pid_t id() const { return m_id; }
    bool running();
    // Waits for the end and returns the signal that ended it (0 for a normal exit).
    int waitForSignal();

private:
    explicit ChildProcess(pid_t id)
        : m_id(id)
    {
    }
    pid_t m_id;
    bool m_reaped = false;
    int m_status = 0;
};

} // namespace ovtest
