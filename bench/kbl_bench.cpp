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
#include "zy_core.h"
#include "zy_part.h"

namespace {
constexpr int kMembers = 1000;

struct Workspace {
    std::string dir;
    tag_t part = 0;
    bool ok = false;
    Workspace() {
        char tmpl[] = "/tmp/zy_kbl_bench_XXXXXX";
        dir = ::mkdtemp(tmpl);
        std::ofstream(dir + "/Member.dfa") << "class Member {\n  parameter integer n = 0;\n  number v = n * 2;\n}\n";
        std::ofstream(dir + "/Holder.dfa")
            << "class Holder {\n  child list members : Member [" << kMembers
            << "] { n = index; }\n  number total = sum_of(members, #v);\n}\n";
        ZY_initialize();
        zy_tag_t p = NULL_TAG;
        if (ZY_PART_new((dir + "/model.prt").c_str(), ZY_PART_METRIC, &p) != 0) return;
        part = p;
        char* dirs[] = {const_cast<char*>(dir.c_str())};
        int code = 0;
        if (KBL_set_user_class_dir(1, dirs) != 0 || KBL_init_part(0, part, &code) != 0 || code != 0) return;
        ok = rule("h", "Child", "Holder") == 0 && rule("c", "Number", "1") == 0;
    }
    ~Workspace() {
        ZY_PART_close_all();
        ZY_terminate();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    TRX::IM::InstanceManager* im() const { return IM_ask_im(TAG_ask_pointer_of_tag(part)); }
    int rule(const char* name, const char* type, const char* formula) {
        TEXT_s* t[5] = {DFK_init_string("Root:"), DFK_init_string(name), DFK_init_string(type),
                        DFK_init_string(formula), nullptr};
        int rc = KBL_create_dynamic_rule(im(), t[0], t[1], t[2], t[3], t[4]);
        for (TEXT_s* x : t) TEXT_free(x);
        return rc;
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
