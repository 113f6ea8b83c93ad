// Running what a desktop would run, for the tests.
#include "tests/platform/desktop/DesktopTools.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ovtest {

namespace {

    std::string readFile(const std::filesystem::path& file)
    {
        // The file is read in binary mode, so the bytes come back exactly as written.
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The Exec value goes in unchanged, so the caller must already have escaped it for the key
    // file.
    std::string desktopEntryWithExec(const std::string& rawExec)
    {
        return "[Desktop Entry]\nType=Application\nName=Launch\nExec=" + rawExec + "\n";
    }

    // The entry's temporary folder is deleted when this returns. A nonzero exit from gio throws,
    // carrying gio's merged output.
    void gioLaunch(const std::string& entry, const std::vector<std::string>& files)
    {
        TempFolder folder;
        const auto file = folder.write("launch.desktop", entry);
        std::vector<std::string> arguments { "launch", file.string() };
        arguments.insert(arguments.end(), files.begin(), files.end());
        const RunResult result = Run("gio", arguments);
        if (result.exitCode != 0)
            throw std::runtime_error("gio launch failed: " + result.output);
    }

}

// Waits up to 30 seconds, with stdout and stderr merged into one output. A timeout, or an exit
// that is not normal, gives exit code -1, since exitCode means nothing after a crash.
RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
    const std::filesystem::path& workingFolder)
{
    QProcess process;
    QStringList list;
    for (const auto& argument : arguments)
        list << QString::fromStdString(argument);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // An empty path leaves the process in the test's own working folder.
    if (!workingFolder.empty())
        process.setWorkingDirectory(QString::fromStdString(workingFolder.string()));
    process.start(QString::fromStdString(program), list);
    if (!process.waitForFinished(30000))
        return { -1, "did not finish" };
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAll().toStdString() };
}

void LaunchExec(const std::string& rawExecValue, const std::vector<std::string>& files)
{
    gioLaunch(desktopEntryWithExec(rawExecValue), files);
}

void LaunchCommandLine(const std::string& commandLine)
{
    // As a desktop entry's value: escapes for the key file, '%' doubled against field
    // codes. GLib looks for the entry's program before it reads "%%", so a shell that
    // only runs its arguments stands first.
    std::string value = "/bin/sh -c 'exec \"$0\" \"$@\"' ";
    // For example, the command line a%b\c becomes a%%b\\c after the shell prefix. GLib then splits
    // it, and the shell execs the first word with the rest as its arguments.
    for (char c : commandLine) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else if (c == '%')
            value += "%%";
        else
            value += c;
    }
    gioLaunch(desktopEntryWithExec(value), {});
}

std::string GShellQuote(const std::string& text)
{
    // Each single quote becomes '\'' : the quote is closed, an escaped quote added, and the quote
    // reopened. So it's becomes 'it'\''s'.
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string KeyFileValue(const std::filesystem::path& file, const std::string& group, const std::string& key)
{
    std::ifstream in(file);
    bool inGroup = false;
    // A group header line turns matching on or off, and the first "key=" line inside the group
    // wins. Spaces around '=' are not trimmed, so "Exec = x" does not match. If nothing matches,
    // this throws.
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with('['))
            inGroup = line == "[" + group + "]";
        else if (inGroup && line.starts_with(key + "="))
            return line.substr(key.size() + 1);
    }
    throw std::runtime_error("no " + key + " in [" + group + "] of " + file.string());
}

std::string UnescapeValue(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A lone backslash at the end is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next == 's' ? ' ' : next;
    }
    return out;
}

StandInProgram::StandInProgram()
{
    // A space, both quotes, '$', '\' and '%' with a letter after it.
    m_folder = m_root.makeFolder("Program Files 'q\" $HOME \\w %F");
    m_records = m_root.makeFolder("records");
    std::filesystem::copy_file(OV_SCAN_LAUNCHER, launcher());
    std::ofstream(program()) << "#!/bin/sh\n"
                                "record='"
                             << m_records.string()
                             << "'/$$\n"
                                "printf '%s\\0' \"$@\" > \"$record.part\" && mv \"$record.part\" \"$record\"\n";
    // Owner read, write and execute, so the script can be run.
    std::filesystem::permissions(program(), std::filesystem::perms::owner_all);
}

std::vector<std::vector<std::string>> StandInProgram::starts(std::size_t expected) const
{
    std::vector<std::vector<std::string>> found;
    // The search polls until at least the expected number of records exist or 20 seconds pass.
    // Once enough have appeared, it waits 300 ms and reads once more.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool settling = false;
    while (true) {
        found.clear();
        for (const auto& entry : std::filesystem::directory_iterator(m_records)) {
            // Records still being written are skipped.
            if (entry.path().extension() == ".part")
                continue;
            std::vector<std::string> arguments;
            const std::string text = readFile(entry.path());
            // printf puts a NUL after every argument, so the last find lands on the final byte. A
            // start with no arguments leaves an empty file and gives an empty list.
            for (std::size_t start = 0; start < text.size();) {
                const auto end = text.find('\0', start);
                arguments.push_back(text.substr(start, end - start));
                start = end + 1;
            }
            found.push_back(arguments);
        }
        if (settling || std::chrono::steady_clock::now() > deadline)
            break;
        // Once the starts are all there, a little longer shows any that should not be.
        settling = found.size() >= expected;
        QThread::msleep(settling ? 300 : 20);
    }
    // Sorting the starts makes their order irrelevant, while each start keeps its own arguments in
    // order.
    std::sort(found.begin(), found.end());
    return found;
}

void StandInProgram::clear() const
{
    // Each record is removed, so the next starts() counts only new starts.
    for (const auto& entry : std::filesystem::directory_iterator(m_records))
        std::filesystem::remove(entry.path());
}

} // namespace ovtest
