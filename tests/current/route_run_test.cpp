// Runs: their items, identifier and type round trip through edits, undo
// and a reopen; the run check refuses every argument that is no run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/route/run.h"
#include "host/testing.h"
#include "route_fixture.h"
#include "zy_obj.h"
#include "zy_route.h"
#include "zy_undo.h"

namespace zyt_route_run_test {

class RouteRun : public RoutePartTest {
protected:
    using Items = std::vector<zy_tag_t>;
    Items items(int (*ask)(zy_tag_t, int*, zy_tag_t**), zy_tag_t run) {
        int n = -1;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(0, ask(run, &n, &list));
        Items out(list, list + (n > 0 ? n : 0));
        ZY_free(list);
        return out;
    }
    std::pair<std::string, std::string> id_and_type(zy_tag_t run) {
        char *id = nullptr, *type = nullptr;
        EXPECT_EQ(0, ZY_ROUTE_RUN_ask_run_id_and_type(run, &id, &type));
        std::pair<std::string, std::string> out{id ? id : "?", type ? type : "?"};
        ZY_free(id);
        ZY_free(type);
        return out;
    }
};

TEST_F(RouteRun, ItemsIdentifierAndTypeRoundTrip) {
    zy_tag_t a = rcp(0, 0), b = rcp(10, 0), c = rcp(10, 10);
    zy_tag_t s1 = segment(a, b), s2 = segment(b, c);
    zy_tag_t run = HOST_TEST_create_route_run(part_, "L-1", "water", {a}, {c}, {s1, s2});
    ASSERT_NE(NULL_TAG, run);
    int n = 0;
    zy_tag_t* runs = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_RUN_ask_runs_in_part(part_, &n, &runs));
    EXPECT_EQ(Items{run}, Items(runs, runs + n));
    ZY_free(runs);
    EXPECT_EQ(std::make_pair(std::string("L-1"), std::string("water")), id_and_type(run));
    EXPECT_EQ(Items{a}, items(ZY_ROUTE_RUN_ask_from_items, run));
    EXPECT_EQ(Items{c}, items(ZY_ROUTE_RUN_ask_to_items, run));
    EXPECT_EQ((Items{s1, s2}), items(ZY_ROUTE_RUN_ask_member_items, run));

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "edit", &mark));
    ASSERT_EQ(0, ZY_ROUTE_RUN_set_run_id(run, "L-2"));
    ASSERT_EQ(0, ZY_ROUTE_RUN_set_run_type(run, "steam"));
    const zy_tag_t to[2] = {b, c};
    ASSERT_EQ(0, ZY_ROUTE_RUN_edit_run(run, nullptr, "gas", 0, nullptr, 2, to, 1, &s2));
    EXPECT_EQ(std::make_pair(std::string("L-2"), std::string("gas")), id_and_type(run)) << "NULL keeps the identifier";
    EXPECT_EQ(Items{}, items(ZY_ROUTE_RUN_ask_from_items, run));
    EXPECT_EQ((Items{b, c}), items(ZY_ROUTE_RUN_ask_to_items, run));
    EXPECT_EQ(Items{s2}, items(ZY_ROUTE_RUN_ask_member_items, run));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "edit"));
    EXPECT_EQ(std::make_pair(std::string("L-1"), std::string("water")), id_and_type(run));
    EXPECT_EQ((Items{s1, s2}), items(ZY_ROUTE_RUN_ask_member_items, run));

    // A deleted item drops out; the run survives a reopen with its items.
    ASSERT_EQ(0, ZY_OBJ_delete_object(s1));
    EXPECT_EQ(Items{s2}, items(ZY_ROUTE_RUN_ask_member_items, run));
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_ROUTE_RUN_ask_runs_in_part(NULL_TAG, &n, &runs));
    ASSERT_EQ(1, n);
    run = runs[0];
    ZY_free(runs);
    EXPECT_EQ(std::make_pair(std::string("L-1"), std::string("water")), id_and_type(run));
    EXPECT_EQ(1u, items(ZY_ROUTE_RUN_ask_member_items, run).size());
    EXPECT_EQ(1u, items(ZY_ROUTE_RUN_ask_from_items, run).size());
}

TEST_F(RouteRun, ArgumentsThatAreNoRunAreRefused) {
    zy_tag_t a = rcp(0, 0), b = rcp(1, 0);
    zy_tag_t s = segment(a, b), port = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s, 1, false, &port));
    zy_tag_t run = HOST_TEST_create_route_run(part_, "R", "T", {}, {}, {s});
    zy_tag_t gone = rcp(5, 5);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    const long blocks = HOST_TEST_live_blocks();
    for (zy_tag_t t : {zy_tag_t(NULL_TAG), port, gone, s, part_, zy_tag_t(0x7fffff01)}) {
        int n = 7;
        zy_tag_t* list = reinterpret_cast<zy_tag_t*>(&n);
        char* text = nullptr;
        EXPECT_EQ(1105004, ZY_ROUTE_RUN_set_run_id(t, "X")) << t;
        EXPECT_EQ(1105004, ZY_ROUTE_RUN_set_run_type(t, "X")) << t;
        EXPECT_EQ(1105004, ZY_ROUTE_RUN_edit_run(t, "X", "Y", 0, nullptr, 0, nullptr, 0, nullptr)) << t;
        EXPECT_EQ(1105004, ZY_ROUTE_RUN_ask_member_items(t, &n, &list)) << t;
        EXPECT_EQ(1105004, ZY_ROUTE_RUN_ask_run_id_and_type(t, &text, &text)) << t;
        EXPECT_EQ(7, n) << "nothing touched";
        EXPECT_EQ(nullptr, text);
    }
    int n = 0;
    zy_tag_t* runs = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_RUN_ask_runs_in_part(part_, &n, &runs));
    EXPECT_EQ(1, n) << "an edit of NULL_TAG makes no run";
    ZY_free(runs);
    // Items of another part, deleted items, bad counts and NULL strings.
    EXPECT_EQ(1525009, ZY_ROUTE_RUN_edit_run(run, "X", "Y", 1, &gone, 0, nullptr, 0, nullptr));
    EXPECT_EQ(1525009, ZY_ROUTE_RUN_edit_run(run, "X", "Y", -1, &s, 0, nullptr, 0, nullptr));
    EXPECT_EQ(1525026, ZY_ROUTE_RUN_edit_run(run, "X", "Y", 0, nullptr, 0, nullptr, 2, nullptr));
    EXPECT_EQ(1525026, ZY_ROUTE_RUN_set_run_id(run, nullptr));
    EXPECT_EQ(std::make_pair(std::string("R"), std::string("T")), id_and_type(run)) << "nothing changed";
    EXPECT_EQ(Items{s}, items(ZY_ROUTE_RUN_ask_member_items, run));
    EXPECT_EQ(3525002, ZY_ROUTE_RUN_ask_runs_in_part(s, &n, &runs));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

}  // namespace zyt_route_run_test
