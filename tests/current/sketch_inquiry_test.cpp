// Sketch inquiries through the interface: constraints by class and of a
// geometry, the members, dimensions and expressions of a sketch, the
// sketch of an object, constraints and dimensions read back into the
// records that made them, the dimension status, and the features and
// faces a sketch goes with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/sketch/sketch.h"
#include "sketch_fixture.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_sweep.h"
#include "zy_modl_topo.h"
#include "zy_sket.h"

namespace zyt_sketch_inquiry_test {

namespace {

class SketchInquiryTest : public SketchPartTest {
protected:
    static ZY_SKET_dim_object_t at(zy_tag_t object, int kind = 1, int value = 0) { return {object, kind, value}; }
    static std::vector<zy_tag_t> take(int n, zy_tag_t* tags) {
        std::vector<zy_tag_t> out(tags, tags + n);
        ZY_free(tags);
        return out;
    }
    static std::vector<zy_tag_t> cons_of(zy_tag_t s, ZY_SKET_con_class_t c) {
        int n = -1;
        zy_tag_t* t = nullptr;
        EXPECT_EQ(0, ZY_SKET_ask_constraints_of_sketch(s, c, &n, &t));
        return take(n, t);
    }
    static std::vector<zy_tag_t> cons_of_geom(zy_tag_t s, zy_tag_t g, ZY_SKET_con_class_t c) {
        int n = -1;
        zy_tag_t* t = nullptr;
        EXPECT_EQ(0, ZY_SKET_ask_constraints_of_geometry(s, g, c, &n, &t));
        return take(n, t);
    }
    static constexpr double kOrigin[3] = {3, -5, 0};
};

TEST_F(SketchInquiryTest, ConstraintsByClassMembersDimensionsAndExpressions) {
    const zy_tag_t s = xy_sketch();
    const double c1[3] = {0, 0, 0}, c2[3] = {30, 20, 0};
    zy_tag_t lines[4], made[8];
    ASSERT_EQ(0, ZY_SKET_create_rectangle(s, c1, c2, lines, made));
    const ZY_SKET_dim_object_t a = at(lines[0], 1, 0), b = at(lines[0], 1, 1);
    zy_tag_t dim = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_dimension(s, ZY_SKET_horizontal_dim, &a, &b, kOrigin, &dim));
    std::vector<zy_tag_t> geo(made, made + 8);
    std::sort(geo.begin(), geo.end());
    auto sorted = [](std::vector<zy_tag_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::vector<zy_tag_t> all = cons_of(s, ZY_SKET_all_constraints);
    ASSERT_EQ(9u, all.size());
    EXPECT_EQ(geo, sorted(std::vector<zy_tag_t>(all.begin(), all.begin() + 8)));  // geometric first
    const zy_tag_t dimcon = all[8];
    EXPECT_EQ(geo, sorted(cons_of(s, ZY_SKET_geo_cons)));
    EXPECT_EQ(std::vector<zy_tag_t>{dimcon}, cons_of(s, ZY_SKET_dim_cons));
    EXPECT_TRUE(cons_of(s, static_cast<ZY_SKET_con_class_t>(7)).empty());
    int n = -1;
    zy_tag_t* t = nullptr;
    ASSERT_EQ(0, ZY_SKET_ask_geo_cons_of_sketch(s, &n, &t));
    EXPECT_EQ(geo, sorted(take(n, t)));
    // Classes and types.
    ZY_SKET_con_class_t cls = ZY_SKET_all_constraints;
    ZY_SKET_con_type_t type = ZY_SKET_fixed;
    ASSERT_EQ(0, ZY_SKET_ask_constraint_class(dimcon, &cls));
    EXPECT_EQ(ZY_SKET_dim_cons, cls);
    ASSERT_EQ(0, ZY_SKET_ask_constraint_type(dimcon, &type));
    EXPECT_EQ(ZY_SKET_horizontal_dim, type);
    ASSERT_EQ(0, ZY_SKET_ask_constraint_class(geo[0], &cls));
    EXPECT_EQ(ZY_SKET_geo_cons, cls);
    EXPECT_EQ(875033, ZY_SKET_ask_constraint_class(lines[0], &cls));
    EXPECT_EQ(875027, ZY_SKET_ask_constraint_type(NULL_TAG, &type));
    // Of one geometry: the bottom line's corner coincidences and horizontal,
    // then its dimension.
    const std::vector<zy_tag_t> of_bottom = cons_of_geom(s, lines[0], ZY_SKET_all_constraints);
    ASSERT_FALSE(of_bottom.empty());
    EXPECT_EQ(dimcon, of_bottom.back());
    EXPECT_EQ(std::vector<zy_tag_t>{dimcon}, cons_of_geom(s, lines[0], ZY_SKET_dim_cons));
    EXPECT_TRUE(cons_of_geom(s, lines[2], ZY_SKET_dim_cons).empty());
    ASSERT_EQ(0, ZY_SKET_ask_geo_cons_of_geometry(s, lines[0], &n, &t));
    EXPECT_EQ(of_bottom.size() - 1, take(n, t).size());
    EXPECT_EQ(1105007, ZY_SKET_ask_constraints_of_geometry(s, lines[0], ZY_SKET_all_constraints, nullptr, &t));
    EXPECT_EQ(1105013, ZY_SKET_ask_constraints_of_geometry(s, lines[0], ZY_SKET_all_constraints, &n, nullptr));
    // Inferred: none.
    unsigned char inferred = 1;
    ASSERT_EQ(0, ZY_SKET_ask_con_is_inferred(geo[0], &inferred));
    EXPECT_EQ(0, inferred);
    ASSERT_EQ(0, ZY_SKET_ask_inferred_cons_of_sketch(s, &n, &t));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, t);
    // Members, dimensions, expressions; the sketch of each.
    ASSERT_EQ(0, ZY_SKET_ask_geoms_of_sketch(s, &n, &t));
    EXPECT_EQ(std::vector<zy_tag_t>(lines, lines + 4), take(n, t));
    ASSERT_EQ(0, ZY_SKET_ask_dimensions_of_sketch(s, &n, &t));
    EXPECT_EQ(std::vector<zy_tag_t>{dim}, take(n, t));
    ASSERT_EQ(0, ZY_SKET_ask_exps_of_sketch(s, &n, &t));
    EXPECT_EQ(std::vector<zy_tag_t>{SKET_ask_exp_of_dim(dim)}, take(n, t));
    for (zy_tag_t member : {lines[2], geo[3], dimcon, dim}) {
        zy_tag_t of = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_ask_sketch_of_geom(member, &of));
        EXPECT_EQ(s, of);
    }
    zy_tag_t of = s;
    ASSERT_EQ(0, ZY_SKET_ask_sketch_of_geom(FeaturePartTest::line(0), &of));  // a curve of no sketch
    EXPECT_EQ(NULL_TAG, of);
    EXPECT_EQ(875027, ZY_SKET_ask_sketch_of_geom(NULL_TAG, &of));
}

