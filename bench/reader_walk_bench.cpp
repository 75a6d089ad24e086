// The part-file reader's type walk against the object store's own class
// index, in turns over the same part: a saved part of n points opened by
// zq5090 and walked to its end with zy5094 (one call per object), against
// OM_ask_part_objects_of_class on the same part with each tag resolved.
// Sizes 2,500 to 20,000 points; the table gives, for each, the fastest run
// of each side per object, their ratio, and the growth of the walk as the
// part doubles (2: linear).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_main.h"
#include "host/om/om.h"
#include "workspace.h"
#include "zy_curve.h"
#include "zy_legacy_objects.h"
#include "zy_part.h"

namespace {
constexpr int kPointType = 2;
const std::vector<int> kSizes = {2500, 5000, 10000, 20000};

struct Workspace : BenchWorkspace {
    std::map<int, std::string> files;
    Workspace() : BenchWorkspace("zy_reader_walk_bench") {
        for (int n : kSizes) {
            std::string file = file_of("points_" + std::to_string(n) + ".prt");
            zy_tag_t part = NULL_TAG;
            if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part) != 0) return;
            for (int i = 0; i < n; ++i) {
                const double p[3] = {double(i), 0, 0};
                zy_tag_t t = NULL_TAG;
                if (ZY_CURVE_create_point(p, &t) != 0) return;
            }
            if (ZY_PART_save() != 0 || ZY_PART_close_all() != 0) return;
            files[n] = file;
        }
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

std::map<int, double> g_walk, g_index;

void BM_ReaderWalkAgainstClassIndex(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto f = ws().files.find(n);
    int status = 0;
    zy5091(&status);
    if (f == ws().files.end() || zq5090(f->second.c_str()) != 0) {
        state.SkipWithError("no part");
        return;
    }
    const tag_t part = ZY_PART_ask_part_tag(f->second.c_str());
    const int type = kPointType;
    // The class of the points: that of the part's first point.
    TRX::OM::Object* first = nullptr;
    for (tag_t t : OM_ask_part_objects(part))
        if (TRX::OM::Object* o = TAG_ask_pointer_of_tag(t); o && o->EntityType() == kPointType) {
            first = o;
            break;
        }
    if (!first) {
        state.SkipWithError("no points");
        return;
    }
    const TRX::OM::ClassId cls = first->GetClassId();
    double& walk = g_walk[n];
    double& index = g_index[n];
    zy_bench_in_turns(
        state,
        [&] {
            long count = 0;
            int f2 = 0, s = 0;
            for (;;) {
                zy5094(&f2, &type, &s);
                if (f2 == 0) break;
                ++count;
            }
            return count == n ? 1L : 0L;
        },
        [&] {
            long count = 0;
            for (tag_t t : OM_ask_part_objects_of_class(part, cls)) {
                TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
                count += o && o->EntityType() == kPointType;
            }
            return count == n ? 1L : 0L;
        },
        &walk, &index);
    zy5091(&status);
}

BENCHMARK(BM_ReaderWalkAgainstClassIndex)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        std::printf("\n%-8s %14s %14s %8s %8s\n", "points", "zy5094 ns/obj", "index ns/obj", "ratio", "growth");
        double last = 0;
        for (int n : kSizes) {
            const double w = g_walk[n], i = g_index[n];
            if (w <= 0 || i <= 0) continue;
            if (last > 0)
                std::printf("%-8d %14.1f %14.1f %8.2f %8.2f\n", n, w / n, i / n, w / i, w / last);
            else
                std::printf("%-8d %14.1f %14.1f %8.2f %8s\n", n, w / n, i / n, w / i, "");
            last = w;
        }
    });
}
