// Undo-mark helpers around a modifying operation: a failed operation leaves
// the model as it was, a successful one keeps its changes, and failures of
// the undo manager itself are logged and reported through the error variable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "host/om/om.h"
#include "host/undo/undo.h"
#include "zy_util.h"

namespace undo_test {

// A host object the test can create, change and delete.
class Widget : public TRX::OM::Object {
    TRX_OM_CLASS(Widget, TRX::OM::Object)
public:
    int value = 0;
};

Widget* widget(tag_t tag) { return dynamic_cast<Widget*>(TAG_ask_pointer_of_tag(tag)); }

// The model the operation works on: a part with two widgets.
struct Model {
    tag_t part = 0, doomed = 0, changed = 0;
    Model() {
        part = OM_create<Widget>(0)->Tag();
        Widget* d = OM_create<Widget>(part);
        d->value = 7;
        doomed = d->Tag();
        Widget* c = OM_create<Widget>(part);
        c->value = 1;
        c->SetName("BEFORE");
        changed = c->Tag();
    }
};

// A modifying function written the way the interface's own are: set a mark,
// do the work, delete the mark on success or undo to it on failure.
// `fail_with` stands for the code of a host failure during the work.
__attribute__((noinline)) int modify_model(const Model& m, int fail_with, std::vector<tag_t>* created) {
    int error = 0;
    ZY_UNDO_mark_t mark = 0;
    ZY_UTIL__set_undo_mark("modify model", &mark);
    for (int i = 0; i < 3; ++i) created->push_back(OM_create<Widget>(m.part)->Tag());
    OM_delete_object(m.doomed);
    Widget* c = widget(m.changed);
    OM_note_modify(c);
    c->value = 99;
    c->SetName("AFTER");
    if (fail_with != 0) {
        error = fail_with;
        ZY_UTIL__undo_to_mark(&mark, &error);
    } else {
        ZY_UTIL__delete_undo_mark(&mark, &error);
    }
    EXPECT_EQ(0, mark) << "the helpers always clear the mark variable";
    return error;
}

// Calls the helpers the same way from a routine the host cannot name.
namespace {
__attribute__((noinline)) int delete_from_unnamed(ZY_UNDO_mark_t* mark, int* error) {
    ZY_UTIL__delete_undo_mark(mark, error);
    return *error;
}
}  // namespace

}  // namespace undo_test

// The routines above keep their plain names: the tests read them back.
namespace zyt_undo_helpers_test {

using undo_test::Model;
using undo_test::modify_model;
using undo_test::widget;

class UndoHelpers : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        HOST_TEST_capture_log(1);
    }
    std::string log() { return HOST_TEST_take_log(); }
};

TEST_F(UndoHelpers, FailedOperationLeavesTheModelAsItWas) {
    Model m;
    std::vector<tag_t> before = OM_ask_part_objects(m.part);
    std::vector<tag_t> created;
    EXPECT_EQ(875295, modify_model(m, 875295, &created));
    for (tag_t t : created) EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(t)) << "created object survived undo";
    ASSERT_NE(nullptr, widget(m.doomed)) << "deleted object not restored";
    EXPECT_EQ(7, widget(m.doomed)->value);
    ASSERT_NE(nullptr, widget(m.changed));
    EXPECT_EQ(1, widget(m.changed)->value);
    EXPECT_EQ("BEFORE", widget(m.changed)->Name());
    EXPECT_EQ(before, OM_ask_part_objects(m.part));
    EXPECT_TRUE(UNDO_ask_marks().empty()) << "the mark is deleted after the undo";
    EXPECT_EQ("", log());
}

TEST_F(UndoHelpers, SuccessfulOperationKeepsItsChanges) {
    Model m;
    std::vector<tag_t> created;
    EXPECT_EQ(0, modify_model(m, 0, &created));
    for (tag_t t : created) EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(t));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(m.doomed));
    EXPECT_EQ(99, widget(m.changed)->value);
    EXPECT_TRUE(UNDO_ask_marks().empty());
    EXPECT_EQ("", log());
}

