// The earliest level has no bends, jogs, unbends or rebends of the newer sheet-metal features.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"

namespace zyt_kzsm_bend_levels_test {

TEST(KzsmBendEarliest, NoBendOrJogExports) {
    for (const char* name : {"ZY_KZSM_create_bend", "ZY_KZSM_edit_bend", "ZY_KZSM_ask_bend", "ZY_KZSM_init_bend_data",
                             "ZY_KZSM_create_jog", "ZY_KZSM_edit_jog", "ZY_KZSM_ask_jog", "ZY_KZSM_init_jog",
                             "ZY_KZSM_create_rebend", "ZY_KZSM_edit_rebend", "ZY_KZSM_ask_rebend",
                             "ZY_KZSM_init_rebend_data", "ZY_KZSM_free_rebend_data", "ZY_KZSM_create_unbend",
                             "ZY_KZSM_edit_unbend", "ZY_KZSM_ask_unbend", "ZY_KZSM_init_unbend_data",
                             "ZY_KZSM_free_unbend_data"})
        EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

}  // namespace zyt_kzsm_bend_levels_test
