// Wrap and unwrap curves: a line of length pi r across a datum plane that
// touches a cylinder of radius r wraps into a half circle on it (its
// length kept) and unwraps back onto the line; the feature follows the
// line with its tags, survives save and
// reopen and undo; the read-back, the parents, freeing twice, a 200-byte
// text read as its first 132, and the codes of bad records (the mark left
// as the family leaves it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_modl.h"
#include "zy_modl_datum.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_modl_update.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_curve_wrap_test {

namespace {

class CurveWrapTest : public FeaturePartTest {
protected:
    // A cylinder of diameter 20 about z from z = 0 to 50; its side face.
    void SetUp() override {
        FeaturePartTest::SetUp();
        double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
        ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("50"),
                                         const_cast<char*>("20"), up, &cyl_));
        face_ = side(cyl_);
        ASSERT_NE(NULL_TAG, face_);
        double at[3] = {10, 0, 0}, normal[3] = {1, 0, 0};
        ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(at, normal, &plane_));
        plane_object_ = DATUM_ask_datum_of_frec(*CM_ask_object_of_eid(plane_));
        ASSERT_NE(NULL_TAG, plane_object_);
    }
    // The feature's face of the type (the last one).
    zy_tag_t side(zy_tag_t feature, int face_type = ZY_MODL_CYLINDRICAL_FACE) {
        zy_list_p_t faces = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_feat_faces(feature, &faces));
        int n = 0;
        ZY_MODL_ask_list_count(faces, &n);
        zy_tag_t found = NULL_TAG;
        for (int i = 0; i < n; ++i) {
            zy_tag_t f = NULL_TAG;
            int type = 0;
            ZY_MODL_ask_list_item(faces, i, &f);
            if (ZY_MODL_ask_face_type(f, &type) == 0 && type == face_type) found = f;
        }
        ZY_MODL_delete_list(&faces);
        return found;
    }
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    ZY_CURVE_wrap_data_t record(int option, zy_tag_t* curve, const char* text = "180") {
        ZY_CURVE_wrap_data_t r{};
        r.wrap_option = option;
        r.num_faces = 1;
        r.faces = &face_;
        r.plane = plane_;
        r.num_curves = 1;
        r.curves = curve;
        r.text = const_cast<char*>(text);
        r.distance_tolerance = 1e-4;
        r.angle_tolerance = 0.5;
        return r;
    }
    std::vector<zy_tag_t> outputs(zy_tag_t feature) {
        int n = 0;
        zy_tag_t* curves = nullptr;
        EXPECT_EQ(0, ZY_CURVE_ask_wrap_curves(feature, &n, &curves));
        std::vector<zy_tag_t> out(curves, curves + n);
        ZY_free(curves);
        return out;
    }
    void point(zy_tag_t c, double t, double p[3]) {
        double range[2];
        int periodic = 0;
        EXPECT_EQ(0, ZY_CURVE_ask_parameterization(c, range, &periodic));
        EXPECT_EQ(0, ZY_CURVE_evaluate_curve(c, range[0] + t * (range[1] - range[0]), 0, p));
    }
    double length(zy_tag_t c) {
        double l = 0;
        EXPECT_EQ(0, ZY_CURVE_ask_arc_length(c, 0, 1, ZY_CURVE_UNIT_PART, &l));
        return l;
    }
    // Every sampled point lies on the cylinder of radius r at height z.
    void on_cylinder(zy_tag_t c, double r, double z) {
        for (int i = 0; i <= 8; ++i) {
            double p[3];
            point(c, i / 8.0, p);
            EXPECT_NEAR(r, std::hypot(p[0], p[1]), 1e-4);
            EXPECT_NEAR(z, p[2], 1e-6);
        }
    }
    zy_tag_t cyl_ = NULL_TAG, face_ = NULL_TAG, plane_ = NULL_TAG, plane_object_ = NULL_TAG;
};

}  // namespace

