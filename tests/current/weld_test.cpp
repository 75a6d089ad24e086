// Weld features: location by type, the bodies spot, seam and fillet welds
// build and how they follow their plates through the update, frozen
// welds, the spot and seam classification, and undo and reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "curve_length.h"
#include "feature_fixture.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/so/so.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "zy_attr.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_obj.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_so.h"
#include "zy_undo.h"
#include "zy_vemo.h"
#include "zy_weld.h"

namespace zyt_weld_test {

constexpr double kPi = 3.14159265358979323846;

std::vector<zy_tag_t> take_array(zy_tag_t* array, int count) {
    std::vector<zy_tag_t> out(array, array + count);
    ZY_free(array);
    return out;
}

double volume_of(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }

class WeldTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        blocks_ = HOST_TEST_live_blocks();
        ASSERT_EQ(0, ZY_MODL_create_exp("len=100"));
        ASSERT_EQ(0, ZY_MODL_create_exp("wid=50"));
        // A lying plate (0..len, 0..wid, 0..10) and a standing one on it
        // (40..50, 0..wid, 10..50).
        lying_ = body_of(block("len", "wid", "10"));
        standing_ = body_of(block("10", "wid", "40", 40, 0, 10));
    }
    void TearDown() override {
        EXPECT_EQ(blocks_, HOST_TEST_live_blocks());
        FeaturePartTest::TearDown();
    }
    // The face of a body whose box is flat at `at` along `axis` (0 x, 2 z),
    // lowest along x first.
    zy_tag_t face_at(zy_tag_t body, int axis, double at) {
        for (zy_tag_t f : faces(body)) {
            double b[6];
            EXPECT_EQ(0, ZY_MODL_ask_bounding_box(f, b));
            if (std::fabs(b[axis] - at) < 1e-9 && std::fabs(b[axis + 3] - at) < 1e-9) return f;
        }
        ADD_FAILURE() << "no face at " << at;
        return NULL_TAG;
    }
    // The lying plate's top edge along x at y = 0.
    zy_tag_t front_top_edge() {
        for (zy_tag_t e : edges(lying_)) {
            double b[6];
            EXPECT_EQ(0, ZY_MODL_ask_bounding_box(e, b));
            if (std::fabs(b[1]) < 1e-9 && std::fabs(b[4]) < 1e-9 && std::fabs(b[2] - 10) < 1e-9 &&
                std::fabs(b[5] - 10) < 1e-9)
                return e;
        }
        ADD_FAILURE() << "no front top edge";
        return NULL_TAG;
    }
    zy_tag_t spot(const std::string& set_name = "RESISTANCE_SPOT_FEATURE", bool frozen = false,
                  const std::string& kind = "SPOT_WELD", int feature_type = 0) {
        HOST_TEST_weld_s s;
        s.kind = kind;
        s.set_type = ZY_WELD_SPOT_TYPE;
        s.feature_type = feature_type;
        s.set_type_name = set_name;
        s.frozen = frozen;
        s.guides = {front_top_edge()};
        s.faces1 = {face_at(lying_, 2, 10)};
        s.size = "5";
        s.spacing = "20";
        const zy_tag_t w = HOST_TEST_create_weld(s);
        EXPECT_NE(NULL_TAG, w);
        return w;
    }
    zy_tag_t fillet(int feature_type = 1) {
        HOST_TEST_weld_s s;
        s.kind = "FILLET_WELD";
        s.set_type = ZY_WELD_FILLET_TYPE;
        s.feature_type = feature_type;
        s.faces1 = {face_at(lying_, 2, 10)};
        s.faces2 = {face_at(standing_, 0, 40)};
        s.size = "4";
        const zy_tag_t w = HOST_TEST_create_weld(s);
        EXPECT_NE(NULL_TAG, w);
        return w;
    }
    zy_tag_t seam(const std::string& kind = "SEAM_WELD", int feature_type = 2, bool frozen = false) {
        HOST_TEST_weld_s s;
        s.kind = kind;
        s.set_type = ZY_WELD_SEAM_TYPE;
        s.feature_type = feature_type;
        s.frozen = frozen;
        s.guides = {front_top_edge()};
        s.size = "3";
        const zy_tag_t w = HOST_TEST_create_weld(s);
        EXPECT_NE(NULL_TAG, w);
        return w;
    }
    std::vector<zy_tag_t> bodies(zy_tag_t weld) {
        zy_tag_t* b = nullptr;
        int n = 0;
        EXPECT_EQ(0, ZY_WELD_ask_body_id(weld, &b, &n));
        return take_array(b, n);
    }
    std::vector<zy_tag_t> guides(zy_tag_t weld) {
        zy_tag_t* g = nullptr;
        int n = 0;
        EXPECT_EQ(0, ZY_WELD_ask_guide_curves(weld, &n, &g));
        return take_array(g, n);
    }
    int count(zy_tag_t weld) {
        int n = -1;
        EXPECT_EQ(0, ZY_WELD_ask_number_of_welds(weld, &n));
        return n;
    }
    double segment(zy_tag_t weld) {
        double l = -1;
        EXPECT_EQ(0, ZY_WELD_ask_segment_len_of_welds(weld, &l));
        return l;
    }
    void set_exp(const char* text) {
        ASSERT_EQ(0, ZY_MODL_edit_exp(text));
        ASSERT_EQ(0, ZY_MODL_update());
    }
    // Each face still answers its own box.
    void expect_faces_kept(const std::vector<zy_tag_t>& held, const std::vector<std::vector<double>>& boxes) {
        for (size_t i = 0; i < held.size(); ++i) {
            double b[6];
            ASSERT_EQ(0, ZY_MODL_ask_bounding_box(held[i], b)) << "face " << i;
            for (int k = 0; k < 6; ++k) EXPECT_NEAR(boxes[i][k], b[k], 1e-6) << "face " << i;
        }
    }
    std::vector<std::vector<double>> boxes_of(const std::vector<zy_tag_t>& tags) {
        std::vector<std::vector<double>> out;
        for (zy_tag_t t : tags) {
            std::vector<double> b(6);
            EXPECT_EQ(0, ZY_MODL_ask_bounding_box(t, b.data()));
            out.push_back(b);
        }
        return out;
    }

    long blocks_ = 0;
    zy_tag_t lying_ = NULL_TAG, standing_ = NULL_TAG;
};

