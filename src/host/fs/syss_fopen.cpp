#include "host/fs/syss_fopen.h"

#include <cerrno>
#include <string>

FILE* SYSS_fopen(const char* name, const char* mode) {
    if (!name || !*name || !mode) {
        errno = ENOENT;
        return nullptr;
    }
    return std::fopen(name, (std::string(mode) + "e").c_str());
}
