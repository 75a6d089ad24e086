// Persistent names of faces, edges and vertices: made from a maker's
// labels, carried through each operation by its history, looked up with an
// outcome, and stored in the kernel's own form.  See topology.h, "Names".
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>

#include "host/kernel/name_index.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/storage.h"

namespace KN {

namespace {

using Names = std::vector<std::string>;

std::string joined(const Names& names, const char* sep) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += sep;
        out += names[i];
    }
    return out;
}

Names sorted_unique(Names v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Names that came out alike get "#n" in the kernel's order, from the second
// on: the first n from 2 that no other name already has (a piece of a face
// that was itself "<name>#2" may come out beside a second "<name>").
void tell_apart(Names* names) {
    std::set<std::string> taken(names->begin(), names->end());
    std::map<std::string, int> seen;
    for (std::string& n : *names) {
        const int k = seen[n]++;
        if (!k) continue;
        int j = k + 1;
        std::string candidate = n + "#" + std::to_string(j);
        while (taken.count(candidate)) candidate = n + "#" + std::to_string(++j);
        taken.insert(candidate);
        n = candidate;
    }
}

// The faces of each vertex (as face indices), from the edges at it.
std::vector<std::vector<int>> vertex_faces(const TopologyData& d) {
    std::vector<std::vector<int>> out(d.vertices.Extent());
    for (int v = 0; v < d.vertices.Extent(); ++v) {
        for (int e : d.vertex_edges[v])
            for (int f : d.edge_faces[e]) out[v].push_back(f);
        std::sort(out[v].begin(), out[v].end());
        out[v].erase(std::unique(out[v].begin(), out[v].end()), out[v].end());
    }
    return out;
}

std::string edge_name(const Names& face_names) { return "E(" + joined(face_names, "|") + ")"; }

// An edge's earlier names: those its faces' earlier names give it (each face
// with its own name or one of its origins).  Bounded: a long history keeps
// the first names only.
Names edge_origins(const NameTable& t, const std::vector<int>& faces, const std::string& own, const std::string& plain) {
    constexpr size_t kMost = 64;
    std::vector<Names> choices;
    for (int f : faces) {
        Names c{t.faces[f]};
        if (size_t(f) < t.face_origins.size())
            c.insert(c.end(), t.face_origins[f].begin(), t.face_origins[f].end());
        choices.push_back(std::move(c));
    }
    std::set<std::string> out;
    Names pick(choices.size());
    std::function<void(size_t)> walk = [&](size_t i) {
        if (out.size() >= kMost) return;
        if (i == choices.size()) {
            std::string n = edge_name(sorted_unique(pick));
            if (n != own) out.insert(n);
            return;
        }
        for (const std::string& c : choices[i]) {
            pick[i] = c;
            walk(i + 1);
        }
    };
    walk(0);
    if (plain != own) out.insert(plain);
    return Names(out.begin(), out.end());
}

// A face name's depth-0 position of `c`, or npos: marks inside "(...)" or
// "<...>" belong to names quoted there.
size_t at_depth0(const std::string& name, char c) {
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char ch = name[i];
        if (depth == 0 && ch == c) return i;
        if (ch == '(' || ch == '<') ++depth;
        if ((ch == ')' || ch == '>') && depth > 0) --depth;
    }
    return std::string::npos;
}

// The feature part of a name: what comes before its first ':' outside
// quoted names ("F12" of "F12:top"); the whole name when it has none.
std::string name_prefix(const std::string& name) {
    const size_t at = at_depth0(name, ':');
    return at == std::string::npos ? name : name.substr(0, at);
}

// The edges of a face's outer boundary (by index; seams and degenerate
// edges are no edges of the model).
std::vector<int> outer_edges(const TopologyData& d, int face) {
    std::vector<int> out;
    const TopoDS_Face& f = TopoDS::Face(d.faces(face + 1));
    const TopoDS_Wire w = BRepTools::OuterWire(f);
    if (w.IsNull()) return out;
    for (TopExp_Explorer x(w, TopAbs_EDGE); x.More(); x.Next())
        if (const int k = d.edges.FindIndex(x.Current())) out.push_back(k - 1);
    return out;
}

