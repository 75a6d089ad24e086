// STL files (stl.h): the encoder, the bounded reader, and the imports that
// make faceted models of what it reads.
#include "host/stl/stl.h"

#include <strings.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "host/error/error.h"
#include "host/facet/facet.h"
#include "host/fs/fm.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/plot/bounded_read.h"
#include "host/sm/sm.h"
#include "host/text/text.h"

// --- Writing ------------------------------------------------------------------------

namespace {

void stl_put_u32(std::string& out, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.append(b, 4);
}
uint32_t stl_get_u32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
double stl_get_float(const unsigned char* p) {
    const uint32_t u = stl_get_u32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

}  // namespace

STL_writer::STL_writer(bool binary, const std::string& header) : binary_(binary) {
    if (binary_) {
        out_ = header.substr(0, 80);
        out_.resize(80, ' ');
        stl_put_u32(out_, 0);
    }
}

void STL_writer::reserve(long facets) { out_.reserve(out_.size() + size_t(facets) * (binary_ ? 50 : 260)); }

void STL_writer::begin_solid(const std::string& name) {
    name_ = name;
    if (!binary_) out_ += "solid " + name + "\n";
}

void STL_writer::end_solid() {
    if (!binary_) out_ += "endsolid " + name_ + "\n";
}

void STL_writer::facet(const double v[3][3]) {
    double e1[3], e2[3], n[3];
    for (int i = 0; i < 3; ++i) e1[i] = v[1][i] - v[0][i], e2[i] = v[2][i] - v[0][i];
    n[0] = e1[1] * e2[2] - e1[2] * e2[1], n[1] = e1[2] * e2[0] - e1[0] * e2[2];
    n[2] = e1[0] * e2[1] - e1[1] * e2[0];
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len > 0)
        for (double& x : n) x /= len;
    ++facets_;
    if (binary_) {
        // Little-endian floats, as this host stores them.
        static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "binary STL is little-endian");
        float f[12];
        for (int i = 0; i < 3; ++i) f[i] = float(n[i]);
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 3; ++i) f[3 + 3 * k + i] = float(v[k][i]);
        char rec[50] = {};
        std::memcpy(rec, f, sizeof f);
        out_.append(rec, 50);
        return;
    }
    char buf[200];
    std::snprintf(buf, sizeof buf, "  facet normal %.9g %.9g %.9g\n    outer loop\n", n[0], n[1], n[2]);
    out_ += buf;
    for (int k = 0; k < 3; ++k) {
        std::snprintf(buf, sizeof buf, "      vertex %.17g %.17g %.17g\n", v[k][0], v[k][1], v[k][2]);
        out_ += buf;
    }
    out_ += "    endloop\n  endfacet\n";
}

const std::string& STL_writer::text() {
    if (binary_) {
        std::string count;
        stl_put_u32(count, uint32_t(facets_));
        out_.replace(80, 4, count);
    }
    return out_;
}

// --- Reading ------------------------------------------------------------------------

int STL_read_number(const std::string& word, double* out) {
    double x;
    if (TEXT::decimal_word(word.c_str(), &x)) {
        if (out) *out = x;
        return 0;
    }
    char* end = nullptr;
    const double y = std::strtod(word.c_str(), &end);
    const bool whole = end != word.c_str() && !*end && word.find_first_of("xX") == std::string::npos;
    return whole && !std::isfinite(y) ? STL_ERR_bad_number : STL_ERR_syntax;
}