// --- Geometry and the update -------------------------------------------------------

// n = floor(L / s) + 1 cylinders of the diameter along the guide, the first
// at its start; the set follows its plate's length, and the faces of the
// spots that stay keep their tags.
TEST_F(WeldTest, SpotSetFollowsItsGuide) {
    const zy_tag_t w = spot();
    std::vector<zy_tag_t> b = bodies(w);
    ASSERT_EQ(6u, b.size());
    EXPECT_EQ(6, count(w));
    EXPECT_NEAR(20.0, segment(w), 1e-9);
    double spacing = 0;
    EXPECT_EQ(0, ZY_WELD_ask_spacing_of_welds(w, &spacing));
    EXPECT_DOUBLE_EQ(20.0, spacing);
    for (zy_tag_t body : b) EXPECT_NEAR(kPi * 2.5 * 2.5 * 5, volume_of(body), 1e-6);
    const std::vector<zy_tag_t> first = faces(b[0]);
    const auto boxes = boxes_of(first);
    ASSERT_EQ(3u, first.size());

    set_exp("len=140");
    b = bodies(w);
    EXPECT_EQ(8u, b.size());
    EXPECT_EQ(8, count(w));
    EXPECT_NEAR(20.0, segment(w), 1e-9);
    EXPECT_NEAR(140.0, total_curve_length(guides(w)), 1e-6);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(b.back(), box));
    EXPECT_NEAR(140.0, (box[0] + box[3]) / 2, 1e-6);  // the last spot at the guide's end
    expect_faces_kept(first, boxes);
}

// The fillet's guide is the plates' common line; its body the triangle of
// the leg swept along it, and both follow the standing plate's width.
TEST_F(WeldTest, FilletFollowsThePlates) {
    const zy_tag_t w = fillet();
    EXPECT_NEAR(50.0, total_curve_length(guides(w)), 1e-6);
    std::vector<zy_tag_t> b = bodies(w);
    ASSERT_EQ(1u, b.size());
    EXPECT_NEAR(4.0 * 4.0 / 2 * 50, volume_of(b[0]), 1e-6);
    const std::vector<zy_tag_t> held = faces(b[0]);
    ASSERT_EQ(5u, held.size());

    set_exp("wid=70");
    b = bodies(w);
    ASSERT_EQ(1u, b.size());
    EXPECT_NEAR(70.0, total_curve_length(guides(w)), 1e-6);
    EXPECT_NEAR(4.0 * 4.0 / 2 * 70, volume_of(b[0]), 1e-6);
    const std::vector<zy_tag_t> now = faces(b[0]);
    for (zy_tag_t f : held) EXPECT_NE(now.end(), std::find(now.begin(), now.end(), f)) << "face " << f << " lost";
    ZY_WELD_conn_parts_info_t info;
    ASSERT_EQ(0, ZY_WELD_ask_connected_parts(w, &info));
    ASSERT_EQ(2, info.n_parts);
    EXPECT_EQ(lying_, info.bodies[0]);
    EXPECT_EQ(standing_, info.bodies[1]);
    EXPECT_EQ(part_, info.parts[0]);
}

// A frozen weld keeps its bodies as built while its plate changes.
TEST_F(WeldTest, FrozenWeldKeepsItsBodies) {
    const zy_tag_t live = spot();
    const zy_tag_t frozen = spot("SPOT_WELD", true);
    const double v = volume_of(bodies(frozen)[0]);
    set_exp("len=140");
    EXPECT_EQ(8u, bodies(live).size());
    const std::vector<zy_tag_t> b = bodies(frozen);
    ASSERT_EQ(6u, b.size());
    EXPECT_NEAR(v, volume_of(b[0]), 1e-9);
    EXPECT_EQ(6, count(frozen));
}

