// The list of recently displayed parts: order, its limit, disabling, and
// searching it by each search type.
#include <string>
#include <vector>

#include "part_fixture.h"
#include "zy_part_cdp.h"

namespace zyt_part_cdp_test {

namespace {

class PartCdpTest : public PartDirTest {
protected:
    zy_tag_t make(const std::string& name) {
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(path(name).c_str(), ZY_PART_METRIC, &p));
        return p;
    }
    std::vector<zy_tag_t> recent() {
        int n = -1;
        zy_tag_t* tags = nullptr;
        EXPECT_EQ(0, ZY_PART_ask_recent_display_part_list(&n, &tags));
        std::vector<zy_tag_t> out(tags, tags + n);
        ZY_free(tags);
        return out;
    }
    std::vector<std::string> matching(int type, const char* pattern, bool case_sensitive, int* rc = nullptr) {
        ZY_PART_cdp_params_t params{type, const_cast<char*>(pattern), static_cast<uint8_t>(case_sensitive)};
        int n = -1;
        char** names = nullptr;
        int r = ZY_PART_ask_cdp_matching_parts(&params, &n, nullptr, &names);
        if (rc) *rc = r;
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            std::string s = names[i];
            out.push_back(s.substr(s.rfind('/') + 1));
            ZY_free(names[i]);
        }
        ZY_free(names);
        return out;
    }
};

TEST_F(PartCdpTest, NewestFirstAfterFourDisplays) {
    zy_tag_t a = make("a.prt"), b = make("b.prt"), c = make("c.prt");
    ASSERT_EQ(0, ZY_PART_set_display_part(a));
    EXPECT_EQ((std::vector<zy_tag_t>{a, c, b}), recent());
    // A closed part stays in the list without a tag.
    ASSERT_EQ(0, ZY_PART_close(b, 0, 0));
    EXPECT_EQ((std::vector<zy_tag_t>{a, c, NULL_TAG}), recent());
    ZY_PART_disable_cdp_list_update();
    ASSERT_EQ(0, ZY_PART_set_display_part(c));
    EXPECT_EQ((std::vector<zy_tag_t>{a, c, NULL_TAG}), recent()) << "updating disabled";
    ZY_PART_enable_cdp_list_update();
    ASSERT_EQ(0, ZY_PART_set_display_part(c));
    EXPECT_EQ((std::vector<zy_tag_t>{c, a, NULL_TAG}), recent());
    for (int i = 0; i < 20; ++i) make("p" + std::to_string(i) + ".prt");
    EXPECT_EQ(16u, recent().size());
}

TEST_F(PartCdpTest, SearchTypesAndCase) {
    for (const char* n : {"Bolt_M6.prt", "nut_m6.prt", "bolt_long.prt"}) make(n);
    struct Case {
        int type;
        const char* pattern;
        bool case_sensitive;
        std::vector<std::string> want;
    } cases[] = {
        {0, "m6", false, {"nut_m6.prt", "Bolt_M6.prt"}},
        {0, "m6", true, {"nut_m6.prt"}},
        {1, "bolt", false, {"bolt_long.prt", "Bolt_M6.prt"}},
        {1, "bolt", true, {"bolt_long.prt"}},
        {2, "M6.PRT", false, {"nut_m6.prt", "Bolt_M6.prt"}},
        {3, "*_m?.prt", true, {"nut_m6.prt"}},
        {3, "*_m?.prt", false, {"nut_m6.prt", "Bolt_M6.prt"}},
        {0, "", false, {"bolt_long.prt", "nut_m6.prt", "Bolt_M6.prt"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, matching(c.type, c.pattern, c.case_sensitive)) << c.type << c.pattern;
    for (int bad : {4, -1}) {
        int rc = 0;
        EXPECT_TRUE(matching(bad, "x", false, &rc).empty());
        EXPECT_EQ(1105004, rc);
    }
    int n = -1;
    ASSERT_EQ(0, ZY_PART_ask_cdp_matching_parts(nullptr, &n, nullptr, nullptr));
    EXPECT_EQ(3, n) << "the defaults match every part";
    ZY_PART_cdp_params_t d{5, reinterpret_cast<char*>(1), 1};
    ASSERT_EQ(0, ZY_PART_ask_cdp_default_params(&d));
    EXPECT_EQ(0, d.search_type);
    EXPECT_EQ(nullptr, d.search_string);
    EXPECT_EQ(0, d.search_flag);
}

}  // namespace
}  // namespace zyt_part_cdp_test
