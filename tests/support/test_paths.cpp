// Paths beside the running test program (test_paths.h).
#include "test_paths.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

namespace zytest {

const char* beside_program(const char* relative) {
    // Kept for the process: the harness counts host blocks, not these.
    static auto& made = *new std::map<std::string, std::string>;
    auto it = made.find(relative);
    if (it != made.end()) return it->second.c_str();
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    std::string path = (program.parent_path() / relative).lexically_normal().string();
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return made.emplace(relative, path).first->second.c_str();
}

}  // namespace zytest
