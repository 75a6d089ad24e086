// The bounded VRML97 reader (vrml.h): a subset of the nodes, every count and
// index checked against the file, nothing opened but the file itself.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/plot/bounded_read.h"
#include "host/stl/stl.h"
#include "host/vrml/vrml.h"

namespace {

struct vr_failure {
    int code;
};
[[noreturn]] void vr_fail(int code) { throw vr_failure{code}; }

// --- Tokens ---------------------------------------------------------------------

class vr_lexer {
public:
    explicit vr_lexer(const std::string& text) : t_(text) {}

    // The next token ("" at the end): { } [ ] or a word (names, numbers,
    // TRUE/FALSE); strings come back with their quotes.
    std::string next() {
        if (!peeked_.empty() || peeked_end_) {
            std::string s = std::move(peeked_);
            peeked_.clear();
            peeked_end_ = false;
            return s;
        }
        return scan();
    }
    const std::string& peek() {
        if (peeked_.empty() && !peeked_end_) {
            peeked_ = scan();
            peeked_end_ = peeked_.empty();
        }
        return peeked_;
    }

private:
    std::string scan() {
        for (;;) {
            while (i_ < t_.size() && (std::isspace(static_cast<unsigned char>(t_[i_])) || t_[i_] == ',')) ++i_;
            if (i_ < t_.size() && t_[i_] == '#') {
                while (i_ < t_.size() && t_[i_] != '\n') ++i_;
                continue;
            }
            break;
        }
        if (i_ >= t_.size()) return std::string();
        const char ch = t_[i_];
        if (ch == '{' || ch == '}' || ch == '[' || ch == ']') return std::string(1, t_[i_++]);
        if (ch == '"') {
            const size_t start = i_++;
            while (i_ < t_.size() && t_[i_] != '"') i_ += t_[i_] == '\\' ? 2 : 1;
            if (i_ >= t_.size()) vr_fail(STL_ERR_syntax);
            ++i_;
            return t_.substr(start, i_ - start);
        }
        const size_t start = i_;
        while (i_ < t_.size() && !std::isspace(static_cast<unsigned char>(t_[i_])) && t_[i_] != ',' && t_[i_] != '{' &&
               t_[i_] != '}' && t_[i_] != '[' && t_[i_] != ']' && t_[i_] != '"' && t_[i_] != '#')
            ++i_;
        const std::string w = t_.substr(start, i_ - start);
        for (unsigned char c : w)
            if (c < 0x20 || c == 0x7f) vr_fail(STL_ERR_syntax);
        return w;
    }

    const std::string& t_;
    size_t i_ = 0;
    std::string peeked_;
    bool peeked_end_ = false;
};

// --- Nodes ----------------------------------------------------------------------

struct vr_node;
using vr_node_ptr = std::shared_ptr<vr_node>;
struct vr_node {
    std::string type;  // Transform, Group, Shape, Appearance, Material, IndexedFaceSet, IndexedLineSet,
                       // Coordinate, Normal; "" for a node skipped
    std::vector<vr_node_ptr> children;
    vr_node_ptr appearance, material, geometry, coord;
    std::vector<double> numbers;  // Coordinate points, Normal vectors
    std::vector<int> index;       // coordIndex
    double translation[3] = {0, 0, 0}, rotation[4] = {0, 0, 1, 0}, scale[3] = {1, 1, 1}, center[3] = {0, 0, 0};
    double diffuse[3] = {0.8, 0.8, 0.8};
    bool ccw = true;
    std::string name;  // DEF
};

class vr_parser {
public:
    vr_parser(const std::string& text, int max_depth) : lex_(text), max_depth_(max_depth) {}