// A deleted guide fails the weld at the update with the inputs' code.
TEST_F(WeldTest, WeldOnAGoneCurveIsRefused) {
    ZY_CURVE_line_t l = {{0, -20, 0}, {100, -20, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    HOST_TEST_weld_s s;
    s.kind = "SEAM_WELD";
    s.set_type = ZY_WELD_SEAM_TYPE;
    s.guides = {line};
    s.size = "2";
    const zy_tag_t w = HOST_TEST_create_weld(s);
    ASSERT_NE(NULL_TAG, w);
    EXPECT_NEAR(100.0, total_curve_length(guides(w)), 1e-6);
    ASSERT_EQ(0, ZY_OBJ_delete_object(line));
    zy_tag_t* g = nullptr;
    int n = 0;
    EXPECT_EQ(671256, ZY_WELD_ask_guide_curves(w, &n, &g));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, g);
}

// --- Location ---------------------------------------------------------------------

TEST_F(WeldTest, LocationByMaskAndByFeatureType) {
    const zy_tag_t s = spot("RESISTANCE_SPOT_FEATURE", false, "SPOT_WELD", 7);
    const zy_tag_t f = fillet(3);
    const zy_tag_t m = seam("SEAM_WELD", 5);
    struct Row {
        int mask;
        int code;
        std::vector<zy_tag_t> want;
    } rows[] = {
        {ZY_WELD_SPOT_TYPE, 0, {s}},
        {ZY_WELD_FILLET_TYPE, 0, {f}},
        {ZY_WELD_SPOT_TYPE | ZY_WELD_SEAM_TYPE, 0, {s, m}},
        {ZY_WELD_ALL_TYPES, 0, {s, f, m}},
        {ZY_WELD_TAPE_TYPE, 0, {}},
        {0, 1525302, {}},
        {0x2000000, 1525302, {}},
        {-1, 1525302, {}},
    };
    for (const Row& r : rows) {
        zy_tag_t* a = nullptr;
        int n = -1;
        EXPECT_EQ(r.code, ZY_WELD_locate_welds(part_, static_cast<ZY_WELD_types_t>(r.mask), &n, &a)) << r.mask;
        if (r.code == 0) {
            EXPECT_EQ(r.want, take_array(a, n)) << r.mask;
        }
    }
    // Types 3 and 7 selected: the type-3 welds, then the type-7 ones.
    uint8_t sel[ZY_WELD_LOCATE_SELECTORS] = {};
    sel[7] = sel[3] = 1;
    zy_tag_t* a = nullptr;
    int n = -1;
    ASSERT_EQ(0, ZY_WELD_locate_welds2(part_, sel, &n, &a));
    EXPECT_EQ((std::vector<zy_tag_t>{f, s}), take_array(a, n));
    // No selection: nothing, NULL, and no host call (which would refuse
    // an object that is no part).
    std::memset(sel, 0, sizeof sel);
    n = -1;
    a = reinterpret_cast<zy_tag_t*>(sel);
    EXPECT_EQ(0, ZY_WELD_locate_welds2(s, sel, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, a);
    // A foreign part among the selected: its code.
    sel[3] = 1;
    EXPECT_NE(0, ZY_WELD_locate_welds2(s, sel, &n, &a));
}

TEST_F(WeldTest, ObjectWeldTestAnswersForWeldsAndTheirBodies) {
    const zy_tag_t w = spot();
    const std::vector<zy_tag_t> b = bodies(w);
    struct Row {
        zy_tag_t object;
        uint8_t is;
        zy_tag_t weld;
    } rows[] = {{w, 1, w}, {b[0], 1, w}, {b[3], 1, w}, {lying_, 0, NULL_TAG}};
    for (const Row& r : rows) {
        uint8_t is = 7;
        zy_tag_t found = 7;
        EXPECT_EQ(0, ZY_WELD_is_object_weld(r.object, &is, &found));
        EXPECT_EQ(r.is, is) << r.object;
        EXPECT_EQ(r.weld, found) << r.object;
    }
    uint8_t is = 0;
    EXPECT_EQ(1105004, ZY_WELD_is_object_weld(NULL_TAG, &is, nullptr));
    EXPECT_EQ(1105006, ZY_WELD_is_object_weld(w, &is, nullptr));
}

TEST_F(WeldTest, AttributesOfTheBodiesAsTitleAndValue) {
    const zy_tag_t w = spot();
    const std::vector<zy_tag_t> b = bodies(w);
    ZY_ATTR_value_t steel, other, row;
    steel.type = other.type = ZY_ATTR_string;
    steel.value.string = const_cast<char*>("steel");
    other.value.string = const_cast<char*>("other");
    row.type = ZY_ATTR_integer;
    row.value.integer = 3;
    ASSERT_EQ(0, ZY_ATTR_assign(b[0], "MAT", steel));
    ASSERT_EQ(0, ZY_ATTR_assign(b[1], "ROW", row));
    ASSERT_EQ(0, ZY_ATTR_assign(b[2], "MAT", other));
    char** s = nullptr;
    int n = -1;
    ASSERT_EQ(0, ZY_WELD_populate_attr_list(w, &s, &n));
    std::vector<std::string> got(s, s + n);
    ZY_free_string_array(n, s);
    EXPECT_EQ((std::vector<std::string>{"MAT=steel", "ROW=3"}), got);
    EXPECT_EQ(1105004, ZY_WELD_populate_attr_list(NULL_TAG, &s, &n));
    EXPECT_EQ(1105005, ZY_WELD_populate_attr_list(w, nullptr, &n));
    EXPECT_EQ(1105006, ZY_WELD_populate_attr_list(w, &s, nullptr));
}

// --- Spot and seam classification ------------------------------------------------------

TEST_F(WeldTest, SpotCheckByFeatureSetTypeName) {
    struct Row {
        const char* name;
        bool frozen;
        int code;
    } rows[] = {
        {"SPOT_WELD", false, 0},
        {"CLINCH_WELD_NON_ASSOCIATIVE", false, 0},
        {"SPOT_WELD_NON_ASSOCIATIVE", true, 1105004},
        {"", false, 0},
        {"", true, 1105004},
        {"WELDNUT_FEATURE", true, 0},  // the frozen flag counts only for weld names
        {"xxCUSTOMyy", false, 0},
        {"spot_weld", false, 1105004},
        {"SEAM_WELD", false, 1105004},
    };
    for (const Row& r : rows) {
        const zy_tag_t w = spot(r.name, r.frozen);
        int n = -1, sides = -1;
        ZY_WELD_spot_info_t* data = nullptr;
        EXPECT_EQ(r.code, ZY_WELD_ask_spot_face_data(w, &n, &sides, &data)) << r.name;
        if (r.code == 0) {
            EXPECT_EQ(6, n);
            EXPECT_EQ(2, sides);
            ASSERT_NE(nullptr, data);
            EXPECT_NEAR(20.0, data[1].point[0], 1e-6);
            EXPECT_NEAR(10.0, data[1].point[2], 1e-6);
            EXPECT_NEAR(1.0, std::fabs(data[1].normal[2]), 1e-9);
            EXPECT_EQ(r.frozen ? NULL_TAG : face_at(lying_, 2, 10), data[1].faces[0]);
            EXPECT_EQ(NULL_TAG, data[1].faces[1]);
            EXPECT_EQ(0, ZY_WELD_free_spot_data(n, &data));
            EXPECT_EQ(nullptr, data);
        }
        zy_tag_t body = NULL_TAG, *bs = nullptr, **fs = nullptr;
        int nb = 0, ns = 0, *nf = nullptr;
        EXPECT_EQ(r.code, ZY_WELD_ask_spot_weld_info(w, &body, &nb, &bs, &ns, &nf, &fs)) << r.name;
        if (r.code == 0) {
            EXPECT_EQ(6, nb);
            EXPECT_EQ(bs[0], body);
            for (int i = 0; i < ns; ++i) ZY_free(fs[i]);
            ZY_free(fs);
            ZY_free(nf);
            ZY_free(bs);
        }
    }
    int n = 0, k = 0;
    ZY_WELD_spot_data_t* info = nullptr;
    const zy_tag_t w = spot();
    EXPECT_EQ(1105004, ZY_WELD_ask_spot_face_info(NULL_TAG, &n, &k, &info));
    EXPECT_EQ(1105005, ZY_WELD_ask_spot_face_info(w, nullptr, &k, &info));
    EXPECT_EQ(1105006, ZY_WELD_ask_spot_face_info(w, &n, nullptr, &info));
    EXPECT_EQ(1105007, ZY_WELD_ask_spot_face_info(w, &n, &k, nullptr));
    ASSERT_EQ(0, ZY_WELD_ask_spot_face_info(w, &n, &k, &info));
    EXPECT_EQ(6, n);
    EXPECT_EQ(3, info[0].n_faces);
    EXPECT_EQ(0, ZY_WELD_free_spot_info(n, &info));
}

TEST_F(WeldTest, SeamCheckByModellingTypeName) {
    struct Row {
        const char* kind;
        bool frozen;
        int code;
    } rows[] = {
        {"SEAM_WELD", false, 0},           {"BEAD", false, 0},          {"BEAD_WELD", false, 0},
        {"SEAM_WELD_NON_ASSOCIATIVE", false, 0}, {"BEAD_NON_ASSOCIATIVE", false, 0},
        {"BEAD_WELD_NON_ASSOCIATIVE", false, 0}, {"SEAM_WELD", true, 1105004}, {"GROOVE_WELD", false, 1105004},
        {"SPOT_WELD", false, 1105004},
    };
    for (const Row& r : rows) {
        const zy_tag_t w = std::string(r.kind) == "SPOT_WELD" ? spot() : seam(r.kind, 2, r.frozen);
        int ng = 0, nsides = 0, *nf = nullptr;
        zy_tag_t *g = nullptr, **fs = nullptr;
        EXPECT_EQ(r.code, ZY_WELD_ask_seam_weld_info(w, &ng, &g, &nsides, &nf, &fs)) << r.kind;
        if (r.code == 0) {
            EXPECT_EQ((std::vector<zy_tag_t>{front_top_edge()}), take_array(g, ng));
            EXPECT_EQ(2, nsides);
            for (int i = 0; i < nsides; ++i) ZY_free(fs[i]);
            ZY_free(fs);
            ZY_free(nf);
        }
    }
    const zy_tag_t w = seam();
    int ng = 0, nsides = 0, *nf = nullptr;
    zy_tag_t *g = nullptr, **fs = nullptr;
    EXPECT_EQ(1105004, ZY_WELD_ask_seam_weld_info(NULL_TAG, &ng, &g, &nsides, &nf, &fs));
    EXPECT_EQ(1105013, ZY_WELD_ask_seam_weld_info(w, &ng, &g, &nsides, nullptr, &fs));
    EXPECT_EQ(1105014, ZY_WELD_ask_seam_weld_info(w, &ng, &g, &nsides, &nf, nullptr));
}

// --- Undo and reopen -------------------------------------------------------------------

TEST_F(WeldTest, UndoAndReopen) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "weld", &mark));
    const zy_tag_t w = spot();
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    zy_tag_t* a = nullptr;
    int n = -1;
    ASSERT_EQ(0, ZY_WELD_locate_welds(part_, ZY_WELD_ALL_TYPES, &n, &a));
    EXPECT_EQ(0, n);
    ZY_free(a);
    EXPECT_NE(0, ZY_WELD_ask_number_of_welds(w, &n));

    spot("RESISTANCE_SPOT_FEATURE", false, "SPOT_WELD", 9);
    fillet();
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_WELD_locate_welds(part_, ZY_WELD_ALL_TYPES, &n, &a));
    const std::vector<zy_tag_t> welds = take_array(a, n);
    ASSERT_EQ(2u, welds.size());
    EXPECT_EQ(6u, bodies(welds[0]).size());
    EXPECT_NEAR(20.0, segment(welds[0]), 1e-9);
    EXPECT_NEAR(50.0, total_curve_length(guides(welds[1])), 1e-6);
    uint8_t sel[ZY_WELD_LOCATE_SELECTORS] = {};
    sel[9] = 1;
    ASSERT_EQ(0, ZY_WELD_locate_welds2(part_, sel, &n, &a));
    EXPECT_EQ(std::vector<zy_tag_t>{welds[0]}, take_array(a, n));
}

