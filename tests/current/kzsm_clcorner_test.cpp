// The newer sheet-metal closed corner through the interface: two flanges
// off adjacent edges of a tab, their legs extended until they meet (the
// volume they add is known exactly), its record's round trip, removed
// edges, codes, marks, undo and a reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/sbsm/sbsm_contour.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_kzsm.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_sket.h"

namespace zyt_kzsm_clcorner_test {

namespace {

// Thickness, inner radius and leg length of both flanges.
constexpr double kT = 2, kR = 2, kL = 30;

long clcorner_live_blocks() {
    long blocks = 0;
    long long bytes = 0;
    SM_ask_usage(&blocks, &bytes);
    return blocks;
}

bool clcorner_has_mark(const char* name) {
    for (const UNDO_mark_info_s& m : UNDO_ask_marks())
        if (m.name == name) return true;
    return false;
}

class KzsmClcornerTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        char name[31] = "CORNER";
        zy_tag_t s = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_initialize_sketch(name, &s));
        const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
        const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
        const int reference[2] = {1, 1};
        ASSERT_EQ(0, ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &s));
        const double p[4][3] = {{0, 0, 0}, {100, 0, 0}, {100, 80, 0}, {0, 80, 0}};
        std::vector<zy_tag_t> lines;
        for (int i = 0; i < 4; ++i) {
            ZY_CURVE_line_t l;
            std::memcpy(l.start_point, p[i], sizeof l.start_point);
            std::memcpy(l.end_point, p[(i + 1) % 4], sizeof l.end_point);
            zy_tag_t t = NULL_TAG;
            ASSERT_EQ(0, ZY_CURVE_create_line(&l, &t));
            lines.push_back(t);
        }
        ASSERT_EQ(0, ZY_SKET_add_objects(s, 4, lines.data()));
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
        ZY_KZSM_tab_data_t d;
        ASSERT_EQ(0, ZY_KZSM_init_tab_data(&d));
        d.object = s;
        std::snprintf(d.length, sizeof d.length, "2");
        zy_tag_t* made = nullptr;
        ASSERT_EQ(0, ZY_KZSM_create_tab(&d, &made));
        tab_ = made[0];
        ZY_free(made);
        body_ = body_of(tab_);
        bottom_ = {edge_between({0, 0, 0}, {100, 0, 0}), edge_between({0, 0, 0}, {0, 80, 0}),
                   edge_between({0, 80, 0}, {100, 80, 0})};
        flange_x_ = flange(edge_between({100, 0, kT}, {100, 80, kT}));
        flange_y_ = flange(edge_between({0, 80, kT}, {100, 80, kT}));
        UNDO_QV_delete_all_marks();
    }
    // The straight edge of the body between the two points (either way).
    zy_tag_t edge_between(const std::vector<double>& a, const std::vector<double>& b) {
        for (zy_tag_t e : edges(body_)) {
            double p[3], q[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, p, q, &n) != 0 || n != 2) continue;
            auto at = [](const double* x, const std::vector<double>& y) {
                return std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]) < 1e-6;
            };
            if ((at(p, a) && at(q, b)) || (at(p, b) && at(q, a))) return e;
        }
        ADD_FAILURE() << "no edge between the points";
        return NULL_TAG;
    }
    zy_tag_t flange(zy_tag_t edge) {
        ZY_KZSM_flange_data_t d;
        ZY_KZSM_flange_sketch_data_t s;
        EXPECT_EQ(0, ZY_KZSM_init_flange_data(&d));
        EXPECT_EQ(0, ZY_KZSM_init_flange_sketch_data(&s));
        d.edge = edge;
        d.length_1 = const_cast<char*>("2");
        s.type = 1;
        s.exp_1 = const_cast<char*>("30");
        s.exp_2 = const_cast<char*>("90");
        zy_tag_t* made = nullptr;
        EXPECT_EQ(0, ZY_KZSM_create_flange(&d, &s, &made));
        const zy_tag_t f = made ? made[0] : NULL_TAG;
        ZY_free(made);
        return f;
    }
    int create_corner(const std::vector<zy_tag_t>& edges, zy_tag_t* feature, zy_tag_t a = NULL_TAG,
                      zy_tag_t b = NULL_TAG) {
        ZY_KZSM_closed_corner_data_t d;
        EXPECT_EQ(0, ZY_KZSM_init_closed_corner_data(&d));
        d.object_1 = a ? a : flange_x_;
        d.object_2 = b ? b : flange_y_;
        d.edge_count = int(edges.size());
        d.edges = const_cast<zy_tag_t*>(edges.data());
        d.option_1 = 7;
        d.exp_1 = const_cast<char*>("1.5");
        d.exp_2 = const_cast<char*>("2.5");
        d.exp_3 = const_cast<char*>("3.5");
        zy_tag_t* made = nullptr;
        const int rc = ZY_KZSM_create_closed_corner(&d, &made);
        *feature = made ? made[0] : NULL_TAG;
        ZY_free(made);
        return rc;
    }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    // The legs' extensions: each t x (R + t) x L, overlapping in t x t x L.
    static double added() { return 2 * kT * (kR + kT) * kL - kT * kT * kL; }

    zy_tag_t tab_ = NULL_TAG, body_ = NULL_TAG, flange_x_ = NULL_TAG, flange_y_ = NULL_TAG;
    std::vector<zy_tag_t> bottom_;
};

}  // namespace

