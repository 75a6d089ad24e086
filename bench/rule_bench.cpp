// Design-rule inquiries: 10,000 violations over 1,000 objects (10 rules,
// one violation of each rule per object).  For every object,
// ZY_RULE_ask_object_violations and ZY_RULE_find_vio_by_obj_rule against
// the same look-ups in a plain map from object to violations (aim: under
// 3x); the same look-ups again after 30,000 more violations on other
// objects (the time per look-up should not grow: it follows the answer, not
// the number of violations); and a check of 100 rules on a registered
// trivial function against 100 direct calls of it.  All in one run, the
// ratios printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "bench_main.h"
#include "host/testing.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_route.h"
#include "zy_rule.h"

namespace {
constexpr int kObjects = 1000;
constexpr int kRules = 10;
constexpr int kExtraObjects = 3000;
constexpr int kCheckedRules = 100;

int rule_bench_trivial(zy_tag_t, void*, int* count, zy_tag_t** violations) {
    *count = 0;
    *violations = nullptr;
    return 0;
}

struct Workspace : BenchWorkspace {
    std::vector<zy_tag_t> objects, rules, checked;
    std::unordered_map<zy_tag_t, std::vector<std::pair<zy_tag_t, zy_tag_t>>> plain;  // object -> (rule, violation)
    bool good = false;
    Workspace() : BenchWorkspace("zy_rule_bench") {
        zy_tag_t part = NULL_TAG, f = NULL_TAG;
        if (ZY_PART_new(file_of("rules.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        HOST_TEST_register_rule_function("rule_bench_trivial", rule_bench_trivial);
        if (ZY_RULE_create_function(NULL_TAG, "rule_bench_trivial", "", &f) != 0) return;
        for (int i = 0; i < kRules; ++i) rules.push_back(rule(f));
        for (int i = 0; i < kCheckedRules; ++i) checked.push_back(rule(f));
        objects = points(kObjects);
        for (zy_tag_t o : objects) violate(o, true);
        good = objects.size() == kObjects && plain.size() == kObjects;
    }
    zy_tag_t rule(zy_tag_t f) {
        zy_tag_t r = NULL_TAG;
        ZY_RULE_create_rule(NULL_TAG, "r", "", "", f, &r);
        return r;
    }
    std::vector<zy_tag_t> points(int n) {
        std::vector<zy_tag_t> out;
        for (int i = 0; i < n; ++i) {
            const double p[3] = {static_cast<double>(i), 0, 0};
            zy_tag_t t = NULL_TAG;
            if (ZY_ROUTE_create_rcp_position(p, &t) == 0) out.push_back(t);
        }
        return out;
    }
    // One violation of each rule listing the object.
    void violate(zy_tag_t o, bool keep) {
        for (zy_tag_t r : rules) {
            zy_tag_t v = NULL_TAG;
            if (ZY_RULE_create_violation(r, "s", "l", 1, &o, 1, &v) == 0 && keep) plain[o].emplace_back(r, v);
        }
    }
    // 30,000 more violations on other objects.
    void grow() {
        for (zy_tag_t o : points(kExtraObjects)) violate(o, false);
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

long rule_pass_interface(const Workspace& w) {
    long n = 0;
    for (zy_tag_t o : w.objects) {
        int count = 0;
        zy_tag_t* vios = nullptr;
        ZY_RULE_ask_object_violations(o, &count, &vios);
        n += count;
        ZY_free(vios);
        zy_tag_t v = NULL_TAG;
        ZY_RULE_find_vio_by_obj_rule(o, w.rules[kRules / 2], &v);
        n += v != NULL_TAG;
    }
    return n;
}
long rule_pass_plain(const Workspace& w) {
    long n = 0;
    for (zy_tag_t o : w.objects) {
        auto it = w.plain.find(o);
        if (it == w.plain.end()) continue;
        int status = 0;
        auto* out = static_cast<zy_tag_t*>(ZY_allocate_memory(it->second.size() * sizeof(zy_tag_t), &status));
        for (size_t i = 0; i < it->second.size(); ++i) out[i] = it->second[i].second;
        n += static_cast<long>(it->second.size());
        ZY_free(out);
        for (const auto& [r, v] : it->second)
            if (r == w.rules[kRules / 2]) {
                n += v != NULL_TAG;
                break;
            }
    }
    return n;
}

long rule_pass_check(const Workspace& w) {
    int count = 0;
    zy_tag_t* vios = nullptr;
    ZY_RULE_check_rules(kCheckedRules, const_cast<zy_tag_t*>(w.checked.data()), nullptr, &count, &vios);
    ZY_free(vios);
    return count;
}
long rule_pass_direct_calls(const Workspace& w) {
    long n = 0;
    for (zy_tag_t r : w.checked) {
        int count = 0;
        zy_tag_t* vios = nullptr;
        n += rule_bench_trivial(r, nullptr, &count, &vios) + count;
        benchmark::DoNotOptimize(vios);
    }
    return n;
}

double g_lookup_api = 0, g_lookup_plain = 0, g_lookup_api_grown = 0, g_lookup_plain_grown = 0;
double g_check_api = 0, g_check_direct = 0;

void BM_LookupsInTurns(benchmark::State& state) {
    Workspace& w = ws();
    if (!w.good) return state.SkipWithError("no workspace");
    zy_bench_in_turns(
        state, [&] { return rule_pass_interface(w); }, [&] { return rule_pass_plain(w); }, &g_lookup_api,
        &g_lookup_plain);
}
void BM_LookupsAfterGrowthInTurns(benchmark::State& state) {
    Workspace& w = ws();
    if (!w.good) return state.SkipWithError("no workspace");
    static bool grown = [&] {
        w.grow();
        rule_pass_interface(w);  // the index catches up once
        return true;
    }();
    (void)grown;
    zy_bench_in_turns(
        state, [&] { return rule_pass_interface(w); }, [&] { return rule_pass_plain(w); }, &g_lookup_api_grown,
        &g_lookup_plain_grown);
}
void BM_CheckInTurns(benchmark::State& state) {
    Workspace& w = ws();
    if (!w.good) return state.SkipWithError("no workspace");
    zy_bench_in_turns(
        state, [&] { return rule_pass_check(w); }, [&] { return rule_pass_direct_calls(w); }, &g_check_api,
        &g_check_direct);
}

BENCHMARK(BM_LookupsInTurns)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_LookupsAfterGrowthInTurns)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_CheckInTurns)->Unit(benchmark::kMicrosecond)->Iterations(200);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_lookup_plain > 0)
                std::printf("\nlook-ups of %d objects (10,000 violations), interface / plain map: %.2f\n", kObjects,
                            g_lookup_api / g_lookup_plain);
            if (g_lookup_api > 0 && g_lookup_plain_grown > 0)
                std::printf("the same after 30,000 more violations: %.2f (interface now / before: %.2f)\n",
                            g_lookup_api_grown / g_lookup_plain_grown, g_lookup_api_grown / g_lookup_api);
            if (g_check_direct > 0)
                std::printf("check of %d rules on a trivial function / direct calls: %.1f (%.2f us per rule)\n",
                            kCheckedRules, g_check_api / g_check_direct, g_check_api / kCheckedRules / 1000);
        },
        [] { ws(); });
}
