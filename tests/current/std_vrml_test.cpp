// VRML import: a block and a cylinder written by the host's VRML writer read
// back as faceted models (facets, box, colour); DEF and USE under a
// Transform; line sets as lines; the undo mark left behind; parameters; and
// the refusals (Inline, PROTO, EXTERNPROTO, brackets, indices, nesting),
// each with its code and nothing made.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/undo/undo.h"
#include "host/vrml/vrml.h"
#include "child_run.h"
#include "part_fixture.h"
#include "zy_disp.h"
#include "zy_facet.h"
#include "zy_obj.h"
#include "zy_std.h"

namespace zyt_std_vrml_test {

namespace {

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
char* c(const std::string& s) { return const_cast<char*>(s.c_str()); }

// A box from lo to hi as a shape (12 triangles, outward).
VRML_shape_s box_shape(const double lo[3], const double hi[3], float r, float g, float b) {
    VRML_shape_s s;
    for (int k = 0; k < 8; ++k)
        for (int i = 0; i < 3; ++i) s.points.push_back((k >> i) & 1 ? hi[i] : lo[i]);
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) s.faces.insert(s.faces.end(), {q[0], q[1], q[2], -1, q[0], q[2], q[3], -1});
    s.diffuse[0] = r, s.diffuse[1] = g, s.diffuse[2] = b;
    return s;
}
// A closed cylinder of n sides about z: radius 5, height 10.
VRML_shape_s cylinder_shape(int n) {
    VRML_shape_s s;
    for (int z = 0; z < 2; ++z)
        for (int k = 0; k < n; ++k)
            s.points.insert(s.points.end(), {5 * std::cos(2 * M_PI * k / n), 5 * std::sin(2 * M_PI * k / n), 10.0 * z});
    for (int k = 0; k < n; ++k) {
        const int a = k, b = (k + 1) % n;
        s.faces.insert(s.faces.end(), {a, b, n + b, -1, a, n + b, n + a, -1});
    }
    for (int k = 1; k + 1 < n; ++k) s.faces.insert(s.faces.end(), {0, k + 1, k, -1, n, n + k, n + k + 1, -1});
    s.diffuse[0] = 0, s.diffuse[1] = 0, s.diffuse[2] = 1;
    return s;
}

class VrmlTest : public NewPartTest {
protected:
    ZY_STD_vrml_params_t defaults() {
        ZY_STD_vrml_params_t p;
        EXPECT_EQ(0, ZY_STD_set_default_vrml_params(&p));
        return p;
    }
    int import(const std::string& file, std::vector<zy_tag_t>* made, int* facets = nullptr, int* lines = nullptr,
               const ZY_STD_vrml_params_t* params = nullptr) {
        ZY_STD_vrml_params_t p = params ? *params : defaults();
        int n = 0, f = 0, l = 0;
        zy_tag_t* tags = nullptr;
        const int rc = ZY_STD_import_vrml_file(c(file), &p, &n, &f, &l, &tags);
        if (made) made->assign(tags, tags + n);
        if (facets) *facets = f;
        if (lines) *lines = l;
        ZY_free(tags);
        return rc;
    }
    std::array<double, 6> box_of(zy_tag_t model) {
        std::array<double, 6> b = {HUGE_VAL, HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        int f = -1;
        while (ZY_FACET_cycle_facets(model, &f) == 0 && f != -1) {
            double v[8][3];
            int n = 0;
            EXPECT_EQ(0, ZY_FACET_ask_vertices_of_facet(model, f, &n, v));
            for (int k = 0; k < n; ++k)
                for (int i = 0; i < 3; ++i) b[size_t(i)] = std::min(b[size_t(i)], v[k][i]), b[size_t(3 + i)] = std::max(b[size_t(3 + i)], v[k][i]);
        }
        return b;
    }
    int facets_of(zy_tag_t model) {
        int n = 0;
        EXPECT_EQ(0, ZY_FACET_ask_n_facets_in_model(model, &n));
        return n;
    }
    size_t objects() { return OM_ask_part_objects(part_).size(); }
};

void expect_box(const std::array<double, 6>& got, std::array<double, 6> want) {
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(want[i], got[i], 1e-6) << i;
}

}  // namespace

TEST_F(VrmlTest, BlockAndCylinderReadBackWithFacetsBoxesAndColours) {
    const double lo[3] = {1, 2, 3}, hi[3] = {11, 22, 33};
    const std::string file = path("two.wrl");
    ASSERT_EQ(0, VRML_write_file(file, "a block and a cylinder", {box_shape(lo, hi, 1, 0, 0), cylinder_shape(24)}));
    std::vector<zy_tag_t> made;
    int facets = 0, lines = -1;
    ASSERT_EQ(0, import(file, &made, &facets, &lines));
    ASSERT_EQ(2u, made.size());
    EXPECT_EQ(0, lines);
    EXPECT_EQ(12 + 2 * 24 + 2 * 22, facets);
    EXPECT_EQ(12, facets_of(made[0]));
    expect_box(box_of(made[0]), {1, 2, 3, 11, 22, 33});
    const std::array<double, 6> cyl = box_of(made[1]);
    EXPECT_NEAR(5, cyl[3], 1e-6);
    EXPECT_NEAR(10, cyl[5], 1e-6);
    // Colours: the part's colours nearest red and blue.
    ZY_OBJ_disp_props_t d0, d1;
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(made[0], &d0));
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(made[1], &d1));
    double rgb[3];
    char* name = nullptr;
    ASSERT_EQ(0, ZY_DISP_ask_color(d0.color, ZY_DISP_RGB, &name, rgb));
    ZY_free(name);
    EXPECT_DOUBLE_EQ(1, rgb[0]);
    EXPECT_DOUBLE_EQ(0, rgb[1] + rgb[2]);
    ASSERT_EQ(0, ZY_DISP_ask_color(d1.color, ZY_DISP_RGB, &name, rgb));
    ZY_free(name);
    EXPECT_DOUBLE_EQ(1, rgb[2]);
    EXPECT_DOUBLE_EQ(0, rgb[0] + rgb[1]);
    // The models have no solid, and the import can be undone to its mark.
    zy_tag_t solid = 1;
    ASSERT_EQ(0, ZY_FACET_ask_solid_of_model(made[0], &solid));
    EXPECT_EQ(NULL_TAG, solid);
    const std::vector<UNDO_mark_info_s> marks = UNDO_ask_marks();
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ("Import VRML", marks.back().name);
    EXPECT_EQ(0, marks.back().visibility);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(marks.back().id, nullptr));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(made[0]));
}

