// qvhpgl text and the comparison of two files (qvhpgl.h).
#include "host/plot/qvhpgl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>
#include <sstream>

#include "host/error/error.h"
#include "host/fs/replace_file.h"
#include "host/plot/bounded_read.h"
#include "host/plot/plot_settings.h"
#include "host/reset.h"

namespace {

constexpr double kQvPi = 3.14159265358979323846;
constexpr long long kQvMaxCoordinate = 1000000000LL;  // 25 km of plotter units

long long qv_units_of(double mm) { return std::llround(mm / QVHPGL_unit_mm); }

struct QvTolerances {
    double tol = 0.05, small = 0.01;
};
QvTolerances& qv_tolerances() {
    static QvTolerances t;
    return t;
}
const HOST_reset_registration qv_registration{{"qvhpgl tolerances", HOST_RESET_service, nullptr, [] { qv_tolerances() = QvTolerances(); }}};

double qv_checked_tolerance(double tolerance, int units) {
    if (!std::isfinite(tolerance) || !(tolerance > 0))
        ERROR_raise("qvhpgl", __LINE__, PLOT_ERR_tolerance, "a tolerance not above 0");
    if (units != 1 && units != 2) ERROR_raise("qvhpgl", __LINE__, PLOT_ERR_option, "units %d", units);
    return units == 2 ? tolerance * 25.4 : tolerance;
}

// --- Elements of a file ------------------------------------------------------------

constexpr int kQvSegment = 1, kQvArc = 2, kQvCircle = 3, kQvLabel = 4;

struct QvElement {
    int kind = 0;
    int pen = 1, type = 1, width = 0;
    double p[6] = {};  // segment: ends; arc: centre, start, end; circle: centre, radius; label: place, angle, height
    std::string text;
    int line = 0;
    bool matched = false;
};

struct QvBadFile {
    int line;
    std::string why;
};

std::vector<QvElement> qv_parse(const std::string& text, double* sheet = nullptr) {
    std::vector<QvElement> out;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string line;
    int number = 0, pen = 1, type = 1, width = 0;
    double at[2] = {0, 0};
    bool header = false;
    auto coordinate = [&](std::istringstream& s) {
        long long v;
        if (!(s >> v) || v < -kQvMaxCoordinate || v > kQvMaxCoordinate) throw QvBadFile{number, "a number is missing or too large"};
        return static_cast<double>(v) * QVHPGL_unit_mm;
    };
    auto integer = [&](std::istringstream& s, long long lo, long long hi) {
        long long v;
        if (!(s >> v) || v < lo || v > hi) throw QvBadFile{number, "a value out of range"};
        return static_cast<int>(v);
    };
    auto done = [&](std::istringstream& s) {
        std::string extra;
        if (s >> extra) throw QvBadFile{number, "more than the instruction takes"};
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.size() > 4096) throw QvBadFile{number, "a line longer than 4096 bytes"};
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream s(line);
        s.imbue(std::locale::classic());
        std::string op;
        if (!(s >> op)) continue;
        if (!header) {
            if (op != "QVHPGL" || integer(s, 1, 1) != 1) throw QvBadFile{number, "the first line is not \"QVHPGL 1\""};
            done(s);
            header = true;
            continue;
        }
        QvElement e;
        e.pen = pen, e.type = type, e.width = width, e.line = number;
        if (op == "SZ") {
            const double w = coordinate(s), h = coordinate(s);
            done(s);
            if (sheet) sheet[0] = w, sheet[1] = h;
        } else if (op == "SP") {
            pen = integer(s, 0, 216);
            done(s);
        } else if (op == "LT") {
            type = integer(s, 1, PLOT_font_count);
            done(s);
        } else if (op == "PW") {
            width = integer(s, 0, PLOT_width_count - 1);
            done(s);
        } else if (op == "PU") {
            at[0] = coordinate(s);
            at[1] = coordinate(s);
            done(s);
        } else if (op == "PD") {
            int points = 0;
            while (s >> std::ws && !s.eof()) {
                e.kind = kQvSegment;
                e.p[0] = at[0], e.p[1] = at[1];
                e.p[2] = at[0] = coordinate(s);
                e.p[3] = at[1] = coordinate(s);
                out.push_back(e);
                ++points;
            }
            if (points == 0) throw QvBadFile{number, "PD without points"};
        } else if (op == "AA") {
            e.kind = kQvArc;
            e.p[0] = coordinate(s), e.p[1] = coordinate(s);
            const double sweep = integer(s, -360000, 360000) / 1000.0 * kQvPi / 180.0;
            done(s);
            const double dx = at[0] - e.p[0], dy = at[1] - e.p[1];
            e.p[2] = at[0], e.p[3] = at[1];
            const double c = std::cos(sweep), sn = std::sin(sweep);
            e.p[4] = at[0] = e.p[0] + dx * c - dy * sn;
            e.p[5] = at[1] = e.p[1] + dx * sn + dy * c;
            out.push_back(e);
        } else if (op == "CI") {
            e.kind = kQvCircle;
            e.p[0] = coordinate(s), e.p[1] = coordinate(s), e.p[2] = coordinate(s);
            done(s);
            out.push_back(e);
        } else if (op == "LB") {
            e.kind = kQvLabel;
            e.p[0] = coordinate(s), e.p[1] = coordinate(s);
            e.p[2] = integer(s, -360000, 360000) / 1000.0;
            e.p[3] = coordinate(s);
            std::getline(s >> std::ws, e.text);
            out.push_back(e);
        } else {
            throw QvBadFile{number, "an unknown instruction"};
        }
    }
    if (!header) throw QvBadFile{number, "no \"QVHPGL 1\" line"};
    return out;
}

