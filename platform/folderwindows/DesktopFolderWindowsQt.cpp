// The desktop's folder windows: every backend's windows as one source.
#include "platform/folderwindows/FileManagerBusWindows.h"
#include "platform/folderwindows/FolderWindows.h"
#include "platform/folderwindows/TitledFolderWindows.h"

#include <array>

namespace platform {

namespace {

    // Joins the bus backend and the title backend into one source: the constructor routes each
    // backend's four events to this object's own callbacks, and windows() joins both backends'
    // lists.
    class DesktopFolderWindows final : public FolderWindows {
    public:
        // Both backends look once while they are built, before these forwards exist, so the
        // windows found then are not told as opened and show only through windows().
        DesktopFolderWindows()
        {
            for (FolderWindows* backend : backends()) {
                // The callback is read when the event comes, so a listener may set it after
                // construction; while it is empty, the event is dropped.
                backend->opened = [this](const FolderWindow& window) {
                    if (opened)
                        opened(window);
                };
                backend->navigated = [this](const std::string& key, const std::string& location) {
                    if (navigated)
                        navigated(key, location);
                };
                backend->closed = [this](const std::string& key) {
                    if (closed)
                        closed(key);
                };
                backend->retitled = [this](const FolderWindow& window) {
                    if (retitled)
                        retitled(window);
                };
            }
        }

        // The bus windows come first, then the titled ones; the two lists are joined as they are,
        // with nothing merged across backends.
        std::vector<FolderWindow> windows() const override
        {
            auto all = m_bus.windows();
            const auto titled = m_titles.windows();
            all.insert(all.end(), titled.begin(), titled.end());
            return all;
        }

    private:
        std::array<FolderWindows*, 2> backends() { return { &m_bus, &m_titles }; }

        FileManagerBusWindows m_bus { QDBusConnection::sessionBus() };
        TitledFolderWindows m_titles;
    };

} // namespace

std::unique_ptr<FolderWindows> OpenDesktopFolderWindows() { return std::make_unique<DesktopFolderWindows>(); }

} // namespace platform