// The names of the pieces of `root`, each by its marks (the cuts around
// it) less those every piece has: "root{marks}", pieces alike even so told
// apart by "#n" in the kernel's order.
Names piece_names(const std::string& root, const std::vector<std::set<std::string>>& marks) {
    std::set<std::string> common = marks.front();
    for (const std::set<std::string>& a : marks) {
        std::set<std::string> keep;
        for (const std::string& c : common)
            if (a.count(c)) keep.insert(c);
        common = std::move(keep);
    }
    Names out;
    for (const std::set<std::string>& a : marks) {
        Names own;
        for (const std::string& c : a)
            if (!common.count(c)) own.push_back(c);
        out.push_back(root + "{" + joined(own, ",") + "}");
    }
    tell_apart(&out);
    return out;
}

// Names of pieces that came out alike with a name that stays (a piece of
// an earlier split beside these, named from the same root) take the next
// "#n" that no name has; the names that stay never change.
void keep_apart(Names* names, const std::vector<bool>& moved) {
    std::set<std::string> taken;
    for (size_t j = 0; j < names->size(); ++j)
        if (!moved[j]) taken.insert((*names)[j]);
    for (size_t j = 0; j < names->size(); ++j) {
        if (!moved[j]) continue;
        std::string& name = (*names)[j];
        if (!name.empty() && taken.count(name)) {
            std::string base = name;
            const size_t hash = at_depth0(base, '#');
            if (hash != std::string::npos &&
                base.find_first_not_of("0123456789", hash + 1) == std::string::npos && hash + 1 < base.size())
                base.erase(hash);
            int k = 2;
            std::string candidate = base + "#" + std::to_string(k);
            while (taken.count(candidate)) candidate = base + "#" + std::to_string(++k);
            name = candidate;
        }
        taken.insert(name);
    }
}

// The roots of the names of faces (each once, sorted).
Names roots_at(const Names& faces, const std::vector<int>& at) {
    Names out;
    for (int f : at) out.push_back(name_root(faces[f]));
    return sorted_unique(out);
}

// An edge's name without the mark of its ends ("<...>"), which only tells
// apart edges between the same faces.
std::string without_ends(const std::string& edge) {
    const size_t at = at_depth0(edge, '<');
    return at == std::string::npos ? edge : edge.substr(0, at);
}

// Fills the empty entries of `labels` (one a face of `d`) from the faces
// next to each across its edges: "beside(" and the sorted roots of their
// labels ")", ring by ring (a face whose neighbours are all unlabelled is
// named from them once they are); faces still alike get "#n" in the
// kernel's order, and only a face that no labelled face reaches keeps its
// empty label.
void beside_neighbours(const TopologyData& d, std::vector<std::string>* labels) {
    std::vector<std::vector<int>> around(labels->size());
    for (const std::vector<int>& faces : d.edge_faces)
        for (int a : faces)
            for (int b : faces)
                if (a != b && size_t(a) < labels->size() && size_t(b) < labels->size()) around[size_t(a)].push_back(b);
    // Ring by ring: the faces beside labelled ones first, then those
    // beside them (the corner of three rounds, all made from nothing).
    for (bool more = true; more;) {
        Names made;
        std::vector<size_t> at;
        for (size_t f = 0; f < labels->size(); ++f) {
            if (!(*labels)[f].empty()) continue;
            Names next;
            for (int b : around[f])
                if (!(*labels)[size_t(b)].empty()) next.push_back(name_root((*labels)[size_t(b)]));
            if (next.empty()) continue;
            made.push_back("beside(" + joined(sorted_unique(next), "|") + ")");
            at.push_back(f);
        }
        tell_apart(&made);
        for (size_t i = 0; i < at.size(); ++i) (*labels)[at[i]] = made[i];
        more = !at.empty();
    }
}

