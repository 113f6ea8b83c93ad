#pragma once
// What the scan engine needs of the windows: the setting check boxes it reads, the
// result lists it writes rows into, the scan labels and the report box.
#include "engine/switches/Switches.h"
#include "platform/JudgedFile.h"
#include "platform/MessageStyles.h"

#include <cstdint>
#include <string>

// The two lists that detection rows go to.
enum class ResultList {
    ScanResults, // the scan page's result list
    Protection, // the protection window's list
};

// The scan page's statistics labels.
enum class ScanLabel { File, Speed, Remaining, Scanned, Ignored, Detected, Time };

// Colours as the windows take them (0x00BBGGRR).
constexpr std::uint32_t ColourBlack = 0x000000;

class ScanWindow {
public:
    virtual ~ScanWindow() = default;

    // Whether a switch of the Setting page is on (its check box holds 1).
    virtual bool settingChecked(Switch which) = 0;

    // shownPath is the text of the path column; file is the file that was judged, which the
    // fix actions act on even where the shown text differs in letter case or cannot reach it.
    virtual void addDetectionRow(ResultList list, const std::string& name, const std::string& shownPath,
        const platform::JudgedFile& file, const std::string& size, const std::string& status, std::int32_t icon,
        std::int32_t threshold)
        = 0;
    virtual std::int32_t rowCount(ResultList list) = 0;

    virtual void setLabel(ScanLabel label, const std::string& text) = 0;
    virtual std::string label(ScanLabel label) = 0;
    virtual void setLabelColour(ScanLabel label, std::uint32_t colour) = 0;

    // A modal message box; returns when the user has closed it.
    virtual void showMessage(const std::string& text, const std::string& title, std::int32_t style) = 0;

    // A file whose verdict could not be reached (it could not be read, or a check could
    // not write its working file): it is not a clean file. path is the one it was opened
    // through, a real path where it had one. The headless scanner names it on its error
    // stream; the main window names it in the report of the scan that met it.
    virtual void reportFileError(const std::string& path, const std::string& reason) = 0;
    // A folder a walk could not list: nothing in it was judged.
    virtual void reportFolderError(const std::string& path, const std::string& reason)
    {
        reportFileError(path, reason);
    }
    // What the scan that runs could not read, told at the end of its report: how many
    // files and folders, and the first of them with why. Empty when it read everything.
    virtual std::string unreadReport() = 0;
};
