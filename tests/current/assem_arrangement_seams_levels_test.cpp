// An edit in one arrangement of an assembly leaves the others as they were,
// at every level, through undo and a save and reopen:
// - a component substituted by another part, or switched to an alternate,
//   takes the old one's place: its position in each arrangement, its
//   suppression and its suppression expression;
// - a route's connection to a component's port holds in each arrangement
//   where the two ports meet, and the update drops it only when they are
//   apart in every arrangement.
// The arrangements are made through the host's test surface, as the
// earliest level has no sequencing to capture them with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembly_measures.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_route.h"
#include "zy_undo.h"

namespace zyt_assem_arrangement_seams_levels_test {

namespace {

constexpr double kCsys[6] = {1, 0, 0, 0, 1, 0};
constexpr int kNoPath = 1525112;

std::vector<double> at_x(double x) { return {1, 0, 0, x, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

class ArrangementSeams : public PartDirTest {
protected:
    zy_tag_t add(const char* file, const char* name, double x) {
        const double at[3] = {x, 0, 0};
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls{};
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(assy_, path(file).c_str(), "", name, at, kCsys, 1, &inst, &ls));
        release_load_status(ls);
        return inst;
    }
    // Two arrangements, the first the default and active one, each with
    // its own position of every given instance.
    void arrange(const char* first, const char* second, const std::vector<std::pair<zy_tag_t, double>>& at) {
        first_ = HOST_TEST_create_arrangement(assy_, first);
        second_ = HOST_TEST_create_arrangement(assy_, second);
        ASSERT_NE(NULL_TAG, first_);
        ASSERT_NE(NULL_TAG, second_);
        for (const auto& [inst, x] : at)
            for (zy_tag_t a : {first_, second_}) ASSERT_TRUE(HOST_TEST_set_arrangement_position(a, inst, at_x(x).data()));
    }
    // After a reopen: the assembly's arrangements again by name.
    void find_arrangements(const char* first, const char* second) {
        int n = 0;
        zy_tag_t* all = nullptr;
        ASSERT_EQ(0, ZY_ASSEM_ask_arrangements_in_part(assy_, &n, &all));
        first_ = second_ = NULL_TAG;
        for (int i = 0; i < n; ++i) {
            char* name = nullptr;
            ASSERT_EQ(0, ZY_ASSEM_ask_name_of_arrangement(all[i], &name));
            if (std::string(name) == first) first_ = all[i];
            if (std::string(name) == second) second_ = all[i];
            ZY_free(name);
        }
        ZY_free(all);
        ASSERT_NE(NULL_TAG, first_);
        ASSERT_NE(NULL_TAG, second_);
    }
    // Where the instance's component stands with `arrangement` active.
    double x_in(zy_tag_t arrangement, zy_tag_t inst) {
        EXPECT_EQ(0, ZY_ASSEM_set_active_arrangement(arrangement));
        double m[16] = {0};
        EXPECT_EQ(0, ZY_ASSEM_ask_transform_of_occ(ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(assy_), inst), m));
        return m[3];
    }
    int reopen(const char* file) {
        if (int rc = save_all_and_close()) return rc;
        ZY_PART_load_status_s ls{};
        const int rc = ZY_PART_open(path(file).c_str(), &assy_, &ls);
        release_load_status(ls);
        return rc;
    }

    zy_tag_t assy_ = NULL_TAG, first_ = NULL_TAG, second_ = NULL_TAG;
};

// --- Substitutes and alternates ---------------------------------------------------

enum class Swap { substitute, alternate };

// Two 10 mm cubes A (x 0) and B, C suppressed, D suppressed by its
// expression d_off=1; B stands at x 30 in "Start" and at x 5 (over A) in
// "End", which is active.
class SwapInPlace : public ArrangementSeams, public ::testing::WithParamInterface<Swap> {
protected:
    void SetUp() override {
        ArrangementSeams::SetUp();
        for (const char* file : {"cube.prt", "other.prt"}) {
            double corner[3] = {0, 0, 0};
            char ten[] = "10";
            char* edges[3] = {ten, ten, ten};
            zy_tag_t part = NULL_TAG, feature = NULL_TAG;
            ASSERT_EQ(0, ZY_PART_new(path(file).c_str(), ZY_PART_METRIC, &part));
            ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
            ASSERT_EQ(0, ZY_PART_save());
        }
        ASSERT_EQ(0, ZY_PART_new(path("pair.prt").c_str(), ZY_PART_METRIC, &assy_));
        add("cube.prt", "A", 0);
        b_ = add("cube.prt", "B", 30);
        c_ = add("cube.prt", "C", 60);
        d_ = add("cube.prt", "D", 90);
        int status = -1;
        ASSERT_EQ(0, ZY_ASSEM_suppress_instances(1, &c_, &status));
        ASSERT_EQ(0, ZY_ASSEM_set_suppression_exp(d_, "d_off=1", &d_exp_));
        arrange("Start", "End", {{b_, 30}});
        ASSERT_EQ(0, ZY_ASSEM_set_active_arrangement(second_));
        ASSERT_EQ(0, ZY_ASSEM_reposition_instance(b_, std::vector<double>{5, 0, 0}.data(), kCsys));
    }
    // Puts other.prt in the instance's place; the instance variable then
    // names the new one.
    void swap(zy_tag_t* inst, const char* name) {
        ZY_PART_load_status_s ls{};
        if (GetParam() == Swap::substitute)
            EXPECT_EQ(0, ZY_ASSEM_substitute_component(inst, path("other.prt").c_str(), name, "", -1, &ls));
        else
            EXPECT_EQ(0, ZY_ASSEM_use_alternate(inst, path("other.prt").c_str(), name, "", &ls));
        release_load_status(ls);
    }
    int interferences() { return assembly_measures::interferences(assy_, "Check" + std::to_string(++runs_)); }
    static bool suppressed(zy_tag_t inst) {
        uint8_t on = 2;
        EXPECT_EQ(0, ZY_ASSEM_ask_suppress_state(inst, &on));
        return on == 1;
    }
    static zy_tag_t suppression_exp(zy_tag_t inst) {
        zy_tag_t e = NULL_TAG;
        EXPECT_EQ(0, ZY_ASSEM_ask_suppression_exp(inst, &e));
        return e;
    }
    // What each arrangement shows of B, C and D.
    void expect_in_place(zy_tag_t b, zy_tag_t c, zy_tag_t d, double b_in_end) {
        EXPECT_EQ(b_in_end, x_in(second_, b));
        EXPECT_EQ(b_in_end == 5 ? 1 : 0, interferences()) << "B over A in End";
        EXPECT_EQ(30, x_in(first_, b)) << "Start keeps its own position of B";
        EXPECT_EQ(0, interferences());
        EXPECT_FALSE(suppressed(b));
        EXPECT_TRUE(suppressed(c));
        EXPECT_TRUE(suppressed(d)) << "by its expression";
        EXPECT_NE(NULL_TAG, suppression_exp(d));
        EXPECT_EQ(NULL_TAG, suppression_exp(b));
        ASSERT_EQ(0, ZY_ASSEM_set_active_arrangement(second_));
    }

