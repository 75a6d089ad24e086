// Styled corners: three round strips of a cube's corner (radius 2, ending
// 2 short of the corner) closed by a corner that meets each strip within
// the distance tolerance and, tangent, within the angle tolerance (about
// an eighth of their sphere's area); a triangular prism's top edges closed
// flat, following the prism's height at the update; the corner trimmed and
// attached, one sheet that takes the strips in, edited (left unsuppressed),
// undone, saved and reopened; positions brought into range; the rules of
// the record, each with its code and nothing made.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_geo.h"
#include "zy_modl_list.h"
#include "zy_modl_stycorner.h"
#include "zy_modl_suppress.h"
#include "zy_modl_sweep.h"
#include "zy_modl_topo.h"
#include "zy_undo.h"

namespace zyt_stycorner_test {

constexpr double kPi = 3.14159265358979323846;

struct V3 {
    double x, y, z;
};

bool same_point(const double a[3], const V3& b) {
    return std::fabs(a[0] - b.x) < 1e-6 && std::fabs(a[1] - b.y) < 1e-6 && std::fabs(a[2] - b.z) < 1e-6;
}

// A point of strip k's corner edge at angle t (0 to pi/2) and the strip's
// normal there: the strips are quarter cylinders of radius 2 about the
// lines x = y = 8 (k 0), y = z = 8 (k 1) and z = x = 8 (k 2), ending at 8.
void strip_point(int k, double t, double p[3], double n[3]) {
    const double c = std::cos(t), s = std::sin(t);
    const double radial[3][3] = {{c, s, 0}, {0, c, s}, {s, 0, c}};
    for (int i = 0; i < 3; ++i) {
        n[i] = radial[k][i];
        p[i] = 8 + 2 * n[i];
    }
}

class StyCornerTest : public FeaturePartTest {
protected:
    // Strip k: a quarter arc in the plane of `rows`' X and Y about (8, 8)
    // there, extruded 8 along its Z.
    zy_tag_t strip(int k) {
        const double rows[3][9] = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1, 1, 0, 0}, {0, 0, 1, 1, 0, 0, 0, 1, 0}};
        ZY_CURVE_arc_t a{};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(rows[k], &a.matrix_tag));
        a.start_angle = 0;
        a.end_angle = kPi / 2;
        a.radius = 2;
        a.arc_center[0] = 8;
        a.arc_center[1] = 8;
        zy_tag_t arc = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
        char* limits[2] = {const_cast<char*>("0"), const_cast<char*>("8")};
        double region[3] = {0, 0, 0}, dir[3] = {rows[k][6], rows[k][7], rows[k][8]};
        zy_tag_t* fs = nullptr;
        int count = 0;
        EXPECT_EQ(0, ZY_MODL_create_extrusion(&arc, 1, nullptr, const_cast<char*>("0"), limits, nullptr, region, false,
                                              true, dir, ZY_SIGN_NONE, &fs, &count));
        const zy_tag_t body = count == 1 ? body_of(fs[0]) : NULL_TAG;
        ZY_free(fs);
        return body;
    }
    // The edge of `body` between the two points.
    static zy_tag_t edge_between(zy_tag_t body, const V3& a, const V3& b) {
        for (zy_tag_t e : edges(body)) {
            double p[3], q[3];
            int count = 0;
            if (ZY_MODL_ask_edge_verts(e, p, q, &count) != 0 || count != 2) continue;
            if ((same_point(p, a) && same_point(q, b)) || (same_point(p, b) && same_point(q, a))) return e;
        }
        return NULL_TAG;
    }
    // The three strips, their corner edges and faces.
    void strips() {
        const V3 ends[3] = {{10, 8, 8}, {8, 10, 8}, {8, 8, 10}};
        for (int k = 0; k < 3; ++k) {
            bodies_[k] = strip(k);
            ASSERT_NE(NULL_TAG, bodies_[k]);
            edges_[k] = edge_between(bodies_[k], ends[k], ends[(k + 1) % 3]);
            ASSERT_NE(NULL_TAG, edges_[k]) << k;
            ASSERT_EQ(1u, faces(bodies_[k]).size());
            faces_[k] = faces(bodies_[k])[0];
        }
    }
    // The defaults with the strips' edges and faces, the given tolerances
    // and every side in `mode`.
    ZY_MODL_stycorner_data_t record(int mode, int corner_option = 0) {
        ZY_MODL_stycorner_data_t r;
        EXPECT_EQ(0, ZY_MODL_init_stycorner_data(&r));
        for (int k = 0; k < 3; ++k) r.corner_objects[k] = edges_[k];
        r.num_faces = 3;
        r.faces = faces_;
        r.distance_tolerance = 1e-4;
        r.angle_tolerance = 1;
        for (ZY_MODL_stycorner_side_t& s : r.sides) s.mode = mode;
        r.corner_option = corner_option;
        return r;
    }
    // The largest gap and normal angle (degrees) between the corner's face
    // `face` and the strips along their corner edges.
    static void gaps(zy_tag_t face, double* gap, double* angle) {
        *gap = *angle = 0;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i <= 20; ++i) {
                double p[3], n[3], uv[2], on[3];
                strip_point(k, kPi / 2 * i / 20, p, n);
                ASSERT_EQ(0, ZY_MODL_ask_face_parm(face, p, uv, on));
                *gap = std::max(*gap, std::hypot(std::hypot(on[0] - p[0], on[1] - p[1]), on[2] - p[2]));
                double q[3], u1[3], v1[3], u2[3], v2[3], m[3], radii[2];
                ASSERT_EQ(0, ZY_MODL_ask_face_props(face, uv, q, u1, v1, u2, v2, m, radii));
                const double c = std::fabs(m[0] * n[0] + m[1] * n[1] + m[2] * n[2]);
                *angle = std::max(*angle, std::acos(std::min(1.0, c)) * 180 / kPi);
            }
    }
    // The face of the corner's body that lies near the sphere's point (9.15, 9.15, 9.15).
    static zy_tag_t corner_face(zy_tag_t feature) {
        return face_nearest(body_of(feature), 8 + 2 / std::sqrt(3.0), 8 + 2 / std::sqrt(3.0), 8 + 2 / std::sqrt(3.0));
    }
    int feature_count() const { return int(objects_of_type(205).size()); }
    // A body taken in by a corner has no kernel body of its own.
    static bool taken_in(zy_tag_t body) {
        zy_list_p_t l = nullptr;
        const int rc = ZY_MODL_ask_body_faces(body, &l);
        ZY_MODL_delete_list(&l);
        return rc == 875288;
    }
    zy_tag_t bodies_[3] = {}, edges_[3] = {}, faces_[3] = {};
};