namespace {

int stl_read_bytes(const std::string& path, std::string* bytes) {
    switch (PLOT_read_bounded_file(path, STL_max_file_bytes, bytes)) {
    case PLOT_read_ok: return 0;
    case PLOT_read_not_found: return FM_not_found;
    case PLOT_read_too_large: return STL_ERR_too_large;
    default: return FM_not_readable;
    }
}

bool stl_binary_size_fits(const std::string& b) {
    if (b.size() < 84) return false;
    const uint64_t n = stl_get_u32(reinterpret_cast<const unsigned char*>(b.data()) + 80);
    return 84 + 50 * n == b.size();
}

bool stl_starts_solid(const std::string& b) {
    size_t i = 0;
    while (i < b.size() && (b[i] == ' ' || b[i] == '\t' || b[i] == '\r' || b[i] == '\n')) ++i;
    return i + 5 <= b.size() && strncasecmp(b.c_str() + i, "solid", 5) == 0;
}

int stl_parse_binary(const std::string& b, std::vector<STL_solid>* out) {
    if (b.size() < 84) return STL_ERR_truncated;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    const uint64_t n = stl_get_u32(p + 80);
    if (84 + 50 * n != b.size()) return STL_ERR_truncated;
    if (n == 0) return STL_ERR_no_facets;
    if (long(n) > STL_max_facets) return STL_ERR_too_large;
    STL_solid s;
    s.points.resize(size_t(9 * n));
    s.normals.resize(size_t(3 * n));
    for (uint64_t f = 0; f < n; ++f) {
        const unsigned char* q = p + 84 + 50 * f;
        for (int i = 0; i < 12; ++i) {
            const double x = stl_get_float(q + 4 * i);
            if (!std::isfinite(x)) return STL_ERR_bad_number;
            if (i < 3)
                s.normals[size_t(3 * f) + size_t(i)] = x;
            else
                s.points[size_t(9 * f) + size_t(i - 3)] = x;
        }
    }
    out->push_back(std::move(s));
    return 0;
}

// The ASCII form, word by word within lines.
class stl_ascii_reader {
public:
    explicit stl_ascii_reader(const std::string& b) : b_(b) {}

    int parse(std::vector<STL_solid>* out) {
        std::vector<std::string> w;
        long total = 0;
        while (next_line(&w)) {
            if (rc_) return rc_;
            if (w.empty()) continue;
            if (w[0] != "solid") return STL_ERR_syntax;
            STL_solid s;
            if (w.size() > 1) s.name = rest_;
            bool ended = false;
            while (!ended) {
                if (!next_line(&w)) return rc_ ? rc_ : STL_ERR_syntax;  // no endsolid
                if (w.empty()) continue;
                if (w[0] == "endsolid") {
                    ended = true;
                } else if (w[0] == "facet") {
                    if (w.size() != 5 || w[1] != "normal") return STL_ERR_syntax;
                    for (int i = 2; i < 5; ++i) {
                        double x;
                        if (int rc = number(w[size_t(i)], &x)) return rc;
                        s.normals.push_back(x);
                    }
                    if (!expect({"outer", "loop"})) return rc_ ? rc_ : STL_ERR_syntax;
                    for (int k = 0; k < 3; ++k) {
                        if (!next_line(&w) || w.size() != 4 || w[0] != "vertex") return rc_ ? rc_ : STL_ERR_syntax;
                        for (int i = 1; i < 4; ++i) {
                            double x;
                            if (int rc = number(w[size_t(i)], &x)) return rc;
                            s.points.push_back(x);
                        }
                    }
                    if (!expect({"endloop"}) || !expect({"endfacet"})) return rc_ ? rc_ : STL_ERR_syntax;
                    if (++total > STL_max_facets) return STL_ERR_too_large;
                } else {
                    return STL_ERR_syntax;
                }
            }
            if (s.points.empty()) return STL_ERR_no_facets;
            if (long(out->size()) >= STL_max_objects) return STL_ERR_too_large;
            out->push_back(std::move(s));
        }
        if (rc_) return rc_;
        return out->empty() ? STL_ERR_not_stl : 0;
    }

private:
    // The next line's words (false at the end); rest_ is the text after the
    // first word.  A line too long or holding a byte that is no text ends
    // the reading with STL_ERR_syntax.
    bool next_line(std::vector<std::string>* w) {
        w->clear();
        if (pos_ >= b_.size()) return false;
        size_t end = b_.find('\n', pos_);
        if (end == std::string::npos) end = b_.size();
        if (end - pos_ > STL_max_line) {
            rc_ = STL_ERR_syntax;
            return false;
        }
        std::string line = b_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (unsigned char c : line)
            if ((c < 0x20 && c != '\t') || c == 0x7f) {
                rc_ = STL_ERR_syntax;
                return false;
            }
        size_t i = 0;
        rest_.clear();
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            if (i >= line.size()) break;
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
            if (w->size() == 1) {
                rest_ = line.substr(i);
                while (!rest_.empty() && (rest_.back() == ' ' || rest_.back() == '\t')) rest_.pop_back();
            }
            // Keywords in any case (some writers put them in capitals).
            w->push_back(line.substr(i, j - i));
            for (char& ch : w->back()) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            i = j;
        }
        return true;
    }
    bool expect(std::initializer_list<const char*> words) {
        std::vector<std::string> w;
        do {
            if (!next_line(&w)) return false;
        } while (w.empty());
        if (w.size() != words.size()) return false;
        size_t i = 0;
        for (const char* x : words)
            if (w[i++] != x) return false;
        return true;
    }
    static int number(const std::string& s, double* out) { return STL_read_number(s, out); }