TEST_F(CurveWrapTest, AHalfTurnWrapsAndUnwrapsBack) {
    zy_tag_t line = segment(10, 0, 5, 10, 10 * M_PI, 5);
    ZY_CURVE_wrap_data_t r = record(0, &line);
    zy_tag_t wrap = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_wrap_object(&r, &wrap));
    std::vector<zy_tag_t> out = outputs(wrap);
    ASSERT_EQ(1u, out.size());
    on_cylinder(out[0], 10, 5);
    EXPECT_NEAR(10 * M_PI, length(out[0]), 1e-3);
    double p[3];
    point(out[0], 1, p);
    EXPECT_NEAR(-10, p[0], 1e-6);  // half way round
    EXPECT_NEAR(0, p[1], 1e-6);
    point(out[0], 0.5, p);
    EXPECT_NEAR(10, p[1], 1e-4);  // by +y

    // Unwrapped again: back on the line.
    zy_tag_t half = out[0];
    ZY_CURVE_wrap_data_t u = record(1, &half);
    zy_tag_t unwrap = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_wrap_object(&u, &unwrap));
    const std::vector<zy_tag_t> back = outputs(unwrap);
    ASSERT_EQ(1u, back.size());
    for (int i = 0; i <= 8; ++i) {
        point(back[0], i / 8.0, p);
        EXPECT_NEAR(10, p[0], 1e-9);
        EXPECT_NEAR(10 * M_PI * i / 8, p[1], 1e-3);
        EXPECT_NEAR(5, p[2], 1e-6);
    }

    // Parents of the wrapped curve.
    zy_tag_t pf = NULL_TAG, pp = NULL_TAG, pc = NULL_TAG, pw = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_ask_wrap_curve_parents(out[0], &pf, &pp, &pc, &pw));
    EXPECT_EQ(face_, pf);
    EXPECT_EQ(plane_object_, pp);
    EXPECT_EQ(line, pc);
    EXPECT_EQ(wrap, pw);
    EXPECT_EQ(1105004, ZY_CURVE_ask_wrap_curve_parents(line, &pf, &pp, &pc, &pw));
    EXPECT_EQ(NULL_TAG, pw);

    // The line moved up: the same curves, the wrap at z = 8, and the
    // unwrap that reads it follows.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ZY_CURVE_line_t up = {{10, 0, 8}, {10, 10 * M_PI, 8}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(line, &up));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, outputs(wrap));
    on_cylinder(out[0], 10, 8);
    EXPECT_EQ(back, outputs(unwrap));
    point(back[0], 1, p);
    EXPECT_NEAR(8, p[2], 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    on_cylinder(outputs(wrap)[0], 10, 5);

    // Read back, then freed twice.
    ZY_CURVE_wrap_data_t a{};
    ASSERT_EQ(0, ZY_CURVE_ask_wrap_parms(wrap, &a));
    EXPECT_EQ(0, a.wrap_option);
    ASSERT_EQ(1, a.num_faces);
    EXPECT_EQ(face_, a.faces[0]);
    EXPECT_EQ(plane_object_, a.plane);
    ASSERT_EQ(1, a.num_curves);
    EXPECT_EQ(line, a.curves[0]);
    ASSERT_NE(nullptr, a.text);
    EXPECT_NE(std::string::npos, std::string(a.text).find("180"));
    EXPECT_EQ(1e-4, a.distance_tolerance);
    EXPECT_EQ(0.5, a.angle_tolerance);
    EXPECT_EQ(0, ZY_CURVE_free_wrap_parms(&a));
    EXPECT_EQ(nullptr, a.faces);
    EXPECT_EQ(0, ZY_CURVE_free_wrap_parms(&a));

    // Saved and opened again it still follows the line.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t g = NULL_TAG;
    for (FEAT_record* rec : FEAT_ask_features(part_))
        if (rec->type == "WRAP_CURVE" && g == NULL_TAG) g = rec->Tag();
    ASSERT_NE(NULL_TAG, g);
    ASSERT_EQ(0, ZY_CURVE_ask_wrap_parms(g, &a));
    const zy_tag_t again = a.curves[0];
    ZY_CURVE_free_wrap_parms(&a);
    out = outputs(g);
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(again, &up));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(out, outputs(g));
    on_cylinder(out[0], 10, 8);
}

