// Part events and tag events, raised by the real part and object calls;
// tag handles kept across save, close and reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/callback/callback.h"
#include "host/om/om.h"
#include "host/part/part_events.h"
#include "host/rtenv/rtenv.h"
#include "host/undo/undo.h"
#include "temp_dir.h"
#include "zy_assem.h"
#include "zy_callback.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_tag.h"

namespace zyt_events_test {

namespace {

// What the routines saw, in order: "<routine>:<reason>:<tag>".
std::vector<std::string>& seen() {
    static std::vector<std::string> s;
    return s;
}
void note(const char* who, int reason, zy_tag_t tag) {
    seen().push_back(std::string(who) + ":" + std::to_string(reason) + ":" + std::to_string(tag));
}
void routine_a(int reason, const zy_tag_t* part, void*) { note("a", reason, *part); }
void routine_b(int reason, const zy_tag_t* part, void*) { note("b", reason, *part); }
void routine_c(int reason, const zy_tag_t* part, void*) { note("c", reason, *part); }
void routine_throws(int reason, const zy_tag_t* part, void*) {
    note("throws", reason, *part);
    throw std::runtime_error("a user routine failed");
}
void routine_throws_int(int reason, const zy_tag_t* part, void*) {
    note("throws", reason, *part);
    throw 42;
}

// How many lines of the log end with `text`: a note ends its line.
int count_lines(const std::string& log, const std::string& text) {
    int n = 0;
    for (size_t at = 0; (at = log.find(text + "\n", at)) != std::string::npos; at += text.size()) ++n;
    return n;
}

class PartEvents : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        seen().clear();
    }
    void TearDown() override {
        for (ZY_registered_fn_p_t h : handles_) ZY_remove_callback_function(h);
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    ZY_registered_fn_p_t add(int reason, ZY_callback_fn_t fn) {
        ZY_registered_fn_p_t h = nullptr;
        EXPECT_EQ(0, ZY_add_callback_function(reason, fn, nullptr, &h));
        handles_.push_back(h);
        return h;
    }
    void remove(ZY_registered_fn_p_t h) {
        EXPECT_EQ(0, ZY_remove_callback_function(h));
        handles_.erase(std::find(handles_.begin(), handles_.end(), h));
    }
    zy_tag_t new_part(const char* name = "p.prt") {
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(dir_.file(name).c_str(), ZY_PART_METRIC, &p));
        return p;
    }
    std::string seen_text(const char* who, int reason, zy_tag_t tag) {
        return std::string(who) + ":" + std::to_string(reason) + ":" + std::to_string(tag);
    }

    zytest::TempDir dir_{"zy_events"};
    std::vector<ZY_registered_fn_p_t> handles_;
};

// One row per reason, fired by the real part call: the routine gets the part.
struct ReasonCase {
    const char* name;
    int reason;
    // Makes the event happen; returns the part it should name.
    zy_tag_t (*act)(PartEvents& t, const zytest::TempDir& dir);
};

class PartEventReasons : public PartEvents, public ::testing::WithParamInterface<ReasonCase> {};

zy_tag_t make_part(const zytest::TempDir& dir, const char* name) {
    zy_tag_t p = NULL_TAG;
    EXPECT_EQ(0, ZY_PART_new(dir.file(name).c_str(), ZY_PART_METRIC, &p));
    return p;
}

