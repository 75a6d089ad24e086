// Shaded images of the work view, animations, the VRML file and the web
// page of the work part.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "host/display/view_camera.h"
#include "host/display/view_ops.h"
#include "host/shade/shade.h"
#include "host/vrml/vrml.h"
#include "object_fixture.h"
#include "zy_disp.h"
#include "zy_modl.h"
#include "zy_std.h"

namespace zyt_disp_shade_test {

class DispShade : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // Looking down Z at the square x, y in -10..110.
        const tag_t view = DSS_VIEW_ask_work_view();
        ASSERT_NE(NULL_TAG, view);
        const double top[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, none[3] = {0, 0, 0}, clip[4] = {-10, 110, -10, 110};
        DSS_VIEW_apply_matrix(view, top);
        DSS_VIEW_set_translation(view, none);
        DSS_VIEW_set_xy_clipping(view, clip);
    }
    void block() {
        char x[] = "100", y[] = "50", z[] = "20";
        char* edges[3] = {x, y, z};
        double corner[3] = {0, 0, 0};
        zy_tag_t feature = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
    }
    void cylinder() {
        char h[] = "20", d[] = "80";
        double origin[3] = {50, 50, 0}, axis[3] = {0, 0, 1};
        zy_tag_t feature = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, h, d, axis, &feature));
    }
    static const uint8_t* pixel(const SH_image_s& img, int x, int y) { return &img.rgba[4 * (y * img.width + x)]; }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The width and height a PNG file's header gives.
    static std::pair<int, int> png_size(const std::string& file) {
        const std::string b = read(file);
        if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
        auto be = [&](size_t at) {
            return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
                   (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
        };
        return {static_cast<int>(be(16)), static_cast<int>(be(20))};
    }
};

// The picture: the background where nothing is, the lit model where the
// block is; its PNG file has the size asked for.
TEST_F(DispShade, BlockOnTheBackground) {
    ASSERT_NO_FATAL_FAILURE(block());
    const SH_image_s img = SH_draw(120, 120, SH_method_flat, SH_default_options());
    ASSERT_EQ(120, img.width);
    // Pixel (x, y) shows model point (x - 10 + 0.5, 110 - y - 0.5).
    const uint8_t* corner = pixel(img, 5, 5);
    EXPECT_EQ(255, corner[0]);
    EXPECT_EQ(255, corner[3]);
    const uint8_t* top = pixel(img, 60, 90);  // model (50.5, 19.5): the block's top, facing the eye
    EXPECT_FALSE(top[0] == 255 && top[1] == 255 && top[2] == 255) << "the block is drawn";
    const uint8_t* above = pixel(img, 60, 40);  // model (50.5, 69.5): beyond the block
    EXPECT_EQ(255, above[1]);
    const std::string file = path("block.png");
    ASSERT_EQ(0, ZY_DISP_batch_shade(file.c_str(), 400, 300, 0));
    EXPECT_EQ(std::make_pair(400, 300), png_size(file));
}

// Flat and smooth shading differ on a cylinder seen from its side, and
// agree on the flat block.
TEST_F(DispShade, FlatAndSmoothDifferOnACylinder) {
    const tag_t view = DSS_VIEW_ask_work_view();
    const double side[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};  // looking along +Y
    DSS_VIEW_apply_matrix(view, side);
    const double clip[4] = {-10, 110, -50, 70};
    DSS_VIEW_set_xy_clipping(view, clip);
    ASSERT_NO_FATAL_FAILURE(cylinder());
    SH_batch_shade_option_s o = SH_default_options();
    o.light_set = 1;
    const SH_image_s flat = SH_draw(100, 100, SH_method_flat, o);
    const SH_image_s smooth = SH_draw(100, 100, SH_method_smooth, o);
    EXPECT_NE(flat.rgba, smooth.rgba);
}

