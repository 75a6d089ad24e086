// Die engineering's binder wrap (a sheet filling a boundary of edges or
// curves), draw faces, die material and DOL report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/testing.h"
#include "zy_attr.h"
#include "zy_curve.h"
#include "zy_die.h"
#include "zy_modl.h"
#include "zy_obj.h"

namespace zyt_die_test {

namespace {

// A die block 40 x 30 x 10 whose top face (z = 10) is the wrap's boundary.
class DieTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        die_ = body_of(block("40", "30", "10"));
        for (zy_tag_t f : faces(die_)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r = 0, rd = 0;
            ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm));
            if (type == 22 && d[2] * norm > 0.5 && box[2] > 9.9) top_ = f;
        }
        ASSERT_NE(NULL_TAG, top_);
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_face_edges(top_, &l));
        top_edges_ = take_list(l);
        ASSERT_EQ(4u, top_edges_.size());
    }
    // Lines round the rectangle from (x0, y0) to (x1, y1) at height z.
    std::vector<zy_tag_t> rectangle(double x0, double y0, double x1, double y1, double z) {
        const double c[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        std::vector<zy_tag_t> out;
        for (int i = 0; i < 4; ++i) {
            ZY_CURVE_line_t l = {{c[i][0], c[i][1], z}, {c[(i + 1) % 4][0], c[(i + 1) % 4][1], z}};
            zy_tag_t t = NULL_TAG;
            EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
            out.push_back(t);
        }
        return out;
    }
    ZY_DIE_binder_wrap_t objects(std::vector<zy_tag_t>& boundary, const char* text = "binder") {
        ZY_DIE_binder_wrap_t w;
        std::memset(&w, 0, sizeof w);
        w.type = ZY_DIE_BOUNDARY_OBJECTS;
        w.boundary.objects.count = static_cast<int>(boundary.size());
        w.boundary.objects.objects = boundary.data();
        w.text = const_cast<char*>(text);
        w.value_1 = 2.5;
        w.value_2 = -1;
        w.option = 1;
        return w;
    }
    double sheet_area(zy_tag_t feature) {
        return KN::mass_props(FEAT_ask_body_shape(body_of(feature))).area;
    }
    int features_of_part() {
        int n = 0;
        zy_tag_t f = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part_, 205, &f) == 0 && f) ++n;
        return n;
    }
    zy_tag_t die_ = NULL_TAG, top_ = NULL_TAG;
    std::vector<zy_tag_t> top_edges_;
};

}  // namespace

TEST_F(DieTest, WrapOverTheDieFaceAskedEditedAndFreed) {
    ZY_DIE_binder_wrap_t w = objects(top_edges_);
    zy_tag_t wrap = NULL_TAG;
    ASSERT_EQ(0, ZY_DIE_create_binder_wrap(&w, &wrap));
    ASSERT_NE(NULL_TAG, wrap);
    EXPECT_NEAR(1200, sheet_area(wrap), 1e-3);

    ZY_DIE_binder_wrap_t got;
    ASSERT_EQ(0, ZY_DIE_ask_binder_wrap(wrap, &got));
    EXPECT_EQ(ZY_DIE_BOUNDARY_OBJECTS, got.type);
    ASSERT_EQ(4, got.boundary.objects.count);
    EXPECT_EQ(std::vector<zy_tag_t>(top_edges_), std::vector<zy_tag_t>(got.boundary.objects.objects,
                                                                       got.boundary.objects.objects + 4));
    EXPECT_STREQ("binder", got.text);
    EXPECT_EQ(2.5, got.value_1);
    EXPECT_EQ(-1, got.value_2);
    EXPECT_EQ(0, got.option);  // the host does not keep it

    // The record fed back, its boundary now strings of lines over a 20 x 10
    // rectangle: the sheet follows.
    ASSERT_EQ(0, ZY_DIE_free_binder_wrap(&got));
    EXPECT_EQ(nullptr, got.text);
    EXPECT_EQ(nullptr, got.boundary.objects.objects);
    std::vector<zy_tag_t> lines = rectangle(0, 0, 20, 10, 30);
    int sizes[2] = {2, 2}, directions[2] = {1, 1};
    ZY_DIE_binder_wrap_t s = objects(lines, "strings");
    s.type = ZY_DIE_BOUNDARY_STRINGS;
    s.boundary.strings = string_list{2, sizes, directions, lines.data()};
    ASSERT_EQ(0, ZY_DIE_edit_binder_wrap(wrap, &s));
    EXPECT_NEAR(200, sheet_area(wrap), 1e-3);
    ASSERT_EQ(0, ZY_DIE_ask_binder_wrap(wrap, &got));
    ASSERT_EQ(ZY_DIE_BOUNDARY_STRINGS, got.type);
    ASSERT_EQ(2, got.boundary.strings.count);
    EXPECT_EQ(2, got.boundary.strings.sizes[1]);
    EXPECT_EQ(lines[3], got.boundary.strings.objects[3]);
    EXPECT_STREQ("strings", got.text);
    ASSERT_EQ(0, ZY_DIE_free_binder_wrap(&got));
    EXPECT_EQ(nullptr, got.boundary.strings.sizes);
    EXPECT_EQ(2, features_of_part());  // the block and the wrap
}

