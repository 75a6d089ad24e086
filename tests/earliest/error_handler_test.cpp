// The earliest level's call frame and a program's own error handler.
//
// Protected exports register with the host's error service around their
// work and turn a host failure into their result; unprotected ones hand it,
// at their outermost edge, to the program's registration when that is the
// innermost one, and otherwise return their code or failure value.  The
// program's side of these cases is C (error_handler_user.c), with its own
// setjmp.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cctype>
#include <string>
#include <vector>

#include "error_handler_user.h"
#include "fixture.h"
#include "host/testing.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_callback.h"
#include "zy_error.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace zyt_error_handler_test {

namespace {

HOST_TEST_error_handlers_s handlers() {
    HOST_TEST_error_handlers_s h{};
    HOST_TEST_ask_error_handlers(&h);
    return h;
}

// Registrations made and left, as one line for messages.
std::string describe(const HOST_TEST_error_handlers_s& h) {
    return "live " + std::to_string(h.live) + ", registered " + std::to_string(h.registered) + ", cancelled " +
           std::to_string(h.cancelled) + ", dropped " + std::to_string(h.dropped) + ", unknown cancels " +
           std::to_string(h.unknown_cancels);
}

constexpr int kFault = 3000003;

// The load status's members (this level has no ZY_PART_free_load_status).
void free_load_status(ZY_PART_load_status_s* ls) {
    if (ls->file_names) ZY_free_string_array(ls->n_parts, ls->file_names);
    if (ls->statuses) ZY_free(ls->statuses);
    *ls = ZY_PART_load_status_s{0, 0, nullptr, nullptr};
}

}  // namespace

// --- No handler of the program's --------------------------------------------

TEST_F(ZyTest, ProtectedFailureIsTheResultAndLeavesNoRegistration) {
    zy_tag_t object = HOST_TEST_create_object(70, 2);
    HOST_TEST_fail_service("RM_is_entity_displayable", kFault, 1);
    bool shown = true;
    EXPECT_EQ(kFault, ZY_OBJ_is_displayable(object, &shown));
    EXPECT_FALSE(shown);
    HOST_TEST_error_handlers_s h = handlers();
    EXPECT_EQ(0, h.live) << describe(h);
    EXPECT_EQ(1, h.registered) << describe(h);
    EXPECT_EQ(1, h.dropped) << describe(h);  // the failure came back through it
    EXPECT_EQ(0, h.cancelled) << describe(h);
    EXPECT_EQ(0, h.unknown_cancels) << describe(h);
    EXPECT_EQ(kFault, ZY_ERROR_ask_failure_code());

    // The next call registers and cancels as usual.
    EXPECT_EQ(0, ZY_OBJ_is_displayable(object, &shown));
    h = handlers();
    EXPECT_EQ(0, h.live) << describe(h);
    EXPECT_EQ(2, h.registered) << describe(h);
    EXPECT_EQ(1, h.cancelled) << describe(h);
    EXPECT_EQ(0, h.unknown_cancels) << describe(h);
}

TEST_F(ZyTest, ChecksComeBeforeTheRegistration) {
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_is_displayable(HOST_TEST_create_object(70, 2), nullptr));
    EXPECT_EQ(0, handlers().registered);
    ZY_terminate();
    bool shown = true;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_OBJ_is_displayable(HOST_TEST_create_object(70, 2), &shown));
    EXPECT_EQ(0, handlers().registered);
    ZY_initialize();
}

class EarliestPartOpen : public PartDirTest {
protected:
    std::string saved_part(const char* name) {
        std::string p = path(name);
        zy_tag_t part = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(p.c_str(), ZY_PART_METRIC, &part));
        EXPECT_EQ(0, ZY_PART_save());
        EXPECT_EQ(0, ZY_PART_close_all());
        return p;
    }
};

TEST_F(EarliestPartOpen, FailureRollsBackAndLeavesNoRegistration) {
    std::string p = saved_part("fail.prt");
    HOST_TEST_fail_service("BASE_open_part", 641099, 1);
    zy_tag_t part = 5;
    ZY_PART_load_status_s ls{0, 0, nullptr, nullptr};
    EXPECT_EQ(641099, ZY_PART_open(p.c_str(), &part, &ls));
    free_load_status(&ls);
    EXPECT_EQ(0, ZY_PART_ask_num_parts());
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());
    HOST_TEST_error_handlers_s h = handlers();
    EXPECT_EQ(0, h.live) << describe(h);
    EXPECT_EQ(1, h.dropped) << describe(h);
    EXPECT_EQ(0, h.unknown_cancels) << describe(h);
    EXPECT_EQ(641099, ZY_ERROR_ask_failure_code());

    // The next open registers (its inner sections too) and cancels each.
    EXPECT_EQ(0, ZY_PART_open(p.c_str(), &part, &ls));
    free_load_status(&ls);
    h = handlers();
    EXPECT_EQ(0, h.live) << describe(h);
    EXPECT_EQ(1, h.dropped) << describe(h);
    EXPECT_GE(h.cancelled, 1) << describe(h);
    EXPECT_EQ(h.registered, h.cancelled + h.dropped) << describe(h);
    EXPECT_EQ(0, h.unknown_cancels) << describe(h);
}