    const std::string& b_;
    size_t pos_ = 0;
    int rc_ = 0;
    std::string rest_;
};

}  // namespace

int STL_ask_file_type(const std::string& path) {
    std::string b;
    if (stl_read_bytes(path, &b)) return STL_not_stl;
    if (stl_binary_size_fits(b)) {
        std::vector<STL_solid> s;
        if (stl_parse_binary(b, &s)) return STL_not_stl;
        return stl_starts_solid(b) ? STL_binary_solid_header : STL_binary;
    }
    if (!stl_starts_solid(b)) return STL_not_stl;
    std::vector<STL_solid> s;
    if (stl_ascii_reader(b).parse(&s)) return STL_not_stl;
    return s.size() > 1 ? STL_ascii_several : STL_ascii;
}

int STL_read_file(const std::string& path, bool ascii, std::vector<STL_solid>* solids) {
    solids->clear();
    std::string b;
    if (int rc = stl_read_bytes(path, &b)) return rc;
    int rc;
    if (ascii) {
        // A binary file whose header begins "solid" is not read as text.
        if (!stl_starts_solid(b) || stl_binary_size_fits(b)) return STL_ERR_not_stl;
        rc = stl_ascii_reader(b).parse(solids);
    } else {
        rc = stl_parse_binary(b, solids);
    }
    if (rc) solids->clear();
    return rc;
}

// --- Import -------------------------------------------------------------------------

namespace {

// Exact keys of points: their coordinates' bits (0 and -0 one point).
struct stl_exact_key {
    double x[3];
    bool operator==(const stl_exact_key& o) const { return x[0] == o.x[0] && x[1] == o.x[1] && x[2] == o.x[2]; }
};
struct stl_exact_hash {
    size_t operator()(const stl_exact_key& k) const {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (double d : k.x) {
            uint64_t u;
            std::memcpy(&u, &d, sizeof u);
            h = (h ^ u) * 0xC2B2AE3D27D4EB4Full;
            h ^= h >> 29;
        }
        return size_t(h);
    }
};

// Cells of a merge within a tolerance: at most this many along each axis,
// whatever the tolerance, so that an index always fits its 21 bits.
constexpr double stl_max_cells = 1 << 20;

}  // namespace

