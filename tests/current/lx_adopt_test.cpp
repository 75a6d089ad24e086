// Model objects in a part's knowledge model: adoption, the rules that read
// an adopted feature, overrides that drive it at the update, expressions
// mirrored on the root, and the part's switch for its model-object classes.
#include <gtest/gtest.h>

#include <string>

#include "host/undo/undo.h"
#include "lx_support.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"

namespace zyt_lx_adopt_test {

namespace {

using lxtest::log_of;
using lxtest::LxPartTest;
using lxtest::MarkNames;

class LxAdoptTest : public LxPartTest {
protected:
    // A block 10 x 20 x 30 at the origin.
    zy_tag_t block(const char* length = "10") {
        double origin[3] = {0, 0, 0};
        char* sizes[3] = {const_cast<char*>(length), const_cast<char*>("20"), const_cast<char*>("30")};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, origin, sizes, &f));
        return f;
    }
    // The kernel's volume of the feature's body.
    double kernel_volume(zy_tag_t feature) {
        zy_tag_t body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
        double props[47] = {}, stats[13] = {}, accuracy[11] = {0.99};
        EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, accuracy, props, stats));
        return props[1];
    }
    // The name chain of the instance adopted for an object.
    std::string adopt(zy_tag_t object, bool driven = true) {
        ZY_LX_instance_t* insts = nullptr;
        int rc = driven ? ZY_LX_adopt_qv_objects(&object, 1, &insts) : ZY_LX_adopt_kz_objects(&object, 1, false, &insts);
        EXPECT_EQ(0, rc);
        if (rc != 0 || !insts) return "<none>";
        char* chain = nullptr;
        EXPECT_EQ(0, ZY_LX_ask_name_chain_of_instance(insts[0], &chain));
        std::string out = chain ? chain : "<none>";
        ZY_free(insts);
        return out;
    }
};

TEST_F(LxAdoptTest, AnAdoptedBlocksVolumeIsItsSizesProduct) {
    zy_tag_t f = block();
    MarkNames marks;
    std::string log;
    std::string chain;
    log = log_of([&] { chain = adopt(f); });
    EXPECT_EQ(0, chain.rfind("Root:", 0)) << chain;
    EXPECT_NE(std::string::npos, log.find("pre ZY_LX_adopt_qv_objects\n")) << log;
    EXPECT_NE(std::string::npos, log.find("\nZY_LX_adopt_qv_objects\n")) << log;
    ASSERT_FALSE(marks.names().empty());
    EXPECT_EQ("ZY_LX_adopt_qv_objects", marks.names()[0]);  // invisible
    EXPECT_TRUE(UNDO_ask_marks().empty());

    EXPECT_EQ(10.0, number(chain + "length"));
    EXPECT_EQ(10.0 * 20 * 30, number(chain + "volume"));
    EXPECT_NEAR(kernel_volume(f), number(chain + "volume"), 1e-6);
    char* cls = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_instance_class(chain.c_str(), &cls));
    EXPECT_STREQ("zy_block", cls);
    ZY_free(cls);

    // The same object again: the same instance, nothing adopted twice.
    EXPECT_EQ(chain, adopt(f));
    char* text = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_rule_text_of_referencing_object(f, &text));
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(chain, text);
    ZY_free(text);
}

// An override of a modifiable size drives the feature at the update.
TEST_F(LxAdoptTest, AnOverrideWithUpdateChangesTheKernelsVolume) {
    zy_tag_t f = block();
    std::string chain = adopt(f);
    ASSERT_EQ(0, ZY_LX_create_rule(chain.c_str(), "length", "number", "25", nullptr));
    EXPECT_NEAR(25.0 * 20 * 30, kernel_volume(f), 1e-6);
    EXPECT_EQ(25.0 * 20 * 30, number(chain + "volume"));

    // Without the update the kernel keeps the body until the next update.
    ASSERT_EQ(0, ZY_LX_create_rule_no_update(chain.c_str(), "length", "number", "40", nullptr));
    EXPECT_NEAR(25.0 * 20 * 30, kernel_volume(f), 1e-6);
    ASSERT_EQ(0, ZY_LX_create_rule(chain.c_str(), "width", "number", "10", nullptr));
    EXPECT_NEAR(40.0 * 10 * 30, kernel_volume(f), 1e-6);
}

