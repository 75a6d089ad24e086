// Model bounds, the display's enhanced metafile and the numbered display
// routines.
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "host/display/view_camera.h"
#include "object_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_layer.h"
#include "zy_mtx.h"
#include "zy_disp.h"
#include "zy_modl.h"
#include "zy_retiring.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_disp_bounds_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

class DispBounds : public ObjectTest {
protected:
    zy_tag_t line(const double a[3], const double b[3]) {
        ZY_CURVE_line_t l = {{a[0], a[1], a[2]}, {b[0], b[1], b[2]}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t block_body(const double corner[3], const char* x, const char* y, const char* z) {
        std::string a = x, b = y, c = z;
        char* edges[3] = {a.data(), b.data(), c.data()};
        zy_tag_t feature = NULL_TAG, body = NULL_TAG;
        double at[3] = {corner[0], corner[1], corner[2]};
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, at, edges, &feature));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
        return body;
    }
    zy_tag_t bounds_tag() {
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_DISP_ask_model_bounds_tag(&t));
        return t;
    }
    std::vector<double> bounds() {
        std::vector<double> b(6, -1);
        EXPECT_EQ(0, ZY_DISP_ask_model_bounds(bounds_tag(), b.data()));
        return b;
    }
    zy_tag_t view(const char* name) {
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_VIEW_ask_tag_of_view_name(name, &v));
        return v;
    }
};

// --- Model bounds ------------------------------------------------------------------

TEST_F(DispBounds, TheBoundsObjectHoldsWhatIsSetAndRefusesBadBoxes) {
    const zy_tag_t b = bounds_tag();
    ASSERT_NE(NULL_TAG, b);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(b, &type, &subtype));
    EXPECT_EQ(53, type);
    EXPECT_EQ(25, subtype);
    EXPECT_EQ(b, bounds_tag()) << "one object per part";

    const double box[6] = {-1e12, 1e12, -2.5, 7, 0, 0};  // the limits themselves, a flat z
    ASSERT_EQ(0, ZY_DISP_set_model_bounds(b, box));
    EXPECT_EQ(std::vector<double>(box, box + 6), bounds());
    const double flat[6] = {0, 0, 0, 0, 0, 0};
    ASSERT_EQ(0, ZY_DISP_set_model_bounds(b, flat));
    EXPECT_EQ(std::vector<double>(flat, flat + 6), bounds());

    const zy_tag_t other = make(3);
    struct Case {
        const char* what;
        zy_tag_t tag;
        double box[6];
        int code;
    } cases[] = {
        {"a value over 1e12", b, {0, 2e12, 0, 1, 0, 1}, ZY_ERR_ARG_2},
        {"a value under -1e12", b, {-1.0000001e12, 0, 0, 1, 0, 1}, ZY_ERR_ARG_2},
        {"a maximum below its minimum", b, {0, 1, 5, 4, 0, 1}, ZY_ERR_ARG_2},
        {"a value over 1e12 on a wrong object", other, {0, 2e12, 0, 1, 0, 1}, ZY_ERR_ARG_2},
        {"no number", b, {0, NAN, 0, 1, 0, 1}, ZY_ERR_ARG_2},
        {"tag 0", NULL_TAG, {0, 1, 0, 1, 0, 1}, ZY_ERR_ARG_1},
        {"another object", other, {0, 1, 0, 1, 0, 1}, ZY_ERR_ARG_1},
        {"the part", part_, {0, 1, 0, 1, 0, 1}, ZY_ERR_ARG_1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, ZY_DISP_set_model_bounds(c.tag, c.box)) << c.what;
        EXPECT_EQ(std::vector<double>(flat, flat + 6), bounds()) << c.what << ": nothing changes";
    }
    double out[6];
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_model_bounds(NULL_TAG, out));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_model_bounds(other, out));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_ask_model_bounds(b, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_set_model_bounds(b, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_ask_model_bounds_tag(nullptr));
    bool valid = false;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_DISP_compute_model_bounds(nullptr, out));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_DISP_compute_model_bounds(&valid, nullptr));

    ZY_PART_close_all();
    zy_tag_t t = 7;
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_ask_model_bounds_tag(&t));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_ask_model_bounds(b, out));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_set_model_bounds(b, flat));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_compute_model_bounds(&valid, out));
}