TEST_F(StyCornerTest, ThreeRoundStripsClosedByTheCorner) {
    strips();
    struct Case {
        const char* what;
        int modes[3];
        bool beside;  // the collector holds the strips' faces
        bool tangent;
    } cases[] = {{"tangent", {0, 0, 0}, true, true},
                 {"the defaults' modes", {0, 1, 0}, true, true},
                 {"position only", {2, 2, 2}, true, false},
                 {"faces beside no edge: position only", {0, 0, 0}, false, false}};
    const zy_tag_t elsewhere = faces(body_of(block("1", "1", "1", 50, 50, 50)))[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZY_MODL_stycorner_data_t r = record(0);
        for (int k = 0; k < 3; ++k) r.sides[k].mode = c.modes[k];
        zy_tag_t other[1] = {elsewhere};
        if (!c.beside) r.faces = other, r.num_faces = 1;
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_stycorner(&r, &f));
        ASSERT_NE(NULL_TAG, f);
        const zy_tag_t body = body_of(f);
        ASSERT_EQ(1u, faces(body).size());
        int type = 0;
        ASSERT_EQ(0, ZY_MODL_ask_body_type(body, &type));
        EXPECT_EQ(ZY_MODL_SHEET_BODY, type);
        double gap = 0, angle = 0;
        gaps(faces(body)[0], &gap, &angle);
        EXPECT_LT(gap, 1e-3);  // ten times the distance tolerance: the builder's own bound
        if (c.tangent) {
            EXPECT_LT(angle, 1.0);
            EXPECT_NEAR(2 * kPi, HOST_TEST_body_area(body), 0.02 * 2 * kPi);  // an eighth of the sphere
        } else {
            EXPECT_GT(angle, 5.0);
        }
        // The strips stay bodies of their own.
        for (zy_tag_t b : bodies_) EXPECT_EQ(1u, faces(b).size());
    }
}

