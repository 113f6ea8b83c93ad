// The protection window's watchers on the file manager's windows, and the real-time
// pass over each folder they report.
#include "engine/scan/basScan.h"
#include "platform/Attributes.h"
#include "platform/folderwindows/FolderWindows.h"
#include "platform/gui/Topmost.h"
#include "platform/gui/Twips.h"
#include "shell/ListView.h"
#include "shell/Program.h"
#include "shell/ProtectionServices.h"
#include "shell/frRTP.h"

#include <QPointer>
#include <algorithm>

void frRTP::CompactObject()
{
    m_busy = OvTrue;
    for (auto& watcher : rtp_mode1)
        watcher->SetIENothing();
    ShellIE.reset();
    rtp_mode1.resize(1);
    ShellIE = m_program.protection().NewShellWindows();
    ShellIE->opened = [this](const platform::FolderWindow&) { ShellIE_WindowRegistered(); };
    ShellIE->navigated = [this](const std::string& key, const std::string& location) {
        if (rtp_mode* watcher = watcherOf(key))
            watcher->IEObject_DocumentComplete(location);
        else
            Intip();
    };
    ShellIE->closed = [this](const std::string& key) {
        if (rtp_mode* watcher = watcherOf(key))
            watcher->IEObject_OnQuit();
    };
    ShellIE->retitled = [this](const platform::FolderWindow& window) {
        if (rtp_mode* watcher = watcherOf(window.key))
            watcher->IEObject_TitleChange(window);
    };
    const auto windows = ShellIE->windows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (i > 0)
            AddIEObj(i);
        rtp_mode1[i]->AddSubClass(windows[i]);
    }
    m_busy = OvFalse;
    // Windows that came or went while the passes above let events run.
    Intip();
}

void frRTP::AddIEObj(std::size_t index)
{
    while (rtp_mode1.size() <= index) {
        const std::size_t element = rtp_mode1.size();
        auto watcher = std::make_unique<rtp_mode>();
        watcher->PathChange = [this, element](const std::string& path) { rtp_mode1_PathChange(element, path); };
        rtp_mode1.push_back(std::move(watcher));
    }
}

std::int16_t frRTP::FindID(const std::string& key) const
{
    const bool watched = std::any_of(
        rtp_mode1.begin(), rtp_mode1.end(), [&](const auto& watcher) { return watcher->IEKey() == key; });
    return watched ? OvTrue : OvFalse;
}

void frRTP::ShellIE_WindowRegistered() { Intip(); }

void frRTP::Intip()
{
    if (m_busy == OvTrue || !ShellIE)
        return;
    const auto windows = ShellIE->windows();
    // A window that closed unheard frees its watcher.
    for (auto& watcher : rtp_mode1) {
        const bool open = std::any_of(windows.begin(), windows.end(),
            [&](const platform::FolderWindow& window) { return window.key == watcher->IEKey(); });
        if (!open && !watcher->IEKey().empty())
            watcher->IEObject_OnQuit();
    }
    for (const auto& window : windows) {
        // Asked anew for each window: attaching one runs a pass that lets events run.
        if (FindID(window.key) == OvFalse)
            rtp_mode1[freeWatcher()]->AddSubClass(window);
    }
}

std::int16_t frRTP::IsFolder(const std::string& path)
{
    const std::uint32_t attributes = platform::GetAttributes(path);
    if (attributes == platform::InvalidAttributes)
        return -1;
    return (attributes & platform::AttributeDirectory) != 0 ? 1 : 0;
}

rtp_mode* frRTP::watcherOf(const std::string& key)
{
    const auto it = std::find_if(
        rtp_mode1.begin(), rtp_mode1.end(), [&](const auto& watcher) { return watcher->IEKey() == key; });
    return it == rtp_mode1.end() ? nullptr : it->get();
}

std::size_t frRTP::freeWatcher()
{
    const auto it
        = std::find_if(rtp_mode1.begin(), rtp_mode1.end(), [](const auto& watcher) { return watcher->IEKey().empty(); });
    if (it != rtp_mode1.end())
        return static_cast<std::size_t>(it - rtp_mode1.begin());
    AddIEObj(rtp_mode1.size());
    return rtp_mode1.size() - 1;
}

void frRTP::rtp_mode1_PathChange(std::size_t, const std::string& path)
{
    if (!m_program.protectionSwitch.acting())
        return;
    if (m_passRunning) {
        if (std::find(m_pendingPasses.begin(), m_pendingPasses.end(), path) == m_pendingPasses.end())
            m_pendingPasses.push_back(path);
        return;
    }
    // A scan's walk pauses protection; nothing else walks outside a pass.
    const auto walking = m_program.work.startWalk();
    if (!walking)
        return;
    const QPointer<frRTP> alive(this);
    m_passRunning = true;
    runRealtimePass(path, *walking, alive);
    while (alive && !m_pendingPasses.empty()) {
        const std::string next = m_pendingPasses.front();
        m_pendingPasses.pop_front();
        // Protection may have been switched off, or a scan started, meanwhile.
        if (m_program.protectionSwitch.acting())
            runRealtimePass(next, *walking, alive);
    }
    if (alive)
        m_passRunning = false;
}

void frRTP::runRealtimePass(const std::string& path, const EngineWork::Walking& walking, const QPointer<frRTP>& alive)
{
    std::string folder = path;
    basScan::ScanFolderRealtime(m_program.walk(walking), folder);
    // The program may have ended while the pass let events run.
    if (!alive)
        return;
    // Rows stay until Close or a fix clears them: every later folder brings the window back.
    if (lvRTP->topLevelItemCount() > 0)
        showDetections();
}

void frRTP::showDetections()
{
    setWindowState(Qt::WindowNoState);
    show();
    platform::SetTopMost(*this, OvTrue);
    raise();
    move(px(5535), px(4020));
}
