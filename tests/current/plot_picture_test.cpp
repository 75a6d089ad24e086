// Pictures on plots, and two things a checker sees on a sheet's views.
//
// A picture placed on a sheet is drawn on the metafile (a CELL ARRAY whose
// corners and cells are read back here), the PDF and the SVG (rendered to
// colour rasters and looked at where each quadrant of the picture must
// stand) at its size, rotation and flips while the plot-images switch is
// on; with it off the picture is left out and the plot succeeds.  A file
// that holds no readable picture is refused when the picture is made,
// never at the plot.  A new section view draws no hidden lines behind its
// cut; a detail whose edge runs along an edge of the part keeps that edge
// on both sides.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/annot/image.h"
#include "host/annot/image_decode.h"
#include "host/display/view_store.h"
#include "host/plot/display_list.h"
#include "plot_raster.h"
#include "temp_dir.h"
#include "view_support.h"
#include "zy_cgm.h"
#include "zy_draw.h"
#include "zy_draw_dmv.h"
#include "zy_draw_sx.h"
#include "zy_drf_image.h"
#include "zy_modl_blend.h"
#include "zy_modl_list.h"
#include "zy_plot.h"
#include "zy_view.h"

namespace zyt_plot_picture_test {

namespace {

constexpr double kPicSheetH = 297;
constexpr double kPicPxPerMm = 4.0;  // 101.6 dpi

using Rgb = std::array<int, 3>;
// The picture's four quadrants: top left, top right, bottom left, bottom right.
const Rgb kTopLeft = {220, 30, 30}, kTopRight = {30, 170, 40}, kBottomLeft = {30, 60, 220},
          kBottomRight = {240, 200, 20};

// A PNG of w x h pixels in four quadrants of the colours above.
std::string pic_quadrant_png(int w, int h) {
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb& c = y < h / 2 ? (x < w / 2 ? kTopLeft : kTopRight) : (x < w / 2 ? kBottomLeft : kBottomRight);
            for (int k = 0; k < 3; ++k) rgb[(size_t(y) * w + x) * 3 + k] = static_cast<unsigned char>(c[k]);
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) return {};
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, &out[0], &size, 0, rgb.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

// A colour raster, y down from the sheet's top.
struct ColourRaster {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    // The colour at the sheet point (mm, y up).
    Rgb at(double x, double y) const {
        const int cx = int(x * kPicPxPerMm), cy = int((kPicSheetH - y) * kPicPxPerMm);
        if (cx < 0 || cy < 0 || cx >= w || cy >= h) return {255, 255, 255};
        const unsigned char* p = &rgb[(size_t(cy) * w + cx) * 3];
        return {p[0], p[1], p[2]};
    }
};

bool pic_read_ppm(const std::string& file, ColourRaster* r) {
    const std::string b = zytest::TempDir::read(file);
    std::istringstream in(b);
    std::string magic;
    int maxval = 0;
    if (!(in >> magic >> r->w >> r->h >> maxval) || magic != "P6" || maxval != 255) return false;
    in.get();
    const size_t n = size_t(r->w) * r->h * 3, at = size_t(in.tellg());
    if (b.size() < at + n) return false;
    r->rgb.assign(b.begin() + long(at), b.begin() + long(at + n));
    return true;
}

bool pic_read_png(const std::string& file, ColourRaster* r) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, file.c_str())) return false;
    img.format = PNG_FORMAT_RGB;
    r->w = int(img.width);
    r->h = int(img.height);
    r->rgb.resize(PNG_IMAGE_SIZE(img));
    png_color white{255, 255, 255};
    const bool ok = png_image_finish_read(&img, &white, r->rgb.data(), 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

bool pic_near(const Rgb& a, const Rgb& b, int tol = 12) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(a[k] - b[k]) > tol) return false;
    return true;
}
std::string pic_text(const Rgb& c) {
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

// The CELL ARRAY elements of a binary metafile this host wrote: corners,
// counts and the cells' RGB, rows top first.
struct CellArray {
    double p[2], q[2], r[2];
    int nx = 0, ny = 0, precision = 0, mode = 0;
    std::vector<Rgb> cells;
    Rgb cell(int x, int y) const { return cells[size_t(y) * nx + x]; }
};

std::vector<CellArray> pic_cell_arrays(const std::string& b) {
    std::vector<CellArray> out;
    size_t at = 0;
    auto u16 = [&](size_t i) { return (unsigned(uint8_t(b[i])) << 8) | uint8_t(b[i + 1]); };
    while (at + 2 <= b.size()) {
        const unsigned head = u16(at);
        at += 2;
        const int cls = int(head >> 12), id = int((head >> 5) & 0x7f);
        size_t len = head & 31;
        std::string params;
        if (len < 31) {
            params = b.substr(at, len);
            at += len + len % 2;
        } else {
            bool more = true;
            while (more && at + 2 <= b.size()) {
                const unsigned w = u16(at);
                at += 2;
                more = (w & 0x8000) != 0;
                const size_t n = w & 0x7fff;
                params += b.substr(at, n);
                at += n + n % 2;
            }
        }
        if (cls == 0 && id == 2) break;  // END METAFILE
        if (cls != 4 || id != 9) continue;
        CellArray c;
        size_t k = 0;
        auto f64 = [&]() {
            uint64_t v = 0;
            for (int i = 0; i < 8; ++i) v = (v << 8) | uint8_t(params[k++]);
            double d;
            std::memcpy(&d, &v, sizeof d);
            return d;
        };
        auto i16 = [&]() {
            const int v = int(int16_t((unsigned(uint8_t(params[k])) << 8) | uint8_t(params[k + 1])));
            k += 2;
            return v;
        };
        c.p[0] = f64(), c.p[1] = f64(), c.q[0] = f64(), c.q[1] = f64(), c.r[0] = f64(), c.r[1] = f64();
        c.nx = i16(), c.ny = i16(), c.precision = i16(), c.mode = i16();
        const size_t row = size_t(c.nx) * 3 + (size_t(c.nx) * 3) % 2;
        for (int y = 0; y < c.ny; ++y)
            for (int x = 0; x < c.nx; ++x) {
                const size_t i = k + size_t(y) * row + size_t(x) * 3;
                c.cells.push_back({uint8_t(params[i]), uint8_t(params[i + 1]), uint8_t(params[i + 2])});
            }
        out.push_back(std::move(c));
    }
    return out;
}

class PlotPictureTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        ASSERT_EQ(0, ZY_DRF_set_plot_drawing_images(true));
        blk_ = holed_block();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg_));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {100, 100};
        ASSERT_EQ(0, ZY_DRAW_import_view(dwg_, ES_find_existing_view(part_, "TOP"), ref, &vi, &top_));
        ASSERT_EQ(0, ZY_DRAW_open_drawing(dwg_));
        // A spool for PDF and SVG printed straight from the sheet.
        std::filesystem::create_directories(out_.file("defs"));
        std::filesystem::create_directories(out_.file("profiles"));
        out_.write("defs/lp.printer", "a printer\n");
        out_.write("profiles/pdf.profile", "PROFILE 1\nformat pdf\n");
        out_.write("profiles/svg.profile", "PROFILE 1\nformat svg\n");
        out_.write("profiles/plt.profile", "PROFILE 1\nformat qvhpgl\n");
        ASSERT_EQ(0, ZY_PLOT_set_printer_group(out_.file("defs").c_str(), out_.file("profiles").c_str(),
                                               out_.path().c_str()));
    }
    void TearDown() override {
        ZY_DRF_set_plot_drawing_images(true);
        ViewPartTest::TearDown();
    }
    std::string write_file(const std::string& name, const std::string& bytes) {
        const std::string f = out_.file(name);
        FILE* fp = std::fopen(f.c_str(), "wb");
        EXPECT_NE(nullptr, fp);
        if (fp) {
            std::fwrite(bytes.data(), 1, bytes.size(), fp);
            std::fclose(fp);
        }
        return f;
    }
    // The quadrant picture (8 x 4 pixels) at (ox, oy), 60 x 30 mm, its lower
    // left corner at the origin.
    zy_tag_t picture(double ox, double oy) {
        const std::string f = write_file("quad.png", pic_quadrant_png(8, 4));
        double origin[3] = {ox, oy, 0};
        zy_tag_t image = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_image_from_file(const_cast<char*>(f.c_str()), dwg_, origin, &image));
        EXPECT_EQ(0, ZY_DRF_set_image_align_position(image, 7));  // bottom left
        EXPECT_EQ(0, ZY_DRF_set_image_aspect_ratio_lock(image, false));
        EXPECT_EQ(0, ZY_DRF_set_image_width(image, 60));
        EXPECT_EQ(0, ZY_DRF_set_image_height(image, 30));
        return image;
    }
    // The sheet plotted: its metafile's bytes, and the PDF and SVG printed
    // from the sheet rendered as colour rasters; every call returns 0.
    struct Plotted {
        std::string cgm, qvhpgl;
        ColourRaster pdf, svg;
    };
    void plot(Plotted* p) {
        const std::string cgm = out_.file("s.cgm");
        ASSERT_EQ(0, ZY_CGM_export_cgm(dwg_, nullptr, cgm.c_str()));
        p->cgm = zytest::TempDir::read(cgm);
        ++job_;
        const std::string job = "j" + std::to_string(job_);
        ASSERT_EQ(0, ZY_PLOT_print(dwg_, nullptr, job.c_str(), nullptr, "lp", "pdf", 1));
        ASSERT_EQ(0, ZY_PLOT_print(dwg_, nullptr, job.c_str(), nullptr, "lp", "svg", 1));
        ASSERT_EQ(0, ZY_PLOT_print(dwg_, nullptr, job.c_str(), nullptr, "lp", "plt", 1));
        p->qvhpgl = zytest::TempDir::read(out_.file(job + "-1.plt"));
        ASSERT_FALSE(p->qvhpgl.empty());
        const std::string pdf = out_.file(job + "-1.pdf"), svg = out_.file(job + "-1.svg");
        ASSERT_EQ(0, zytest::plot_raster_run({"pdftoppm", "-r", "101.6", "-singlefile", pdf, out_.file("page")},
                                             out_.file("ppm.txt")));
        ASSERT_TRUE(pic_read_ppm(out_.file("page.ppm"), &p->pdf));
        ASSERT_EQ(0, zytest::plot_raster_run({"rsvg-convert", "-d", "101.6", "-p", "101.6", "-b", "white", "-o",
                                              out_.file("s.png"), svg},
                                             out_.file("rsvg.txt")));
        ASSERT_TRUE(pic_read_png(out_.file("s.png"), &p->svg));
    }
    zy_tag_t blk_ = NULL_TAG, dwg_ = NULL_TAG, top_ = NULL_TAG;
    int job_ = 0;
    zytest::TempDir out_;
};

}  // namespace