TEST_F(VrmlTest, DefAndUseUnderTransformsAndLineSets) {
    const std::string file = path("use.wrl");
    write_file(file, R"(#VRML V2.0 utf8
# a shape, used again moved and turned; a light, a viewpoint and an unknown field are skipped
DirectionalLight { direction 0 0 -1 }
Viewpoint { position 0 0 10 description "front" }
Group { children [
  DEF tri Shape {
    appearance Appearance { material Material { diffuseColor 0 1 0 shininess 0.5 } }
    geometry IndexedFaceSet { coord DEF pts Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }
                              coordIndex [ 0 1 2 3 -1 ] solid FALSE creaseAngle 0.5 }
  }
  Transform { translation 10 0 0 rotation 0 0 1 1.5707963267948966 children USE tri }
  Shape { geometry IndexedLineSet { coord USE pts coordIndex [ 0 1 2 -1 3 0 ] } }
] }
ROUTE a.b TO c.d
)");
    std::vector<zy_tag_t> made;
    int facets = 0, lines = 0;
    ASSERT_EQ(0, import(file, &made, &facets, &lines));
    ASSERT_EQ(5u, made.size());
    EXPECT_EQ(4, facets);
    EXPECT_EQ(3, lines);
    expect_box(box_of(made[0]), {0, 0, 0, 1, 1, 0});
    expect_box(box_of(made[1]), {9, 0, 0, 10, 1, 0});
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(made[4], &type, &subtype));
    EXPECT_EQ(3, type);  // a line

    // Without lines, in one model, in metres.
    ZY_STD_vrml_params_t p = defaults();
    p.read_lines = 0;
    p.one_model = 1;
    p.in_metres = 1;
    ASSERT_EQ(0, import(file, &made, &facets, &lines, &p));
    ASSERT_EQ(1u, made.size());
    EXPECT_EQ(4, facets_of(made[0]));
    expect_box(box_of(made[0]), {0, 0, 0, 10000, 1000, 0});
}

