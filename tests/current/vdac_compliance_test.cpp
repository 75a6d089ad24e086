// The compliance of a part: 0 for a part that passes every enabled item,
// 3035045 when one finds errors, the title written into the result, and
// files found only in the checker directories.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/testing.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_modl_vdac.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace zyt_vdac_compliance_test {

class Compliance : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        HOST_TEST_setenv("ZYHOST_CHECKER_DIRS", dir_.path().c_str());
        // A part with a description and one line of a fair length passes.
        ASSERT_EQ(0, ZY_PART_set_description(part_, "compliance"));
        ZY_CURVE_line_t l = {{0, 0, 0}, {10, 0, 0}};
        ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line_));
    }
    void TearDown() override {
        HOST_TEST_setenv("ZYHOST_CHECKER_DIRS", nullptr);
        NewPartTest::TearDown();
    }
    std::string read(const std::string& name) {
        std::ifstream in(path(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    zy_tag_t line_ = NULL_TAG;
};

TEST_F(Compliance, PassingFailingAndTheTitle) {
    EXPECT_EQ(0, ZY_MODL_ask_vda_4955_compliance(line_, nullptr, "ok.xml", "Release check"));
    EXPECT_NE(std::string::npos, read("ok.xml").find("title=\"Release check\""));
    // A line 0.001 long: the small-curve item finds it.
    ZY_CURVE_line_t tiny = {{0, 0, 0}, {0.001, 0, 0}};
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&tiny, &t));
    EXPECT_EQ(3035045, ZY_MODL_ask_vda_4955_compliance(part_, nullptr, "bad.xml", nullptr));
    EXPECT_NE(std::string::npos, read("bad.xml").find("key=\"C01\""));
    // The item switched off by a configuration: the part passes again.
    std::ofstream(path("lenient.cfg")) << "<zy_check_config><item key=\"C01\" enabled=\"0\"/></zy_check_config>";
    EXPECT_EQ(0, ZY_MODL_ask_vda_4955_compliance(t, "lenient.cfg", "lenient.xml", "lenient"));
}

TEST_F(Compliance, FilesOnlyInTheCheckerDirectories) {
    EXPECT_EQ(3035043, ZY_MODL_ask_vda_4955_compliance(line_, "/etc/passwd", nullptr, "t"));
    EXPECT_EQ(3035043, ZY_MODL_ask_vda_4955_compliance(line_, nullptr, "../escape.xml", "t"));
    EXPECT_EQ(3035043, ZY_MODL_ask_vda_4955_compliance(line_, nullptr, "/tmp/escape.xml", "t"));
    EXPECT_NE(0, ZY_MODL_ask_vda_4955_compliance(0x7ffffff0u, nullptr, "x.xml", "t"));
    HOST_TEST_setenv("ZYHOST_CHECKER_DIRS", nullptr);
    EXPECT_EQ(3035043, ZY_MODL_ask_vda_4955_compliance(line_, nullptr, "x.xml", "t"));
}

TEST(ComplianceLevels, EveryLevelHasIt) { EXPECT_TRUE(level_exports("ZY_MODL_ask_vda_4955_compliance")); }

}  // namespace zyt_vdac_compliance_test