std::vector<int> STL_merge_points(const std::vector<double>& points, double scale, double tolerance,
                                  std::vector<double>* vertices) {
    const double tol = tolerance * scale;
    const size_t np = points.size() / 3;
    std::vector<double> v(3 * np);
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (size_t i = 0; i < 3 * np; ++i) {
        v[i] = points[i] * scale + 0.0;  // + 0.0: -0 is 0
        if (!std::isfinite(v[i]))
            ERROR_raise(__FILE__, __LINE__, STL_ERR_bad_number, "a point beyond the numbers a model holds");
        lo[i % 3] = std::min(lo[i % 3], v[i]);
        hi[i % 3] = std::max(hi[i % 3], v[i]);
    }
    std::vector<int> ids(np);
    auto add = [&](const double* p) {
        const int id = int(vertices->size() / 3);
        vertices->insert(vertices->end(), p, p + 3);
        return id;
    };
    if (!(tol > 0)) {
        // Equal points only: one look-up each, whatever the model's size.
        std::unordered_map<stl_exact_key, int, stl_exact_hash> seen;
        seen.reserve(np);
        for (size_t i = 0; i < np; ++i) {
            const double* p = &v[3 * i];
            const stl_exact_key k{{p[0], p[1], p[2]}};
            auto it = seen.find(k);
            ids[i] = it != seen.end() ? it->second : (seen[k] = add(p));
        }
        return ids;
    }
    // Within the tolerance: cells no smaller than it (so a point's mates lie
    // in the 27 cells about it) and no more than a bound along each axis.
    double cell = tol;
    for (int k = 0; k < 3 && np > 0; ++k) cell = std::max(cell, (hi[k] - lo[k]) / stl_max_cells);
    auto index = [&](const double* p, int k) {
        const double c = std::floor((p[k] - lo[k]) / cell);
        return long(std::min(std::max(c, 0.0), stl_max_cells));
    };
    auto key = [](long x, long y, long z) { return uint64_t(x) | uint64_t(y) << 21 | uint64_t(z) << 42; };
    std::unordered_map<uint64_t, std::vector<int>> grid;
    const double tol2 = tol * tol;
    for (size_t i = 0; i < np; ++i) {
        const double* p = &v[3 * i];
        const long c[3] = {index(p, 0), index(p, 1), index(p, 2)};
        int found = -1;
        for (long dx = -1; dx <= 1 && found < 0; ++dx)
            for (long dy = -1; dy <= 1 && found < 0; ++dy)
                for (long dz = -1; dz <= 1 && found < 0; ++dz) {
                    if (c[0] + dx < 0 || c[1] + dy < 0 || c[2] + dz < 0) continue;
                    auto it = grid.find(key(c[0] + dx, c[1] + dy, c[2] + dz));
                    if (it == grid.end()) continue;
                    for (int k : it->second) {
                        const double* w = &(*vertices)[3 * size_t(k)];
                        const double d2 = (w[0] - p[0]) * (w[0] - p[0]) + (w[1] - p[1]) * (w[1] - p[1]) +
                                          (w[2] - p[2]) * (w[2] - p[2]);
                        if (d2 <= tol2) {
                            found = k;
                            break;
                        }
                    }
                }
        if (found < 0) {
            found = add(p);
            grid[key(c[0], c[1], c[2])].push_back(found);
        }
        ids[i] = found;
    }
    return ids;
}

void STL_set_default_params(STL_params_s** params) {
    auto* p = static_cast<STL_params_s*>(SM_alloc(sizeof(STL_params_s)));
    std::memset(p, 0, sizeof *p);
    p->merge_tolerance = 0.0;
    p->smooth_angle = 0.0f;
    p->drop_degenerate = 1;
    p->file_normals = 0;
    p->units = 0;
    *params = p;
}

bool STL_validate_params(const STL_params_s* p) {
    return p && std::isfinite(p->merge_tolerance) && p->merge_tolerance >= 0 && std::isfinite(p->smooth_angle) &&
           p->smooth_angle >= 0 && p->smooth_angle <= 180 && p->drop_degenerate <= 1 && p->file_normals <= 1 &&
           p->units >= 0 && p->units <= 2;
}

