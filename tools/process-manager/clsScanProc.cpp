// The process scanner.
#include "tools/process-manager/clsScanProc.h"

#include "platform/Drives.h"
#include "platform/EventPump.h"

#include <cerrno>
#include <cstring>

namespace {

// How long a process may take to end after the polite request before it is killed.
constexpr auto EndGrace = std::chrono::milliseconds(2000);

// When there is no '/', rfind gives npos, and npos + 1 wraps to 0, so the whole string is kept.
// "/usr/bin/bash" gives "bash".
std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}

// The exception carries both the strerror text of the code and the code itself.
ScanProcError::ScanProcError(int code)
    : std::runtime_error(std::strerror(code))
    , m_number(code)
{
}

// The destructor sets the cancel flag and clears any pause.
clsScanProc::~clsScanProc() { CancelScanning(); }

void clsScanProc::BeginScanning()
{
    // A call made while paused resumes the scan instead of starting another one. A call made
    // during an active scan, such as from a handler, does nothing.
    if (m_paused) {
        ResumeScanning();
        return;
    }
    if (m_scanning)
        return;
    // The listing is cleared at the start of each scan, so ListedProcess answers only for this
    // scan.
    m_cancel = false;
    m_total = 0;
    m_listed.clear();
    // This process is always in the listing, so an empty one means /proc could not be read.
    const auto processes = platform::ProcessSnapshot();
    // The throw comes before m_scanning is set, so the scanner is left idle and DoneScanning is
    // never called.
    if (processes.empty())
        throw ScanProcError(ENOENT);
    m_scanning = true;
    for (const auto& process : processes) {
        if (!goOn())
            break;
        // Only the snapshot walk records the current id, which is why TerminateProcess(-1) can
        // find a process only while that walk is running.
        if (ForceOldMethod)
            m_lastProcessId = process.id;
        report(process, ForceOldMethod ? process.name : std::string());
    }
    // This point is also reached after a cancel, so every scan that started ends with
    // DoneScanning.
    m_scanning = false;
    m_lastProcessId = -1;
    if (DoneScanning)
        DoneScanning(m_total);
}

void clsScanProc::report(const platform::ProcessEntry& process, const std::string& walkName)
{
    const auto modules = platform::ExecutableModules(process);
    std::string path = SystemPath;
    // With no walk name, process 0 keeps an empty name and any other process gets
    // SystemProcessName. When modules exist, the name is replaced below by the first module's base
    // name.
    std::string name = walkName.empty() && process.id != 0 ? SystemProcessName : walkName;
    std::int32_t count = 1;
    // An empty module list means the executable could not be read. Such a process is dropped
    // unless SystemProcesses is set.
    if (!modules.empty()) {
        path = platform::ShownPathOf(process.executablePath);
        name = baseName(modules.front().path);
        count = static_cast<std::int32_t>(modules.size());
    } else if (!SystemProcesses) {
        return;
    }
    ++m_total;
    // The process is recorded before CurrentProcess runs, so the handler can already look it up.
    m_listed[process.id] = process;
    if (CurrentProcess)
        CurrentProcess(name, path, process.id, count);
    // The handler may have set the count to 0, which skips every module of this process.
    if (!ProcessModules || count == 0)
        return;
    // The loop starts at 1 because the first module is the executable already reported.
    for (std::size_t i = 1; i < modules.size(); ++i) {
        if (!goOn())
            return;
        if (CurrentModule)
            CurrentModule(walkName, process.id, baseName(modules[i].path), platform::ShownPathOf(modules[i].path));
    }
}

bool clsScanProc::goOn()
{
    // Pumping on every step lets clicks run their handlers, and those handlers may pause or cancel
    // this scan.
    platform::PumpEvents();
    if (m_paused) {
        // Scanning() reads false during the wait, and a BeginScanning called in that time resumes
        // the scan.
        m_scanning = false;
        while (m_paused && !m_cancel)
            platform::WaitForEvents();
        m_scanning = true;
    }
    return !m_cancel;
}

void clsScanProc::CancelScanning()
{
    // Clearing the pause as well lets a scan waiting in goOn leave its loop.
    m_cancel = true;
    m_paused = false;
}

void clsScanProc::PauseScanning()
{
    // A pause is requested only while a scan is actually running.
    if (m_scanning)
        m_paused = true;
}

void clsScanProc::ResumeScanning() { m_paused = false; }

const platform::ProcessEntry* clsScanProc::ListedProcess(std::int32_t processId) const
{
    const auto found = m_listed.find(processId);
    // The pointer stays valid only until the next scan clears m_listed.
    return found == m_listed.end() ? nullptr : &found->second;
}

bool clsScanProc::TerminateProcess(std::int32_t& processId)
{
    // m_lastProcessId goes back to -1 after each scan, so -1 finds a process only during a
    // snapshot walk.
    if (processId == -1)
        processId = m_lastProcessId;
    const auto* process = ListedProcess(processId);
    if (!process) {
        if (ErrorOnFail)
            throw ScanProcError(ESRCH);
        return false;
    }
    // The listing is copied: the events run while the process ends may start a new scan.
    return TerminateProcess(platform::ProcessEntry(*process)) == platform::EndOutcome::Ended;
}

platform::EndOutcome clsScanProc::TerminateProcess(const platform::ProcessEntry& process)
{
    const auto outcome = platform::EndProcess(process, EndGrace);
    platform::PumpEvents();
    // A process that is Gone raises ESRCH, and any other failure raises EPERM, but only with
    // ErrorOnFail set. Otherwise the outcome is simply returned.
    if (outcome != platform::EndOutcome::Ended && ErrorOnFail)
        throw ScanProcError(outcome == platform::EndOutcome::Gone ? ESRCH : EPERM);
    return outcome;
}
