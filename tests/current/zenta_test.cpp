// Migration of ZENTA models: features of the right volumes, refused items
// listed while the others stay, bad files leaving the part unchanged, the
// session options (defaults, strict option files), the information a
// migrated part keeps, the progress listener and the map of item names.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/om/om.h"
#include "zy_attr.h"
#include "zy_obj.h"
#include "zy_zenta.h"

namespace zyt_zenta_test {

namespace {

const char* const kModel = R"(<zenta_model version="1" release="R12">
  <item guid="g1" name="base" kind="block" origin="0 0 0" size="10 20 5"/>
  <item guid="g2" name="boss" kind="cylinder" origin="5 5 5" axis="0 0 1" diameter="4" height="8"/>
  <item guid="g3" kind="cone" origin="0 0 -10" axis="0 0 1" base_diameter="6" top_diameter="0" height="3"/>
  <item guid="g4" kind="sphere" origin="50 0 0" diameter="2"/>
  <item guid="g5" kind="empty"/>
</zenta_model>)";

const double kPi = 3.14159265358979323846;

std::vector<int> g_progress;
void zenta_progress(int done, int total) {
    g_progress.push_back(done);
    g_progress.push_back(total);
}

class ZentaTest : public FeaturePartTest {
protected:
    void TearDown() override {
        g_progress.clear();
        FeaturePartTest::TearDown();
    }
    std::string file(const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::trunc) << text;
        return path(name);
    }
    int migrate(const std::string& model, std::vector<std::string>* refused = nullptr, bool check_only = false) {
        ZY_ZENTA_migration_options_t o;
        EXPECT_EQ(0, ZY_ZENTA_initialize_migration_options(&o));
        o.check_only = check_only;
        ZY_ZENTA_migration_error_t* e = nullptr;
        int rc = ZY_ZENTA_migrate(part_, file("m.xml", model).c_str(), &o, &e);
        if (refused) refused->clear();
        if (e) {
            for (int i = 0; i < e->count; ++i) {
                EXPECT_EQ(3800003, e->codes[i]);
                if (refused) refused->push_back(e->guids[i]);
            }
        }
        EXPECT_EQ(0, ZY_ZENTA_free_migration_error(e));
        return rc;
    }
    std::vector<double> volumes() {
        std::vector<double> out;
        for (zy_tag_t t = NULL_TAG; ZY_OBJ_cycle_objs_in_part(part_, 70, &t) == 0 && t != NULL_TAG;) {
            int type = 0, subtype = 0;
            ZY_OBJ_ask_type_and_subtype(t, &type, &subtype);
            if (subtype != 0) continue;
            double acc[11] = {0.99}, props[47] = {}, stats[13] = {};
            EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&t, 1, 1, 3, 1.0, 1, acc, props, stats));
            out.push_back(props[1]);
        }
        return out;
    }
    int features() {
        int n = 0;
        for (zy_tag_t t = NULL_TAG; ZY_OBJ_cycle_objs_in_part(part_, 205, &t) == 0 && t != NULL_TAG;) ++n;
        return n;
    }
    bool has_info() {
        ZY_ZENTA_migration_info_t info;
        uint8_t has = 9;
        EXPECT_EQ(0, ZY_ZENTA_ask_migration_info_from_part(part_, &info, &has));
        EXPECT_EQ(0, ZY_ZENTA_free_migration_info(&info));
        return has != 0;
    }
    std::string source() {
        ZY_ATTR_value_t v{};
        char buf[ZY_ATTR_MAX_STRING_LEN + 1] = "";
        v.value.string = buf;
        EXPECT_EQ(0, ZY_ATTR_read_value(part_, "VRAX_DATA_MIG_SOURCE_CADSYSTEM", ZY_ATTR_string, &v));
        return v.type == ZY_ATTR_string ? buf : "";
    }
    // A feature's name as the host keeps it (the object names of the
    // interface are cut and upper-cased).
    static std::string name_of(zy_tag_t feature) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(feature);
        return o ? o->Name() : "(none)";
    }
};

