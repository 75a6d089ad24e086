// The limits-and-fits tables of the tolerancing layer: the ISO 286 limits
// of metric holes and shafts and the ANSI B4.1 limits of inch fits, read
// from the data files of the drafting-data folders (their formats are at
// the head of each shipped file and in docs/host/tol.md).  A file is read
// bounded (a regular file of at most 64 KiB, lines of at most 255
// characters) at each question, so a file changed or put in place is seen
// at once; a missing or damaged file answers no values, its reason in the
// host log.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/log.h"
#include "host/plot/bounded_read.h"
#include "host/tol/tol.h"

namespace {

constexpr size_t kTolFitsMaxBytes = 64 * 1024;
constexpr size_t kTolFitsMaxLine = 255;
constexpr double kTolFitsMaxMetricSize = 500;  // mm
constexpr int kTolFitsMinGrade = 5, kTolFitsMaxGrade = 11;

struct TolFitsDamaged {
    int line;
    std::string why;
};

// The lines of a data file: blank lines and comments left out, each line
// split into words.  Throws TolFitsDamaged for a file that cannot be read.
std::vector<std::vector<std::string>> tol_fits_lines(const char* name, std::string* path) {
    *path = ANN_resolve_data_file(name);
    std::string text;
    if (path->empty() || PLOT_read_bounded_file(*path, kTolFitsMaxBytes, &text) != PLOT_read_ok)
        throw TolFitsDamaged{0, "missing, not a regular file, or too large"};
    std::vector<std::vector<std::string>> out;
    std::istringstream lines(text);
    lines.imbue(std::locale::classic());
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        if (raw.size() > kTolFitsMaxLine) throw TolFitsDamaged{number, "line too long"};
        std::istringstream in(raw);
        in.imbue(std::locale::classic());
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty() || words[0][0] == '#') continue;
        words.push_back(std::to_string(number));  // the line number, last
        out.push_back(std::move(words));
    }
    return out;
}

double tol_fits_number(const std::string& word, int line) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(v)) throw TolFitsDamaged{line, "not a finite number"};
    return v;
}

void tol_fits_report(const char* name, const std::string& path, const TolFitsDamaged& d) {
    HOST_log_printf("Limits and fits: %s (%s) line %d: %s\n", name, path.c_str(), d.line, d.why.c_str());
}

// --- ISO 286 ---------------------------------------------------------------------

struct TolFitsIso {
    std::vector<double> ranges;                              // upper bounds, mm
    std::vector<std::vector<double>> grades;                 // by grade 0..11: IT per range (empty: none)
    std::vector<std::pair<std::string, std::vector<double>>> shafts;  // letter, deviation per range
};

TolFitsIso tol_fits_read_iso(std::string* path) {
    TolFitsIso t;
    t.grades.resize(kTolFitsMaxGrade + 1);
    for (const std::vector<std::string>& w : tol_fits_lines(LIM_FITS_metric_file, path)) {
        const int line = std::atoi(w.back().c_str());
        const size_t n = w.size() - 1;  // words without the line number
        auto values = [&](size_t first) {
            if (n - first != t.ranges.size() || t.ranges.empty()) throw TolFitsDamaged{line, "not one value a range"};
            std::vector<double> v;
            for (size_t i = first; i < n; ++i) v.push_back(tol_fits_number(w[i], line));
            return v;
        };
        if (w[0] == "ranges") {
            if (!t.ranges.empty() || n < 2) throw TolFitsDamaged{line, "ranges given twice or empty"};
            double last = 0;
            for (size_t i = 1; i < n; ++i) {
                const double u = tol_fits_number(w[i], line);
                if (!(u > last)) throw TolFitsDamaged{line, "ranges not rising"};
                t.ranges.push_back(last = u);
            }
        } else if (w[0] == "grade" && n >= 2) {
            const double g = tol_fits_number(w[1], line);
            if (g != std::floor(g) || g < 1 || g > kTolFitsMaxGrade) throw TolFitsDamaged{line, "grade out of range"};
            t.grades[static_cast<size_t>(g)] = values(2);
            for (double v : t.grades[static_cast<size_t>(g)])
                if (!(v > 0)) throw TolFitsDamaged{line, "a tolerance not above 0"};
        } else if (w[0] == "shaft" && n >= 2) {
            if (w[1].size() > 2) throw TolFitsDamaged{line, "shaft letter too long"};
            for (char c : w[1])
                if (!std::islower(static_cast<unsigned char>(c)))
                    throw TolFitsDamaged{line, "shaft letter not lower case"};
            t.shafts.emplace_back(w[1], values(2));
        } else {
            throw TolFitsDamaged{line, "unknown entry"};
        }
    }
    if (t.ranges.empty()) throw TolFitsDamaged{0, "no ranges"};
    return t;
}

const std::vector<double>* tol_fits_shaft(const TolFitsIso& t, const std::string& letter) {
    for (const auto& s : t.shafts)
        if (s.first == letter) return &s.second;
    return nullptr;
}

// The designation as letters and a grade: "H" with 7, or "H7" with 0 (or 7).
bool tol_fits_split(const char* designation, int number, std::string* letters, int* grade) {
    if (!designation) return false;
    const std::string d = designation;
    size_t i = 0;
    while (i < d.size() && std::isalpha(static_cast<unsigned char>(d[i]))) ++i;
    *letters = d.substr(0, i);
    int given = 0;
    if (i < d.size()) {
        if (d.size() - i > 2) return false;
        for (size_t k = i; k < d.size(); ++k) {
            if (!std::isdigit(static_cast<unsigned char>(d[k]))) return false;
            given = given * 10 + (d[k] - '0');
        }
        if (number != 0 && number != given) return false;
    } else {
        given = number;
    }
    *grade = given;
    return !letters->empty() && letters->size() <= 2;
}