std::vector<QvElement> qv_read_file(const char* file) {
    if (!file || !*file) ERROR_raise("qvhpgl", __LINE__, PLOT_ERR_no_file, "no file name");
    std::string text;
    switch (PLOT_read_bounded_file(file, QVHPGL_max_bytes, &text)) {
        case PLOT_read_ok: break;
        case PLOT_read_not_found: ERROR_raise("qvhpgl", __LINE__, PLOT_ERR_no_file, "%s does not exist", file);
        default: ERROR_raise("qvhpgl", __LINE__, PLOT_ERR_open_file, "%s cannot be read", file);
    }
    try {
        return qv_parse(text);
    } catch (const QvBadFile& b) {
        ERROR_raise("qvhpgl", __LINE__, PLOT_ERR_open_file, "%s line %d: %s", file, b.line, b.why.c_str());
    }
}

double qv_size_of(const QvElement& e) {
    switch (e.kind) {
        case kQvSegment: return std::hypot(e.p[2] - e.p[0], e.p[3] - e.p[1]);
        case kQvArc: return std::hypot(e.p[2] - e.p[0], e.p[3] - e.p[1]);
        case kQvCircle: return e.p[2];
        default: return e.p[3] > 0 ? e.p[3] : 1.0;  // a label's height
    }
}

// The key point of an element (the same for a segment in either direction).
void qv_key_of(const QvElement& e, double k[2]) {
    if (e.kind == kQvSegment) {
        k[0] = (e.p[0] + e.p[2]) / 2;
        k[1] = (e.p[1] + e.p[3]) / 2;
    } else {
        k[0] = e.p[0];
        k[1] = e.p[1];
    }
}

