// Routes and welds stay sound through their edits, at every level, and
// every case ends with the part saved and opened again:
// - stock that cannot be swept as a sound solid (a leg not longer than the
//   tube's outer radius) is refused when it is laid and when an update
//   would take a leg that short, and the part reopens;
// - a bend follows its corner and legs at the update (tangent to both legs,
//   its radius kept), or the update fails with 1525182 when the legs run
//   straight on;
// - a port connection counts only while its ports meet: a component moved
//   away takes its port out of the connection and out of the path;
// - a fillet weld's legs lie on the two faces it joins, square to the
//   root, at a joint that is not square too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "stored_payload.h"
#include "temp_dir.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_sweep.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_route.h"
#include "zy_weld.h"

namespace zyt_route_weld_sound_levels_test {

constexpr double kPi = 3.14159265358979323846;
constexpr int kUnsoundStock = 1525181;
constexpr int kBendUnfit = 1525182;
constexpr int kNoPath = 1525112;
constexpr int kBodyUnread = 641019;

const char kLibrary[] =
    "<part_library version=\"1\">\n  <stock>\n"
    "    <charx title=\"PART_NAME\" type=\"string\" value=\"TUBE\"/>\n"
    "    <charx title=\"MEMBER_NAME\" type=\"string\" value=\"20x2\"/>\n"
    "    <charx title=\"OUTER_DIAMETER\" type=\"real\" value=\"20\"/>\n"
    "    <charx title=\"WALL_THICKNESS\" type=\"real\" value=\"2\"/>\n"
    "  </stock>\n</part_library>\n";

std::vector<zy_tag_t> take(zy_tag_t* array, int count) {
    std::vector<zy_tag_t> out(array, array + count);
    ZY_free(array);
    return out;
}

class RouteWeldSound : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        lib_.write("plib.xml", kLibrary);
        HOST_TEST_setenv("ZYHOST_ROUTING_DIRS", lib_.path().c_str());
        HOST_TEST_setenv("ZYHOST_ROUTING_PART_LIBRARY", "plib.xml");
    }

    // Control points on point objects, and a segment between each two.
    void path_on_points(const std::vector<std::vector<double>>& at) {
        points_.clear();
        rcps_.clear();
        segs_.clear();
        for (const auto& p : at) {
            zy_tag_t pt = NULL_TAG, r = NULL_TAG;
            ASSERT_EQ(0, ZY_CURVE_create_point(p.data(), &pt));
            ASSERT_EQ(0, ZY_ROUTE_create_rcp_point(pt, &r));
            points_.push_back(pt);
            rcps_.push_back(r);
        }
        for (size_t i = 0; i + 1 < rcps_.size(); ++i) {
            zy_tag_t s = NULL_TAG;
            ASSERT_EQ(0, ZY_ROUTE_create_seg_thru_rcps(rcps_[i], rcps_[i + 1], &s));
            segs_.push_back(s);
        }
    }
    int lay_tube() {
        zy_tag_t data = NULL_TAG, cross = NULL_TAG, anchor = NULL_TAG;
        EXPECT_EQ(0, ZY_ROUTE_load_stock_data("TUBE", "20x2", 1, &data, &cross, &anchor));
        return ZY_ROUTE_assign_stock(data, cross, anchor, int(segs_.size()), segs_.data());
    }
    std::vector<zy_tag_t> part_segments() {
        int n = 0;
        zy_tag_t* all = nullptr;
        EXPECT_EQ(0, ZY_ROUTE_ask_part_segs(part_, &n, &all));
        return take(all, n);
    }
    // The stock of the part's segments (each once) and their bodies.
    std::vector<zy_tag_t> stock_bodies() {
        std::vector<zy_tag_t> stocks, bodies;
        for (zy_tag_t s : part_segments()) {
            int n = 0;
            zy_tag_t* on = nullptr;
            EXPECT_EQ(0, ZY_ROUTE_ask_segment_stock(s, &n, &on));
            for (zy_tag_t t : take(on, n))
                if (std::find(stocks.begin(), stocks.end(), t) == stocks.end()) stocks.push_back(t);
        }
        for (zy_tag_t t : stocks) {
            zy_tag_t body = NULL_TAG;
            EXPECT_EQ(0, ZY_ROUTE_ask_stock_body(t, &body));
            bodies.push_back(body);
        }
        return bodies;
    }
    // Pairs of the part's segments that share a control point and are not
    // tangent there: 0 for a smooth route.
    int kinks() {
        const std::vector<zy_tag_t> segs = part_segments();
        int out = 0;
        for (size_t i = 0; i < segs.size(); ++i)
            for (size_t j = i + 1; j < segs.size(); ++j) {
                zy_tag_t a[2], b[2];
                EXPECT_EQ(0, ZY_ROUTE_ask_seg_rcps(segs[i], a));
                EXPECT_EQ(0, ZY_ROUTE_ask_seg_rcps(segs[j], b));
                const bool share = a[0] == b[0] || a[0] == b[1] || a[1] == b[0] || a[1] == b[1];
                if (share && !ZY_ROUTE_are_segments_tangent(segs[i], segs[j], NULL_TAG)) ++out;
            }
        return out;
    }
    zy_tag_t bend_segment() {
        for (zy_tag_t s : part_segments()) {
            zy_tag_t c = NULL_TAG;
            if (ZY_ROUTE_ask_segment_bend_crnr(s, &c) == 0 && c != NULL_TAG) return s;
        }
        return NULL_TAG;
    }
    // Saves the work part, closes everything and opens `file` again as the
    // part under test; NULL_TAG on failure.
    zy_tag_t reopen_file(const std::string& file) {
        if (ZY_PART_save() != 0 || ZY_PART_close_all() != 0) return NULL_TAG;
        ZY_PART_load_status_s ls{};
        zy_tag_t p = NULL_TAG;
        const int rc = ZY_PART_open(file.c_str(), &p, &ls);
        release_load_status(ls);
        part_ = rc == 0 ? p : NULL_TAG;
        return part_;
    }
    static double length(zy_tag_t s) {
        double l = NAN;
        EXPECT_EQ(0, ZY_ROUTE_ask_segment_length(s, &l));
        return l;
    }

    zytest::TempDir lib_{"zy_route_lib"};
    std::vector<zy_tag_t> points_, rcps_, segs_;
};