TEST_F(DieTest, RefusedRecordsMakeNothing) {
    std::vector<zy_tag_t> two_lines = rectangle(0, 0, 20, 10, 30);
    two_lines.resize(2);
    std::vector<zy_tag_t> not_curves = {top_, die_};
    const std::string long_text(1024, 'x'), full_text(1023, 'y');
    struct Row {
        const char* what;
        int type;
        int option;
        const char* text;
        std::vector<zy_tag_t>* boundary;
        int code;
    } rows[] = {
        {"a sheet body", ZY_DIE_BOUNDARY_SHEET, 0, "", &top_edges_, 1105023},
        {"another type", 7, 0, "", &top_edges_, 1105023},
        {"option 2", ZY_DIE_BOUNDARY_OBJECTS, 2, "", &top_edges_, 1105004},
        {"option 2 on strings", ZY_DIE_BOUNDARY_STRINGS, 2, "", &top_edges_, 1105004},
        {"option -1", ZY_DIE_BOUNDARY_OBJECTS, -1, "", &top_edges_, 1105004},
        {"a text of 1024", ZY_DIE_BOUNDARY_OBJECTS, 0, long_text.c_str(), &top_edges_, 1105004},
        {"objects with no curve", ZY_DIE_BOUNDARY_OBJECTS, 0, "", &not_curves, 1105023},
        {"an open boundary", ZY_DIE_BOUNDARY_OBJECTS, 0, "", &two_lines, -2},
    };
    const int before = features_of_part();
    int sizes[1] = {4}, directions[1] = {1};
    for (const Row& r : rows) {
        ZY_DIE_binder_wrap_t w = objects(*r.boundary, r.text);
        w.type = r.type;
        w.option = r.option;
        if (r.type == ZY_DIE_BOUNDARY_STRINGS) w.boundary.strings = string_list{1, sizes, directions, r.boundary->data()};
        if (r.type == ZY_DIE_BOUNDARY_SHEET) w.boundary.sheet = die_;
        zy_tag_t wrap = 99;
        const int rc = ZY_DIE_create_binder_wrap(&w, &wrap);
        if (r.code == -2)
            EXPECT_NE(0, rc) << r.what;
        else
            EXPECT_EQ(r.code, rc) << r.what;
        EXPECT_EQ(NULL_TAG, wrap) << r.what;
        EXPECT_EQ(before, features_of_part()) << r.what;
    }
    // 1023 characters fit; null pointers; a tag that is no wrap.
    ZY_DIE_binder_wrap_t w = objects(top_edges_, full_text.c_str());
    zy_tag_t wrap = NULL_TAG;
    ASSERT_EQ(0, ZY_DIE_create_binder_wrap(&w, &wrap));
    ZY_DIE_binder_wrap_t got;
    ASSERT_EQ(0, ZY_DIE_ask_binder_wrap(wrap, &got));
    EXPECT_EQ(full_text, got.text);
    EXPECT_EQ(0, ZY_DIE_free_binder_wrap(&got));
    zy_tag_t cleared = 99;
    EXPECT_EQ(1105004, ZY_DIE_create_binder_wrap(nullptr, &cleared));
    EXPECT_EQ(NULL_TAG, cleared);
    EXPECT_EQ(1105005, ZY_DIE_create_binder_wrap(&w, nullptr));
    for (zy_tag_t bad : {NULL_TAG, die_, top_, zy_tag_t(0x7ffffff0u)}) {
        EXPECT_EQ(1105004, ZY_DIE_ask_binder_wrap(bad, &got));
        EXPECT_EQ(1105004, ZY_DIE_edit_binder_wrap(bad, &w));
    }
    EXPECT_EQ(1105005, ZY_DIE_ask_binder_wrap(wrap, nullptr));
    EXPECT_EQ(1105005, ZY_DIE_edit_binder_wrap(wrap, nullptr));
    w.option = 2;
    EXPECT_EQ(1105004, ZY_DIE_edit_binder_wrap(wrap, &w));
    EXPECT_EQ(1105004, ZY_DIE_free_binder_wrap(nullptr));
    // A record of a sheet body has only its text to release.
    ZY_DIE_binder_wrap_t sheet;
    std::memset(&sheet, 0, sizeof sheet);
    sheet.type = ZY_DIE_BOUNDARY_SHEET;
    sheet.boundary.sheet = die_;
    EXPECT_EQ(0, ZY_DIE_free_binder_wrap(&sheet));
    EXPECT_EQ(die_, sheet.boundary.sheet);
}