// How far apart two elements of one kind lie (infinity when they cannot match).
double qv_distance(const QvElement& a, const QvElement& b, bool ignore_pens) {
    if (a.kind != b.kind) return INFINITY;
    if (!ignore_pens && (a.pen != b.pen || a.type != b.type || a.width != b.width)) return INFINITY;
    auto d = [](double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); };
    switch (a.kind) {
        case kQvSegment: {
            const double same = std::max(d(a.p[0], a.p[1], b.p[0], b.p[1]), d(a.p[2], a.p[3], b.p[2], b.p[3]));
            const double flip = std::max(d(a.p[0], a.p[1], b.p[2], b.p[3]), d(a.p[2], a.p[3], b.p[0], b.p[1]));
            return std::min(same, flip);
        }
        case kQvArc:
            return std::max({d(a.p[0], a.p[1], b.p[0], b.p[1]), d(a.p[2], a.p[3], b.p[2], b.p[3]),
                             d(a.p[4], a.p[5], b.p[4], b.p[5])});
        case kQvCircle: return std::max(d(a.p[0], a.p[1], b.p[0], b.p[1]), std::fabs(a.p[2] - b.p[2]));
        default:
            if (a.text != b.text || std::fabs(a.p[2] - b.p[2]) > 1e-9) return INFINITY;
            return std::max(d(a.p[0], a.p[1], b.p[0], b.p[1]), std::fabs(a.p[3] - b.p[3]));
    }
}

// What an element is and where, as bytes: elements lying on one another
// share it (a segment's ends taken in one order; the pens left out when
// they are ignored).
std::string qv_exact_key(const QvElement& e, bool ignore_pens) {
    double p[6];
    for (int i = 0; i < 6; ++i) p[i] = e.p[i] + 0.0;  // -0 as 0
    if (e.kind == kQvSegment && std::make_pair(p[2], p[3]) < std::make_pair(p[0], p[1])) {
        std::swap(p[0], p[2]);
        std::swap(p[1], p[3]);
    }
    const int head[4] = {e.kind, ignore_pens ? 0 : e.pen, ignore_pens ? 0 : e.type, ignore_pens ? 0 : e.width};
    std::string k(reinterpret_cast<const char*>(head), sizeof head);
    k.append(reinterpret_cast<const char*>(p), sizeof p);
    if (e.kind == kQvLabel) k += e.text;
    return k;
}

// The second file's unmatched elements, those of one exact key together
// (any of them is as near as another), found by their key or by the grid
// cell of their key point.
class QvIndex {
public:
    QvIndex(const std::vector<QvElement>& b, double cell, bool ignore_pens)
        : b_(b), cell_(cell), ignore_pens_(ignore_pens) {
        for (size_t i = b.size(); i-- > 0;) {  // taken from the back: the file's order
            const std::string k = qv_exact_key(b[i], ignore_pens);
            auto [at, made] = by_key_.emplace(k, buckets_.size());
            if (made) {
                buckets_.emplace_back();
                grid_[cell_of(b[i])].push_back(at->second);
            }
            buckets_[at->second].push_back(i);
        }
    }
    // The nearest unmatched element within `tol` of `e` (taken), or b.size().
    size_t take(const QvElement& e, double tol, double* distance) {
        if (auto it = by_key_.find(qv_exact_key(e, ignore_pens_)); it != by_key_.end() && !buckets_[it->second].empty()) {
            *distance = 0;
            return pop(it->second);
        }
        const auto c = cell_of(e);
        size_t best = npos;
        double best_d = INFINITY;
        for (long long x = c.first - 1; x <= c.first + 1; ++x)
            for (long long y = c.second - 1; y <= c.second + 1; ++y) {
                auto cell = grid_.find({x, y});
                if (cell == grid_.end()) continue;
                std::vector<size_t>& in = cell->second;
                for (size_t k = 0; k < in.size();) {
                    if (buckets_[in[k]].empty()) {  // all matched: out of the cell
                        in[k] = in.back();
                        in.pop_back();
                        continue;
                    }
                    const double d = qv_distance(e, b_[buckets_[in[k]].back()], ignore_pens_);
                    if (d <= tol && d < best_d) best = in[k], best_d = d;
                    ++k;
                }
            }
        if (best == npos) return b_.size();
        *distance = best_d;
        return pop(best);
    }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    std::pair<long long, long long> cell_of(const QvElement& e) const {
        double k[2];
        qv_key_of(e, k);
        return {static_cast<long long>(std::floor(k[0] / cell_)), static_cast<long long>(std::floor(k[1] / cell_))};
    }
    size_t pop(size_t bucket) {
        const size_t i = buckets_[bucket].back();
        buckets_[bucket].pop_back();
        return i;
    }
    const std::vector<QvElement>& b_;
    double cell_;
    bool ignore_pens_;
    std::vector<std::vector<size_t>> buckets_;
    std::unordered_map<std::string, size_t> by_key_;
    std::map<std::pair<long long, long long>, std::vector<size_t>> grid_;
};

