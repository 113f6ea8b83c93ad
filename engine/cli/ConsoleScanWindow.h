#pragma once
// The windows of the headless scanner: switches from the command line, each detection
// printed as one line on the output stream, every error as one line on the error stream.
#include "engine/cli/ConsoleOutput.h"
#include "engine/scan/ScanWindow.h"
#include "engine/signatures/SignatureListWindow.h"

#include <cstdint>
#include <map>
#include <string>

class ConsoleScanWindow final : public ScanWindow, public SignatureListWindow {
public:
    ConsoleScanWindow(bool heuristics, bool sizeFilter);

    bool settingChecked(Switch which) override;
    // Prints "<detection name><TAB><Linux path>".
    void addDetectionRow(ResultList list, const std::string& name, const std::string& shownPath,
        const platform::JudgedFile& file, const std::string& size, const std::string& status, std::int32_t icon,
        std::int32_t threshold) override;
    std::int32_t rowCount(ResultList list) override;
    void setLabel(ScanLabel label, const std::string& text) override;
    std::string label(ScanLabel label) override;
    void setLabelColour(ScanLabel label, std::uint32_t colour) override;
    void showMessage(const std::string& text, const std::string& title, std::int32_t style) override;
    // Prints "orvalis-scan: <Linux path>: <reason>".
    void reportFileError(const std::string& path, const std::string& reason) override;
    // Empty: each was named as it was met, and the exit status tells that the scan was not whole.
    std::string unreadReport() override;

    void addVirusListRow(const std::string& name) override;
    void setLabelCaption(SignatureLabel label, const std::string& caption) override;
    std::string countBaseText() override;
    // Prints "orvalis-scan: <Linux path>: signature list <problem>; nothing scanned".
    void reportDamagedList(const ListDamage& damage) override;

    bool listDamaged() const { return m_listDamaged; }
    bool anyError() const { return m_anyError; }
    bool anyDetection() const { return m_rows != 0; }
    // Writes the detection lines still gathered; the output's first failure, if any.
    [[nodiscard]] std::error_code finishOutput();

private:
    bool m_heuristics;
    bool m_sizeFilter;
    bool m_listDamaged = false;
    bool m_anyError = false;
    std::int32_t m_rows = 0;
    ConsoleOutput m_output;
    std::map<ScanLabel, std::string> m_labels;
};