namespace {

// One solid's triangle soup as shared vertices and triangles, in part units.
void stl_mesh_of(const STL_solid& s, const STL_params_s& p, double scale, std::vector<double>* vertices,
                 std::vector<int>* triangles) {
    const std::vector<int> ids = STL_merge_points(s.points, scale, p.merge_tolerance, vertices);
    const size_t nt = s.points.size() / 9;
    for (size_t t = 0; t < nt; ++t) {
        int v[3] = {ids[3 * t], ids[3 * t + 1], ids[3 * t + 2]};
        if (p.file_normals) {
            const double* a = &s.points[9 * t];
            double e1[3], e2[3];
            for (int i = 0; i < 3; ++i) e1[i] = a[3 + i] - a[i], e2[i] = a[6 + i] - a[i];
            const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                 e1[0] * e2[1] - e1[1] * e2[0]};
            const double* f = &s.normals[3 * t];
            if (n[0] * f[0] + n[1] * f[1] + n[2] * f[2] < 0) std::swap(v[1], v[2]);
        }
        if (p.drop_degenerate && (v[0] == v[1] || v[1] == v[2] || v[0] == v[2])) continue;
        triangles->insert(triangles->end(), v, v + 3);
    }
}

double stl_unit_scale(int units) {
    const tag_t work = CONTEXT_ask_work_part();
    const bool inch_part = work && PART_ask_units(work) == 1;
    if (units == 1) return inch_part ? 1 / 25.4 : 1.0;
    if (units == 2) return inch_part ? 1.0 : 25.4;
    return 1.0;
}

// Models of the solids, all or none: a failure deletes those made.
std::vector<tag_t> stl_make_models(const char* name, const std::vector<STL_solid>& solids, const STL_params_s& p,
                                   std::vector<int>* counts) {
    const tag_t part = CONTEXT_ask_work_part();
    const double scale = stl_unit_scale(p.units);
    std::vector<tag_t> made;
    try {
        for (const STL_solid& s : solids) {
            std::vector<double> vertices;
            std::vector<int> triangles;
            stl_mesh_of(s, p, scale, &vertices, &triangles);
            if (triangles.empty()) ERROR_raise(__FILE__, __LINE__, STL_ERR_no_facets, "%s: a solid without facets", name);
            counts->push_back(int(triangles.size() / 3));
            made.push_back(FACET_make_model_of_mesh(part, s.name.c_str(), std::move(vertices), triangles,
                                                    p.smooth_angle > 0 ? p.smooth_angle * M_PI / 180.0 : -1));
        }
    } catch (...) {
        for (tag_t t : made) OM_delete_object(t);
        throw;
    }
    return made;
}

}  // namespace

int STL_import_binary_file(const char* name, const STL_params_s* params, int* facets, tag_t* model) {
    std::vector<STL_solid> solids;
    if (int rc = STL_read_file(name, false, &solids)) return rc;
    std::vector<int> counts;
    std::vector<tag_t> made = stl_make_models(name, solids, *params, &counts);
    *facets = counts[0];
    *model = made[0];
    return 0;
}

int STL_import_ascii_file(const char* name, const STL_params_s* params, long* solids_out, int* facets, tag_t** models,
                          int** counts_out) {
    std::vector<STL_solid> solids;
    if (int rc = STL_read_file(name, true, &solids)) return rc;
    std::vector<int> counts;
    std::vector<tag_t> made = stl_make_models(name, solids, *params, &counts);
    auto* m = static_cast<tag_t*>(SM_alloc(made.size() * sizeof(tag_t)));
    auto* c = static_cast<int*>(SM_alloc(counts.size() * sizeof(int)));
    long total = 0;
    for (size_t i = 0; i < made.size(); ++i) m[i] = made[i], c[i] = counts[i], total += counts[i];
    *solids_out = long(made.size());
    *facets = int(total);
    *models = m;
    *counts_out = c;
    return 0;
}
