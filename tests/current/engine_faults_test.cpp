// The engine's modelling algorithms on shapes where they crash, return
// bodies that are plainly wrong, or would be skipped: hollows and face
// offsets run out of the program's process (a crash there fails the one
// call, the model as it was), and what they give back is checked before
// success.  The shapes are small files of the engine's own test data; the
// expected volumes were computed once from the geometry (the slab a moved
// face adds) and with the engine called directly.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/kernel/child.h"
#include "host/kernel/isolated.h"
#include "part_fixture.h"
#include "test_paths.h"
#include "zy_curve.h"
#include "zy_curve_feat.h"
#include "zy_group.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_boolean.h"
#include "zy_modl_dfo.h"
#include "zy_modl_face_feat.h"
#include "zy_modl_form.h"
#include "zy_modl_geo.h"
#include "zy_modl_hollow.h"
#include "zy_modl_list.h"
#include "zy_modl_offset.h"
#include "zy_modl_plane.h"
#include "zy_modl_scale.h"
#include "zy_modl_sew.h"
#include "zy_modl_sign.h"
#include "zy_modl_topo.h"
#include "zy_modl_wrap.h"
#include "zy_part.h"
#include "zy_sf.h"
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
    // The body's faces or edges (`ask`), in the list's order.
    std::vector<zy_tag_t> listed(int (*ask)(zy_tag_t, zy_list_p_t*), zy_tag_t body) {
        zy_list_p_t list = nullptr;
        EXPECT_EQ(0, ask(body, &list));
        int n = 0;
        ZY_MODL_ask_list_count(list, &n);
        std::vector<zy_tag_t> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) ZY_MODL_ask_list_item(list, i, &out[static_cast<size_t>(i)]);
        ZY_MODL_delete_list(&list);
        return out;
    }
    std::vector<zy_tag_t> faces(zy_tag_t body) { return listed(ZY_MODL_ask_body_faces, body); }
    std::vector<zy_tag_t> edges(zy_tag_t body) { return listed(ZY_MODL_ask_body_edges, body); }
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
    // A block of the sizes (texts) at `corner`.
    zy_tag_t block(double x0, const char* l, const char* w, const char* h) {
        double corner[3] = {x0, 0, 0};
        char* sizes[3] = {const_cast<char*>(l), const_cast<char*>(w), const_cast<char*>(h)};
        zy_tag_t feature = NULL_TAG, body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &feature));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
        return body;
    }
    int body_count() { return static_cast<int>(objects_of_type(70, 0).size()); }
    // The body a new feature made (NULL_TAG when the call failed).
    zy_tag_t made_by(int rc, zy_tag_t feature) {
        zy_tag_t body = NULL_TAG;
        if (rc == 0) {
            EXPECT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
        }
        return body;
    }
    // The families that offset a body as a whole, each giving a new body.
    int rough_offset(zy_tag_t body, const char* distance, zy_tag_t* made) {
        ZY_MODL_rough_offset_data_t d;
        std::memset(&d, 0, sizeof d);
        d.entities = &body;
        d.num_entities = 1;
        std::snprintf(d.text_1, sizeof d.text_1, "%s", distance);
        std::snprintf(d.text_2, sizeof d.text_2, "0");
        std::snprintf(d.text_3, sizeof d.text_3, "0.01");
        zy_tag_t feature = NULL_TAG;
        const int rc = ZY_MODL_create_rough_offset(&d, &feature);
        *made = made_by(rc, feature);
        return rc;
    }
    int wrap(zy_tag_t body, const char* offset, zy_tag_t* made) {
        ZY_MODL_wrap_geom_data_t d;
        std::memset(&d, 0, sizeof d);
        d.additional_offset = const_cast<char*>(offset);
        d.split_offset = const_cast<char*>("0");
        d.num_objects_1 = 1;
        d.objects_1 = &body;
        zy_tag_t feature = NULL_TAG;
        const int rc = ZY_MODL_create_wrap_geometry(&d, &feature);
        *made = made_by(rc, feature);
        return rc;
    }
    int thicken(zy_tag_t sheet, const char* first, const char* second, zy_tag_t* made) {
        zy_tag_t feature = NULL_TAG;
        const int rc = ZY_MODL_create_thicken_sheet(sheet, const_cast<char*>(first), const_cast<char*>(second),
                                                    ZY_SIGN_NONE, &feature);
        *made = made_by(rc, feature);
        return rc;
    }
    int midsurface(zy_tag_t body, double thickness, zy_tag_t* made) {
        *made = NULL_TAG;
        return ZY_SF_create_offset_midsrf(body, thickness, 0, made);
    }
    double area(zy_tag_t body) {
        double accuracy[11] = {0}, mp[47] = {0}, stats[13] = {0};
        EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 2, 1, 1.0, 1, accuracy, mp, stats));
        return mp[0];
    }
    // An edge blend of `radius` on the edges.
    int blend(const std::vector<zy_tag_t>& edges, const char* radius) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        for (zy_tag_t e : edges) EXPECT_EQ(0, ZY_MODL_put_list_item(l, e));
        int options[3] = {0, 0, 0};
        zy_tag_t feature = NULL_TAG;
        const int rc = ZY_MODL_create_blend(const_cast<char*>(radius), l, options, 0.01, &feature);
        ZY_MODL_delete_list(&l);
        return rc;
    }
    // One open sheet sewn from copies of the faces.
    zy_tag_t sheet_of(const std::vector<zy_tag_t>& picked) {
        std::vector<zy_tag_t> sheets(picked.size());
        for (size_t i = 0; i < picked.size(); ++i) EXPECT_EQ(0, ZY_MODL_extract_face(picked[i], 1, &sheets[i]));
        if (sheets.size() == 1) return sheets[0];
        zy_list_p_t results = nullptr;
        zy_tag_t sew = NULL_TAG, sheet = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_sew(0, 1, &sheets[0], int(sheets.size() - 1), &sheets[1], 0.01, 0, &results, &sew));
        int n = 0;
        ZY_MODL_ask_list_count(results, &n);
        EXPECT_EQ(1, n);
        if (n > 0) ZY_MODL_ask_list_item(results, 0, &sheet);
        ZY_MODL_delete_list(&results);
        return sheet;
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