TEST_F(UndoHelpers, MarkIsInvisibleAndNamed) {
    ZY_UNDO_mark_t mark = 0;
    ZY_UTIL__set_undo_mark("update all features", &mark);
    EXPECT_NE(0, mark);
    auto marks = UNDO_ask_marks();
    ASSERT_EQ(1u, marks.size());
    EXPECT_EQ(mark, marks[0].id);
    EXPECT_EQ(0, marks[0].visibility);
    EXPECT_EQ("update all features", marks[0].name);
    int error = 0;
    ZY_UTIL__delete_undo_mark(&mark, &error);
    EXPECT_EQ(0, error);
}

TEST_F(UndoHelpers, MarkThatCannotBeSetStaysZero) {
    HOST_TEST_fail_service("UNDO_QV_set_mark", 3530902, 1);
    ZY_UNDO_mark_t mark = 0;
    ZY_UTIL__set_undo_mark("op", &mark);
    EXPECT_EQ(0, mark);
    EXPECT_TRUE(UNDO_ask_marks().empty());
    // By the calling pattern the handler then undoes to a mark that is 0:
    // nothing happens and the failure's code stands.
    int error = 3530902;
    ZY_UTIL__undo_to_mark(&mark, &error);
    EXPECT_EQ(3530902, error);
}

TEST_F(UndoHelpers, NullMarkPointerSetsNoMark) {
    ZY_UTIL__set_undo_mark("op", nullptr);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(UndoHelpers, MarkVariableZeroChangesNothing) {
    // Arm failures that would show if the helpers reached the undo manager.
    HOST_TEST_fail_service("UNDO_QV_delete_mark", 3530901, 1);
    HOST_TEST_fail_service("UNDO_QV_undo_to_mark", 3530901, 1);
    ZY_UNDO_mark_t mark = 0;
    int error = 0;
    ZY_UTIL__delete_undo_mark(&mark, &error);
    EXPECT_EQ(0, error);
    error = 1105004;
    ZY_UTIL__undo_to_mark(&mark, &error);
    EXPECT_EQ(1105004, error);
    EXPECT_EQ(0, mark);
    EXPECT_EQ("", log());
    // Both faults are still armed: neither helper called the host.
    EXPECT_EQ(3530901, UNDO_QV_delete_mark(12345, nullptr));
    EXPECT_EQ(3530901, UNDO_QV_undo_to_mark(12345, nullptr));
}

struct DeleteFailure {
    int error_before;
    int error_after;
};
void PrintTo(const DeleteFailure& c, std::ostream* os) { *os << "error " << c.error_before; }
class FailedDelete : public UndoHelpers, public ::testing::WithParamInterface<DeleteFailure> {};
TEST_P(FailedDelete, IsLoggedAndKeepsAnEarlierError) {
    ZY_UNDO_mark_t mark = 0;
    ZY_UTIL__set_undo_mark("op", &mark);
    int id = mark;
    HOST_TEST_fail_service("UNDO_QV_delete_mark", 3530999, 1);
    int error = GetParam().error_before;
    EXPECT_EQ(GetParam().error_after, undo_test::delete_from_unnamed(&mark, &error));
    EXPECT_EQ(0, mark);
    // The routine that called the helper has no name the host can find.
    EXPECT_EQ("ERROR: : Failed to delete mark " + std::to_string(id) + " error 3530999\n", log());
    EXPECT_EQ(0, UNDO_QV_delete_mark(id, nullptr));  // the host still had it
}
INSTANTIATE_TEST_SUITE_P(ErrorVariable, FailedDelete,
                         ::testing::Values(DeleteFailure{0, 3530999}, DeleteFailure{1105004, 1105004}));

TEST_F(UndoHelpers, FailedDeleteAfterUndoKeepsTheOperationsError) {
    Model m;
    std::vector<tag_t> created;
    HOST_TEST_fail_service("UNDO_QV_delete_mark", 3530998, 1);
    EXPECT_EQ(875295, modify_model(m, 875295, &created));
    // The undo itself happened.
    EXPECT_NE(nullptr, widget(m.doomed));
    // The mark the host could not delete is still there.
    auto marks = UNDO_ask_marks();
    ASSERT_EQ(1u, marks.size());
    int mark_id = marks[0].id;
    std::string line = log();
    EXPECT_EQ(0u, line.find("ERROR: undo_test::modify_model(")) << line;
    EXPECT_NE(std::string::npos,
              line.find(": deleting mark after sucessful undo failed " + std::to_string(mark_id) + " error 3530998\n"))
        << line;
    UNDO_QV_delete_mark(mark_id, nullptr);
}

TEST_F(UndoHelpers, FailedUndoLogsTheOriginalErrorAndReportsItsOwn) {
    Model m;
    std::vector<tag_t> created;
    HOST_TEST_fail_service("UNDO_QV_undo_to_mark", 3530997, 1);
    EXPECT_EQ(3530997, modify_model(m, 875295, &created));
    std::string line = log();
    EXPECT_EQ(0u, line.find("ERROR: undo_test::modify_model(")) << line;
    EXPECT_NE(std::string::npos, line.find(": Undo failed. Original error before undo failure was 875295\n")) << line;
    // Nothing was rolled back.
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(m.doomed));
    for (auto& mk : UNDO_ask_marks()) UNDO_QV_delete_mark(mk.id, nullptr);
}