// A tube whose body the part file could not give (damaged on disk): the
// part opens with 641019, and the stock's body answers that code, not
// "none".
TEST_F(RouteWeldSound, AStockBodyThePartFileCouldNotGiveAnswersItsCode) {
    path_on_points({{0, 0, 0}, {200, 0, 0}});
    ASSERT_EQ(0, lay_tube());
    ASSERT_EQ(1u, stock_bodies().size());
    const std::string file = path("part.prt");
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    std::string body = zytest::stored_payload(file, "SolidBody");
    ASSERT_TRUE(zytest::damage_wire_edge(body, false)) << "the stored body is not as the damage expects";
    ASSERT_TRUE(zytest::set_stored_payload(file, "SolidBody", body));
    ZY_PART_load_status_s ls{};
    HOST_TEST_capture_log(1);
    ASSERT_EQ(0, ZY_PART_open(file.c_str(), &part_, &ls));
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    ASSERT_EQ(1, ls.n_parts);
    EXPECT_EQ(kBodyUnread, ls.statuses[0]);
    release_load_status(ls);
    const std::vector<zy_tag_t> segs = part_segments();
    ASSERT_EQ(1u, segs.size());
    int n = 0;
    zy_tag_t* on = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_segment_stock(segs[0], &n, &on));
    const std::vector<zy_tag_t> stocks = take(on, n);
    ASSERT_EQ(1u, stocks.size());
    zy_tag_t got = NULL_TAG;
    EXPECT_EQ(kBodyUnread, ZY_ROUTE_ask_stock_body(stocks[0], &got));
    EXPECT_EQ(NULL_TAG, got);
}