// Names the edges that `carried` leaves unnamed (empty) from their faces:
// "E(faces)" by the faces' roots (an edge made beside a face is named
// alike whether the face split before it or after), and "<ends>" where
// several edges lie between the same faces; and the vertices from the
// edges that meet at them: "V(" and the sorted roots of those edges' names,
// each without its ends' mark ")", so that a vertex keeps its name while
// its edges keep theirs (a face or an edge beside it that split elsewhere
// renames the face or the edge, not the vertex); vertices alike even so
// get "#n" in the kernel's order.  Edges named from faces get the
// earlier names their faces' origins give them.
void name_from_faces(const TopologyData& d, NameTable* t, Names carried) {
    const int m = d.edges.Extent();
    carried.resize(m);
    Names plain(m);
    std::map<std::string, int> count;
    for (int e = 0; e < m; ++e) {
        plain[e] = edge_name(roots_at(t->faces, d.edge_faces[e]));
        ++count[carried[e].empty() ? plain[e] : carried[e]];
    }
    t->vertices.clear();
    for (int v = 0; v < d.vertices.Extent(); ++v) {
        Names at;
        for (int e : d.vertex_edges[v]) at.push_back(without_ends(name_root(carried[e].empty() ? plain[e] : carried[e])));
        t->vertices.push_back("V(" + joined(sorted_unique(at), "|") + ")");
    }
    tell_apart(&t->vertices);
    std::vector<Names> ends(m);
    for (int v = 0; v < d.vertices.Extent(); ++v)
        for (int e : d.vertex_edges[v]) ends[e].push_back(t->vertices[v]);
    std::vector<Names> kept_origins = std::move(t->edge_origins);
    kept_origins.resize(m);
    t->edges.assign(m, std::string());
    t->edge_origins.assign(m, {});
    for (int e = 0; e < m; ++e) {
        if (!carried[e].empty()) {
            t->edges[e] = carried[e];
            t->edge_origins[e] = std::move(kept_origins[e]);
            continue;
        }
        t->edges[e] = plain[e];
        if (count[plain[e]] > 1) t->edges[e] += "<" + joined(sorted_unique(ends[e]), "|") + ">";
    }
    tell_apart(&t->edges);
    if (t->face_origins.empty()) return;
    for (int e = 0; e < m; ++e) {
        if (!carried[e].empty()) continue;
        bool any = t->edges[e] != plain[e];
        for (int f : d.edge_faces[e]) any = any || !t->face_origins[f].empty();
        if (any) t->edge_origins[e] = edge_origins(*t, d.edge_faces[e], t->edges[e], plain[e]);
    }
}

// Checks that a name table fits a body's topology.
void need_fit(const NameTable& t, const TopologyData& d, const char* what) {
    if (int(t.faces.size()) != d.faces.Extent())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%s: %zu face names for %d faces", what,
                    t.faces.size(), d.faces.Extent());
}

const char kNamesMagic[8] = {'Z', 'Y', 'K', 'N', 'N', 'A', 'M', '\0'};

void put_u32(std::ostringstream& os, uint32_t v) { os.write(reinterpret_cast<const char*>(&v), sizeof v); }
void put_list(std::ostringstream& os, const Names& v) {
    put_u32(os, uint32_t(v.size()));
    for (const std::string& s : v) {
        put_u32(os, uint32_t(s.size()));
        os.write(s.data(), std::streamsize(s.size()));
    }
}

struct In {
    std::istringstream& is;
    size_t left;
    uint32_t u32() {
        uint32_t v = 0;
        if (left < sizeof v || !is.read(reinterpret_cast<char*>(&v), sizeof v))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "name table cut short");
        left -= sizeof v;
        return v;
    }
    Names list() {
        const uint32_t n = u32();
        if (n > left / sizeof(uint32_t)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "name table count %u", n);
        Names out;
        out.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t len = u32();
            if (len > left) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "name table cut short");
            std::string s(len, '\0');
            is.read(&s[0], len);
            left -= len;
            out.push_back(std::move(s));
        }
        return out;
    }
};

}  // namespace