TEST_F(DispBounds, ComputeIsTheUnionOfWhatTheDisplayShows) {
    bool valid = true;
    double box[6] = {9, 9, 9, 9, 9, 9};
    ASSERT_EQ(0, ZY_DISP_compute_model_bounds(&valid, box));
    EXPECT_FALSE(valid) << "an empty part has no bounds";
    EXPECT_EQ(9, box[0]) << "and its box is left alone";

    const double corner[3] = {10, 20, 30};
    const zy_tag_t body = block_body(corner, "5", "6", "7");
    const double a[3] = {-4, 1, 2}, b[3] = {3, 40, -8};
    const zy_tag_t l = line(a, b);
    ASSERT_EQ(0, ZY_DISP_compute_model_bounds(&valid, box));
    EXPECT_TRUE(valid);
    const double want[6] = {-4, 15, 1, 40, -8, 37};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(want[i], box[i], 1e-6) << i;

    // Blanked and hidden-layer objects are not shown, so not counted.
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(l, 1));
    ASSERT_EQ(0, ZY_DISP_compute_model_bounds(&valid, box));
    const double block_only[6] = {10, 15, 20, 26, 30, 37};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(block_only[i], box[i], 1e-6) << i;
    ASSERT_EQ(0, ZY_OBJ_set_layer(body, 200));
    ASSERT_EQ(0, ZY_LAYER_set_status(200, ZY_LAYER_INACTIVE_LAYER));
    ASSERT_EQ(0, ZY_DISP_compute_model_bounds(&valid, box));
    EXPECT_FALSE(valid);
    EXPECT_EQ(std::vector<double>(6, 0), bounds()) << "computing stores nothing";
}

TEST_F(DispBounds, BoundsAreSavedReopenedAndUndone) {
    const double first[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(0, ZY_DISP_set_model_bounds(bounds_tag(), first));
    EXPECT_EQ(1, ZY_PART_is_modified(part_));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "bounds", &mark));
    const double second[6] = {-1, 0, -2, 0, -3, 0};
    ASSERT_EQ(0, ZY_DISP_set_model_bounds(bounds_tag(), second));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(std::vector<double>(first, first + 6), bounds());

    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close(part_, 0, 0));
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(path("objects.prt").c_str(), &part_, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(std::vector<double>(first, first + 6), bounds());
    EXPECT_EQ(0, ZY_PART_is_modified(part_));
}

// --- Metafiles -----------------------------------------------------------------------

struct Record {
    uint32_t type, size;
    size_t offset;
};