TEST_F(UndoHelpers, AssertionsUnderChecking) {
    HOST_TEST_set_checking_level(1);
    ZY_UNDO_mark_t mark = 5;  // not 0: a mark is already held
    ZY_UTIL__set_undo_mark("op", &mark);
    EXPECT_NE(std::string::npos, log().find("*mark == 0"));
    int error = 0;
    ZY_UTIL__delete_undo_mark(nullptr, &error);
    EXPECT_NE(std::string::npos, log().find("mark != NULL && error != NULL"));
    ZY_UTIL__undo_to_mark(&mark, nullptr);
    EXPECT_NE(std::string::npos, log().find("mark != NULL && error != NULL"));
    HOST_TEST_fail_service("UNDO_QV_delete_mark", 3530999, 1);
    ZY_UTIL__set_undo_mark("op", &mark);
    ZY_UTIL__delete_undo_mark(&mark, &error);
    EXPECT_NE(std::string::npos, log().find("undo_err == 0"));
    EXPECT_EQ(3530999, error);
    for (auto& mk : UNDO_ask_marks()) UNDO_QV_delete_mark(mk.id, nullptr);
}

TEST_F(UndoHelpers, NoAssertionsWithoutChecking) {
    ZY_UNDO_mark_t mark = 0;
    ZY_UTIL__set_undo_mark("op", &mark);
    int error = 0;
    ZY_UTIL__delete_undo_mark(nullptr, &error);
    ZY_UTIL__undo_to_mark(nullptr, nullptr);
    EXPECT_EQ("", log());
    ZY_UTIL__delete_undo_mark(&mark, &error);
}

extern "C" __attribute__((noinline)) void undo_test_named_routine(void) { __asm__ volatile(""); }

TEST(CallerName, NamesTheRoutineOfAnAddress) {
    EXPECT_STREQ("", ZY_UTIL__ask_caller_name(nullptr));
    EXPECT_STREQ("undo_test_named_routine",
                 ZY_UTIL__ask_caller_name(reinterpret_cast<const void*>(&undo_test_named_routine)));
    // A C++ routine comes back demangled.
    std::string cxx =
        ZY_UTIL__ask_caller_name(reinterpret_cast<const void*>(&undo_test::modify_model));
    EXPECT_EQ(0u, cxx.find("undo_test::modify_model(")) << cxx;
    // An address that belongs to no routine.
    static int data_word = 0;
    EXPECT_STREQ("", ZY_UTIL__ask_caller_name(&data_word));
    EXPECT_STREQ("", ZY_UTIL__ask_caller_name(reinterpret_cast<const void*>(&undo_test::delete_from_unnamed)));
}
}  // namespace zyt_undo_helpers_test
