#pragma once
// The files a command on many files left as they were, each with why: one message at the
// end names them all, so that a long pass asks for one answer, not one per file.
#include "shell/ShellMessageBoxes.h"

#include <cstddef>
#include <string>

class FileFailures {
public:
    // entries: what the list holds, as its last line counts those left out.
    explicit FileFailures(const char* entries = "File[s]")
        : m_entries(entries)
    {
    }

    // path: UTF-8, as the file system names the file.
    void add(const std::string& path, const std::string& reason);
    bool empty() const { return m_count == 0; }
    // The heading, then a line per file. A list longer than a screen holds is cut, and
    // the files left out are counted. asker as for ShellMessageBoxes::show.
    std::string text(const std::string& heading) const;
    void show(ShellMessageBoxes& boxes, const char* title, const char* heading, QWidget* asker = nullptr) const;

private:
    const char* m_entries;
    std::string m_lines;
    std::size_t m_count = 0;
};