std::string qv_describe(const QvElement& e) {
    static const char* names[] = {"", "segment", "arc", "circle", "label"};
    std::ostringstream o;
    o.imbue(std::locale::classic());
    o << names[e.kind] << " of line " << e.line << " (pen " << e.pen << ", type " << e.type << ", width " << e.width
      << ")";
    if (e.kind == kQvLabel) o << " \"" << e.text << "\"";
    return o.str();
}

}  // namespace

int QVHPGL_decode(const std::string& text, PLOT_display_list_s* out, std::string* why) {
    double sheet[2] = {0, 0};
    std::vector<QvElement> elements;
    try {
        elements = qv_parse(text, sheet);
    } catch (const QvBadFile& b) {
        if (why) *why = "line " + std::to_string(b.line) + ": " + b.why;
        return PLOT_ERR_open_file;
    }
    PLOT_display_list_s l;
    l.width = sheet[0];
    l.height = sheet[1];
    for (const QvElement& e : elements) {
        PLOT_item_s it;
        it.color = e.pen;
        it.font = e.type;
        it.width = e.width;
        switch (e.kind) {
            case kQvSegment: it.points.assign(e.p, e.p + 4); break;
            case kQvArc: {
                it.kind = PLOT_item_arc;
                it.center[0] = e.p[0], it.center[1] = e.p[1];
                it.radius = std::hypot(e.p[2] - e.p[0], e.p[3] - e.p[1]);
                it.start = std::atan2(e.p[3] - e.p[1], e.p[2] - e.p[0]);
                double sweep = std::atan2(e.p[5] - e.p[1], e.p[4] - e.p[0]) - it.start;
                while (sweep <= 0) sweep += 2 * kQvPi;
                it.end = it.start + sweep;
                break;
            }
            case kQvCircle:
                it.kind = PLOT_item_arc;
                it.center[0] = e.p[0], it.center[1] = e.p[1];
                it.radius = e.p[2];
                it.end = 2 * kQvPi;
                break;
            default:
                it.kind = PLOT_item_text;
                it.position[0] = e.p[0], it.position[1] = e.p[1];
                it.angle = e.p[2] * kQvPi / 180;
                it.height = e.p[3];
                it.text = e.text;
                break;
        }
        l.items.push_back(std::move(it));
    }
    *out = std::move(l);
    return 0;
}

void PLOT_set_qvhpgl_tol(double tolerance, int units) { qv_tolerances().tol = qv_checked_tolerance(tolerance, units); }
void PLOT_set_qvhpgl_small_tol(double tolerance, int units) { qv_tolerances().small = qv_checked_tolerance(tolerance, units); }
double PLOT_ask_qvhpgl_tol() { return qv_tolerances().tol; }
double PLOT_ask_qvhpgl_small_tol() { return qv_tolerances().small; }