uint32_t u32_at(const std::string& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
int32_t i32_at(const std::string& b, size_t at) { return static_cast<int32_t>(u32_at(b, at)); }

// The records of a metafile, each checked to lie inside it.
std::vector<Record> records_of(const std::string& b) {
    std::vector<Record> out;
    for (size_t at = 0; at + 8 <= b.size();) {
        Record r{u32_at(b, at), u32_at(b, at + 4), at};
        EXPECT_GE(r.size, 8u) << "record at " << at;
        EXPECT_EQ(0u, r.size % 4) << "record at " << at;
        if (r.size < 8 || at + r.size > b.size()) {
            ADD_FAILURE() << "record at " << at << " runs past the file";
            break;
        }
        out.push_back(r);
        at += r.size;
    }
    return out;
}

// The points of the polyline records.
std::vector<std::vector<int32_t>> polylines_of(const std::string& b, const std::vector<Record>& rs) {
    std::vector<std::vector<int32_t>> out;
    for (const Record& r : rs) {
        if (r.type != 4) continue;
        const uint32_t n = u32_at(b, r.offset + 24);
        EXPECT_EQ(28 + 8 * n, r.size);
        std::vector<int32_t> p;
        for (uint32_t i = 0; i < 2 * n; ++i) p.push_back(i32_at(b, r.offset + 28 + 4 * i));
        out.push_back(p);
    }
    return out;
}

std::string read_file(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DispBounds, TheMetafileDrawsEachViewThroughItsCamera) {
    const zy_tag_t top = view("TOP");
    // TOP fills the upper left quarter of the page (3200 x 3200 units); a
    // clip of 200 x 200 around the centre makes 16 units a model unit.
    const double clip[4] = {-100, 100, -100, 100}, origin[3] = {0, 0, 0};
    DSS_VIEW_set_translation(top, origin);
    DSS_VIEW_set_xy_clipping(top, clip);
    const double a[3] = {0, 0, 0}, b[3] = {50, 0, 0};
    line(a, b);
    const std::string file = path("display.emf");
    ASSERT_EQ(0, ZY_DISP_export_windows_metafile(1, file.c_str()));
    const std::string emf = read_file(file);
    ASSERT_GE(emf.size(), 108u);

    const std::vector<Record> rs = records_of(emf);
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(1u, rs.front().type);
    EXPECT_EQ(108u, rs.front().size);
    EXPECT_EQ(0x464D4520u, u32_at(emf, 40)) << "signature";
    EXPECT_EQ(emf.size(), u32_at(emf, 48)) << "the header's size is the file's";
    EXPECT_EQ(rs.size(), u32_at(emf, 52)) << "the header's record count";
    EXPECT_EQ(14u, rs.back().type) << "the end record is last";
    EXPECT_EQ(20u, rs.back().size);

    const auto lines = polylines_of(emf, rs);
    const std::vector<int32_t> want = {1600, 1600, 2400, 1600};
    int found = 0;
    for (const auto& p : lines) found += p == want;
    EXPECT_EQ(1, found) << "the line in TOP at its device coordinates";
    EXPECT_GE(lines.size(), 4u) << "every view of the layout draws the line";

    // The header's bounds are those of every point drawn.
    int32_t lo_x = INT32_MAX, lo_y = INT32_MAX, hi_x = INT32_MIN, hi_y = INT32_MIN;
    for (const auto& p : lines)
        for (size_t i = 0; i + 1 < p.size(); i += 2) {
            lo_x = std::min(lo_x, p[i]), hi_x = std::max(hi_x, p[i]);
            lo_y = std::min(lo_y, p[i + 1]), hi_y = std::max(hi_y, p[i + 1]);
        }
    EXPECT_EQ(lo_x, i32_at(emf, 8));
    EXPECT_EQ(lo_y, i32_at(emf, 12));
    EXPECT_EQ(hi_x, i32_at(emf, 16));
    EXPECT_EQ(hi_y, i32_at(emf, 20));
}

TEST_F(DispBounds, TextsAreUtf16AndEmptyPicturesHaveEmptyBounds) {
    const std::string empty_file = path("empty.emf");
    ASSERT_EQ(0, ZY_DISP_export_windows_metafile(1, empty_file.c_str()));
    const std::string empty = read_file(empty_file);
    EXPECT_EQ(0, i32_at(empty, 8));
    EXPECT_EQ(-1, i32_at(empty, 16)) << "no drawing: the empty bounds";

    const double at[3] = {0, 0, 0};
    ZY_OBJ_display_properties_t props{};
    props.color = 186;
    ASSERT_EQ(0, ZY_DISP_display_temporary_text(view("TOP"), 0, "\xc3\xa9t\xc3\xa9", at, 0, &props, 2.0, 0));
    const std::string file = path("text.emf");
    ASSERT_EQ(0, ZY_DISP_export_windows_metafile(1, file.c_str()));
    const std::string emf = read_file(file);
    int texts = 0;
    for (const Record& r : records_of(emf)) {
        if (r.type != 84) continue;
        ++texts;
        ASSERT_EQ(3u, u32_at(emf, r.offset + 44)) << "three characters";
        const uint32_t off = u32_at(emf, r.offset + 48);
        char16_t s[3];
        std::memcpy(s, emf.data() + r.offset + off, 6);
        EXPECT_EQ(u"\u00e9t\u00e9", std::u16string(s, 3));
    }
    EXPECT_EQ(1, texts);
}

TEST_F(DispBounds, OutputTypesAndNamesAreChecked) {
    const std::string long_name(257, 'a');
    struct Case {
        int type;
        const char* name;
        int code;
    } cases[] = {
        {1, "", ZY_ERR_ARG_2},          {1, nullptr, ZY_ERR_ARG_2}, {1, long_name.c_str(), ZY_ERR_ARG_2},
        {2, "x.emf", ZY_ERR_ARG_1},     {-1, "x.emf", ZY_ERR_ARG_1},
        {0, nullptr, ZY_ERR_ARG_1},  // this host's device has no window
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, ZY_DISP_export_windows_metafile(c.type, c.name)) << c.type;
    struct stat st;
    EXPECT_NE(0, stat("x.emf", &st)) << "nothing written";

    // A 256-character name is taken (here a file name of the test folder).
    std::string name = path("");
    name += std::string(256 - name.size() - 4, 'n') + ".emf";
    ASSERT_EQ(256u, name.size());
    EXPECT_NE(ZY_ERR_ARG_2, ZY_DISP_export_windows_metafile(1, name.c_str()));

    HOST_TEST_set_display_window(1);
    long drawn = 0;
    size_t size = 0;
    EXPECT_EQ(0, ZY_DISP_export_windows_metafile(0, nullptr)) << "the name is not read for the window";
    const unsigned char* bytes = HOST_TEST_display_window_metafile(&size, &drawn);
    EXPECT_EQ(1, drawn);
    ASSERT_GE(size, 108u);
    const std::string emf(reinterpret_cast<const char*>(bytes), size);
    EXPECT_EQ(1u, u32_at(emf, 0));
    EXPECT_EQ(size, u32_at(emf, 48));
    EXPECT_EQ(14u, records_of(emf).back().type);

    ZY_PART_close_all();
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_DISP_export_windows_metafile(1, "x.emf"));
}

