// Closing a descriptor owned by ScopedDescriptor.
#include "platform/ScopedDescriptor.h"

#include <unistd.h>

namespace platform {

ScopedDescriptor::~ScopedDescriptor()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace platform