std::string name_root(const std::string& name) {
    size_t cut = std::min(at_depth0(name, '{'), at_depth0(name, '#'));
    return cut == std::string::npos ? name : name.substr(0, cut);
}

void name_edges(const Body& body, NameTable* t) {
    guarded("name edges", [&] {
        const TopologyData& d = engine_topology(body);
        need_fit(*t, d, "name edges");
        // Edges already named (carried through an operation's history)
        // keep their names; a table without them is named from its faces.
        Names carried;
        if (int(t->edges.size()) == d.edges.Extent()) carried = t->edges;
        else t->edge_origins.clear();
        if (int(t->edge_origins.size()) != d.edges.Extent()) t->edge_origins.assign(d.edges.Extent(), {});
        name_from_faces(d, t, std::move(carried));
    });
}

NameTable names_of_made(const Result& made, const std::string& prefix) {
    return guarded("names", [&] {
        NameTable t;
        // An empty prefix: the labels are whole names (a stored shape
        // that keeps the names its faces had).
        for (const std::string& l : made.labels) t.faces.push_back(prefix.empty() ? l : prefix + ":" + l);
        tell_apart(&t.faces);
        t.face_origins.assign(t.faces.size(), {});
        name_edges(made.body, &t);
        return t;
    });
}

NameTable names_of_plain(const Body& body, const std::string& prefix) {
    return guarded("names", [&] {
        NameTable t;
        const TopologyData& d = engine_topology(body);
        for (int f = 0; f < d.faces.Extent(); ++f) t.faces.push_back(prefix + ":face " + std::to_string(f + 1));
        t.face_origins.assign(t.faces.size(), {});
        name_edges(body, &t);
        return t;
    });
}

NameTable names_of_piece(const Body& whole, const NameTable& names, const Body& piece) {
    return guarded("names", [&] {
        NameTable t;
        const TopologyData& w = engine_topology(whole);
        const TopologyData& p = engine_topology(piece);
        for (int f = 1; f <= p.faces.Extent(); ++f) {
            const int i = w.faces.FindIndex(p.faces(f)) - 1;
            if (i < 0 || i >= static_cast<int>(names.faces.size()))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a face of the piece is not in the body");
            t.faces.push_back(names.faces[i]);
            t.face_origins.push_back(i < static_cast<int>(names.face_origins.size()) ? names.face_origins[i]
                                                                                      : std::vector<std::string>());
        }
        // Its edges keep the names they have in the whole.
        if (int(names.edges.size()) == w.edges.Extent()) {
            for (int e = 1; e <= p.edges.Extent(); ++e) {
                const int i = w.edges.FindIndex(p.edges(e)) - 1;
                t.edges.push_back(i >= 0 ? names.edges[i] : std::string());
                t.edge_origins.push_back(i >= 0 && i < int(names.edge_origins.size()) ? names.edge_origins[i]
                                                                                       : std::vector<std::string>());
            }
            name_from_faces(p, &t, t.edges);
        }
        return t;
    });
}

namespace {
// The name a result entity keeps of the input entities merged into it: the
// first input's (a boolean's target: a tool's face or edge that merges into
// one of the target's leaves it its name), the least of them when that
// input gave several; a piece when that entity split into several.
struct names_Merged {
    std::string name;
    bool piece = false;
};
names_Merged names_merged(const Names& preds, const std::vector<size_t>& input, const std::vector<bool>& split) {
    names_Merged out;
    const size_t first = *std::min_element(input.begin(), input.end());
    for (size_t c = 0; c < preds.size(); ++c)
        if (input[c] == first && (out.name.empty() || preds[c] < out.name)) out.name = preds[c];
    for (size_t c = 0; c < preds.size(); ++c)
        if (preds[c] == out.name && split[c]) out.piece = true;
    return out;
}
}  // namespace

NameTable carry_names(const Result& r, const std::vector<const NameTable*>& inputs, const std::string& prefix) {
    return carry_names(r, inputs, prefix, {});
}

