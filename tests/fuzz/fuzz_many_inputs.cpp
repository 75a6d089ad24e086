// What a libFuzzer target does: many inputs to one reader in one process.
// Every reader with seeds in the corpus reads each of its seeds twice, one
// after the other, each in a fresh folder, and must pass each time; the
// sound expression file at the end is read twice and must be read whole
// both times (a closed session would answer every call with a code and the
// reader's checks would pass or fail by accident).
// The committed store of the test data, read twice, shows that a store's
// session ends inside the process's.
//   fuzz_many_inputs <corpus folder> <test data folder> <scratch folder>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_readers.h"
#include "zy_core.h"
#include "zy_modl_exp.h"
#include "zy_part.h"
#include "zy_qvmgr.h"

namespace {

std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (struct dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') out.push_back(dir + "/" + e->d_name);
        ::closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string copy_into(const std::string& from, const std::string& dir) {
    const std::string to = dir + "/" + from.substr(from.rfind('/') + 1);
    std::ifstream in(from, std::ios::binary);
    std::ofstream(to, std::ios::binary) << in.rdbuf();
    return to;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: fuzz_many_inputs <corpus folder> <test data folder> <scratch folder>\n");
        return 2;
    }
    const std::string corpus = argv[1], data = argv[2];
    ::mkdir(argv[3], 0700);
    std::string base = std::string(argv[3]) + "/run.XXXXXX";
    if (!::mkdtemp(&base[0])) return 2;
    int step = 0, failed = 0;
    auto input_dir = [&] {
        const std::string dir = base + "/input" + std::to_string(step++);
        ::mkdir(dir.c_str(), 0700);
        if (::chdir(dir.c_str()) != 0) std::abort();
        return dir;
    };
    for (const std::string& mode : fuzz_readers::modes()) {
        for (const std::string& seed : files_in(corpus + "/" + mode)) {
            for (int round = 1; round <= 2; ++round) {
                const std::string dir = input_dir();
                const int rc = fuzz_readers::run(mode, copy_into(seed, dir));
                if (rc != 0) {
                    std::printf("%s, %s, round %d: check %d failed\n", mode.c_str(), seed.c_str(), round, rc);
                    ++failed;
                }
            }
        }
    }
    // A store with a managed part, made through the interface in a session
    // nested in the process's.
    const std::string store = base + "/made_store";
    ::mkdir(store.c_str(), 0700);
    ::setenv("ZYHOST_PDM_STORE", store.c_str(), 1);
    if (ZY_QVMGR_initialize(0, nullptr) == 0) {
        zy_tag_t part = NULL_TAG;
        ZY_PART_new("DEMO-100;A", ZY_PART_METRIC, &part);
        ZY_PART_save();
        ZY_PART_close_all();
    }
    ZY_QVMGR_terminate();
    for (const std::string& db : {data + "/pdm_v1.db", store + "/pdm.db"}) {
        for (int round = 1; round <= 2; ++round) {
            const std::string dir = input_dir();
            const int rc = fuzz_readers::run("pdm", copy_into(db, dir));
            std::printf("store %s, round %d: run() = %d\n", db.c_str(), round, rc);
            failed += rc != 0;
        }
    }
    for (int round = 1; round <= 2; ++round) {
        const std::string dir = input_dir();
        std::ofstream(dir + "/input.exp") << "p0=10\nlen=20\nwidth=len*2+p0\n";
        const int rc = fuzz_readers::run("expf", dir + "/input.exp");
        // The reader's session is over; the process's own is still open and
        // answers: the file read the second time as the first.
        zy_tag_t part = NULL_TAG;
        double width = 0;
        const bool answers = ZY_is_initialized() && ZY_PART_new((dir + "/check.prt").c_str(), ZY_PART_METRIC, &part) == 0 &&
                             ZY_MODL_import_exp((dir + "/input.exp").c_str(), 0) == 0 &&
                             ZY_MODL_eval_exp("width", &width) == 0 && width == 50;
        ZY_PART_close_all();
        std::printf("expression file, round %d: run() = %d, session answers: %s\n", round, rc, answers ? "yes" : "no");
        failed += rc != 0 || !answers;
    }
    return failed ? 1 : 0;
}