const ReasonCase kReasons[] = {
    {"created", ZY_create_part_reason, [](PartEvents&, const zytest::TempDir& d) { return make_part(d, "c.prt"); }},
    {"opened", ZY_open_part_reason,
     [](PartEvents&, const zytest::TempDir& d) {
         zy_tag_t p = make_part(d, "o.prt");
         EXPECT_EQ(0, ZY_PART_save());
         EXPECT_EQ(0, ZY_PART_close(p, 0, 0));
         ZY_PART_load_status_s ls;
         EXPECT_EQ(0, ZY_PART_open(d.file("o.prt").c_str(), &p, &ls));
         ZY_PART_free_load_status(&ls);
         return p;
     }},
    {"saved", ZY_save_part_reason,
     [](PartEvents&, const zytest::TempDir& d) {
         zy_tag_t p = make_part(d, "s.prt");
         EXPECT_EQ(0, ZY_PART_save());
         return p;
     }},
    {"saved as", ZY_save_as_part_reason,
     [](PartEvents&, const zytest::TempDir& d) {
         zy_tag_t p = make_part(d, "sa.prt");
         EXPECT_EQ(0, ZY_PART_save_as(d.file("sa2.prt").c_str()));
         return p;
     }},
    {"deleted", ZY_delete_part_reason,
     [](PartEvents&, const zytest::TempDir& d) {
         zy_tag_t p = make_part(d, "d.prt");
         EXPECT_EQ(0, ZY_PART_close(p, 0, 2));
         return p;
     }},
    {"modified", ZY_modified_part_reason,
     [](PartEvents&, const zytest::TempDir& d) {
         zy_tag_t p = make_part(d, "m.prt");
         EXPECT_EQ(0, ZY_PART_save());
         HOST_TEST_create_test_object(p, "x", 1, 1.0, "", 0);
         return p;
     }},
    {"renamed", ZY_rename_part_reason,
     [](PartEvents&, const zytest::TempDir& d) {
         zy_tag_t p = make_part(d, "r.prt");
         EXPECT_EQ(0, ZY_PART_rename(p, d.file("r2.prt").c_str()));
         return p;
     }},
    {"work part", ZY_change_work_part_reason,
     [](PartEvents&, const zytest::TempDir& d) { return make_part(d, "w.prt"); }},
};

