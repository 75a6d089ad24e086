// The engine's modelling algorithms on shapes where they crash, return
// bodies that are plainly wrong, or would be skipped: hollows and face
// offsets run out of the program's process (a crash there fails the one
// call, the model as it was), and what they give back is checked before
// success.  The shapes are small files of the engine's own test data; the
// expected volumes were computed once from the geometry (the slab a moved
// face adds) and with the engine called directly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "part_fixture.h"
#include "test_paths.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_group.h"
#include "zy_modl.h"
#include "zy_modl_dfo.h"
#include "zy_modl_geo.h"
#include "zy_modl_hollow.h"
#include "zy_modl_list.h"
#include "zy_modl_offset.h"
#include "zy_modl_plane.h"
#include "zy_modl_sign.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_engine_faults_test {

namespace {

std::string engine_faults_data(const char* name) { return std::string(ZY_TEST_DATA_DIR) + "/" + name + ".brep"; }

class EngineFaultsTest : public NewPartTest {
protected:
    zy_tag_t import_first(const char* name) {
        int count = 0;
        zy_tag_t* bodies = nullptr;
        EXPECT_EQ(0, ZY_PART_import_xt_hidden(engine_faults_data(name).c_str(), &count, &bodies)) << name;
        const zy_tag_t b = count > 0 ? bodies[0] : NULL_TAG;
        ZY_free(bodies);
        return b;
    }
    double volume(zy_tag_t body) {
        double accuracy[11] = {0}, mp[47] = {0}, stats[13] = {0};
        EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, accuracy, mp, stats));
        return mp[1];
    }
    int valid(zy_tag_t body) {
        int v = -1;
        EXPECT_EQ(0, ZY_MODL_validate_body(1, &body, &v));
        return v;
    }
    std::vector<zy_tag_t> faces(zy_tag_t body) {
        zy_list_p_t list = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_body_faces(body, &list));
        int n = 0;
        ZY_MODL_ask_list_count(list, &n);
        std::vector<zy_tag_t> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) ZY_MODL_ask_list_item(list, i, &out[static_cast<size_t>(i)]);
        ZY_MODL_delete_list(&list);
        return out;
    }
    // The planar face whose box is flat at `value` along `axis` (0 to 2).
    zy_tag_t flat_face(zy_tag_t body, int axis, double value) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r = 0, rd = 0;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) != 0 || type != 22) continue;
            if (std::fabs(box[axis] - value) < 1e-6 && std::fabs(box[axis + 3] - value) < 1e-6) return f;
        }
        return NULL_TAG;
    }
    int hollow(zy_tag_t face, const char* wall) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        EXPECT_EQ(0, ZY_MODL_put_list_item(l, face));
        zy_tag_t feature = NULL_TAG;
        const int rc = ZY_MODL_create_hollow(const_cast<char*>(wall), l, &feature);
        ZY_MODL_delete_list(&l);
        return rc;
    }
    int face_offset(zy_tag_t face, const char* distance) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        EXPECT_EQ(0, ZY_MODL_put_list_item(l, face));
        zy_tag_t feature = NULL_TAG;
        const int rc = ZY_MODL_create_face_offset(const_cast<char*>(distance), l, &feature);
        ZY_MODL_delete_list(&l);
        return rc;
    }
    int offset_region(zy_tag_t face, const char* distance) {
        ZY_MODL_dfo_region_s region = {&face, 1, nullptr, 0, nullptr, 0};
        zy_tag_t feature = NULL_TAG;
        return ZY_MODL_create_offset_region(&region, const_cast<char*>(distance), &feature);
    }
    // A plate 60 x 40 x 10 with a pocket 20 x 30 from z = 5 and a hole.
    zy_tag_t pocketed_plate() {
        double origin[3] = {0, 0, 0}, pocket_at[3] = {5, 5, 5}, hole_at[3] = {40, 20, -1}, up[3] = {0, 0, 1};
        char l[] = "60", w[] = "40", h[] = "10", pl[] = "20", pw[] = "30", ph[] = "6", height[] = "12", dia[] = "10";
        char* ps[3] = {l, w, h};
        char* qs[3] = {pl, pw, ph};
        zy_tag_t plate = NULL_TAG, body = NULL_TAG, pocket = NULL_TAG, hole = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, origin, ps, &plate));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(plate, &body));
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_SUBTRACT, body, pocket_at, qs, &pocket));
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, hole_at, height, dia, up, &hole));
        return body;
    }
};

