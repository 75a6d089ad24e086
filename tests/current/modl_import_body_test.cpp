// Import-body features and interop parts: a body read from a transmit file
// updated after its file grew, redefined to another file, unlinked into a
// stored-shape body; a part migrated from a ZENTA model updated after an
// item changed (the features of the others keep their tags); the option and
// file rules, at this level and the previous level's, and refusals that
// leave the model as it was.
#include <fstream>
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/kernel/storage.h"
#include "host/testing.h"
#include "host/zenta/interop.h"
#include "zy_modl.h"
#include "zy_modl_import.h"
#include "zy_zenta.h"

namespace zyt_modl_import_body_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
using assembly_measures::volume_of;

void write_block(const std::string& file, double l, double w, double h) {
    const KN::Frame frame = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double lengths[3] = {l, w, h};
    KN::write_transmit_file(file, KN::make_block(frame, lengths).body);
}

void write_cylinder(const std::string& file, double d, double h) {
    const double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    KN::write_transmit_file(file, KN::make_cylinder(origin, axis, d, h).body);
}

const char* const kModel = R"(<zenta_model version="1" release="R1">
  <item guid="g1" name="base" kind="block" origin="0 0 0" size="10 20 5"/>
  <item guid="g2" name="boss" kind="cylinder" origin="50 0 0" axis="0 0 1" diameter="4" height="8"/>
  <item guid="g3" kind="sphere" origin="-50 0 0" diameter="2"/>
</zenta_model>)";

}  // namespace

class ModlImportBody : public FeaturePartTest {
protected:
    std::string text_file(const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::trunc) << text;
        return path(name);
    }
    zy_tag_t import(const std::string& file) {
        FEAT_record* f = nullptr;
        EXPECT_EQ(0, IMPORT_body_create(file.c_str(), &f));
        return f ? f->Tag() : NULL_TAG;
    }
    zy_tag_t body_of(zy_tag_t feature) {
        zy_tag_t b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(feature, &b));
        return b;
    }
    void migrate(const std::string& model) {
        ZY_ZENTA_migration_options_t o;
        ASSERT_EQ(0, ZY_ZENTA_initialize_migration_options(&o));
        ZY_ZENTA_migration_error_t* e = nullptr;
        ASSERT_EQ(0, ZY_ZENTA_migrate(part_, text_file("m.xml", model).c_str(), &o, &e));
        ZY_ZENTA_free_migration_error(e);
    }
    std::vector<zy_tag_t> features() {
        std::vector<zy_tag_t> out;
        for (FEAT_record* f : FEAT_ask_features(part_)) out.push_back(f->Tag());
        return out;
    }
};

TEST_F(ModlImportBody, AnImportedBlockIsUpdatedRedefinedAndUnlinked) {
    const std::string file = path("blk.x_t");
    write_block(file, 10, 10, 10);
    const zy_tag_t feature = import(file);
    ASSERT_NE(NULL_TAG, feature);
    const zy_tag_t body = body_of(feature);
    EXPECT_NEAR(1000.0, volume_of(body), 1e-6);
    bool is = false;
    ASSERT_EQ(0, ZY_MODL_is_import_body_feature(feature, &is));
    EXPECT_TRUE(is);
    ASSERT_EQ(0, ZY_MODL_is_import_body_feature(NULL_TAG, &is));
    EXPECT_FALSE(is) << "the work part is no interop part";

    // The file grows; the update reads it again.
    write_block(file, 10, 10, 20);
    EXPECT_NEAR(1000.0, volume_of(body), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_import_body_feature(feature, 0, nullptr));
    EXPECT_NEAR(2000.0, volume_of(body), 1e-6);
    EXPECT_EQ(body, body_of(feature));

    // Redefined to a cylinder, with '\' read as '/'.
    const std::string cyl = path("cyl.x_t");
    write_cylinder(cyl, 2, 10);
    std::string backslashed = cyl;
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    ASSERT_EQ(0, ZY_MODL_edit_import_body_feature(feature, 1, backslashed.c_str()));
    EXPECT_NEAR(kPi * 10.0, volume_of(body), 1e-6);
    EXPECT_EQ(cyl, IMPORT_body_ask_file(CM_ask_object_of_eid(feature)));
    // The option and file rules; nothing changes.
    struct Row {
        int option;
        const char* file;
        int code;
    } rows[] = {
        {0, cyl.c_str(), 1105044},
        {1, nullptr, 1105045},
        {3, nullptr, 1105046},
        {-1, nullptr, 1105046},
        {1, "/nonexistent/none.x_t", 1105047},
        {1, "", 1105047},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.code, ZY_MODL_edit_import_body_feature(feature, r.option, r.file)) << r.option;
        EXPECT_NEAR(kPi * 10.0, volume_of(body), 1e-6);
    }
    // A file that holds no solid is refused with the feature as it was.
    const std::string junk = text_file("junk.x_t", "not a transmit file");
    EXPECT_EQ(641030, ZY_MODL_edit_import_body_feature(feature, 1, junk.c_str()));
    EXPECT_EQ(cyl, IMPORT_body_ask_file(CM_ask_object_of_eid(feature)));
    // A folder is no file.
    EXPECT_EQ(1105047, ZY_MODL_edit_import_body_feature(feature, 1, dir_.path().c_str()));

    // Unlinked: the body stays as a stored shape, no import feature left.
    ASSERT_EQ(0, ZY_MODL_edit_import_body_feature(feature, 2, nullptr));
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(feature));
    EXPECT_NEAR(kPi * 10.0, volume_of(body), 1e-6);
    ASSERT_EQ(1u, FEAT_ask_features(part_).size());
    EXPECT_EQ("BREP", FEAT_ask_features(part_)[0]->type);
    EXPECT_EQ(body, FEAT_ask_features(part_)[0]->body);
}