// Legs of 200 and `leg` meeting at a right angle: a 20 mm tube is refused
// on a leg not longer than its outer radius; whatever is laid reopens.
TEST_F(RouteWeldSound, StockThatIsNoSoundSolidIsRefusedAndThePartReopens) {
    struct Case {
        double leg;
        int rc;
    } cases[] = {{9, kUnsoundStock}, {10, kUnsoundStock}, {15, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("leg " + std::to_string(c.leg));
        ASSERT_EQ(0, ZY_PART_close_all());
        const std::string file = path("leg" + std::to_string(int(c.leg)) + ".prt");
        ASSERT_EQ(0, ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part_));
        path_on_points({{0, 0, 0}, {200, 0, 0}, {200, 0, c.leg}});
        EXPECT_EQ(c.rc, lay_tube());
        EXPECT_EQ(c.rc == 0 ? 1u : 0u, stock_bodies().size()) << "refused stock leaves nothing";
        ASSERT_NE(NULL_TAG, reopen_file(file));
        EXPECT_EQ(2u, part_segments().size());
        EXPECT_EQ(c.rc == 0 ? 1u : 0u, stock_bodies().size());
    }
}

// A leg made that short by moving its point fails the update with the
// stock's code; the tube stays as it was, and the part reopens with it.
TEST_F(RouteWeldSound, AnUpdateThatWouldMakeUnsoundStockFails) {
    path_on_points({{0, 0, 0}, {200, 0, 0}, {200, 0, 15}});
    ASSERT_EQ(0, lay_tube());
    const double shorter[3] = {200, 0, 10};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(points_[2], shorter));
    EXPECT_EQ(kUnsoundStock, ZY_MODL_update());
    char text[133] = "";
    EXPECT_EQ(0, ZY_get_fail_message(kUnsoundStock, text));
    EXPECT_STRNE("", text);
    ASSERT_EQ(1u, stock_bodies().size());
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(1u, stock_bodies().size());
}

// An L of legs 300 and 400 with a bend of radius 40 at its corner; the end
// or the corner moves and the model updates.
TEST_F(RouteWeldSound, ABendFollowsItsLegsOrTheUpdateFails) {
    struct Case {
        const char* what;
        int point;
        double to[3];
        int rc;
        double turn;  // the bend's angle after the update (radians; as it was when the update fails)
    } cases[] = {
        {"end turned to 45 degrees", 2, {600, 300, 0}, 0, kPi / 4},
        {"corner moved", 1, {300, 100, 0}, 0, kPi - std::acos(-100 / std::hypot(300, 100))},
        {"corner lifted out of the plane", 1, {300, 0, 50}, 0,
         kPi - std::acos(2500 / (std::hypot(300, 50) * std::hypot(400, 50)))},
        {"legs straight on", 2, {600, 0, 0}, kBendUnfit, kPi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, ZY_PART_close_all());
        const std::string file = path(std::string("bend") + std::to_string(&c - cases) + ".prt");
        ASSERT_EQ(0, ZY_PART_new(file.c_str(), ZY_PART_METRIC, &part_));
        path_on_points({{0, 0, 0}, {300, 0, 0}, {300, 400, 0}});
        zy_tag_t corner = NULL_TAG, arc = NULL_TAG;
        ASSERT_EQ(0, ZY_ROUTE_create_bend_by_radius(rcps_[1], 40, &corner, &arc));
        ASSERT_EQ(0, kinks());
        ASSERT_EQ(0, ZY_CURVE_edit_point_data(points_[c.point], c.to));
        EXPECT_EQ(c.rc, ZY_MODL_update());
        // The corner's control point is where the legs' lines meet, the
        // bend of radius 40 between them, the route smooth.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round ? "reopened" : "updated");
            if (c.rc == 0) {
                EXPECT_EQ(0, kinks());
                const zy_tag_t bend = bend_segment();
                ASSERT_NE(NULL_TAG, bend);
                double radius = 0;
                zy_tag_t bend_corner = NULL_TAG;
                ASSERT_EQ(0, ZY_ROUTE_ask_segment_bend_crnr(bend, &bend_corner));
                ASSERT_EQ(0, ZY_ROUTE_ask_bend_radius(bend_corner, &radius));
                EXPECT_NEAR(40, radius, 1e-9);
                zy_tag_t rcp = NULL_TAG;
                ASSERT_EQ(0, ZY_ROUTE_ask_bend_rcp(bend_corner, &rcp));
                double at[3];
                ASSERT_EQ(0, ZY_ROUTE_ask_rcp_position(rcp, at));
                if (c.point == 1) {
                    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c.to[k], at[k], 1e-9);
                }
                double e1[3], e2[3];
                ASSERT_EQ(0, ZY_ROUTE_ask_segment_end_pnts(bend, e1, e2));
                // Both tangent points at r tan(theta / 2) from the corner.
                const double d1 = std::hypot(e1[0] - at[0], e1[1] - at[1], e1[2] - at[2]);
                const double d2 = std::hypot(e2[0] - at[0], e2[1] - at[1], e2[2] - at[2]);
                EXPECT_NEAR(40 * std::tan(c.turn / 2), d1, 1e-6);
                EXPECT_NEAR(40 * std::tan(c.turn / 2), d2, 1e-6);
                EXPECT_NEAR(40 * c.turn, length(bend), 1e-6);
            } else {
                EXPECT_EQ(0, kinks()) << "the route as it was before the update";
                EXPECT_NEAR(40 * kPi / 2, length(bend_segment()), 1e-6);
            }
            if (round == 0) {
                ASSERT_NE(NULL_TAG, reopen_file(file));
            }
        }
    }
}

