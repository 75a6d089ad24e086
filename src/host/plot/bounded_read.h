// Reading a whole outside file, bounded: only a regular file (links
// followed), of at most `max_bytes`.
#pragma once
#include <cstddef>
#include <string>

constexpr int PLOT_read_ok = 0;
constexpr int PLOT_read_not_found = 1;    // no such file (or directory on its way)
constexpr int PLOT_read_not_regular = 2;  // a directory, a device, a pipe, or not readable
constexpr int PLOT_read_too_large = 3;

int PLOT_read_bounded_file(const std::string& path, size_t max_bytes, std::string* bytes);
