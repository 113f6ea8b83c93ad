#pragma once
// A scan window that records what the engine writes and answers its reads from fields
// the test sets.
#include "engine/scan/ScanWindow.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ovtest {

struct RecordedRow {
    ResultList list;
    std::string name, path, realPath, size, status;
    std::int32_t icon, threshold;
    platform::JudgedFile file;
};

struct RecordedMessage {
    std::string text, title;
    std::int32_t style;
};

class RecordingScanWindow : public ScanWindow {
public:
    std::map<Switch, bool> settings;
    std::vector<RecordedRow> rows;
    std::map<ScanLabel, std::string> labels;
    std::map<ScanLabel, std::uint32_t> colours;
    std::vector<RecordedMessage> messages;
    // "<path>: <reason>" per file whose verdict could not be reached.
    std::vector<std::string> fileErrors;
    // What the report says could not be read.
    std::string unread;

    bool settingChecked(Switch which) override { return settings[which]; }
    void addDetectionRow(ResultList list, const std::string& name, const std::string& path,
        const platform::JudgedFile& file, const std::string& size, const std::string& status, std::int32_t icon,
        std::int32_t threshold) override
    {
        rows.push_back({ list, name, path, file.path, size, status, icon, threshold, file });
    }
    std::int32_t rowCount(ResultList list) override
    {
        std::int32_t n = 0;
        for (const auto& row : rows)
            n += row.list == list ? 1 : 0;
        return n;
    }
    void setLabel(ScanLabel label, const std::string& text) override { labels[label] = text; }
    std::string label(ScanLabel label) override { return labels[label]; }
    void setLabelColour(ScanLabel label, std::uint32_t colour) override { colours[label] = colour; }
    void showMessage(const std::string& text, const std::string& title, std::int32_t style) override
    {
        messages.push_back({ text, title, style });
    }
    void reportFileError(const std::string& path, const std::string& reason) override
    {
        fileErrors.push_back(path + ": " + reason);
    }
    std::string unreadReport() override { return unread; }
};

} // namespace ovtest