NameTable carry_names(const Result& r, const std::vector<const NameTable*>& inputs, const std::string& prefix,
                      const std::vector<std::vector<std::string>>& edge_prefixes) {
    return guarded("carry names", [&] {
        if (inputs.size() != r.inputs.size())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%zu name tables for %zu inputs", inputs.size(),
                        r.inputs.size());
        const TopologyData& d = engine_topology(r.body);
        const int n = d.faces.Extent();
        // What flowed into each result face.
        struct In {
            Names preds;         // names of the input faces it came from
            Names origins;       // and their own origins
            bool piece = false;  // one of several pieces of the input face it is named by
            std::vector<bool> split;  // by pred: that input face split into several
            Names from;          // names of input entities it was made from
            Names from_origins;  // and their origins
            std::map<std::string, std::string> from_prefix;  // edges' own prefixes (edge_prefixes), by name
            std::vector<std::pair<size_t, int>> came;  // (input, face) it came from
        };
        std::vector<In> in(n);
        for (size_t k = 0; k < inputs.size(); ++k) {
            const NameTable& t = *inputs[k];
            const History& h = r.inputs[k];
            if (t.faces.size() != h.faces.size())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "input %zu: %zu face names for %zu faces", k,
                            t.faces.size(), h.faces.size());
            auto made_from = [&](In& x, const std::string& name, const std::vector<Names>& origins, size_t i) {
                x.from.push_back(name);
                if (i < origins.size()) x.from_origins.insert(x.from_origins.end(), origins[i].begin(), origins[i].end());
            };
            for (size_t i = 0; i < h.faces.size(); ++i) {
                const Fate& f = h.faces[i];
                for (int j : f.modified) {
                    if (j < 0 || j >= n) continue;
                    in[j].preds.push_back(t.faces[i]);
                    in[j].came.emplace_back(k, int(i));
                    if (i < t.face_origins.size())
                        in[j].origins.insert(in[j].origins.end(), t.face_origins[i].begin(), t.face_origins[i].end());
                    in[j].split.push_back(f.modified.size() > 1);
                }
                for (int j : f.generated_faces)
                    if (j >= 0 && j < n) made_from(in[j], t.faces[i], t.face_origins, i);
            }
            for (size_t i = 0; i < h.edges.size() && i < t.edges.size(); ++i)
                for (int j : h.edges[i].generated_faces) {
                    if (j < 0 || j >= n) continue;
                    if (k < edge_prefixes.size() && i < edge_prefixes[k].size() && !edge_prefixes[k][i].empty())
                        in[j].from_prefix.emplace(t.edges[i], edge_prefixes[k][i]);
                    made_from(in[j], t.edges[i], t.edge_origins, i);
                }
        }
        NameTable out;
        out.faces.resize(n);
        out.face_origins.resize(n);
        int fresh = 0;
        for (int j = 0; j < n; ++j) {
            In& x = in[j];
            if (!x.preds.empty()) {
                std::vector<size_t> from_input;
                for (const auto& c : x.came) from_input.push_back(c.first);
                const names_Merged kept = names_merged(x.preds, from_input, x.split);
                out.faces[j] = kept.name;
                x.piece = kept.piece;
                Names o = x.origins;
                o.insert(o.end(), x.preds.begin(), x.preds.end());
                o.erase(std::remove(o.begin(), o.end(), out.faces[j]), o.end());
                out.face_origins[j] = sorted_unique(o);
            } else if (size_t(j) < r.labels.size() && !r.labels[j].empty()) {
                out.faces[j] = prefix + ":" + r.labels[j];  // a face the operation made and labelled
            } else if (!x.from.empty()) {
                // Made from an entity: named by it, and by its earlier names
                // found again (a round of an edge that split is a piece of
                // the round of the whole edge).
                const Names from = sorted_unique(x.from);
                const auto own = x.from_prefix.find(from.front());
                const std::string& by = own == x.from_prefix.end() ? prefix : own->second;
                out.faces[j] = by + ":from(" + from.front() + ")";
                Names o;
                for (const std::string& e : sorted_unique(x.from_origins)) o.push_back(by + ":from(" + e + ")");
                out.face_origins[j] = sorted_unique(o);
            }
        }
        // A face that nothing explains: named by the faces around it,
        // "<prefix>:beside(<their roots>)"; "<prefix>:face <n>" only for
        // one with no named neighbour.
        {
            Names beside = out.faces;
            beside_neighbours(d, &beside);
            for (int j = 0; j < n; ++j) {
                if (!out.faces[size_t(j)].empty()) continue;
                out.faces[size_t(j)] = beside[size_t(j)].empty() ? prefix + ":face " + std::to_string(++fresh)
                                                                 : prefix + ":" + beside[size_t(j)];
            }
        }
        // Pieces: each piece of a face that split here is named from the
        // face's root, by the faces of other features across its outer
        // boundary that not all the pieces have (the cuts that made it), so
        // that its name follows what split it, never its own feature's
        // faces or what lies inside it (a hole, a boss), nor the order of
        // the cuts (a piece cut again is named from the root, with every
        // cut around it).  Faces that did not split here keep their names.
        std::set<std::string> split_roots;
        for (int j = 0; j < n; ++j)
            if (in[j].piece) split_roots.insert(name_root(out.faces[j]));
        for (const std::string& root : split_roots) {
            const std::string own_feature = name_prefix(root);
            std::vector<int> group;
            for (int j = 0; j < n; ++j)
                if (in[j].piece && name_root(out.faces[j]) == root) group.push_back(j);
            std::vector<std::set<std::string>> around(group.size());
            for (size_t g = 0; g < group.size(); ++g)
                for (int e : outer_edges(d, group[g]))
                    for (int b : d.edge_faces[e]) {
                        if (b == group[g]) continue;
                        const std::string other = name_root(out.faces[b]);
                        if (other != root && name_prefix(other) != own_feature) around[g].insert(other);
                    }
            const Names renamed = piece_names(root, around);
            for (size_t g = 0; g < group.size(); ++g) {
                const int j = group[g];
                Names o = out.face_origins[j];
                if (out.faces[j] != renamed[g]) o.push_back(out.faces[j]);
                o.push_back(root);
                out.faces[j] = renamed[g];
                o.erase(std::remove(o.begin(), o.end(), renamed[g]), o.end());
                out.face_origins[j] = sorted_unique(o);
            }
        }
        if (!split_roots.empty()) {
            std::vector<bool> moved(size_t(n), false);
            for (int j = 0; j < n; ++j) moved[size_t(j)] = in[j].piece;
            keep_apart(&out.faces, moved);
        }
        // Edges: an edge that an operation kept or changed keeps its name
        // while it lies between faces that came from its own faces; every
        // other edge is new and named from its faces.
        const int m = d.edges.Extent();
        struct EdgeIn {
            Names preds, origins;
            bool piece = false;
            std::vector<size_t> input;  // by pred: the input it came from
            std::vector<bool> split;    // by pred: that input edge split into several
        };
        std::vector<EdgeIn> ein(m);
        for (size_t k = 0; k < inputs.size(); ++k) {
            const NameTable& t = *inputs[k];
            const History& h = r.inputs[k];
            if (t.edges.size() != h.edges.size() || h.edge_faces.size() != h.edges.size()) continue;
            for (size_t i = 0; i < h.edges.size(); ++i) {
                const Fate& f = h.edges[i];
                for (int j : f.modified) {
                    if (j < 0 || j >= m) continue;
                    bool between = !d.edge_faces[j].empty();
                    for (int p : d.edge_faces[j]) {
                        bool of_own = false;
                        for (const auto& [ck, cf] : in[p].came)
                            of_own = of_own || (ck == k && std::count(h.edge_faces[i].begin(), h.edge_faces[i].end(), cf));
                        between = between && of_own;
                    }
                    if (!between) continue;
                    ein[j].preds.push_back(t.edges[i]);
                    if (i < t.edge_origins.size())
                        ein[j].origins.insert(ein[j].origins.end(), t.edge_origins[i].begin(), t.edge_origins[i].end());
                    ein[j].input.push_back(k);
                    ein[j].split.push_back(f.modified.size() > 1);
                }
            }
        }
        Names carried(m);
        out.edge_origins.assign(m, {});
        std::set<std::string> split_edges;
        for (int j = 0; j < m; ++j) {
            EdgeIn& x = ein[j];
            if (x.preds.empty()) continue;
            const names_Merged kept = names_merged(x.preds, x.input, x.split);
            carried[j] = kept.name;
            x.piece = kept.piece;
            Names o = x.origins;
            for (const std::string& p : sorted_unique(x.preds))
                if (p != kept.name) o.push_back(p);
            out.edge_origins[j] = o;
            if (x.piece) split_edges.insert(name_root(carried[j]));
        }
        // Pieces of an edge, as pieces of a face: from the edge's root, by
        // the faces of other features at its ends that not all the pieces
        // have (the cuts).
        if (!split_edges.empty()) {
            std::vector<std::vector<int>> ends_of(m);
            for (int v = 0; v < d.vertices.Extent(); ++v)
                for (int e : d.vertex_edges[v]) ends_of[e].push_back(v);
            const std::vector<std::vector<int>> vf = vertex_faces(d);
            for (const std::string& root : split_edges) {
                std::vector<int> group;
                for (int j = 0; j < m; ++j)
                    if (ein[j].piece && name_root(carried[j]) == root) group.push_back(j);
                std::vector<std::set<std::string>> at(group.size());
                for (size_t g = 0; g < group.size(); ++g) {
                    const int j = group[g];
                    std::set<std::string> own_features;
                    for (int p : d.edge_faces[j]) own_features.insert(name_prefix(out.faces[p]));
                    for (int v : ends_of[j])
                        for (int p : vf[v]) {
                            if (std::count(d.edge_faces[j].begin(), d.edge_faces[j].end(), p)) continue;
                            const std::string other = name_root(out.faces[p]);
                            if (!own_features.count(name_prefix(other))) at[g].insert(other);
                        }
                }
                const Names renamed = piece_names(root, at);
                for (size_t g = 0; g < group.size(); ++g) {
                    const int j = group[g];
                    if (carried[j] != renamed[g]) out.edge_origins[j].push_back(carried[j]);
                    out.edge_origins[j].push_back(root);
                    carried[j] = renamed[g];
                }
            }
            std::vector<bool> moved(size_t(m), false);
            for (int j = 0; j < m; ++j) moved[size_t(j)] = ein[j].piece;
            keep_apart(&carried, moved);
        }
        for (Names& o : out.edge_origins) o = sorted_unique(o);
        for (int j = 0; j < m; ++j)
            if (!carried[j].empty()) {
                Names& o = out.edge_origins[j];
                o.erase(std::remove(o.begin(), o.end(), carried[j]), o.end());
            }
        name_from_faces(d, &out, std::move(carried));
        return out;
    });
}