TEST_F(EarliestPartOpen, UnprotectedFailuresReturnWithoutAHandler) {
    std::string p = saved_part("one.prt");
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls{0, 0, nullptr, nullptr};
    ASSERT_EQ(0, ZY_PART_open(p.c_str(), &part, &ls));
    free_load_status(&ls);
    int registered = handlers().registered;

    HOST_TEST_fail_service("PART_ask_nth_part", kFault, 1);
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_nth_part(0));
    HOST_TEST_fail_service("PART_is_part_loaded_tol", kFault, 1);
    EXPECT_EQ(kFault, ZY_PART_is_loaded(p.c_str()));
    HOST_TEST_error_handlers_s h = handlers();
    EXPECT_EQ(0, h.live) << describe(h);
    EXPECT_EQ(registered, h.registered) << describe(h);  // neither registers

    EXPECT_EQ(part, ZY_PART_ask_nth_part(0));
    EXPECT_EQ(1, ZY_PART_is_loaded(p.c_str()));
}

// --- The program's own handler ----------------------------------------------

TEST_F(ZyTest, UnprotectedFailureComesBackThroughTheProgramsBuffer) {
    HOST_TEST_fail_service("PART_is_part_loaded_tol", kFault, 1);
    user_outcome_s out;
    user_is_loaded("nowhere.prt", &out, nullptr, nullptr);
    EXPECT_GT(out.mark, 0);
    EXPECT_EQ(1, out.jumped);
    EXPECT_EQ(0, out.calls);
    EXPECT_EQ(kFault, out.code);
    HOST_TEST_error_handlers_s h = handlers();
    EXPECT_EQ(0, h.live) << describe(h);  // consumed by the failure, not cancelled
    EXPECT_EQ(1, h.dropped) << describe(h);
    EXPECT_EQ(0, h.unknown_cancels) << describe(h);

    // Without a failure the call returns and the program cancels.
    user_is_loaded("nowhere.prt", &out, nullptr, nullptr);
    EXPECT_EQ(0, out.jumped);
    EXPECT_EQ(1, out.calls);
    EXPECT_EQ(0, out.results[0]);
    EXPECT_EQ(0, handlers().live);
}

TEST_F(ZyTest, ValueReturningFailureComesBackThroughTheProgramsBuffer) {
    HOST_TEST_fail_service("PART_ask_nth_part", kFault, 1);
    user_outcome_s out;
    user_ask_nth_part(0, &out);
    EXPECT_EQ(1, out.jumped);
    EXPECT_EQ(kFault, out.code);
    EXPECT_EQ(0, handlers().live);
}

TEST_F(ZyTest, ProtectedFailureIsAResultAndTheHandlerStays) {
    zy_tag_t object = HOST_TEST_create_object(70, 2);
    HOST_TEST_fail_service("RM_is_entity_displayable", kFault, 1);
    int live_between = -1;
    user_outcome_s out;
    user_is_displayable_twice(
        object, &out, [](void* data) { *static_cast<int*>(data) = handlers().live; }, &live_between);
    EXPECT_EQ(0, out.jumped);
    EXPECT_EQ(2, out.calls);  // the program went on after the failure
    EXPECT_EQ(kFault, out.results[0]);
    EXPECT_EQ(0, out.results[1]);
    EXPECT_EQ(1, live_between);  // the program's registration, until it cancels
    HOST_TEST_error_handlers_s h = handlers();
    EXPECT_EQ(0, h.live) << describe(h);
    EXPECT_EQ(0, h.unknown_cancels) << describe(h);
}

TEST_F(EarliestPartOpen, ProtectedOpenFailsAsAResultUnderTheProgramsHandler) {
    std::string p = saved_part("fail.prt");
    HOST_TEST_fail_service("BASE_open_part", 641099, 1);
    user_outcome_s out;
    user_open(p.c_str(), &out);
    EXPECT_EQ(0, out.jumped);
    EXPECT_EQ(641099, out.results[0]);
    EXPECT_EQ(0, ZY_PART_ask_num_parts());
    EXPECT_EQ(0, handlers().live);
}