// At its size, turned and flipped: the quadrant picture placed with its
// lower left corner at (250, 60), 60 x 30 mm, each placement's quadrant
// centres must show the quadrant's colour on the PDF and the SVG, and the
// metafile's cell array must hold the picture's cells with its corners
// where the placement puts them.
TEST_F(PlotPictureTest, APictureIsPlottedAtItsSizeRotationAndFlips) {
    const zy_tag_t image = picture(250, 60);
    struct Case {
        const char* what;
        int turns;             // quarter turns, counter-clockwise
        bool flip_w, flip_h;   // about the width (upside down), about the height (left to right)
        // The sheet points of the quadrant centres: top left, top right,
        // bottom left, bottom right of the picture as it was made.
        double c[4][2];
        // The cell array's corners: P, Q, R.
        double p[2], q[2], r[2];
    };
    const Case cases[] = {
        {"as placed", 0, false, false, {{265, 82.5}, {295, 82.5}, {265, 67.5}, {295, 67.5}}, {250, 90}, {310, 60}, {310, 90}},
        // Turned a quarter about its origin (250, 60): 30 wide, 60 high, to the left of it.
        {"a quarter turn", 1, false, false, {{227.5, 75}, {227.5, 105}, {242.5, 75}, {242.5, 105}}, {220, 60}, {250, 120}, {220, 120}},
        {"flipped about its width", 0, true, false, {{265, 67.5}, {295, 67.5}, {265, 82.5}, {295, 82.5}}, {250, 60}, {310, 90}, {310, 60}},
        {"flipped about its height", 0, false, true, {{295, 82.5}, {265, 82.5}, {295, 67.5}, {265, 67.5}}, {310, 90}, {250, 60}, {250, 90}},
        {"half a turn, both flips", 2, true, true, {{265, 82.5}, {295, 82.5}, {265, 67.5}, {295, 67.5}}, {190, 60}, {250, 30}, {250, 60}},
    };
    bool flip_w = false, flip_h = false;
    int turns = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (turns != c.turns) {
            ASSERT_EQ(0, ZY_DRF_rotate_image(image, 90));
            turns = (turns + 1) % 4;
        }
        if (flip_w != c.flip_w) {
            ASSERT_EQ(0, ZY_DRF_flip_image_about_width(image));
            flip_w = c.flip_w;
        }
        if (flip_h != c.flip_h) {
            ASSERT_EQ(0, ZY_DRF_flip_image_about_height(image));
            flip_h = c.flip_h;
        }
        Plotted p;
        ASSERT_NO_FATAL_FAILURE(plot(&p));
        const std::vector<CellArray> cells = pic_cell_arrays(p.cgm);
        ASSERT_EQ(1u, cells.size());
        const CellArray& a = cells[0];
        EXPECT_EQ(8, a.nx);
        EXPECT_EQ(4, a.ny);
        EXPECT_EQ(8, a.precision);
        EXPECT_EQ(1, a.mode) << "packed list";
        EXPECT_TRUE(pic_near(kTopLeft, a.cell(0, 0), 0)) << pic_text(a.cell(0, 0));
        EXPECT_TRUE(pic_near(kBottomRight, a.cell(7, 3), 0)) << pic_text(a.cell(7, 3));
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(c.p[k], a.p[k], 1e-9) << "P";
            EXPECT_NEAR(c.q[k], a.q[k], 1e-9) << "Q";
            EXPECT_NEAR(c.r[k], a.r[k], 1e-9) << "R";
        }
        // The half turn moves the picture: its centres follow it.
        double shift[2] = {0, 0};
        if (c.turns == 2) shift[0] = -60, shift[1] = -30;
        const Rgb want[4] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
        // A half turn with both flips shows the picture as made, moved.
        for (int i = 0; i < 4; ++i) {
            const double x = c.c[i][0] + shift[0], y = c.c[i][1] + shift[1];
            EXPECT_TRUE(pic_near(want[i], p.pdf.at(x, y), 24)) << "PDF quadrant " << i << " at " << x << ", " << y
                                                               << ": " << pic_text(p.pdf.at(x, y));
            EXPECT_TRUE(pic_near(want[i], p.svg.at(x, y), 24)) << "SVG quadrant " << i << " at " << x << ", " << y
                                                               << ": " << pic_text(p.svg.at(x, y));
        }
    }
}