TEST_F(KzsmClcornerTest, LegsMeetAndTheRecordComesBack) {
    const long blocks = clcorner_live_blocks();
    const double before = volume();
    const size_t faces_before = faces(body_).size();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_corner(bottom_, &f));
    EXPECT_FALSE(clcorner_has_mark("Create clcorner"));  // deleted after a success
    EXPECT_NEAR(before + added(), volume(), 1e-6 * before);
    EXPECT_NE(faces_before, faces(body_).size());

    ZY_KZSM_closed_corner_data_t a;
    std::memset(&a, 0x5a, sizeof a);
    ASSERT_EQ(0, ZY_KZSM_ask_closed_corner(f, &a));
    EXPECT_EQ(NULL_TAG, a.object_1);  // not filled by ask
    ASSERT_EQ(3, a.edge_count);
    EXPECT_EQ(bottom_, std::vector<zy_tag_t>(a.edges, a.edges + 3));
    EXPECT_EQ(7, a.option_1);
    EXPECT_EQ(105, a.option_2);
    EXPECT_STREQ("1.5", a.exp_1);
    EXPECT_STREQ("2.5", a.exp_2);
    EXPECT_STREQ("3.5", a.exp_3);
    EXPECT_EQ(0, ZY_KZSM_free_closed_corner_data(&a));
    EXPECT_EQ(blocks, clcorner_live_blocks());

    // Longer flanges: the corner follows at the update.
    ZY_KZSM_flange_data_t fd;
    ZY_KZSM_flange_sketch_data_t fs;
    const double closed = volume();
    for (zy_tag_t fl : {flange_x_, flange_y_}) {
        ASSERT_EQ(0, ZY_KZSM_ask_flange(fl, &fd, &fs));
        char* asked = fs.exp_1;
        fs.exp_1 = const_cast<char*>("40");
        ASSERT_EQ(0, ZY_KZSM_edit_flange(fl, &fd, &fs));
        fs.exp_1 = asked;
        ZY_KZSM_free_flange_data(&fd);
        ZY_KZSM_free_flange_sketch_data(&fs);
    }
    ASSERT_EQ(0, ZY_MODL_update());
    const double leg_growth = 2 * 10 * kT * (80 + 100) - 0;  // neither leg's length along its edge changes
    EXPECT_NEAR(closed + leg_growth / 2 + (2 * kT * (kR + kT) - kT * kT) * 10, volume(), 1e-6 * closed);
    UNDO_QV_delete_all_marks();
}