// An engine crash inside the hollow (a cube with a hemispherical boss,
// opened opposite the boss) ends only the worker: the call fails with the
// kernel's code, the body is as it was, and the next call is made.
TEST_F(EngineFaultsTest, AnEngineCrashFailsTheOneCallAndTheNextWorks) {
    const zy_tag_t body = import_first("bug5081_shape2");
    ASSERT_NE(NULL_TAG, body);
    const double before = volume(body);
    EXPECT_NEAR(1016755.161, before, 1e-2);
    const zy_tag_t open = flat_face(body, 0, 100);
    ASSERT_NE(NULL_TAG, open);
    EXPECT_EQ(875141, hollow(open, "5"));
    EXPECT_EQ(before, volume(body));
    EXPECT_EQ(7u, faces(body).size());
    EXPECT_EQ(1, valid(body));
    // The next hollow, of a block, is made by the next worker.
    double corner[3] = {200, 0, 0};
    char edge[] = "10";
    char* edges[3] = {edge, edge, edge};
    zy_tag_t block = NULL_TAG, cube = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(block, &cube));
    EXPECT_EQ(0, hollow(flat_face(cube, 2, 10), "1"));
    EXPECT_NEAR(1000 - 8 * 8 * 9, volume(cube), 1e-6);
    EXPECT_EQ(1, valid(cube));
    EXPECT_EQ(before, volume(body));
}

// Each family on the shapes where the engine crashes or gives back a body
// that is plainly wrong: the family's code with the body unchanged, or a
// valid body of the volume the geometry gives.
struct EngineFaultCase {
    const char* family;  // "hollow", "offset" (face offset) or "region" (offset region)
    const char* file;
    int axis;            // the face: flat at `at` along `axis`
    double at;
    const char* value;
    int code;            // the refusal (0: none expected)
    double made;         // the volume made, when that is a right answer (0: refused only)
};

const EngineFaultCase kEngineFaultCases[] = {
    // The engine's thick solid crashes on these.
    {"hollow", "bug29641", -1, 1, "0.702", 875141, 0},
    // The engine's thick solid gives five times the solid.
    {"hollow", "bug27221", -1, 1, "1", 875141, 0},
    // A ball with an octant cut away, the flat face at x = 0 moved out by 1:
    // the quarter-disc slab (pi/4)(100^2 - 1/3) more, never the whole ball.
    {"offset", "HollowedBall", 0, 0, "1", 875365, 3673045.149},
    {"region", "HollowedBall", 0, 0, "1", 875368, 3673045.149},
    // A sphere cut by a plane, the plane (or the sphere) moved out by 28:
    // the engine gives a whole sphere.
    {"offset", "bug28745_case5_cut", -1, 1, "28", 875365, 0},
    {"offset", "bug28745_case5_cut", -1, 0, "28", 875365, 0},
    // Offsets not above the modelling tolerance are refused, not skipped.
    {"offset", "OCC578_w1", -1, 2, "0.009", 875365, 0},
    {"region", "OCC578_w1", -1, 2, "0.009", 875368, 0},
};