TEST_F(StyCornerTest, PrismTopClosedFlatFollowsTheHeight) {
    ZY_CURVE_line_t l[3] = {{{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {0, 10, 0}}, {{0, 10, 0}, {0, 0, 0}}};
    zy_tag_t lines[3];
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, ZY_CURVE_create_line(&l[i], &lines[i]));
    char* limits[2] = {const_cast<char*>("0"), const_cast<char*>("10")};
    double region[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
    zy_tag_t* fs = nullptr;
    int count = 0;
    ASSERT_EQ(0, ZY_MODL_create_extrusion(lines, 3, nullptr, const_cast<char*>("0"), limits, nullptr, region, false,
                                          true, dir, ZY_SIGN_NONE, &fs, &count));
    ASSERT_EQ(1, count);
    const zy_tag_t prism = fs[0];
    ZY_free(fs);
    const zy_tag_t body = body_of(prism);
    ZY_MODL_stycorner_data_t r;
    ASSERT_EQ(0, ZY_MODL_init_stycorner_data(&r));
    const V3 top[3] = {{0, 0, 10}, {10, 0, 10}, {0, 10, 10}};
    std::vector<zy_tag_t> sides;
    for (int k = 0; k < 3; ++k) {
        r.corner_objects[k] = edge_between(body, top[k], top[(k + 1) % 3]);
        ASSERT_NE(NULL_TAG, r.corner_objects[k]);
    }
    for (zy_tag_t face : faces(body)) {
        double uv[2] = {0.5, 0.5}, p[3], u1[3], v1[3], u2[3], v2[3], n[3], radii[2];
        ASSERT_EQ(0, ZY_MODL_ask_face_props(face, uv, p, u1, v1, u2, v2, n, radii));
        if (std::fabs(n[2]) < 1e-9) sides.push_back(face);
    }
    ASSERT_EQ(3u, sides.size());
    r.faces = sides.data();
    r.num_faces = 3;
    for (ZY_MODL_stycorner_side_t& s : r.sides) s.mode = 2;  // a plate meets a square side in position only
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_stycorner(&r, &f));
    for (double h : {10.0, 15.0}) {
        SCOPED_TRACE(h);
        if (h != 10.0) edit_size(prism, 10, h);
        const std::vector<zy_tag_t> corner = faces(body_of(f));
        ASSERT_EQ(1u, corner.size());
        EXPECT_NEAR(50, HOST_TEST_body_area(body_of(f)), 1e-3);
        double uv[2] = {0.3, 0.6}, p[3], u1[3], v1[3], u2[3], v2[3], n[3], radii[2];
        ASSERT_EQ(0, ZY_MODL_ask_face_props(corner[0], uv, p, u1, v1, u2, v2, n, radii));
        EXPECT_NEAR(h, p[2], 1e-6);
    }
}