    zy_tag_t b_ = NULL_TAG, c_ = NULL_TAG, d_ = NULL_TAG, d_exp_ = NULL_TAG;
    int runs_ = 0;
};

TEST_P(SwapInPlace, TheNewComponentTakesTheOldOnesPlaceInEveryArrangement) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "swap", &mark));
    zy_tag_t b = b_, c = c_, d = d_;
    swap(&b, "B");
    swap(&c, "C");
    swap(&d, "D");
    ASSERT_NE(b_, b);
    EXPECT_EQ(ZY_ASSEM_ask_child_of_instance(b), ZY_ASSEM_ask_child_of_instance(c));
    expect_in_place(b, c, d, 5);
    EXPECT_EQ(d_exp_, suppression_exp(d)) << "the same expression controls the new D";

    // A move of the new B in End leaves Start's position as it was.
    ASSERT_EQ(0, ZY_ASSEM_reposition_instance(b, std::vector<double>{50, 0, 0}.data(), kCsys));
    expect_in_place(b, c, d, 50);

    // Undo brings the old components back, each in its place and state.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
    EXPECT_EQ(b_, ZY_ASSEM_ask_instance_of_name(assy_, "B"));
    expect_in_place(b_, c_, d_, 5);
    EXPECT_EQ(d_exp_, suppression_exp(d_));
    uint8_t state = 0;
    EXPECT_NE(0, ZY_ASSEM_ask_suppress_state(b, &state)) << "the undone substitute is gone";

    // Swapped again, saved and opened: the same in each arrangement.
    b = b_;
    c = c_;
    d = d_;
    swap(&b, "B");
    swap(&c, "C");
    swap(&d, "D");
    ASSERT_EQ(0, reopen("pair.prt"));
    find_arrangements("Start", "End");
    b = ZY_ASSEM_ask_instance_of_name(assy_, "B");
    c = ZY_ASSEM_ask_instance_of_name(assy_, "C");
    d = ZY_ASSEM_ask_instance_of_name(assy_, "D");
    ASSERT_NE(NULL_TAG, b);
    char part[ZY_ASSEM_PART_NAME_SIZE], rs[ZY_ASSEM_REF_SET_NAME_SIZE], name[ZY_ASSEM_INSTANCE_NAME_SIZE];
    double origin[3], matrix[9], transform[16];
    ASSERT_EQ(0, ZY_ASSEM_ask_component_data(b, part, rs, name, origin, matrix, transform));
    EXPECT_EQ(path("other.prt"), part);
    expect_in_place(b, c, d, 5);
}

