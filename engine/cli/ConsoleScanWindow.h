#pragma once
// The windows of the headless scanner: switches from the command line, each detection
// printed as one line, the signature list's complaints on the error stream.
#include "engine/scan/ScanWindow.h"
#include "engine/signatures/SignatureListWindow.h"

#include <cstdint>
#include <map>
#include <string>

class ConsoleScanWindow final : public ScanWindow, public SignatureListWindow {
public:
    ConsoleScanWindow(bool heuristics, bool sizeFilter);

    // Rows print as "<detection name><TAB><path as judged>".
    bool settingChecked(int index) override;
    void addDetectionRow(ResultList list, const std::string& name, const std::string& shownPath,
        const std::string& realPath, const std::string& size, const std::string& status, std::int32_t icon,
        std::int32_t threshold) override;
    std::int32_t rowCount(ResultList list) override;
    void setLabel(ScanLabel label, const std::string& text) override;
    std::string label(ScanLabel label) override;
    void setLabelColour(ScanLabel label, std::uint32_t colour) override;
    void showMessage(const std::string& text, const std::string& title, std::int32_t style) override;
    // Prints "orvalis-scan: <Linux path>: <reason>" on the error stream.
    void reportFileError(const std::string& path, const std::string& reason) override;

    void addVirusListRow(const std::string& name) override;
    void setLabelCaption(SignatureLabel label, const std::string& caption) override;
    std::string countBaseText() override;
    void reportDamagedList(const std::string& message) override;

    bool listDamaged() const { return m_listDamaged; }
    bool fileErrors() const { return m_fileErrors; }

private:
    bool m_heuristics;
    bool m_sizeFilter;
    bool m_listDamaged = false;
    bool m_fileErrors = false;
    std::int32_t m_rows = 0;
    std::map<ScanLabel, std::string> m_labels;
};