// --- Numbered display routines --------------------------------------------------------

TEST_F(DispBounds, Zq2703RegeneratesTheNamedOrWorkView) {
    ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    const zy_tag_t work = DSS_VIEW_ask_work_view();
    const zy_tag_t front = view("FRONT");
    const long work_builds = HOST_TEST_display_list_builds(work), front_builds = HOST_TEST_display_list_builds(front);
    EXPECT_EQ(0, zq2703(""));
    EXPECT_EQ(work_builds + 1, HOST_TEST_display_list_builds(work));
    EXPECT_EQ(front_builds, HOST_TEST_display_list_builds(front));
    EXPECT_EQ(0, zq2703("front"));
    EXPECT_EQ(front_builds + 1, HOST_TEST_display_list_builds(front));
    EXPECT_EQ(1170002, zq2703("NOSUCH"));
    EXPECT_EQ(ZY_ERR_ARG_1, zq2703(nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, zq2703(std::string(31, 'A').c_str()));
}

TEST_F(DispBounds, Zq2722TakesItsAnglesAsTheOlderSystemDid) {
    const zy_tag_t top = view("TOP");
    struct Case {
        double start, end;  // given
        double from, to;    // drawn, degrees
    } cases[] = {
        {370.5, 10, 10, 10},
        {350, 10, -10, 10},
        {10, 350, 10, 350},
        {-30, -60, -30, 300},
        {0, 720.5, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(0, ZY_DISP_regenerate_view(top));
        const double arc[6] = {c.start, c.end, 1, 2, 0, 10};
        ASSERT_EQ(0, zq2722("TOP", 0, arc, 5, 1, 0)) << c.start << " " << c.end;
        const int n = HOST_TEST_display_list_count(top);
        ASSERT_GE(n, 1);
        HOST_TEST_display_item_s it{};
        ASSERT_EQ(0, HOST_TEST_display_list_item(top, n - 1, &it));
        ASSERT_TRUE(it.temporary);
        const double* first = it.points;
        const double* last = it.points + 3 * (it.n_points - 1);
        const double f = c.from * kPi / 180, t = c.to * kPi / 180;
        EXPECT_NEAR(1 + 10 * std::cos(f), first[0], 1e-9) << c.start;
        EXPECT_NEAR(2 + 10 * std::sin(f), first[1], 1e-9) << c.start;
        EXPECT_NEAR(1 + 10 * std::cos(t), last[0], 1e-9) << c.start;
        EXPECT_NEAR(2 + 10 * std::sin(t), last[1], 1e-9) << c.start;
    }
    EXPECT_EQ(ZY_ERR_ARG_3, zq2722("TOP", 0, nullptr, 5, 1, 0));
    EXPECT_EQ(ZY_ERR_ARG_1, zq2722(nullptr, 0, nullptr, 5, 1, 0));
}

TEST_F(DispBounds, PositionsAreInTheWorkCoordinateSystem) {
    // A work coordinate system at (100, 0, 0) turned a quarter about Z.
    const double x[3] = {0, 1, 0}, y[3] = {-1, 0, 0}, origin[3] = {100, 0, 0};
    double m[9];
    ASSERT_EQ(0, ZY_MTX3_initialize(x, y, m));
    zy_tag_t matrix = NULL_TAG, csys = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(m, &matrix));
    ASSERT_EQ(0, ZY_CSYS_create_temp_csys(origin, matrix, &csys));
    ASSERT_EQ(0, ZY_CSYS_set_wcs(csys));
    const zy_tag_t top = view("TOP");
    ASSERT_EQ(0, ZY_DISP_regenerate_view(top));
    const double points[6] = {0, 0, 0, 5, 0, 0};
    ASSERT_EQ(0, zq2721("TOP", 0, points, 5, 1, 0));
    const double arc[6] = {0, 90, 0, 0, 0, 10};
    ASSERT_EQ(0, zq2722("TOP", 0, arc, 5, 1, 0));
    const int n = HOST_TEST_display_list_count(top);
    HOST_TEST_display_item_s l{}, a{};
    ASSERT_EQ(0, HOST_TEST_display_list_item(top, n - 2, &l));
    ASSERT_EQ(0, HOST_TEST_display_list_item(top, n - 1, &a));
    ASSERT_EQ(2, l.n_points);
    const double want_line[6] = {100, 0, 0, 100, 5, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(want_line[i], l.points[i], 1e-9) << i;
    // The arc lies in the work plane: it starts along the work X axis.
    const double* s = a.points;
    const double* e = a.points + 3 * (a.n_points - 1);
    EXPECT_NEAR(100, s[0], 1e-9);
    EXPECT_NEAR(10, s[1], 1e-9);
    EXPECT_NEAR(90, e[0], 1e-9);
    EXPECT_NEAR(0, e[1], 1e-9);
}

TEST_F(DispBounds, Zq2723DrawsAtMostEightyLinesEachWithinItsBytes) {
    std::vector<char> buffer(100 * 133, 'x');  // no line ends within its bytes
    for (int i = 0; i < 100; ++i) buffer[i * 133] = static_cast<char>('A' + i % 26);
    auto* lines = reinterpret_cast<const char(*)[133]>(buffer.data());
    const double at[3] = {0, 0, 0};
    const zy_tag_t top = view("TOP");
    ASSERT_EQ(0, ZY_DISP_regenerate_view(top));
    ASSERT_EQ(0, zq2723("TOP", 0, lines, 100, 0, at, 1, 5, 2.5, 0));
    const int n = HOST_TEST_display_list_count(top);
    HOST_TEST_display_item_s it{};
    ASSERT_EQ(0, HOST_TEST_display_list_item(top, n - 1, &it));
    ASSERT_EQ(3, it.kind);
    EXPECT_EQ(80, it.n_lines);
    const std::string first = HOST_TEST_display_list_line(top, n - 1, 0);
    EXPECT_EQ(132u, first.size());
    EXPECT_EQ('A', first[0]);
    EXPECT_EQ(std::string(131, 'x'), first.substr(1)) << "the next line's first byte is not read into this one";
    EXPECT_EQ(ZY_ERR_ARG_3, zq2723("TOP", 0, nullptr, 1, 0, at, 1, 5, 2.5, 0));
    EXPECT_EQ(ZY_ERR_ARG_1, zq2723(nullptr, 0, lines, 1, 0, at, 1, 5, 2.5, 0));
}

TEST_F(DispBounds, AnUnknownViewNameDrawsIntoTheWorkView) {
    ASSERT_EQ(0, ZY_DISP_make_display_up_to_date());
    const zy_tag_t work = DSS_VIEW_ask_work_view();
    const int before = HOST_TEST_display_list_count(work);
    const double p[3] = {1, 2, 3};
    EXPECT_EQ(0, zq2720("NOSUCH", 0, p, 5, 1));
    EXPECT_EQ(0, zq2720("", 0, p, 5, 1));
    EXPECT_EQ(before + 2, HOST_TEST_display_list_count(work));
    EXPECT_EQ(ZY_ERR_ARG_1, zq2720(nullptr, 0, p, 5, 1));
    EXPECT_EQ(ZY_ERR_ARG_1, zq2721(nullptr, 0, p, 5, 1, 0));
}

// Inside the interactive session, so that the interface opens again after
// the closing report.
class DispRetiring : public DispBounds {
protected:
    void SetUp() override {
        HOST_TEST_set_env(2);
        DispBounds::SetUp();
    }
    std::string report() {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(0, ZY_terminate());
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(0, ZY_initialize());
        return err;
    }
};

TEST_F(DispRetiring, EachRoutineIsCountedAsTheModeAsks) {
    const double points[6] = {0, 0, 0, 1, 0, 0};
    ZY_set_retiring_flag(2);
    EXPECT_EQ(0, zq2721("", 0, points, 5, 1, 0));
    EXPECT_EQ(0, zq2721("", 0, points, 5, 1, 0));
    EXPECT_EQ(ZY_ERR_ARG_1, zq2720(nullptr, 0, points, 5, 1)) << "counted before its checks";
    EXPECT_EQ(0, zq2703(""));
    std::string err = report();
    EXPECT_NE(std::string::npos, err.find("zq2721 was called 2 times\n")) << err;
    EXPECT_NE(std::string::npos, err.find("zq2720 was called 1 times\n")) << err;
    EXPECT_NE(std::string::npos, err.find("zq2703 was called 1 times\n")) << err;

    ZY_set_retiring_flag(1);
    zq2721("", 0, points, 5, 1, 0);  // counted whatever it returns
    zq2721("", 0, points, 5, 1, 0);
    err = report();
    EXPECT_NE(std::string::npos, err.find("There were 2 functions called")) << err;
    EXPECT_EQ(std::string::npos, err.find("zq2721 was called")) << err;
}

}  // namespace

}  // namespace zyt_disp_bounds_test
