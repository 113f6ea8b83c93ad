#pragma once
// What the icon check keeps between files: the table of suspect icon checksums and
// the file access object its checksum reads through.
#include "engine/files/classFile.h"

#include <array>
#include <memory>
#include <string>

struct IconState {
    // Filled once at start-up.
    std::array<std::string, 9> IconChecksums;
    // Made on the first checksum and kept to the end of the program.
    std::unique_ptr<classFile> ChecksumFile;
};
