// The workspace of a benchmark: a temporary folder of its own and the
// interface started; at its end every part is closed, the interface ended
// and the folder removed with all it holds.  A benchmark's own workspace
// derives from it: its constructor runs with the interface started, its
// destructor before the parts are closed.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "zy_core.h"
#include "zy_part.h"

class BenchWorkspace {
public:
    // The folder is /tmp/<name>_XXXXXX; `dir` is empty when none could be made.
    explicit BenchWorkspace(const char* name) {
        std::string tmpl = std::string("/tmp/") + name + "_XXXXXX";
        if (::mkdtemp(tmpl.data())) dir = tmpl;
        ZY_initialize();
    }
    ~BenchWorkspace() {
        ZY_PART_close_all();
        ZY_terminate();
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
    BenchWorkspace(const BenchWorkspace&) = delete;
    BenchWorkspace& operator=(const BenchWorkspace&) = delete;
    // A file of the folder.
    std::string file_of(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
};
