// Test support for tool paths: a part with one user-defined operation whose
// path the test writes, and readers of the path's events by role.
#pragma once
#include <string>
#include <vector>

#include "fixture.h"
#include "host/cam/path.h"
#include "host/undo/undo.h"
#include "temp_dir.h"
#include "zy_part.h"
#include "zy_path.h"

class PathTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(temp_.ok());
        ASSERT_EQ(0, ZY_PART_new(temp_.file("udop.prt").c_str(), ZY_PART_METRIC, &part_));
        op_ = CAM_OPER_create(part_, "UDOP", "test routine");
        path_ = reinterpret_cast<ZY_PATH_id_t>(CAM_OPER_ask_path(op_));
    }
    void TearDown() override {
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    const CAM_path_s* host_path() const { return reinterpret_cast<const CAM_path_s*>(path_); }
    size_t count() const { return CAM_PATH_ask_event_count(host_path()); }
    CAM_event_view_s event(size_t i) const {
        CAM_event_view_s e{};
        EXPECT_TRUE(CAM_PATH_ask_event(host_path(), i, &e)) << "no event " << i;
        return e;
    }
    CAM_event_view_s last() const { return event(count() - 1); }
    static double number(const CAM_event_view_s& e, const char* role, size_t element = 0) {
        double v = -12345.0;
        EXPECT_TRUE(CAM_EVENT_ask_number(e, role, element, &v)) << "no field " << role;
        return v;
    }
    static std::string text(const CAM_event_view_s& e, const char* role = "text") {
        std::string t;
        EXPECT_TRUE(CAM_EVENT_ask_text(e, role, &t)) << "no text field " << role;
        return t;
    }

    zytest::TempDir temp_{"zy_path"};
    zy_tag_t part_ = NULL_TAG;
    tag_t op_ = 0;
    ZY_PATH_id_t path_ = nullptr;
};

// What no call may leave behind: marks.
inline size_t marks_set() { return UNDO_ask_marks().size(); }