    std::vector<vr_node_ptr> parse_file() {
        std::vector<vr_node_ptr> top;
        while (!lex_.peek().empty()) {
            if (lex_.peek() == "ROUTE") {  // ROUTE a.b TO c.d: events, nothing drawn
                for (int k = 0; k < 4; ++k) lex_.next();
                continue;
            }
            top.push_back(node(0));
        }
        return top;
    }

private:
    std::string expect_word() {
        std::string w = lex_.next();
        if (w.empty() || w == "{" || w == "}" || w == "[" || w == "]") vr_fail(STL_ERR_syntax);
        return w;
    }
    void expect(const char* token) {
        if (lex_.next() != token) vr_fail(STL_ERR_syntax);
    }
    double number() {
        const std::string w = lex_.next();
        double x = 0;
        if (int rc = STL_read_number(w, &x)) vr_fail(rc);
        return x;
    }
    void numbers(double* out, int n) {
        for (int k = 0; k < n; ++k) out[k] = number();
    }
    bool boolean() {
        const std::string w = lex_.next();
        if (w == "TRUE") return true;
        if (w == "FALSE") return false;
        vr_fail(STL_ERR_syntax);
    }
    // A list of numbers: [ a b c ... ] or one value alone.
    void number_list(std::vector<double>* out) {
        if (lex_.peek() != "[") {
            out->push_back(number());
            return;
        }
        lex_.next();
        while (lex_.peek() != "]") {
            if (lex_.peek().empty()) vr_fail(STL_ERR_syntax);
            out->push_back(number());
            if (long(out->size()) > kMaxNumbers) vr_fail(STL_ERR_too_large);
        }
        lex_.next();
    }
    void int_list(std::vector<int>* out) {
        std::vector<double> d;
        number_list(&d);
        for (double x : d) {
            if (x != std::floor(x) || x < -1 || x > 2147483647.0) vr_fail(STL_ERR_syntax);
            out->push_back(int(x));
        }
    }
    // Skips a node's body after its type: { ... } balanced.
    void skip_body(int depth) {
        expect("{");
        int level = 1;
        while (level > 0) {
            const std::string w = lex_.next();
            if (w.empty()) vr_fail(STL_ERR_syntax);
            if (w == "{" || w == "[") {
                if (++level + depth > max_depth_) vr_fail(VRML_ERR_too_deep);
            } else if (w == "}" || w == "]") {
                --level;
            } else if (w == "Inline" || w == "PROTO" || w == "EXTERNPROTO") {
                vr_fail(VRML_ERR_refused);
            }
        }
    }
    // A field value not read: a bracketed list, a node, or plain values up
    // to the next field name.
    void skip_value(int depth) {
        const std::string& p = lex_.peek();
        if (p == "[") {
            lex_.next();
            int level = 1;
            while (level > 0) {
                const std::string w = lex_.next();
                if (w.empty()) vr_fail(STL_ERR_syntax);
                if (w == "[" || w == "{") {
                    if (++level + depth > max_depth_) vr_fail(VRML_ERR_too_deep);
                } else if (w == "]" || w == "}") {
                    --level;
                } else if (w == "Inline" || w == "PROTO" || w == "EXTERNPROTO") {
                    vr_fail(VRML_ERR_refused);
                }
            }
            return;
        }
        if (p == "DEF" || p == "USE" || (!p.empty() && std::isupper(static_cast<unsigned char>(p[0])) && p != "TRUE" &&
                                         p != "FALSE" && p != "NULL")) {
            node(depth + 1);
            return;
        }
        // Plain values: numbers, booleans, strings, NULL.
        bool any = false;
        while (!lex_.peek().empty()) {
            const std::string& q = lex_.peek();
            const char c0 = q[0];
            const bool value = q == "TRUE" || q == "FALSE" || q == "NULL" || c0 == '"' || c0 == '-' || c0 == '+' ||
                               c0 == '.' || std::isdigit(static_cast<unsigned char>(c0));
            if (!value) break;
            lex_.next();
            any = true;
        }
        if (!any) vr_fail(STL_ERR_syntax);
    }
    vr_node_ptr child_node(int depth) {
        if (lex_.peek() == "NULL") {
            lex_.next();
            return nullptr;
        }
        return node(depth + 1);
    }
    void children(vr_node& n, int depth) {
        if (lex_.peek() != "[") {
            if (auto c = child_node(depth)) n.children.push_back(c);
            return;
        }
        lex_.next();
        while (lex_.peek() != "]") {
            if (lex_.peek().empty()) vr_fail(STL_ERR_syntax);
            if (auto c = child_node(depth)) n.children.push_back(c);
        }
        lex_.next();
    }

