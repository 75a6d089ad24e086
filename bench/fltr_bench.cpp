// Zones and filters over large assemblies: one compiled filter evaluated on
// 10,000 part occurrences against the same test written directly over the
// host's data, and the zone test of 1,000 occurrences against the kernel
// boxes of the same bodies moved by their transforms.  Aim: each under 4
// times its direct form.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "host/assy/assy.h"
#include "host/feat/feat.h"
#include "host/kernel/topology.h"
#include "host/rm/rm.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_fltr.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace {

struct FltrWorkspace : BenchWorkspace {
    FltrWorkspace() : BenchWorkspace("zy_fltr_bench") {}
};
FltrWorkspace& fltr_ws() {
    static FltrWorkspace w;
    return w;
}

// An assembly of `count` instances (named "C<i>") of one part holding a
// block, placed along x; left loaded.  Returns the occurrences.
std::vector<zy_tag_t> fltr_assembly(int count, zy_tag_t* top) {
    ZY_PART_close_all();
    std::string leaf = fltr_ws().file_of("leaf.prt");
    std::string assy = fltr_ws().file_of("top_" + std::to_string(count) + ".prt");
    ::unlink(leaf.c_str());
    ::unlink(assy.c_str());
    zy_tag_t p = NULL_TAG, f = NULL_TAG;
    ZY_PART_new(leaf.c_str(), ZY_PART_METRIC, &p);
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
    ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f);
    ZY_PART_save();
    ZY_PART_new(assy.c_str(), ZY_PART_METRIC, top);
    const double csys[6] = {1, 0, 0, 0, 1, 0};
    std::vector<zy_tag_t> insts;
    for (int i = 0; i < count; ++i) {
        double origin[3] = {20.0 * i, 0, 0};
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        std::string name = "C" + std::to_string(i);
        ZY_ASSEM_add_part_to_assembly(*top, leaf.c_str(), "", name.c_str(), origin, csys, 1, &inst, &ls);
        ZY_PART_free_load_status(&ls);
        insts.push_back(inst);
    }
    zy_tag_t root = ZY_ASSEM_ask_root_part_occ(*top);
    std::vector<zy_tag_t> occs;
    for (zy_tag_t i : insts) occs.push_back(ZY_ASSEM_ask_part_occ_of_inst(root, i));
    return occs;
}

bool fltr_glob_direct(const std::string& name) { return name.size() >= 2 && name[0] == 'C' && name[1] == '1'; }

void BM_FilterOver10000(benchmark::State& state) {
    zy_tag_t top = NULL_TAG, filter = NULL_TAG;
    std::vector<zy_tag_t> occs = fltr_assembly(10000, &top);
    ZY_FLTR_create_filter(top, "Ones", "name = \"C1*\" and type = 63", &filter);
    for (auto _ : state) {
        int n = 0;
        for (zy_tag_t o : occs) {
            uint8_t v = 0;
            ZY_FLTR_evaluate_filter(o, filter, &v);
            n += v;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(occs.size()));
}
BENCHMARK(BM_FilterOver10000)->Unit(benchmark::kMillisecond);

void BM_DirectTestOver10000(benchmark::State& state) {
    zy_tag_t top = NULL_TAG;
    std::vector<zy_tag_t> occs = fltr_assembly(10000, &top);
    for (auto _ : state) {
        int n = 0;
        for (zy_tag_t o : occs) {
            TRX::OM::Object* inst = TAG_ask_pointer_of_tag(OCC_ask_instance_of_part_occ(o));
            n += inst && fltr_glob_direct(inst->Name()) && RM_ask_entity_type(o) == 63;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(occs.size()));
}
BENCHMARK(BM_DirectTestOver10000)->Unit(benchmark::kMillisecond);

void BM_ZoneOver1000(benchmark::State& state) {
    zy_tag_t top = NULL_TAG, zone = NULL_TAG;
    std::vector<zy_tag_t> occs = fltr_assembly(1000, &top);
    const double c1[3] = {0, 0, 0}, c2[3] = {5000, 10, 10}, m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ZY_FLTR_create_box_zone(top, "Half", c1, c2, m, &zone);
    for (auto _ : state) {
        int n = 0;
        for (zy_tag_t o : occs) {
            uint8_t v = 0;
            ZY_FLTR_is_obj_intsct_zone(0, zone, o, &v);
            n += v;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(occs.size()));
}
BENCHMARK(BM_ZoneOver1000)->Unit(benchmark::kMillisecond);

void BM_KernelBoxesOver1000(benchmark::State& state) {
    zy_tag_t top = NULL_TAG;
    std::vector<zy_tag_t> occs = fltr_assembly(1000, &top);
    for (auto _ : state) {
        int n = 0;
        for (zy_tag_t o : occs) {
            tag_t part = OCC_ask_part_of_part_occ(o);
            double t[16], box[6];
            OCC_ask_transform_of_part_occ(o, t);
            for (tag_t b : OM_ask_part_objects(part))
                if (auto* body = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(b))) {
                    KN::box(KN::body_entity(body->shape), t, true, box);
                    n += box[0] <= 5 && box[3] >= 0;
                }
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(occs.size()));
}
BENCHMARK(BM_KernelBoxesOver1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
