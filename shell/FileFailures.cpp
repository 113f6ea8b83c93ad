// One message for the files a command could not act on.
#include "shell/FileFailures.h"

#include "platform/gui/AnsiText.h"

#include <QString>

namespace {

// About what a message box shows on a small screen without running off it.
constexpr std::size_t MaxListedFiles = 20;

}

void FileFailures::add(const std::string& path, const std::string& reason)
{
    if (m_count++ < MaxListedFiles)
        m_lines += "\r\n" + platform::ToAnsi(QString::fromStdString(path)) + " : " + reason;
}

std::string FileFailures::text(const std::string& heading) const
{
    std::string text = heading + m_lines;
    if (m_count > MaxListedFiles)
        text += "\r\nand " + std::to_string(m_count - MaxListedFiles) + " more " + m_entries;
    return text;
}

void FileFailures::show(ShellMessageBoxes& boxes, const char* title, const char* heading, QWidget* asker) const
{
    boxes.show(text(heading), title, platform::vbExclamation, asker);
}