// Guide curves of weld 0: none, and 0.
TEST_F(WeldTest, GuideCurvesOfNoWeld) {
    int n = -1;
    zy_tag_t* g = reinterpret_cast<zy_tag_t*>(&n);
    EXPECT_EQ(0, ZY_WELD_ask_guide_curves(NULL_TAG, &n, &g));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, g);
    zy_tag_t parent = 5;
    EXPECT_EQ(1105004, ZY_WELD_ask_linked_face_parent(face_at(lying_, 2, 10), &parent));
    EXPECT_EQ(NULL_TAG, parent);
}

}  // namespace zyt_weld_test

namespace zyt_weld_test {

// --- The weld layer's helpers -----------------------------------------------------------

// Each helper's checks, in the order and with the "last wins" groups its
// description gives.
TEST_F(WeldTest, HelperCheckOrders) {
    int i = 0;
    zy_tag_t t = 0, *ta = nullptr, **tl = nullptr;
    int* ia = nullptr;
    char** titles = nullptr;
    char* text = nullptr;
    ZY_ATTR_value_u_t v, *va = nullptr;
    zy_list_p_t l1 = nullptr, l2 = nullptr;
    ZY_WELD_conn_parts_info_t info;
    uint8_t flag = 0;
    double m[ZY_WELD_MATRIX_SIZE], p[3] = {0, 0, 0};
    ZY_WELD_types_t ty;
    const zy_tag_t w = spot();
    struct Row {
        const char* what;
        int code;
        int got;
    } rows[] = {
        {"read: all null", 1105007, ZY_WELD__read_attribute(NULL_TAG, nullptr, nullptr, nullptr)},
        {"read: title and type null", 1105006, ZY_WELD__read_attribute(w, nullptr, nullptr, &v)},
        {"read: tag 0, title null", 1105005, ZY_WELD__read_attribute(NULL_TAG, nullptr, &i, &v)},
        {"read: tag 0", 1105004, ZY_WELD__read_attribute(NULL_TAG, "A", &i, &v)},
        {"cycle: count and fifth null", 1105013, ZY_WELD__cycle_attributes(w, nullptr, &ia, &titles, nullptr)},
        {"cycle: tag 0, count null", 1105005, ZY_WELD__cycle_attributes(NULL_TAG, nullptr, &ia, &titles, &va)},
        {"cycle: tag 0, titles null", 1105007, ZY_WELD__cycle_attributes(NULL_TAG, &i, &ia, nullptr, &va)},
        {"faces: fifth null", 1105013, ZY_WELD__ask_weld_faces(NULL_TAG, nullptr, &i, &ia, nullptr)},
        {"faces: tag 0, body null", 1105005, ZY_WELD__ask_weld_faces(NULL_TAG, nullptr, &i, &ia, &tl)},
        {"matrix: null out first", 1105005, ZY_WELD__ask_transformation_matrix(NULL_TAG, nullptr)},
        {"matrix: tag 0", 1105004, ZY_WELD__ask_transformation_matrix(NULL_TAG, m)},
        {"matrix: a weld is no link", 1836008, ZY_WELD__ask_transformation_matrix(w, m)},
        {"search: count 0 first", 1105005, ZY_WELD__search_string(nullptr, 0, &i, &text)},
        {"search: array null", 1105004, ZY_WELD__search_string(nullptr, 1, &i, &text)},
        {"fset: name and count null", 1105006, ZY_WELD__ask_feat_tag_from_fset(w, nullptr, nullptr, &ta)},
        {"fset: out null first", 1105007, ZY_WELD__ask_feat_tag_from_fset(NULL_TAG, nullptr, nullptr, nullptr)},
        {"conn: record null first", 1105005, ZY_WELD__tape_get_connected_parts(NULL_TAG, nullptr)},
        {"conn: tag 0", 1105004, ZY_WELD__ask_spot_seam_connected_parts(NULL_TAG, &info)},
        {"conn: no weld", 1525301, ZY_WELD__ask_groove_edge_connected_parts(lying_, &info)},
        {"tape: third null first", 1105006, ZY_WELD__get_tape_faces(NULL_TAG, nullptr, nullptr)},
        {"tape: tag 0, first null", 1105005, ZY_WELD__get_tape_faces(NULL_TAG, nullptr, &l2)},
        {"quiet: part 0", 1105004, ZY_WELD__set_displayed_part_quiet(NULL_TAG)},
        {"frozen spot: tag 0", 1105004, ZY_WELD__is_non_assoc_frozen_spot(NULL_TAG, &flag)},
        {"frozen seam: no weld", 1525301, ZY_WELD__is_non_assoc_frozen_seam(lying_, &flag)},
        {"set type: name null", 1105004, ZY_WELD__ask_feat_set_type(nullptr, &ty)},
        {"set type: lower case", 1525302, ZY_WELD__ask_feat_set_type("spot", &ty)},
        {"set string: mask 0", 1105004, ZY_WELD__ask_feat_set_string(static_cast<ZY_WELD_types_t>(0), &text)},
        {"set string: beyond the bits", 1525302,
         ZY_WELD__ask_feat_set_string(static_cast<ZY_WELD_types_t>(0x2000000), &text)},
        {"type of set: tag 0", 1105004, ZY_WELD__ask_feat_type_of_set(NULL_TAG, &ty)},
        {"type of set2: tag 0", 1105004, ZY_WELD__ask_feat_type_of_set2(NULL_TAG, &i)},
        {"in part: mask 0x2000000 first", 1105005,
         ZY_WELD__ask_welds_in_part(NULL_TAG, static_cast<ZY_WELD_types_t>(0x2000000), &l1)},
        {"in part: part 0", 1105004, ZY_WELD__ask_welds_in_part(NULL_TAG, ZY_WELD_ALL_TYPES, &l1)},
        {"in part2: type 67", 1105005, ZY_WELD__ask_welds_in_part2(part_, 67, &l1)},
        {"in part2: type -1", 1105005, ZY_WELD__ask_welds_in_part2(part_, -1, &l1)},
        {"project: point null", 1105004, ZY_WELD__project_pt_normal_to_face(nullptr, NULL_TAG, nullptr, &flag)},
        {"project: face 0", 1105005, ZY_WELD__project_pt_normal_to_face(p, NULL_TAG, nullptr, &flag)},
        {"project: foot null", 1105006, ZY_WELD__project_pt_normal_to_face(p, w, nullptr, &flag)},
        {"project: no face", 3525002, ZY_WELD__project_pt_normal_to_face(p, lying_, p, &flag)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.code, r.got) << r.what;
    (void)t;
}

TEST_F(WeldTest, HelpersAnswerFromTheWelds) {
    const zy_tag_t s = spot("SPOT_WELD", true, "SPOT_WELD", 66);
    const zy_tag_t f = fillet(4);
    // Set types by name and back.
    ZY_WELD_types_t ty;
    ASSERT_EQ(0, ZY_WELD__ask_feat_set_type("FILLET", &ty));
    EXPECT_EQ(ZY_WELD_FILLET_TYPE, ty);
    char* text = nullptr;
    ASSERT_EQ(0, ZY_WELD__ask_feat_set_string(static_cast<ZY_WELD_types_t>(ZY_WELD_SPOT_TYPE | ZY_WELD_FILLET_TYPE),
                                              &text));
    EXPECT_STREQ("SPOT|FILLET", text);
    ZY_free(text);
    ASSERT_EQ(0, ZY_WELD__ask_feat_type_of_set(f, &ty));
    EXPECT_EQ(ZY_WELD_FILLET_TYPE, ty);
    int ft = -1;
    ASSERT_EQ(0, ZY_WELD__ask_feat_type_of_set2(s, &ft));
    EXPECT_EQ(66, ft);
    // Welds in the part: type 66 is accepted here.
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_WELD__ask_welds_in_part2(part_, 66, &l));
    EXPECT_EQ(std::vector<zy_tag_t>{s}, take_list(l));
    ASSERT_EQ(0, ZY_WELD__ask_welds_in_part(part_, ZY_WELD_ALL_TYPES, &l));
    EXPECT_EQ((std::vector<zy_tag_t>{s, f}), take_list(l));
    // Frozen tests by construction.
    uint8_t frozen = 9;
    ASSERT_EQ(0, ZY_WELD__is_non_assoc_frozen_spot(s, &frozen));
    EXPECT_EQ(1, frozen);
    ASSERT_EQ(0, ZY_WELD__is_non_assoc_frozen_seam(s, &frozen));
    EXPECT_EQ(0, frozen);
    // The fillet feature of a set by its type name.
    int n = -1;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_WELD__ask_feat_tag_from_fset(f, "FILLET_WELD", &n, &a));
    EXPECT_EQ(std::vector<zy_tag_t>{f}, take_array(a, n));
    ASSERT_EQ(0, ZY_WELD__ask_feat_tag_from_fset(f, "fillet_weld", &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, a);
    // Tape faces: each side's joined faces.
    zy_list_p_t l1 = nullptr, l2 = nullptr;
    ASSERT_EQ(0, ZY_WELD__get_tape_faces(f, &l1, &l2));
    EXPECT_EQ(std::vector<zy_tag_t>{face_at(lying_, 2, 10)}, take_list(l1));
    EXPECT_EQ(std::vector<zy_tag_t>{face_at(standing_, 0, 40)}, take_list(l2));
    // An attribute of a weld body read back by title.
    const zy_tag_t body = bodies(f)[0];
    ZY_ATTR_value_t real;
    real.type = 2;
    real.value.real = 2.5;
    ASSERT_EQ(0, ZY_ATTR_assign(body, "THROAT", real));
    int type = 0;
    ZY_ATTR_value_u_t v;
    ASSERT_EQ(0, ZY_WELD__read_attribute(body, "THROAT", &type, &v));
    EXPECT_EQ(2, type);
    EXPECT_DOUBLE_EQ(2.5, v.real);
    EXPECT_NE(0, ZY_WELD__read_attribute(body, "NONE", &type, &v));
    // The projection: on the face, and off it (still 0, the result false).
    const zy_tag_t top = face_at(lying_, 2, 10);
    const double inside[3] = {30, 20, 25}, outside[3] = {300, 20, 25};
    double foot[3];
    uint8_t on = 9;
    ASSERT_EQ(0, ZY_WELD__project_pt_normal_to_face(inside, top, foot, &on));
    EXPECT_EQ(1, on);
    EXPECT_NEAR(10.0, foot[2], 1e-9);
    EXPECT_NEAR(30.0, foot[0], 1e-9);
    ASSERT_EQ(0, ZY_WELD__project_pt_normal_to_face(outside, top, foot, &on));
    EXPECT_EQ(0, on);
}

}  // namespace zyt_weld_test

