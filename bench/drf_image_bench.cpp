// Placing a 4000 x 3000 PNG on a drawing through the interface
// (ZY_DRF_create_image_from_file: the file read bounded, the whole picture
// decoded to check it, its bytes stored in the part, the image object made
// and updated under the protected call) timed against decoding the same
// file with libpng directly (its simplified reader, to 8-bit RGB), in turns
// in one run; the ratio of the fastest runs is printed at the end (aim:
// under 1.5), with the growth as the pixels double (4000 x 1500 against
// 4000 x 3000, both through the interface).  Each placing reads a link of
// its own to the file, so that each stores its picture anew.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench_main.h"
#include "drawing_plate.h"
#include "host/annot/image_decode.h"
#include "workspace.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_drf_image.h"

namespace {

bool write_picture(const std::string& file, int width, int height) {
    const std::string bytes = IMG_make_picture(1, width, height);
    if (bytes.empty()) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

struct ImageBenchWorkspace : BenchWorkspace {
    std::string full, half;
    zy_tag_t part = 0, drawing = 0;
    int links = 0;
    bool ok = false;
    ImageBenchWorkspace() : BenchWorkspace("zy_drf_image_bench") {
        full = file_of("full.png");
        half = file_of("half.png");
        ZY_DRAW_info_t info = bench_metric_sheet(2);
        ok = write_picture(full, 4000, 3000) && write_picture(half, 4000, 1500) &&
             ZY_PART_new(file_of("bench.prt").c_str(), ZY_PART_METRIC, &part) == 0 &&
             ZY_DRAW_create_drawing(const_cast<char*>("SHEET"), &info, &drawing) == 0;
    }
    // A new name for the file: a hard link beside it.
    std::string link_to(const std::string& file) {
        const std::string name = file_of("p" + std::to_string(links++) + ".png");
        return ::link(file.c_str(), name.c_str()) == 0 ? name : std::string();
    }
};

ImageBenchWorkspace& img_ws() {
    static ImageBenchWorkspace w;
    return w;
}

double g_interface = 0, g_direct = 0, g_small = 0, g_large = 0;

long place(const std::string& file) {
    if (file.empty()) return 0;
    double origin[3] = {0, 0, 0};
    zy_tag_t image = 0;
    return ZY_DRF_create_image_from_file(const_cast<char*>(file.c_str()), img_ws().drawing, origin, &image) == 0
               ? static_cast<long>(image)
               : 0;
}

long decode_directly(const std::string& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return 0;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return 0;
    return static_cast<long>(pixels[pixels.size() / 2]) + 1;
}

void BM_PlaceInTurns(benchmark::State& state) {
    if (!img_ws().ok) {
        state.SkipWithError("the pictures or the drawing were not made");
        return;
    }
    zy_bench_in_turns(
        state, [&] { return place(img_ws().link_to(img_ws().full)); }, [&] { return decode_directly(img_ws().full); },
        &g_interface, &g_direct);
}

void BM_GrowthInTurns(benchmark::State& state) {
    if (!img_ws().ok) {
        state.SkipWithError("the pictures or the drawing were not made");
        return;
    }
    zy_bench_in_turns(
        state, [&] { return place(img_ws().link_to(img_ws().half)); },
        [&] { return place(img_ws().link_to(img_ws().full)); }, &g_small, &g_large);
}

BENCHMARK(BM_PlaceInTurns)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_GrowthInTurns)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    return zy_bench_main(
        argc, argv,
        [] {
            if (g_direct > 0)
                std::printf("\n4000 x 3000 PNG, fastest in turns: placed through the interface %.1f ms, decoded by "
                            "libpng directly %.1f ms; interface / direct: %.2f (aim: under 1.5)\n",
                            g_interface / 1e6, g_direct / 1e6, g_interface / g_direct);
            if (g_small > 0)
                std::printf("growth 4000 x 1500 -> 4000 x 3000 (interface, fastest): %.1f ms -> %.1f ms, %.2f\n",
                            g_small / 1e6, g_large / 1e6, g_large / g_small);
        },
        [] { img_ws(); });
}