// Each geometric constraint written and read back: its type and the records
// that made it (a midpoint's curve read as a whole).
TEST_F(SketchInquiryTest, GeometricConstraintsReadBackIntoTheirRecords) {
    const zy_tag_t s = xy_sketch();
    const zy_tag_t l1 = line(s, 0, 0, 10, 1), l2 = line(s, 0, 5, 8, 9), l3 = line(s, 20, 0, 25, 7);
    double p[3] = {4, 30, 0};
    zy_tag_t pt = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_point(s, p, &pt));
    struct Row {
        ZY_SKET_con_type_t type;
        std::vector<ZY_SKET_con_geom_t> in, want;
    };
    const std::vector<Row> rows = {
        {ZY_SKET_horizontal, {geom(l1)}, {geom(l1)}},
        {ZY_SKET_fixed, {geom(l3, 2)}, {geom(l3, 2)}},
        {ZY_SKET_parallel, {geom(l1), geom(l2)}, {geom(l1), geom(l2)}},
        {ZY_SKET_equal_length, {geom(l2), geom(l3)}, {geom(l2), geom(l3)}},
        {ZY_SKET_coincident, {geom(l1, 2), geom(l3, 1)}, {geom(l1, 2), geom(l3, 1)}},
        {ZY_SKET_midpoint, {geom(l2, 0), geom(pt)}, {geom(pt), geom(l2)}},
        {ZY_SKET_point_on_curve, {geom(l3), geom(l2, 2)}, {geom(l2, 2), geom(l3)}},
    };
    for (const Row& r : rows) {
        zy_tag_t c = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_create_geometric_constraint(s, r.type, static_cast<int>(r.in.size()), r.in.data(), &c))
            << r.type;
        ZY_SKET_con_type_t type = ZY_SKET_fixed;
        int n = 0;
        ZY_SKET_con_geom_t* got = nullptr;
        ASSERT_EQ(0, ZY_SKET_read_geometric_constraint(s, c, &type, &n, &got)) << r.type;
        EXPECT_EQ(r.type, type);
        ASSERT_EQ(static_cast<int>(r.want.size()), n) << r.type;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(r.want[i].geometry, got[i].geometry) << r.type << " " << i;
            EXPECT_EQ(r.want[i].vertex_type, got[i].vertex_type) << r.type << " " << i;
            EXPECT_EQ(r.want[i].vertex_index, got[i].vertex_index) << r.type << " " << i;
        }
        ZY_free(got);
    }
}