TEST_F(DieTest, FailedCreationAndEditLeaveTheModel) {
    ZY_DIE_binder_wrap_t w = objects(top_edges_);
    zy_tag_t wrap = NULL_TAG;
    ASSERT_EQ(0, ZY_DIE_create_binder_wrap(&w, &wrap));
    long blocks = HOST_TEST_live_blocks();
    HOST_TEST_fail_service("DIEENG_create_frec", 1345006);
    zy_tag_t other = 99;
    EXPECT_EQ(1345006, ZY_DIE_create_binder_wrap(&w, &other));
    EXPECT_EQ(NULL_TAG, other);
    HOST_TEST_fail_service("DIEENG_update_frec", 1345006);
    std::vector<zy_tag_t> lines = rectangle(0, 0, 20, 10, 30);
    blocks = HOST_TEST_live_blocks();
    ZY_DIE_binder_wrap_t s = objects(lines);
    EXPECT_EQ(1345006, ZY_DIE_edit_binder_wrap(wrap, &s));
    HOST_TEST_clear_faults();
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());  // the allocator mark freed the copy
    EXPECT_NEAR(1200, sheet_area(wrap), 1e-3);
    EXPECT_EQ(2, features_of_part());
    // A read that fails hands nothing out.
    HOST_TEST_fail_service("DIE_BNDWRP_read_frec", 1345006);
    ZY_DIE_binder_wrap_t got;
    std::memset(&got, 0, sizeof got);
    EXPECT_EQ(1345006, ZY_DIE_ask_binder_wrap(wrap, &got));
    HOST_TEST_clear_faults();
    EXPECT_EQ(nullptr, got.text);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(DieTest, DrawFacesInThreeGroups) {
    ZY_DIE_binder_wrap_t w = objects(top_edges_);
    zy_tag_t wrap = NULL_TAG;
    ASSERT_EQ(0, ZY_DIE_create_binder_wrap(&w, &wrap));
    const std::vector<zy_tag_t> wrap_faces = faces(body_of(wrap));
    struct Row {
        int which;
        int count;
    } rows[] = {{0, 1}, {1, 1}, {2, 1}};
    for (const Row& r : rows) {
        int n = -1;
        zy_tag_t* f = nullptr;
        ASSERT_EQ(0, ZY_DIE_ask_draw_faces(r.which, &n, &f)) << r.which;
        ASSERT_EQ(r.count, n) << r.which;
        if (r.which == 0) { EXPECT_EQ(wrap_faces[0], f[0]); }
        if (r.which == 1) { EXPECT_EQ(top_, f[0]); }
        ZY_free(f);
    }
    int n = 0;
    zy_tag_t* f = nullptr;
    for (int which : {-1, 3, INT32_MIN}) EXPECT_EQ(1105004, ZY_DIE_ask_draw_faces(which, &n, &f)) << which;
    EXPECT_EQ(1105005, ZY_DIE_ask_draw_faces(0, nullptr, &f));
    EXPECT_EQ(1105006, ZY_DIE_ask_draw_faces(0, &n, nullptr));
}