Lookup resolve(const NameTable& t, EntityKind kind, const std::string& name) {
    const Names* names = kind == entity_face ? &t.faces : kind == entity_edge ? &t.edges : &t.vertices;
    const std::vector<Names>* origins =
        kind == entity_face ? &t.face_origins : kind == entity_edge ? &t.edge_origins : nullptr;
    Lookup out;
    for (size_t i = 0; i < names->size(); ++i)
        if ((*names)[i] == name) {
            out.outcome = name_found;
            out.indices = {int(i)};
            return out;
        }
    if (!origins) return out;
    for (size_t i = 0; i < origins->size() && i < names->size(); ++i)
        if (std::binary_search((*origins)[i].begin(), (*origins)[i].end(), name)) out.indices.push_back(int(i));
    if (out.indices.empty()) return out;
    out.outcome = name_split;
    if (kind == entity_face && out.indices.size() == 1 && name_root((*names)[out.indices[0]]) != name_root(name))
        out.outcome = name_merged;
    return out;
}

NameIndex::NameIndex(const NameTable& names, EntityKind kind) : names_(names), kind_(kind) {
    const Names& list = kind == entity_face ? names.faces : kind == entity_edge ? names.edges : names.vertices;
    exact_.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) exact_.emplace(list[i], int(i));  // the first of a name, as resolve
}