// The two deviations (upper, lower; micrometres) of a designation in a
// range, by the rules in the file's head.
bool tol_fits_iso_limits(const TolFitsIso& t, size_t range, const std::string& letters, int grade, double out[2]) {
    if (grade < kTolFitsMinGrade || grade > kTolFitsMaxGrade) return false;
    const std::vector<double>& it = t.grades[static_cast<size_t>(grade)];
    const std::vector<double>& below = t.grades[static_cast<size_t>(grade - 1)];
    if (it.empty()) return false;
    const double tol = it[range];
    // All capitals a hole, all small letters a shaft; mixed case neither.
    const bool hole = std::isupper(static_cast<unsigned char>(letters[0]));
    std::string lower_case = letters;
    for (char& c : lower_case) {
        if ((std::isupper(static_cast<unsigned char>(c)) != 0) != hole) return false;
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower_case == "js") {
        double half = tol / 2;
        if (grade >= 7 && std::fmod(tol, 2) == 1) half = (tol - 1) / 2;
        out[0] = half;
        out[1] = -half;
        return true;
    }
    const std::vector<double>* shaft = tol_fits_shaft(t, lower_case);
    if (!shaft) return false;
    double dev = (*shaft)[range];
    const bool upper_letter = lower_case < "j";  // c to h: the upper deviation
    if (lower_case == "k" && (grade < 4 || grade > 7)) dev = 0;
    if (!hole) {
        if (upper_letter) {
            out[0] = dev;
            out[1] = dev - tol;
        } else {
            out[1] = dev;
            out[0] = dev + tol;
        }
        return true;
    }
    if (upper_letter) {  // C to H
        out[1] = -dev;
        out[0] = -dev + tol;
        return true;
    }
    const bool small = range == 0;  // up to 3 mm: nothing added
    const double delta = small || below.empty() ? 0 : tol - below[range];
    double es = 0;
    if (lower_case == "k") {
        const double k = (*shaft)[range];  // the grades 4 to 7 deviation
        es = grade <= 8 ? -k + delta : 0;
    } else if (lower_case == "m") {
        es = grade <= 8 ? -dev + delta : -dev;
    } else if (lower_case == "n") {
        es = grade <= 8 ? -dev + delta : (small ? -dev : 0);
    } else {
        es = grade <= 7 ? -dev + delta : -dev;
    }
    out[0] = es;
    out[1] = es - tol;
    return true;
}

// --- ANSI B4.1 ------------------------------------------------------------------

bool tol_fits_find_english(double size, const std::string& cls, int number, LIM_FITS_set_s sets[2], std::string* path) {
    for (const std::vector<std::string>& w : tol_fits_lines(LIM_FITS_inch_file, path)) {
        const int line = std::atoi(w.back().c_str());
        if (w[0] != "fit" || w.size() - 1 != 13) throw TolFitsDamaged{line, "not a fit of 13 words"};
        double v[8];
        for (int i = 0; i < 7; ++i) v[i] = tol_fits_number(w[static_cast<size_t>(i) + 2], line);
        const double hole_grade = tol_fits_number(w[10], line), shaft_grade = tol_fits_number(w[12], line);
        if (!(v[2] > v[1]) || v[3] < v[4] || v[5] < v[6]) throw TolFitsDamaged{line, "range or limits out of order"};
        if (w[9].size() > 2 || w[11].size() > 2) throw TolFitsDamaged{line, "metric letters too long"};
        if (w[1] != cls || v[0] != number || !(size > v[1] && size <= v[2])) continue;
        // '-': the class names no metric letter; the designation is empty.
        auto letters = [](const std::string& word) { return word == "-" ? std::string() : word; };
        sets[0] = {v[3] / 1000, v[4] / 1000, letters(w[9]), static_cast<int>(hole_grade)};
        sets[1] = {v[5] / 1000, v[6] / 1000, letters(w[11]), static_cast<int>(shaft_grade)};
        return true;
    }
    return false;
}

}  // namespace

bool LIM_FITS_ask_values_metric(int selector, double size, const char* designation, int number, double values[2]) {
    std::string letters;
    int grade = 0;
    if ((selector != 0 && selector != 1) || !(size > 0 && size <= kTolFitsMaxMetricSize) ||
        !tol_fits_split(designation, number, &letters, &grade))
        return false;
    std::string path;
    try {
        const TolFitsIso t = tol_fits_read_iso(&path);
        size_t range = 0;
        while (range < t.ranges.size() && size > t.ranges[range]) ++range;
        if (range == t.ranges.size()) return false;
        double um[2];
        if (!tol_fits_iso_limits(t, range, letters, grade, um)) return false;
        values[0] = um[0] / 1000 + 0.0;  // + 0.0: a negated zero deviation reads as 0
        values[1] = um[1] / 1000 + 0.0;
        return true;
    } catch (const TolFitsDamaged& d) {
        tol_fits_report(LIM_FITS_metric_file, path, d);
        return false;
    }
}

bool LIM_FITS_ask_values_english(double size, const char* designation, int number, LIM_FITS_set_s sets[2]) {
    std::string cls;
    int given = 0;
    if (!(size > 0) || !tol_fits_split(designation, number, &cls, &given) || given < 1) return false;
    for (char& c : cls) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string path;
    try {
        return tol_fits_find_english(size, cls, given, sets, &path);
    } catch (const TolFitsDamaged& d) {
        tol_fits_report(LIM_FITS_inch_file, path, d);
        return false;
    }
}