TEST_P(PartEventReasons, RoutineGetsThePart) {
    const ReasonCase& c = GetParam();
    add(c.reason, routine_a);
    zy_tag_t part = c.act(*this, dir_);
    ASSERT_NE(NULL_TAG, part);
    ASSERT_FALSE(seen().empty());
    EXPECT_EQ(seen_text("a", c.reason, part), seen().front());
}
INSTANTIATE_TEST_SUITE_P(Reasons, PartEventReasons, ::testing::ValuesIn(kReasons),
                         [](const ::testing::TestParamInfo<ReasonCase>& i) {
                             std::string n = i.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(PartEvents, OldestFirstAndTwice) {
    add(ZY_save_part_reason, routine_a);
    add(ZY_save_part_reason, routine_b);
    add(ZY_save_part_reason, routine_c);
    add(ZY_save_part_reason, routine_a);
    zy_tag_t p = new_part();
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ((std::vector<std::string>{seen_text("a", 2, p), seen_text("b", 2, p), seen_text("c", 2, p),
                                        seen_text("a", 2, p)}),
              seen());
}

TEST_F(PartEvents, RemovingOneOfTwoLeavesTheOther) {
    ZY_registered_fn_p_t first = add(ZY_save_part_reason, routine_a);
    add(ZY_save_part_reason, routine_a);
    remove(first);
    new_part();
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ(1u, seen().size());
}

TEST_F(PartEvents, ThrowingRoutineDoesNotStopTheOthers) {
    HOST_TEST_capture_log(1);
    add(ZY_open_part_reason, routine_throws);
    add(ZY_open_part_reason, routine_throws_int);
    add(ZY_open_part_reason, routine_b);
    zy_tag_t p = new_part();
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close(p, 0, 0));
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(dir_.file("p.prt").c_str(), &p, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(3u, seen().size());
    EXPECT_EQ(seen_text("b", 1, p), seen()[2]);
    std::string log = HOST_TEST_take_log();
    EXPECT_EQ(2, count_lines(log, "User induced error caught in ZY callback.")) << log;
}

TEST_F(PartEvents, ModifiedFlagZeroCallsNothing) {
    add(ZY_modified_part_reason, routine_a);
    zy_tag_t p = new_part();
    ASSERT_EQ(0, ZY_PART_save());  // modified -> not modified: flag 0
    EXPECT_TRUE(seen().empty());
    HOST_TEST_create_test_object(p, "x", 1, 1.0, "", 0);  // -> modified: flag 1
    HOST_TEST_create_test_object(p, "y", 1, 1.0, "", 0);  // no change of state
    EXPECT_EQ((std::vector<std::string>{seen_text("a", 5, p)}), seen());
}

TEST_F(PartEvents, DispatcherRegisteredWhileTheReasonHasRoutines) {
    EXPECT_EQ(0, HOST_TEST_callback_count("PART_save_part"));
    ZY_registered_fn_p_t h = add(ZY_save_part_reason, routine_a);
    ZY_registered_fn_p_t h2 = add(ZY_save_part_reason, routine_b);
    EXPECT_EQ(1, HOST_TEST_callback_count("PART_save_part"));
    remove(h);
    remove(h2);
    EXPECT_EQ(0, HOST_TEST_callback_count("PART_save_part"));
    add(ZY_save_part_reason, routine_c);
    EXPECT_EQ(1, HOST_TEST_callback_count("PART_save_part"));
    add(ZY_change_work_part_reason, routine_c);
    EXPECT_EQ(1, HOST_TEST_callback_count("CONTEXT_change_work_part"));
}

TEST_F(PartEvents, BadArguments) {
    ZY_registered_fn_p_t h = reinterpret_cast<ZY_registered_fn_p_t>(1);
    EXPECT_EQ(1105004, ZY_add_callback_function(8, routine_a, nullptr, &h));
    EXPECT_EQ(1105004, ZY_add_callback_function(-1, routine_a, nullptr, &h));
    EXPECT_EQ(1105005, ZY_add_callback_function(0, nullptr, nullptr, &h));
    EXPECT_EQ(1105007, ZY_add_callback_function(0, routine_a, nullptr, nullptr));
    EXPECT_EQ(1105004, ZY_remove_callback_function(nullptr));
}

TEST_F(PartEvents, UnknownOrRemovedHandleTouchesNothing) {
    ZY_registered_fn_p_t h = nullptr;
    ASSERT_EQ(0, ZY_add_callback_function(ZY_save_part_reason, routine_a, nullptr, &h));
    ASSERT_EQ(0, ZY_remove_callback_function(h));
    EXPECT_EQ(750007, ZY_remove_callback_function(h));  // already removed
    int not_a_node[8] = {2, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(750007, ZY_remove_callback_function(reinterpret_cast<ZY_registered_fn_p_t>(not_a_node)));
    EXPECT_EQ(2, not_a_node[0]);
    EXPECT_EQ("Corrupt data, or invalid pointer", fail_text(750007));
}

TEST_F(PartEvents, RefusedDispatcherLeavesNothing) {
    HOST_TEST_fail_service("CALLBACK_add_function", 750001, 1);
    ZY_registered_fn_p_t h = reinterpret_cast<ZY_registered_fn_p_t>(1);
    EXPECT_EQ(750001, ZY_add_callback_function(ZY_save_part_reason, routine_a, nullptr, &h));
    EXPECT_EQ(nullptr, h);
    new_part();
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_TRUE(seen().empty());  // the routine was not left listed
    HOST_TEST_fail_service("CONTEXT_add_chg_work_part_cb", 750001, 1);
    EXPECT_EQ(750001, ZY_add_callback_function(ZY_change_work_part_reason, routine_a, nullptr, &h));
    add(ZY_save_part_reason, routine_b);  // works again
}

TEST_F(PartEvents, NoEventDataCallsNothing) {
    add(ZY_modified_part_reason, routine_a);
    add(ZY_save_part_reason, routine_a);
    CALLBACK_call_list(PART_modified_reason, nullptr);
    CALLBACK_call_list(PART_save_part_reason, nullptr);
    EXPECT_TRUE(seen().empty());
}

// Routines that change the list while it runs: the change holds from the next event.
ZY_registered_fn_p_t self_handle = nullptr;
void removes_itself(int reason, const zy_tag_t* part, void*) {
    note("self", reason, *part);
    ZY_remove_callback_function(self_handle);
}
ZY_registered_fn_p_t added_handle = nullptr;
void adds_another(int reason, const zy_tag_t* part, void*) {
    note("adder", reason, *part);
    if (!added_handle) ZY_add_callback_function(reason, routine_c, nullptr, &added_handle);
}

TEST_F(PartEvents, RoutineChangingTheListWhileItRuns) {
    ASSERT_EQ(0, ZY_add_callback_function(ZY_save_part_reason, removes_itself, nullptr, &self_handle));
    add(ZY_save_part_reason, adds_another);
    added_handle = nullptr;
    zy_tag_t p = new_part();
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ((std::vector<std::string>{seen_text("self", 2, p), seen_text("adder", 2, p)}), seen());
    seen().clear();
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ((std::vector<std::string>{seen_text("adder", 2, p), seen_text("c", 2, p)}), seen());
    EXPECT_EQ(0, ZY_remove_callback_function(added_handle));
}

TEST_F(PartEvents, AssemblyOpenRaisesEachComponentBeforeItsParent) {
    static const double origin[3] = {0, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    zy_tag_t bolt = new_part("bolt.prt");
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t top = new_part("top.prt");
    zy_tag_t instance = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, dir_.file("bolt.prt").c_str(), "", "bolt", origin, csys, 1,
                                               &instance, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    (void)bolt;
    add(ZY_open_part_reason, routine_a);
    ASSERT_EQ(0, ZY_PART_open(dir_.file("top.prt").c_str(), &top, &ls));
    ZY_PART_free_load_status(&ls);
    zy_tag_t bolt_again = ZY_PART_ask_part_tag(dir_.file("bolt.prt").c_str());
    ASSERT_NE(NULL_TAG, bolt_again);
    EXPECT_EQ((std::vector<std::string>{seen_text("a", 1, bolt_again), seen_text("a", 1, top)}), seen());
}

TEST_F(PartEvents, RoutineRunsInTheInterfaceEnvironment) {
    static int env_seen = -1;
    add(ZY_save_part_reason, [](int, const zy_tag_t*, void*) { env_seen = static_cast<int>(RTENV_ask_env()); });
    new_part();
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ(RTENV_qvopen, env_seen);
    EXPECT_EQ(RTENV_external, RTENV_ask_env());
}

// --- Tag events ----------------------------------------------------------------

std::vector<std::string>& tag_seen() {
    static std::vector<std::string> s;
    return s;
}
void tag_routine(ZY_TAG_event_t event, zy_tag_t tag, void* data) {
    tag_seen().push_back(std::to_string(reinterpret_cast<intptr_t>(data)) + ":" + std::to_string(event) + ":" +
                         std::to_string(tag));
}
void tag_throws(ZY_TAG_event_t, zy_tag_t, void*) { throw std::logic_error("tag routine failed"); }

class TagEvents : public PartEvents {
protected:
    void SetUp() override {
        PartEvents::SetUp();
        tag_seen().clear();
    }
    void TearDown() override {
        for (int id : ids_) ZY_TAG_unregister_event_cb(id);
        PartEvents::TearDown();
    }
    int reg(ZY_TAG_event_fn_t fn, intptr_t who) {
        int id = 0;
        EXPECT_EQ(0, ZY_TAG_register_event_cb(fn, reinterpret_cast<void*>(who), &id));
        ids_.push_back(id);
        return id;
    }
    void unreg(int id) {
        EXPECT_EQ(0, ZY_TAG_unregister_event_cb(id));
        ids_.erase(std::find(ids_.begin(), ids_.end(), id));
    }
    std::string ev(intptr_t who, int event, zy_tag_t tag) {
        return std::to_string(who) + ":" + std::to_string(event) + ":" + std::to_string(tag);
    }
    std::vector<int> ids_;
};

TEST_F(TagEvents, SeventeenRegistrationsGetIdsOneToSeventeen) {
    for (int i = 1; i <= 17; ++i) EXPECT_EQ(i, reg(tag_routine, i));
    zy_tag_t p = new_part();
    tag_seen().clear();
    uint32_t t = HOST_TEST_create_test_object(p, "x", 1, 1.0, "", 0);
    ASSERT_EQ(17u, tag_seen().size());
    EXPECT_EQ(ev(17, ZY_TAG_created, t), tag_seen().back());
}

TEST_F(TagEvents, RemovedIdIsNotReusedUntilTheListEmpties) {
    reg(tag_routine, 1);
    int two = reg(tag_routine, 2);
    reg(tag_routine, 3);
    unreg(two);
    EXPECT_EQ(4, reg(tag_routine, 4));
    zy_tag_t p = new_part();
    tag_seen().clear();
    uint32_t t = HOST_TEST_create_test_object(p, "x", 1, 1.0, "", 0);
    EXPECT_EQ((std::vector<std::string>{ev(1, 0, t), ev(3, 0, t), ev(4, 0, t)}), tag_seen());
    for (int id : std::vector<int>(ids_)) unreg(id);
    EXPECT_EQ(1, reg(tag_routine, 1));
    EXPECT_EQ(1105004, ZY_TAG_unregister_event_cb(99));
}

TEST_F(TagEvents, RemovingTwiceGives1105004) {
    int id = 0;
    ASSERT_EQ(0, ZY_TAG_register_event_cb(tag_routine, nullptr, &id));
    EXPECT_EQ(0, ZY_TAG_unregister_event_cb(id));
    EXPECT_EQ(1105004, ZY_TAG_unregister_event_cb(id));
}

TEST_F(TagEvents, CreationDeletionChangeAndUndo) {
    zy_tag_t p = new_part();
    reg(tag_routine, 1);
    uint32_t a = HOST_TEST_create_test_object(p, "a", 1, 1.0, "", 0);
    int error = 0;
    int mark = UNDO_QV_set_mark(0, "events", &error);
    ASSERT_EQ(0, error);
    uint32_t b = HOST_TEST_create_test_object(p, "b", 1, 1.0, "", 0);
    ASSERT_TRUE(HOST_TEST_set_test_object_count(a, 5));
    OM_delete_object(b);
    EXPECT_EQ((std::vector<std::string>{ev(1, ZY_TAG_created, a), ev(1, ZY_TAG_created, b),
                                        ev(1, ZY_TAG_modified, a), ev(1, ZY_TAG_deleted, b)}),
              tag_seen());
    tag_seen().clear();
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, "events"));
    // Undone in reverse: b comes back, a gets its old state, then b goes
    // again (its creation is undone).
    EXPECT_EQ((std::vector<std::string>{ev(1, ZY_TAG_restored, b), ev(1, ZY_TAG_restored, a),
                                        ev(1, ZY_TAG_deleted, b)}),
              tag_seen());
    HOST_TEST_object_s o;
    ASSERT_TRUE(HOST_TEST_ask_test_object(a, &o));
    EXPECT_EQ(1, o.count);
    ASSERT_EQ(0, UNDO_QV_delete_mark(mark, "events"));
}

TEST_F(TagEvents, ThrowingRoutineStopsTheRestForThatEventOnly) {
    HOST_TEST_capture_log(1);
    reg(tag_routine, 1);
    reg(tag_throws, 2);
    reg(tag_routine, 3);
    zy_tag_t p = new_part();
    tag_seen().clear();
    HOST_TEST_take_log();
    uint32_t a = HOST_TEST_create_test_object(p, "a", 1, 1.0, "", 0);
    EXPECT_EQ((std::vector<std::string>{ev(1, 0, a)}), tag_seen());
    HOST_TEST_create_test_object(p, "b", 1, 1.0, "", 0);
    std::string log = HOST_TEST_take_log();
    EXPECT_EQ(2, count_lines(log, "User induced error caught in ZY event callback.")) << log;
    tag_seen().clear();
    ASSERT_TRUE(HOST_TEST_set_test_object_count(a, 2));
    EXPECT_EQ((std::vector<std::string>{ev(1, 2, a)}), tag_seen());
}

int tag_self_id = 0;
void tag_removes_itself(ZY_TAG_event_t, zy_tag_t, void*) {
    tag_seen().push_back("self");
    ZY_TAG_unregister_event_cb(tag_self_id);
}
TEST_F(TagEvents, RoutineRemovingItselfWhileItRuns) {
    ASSERT_EQ(0, ZY_TAG_register_event_cb(tag_removes_itself, nullptr, &tag_self_id));
    zy_tag_t p = new_part();  // the part's creation raises the first event
    HOST_TEST_create_test_object(p, "a", 1, 1.0, "", 0);
    EXPECT_EQ((std::vector<std::string>{"self"}), tag_seen());
}

TEST_F(TagEvents, NullArgumentsAndRefusals) {
    int id = 0;
    EXPECT_EQ(1105004, ZY_TAG_register_event_cb(nullptr, nullptr, &id));
    EXPECT_EQ(1105006, ZY_TAG_register_event_cb(tag_routine, nullptr, nullptr));
    ASSERT_EQ(0, ZY_TAG_register_event_cb(tag_routine, nullptr, &id));
    HOST_TEST_fail_service("TAG_unregister_event_cb", 1, 1);
    EXPECT_EQ(1105004, ZY_TAG_unregister_event_cb(id));  // the host keeps the dispatcher
    EXPECT_EQ(1, ZY_TAG_register_event_cb(tag_routine, nullptr, &id) == 0 ? 1 : 0);
    EXPECT_EQ(2, id);  // the empty array was kept: ids go on
    EXPECT_EQ(0, ZY_TAG_unregister_event_cb(id));
}

// A routine that deletes the object of one event: the (skip + 1)-th of the
// kind armed.
struct Deleting {
    int armed = -1;
    int skip = 0;
    zy_tag_t deleted = NULL_TAG;
    int result = -1;
};
void delete_told(ZY_TAG_event_t event, zy_tag_t tag, void* data) {
    auto* d = static_cast<Deleting*>(data);
    if (static_cast<int>(event) != d->armed || d->skip-- > 0) return;
    d->armed = -1;
    d->deleted = tag;
    d->result = ZY_OBJ_delete_object(tag);
}
void count_created(ZY_TAG_event_t event, zy_tag_t, void* data) {
    if (event == ZY_TAG_created) ++*static_cast<int*>(data);
}

TEST_F(TagEvents, RoutineDeletingAnObjectANewPartIsMadeWith) {
    // Each object the new part is made with, deleted in turn by a routine
    // told of its creation: the part is made whole before routines hear of it.
    int made = 0;
    int id = 0;
    ASSERT_EQ(0, ZY_TAG_register_event_cb(count_created, &made, &id));
    new_part("count.prt");
    ASSERT_EQ(0, ZY_TAG_unregister_event_cb(id));
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_GT(made, 1);
    for (int skip = 0; skip < made; ++skip) {
        Deleting d;
        d.armed = ZY_TAG_created;
        d.skip = skip;
        ASSERT_EQ(0, ZY_TAG_register_event_cb(delete_told, &d, &id));
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(dir_.file("n" + std::to_string(skip) + ".prt").c_str(), ZY_PART_METRIC, &p)) << skip;
        EXPECT_NE(NULL_TAG, d.deleted) << skip;
        ASSERT_EQ(0, ZY_TAG_unregister_event_cb(id));
        EXPECT_EQ(0, ZY_PART_close_all()) << skip;
    }
}

// Reads the expression it is told has changed, then deletes it.
struct Editing {
    zy_tag_t exp = NULL_TAG;
    double seen = -1;
    int deleted = -1;
};
void read_then_delete(ZY_TAG_event_t event, zy_tag_t tag, void* data) {
    auto* d = static_cast<Editing*>(data);
    if (event != ZY_TAG_modified || tag != d->exp || d->deleted != -1) return;
    ZY_MODL_ask_exp_tag_value(tag, &d->seen);
    d->deleted = ZY_OBJ_delete_object(tag);
}

TEST_F(TagEvents, RoutineDeletingAnExpressionAsItIsEdited) {
    new_part();
    Editing d;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("a=1", &d.exp));
    int id = 0;
    ASSERT_EQ(0, ZY_TAG_register_event_cb(read_then_delete, &d, &id));
    ids_.push_back(id);
    EXPECT_EQ(0, ZY_MODL_edit_exp("a=2"));
    EXPECT_EQ(2.0, d.seen) << "the routine hears of the change once it is made";
    EXPECT_EQ(0, d.deleted);
    double v = 0;
    EXPECT_EQ(1050007, ZY_MODL_eval_exp("a", &v));
}