namespace zyt_weld_test {

// The expression flags are stored with the part and undone.
TEST_F(WeldTest, ExpressionFlagsAreKeptAndUndone) {
    const zy_tag_t w = spot();
    int n = 0;
    zy_tag_t* exps = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(w, &n, &exps));
    ASSERT_EQ(2, n);
    const zy_tag_t e = exps[0];
    ZY_free(exps);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "flags", &mark));
    ASSERT_EQ(0, ZY_WELD__set_exp_visibility(e, 0));
    ASSERT_EQ(0, ZY_WELD__set_persistent_lock_for_exp(e, 1));
    EXPECT_TRUE(EXP::checked(e).hidden);
    EXPECT_TRUE(EXP::checked(e).locked_persistent);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_FALSE(EXP::checked(e).hidden);
    EXPECT_FALSE(EXP::checked(e).locked_persistent);
    ASSERT_EQ(0, ZY_WELD__set_exp_visibility(e, 0));
    EXPECT_EQ(1050011, ZY_WELD__set_exp_visibility(lying_, 0));  // no expression
    EXPECT_EQ(1105004, ZY_WELD__set_persistent_lock_for_exp(NULL_TAG, 1));

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_WELD_locate_welds(part_, ZY_WELD_ALL_TYPES, &n, &a));
    ASSERT_EQ(1, n);
    const zy_tag_t again = a[0];
    ZY_free(a);
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(again, &n, &exps));
    ASSERT_EQ(2, n);
    EXPECT_TRUE(EXP::checked(exps[0]).hidden);
    EXPECT_FALSE(EXP::checked(exps[0]).locked_persistent);
    ZY_free(exps);
}

