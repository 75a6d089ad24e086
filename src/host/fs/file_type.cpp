// The file layer's types of file names.
#include "host/fs/file_type.h"

#include <cstring>
#include <string>

#include "host/sm/sm.h"

namespace {
struct Kind {
    const char* extension;
    int type;
};
const Kind kinds[] = {{".prt", 2}, {".sim", 190}, {".fem", 199}, {".afm", 232}};
}  // namespace

int CFI_get_file_type(const char* name) {
    if (!name) return 1;
    const char* slash = std::strrchr(name, '/');
    const char* base = slash ? slash + 1 : name;
    const char* dot = std::strrchr(base, '.');
    if (!dot || dot == base) return 0;
    for (const Kind& k : kinds)
        if (std::strcmp(dot, k.extension) == 0) return k.type;
    return 1;
}

int CFI_add_extension(const char* name, int type, char** out) {
    *out = nullptr;
    if (!name || !*name || name[std::strlen(name) - 1] == '/') return 1020004;
    for (const Kind& k : kinds)
        if (k.type == type) {
            *out = SM_string_copy((std::string(name) + k.extension).c_str());
            return 0;
        }
    return 1020004;
}