TEST_F(StyCornerTest, TrimmedAndAttachedTakesItsStripsIn) {
    strips();
    ZY_MODL_stycorner_data_t r = record(0, 1);
    zy_tag_t f = NULL_TAG;
    // Undone, the strips are back as bodies of their own.
    const int features = feature_count();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "corner", &mark));
    ASSERT_EQ(0, ZY_MODL_create_stycorner(&r, &f));
    for (zy_tag_t b : bodies_) EXPECT_TRUE(taken_in(b));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(features, feature_count());
    for (zy_tag_t b : bodies_) EXPECT_EQ(1u, faces(b).size());
    ASSERT_EQ(0, ZY_MODL_create_stycorner(&r, &f));
    const double whole = 3 * 8 * kPi + 2 * kPi;  // three quarter cylinders 8 long and the eighth sphere
    auto attached = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(4u, faces(body_of(f)).size());
        EXPECT_NEAR(whole, HOST_TEST_body_area(body_of(f)), 0.02 * 2 * kPi);
        for (zy_tag_t b : bodies_) EXPECT_TRUE(taken_in(b));
        int suppressed = -1;
        ASSERT_EQ(0, ZY_MODL_ask_suppress_feature(f, &suppressed));
        EXPECT_EQ(0, suppressed);
        double gap = 0, angle = 0;
        gaps(corner_face(f), &gap, &angle);
        EXPECT_LT(gap, 1e-3);
        EXPECT_LT(angle, 1.0);
    };
    attached("created");
    // The record comes back naming the strips' edges and faces; the edit
    // suppresses the corner, gives it the record and unsuppresses it.
    ZY_MODL_stycorner_data_t got{};
    ASSERT_EQ(0, ZY_MODL_ask_stycorner_data(f, &got));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(edges_[k], got.corner_objects[k]);
    ASSERT_EQ(3, got.num_faces);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(faces_[k], got.faces[k]);
    EXPECT_EQ(1, got.corner_option);
    got.sides[2].values[3] = 7.5;
    got.int_option2 = 5;
    ASSERT_EQ(0, ZY_MODL_edit_stycorner(&got, f));
    ZY_free(got.faces);
    attached("edited");
    ASSERT_EQ(0, ZY_MODL_ask_stycorner_data(f, &got));
    EXPECT_EQ(7.5, got.sides[2].values[3]);
    EXPECT_EQ(5, got.int_option2);
    // An edit the update cannot build is taken back whole: the corner
    // attached and unsuppressed, its data as it was.
    got.distance_tolerance = 1e-10;
    got.angle_tolerance = 1e-10;
    EXPECT_NE(0, ZY_MODL_edit_stycorner(&got, f));
    ZY_free(got.faces);
    attached("after a failed edit");
    ASSERT_EQ(0, ZY_MODL_ask_stycorner_data(f, &got));
    EXPECT_EQ(1e-4, got.distance_tolerance);
    // A corner the user suppressed stays suppressed through an edit, its
    // strips bodies of their own.
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, f));
    ASSERT_EQ(0, ZY_MODL_suppress_feature(list));
    got.int_option1 = 6;
    EXPECT_EQ(0, ZY_MODL_edit_stycorner(&got, f));
    ZY_free(got.faces);
    int suppressed = 0;
    ASSERT_EQ(0, ZY_MODL_ask_suppress_feature(f, &suppressed));
    EXPECT_EQ(1, suppressed);
    for (zy_tag_t b : bodies_) EXPECT_EQ(1u, faces(b).size());
    ASSERT_EQ(0, ZY_MODL_unsuppress_feature(list));
    ZY_MODL_delete_list(&list);
    attached("unsuppressed again");
    // Saved and reopened as it stands.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (zy_tag_t t : objects_of_type(205)) {
        ZY_MODL_stycorner_data_t d{};
        if (ZY_MODL_ask_stycorner_data(t, &d) != 0) continue;
        again = t;
        EXPECT_EQ(5, d.int_option2);
        EXPECT_EQ(1, d.corner_option);
        ZY_free(d.faces);
    }
    ASSERT_NE(NULL_TAG, again);
    f = again;
    EXPECT_EQ(4u, faces(body_of(f)).size());
    EXPECT_NEAR(whole, HOST_TEST_body_area(body_of(f)), 0.02 * 2 * kPi);
    // Detached by an edit: the corner a sheet of its own, the strips back.
    ASSERT_EQ(0, ZY_MODL_ask_stycorner_data(f, &got));
    got.corner_option = 0;
    ASSERT_EQ(0, ZY_MODL_edit_stycorner(&got, f));
    ZY_free(got.faces);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(1u, faces(body_of(f)).size());
    int back = 0;
    for (zy_tag_t t : objects_of_type(70))
        if (t != body_of(f) && faces(t).size() == 1) ++back;
    EXPECT_EQ(3, back);
}

