#pragma once
// A platform seam replaced for one test. The seam's setter returns what it replaces, which
// comes back when the object goes away, so a test that fails half-way leaves nothing behind.
#include "platform/EventPump.h"
#include "platform/FileHandles.h"
#include "platform/FileManager.h"
#include "platform/FileReadAhead.h"
#include "platform/FileSystem.h"
#include "platform/Processes.h"

#include <functional>
#include <utility>

namespace ovtest {

template <typename Backend, Backend (*Set)(Backend)> class ScopedSeam {
public:
    explicit ScopedSeam(Backend backend)
        : m_previous(Set(std::move(backend)))
    {
    }
    ~ScopedSeam() { Set(std::move(m_previous)); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Backend m_previous;
};

using ScopedEventPump = ScopedSeam<std::function<void()>, &platform::SetEventPump>;
using ScopedFileManager = ScopedSeam<platform::FileManagerBackend, &platform::SetFileManagerBackend>;
using ScopedReadFault = ScopedSeam<platform::ReadFault, &platform::SetReadFault>;
using ScopedProcessScope = ScopedSeam<std::optional<std::int32_t>, &platform::SetProcessScope>;
using ScopedListingFault = ScopedSeam<platform::ListingFault, &platform::SetListingFault>;
using ScopedReadAheadPin = ScopedSeam<bool, &platform::SetReadAheadPinned>;

} // namespace ovtest
