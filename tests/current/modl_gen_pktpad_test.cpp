// General pockets and pads: volumes against the analytic ones (straight,
// tapered, per-curve tapers, two outlines), a pad adds what a pocket takes;
// the records read back (members and collectors) and released; faces keep
// their names across an edit; the record checks as a table; save and
// reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/plane_object.h"
#include "host/law/law.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_law.h"
#include "zy_obj.h"

namespace zyt_modl_gen_pktpad_test {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kPlate = FormPlateTest::kPlate;
// A pocket of an a x b rectangle, depth h, walls tapered by theta degrees
// (narrowing towards the floor): the area at depth z is
// (a - 2 z tan) (b - 2 z tan), integrated over the depth.
double tapered(double a, double b, double h, double theta) {
    const double t = std::tan(theta * kPi / 180);
    return h * a * b - (a + b) * h * h * t + 4.0 / 3.0 * h * h * h * t * t;
}
}  // namespace

class GenPktpadTest : public FormPlateTest {
protected:
    zy_tag_t top() {
        for (zy_tag_t f : faces(body_)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) == 0 && type == 22 &&
                std::fabs(box[2] - 20) < 1e-9 && std::fabs(box[5] - 20) < 1e-9)
                return f;
        }
        return NULL_TAG;
    }
    // The lines of an a x b rectangle centred on (cx, cy) at height z.
    std::vector<zy_tag_t> rectangle(double a, double b, double cx = 50, double cy = 30, double z = 20) {
        const double x0 = cx - a / 2, x1 = cx + a / 2, y0 = cy - b / 2, y1 = cy + b / 2;
        const double p[4][3] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
        std::vector<zy_tag_t> out;
        for (int i = 0; i < 4; ++i) {
            ZY_CURVE_line_t l;
            std::memcpy(l.start_point, p[i], sizeof l.start_point);
            std::memcpy(l.end_point, p[(i + 1) % 4], sizeof l.end_point);
            zy_tag_t t = NULL_TAG;
            EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
            out.push_back(t);
        }
        return out;
    }
    // Records of a one-outline feature on the top face, floor at `depth`
    // below it (the first set again), side law a value text.
    struct Records {
        zy_tag_t face = NULL_TAG;
        std::vector<zy_tag_t> curves;
        ZY_MODL_pktpad_faces_t first{};
        ZY_MODL_pktpad_floor_t floor{};
        ZY_MODL_pktpad_profile_t profile{};
        ZY_MODL_pktpad_outline_t outline{};
        ZY_MODL_parm side{}, law1{}, law2{};
    };
    void fill(Records* r, zy_tag_t face, const std::vector<zy_tag_t>& curves, const char* depth, const char* taper) {
        r->face = face;
        r->curves = curves;
        r->first.num_faces = 1;
        r->first.faces = &r->face;
        r->first.type = 0;
        r->floor.faces = &r->first;
        std::strcpy(r->floor.value, depth);
        r->profile.num_curves = static_cast<int>(r->curves.size());
        r->profile.curves = r->curves.data();
        r->outline.type = 0;
        r->outline.defined_by.one.outline = &r->profile;
        r->outline.defined_by.one.laws = &r->side;
        r->side.kind = 0;
        std::strcpy(r->side.defined_by.value, taper);
        std::strcpy(r->law1.defined_by.value, "0");
        std::strcpy(r->law2.defined_by.value, "0");
    }
    int create(Records& r, bool pad, zy_tag_t* f) {
        return pad ? ZY_MODL_create_general_pad(&r.first, &r.floor, &r.outline, &r.law1, &r.law2, f)
                   : ZY_MODL_create_general_pocket(&r.first, &r.floor, &r.outline, &r.law1, &r.law2, f);
    }
    // A datum plane z = at.
    zy_tag_t z_plane(double at) {
        const double origin[3] = {0, 0, at}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tag_t feature = NULL_TAG, plane = NULL_TAG;
        EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
        return plane;
    }
    int drop(zy_tag_t feature) {
        int error = 0;
        ui_delete_feature({feature}, &error);
        return error;
    }
    static long live_blocks() {
        long blocks = 0;
        long long bytes = 0;
        SM_ask_usage(&blocks, &bytes);
        return blocks;
    }
    std::vector<std::string> labels(zy_tag_t feature) {
        std::vector<std::string> out;
        for (zy_tag_t f : TOPO_ask_feature_faces(feature)) {
            const std::string n = TOPO_ask_name(f);
            out.push_back(n.substr(n.find(':') + 1));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

// --- Volumes ----------------------------------------------------------------------------

TEST_F(GenPktpadTest, VolumesOfStraightAndTaperedPocketsAndPads) {
    struct Row {
        const char* what;
        bool pad;
        const char* depth;
        const char* taper;
        double change;
    } rows[] = {
        {"straight pocket", false, "5", "0", -40 * 30 * 5.0},
        {"tapered pocket", false, "8", "5", -tapered(40, 30, 8, 5)},
        {"pocket widening", false, "8", "-5", -tapered(40, 30, 8, -5)},
        {"straight pad", true, "5", "0", 40 * 30 * 5.0},
        {"tapered pad", true, "8", "5", tapered(40, 30, 8, 5)},
        {"pad widening", true, "8", "-5", tapered(40, 30, 8, -5)},
    };
    for (const Row& row : rows) {
        const double before = volume(body_);
        Records r;
        fill(&r, top(), rectangle(40, 30), row.depth, row.taper);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, create(r, row.pad, &f)) << row.what;
        EXPECT_NEAR(before + row.change, volume(body_), 1e-6 * kPlate) << row.what;
        // Walls by the outline curve that made them, and the floor (top).
        const std::vector<std::string> want = {row.pad ? "top" : "floor", "wall 1", "wall 2", "wall 3", "wall 4"};
        EXPECT_EQ(want, labels(f)) << row.what;
        ASSERT_EQ(0, drop(f)) << row.what;
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate) << row.what;
    }
}

