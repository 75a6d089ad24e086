// The numbered file routines against the system's own calls, in one run:
// 16 million integers written with zq4521 and read with zq4511 against
// write and read in the same blocks; a walk of 10,000 files with zq4508 and
// zq4518 against readdir and stat.  The ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_main.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_legacy_file.h"

namespace {

constexpr int kIntegers = 16 * 1024 * 1024;
constexpr int kBlock = 32768;
constexpr int kFiles = 10000;

struct Workspace : BenchWorkspace {
    std::vector<int> data = std::vector<int>(kIntegers);
    Workspace() : BenchWorkspace("zy_file_bench") {
        for (int i = 0; i < kIntegers; ++i) data[static_cast<size_t>(i)] = i;
        std::filesystem::create_directories(dir + "/walk");
        for (int i = 0; i < kFiles; ++i) {
            std::string name = dir + "/walk/f" + std::to_string(i) + ".dat";
            int fd = ::open(name.c_str(), O_WRONLY | O_CREAT, 0644);
            if (fd >= 0) ::close(fd);
        }
    }
};

Workspace& ws() {
    static Workspace w;
    return w;
}

double g_blocks_interface = 0, g_blocks_direct = 0, g_walk_interface = 0, g_walk_direct = 0;

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_BlocksThroughInterface(benchmark::State& state) {
    std::string file = ws().dir + "/ints.dat";
    std::vector<int> back(kIntegers);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        int id = zq4504(file.c_str(), 4, 0);
        if (id < 0 || zq4521(id, kIntegers, ws().data.data()) != 0 || zq4540(id, 0) != 0) {
            state.SkipWithError("write failed");
            return;
        }
        id = zq4500(file.c_str(), 4, 0);
        if (id < 0 || zq4511(id, kIntegers, back.data()) != 0 || zq4540(id, 0) != 0) {
            state.SkipWithError("read failed");
            return;
        }
        g_blocks_interface = seconds_since(t0);
    }
    if (back != ws().data) state.SkipWithError("data changed");
    state.SetItemsProcessed(state.iterations() * kIntegers * 2);
}

void BM_BlocksDirect(benchmark::State& state) {
    std::string file = ws().dir + "/ints_direct.dat";
    std::vector<int> back(kIntegers);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        for (int done = 0; done < kIntegers; done += kBlock)
            if (::write(fd, ws().data.data() + done, kBlock * sizeof(int)) != kBlock * static_cast<ssize_t>(sizeof(int)))
                state.SkipWithError("write failed");
        ::close(fd);
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        for (int done = 0; done < kIntegers; done += kBlock)
            if (::read(fd, back.data() + done, kBlock * sizeof(int)) != kBlock * static_cast<ssize_t>(sizeof(int)))
                state.SkipWithError("read failed");
        ::close(fd);
        g_blocks_direct = seconds_since(t0);
    }
    state.SetItemsProcessed(state.iterations() * kIntegers * 2);
}

void BM_WalkThroughInterface(benchmark::State& state) {
    std::string dir = ws().dir + "/walk";
    long total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (zq4508(dir.c_str(), 0, 0, nullptr) < 0) {
            state.SkipWithError("cannot open the directory");
            return;
        }
        int n = 0;
        char name[261];
        while (zq4518() == 0 && zq4600(name) == 0) {
            total += zq4605();
            ++n;
        }
        zq4548();
        g_walk_interface = seconds_since(t0);
        if (n != kFiles) state.SkipWithError("entries missing");
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_WalkDirect(benchmark::State& state) {
    std::string dir = ws().dir + "/walk";
    long total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        DIR* d = ::opendir(dir.c_str());
        int n = 0;
        while (struct dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.') continue;
            struct stat st;
            if (::stat((dir + "/" + e->d_name).c_str(), &st) == 0) total += st.st_size;
            ++n;
        }
        ::closedir(d);
        g_walk_direct = seconds_since(t0);
        if (n != kFiles) state.SkipWithError("entries missing");
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kFiles);
}

BENCHMARK(BM_BlocksThroughInterface)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BlocksDirect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkThroughInterface)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkDirect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(argc, argv, [] {
        if (g_blocks_direct > 0 && g_blocks_interface > 0)
            std::printf("\nzq4521 + zq4511 / write + read (16M integers, last run of each): %.2f (aim: under 1.3)\n",
                        g_blocks_interface / g_blocks_direct);
        if (g_walk_direct > 0 && g_walk_interface > 0)
            std::printf("zq4508 + zq4518 walk / readdir + stat (%d files, last run of each): %.2f (aim: under 3)\n",
                        kFiles, g_walk_interface / g_walk_direct);
    }, [] { ws(); });
}