Lookup NameIndex::resolve(const std::string& name) const {
    const auto it = exact_.find(name);
    if (it == exact_.end()) return KN::resolve(names_, kind_, name);
    Lookup out;
    out.outcome = name_found;
    out.indices = {it->second};
    return out;
}

int stored_version(const std::string& bytes) {
    int32_t v = 0;
    if (bytes.size() < 8 + sizeof v) return 0;
    std::memcpy(&v, bytes.data() + 8, sizeof v);
    return v;
}

std::string write_names(const NameTable& t) {
    std::ostringstream os = begin_stored(kNamesMagic, kNamesStoreVersion);
    for (const Names* list : {&t.faces, &t.edges, &t.vertices}) put_list(os, *list);
    for (const std::vector<Names>* lists : {&t.face_origins, &t.edge_origins}) {
        put_u32(os, uint32_t(lists->size()));
        for (const Names& l : *lists) put_list(os, l);
    }
    return os.str();
}

NameTable read_names(const std::string& bytes) {
    std::istringstream is = open_stored(bytes, kNamesMagic, kNamesStoreVersion, "a name table");
    In in{is, bytes.size() - 12};
    NameTable t;
    t.faces = in.list();
    t.edges = in.list();
    t.vertices = in.list();
    for (std::vector<Names>* lists : {&t.face_origins, &t.edge_origins}) {
        const uint32_t n = in.u32();
        if (n > in.left / sizeof(uint32_t)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "name table count %u", n);
        for (uint32_t i = 0; i < n; ++i) lists->push_back(in.list());
    }
    if (in.left) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "name table with %zu bytes over", in.left);
    if ((!t.face_origins.empty() && t.face_origins.size() != t.faces.size()) ||
        (!t.edge_origins.empty() && t.edge_origins.size() != t.edges.size()))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "name table whose origins do not fit its names");
    return t;
}

