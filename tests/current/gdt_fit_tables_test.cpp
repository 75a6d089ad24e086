// The shipped limits-and-fits tables walked whole.  The ISO 286 file is
// recomputed from the standard's formulas (the tolerance unit of each
// range's geometric mean, the grades as multiples of it, the fundamental
// deviations per letter) under the standard's rounding rules; the few
// published cells that depart from their formula are listed with their
// published value.  Every ANSI B4.1 row is checked against the inch
// tolerance grades of its range and its class's definition, and each
// class's rows must cover its ranges without a gap and grow with size.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/tol/tol.h"
#include "test_paths.h"

namespace zyt_gdt_fit_tables_test {

namespace {

std::vector<std::vector<std::string>> table_lines(const char* name) {
    std::ifstream in(std::string(ZY_DRAFTING_DATA_DIR) + "/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::vector<std::string>> out;
    for (std::string raw; std::getline(in, raw);) {
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (!w.empty() && w[0][0] != '#') out.push_back(w);
    }
    return out;
}

// --- ISO 286 -------------------------------------------------------------------

const double kIsoRanges[] = {3,  6,   10,  14,  18,  24,  30,  40,  50,  65,  80,  100, 120,
                             140, 160, 180, 200, 225, 250, 280, 315, 355, 400, 450, 500};
const double kIsoMainRanges[] = {3, 6, 10, 18, 30, 50, 80, 120, 180, 250, 315, 400, 500};
constexpr int kIsoCount = 25;

double iso_mean(double above, double upto) { return std::sqrt((above > 0 ? above : 1) * upto); }
// The geometric mean of the range i (of 25), or of the main range it lies in.
double iso_d(int i, bool main) {
    const double upto = kIsoRanges[i];
    if (!main) return iso_mean(i == 0 ? 0 : kIsoRanges[i - 1], upto);
    double above = 0;
    for (double u : kIsoMainRanges) {
        if (upto <= u) return iso_mean(above, u);
        above = u;
    }
    return 0;
}
double iso_unit(double d) { return 0.45 * std::cbrt(d) + 0.001 * d; }  // micrometres

// The standard's rounding steps: of the tolerance grades, and of the
// fundamental deviations of a to j and of k to zc.
double iso_it_step(double v) { return v <= 100 ? 1 : v <= 200 ? 5 : 10; }
double iso_dev_step(double v, bool upper_letter) {
    v = std::fabs(v);
    if (upper_letter) return v <= 45 ? 1 : v <= 60 ? 2 : v <= 200 ? 5 : 10;
    return v <= 100 ? 1 : v <= 200 ? 2 : 5;
}
double iso_round(double v, double step) { return std::copysign(step * std::floor(std::fabs(v) / step + 0.5), v); }

// Published cells that depart from their formula and rounding: the values
// up to 3 mm kept from the older system, and a few others of the tables.
struct IsoPublished {
    std::string entry;  // "IT7", or a shaft letter
    double upto;        // the range's upper bound (each sub-range of a main range)
    double value;
};
const IsoPublished kIsoPublished[] = {
    {"IT4", 6, 4},     {"IT4", 400, 18},   {"IT4", 500, 20},   {"IT6", 3, 6},     {"IT6", 6, 8},
    {"IT6", 400, 36},  {"IT6", 500, 40},   {"IT7", 3, 10},     {"IT7", 10, 15},   {"IT7", 18, 18},
    {"IT7", 500, 63},  {"IT9", 3, 25},     {"IT9", 6, 30},     {"IT10", 3, 40},   {"IT10", 6, 48},
    {"IT10", 10, 58},  {"IT10", 18, 70},   {"IT11", 3, 60},    {"IT11", 6, 75},   {"IT11", 50, 160},
    {"IT11", 80, 190}, {"IT11", 400, 360}, {"IT11", 500, 400}, {"c", 3, -60},     {"c", 6, -70},
    {"c", 10, -80},    {"c", 14, -95},     {"c", 18, -95},     {"c", 24, -110},   {"c", 30, -110},
    {"c", 40, -120},   {"d", 10, -40},     {"e", 120, -72},    {"e", 400, -125},  {"f", 3, -6},
    {"f", 400, -62},   {"f", 500, -68},    {"g", 3, -2},       {"m", 3, 2},       {"n", 3, 4},
    {"n", 120, 23},    {"p", 3, 6},        {"r", 200, 77},     {"s", 3, 14},
};

// The main range a size lies in (its upper bound).
double iso_main(double upto) {
    for (double u : kIsoMainRanges)
        if (upto <= u) return u;
    return 0;
}

const IsoPublished* iso_published(const std::string& entry, int i) {
    // c, r, s and u name sub-ranges; the others a main range by its upper
    // bound, which holds for each sub-range in it.
    const bool sub = entry == "c" || entry == "r" || entry == "s" || entry == "u";
    for (const IsoPublished& p : kIsoPublished)
        if (p.entry == entry && (sub ? kIsoRanges[i] == p.upto : iso_main(kIsoRanges[i]) == p.upto)) return &p;
    return nullptr;
}

struct IsoTable {
    std::map<std::string, std::vector<double>> rows;  // "IT7", "g", ...
};

IsoTable iso_read() {
    IsoTable t;
    for (const std::vector<std::string>& w : table_lines(LIM_FITS_metric_file)) {
        std::vector<double> v;
        const size_t first = w[0] == "ranges" ? 1 : 2;
        for (size_t k = first; k < w.size(); ++k) v.push_back(std::stod(w[k]));
        if (w[0] == "ranges") t.rows["ranges"] = v;
        if (w[0] == "grade") t.rows["IT" + w[1]] = v;
        if (w[0] == "shaft") t.rows[w[1]] = v;
    }
    return t;
}

TEST(GdtFitTablesIso, RangesAreTheStandards) {
    const IsoTable t = iso_read();
    ASSERT_EQ(1u, t.rows.count("ranges"));
    EXPECT_EQ(std::vector<double>(std::begin(kIsoRanges), std::end(kIsoRanges)), t.rows.at("ranges"));
    for (const auto& row : t.rows) EXPECT_EQ(static_cast<size_t>(kIsoCount), row.second.size()) << row.first;
}

// Each cell: the formula's value under the rounding rules, or the listed
// published value; every listed cell departs from its formula (else the
// list would hide a wrong formula).
TEST(GdtFitTablesIso, EveryRowFollowsTheFormulas) {
    const IsoTable t = iso_read();
    const std::map<int, double> multiple = {{5, 7}, {6, 10}, {7, 16}, {8, 25}, {9, 40}, {10, 64}, {11, 100}};
    std::set<const IsoPublished*> used;
    auto check = [&](const std::string& entry, int i, double formula, double step) {
        ASSERT_EQ(1u, t.rows.count(entry)) << entry;
        const double got = t.rows.at(entry)[static_cast<size_t>(i)];
        const double rounded = iso_round(formula, step);
        SCOPED_TRACE(entry + " up to " + std::to_string(kIsoRanges[i]) + " mm, formula " + std::to_string(formula));
        if (const IsoPublished* p = iso_published(entry, i)) {
            used.insert(p);
            EXPECT_EQ(p->value, got);
            EXPECT_NE(rounded, p->value) << "listed but the formula gives it";
        } else {
            EXPECT_EQ(rounded, got);
        }
    };
    // Where the standard gives no exact formula: within a rounding step.
    auto near = [&](const std::string& entry, int i, double formula, double step) {
        const double got = t.rows.at(entry)[static_cast<size_t>(i)];
        SCOPED_TRACE(entry + " up to " + std::to_string(kIsoRanges[i]) + " mm");
        if (const IsoPublished* p = iso_published(entry, i)) {
            used.insert(p);
            EXPECT_EQ(p->value, got);
        } else {
            EXPECT_LE(std::fabs(got - formula), step) << "formula " << formula;
        }
    };
    // Cells without a formula: listed.
    auto listed = [&](const std::string& entry, int i) {
        const IsoPublished* p = iso_published(entry, i);
        ASSERT_NE(nullptr, p) << entry << " up to " << kIsoRanges[i];
        used.insert(p);
        EXPECT_EQ(p->value, t.rows.at(entry)[static_cast<size_t>(i)]) << entry << " up to " << kIsoRanges[i];
    };
    auto at = [&](const std::string& entry, int i) { return t.rows.at(entry)[static_cast<size_t>(i)]; };
    for (int i = 0; i < kIsoCount; ++i) {
        const double dm = iso_d(i, true), ds = iso_d(i, false), unit = iso_unit(dm);
        for (const auto& m : multiple) {
            const double v = m.second * unit;
            check("IT" + std::to_string(m.first), i, v, iso_it_step(v));
        }
        // IT4: between IT1 (0.8 + 0.020 D) and IT5 in geometric progression.
        const double it1 = 0.8 + 0.020 * dm;
        check("IT4", i, it1 * std::pow(7 * unit / it1, 0.75), 1);
        const double it6 = at("IT6", i), it7 = at("IT7", i), it8 = at("IT8", i);
        const double c = -(95 + 0.8 * ds), d = -16 * std::pow(dm, 0.44), e = -11 * std::pow(dm, 0.41),
                     f = -5.5 * std::pow(dm, 0.41), g = -2.5 * std::pow(dm, 0.34);
        if (kIsoRanges[i] > 40) near("c", i, c, iso_dev_step(c, true));
        else listed("c", i);
        check("d", i, d, iso_dev_step(d, true));
        check("e", i, e, iso_dev_step(e, true));
        check("f", i, f, iso_dev_step(f, true));
        check("g", i, g, iso_dev_step(g, true));
        check("h", i, 1e-9, 1);
        // k (of grades 4 to 7): 0 up to 3 mm.
        check("k", i, kIsoRanges[i] <= 3 ? 0 : 0.6 * std::cbrt(dm), 1);
        check("m", i, it7 - it6, 1);
        const double n = 5 * std::pow(dm, 0.34);
        check("n", i, n, iso_dev_step(n, false));
        // p: IT7 and 0 to 5 more.
        const double p = at("p", i);
        if (!iso_published("p", i)) {
            EXPECT_GE(p - it7, 0) << kIsoRanges[i];
            EXPECT_LE(p - it7, 5) << kIsoRanges[i];
        } else {
            listed("p", i);
        }
        // s: IT8 and 1 to 4 more up to 50 mm, IT7 + 0.4 D above.
        const double s = at("s", i);
        if (kIsoRanges[i] <= 50) {
            if (!iso_published("s", i)) {
                EXPECT_GE(s - it8, 1) << kIsoRanges[i];
                EXPECT_LE(s - it8, 4) << kIsoRanges[i];
            } else {
                listed("s", i);
            }
        } else {
            near("s", i, it7 + 0.4 * ds, iso_dev_step(s, false));
        }
        // r: the geometric mean of p and s.
        near("r", i, std::sqrt(p * s), iso_dev_step(std::sqrt(p * s), false));
        // u: IT7 + D from 24 mm (below, the older system's values).
        if (kIsoRanges[i] > 24) near("u", i, it7 + ds, iso_dev_step(it7 + ds, false));
    }
    EXPECT_EQ(sizeof kIsoPublished / sizeof kIsoPublished[0], used.size()) << "a listed cell matches no range";
    // Every entry grows with size; u, the one without a formula below 24 mm, too.
    for (const auto& row : t.rows)
        for (size_t i = 1; i < row.second.size(); ++i)
            EXPECT_GE(std::fabs(row.second[i]), std::fabs(row.second[i - 1])) << row.first << " at " << i;
}

// --- ANSI B4.1 -------------------------------------------------------------------

// The ranges of the inch tolerance grades and the grades 4 to 13 in each
// (thousandths of an inch).
const double kInchRanges[] = {0.12, 0.24, 0.40, 0.71, 1.19, 1.97, 3.15, 4.73, 7.09, 9.85, 12.41, 15.75, 19.69};
constexpr int kInchCount = 13;
const double kInchGrades[10][kInchCount] = {
    {0.15, 0.15, 0.15, 0.2, 0.25, 0.3, 0.3, 0.4, 0.5, 0.6, 0.6, 0.7, 0.8},
    {0.2, 0.2, 0.25, 0.3, 0.4, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.0},
    {0.25, 0.3, 0.4, 0.4, 0.5, 0.6, 0.7, 0.9, 1.0, 1.2, 1.2, 1.4, 1.6},
    {0.4, 0.5, 0.6, 0.7, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.5},
    {0.6, 0.7, 0.9, 1.0, 1.2, 1.6, 1.8, 2.2, 2.5, 2.8, 3.0, 3.5, 4.0},
    {1.0, 1.2, 1.4, 1.6, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 6.0, 6.0},
    {1.6, 1.8, 2.2, 2.8, 3.5, 4.0, 4.5, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0},
    {2.5, 3.0, 3.5, 4.0, 5.0, 6.0, 7.0, 9.0, 10.0, 12.0, 12.0, 14.0, 16.0},
    {4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20, 22, 25},
    {6, 7, 9, 10, 12, 16, 18, 22, 25, 28, 30, 35, 40},
};
double inch_grade(int grade, int range) { return kInchGrades[grade - 4][range]; }

// Each class: its hole and shaft, and the size it starts at.
struct InchClass {
    const char* name;
    int hole_grade;
    const char* shaft;  // "-": no metric letter
    int shaft_grade;
    double from;
};
const InchClass kInchClasses[] = {
    {"RC1", 5, "g", 4, 0},    {"RC2", 6, "g", 5, 0},    {"RC3", 7, "f", 6, 0},    {"RC4", 8, "f", 7, 0},
    {"RC5", 8, "e", 7, 0},    {"RC6", 9, "e", 8, 0},    {"RC7", 9, "d", 8, 0},    {"RC8", 10, "c", 9, 0},
    {"RC9", 11, "-", 10, 0},  {"LC1", 6, "h", 5, 0},    {"LC2", 7, "h", 6, 0},    {"LC3", 8, "h", 7, 0},
    {"LC4", 10, "h", 9, 0},   {"LC5", 7, "g", 6, 0},    {"LC6", 9, "f", 8, 0},    {"LC7", 10, "e", 9, 0},
    {"LC8", 10, "d", 9, 0},   {"LC9", 11, "c", 10, 0},  {"LC10", 12, "-", 12, 0}, {"LC11", 13, "-", 13, 0},
    {"LT1", 7, "js", 6, 0},   {"LT2", 8, "js", 7, 0},   {"LT3", 7, "k", 6, 0.24}, {"LT4", 8, "k", 7, 0.24},
    {"LT5", 7, "n", 6, 0},    {"LT6", 7, "n", 7, 0},    {"LN1", 6, "n", 5, 0},    {"LN2", 7, "p", 6, 0},
    {"LN3", 7, "r", 6, 0},    {"FN1", 6, "-", 5, 0},    {"FN2", 7, "s", 6, 0},    {"FN3", 7, "t", 6, 0.95},
    {"FN4", 7, "u", 6, 0},    {"FN5", 8, "x", 7, 0},
};

struct InchRow {
    double above, upto, hole_upper, hole_lower, shaft_upper, shaft_lower;
    std::string hole_iso, shaft_iso;
    int hole_grade, shaft_grade;
};

std::map<std::string, std::vector<InchRow>> inch_read() {
    std::map<std::string, std::vector<InchRow>> out;
    for (const std::vector<std::string>& w : table_lines(LIM_FITS_inch_file)) {
        EXPECT_EQ(13u, w.size());
        EXPECT_EQ("fit", w[0]);
        if (w.size() != 13) continue;
        InchRow r{std::stod(w[3]), std::stod(w[4]), std::stod(w[5]), std::stod(w[6]), std::stod(w[7]),
                  std::stod(w[8]), w[9], w[11], std::stoi(w[10]), std::stoi(w[12])};
        out[w[1] + w[2]].push_back(r);
    }
    return out;
}

int inch_range(const InchRow& r) {
    for (int k = 0; k < kInchCount; ++k)
        if (r.upto <= kInchRanges[k] + 1e-9) {
            EXPECT_GE(r.above, k == 0 ? 0 : kInchRanges[k - 1] - 1e-9) << "a row across two grade ranges";
            return k;
        }
    ADD_FAILURE() << "a row beyond the grade ranges: " << r.upto;
    return 0;
}

TEST(GdtFitTablesInch, GradesGrowWithSizeAndGrade) {
    for (int g = 4; g <= 13; ++g)
        for (int k = 0; k < kInchCount; ++k) {
            if (k > 0) { EXPECT_GE(inch_grade(g, k), inch_grade(g, k - 1)) << g << " " << k; }
            if (g > 4) { EXPECT_GT(inch_grade(g, k), inch_grade(g - 1, k)) << g << " " << k; }
        }
}

// Every row: the hole +IT 0 of its grade; the shaft as wide as its grade
// (js: half each side, to the table's hundredths); the class's kind of
// fit; the class's designations; rows of a class in rising ranges without
// a gap from its first size to 19.69 in, its allowance (or interference)
// never shrinking as the size grows.
TEST(GdtFitTablesInch, EveryRowMatchesItsClassAndGrades) {
    const std::map<std::string, std::vector<InchRow>> rows = inch_read();
    EXPECT_EQ(sizeof kInchClasses / sizeof kInchClasses[0], rows.size());
    for (const InchClass& c : kInchClasses) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(1u, rows.count(c.name));
        const std::string family = std::string(c.name).substr(0, 2);
        const int number = std::stoi(std::string(c.name).substr(2));
        double last_upto = c.from, last_allowance = -1e9;
        for (const InchRow& r : rows.at(c.name)) {
            SCOPED_TRACE("above " + std::to_string(r.above));
            const int k = inch_range(r);
            EXPECT_NEAR(last_upto, r.above, 1e-9);
            EXPECT_GT(r.upto, r.above);
            last_upto = r.upto;
            EXPECT_EQ("H", r.hole_iso);
            EXPECT_EQ(c.hole_grade, r.hole_grade);
            EXPECT_EQ(c.shaft, r.shaft_iso);
            EXPECT_EQ(c.shaft_grade, r.shaft_grade);
            EXPECT_NEAR(inch_grade(c.hole_grade, k), r.hole_upper, 1e-9);
            EXPECT_EQ(0, r.hole_lower);
            const double width = inch_grade(c.shaft_grade, k);
            double allowance = 0;  // the fundamental deviation's size
            if (std::string(c.shaft) == "js") {
                EXPECT_EQ(r.shaft_upper, -r.shaft_lower);
                EXPECT_NEAR(width, r.shaft_upper - r.shaft_lower, 0.01 + 1e-9);
                allowance = r.shaft_upper;
            } else {
                EXPECT_NEAR(width, r.shaft_upper - r.shaft_lower, 1e-9);
            }
            if (family == "RC" || family == "LC") {
                allowance = -r.shaft_upper;
                if (family == "LC" && number <= 4) EXPECT_EQ(0, r.shaft_upper);  // h: no allowance
                else EXPECT_LT(r.shaft_upper, 0);  // always clear
            } else if (family == "LT") {
                if (std::string(c.shaft) != "js") allowance = r.shaft_lower;
                EXPECT_GT(r.shaft_upper, 0);               // may interfere
                EXPECT_LT(r.shaft_lower, r.hole_upper);    // may clear
            } else {
                allowance = r.shaft_lower;
                if (family == "LN") EXPECT_GE(r.shaft_lower, r.hole_upper - 1e-9);  // never clear
                else EXPECT_GT(r.shaft_lower, r.hole_upper);                       // always interfere
            }
            EXPECT_GE(allowance, last_allowance - 1e-9) << "shrinks with size";
            last_allowance = allowance;
        }
        EXPECT_NEAR(19.69, last_upto, 1e-9);
    }
}

// The layer's lookup finds every row at the top of its range (a size
// included in it, the next row's excluded), in inches, with the metric
// designations ('-' an empty one).
TEST(GdtFitTablesInch, TheLookupAnswersEveryRow) {
    for (const auto& cls : inch_read()) {
        for (const InchRow& r : cls.second) {
            SCOPED_TRACE(cls.first + " up to " + std::to_string(r.upto));
            LIM_FITS_set_s sets[2];
            ASSERT_TRUE(LIM_FITS_ask_values_english(r.upto, cls.first.c_str(), 0, sets));
            EXPECT_DOUBLE_EQ(r.hole_upper / 1000, sets[0].upper);
            EXPECT_DOUBLE_EQ(r.shaft_upper / 1000, sets[1].upper);
            EXPECT_DOUBLE_EQ(r.shaft_lower / 1000, sets[1].lower);
            EXPECT_EQ(r.shaft_iso == "-" ? "" : r.shaft_iso, sets[1].metric_designation);
            EXPECT_EQ(r.shaft_grade, sets[1].metric_number);
        }
    }
    LIM_FITS_set_s sets[2];
    EXPECT_FALSE(LIM_FITS_ask_values_english(19.7, "RC1", 0, sets));  // beyond the table
    EXPECT_FALSE(LIM_FITS_ask_values_english(0.2, "FN3", 0, sets));   // below the class's first size
    EXPECT_FALSE(LIM_FITS_ask_values_english(1, "RC10", 0, sets));
}

}  // namespace

}  // namespace zyt_gdt_fit_tables_test
