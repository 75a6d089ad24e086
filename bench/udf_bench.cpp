// A user-defined feature of 20 cylinders cut into a block, inserted on 50
// blocks of a second part (1,000 features copied), against making the same
// 1,000 cylinders through ZY_MODL_create_cylinder, in turns in one run.  The
// model is taken back to a mark between turns (not timed).  The ratio of the
// fastest turns is printed at the end (aim: under 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_udf.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace {
constexpr int kUdfFeatures = 20, kUdfTargets = 50;

double udf_bench_x(int i) { return 10.0 + 20.0 * (i % 5); }
double udf_bench_y(int i) { return 8.0 + 12.0 * (i / 5); }

zy_tag_t udf_bench_block() {
    double corner[3] = {0, 0, 0};
    char l[] = "100", w[] = "50", h[] = "20";
    char* edges[3] = {l, w, h};
    zy_tag_t f = NULL_TAG, body = NULL_TAG;
    if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f) != 0 || ZY_MODL_ask_feat_body(f, &body) != 0)
        return NULL_TAG;
    return body;
}

int udf_bench_cut(zy_tag_t body, int i, char* diameter) {
    double origin[3] = {udf_bench_x(i), udf_bench_y(i), 0}, axis[3] = {0, 0, 1};
    char height[] = "20";
    zy_tag_t f = NULL_TAG;
    return ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, height, diameter, axis, &f);
}

struct UdfWorkspace : BenchWorkspace {
    zy_tag_t def = NULL_TAG, work = NULL_TAG, source_body = NULL_TAG;
    std::vector<zy_tag_t> targets;
    bool ok = false;
    UdfWorkspace() : BenchWorkspace("zy_udf_bench") {
        zy_tag_t lib = NULL_TAG;
        if (ZY_PART_new(file_of("library.prt").c_str(), ZY_PART_METRIC, &lib) != 0 || ZY_MODL_create_exp("d=4") != 0)
            return;
        source_body = udf_bench_block();
        std::vector<zy_tag_t> features;
        char d[] = "d";
        for (int i = 0; i < kUdfFeatures; ++i)
            if (udf_bench_cut(source_body, i, d) != 0) return;
        zy_list_p_t list = nullptr;
        if (ZY_MODL_ask_body_feats(source_body, &list) != 0) return;
        for (zy_list_p_t l = list; l; l = l->next) {
            char* type = nullptr;
            if (ZY_MODL_ask_feat_type(l->item, &type) == 0 && std::strcmp(type, "CYLINDER") == 0)
                features.push_back(l->item);
            ZY_free(type);
        }
        ZY_MODL_delete_list(&list);
        if (features.size() != kUdfFeatures) return;
        ZY_MODL_udfs_exp_t exp;
        std::memset(&exp, 0, sizeof exp);
        char assignment[] = "d=4";
        exp.assignment = assignment;
        ZY_MODL_udfs_exp_t* exps[1] = {&exp};
        char text[] = "Block";
        char* texts[1] = {text};
        ZY_MODL_udfs_def_data_t data;
        std::memset(&data, 0, sizeof data);
        data.features = features.data();
        data.num_features = kUdfFeatures;
        data.expressions = exps;
        data.num_expressions = 1;
        data.references = &source_body;
        data.reference_texts = texts;
        data.num_references = 1;
        if (ZY_MODL_udfs_create_def(&def, &data) != 0) return;
        if (ZY_PART_new(file_of("work.prt").c_str(), ZY_PART_METRIC, &work) != 0) return;
        for (int k = 0; k < kUdfTargets; ++k) targets.push_back(udf_bench_block());
        ok = def != NULL_TAG;
    }
};

UdfWorkspace& udf_ws() {
    static UdfWorkspace w;
    return w;
}

double g_udf_insert = 0, g_udf_primitive = 0;

void BM_UdfInsertAgainstPrimitives(benchmark::State& state) {
    UdfWorkspace& w = udf_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.work) != 0) {
        state.SkipWithError("the parts were not built");
        return;
    }
    zy_tag_t exp_tag = NULL_TAG;
    {
        zy_tag_t* refs = nullptr;
        char** ref_texts = nullptr;
        zy_tag_t* exps = nullptr;
        char** names = nullptr;
        int nr = 0, nx = 0;
        if (ZY_MODL_ask_udf_definition(w.def, &refs, &ref_texts, &nr, &exps, &names, &nx) != 0 || nx != 1) {
            state.SkipWithError("the definition cannot be read");
            return;
        }
        exp_tag = exps[0];
        ZY_free(refs);
        ZY_free_string_array(nr, ref_texts);
        ZY_free(exps);
        ZY_free_string_array(nx, names);
    }
    for (auto _ : state) {
        ZY_UNDO_mark_t mark = 0;
        ZY_UNDO_set_mark(0, "udf bench", &mark);
        double t0 = zy_bench_cpu_ns();
        char value[] = "3";
        char* values[1] = {value};
        for (zy_tag_t target : w.targets) {
            zy_tag_t old_ref = w.source_body, new_ref = target, ins = NULL_TAG;
            if (ZY_MODL_create_instantiated_udf(w.def, nullptr, &old_ref, &new_ref, 1, &exp_tag, values, 1, &ins) != 0) {
                state.SkipWithError("an insertion failed");
                break;
            }
        }
        const double insert = zy_bench_cpu_ns() - t0;
        state.PauseTiming();
        ZY_UNDO_undo_to_mark(mark, nullptr);
        state.ResumeTiming();

        t0 = zy_bench_cpu_ns();
        char d[] = "3";
        for (zy_tag_t target : w.targets)
            for (int i = 0; i < kUdfFeatures; ++i)
                if (udf_bench_cut(target, i, d) != 0) state.SkipWithError("a cylinder failed");
        const double primitive = zy_bench_cpu_ns() - t0;
        state.PauseTiming();
        ZY_UNDO_undo_to_mark(mark, nullptr);
        ZY_UNDO_delete_mark(mark, nullptr);
        state.ResumeTiming();
        if (g_udf_insert == 0 || insert < g_udf_insert) g_udf_insert = insert;
        if (g_udf_primitive == 0 || primitive < g_udf_primitive) g_udf_primitive = primitive;
    }
}

BENCHMARK(BM_UdfInsertAgainstPrimitives)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_udf_insert > 0 && g_udf_primitive > 0)
            std::printf("\n%d insertions of a %d-feature definition / the same cylinders made one by one: %.2f\n",
                        kUdfTargets, kUdfFeatures, g_udf_insert / g_udf_primitive);
    });
}