// The offsets of whole bodies on a plain plate and block, where the right
// answer is known: a rough offset or wrap past half the plate's thickness
// leaves nothing and is refused (it used to end the program), the others
// give valid bodies of the volume the geometry gives; a sheet thickened by
// two offsets in either order is the solid between them.
TEST_F(EngineFaultsTest, OffsetsOfPlainBodiesGiveTheirVolumeOrAreRefused) {
    const zy_tag_t plate = block(0, "100", "100", "10");
    const zy_tag_t cube = block(200, "100", "100", "100");
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_extract_face(flat_face(cube, 2, 100), 1, &sheet));
    const struct {
        const char* family;
        char body;  // 'p' the plate, 'c' the cube, 's' the sheet of its top
        const char* first;
        const char* second;
        int code;
        double volume;  // of the body made (a sheet's: its area)
    } cases[] = {
        {"rough", 'p', "-6", "", 875141, 0},
        {"rough", 'p', "-2", "", 0, 96 * 96 * 6},
        {"rough", 'c', "-5", "", 0, 90 * 90 * 90},
        {"rough", 'c', "5", "", 0, 1324085.837},
        {"wrap", 'p', "2", "", 0, 104 * 104 * 14},
        {"wrap", 'p', "-2", "", 0, 96 * 96 * 6},
        {"wrap", 'p', "-6", "", 875141, 0},
        {"thicken", 's', "5", "0", 0, 50000},
        {"thicken", 's', "0", "5", 0, 50000},
        {"thicken", 's', "0", "-5", 0, 50000},
        {"thicken", 's', "-2", "1", 0, 30000},
        {"thicken", 's', "2", "5", 0, 30000},
        {"thicken", 's', "1", "-2", 0, 30000},
        {"thicken", 's', "3", "3", 875187, 0},
        {"midsurface", 'p', "10", "", 0, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.body + " " + c.first + " " + c.second);
        const zy_tag_t body = c.body == 'p' ? plate : c.body == 'c' ? cube : sheet;
        const double before = c.body == 's' ? area(body) : volume(body);
        const int bodies = body_count();
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "o", &mark));
        const std::string family = c.family;
        zy_tag_t made = NULL_TAG;
        const int rc = family == "rough"   ? rough_offset(body, c.first, &made)
                       : family == "wrap"  ? wrap(body, c.first, &made)
                       : family == "thicken" ? thicken(body, c.first, c.second, &made)
                                             : midsurface(body, std::atof(c.first), &made);
        EXPECT_EQ(c.code, rc);
        if (rc == 0) {
            ASSERT_NE(NULL_TAG, made);
            EXPECT_EQ(1, valid(made));
            EXPECT_NEAR(c.volume, family == "midsurface" ? area(made) : volume(made), 1e-5 * c.volume);
        } else {
            EXPECT_EQ(bodies, body_count());
        }
        EXPECT_EQ(before, c.body == 's' ? area(body) : volume(body));
        EXPECT_EQ(0, ZY_UNDO_undo_to_mark(mark, "o"));
        EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, "o"));
    }
}