// Looks up another expression by name, and keeps the text of a new one.
void look_up_on_creation(ZY_TAG_event_t event, zy_tag_t tag, void* data) {
    if (event != ZY_TAG_created) return;
    double v = 0;
    ZY_MODL_eval_exp("b", &v);
    char* text = nullptr;
    if (ZY_MODL_ask_exp_tag_string(tag, &text) != 0) return;
    static_cast<std::vector<std::string>*>(data)->push_back(text);
    ZY_free(text);
}

TEST_F(TagEvents, ANewExpressionIsWholeWhenRoutinesHearOfIt) {
    new_part();
    ASSERT_EQ(0, ZY_MODL_create_exp("b=1"));
    std::vector<std::string> told;
    int id = 0;
    ASSERT_EQ(0, ZY_TAG_register_event_cb(look_up_on_creation, &told, &id));
    ids_.push_back(id);
    zy_tag_t a = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("a=1", &a));
    EXPECT_EQ(std::vector<std::string>{"a=1"}, told);
    double v = 0;
    EXPECT_EQ(0, ZY_MODL_eval_exp("a", &v));
    EXPECT_EQ(1.0, v);
    EXPECT_EQ(1050005, ZY_MODL_create_exp("a=9")) << "names stay unique";
}

void look_up_b(int, const zy_tag_t*, void*) {
    double v = 0;
    ZY_MODL_eval_exp("b", &v);
}