// With the switch off the picture is left out of every format and each plot
// returns 0; with it on again it is back.  A JPEG plots as a PNG does.
TEST_F(PlotPictureTest, TheSwitchLeavesPicturesOutOrDrawsThem) {
    picture(250, 60);
    {
        const std::string f = write_file("grad.jpg", IMG_make_picture(IMG_kind_jpeg, 64, 32));
        double origin[3] = {250, 150, 0};
        zy_tag_t jpeg = NULL_TAG;
        ASSERT_EQ(0, ZY_DRF_create_image_from_file(const_cast<char*>(f.c_str()), dwg_, origin, &jpeg));
        ASSERT_EQ(0, ZY_DRF_set_image_align_position(jpeg, 7));
    }
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        ASSERT_EQ(0, ZY_DRF_set_plot_drawing_images(on));
        Plotted p;
        ASSERT_NO_FATAL_FAILURE(plot(&p));
        EXPECT_EQ(on ? 2u : 0u, pic_cell_arrays(p.cgm).size());
        // qvhpgl has no raster: the quadrant picture's outline (P, R, Q, the
        // fourth corner, P in 0.025 mm units).
        EXPECT_EQ(on, p.qvhpgl.find("PU 10000 3600\nPD 12400 3600 12400 2400 10000 2400 10000 3600\n") !=
                          std::string::npos)
            << p.qvhpgl;
        for (const ColourRaster* r : {&p.pdf, &p.svg}) {
            const Rgb white = {255, 255, 255};
            EXPECT_EQ(!on, pic_near(white, r->at(265, 82.5), 8)) << pic_text(r->at(265, 82.5));
            EXPECT_EQ(on, pic_near(kBottomRight, r->at(295, 67.5), 24)) << pic_text(r->at(295, 67.5));
            // The JPEG's gradient: dark at its top left, red and green high
            // at its bottom right (64 x 32 mm at (250, 150)).
            const Rgb tl = r->at(252, 180), br = r->at(312, 152);
            EXPECT_EQ(on, tl[0] < 60 && tl[1] < 60) << pic_text(tl);
            EXPECT_EQ(on, br[0] > 200 && br[1] > 200 && br[2] < 160) << pic_text(br);
            EXPECT_TRUE(pic_near(white, r->at(320, 100), 8)) << "white beside the pictures";
        }
    }
}