TEST_F(VrmlTest, RefusalsGiveTheirCodeAndMakeNothing) {
    const std::string face = "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 1 0 0 0 1 0 ] } "
                             "coordIndex [ 0 1 2 ] } }\n";
    std::string deep = "#VRML V2.0 utf8\n";
    for (int k = 0; k < 70; ++k) deep += "Group { children [ ";
    deep += face;
    for (int k = 0; k < 70; ++k) deep += "] } ";
    // A small file of many lines: each segment would be an object.
    std::string many_lines = "#VRML V2.0 utf8\nShape { geometry IndexedLineSet { coord Coordinate { point [ 0 0 0 1 0 "
                             "0 ] } coordIndex [ 0";
    for (int k = 0; k < 100001; ++k) many_lines += k % 2 ? " 0" : " 1";
    many_lines += " ] } }\n";
    std::string deep_unknown = "#VRML V2.0 utf8\nAnchor { url \"x\" children [ ";
    for (int k = 0; k < 70; ++k) deep_unknown += "[ ";
    for (int k = 0; k < 70; ++k) deep_unknown += "] ";
    deep_unknown += "] }\n" + face;
    struct Row {
        const char* name;
        std::string text;
        int want;
    } rows[] = {
        {"inline", "#VRML V2.0 utf8\nInline { url \"other.wrl\" }\n" + face, 1165046},
        {"inline inside an unknown node", "#VRML V2.0 utf8\nSwitch { choice [ Inline { url \"x\" } ] }\n" + face, 1165046},
        {"proto", "#VRML V2.0 utf8\nPROTO Thing [ ] { Group { } }\n" + face, 1165046},
        {"externproto", "#VRML V2.0 utf8\nEXTERNPROTO Thing [ ] \"http://x/y.wrl\"\n" + face, 1165046},
        {"unbalanced", "#VRML V2.0 utf8\nGroup { children [ " + face, 1165043},
        {"closing too many", "#VRML V2.0 utf8\n" + face + "] }\n", 1165043},
        {"index out of range", "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 "
                               "1 0 0 0 1 0 ] } coordIndex [ 0 1 3 ] } }\n", 1165048},
        {"negative index", "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 1 0 0 "
                           "0 1 0 ] } coordIndex [ 0 -2 1 ] } }\n", 1165043},
        {"deep nesting", deep, 1165047},
        {"deep brackets in a skipped node", deep_unknown, 1165047},
        {"no header", face, 1165049},
        {"NaN", "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ nan 0 0 1 0 0 0 1 0 ] } "
                "coordIndex [ 0 1 2 ] } }\n", 1165042},
        {"hexadecimal", "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0x10 0 0 1 0 "
                        "0 0 1 0 ] } coordIndex [ 0 1 2 ] } }\n", 1165043},
        {"USE of no name", "#VRML V2.0 utf8\nGroup { children USE nothing }\n" + face, 1165043},
        {"self use", "#VRML V2.0 utf8\nDEF a Group { children [ USE a ] }\n", 1165043},
        {"face of two points", "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 1 "
                               "0 0 0 1 0 ] } coordIndex [ 0 1 -1 ] } }\n", 1165043},
        {"nothing drawn", "#VRML V2.0 utf8\nGroup { }\n", 1165045},
        {"points not in threes", "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 1 "
                                 "] } coordIndex [ 0 ] } }\n", 1165043},
        {"a hundred thousand lines and one", many_lines, 1165044},
        // Finite numbers whose transforms multiply past what a double holds.
        {"scales past a double", "#VRML V2.0 utf8\nTransform { scale 1e300 1e300 1e300 translation 1e300 0 0 children "
                                 "[ Transform { scale 1e300 1e300 1e300 children [ " + face + " ] } ] }\n", 1165042},
        {"translations past a double", "#VRML V2.0 utf8\nTransform { translation 1e308 0 0 children [ Transform { "
                                       "translation 1e308 0 0 children [ " + face + " ] } ] }\n", 1165042},
        {"lines past a double", "#VRML V2.0 utf8\nTransform { scale 1e200 1 1 children [ Shape { geometry "
                                "IndexedLineSet { coord Coordinate { point [ 0 0 0 1e200 0 0 ] } coordIndex [ 0 1 ] } "
                                "} ] }\n", 1165042},
    };
    const size_t before = objects();
    for (const Row& r : rows) {
        const std::string file = path(r.name);
        write_file(file, r.text);
        std::vector<zy_tag_t> made;
        EXPECT_EQ(r.want, import(file, &made)) << r.name;
        EXPECT_TRUE(made.empty()) << r.name;
    }
    EXPECT_EQ(before, objects());
    EXPECT_EQ(1020001, import(path("missing.wrl"), nullptr));

    // A good file at the shallow bound of 16 node levels: 14 groups above
    // a shape, its face set and its coordinates pass, 15 do not.
    ZY_STD_vrml_params_t p = defaults();
    p.shallow = 1;
    for (int levels : {14, 15}) {
        std::string text = "#VRML V2.0 utf8\n";
        for (int k = 0; k < levels; ++k) text += "Group { children [ ";
        text += face;
        for (int k = 0; k < levels; ++k) text += "] } ";
        write_file(path("levels.wrl"), text);
        EXPECT_EQ(levels <= 14 ? 0 : 1165047, import(path("levels.wrl"), nullptr, nullptr, nullptr, &p)) << levels;
    }
}