// A size the kernel refuses: the creation fails and the model and the
// feature are as they were.
TEST_F(LxAdoptTest, ARefusedDriveRollsBack) {
    zy_tag_t f = block();
    std::string chain = adopt(f);
    EXPECT_NE(0, ZY_LX_create_rule(chain.c_str(), "length", "number", "-5", nullptr));
    EXPECT_NEAR(10.0 * 20 * 30, kernel_volume(f), 1e-6);
    EXPECT_EQ(10.0, number(chain + "length"));
    bool local = true;
    EXPECT_EQ(0, ZY_LX_is_local(chain.c_str(), "length", &local));
    EXPECT_FALSE(local);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(LxAdoptTest, AReadOnlyAdoptionDoesNotDrive) {
    zy_tag_t f = block();
    std::string chain = adopt(f, false);
    ASSERT_EQ(0, ZY_LX_create_rule(chain.c_str(), "length", "number", "25", nullptr));
    EXPECT_NEAR(10.0 * 20 * 30, kernel_volume(f), 1e-6);
}

TEST_F(LxAdoptTest, AnUnadoptableTagGivesNoArray) {
    zy_tag_t f = block();
    zy_tag_t tags[2] = {f, part_};
    ZY_LX_instance_t* insts = reinterpret_cast<ZY_LX_instance_t*>(1);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_adopt_qv_objects(tags, 2, &insts));
    EXPECT_EQ(nullptr, insts);
    // The first was not adopted either: the mark rolled it back.
    ZY_LX_instance_t inst = reinterpret_cast<ZY_LX_instance_t>(1);
    EXPECT_EQ(0, ZY_LX_ask_melder_object(f, &inst));
    EXPECT_EQ(nullptr, inst);
    EXPECT_TRUE(UNDO_ask_marks().empty());
    for (int count : {0, -1}) {
        insts = reinterpret_cast<ZY_LX_instance_t*>(1);
        std::string log = log_of([&] { EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_adopt_qv_objects(tags, count, &insts)); });
        EXPECT_EQ(nullptr, insts);
        EXPECT_EQ(std::string::npos, log.find("ZY_LX_adopt_qv_objects")) << log;
    }
}

TEST_F(LxAdoptTest, DisabledClassesAdoptNothing) {
    zy_tag_t f = block();
    ASSERT_EQ(0, ZY_LX_set_kz_classes_enabled(part_, false));
    ZY_LX_instance_t* insts = nullptr;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_adopt_qv_objects(&f, 1, &insts));
    EXPECT_EQ(nullptr, insts);
    ZY_LX_value_t v = nullptr;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_make_tag(f, &v));
    EXPECT_EQ(nullptr, v);
}

// The root mirrors the part's expressions: read them, and drive them with
// a rule of the same name.
TEST_F(LxAdoptTest, ARuleDrivesAnExpression) {
    zy_tag_t f = block("len=10");
    EXPECT_EQ(10.0, number("Root:len"));
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "len", "number", "2 * 7.5", nullptr));
    double len = 0;
    ASSERT_EQ(0, ZY_MODL_eval_exp("len", &len));
    EXPECT_EQ(15.0, len);
    EXPECT_NEAR(15.0 * 20 * 30, kernel_volume(f), 1e-6);
    // The rule that mirrors the expression is not listed on the root.
    int n = 0;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_rules("Root:", &n, &names));
    for (const std::string& name : strings(n, names)) EXPECT_NE("len", name);
}

// What the model holds is saved with the part: adoptions and overrides.
TEST_F(LxAdoptTest, ReopeningKeepsAdoptionsAndOverrides) {
    zy_tag_t f = block();
    std::string chain = adopt(f);
    ASSERT_EQ(0, ZY_LX_create_rule(chain.c_str(), "height", "number", "5", nullptr));
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ("5.0", eval(chain + "height"));
    EXPECT_EQ("10.0", eval(chain + "length"));
    EXPECT_NEAR(10.0 * 20 * 5, number(chain + "volume"), 1e-6);
}

}  // namespace
}  // namespace zyt_lx_adopt_test