    vr_node_ptr node(int depth) {
        if (depth > max_depth_) vr_fail(VRML_ERR_too_deep);
        if (++nodes_ > kMaxNodes) vr_fail(STL_ERR_too_large);
        std::string w = expect_word();
        std::string def;
        if (w == "USE") {
            const std::string name = expect_word();
            auto it = defs_.find(name);
            if (it == defs_.end()) vr_fail(STL_ERR_syntax);
            return it->second;
        }
        if (w == "DEF") {
            def = expect_word();
            w = expect_word();
        }
        if (w == "Inline" || w == "PROTO" || w == "EXTERNPROTO") vr_fail(VRML_ERR_refused);
        auto n = std::make_shared<vr_node>();
        n->name = def;
        static const char* known[] = {"Transform", "Group",          "Shape",      "Appearance", "Material",
                                      "IndexedFaceSet", "IndexedLineSet", "Coordinate", "Normal"};
        bool is_known = false;
        for (const char* k : known) is_known |= w == k;
        if (!is_known) {
            skip_body(depth);
        } else {
            n->type = w;
            fields(*n, depth);
        }
        // The name is bound once the node is whole: a node never uses itself.
        if (!def.empty()) defs_[def] = n;
        return n;
    }

    void fields(vr_node& n, int depth) {
        expect("{");
        for (;;) {
            const std::string f = lex_.next();
            if (f == "}") return;
            if (f.empty() || f == "{" || f == "[" || f == "]") vr_fail(STL_ERR_syntax);
            if (f == "ROUTE" || f == "PROTO" || f == "EXTERNPROTO" || f == "Inline") vr_fail(VRML_ERR_refused);
            const std::string& t = n.type;
            if ((t == "Transform" || t == "Group") && f == "children") {
                children(n, depth);
            } else if (t == "Transform" && f == "translation") {
                numbers(n.translation, 3);
            } else if (t == "Transform" && f == "rotation") {
                numbers(n.rotation, 4);
            } else if (t == "Transform" && f == "scale") {
                numbers(n.scale, 3);
                for (double s : n.scale)
                    if (s == 0) vr_fail(STL_ERR_bad_number);
            } else if (t == "Transform" && f == "center") {
                numbers(n.center, 3);
            } else if (t == "Shape" && f == "appearance") {
                n.appearance = child_node(depth);
            } else if (t == "Shape" && f == "geometry") {
                n.geometry = child_node(depth);
            } else if (t == "Appearance" && f == "material") {
                n.material = child_node(depth);
            } else if (t == "Material" && f == "diffuseColor") {
                numbers(n.diffuse, 3);
                for (double c : n.diffuse)
                    if (c < 0 || c > 1) vr_fail(STL_ERR_bad_number);
            } else if ((t == "IndexedFaceSet" || t == "IndexedLineSet") && f == "coord") {
                n.coord = child_node(depth);
            } else if ((t == "IndexedFaceSet" || t == "IndexedLineSet") && f == "coordIndex") {
                int_list(&n.index);
            } else if (t == "IndexedFaceSet" && f == "ccw") {
                n.ccw = boolean();
            } else if ((t == "Coordinate" && f == "point") || (t == "Normal" && f == "vector")) {
                number_list(&n.numbers);
                if (n.numbers.size() % 3) vr_fail(STL_ERR_syntax);
            } else {
                skip_value(depth);
            }
        }
    }