// A floor on a datum plane, the depth measured from it; tapers per curve
// (all the same: the same volume as one taper); two outlines ruled.
TEST_F(GenPktpadTest, FloorPlanesPerCurveLawsAndTwoOutlines) {
    Records r;
    fill(&r, top(), rectangle(40, 30), "2", "5");
    double o[3] = {0, 0, 10}, z[3] = {0, 0, 1};
    zy_tag_t plane = z_plane(o[2]);
    (void)z;
    ZY_MODL_pktpad_faces_t second{1, &plane, 0};
    r.floor.faces = &second;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create(r, false, &f));
    // The floor 2 beyond the plane at z = 10: 12 deep.
    EXPECT_NEAR(kPlate - tapered(40, 30, 12, 5), volume(body_), 1e-6 * kPlate);
    ASSERT_EQ(0, drop(f));
    ASSERT_EQ(0, ZY_MODL_update());

    // A plane object as the floor; moving the plane moves the floor at the
    // next update.
    const double at12[3] = {0, 0, 12}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t object = ES_create_plane(at12, rows);
    ZY_MODL_pktpad_faces_t third{1, &object, 0};
    r.floor.faces = &third;
    ASSERT_EQ(0, create(r, false, &f));
    EXPECT_NEAR(kPlate - tapered(40, 30, 10, 5), volume(body_), 1e-6 * kPlate);
    const double at15[6] = {0, 0, 15, 0, 0, 1};
    es4620(object, at15);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - tapered(40, 30, 7, 5), volume(body_), 1e-6 * kPlate);
    ASSERT_EQ(0, drop(f));
    ASSERT_EQ(0, ZY_MODL_update());

    // One law per curve: a constant 5 along each, given as spine laws.
    Records q;
    fill(&q, top(), rectangle(40, 30), "8", "0");
    ZY_MODL_law law{};
    law.type = 0;
    std::strcpy(law.defined_by.values.start_value, "5");
    std::vector<ZY_MODL_spine_law> spines(4);
    std::vector<ZY_MODL_parm> laws(4);
    int one = 1, dir = 1;
    for (int i = 0; i < 4; ++i) {
        spines[i].spine = {1, &one, &dir, &q.curves[size_t(i)]};
        spines[i].law = law;
        laws[i].kind = 1;
        laws[i].defined_by.spine_law = &spines[i];
    }
    q.outline.defined_by.one.laws = laws.data();
    q.outline.defined_by.one.law_mode = 2;
    ASSERT_EQ(0, create(q, false, &f));
    EXPECT_NEAR(kPlate - tapered(40, 30, 8, 5), volume(body_), 1e-6 * kPlate);
    ASSERT_EQ(0, drop(f));
    ASSERT_EQ(0, ZY_MODL_update());
    // Different tapers on the two long sides: ruled walls to the floor
    // outline; the cross-section narrows in y only, (30 - 2 z tan) by 40.
    std::strcpy(spines[1].law.defined_by.values.start_value, "0");
    std::strcpy(spines[3].law.defined_by.values.start_value, "0");
    ASSERT_EQ(0, create(q, false, &f));
    const double t = std::tan(5 * kPi / 180);
    EXPECT_NEAR(kPlate - (40 * 30 * 8 - 40 * t * 64), volume(body_), 1e-6 * kPlate);
    ASSERT_EQ(0, drop(f));
    ASSERT_EQ(0, ZY_MODL_update());

    // Two outlines: a 40 x 30 top ruled to a 20 x 10 floor 10 down.
    Records w;
    fill(&w, top(), rectangle(40, 30), "0", "0");
    std::vector<zy_tag_t> bottom = rectangle(20, 10, 50, 30, 10);
    ZY_MODL_pktpad_profile_t p2{4, bottom.data(), 0, nullptr};
    w.outline.type = 1;
    w.outline.defined_by.two.outline1 = &w.profile;
    w.outline.defined_by.two.outline2 = &p2;
    ASSERT_EQ(0, create(w, false, &f));
    // A frustum of a pyramid: h/3 (A1 + A2 + sqrt(A1 A2)) holds for
    // similar ends only; these are not similar: the prismatoid rule.
    const double mid = 30 * 20;
    EXPECT_NEAR(kPlate - 10.0 / 6 * (1200 + 4 * mid + 200), volume(body_), 1e-6 * kPlate);
}

