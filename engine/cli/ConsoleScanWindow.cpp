// The windows of the headless scanner: switches from the command line, each detection
// printed as one line, the signature list's complaints on the error stream.
#include "engine/cli/ConsoleScanWindow.h"

#include "platform/Drives.h"

#include <cstdio>

ConsoleScanWindow::ConsoleScanWindow(bool heuristics, bool sizeFilter)
    : m_heuristics(heuristics)
    , m_sizeFilter(sizeFilter)
{
}

bool ConsoleScanWindow::settingChecked(int index)
{
    return (index == 2 && m_sizeFilter) || (index == 3 && m_heuristics);
}

void ConsoleScanWindow::addDetectionRow(ResultList, const std::string& name, const std::string&,
    const std::string& realPath, const std::string&, const std::string&, std::int32_t, std::int32_t)
{
    ++m_rows;
    const auto linux = platform::DriveTable::current().toLinux(realPath);
    std::printf("%s\t%s\n", name.c_str(), linux ? linux->c_str() : realPath.c_str());
}

std::int32_t ConsoleScanWindow::rowCount(ResultList) { return m_rows; }

void ConsoleScanWindow::setLabel(ScanLabel label, const std::string& text) { m_labels[label] = text; }

std::string ConsoleScanWindow::label(ScanLabel label) { return m_labels[label]; }

void ConsoleScanWindow::setLabelColour(ScanLabel, std::uint32_t) { }

void ConsoleScanWindow::showMessage(const std::string&, const std::string&, std::int32_t) { }

void ConsoleScanWindow::reportFileError(const std::string& path, const std::string& reason)
{
    m_fileErrors = true;
    const auto linux = platform::DriveTable::current().toLinux(path);
    std::fprintf(stderr, "orvalis-scan: %s: %s\n", linux ? linux->c_str() : path.c_str(), reason.c_str());
}

void ConsoleScanWindow::addVirusListRow(const std::string&) { }

void ConsoleScanWindow::setLabelCaption(SignatureLabel, const std::string&) { }

std::string ConsoleScanWindow::countBaseText() { return "0"; }

void ConsoleScanWindow::reportDamagedList(const std::string& message)
{
    m_listDamaged = true;
    std::fprintf(stderr, "orvalis-scan: %s\n", message.c_str());
}
