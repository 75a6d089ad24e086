// The mould-design database command object: module start-up once, handles
// checked against the host's live objects, commands kept as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "host/mold/dbc_mold.h"
#include "zy_dbc_mld.h"

namespace zyt_dbc_mld_test {

class DbcMldTest : public ZyTest {};

TEST_F(DbcMldTest, TwoCreatesInitialiseTheModuleOnce) {
    ZY_DBC_MLD_p_t a = nullptr, b = nullptr;
    ASSERT_EQ(0, ZY_DBC_MLD_create(&a));
    ASSERT_EQ(0, ZY_DBC_MLD_create(&b));
    EXPECT_NE(a, b);
    EXPECT_EQ(1, HOST_TEST_mold_init_count());
    EXPECT_EQ(0, ZY_DBC_MLD_delete(a));
    EXPECT_EQ(0, ZY_DBC_MLD_delete(b));
}

TEST_F(DbcMldTest, CommandsAreKeptAsTextAndSheetsPassUnchanged) {
    ZY_DBC_MLD_p_t h = nullptr;
    ASSERT_EQ(0, ZY_DBC_MLD_create(&h));
    const char* hostile[] = {"select * from moulds; drop table moulds;", "$(rm -rf /tmp/x)", "[exec ls]"};
    for (const char* c : hostile) EXPECT_EQ(0, ZY_DBC_MLD_exec_command(h, c));
    EXPECT_EQ(1, ZY_DBC_MLD_exec_command(h, ""));
    EXPECT_EQ(1, ZY_DBC_MLD_exec_command(h, nullptr));
    auto* o = DBC_MOLD_ask_live(h);
    ASSERT_NE(nullptr, o);
    EXPECT_EQ((std::vector<std::string>{hostile[0], hostile[1], hostile[2]}), o->Journal());
    EXPECT_EQ(0, ZY_DBC_MLD_set_sheet(h, -7));
    int sheet = 0;
    EXPECT_EQ(0, ZY_DBC_MLD_ask_sheet(h, &sheet));
    EXPECT_EQ(-7, sheet);
    EXPECT_EQ(1, ZY_DBC_MLD_ask_sheet(h, nullptr));
    EXPECT_EQ(0, ZY_DBC_MLD_set_interp_result(h, 42));
    EXPECT_EQ(42, o->AskInterpResult());
    EXPECT_EQ(0, ZY_DBC_MLD_delete(h));
}

TEST_F(DbcMldTest, DeadMadeUpAndSubclassHandlesAreRefused) {
    ZY_DBC_MLD_p_t freed = nullptr;
    ASSERT_EQ(0, ZY_DBC_MLD_create(&freed));
    ASSERT_EQ(0, ZY_DBC_MLD_delete(freed));
    int made_up = 0;
    ZY_DBC_MLD_p_t sub = nullptr;
    ASSERT_EQ(0, ZY_DBC_MLD_ask_dbc_mld(HOST_TEST_mold_make_exit_param(true), &sub));
    ASSERT_NE(nullptr, sub);
    int sheet = 5;
    for (ZY_DBC_MLD_p_t h : {static_cast<ZY_DBC_MLD_p_t>(nullptr), freed, static_cast<ZY_DBC_MLD_p_t>(&made_up), sub}) {
        EXPECT_EQ(1, ZY_DBC_MLD_exec_command(h, "x"));
        EXPECT_EQ(1, ZY_DBC_MLD_ask_sheet(h, &sheet));
        EXPECT_EQ(1, ZY_DBC_MLD_set_sheet(h, 1));
        EXPECT_EQ(1, ZY_DBC_MLD_set_interp_result(h, 1));
        EXPECT_EQ(1, ZY_DBC_MLD_delete(h));
    }
    EXPECT_EQ(5, sheet);
    EXPECT_EQ(0, made_up);
}

TEST_F(DbcMldTest, UserExitParameterGivesTheHostsObject) {
    ZY_DBC_MLD_p_t h = nullptr;
    ASSERT_EQ(0, ZY_DBC_MLD_ask_dbc_mld(HOST_TEST_mold_make_exit_param(false), &h));
    EXPECT_EQ(0, ZY_DBC_MLD_exec_command(h, "open"));
    int unknown = 0;
    EXPECT_EQ(1, ZY_DBC_MLD_ask_dbc_mld(&unknown, &h));
    EXPECT_EQ(nullptr, h);
    EXPECT_EQ(1, ZY_DBC_MLD_ask_dbc_mld(nullptr, nullptr));
    EXPECT_EQ(1, ZY_DBC_MLD_create(nullptr));
    EXPECT_EQ(0, HOST_TEST_mold_init_count());
}

}  // namespace zyt_dbc_mld_test
