#pragma once
// A writer that waits on a FIFO for a reader, as one feeding another program does: for tests
// that what stands in a file's place is never opened.
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

namespace ovtest {

// The state of the thread, as the kernel tells it: 'S' while it sleeps in a system call.
inline char threadState(pid_t thread)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto end = text.rfind(')');
    return end == std::string::npos || end + 2 >= text.size() ? '?' : text[end + 2];
}

// A thread that waits in its open of the FIFO, as a writer does until a reader opens it.
class WaitingWriter {
public:
    explicit WaitingWriter(const std::filesystem::path& fifo)
        : m_fifo(fifo)
        , m_thread([this] {
            m_id = ::gettid();
            const int fd = ::open(m_fifo.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            // Only once its descriptor is closed again, so that a test counting descriptors
            // after the release does not count the writer's.
            m_released = true;
        })
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((m_id == 0 || threadState(m_id) != 'S') && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Released at the end, whatever the test found.
    ~WaitingWriter()
    {
        const int reader = ::open(m_fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_thread.join();
        if (reader >= 0)
            ::close(reader);
    }
    WaitingWriter(const WaitingWriter&) = delete;
    WaitingWriter& operator=(const WaitingWriter&) = delete;

    // A reader opened the FIFO: the writer wakes within the time given.
    bool releasedWithin(std::chrono::milliseconds time) const
    {
        const auto until = std::chrono::steady_clock::now() + time;
        while (!m_released && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return m_released;
    }

private:
    std::filesystem::path m_fifo;
    std::atomic<pid_t> m_id { 0 };
    std::atomic<bool> m_released { false };
    std::thread m_thread;
};

} // namespace ovtest