TEST_F(StyCornerTest, EditUndoAndTheStoredValues) {
    strips();
    ZY_MODL_stycorner_data_t r = record(0);
    r.value1 = 0.25;
    r.value2 = 1;
    r.side_options[3] = 3;
    r.int_option1 = 9;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_stycorner(&r, &f));
    ZY_MODL_stycorner_data_t got{};
    got.flag = 7;
    ASSERT_EQ(0, ZY_MODL_ask_stycorner_data(f, &got));
    EXPECT_EQ(0.25, got.value1);
    EXPECT_EQ(1.0, got.value2);
    EXPECT_EQ(3, got.side_options[3]);
    EXPECT_EQ(9, got.int_option1);
    EXPECT_EQ(0, got.flag);
    EXPECT_EQ(1e-4, got.distance_tolerance);
    EXPECT_EQ(1.0, got.angle_tolerance);
    EXPECT_EQ(1.0, got.sides[0].values[0]);
    EXPECT_EQ(0.5, got.sides[3].values[3]);
    // An edit in position only takes effect at the update; undone, the corner is tangent again.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "edit", &mark));
    for (ZY_MODL_stycorner_side_t& s : got.sides) s.mode = 2;
    ASSERT_EQ(0, ZY_MODL_edit_stycorner(&got, f));
    ZY_free(got.faces);
    ASSERT_EQ(0, ZY_MODL_update());
    double gap = 0, angle = 0;
    gaps(faces(body_of(f))[0], &gap, &angle);
    EXPECT_GT(angle, 5.0);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    gaps(faces(body_of(f))[0], &gap, &angle);
    EXPECT_LT(angle, 1.0);
    ASSERT_EQ(0, ZY_MODL_ask_stycorner_data(f, &got));
    EXPECT_EQ(0, got.sides[1].mode);
    ZY_free(got.faces);
    // Tolerances the fill cannot keep: the update fails and takes the
    // model back, the corner's face as it was.
    ASSERT_EQ(0, ZY_MODL_ask_stycorner_data(f, &got));
    got.distance_tolerance = 1e-10;
    got.angle_tolerance = 1e-10;
    ASSERT_EQ(0, ZY_MODL_edit_stycorner(&got, f));
    ZY_free(got.faces);
    EXPECT_NE(0, ZY_MODL_update());
    ASSERT_EQ(1u, faces(body_of(f)).size());
    gaps(faces(body_of(f))[0], &gap, &angle);
    EXPECT_LT(angle, 1.0);
}

TEST_F(StyCornerTest, PositionsBroughtIntoRange) {
    strips();
    struct Case {
        int given;
        double in, stored;
    } cases[] = {{1, 1.0, 0.5},   {1, 0.9999999999, 0.9999999999}, {1, 1e-10, 1e-10}, {1, 0.0, 0.5},
                 {1, -2, 0.5},    {1, NAN, 0.5},                   {1, 0.25, 0.25},   {0, 0.25, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        ZY_MODL_stycorner_data_t r = record(0);
        r.positions_given = c.given;
        for (double& p : r.positions) p = c.in;
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_stycorner(&r, &f));
        ZY_MODL_stycorner_data_t got{};
        ASSERT_EQ(0, ZY_MODL_ask_stycorner_data(f, &got));
        for (double p : got.positions) EXPECT_EQ(c.stored, p);
        // The edit brings them into range too.
        got.positions_given = 1;
        got.positions[2] = 3;
        ASSERT_EQ(0, ZY_MODL_edit_stycorner(&got, f));
        ZY_free(got.faces);
        ASSERT_EQ(0, ZY_MODL_ask_stycorner_data(f, &got));
        EXPECT_EQ(0.5, got.positions[2]);
        ZY_free(got.faces);
    }
}

