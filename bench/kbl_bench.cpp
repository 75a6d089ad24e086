// A knowledge model whose rule sums a rule of each member of a 1,000-member
// child list, against a constant rule of the same model, in one run:
// evaluation answered from the cache (aim: under 3 times the constant's)
// and the first evaluation after the cache is emptied (aim: under 3,000
// times the constant's cached evaluation).  The ratios are printed at the
// end.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/kbl/kbl.h"
#include "host/om/om.h"

#include "bench_main.h"
#include "kbl_workspace.h"
#include "zy_core.h"
#include "zy_part.h"

namespace {
constexpr int kMembers = 1000;

struct Workspace : KblWorkspace {
    bool ok = false;
    Workspace() : KblWorkspace("zy_kbl_bench") {
        if (dir.empty()) return;
        std::ofstream(dir + "/Member.dfa") << "class Member {\n  parameter integer n = 0;\n  number v = n * 2;\n}\n";
        std::ofstream(dir + "/Holder.dfa")
            << "class Holder {\n  child list members : Member [" << kMembers
            << "] { n = index; }\n  number total = sum_of(members, #v);\n}\n";
        ok = start(dir) && rule("h", "Child", "Holder") == 0 && rule("c", "Number", "1") == 0;
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

// Evaluates a rule to a value and releases it, as a caller would.
bool evaluate(TRX::IM::InstanceManager* m, TEXT_s* chain) {
    Value* v = nullptr;
    if (KBL_evaluate_rule_to_value(m, chain, &v) != 0) return false;
    KBL_free_value(v);
    return true;
}

void run(benchmark::State& state, const char* chain, bool empty_cache) {
    if (!ws().ok) {
        state.SkipWithError("the model was not built");
        return;
    }
    TRX::IM::InstanceManager* m = ws().im();
    TEXT_s* text = DFK_init_string(chain);
    evaluate(m, text);  // members made, cache filled
    for (auto _ : state) {
        if (empty_cache) {
            state.PauseTiming();
            KBL_invalidate_part(ws().part);
            state.ResumeTiming();
        }
        if (!evaluate(m, text)) state.SkipWithError("the evaluation failed");
    }
    TEXT_free(text);
}

void BM_ConstantRule(benchmark::State& state) { run(state, "Root:c", false); }
void BM_SumFromCache(benchmark::State& state) { run(state, "Root:h:total", false); }
void BM_SumFirstEvaluation(benchmark::State& state) { run(state, "Root:h:total", true); }
BENCHMARK(BM_ConstantRule);
BENCHMARK(BM_SumFromCache);
BENCHMARK(BM_SumFirstEvaluation)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Real, [](const ZyTimesReporter& t) {
        double constant = t.ns_of("ConstantRule");
        if (constant <= 0) return;
        std::printf("\nsum of %d members from the cache / constant rule: %.2f (aim: under 3)\n", kMembers,
                    t.ns_of("SumFromCache") / constant);
        std::printf("first evaluation of the sum / constant rule from the cache: %.0f (aim: under 3000)\n",
                    t.ns_of("SumFirstEvaluation") / constant);
    });
    return zy_bench_main(argc, argv, reporter);
}
