#pragma once
// A captured job on disk: job-NNNN.bin, then its .txt preview and .png paper.
#include <filesystem>
#include <string_view>

namespace pantrova::escpos::server {

// One past the highest job number already in the folder, so a restarted
// printer never overwrites earlier captures.
int nextJobNumber(const std::filesystem::path& dir);

void saveJob(const std::filesystem::path& dir, int number, std::string_view bytes, int paperDots);

}  // namespace pantrova::escpos::server