// The cut line picks the turn an unwrapped curve starts in: a quarter
// circle starting behind the contact line (at 270 degrees) unwraps to
// -90 degrees with 180, and to +270 degrees with 300.
TEST_F(CurveWrapTest, TheCutLinePicksTheTurn) {
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ZY_CURVE_arc_t arc = {NULL_TAG, 1.5 * M_PI, 2 * M_PI, {0, 0, 20}, 10};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &arc.matrix_tag));
    zy_tag_t quarter = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &quarter));
    struct Case {
        const char* cut;
        double start_y;
    } cases[] = {{"180", -5 * M_PI}, {"", -5 * M_PI}, {"300", 15 * M_PI}};
    for (const Case& k : cases) {
        ZY_CURVE_wrap_data_t u = record(1, &quarter, k.cut);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_wrap_object(&u, &f)) << k.cut;
        double p[3];
        point(outputs(f)[0], 0, p);
        EXPECT_NEAR(k.start_y, p[1], 1e-6) << k.cut;
        point(outputs(f)[0], 1, p);
        EXPECT_NEAR(k.start_y + 5 * M_PI, p[1], 1e-4) << k.cut;
    }
    // A 200-byte text reaches the host as its first 132 bytes.
    const std::string text = "300" + std::string(129, ' ') + "+1000" + std::string(63, ' ');
    ASSERT_EQ(200u, text.size());
    ZY_CURVE_wrap_data_t u = record(1, &quarter, text.c_str());
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_wrap_object(&u, &f));
    double p[3];
    point(outputs(f)[0], 0, p);
    EXPECT_NEAR(15 * M_PI, p[1], 1e-6);
}

// A cone from diameter 40 at z = 0 to 20 at z = 20 (apex at z = 40, half
// angle a with tan a = 1/2) and the plane through the apex that touches it
// along its generator over +x.  An arc of the plane about the apex, of
// radius 30 from -0.2 to 0.2 radians off the contact line, wraps into an
// arc of the circle of radius 30 sin a at height 40 - 30 cos a spanning
// 0.4 / sin a about the axis, its length 12 kept; it unwraps back onto
// the plane's arc.
TEST_F(CurveWrapTest, AConeWrapsByItsDevelopment) {
    double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    char* diameters[2] = {const_cast<char*>("40"), const_cast<char*>("20")};
    zy_tag_t cone = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cone(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("20"), diameters, up, &cone));
    zy_tag_t conical = side(cone, ZY_MODL_CONICAL_FACE);
    ASSERT_NE(NULL_TAG, conical);
    const double r5 = std::sqrt(5.0), sin_a = 1 / r5, cos_a = 2 / r5;
    double apex[3] = {0, 0, 40}, normal[3] = {2 / r5, 0, 1 / r5};
    zy_tag_t touching = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(apex, normal, &touching));
    // The plane's axes: X down the contact line, Y across it.
    const double axes[9] = {1 / r5, 0, -2 / r5, 0, 1, 0, 2 / r5, 0, 1 / r5};
    ZY_CURVE_arc_t arc = {NULL_TAG, -0.2, 0.2, {-80 / r5, 0, 40 / r5}, 30};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(axes, &arc.matrix_tag));
    zy_tag_t flat = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &flat));
    ZY_CURVE_wrap_data_t r = record(0, &flat);
    r.faces = &conical;
    r.plane = touching;
    zy_tag_t wrap = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_wrap_object(&r, &wrap));
    const std::vector<zy_tag_t> out = outputs(wrap);
    ASSERT_EQ(1u, out.size());
    EXPECT_NEAR(12, length(out[0]), 1e-3);
    double first[3], last[3];
    point(out[0], 0, first);
    point(out[0], 1, last);
    for (int i = 0; i <= 8; ++i) {
        double p[3];
        point(out[0], i / 8.0, p);
        EXPECT_NEAR(30 * sin_a, std::hypot(p[0], p[1]), 1e-4);
        EXPECT_NEAR(40 - 30 * cos_a, p[2], 1e-4);
    }
    const double span = std::atan2(last[1], last[0]) - std::atan2(first[1], first[0]);
    EXPECT_NEAR(0.4 / sin_a, span, 1e-4);

    // Unwrapped again: every point back 30 from the apex, in the plane.
    zy_tag_t on_cone = out[0];
    ZY_CURVE_wrap_data_t u = record(1, &on_cone);
    u.faces = &conical;
    u.plane = touching;
    zy_tag_t unwrap = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_wrap_object(&u, &unwrap));
    const std::vector<zy_tag_t> back = outputs(unwrap);
    ASSERT_EQ(1u, back.size());
    for (int i = 0; i <= 8; ++i) {
        double p[3];
        point(back[0], i / 8.0, p);
        const double w[3] = {p[0] - apex[0], p[1] - apex[1], p[2] - apex[2]};
        EXPECT_NEAR(30, std::hypot(w[0], w[1], w[2]), 1e-4);
        EXPECT_NEAR(0, w[0] * normal[0] + w[1] * normal[1] + w[2] * normal[2], 1e-6);
    }
    EXPECT_NEAR(12, length(back[0]), 1e-3);

    // A plane through the apex at the wrong angle, or a cylinder's face
    // with the cone's: 875144.
    double steep[3] = {1, 0, 0};
    zy_tag_t wrong = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(apex, steep, &wrong));
    r.plane = wrong;
    zy_tag_t f = 77;
    EXPECT_EQ(875144, ZY_CURVE_create_wrap_object(&r, &f));
    zy_tag_t mixed[2] = {conical, face_};
    r.plane = touching;
    r.faces = mixed;
    r.num_faces = 2;
    EXPECT_EQ(875144, ZY_CURVE_create_wrap_object(&r, &f));
}