// A file that holds no readable picture is refused when the picture is
// made, and the sheet plots as before.
TEST_F(PlotPictureTest, AnUnreadablePictureIsRefusedAtCreationNeverAtThePlot) {
    const std::string png = pic_quadrant_png(8, 4);
    std::filesystem::create_directories(out_.file("folder.png"));
    struct Case {
        const char* what;
        std::string file;
        int code;
    };
    const Case cases[] = {
        {"no picture", write_file("text.png", "not a picture at all"), 1166001},
        {"a PNG cut short", write_file("cut.png", png.substr(0, png.size() / 2)), 1166002},
        {"a JPEG cut short",
         write_file("cut.jpg", IMG_make_picture(IMG_kind_jpeg, 32, 32).substr(0, 200)), 1166002},
        {"no such file", out_.file("missing.png"), 1020001},
        {"a folder", out_.file("folder.png"), 1020011},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double origin[3] = {250, 60, 0};
        zy_tag_t image = NULL_TAG;
        EXPECT_EQ(c.code, ZY_DRF_create_image_from_file(const_cast<char*>(c.file.c_str()), dwg_, origin, &image));
        EXPECT_EQ(NULL_TAG, image);
    }
    Plotted p;
    ASSERT_NO_FATAL_FAILURE(plot(&p));
    EXPECT_TRUE(pic_cell_arrays(p.cgm).empty());
}

