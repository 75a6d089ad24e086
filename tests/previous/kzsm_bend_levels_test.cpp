// The previous level has the bends and jogs of the newer sheet-metal
// features as the current one.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"

namespace zyt_kzsm_bend_levels_test {

TEST(KzsmBendPrevious, BendAndJogExports) {
    for (const char* name : {"ZY_KZSM_create_bend", "ZY_KZSM_edit_bend", "ZY_KZSM_ask_bend", "ZY_KZSM_init_bend_data",
                             "ZY_KZSM_create_jog", "ZY_KZSM_edit_jog", "ZY_KZSM_ask_jog", "ZY_KZSM_init_jog"})
        EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

}  // namespace zyt_kzsm_bend_levels_test