void label_by_neighbours(const Body& body, std::vector<std::string>* labels) {
    guarded("label by neighbours", [&] {
        const TopologyData& d = engine_topology(body);
        if (int(labels->size()) != d.faces.Extent())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%zu labels for %d faces", labels->size(),
                        d.faces.Extent());
        beside_neighbours(d, labels);
    });
}

std::vector<std::string> engine_labels_from(const TopoDS_Shape& shape,
                                            const std::vector<std::pair<TopoDS_Shape, std::string>>& sources,
                                            const EngineMade& made, const std::string& otherwise) {
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    std::vector<std::string> labels(size_t(faces.Extent()), otherwise);
    for (const auto& [source, label] : sources) {
        std::vector<int> at;
        for (const TopoDS_Shape& f : made(source))
            if (const int i = faces.FindIndex(f); i && std::find(at.begin(), at.end(), i) == at.end()) at.push_back(i);
        for (size_t m = 0; m < at.size(); ++m)
            labels[size_t(at[m] - 1)] = at.size() > 1 ? label + "." + std::to_string(m + 1) : label;
    }
    return labels;
}

EngineMade engine_made_on_surface(const TopoDS_Shape& shape) {
    return [shape](const TopoDS_Shape& source) {
        TopTools_ListOfShape out;
        if (source.ShapeType() != TopAbs_FACE) return out;
        const Handle(Geom_Surface) s = BRep_Tool::Surface(TopoDS::Face(source));
        if (s.IsNull()) return out;
        TopTools_IndexedMapOfShape faces;
        TopExp::MapShapes(shape, TopAbs_FACE, faces);
        for (int i = 1; i <= faces.Extent(); ++i)
            if (BRep_Tool::Surface(TopoDS::Face(faces(i))) == s) out.Append(faces(i));
        return out;
    };
}

}  // namespace KN
