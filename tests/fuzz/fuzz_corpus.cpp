// The corpus test of the readers of outside input:
//
//   fuzz_corpus <corpus folder> <test data folder> <mode> [mutations]
//
// feeds the reader `mode` (fuzz_readers.h) each input of <corpus>/<mode>/
// (seeds, and inputs that once crashed or hung a reader, each under 64 kB),
// the seeds made here with the library (a part with notes and expressions,
// stores, colour and width tables, as the library writes them), a FIFO and
// a device, and `mutations` (default 3) mutated copies of each seed, made
// from a fixed seed so that a run is repeated exactly.  Each input runs in
// a fresh child process in a folder of its own, with an alarm and, outside
// AddressSanitizer, an address-space limit: a crash, a sanitizer report, a
// hang or a failed check fails the test, naming the input (kept in the
// scratch folder, whose path is printed).
#include <dirent.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "fuzz_readers.h"
#include "zy_core.h"
#include "zy_drf_aid.h"
#include "zy_lx.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"
#include "zy_plot.h"
#include "zy_qvmgr.h"

namespace {

constexpr bool kSanitized = !child_run::kAddressLimitWorks;

std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void spill(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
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
void remove_tree(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode))
        for (const std::string& f : files_in(path)) remove_tree(f);
    ::remove(path.c_str());
}

// Runs `work` in a child (child_run.h) in the fresh folder `dir`, its
// address space held to 4 GB: its result, or -signal.
int in_child(const std::string& dir, unsigned seconds, const std::function<int()>& work) {
    std::fflush(nullptr);
    return child_run::run(seconds, 4ull << 30, [&] {
        if (::mkdir(dir.c_str(), 0700) != 0 || ::chdir(dir.c_str()) != 0) return 120;
        // What the reader prints (the host's log and trace) is kept with the input's folder.
        if (!std::freopen("output.txt", "w", stdout) || !std::freopen("output.txt", "a", stderr)) return 121;
        const int rc = work();
        std::fflush(nullptr);
        return rc;
    });
}

// --- Seeds the library writes ------------------------------------------------------

void made_part(const std::string& out) {
    ZY_initialize();
    zy_tag_t part = NULL_TAG;
    ZY_PART_new(out.c_str(), ZY_PART_METRIC, &part);
    ZY_MODL_create_exp("len=20");
    ZY_MODL_create_exp("width=len/2+1");
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("len"), const_cast<char*>("width"), const_cast<char*>("5")};
    zy_tag_t block = NULL_TAG;
    ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &block);
    const char* lines[] = {"<&70>AB<+>C<&90>", "<u>XY<u>Z<o>W", "<b>BO<b>x<Ts>1<T!>2<Te><#D>"};
    double origin[3] = {10, 20, 0};
    zy_tag_t note = NULL_TAG;
    ZY_DRF_create_note(3, const_cast<char**>(lines), origin, 0, &note);
    ZY_PART_save();
    ZY_MODL_export_exp((out + ".exp").c_str());
    ZY_PART_close_all();
    ZY_terminate();
}

void made_tables(const std::string& cdf, const std::string& wdf) {
    ZY_initialize();
    ZY_CGM_custom_colors_t c;
    if (ZY_PLOT_ask_default_custom_colors(&c) == 0) ZY_PLOT_write_custom_colors_to_cdf(cdf.c_str(), &c);
    ZY_CGM_custom_widths_t w;
    if (ZY_PLOT_ask_default_custom_widths(&w) == 0) ZY_PLOT_write_custom_widths_to_wdf(wdf.c_str(), &w);
    ZY_terminate();
}

