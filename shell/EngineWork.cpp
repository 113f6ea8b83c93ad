// Leases of the engine's long work.
#include "shell/EngineWork.h"

std::optional<EngineWork::Walking> EngineWork::startWalk()
{
    if (m_walking)
        return std::nullopt;
    return Walking(m_walking);
}

std::optional<EngineWork::Fixing> EngineWork::startFix()
{
    if (m_fixing)
        return std::nullopt;
    return Fixing(m_fixing);
}

void EngineWork::Refill::run(const std::function<void()>& fill)
{
    if (m_running) {
        m_requested = true;
        return;
    }
    m_running = true;
    // Also when a fill throws, so that the list can be filled again.
    const struct Ended {
        bool& running;
        ~Ended() { running = false; }
    } ended { m_running };
    do {
        m_requested = false;
        fill();
    } while (m_requested);
}