// A route coming down onto a component's port, its end port connected; the
// component is moved and the model updated.
TEST_F(RouteWeldSound, AConnectionHoldsOnlyWhileItsPortsMeet) {
    struct Case {
        double to[3];
        bool connected;
    } cases[] = {{{400, 0, 0}, true}, {{600, 0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to[0]);
        ASSERT_EQ(0, ZY_PART_close_all());
        const std::string tag = std::to_string(int(c.to[0]));
        const std::string comp = path("valve" + tag + ".prt"), assy = path("assy" + tag + ".prt");
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, origin[3] = {0, 0, 0}, axes[6] = {1, 0, 0, 0, 1, 0};
        zy_tag_t cp = NULL_TAG, mtx = NULL_TAG, cs = NULL_TAG, port = NULL_TAG, inst = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(comp.c_str(), ZY_PART_METRIC, &cp));
        ASSERT_EQ(0, ZY_CSYS_create_matrix(identity, &mtx));
        ASSERT_EQ(0, ZY_CSYS_create_csys(origin, mtx, &cs));
        ASSERT_EQ(0, ZY_ROUTE_create_port_from_csys(true, true, cs, &port));
        ASSERT_EQ(0, ZY_PART_save());
        ZY_PART_load_status_s ls{};
        const double at[3] = {400, 0, 0};
        ASSERT_EQ(0, ZY_PART_new(assy.c_str(), ZY_PART_METRIC, &part_));
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(part_, comp.c_str(), "", "V", at, axes, 1, &inst, &ls));
        release_load_status(ls);
        const double top[3] = {400, 0, 100}, bottom[3] = {400, 0, 0};
        zy_tag_t r1 = NULL_TAG, r2 = NULL_TAG, seg = NULL_TAG, end = NULL_TAG, conn = NULL_TAG;
        ASSERT_EQ(0, ZY_ROUTE_create_rcp_position(top, &r1));
        ASSERT_EQ(0, ZY_ROUTE_create_rcp_position(bottom, &r2));
        ASSERT_EQ(0, ZY_ROUTE_create_seg_thru_rcps(r1, r2, &seg));
        ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(seg, 2, true, &end));
        ASSERT_EQ(0, ZY_ROUTE_connect_port(end, &conn));
        ASSERT_EQ(0, ZY_ASSEM_reposition_instance(inst, c.to, axes));
        EXPECT_EQ(0, ZY_MODL_update());
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round ? "reopened" : "updated");
            const zy_tag_t occ = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, inst);
            int n = 0;
            zy_tag_t* ports = nullptr;
            ASSERT_EQ(0, ZY_ROUTE_ask_part_occ_ports(occ, &n, &ports));
            const std::vector<zy_tag_t> theirs = take(ports, n);
            ASSERT_EQ(1u, theirs.size());
            zy_tag_t other = NULL_TAG, found = NULL_TAG;
            bool connected = !c.connected;
            EXPECT_EQ(0, ZY_ROUTE_ask_port_connected_port(end, &other, &connected));
            EXPECT_EQ(c.connected, connected);
            EXPECT_EQ(c.connected ? theirs[0] : NULL_TAG, other);
            EXPECT_EQ(0, ZY_ROUTE_ask_port_connection(end, &found));
            EXPECT_EQ(c.connected, found != NULL_TAG);
            int count = 0;
            zy_tag_t* path = nullptr;
            EXPECT_EQ(c.connected ? 0 : kNoPath, ZY_ROUTE_find_path(r1, theirs[0], &count, &path));
            ZY_free(path);
            if (round == 1) break;
            // Saved with its component and opened again: the same answers.
            int saved = 0, *errors = nullptr;
            zy_tag_t* parts = nullptr;
            ASSERT_EQ(0, ZY_PART_save_all(&saved, &parts, &errors));
            ZY_free(parts);
            ZY_free(errors);
            ASSERT_EQ(0, ZY_PART_close_all());
            ls = ZY_PART_load_status_s{};
            ASSERT_EQ(0, ZY_PART_open(assy.c_str(), &part_, &ls));
            release_load_status(ls);
            int k = 0;
            zy_tag_t* segs = nullptr;
            ASSERT_EQ(0, ZY_ROUTE_ask_part_segs(part_, &k, &segs));
            const std::vector<zy_tag_t> all = take(segs, k);
            ASSERT_EQ(1u, all.size());
            zy_tag_t ends[2];
            ASSERT_EQ(0, ZY_ROUTE_ask_seg_rcps(all[0], ends));
            r1 = ends[0];
            ASSERT_EQ(0, ZY_ROUTE_ask_port_on_segment(all[0], 2, &end));
            inst = ZY_ASSEM_cycle_inst_of_part(part_, NULL_TAG);
            ASSERT_NE(NULL_TAG, inst);
        }
    }
}