TEST_F(PartEvents, NameLookupWhileAnExpressionIsMadeKeepsNamesUnique) {
    new_part();
    ASSERT_EQ(0, ZY_MODL_create_exp("b=1"));
    ASSERT_EQ(0, ZY_PART_save());
    add(ZY_modified_part_reason, look_up_b);  // the new expression makes the part modified
    ASSERT_EQ(0, ZY_MODL_create_exp("a=1"));
    double v = 0;
    EXPECT_EQ(0, ZY_MODL_eval_exp("a", &v));
    EXPECT_EQ(1.0, v);
    EXPECT_EQ(1050005, ZY_MODL_create_exp("a=9"));
}

// --- Handles -------------------------------------------------------------------

TEST_F(TagEvents, HandleOfNullTagIsNull) { EXPECT_EQ(nullptr, ZY_TAG_ask_handle_of_tag(NULL_TAG)); }

struct ComposeCase {
    const char* file_data;
    unsigned sub;
    unsigned version;
};
class HandleRoundTrip : public ZyTest, public ::testing::WithParamInterface<ComposeCase> {};
TEST_P(HandleRoundTrip, ComposeThenDecompose) {
    const ComposeCase& c = GetParam();
    char* handle = nullptr;
    ASSERT_EQ(0, ZY_TAG_compose_handle(c.file_data, c.sub, c.version, &handle));
    char* data = nullptr;
    unsigned sub = 0, version = 0;
    ASSERT_EQ(0, ZY_TAG_decompose_handle(handle, &data, &sub, &version));
    EXPECT_STREQ(c.file_data, data);
    EXPECT_EQ(c.sub, sub);
    EXPECT_EQ(c.version, version);
    ZY_free(handle);
    ZY_free(data);
}
INSTANTIATE_TEST_SUITE_P(FileData, HandleRoundTrip,
                         ::testing::Values(ComposeCase{"FS/tmp/a.prt", 2, 1},
                                           ComposeCase{"FS/tmp/with blanks/and: colons:.prt", 0xffffffffu, 0},
                                           ComposeCase{"FS", 0, 0xffffffffu}));