TEST_F(ZyTest, ProgramsHandlerWaitsWhileALibrarySectionIsInnermost) {
    // A section of the library is registered around a user callback: a
    // failure of an unprotected call in the callback returns to the
    // callback, never across the library's frames to an older buffer.
    ZY_registered_fn_p_t handle = nullptr;
    user_callback_s cb{};
    cb.name = "nowhere.prt";
    ASSERT_EQ(0, ZY_add_callback_function(ZY_create_part_reason, user_callback, &cb, &handle));
    zytest::TempDir dir("zy_error");
    std::string p = dir.file("cb.prt");
    HOST_TEST_fail_service("PART_is_part_loaded_tol", kFault, 1);
    // The program's registration, made before the call whose event runs
    // the callback.
    jmp_buf buffer;
    int mark = ZY_ERROR_set_handler(buffer);
    ASSERT_GT(mark, 0);
    zy_tag_t part = NULL_TAG;
    EXPECT_EQ(0, ZY_PART_new(p.c_str(), ZY_PART_METRIC, &part));
    EXPECT_EQ(0, cb.outcome.jumped);
    EXPECT_EQ(1, cb.outcome.calls);
    EXPECT_EQ(kFault, cb.outcome.results[0]);
    EXPECT_EQ(1, handlers().live);
    ZY_ERROR_cancel_handler(mark);
    EXPECT_EQ(0, ZY_remove_callback_function(handle));
    ZY_PART_close_all();
}

TEST_F(ZyTest, CallbacksOwnHandlerReceivesItsCallsFailures) {
    ZY_registered_fn_p_t handle = nullptr;
    user_callback_s cb{};
    cb.name = "nowhere.prt";
    cb.register_own = 1;
    ASSERT_EQ(0, ZY_add_callback_function(ZY_create_part_reason, user_callback, &cb, &handle));
    zytest::TempDir dir("zy_error");
    std::string p = dir.file("cb.prt");
    HOST_TEST_fail_service("PART_is_part_loaded_tol", kFault, 1);
    zy_tag_t part = NULL_TAG;
    EXPECT_EQ(0, ZY_PART_new(p.c_str(), ZY_PART_METRIC, &part));
    EXPECT_EQ(1, cb.outcome.jumped);
    EXPECT_EQ(kFault, cb.outcome.code);
    EXPECT_EQ(0, handlers().live);
    EXPECT_EQ(0, ZY_remove_callback_function(handle));
    ZY_PART_close_all();
}

TEST_F(ZyTest, RegistrationLeftByACallbackGoesWithIt) {
    // The callback returns without cancelling: its buffer's frame is gone,
    // so the registration goes when the callback returns.
    ZY_registered_fn_p_t handle = nullptr;
    user_callback_s cb{};
    cb.name = "nowhere.prt";
    cb.register_own = 1;
    cb.leave_registered = 1;
    ASSERT_EQ(0, ZY_add_callback_function(ZY_create_part_reason, user_callback, &cb, &handle));
    zytest::TempDir dir("zy_error");
    std::string p = dir.file("cb.prt");
    zy_tag_t part = NULL_TAG;
    EXPECT_EQ(0, ZY_PART_new(p.c_str(), ZY_PART_METRIC, &part));
    EXPECT_GT(cb.outcome.mark, 0);
    EXPECT_EQ(0, cb.outcome.jumped);
    EXPECT_EQ(0, handlers().live);
    // A later failure has nowhere to jump to: the call returns its code.
    HOST_TEST_fail_service("PART_is_part_loaded_tol", kFault, 1);
    EXPECT_EQ(kFault, ZY_PART_is_loaded(p.c_str()));
    EXPECT_EQ(0, ZY_remove_callback_function(handle));
    ZY_PART_close_all();
}

// --- The three exports -------------------------------------------------------

struct HandlerExportCase {
    const char* label;
    bool initialised;
    int (*run)();  // gives the export's result
    int want;
    int live_after;
};
void PrintTo(const HandlerExportCase& c, std::ostream* os) { *os << c.label; }

jmp_buf g_buffer;
std::vector<int> g_marks;  // registrations the cases made, cancelled after each
int reg() {
    int m = ZY_ERROR_set_handler(g_buffer);
    if (m != -1) g_marks.push_back(m);
    return m;
}

