#pragma once
// The scan window of the scan benchmarks: answers the verdict's reads of the switches
// (the heuristics switch only), counts rows and files that could not be judged.
#include "engine/scan/ScanWindow.h"

#include <map>
#include <string>

class BenchScanWindow : public ScanWindow {
public:
    bool heuristics = false;
    std::int32_t rows = 0;
    std::int32_t errors = 0;

    bool settingChecked(Switch which) override { return which == Switch::Heuristics && heuristics; }
    void addDetectionRow(ResultList, const std::string&, const std::string&, const platform::JudgedFile&,
        const std::string&, const std::string&, std::int32_t, std::int32_t) override
    {
        ++rows;
    }
    std::int32_t rowCount(ResultList) override { return rows; }
    void setLabel(ScanLabel label, const std::string& text) override { labels[label] = text; }
    std::string label(ScanLabel label) override { return labels[label]; }
    void setLabelColour(ScanLabel, std::uint32_t) override { }
    void showMessage(const std::string&, const std::string&, std::int32_t) override { }
    void reportFileError(const std::string&, const std::string&) override { ++errors; }
    std::string unreadReport() override { return {}; }

private:
    std::map<ScanLabel, std::string> labels;
};