TEST_F(ModlImportBody, AllImportBodiesOfTheWorkPartUpdate) {
    const std::string a = path("a.x_t"), b = path("b.x_t");
    write_block(a, 1, 1, 1);
    write_block(b, 2, 2, 2);
    const zy_tag_t fa = import(a), fb = import(b);
    write_block(a, 1, 1, 3);
    write_block(b, 2, 2, 3);
    EXPECT_EQ(1105046, ZY_MODL_edit_import_body_features(1));
    EXPECT_EQ(1105046, ZY_MODL_edit_import_body_features(5));
    ASSERT_EQ(0, ZY_MODL_edit_import_body_features(0));
    EXPECT_NEAR(3.0, volume_of(body_of(fa)), 1e-6);
    EXPECT_NEAR(12.0, volume_of(body_of(fb)), 1e-6);
    // A missing file fails the whole edit: nothing changes.
    write_block(a, 1, 1, 5);
    ASSERT_EQ(0, std::remove(b.c_str()));
    EXPECT_EQ(1105047, ZY_MODL_edit_import_body_features(0));
    EXPECT_NEAR(3.0, volume_of(body_of(fa)), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_import_body_features(2));
    for (FEAT_record* f : FEAT_ask_features(part_)) EXPECT_EQ("BREP", f->type);
}

