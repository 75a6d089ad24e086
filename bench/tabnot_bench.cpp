// Sorting a tabular note: ZY_TABNOT_sort of a note of n rows by a numeric
// column (the sort, then the update that lays the note out) against the
// same texts sorted with std::stable_sort and the note laid out through
// the host directly (TABNOT_update_note), for n = 1,000, 2,000 and 4,000.
// The direction alternates so that every run reorders every row.  In one
// run; the fastest runs made in turns, their ratio at 2,000 rows (aim:
// under 2) and the growth of the interface's time as n doubles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/table/table.h"
#include "host/text/text.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_tabnot.h"

namespace {

struct Note {
    zy_tag_t note = NULL_TAG, key = NULL_TAG;
    std::vector<std::string> texts;
};

struct Workspace : BenchWorkspace {
    zy_tag_t part = NULL_TAG;
    std::map<int, Note> notes;
    Workspace() : BenchWorkspace("zy_tabnot_bench") {
        ZY_PART_new(file_of("table.prt").c_str(), ZY_PART_METRIC, &part);
    }
    // A note of n rows and three columns; column 0 holds numbers in a
    // scrambled order.
    Note* note_of(int n) {
        auto it = notes.find(n);
        if (it != notes.end()) return it->second.note ? &it->second : nullptr;
        Note& made = notes[n];
        ZY_TABNOT_section_prefs_t p{};
        p.header_location = 1;
        p.overflow_direction = 1;
        p.attach_point = 1;
        const double origin[3] = {0, 0, 0};
        if (!part || ZY_TABNOT_create(&p, origin, &made.note) != 0) return nullptr;
        ZY_TABNOT_enable_automatic_update(0);
        for (int c = 0; c < 3; ++c) {
            zy_tag_t col = NULL_TAG;
            ZY_TABNOT_create_column(25, &col);
            ZY_TABNOT_add_column(made.note, col, -1);
            if (c == 0) made.key = col;
        }
        for (int r = 0; r < n; ++r) {
            zy_tag_t row = NULL_TAG, cell = NULL_TAG;
            ZY_TABNOT_create_row(5, &row);
            ZY_TABNOT_add_row(made.note, row, -1);
            ZY_TABNOT_ask_cell_at_row_col(row, made.key, &cell);
            const std::string text = std::to_string((r * 7919) % n) + "." + std::to_string(r % 10);
            ZY_TABNOT_set_cell_text(cell, text.c_str());
            made.texts.push_back(text);
        }
        ZY_TABNOT_update(made.note);
        ZY_TABNOT_enable_automatic_update(1);
        return &made;
    }
};
Workspace& ws() {
    static Workspace w;
    return w;
}

bool g_up = true;

double sort_interface(Note& n) {
    const ZY_TABNOT_sort_data_t sd{1, g_up ? 1 : 0};
    ZY_TABNOT_set_column_sort_data(n.key, &sd);
    const double t0 = zy_bench_cpu_ns();
    const int rc = ZY_TABNOT_sort(n.note);
    const double t = zy_bench_cpu_ns() - t0;
    return rc == 0 ? t : 0;
}

double sort_direct(Note& n) {
    std::vector<std::string> texts = n.texts;
    const bool up = g_up;
    const double t0 = zy_bench_cpu_ns();
    std::stable_sort(texts.begin(), texts.end(), [up](const std::string& a, const std::string& b) {
        double x = 0, y = 0;
        const bool numbers = TEXT::decimal_word(a.c_str(), &x) && TEXT::decimal_word(b.c_str(), &y);
        const bool less = numbers ? x < y : a < b;
        const bool more = numbers ? y < x : b < a;
        return up ? less : more;
    });
    TABNOT_update_note(n.note);
    const double t = zy_bench_cpu_ns() - t0;
    benchmark::DoNotOptimize(texts.data());
    return t;
}

struct Best {
    double a = 0, b = 0;
    void take(double x, double y) {
        if (x > 0 && (a == 0 || x < a)) a = x;
        if (b == 0 || y < b) b = y;
    }
};
std::map<int, Best> g_best;

void BM_SortInTurns(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Note* note = ws().note_of(n);
    if (!note) {
        state.SkipWithError("the note was not made");
        return;
    }
    for (auto _ : state) {
        g_up = !g_up;
        const double a = sort_interface(*note);
        if (a == 0) return state.SkipWithError("the sort failed");
        g_best[n].take(a, sort_direct(*note));
    }
}

BENCHMARK(BM_SortInTurns)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            std::printf("\n");
            for (const auto& b : g_best)
                if (b.second.b > 0)
                    std::printf("%d rows, fastest in turns: ZY_TABNOT_sort %.2f ms, stable_sort and layout %.2f ms; "
                                "interface / direct: %.2f%s\n",
                                b.first, b.second.a / 1e6, b.second.b / 1e6, b.second.a / b.second.b,
                                b.first == 2000 ? " (aim: under 2)" : "");
            for (int n : {1000, 2000})
                if (g_best.count(n) && g_best.count(2 * n) && g_best[n].a > 0)
                    std::printf("growth of ZY_TABNOT_sort from %d to %d rows: %.2f\n", n, 2 * n,
                                g_best[2 * n].a / g_best[n].a);
        },
        [] { ws(); });
}
