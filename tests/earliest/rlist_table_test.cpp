// The report-list exports, driven by their own table of rows: each case
// runs every row.  Every out-location an export is handed lies between
// guard bytes (row_args.h), so a case sees exactly which bytes an export
// wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "host/testing.h"
#include "row_args.h"
#include "zy_rlist.h"

namespace zyt_rlist_table_test {

using namespace zytest::rows;
constexpr int kInjected = 1525026;

struct Row {
    const char* name;
    const char* service;
    Kind kind;
    std::vector<int> zeroed;
    int (*call)(Args&);
    int arity;
};

#define ZY_ROW(levels, name, service, kind, params, names, ...)                                              \
    Row{#name, #service, Kind::kind, {__VA_ARGS__}, &Invoke<decltype(&name)>::template call<&name>,          \
        Arity<decltype(&name)>::value},
const std::vector<Row>& rows() {
    static const std::vector<Row> all = {
#include "zy_rlist_table.h"
    };
    return all;
}
#undef ZY_ROW

bool listed(const Row& r, int position) {
    for (int z : r.zeroed)
        if (z == position) return true;
    return false;
}
// The locations an export writes itself: the zeroed ones and the result of
// a logical or word row.
std::vector<int> own_locations(const Row& r) {
    std::vector<int> out = r.zeroed;
    if ((r.kind == Kind::Logical || r.kind == Kind::Word) && !listed(r, r.arity)) out.push_back(r.arity);
    return out;
}

HOST_TEST_error_handlers_s handlers() {
    HOST_TEST_error_handlers_s h{};
    HOST_TEST_ask_error_handlers(&h);
    return h;
}

TEST(RlistTable, EveryExportHasItsRow) {
    EXPECT_EQ(115u, rows().size());
    std::vector<std::string> seen;
    for (const Row& r : rows()) {
        EXPECT_EQ(std::string::npos, std::string(r.name).find(' ')) << r.name;
        for (const std::string& s : seen) EXPECT_NE(s, r.name);
        seen.push_back(r.name);
    }
}

TEST_F(ZyTest, RlistRowsBeforeInitialisationWriteNothing) {
    ZY_terminate();
    int registered = handlers().registered;
    for (const Row& r : rows()) {
        Args a;
        EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, r.call(a)) << r.name;
        for (const Slot& s : a.slots) {
            // Only the offset member writes (its 0.0) before the check.
            if (r.kind == Kind::ByHand && listed(r, s.position))
                EXPECT_TRUE(s.zeroed_whole()) << r.name << " position " << s.position;
            else
                EXPECT_TRUE(s.untouched()) << r.name << " position " << s.position;
        }
    }
    EXPECT_EQ(registered, handlers().registered);
    ZY_initialize();
}

TEST_F(ZyTest, RlistRowsZeroExactlyTheirLocationsWhenTheServiceFails) {
    for (const Row& r : rows()) {
        HOST_TEST_fail_service(r.service, kInjected, 1);
        Args a;
        EXPECT_EQ(kInjected, r.call(a)) << r.name;
        HOST_TEST_fail_service(r.service, 0);
        for (const Slot& s : a.slots) {
            if (listed(r, s.position))
                EXPECT_TRUE(s.zeroed_whole()) << r.name << " position " << s.position << " (" << s.size << " bytes)";
            else
                EXPECT_TRUE(s.untouched()) << r.name << " position " << s.position;
        }
        HOST_TEST_error_handlers_s h = handlers();
        EXPECT_EQ(0, h.live) << r.name;
        EXPECT_EQ(kInjected, h.last_code) << r.name;
    }
}

TEST_F(ZyTest, RlistRowsGiveAPositionCodeForANullLocationTheyWrite) {
    static const int arg_codes[] = {0, ZY_ERR_ARG_1, ZY_ERR_ARG_2, ZY_ERR_ARG_3, ZY_ERR_ARG_4,
                                    ZY_ERR_ARG_5, ZY_ERR_ARG_6, ZY_ERR_ARG_7};
    int checked = 0;
    for (const Row& r : rows()) {
        for (int position : own_locations(r)) {
            int registered = handlers().registered;
            // The service would fail if it were reached.
            HOST_TEST_fail_service(r.service, kInjected, 1);
            Args a;
            a.null_at = position;
            EXPECT_EQ(arg_codes[position], r.call(a)) << r.name << " position " << position;
            HOST_TEST_fail_service(r.service, 0);
            EXPECT_EQ(registered, handlers().registered) << r.name;
            for (const Slot& s : a.slots) EXPECT_TRUE(s.untouched()) << r.name << " position " << s.position;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}

}  // namespace zyt_rlist_table_test
