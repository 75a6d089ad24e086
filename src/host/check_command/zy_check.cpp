// The host's batch check command: opens a part file, runs the model-quality
// checker over it and writes the result file, then prints one line per
// item.  Files resolve inside the checker directories (the host setting
// ZYHOST_CHECKER_DIRS); the configuration names items and parameters only.
//
//   zy_check /abs/path/part.prt [configuration [result file]]
//
// Exit status 0 when the result file was written, 1 otherwise.
#include <cstdio>
#include <string>

#include "host/vdac/vdac.h"
#include "zy_core.h"
#include "zy_part.h"

namespace {
std::string fail_text(int code) {
    char message[ZY_FAIL_MESSAGE_SIZE + 1] = "";
    ZY_get_fail_message(code, message);
    return std::to_string(code) + " " + message;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s part-file [configuration [result-file]]\n", argv[0]);
        return 1;
    }
    if (int rc = ZY_initialize()) {
        std::fprintf(stderr, "zy_check: the interface does not open: %s\n", fail_text(rc).c_str());
        return 1;
    }
    ZY_PART_load_status_s status{};
    zy_tag_t part = NULL_TAG;
    int rc = ZY_PART_open(argv[1], &part, &status);
    // What the open could not load, when the part opened nevertheless (a
    // body whose geometry cannot be read; the check lists it as invalid).
    for (int i = 0; rc == 0 && i < status.n_parts; ++i)
        std::fprintf(stderr, "zy_check: %s: %s\n", status.file_names[i], fail_text(status.statuses[i]).c_str());
    ZY_PART_free_load_status(&status);
    if (rc != 0) {
        std::fprintf(stderr, "zy_check: %s does not open: %s\n", argv[1], fail_text(rc).c_str());
        ZY_terminate();
        return 1;
    }
    std::string written;
    rc = VDAC_run_check(part, argc > 2 ? argv[2] : nullptr, argc > 3 ? argv[3] : nullptr, &written);
    if (rc != 0)
        std::fprintf(stderr, "zy_check: the check failed: %s\n", fail_text(rc).c_str());
    else
        std::printf("zy_check: results in %s\n", written.c_str());
    ZY_PART_close_all();
    ZY_terminate();
    return rc == 0 ? 0 : 1;
}
