// The numbered solid routines against the same kernel calls made directly
// (kernel.h: no part, no object, no frame), in turns: 1,000 rays fired by
// zy6545 into 50 blocks (four hits returned of each ray's hundred, with
// their normals), and 500 blocks made by zy6500 (each a body of the part,
// shown and updated) against 500 KN::make_block.  The ratios of the fastest
// runs are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <vector>

#include "bench_main.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/kernel/measure.h"
#include "workspace.h"

#include "zy_legacy_solid.h"
#include "zy_part.h"

namespace {
constexpr int kRays = 1000;
constexpr int kBlocks = 50;
constexpr int kMade = 500;
constexpr int kCapacity = 4;

struct Workspace : BenchWorkspace {
    std::vector<zy_tag_t> blocks;
    std::vector<KN::Body> shapes;
    Workspace() : BenchWorkspace("zy_legacy_solid_bench") {
        zy_tag_t part = NULL_TAG;
        if (ZY_PART_new((dir + "/solids.prt").c_str(), ZY_PART_METRIC, &part) != 0) return;
        for (int i = 0; i < kBlocks; ++i) {
            const double o[3] = {20.0 * i, 0, 0}, s[3] = {10, 10, 10};
            zy_tag_t b = NULL_TAG;
            zy6500(o, s, nullptr, &b);
            if (!b) {
                blocks.clear();
                return;
            }
            blocks.push_back(b);
            shapes.push_back(FEAT_ask_body_shape(b));
        }
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double g_rays_routine = 0, g_rays_direct = 0, g_blocks_routine = 0, g_blocks_direct = 0;

void BM_RaysAgainstKernel(benchmark::State& state) {
    if (ws().blocks.size() != kBlocks) {
        state.SkipWithError("no blocks");
        return;
    }
    const int count = kBlocks, capacity = kCapacity;
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, shift[3] = {0, 0, 0}, along[3] = {1, 0, 0};
    static const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    zy_bench_in_turns(
        state,
        [&] {
            int status = 0, n = 0, hits[kCapacity];
            double p[3 * kCapacity], normals[3 * kCapacity];
            for (int i = 0; i < kRays; ++i) {
                const double origin[3] = {-5, 1 + (i % 80) * 0.1, 1 + (i / 80) * 0.1};
                zy6545(ws().blocks.data(), &count, rows, shift, &capacity, origin, along, &status, &n, p, normals,
                       hits);
                benchmark::DoNotOptimize(normals);
            }
            return 1L;
        },
        [&] {
            for (int i = 0; i < kRays; ++i) {
                const double origin[3] = {-5, 1 + (i % 80) * 0.1, 1 + (i / 80) * 0.1};
                std::vector<KN::Entity> entities;
                entities.reserve(ws().shapes.size());
                for (const KN::Body& b : ws().shapes) entities.push_back(KN::body_entity(b, identity));
                const std::vector<KN::RayHit> hits =
                    KN::ray_hits(entities, origin, along, std::numeric_limits<int>::max());
                for (int k = 0; k < kCapacity && k < static_cast<int>(hits.size()); ++k) {
                    const KN::FaceClosest at = KN::face_closest_point(
                        KN::topology(ws().shapes[static_cast<size_t>(hits[static_cast<size_t>(k)].body)]),
                        hits[static_cast<size_t>(k)].face, hits[static_cast<size_t>(k)].point, false,
                        KN_distance_tolerance);
                    benchmark::DoNotOptimize(at);
                }
            }
            return 1L;
        },
        &g_rays_routine, &g_rays_direct);
}

void BM_BlocksAgainstKernel(benchmark::State& state) {
    if (ws().blocks.size() != kBlocks) {
        state.SkipWithError("no part");
        return;
    }
    zy_bench_in_turns(
        state,
        [&] {
            for (int i = 0; i < kMade; ++i) {
                const double o[3] = {20.0 * i, 50, 0}, s[3] = {10, 10, 10};
                zy_tag_t b = NULL_TAG;
                zy6500(o, s, nullptr, &b);
                benchmark::DoNotOptimize(b);
            }
            return 1L;
        },
        [&] {
            for (int i = 0; i < kMade; ++i) {
                const KN::Frame f{{20.0 * i, 50, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
                const double s[3] = {10, 10, 10};
                KN::Result r = KN::make_block(f, s);
                benchmark::DoNotOptimize(r);
            }
            return 1L;
        },
        &g_blocks_routine, &g_blocks_direct);
}

BENCHMARK(BM_RaysAgainstKernel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BlocksAgainstKernel)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_rays_direct > 0 && g_rays_routine > 0)
            std::printf("\nzy6545 / kernel direct (fastest of each, %d rays into %d blocks): %.2f\n", kRays, kBlocks,
                        g_rays_routine / g_rays_direct);
        if (g_blocks_direct > 0 && g_blocks_routine > 0)
            std::printf("zy6500 / kernel direct (fastest of each, %d blocks): %.2f\n", kMade,
                        g_blocks_routine / g_blocks_direct);
    });
}