TEST_F(WeldTest, SewnSheetsAreTheBodiesOfEachSide) {
    const zy_tag_t f = fillet();
    zy_tag_t sheets[ZY_WELD_SEWN_SHEETS] = {7, 7};
    ASSERT_EQ(0, ZY_WELD__get_sewn_sheets(f, sheets));
    EXPECT_EQ(lying_, sheets[0]);
    EXPECT_EQ(standing_, sheets[1]);
    ASSERT_EQ(0, ZY_WELD__get_sewn_sheets(seam(), sheets));
    EXPECT_EQ(NULL_TAG, sheets[0]);
    EXPECT_EQ(NULL_TAG, sheets[1]);
    EXPECT_EQ(1105004, ZY_WELD__get_sewn_sheets(NULL_TAG, sheets));
    EXPECT_EQ(1105005, ZY_WELD__get_sewn_sheets(f, nullptr));
}

}  // namespace zyt_weld_test

namespace zyt_weld_test {

// The check orders of the guide, sweep and face helpers.
TEST_F(WeldTest, GuideHelperCheckOrders) {
    const zy_tag_t w = spot();
    zy_tag_t t = 7, *ta = nullptr;
    int i = 0, j = 0;
    string_list sl;
    ZY_MODL_init_string_list(&sl);
    zy_list_p_t l = nullptr;
    double p[3] = {0, 0, 0}, v[ZY_WELD_TANGENT_SIZE];
    ZY_WELD_grv_edg_edit_t rec = {0, 0, NULL_TAG, nullptr};
    WELD_sweep_t sw;
    const int sizes[1] = {1}, zero[1] = {0};
    const zy_tag_t objs[1] = {lying_};
    struct Row {
        const char* what;
        int code;
        int got;
    } rows[] = {
        {"parent point: out null first", 1105005, ZY_WELD__ask_parent_point(NULL_TAG, nullptr)},
        {"parent point: tag 0", 1105004, ZY_WELD__ask_parent_point(NULL_TAG, &t)},
        {"occurrence: feature 0", 1105004, ZY_WELD__ask_occ_tag_frm_lnk_feat(NULL_TAG, NULL_TAG, &t)},
        {"occurrence: out null", 1105006, ZY_WELD__ask_occ_tag_frm_lnk_feat(w, NULL_TAG, nullptr)},
        {"edit data: record null", 1105004, ZY_WELD__grv_edg_edit_get_data(nullptr, &sw, &l, &l, &l, &l, &t)},
        {"edit data: body null", 1105015, ZY_WELD__grv_edg_edit_get_data(&rec, &sw, &l, &l, &l, &l, nullptr)},
        {"sweep string: negative count", 1525304, ZY_WELD__assign_sweep_string(-1, 1, nullptr, nullptr, &sl)},
        {"sweep string: direction 0", 1525304, ZY_WELD__assign_sweep_string(1, 0, sizes, objs, &sl)},
        {"sweep string: size 0", 1525304, ZY_WELD__assign_sweep_string(1, 1, zero, objs, &sl)},
        {"sweep string: sizes null", 1105006, ZY_WELD__assign_sweep_string(1, 1, nullptr, objs, &sl)},
        {"sweep string: record null", 1105013, ZY_WELD__assign_sweep_string(0, 1, nullptr, nullptr, nullptr)},
        {"corresponding edge: out null", 1105006, ZY_WELD__ask_corr_edge(nullptr, front_top_edge(), nullptr)},
        {"corresponding edge: a face", 3525002, ZY_WELD__ask_corr_edge(nullptr, face_at(lying_, 2, 10), &l)},
        {"extrusion: sections null first", 1105006, ZY_WELD__ask_extrusion_along_guide(NULL_TAG, nullptr, nullptr)},
        {"extrusion: tag 0, guides null", 1105005, ZY_WELD__ask_extrusion_along_guide(NULL_TAG, nullptr, &sl)},
        {"extrusion: tag 0", 1105004, ZY_WELD__ask_extrusion_along_guide(NULL_TAG, &sl, &sl)},
        {"extrusion: no weld", 1525301, ZY_WELD__ask_extrusion_along_guide(lying_, &sl, &sl)},
        {"selected faces: body 0 first", 1105005, ZY_WELD__ask_sel_faces_from_feature(NULL_TAG, NULL_TAG, &i, &j, &ta)},
        {"selected faces: weld 0", 1105004, ZY_WELD__ask_sel_faces_from_feature(NULL_TAG, lying_, &i, &j, &ta)},
        {"selected faces: faces null", 1105013, ZY_WELD__ask_sel_faces_from_feature(w, lying_, &i, &j, nullptr)},
        {"tangent: curve 0", 1105004, ZY_WELD__cre_sm_dir_tangent_to_crv(NULL_TAG, nullptr, 0, nullptr, nullptr)},
        {"tangent: point null", 1105005, ZY_WELD__cre_sm_dir_tangent_to_crv(w, nullptr, 0, &t, v)},
        {"tangent: a face", 3525002, ZY_WELD__cre_sm_dir_tangent_to_crv(face_at(lying_, 2, 10), p, 0, &t, v)},
        {"face curve: outputs null", 1105007, ZY_WELD__get_curve_related_to_face(w, NULL_TAG, 0, nullptr, &i, &t)},
        {"face curve: no weld", 1525301, ZY_WELD__get_curve_related_to_face(lying_, lying_, 0, &t, &i, &t)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.code, r.got) << r.what;
    EXPECT_EQ(nullptr, rec.guides);
}

// What the guide, sweep and face helpers answer for the welds.
TEST_F(WeldTest, GuideHelpersAnswerFromTheWelds) {
    const zy_tag_t s = spot();
    const zy_tag_t f = fillet();
    const zy_tag_t edge = front_top_edge();
    const zy_tag_t top = face_at(lying_, 2, 10);
    // The edit data of the spot set.
    ZY_WELD_grv_edg_edit_t rec = {-1, 0, s, nullptr};
    WELD_sweep_t sw;
    zy_list_p_t g = nullptr, f1 = nullptr, f2 = nullptr, b = nullptr;
    zy_tag_t first = NULL_TAG;
    ASSERT_EQ(0, ZY_WELD__grv_edg_edit_get_data(&rec, &sw, &g, &f1, &f2, &b, &first));
    EXPECT_EQ(std::vector<zy_tag_t>{edge}, take_array(rec.guides, rec.count));
    EXPECT_EQ(std::vector<zy_tag_t>{edge}, take_list(g));
    EXPECT_EQ(std::vector<zy_tag_t>{top}, take_list(f1));
    EXPECT_TRUE(take_list(f2).empty());
    EXPECT_EQ(bodies(s), take_list(b));
    EXPECT_EQ(bodies(s)[0], first);
    EXPECT_EQ(1, sw.construction);
    EXPECT_EQ(6, sw.count);
    EXPECT_DOUBLE_EQ(20.0, sw.spacing);
    EXPECT_NEAR(100.0, sw.length, 1e-9);
    rec.weld = lying_;
    EXPECT_EQ(1525301, ZY_WELD__grv_edg_edit_get_data(&rec, &sw, &g, &f1, &f2, &b, &first));

    // Strings of objects, in order, with the direction.
    string_list sl;
    ZY_MODL_init_string_list(&sl);
    const int sizes[2] = {1, 2};
    const zy_tag_t objs[3] = {edge, top, lying_};
    ASSERT_EQ(0, ZY_WELD__assign_sweep_string(2, -1, sizes, objs, &sl));
    ASSERT_EQ(2, sl.count);
    EXPECT_EQ(2, sl.sizes[1]);
    EXPECT_EQ(-1, sl.directions[0]);
    EXPECT_EQ(lying_, sl.objects[2]);
    ZY_MODL_free_string_list(&sl);

    // The edge of a neighbouring plate that runs where the lying plate's does.
    const zy_tag_t front = body_of(block("len", "20", "10", 0, -20, 0));
    zy_list_p_t in = nullptr, out = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&in));
    ASSERT_EQ(0, ZY_MODL_put_list_item(in, front));
    ASSERT_EQ(0, ZY_MODL_put_list_item(in, lying_));
    ASSERT_EQ(0, ZY_WELD__ask_corr_edge(in, edge, &out));
    const std::vector<zy_tag_t> corr = take_list(out);
    ASSERT_EQ(1u, corr.size());
    EXPECT_EQ(front, TOPO_ask_body_of(corr[0]));
    expect_faces_kept(corr, boxes_of({edge}));  // the same box
    ZY_MODL_delete_list(&in);

