// Handing the command line to the host at the earlier levels: the host's
// basic start-up in place of its packages, and no new-file templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"
#include "zy_legacy_file.h"

namespace zyt_cmdline_levels_test {

TEST_F(ZyTest, CommandLineStartsTheBasicsOnly) {
    HOST_TEST_set_env(1);
    HOST_TEST_set_qvmanager_active(1);
    const char* line[] = {"prog", "-MODE=fast", "input"};
    ASSERT_EQ(0, zq4624(0, 3, const_cast<char**>(line)));
    std::vector<std::string> events = HOST_TEST_session_events();
    auto has = [&](const char* e) { return std::find(events.begin(), events.end(), e) != events.end(); };
    EXPECT_TRUE(has("SYS_init_basics"));
    EXPECT_FALSE(has("SYS_init_packages"));
    EXPECT_FALSE(has("NEWFILE_read_templates"));
    EXPECT_FALSE(has("PDM_init_connection"));
    char value[261];
    EXPECT_EQ(3, zq4620("MODE", value)) << "the rest is the same";
    EXPECT_STREQ("fast", value);
    EXPECT_EQ(1, zq4621(value));
    EXPECT_STREQ("input", value);
}
}  // namespace zyt_cmdline_levels_test