INSTANTIATE_TEST_SUITE_P(Swaps, SwapInPlace, ::testing::Values(Swap::substitute, Swap::alternate),
                         [](const ::testing::TestParamInfo<Swap>& p) {
                             return std::string(p.param == Swap::substitute ? "Substitute" : "Alternate");
                         });

// --- Route connections ---------------------------------------------------------------

// A valve with one port at its origin, placed at x 400 in "Installed" (the
// active arrangement) and "Service"; a route comes down onto the port and
// its end port is connected.
class ConnectionInArrangements : public ArrangementSeams {
protected:
    void SetUp() override {
        ArrangementSeams::SetUp();
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, origin[3] = {0, 0, 0};
        zy_tag_t valve = NULL_TAG, matrix = NULL_TAG, csys = NULL_TAG, port = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("valve.prt").c_str(), ZY_PART_METRIC, &valve));
        ASSERT_EQ(0, ZY_CSYS_create_matrix(identity, &matrix));
        ASSERT_EQ(0, ZY_CSYS_create_csys(origin, matrix, &csys));
        ASSERT_EQ(0, ZY_ROUTE_create_port_from_csys(true, true, csys, &port));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("line.prt").c_str(), ZY_PART_METRIC, &assy_));
        inst_ = add("valve.prt", "V", 400);
        const double top[3] = {400, 0, 100}, bottom[3] = {400, 0, 0};
        zy_tag_t r2 = NULL_TAG, seg = NULL_TAG, conn = NULL_TAG;
        ASSERT_EQ(0, ZY_ROUTE_create_rcp_position(top, &r1_));
        ASSERT_EQ(0, ZY_ROUTE_create_rcp_position(bottom, &r2));
        ASSERT_EQ(0, ZY_ROUTE_create_seg_thru_rcps(r1_, r2, &seg));
        ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(seg, 2, true, &end_));
        ASSERT_EQ(0, ZY_ROUTE_connect_port(end_, &conn));
        arrange("Installed", "Service", {{inst_, 400}});
    }
    // Moves the valve to x in the arrangement and updates.
    void move_in(zy_tag_t arrangement, double x) {
        ASSERT_EQ(0, ZY_ASSEM_set_active_arrangement(arrangement));
        ASSERT_EQ(0, ZY_ASSEM_reposition_instance(inst_, std::vector<double>{x, 0, 0}.data(), kCsys));
        EXPECT_EQ(0, ZY_MODL_update());
    }
    // With the arrangement active (and the model updated): whether the
    // route's end is connected to the valve's port, and the path finder
    // crosses to it then and only then.
    bool connected_in(zy_tag_t arrangement) {
        EXPECT_EQ(0, ZY_ASSEM_set_active_arrangement(arrangement));
        EXPECT_EQ(0, ZY_MODL_update());
        int n = 0;
        zy_tag_t* ports = nullptr;
        EXPECT_EQ(0, ZY_ROUTE_ask_part_occ_ports(ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, inst_), &n, &ports));
        const zy_tag_t theirs = n == 1 ? ports[0] : NULL_TAG;
        ZY_free(ports);
        EXPECT_NE(NULL_TAG, theirs);
        zy_tag_t other = NULL_TAG, conn = NULL_TAG;
        bool on = false;
        EXPECT_EQ(0, ZY_ROUTE_ask_port_connected_port(end_, &other, &on));
        EXPECT_EQ(on ? theirs : NULL_TAG, other);
        EXPECT_EQ(0, ZY_ROUTE_ask_port_connection(end_, &conn));
        EXPECT_EQ(on, conn != NULL_TAG);
        int count = 0;
        zy_tag_t* chain = nullptr;
        EXPECT_EQ(on ? 0 : kNoPath, ZY_ROUTE_find_path(r1_, theirs, &count, &chain));
        ZY_free(chain);
        return on;
    }
    int reopen_line() {
        if (int rc = reopen("line.prt")) return rc;
        int k = 0;
        zy_tag_t* segs = nullptr;
        if (int rc = ZY_ROUTE_ask_part_segs(assy_, &k, &segs)) return rc;
        const zy_tag_t seg = k == 1 ? segs[0] : NULL_TAG;
        ZY_free(segs);
        zy_tag_t ends[2] = {NULL_TAG, NULL_TAG};
        if (int rc = ZY_ROUTE_ask_seg_rcps(seg, ends)) return rc;
        r1_ = ends[0];
        inst_ = ZY_ASSEM_ask_instance_of_name(assy_, "V");
        return ZY_ROUTE_ask_port_on_segment(seg, 2, &end_);
    }

    zy_tag_t inst_ = NULL_TAG, r1_ = NULL_TAG, end_ = NULL_TAG;
};