    // The fillet as an extrusion: its root edges, and one string per side.
    string_list guides_sl, sections;
    ASSERT_EQ(0, ZY_WELD__ask_extrusion_along_guide(f, &guides_sl, &sections));
    EXPECT_EQ(1, guides_sl.count);
    EXPECT_EQ(guides(f).size(), static_cast<size_t>(guides_sl.sizes[0]));
    ASSERT_EQ(2, sections.count);
    EXPECT_EQ(face_at(standing_, 0, 40), sections.objects[1]);
    ZY_MODL_free_string_list(&guides_sl);
    ZY_MODL_free_string_list(&sections);

    // The fillet's faces on each plate.
    struct Row {
        zy_tag_t body;
        int sides;
        std::vector<zy_tag_t> faces;
    } rows[] = {{lying_, 1, {top}}, {standing_, 2, {face_at(standing_, 0, 40)}}, {front, 0, {}}};
    for (const Row& r : rows) {
        int sides = -1, n = -1;
        zy_tag_t* a = nullptr;
        ASSERT_EQ(0, ZY_WELD__ask_sel_faces_from_feature(f, r.body, &sides, &n, &a));
        EXPECT_EQ(r.sides, sides);
        EXPECT_EQ(r.faces, take_array(a, n));
    }

    // The guide of a joined face, its side and body; a face not joined.
    zy_tag_t c = 7, body = 7;
    int side = -1;
    ASSERT_EQ(0, ZY_WELD__get_curve_related_to_face(s, top, 0, &c, &side, &body));
    EXPECT_EQ(edge, c);
    EXPECT_EQ(1, side);
    EXPECT_EQ(lying_, body);
    ASSERT_EQ(0, ZY_WELD__get_curve_related_to_face(s, face_at(standing_, 0, 40), 0, &c, &side, &body));
    EXPECT_EQ(NULL_TAG, c);
    EXPECT_EQ(0, side);
    EXPECT_EQ(1525304, ZY_WELD__get_curve_related_to_face(s, top, 1, &c, &side, &body));

