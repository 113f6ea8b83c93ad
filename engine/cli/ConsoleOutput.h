#pragma once
// The scanner's output stream: lines gathered into blocks and written whole, so that a
// reader sees no line cut in two. A write that waits on a reader that does not read (a
// full pipe) gives up as soon as an end signal is caught.
#include <string>
#include <string_view>
#include <system_error>

class ConsoleOutput {
public:
    explicit ConsoleOutput(int descriptor);

    // Adds text; a full block is written at once. Nothing is written after a failure.
    void add(std::string_view text);
    // Writes what was gathered; false when anything could not be written.
    bool flush();
    // The first failure: a system error, or interrupted when an end signal stopped a write.
    std::error_code error() const { return m_error; }

private:
    void writeOut(std::string_view text);

    int m_descriptor;
    std::string m_pending;
    std::error_code m_error;
};
