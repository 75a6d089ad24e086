// Visualisation files of parts: files with and without exact shapes, the
// bodies extracted from them and reverted, and files that do not count
// (another part's, damaged, newer, with a shape that cannot be read).
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part_lvf.h"

namespace zyt_part_lvf_test {

namespace {

struct LvfInfo {
    int has_file, extracted, exact;
    bool operator==(const LvfInfo& o) const {
        return has_file == o.has_file && extracted == o.extracted && exact == o.exact;
    }
};
std::ostream& operator<<(std::ostream& os, const LvfInfo& i) {
    return os << "{" << i.has_file << "," << i.extracted << "," << i.exact << "}";
}

class PartLvfTest : public FeaturePartTest {
protected:
    LvfInfo info(zy_tag_t part) {
        uint8_t f = 9, a = 9, b = 9;
        EXPECT_EQ(0, ZY_PART_ask_lvf_info_of_part(part, &f, &a, &b));
        return {f, a, b};
    }
    std::vector<zy_tag_t> bodies(zy_tag_t part) {
        std::vector<zy_tag_t> out;
        for (zy_tag_t t = NULL_TAG; ZY_OBJ_cycle_objs_in_part(part, 70, &t) == 0 && t != NULL_TAG;) {
            int type = 0, subtype = 0;
            ZY_OBJ_ask_type_and_subtype(t, &type, &subtype);
            if (subtype == 0) out.push_back(t);
        }
        return out;
    }
    double volume(zy_tag_t body) {
        double acc[11] = {0.99}, props[47] = {}, stats[13] = {};
        EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 3, 1.0, 1, acc, props, stats));
        return props[1];
    }
    // The number of features of a body (875253: a body that no feature made).
    int features_of(zy_tag_t body) {
        zy_list_p_t l = nullptr;
        int rc = ZY_MODL_ask_body_feats(body, &l);
        return rc == 875253 ? 0 : rc != 0 ? -1 : static_cast<int>(take_list(l).size());
    }
    // A saved part with a 10 x 20 x 30 block and its visualisation file.
    void saved_block(bool exact) {
        block("10", "20", "30");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, HOST_TEST_write_lvf(part_, exact));
    }
    std::string lvf() { return path("part.prt") + ".lvf"; }
    void sql(const std::string& text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(lvf().c_str(), &db));
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr));
        sqlite3_close(db);
    }
};

TEST_F(PartLvfTest, ExactShapesExtractedAndReverted) {
    saved_block(true);
    EXPECT_EQ((LvfInfo{1, 0, 1}), info(part_));
    ASSERT_EQ(1u, bodies(part_).size());
    ASSERT_EQ(0, ZY_PART_update_lvf_brep(part_));
    std::vector<zy_tag_t> now = bodies(part_);
    ASSERT_EQ(2u, now.size());
    EXPECT_NEAR(6000.0, volume(now[1]), 1e-6);
    EXPECT_EQ(0, features_of(now[1])) << "extracted bodies have no features";
    EXPECT_EQ((LvfInfo{1, 1, 1}), info(part_));
    // Extracting again replaces what was extracted.
    ASSERT_EQ(0, ZY_PART_update_lvf_brep(part_));
    EXPECT_EQ(2u, bodies(part_).size());
    // The extracted body is part of the part: saved and opened again.
    zy_tag_t p = reopen();
    ASSERT_NE(NULL_TAG, p);
    EXPECT_EQ(2u, bodies(p).size());
    EXPECT_EQ((LvfInfo{1, 1, 1}), info(p)) << "the file stays the part's after a save";
    ASSERT_EQ(0, ZY_PART_update_lvf_facets(p));
    EXPECT_EQ(1u, bodies(p).size());
    EXPECT_EQ((LvfInfo{1, 0, 1}), info(p));
}

