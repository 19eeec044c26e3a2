#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Whole files as a test lays them down or reads them back, with no store of the game's in between.

// Writes `bytes` as they are, replacing the file.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The file as text; "" when it cannot be read.
inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's bytes as they are; "" when it cannot be read.
inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