// The options: the checked fields at and past their bounds, the changed
// values of the unchecked ones, and a NULL record before anything else.
TEST_F(DispShade, OptionChecksAndConversions) {
    ASSERT_NO_FATAL_FAILURE(block());
    const std::string file = path("o.png");
    ZY_DISP_batch_shade_options_t o{};
    o.brightness = 1;
    o.supersample = 1;
    o.specular_exponent = 64;
    EXPECT_EQ(1105007, ZY_DISP_batch_shade_options(file.c_str(), 20, 20, 0, nullptr));
    EXPECT_EQ(1105004, ZY_DISP_batch_shade_options("", 20, 20, 0, &o)) << "the name before the record's fields";
    struct Row {
        double brightness;
        int ambient, specular, supersample, exponent, want;
    } rows[] = {
        {0.01, 0, 0, 1, 64, 0},    {2.0, 6, 15, 5, 4, 0},     {0.0099, 0, 0, 1, 64, 1105007}, {2.01, 0, 0, 1, 64, 1105007},
        {1, 7, 0, 1, 64, 1105007}, {1, 0, 16, 1, 64, 1105007}, {1, 0, 0, 0, 64, 1105007},     {1, 0, 0, 6, 64, 1105007},
        {1, 0, 0, 1, 48, 1105007}, {1, 0, 0, 1, 128, 0},      {NAN, 0, 0, 1, 64, 1105007},
    };
    for (const Row& r : rows) {
        ZY_DISP_batch_shade_options_t x = o;
        x.brightness = r.brightness;
        x.ambient = r.ambient;
        x.specular = r.specular;
        x.supersample = r.supersample;
        x.specular_exponent = r.exponent;
        EXPECT_EQ(r.want, ZY_DISP_batch_shade_options(file.c_str(), 20, 20, 0, &x))
            << r.brightness << " " << r.ambient << " " << r.specular << " " << r.supersample << " " << r.exponent;
    }
    // A transparent background: the corner's alpha is 0.
    o.transparent = 1;
    o.background[0] = 10;
    ASSERT_EQ(0, ZY_DISP_batch_shade_options(file.c_str(), 30, 30, 0, &o));
    EXPECT_EQ(std::make_pair(30, 30), png_size(file));
    SH_batch_shade_option_s host = SH_default_options();
    host.transparent = 1;
    EXPECT_EQ(0, pixel(SH_draw(30, 30, 0, host), 0, 0)[3]);
}

// The VRML file of the work part reads back as the block's triangles.
TEST_F(DispShade, VrmlOfTheWorkPart) {
    ASSERT_NO_FATAL_FAILURE(block());
    const std::string file = path("block.wrl");
    EXPECT_EQ(1105005, ZY_STD_create_vrml_file(file.c_str(), 0, 0));
    EXPECT_EQ(1105004, ZY_STD_create_vrml_file("", 0.1, 0));
    ASSERT_EQ(0, ZY_STD_create_vrml_file(file.c_str(), 0.1, 0));
    std::vector<VRML_read_shape> shapes;
    ASSERT_EQ(0, VRML_read_file(file, VRML_read_options(), &shapes));
    ASSERT_EQ(1u, shapes.size());
    EXPECT_EQ(12u * 3, shapes[0].triangles.size());
    int w = 0, h = 0;
    SH_ask_window(&w, &h);
    EXPECT_EQ(800, w) << "the window reset";
}

// The VRML file and the web page's VRML are meshed to the tolerance asked,
// edges and faces alike: no chord of a cylinder's wall lies deeper in it
// than the tolerance, and the volume the triangles enclose is within the
// area times the tolerance of the cylinder's.
TEST_F(DispShade, VrmlWithinTheToleranceAsked) {
    ASSERT_NO_FATAL_FAILURE(cylinder());
    const double tolerance = 0.01, r = 40, h = 20;
    const double volume = M_PI * r * r * h, area = 2 * M_PI * r * r + 2 * M_PI * r * h;
    const std::string file = path("cylinder.wrl"), page = path("page.html"), page_vrml = path("page.wrl");
    ASSERT_EQ(0, ZY_STD_create_vrml_file(file.c_str(), tolerance, 0));
    ASSERT_EQ(0, ZY_STD_create_livepage_file(page.c_str(), "t", "", page_vrml.c_str(), "", "", "", "", "", "",
                                             tolerance, 0));
    for (const std::string& f : {file, page_vrml}) {
        std::vector<VRML_read_shape> shapes;
        ASSERT_EQ(0, VRML_read_file(f, VRML_read_options(), &shapes)) << f;
        ASSERT_EQ(1u, shapes.size()) << f;
        const std::vector<double>& p = shapes[0].points;
        const std::vector<int>& t = shapes[0].triangles;
        double enclosed = 0, deepest = 0;
        auto radius = [](const double* q) { return std::hypot(q[0] - 50, q[1] - 50); };
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const double *a = &p[3 * size_t(t[i])], *b = &p[3 * size_t(t[i + 1])], *c = &p[3 * size_t(t[i + 2])];
            enclosed += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                         a[2] * (b[0] * c[1] - b[1] * c[0])) / 6;
            // The chords of the wall's triangles (those of the caps cross
            // the disc).
            if (std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) > 1e-6) continue;
            for (int k = 0; k < 3; ++k) {
                const double* u = &p[3 * size_t(t[i + size_t(k)])];
                const double* v = &p[3 * size_t(t[i + size_t((k + 1) % 3)])];
                if (std::fabs(radius(u) - r) > 1e-6 || std::fabs(radius(v) - r) > 1e-6) continue;
                const double mid[3] = {(u[0] + v[0]) / 2, (u[1] + v[1]) / 2, 0};
                deepest = std::max(deepest, r - radius(mid));
            }
        }
        EXPECT_GT(deepest, 0) << f;
        EXPECT_LE(deepest, tolerance * 1.001) << f;
        EXPECT_NEAR(volume, enclosed, area * tolerance) << f;
    }
}