// One shape of 2,000 points DEF'd once and USE'd through groups that each
// USE the one before twice: 19 levels are half a million visits, each a
// placed copy of the shape, and are refused as the copies are counted, in a
// child whose address space is held to 1 GB; 10 levels read, one model a
// visit, each with the three points its face names.
TEST_F(VrmlTest, SharingThroughUseIsBoundedAsItIsWalked) {
    auto fan_out = [&](int levels) {
        std::string text = "#VRML V2.0 utf8\nDEF S Shape { geometry IndexedFaceSet { coord Coordinate { point [ ";
        for (int k = 0; k < 2000; ++k) text += std::to_string(k % 1000) + " " + std::to_string(k / 1000) + " 0,";
        text += " ] } coordIndex [ 0 1 1001 -1 ] } }\n";
        for (int k = 0; k < levels; ++k) {
            const std::string below = k == 0 ? "S" : "G" + std::to_string(k - 1);
            text += "DEF G" + std::to_string(k) + " Group { children [ USE " + below + " USE " + below + " ] }\n";
        }
        const std::string file = path("fan" + std::to_string(levels) + ".wrl");
        write_file(file, text);
        return file;
    };
    const std::string wide = fan_out(19);
    const int refused = child_run::run(60, 1ull << 30, [&] {
        std::vector<zy_tag_t> made;
        return import(wide, &made) == 1165044 && made.empty() ? 0 : 1;
    });
    EXPECT_EQ(0, refused) << "-9 or -6: out of memory; -14: still walking when the alarm came";

    std::vector<zy_tag_t> made;
    int facets = 0;
    ASSERT_EQ(0, import(fan_out(10), &made, &facets));
    EXPECT_EQ(2047u, made.size());
    EXPECT_EQ(2047, facets);
    double v[8][3];
    int n = 0, f = -1;
    ASSERT_EQ(0, ZY_FACET_cycle_facets(made.back(), &f));
    ASSERT_EQ(0, ZY_FACET_ask_vertices_of_facet(made.back(), f, &n, v));
    EXPECT_EQ(3, n);
}

