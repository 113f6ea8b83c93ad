#pragma once
// A deterministic corpus for the scan benchmark: executable images, scripts, web pages
// and other binaries in nested folders.
#include <cstdint>
#include <filesystem>

struct BenchCorpusStats {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
};

// Writes the corpus below root unless a complete one is already there.
BenchCorpusStats MakeBenchCorpus(const std::filesystem::path& root, std::uint32_t files);