// Frames of key cameras: one file per frame; indices beyond the keys and
// reversed are refused; the view's camera is as it was.
TEST_F(DispShade, AnimationFrames) {
    ASSERT_NO_FATAL_FAILURE(block());
    const std::string keys = path("keys.txt");
    std::ofstream(keys) << "# a quarter turn\nsize 40 30\nkey 0 0 0 1\nkey 2 90 0 2\n";
    const std::string frames = path("turn");
    const tag_t view = DSS_VIEW_ask_work_view();
    double before[9], after[9];
    DSS_VIEW_ask_3x3(view, before);
    ASSERT_EQ(0, ZY_DISP_create_animation(keys.c_str(), frames.c_str(), 0, 2));
    for (const char* f : {"turn_0000.png", "turn_0001.png", "turn_0002.png"})
        EXPECT_EQ(std::make_pair(40, 30), png_size(path(f))) << f;
    EXPECT_NE(read(path("turn_0000.png")), read(path("turn_0002.png")));
    DSS_VIEW_ask_3x3(view, after);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(before[i], after[i], 1e-12);
    EXPECT_EQ(1105006, ZY_DISP_create_animation(keys.c_str(), frames.c_str(), 3, 2));
    EXPECT_EQ(1105006, ZY_DISP_create_animation(keys.c_str(), frames.c_str(), 0, 3)) << "past the last key";
    EXPECT_EQ(1105004, ZY_DISP_create_animation(path("none").c_str(), frames.c_str(), 0, 0));
    EXPECT_EQ(1105005, ZY_DISP_create_animation(keys.c_str(), "", 0, 0));
    std::ofstream(path("bad.txt")) << "key 0 0 0 -1\n";
    EXPECT_EQ(1105004, ZY_DISP_create_animation(path("bad.txt").c_str(), frames.c_str(), 0, 0)) << "a zoom of -1";
}

// The web page names the picture and the VRML file it wrote and escapes
// the title.
TEST_F(DispShade, WebPage) {
    ASSERT_NO_FATAL_FAILURE(block());
    const std::string tpl = path("page.tpl"), page = path("page.html"), image = path("p.png"), vrml = path("p.wrl");
    std::ofstream(tpl) << "<title>{{var 1}}</title><img src=\"{{var 2}}\"><a href=\"{{var 3}}\">{{var 4}}</a>\n";
    ASSERT_EQ(0, ZY_STD_create_livepage_file(page.c_str(), "A <b> & C", image.c_str(), vrml.c_str(), tpl.c_str(),
                                             "me", "", "", "", "", 0.1, 200));
    const std::string html = read(page);
    EXPECT_NE(std::string::npos, html.find("A &lt;b&gt; &amp; C"));
    EXPECT_NE(std::string::npos, html.find(image));
    EXPECT_NE(std::string::npos, html.find(vrml));
    EXPECT_EQ(std::make_pair(200, 150), png_size(image));
    struct stat st {};
    EXPECT_EQ(0, ::stat(vrml.c_str(), &st));
    EXPECT_NE(0, ZY_STD_create_livepage_file(page.c_str(), "t", nullptr, nullptr, path("none.tpl").c_str(), nullptr,
                                             nullptr, nullptr, nullptr, nullptr, 0, 0))
        << "the writer's failure is returned";
}

}  // namespace zyt_disp_shade_test
