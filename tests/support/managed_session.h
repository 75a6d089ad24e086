// An external program with a PDM session on a store of its own in a
// temporary folder: the fixture of the managed-mode suites.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/testing.h"
#include "temp_dir.h"
#include "zy_misc.h"
#include "zy_part.h"
#include "zy_qvmgr.h"

namespace zytest {

class ManagedSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.ok());
        store_ = root_.file("store");
        std::filesystem::create_directory(store_);
        HOST_TEST_setenv("ZYHOST_PDM_STORE", store_.c_str());
        ASSERT_EQ(0, ZY_QVMGR_initialize(0, nullptr));
    }
    void TearDown() override {
        ZY_PART_close_all();
        if (ZY_is_initialized()) {
            EXPECT_EQ(0, ZY_QVMGR_terminate());
        }
        HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr);
    }
    TempDir root_{"zy_pdm"};
    std::string store_;
};

}  // namespace zytest
