// Test support: a design part "master.prt" saved in the fixture's folder
// and its scenario "motion" as the work part, with makers of the geometry
// and mechanism objects that mechanism tests build from.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_motion.h"
#include "zy_sf_scenario.h"
#include "zy_so.h"

class MotionPartTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("master.prt").c_str(), units_, &master_));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_SF_create_scenario_kz("motion", &scenario_));
    }
    void TearDown() override {
        ZY_MOTION_terminate();
        PartDirTest::TearDown();
    }

    zy_tag_t block(double x, double y, double z, const char* a = "100", const char* b = "20", const char* c = "10") {
        double corner[3] = {x, y, z};
        char* lengths[3] = {const_cast<char*>(a), const_cast<char*>(b), const_cast<char*>(c)};
        zy_tag_t feature = NULL_TAG, body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, lengths, &feature));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
        return body;
    }
    zy_tag_t point(double x, double y, double z) {
        double c[3] = {x, y, z};
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(c, &p));
        return p;
    }
    zy_tag_t direction(double x, double y, double z) {
        double v[3] = {x, y, z};
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_dirr_doubles(scenario_, 1, v, &d));
        return d;
    }
    zy_tag_t link(std::vector<zy_tag_t> geometry = {}, const char* name = "") {
        ZY_MOTION_link_data_t d;
        EXPECT_EQ(0, ZY_MOTION_init_link_struct(&d));
        std::strcpy(d.name, name);
        d.num_geometry = static_cast<int>(geometry.size());
        d.geometry = geometry.data();
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_MOTION_create_link(&d, &l));
        return l;
    }
    // A joint of a type between two links (second NULL_TAG: ground) at an
    // origin along a direction (both sides alike).
    zy_tag_t joint(int type, zy_tag_t first, zy_tag_t second, zy_tag_t origin, zy_tag_t dir) {
        ZY_MOTION_joint_data_t d;
        EXPECT_EQ(0, ZY_MOTION_init_joint_struct(&d));
        d.joint_type = type;
        d.first_link = first, d.second_link = second;
        d.first_origin = d.second_origin = origin;
        d.first_direction = d.second_direction = dir;
        zy_tag_t j = NULL_TAG;
        EXPECT_EQ(0, ZY_MOTION_create_joint(&d, &j));
        return j;
    }

    // Saves the work part, closes every part and ends motion, then opens
    // the scenario "motion.prt" again as the work part.
    void save_and_reopen(zy_tag_t* part = nullptr) {
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close_all());
        ASSERT_EQ(0, ZY_MOTION_terminate());
        zy_tag_t opened = NULL_TAG;
        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_PART_open(path("motion.prt").c_str(), &opened, &ls));
        ZY_PART_free_load_status(&ls);
        if (part) *part = opened;
    }

    int units_ = ZY_PART_METRIC;
    zy_tag_t master_ = NULL_TAG;
    zy_tag_t scenario_ = NULL_TAG;
};