TEST_F(KzsmClcornerTest, EditPassesTheEdgesTheRecordDropped) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_corner(bottom_, &f));
    struct Row {
        const char* what;
        std::vector<zy_tag_t> listed;
        std::vector<zy_tag_t> removed;
    } rows[] = {
        {"all listed", bottom_, {}},
        {"only e2", {bottom_[1]}, {bottom_[0], bottom_[2]}},
        {"none", {}, {bottom_[1]}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ZY_KZSM_closed_corner_data_t d;
        ASSERT_EQ(0, ZY_KZSM_init_closed_corner_data(&d));
        d.object_1 = flange_x_;
        d.object_2 = flange_y_;
        d.edge_count = int(r.listed.size());
        d.edges = const_cast<zy_tag_t*>(r.listed.data());
        ASSERT_EQ(0, ZY_KZSM_edit_closed_corner(f, &d));
        EXPECT_FALSE(clcorner_has_mark("Edit clcorner"));
        EXPECT_EQ(r.removed, SBSM_CLCORNER_ask_removed(f));
        ASSERT_EQ(0, ZY_MODL_update());
        ZY_KZSM_closed_corner_data_t a;
        ASSERT_EQ(0, ZY_KZSM_ask_closed_corner(f, &a));
        EXPECT_EQ(r.listed, std::vector<zy_tag_t>(a.edges, a.edges + a.edge_count));
        EXPECT_STREQ("0.0", a.exp_2);
        ZY_KZSM_free_closed_corner_data(&a);
    }
    UNDO_QV_delete_all_marks();
}

TEST_F(KzsmClcornerTest, CodesAndMarks) {
    // The qualified corner edge: the host's codes as they
    // are; the edge nearest the gap between the legs' ends.
    zy_tag_t edge = NULL_TAG;
    EXPECT_EQ(0, ZY_KZSM_get_qualified_corner_edge(flange_x_, flange_y_, 1, &edge));
    EXPECT_NE(NULL_TAG, edge);
    const std::vector<zy_tag_t> all = edges(body_);
    EXPECT_NE(all.end(), std::find(all.begin(), all.end(), edge));
    EXPECT_EQ(875179, ZY_KZSM_get_qualified_corner_edge(flange_x_, flange_y_, 0, nullptr));
    EXPECT_EQ(875253, ZY_KZSM_get_qualified_corner_edge(NULL_TAG, flange_y_, 0, &edge));
    EXPECT_EQ(875001, ZY_KZSM_get_qualified_corner_edge(tab_, flange_y_, 0, &edge));
    zy_tag_t f = NULL_TAG;
    // Not a pair of flanges: refused, the mark stays.
    EXPECT_EQ(875001, create_corner({}, &f, tab_, flange_y_));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_TRUE(clcorner_has_mark("Create clcorner"));
    UNDO_QV_delete_all_marks();
    EXPECT_EQ(875253, create_corner({}, &f, body_, flange_y_));
    ASSERT_EQ(0, create_corner({}, &f));
    ZY_KZSM_closed_corner_data_t d;
    ASSERT_EQ(0, ZY_KZSM_init_closed_corner_data(&d));
    EXPECT_EQ(875179, ZY_KZSM_init_closed_corner_data(nullptr));
    EXPECT_EQ(875179, ZY_KZSM_free_closed_corner_data(nullptr));
    EXPECT_EQ(0, ZY_KZSM_free_closed_corner_data(&d));  // init's constants are left alone
    EXPECT_EQ(875179, ZY_KZSM_create_closed_corner(&d, nullptr));
    EXPECT_EQ(875123, ZY_KZSM_ask_closed_corner(NULL_TAG, &d));
    EXPECT_EQ(875179, ZY_KZSM_ask_closed_corner(f, nullptr));
    EXPECT_EQ(1, ZY_KZSM_ask_closed_corner(flange_x_, &d));
    EXPECT_EQ(1, ZY_KZSM_edit_closed_corner(tab_, &d));
    EXPECT_EQ(875253, ZY_KZSM_edit_closed_corner(body_, &d));
    ZY_KZSM_flange_data_t fd;
    ZY_KZSM_flange_sketch_data_t fs;
    EXPECT_EQ(1, ZY_KZSM_ask_flange(f, &fd, &fs));
    // An edit the host refuses (a pair of another body): rolled back, the
    // mark gone.
    UNDO_QV_delete_all_marks();
    d.object_1 = flange_x_;
    d.object_2 = tab_;
    EXPECT_EQ(875001, ZY_KZSM_edit_closed_corner(f, &d));
    EXPECT_FALSE(clcorner_has_mark("Edit clcorner"));

    UNDO_QV_delete_all_marks();
}