// --- Records ----------------------------------------------------------------------------

TEST_F(GenPktpadTest, RecordsReadBackAndRelease) {
    const long blocks = live_blocks();
    Records r;
    fill(&r, top(), rectangle(40, 30), "pk_depth=6", "3");
    zy_tag_t collector = ZY_MODL__curve_collector_from_tags(4, r.curves.data());
    ASSERT_NE(NULL_TAG, collector);
    r.profile.num_curves = 1;
    r.profile.curves = &collector;
    std::strcpy(r.law1.defined_by.value, "1");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create(r, false, &f));
    const double v = volume(body_);
    EXPECT_GT(v, kPlate - tapered(40, 30, 6, 3) + 1);  // the floor's rounds leave material
    for (bool collectors : {true, false}) {
        ZY_MODL_pktpad_faces_t first;
        ZY_MODL_pktpad_floor_t floor;
        ZY_MODL_pktpad_outline_t outline;
        ZY_MODL_parm l1, l2;
        ASSERT_EQ(0, (collectors ? ZY_MODL_ask_general_pocket1 : ZY_MODL_ask_general_pocket)(f, &first, &floor, &outline,
                                                                                              &l1, &l2));
        EXPECT_EQ(floor.faces, &first);
        EXPECT_STREQ("pk_depth=6", floor.value);
        EXPECT_EQ(0, outline.type);
        EXPECT_EQ(0, outline.defined_by.one.which);
        EXPECT_EQ(0, outline.defined_by.one.law_mode);
        const ZY_MODL_pktpad_profile_t* p = outline.defined_by.one.outline;
        if (collectors) {
            ASSERT_EQ(1, p->num_curves);
            EXPECT_EQ(collector, p->curves[0]);
        } else {
            EXPECT_EQ(r.curves, std::vector<zy_tag_t>(p->curves, p->curves + p->num_curves));
        }
        EXPECT_EQ(0, l1.kind);
        EXPECT_NE(nullptr, std::strstr(l1.defined_by.value, "=1"));
        // Read back and given again: the same feature.
        ASSERT_EQ(0, ZY_MODL_edit_general_pocket(f, &first, &floor, &outline, &l1, &l2));
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(v, volume(body_), 1e-6 * kPlate);
        EXPECT_EQ(0, ZY_MODL_free_general_pocket(&first, &floor, &outline, &l1, &l2));
    }
    EXPECT_EQ(blocks, live_blocks());
    // The pad's inquiry and edit refuse a pocket.
    ZY_MODL_pktpad_faces_t first;
    ZY_MODL_pktpad_floor_t floor;
    ZY_MODL_pktpad_outline_t outline;
    ZY_MODL_parm l1, l2;
    EXPECT_EQ(875004, ZY_MODL_ask_general_pad(f, &first, &floor, &outline, &l1, &l2));
    EXPECT_EQ(875004, ZY_MODL_edit_general_pad(f, &r.first, &r.floor, &r.outline, &r.law1, &r.law2));
    EXPECT_EQ(875008, ZY_MODL_ask_general_pocket(NULL_TAG, &first, &floor, &outline, &l1, &l2));
    EXPECT_EQ(blocks, live_blocks());
}

