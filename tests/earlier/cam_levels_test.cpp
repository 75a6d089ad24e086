// What the manufacturing services and the post-processor interface do
// differently at the earlier levels: the prologue has no inspection check,
// the manager is always the parameter block's first word, and an object is
// made only from a template of the feature-based machining class itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "cam_support.h"
#include "host/error/error.h"
#include "zy_cam.h"
#include "zyapi/no/ind/zy_cam_internal.h"

namespace zyt_cam_levels_test {

TEST_F(CamTest, EarlierPrologueHasNoInspectionCheck) {
    ASSERT_EQ(0, ZY_PART_close_all());
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inspection.prt").c_str(), ZY_PART_METRIC, &part));
    SETUP_create(part, TRX::SETUP::inspection);
    const double values[] = {1.0, 2.0};
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_MOM_set_double_array(mom_, "a", 2, values));
    EXPECT_EQ(0, ZY_MOM_execute_command(mom_, "set b 1"));
    EXPECT_EQ("", HOST_TEST_take_log());
    HOST_TEST_capture_log(0);
    // The other checks stay.
    CAM_session_exit();
    EXPECT_EQ(1345004, ZY_MOM_set_double_array(mom_, "a", 2, values));
}

// The associative setters refuse the array `env` (the process's
// environment) at these levels too, and set nothing.
TEST_F(CamTest, EarlierAssociativeSettersRefuseTheEnvironment) {
    const std::function<int(const char*)> setters[] = {
        [&](const char* n) { return ZY_MOM_set_assoc_int_array(mom_, n, "ZYTEST_MOM_LEVEL", 1); },
        [&](const char* n) { return ZY_MOM_set_assoc_double_array(mom_, n, "ZYTEST_MOM_LEVEL", 1.5); },
        [&](const char* n) { return ZY_MOM_set_assoc_string_array(mom_, n, "ZYTEST_MOM_LEVEL", "set"); },
    };
    for (const char* name : {"env", "::env", "a::env", "env(x)"})
        for (const auto& set : setters) EXPECT_EQ(1345000, set(name)) << name;
    EXPECT_EQ(nullptr, std::getenv("ZYTEST_MOM_LEVEL"));
    EXPECT_EQ(0, ZY_MOM_set_assoc_string_array(mom_, "plain", "ZYTEST_MOM_LEVEL", "set"));
}

TEST_F(CamTest, EarlierManagerIsTheBlocksFirstWord) {
    TRX::MOM_TCL* ready = MOM_TCL_create();
    MOM_TCL_set_zy_input_mom(ready);
    void* block[1] = {mom_};
    void* out = nullptr;
    EXPECT_EQ(0, ZY_MOM_ask_mom(block, &out));
    EXPECT_EQ(static_cast<void*>(mom_), out);
    MOM_destroy(ready);
}

TEST_F(CamTest, EarlierTemplateMustBeOfTheClassItself) {
    int code = 0;
    try {
        ZY_CAM__create_from_template("hole_making", "HOLE_BOSS_GEOM", NULL_TAG);
    } catch (const TRX::Error::Exception& e) {
        code = e.askCode();
    }
    EXPECT_EQ(CAM_ERR_no_template, code);
    tag_t made = ZY_CAM__create_from_template("hole_making", "FEATURE_GEOMETRY", NULL_TAG);
    EXPECT_TRUE(ZY_CAM_is_tag_a_tag(made));
}
}  // namespace zyt_cam_levels_test