TEST_F(KzsmClcornerTest, UndoAndReopen) {
    const double before = volume();
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before the corner", &error);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_corner(bottom_, &f));
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(before, volume(), 1e-9 * before);
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(f));

    ASSERT_EQ(0, create_corner(bottom_, &f));
    const double closed = volume();
    UNDO_QV_delete_all_marks();
    const long builds = FEAT_ask_build_count();
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(builds, FEAT_ask_build_count());
    zy_tag_t corner = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (SBSM_ask_family(r) == sbsm_closed_corner) corner = CM_ask_eid_of_object(r);
    ASSERT_NE(NULL_TAG, corner);
    EXPECT_NEAR(closed, KN::volume(FEAT_ask_body_shape(body_of(corner))), 1e-9 * closed);
    ZY_KZSM_closed_corner_data_t a;
    ASSERT_EQ(0, ZY_KZSM_ask_closed_corner(corner, &a));
    EXPECT_EQ(3, a.edge_count);
    EXPECT_STREQ("3.5", a.exp_3);
    ZY_KZSM_free_closed_corner_data(&a);
}

namespace {

// A face of the corner as held before a change: its tag, its persistent
// name, its type and outward direction.
struct HeldFace {
    zy_tag_t face;
    std::string name;
    int type;
    double dir[3];
};

HeldFace hold_face(zy_tag_t face) {
    HeldFace h{face, TOPO_ask_name(face), 0, {0, 0, 0}};
    double point[3], box[6], radius = 0, rad_data = 0;
    int sense = 0;
    EXPECT_EQ(0, ZY_MODL_ask_face_data(face, &h.type, point, h.dir, box, &radius, &rad_data, &sense));
    for (double& d : h.dir) d *= sense;
    return h;
}

std::vector<HeldFace> hold_corner_faces(zy_tag_t corner) {
    zy_list_p_t l = nullptr;
    EXPECT_EQ(0, ZY_MODL_ask_feat_faces(corner, &l));
    std::vector<HeldFace> held;
    for (zy_tag_t face : take_list(l)) held.push_back(hold_face(face));
    return held;
}

// Every held face answers the same face by the same name, found again by
// that name in the body.
void expect_held_faces_kept(zy_tag_t body, const std::vector<HeldFace>& held) {
    for (const HeldFace& h : held) {
        SCOPED_TRACE(h.name);
        EXPECT_EQ(h.name, TOPO_ask_name(h.face));
        EXPECT_EQ(h.face, TOPO_ask_face_of_name(body, h.name));
        const HeldFace now = hold_face(h.face);
        EXPECT_EQ(h.type, now.type);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(h.dir[k], now.dir[k], 1e-9);
    }
}

std::vector<std::string> sorted_names(const std::vector<HeldFace>& held) {
    std::vector<std::string> names;
    for (const HeldFace& h : held) names.push_back(h.name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The faces of the corner are named by the leg faces they were swept from,
// so an edit of the flanges before it replays them under the same names:
// each held face tag answers the same face by the same name, a blend of an
// edge between two of them (a reference by their names) still builds, and
// the names come back after save and reopen.
TEST_F(KzsmClcornerTest, ItsFacesKeepTheirNamesWhenTheFlangesBeforeItAreEdited) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_corner(bottom_, &f));
    const std::vector<HeldFace> held = hold_corner_faces(f);
    const std::vector<std::string> names = sorted_names(held);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.end(), std::adjacent_find(names.begin(), names.end()));
    // The first leg's far end by its role (the second's lies inside the
    // first's extension).
    EXPECT_EQ(1, std::count_if(names.begin(), names.end(), [](const std::string& n) {
                  return n.find(":corner a cap") != std::string::npos;
              }));
    // A blend of an edge between the cap and another face of the corner.
    auto of_corner = [&](zy_tag_t face) {
        return std::any_of(held.begin(), held.end(), [&](const HeldFace& h) { return h.face == face; });
    };
    zy_tag_t between = NULL_TAG;
    zy_list_p_t l = nullptr;
    for (zy_tag_t e : edges(body_)) {
        ASSERT_EQ(0, ZY_MODL_ask_edge_faces(e, &l));
        const std::vector<zy_tag_t> two = take_list(l);
        if (two.size() == 2 && of_corner(two[0]) && of_corner(two[1]) &&
            (TOPO_ask_name(two[0]).find(" cap") != std::string::npos ||
             TOPO_ask_name(two[1]).find(" cap") != std::string::npos))
            between = e;
    }
    ASSERT_NE(NULL_TAG, between);
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ZY_MODL_put_list_item(l, between);
    int options[3] = {0, 0, 0};
    zy_tag_t blend = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_blend(const_cast<char*>("0.5"), l, options, 0.01, &blend));
    ZY_MODL_delete_list(&l);

    // Both flanges made longer (the legs' ends stay level, so every face
    // of the corner stays).
    for (zy_tag_t fl : {flange_x_, flange_y_}) {
        ZY_KZSM_flange_data_t fd;
        ZY_KZSM_flange_sketch_data_t fs;
        ASSERT_EQ(0, ZY_KZSM_ask_flange(fl, &fd, &fs));
        char* asked = fs.exp_1;
        fs.exp_1 = const_cast<char*>("40");
        ASSERT_EQ(0, ZY_KZSM_edit_flange(fl, &fd, &fs));
        fs.exp_1 = asked;
        ZY_KZSM_free_flange_data(&fd);
        ZY_KZSM_free_flange_sketch_data(&fs);
    }
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_TRUE(FEAT_ask_update_failures(part_).empty());
    expect_held_faces_kept(body_, held);
    bool blend_built = false;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (CM_ask_eid_of_object(r) == blend) blend_built = r->status == TRX::feature_built;
    EXPECT_TRUE(blend_built);

    UNDO_QV_delete_all_marks();
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<std::string> again;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (SBSM_ask_family(r) == sbsm_closed_corner)
            for (tag_t face : TOPO_ask_feature_faces(CM_ask_eid_of_object(r))) again.push_back(TOPO_ask_name(face));
    std::sort(again.begin(), again.end());
    // The blend trimmed two of them, which keep their names; its round is
    // its own.
    EXPECT_EQ(names, again);
}

