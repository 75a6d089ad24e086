// Plots checked as a user sees them: a program of the distribution run on
// a plot file (no shell), and the raster it gives read as grey pixels, with
// sheet millimetres (y up) mapped to pixels.
#pragma once
#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

extern char** environ;

namespace zytest {

// Runs a program with its output into `out`; its exit status (-1 when it
// could not run).
inline int plot_raster_run(const std::vector<std::string>& argv, const std::string& out) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A grey raster: 0 black to 255 white, y down from the sheet's top, at
// `px_per_mm`.
struct PlotRaster {
    int w = 0, h = 0;
    double px_per_mm = 4.0;
    std::vector<unsigned char> px;
    int at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 255 : px[size_t(y) * w + x]; }
    // Whether the sheet point (mm, y up) is inked, within a pixel.
    bool ink(double x, double y, double sheet_h) const {
        const int cx = int(std::lround(x * px_per_mm)), cy = int(std::lround((sheet_h - y) * px_per_mm));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(cx + dx, cy + dy) < 224) return true;  // a thin line is antialiased grey
        return false;
    }
    // The inked pixels of the sheet box (mm, y up).
    int inked_in(double x0, double y0, double x1, double y1, double sheet_h) const {
        int n = 0;
        for (int y = int((sheet_h - y1) * px_per_mm); y <= int((sheet_h - y0) * px_per_mm); ++y)
            for (int x = int(x0 * px_per_mm); x <= int(x1 * px_per_mm); ++x) n += at(x, y) < 224;
        return n;
    }
};

inline bool plot_raster_read_png(const std::string& file, PlotRaster* r) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, file.c_str())) return false;
    img.format = PNG_FORMAT_GRAY;
    r->w = int(img.width);
    r->h = int(img.height);
    r->px.resize(PNG_IMAGE_SIZE(img));
    png_color white{255, 255, 255};
    const bool ok = png_image_finish_read(&img, &white, r->px.data(), 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

// A PGM (P5) of pdftoppm.
inline bool plot_raster_read_pgm(const std::string& file, PlotRaster* r) {
    const std::string b = TempDir::read(file);
    std::istringstream in(b);
    std::string magic;
    int maxval = 0;
    if (!(in >> magic >> r->w >> r->h >> maxval) || magic != "P5" || maxval != 255) return false;
    in.get();
    const size_t n = size_t(r->w) * r->h;
    const size_t at = size_t(in.tellg());
    if (b.size() < at + n) return false;
    r->px.assign(b.begin() + long(at), b.begin() + long(at + n));
    return true;
}

}  // namespace zytest
