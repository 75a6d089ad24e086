// An assembly of two instances of one leaf part, a 10 mm block at the
// leaf's origin: "A" at x = 0 and "B" at x = 15 of the top part, with the
// occurrences of the leaf's body in each.
#pragma once
#include <gtest/gtest.h>

#include "host/testing.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_modl.h"

class LeafAssemblyTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        zy_tag_t leaf = NULL_TAG, f = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("leaf.prt").c_str(), ZY_PART_METRIC, &leaf));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &leaf_body_));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
        inst_[0] = add("A", 0);
        inst_[1] = add("B", 15);
        zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top_);
        for (int i = 0; i < 2; ++i)
            occ_[i] = ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(root, inst_[i]), leaf_body_);
        ASSERT_NE(NULL_TAG, occ_[0]);
        ASSERT_NE(NULL_TAG, occ_[1]);
    }
    void TearDown() override {
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
    zy_tag_t add(const char* name, double x) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls{};
        const double origin[3] = {x, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(top_, path("leaf.prt").c_str(), "", name, origin, csys, 1, &inst,
                                                   &ls));
        // Freed member by member: the earliest level has no free routine.
        if (ls.file_names) ZY_free_string_array(ls.n_parts, ls.file_names);
        if (ls.statuses) ZY_free(ls.statuses);
        return inst;
    }
    zy_tag_t top_ = NULL_TAG, leaf_body_ = NULL_TAG, inst_[2] = {}, occ_[2] = {};
};
