#pragma once
// Process scanner: walks the running processes (and, on request, the modules of one),
// reports each through its events while window events keep running, and ends a process
// it listed. Everything runs on the window's thread; a handler may pause, resume or
// cancel the scan, which takes effect at the next check.
#include "platform/Processes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

// Raised by a failed enumeration, and by a failed termination with ErrorOnFail set: the
// system's error code and its message text.
class ScanProcError : public std::runtime_error {
public:
    explicit ScanProcError(int code);
    int number() const { return m_number; }

private:
    int m_number;
};

class clsScanProc {
public:
    // Path of a process whose executable cannot be read (kernel threads, zombies).
    static constexpr const char* SystemPath = "SYSTEM";
    // Name of such a process when the walk gave it none.
    static constexpr const char* SystemProcessName = "[System Process]";

    clsScanProc() = default;
    // Cancels a running scan.
    ~clsScanProc();
    clsScanProc(const clsScanProc&) = delete;
    clsScanProc& operator=(const clsScanProc&) = delete;

    bool ErrorOnFail = false;
    // The default walk goes by process ids and hands no name to a report: processes
    // are named after their executables, module events carry no process name and no
    // process counts as the one being reported. This walks the snapshot instead, whose
    // names go with each process and its modules.
    bool ForceOldMethod = false;
    bool ProcessModules = false;
    // Nothing sets it.
    bool ProcessTerminated() const { return false; }
    bool SystemProcesses = false;
    // False while a scan waits in a pause.
    bool Scanning() const { return m_scanning; }
    std::int16_t TotalProcesses() const { return static_cast<std::int16_t>(m_total); }

    // Starts a scan and returns once it is over, or ends a pause of the running one.
    // Throws ScanProcError when the processes cannot be listed; no DoneScanning follows.
    void BeginScanning();
    void CancelScanning();
    void PauseScanning();
    void ResumeScanning();
    // Ends a process the last scan listed (-1: the one the snapshot walk is reporting
    // now, and the id is written back). False when it was not listed, has gone or did
    // not end.
    bool TerminateProcess(std::int32_t& processId);
    platform::EndOutcome TerminateProcess(const platform::ProcessEntry& process);

    // The listing of a process the current or last scan reported.
    const platform::ProcessEntry* ListedProcess(std::int32_t processId) const;

    // Module names and paths after the first (the executable).
    std::function<void(const std::string& processName, std::int32_t processId, const std::string& moduleName,
        const std::string& modulePath)>
        CurrentModule;
    // Before its modules; a handler that sets the count to 0 gets no modules of it.
    std::function<void(
        const std::string& processName, const std::string& filePath, std::int32_t processId, std::int32_t& moduleCount)>
        CurrentProcess;
    // At the end of every scan that started, also after a cancel.
    std::function<void(std::int32_t& totalProcesses)> DoneScanning;

private:
    void report(const platform::ProcessEntry& process, const std::string& walkName);
    // Lets window events run, waits while paused; false once a cancel was asked for.
    bool goOn();

    bool m_scanning = false;
    bool m_paused = false;
    bool m_cancel = false;
    std::int32_t m_total = 0;
    std::int32_t m_lastProcessId = -1;
    std::map<std::int32_t, platform::ProcessEntry> m_listed;
};