// A picture that lies in a member view (as a part file may hold it) is
// placed where the view shows its origin: the TOP view at (100, 100) shows
// the block's top centre (50, 25, 20) there, and the picture centred on it
// (alignment 5) spans 70..130 by 85..115.
TEST_F(PlotPictureTest, APictureInAMemberViewIsPlacedWhereTheViewShowsIt) {
    const zy_tag_t image = picture(0, 0);
    ASSERT_EQ(0, ZY_DRF_set_image_align_position(image, 5));
    TRX::ANNOT::Image* i = ANN_IMAGE__of_tag(image);
    i->view = top_;
    const double origin[3] = {50, 25, 20};
    ANN_IMAGE_set_origin(image, origin);
    const PLOT_display_list_s list = PLOT_build_display_list(dwg_, 0.01);
    ASSERT_FALSE(list.items.empty());
    const PLOT_item_s& it = list.items.front();
    ASSERT_EQ(PLOT_item_image, it.kind);
    const double want[6] = {70, 115, 130, 85, 130, 115};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(want[k], it.points[size_t(k)], 1e-9) << k;
    ASSERT_NE(nullptr, it.picture);
    EXPECT_EQ(8, it.picture->width);
    EXPECT_EQ(4, it.picture->height);
}

// A picture far larger than the sheet (a large one placed at its pixel
// size) is drawn cut to the page's neighbourhood: the PDF and SVG are made
// and show it where it lies on the sheet.
TEST_F(PlotPictureTest, APictureReachingFarPastTheSheetIsCutToIt) {
    const zy_tag_t image = picture(10, 10);
    ASSERT_EQ(0, ZY_DRF_set_image_width(image, 40000));
    ASSERT_EQ(0, ZY_DRF_set_image_height(image, 20000));
    Plotted p;
    ASSERT_NO_FATAL_FAILURE(plot(&p));
    // The sheet lies within the picture's bottom left quadrant.
    EXPECT_TRUE(pic_near(kBottomLeft, p.pdf.at(200, 150), 24)) << pic_text(p.pdf.at(200, 150));
    EXPECT_TRUE(pic_near(kBottomLeft, p.svg.at(200, 150), 24)) << pic_text(p.svg.at(200, 150));
    EXPECT_TRUE(pic_near({255, 255, 255}, p.pdf.at(5, 5), 8)) << "left of and below it: paper";
}