// A wrapped curve keeps only its pieces on the faces: a line along the
// contact line from z = 40 to 60 is cut at the cylinder's top (z = 50); a
// circle of radius 5 about z = 48 in the plane loses its arc over the top
// and leaves two pieces (its start lies on the face); a line wholly above
// is refused with 875148.  Moved down onto the face, the cut line's output
// keeps its tag and grows back to its whole length.
TEST_F(CurveWrapTest, AWrappedCurveIsCutAtItsFacesEdges) {
    zy_tag_t line = segment(10, 0, 40, 10, 0, 60);
    ZY_CURVE_wrap_data_t r = record(0, &line);
    zy_tag_t wrap = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_wrap_object(&r, &wrap));
    std::vector<zy_tag_t> out = outputs(wrap);
    ASSERT_EQ(1u, out.size());
    EXPECT_NEAR(10, length(out[0]), 1e-5);
    double top[3];
    point(out[0], 1, top);
    EXPECT_NEAR(50, top[2], 1e-5);
    zy_tag_t from_face = NULL_TAG, from_plane = NULL_TAG, from = NULL_TAG, by = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_ask_wrap_curve_parents(out[0], &from_face, &from_plane, &from, &by));
    EXPECT_EQ(line, from);
    const zy_tag_t kept = out[0];
    ZY_CURVE_line_t down = {{10, 0, 20}, {10, 0, 40}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(line, &down));
    ASSERT_EQ(0, ZY_MODL_update());
    out = outputs(wrap);
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(kept, out[0]);
    EXPECT_NEAR(20, length(out[0]), 1e-5);

    // The circle: two pieces, together its length less the arc above.
    const double axes[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    ZY_CURVE_arc_t arc = {NULL_TAG, 0, 2 * M_PI, {0, 48, 10}, 5};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(axes, &arc.matrix_tag));
    zy_tag_t circle = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &circle));
    ZY_CURVE_wrap_data_t c = record(0, &circle);
    zy_tag_t ring = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_wrap_object(&c, &ring));
    const std::vector<zy_tag_t> pieces = outputs(ring);
    ASSERT_EQ(2u, pieces.size());
    double total = 0;
    for (zy_tag_t piece : pieces) {
        total += length(piece);
        for (int i = 0; i <= 8; ++i) {
            double p[3];
            point(piece, i / 8.0, p);
            EXPECT_LE(p[2], 50 + 1e-5);
        }
        ASSERT_EQ(0, ZY_CURVE_ask_wrap_curve_parents(piece, &from_face, &from_plane, &from, &by));
        EXPECT_EQ(circle, from);
    }
    EXPECT_NEAR(10 * M_PI - 10 * std::acos(0.4), total, 1e-3);

    // Wholly above: nothing to keep.
    zy_tag_t above = segment(10, 0, 60, 10, 5, 70);
    ZY_CURVE_wrap_data_t a = record(0, &above);
    const size_t objects = OM_ask_part_objects(part_).size();
    zy_tag_t none = 77;
    EXPECT_EQ(875148, ZY_CURVE_create_wrap_object(&a, &none));
    EXPECT_EQ(NULL_TAG, none);
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
}

