// The windows of the headless scanner.
#include "engine/cli/ConsoleScanWindow.h"

#include "engine/cli/PrintedPath.h"
#include "platform/Drives.h"

#include <cstdio>
#include <unistd.h>

namespace {

// The engine names some files by their Windows-form paths; the user knows them by their own.
std::string printedLinuxPath(const std::string& path)
{
    // When the drive table maps the path, its Linux form is printed; otherwise the path is printed
    // exactly as the engine gave it.
    const auto linux = platform::DriveTable::current().toLinux(path);
    return PrintedPath(linux ? linux->native() : path);
}

} // namespace

// Detections are gathered into blocks on standard output, but errors go straight to stderr, so an
// error line can appear before detections gathered earlier.
ConsoleScanWindow::ConsoleScanWindow(bool heuristics, bool sizeFilter)
    : m_heuristics(heuristics)
    , m_sizeFilter(sizeFilter)
    , m_output(STDOUT_FILENO)
{
}

bool ConsoleScanWindow::settingChecked(Switch which)
{
    // Only these two switches can answer true; every other Switch reads as unchecked.
    return (which == Switch::SizeFilter && m_sizeFilter) || (which == Switch::Heuristics && m_heuristics);
}

void ConsoleScanWindow::addDetectionRow(ResultList, const std::string& name, const std::string&,
    const platform::JudgedFile& file, const std::string&, const std::string&, std::int32_t, std::int32_t)
{
    // The count rises before the line is added, so rowCount and anyDetection include a detection
    // even when its output fails.
    ++m_rows;
    // ResultList and the other arguments are ignored, so every list shares one count.
    m_output.add(name + '\t' + printedLinuxPath(file.path) + '\n');
}

std::error_code ConsoleScanWindow::finishOutput()
{
    // The flush result is not used; error() already holds the first failure, including one from an
    // earlier add.
    m_output.flush();
    return m_output.error();
}

std::int32_t ConsoleScanWindow::rowCount(ResultList) { return m_rows; }

void ConsoleScanWindow::setLabel(ScanLabel label, const std::string& text) { m_labels[label] = text; }

// operator[] is used here, so asking for a label that was never set stores and returns an empty
// string.
std::string ConsoleScanWindow::label(ScanLabel label) { return m_labels[label]; }

// Colours and message boxes have no console form and are dropped.
void ConsoleScanWindow::setLabelColour(ScanLabel, std::uint32_t) { }

void ConsoleScanWindow::showMessage(const std::string&, const std::string&, std::int32_t) { }

void ConsoleScanWindow::reportFileError(const std::string& path, const std::string& reason)
{
    m_anyError = true;
    // This line is printed at once rather than gathered, and anyError records that the scan was
    // not whole.
    std::fprintf(stderr, "orvalis-scan: %s: %s\n", printedLinuxPath(path).c_str(), reason.c_str());
}

std::string ConsoleScanWindow::unreadReport() { return {}; }

void ConsoleScanWindow::addVirusListRow(const std::string&) { }

void ConsoleScanWindow::setLabelCaption(SignatureLabel, const std::string&) { }

std::string ConsoleScanWindow::countBaseText() { return "0"; }

void ConsoleScanWindow::reportDamagedList(const ListDamage& damage)
{
    m_listDamaged = true;
    m_anyError = true;
    // The cause is appended only when the error_code holds an error; an empty code adds nothing.
    const std::string cause = damage.cause ? ": " + damage.cause.message() : "";
    // A scan with part of the list would pass over what the lost lines detect.
    std::fprintf(stderr, "orvalis-scan: %s: signature list %s%s; nothing scanned\n",
        printedLinuxPath(damage.path).c_str(), damage.problem.c_str(), cause.c_str());
}