TEST_F(DieTest, MaterialFromPartAttributesAndTheReport) {
    auto assign = [&](const char* title, int type, double v) {
        ZY_ATTR_value_t value;
        std::memset(&value, 0, sizeof value);
        value.type = type;
        if (type == ZY_ATTR_real)
            value.value.real = v;
        else
            value.value.integer = static_cast<int>(v);
        ASSERT_EQ(0, ZY_ATTR_assign(part_, title, value));
    };
    assign("DIE_MATERIAL_THICKNESS", ZY_ATTR_real, 1.2);
    assign("DIE_MATERIAL_R_VALUE", ZY_ATTR_integer, 2);
    assign("DIE_MATERIAL_ID", ZY_ATTR_integer, 7);
    assign("DIE_MATERIAL_GRADE", ZY_ATTR_real, -3);  // no identifier: 0
    double values[ZY_DIE_MATERIAL_VALUES];
    unsigned int ids[ZY_DIE_MATERIAL_IDENTIFIERS];
    ASSERT_EQ(0, ZY_DIE_ask_material_properties(values, ids));
    const double want[ZY_DIE_MATERIAL_VALUES] = {1.2, 0, 0, 0, 0, 2};
    for (int i = 0; i < ZY_DIE_MATERIAL_VALUES; ++i) EXPECT_EQ(want[i], values[i]) << i;
    EXPECT_EQ(7u, ids[0]);
    EXPECT_EQ(0u, ids[1]);
    EXPECT_EQ(1105004, ZY_DIE_ask_material_properties(nullptr, ids));
    EXPECT_EQ(1105005, ZY_DIE_ask_material_properties(values, nullptr));

    ZY_DIE_binder_wrap_t w = objects(top_edges_, "draw 1");
    zy_tag_t wrap = NULL_TAG;
    ASSERT_EQ(0, ZY_DIE_create_binder_wrap(&w, &wrap));
    const std::string file = path("die.dol");
    ASSERT_EQ(0, ZY_DIEENG_create_dol_report_file(file.c_str()));
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ("DOL REPORT", lines[0]);
    EXPECT_EQ("part: " + path("part.prt"), lines[1]);
    EXPECT_EQ("binder wraps: 1", lines[2]);
    double area = 0;
    ASSERT_EQ(1, std::sscanf(lines[3].c_str(), "wrap 1: boundary objects 4, area %lf", &area)) << lines[3];
    EXPECT_NEAR(1200, area, 1e-3);
    EXPECT_NE(std::string::npos, lines[3].find("text \"draw 1\""));
    EXPECT_EQ("draw faces: 1 1 1", lines[4]);
    EXPECT_EQ("material: 7 0 1.2 0 0 0 0 2", lines[5]);
    // A report that cannot be written says so.
    EXPECT_EQ(1020010, ZY_DIEENG_create_dol_report_file(path("no/such/dir/die.dol").c_str()));
    EXPECT_EQ(1105004, ZY_DIEENG_create_dol_report_file(nullptr));
}

TEST(DieNoPart, ChecksComeFirst) {
    ZY_DIE_binder_wrap_t w;
    std::memset(&w, 0, sizeof w);
    zy_tag_t wrap = NULL_TAG;
    int n = 0;
    zy_tag_t* f = nullptr;
    double v[6];
    unsigned int ids[2];
    EXPECT_EQ(1105000, ZY_DIE_create_binder_wrap(&w, &wrap));
    EXPECT_EQ(1105000, ZY_DIE_free_binder_wrap(&w));
    EXPECT_EQ(1105000, ZY_DIE_ask_draw_faces(0, &n, &f));
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(1105012, ZY_DIE_create_binder_wrap(&w, &wrap));
    EXPECT_EQ(1105012, ZY_DIE_ask_binder_wrap(1, &w));
    EXPECT_EQ(1105012, ZY_DIE_ask_draw_faces(0, &n, &f));
    EXPECT_EQ(1105012, ZY_DIE_ask_material_properties(v, ids));
    EXPECT_EQ(1105012, ZY_DIEENG_create_dol_report_file("x"));
    EXPECT_EQ(0, ZY_DIE_free_binder_wrap(&w));
    ZY_terminate();
}

}  // namespace zyt_die_test