TEST_F(ConnectionInArrangements, AMoveInOneArrangementKeepsTheConnectionWhereThePortsMeet) {
    move_in(second_, 600);
    EXPECT_FALSE(connected_in(second_)) << "apart in Service";
    EXPECT_TRUE(connected_in(first_)) << "they meet in Installed";
    EXPECT_FALSE(connected_in(second_));
    ASSERT_EQ(0, reopen_line());
    find_arrangements("Installed", "Service");
    EXPECT_TRUE(connected_in(first_)) << "saved and opened";
    EXPECT_FALSE(connected_in(second_));
    // Back in place in Service: connected there too.
    move_in(second_, 400);
    EXPECT_TRUE(connected_in(second_));
    EXPECT_TRUE(connected_in(first_));
}

TEST_F(ConnectionInArrangements, PortsApartInEveryArrangementLoseTheirConnectionUntilUndone) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "moves", &mark));
    move_in(second_, 600);
    move_in(first_, 700);
    // Dropped by that update: back in place, the ports meet unconnected.
    move_in(first_, 400);
    EXPECT_FALSE(connected_in(first_));
    EXPECT_FALSE(connected_in(second_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
    EXPECT_TRUE(connected_in(first_)) << "undo brings the connection back";
    EXPECT_TRUE(connected_in(second_));
}

}  // namespace

}  // namespace zyt_assem_arrangement_seams_levels_test