// Sheets whose faces meet at sharp edges, sewn from faces of a 100 mm
// cube: an L of its top and +x side, and the corner of those and its +y
// side.  Each thickens to the solid between its two offsets in either
// order, the corners kept (the engine's simple thickening left the solid
// 15 to 48 % short): out, the faces' slabs and the square bars and cube
// that fill the corners between them; in, the slabs less what they share;
// across the sheet (-2, 3), both.
TEST_F(EngineFaultsTest, SheetsWithSharpEdgesThickenToTheirWholeVolume) {
    const zy_tag_t cube = block(0, "100", "100", "100");
    const zy_tag_t top = flat_face(cube, 2, 100), side = flat_face(cube, 0, 100), back = flat_face(cube, 1, 100);
    const zy_tag_t l_sheet = sheet_of({top, side}), corner = sheet_of({top, side, back});
    const struct {
        const char* sheet;
        const char* first;
        const char* second;
        double volume;
    } cases[] = {
        {"L", "0", "5", 2 * 100 * 100 * 5 + 5 * 5 * 100},
        {"L", "5", "0", 2 * 100 * 100 * 5 + 5 * 5 * 100},
        {"L", "0", "-5", 2 * 100 * 100 * 5 - 5 * 5 * 100},
        {"L", "-5", "0", 2 * 100 * 100 * 5 - 5 * 5 * 100},
        {"L", "-2", "3", 2 * 100 * 100 * 5 + 3 * 3 * 100 - 2 * 2 * 100},
        {"L", "3", "-2", 2 * 100 * 100 * 5 + 3 * 3 * 100 - 2 * 2 * 100},
        {"corner", "0", "5", 3 * 100 * 100 * 5 + 3 * 5 * 5 * 100 + 5 * 5 * 5},
        {"corner", "-5", "0", 100.0 * 100 * 100 - 95.0 * 95 * 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.first + " " + c.second);
        const zy_tag_t sheet = c.sheet[0] == 'L' ? l_sheet : corner;
        zy_tag_t made = NULL_TAG;
        ASSERT_EQ(0, thicken(sheet, c.first, c.second, &made));
        EXPECT_EQ(1, valid(made));
        EXPECT_NEAR(c.volume, volume(made), 1e-6 * c.volume);
    }
}