std::string QVHPGL_encode(const PLOT_display_list_s& list) {
    std::ostringstream o;
    o.imbue(std::locale::classic());
    o << "QVHPGL 1\nSZ " << qv_units_of(list.width) << " " << qv_units_of(list.height) << "\n";
    int pen = -1, type = -1, width = -1;
    for (const PLOT_item_s& item : list.items) {
        // A picture: its outline (qvhpgl has no raster instruction).
        const PLOT_item_s outline = item.kind == PLOT_item_image ? PLOT_picture_outline(item) : PLOT_item_s();
        const PLOT_item_s& it = item.kind == PLOT_item_image ? outline : item;
        if (it.color != pen) o << "SP " << (pen = it.color >= 0 && it.color <= 216 ? it.color : 1) << "\n";
        const int t = it.font >= 1 && it.font <= PLOT_font_count ? it.font : 1;
        if (it.kind != PLOT_item_text && t != type) o << "LT " << (type = t) << "\n";
        const int w = it.width >= 0 && it.width < PLOT_width_count ? it.width : 0;
        if (it.kind != PLOT_item_text && w != width) o << "PW " << (width = w) << "\n";
        switch (it.kind) {
            case PLOT_item_polyline:
                if (it.points.size() < 4) break;
                o << "PU " << qv_units_of(it.points[0]) << " " << qv_units_of(it.points[1]) << "\nPD";
                for (size_t i = 2; i + 1 < it.points.size(); i += 2)
                    o << " " << qv_units_of(it.points[i]) << " " << qv_units_of(it.points[i + 1]);
                o << "\n";
                break;
            case PLOT_item_arc:
                if (it.end - it.start >= 2 * kQvPi - 1e-12) {
                    o << "CI " << qv_units_of(it.center[0]) << " " << qv_units_of(it.center[1]) << " " << qv_units_of(it.radius)
                      << "\n";
                } else {
                    o << "PU " << qv_units_of(it.center[0] + it.radius * std::cos(it.start)) << " "
                      << qv_units_of(it.center[1] + it.radius * std::sin(it.start)) << "\nAA " << qv_units_of(it.center[0])
                      << " " << qv_units_of(it.center[1]) << " " << std::llround((it.end - it.start) * 180000.0 / kQvPi)
                      << "\n";
                }
                break;
            case PLOT_item_text: {
                std::string t = it.text;
                for (char& ch : t)
                    if (ch == '\n' || ch == '\r') ch = ' ';
                o << "LB " << qv_units_of(it.position[0]) << " " << qv_units_of(it.position[1]) << " "
                  << std::llround(it.angle * 180000.0 / kQvPi) << " " << qv_units_of(it.height) << " " << t << "\n";
                break;
            }
            default: break;
        }
    }
    return o.str();
}

int PLOT_compare_qvhpgl_files(const char* first, const char* second, const QVHPGL_cmp_options_s* options,
                              const char* report) {
    const QVHPGL_cmp_options_s opt = options ? *options : QVHPGL_cmp_options_s{false, false};
    const double tol = qv_tolerances().tol, small = qv_tolerances().small;
    auto keep = [&](std::vector<QvElement> v) {
        std::vector<QvElement> out;
        for (QvElement& e : v)
            if (!(opt.ignore_labels && e.kind == kQvLabel) && qv_size_of(e) >= small) out.push_back(std::move(e));
        return out;
    };
    std::vector<QvElement> a = keep(qv_read_file(first)), b = keep(qv_read_file(second));
    QvIndex index(b, std::max(tol, 1e-6), opt.ignore_pens);
    bool exact = true;
    for (QvElement& e : a) {
        double d = 0;
        const size_t best = index.take(e, tol, &d);
        if (best < b.size()) {
            e.matched = b[best].matched = true;
            exact = exact && d <= 1e-9;
        }
    }
    std::string lines;
    int unmatched = 0;
    for (const QvElement& e : a)
        if (!e.matched) ++unmatched, lines += "only in the first file: " + qv_describe(e) + "\n";
    for (const QvElement& e : b)
        if (!e.matched) ++unmatched, lines += "only in the second file: " + qv_describe(e) + "\n";
    const int status = unmatched ? PLOT_cmp_different : exact ? PLOT_cmp_identical : PLOT_cmp_within_tolerance;
    if (report && *report) {
        std::ostringstream o;
        o.imbue(std::locale::classic());
        o << "qvhpgl comparison\nfirst: " << first << "\nsecond: " << second << "\ntolerance: " << tol
          << " mm, small tolerance: " << small << " mm\nelements: " << a.size() << " and " << b.size() << "\n"
          << lines << "status: " << status
          << (status == PLOT_cmp_identical ? " identical" : status == PLOT_cmp_within_tolerance ? " within tolerance" : " different")
          << "\n";
        if (FS_replace_file(report, o.str()) != 0)
            ERROR_raise("qvhpgl", __LINE__, PLOT_ERR_create_file, "the report %s cannot be written", report);
    }
    return status;
}