// --- Names across an edit, save and reopen -------------------------------------------------

TEST_F(GenPktpadTest, FacesKeepTheirNamesAcrossAnEditAndReopen) {
    Records r;
    fill(&r, top(), rectangle(40, 30), "5", "gp_taper=2");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create(r, false, &f));
    const std::vector<zy_tag_t> made = TOPO_ask_feature_faces(f);
    ASSERT_EQ(5u, made.size());
    std::strcpy(r.floor.value, "9");
    // The face collector the edit makes anew replaces the old one.
    const size_t collectors = objects_of_type(SC_collector_type).size();
    ASSERT_EQ(0, ZY_MODL_edit_general_pocket(f, &r.first, &r.floor, &r.outline, &r.law1, &r.law2));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(collectors, objects_of_type(SC_collector_type).size());
    EXPECT_NEAR(kPlate - tapered(40, 30, 9, 2), volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(made, TOPO_ask_feature_faces(f));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t body = NULL_TAG;
    for (tag_t t : objects_of_type(70, 0)) body = t;
    ASSERT_NE(NULL_TAG, body);
    EXPECT_NEAR(kPlate - tapered(40, 30, 9, 2), volume(body), 1e-6 * kPlate);
}

// --- Curve collectors ----------------------------------------------------------------------

// A curve collector keeps curve objects and edges (by name), gives them
// back in order, drops a deleted curve, refuses anything else, and is read
// back from the part file.
TEST_F(GenPktpadTest, CurveCollectorsKeepCurvesAndEdges) {
    std::vector<zy_tag_t> lines = rectangle(40, 30);
    const std::vector<zy_tag_t> body_edges = edges(body_);
    ASSERT_FALSE(body_edges.empty());
    std::vector<zy_tag_t> given = lines;
    given.push_back(body_edges[0]);
    const zy_tag_t c = ZY_MODL__curve_collector_from_tags(5, given.data());
    ASSERT_NE(NULL_TAG, c);
    EXPECT_EQ(std::vector<tag_t>(given.begin(), given.end()), SC_ask_curves(c));
    const zy_tag_t face = top();
    EXPECT_EQ(NULL_TAG, ZY_MODL__curve_collector_from_tags(1, &face));
    EXPECT_EQ(NULL_TAG, ZY_MODL__curve_collector_from_tags(0, given.data()));
    EXPECT_EQ(NULL_TAG, ZY_MODL__curve_collector_from_tags(2, nullptr));
    ASSERT_EQ(0, ZY_OBJ_delete_object(lines[3]));
    given.erase(given.begin() + 3);
    EXPECT_EQ(std::vector<tag_t>(given.begin(), given.end()), SC_ask_curves(c));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> collectors = objects_of_type(SC_collector_type);
    ASSERT_EQ(1u, collectors.size());
    EXPECT_EQ(4u, SC_ask_curves(collectors[0]).size());
}

