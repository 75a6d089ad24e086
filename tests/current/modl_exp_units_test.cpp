// Feature sizes of expressions with units: a length in another unit than
// the part's builds its length (an inch in a millimetre part is 25.4 mm, a
// millimetre in an inch part 1/25.4 in), an angle in radians its angle, and
// sizes without a unit keep what they meant; through an edit of the unit's
// expression, an update, and a save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "zy_modl_exp.h"
#include "zy_modl_update.h"
#include "zy_part.h"

namespace zyt_modl_exp_units_test {

namespace {

double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }

class ExpUnitsTest : public FeaturePartTest {
protected:
    // Imports the lines into the work part (mode 0).
    void import(const char* lines) {
        const std::string file = path("units.exp");
        std::ofstream(file, std::ios::trunc) << lines;
        ASSERT_EQ(0, ZY_MODL_import_exp(file.c_str(), ZY_MODL_EXP_IMPORT_REPLACE));
    }
};

}  // namespace

TEST_F(ExpUnitsTest, ABlockTakesItsSizesInThePartsUnit) {
    import("[mm]t=25.4\n[in]w=1\n[rad]r=pi()/2\n[in2]a=1\nplain=2\n");
    struct Case {
        const char *l, *w, *h;
        double want;
    } cases[] = {
        {"t", "w", "25.4", 25.4 * 25.4 * 25.4},
        {"w*2", "plain", "1", 50.8 * 2},
        {"10", "10", "10*sin(r)", 1000},
        {"10", "10", "r/9", 1000},
        {"a", "plain", "1", 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.want, volume(body_of(block(c.l, c.w, c.h))), 1e-6 * c.want) << c.l << " " << c.w << " " << c.h;

    // An edit of the unit's expression is followed in the part's unit.
    const zy_tag_t b = body_of(block("w", "w", "w", 100));
    ASSERT_EQ(0, ZY_MODL_edit_exp("w=2"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(std::pow(50.8, 3), volume(b), 1e-6 * std::pow(50.8, 3));
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    double total = 0;
    for (tag_t body : objects_of_type(70, 0)) total += volume(body);
    // With w at 2 in: the first two blocks follow it too.
    const double want = 25.4 * 50.8 * 25.4 + 101.6 * 2 + 1000 + 1000 + 2 + std::pow(50.8, 3);
    EXPECT_NEAR(want, total, 1e-6 * want) << "the same after a save, reopen and update";
}

TEST_F(ExpUnitsTest, AnInchPartTakesMillimetresAsFractionsOfAnInch) {
    zy_tag_t inch = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &inch));
    import("[mm]t=25.4\n[in]w=1\n");
    EXPECT_NEAR(1, volume(body_of(block("t", "w", "1"))), 1e-9);
    EXPECT_NEAR(8, volume(body_of(block("2", "2", "2", 10))), 1e-9) << "sizes without a unit are inches";
}

}  // namespace zyt_modl_exp_units_test