// The same families on the engine's own test shapes where its offsets
// crash, run on or give empty, inside-out or invalid bodies: each call
// gives a valid body that grew (shrank) with an offset out (in), or the
// family's code with the model as it was, and the program goes on.
TEST_F(EngineFaultsTest, OffsetsOfRealShapesGiveValidBodiesOrTheirCode) {
    // The engine's growth of some hulls runs for minutes: a shorter limit
    // here, which such a call meets (the model as it was).
    const double limit = KN::isolated_time_limit();
    KN::set_isolated_time_limit(10);
    const struct {
        const char* file;
        const char* offset;  // rough offset and wrap; its size a thickness
        std::vector<const char*> families;
    } cases[] = {
        {"bug29641", "-0.702", {"rough", "thicken out", "thicken in", "midsurface"}},
        {"bug29641", "0.702", {"rough", "wrap"}},
        {"OMF20826-3", "-10.2", {"rough", "thicken out", "thicken in", "midsurface"}},
        {"bug5081_shape2", "5", {"rough", "wrap", "thicken out", "thicken in"}},
        {"bug5081_shape2", "-5", {"rough"}},
        {"OCC5805", "0.5", {"rough", "wrap", "thicken out", "thicken in", "midsurface"}},
    };
    for (const auto& c : cases) {
        ZY_PART_close_all();
        zy_tag_t part = NULL_TAG;
        const std::string file = path(std::string(c.file) + "_offsets.prt");
        ASSERT_EQ(0, ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part));
        const zy_tag_t body = import_first(c.file);
        ASSERT_NE(NULL_TAG, body);
        zy_tag_t sheet = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_extract_face(faces(body).front(), 1, &sheet));
        const double before = volume(body), distance = std::atof(c.offset), sheet_area = area(sheet);
        for (const char* family : c.families) {
            SCOPED_TRACE(std::string(family) + " " + c.file + " " + c.offset);
            const int bodies = body_count();
            const std::string f = family;
            const std::string thickness = std::to_string(std::fabs(distance));
            const std::string against = "-" + thickness;
            zy_tag_t made = NULL_TAG;
            const int rc = f == "rough"         ? rough_offset(body, c.offset, &made)
                           : f == "wrap"        ? wrap(body, c.offset, &made)
                           : f == "thicken out" ? thicken(sheet, "0", thickness.c_str(), &made)
                           : f == "thicken in"  ? thicken(sheet, "0", against.c_str(), &made)
                                                : midsurface(body, std::fabs(distance), &made);
            if (rc == 0) {
                ASSERT_NE(NULL_TAG, made);
                EXPECT_EQ(1, valid(made));
                const double v = f == "midsurface" ? area(made) : volume(made);
                EXPECT_GT(v, 0);
                if (f == "rough" || f == "wrap") {
                    if (distance > 0) {
                        EXPECT_GT(v, before);
                    } else if (f == "rough") {
                        EXPECT_LT(v, before);
                    }
                }
            } else {
                const int code = f == "midsurface" ? 1765099 : f.compare(0, 7, "thicken") == 0 ? 875187 : 875141;
                EXPECT_EQ(code, rc);
                EXPECT_EQ(bodies, body_count());
            }
            EXPECT_EQ(before, volume(body));
            EXPECT_EQ(sheet_area, area(sheet));
        }
    }
    KN::set_isolated_time_limit(limit);
}

