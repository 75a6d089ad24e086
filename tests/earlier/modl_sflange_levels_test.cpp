// Silhouette flanges at the earlier levels: the previous level has the six
// exports and its init fills a record; the earliest has none of them.
#include <gtest/gtest.h>

#include <cstring>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_modl_sflange.h"

namespace zyt_modl_sflange_levels_test {

const char* const kSflangeExports[] = {
    "ZY_MODL_init_silhouette_flange_data", "ZY_MODL_create_silhouette_flange_pipe",
    "ZY_MODL_create_silhouette_flange",    "ZY_MODL_edit_silhouette_flange",
    "ZY_MODL_ask_silhouette_flange",       "ZY_MODL_free_silhouette_flange"};

bool earliest() { return level_exports("zy4630_"); }

TEST(EarlierSilhouetteFlanges, ExportsFollowTheLevel) {
    for (const char* name : kSflangeExports) EXPECT_EQ(!earliest(), level_exports(name)) << name;
}

class EarlierSilhouetteFlangeTest : public NewPartTest {};

TEST_F(EarlierSilhouetteFlangeTest, ThePreviousLevelChecksARecord) {
    if (earliest()) GTEST_SKIP() << "no silhouette flanges at the earliest level";
    using Init = int (*)(ZY_MODL_silhouette_flange_data_p_t);
    using Create = int (*)(ZY_MODL_silhouette_flange_data_p_t, zy_tag_t*);
    using Free = void (*)(ZY_MODL_silhouette_flange_data_p_t);
    void* lib = zytest::interface_library();
    auto init = reinterpret_cast<Init>(dlsym(lib, "ZY_MODL_init_silhouette_flange_data"));
    auto create = reinterpret_cast<Create>(dlsym(lib, "ZY_MODL_create_silhouette_flange"));
    auto release = reinterpret_cast<Free>(dlsym(lib, "ZY_MODL_free_silhouette_flange"));
    ASSERT_TRUE(init && create && release);
    ZY_MODL_silhouette_flange_data_t r;
    std::memset(&r, 0, sizeof r);
    ASSERT_EQ(0, init(&r));
    EXPECT_DOUBLE_EQ(0.25, r.value_1);
    zy_tag_t f = 1;
    EXPECT_EQ(875242, create(&r, &f));
    EXPECT_EQ(0u, f);
    release(&r);
    ZY_free(r.curve);
}

}  // namespace zyt_modl_sflange_levels_test