TEST_F(TagEvents, HandleArguments) {
    char* handle = reinterpret_cast<char*>(1);
    EXPECT_EQ(1105004, ZY_TAG_compose_handle(nullptr, 1, 1, &handle));
    EXPECT_EQ(nullptr, handle);
    EXPECT_EQ(1105004, ZY_TAG_compose_handle("F", 1, 1, &handle));
    EXPECT_EQ(1105004, ZY_TAG_compose_handle("", 1, 1, &handle));
    EXPECT_EQ(1105007, ZY_TAG_compose_handle("FS/a", 1, 1, nullptr));
    EXPECT_EQ(3560001, ZY_TAG_compose_handle("XX/a", 1, 1, &handle));  // no such data manager
    char* data = nullptr;
    unsigned sub = 0, version = 0;
    for (const char* bad : {"", "garbage", "01:zzzzzzzz:00000000:x", "01:00000001:00000001", "01-00000001:00000001:x"})
        EXPECT_EQ(3560002, ZY_TAG_decompose_handle(bad, &data, &sub, &version)) << bad;
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(NULL_TAG, ZY_TAG_ask_tag_of_handle("garbage"));
    EXPECT_EQ(NULL_TAG, ZY_TAG_ask_tag_of_handle(nullptr));
    EXPECT_EQ(1105004, ZY_TAG_decompose_handle(nullptr, &data, &sub, &version));
}