// Sheets of flat and curved faces thickened by (0, t): each gives the
// solid its faces' slabs make (exact where the geometry gives it), or is
// refused with the thickening's code and nothing made; never a solid far
// from the sheet's area times the thickness.  The cap sheet (the flat sides
// of a block 2 x 3 x 12 cut by a ball of diameter 11, and one of the
// ball's caps) came back as the whole ball grown by t; the sheet of a real
// profile (flat, cylindrical and swept faces between two flat ends) as
// half its slabs, the ends' sides turned about their middles.
TEST_F(EngineFaultsTest, SheetsOfFlatAndCurvedFacesThickenToTheirSlabs) {
    // A cup: the side and the top of a cylinder of diameter 20, height 20.
    double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    zy_tag_t f = NULL_TAG, cylinder = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("20"),
                                         const_cast<char*>("20"), up, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &cylinder));
    zy_tag_t side = NULL_TAG;
    for (zy_tag_t face : faces(cylinder))
        if (face != flat_face(cylinder, 2, 0) && face != flat_face(cylinder, 2, 20)) side = face;
    const zy_tag_t cup = sheet_of({side, flat_face(cylinder, 2, 20)});
    // A rounded corner: the top, the round (R5 on the top edge at x = 120)
    // and the side at x = 120 of a block 20 x 20 x 20.
    const zy_tag_t rounded = block(100, "20", "20", "20");
    zy_tag_t top_edge = NULL_TAG;
    for (zy_tag_t e : edges(rounded)) {
        double a[3], b[3];
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_ask_edge_verts(e, a, b, &n));
        if (n == 2 && a[0] == 120 && b[0] == 120 && a[2] == 20 && b[2] == 20) top_edge = e;
    }
    ASSERT_EQ(0, blend({top_edge}, "5"));
    zy_tag_t round = NULL_TAG;
    for (zy_tag_t face : faces(rounded)) {
        int type = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_type(face, &type));
        if (type != 22) round = face;
    }
    const zy_tag_t corner = sheet_of({flat_face(rounded, 2, 20), round, flat_face(rounded, 0, 120)});
    // The cap sheet.
    double low[3] = {-1, -1.5, -6};
    zy_tag_t box_body = NULL_TAG, ball = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, low, std::array<char*, 3>{const_cast<char*>("2"),
                                       const_cast<char*>("3"), const_cast<char*>("12")}.data(), &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &box_body));
    ASSERT_EQ(0, ZY_MODL_create_sphere1(ZY_SIGN_NONE, origin, const_cast<char*>("11"), &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &ball));
    int n = 0;
    zy_tag_t* cut = nullptr;
    ASSERT_EQ(0, ZY_MODL_intersect_bodies(box_body, ball, &n, &cut));
    ASSERT_EQ(1, n);
    std::vector<zy_tag_t> cap_faces;
    for (zy_tag_t face : faces(cut[0])) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r = 0, rd = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(face, &type, p, d, box, &r, &rd, &norm));
        if (box[5] > -4) cap_faces.push_back(face);  // all but the lower cap
    }
    ZY_free(cut);
    ASSERT_EQ(5u, cap_faces.size());
    const zy_tag_t cap = sheet_of(cap_faces);
    // The real profile: every face of it but the first.
    const zy_tag_t profile = import_first("buc60708b");
    ASSERT_NE(NULL_TAG, profile);
    std::vector<zy_tag_t> profile_faces = faces(profile);
    profile_faces.erase(profile_faces.begin());
    const zy_tag_t real = sheet_of(profile_faces);
    const double pi = std::acos(-1.0);
    const struct {
        const char* name;
        zy_tag_t sheet;
        const char* second;
        double volume;  // exact, or 0: about the area times the thickness, or refused
    } cases[] = {
        {"cup out", cup, "1", pi * (11 * 11 * 21 - 10 * 10 * 20)},
        {"cup in", cup, "-1", pi * (10 * 10 * 20 - 9 * 9 * 19)},
        {"rounded out", corner, "1", 2 * 15 * 20 + pi / 4 * (36 - 25) * 20},
        {"rounded in", corner, "-1", 2 * 15 * 20 + pi / 4 * (25 - 16) * 20},
        {"cap out", cap, "0.1", 0},
        {"cap out thick", cap, "0.5", 0},
        {"cap in", cap, "-0.1", 0},
        {"real out", real, "0.13", 0},
        {"real out thin", real, "0.05", 0},
        {"real in", real, "-0.05", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int bodies = body_count();
        const double sheet_area = area(c.sheet), expect = sheet_area * std::fabs(std::atof(c.second));
        zy_tag_t made = NULL_TAG;
        const int rc = thicken(c.sheet, "0", c.second, &made);
        if (c.volume > 0) {
            ASSERT_EQ(0, rc);
            EXPECT_EQ(1, valid(made));
            EXPECT_NEAR(c.volume, volume(made), 1e-5 * c.volume);
        } else if (rc == 0) {
            EXPECT_EQ(1, valid(made));
            EXPECT_GT(volume(made), 0.8 * expect);
            EXPECT_LT(volume(made), 1.5 * expect);
        } else {
            EXPECT_EQ(875187, rc);
            EXPECT_EQ(bodies, body_count());
        }
        EXPECT_EQ(sheet_area, area(c.sheet));
    }
}

// A face offset past the opposite side of a block with a boss on its top
// and a slot across it (or either alone): refused, the body as it was (the
// engine gave back the boss alone, the block thrown away); within the block
// the offset is made.
TEST_F(EngineFaultsTest, AFaceOffsetThroughTheBodyIsRefused) {
    const struct {
        const char* features;  // "b" a boss, "s" a slot, "bs" both
        const char* offset;
        int code;
        double change;
    } cases[] = {
        {"bs", "-50", 875365, 0}, {"bs", "-100", 875365, 0}, {"b", "-50", 875365, 0}, {"s", "-100", 875365, 0},
        {"b", "-10", 0, -60000},  {"s", "-10", 0, -60000},   {"s", "5", 0, 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.features) + " " + c.offset);
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "o", &mark));
        const zy_tag_t body = block(0, "100", "60", "40");
        const zy_tag_t top = flat_face(body, 2, 40), bottom = flat_face(body, 2, 0);
        double up[3] = {0, 0, 1}, down[3] = {0, 0, -1}, x[3] = {1, 0, 0}, boss_at[3] = {30, 30, 40},
               slot_at[3] = {70, 30, 40};
        zy_tag_t f = NULL_TAG;
        if (std::strchr(c.features, 'b')) {
            ASSERT_EQ(0, ZY_MODL_create_boss(boss_at, up, const_cast<char*>("20"), const_cast<char*>("10"),
                                             const_cast<char*>("0"), top, &f));
        }
        if (std::strchr(c.features, 's')) {
            ASSERT_EQ(0, ZY_MODL_create_rect_slot(slot_at, down, x, const_cast<char*>("5"), const_cast<char*>("5"),
                                                  const_cast<char*>("200"), top, NULL_TAG, NULL_TAG, &f));
        }
        const double before = volume(body);
        const size_t before_faces = faces(body).size();
        EXPECT_EQ(c.code, face_offset(bottom, c.offset));
        EXPECT_NEAR(before + c.change, volume(body), 1e-6 * before);
        EXPECT_EQ(before_faces, faces(body).size());
        EXPECT_EQ(1, valid(body));
        EXPECT_EQ(0, ZY_UNDO_undo_to_mark(mark, "o"));
        EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, "o"));
    }
}

