// Growing a tabular note with automatic update on: n body rows added one by
// one to a note of three columns, then one text set in each row, then one
// inquiry of a cell's text position (which reads the laid-out note), for n
// from 250 to 2,000.  A change marks the note for layout and the layout
// runs once, when something reads it, so n changes cost n.  After the runs
// a table gives, for each phase, the time per row (the fastest iteration,
// CPU time) and the growth of the whole as n doubles (2: linear).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_tabnot.h"

namespace {

const std::vector<int> kTabnotGrowthSizes = {250, 500, 1000, 2000};

struct Workspace : BenchWorkspace {
    int serial = 0;
    Workspace() : BenchWorkspace("zy_tabnot_growth_bench") {}
};
Workspace& ws() {
    static Workspace w;
    return w;
}

// The note being grown: its first column and its rows.
struct Grown {
    zy_tag_t note = NULL_TAG, first_col = NULL_TAG;
    std::vector<zy_tag_t> rows;
};

bool new_note(Grown* g) {
    *g = Grown();
    zy_tag_t part = NULL_TAG;
    const std::string file = ws().file_of("note" + std::to_string(++ws().serial) + ".prt");
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0) return false;
    ZY_TABNOT_section_prefs_t p{};
    if (ZY_TABNOT_ask_default_section_prefs(&p) != 0) return false;
    p.continuation_note_text = nullptr;
    const double origin[3] = {0, 0, 0};
    if (ZY_TABNOT_create(&p, origin, &g->note) != 0) return false;
    for (int c = 0; c < 3; ++c) {
        zy_tag_t col = NULL_TAG;
        if (ZY_TABNOT_create_column(25, &col) != 0 || ZY_TABNOT_add_column(g->note, col, -1) != 0) return false;
        if (c == 0) g->first_col = col;
    }
    return true;
}

bool add_rows(Grown* g, int n) {
    for (int r = 0; r < n; ++r) {
        zy_tag_t row = NULL_TAG;
        if (ZY_TABNOT_create_row(5, &row) != 0 || ZY_TABNOT_add_row(g->note, row, -1) != 0) return false;
        g->rows.push_back(row);
    }
    return true;
}

bool set_texts(const Grown& g) {
    for (size_t r = 0; r < g.rows.size(); ++r) {
        zy_tag_t cell = NULL_TAG;
        const std::string text = "item " + std::to_string(r);
        if (ZY_TABNOT_ask_cell_at_row_col(g.rows[r], g.first_col, &cell) != 0 ||
            ZY_TABNOT_set_cell_text(cell, text.c_str()) != 0)
            return false;
    }
    return true;
}

bool read_back(const Grown& g) {
    zy_tag_t cell = NULL_TAG;
    ZY_TABNOT_text_position_t pos{};
    return ZY_TABNOT_ask_cell_at_row_col(g.rows.back(), g.first_col, &cell) == 0 &&
           ZY_TABNOT_ask_cell_text_position(cell, &pos) == 0 && pos.y < 0;
}

// Fastest CPU times by phase and size.
std::map<std::string, std::map<int, double>> g_tabnot_growth;

void BM_GrowNote(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Grown g;
    double best_rows = 0, best_texts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = new_note(&g);
        state.ResumeTiming();
        double t0 = zy_bench_cpu_ns();
        bool done = ready && add_rows(&g, n);
        const double rows = zy_bench_cpu_ns() - t0;
        t0 = zy_bench_cpu_ns();
        done = done && set_texts(g) && read_back(g);
        const double texts = zy_bench_cpu_ns() - t0;
        state.PauseTiming();
        const bool clean = ZY_PART_close_all() == 0;
        state.ResumeTiming();
        if (!done || !clean) return state.SkipWithError("a note call failed");
        if (best_rows == 0 || rows < best_rows) best_rows = rows;
        if (best_texts == 0 || texts < best_texts) best_texts = texts;
    }
    g_tabnot_growth["rows added"][n] = best_rows;
    g_tabnot_growth["texts set, read"][n] = best_texts;
}
BENCHMARK(BM_GrowNote)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        for (const auto& [phase, best] : g_tabnot_growth) {
            std::printf("\nA tabular note, %s one by one: CPU time per row (fastest iteration), growth as n doubles\n",
                        phase.c_str());
            zy_bench_best_by_size() = best;
            zy_bench_growth_table("rows", kTabnotGrowthSizes, 1e3, "us");
        }
    });
}
