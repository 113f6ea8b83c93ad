#pragma once
// The folder and open-file dialogs that the chooser control shows, as one narrow
// interface so that a test can script the user's answers.
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

// The parts of a text that the dialogs separate with NUL characters; a NUL at the end
// leaves an empty last part.
inline std::vector<std::string> SplitAtNul(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\0', start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// What the folder dialog is shown with.
struct FolderDialogRequest {
    QWidget* owner = nullptr;
    std::string title;
    std::uint32_t flags = 0;
    // Where the dialog may open; empty for the dialog's own choice.
    std::string initialFolder;
};

struct FolderDialogAnswer {
    enum class Outcome {
        Chosen, // an item with a file-system path
        NoPath, // an item was chosen but it has no file-system path
        Cancelled,
    };
    Outcome outcome = Outcome::Cancelled;
    std::string path;
};

// The open-file record: the texts keep NUL characters where the dialog expects them.
struct OpenDialogRequest {
    QWidget* owner = nullptr;
    std::uint32_t flags = 0;
    std::string title;
    std::string filter;
    std::string customFilter;
    std::string defaultExtension;
    std::string initialDirectory;
    std::string templateName;
    std::string fileTitle;
    std::string fileName;
};

struct OpenDialogAnswer {
    bool chosen = false;
    // The dialog's extended error code when nothing was chosen (0 for a plain cancel).
    std::uint32_t extendedError = 0;
    // The file buffer as the dialog leaves it: one path, or the folder followed by the
    // chosen names, each ended by a NUL, the list ended by a second NUL.
    std::string buffer;
};

class CommonDialogs {
public:
    virtual ~CommonDialogs() = default;
    virtual FolderDialogAnswer showFolderDialog(const FolderDialogRequest& request) = 0;
    virtual OpenDialogAnswer showOpenDialog(const OpenDialogRequest& request) = 0;
};