class HandlerExports : public ::testing::TestWithParam<HandlerExportCase> {};
TEST_P(HandlerExports, Behave) {
    const HandlerExportCase& c = GetParam();
    g_marks.clear();
    if (c.initialised) {
        ASSERT_EQ(0, ZY_initialize());
    }
    EXPECT_EQ(c.want, c.run()) << c.label;
    EXPECT_EQ(c.live_after, handlers().live) << c.label;
    if (c.initialised) {
        for (int m : g_marks) ZY_ERROR_cancel_handler(m);
        ZY_terminate();
    }
}
INSTANTIATE_TEST_SUITE_P(
    Earliest, HandlerExports,
    ::testing::Values(
        HandlerExportCase{"set null buffer, initialised", true, [] { return ZY_ERROR_set_handler(nullptr); }, -1, 0},
        HandlerExportCase{"set null buffer, not initialised", false, [] { return ZY_ERROR_set_handler(nullptr); }, -1,
                          0},
        HandlerExportCase{"set a buffer, not initialised", false, [] { return ZY_ERROR_set_handler(g_buffer); }, -1,
                          0},
        HandlerExportCase{"set a buffer, initialised", true,
                          [] { return reg() > 0 ? 1 : 0; }, 1, 1},
        HandlerExportCase{"marks are never reused", true,
                          [] {
                              int a = reg();
                              ZY_ERROR_cancel_handler(a);
                              int b = reg();
                              ZY_ERROR_cancel_handler(b);
                              return b > a && a != -1 ? 1 : 0;
                          },
                          1, 0},
        HandlerExportCase{"cancel -1 leaves others", true,
                          [] {
                              reg();
                              ZY_ERROR_cancel_handler(-1);
                              return handlers().unknown_cancels;
                          },
                          0, 1},
        HandlerExportCase{"cancel an unknown mark leaves others", true,
                          [] {
                              int a = reg();
                              ZY_ERROR_cancel_handler(a + 1000);
                              ZY_ERROR_cancel_handler(0);
                              return 0;
                          },
                          0, 1},
        HandlerExportCase{"cancel twice leaves others", true,
                          [] {
                              reg();
                              int b = reg();
                              ZY_ERROR_cancel_handler(b);
                              ZY_ERROR_cancel_handler(b);
                              return 0;
                          },
                          0, 1},
        HandlerExportCase{"cancel a consumed mark leaves others", true,
                          [] {
                              reg();
                              HOST_TEST_fail_service("PART_is_part_loaded_tol", kFault, 1);
                              user_outcome_s out;
                              user_is_loaded("x.prt", &out, nullptr, nullptr);  // its mark is consumed
                              ZY_ERROR_cancel_handler(out.mark);
                              return out.jumped;
                          },
                          1, 1},
        HandlerExportCase{"cancel, not initialised", false,
                          [] {
                              ZY_ERROR_cancel_handler(1);
                              return handlers().cancelled + handlers().unknown_cancels;
                          },
                          0, 0},
        HandlerExportCase{"failure code, not initialised, after a failure", false,
                          [] {
                              ZY_initialize();
                              HOST_TEST_fail_service("PART_is_part_loaded_tol", kFault, 1);
                              ZY_PART_is_loaded("x.prt");
                              ZY_terminate();
                              return ZY_ERROR_ask_failure_code();
                          },
                          ZY_ERR_NOT_INITIALIZED, 0},
        HandlerExportCase{"failure code, initialised, none yet", true, [] { return ZY_ERROR_ask_failure_code(); }, 0,
                          0}),
    [](const ::testing::TestParamInfo<HandlerExportCase>& i) {
        std::string n;
        for (const char* p = i.param.label; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

// --- Level differences -------------------------------------------------------

TEST(EarliestAccess, HostGrantAloneDoesNotOpenTheInterface) {
    HOST_TEST_set_access_granted(1);
    EXPECT_EQ(0, ZY_is_initialized());
    HOST_TEST_set_access_granted(0);
}

TEST(EarliestAccess, RunTimeEnvironmentsStillDo) {
    for (int env : {3, 4, 5}) {
        HOST_TEST_set_env(env);
        EXPECT_EQ(1, ZY_is_initialized()) << env;
    }
    HOST_TEST_set_env(0);
}

struct PresenceCase {
    const char* name;
    bool present;
};
void PrintTo(const PresenceCase& c, std::ostream* os) { *os << c.name; }
class EarliestHandlerExport : public ::testing::TestWithParam<PresenceCase> {};
TEST_P(EarliestHandlerExport, PresentOrAbsent) {
    EXPECT_EQ(GetParam().present, level_exports(GetParam().name)) << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(Earliest, EarliestHandlerExport,
                         ::testing::Values(PresenceCase{"ZY_ERROR_set_handler", true},
                                           PresenceCase{"ZY_ERROR_cancel_handler", true},
                                           PresenceCase{"ZY_ERROR_ask_failure_code", true},
                                           PresenceCase{"JAM_start_zy_call", false},
                                           PresenceCase{"JAM_end_zy_call", false}));
}  // namespace zyt_error_handler_test
