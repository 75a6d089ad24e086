// A user program's walk over a note's text: one line of n "<Ts>" codes
// (n from 1,000 to 4,000), its substrings counted and each asked for in
// turn, then its bars and dividers.  The inquiries read the layout kept for
// the unchanged note and the line's substrings kept with it, so the walk
// neither lays the text out once a substring nor counts from the line's
// start (which made it quadratic: 0.7 s, 3.2 s and 9.4 s), and the bars of
// groups that never close are not each scanned to the line's end.  After
// the runs a table gives the time per substring (the minimum of the
// iterations, CPU time) and the growth of the whole as n doubles: 2 is
// linear, 4 quadratic; the aim is under 2.3 (about 2.0 to 2.1).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_drf_aid.h"
#include "zy_drf_data.h"
#include "zy_part.h"

namespace {

const int kSizes[] = {1000, 2000, 4000};

struct Workspace : BenchWorkspace {
    int serial = 0;
    Workspace() : BenchWorkspace("zy_note_walk_growth_bench") {}
};
Workspace& ws() {
    static Workspace w;
    return w;
}

int g_data[10];

// A new part holding a note of one line of `n` codes; false on a failure.
bool make_note(int n) {
    zy_tag_t part = NULL_TAG;
    const std::string file = ws().file_of("note" + std::to_string(++ws().serial) + ".prt");
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0) return false;
    std::string text;
    for (int k = 0; k < n; ++k) text += "<Ts>";
    char* lines[1] = {&text[0]};
    double origin[3] = {0, 0, 0};
    zy_tag_t note = NULL_TAG;
    if (ZY_DRF_create_note(1, lines, origin, 0, &note) != 0) return false;
    int mask[4] = {0, 0, 1, 0}, cycle = 0, type = 0, form = 0, segments = 0;
    double at[2], value = 0;
    zy_tag_t a = note;
    return ZY_DRF_ask_ann_data(&a, mask, &cycle, g_data, &type, &form, &segments, at, &value) == 0 && cycle;
}

bool walk() {
    int line = 1, count = 0;
    if (ZY_DRF_count_text_substring(&line, g_data, &count) != 0 || count <= 0) return false;
    for (int k = 1; k <= count; ++k) {
        int index = k, kind = 0, length = 0;
        char piece[ZY_DRF_MAX_SUBSTRING + 1];
        double where[2], params[6];
        if (ZY_DRF_get_text_substring(&line, g_data, &index, &kind, &length, piece, where, params) != 0) return false;
    }
    int bars = 0, types[ZY_DRF_MAX_BARS], chars[2 * ZY_DRF_MAX_BARS];
    double points[4 * ZY_DRF_MAX_BARS];
    if (ZY_DRF_get_text_bars(&line, g_data, &bars, types, chars, points) != 0) return false;
    int divider = 1;
    double s[2], e[2];
    ZY_DRF_get_symbol_divider(&line, g_data, &divider, s, e);
    return true;
}

void BM_WalkANotesSubstrings(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const double best = zy_bench_fastest(
        state, [&] { return make_note(n); }, [] { return walk(); }, [] { return ZY_PART_close_all() == 0; },
        "the note could not be made or walked");
    if (best > 0) zy_bench_best_by_size()[n] = best;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WalkANotesSubstrings)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ZyTimesReporter reporter(ZyTimesReporter::Cpu, [](const ZyTimesReporter&) {
        std::printf("\nA walk over a line's substrings: CPU time per substring (the fastest iteration), and growth as "
                    "n doubles (2: linear; 4: quadratic)\n");
        zy_bench_growth_table("codes", {kSizes, kSizes + std::size(kSizes)}, 1e3, "us");
    });
    return zy_bench_main(argc, argv, reporter);
}