// Dimensions and their constraints read back: types, records and origins
// as made, each with its expression; a perimeter's curves; the codes.
TEST_F(SketchInquiryTest, DimensionsReadBackIntoTheirRecords) {
    const zy_tag_t other = xy_sketch("OTHER");
    const zy_tag_t foreign_line = line(other, 0, 50, 10, 50);
    const ZY_SKET_dim_object_t fa = at(foreign_line, 1, 0), fb = at(foreign_line, 1, 1);
    zy_tag_t foreign = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_dimension(other, ZY_SKET_parallel_dim, &fa, &fb, kOrigin, &foreign));
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    const zy_tag_t s = xy_sketch();
    const zy_tag_t l = line(s, 0, 0, 10, 1);
    ZY_CURVE_arc_t arc;
    std::memset(&arc, 0, sizeof arc);
    arc.arc_center[0] = 20;
    arc.radius = 3;
    arc.end_angle = 2;
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(rows, &arc.matrix_tag));
    zy_tag_t a = NULL_TAG, a2 = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_arc(s, &arc, &a));
    arc.arc_center[1] = 30;
    ASSERT_EQ(0, ZY_SKET_create_arc(s, &arc, &a2));
    struct Row {
        ZY_SKET_con_type_t type;
        ZY_SKET_dim_object_t o1, o2;
        int count;
    };
    const std::vector<Row> table = {
        {ZY_SKET_radius_dim, at(a, 3, 0), {}, 1},
        {ZY_SKET_diameter_dim, at(a2, 2), {}, 1},
        {ZY_SKET_parallel_dim, at(l, 1, 0), at(a, 2), 2},
        {ZY_SKET_vertical_dim, at(l, 1, 1), at(a, 1, 1), 2},
        {ZY_SKET_perpendicular_dim, at(l, 3, 0), at(a, 2), 2},
    };
    for (const Row& r : table) {
        zy_tag_t con = NULL_TAG;
        const ZY_SKET_dim_object_t both[2] = {r.o1, r.o2};
        ASSERT_EQ(0, ZY_SKET_create_dimensional_constraint(s, r.type, r.count, both, kOrigin, &con)) << r.type;
        ZY_SKET_con_type_t type = ZY_SKET_fixed;
        int n = 0;
        ZY_SKET_dim_object_t* got = nullptr;
        double origin[3] = {9, 9, 9};
        zy_tag_t dim = NULL_TAG, exp = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_read_dimensional_constraint(s, con, &type, &n, &got, origin, &dim, &exp)) << r.type;
        EXPECT_EQ(r.type, type);
        ASSERT_EQ(r.count, n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(both[i].object, got[i].object) << r.type << " " << i;
            EXPECT_EQ(both[i].assoc_type, got[i].assoc_type) << r.type << " " << i;
            EXPECT_EQ(both[i].assoc_value, got[i].assoc_value) << r.type << " " << i;
        }
        ZY_free(got);
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(kOrigin[i], origin[i]);
        EXPECT_EQ(SKET_ask_dim_of_con(con), dim);
        EXPECT_EQ(SKET_ask_exp_of_dim(dim), exp);
        ZY_SKET_dim_object_t d1{}, d2{};
        zy_tag_t exp2 = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_read_dimension(s, dim, &type, &d1, &d2, origin, &exp2));
        EXPECT_EQ(r.type, type);
        EXPECT_EQ(r.o1.object, d1.object);
        EXPECT_EQ(r.o1.assoc_type, d1.assoc_type);
        EXPECT_EQ(exp, exp2);
        // The status: driving with its expression's text and value.
        zy_tag_t e3 = NULL_TAG;
        char text[ZY_SKET_DIM_STATUS_TEXT_SIZE];
        double value = 0;
        int status = 0;
        ASSERT_EQ(0, ZY_SKET_ask_dim_status(dim, &e3, text, &value, &status));
        EXPECT_EQ(2, status);
        EXPECT_EQ(exp, e3);
        char* assignment = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(exp, &assignment));
        EXPECT_STREQ(assignment, text);
        ZY_free(assignment);
        double want = 0;
        ASSERT_EQ(0, ZY_MODL_ask_exp_tag_value(exp, &want));
        EXPECT_DOUBLE_EQ(want, value);
    }
    // A reference dimension: status 1, with its expression and value.
    const std::vector<zy_tag_t> dims = SKET_ask_dims(s);
    ASSERT_EQ(0, ZY_SKET_set_reference_status(s, dims[0], 0));
    zy_tag_t e = NULL_TAG;
    char text[ZY_SKET_DIM_STATUS_TEXT_SIZE];
    double value = 0;
    int status = 0;
    ASSERT_EQ(0, ZY_SKET_ask_dim_status(dims[0], &e, text, &value, &status));
    EXPECT_EQ(1, status);
    EXPECT_NE(NULL_TAG, e);
    EXPECT_DOUBLE_EQ(3, value);
    EXPECT_EQ(875027, ZY_SKET_ask_dim_status(NULL_TAG, &e, text, &value, &status));
    EXPECT_EQ(875033, ZY_SKET_ask_dim_status(l, &e, text, &value, &status));
    // A perimeter over lines: one record {line, 1, 1} each.
    const zy_tag_t l2 = line(s, 0, 10, 10, 12);
    const ZY_SKET_dim_object_t two[2] = {at(l, 3), at(l2, 3)};
    zy_tag_t pcon = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_perimeter_dimension(s, 2, two, kOrigin, &pcon));
    int n = 0;
    ZY_SKET_dim_object_t* got = nullptr;
    double origin[3] = {9, 9, 9};
    zy_tag_t dim = 7, exp = NULL_TAG;
    ZY_SKET_con_type_t type = ZY_SKET_fixed;
    ASSERT_EQ(0, ZY_SKET_read_dimensional_constraint(s, pcon, &type, &n, &got, origin, &dim, &exp));
    EXPECT_EQ(ZY_SKET_perimeter_dim, type);
    ASSERT_EQ(2, n);
    EXPECT_EQ(l, got[0].object);
    EXPECT_EQ(l2, got[1].object);
    EXPECT_EQ(1, got[0].assoc_type);
    EXPECT_EQ(1, got[0].assoc_value);
    ZY_free(got);
    EXPECT_EQ(NULL_TAG, dim);
    EXPECT_EQ(SKET_ask_exp_of_dim(SKET_ask_dim_of_con(pcon)), exp);
    // The codes: a geometric reader of a dimensional constraint, a
    // dimension of another sketch and of none, no dimension.
    ZY_SKET_con_geom_t* recs = nullptr;
    EXPECT_EQ(875033, ZY_SKET_read_geometric_constraint(s, pcon, &type, &n, &recs));
    ZY_SKET_dim_object_t d1{}, d2{};
    EXPECT_EQ(910042, ZY_SKET_read_dimension(s, foreign, &type, &d1, &d2, origin, &exp));
    EXPECT_EQ(910011, ZY_SKET_read_dimension(s, l, &type, &d1, &d2, origin, &exp));
    EXPECT_EQ(910042, ZY_SKET_read_perimeter_dimension(s, foreign, &n, &got, origin, &dim, &exp));
    EXPECT_EQ(910003, ZY_SKET_read_perimeter_dimension(s, FeaturePartTest::line(0), &n, &got, origin, &dim, &exp));
}