    static constexpr long kMaxNumbers = 3 * STL_max_facets;
    static constexpr long kMaxNodes = 1000000;
    vr_lexer lex_;
    int max_depth_;
    long nodes_ = 0;
    std::map<std::string, vr_node_ptr> defs_;
};

// --- Geometry -------------------------------------------------------------------

struct vr_matrix {
    double m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};  // rows: x' = m0 x + m1 y + m2 z + m3
    vr_matrix then(const vr_matrix& inner) const {  // this * inner
        vr_matrix r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                double s = j == 3 ? m[4 * i + 3] : 0;
                for (int k = 0; k < 3; ++k) s += m[4 * i + k] * inner.m[4 * k + j];
                r.m[4 * i + j] = s;
            }
        }
        return r;
    }
    void apply(const double* p, double out[3]) const {
        for (int i = 0; i < 3; ++i) out[i] = m[4 * i] * p[0] + m[4 * i + 1] * p[1] + m[4 * i + 2] * p[2] + m[4 * i + 3];
    }
};
vr_matrix vr_translate(const double t[3]) {
    vr_matrix r;
    r.m[3] = t[0], r.m[7] = t[1], r.m[11] = t[2];
    return r;
}
vr_matrix vr_rotate(const double a[4]) {
    vr_matrix r;
    const double len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    if (len == 0 || a[3] == 0) return r;
    const double x = a[0] / len, y = a[1] / len, z = a[2] / len, c = std::cos(a[3]), s = std::sin(a[3]), t = 1 - c;
    const double v[9] = {t * x * x + c,     t * x * y - s * z, t * x * z + s * y, t * x * y + s * z, t * y * y + c,
                         t * y * z - s * x, t * x * z - s * y, t * y * z + s * x, t * z * z + c};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[4 * i + j] = v[3 * i + j];
    return r;
}
vr_matrix vr_scale(const double s[3]) {
    vr_matrix r;
    r.m[0] = s[0], r.m[5] = s[1], r.m[10] = s[2];
    return r;
}
// A Transform's matrix: T C R S -C (no scale orientation).
vr_matrix vr_transform_of(const vr_node& n) {
    const double minus_c[3] = {-n.center[0], -n.center[1], -n.center[2]};
    return vr_translate(n.translation)
        .then(vr_translate(n.center))
        .then(vr_rotate(n.rotation))
        .then(vr_scale(n.scale))
        .then(vr_translate(minus_c));
}

class vr_builder {
public:
    explicit vr_builder(const VRML_read_options& o) : o_(o) {}
    std::vector<VRML_read_shape> shapes;

    void walk(const vr_node& n, const vr_matrix& m, int depth) {
        if (++visits_ > kMaxVisits) vr_fail(STL_ERR_too_large);
        if (depth > o_.max_depth) vr_fail(VRML_ERR_too_deep);
        if (n.type == "Transform" || n.type == "Group") {
            const vr_matrix inner = n.type == "Transform" ? m.then(vr_transform_of(n)) : m;
            for (const auto& c : n.children) walk(*c, inner, depth + 1);
        } else if (n.type == "Shape" && n.geometry) {
            shape(n, m);
        }
    }

private:
    // A face or line set read once, however many times USE reaches it: the
    // points its indices name (in the order first named) and its triangles
    // and segments as indices into them.
    struct vr_geometry {
        std::vector<double> points;
        std::vector<int> triangles, segments;
    };