// A new section view of a block with blends draws no hidden lines (the
// blends' tangent edges behind the cut would run dashed over its
// hatching); its hidden-line setting is off, and turned on, they are back.
TEST_F(PlotPictureTest, ANewSectionViewDrawsNoHiddenLinesBehindItsCut) {
    // The two back vertical edges of the holed block (y = 50) blended R10.
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    for (zy_tag_t e : edges(body_of(blk_))) {
        double a[3], b[3];
        int n = 0;
        if (ZY_MODL_ask_edge_verts(e, a, b, &n) != 0 || n != 2) continue;
        if (std::fabs(a[1] - 50) < 1e-9 && std::fabs(b[1] - 50) < 1e-9 && std::fabs(a[0] - b[0]) < 1e-9 &&
            (std::fabs(a[0]) < 1e-9 || std::fabs(a[0] - 100) < 1e-9))
        {
            ASSERT_EQ(0, ZY_MODL_put_list_item(list, e));
        }
    }
    int options[3] = {1, 1, 1};
    zy_tag_t blend = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_blend(const_cast<char*>("10"), list, options, 0.001, &blend));
    ZY_MODL_delete_list(&list);
    ASSERT_EQ(0, ZY_MODL_update());
    double step[3] = {1, 0, 0}, arrow[3] = {0, 1, 0}, at[2] = {300, 200};
    ZY_DRF_object_s cut;
    ZY_DRF_init_object_structure(&cut);
    cut.assoc_type = ZY_DRF_ASSOC_DRAWING_POSITION;
    cut.drawing_position[0] = 100;
    cut.drawing_position[1] = 100;
    zy_tag_t section = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_simple_sxview(dwg_, 1.0, step, arrow, top_, &cut, at, &section));
    auto hidden = [&] {
        int n = 0;
        for (const DRAW_sheet_curve_s& c : view_support_shown(section)) n += !c.visible;
        return n;
    };
    ZY_DRAW_view_display_t d;
    ASSERT_EQ(0, ZY_DRAW_ask_view_display(section, &d));
    EXPECT_EQ(0, d.hidden_line);
    EXPECT_EQ(0, hidden());
    // No dashed stroke within the section view's place on the plot.
    const PLOT_display_list_s plotted = PLOT_build_display_list(dwg_, 0.01);
    for (const PLOT_item_s& it : plotted.items) {
        if (it.kind != PLOT_item_polyline || it.font != PLOT_font_dashed) continue;
        for (size_t i = 0; i + 1 < it.points.size(); i += 2)
            EXPECT_FALSE(std::fabs(it.points[i] - 300) < 55 && std::fabs(it.points[i + 1] - 200) < 15)
                << "a dashed stroke at " << it.points[i] << ", " << it.points[i + 1];
    }
    d.hidden_line = 1;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(section, &d));
    EXPECT_GT(hidden(), 0) << "the blends' tangent edges behind the cut, with hidden lines on";
}

// A detail region whose sides run along edges of the part: the block's end
// edges (x 0 and 100 in TOP, the block a nanometre longer: an edge a
// rounding outside the side) lie on the region's left and right sides, and
// both are drawn in the detail.
TEST_F(PlotPictureTest, ADetailEdgeAlongAPartEdgeIsDrawnOnBothSides) {
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=100.000001"));
    ASSERT_EQ(0, ZY_MODL_update());
    // TOP at (100, 100) shows x 0..100 at sheet 50..150, y 0..50 at 75..125.
    double c1[2] = {50, 90}, c2[2] = {150, 110}, at[2] = {250, 220};
    zy_tag_t detail = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_add_detail_view(dwg_, top_, c1, c2, 1.0, at, &detail));
    // The detail at (250, 220), 100 x 20: its sides at x 200 and 300.
    for (double x : {200.0, 300.0}) {
        double inked = 0;
        for (const DRAW_sheet_curve_s& c : view_support_shown(detail))
            if (c.visible) {
                for (size_t i = 0; i + 3 < c.points.size(); i += 2)
                    if (std::fabs(c.points[i] - x) < 1e-5 && std::fabs(c.points[i + 2] - x) < 1e-5)
                        inked += std::fabs(c.points[i + 3] - c.points[i + 1]);
            }
        EXPECT_NEAR(20, inked, 1e-9) << "the block's end edge at sheet x " << x;
    }
}

}  // namespace zyt_plot_picture_test