// Every edge of a real shape blended at once (radius 0.2 and 0.05 of its
// shortest edge): the engine's fillet crashes on it.  The blend ends with
// its code, the body as it was; the program goes on, and the next blend
// is made.
TEST_F(EngineFaultsTest, ABlendThatCrashesTheEngineFailsWithItsCode) {
    const zy_tag_t body = import_first("bug25023_a");
    ASSERT_NE(NULL_TAG, body);
    std::vector<zy_tag_t> all;
    double shortest = 1e300;
    for (zy_tag_t e : edges(body)) {
        double length = 0;
        ASSERT_EQ(0, ZY_CURVE_ask_arc_length(e, 0, 1, ZY_CURVE_UNIT_PART, &length));
        if (length <= 1e-6) continue;
        shortest = std::min(shortest, length);
        all.push_back(e);
    }
    const double before = volume(body);
    const size_t before_faces = faces(body).size();
    for (double rel : {0.2, 0.05}) {
        SCOPED_TRACE(rel);
        const std::string radius = std::to_string(rel * shortest);
        EXPECT_EQ(875361, blend(all, radius.c_str()));
        EXPECT_EQ(before, volume(body));
        EXPECT_EQ(before_faces, faces(body).size());
        EXPECT_EQ(1, valid(body));
    }
    const zy_tag_t cube = block(500, "10", "10", "10");
    EXPECT_EQ(0, blend({edges(cube).front()}, "1"));
    EXPECT_NEAR(1000 - (1 - std::acos(-1.0) / 4) * 10, volume(cube), 1e-6);
    EXPECT_EQ(1, valid(cube));
}

// A worker killed during a call of each family fails that call with the
// family's code, the model as it was; the next call is made.
TEST_F(EngineFaultsTest, AWorkerKilledDuringEachFamilysCallFailsThatCall) {
    const zy_tag_t plate = block(0, "100", "100", "10");
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_extract_face(flat_face(plate, 2, 10), 1, &sheet));
    const struct {
        const char* operation;
        int code;
    } cases[] = {{"rough offset", 875141},
                 {"wrap", 875141},
                 {"thicken sheet", 875187},
                 {"offset midsurface", 1765099},
                 {"blend", 875361}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        const std::string op = c.operation;
        const int bodies = body_count();
        const double before = volume(plate);
        auto call = [&](zy_tag_t* made) {
            if (op == "blend") {
                // Each time a new edge of the plate: one the last blend made.
                const int rc = blend({edges(plate).back()}, "1");
                *made = rc == 0 ? plate : NULL_TAG;
                return rc;
            }
            return op == "rough offset"    ? rough_offset(plate, "2", made)
                   : op == "wrap"          ? wrap(plate, "2", made)
                   : op == "thicken sheet" ? thicken(sheet, "0", "2", made)
                                           : midsurface(plate, 10, made);
        };
        zy_tag_t made = NULL_TAG;
        KN::set_isolated_crash(c.operation);
        EXPECT_EQ(c.code, call(&made));
        KN::set_isolated_crash(nullptr);
        EXPECT_EQ(bodies, body_count());
        EXPECT_EQ(before, volume(plate));
        EXPECT_EQ(0, call(&made));
        EXPECT_EQ(1, valid(made));
        EXPECT_EQ(bodies + (op == "blend" ? 0 : 1), body_count());
    }
}

