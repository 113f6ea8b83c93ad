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
