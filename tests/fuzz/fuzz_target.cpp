// A libFuzzer target of one reader (fuzz_readers.h), named at build time by
// ZY_FUZZ_MODE (CMake option ZY_FUZZER; docs/build-and-test.md, "Fuzzing").
// Each input is written to a file of the reader's kind in a fresh folder
// under TMPDIR, and the reader runs there as a user program would run it;
// the folder is removed afterwards.
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzz_readers.h"

#ifndef ZY_FUZZ_MODE
#error "ZY_FUZZ_MODE names the reader"
#endif

namespace {

const char* extension_of(const std::string& mode) {
    if (mode == "part") return ".prt";
    if (mode == "vrml") return ".wrl";
    if (mode == "stl") return ".stl";
    if (mode == "deck") return ".inp";
    if (mode == "clsf") return ".cls";
    if (mode == "lxc") return ".dfa";
    if (mode == "expf") return ".exp";
    if (mode == "cdf") return ".cdf";
    if (mode == "wdf") return ".wdf";
    if (mode == "pdm") return ".db";
    return ".txt";
}

int remove_entry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }
void remove_tree(const std::string& dir) { ::nftw(dir.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string base = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string b = std::string(tmp && *tmp ? tmp : "/tmp") + "/zy_fuzzer.XXXXXX";
        if (!::mkdtemp(&b[0])) std::abort();
        return b;
    }();
    static long n = 0;
    static char* home = ::getcwd(nullptr, 0);
    const std::string mode = ZY_FUZZ_MODE;
    const std::string dir = base + "/" + std::to_string(n++);
    if (::mkdir(dir.c_str(), 0700) != 0 || ::chdir(dir.c_str()) != 0) std::abort();
    const std::string input = dir + "/input" + extension_of(mode);
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (fuzz_readers::run(mode, input) != 0) std::abort();  // a failed check is a finding
    if (::chdir(home) != 0) std::abort();
    remove_tree(dir);
    return 0;
}