TEST_F(StyCornerTest, RecordsThatBreakARule) {
    strips();
    zy_tag_t zero_face[2] = {faces_[0], NULL_TAG};
    zy_tag_t an_edge[1] = {edges_[0]};
    struct Row {
        const char* what;
        void (*change)(ZY_MODL_stycorner_data_t&, zy_tag_t* zero, zy_tag_t* edge);
        int code;
    };
    const Row rows[] = {
        {"no corner object", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.corner_objects[2] = 0; }, 875179},
        {"a face as corner object", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.corner_objects[1] = r.faces[0]; }, 875179},
        {"the same edge twice", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.corner_objects[2] = r.corner_objects[0]; }, 875179},
        {"no faces", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.num_faces = 0; }, 875179},
        {"null faces", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.faces = nullptr; }, 875179},
        {"a zero face", [](ZY_MODL_stycorner_data_t& r, zy_tag_t* z, zy_tag_t*) { r.faces = z, r.num_faces = 2; }, 875179},
        {"value1 below 0", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.value1 = -1e-12; }, 875179},
        {"value2 above 1", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.value2 = 1.0000001; }, 875179},
        {"value1 NaN", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.value1 = NAN; }, 875179},
        {"side option 4", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.side_options[3] = 4; }, 875179},
        {"side option -1", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.side_options[0] = -1; }, 875179},
        {"corner option 5", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.corner_option = 5; }, 875179},
        {"mode 3", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.sides[3].mode = 3; }, 875179},
        {"distance under 1e-10", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.distance_tolerance = 9.9e-11; }, 875179},
        {"angle 0", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.angle_tolerance = 0; }, 875179},
        {"infinite angle", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t*) { r.angle_tolerance = INFINITY; }, 875179},
        {"an edge as face", [](ZY_MODL_stycorner_data_t& r, zy_tag_t*, zy_tag_t* e) { r.faces = e, r.num_faces = 1; }, 1},
    };
    const int features = feature_count();
    for (const Row& row : rows) {
        ZY_MODL_stycorner_data_t r = record(0);
        row.change(r, zero_face, an_edge);
        zy_tag_t f = 99;
        EXPECT_EQ(row.code, ZY_MODL_create_stycorner(&r, &f)) << row.what;
        EXPECT_EQ(NULL_TAG, f) << row.what;
    }
    EXPECT_EQ(features, feature_count());
    // At the edges of the rules: a distance tolerance of 1e-10 and value1 0
    // pass them (such a tolerance is then the builder's to refuse).
    ZY_MODL_stycorner_data_t r = record(0);
    r.value1 = 0;
    r.distance_tolerance = 1e-10;
    zy_tag_t f = NULL_TAG;
    const int edge_case = ZY_MODL_create_stycorner(&r, &f);
    EXPECT_NE(875179, edge_case);
    EXPECT_NE(1, edge_case);
    if (edge_case != 0) { EXPECT_EQ(features, feature_count()); }
    // Null records and pointers, features that are no corners.
    r = record(0);
    EXPECT_EQ(1, ZY_MODL_create_stycorner(nullptr, &f));
    EXPECT_EQ(1, ZY_MODL_create_stycorner(&r, nullptr));
    EXPECT_EQ(1, ZY_MODL_init_stycorner_data(nullptr));
    const zy_tag_t blk = block("1", "1", "1", 40, 0, 0);
    ZY_MODL_stycorner_data_t got{};
    EXPECT_EQ(1, ZY_MODL_ask_stycorner_data(NULL_TAG, &got));
    EXPECT_EQ(1, ZY_MODL_ask_stycorner_data(blk, nullptr));
    EXPECT_EQ(875233, ZY_MODL_ask_stycorner_data(blk, &got));
    EXPECT_EQ(nullptr, got.faces);
    EXPECT_EQ(1, ZY_MODL_edit_stycorner(nullptr, blk));
    EXPECT_EQ(1, ZY_MODL_edit_stycorner(&r, NULL_TAG));
    EXPECT_EQ(1, ZY_MODL_edit_stycorner(&r, blk));
    // An edit refuses what the creation refuses, the corner as it was.
    ASSERT_EQ(0, ZY_MODL_create_stycorner(&r, &f));
    ZY_MODL_stycorner_data_t bad = r;
    bad.corner_option = 9;
    EXPECT_EQ(875179, ZY_MODL_edit_stycorner(&bad, f));
    bad = r;
    bad.faces = an_edge;
    bad.num_faces = 1;
    EXPECT_EQ(1, ZY_MODL_edit_stycorner(&bad, f));
    ASSERT_EQ(0, ZY_MODL_ask_stycorner_data(f, &got));
    EXPECT_EQ(0, got.corner_option);
    EXPECT_EQ(3, got.num_faces);
    ZY_free(got.faces);
}

}  // namespace zyt_stycorner_test