TEST_F(ModlImportBody, AnInteropPartIsUpdatedFromItsModel) {
    migrate(kModel);
    bool is = false;
    ASSERT_EQ(0, ZY_MODL_is_import_body_feature(NULL_TAG, &is));
    EXPECT_TRUE(is);
    ASSERT_EQ(0, ZY_MODL_is_import_body_feature(part_, &is));
    EXPECT_TRUE(is);
    EXPECT_EQ(path("m.xml"), INTEROP_ask_attribute(part_, 3));
    EXPECT_EQ("ZENTA", INTEROP_ask_attribute(part_, 1));
    const std::vector<zy_tag_t> before = features();
    ASSERT_EQ(3u, before.size());

    // The same release is not read again while identical versions are ignored.
    std::string changed = kModel;
    changed.replace(changed.find("size=\"10 20 5\""), 14, "size=\"10 20 6\"");
    text_file("m.xml", changed);
    ASSERT_EQ(0, ZY_MODL_edit_import_body_feature(NULL_TAG, 0, nullptr));
    EXPECT_EQ(before, features());
    EXPECT_NEAR(1000.0, volume_of(body_of(before[0])), 1e-6);

    // A new release: the block is made again, the others keep their tags.
    changed.replace(changed.find("release=\"R1\""), 12, "release=\"R2\"");
    text_file("m.xml", changed);
    ASSERT_EQ(0, ZY_MODL_edit_import_body_feature(part_, 0, nullptr));
    const std::vector<zy_tag_t> after = features();
    ASSERT_EQ(3u, after.size());
    EXPECT_EQ(before[1], after[0]);
    EXPECT_EQ(before[2], after[1]);
    EXPECT_NE(before[0], after[2]);
    EXPECT_NEAR(1200.0, volume_of(body_of(after[2])), 1e-6);

    // Redefined to a model without the sphere and with a new item.
    std::string other = changed;
    other.replace(other.find("<item guid=\"g3\""), other.find("/>", other.find("guid=\"g3\"")) + 2 -
                                                       other.find("<item guid=\"g3\""),
                  "<item guid=\"g4\" kind=\"sphere\" origin=\"0 50 0\" diameter=\"4\"/>");
    other.replace(other.find("release=\"R2\""), 12, "release=\"R3\"");
    const std::string second = text_file("other.xml", other);
    ASSERT_EQ(0, ZY_MODL_edit_import_body_feature(NULL_TAG, 1, second.c_str()));
    EXPECT_EQ(second, INTEROP_ask_attribute(part_, 3));
    const std::vector<zy_tag_t> third = features();
    ASSERT_EQ(3u, third.size());
    EXPECT_EQ(after[0], third[0]);
    EXPECT_EQ(after[2], third[1]);
    EXPECT_NEAR(4.0 / 3.0 * kPi * 8.0, volume_of(body_of(third[2])), 1e-6);

    // Refusals leave the part as it was: another host's part file, a file
    // that is no model, one that does not exist.
    ASSERT_EQ(0, ZY_PART_save());
    struct Row {
        std::string file;
        int code;
    } rows[] = {
        {path("part.prt"), 1105022},
        {text_file("bad.xml", "<other/>"), 641030},
        {path("none.xml"), 1105047},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.code, ZY_MODL_edit_import_body_feature(NULL_TAG, 1, r.file.c_str())) << r.file;
        EXPECT_EQ(third, features());
        EXPECT_EQ(second, INTEROP_ask_attribute(part_, 3));
    }
    // A model with an item the migration cannot make fails the update
    // with the part as it was.
    std::string broken = other;
    broken.replace(broken.find("release=\"R3\""), 12, "release=\"R4\"");
    broken.replace(broken.find("diameter=\"4\"/>"), 14, "diameter=\"-4\"/>");
    ZY_ZENTA_migration_session_options_t so;
    ASSERT_EQ(0, ZY_ZENTA_initialize_migration_session_options(&so));
    so.continue_on_error = false;
    ASSERT_EQ(0, ZY_ZENTA_set_migration_session_options(&so));
    EXPECT_EQ(1105022, ZY_MODL_edit_import_body_feature(NULL_TAG, 1, text_file("broken.xml", broken).c_str()));
    EXPECT_EQ(third, features());

    // Removing the link leaves an ordinary part.
    ASSERT_EQ(0, ZY_MODL_edit_import_body_features(2));
    ASSERT_EQ(0, ZY_MODL_is_import_body_feature(NULL_TAG, &is));
    EXPECT_FALSE(is);
    EXPECT_EQ(third, features());
}

TEST_F(ModlImportBody, HostileArguments) {
    bool is = true;
    EXPECT_EQ(0, ZY_MODL_is_import_body_feature(0xFFFFFF, &is));
    EXPECT_FALSE(is);
    EXPECT_EQ(1105005, ZY_MODL_is_import_body_feature(NULL_TAG, nullptr));
    const zy_tag_t blk = block("1", "1", "1");
    EXPECT_EQ(0, ZY_MODL_is_import_body_feature(blk, &is));
    EXPECT_FALSE(is);
    // An ordinary part: nothing done; a feature of another kind refused.
    EXPECT_EQ(0, ZY_MODL_edit_import_body_feature(part_, 0, nullptr));
    EXPECT_EQ(875233, ZY_MODL_edit_import_body_feature(blk, 0, nullptr));
    EXPECT_NE(0, ZY_MODL_edit_import_body_feature(0xFFFFFF, 0, nullptr));
    EXPECT_EQ(1105004, ZY_MODL_edit_import_body_feature(body_of(blk), 0, nullptr));
    // Nothing to update: no import-body features.
    EXPECT_EQ(0, ZY_MODL_edit_import_body_features(0));
    EXPECT_EQ(1u, FEAT_ask_features(part_).size());
}

}  // namespace zyt_modl_import_body_test