// An operation that needs more memory than the worker may take (the
// wrap of a sphere sampled finely, under a small limit) fails with its
// family's code, the model as it was; with the limit back the next call
// is made.
TEST_F(EngineFaultsTest, AnOperationPastTheWorkersMemoryFailsThatCall) {
    const uint64_t limit = KN::worker_memory_limit();
    KN::set_worker_memory_limit(uint64_t(24) << 20);
    if (KN::worker_memory_limit() == 0) {
        KN::set_worker_memory_limit(limit);
        GTEST_SKIP() << "no memory limit in this build";
    }
    double centre[3] = {0, 0, 0};
    zy_tag_t f = NULL_TAG, sphere = NULL_TAG, made = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_sphere1(ZY_SIGN_NONE, centre, const_cast<char*>("60"), &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &sphere));
    const int bodies = body_count();
    const double before = volume(sphere);
    EXPECT_EQ(875141, wrap(sphere, "0", &made));
    EXPECT_EQ(bodies, body_count());
    EXPECT_EQ(before, volume(sphere));
    KN::set_worker_memory_limit(limit);
    const zy_tag_t plate = block(200, "100", "100", "10");
    EXPECT_EQ(0, wrap(plate, "0", &made));
    EXPECT_EQ(1, valid(made));
}

// A program that forks after its first hollow: parent and child each
// hollow a block of their own at the same time, and each gets its own
// block's hollow, from a worker of its own (the child never talks to the
// server it inherited).
TEST_F(EngineFaultsTest, AForkedProcessHasAWorkerOfItsOwn) {
    const zy_tag_t short_block = block(0, "40", "20", "10"), long_block = block(100, "80", "20", "10");
    const zy_tag_t short_top = flat_face(short_block, 2, 10), long_top = flat_face(long_block, 2, 10);
    auto hollowed = [&](zy_tag_t body, zy_tag_t top) {
        ZY_UNDO_mark_t mark = 0;
        ZY_UNDO_set_mark(ZY_UNDO_visible, "h", &mark);
        const double v = hollow(top, "1") == 0 ? volume(body) : -1;
        ZY_UNDO_undo_to_mark(mark, "h");
        ZY_UNDO_delete_mark(mark, "h");
        return v;
    };
    const double short_hollow = hollowed(short_block, short_top), long_hollow = hollowed(long_block, long_top);
    EXPECT_NEAR(40 * 20 * 10 - 38 * 18 * 9, short_hollow, 1e-6);
    EXPECT_NEAR(80 * 20 * 10 - 78 * 18 * 9, long_hollow, 1e-6);
    const int server = KN::worker_server_pid();
    ASSERT_GT(server, 0);
    for (int round = 0; round < 4; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        const bool mine = child == 0;
        int wrong = 0;
        for (int k = 0; k < 8; ++k) {
            const double v = mine ? hollowed(long_block, long_top) : hollowed(short_block, short_top);
            if (std::fabs(v - (mine ? long_hollow : short_hollow)) > 1e-6) ++wrong;
        }
        if (mine) {
            const int own = KN::worker_server_pid();
            ::_exit(wrong ? 1 : own == server || own <= 0 ? 2 : 0);
        }
        EXPECT_EQ(0, wrong);
        int status = -1;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        EXPECT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(0, WEXITSTATUS(status)) << "1: the child got a wrong body, 2: it used its parent's server";
        EXPECT_EQ(server, KN::worker_server_pid());
    }
}

// Every code these families name has a text of its own family.
TEST_F(EngineFaultsTest, EachCodeHasATextOfItsFamily) {
    const struct {
        int code;
        const char* word;
    } texts[] = {{875365, "offset"},   {875367, "face operation"}, {875368, "offset"}, {670374, "sew"},
                 {672248, "target"},   {875359, "section"},        {875013, "too thin"},
                 {875482, "no volume"},  {875483, "limit"}};
    for (const auto& t : texts) {
        char message[133] = "";
        EXPECT_EQ(0, ZY_get_fail_message(t.code, message)) << t.code;
        EXPECT_NE(nullptr, std::strstr(message, t.word)) << t.code << ": " << message;
    }
}

}  // namespace

}  // namespace zyt_engine_faults_test
