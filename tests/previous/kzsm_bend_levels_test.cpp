// The previous level has the bends, jogs, unbends and rebends of the newer sheet-metal
// features as the current one.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"

namespace zyt_kzsm_bend_levels_test {

TEST(KzsmBendPrevious, BendAndJogExports) {
    for (const char* name : {"ZY_KZSM_create_bend", "ZY_KZSM_edit_bend", "ZY_KZSM_ask_bend", "ZY_KZSM_init_bend_data",
                             "ZY_KZSM_create_jog", "ZY_KZSM_edit_jog", "ZY_KZSM_ask_jog", "ZY_KZSM_init_jog",
                             "ZY_KZSM_create_rebend", "ZY_KZSM_edit_rebend", "ZY_KZSM_ask_rebend",
                             "ZY_KZSM_init_rebend_data", "ZY_KZSM_free_rebend_data", "ZY_KZSM_create_unbend",
                             "ZY_KZSM_edit_unbend", "ZY_KZSM_ask_unbend", "ZY_KZSM_init_unbend_data",
                             "ZY_KZSM_free_unbend_data"})
        EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

}  // namespace zyt_kzsm_bend_levels_test