// The features a sketch makes, the sketches a feature reads, the sketches
// on a face.
TEST_F(SketchInquiryTest, FeaturesOfASketchAndSketchesOfFeaturesAndFaces) {
    const zy_tag_t blk = block("40", "40", "10");
    zy_tag_t top = NULL_TAG, side = NULL_TAG;
    for (zy_tag_t f : faces(body_of(blk))) {
        double pt[3], dir[3], box[6], r1, r2;
        int type = 0, norm = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, pt, dir, box, &r1, &r2, &norm));
        if (dir[2] > 0.5) top = f;
        if (dir[0] > 0.5) side = f;
    }
    ASSERT_NE(NULL_TAG, top);
    char name[31] = "ON_TOP";
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_initialize_sketch(name, &s));
    const zy_tag_t objects[2] = {top, NULL_TAG};
    const int reference[2] = {1, 1};
    ASSERT_EQ(0, ZY_SKET_create_sketch("ON_TOP", 1, nullptr, objects, reference, 1, &s));
    zy_list_p_t list = reinterpret_cast<zy_list_p_t>(1);
    ASSERT_EQ(0, ZY_SKET_ask_sketch_features(s, &list));
    EXPECT_EQ(nullptr, list);  // nothing made from it yet
    const double c1[3] = {5, 5, 10}, c2[3] = {15, 12, 10};
    zy_tag_t lines[4], cons[8];
    ASSERT_EQ(0, ZY_SKET_create_rectangle(s, c1, c2, lines, cons));
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    zy_list_p_t in = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&in));
    for (zy_tag_t t : lines) ASSERT_EQ(0, ZY_MODL_put_list_item(in, t));
    char zero[] = "0", five[] = "5";
    char* limits[2] = {zero, five};
    double region[3] = {6, 6, 10}, up[3] = {0, 0, 1};
    zy_list_p_t made = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_extruded(in, zero, limits, region, up, ZY_SIGN_UNITE, &made));
    ZY_MODL_delete_list(&in);
    const std::vector<zy_tag_t> ext = take_list(made);
    ASSERT_EQ(1u, ext.size());
    ASSERT_EQ(0, ZY_SKET_ask_sketch_features(s, &list));
    EXPECT_EQ(ext, take_list(list));
    ASSERT_EQ(0, ZY_SKET_ask_feature_sketches(ext[0], &list));
    EXPECT_EQ(std::vector<zy_tag_t>{s}, take_list(list));
    zy_tag_t sketch_feature = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_ask_sket_frec_eid(s, &sketch_feature));
    ASSERT_EQ(0, ZY_SKET_ask_feature_sketches(sketch_feature, &list));
    EXPECT_EQ(std::vector<zy_tag_t>{s}, take_list(list));
    ASSERT_EQ(0, ZY_SKET_ask_feature_sketches(blk, &list));
    EXPECT_EQ(nullptr, list);
    ASSERT_EQ(0, ZY_SKET_ask_face_sketches(top, &list));
    EXPECT_EQ(std::vector<zy_tag_t>{s}, take_list(list));
    ASSERT_EQ(0, ZY_SKET_ask_face_sketches(side, &list));
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(875007, ZY_SKET_ask_face_sketches(edges(body_of(blk))[0], &list));
    EXPECT_EQ(875027, ZY_SKET_ask_face_sketches(NULL_TAG, &list));
    EXPECT_EQ(875033, ZY_SKET_ask_sketch_features(lines[0], &list));
    EXPECT_EQ(875027, ZY_SKET_ask_feature_sketches(NULL_TAG, &list));
}

}  // namespace

}  // namespace zyt_sketch_inquiry_test