    const vr_geometry& geometry(const vr_node& g) {
        auto found = geometries_.find(&g);
        if (found != geometries_.end()) return found->second;
        vr_geometry out;
        const std::vector<double> none;
        const std::vector<double>& pts = g.coord && g.coord->type == "Coordinate" ? g.coord->numbers : none;
        const long np = long(pts.size() / 3);
        std::vector<int> used(size_t(np), -1);  // the file's index -> the shape's
        auto point = [&](int i) {
            int& mine = used[size_t(i)];
            if (mine < 0) {
                mine = int(out.points.size() / 3);
                out.points.insert(out.points.end(), &pts[3 * size_t(i)], &pts[3 * size_t(i)] + 3);
            }
            return mine;
        };
        // Polygons (faces) or polylines (lines), each ended by -1 or the end.
        std::vector<int> run;
        auto flush = [&] {
            if (g.type == "IndexedFaceSet") {
                if (run.size() >= 3)
                    for (size_t k = 1; k + 1 < run.size(); ++k) {
                        int t[3] = {run[0], run[k], run[k + 1]};
                        if (!g.ccw) std::swap(t[1], t[2]);
                        for (int i : t) out.triangles.push_back(point(i));
                    }
                else if (!run.empty())
                    vr_fail(STL_ERR_syntax);
            } else {
                for (size_t k = 0; k + 1 < run.size(); ++k) {
                    out.segments.push_back(point(run[k]));
                    out.segments.push_back(point(run[k + 1]));
                }
            }
            run.clear();
        };
        for (int i : g.index) {
            if (i == -1) {
                flush();
                continue;
            }
            if (i < 0 || i >= np) vr_fail(VRML_ERR_bad_index);
            run.push_back(i);
        }
        flush();
        return geometries_.emplace(&g, std::move(out)).first->second;
    }

    void shape(const vr_node& s, const vr_matrix& m) {
        const vr_node& g = *s.geometry;
        if (g.type != "IndexedFaceSet" && g.type != "IndexedLineSet") return;
        const vr_geometry& geo = geometry(g);
        triangles_ += long(geo.triangles.size() / 3) + long(geo.segments.size() / 2);
        if (triangles_ > STL_max_facets) vr_fail(STL_ERR_too_large);
        if (geo.triangles.empty() && geo.segments.empty()) return;
        // A shape USE'd through groups that USE each other is visited once
        // per path to it, and each visit places its own copy of the points:
        // the copies and the shapes made are bounded as they are made, as the
        // file's own numbers and the import's objects are.
        numbers_ += long(geo.points.size());
        if (numbers_ > kMaxNumbers || long(shapes.size()) >= STL_max_objects) vr_fail(STL_ERR_too_large);
        VRML_read_shape out;
        out.name = s.name;
        if (s.appearance && s.appearance->material)
            for (int k = 0; k < 3; ++k) out.diffuse[k] = s.appearance->material->diffuse[k];
        out.points.resize(geo.points.size());
        // Finite numbers may still multiply past what a double holds:
        // every point is checked where the transforms put it.
        for (size_t i = 0; i + 2 < geo.points.size(); i += 3) {
            double* q = &out.points[i];
            m.apply(&geo.points[i], q);
            if (!std::isfinite(q[0]) || !std::isfinite(q[1]) || !std::isfinite(q[2])) vr_fail(STL_ERR_bad_number);
        }
        out.triangles = geo.triangles;
        out.segments = geo.segments;
        shapes.push_back(std::move(out));
    }

    static constexpr long kMaxVisits = 1000000;
    static constexpr long kMaxNumbers = 3 * STL_max_facets;
    const VRML_read_options& o_;
    long visits_ = 0, triangles_ = 0, numbers_ = 0;
    std::map<const vr_node*, vr_geometry> geometries_;
};

}  // namespace

int VRML_read_file(const std::string& path, const VRML_read_options& options, std::vector<VRML_read_shape>* shapes) {
    shapes->clear();
    std::string text;
    switch (PLOT_read_bounded_file(path, STL_max_file_bytes, &text)) {
    case PLOT_read_ok: break;
    case PLOT_read_not_found: return 1020001;
    case PLOT_read_too_large: return STL_ERR_too_large;
    default: return 1020011;
    }
    if (text.compare(0, 15, "#VRML V2.0 utf8") != 0) return VRML_ERR_not_vrml;
    try {
        vr_parser parser(text, options.max_depth);
        const std::vector<vr_node_ptr> top = parser.parse_file();
        vr_builder builder(options);
        for (const auto& n : top) builder.walk(*n, vr_matrix(), 0);
        if (builder.shapes.empty()) return STL_ERR_no_facets;
        *shapes = std::move(builder.shapes);
        return 0;
    } catch (const vr_failure& f) {
        return f.code;
    }
}