TEST_F(PartLvfTest, FileWithoutExactData) {
    saved_block(false);
    EXPECT_EQ((LvfInfo{1, 0, 0}), info(part_));
    EXPECT_EQ(641135, ZY_PART_update_lvf_brep(part_));
    EXPECT_EQ(1u, bodies(part_).size());
    EXPECT_EQ(0, ZY_PART_update_lvf_facets(part_));
}

TEST_F(PartLvfTest, PartWithoutFile) {
    EXPECT_EQ((LvfInfo{0, 0, 0}), info(part_));
    EXPECT_EQ(641118, ZY_PART_update_lvf_facets(part_));
    EXPECT_EQ(641118, ZY_PART_update_lvf_brep(part_));
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ((LvfInfo{0, 0, 0}), info(part_)) << "saved, but no visualisation file";
}

TEST_F(PartLvfTest, FilesThatDoNotCount) {
    saved_block(true);
    std::string good = lvf() + ".good";
    ASSERT_EQ(0, std::rename(lvf().c_str(), good.c_str()));
    auto restore = [&] {
        std::ifstream in(good, std::ios::binary);
        std::ofstream out(lvf(), std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        int brep;
    } cases[] = {
        {"another part's", [&] { sql("UPDATE meta SET value = 'x' WHERE key = 'part_uid'"); }, 641118},
        {"newer layout", [&] { sql("PRAGMA user_version = 2"); }, 641118},
        {"foreign database", [&] { sql("PRAGMA application_id = 7"); }, 641118},
        {"no table", [&] { sql("DROP TABLE bodies"); }, 641118},
        {"truncated",
         [&] {
             std::ofstream(lvf(), std::ios::binary | std::ios::trunc) << "SQLite format 3";
         },
         641118},
        {"not a database", [&] { std::ofstream(lvf(), std::ios::trunc) << "hello"; }, 641118},
        // A table replaced by a view whose rows never end: refused at once.
        {"a never-ending view for the bodies",
         [&] {
             sql("ALTER TABLE bodies RENAME TO bodies_real; CREATE VIEW bodies AS WITH RECURSIVE c(x) AS "
                 "(SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT bodies_real.* FROM bodies_real, c;");
         },
         641118},
        {"a view for the meta data",
         [&] { sql("ALTER TABLE meta RENAME TO meta_real; CREATE VIEW meta AS SELECT * FROM meta_real;"); }, 641118},
        {"a shape that cannot be read", [&] { sql("UPDATE bodies SET exact = x'00010203'"); }, 641135},
        {"an empty shape", [&] { sql("UPDATE bodies SET exact = x''"); }, 641135},
    };
    for (const Case& c : cases) {
        restore();
        c.damage();
        LvfInfo want = c.brep == 641135 ? LvfInfo{1, 0, 1} : LvfInfo{0, 0, 0};
        EXPECT_EQ(want, info(part_)) << c.what;
        EXPECT_EQ(c.brep, ZY_PART_update_lvf_brep(part_)) << c.what;
        EXPECT_EQ(1u, bodies(part_).size()) << c.what << ": the part is unchanged";
    }
}

TEST_F(PartLvfTest, BadTags) {
    uint8_t f = 1, a = 1, b = 1;
    EXPECT_EQ(1105004, ZY_PART_ask_lvf_info_of_part(NULL_TAG, &f, &a, &b));
    EXPECT_EQ(0, f + a + b);
    EXPECT_EQ(1105005, ZY_PART_ask_lvf_info_of_part(part_, nullptr, &a, &b));
    EXPECT_EQ(1105007, ZY_PART_ask_lvf_info_of_part(part_, &f, &a, nullptr));
    zy_tag_t blk = block("1", "1", "1");
    EXPECT_NE(0, ZY_PART_ask_lvf_info_of_part(blk, &f, &a, &b));
    EXPECT_NE(0, ZY_PART_update_lvf_brep(blk));
    EXPECT_EQ(1105004, ZY_PART_update_lvf_facets(NULL_TAG));
}

}  // namespace
}  // namespace zyt_part_lvf_test