TEST_F(ZentaTest, EachItemAFeatureOfItsVolume) {
    ASSERT_EQ(0, migrate(kModel));
    std::vector<double> v = volumes();
    ASSERT_EQ(4u, v.size());
    EXPECT_NEAR(1000.0, v[0], 1e-6);
    EXPECT_NEAR(kPi * 4 * 8, v[1], 1e-6);
    EXPECT_NEAR(kPi * 3 / 3 * (9 + 0 + 0), v[2], 1e-6);
    EXPECT_NEAR(kPi / 6 * 8, v[3], 1e-6);
    EXPECT_EQ(4, features());
    EXPECT_EQ("ZENTA", source());
    ZY_ZENTA_migration_info_t info;
    uint8_t has = 0;
    ASSERT_EQ(0, ZY_ZENTA_ask_migration_info_from_part(part_, &info, &has));
    ASSERT_EQ(1, has);
    EXPECT_STREQ("ZENTA", info.source);
    EXPECT_STREQ("R12", info.release);
    ASSERT_EQ(5, info.count);
    EXPECT_STREQ("g1", info.guids[0]);
    EXPECT_STREQ("g5", info.guids[4]);
    EXPECT_NE(NULL_TAG, info.features[0]);
    EXPECT_EQ(NULL_TAG, info.features[4]) << "an empty item makes no feature";
    EXPECT_EQ("base", name_of(info.features[0]));
    ASSERT_EQ(0, ZY_ZENTA_free_migration_info(&info));
    // Kept with the part.
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_TRUE(has_info());
    EXPECT_EQ(0, ZY_ZENTA_cleanup_migration_data_from_part(part_));
    EXPECT_FALSE(has_info());
    EXPECT_EQ("ZENTA", source()) << "the source attribute stays";
}

