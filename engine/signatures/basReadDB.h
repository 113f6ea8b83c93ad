#pragma once
// Signature-list loader: unpacks the delivered list file, fills the signature list
// and shows its names, count and version in the main window.
#include "engine/signatures/SignatureList.h"
#include "engine/signatures/SignatureListWindow.h"

#include <cstdint>
#include <span>
#include <string>

namespace basReadDB {

// Files larger than this are not read.
constexpr std::int32_t MaxListFileSize = 140'000'000;

// Rebuilds the list from the file at the Windows path. A file that cannot be read or
// unpacked leaves the list empty; lines that cannot be parsed are left out. Both are
// reported through the window; every well-formed line is kept.
void LoadDatabase(const std::string& path, SignatureList& list, SignatureListWindow& window);

// The same for the file's bytes already in memory; the path only names it in reports.
void LoadDatabaseBytes(
    std::span<const std::uint8_t> fileBytes, const std::string& path, SignatureList& list, SignatureListWindow& window);

} // namespace basReadDB
