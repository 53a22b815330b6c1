#pragma once

#include <filesystem>

// Whether the two files hold the same bytes; false when either cannot be read.
bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b);