TEST_F(TagEvents, HandleFindsTheObjectAfterReopen) {
    zytest::TempDir d("zy events blanks: colons");
    std::string file = d.file("part one.prt");
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(file.c_str(), ZY_PART_METRIC, &p));
    HOST_TEST_create_test_object(p, "a", 1, 1.0, "", 0);
    uint32_t b = HOST_TEST_create_test_object(p, "b", 7, 1.0, "", 0);
    char* obj_handle = ZY_TAG_ask_handle_of_tag(b);
    char* part_handle = ZY_TAG_ask_handle_of_tag(p);
    ASSERT_NE(nullptr, obj_handle);
    ASSERT_NE(nullptr, part_handle);
    EXPECT_EQ(b, ZY_TAG_ask_tag_of_handle(obj_handle));
    char* data = nullptr;
    unsigned sub = 0, version = 0;
    ASSERT_EQ(0, ZY_TAG_decompose_handle(obj_handle, &data, &sub, &version));
    EXPECT_EQ("FS" + file, std::string(data));
    ZY_free(data);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close(p, 0, 0));
    EXPECT_EQ(NULL_TAG, ZY_TAG_ask_tag_of_handle(obj_handle));  // its part is not loaded
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(file.c_str(), &p, &ls));
    ZY_PART_free_load_status(&ls);
    zy_tag_t again = ZY_TAG_ask_tag_of_handle(obj_handle);
    HOST_TEST_object_s o;
    ASSERT_TRUE(HOST_TEST_ask_test_object(again, &o));
    EXPECT_EQ("b", o.name);
    EXPECT_EQ(7, o.count);
    EXPECT_EQ(p, ZY_TAG_ask_tag_of_handle(part_handle));
    ZY_free(obj_handle);
    ZY_free(part_handle);
    ASSERT_EQ(0, ZY_PART_close_all());
}