TEST_F(CurveWrapTest, BadRecordsGetTheirCodesAndRollBack) {
    zy_tag_t line = segment(10, 0, 5, 10, 10, 5);
    zy_tag_t blk = block("1", "1", "1", 100);
    double at[3] = {12, 0, 0}, normal[3] = {1, 0, 0}, slanted[3] = {1, 1, 0};
    zy_tag_t off = NULL_TAG, skew = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(at, normal, &off));
    ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(at, slanted, &skew));
    const size_t objects = OM_ask_part_objects(part_).size();
    const long blocks = HOST_TEST_live_blocks();
    zy_tag_t top = NULL_TAG;  // a planar face
    {
        zy_list_p_t faces = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_feat_faces(blk, &faces));
        ASSERT_EQ(0, ZY_MODL_ask_list_item(faces, 0, &top));
        ZY_MODL_delete_list(&faces);
    }
    struct Case {
        const char* what;
        int option;
        zy_tag_t face, plane, curve;
        int faces, curves;
        double tol;
        const char* text;
        int want;
    } cases[] = {
        {"option 2", 2, face_, plane_, line, 1, 1, 1e-4, "180", 875143},
        {"tolerance 0", 0, face_, plane_, line, 1, 1, 0, "180", 875143},
        {"tolerance NaN", 0, face_, plane_, line, 1, 1, NAN, "180", 875143},
        {"no faces", 0, face_, plane_, line, 0, 1, 1e-4, "180", 875028},
        {"negative count", 0, face_, plane_, line, -1, 1, 1e-4, "180", 875028},
        {"a line as face", 0, line, plane_, line, 1, 1, 1e-4, "180", 875028},
        {"a planar face", 0, top, plane_, line, 1, 1, 1e-4, "180", 875144},
        {"plane off the cylinder", 0, face_, off, line, 1, 1, 1e-4, "180", 875144},
        {"slanted plane", 0, face_, skew, line, 1, 1, 1e-4, "180", 875144},
        {"a face as plane", 0, face_, face_, line, 1, 1, 1e-4, "180", 875144},
        {"no curves", 0, face_, plane_, line, 1, 0, 1e-4, "180", 875145},
        {"a feature as curve", 0, face_, plane_, blk, 1, 1, 1e-4, "180", 875145},
        {"bad text", 0, face_, plane_, line, 1, 1, 1e-4, "1+", 1050001},
    };
    for (const Case& k : cases) {
        zy_tag_t face = k.face, curve = k.curve;
        ZY_CURVE_wrap_data_t r = record(k.option, &curve, k.text);
        r.faces = &face;
        r.num_faces = k.faces;
        r.plane = k.plane;
        r.num_curves = k.curves;
        r.distance_tolerance = k.tol;
        zy_tag_t f = 77;
        const size_t marks = UNDO_ask_marks().size();
        EXPECT_EQ(k.want, ZY_CURVE_create_wrap_object(&r, &f)) << k.what;
        EXPECT_EQ(NULL_TAG, f) << k.what;
        EXPECT_EQ(objects, OM_ask_part_objects(part_).size()) << k.what;
        EXPECT_EQ(marks + 1, UNDO_ask_marks().size()) << k.what;  // left, as the family leaves it
    }
    EXPECT_EQ(1105004, ZY_CURVE_create_wrap_object(nullptr, &line));
    ZY_CURVE_wrap_data_t r = record(0, &line);
    EXPECT_EQ(1105005, ZY_CURVE_create_wrap_object(&r, nullptr));
    EXPECT_EQ(1105005, ZY_CURVE_edit_wrap_object(&r, blk));
    EXPECT_EQ(1105005, ZY_CURVE_edit_wrap_object(&r, NULL_TAG));
    ZY_CURVE_wrap_data_t a{};
    EXPECT_EQ(1105004, ZY_CURVE_ask_wrap_parms(blk, &a));
    EXPECT_EQ(nullptr, a.faces);
    int n = 0;
    zy_tag_t* curves = nullptr;
    EXPECT_EQ(1105004, ZY_CURVE_ask_wrap_curves(blk, &n, &curves));
    EXPECT_EQ(nullptr, curves);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

}  // namespace zyt_curve_wrap_test