    // A smart direction along the edge; reversed on request; it follows
    // the edge and has no parent point, while a point extracted from a
    // point has that point.
    const double at[3] = {30, 0, 10};
    zy_tag_t dir = NULL_TAG;
    double v[ZY_WELD_TANGENT_SIZE];
    ASSERT_EQ(0, ZY_WELD__cre_sm_dir_tangent_to_crv(edge, at, 0, &dir, v));
    EXPECT_NEAR(1.0, std::fabs(v[0]), 1e-9);
    double reversed[ZY_WELD_TANGENT_SIZE];
    zy_tag_t back = NULL_TAG;
    ASSERT_EQ(0, ZY_WELD__cre_sm_dir_tangent_to_crv(edge, at, 1, &back, reversed));
    EXPECT_NEAR(-v[0], reversed[0], 1e-9);
    double o[3], now[3];
    ASSERT_TRUE(SO_ask_direction(dir, o, now));
    EXPECT_NEAR(v[0], now[0], 1e-12);
    zy_tag_t parent = 7;
    ASSERT_EQ(0, ZY_WELD__ask_parent_point(dir, &parent));
    EXPECT_EQ(NULL_TAG, parent);
    ASSERT_EQ(0, ZY_WELD__ask_parent_point(s, &parent));
    EXPECT_EQ(NULL_TAG, parent);
    zy_tag_t pt = NULL_TAG, extracted = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &pt));
    ASSERT_EQ(0, ZY_SO_create_point_extract(part_, ZY_SO_update_within_modeling, pt, NULL_TAG, &extracted));
    ASSERT_EQ(0, ZY_WELD__ask_parent_point(extracted, &parent));
    EXPECT_EQ(pt, parent);
}

// A weld joining a face of a linked sheet reports the linked face's source
// through the face; the link has no occurrence to report.
TEST_F(WeldTest, WeldOnALinkedFaceReportsItsSource) {
    const zy_tag_t top = face_at(lying_, 2, 10);
    zy_tag_t link = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_face(top, NULL_TAG, part_, false, &link));
    const zy_tag_t sheet = body_of(link);
    const zy_tag_t linked = faces(sheet).at(0);
    HOST_TEST_weld_s spec;
    spec.kind = "SPOT_WELD";
    spec.set_type = ZY_WELD_SPOT_TYPE;
    spec.guides = {front_top_edge()};
    spec.faces1 = {linked};
    spec.size = "5";
    spec.spacing = "20";
    const zy_tag_t w = HOST_TEST_create_weld(spec);
    ASSERT_NE(NULL_TAG, w);
    zy_list_p_t l1 = nullptr, l2 = nullptr;
    ASSERT_EQ(0, ZY_WELD__get_tape_faces(w, &l1, &l2));
    const std::vector<zy_tag_t> joined = take_list(l1);
    take_list(l2);
    ASSERT_EQ(std::vector<zy_tag_t>{linked}, joined);
    zy_tag_t parent = NULL_TAG;
    ASSERT_EQ(0, ZY_WELD_ask_linked_face_parent(joined[0], &parent));
    EXPECT_EQ(top, parent);
    EXPECT_EQ(1105004, ZY_WELD_ask_linked_face_parent(top, &parent)) << "a face of no link";
    EXPECT_EQ(NULL_TAG, parent);
    ZY_WELD_conn_parts_info_t info;
    ASSERT_EQ(0, ZY_WELD_ask_connected_parts(w, &info));
    EXPECT_EQ(sheet, info.bodies[0]);
    zy_tag_t occ = 7;
    EXPECT_EQ(1105004, ZY_WELD__ask_occ_tag_frm_lnk_feat(link, NULL_TAG, &occ));
    EXPECT_EQ(NULL_TAG, occ);
}

}  // namespace zyt_weld_test
