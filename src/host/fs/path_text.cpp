// Text steps on file names and lines (path_text.h).
#include "host/fs/path_text.h"

std::string FS_dir_of(const std::string& path, const char* bare) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return bare;
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FS_trim(const std::string& text, const char* blanks) {
    const size_t b = text.find_first_not_of(blanks);
    if (b == std::string::npos) return std::string();
    return text.substr(b, text.find_last_not_of(blanks) - b + 1);
}
