// A rule that maps a library function over 10,000 numbers (the members of
// a child list, each asking abs_of(n) of a user library) against the same
// rule with the built-in abs, both uncached so that every evaluation calls
// the function 10,000 times.  Ends with their ratio (aim: under 30) and the
// file lookups made after the first call (aim: none).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/kbl/kbl.h"
#include "host/om/om.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_part.h"
#include "bench_main.h"
#include "kbl_workspace.h"

namespace {
constexpr int kNumbers = 10000;

struct Workspace : KblWorkspace {
    bool ok = false;
    Workspace() : KblWorkspace("zy_extern_bench") {
        if (dir.empty()) return;
        std::string classes = dir + "/classes";
        std::filesystem::create_directories(classes);
        std::error_code ec;
        std::filesystem::copy_file(ZY_BENCH_FUNCTIONS, classes + "/bench_functions.so", ec);
        if (ec) return;
        HOST_TEST_setenv("ZYHOST_APPLICATION_DIRS", dir.c_str());
        std::ofstream(classes + "/Member.dfa")
            << "external number abs_of(x) from \"bench_functions\" symbol \"bench_abs\";\n"
               "class Member {\n  parameter integer n = 0;\n"
               "  uncached number by_library = abs_of(n);\n  uncached number by_builtin = abs(n) + 0.0;\n}\n";
        std::ofstream(classes + "/Holder.dfa")
            << "class Holder {\n  child list members : Member [" << kNumbers << "] { n = -index; }\n"
            << "  uncached number by_library = sum_of(members, #by_library);\n"
               "  uncached number by_builtin = sum_of(members, #by_builtin);\n}\n";
        ok = start(classes) && rule("h", "Child", "Holder") == 0;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// The rule's value, or -1 when it could not be computed.
double evaluate(TEXT_s* chain) {
    Value* v = nullptr;
    if (KBL_evaluate_rule_to_value(ws().im(), chain, &v) != 0) return -1;
    double d = v->u.number;
    KBL_free_value(v);
    return d;
}

long g_lookups_after_first = -1;

void run(benchmark::State& state, const char* chain) {
    if (!ws().ok) {
        state.SkipWithError("the model was not built");
        return;
    }
    TEXT_s* text = DFK_init_string(chain);
    const double expected = kNumbers * (kNumbers + 1.0) / 2;  // the sum of |-1| .. |-10000|
    if (evaluate(text) != expected) state.SkipWithError("a wrong sum");  // the first call: lookups here
    long lookups = HOST_TEST_user_library_lookups();
    for (auto _ : state)
        if (evaluate(text) != expected) state.SkipWithError("a wrong sum");
    if (std::string(chain).find("library") != std::string::npos)
        g_lookups_after_first = HOST_TEST_user_library_lookups() - lookups;
    TEXT_free(text);
}

void BM_MapBuiltin(benchmark::State& state) { run(state, "Root:h:by_builtin"); }
void BM_MapLibraryFunction(benchmark::State& state) { run(state, "Root:h:by_library"); }
BENCHMARK(BM_MapBuiltin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLibraryFunction)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Real, [](const ZyTimesReporter& t) {
        double builtin = t.ns_of("Builtin"), library = t.ns_of("Library");
        if (builtin <= 0) return;
        std::printf("\nlibrary function / built-in over %d numbers: %.2f (aim: under 30)\n", kNumbers,
                    library / builtin);
        std::printf("file lookups after the first call: %ld (aim: 0)\n", g_lookups_after_first);
    });
    return zy_bench_main(argc, argv, reporter);
}
