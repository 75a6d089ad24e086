// A plate with 50 simple holes on its top, pasted onto the top of a second
// block through ZY_MODL_copy_paste_features (references asked first, the
// plate's top replaced by the block's), against FREC_copy_features of the
// same holes with the same map called in the host directly, in one run.
// Each paste is undone between turns (not timed).  The ratio of the best
// runs is printed at the end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/udf/udf.h"
#include "host/update/update.h"
#include "workspace.h"

#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_form.h"
#include "zy_modl_paste.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace {
constexpr int kPasteColumns = 10, kPasteRows = 5;  // 50 holes

// The upward planar face of `body` at height z.
zy_tag_t paste_top(zy_tag_t body, double z) {
    zy_list_p_t faces = nullptr;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    zy_tag_t found = NULL_TAG;
    int n = 0;
    ZY_MODL_ask_list_count(faces, &n);
    for (int i = 0; i < n && !found; ++i) {
        zy_tag_t f = NULL_TAG;
        ZY_MODL_ask_list_item(faces, i, &f);
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) == 0 && type == 22 && d[2] * norm > 0.5 &&
            std::fabs(box[2] - z) < 1e-9)
            found = f;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

struct PasteWorkspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, block = NULL_TAG, top = NULL_TAG, block_top = NULL_TAG;
    std::vector<zy_tag_t> holes;
    bool ok = false;
    PasteWorkspace() : BenchWorkspace("zy_copy_paste_bench") {
        if (ZY_PART_new(file_of("plate.prt").c_str(), ZY_PART_METRIC, &part) != 0 || ZY_ASSEM_set_work_part(part) != 0)
            return;
        char x[] = "110", y[] = "60", z[] = "20";
        char* edges[3] = {x, y, z};
        double corner[3] = {0, 0, 0}, above[3] = {0, 0, 40};
        zy_tag_t f = NULL_TAG, g = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f) != 0 ||
            ZY_MODL_ask_feat_body(f, &plate) != 0 ||
            ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, above, edges, &g) != 0 ||
            ZY_MODL_ask_feat_body(g, &block) != 0)
            return;
        top = paste_top(plate, 20);
        block_top = paste_top(block, 60);
        double down[3] = {0, 0, -1};
        char dia[] = "4", depth[] = "5", tip[] = "0";
        for (int i = 1; i <= kPasteColumns; ++i)
            for (int j = 1; j <= kPasteRows; ++j) {
                double loc[3] = {10.0 * i, 10.0 * j, 20};
                zy_tag_t h = NULL_TAG;
                if (ZY_MODL_create_simple_hole(loc, down, dia, depth, tip, top, NULL_TAG, &h) != 0) return;
                holes.push_back(h);
            }
        ok = top && block_top;
    }
};

PasteWorkspace& paste_ws() {
    static PasteWorkspace w;
    return w;
}

double g_paste_api = 0, g_paste_host = 0;

void BM_PasteFiftyHolesOntoASecondBlock(benchmark::State& state) {
    PasteWorkspace& w = paste_ws();
    if (!w.ok || ZY_ASSEM_set_work_part(w.part) != 0) {
        state.SkipWithError("the part was not built");
        return;
    }
    for (auto _ : state) {
        ZY_UNDO_mark_t mark = 0;
        ZY_UNDO_set_mark(0, "paste bench", &mark);
        double t0 = zy_bench_cpu_ns();
        zy_tag_t* refs = nullptr;
        char** names = nullptr;
        int n = 0;
        if (ZY_MODL_ask_references_of_features(w.holes.data(), static_cast<int>(w.holes.size()), &refs, &names, &n) !=
            0) {
            state.SkipWithError("the references failed");
            break;
        }
        std::vector<zy_tag_t> repl(static_cast<size_t>(n), NULL_TAG);
        for (int i = 0; i < n; ++i) repl[size_t(i)] = refs[i] == w.top ? w.block_top : NULL_TAG;
        const int rc = ZY_MODL_paste_features(w.holes.data(), static_cast<int>(w.holes.size()), refs, repl.data(), n,
                                              0, 1);
        ZY_free_string_array(n, names);
        ZY_free(refs);
        const double api = zy_bench_cpu_ns() - t0;
        state.PauseTiming();
        ZY_UNDO_undo_to_mark(mark, nullptr);
        if (rc != 0) {
            state.SkipWithError("the paste failed");
            break;
        }
        state.ResumeTiming();

        t0 = zy_bench_cpu_ns();
        UDFS_copy_t copy;
        copy.map[w.top] = w.block_top;
        copy.map[w.plate] = w.block;
        int host = 0;
        try {
            host = FREC_copy_features(w.holes, &copy);
        } catch (const std::exception&) {
            host = -1;
        }
        const double direct = zy_bench_cpu_ns() - t0;
        state.PauseTiming();
        ZY_UNDO_undo_to_mark(mark, nullptr);
        ZY_UNDO_delete_mark(mark, nullptr);
        state.ResumeTiming();
        if (host != 0 || copy.copies.size() != w.holes.size()) {
            state.SkipWithError("the host's copy failed");
            break;
        }
        if (g_paste_api == 0 || api < g_paste_api) g_paste_api = api;
        if (g_paste_host == 0 || direct < g_paste_host) g_paste_host = direct;
    }
}

BENCHMARK(BM_PasteFiftyHolesOntoASecondBlock)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_paste_api > 0 && g_paste_host > 0)
            std::printf("\n%d holes pasted: ZY_MODL_copy_paste_features / FREC_copy_features: %.2f\n",
                        kPasteColumns * kPasteRows, g_paste_api / g_paste_host);
    });
}