// What an import makes is what the part file keeps: numbers that grow past
// a double only as the file's metres become millimetres are refused with
// nothing made, and a model of the largest finite numbers saves and opens.
TEST_F(VrmlTest, MadeModelsSaveAndOpenAgain) {
    const std::string huge = "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 "
                             "1e306 0 0 0 1e306 0 ] } coordIndex [ 0 1 2 ] } }\n";
    const std::string huge_line = "#VRML V2.0 utf8\nShape { geometry IndexedLineSet { coord Coordinate { point [ 0 0 "
                                  "0 1e306 0 0 ] } coordIndex [ 0 1 ] } }\n";
    ZY_STD_vrml_params_t metres = defaults();
    metres.in_metres = 1;
    const size_t before = objects();
    for (const std::string& text : {huge, huge_line}) {
        write_file(path("huge.wrl"), text);
        std::vector<zy_tag_t> made;
        EXPECT_EQ(1165042, import(path("huge.wrl"), &made, nullptr, nullptr, &metres));
        EXPECT_TRUE(made.empty());
    }
    EXPECT_EQ(before, objects());
    const std::string far = "#VRML V2.0 utf8\nTransform { scale 1e150 1e150 1e150 children [ Shape { geometry "
                            "IndexedFaceSet { coord Coordinate { point [ 0 0 0 1e150 0 0 0 1e150 0 ] } coordIndex [ 0 "
                            "1 2 ] } } ] }\n";
    write_file(path("far.wrl"), far);
    std::vector<zy_tag_t> made;
    ASSERT_EQ(0, import(path("far.wrl"), &made));
    ASSERT_EQ(1u, made.size());
    EXPECT_NE(NULL_TAG, reopen());
}

TEST_F(VrmlTest, ParametersDefaultsRefusalsAndArguments) {
    ZY_STD_vrml_params_t p;
    std::memset(&p, 0x5a, sizeof p);
    ASSERT_EQ(0, ZY_STD_set_default_vrml_params(&p));
    EXPECT_EQ(0.0, p.merge_tolerance);
    EXPECT_EQ(0.0f, p.smooth_angle);
    EXPECT_EQ(1, p.read_lines);
    EXPECT_EQ(1, p.drop_degenerate);
    EXPECT_EQ(0, p.one_model);
    EXPECT_EQ(0, p.in_metres);
    EXPECT_EQ(1, p.apply_colours);
    EXPECT_EQ(0, p.shallow);
    EXPECT_EQ(1105004, ZY_STD_set_default_vrml_params(nullptr));

    const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    ASSERT_EQ(0, VRML_write_file(path("b.wrl"), "", {box_shape(lo, hi, 1, 1, 1)}));
    const size_t marks = UNDO_ask_marks().size();
    for (auto change : {+[](ZY_STD_vrml_params_t* q) { q->merge_tolerance = -1; },
                        +[](ZY_STD_vrml_params_t* q) { q->smooth_angle = NAN; },
                        +[](ZY_STD_vrml_params_t* q) { q->one_model = 2; }}) {
        ZY_STD_vrml_params_t q = p;
        change(&q);
        EXPECT_EQ(1105005, import(path("b.wrl"), nullptr, nullptr, nullptr, &q));
    }
    EXPECT_EQ(marks, UNDO_ask_marks().size()) << "a refused record sets no mark";
    int n = 0, f = 0, l = 0;
    zy_tag_t* tags = nullptr;
    EXPECT_EQ(1105004, ZY_STD_import_vrml_file(nullptr, &p, &n, &f, &l, &tags));
    EXPECT_EQ(1105004, ZY_STD_import_vrml_file(c(""), &p, &n, &f, &l, &tags));
    EXPECT_EQ(1105005, ZY_STD_import_vrml_file(c(path("b.wrl")), nullptr, &n, &f, &l, &tags));
    EXPECT_EQ(1105014, ZY_STD_import_vrml_file(c(path("b.wrl")), &p, &n, &f, &l, nullptr));
    ASSERT_EQ(0, ZY_PART_close_all());
    part_ = NULL_TAG;
    n = f = l = 7;
    EXPECT_EQ(1105012, ZY_STD_import_vrml_file(c(path("b.wrl")), &p, &n, &f, &l, &tags));
    EXPECT_EQ(0, n + f + l);
    EXPECT_EQ(nullptr, tags);
}

}  // namespace zyt_std_vrml_test