// A notch in the first leg's top, before the corner, lengthened until it
// cuts into the leg's end: the end face the corner extends gains two
// edges, so its extension two walls; the walls swept from its other edges
// and its cap keep their names.
TEST_F(KzsmClcornerTest, ItsFacesKeepTheirNamesWhenTheLegsEndGainsEdges) {
    // The leg stands at x 102..104 up to z 34 and ends at y 80; the notch
    // takes its outer half's top from y 60 on.
    block("3", "nl=5", "5", 103, 60, 30, ZY_SIGN_SUBTRACT, body_);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_corner(bottom_, &f));
    const std::vector<HeldFace> held = hold_corner_faces(f);
    ASSERT_FALSE(held.empty());
    ASSERT_EQ(0, ZY_MODL_edit_exp("nl=22"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_TRUE(FEAT_ask_update_failures(part_).empty());
    expect_held_faces_kept(body_, held);
    // The two new walls of the first leg's extension.
    const std::vector<std::string> before = sorted_names(held);
    int new_walls = 0;
    for (const std::string& n : sorted_names(hold_corner_faces(f)))
        new_walls += !std::binary_search(before.begin(), before.end(), n) && n.find(":corner a side(") != std::string::npos;
    EXPECT_EQ(2, new_walls);
    UNDO_QV_delete_all_marks();
}

// No frame: it answers before the interface is initialised, with the
// host's code (not 1105000).
TEST(KzsmClcornerNoFrame, AnswersBeforeInitialisation) {
    ASSERT_FALSE(ZY_is_initialized());
    zy_tag_t edge = 7;
    EXPECT_EQ(875253, ZY_KZSM_get_qualified_corner_edge(NULL_TAG, NULL_TAG, 0, &edge));
    EXPECT_EQ(NULL_TAG, edge);
    EXPECT_EQ(875179, ZY_KZSM_get_qualified_corner_edge(NULL_TAG, NULL_TAG, 0, nullptr));
}

}  // namespace zyt_kzsm_clcorner_test
