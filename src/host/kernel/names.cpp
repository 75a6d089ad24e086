// Persistent names of faces, edges and vertices: made from a maker's
// labels, carried through each operation by its history, looked up with an
// outcome, and stored in the kernel's own form.  See topology.h, "Names".
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>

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

// Names that came out alike get "#n" in the kernel's order, from the second on.
void tell_apart(Names* names) {
    std::map<std::string, int> seen;
    for (std::string& n : *names)
        if (int k = seen[n]++) n += "#" + std::to_string(k + 1);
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

Names names_at(const Names& faces, const std::vector<int>& at) {
    Names out;
    for (int f : at) out.push_back(faces[f]);
    return sorted_unique(out);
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
        const std::vector<std::vector<int>> vf = vertex_faces(d);
        t->vertices.clear();
        for (int v = 0; v < d.vertices.Extent(); ++v) t->vertices.push_back("V(" + joined(names_at(t->faces, vf[v]), "|") + ")");
        tell_apart(&t->vertices);
        // Edges by their faces; edges between the same faces by their ends too.
        Names plain(d.edges.Extent());
        std::map<std::string, int> count;
        for (int e = 0; e < d.edges.Extent(); ++e) ++count[plain[e] = edge_name(names_at(t->faces, d.edge_faces[e]))];
        t->edges = plain;
        std::vector<Names> ends(d.edges.Extent());
        for (int v = 0; v < d.vertices.Extent(); ++v)
            for (int e : d.vertex_edges[v]) ends[e].push_back(t->vertices[v]);
        for (int e = 0; e < d.edges.Extent(); ++e)
            if (count[plain[e]] > 1) t->edges[e] += "<" + joined(sorted_unique(ends[e]), "|") + ">";
        tell_apart(&t->edges);
        t->edge_origins.assign(d.edges.Extent(), {});
        if (t->face_origins.empty()) return;
        for (int e = 0; e < d.edges.Extent(); ++e) {
            bool any = t->edges[e] != plain[e];
            for (int f : d.edge_faces[e]) any = any || !t->face_origins[f].empty();
            if (any) t->edge_origins[e] = edge_origins(*t, d.edge_faces[e], t->edges[e], plain[e]);
        }
    });
}

NameTable names_of_made(const Result& made, const std::string& prefix) {
    return guarded("names", [&] {
        NameTable t;
        for (const std::string& l : made.labels) t.faces.push_back(prefix + ":" + l);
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
        return t;
    });
}

NameTable carry_names(const Result& r, const std::vector<const NameTable*>& inputs, const std::string& prefix) {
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
            bool piece = false;  // one of several pieces of an input face
            Names from;          // names of input entities it was made from
        };
        std::vector<In> in(n);
        for (size_t k = 0; k < inputs.size(); ++k) {
            const NameTable& t = *inputs[k];
            const History& h = r.inputs[k];
            if (t.faces.size() != h.faces.size())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "input %zu: %zu face names for %zu faces", k,
                            t.faces.size(), h.faces.size());
            for (size_t i = 0; i < h.faces.size(); ++i) {
                const Fate& f = h.faces[i];
                for (int j : f.modified) {
                    if (j < 0 || j >= n) continue;
                    in[j].preds.push_back(t.faces[i]);
                    if (i < t.face_origins.size())
                        in[j].origins.insert(in[j].origins.end(), t.face_origins[i].begin(), t.face_origins[i].end());
                    if (f.modified.size() > 1) in[j].piece = true;
                }
                for (int j : f.generated_faces)
                    if (j >= 0 && j < n) in[j].from.push_back(t.faces[i]);
            }
            for (size_t i = 0; i < h.edges.size() && i < t.edges.size(); ++i)
                for (int j : h.edges[i].generated_faces)
                    if (j >= 0 && j < n) in[j].from.push_back(t.edges[i]);
        }
        NameTable out;
        out.faces.resize(n);
        out.face_origins.resize(n);
        int fresh = 0;
        for (int j = 0; j < n; ++j) {
            In& x = in[j];
            if (!x.preds.empty()) {
                x.preds = sorted_unique(x.preds);
                out.faces[j] = x.preds.front();  // merged faces keep the least name
                Names o = x.origins;
                o.insert(o.end(), x.preds.begin() + 1, x.preds.end());
                out.face_origins[j] = sorted_unique(o);
            } else if (size_t(j) < r.labels.size() && !r.labels[j].empty()) {
                out.faces[j] = prefix + ":" + r.labels[j];  // a face the operation made and labelled
            } else if (!x.from.empty()) {
                out.faces[j] = prefix + ":from(" + sorted_unique(x.from).front() + ")";
            } else {
                out.faces[j] = prefix + ":face " + std::to_string(++fresh);
            }
        }
        // Pieces: every face of a root that split here is named again from
        // the faces that bound it and not all its fellow pieces.
        std::set<std::string> split_roots;
        for (int j = 0; j < n; ++j)
            if (in[j].piece) split_roots.insert(name_root(out.faces[j]));
        if (!split_roots.empty()) {
            std::vector<std::set<std::string>> around(n);
            for (int e = 0; e < d.edges.Extent(); ++e)
                for (int a : d.edge_faces[e])
                    for (int b : d.edge_faces[e])
                        if (a != b) around[a].insert(name_root(out.faces[b]));
            for (const std::string& root : split_roots) {
                std::vector<int> group;
                for (int j = 0; j < n; ++j)
                    if (name_root(out.faces[j]) == root) group.push_back(j);
                std::set<std::string> common = around[group.front()];
                for (int j : group) {
                    std::set<std::string> keep;
                    for (const std::string& s : common)
                        if (around[j].count(s)) keep.insert(s);
                    common = std::move(keep);
                }
                Names renamed;
                for (int j : group) {
                    Names own;
                    for (const std::string& s : around[j])
                        if (!common.count(s) && s != root) own.push_back(s);
                    renamed.push_back(root + "{" + joined(own, ",") + "}");
                }
                tell_apart(&renamed);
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
        }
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

}  // namespace KN