TEST_F(ZentaTest, BadItemsListedOthersStay) {
    std::vector<std::string> refused;
    ASSERT_EQ(0, migrate(R"(<zenta_model version="1" release="R">
      <item guid="a" kind="block" size="1 2 3"/>
      <item guid="b" kind="torus" diameter="3"/>
      <item guid="c" kind="block" size="1 0 3"/>
      <item guid="d" kind="cylinder" diameter="x" height="2"/>
      <item guid="a" kind="sphere" diameter="2"/>
      <item guid="" kind="sphere" diameter="2"/>
      <item guid="e" kind="sphere" diameter="0.05"/>
      <item guid="f" kind="cylinder" axis="0 0 0" diameter="1" height="2"/>
      <item guid="g" kind="sphere" diameter="2"/>
    </zenta_model>)", &refused));
    EXPECT_EQ((std::vector<std::string>{"b", "c", "d", "a", "", "e", "f"}), refused);
    EXPECT_EQ(2, features());
    // With continue_on_error false the first bad item fails it all.
    ZY_ZENTA_migration_session_options_t o;
    ASSERT_EQ(0, ZY_ZENTA_initialize_migration_session_options(&o));
    o.continue_on_error = 0;
    ASSERT_EQ(0, ZY_ZENTA_set_migration_session_options(&o));
    EXPECT_EQ(3800003, migrate(R"(<zenta_model version="1"><item guid="z" kind="sphere" diameter="1"/>
      <item guid="y" kind="cube"/></zenta_model>)", &refused));
    EXPECT_EQ(2, features()) << "nothing made";
    // Check only: nothing made, the refused items listed.
    ASSERT_EQ(0, ZY_ZENTA_initialize_migration_session_options(&o));
    ASSERT_EQ(0, ZY_ZENTA_set_migration_session_options(&o));
    EXPECT_EQ(0, migrate(R"(<zenta_model version="1"><item guid="z" kind="sphere" diameter="1"/>
      <item guid="y" kind="cube"/></zenta_model>)", &refused, true));
    EXPECT_EQ(std::vector<std::string>{"y"}, refused);
    EXPECT_EQ(2, features());
}

TEST_F(ZentaTest, BadFilesChangeNothing) {
    std::string full = kModel;
    struct Case {
        const char* what;
        std::string text;
        int code;
    } cases[] = {
        {"newer", R"(<zenta_model version="2"><item guid="a" kind="sphere" diameter="1"/></zenta_model>)", 3800002},
        {"truncated", full.substr(0, full.size() / 2), 3800001},
        {"not XML", "zenta", 3800001},
        {"another root", "<model version=\"1\"/>", 3800001},
        {"no version", "<zenta_model/>", 3800001},
        {"a DTD", "<!DOCTYPE zenta_model [<!ENTITY x \"y\">]><zenta_model version=\"1\"/>", 3800001},
        {"empty", "", 3800001},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, migrate(c.text)) << c.what;
        EXPECT_EQ(0, features()) << c.what;
        EXPECT_FALSE(has_info()) << c.what;
        EXPECT_EQ("", source()) << c.what;
    }
    ZY_ZENTA_migration_error_t* e = nullptr;
    EXPECT_EQ(1020001, ZY_ZENTA_migrate(part_, path("none.xml").c_str(), nullptr, &e));
    EXPECT_EQ(nullptr, e);
    EXPECT_EQ(1105004, ZY_ZENTA_migrate(NULL_TAG, path("none.xml").c_str(), nullptr, &e));
    EXPECT_EQ(1105005, ZY_ZENTA_migrate(part_, nullptr, nullptr, &e));
    EXPECT_EQ(1105007, ZY_ZENTA_migrate(part_, path("none.xml").c_str(), nullptr, nullptr));
}

TEST_F(ZentaTest, SessionOptions) {
    ZY_ZENTA_migration_session_options_t o;
    ASSERT_EQ(0, ZY_ZENTA_initialize_migration_session_options(&o));
    EXPECT_EQ(1, o.body_mode);
    EXPECT_EQ(4, o.tolerance_class);
    EXPECT_EQ(3, o.precision);
    EXPECT_STREQ("", o.name_prefix);
    EXPECT_TRUE(o.continue_on_error && o.keep_guids && o.migrate_empty && o.keep_attributes && o.check_sizes);
    EXPECT_FALSE(o.verbose);
    EXPECT_EQ(20, o.listener_interval);
    EXPECT_EQ(4, o.log_level);
    EXPECT_DOUBLE_EQ(0.1, o.min_size);
    // The name prefix is read within its 256 bytes, terminator or not.
    std::memset(o.name_prefix, 'p', sizeof o.name_prefix);
    o.migrate_empty = 0;
    ASSERT_EQ(0, ZY_ZENTA_set_migration_session_options(&o));
    ASSERT_EQ(0, migrate(R"(<zenta_model version="1"><item guid="a" name="x" kind="sphere" diameter="1"/>
      <item guid="b" kind="empty"/></zenta_model>)"));
    ZY_ZENTA_migration_info_t info;
    uint8_t has = 0;
    ASSERT_EQ(0, ZY_ZENTA_ask_migration_info_from_part(part_, &info, &has));
    EXPECT_EQ(1, info.count) << "empty items skipped";
    EXPECT_EQ(std::string(256, 'p') + "x", name_of(info.features[0]));
    ZY_ZENTA_free_migration_info(&info);
    // Option files: strict, all or nothing, over the host's defaults.
    EXPECT_EQ(1020001, ZY_ZENTA_set_migration_session_options_from_file(path("none.txt").c_str()));
    EXPECT_EQ(1020001, ZY_ZENTA_set_migration_session_options_from_file(nullptr));
    for (const char* bad : {"min_size = 0\nnonsense\n", "min_size = 0\nunknown = 1\n", "min_size = abc\n",
                            "check_sizes = maybe\n", "log_level = 4\n", "precision = 99999999999\n"})
        EXPECT_EQ(3800004, ZY_ZENTA_set_migration_session_options_from_file(file("o.txt", bad).c_str())) << bad;
    // Still the options set above: the empty item is skipped.
    ASSERT_EQ(0, migrate(R"(<zenta_model version="1"><item guid="e" kind="empty"/></zenta_model>)"));
    ASSERT_EQ(0, ZY_ZENTA_ask_migration_info_from_part(part_, &info, &has));
    EXPECT_EQ(1, info.count);
    ZY_ZENTA_free_migration_info(&info);
    ASSERT_EQ(0, ZY_ZENTA_set_migration_session_options_from_file(
                     file("o.txt", "# sizes\n\ncheck_sizes = false\nname_prefix = z_\n").c_str()));
    ASSERT_EQ(0, migrate(R"(<zenta_model version="1"><item guid="t" name="tiny" kind="sphere" diameter="0.01"/>
      <item guid="e2" kind="empty"/></zenta_model>)"));
    ASSERT_EQ(0, ZY_ZENTA_ask_migration_info_from_part(part_, &info, &has));
    ASSERT_EQ(3, info.count) << "defaults again: empty items recorded";
    EXPECT_EQ("z_tiny", name_of(info.features[1]));
    ZY_ZENTA_free_migration_info(&info);
}

TEST_F(ZentaTest, ListenerMapAndPartInfo) {
    EXPECT_EQ(1105004, ZY_ZENTA_set_migration_progress_listener_info(nullptr, 1));
    EXPECT_EQ(1105005, ZY_ZENTA_set_migration_progress_listener_info(zenta_progress, 0));
    ASSERT_EQ(0, ZY_ZENTA_set_migration_progress_listener_info(zenta_progress, 2));
    ASSERT_EQ(0, ZY_ZENTA_set_item_guid_map(file("map.txt", "g1 = plate\ng4 = ball\n").c_str()));
    ASSERT_EQ(0, migrate(kModel));
    EXPECT_EQ((std::vector<int>{2, 5, 4, 5, 5, 5}), g_progress);
    ZY_ZENTA_migration_info_t info;
    uint8_t has = 0;
    ASSERT_EQ(0, ZY_ZENTA_ask_migration_info_from_part(part_, &info, &has));
    EXPECT_EQ("plate", name_of(info.features[0]));
    EXPECT_EQ("boss", name_of(info.features[1]));
    ZY_ZENTA_free_migration_info(&info);
    for (const char* bad : {"g1 plate\n", "g1 = a\ng1 = b\n", " = x\n"})
        EXPECT_EQ(3800004, ZY_ZENTA_set_item_guid_map(file("map.txt", bad).c_str())) << bad;
    EXPECT_EQ(1105004, ZY_ZENTA_set_item_guid_map(nullptr));
    // Release and empty-part information.
    ASSERT_EQ(0, ZY_ZENTA_set_zenta_release_info(part_, "R13"));
    ASSERT_EQ(0, ZY_ZENTA_ask_migration_info_from_part(part_, &info, &has));
    EXPECT_STREQ("R13", info.release);
    EXPECT_EQ(5, info.count);
    ZY_ZENTA_free_migration_info(&info);
    ZY_ZENTA_migration_info_t empty{const_cast<char*>("ZENTA"), const_cast<char*>("R9"), 0, nullptr, nullptr};
    ASSERT_EQ(0, ZY_ZENTA_set_empty_part_info(part_, &empty));
    ASSERT_EQ(0, ZY_ZENTA_ask_migration_info_from_part(part_, &info, &has));
    EXPECT_STREQ("R9", info.release);
    EXPECT_EQ(0, info.count);
    ZY_ZENTA_free_migration_info(&info);
    EXPECT_EQ(1105004, ZY_ZENTA_set_empty_part_info(NULL_TAG, &empty));
    EXPECT_EQ(1105004, ZY_ZENTA_set_zenta_release_info(NULL_TAG, "R"));
    EXPECT_EQ(1105005, ZY_ZENTA_ask_migration_info_from_part(part_, nullptr, &has));
    EXPECT_EQ(0, ZY_ZENTA_free_migration_error(nullptr));
    EXPECT_EQ(0, ZY_ZENTA_free_migration_info(nullptr));
}

}  // namespace
}  // namespace zyt_zenta_test
