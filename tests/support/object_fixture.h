// Test support for the object services: a fixture with a new part in a
// temporary directory, host entities in it, and clean-up of everything a
// case may leave (parts, undo marks, object-service state).
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "fixture.h"
#include "temp_dir.h"
#include "zy_part.h"
#include "zy_undo.h"

class ObjectTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        dir_ = zytest::make_temp_dir("zy_objs");
        ASSERT_FALSE(dir_.empty());
        ASSERT_EQ(0, ZY_PART_new(path("objects.prt").c_str(), ZY_PART_METRIC, &part_));
    }
    void TearDown() override {
        ZY_UNDO_delete_all_marks();
        ZY_PART_close_all();
        std::string cmd = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(0, std::system(cmd.c_str()));
        ZyTest::TearDown();
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // A host entity of the type and subtype in the test's part.
    zy_tag_t make(int type, int subtype = 0) { return HOST_TEST_create_object(type, subtype, part_); }

    std::string dir_;
    zy_tag_t part_ = NULL_TAG;
};
