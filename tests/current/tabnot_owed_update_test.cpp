// A cell written between two expression edits owes its note a layout and
// nothing more: the model waits for the program's own update, whose fail
// option and result are the same as without the cell write.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "part_fixture.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_modl_exp.h"
#include "zy_modl_suppress.h"
#include "zy_modl_update.h"
#include "zy_tabnot.h"

namespace zyt_tabnot_owed_update_test {

namespace {

char* c(const char* s) { return const_cast<char*>(s); }

struct Outcome {
    int update = -1;
    int base_suppressed = -1;
    int boss_suppressed = -1;
    double volume = -1;
    bool operator==(const Outcome& o) const {
        return update == o.update && base_suppressed == o.base_suppressed && boss_suppressed == o.boss_suppressed &&
               std::abs(volume - o.volume) < 1e-6;
    }
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "update " << o.update << ", base suppressed " << o.base_suppressed << ", boss suppressed "
              << o.boss_suppressed << ", volume " << o.volume;
}

class TabnotOwedUpdateTest : public PartDirTest {
protected:
    // A block 100 x 50 x 20 (L=100) with a boss L2 x 10 x 10 (L2=L-20) united
    // on top and a note of one cell; under fail option `option`, the edits
    // (with a cell write after the first when `write_cell`) and one update.
    Outcome run(int n, int option, bool write_cell, const char* first, const char* second) {
        zy_tag_t part = NULL_TAG, base = NULL_TAG, boss = NULL_TAG, body = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(path("p" + std::to_string(n) + ".prt").c_str(), ZY_PART_METRIC, &part));
        double c0[3] = {0, 0, 0}, c1[3] = {0, 0, 20};
        char* base_sizes[3] = {c("L=100"), c("50"), c("20")};
        char* boss_sizes[3] = {c("L2=L-20"), c("10"), c("10")};
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, c0, base_sizes, &base));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(base, &body));
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_UNITE, body, c1, boss_sizes, &boss));
        ZY_TABNOT_section_prefs_t prefs{};
        prefs.header_location = 1;
        prefs.overflow_direction = 1;
        prefs.overflow_value = 10;
        prefs.attach_point = 1;
        const double origin[3] = {300, 80, 0};
        zy_tag_t note = NULL_TAG, row = NULL_TAG, col = NULL_TAG, cell = NULL_TAG;
        EXPECT_EQ(0, ZY_TABNOT_create(&prefs, origin, &note));
        EXPECT_EQ(0, ZY_TABNOT_create_column(30, &col));
        EXPECT_EQ(0, ZY_TABNOT_add_column(note, col, -1));
        EXPECT_EQ(0, ZY_TABNOT_create_row(8, &row));
        EXPECT_EQ(0, ZY_TABNOT_add_row(note, row, -1));
        EXPECT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(row, col, &cell));
        EXPECT_EQ(0, ZY_MODL_update());
        EXPECT_EQ(0, ZY_MODL_set_update_fail_option(option));
        EXPECT_EQ(0, ZY_MODL_edit_exp(c(first)));
        if (write_cell) {
            EXPECT_EQ(0, ZY_TABNOT_set_cell_text(cell, "L"));
        }
        if (second) {
            EXPECT_EQ(0, ZY_MODL_edit_exp(c(second)));
        }
        Outcome o;
        o.update = ZY_MODL_update();
        EXPECT_EQ(0, ZY_MODL_ask_suppress_feature(base, &o.base_suppressed));
        EXPECT_EQ(0, ZY_MODL_ask_suppress_feature(boss, &o.boss_suppressed));
        // The volume where the body has one (-1 where it is no solid now).
        double acc[11] = {0.99}, props[47] = {0}, stats[13] = {0};
        o.volume = ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, acc, props, stats) == 0 ? props[1] : -1;
        EXPECT_EQ(0, ZY_MODL_set_update_fail_option(ZY_MODL_UPDATE_FAIL_RAISE));
        EXPECT_EQ(0, ZY_PART_close_all());
        return o;
    }
};

TEST_F(TabnotOwedUpdateTest, FailOptionsActAloneWithOrWithoutACellWrite) {
    struct Edits {
        const char* what;
        const char* first;
        const char* second;
    } edits[] = {
        {"a boss -10 long, then 5 long", "L=10", "L2=L/2"},
        {"a block of length 0", "L=0", nullptr},
    };
    int n = 0;
    for (const Edits& e : edits) {
        for (int option = ZY_MODL_UPDATE_FAIL_RAISE; option <= ZY_MODL_UPDATE_FAIL_CONTINUE_MARK; ++option) {
            const Outcome alone = run(n++, option, false, e.first, e.second);
            const Outcome with_cell = run(n++, option, true, e.first, e.second);
            EXPECT_EQ(alone, with_cell) << e.what << ", fail option " << option;
            if (e.second) {
                EXPECT_EQ(0, with_cell.update) << e.what << ", fail option " << option;
                EXPECT_EQ(0, with_cell.boss_suppressed) << e.what << ", fail option " << option;
                EXPECT_NEAR(10500, with_cell.volume, 1e-6) << e.what << ", fail option " << option;
            } else if (option == ZY_MODL_UPDATE_FAIL_SUPPRESS) {
                EXPECT_NE(0, with_cell.update) << e.what << ": the block is suppressed";
            }
        }
    }
}

}  // namespace

}  // namespace zyt_tabnot_owed_update_test
