// The previous level's load and boundary-condition cases: every case of a
// simulation (solutions of 20 steps each, two loads in each step) and the
// members of each, walked through the interface (ZY_SF_locate_all_lbc_cases
// and ZY_SF_locate_lbc_members) against the same walk over the groups of
// the solutions and steps in the host (SFOM_SOL_groups_of), in one run, in
// turns.  Sizes: 25 and 50 solutions (1,000 and 2,000 loads), so the table
// shows the growth as the input doubles.  Thread CPU time, fastest run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/sfsol.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_lang.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"

namespace {

constexpr int kSteps = 20;

// The interface started once; a simulation part per size, made when first
// asked for.
struct Workspace : BenchWorkspace {
    Workspace() : BenchWorkspace("zy_prev_lbc_bench") {}
    std::map<int, zy_tag_t> sims;
    // The simulation of `n` solutions as the work part (NULL_TAG when it
    // could not be made).
    zy_tag_t simulation(int n) {
        if (!sims.count(n)) sims[n] = make(n);
        if (sims[n] != NULL_TAG) ZY_PART_set_display_part(sims[n]);
        return sims[n];
    }
    zy_tag_t make(int n) {
        const std::string leaf = "b" + std::to_string(n);
        zy_tag_t part = NULL_TAG, feature = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG, lang = NULL_TAG, desc = NULL_TAG;
        char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
        double corner[3] = {0, 0, 0};
        if (ZY_PART_new(file_of(leaf + ".prt").c_str(), ZY_PART_METRIC, &part) != 0 ||
            ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature) != 0 ||
            ZY_SF_create_fem(file_of(leaf).c_str(), part, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem) != 0 ||
            ZY_SF_create_simulation(file_of(leaf).c_str(), fem, 0, nullptr, &sim) != 0 ||
            ZY_PART_set_display_part(sim) != 0 || ZY_SFL_ask_cur_language_kz(&lang) != 0 ||
            ZY_SFL_ask_solution_descriptor_kz(lang, "SESTATIC 101 - Single Constraint", &desc) != 0)
            return NULL_TAG;
        const zy_tag_t step_desc = SFOM_LANG_find_step_descriptor(desc, "Subcase - Statics");
        for (int i = 0; i < n; ++i) {
            zy_tag_t solution = NULL_TAG;
            if (ZY_SF_create_solution_kz(desc, lang, ("S" + std::to_string(i)).c_str(), &solution) != 0) return NULL_TAG;
            for (int k = 0; k < kSteps; ++k) {
                zy_tag_t step = NULL_TAG;
                if (ZY_SF_create_step_kz(step_desc, ("T" + std::to_string(k)).c_str(), solution, &step) != 0)
                    return NULL_TAG;
                SFSIM_TEST_add_group(step, 1,
                                     {SFSIM_TEST_create_bc(sim, true, "Force", {}, {1, 0, 0}),
                                      SFSIM_TEST_create_bc(sim, true, "Force", {}, {0, 1, 0})});
            }
        }
        return sim;
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// Every case and its members through the interface: the number of members.
long through_interface() {
    long members = 0;
    int n = 0;
    zy_tag_t* cases = nullptr;
    if (ZY_SF_locate_all_lbc_cases(0, &n, &cases) != 0) return -1;
    for (int i = 0; i < n; ++i) {
        int m = 0;
        zy_tag_t* list = nullptr;
        if (ZY_SF_locate_lbc_members(cases[i], &m, &list) == 0) members += m;
        ZY_free(list);
    }
    ZY_free(cases);
    return members;
}

// The same walk over the host's groups: the cases in one array, each
// case's loads, then constraints, in another.
long direct() {
    long members = 0;
    const TRX::CaeSim::Simulation* sim = SFOM_locate_simulation(0);
    std::vector<tag_t> cases;
    for (tag_t s : sim->solutions) {
        cases.push_back(s);
        if (const auto* sol = OM_cast<TRX::CaeSim::Solution>(TAG_ask_pointer_of_tag(s)))
            cases.insert(cases.end(), sol->steps.begin(), sol->steps.end());
    }
    for (tag_t owner : cases) {
        std::vector<tag_t> list;
        if (const std::vector<TRX::CaeSim::Group>* groups = SFOM_SOL_groups_of(owner))
            for (int kind : {1, 2})
                for (const TRX::CaeSim::Group& g : *groups)
                    if (g.kind == kind) list.insert(list.end(), g.members.begin(), g.members.end());
        members += static_cast<long>(list.size());
        benchmark::DoNotOptimize(list.data());
    }
    return members;
}

struct Best {
    double interface = 0, direct = 0;
};
std::map<int, Best> g_best;

void BM_CasesAndMembersInTurns(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!ws().simulation(n)) {
        state.SkipWithError("the workspace was not made");
        return;
    }
    if (through_interface() != direct() || direct() != 2L * kSteps * n) {
        state.SkipWithError("the walks disagree");
        return;
    }
    Best& b = g_best[n];
    zy_bench_in_turns(state, through_interface, direct, &b.interface, &b.direct);
    zy_bench_best_by_size()[2 * kSteps * n] = b.interface;
}
BENCHMARK(BM_CasesAndMembersInTurns)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\ncases and members through the interface, fastest in turns (thread CPU):\n");
        zy_bench_growth_table("loads", {2 * kSteps * 25, 2 * kSteps * 50}, 1, "ns");
        for (const auto& [n, b] : g_best)
            std::printf("%d solutions: interface %.3f ms, host %.3f ms, interface / host %.2f (aim: under 2)\n", n,
                        b.interface / 1e6, b.direct / 1e6, b.interface / b.direct);
    });
}
