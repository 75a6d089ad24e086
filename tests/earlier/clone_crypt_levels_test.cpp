// Deciphering stored values is an export family of the current level only.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_clone_crypt_levels_test {

TEST(EarlierCloneCrypt, LevelLacksTheFamily) {
    for (const char* name : {"ZY_CLONE_load_crypt", "ZY_CLONE_get_key", "ZY_CLONE_base_64_to_bytes", "ZY_CLONE_decode"})
        EXPECT_FALSE(level_exports(name)) << name;
}
}  // namespace zyt_clone_crypt_levels_test