TEST_F(EngineFaultsTest, EachFamilyRefusesWhatTheEngineGetsWrong) {
    for (const EngineFaultCase& c : kEngineFaultCases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.file + " " + c.value);
        ZY_PART_close_all();
        zy_tag_t part = NULL_TAG;
        const std::string file = path(std::string(c.file) + "_" + c.family + ".prt");
        ASSERT_EQ(0, ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part));
        const zy_tag_t body = import_first(c.file);
        ASSERT_NE(NULL_TAG, body);
        const std::vector<zy_tag_t> before_faces = faces(body);
        // The face: by its place, or (axis -1) by its index.
        const zy_tag_t face = c.axis >= 0 ? flat_face(body, c.axis, c.at) : before_faces[size_t(c.at)];
        ASSERT_NE(NULL_TAG, face);
        const double before = volume(body);
        const std::string family = c.family;
        const int rc = family == "hollow"   ? hollow(face, c.value)
                       : family == "offset" ? face_offset(face, c.value)
                                            : offset_region(face, c.value);
        if (rc == 0 && c.made != 0) {
            EXPECT_NEAR(c.made, volume(body), 1e-6 * c.made);
            EXPECT_EQ(1, valid(body));
            continue;
        }
        EXPECT_EQ(c.code, rc);
        EXPECT_EQ(before, volume(body));
        EXPECT_EQ(before_faces.size(), faces(body).size());
    }
}

// A pocket's floor moved into the material: above the plate's bottom only;
// onto it (the floor back to back with the bottom) or past it the offset
// region is refused, as the same region is when it would pass out through
// the top.
TEST_F(EngineFaultsTest, AnOffsetRegionCannotPassTheSolidsOtherSide) {
    const zy_tag_t body = pocketed_plate();
    const zy_tag_t floor = flat_face(body, 2, 5);
    ASSERT_NE(NULL_TAG, floor);
    const double before = volume(body);
    struct {
        const char* offset;
        int code;
        double removed;
    } cases[] = {{"-4", 0, 2400}, {"-5", 875368, 0}, {"-6", 875368, 0}, {"-20", 875368, 0}, {"6", 875368, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "o", &mark));
        EXPECT_EQ(c.code, offset_region(floor, c.offset));
        EXPECT_NEAR(before - c.removed, volume(body), 1e-6);
        double box[6] = {0};
        EXPECT_EQ(0, ZY_MODL_ask_bounding_box(body, box));
        EXPECT_GE(box[2], -1e-6);
        EXPECT_EQ(0, ZY_UNDO_undo_to_mark(mark, "o"));
    }
}

// A plane section whose curves' ranges read back a rounding past their
// splines' last knots is made whole (the engine's section there is 3,735.69
// long, a fine-mesh slice 3,735.81).
TEST_F(EngineFaultsTest, ASectionWhoseCurvesEndARoundingPastTheirKnotsIsMade) {
    zy_tag_t body = import_first("bug26563_BodyShape");
    ASSERT_NE(NULL_TAG, body);
    double origin[3] = {0, 0, 62290.74241}, normal[3] = {0, 0, 1};
    zy_tag_t plane = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_plane(origin, normal, &plane));
    ZY_CURVE_section_objects_data_t objects = {&body, 1, 0, 0, 1, 0.001};
    ZY_CURVE_section_planes_data_t planes = {&plane, 1};
    zy_tag_t group = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_section_from_planes(&objects, &planes, &group));
    zy_tag_t* members = nullptr;
    int count = 0;
    ASSERT_EQ(0, ZY_GROUP_ask_group_data(group, &members, &count));
    double length = 0;
    for (int i = 0; i < count; ++i) {
        double l = 0;
        EXPECT_EQ(0, ZY_CURVE_ask_arc_length(members[i], 0, 1, 0, &l));
        length += l;
    }
    ZY_free(members);
    EXPECT_NEAR(3735.75, length, 0.2);
}

// Every code these families name has a text of its own family.
TEST_F(EngineFaultsTest, EachCodeHasATextOfItsFamily) {
    const struct {
        int code;
        const char* word;
    } texts[] = {{875365, "offset"},   {875367, "face operation"}, {875368, "offset"}, {670374, "sew"},
                 {672248, "target"},   {875359, "section"},        {875013, "too thin"}};
    for (const auto& t : texts) {
        char message[133] = "";
        EXPECT_EQ(0, ZY_get_fail_message(t.code, message)) << t.code;
        EXPECT_NE(nullptr, std::strstr(message, t.word)) << t.code << ": " << message;
    }
}

}  // namespace

}  // namespace zyt_engine_faults_test