// --- Bad input ----------------------------------------------------------------------------

TEST_F(GenPktpadTest, BadRecordsChangeNothing) {
    Records r;
    fill(&r, top(), rectangle(40, 30), "5", "0");
    double o[3] = {0, 0, 10}, z[3] = {0, 0, 1};
    zy_tag_t planes[2] = {z_plane(o[2]), z_plane(z[2])};
    zy_tag_t plane_and_face[2] = {planes[0], r.face};
    marks_ = UNDO_QV_ask_number_of_marks(0);
    zy_tag_t f = NULL_TAG;
    auto with = [&](auto change) {
        return [&, change] {
            Records q;
            fill(&q, r.face, r.curves, "5", "0");
            ZY_MODL_pktpad_faces_t second{};
            q.floor.faces = &second;
            second = q.first;
            change(q, second);
            return create(q, false, &f);
        };
    };
    expect_failures_change_nothing({
        {"face-set type", 875241, with([](Records& q, auto&) { q.first.type = 5; })},
        {"no curves", 875242, with([](Records& q, auto&) { q.profile.num_curves = 0; })},
        {"outline flag", 875243, with([](Records& q, auto&) { q.outline.defined_by.one.flag = 2; })},
        {"outline direction flag", 875193, with([](Records& q, auto&) { q.profile.has_direction = 3; })},
        {"law mode", 875244, with([](Records& q, auto&) { q.outline.defined_by.one.law_mode = 4; })},
        {"per-curve law of kind 0", 875244, with([](Records& q, auto&) { q.outline.defined_by.one.law_mode = 2; })},
        {"floor without faces", 875245, with([](Records&, ZY_MODL_pktpad_faces_t& s) { s.num_faces = 0; })},
        {"floor direction flag", 875246, with([](Records& q, auto&) { q.floor.has_direction = 2; })},
        {"plane and face", 671131,
         with([&](Records&, ZY_MODL_pktpad_faces_t& s) {
             s.num_faces = 2;
             s.faces = plane_and_face;
         })},
        {"two planes", 671132,
         with([&](Records&, ZY_MODL_pktpad_faces_t& s) {
             s.num_faces = 2;
             s.faces = planes;
         })},
        {"a line as a face", 875288, with([](Records& q, auto&) { q.first.faces = &q.curves[0]; })},
        {"side law kind", 875250, with([](Records& q, auto&) { q.side.kind = 7; })},
        {"vector type", 875247,
         with([](Records& q, auto&) {
             static ZY_MODL_vector v{};
             v.type = 9;
             q.profile.has_direction = 1;
             q.profile.direction = &v;
         })},
        {"extra law not a text", 875250,
         with([](Records& q, auto&) {
             static ZY_MODL_parm e{};
             e.kind = 2;
             q.outline.type = 2;
             q.outline.defined_by.one.extra = &e;
         })},
        {"open outline", -1, with([](Records& q, auto&) { q.profile.num_curves = 3; })},
        {"null records", 1105004, [&] { return ZY_MODL_create_general_pocket(nullptr, &r.floor, &r.outline, &r.law1, &r.law2, &f); }},
        {"null out", 1105014, [&] { return ZY_MODL_create_general_pocket(&r.first, &r.floor, &r.outline, &r.law1, &r.law2, nullptr); }},
    });
}

}  // namespace zyt_modl_gen_pktpad_test
