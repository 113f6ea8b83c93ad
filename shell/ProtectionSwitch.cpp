// The protection's one switch.
#include "shell/ProtectionSwitch.h"

void ProtectionSwitch::set(bool on)
{
    m_on = on;
    m_paused = false;
    emit changed(on);
}