// A lying plate (0..100, 0..50, 0..10) and a wall of thickness 10 on it,
// leaning at 60 degrees: its right face makes an acute joint with the top,
// its left face an obtuse one.  A fillet weld of leg 6 in each.
TEST_F(RouteWeldSound, FilletLegsLieOnTheirFacesAtAnyWallAngle) {
    const double k = 40 / std::tan(kPi / 3), s60 = std::sin(kPi / 3);
    double corner[3] = {0, 0, 0};
    char l[] = "100", w[] = "50", h[] = "10";
    char* edges[3] = {l, w, h};
    zy_tag_t feature = NULL_TAG, lying = NULL_TAG, leaning = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &lying));
    const double s[4][3] = {{40, 0, 10}, {50, 0, 10}, {50 + k, 0, 50}, {40 + k, 0, 50}};
    zy_list_p_t profile = nullptr, made = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&profile));
    for (int i = 0; i < 4; ++i) {
        ZY_CURVE_line_t line;
        std::memcpy(line.start_point, s[i], sizeof s[i]);
        std::memcpy(line.end_point, s[(i + 1) % 4], sizeof s[i]);
        zy_tag_t t = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_line(&line, &t));
        ASSERT_EQ(0, ZY_MODL_put_list_item(profile, t));
    }
    char lo[] = "0", hi[] = "50", taper[] = "0";
    char* limits[2] = {lo, hi};
    double inside[3] = {45, 0, 11}, along[3] = {0, 1, 0};
    ASSERT_EQ(0, ZY_MODL_create_extruded(profile, taper, limits, inside, along, ZY_SIGN_NONE, &made));
    ASSERT_NE(nullptr, made);
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(made->item, &leaning));
    ZY_MODL_delete_list(&profile);
    ZY_MODL_delete_list(&made);
    // The face of a body whose box is [x0, x1] in x and [z0, z1] in z.
    auto face_of = [](zy_tag_t body, double x0, double x1, double z0, double z1) {
        zy_list_p_t faces = nullptr;
        zy_tag_t found = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_ask_body_faces(body, &faces));
        for (zy_list_p_t f = faces; f; f = f->next) {
            double b[6];
            if (ZY_MODL_ask_bounding_box(f->item, b) != 0) continue;
            if (std::fabs(b[0] - x0) < 1e-6 && std::fabs(b[3] - x1) < 1e-6 && std::fabs(b[2] - z0) < 1e-6 &&
                std::fabs(b[5] - z1) < 1e-6)
                found = f->item;
        }
        ZY_MODL_delete_list(&faces);
        return found;
    };
    struct Case {
        const char* joint;
        double wall_x;     // where the wall's face meets the top
        double box[4];     // the bead's box: x from, x to, z from, z to
    } cases[] = {
        {"acute (60 degrees)", 50, {50, 56, 10, 10 + 6 * s60}},
        {"obtuse (120 degrees)", 40, {34, 43, 10, 10 + 6 * s60}},
    };
    std::vector<zy_tag_t> welds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joint);
        HOST_TEST_weld_s spec;
        spec.kind = "FILLET_WELD";
        spec.set_type = ZY_WELD_FILLET_TYPE;
        spec.feature_type = 1;
        const zy_tag_t top = face_of(lying, 0, 100, 10, 10), wall = face_of(leaning, c.wall_x, c.wall_x + k, 10, 50);
        ASSERT_NE(NULL_TAG, top);
        ASSERT_NE(NULL_TAG, wall);
        spec.faces1 = {top};
        spec.faces2 = {wall};
        spec.size = "6";
        welds.push_back(HOST_TEST_create_weld(spec));
        ASSERT_NE(0u, welds.back());
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "reopened" : "made");
        for (size_t i = 0; i < welds.size(); ++i) {
            SCOPED_TRACE(cases[i].joint);
            zy_tag_t* bodies = nullptr;
            int n = 0;
            ASSERT_EQ(0, ZY_WELD_ask_body_id(welds[i], &bodies, &n));
            const std::vector<zy_tag_t> bead = take(bodies, n);
            ASSERT_EQ(1u, bead.size());
            double box[6];
            ASSERT_EQ(0, ZY_MODL_ask_bounding_box(bead[0], box));
            EXPECT_NEAR(cases[i].box[0], box[0], 1e-6);
            EXPECT_NEAR(cases[i].box[1], box[3], 1e-6);
            EXPECT_NEAR(cases[i].box[2], box[2], 1e-6);
            EXPECT_NEAR(cases[i].box[3], box[5], 1e-6);
            EXPECT_NEAR(6 * 6 * s60 / 2 * 50, KN::volume(FEAT_ask_body_shape(bead[0])), 1e-6)
                << "leg^2 sin(angle) / 2 along 50";
        }
        if (round == 0) {
            // The welds in history order, as they were made.
            ASSERT_NE(NULL_TAG, reopen());
            zy_tag_t* again = nullptr;
            int n = 0;
            ASSERT_EQ(0, ZY_WELD_locate_welds(part_, ZY_WELD_ALL_TYPES, &n, &again));
            welds = take(again, n);
            ASSERT_EQ(2u, welds.size());
        }
    }
}

}  // namespace zyt_route_weld_sound_levels_test
