#pragma once
// A check could not write or read back its working file: it cannot answer, and the file
// it was judging is neither clean nor a detection. The verdict reports it as an error of
// that file.
#include <stdexcept>
#include <string>
#include <system_error>

class WorkingFileError : public std::runtime_error {
public:
    WorkingFileError(const std::string& workingFile, std::error_code reason)
        : std::runtime_error("cannot use the working file " + workingFile + ": " + reason.message())
    {
    }
};