// A store with a managed part, and class-file rows whose names are no class
// names beside a good one.
void made_store(const std::string& folder) {
    ::mkdir(folder.c_str(), 0700);
    ::setenv("ZYHOST_PDM_STORE", folder.c_str(), 1);
    if (ZY_QVMGR_initialize(0, nullptr) != 0) return;
    zy_tag_t part = NULL_TAG;
    ZY_PART_new("DEMO-100;A", ZY_PART_METRIC, &part);
    ZY_PART_save();
    ZY_PART_close_all();
    ZY_QVMGR_terminate();
    sqlite3* db = nullptr;
    if (sqlite3_open((folder + "/pdm.db").c_str(), &db) == SQLITE_OK)
        sqlite3_exec(db,
                     "INSERT INTO class_files(name, body) VALUES('../outside', 'class outside { number a = 1; }'),"
                     "('../../outside2', 'class b { number a = 1; }'), ('a/b', 'class b { number a = 1; }'),"
                     "('', 'class e { number a = 1; }'), ('Good', 'class Good { number a = 1; }')",
                     nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// --- Mutations -------------------------------------------------------------------------

std::string mutate(std::string d, std::mt19937& rnd) {
    static const char* const numbers[] = {"0", "-1", "2147483648", "-2147483649", "4294967296",
                                          "18446744073709551616", "nan", "inf", "1e308", "1e309",
                                          "-0", ".", "1e999", "99999999999999999999"};
    static const std::string tokens[] = {"(", ")", "[", "]", "{", "}", "<", ">", "\"", "\\", "/", ";", "=",
                                         "<Ts>", "<&70>", "<&90>", "<+>", "<u>", "USE ", "DEF ", "-1",
                                         "../../x", std::string(1, '\0'), "\xff", "\r\n"};
    auto pick = [&](size_t n) { return n ? size_t(rnd() % n) : 0; };
    const int rounds = 1 + int(rnd() % 4);
    for (int r = 0; r < rounds; ++r) {
        const size_t L = d.size();
        switch (rnd() % 7) {
        case 0:
            if (L) d[pick(L)] ^= char(1u << (rnd() % 8));
            break;
        case 1:
            if (L) d[pick(L)] = char(rnd() % 256);
            break;
        case 2:
            d.insert(pick(L + 1), tokens[pick(sizeof tokens / sizeof *tokens)]);
            break;
        case 3: {  // a number swapped for a boundary value
            std::vector<size_t> at;
            for (size_t i = 0; i < L; ++i)
                if (std::isdigit(static_cast<unsigned char>(d[i])) &&
                    (i == 0 || !std::isdigit(static_cast<unsigned char>(d[i - 1]))))
                    at.push_back(i);
            if (at.empty()) break;
            size_t i = at[pick(at.size())], j = i;
            while (j < L && std::isdigit(static_cast<unsigned char>(d[j]))) ++j;
            d.replace(i, j - i, numbers[pick(sizeof numbers / sizeof *numbers)]);
            break;
        }
        case 4:
            if (L) {
                const size_t i = pick(L);
                d.erase(i, 1 + pick(64));
            }
            break;
        case 5:
            if (L) {
                const size_t i = pick(L), n = std::min(L - i, 1 + pick(256));
                const std::string chunk = d.substr(i, n);
                for (int k = int(1 + rnd() % 10); k > 0 && d.size() < (60u << 10); --k) d.insert(i, chunk);
            }
            break;
        default:
            if (L) d.resize(pick(L));
            break;
        }
    }
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <corpus folder> <test data folder> <mode> [mutations]\n", argv[0]);
        return 2;
    }
    const std::string corpus = argv[1], data = argv[2], mode = argv[3];
    const int mutations = argc > 4 ? std::atoi(argv[4]) : 3;
    if (std::find(fuzz_readers::modes().begin(), fuzz_readers::modes().end(), mode) == fuzz_readers::modes().end()) {
        std::fprintf(stderr, "no reader %s\n", mode.c_str());
        return 2;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/zy_fuzz_" + mode + ".XXXXXX";
    if (!::mkdtemp(&scratch[0])) return 2;
    std::printf("scratch folder: %s\n", scratch.c_str());
    // The budget of a knowledge-language request, low enough for the
    // sanitizer build's speed, unless the caller set one; the default is far
    // above what any input needs.
    ::setenv("ZYHOST_KBL_MAX_WORK", "3000000", 0);

    std::vector<std::string> seeds = files_in(corpus + "/" + mode), odd;
    const std::string made = scratch + "/made";
    ::mkdir(made.c_str(), 0700);
    int step = 0;
    auto make = [&](const std::function<void()>& f) {
        if (in_child(made + "/run" + std::to_string(step++), 120, [&] { f(); return 0; }) != 0)
            std::fprintf(stderr, "a seed could not be made\n");
    };
    if (mode == "part") {
        for (const char* f : {"part_v4.prt", "views_v2.prt", "part_features_v1.prt"}) seeds.push_back(data + "/" + f);
        make([&] { made_part(made + "/notes.prt"); });
        seeds.push_back(made + "/notes.prt");
    } else if (mode == "expf") {
        make([&] { made_part(made + "/notes.prt"); });
        seeds.push_back(made + "/notes.prt.exp");
    } else if (mode == "cdf" || mode == "wdf") {
        make([&] { made_tables(made + "/colours.cdf", made + "/widths.wdf"); });
        seeds.push_back(made + (mode == "cdf" ? "/colours.cdf" : "/widths.wdf"));
    } else if (mode == "pdm") {
        seeds.push_back(data + "/pdm_v1.db");
        make([&] { made_store(made + "/store"); });
        seeds.push_back(made + "/store/pdm.db");
    }
    // Inputs that are no files: each reader that is given a path refuses them at once.
    if (mode != "lxc" && mode != "xs" && mode != "note" && mode != "exp" && mode != "lx" && mode != "pdm") {
        const std::string fifo = made + "/fifo";
        if (::mkfifo(fifo.c_str(), 0600) == 0) odd.push_back(fifo);
        odd.push_back("/dev/zero");
        odd.push_back(made);
    }

    std::vector<std::string> inputs;
    std::mt19937 rnd(20261217u);
    const std::string mutated = scratch + "/mutated";
    ::mkdir(mutated.c_str(), 0700);
    for (const std::string& s : seeds) {
        struct stat st {};
        if (::stat(s.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            std::fprintf(stderr, "missing seed %s\n", s.c_str());
            return 1;
        }
        inputs.push_back(s);
        const std::string bytes = slurp(s), leaf = s.substr(s.rfind('/') + 1);
        for (int k = 0; k < mutations; ++k) {
            const std::string m = mutated + "/" + std::to_string(k) + "_" + leaf;
            spill(m, mutate(bytes, rnd));
            inputs.push_back(m);
        }
    }
    inputs.insert(inputs.end(), odd.begin(), odd.end());

    int failed = 0, n = 0;
    for (const std::string& input : inputs) {
        const std::string dir = scratch + "/run" + std::to_string(n++);
        const int rc = in_child(dir, kSanitized ? 180 : 60, [&] { return fuzz_readers::run(mode, input); });
        if (rc != 0) {
            ++failed;
            std::printf("FAILED %s %s: %s %d\n", mode.c_str(), input.c_str(), rc < 0 ? "signal" : "exit", rc < 0 ? -rc : rc);
            const std::string said = slurp(dir + "/output.txt");
            std::printf("%s\n", said.substr(said.size() > 4000 ? said.size() - 4000 : 0).c_str());
        } else {
            remove_tree(dir);
        }
    }
    std::printf("%s: %d inputs, %d failed\n", mode.c_str(), n, failed);
    if (failed == 0) remove_tree(scratch);
    return failed ? 1 : 0;
}
