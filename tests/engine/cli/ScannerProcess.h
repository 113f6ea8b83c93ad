#pragma once
// The headless scanner run as a child of the test, its streams caught whole and its exit
// status kept, so that several can run at once.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace clitest {

struct ScannerRun {
    int status = -1; // the exit status; -1 when the scanner did not exit by itself
    std::string output;
    std::string errors;
    long peakKilobytes = 0; // the most memory the scanner held resident at once
};

struct ScannerLaunch {
    std::vector<std::string> arguments;
    std::filesystem::path program = ORVALIS_SCAN;
    // The folder to start in; the test's own when empty.
    std::filesystem::path folder;
    // Variables to set; an empty value takes the variable away.
    std::map<std::string, std::string> environment;
    // Where the output stream goes in place of being caught, when not -1.
    int outputDescriptor = -1;
    // The most address space the scanner may take, in bytes, when not 0.
    rlim_t addressSpace = 0;
};

class ScannerProcess {
public:
    explicit ScannerProcess(const ScannerLaunch& launch);
    ~ScannerProcess();
    ScannerProcess(const ScannerProcess&) = delete;
    ScannerProcess& operator=(const ScannerProcess&) = delete;

    // Waits for the end.
    ScannerRun finish();
    // True when the scanner ends within the time given; finish() then tells how.
    bool endsWithin(std::chrono::milliseconds time);
    // What the scanner has written to its output stream so far.
    std::string outputSoFar() const;
    void sendSignal(int number) const;

private:
    pid_t m_id = -1;
    int m_status = -1; // the exit status once endsWithin saw the end
    int m_output = -1;
    int m_errors = -1;
};

inline ScannerRun RunScanner(const ScannerLaunch& launch) { return ScannerProcess(launch).finish(); }

} // namespace clitest