TEST_F(TagEvents, NewTagOfEntity) {
    zy_tag_t p = new_part();
    uint32_t a = HOST_TEST_create_test_object(p, "a", 1, 1.0, "", 0);
    EXPECT_EQ(a, ZY_TAG_ask_new_tag_of_entity(a - 40000));
    EXPECT_EQ(NULL_TAG, ZY_TAG_ask_new_tag_of_entity(0));
    EXPECT_EQ(NULL_TAG, ZY_TAG_ask_new_tag_of_entity(0xffffffffu));
}

// Routines left registered fail the case that left them, by name.
TEST(LeakyEvents, DISABLED_LeavesRoutinesRegistered) {
    ASSERT_EQ(0, ZY_initialize());
    ZY_registered_fn_p_t h = nullptr;
    ASSERT_EQ(0, ZY_add_callback_function(ZY_open_part_reason, routine_a, nullptr, &h));
    int id = 0;
    ASSERT_EQ(0, ZY_TAG_register_event_cb(tag_routine, nullptr, &id));
    ZY_terminate();
}
TEST(LeakyEvents, DISABLED_StartsWithoutThem) {
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, HOST_TEST_callback_count("PART_open_part"));
    int id = 0;
    EXPECT_EQ(0, ZY_TAG_register_event_cb(tag_routine, nullptr, &id));
    EXPECT_EQ(1, id);
    EXPECT_EQ(0, ZY_TAG_unregister_event_cb(id));
    ZY_terminate();
}
TEST(HarnessEvents, RoutinesLeftRegisteredAreNamed) {
    zytest::RunResult r =
        zytest::run_self({"--gtest_filter=LeakyEvents.*", "--gtest_also_run_disabled_tests", "--gtest_color=no"});
    EXPECT_EQ(1, r.exit_code) << r.output;
    for (const char* verdict :
         {"case LeakyEvents.DISABLED_LeavesRoutinesRegistered left behind: part-event routine registered: reason 1",
          "case LeakyEvents.DISABLED_LeavesRoutinesRegistered left behind: tag-event routines registered: 1",
          "[       OK ] LeakyEvents.DISABLED_StartsWithoutThem"})
        EXPECT_NE(std::string::npos, r.output.find(verdict)) << r.output;
}

}  // namespace
}  // namespace zyt_events_test
