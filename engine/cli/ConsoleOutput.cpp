// The scanner's output stream on the descriptor, watched together with the end signals.
#include "engine/cli/ConsoleOutput.h"

#include "platform/EndSignals.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <poll.h>
#include <unistd.h>

namespace {

// Detections come in bursts; one write per block keeps a scan of many from costing a
// system call per line.
constexpr std::size_t BlockSize = 8192;

} // namespace

ConsoleOutput::ConsoleOutput(int descriptor)
    : m_descriptor(descriptor)
{
}

void ConsoleOutput::add(std::string_view text)
{
    if (m_error)
        return;
    m_pending.append(text);
    if (m_pending.size() >= BlockSize)
        flush();
}

bool ConsoleOutput::flush()
{
    if (!m_error && !m_pending.empty())
        writeOut(m_pending);
    m_pending.clear();
    return !m_error;
}

// The descriptor is waited on beside the end signals' own, and then written no more than
// a pipe takes without waiting: a signal that comes between the two is seen on the next
// turn, and one that comes during a write stops it there.
void ConsoleOutput::writeOut(std::string_view text)
{
    while (!text.empty()) {
        if (platform::CaughtEndSignal() != 0) {
            m_error = std::make_error_code(std::errc::interrupted);
            return;
        }
        pollfd watched[2] = { { m_descriptor, POLLOUT, 0 }, { platform::EndSignalDescriptor(), POLLIN, 0 } };
        if (::poll(watched, watched[1].fd >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            m_error = std::error_code(errno, std::generic_category());
            return;
        }
        if (watched[1].revents & POLLIN)
            continue;
        const auto written = ::write(m_descriptor, text.data(), std::min<std::size_t>(text.size(), PIPE_BUF));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0) {
            m_error = std::error_code(errno, std::generic_category());
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}
