// Solver decks (see deck.h).
#include "host/sfsol/deck.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "host/caegeom/caegeom.h"
#include "host/error/error.h"
#include "host/fs/path_text.h"
#include "host/fs/replace_file.h"
#include "host/log.h"
#include "host/math/vec3.h"
#include "host/matl/matl.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/proc/proc.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sf/cae_props.h"
#include "host/sf/mesh.h"
#include "host/sf/mesh_1d.h"
#include "host/sf/contact.h"
#include "host/sf/mesh_mating.h"
#include "host/matl/section.h"
#include "host/sf/recipe.h"
#include "host/sf/scenario.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/lbc.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"

namespace {

constexpr double deck_unset = std::numeric_limits<double>::quiet_NaN();

// A number as the shortest text that reads back the same; blank for NaN.
void deck_number(std::string& out, double v) {
    if (std::isnan(v)) return;
    char buf[32];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}
// A real field of a NASTRAN card: at most eight characters, the width of a
// small field (fixed or free), and always with a decimal point ("0.",
// "5.", "210000.", "7.85e-9": a solver reads a field without one as an
// integer).  The shortest text that reads back the value itself when it
// fits, else the one of most significant digits that fits; the exponent
// without '+' and leading zeros.  Blank for NaN.
std::string deck_real_text(double v) {
    auto tidy = [](const char* b, const char* e) {
        std::string t(b, e);
        const size_t x = t.find('e');
        std::string mantissa = t.substr(0, x);
        if (mantissa.find('.') == std::string::npos) mantissa += '.';
        if (x == std::string::npos) return mantissa;
        std::string exponent = t.substr(x + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.erase(0, 1);
        while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
        return mantissa + (negative ? "e-" : "e") + exponent;
    };
    char buf[40];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    std::string best = tidy(buf, r.ptr);
    if (best.size() <= 8) return best;
    for (int digits = 15; digits >= 1; --digits)
        for (std::chars_format f : {std::chars_format::general, std::chars_format::scientific}) {
            r = std::to_chars(buf, buf + sizeof buf, v, f, f == std::chars_format::scientific ? digits - 1 : digits);
            std::string t = tidy(buf, r.ptr);
            if (t.size() <= 8) return t;
        }
    return best;
}
void deck_real(std::string& out, double v) {
    if (!std::isnan(v)) out += deck_real_text(v);
}
void deck_int(std::string& out, long v) {
    char buf[24];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

template <class F>
void deck_each_node(const SFDECK_model& m, F f) {
    auto one = [&](const std::vector<int>* ids, const std::vector<double>* xyz) {
        if (!ids || !xyz) return;
        for (size_t i = 0; i < ids->size(); ++i) f((*ids)[i], &(*xyz)[3 * i]);
    };
    one(m.node_ids, m.xyz);
    for (size_t k = 0; k < m.more_node_ids.size(); ++k) one(m.more_node_ids[k], m.more_xyz[k]);
}

// The length of a deck, about: a line of up to 64 bytes per node and
// element.
size_t deck_estimate(const SFDECK_model& m) {
    size_t lines = m.node_ids ? m.node_ids->size() : 0;
    for (const std::vector<int>* ids : m.more_node_ids) lines += ids->size();
    for (const SFDECK_mesh& mesh : m.meshes)
        lines += mesh.element_ids->size() * (1 + static_cast<size_t>(mesh.nodes_per_element) / 6);
    return 64 * lines + 4096;
}

// One line per node: the prefix, the id, what follows the id, and each
// coordinate after the separator.
void deck_nodes(std::string& out, const SFDECK_model& m, const char* prefix, const char* after_id, const char* sep,
                void (*number)(std::string&, double) = deck_number) {
    deck_each_node(m, [&](int id, const double* p) {
        out += prefix;
        deck_int(out, id);
        out += after_id;
        for (int k = 0; k < 3; ++k) {
            out += sep;
            number(out, p[k]);
        }
        out += '\n';
    });
}

// Materials by tag, numbered from 1 in order of first use (0: none).
std::map<tag_t, int> deck_materials(const SFDECK_model& m, std::vector<const SFDECK_section*>* order) {
    std::map<tag_t, int> ids;
    for (const SFDECK_mesh& mesh : m.meshes)
        if (mesh.section.material && !ids.count(mesh.section.material)) {
            ids[mesh.section.material] = static_cast<int>(ids.size()) + 1;
            order->push_back(&mesh.section);
        }
    return ids;
}

// The nodes of a geometry object and their shares of a load spread by
// nodal area: each element side (a 2D element itself, the sides of a 3D
// one) whose corners all lie on the geometry gives each corner its area
// over the number of corners.  Without such sides (an edge, a vertex) the
// nodes share equally.
struct DeckNodeRef {
    const TRX::CaeFem::ElemCollector* collector;
    int index;
};

double deck_polygon_area(const std::vector<const double*>& p) {
    double total = 0;
    for (size_t k = 1; k + 1 < p.size(); ++k) {
        const double u[3] = {p[k][0] - p[0][0], p[k][1] - p[0][1], p[k][2] - p[0][2]};
        const double v[3] = {p[k + 1][0] - p[0][0], p[k + 1][1] - p[0][1], p[k + 1][2] - p[0][2]};
        double c[3];
        TRX::Math::Cross3(u, v, c);
        total += 0.5 * std::sqrt(TRX::Math::Dot3(c, c));
    }
    return total;
}

// The corner lists of the sides of an element type.
std::vector<std::vector<int>> deck_sides(int type) {
    switch (type) {
        case SFOM_ELM_quad4: case SFOM_ELM_quad8: return {{0, 1, 2, 3}};
        case SFOM_ELM_tri3: case SFOM_ELM_tri6: return {{0, 1, 2}};
        case SFOM_ELM_tet4: case SFOM_ELM_tet10: return {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}};
        case SFOM_ELM_hex8:
            return {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
        default: return {};
    }
}

// Node ids and shares (summing to 1) of the nodes on the geometry.
std::vector<std::pair<int, double>> deck_shares(const std::vector<tag_t>& geometry) {
    std::map<std::pair<const TRX::CaeFem::ElemCollector*, int>, double> weight;
    for (tag_t g : geometry)
        for (tag_t n : SFOM_locate_nodes_on_geometry(g, 1)) {
            const TRX::CaeFem::FeNode& node = SFOM_ask_node(n);
            weight[{SFOM_collector_of(node.collector), node.index}] += 0;
        }
    double total = 0;
    std::set<const TRX::CaeFem::ElemCollector*> collectors;
    for (const auto& w : weight) collectors.insert(w.first.first);
    for (const TRX::CaeFem::ElemCollector* c : collectors) {
        const TRX::CaeFem::MeshData& m = *c->mesh;
        const std::vector<std::vector<int>> sides = deck_sides(m.element_type);
        for (size_t e = 0; e < m.element_count(); ++e) {
            const int* nodes = &m.element_nodes[e * static_cast<size_t>(m.nodes_per_element)];
            for (const std::vector<int>& side : sides) {
                std::vector<const double*> corners;
                bool on = true;
                for (int k : side) {
                    if (!weight.count({c, nodes[k]})) {
                        on = false;
                        break;
                    }
                    corners.push_back(&m.xyz[3 * static_cast<size_t>(nodes[k])]);
                }
                if (!on) continue;
                const double share = deck_polygon_area(corners) / static_cast<double>(side.size());
                for (int k : side) weight[{c, nodes[k]}] += share;
                total += share * static_cast<double>(side.size());
            }
        }
    }
    std::vector<std::pair<int, double>> out;
    for (const auto& w : weight) {
        const double share = total > 0 ? w.second / total : 1.0 / static_cast<double>(weight.size());
        out.emplace_back(w.first.first->mesh->node_ids[static_cast<size_t>(w.first.second)], share);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A pressure on the element faces whose corners all lie on the geometry.
// A face's nodes are found by where they lie (within the face's box and
// 1e-6 of the face), since a node on a face's edge may be classed with the
// neighbouring face; other geometry by the nodes classed on it.
void deck_add_pressure(const std::vector<tag_t>& geometry, double value, SFDECK_step* step) {
    std::set<std::pair<const TRX::CaeFem::ElemCollector*, int>> on;
    for (tag_t g : geometry) {
        for (tag_t n : SFOM_locate_nodes_on_geometry(g, 1)) {
            const TRX::CaeFem::FeNode& node = SFOM_ask_node(n);
            on.insert({SFOM_collector_of(node.collector), node.index});
        }
        const auto* face = OM_cast<TRX::CAEGEOM_face>(TAG_ask_pointer_of_tag(g));
        if (!face) continue;
        double box[6];
        SFUTIL_ask_bounding_box(g, box);
        for (tag_t r : SFOM_ask_mesh_recipes(face->OwningPart())) {
            const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(r);
            if (!c || !c->mesh) continue;
            const TRX::CaeFem::MeshData& m = *c->mesh;
            for (size_t i = 0; i < m.node_count(); ++i) {
                const double* p = &m.xyz[3 * i];
                bool inside = true;
                for (int k = 0; k < 3; ++k) inside = inside && p[k] >= box[k] - 1e-6 && p[k] <= box[3 + k] + 1e-6;
                double closest[3], distance = 1;
                if (inside && SFUTIL_ask_closest_point(p, g, closest, &distance) == 0 && distance <= 1e-6)
                    on.insert({c, static_cast<int>(i)});
            }
        }
    }

    std::set<const TRX::CaeFem::ElemCollector*> collectors;
    for (const auto& n : on) collectors.insert(n.first);
    for (const TRX::CaeFem::ElemCollector* c : collectors) {
        const TRX::CaeFem::MeshData& m = *c->mesh;
        const bool shell = SFOM_dimension_of_type(m.element_type) == 2;
        const std::vector<std::vector<int>> sides = deck_sides(m.element_type);
        const size_t per = static_cast<size_t>(m.nodes_per_element);
        for (size_t e = 0; e < m.element_count(); ++e) {
            const int* nodes = &m.element_nodes[e * per];
            for (size_t k = 0; k < sides.size(); ++k) {
                const std::vector<int>& side = sides[k];
                bool all = true;
                for (int i : side) all = all && on.count({c, nodes[i]});
                if (!all) continue;
                SFDECK_pressure p;
                p.element = m.element_ids[e];
                p.face = shell ? 0 : static_cast<int>(k) + 1;
                for (int i : side) p.corners.push_back(m.node_ids[static_cast<size_t>(nodes[i])]);
                if (!shell && side.size() == 4) p.g34 = p.corners[2];
                if (!shell && side.size() == 3)
                    for (int i = 0; i < 4; ++i)
                        if (std::find(side.begin(), side.end(), i) == side.end())
                            p.g34 = m.node_ids[static_cast<size_t>(nodes[i])];
                p.value = value;
                step->pressures.push_back(std::move(p));
            }
        }
    }
}

// The nodes' freedoms set to values (`count` of them, from freedom 1; NaN:
// not set): a freedom set to 0 is held, another moved by its value.  The
// three translations all held are a displacement constraint's set.
void deck_add_values(const std::vector<int>& nodes, const double* values, int count, SFDECK_step* step) {
    long held = 0;
    for (int d = 1; d <= count; ++d)
        if (values[d - 1] == 0) held = held * 10 + d;
    for (int n : nodes) {
        if (held) (held == 123 && count == 3 ? step->displaced : step->freedoms[held]).push_back(n);
        for (int d = 1; d <= count; ++d)
            if (!std::isnan(values[d - 1]) && values[d - 1] != 0) step->enforced.push_back({n, d, values[d - 1]});
    }
}

// A load or constraint on a node set (read from a deck): its nodes, and
// for a force or a displacement of values each node's own values.
void deck_add_node_set(const TRX::CaeSim::KzBc& bc, SFDECK_step* step) {
    if (OM_cast<TRX::CaeSim::KzConstraint>(const_cast<TRX::CaeSim::KzBc*>(&bc))) {
        if (bc.neutral == "displacement" && !bc.values.empty() && bc.values.size() == 3 * bc.node_ids.size()) {
            for (size_t i = 0; i < bc.node_ids.size(); ++i)
                deck_add_values({bc.node_ids[i]}, &bc.values[3 * i], 3, step);
            return;
        }
        std::vector<int>& list = bc.neutral == "displacement" ? step->displaced : step->fixed;
        list.insert(list.end(), bc.node_ids.begin(), bc.node_ids.end());
    } else if (bc.neutral == "force" && bc.values.size() == 3 * bc.node_ids.size()) {
        for (size_t i = 0; i < bc.node_ids.size(); ++i)
            step->forces.push_back({bc.node_ids[i], {bc.values[3 * i], bc.values[3 * i + 1], bc.values[3 * i + 2]}});
    }
}

// The three Cartesian components of a force or moment: the values a test
// load keeps, or the value properties of a component force (made in
// Cartesian components) or moment.  False for another load.
bool deck_components(const TRX::CaeSim::KzBc& bc, tag_t tag, double v[3]) {
    if (bc.neutral == "force") {
        if (bc.values.size() < 3) return false;
        std::copy(bc.values.begin(), bc.values.begin() + 3, v);
        return true;
    }
    const char* const force[3] = {"Fx", "Fy", "Fz"};
    const char* const moment[3] = {"Mx", "My", "Mz"};
    const char* const* names = bc.neutral == "ComponentForce" ? force : bc.neutral == "ComponentMoment" ? moment : nullptr;
    if (!names) return false;
    for (int k = 0; k < 3; ++k)
        if (!SFOM_BC_ask_value(tag, names[k], &v[k])) return false;
    return true;
}

// The loads and constraints of a solution or step into a deck step.
void deck_add_bcs(const std::vector<TRX::CaeSim::Group>& groups, SFDECK_step* step) {
    for (const TRX::CaeSim::Group& g : groups)
        for (tag_t t : g.members) {
            const auto* bc = OM_cast<TRX::CaeSim::KzBc>(TAG_ask_pointer_of_tag(t));
            if (!bc) continue;
            if (!bc->node_ids.empty()) {
                deck_add_node_set(*bc, step);
                continue;
            }
            const std::vector<std::pair<int, double>> shares = deck_shares(SFOM_BC_ask_geometry(t));
            const bool constraint = OM_cast<TRX::CaeSim::KzConstraint>(const_cast<TRX::CaeSim::KzBc*>(bc)) != nullptr;
            double v[3] = {0, 0, 0};
            std::vector<int> nodes;
            for (const auto& s : shares) nodes.push_back(s.first);
            if (constraint && bc->neutral == "displacement" && bc->values.size() >= 3) {
                // The translations' values a displacement keeps.
                deck_add_values(nodes, bc->values.data(), 3, step);
            } else if (constraint && (bc->neutral == "displacement" || bc->neutral == "fixed" || bc->neutral.empty())) {
                std::vector<int>& list = bc->neutral == "displacement" ? step->displaced : step->fixed;
                list.insert(list.end(), nodes.begin(), nodes.end());
            } else if (constraint && bc->neutral == "UserDefinedDisplacementConstraint") {
                // The freedoms whose values are set: held at 0, else moved
                // by the value.
                double values[6];
                for (int d = 1; d <= 6; ++d) {
                    const TRX::CaeFem::Property* p = SFOM_BC_property(t, "DOF" + std::to_string(d));
                    const bool set = p && p->kind == TRX::CaeFem::Property::real && p->real_value + 777777.0 >= 1e-13;
                    values[d - 1] = set ? p->real_value : std::nan("");
                }
                deck_add_values(nodes, values, 6, step);
            } else if (constraint && bc->neutral == "FixedTemperature" &&
                       SFOM_BC_ask_value(t, "Temperature", &v[0])) {
                for (const auto& s : shares) step->temperatures.emplace_back(s.first, v[0]);
            } else if (!constraint && (bc->neutral == "pressure" || bc->neutral == "2D3DFaceNormalPressure")) {
                // A pressure: the value a test load keeps, or the value
                // property of a face normal pressure.
                if (bc->neutral == "pressure" ? !bc->values.empty() : SFOM_BC_ask_value(t, "TotalPressure", &v[0]))
                    deck_add_pressure(SFOM_BC_ask_geometry(t), bc->neutral == "pressure" ? bc->values[0] : v[0], step);
            } else if (!constraint && deck_components(*bc, t, v)) {
                std::vector<SFDECK_nodal>& list = bc->neutral == "ComponentMoment" ? step->moments : step->forces;
                for (const auto& s : shares) list.push_back({s.first, {v[0] * s.second, v[1] * s.second, v[2] * s.second}});
            } else {
                HOST_log_printf("deck: %s \"%s\" (%s) is not written\n", constraint ? "constraint" : "load", bc->Name().c_str(),
                         bc->neutral.c_str());
            }
        }
    for (std::vector<int>* list : {&step->fixed, &step->displaced}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    for (auto& f : step->freedoms) {
        std::sort(f.second.begin(), f.second.end());
        f.second.erase(std::unique(f.second.begin(), f.second.end()), f.second.end());
    }
    std::stable_sort(step->enforced.begin(), step->enforced.end(),
                     [](const SFDECK_enforced& a, const SFDECK_enforced& b) {
                         return a.node_id != b.node_id ? a.node_id < b.node_id : a.freedom < b.freedom;
                     });
}

int deck_sol_of(const std::string& neutral) { return neutral == "modes" ? 103 : 101; }

// A run parameter by name: the step's own property, else the solution's,
// else its solver's; false when none has it set.
const TRX::CaeFem::Property* deck_run_property(const TRX::CaeSim::Solution& s, tag_t step, const char* name) {
    const std::pair<tag_t, int> owners[] = {{step, 2}, {s.Tag(), 0}, {s.Tag(), 1}};
    for (const auto& [owner, which] : owners) {
        const std::vector<tag_t>* list = owner ? SFOM_SOL_properties_of(owner, which) : nullptr;
        if (!list) continue;
        for (tag_t t : *list) {
            const auto* p = OM_cast<TRX::CaeFem::Property>(TAG_ask_pointer_of_tag(t));
            if (p && p->definition.name == name) return p;
        }
    }
    return nullptr;
}
void deck_run_parameters(const TRX::CaeSim::Solution& s, tag_t step, SFDECK_step* out) {
    auto real = [&](const char* name, double* v) {
        const TRX::CaeFem::Property* p = deck_run_property(s, step, name);
        if (p && p->kind == TRX::CaeFem::Property::real && p->real_value + 777777.0 >= 1e-13) *v = p->real_value;
    };
    real("LowerFreq", &out->lower);
    real("UpperFreq", &out->upper);
    real("Default Temperature", &out->temperature);
    // The number of modes: the older languages' name, else the newer's.
    for (const char* name : {"NumModes", "Number of Modes"}) {
        const TRX::CaeFem::Property* p = deck_run_property(s, step, name);
        if (p && p->kind == TRX::CaeFem::Property::integer && p->int_value != SFSIM_unset_int) {
            out->modes = p->int_value;
            break;
        }
    }
}

// The number of modes and the frequency range of a step, separated (blank
// when unset).
void deck_modal_fields(std::string& out, const SFDECK_step& st, const char* sep) {
    if (st.modes >= 0) deck_int(out, st.modes);
    out += sep;
    deck_number(out, st.lower);
    out += sep;
    deck_number(out, st.upper);
}

// The element descriptor's name in ANSYS commands, by dimension and nodes.
const char* deck_ansys_element(int dimension, int nodes) {
    if (dimension == 2) return nodes > 4 ? "SHELL281" : "SHELL181";
    if (nodes == 10) return "SOLID187";
    if (nodes == 4) return "SOLID285";
    if (nodes == 20) return "SOLID186";
    return "SOLID185";
}

std::string& solver_work_dir() {
    static auto& d = *new std::string;
    return d;
}
void solver_work_dir_reset() { solver_work_dir().clear(); }
const HOST_reset_registration work_dir_registration{{"solver work dir", HOST_RESET_service, nullptr, solver_work_dir_reset}};

void deck_free_field(std::string& out, const char* card, std::initializer_list<long> ints) {
    out += card;
    for (long v : ints) {
        out += ',';
        deck_int(out, v);
    }
}

}  // namespace

namespace {

// The orientation of a 1D mesh's element a-b: the mesh's own, else the
// global Z (X for an element along Z).
void deck_orientation(const SFDECK_model& m, const SFDECK_mesh& mesh, int a, int b, double out[3]) {
    std::copy(mesh.orientation, mesh.orientation + 3, out);
    if (mesh.oriented) return;
    const double* pa = nullptr;
    const double* pb = nullptr;
    deck_each_node(m, [&](int id, const double* xyz) {
        if (id == a) pa = xyz;
        if (id == b) pb = xyz;
    });
    if (!pa || !pb) return;
    const double d[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len > 0 && std::fabs(d[2]) > 0.999 * len) out[0] = 1, out[1] = 0, out[2] = 0;
}

// The 0D and 1D cards of NASTRAN: CONM2 (element, node, 0, mass), CBAR
// with its PBAR, RBE2 (element, independent node, 123456, dependent
// node), CGAP with its PGAP.
void deck_nastran_line_cards(std::string& out, const SFDECK_model& m, const SFDECK_mesh& mesh, long pid, long mid) {
    const std::vector<int>& ids = *mesh.element_ids;
    const std::vector<int>& nodes = *mesh.element_nodes;
    const std::vector<int>& node_ids = *mesh.node_ids;
    const size_t per = static_cast<size_t>(mesh.nodes_per_element);
    const std::string card = SFDECK_card(mesh.card);
    for (size_t e = 0; e < ids.size(); ++e) {
        const int a = node_ids[static_cast<size_t>(nodes[e * per])];
        const int b = per > 1 ? node_ids[static_cast<size_t>(nodes[e * per + 1])] : 0;
        if (mesh.element_type == SFOM_ELM_mass) {
            deck_free_field(out, card.c_str(), {ids[e], a, 0});
            out += ',';
            deck_real(out, mesh.mass);
        } else if (mesh.element_type == SFOM_ELM_rigid) {
            deck_free_field(out, card.c_str(), {ids[e], a, 123456, b});
        } else {
            deck_free_field(out, card.c_str(), {ids[e], pid, a, b});
            if (mesh.element_type == SFOM_ELM_bar) {
                double v[3];
                deck_orientation(m, mesh, a, b, v);
                for (double x : v) {
                    out += ',';
                    deck_real(out, x);
                }
            }
        }
        out += '\n';
    }
    if (mesh.element_type == SFOM_ELM_bar) {
        deck_free_field(out, "PBAR", {pid, mid});
        out += '\n';
    } else if (mesh.element_type == SFOM_ELM_gap) {
        deck_free_field(out, "PGAP", {pid});
        out += '\n';
    }
}

// The orientation line of an ABAQUS beam set: the mesh's vector, else the
// first of Z, X, Y, (1, 1, 1) and (1, 2, 3) that no element of the set runs
// along (one line serves the whole set, so NASTRAN's choice per element
// will not do: a vector along a beam orients nothing).
void deck_set_orientation(const SFDECK_model& m, const SFDECK_mesh& mesh, double out[3]) {
    std::copy(mesh.orientation, mesh.orientation + 3, out);
    if (mesh.oriented) return;
    const std::vector<double>* xyz = m.node_ids == mesh.node_ids ? m.xyz : nullptr;
    for (size_t k = 0; k < m.more_node_ids.size() && !xyz; ++k)
        if (m.more_node_ids[k] == mesh.node_ids) xyz = m.more_xyz[k];
    if (!xyz) return;
    static const double candidates[5][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {1, 2, 3}};
    const size_t per = static_cast<size_t>(mesh.nodes_per_element);
    for (const auto& c : candidates) {
        std::copy(c, c + 3, out);
        const double c_len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        bool along = false;
        for (size_t e = 0; e < mesh.element_ids->size() && !along; ++e) {
            const double* a = &(*xyz)[3 * static_cast<size_t>((*mesh.element_nodes)[e * per])];
            const double* b = &(*xyz)[3 * static_cast<size_t>((*mesh.element_nodes)[e * per + 1])];
            const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            along = len > 0 && std::fabs(d[0] * c[0] + d[1] * c[1] + d[2] * c[2]) > 0.999 * len * c_len;
        }
        if (!along) return;
    }
}

// The 0D and 1D cards of ABAQUS after the elements: *MASS, *BEAM SECTION
// (a unit rectangle, the orientation on its third line), *GAP, and
// *KINEMATIC COUPLING for rigid links (no elements).
void deck_abaqus_line_cards(std::string& out, const SFDECK_model& m, const SFDECK_mesh& mesh, long set, long mid) {
    if (mesh.element_type == SFOM_ELM_mass) {
        out += "*MASS, ELSET=E";
        deck_int(out, set);
        out += '\n';
        deck_number(out, mesh.mass);
        out += '\n';
    } else if (mesh.element_type == SFOM_ELM_bar) {
        out += "*BEAM SECTION, ELSET=E";
        deck_int(out, set);
        if (mid) {
            out += ", MATERIAL=M";
            deck_int(out, mid);
        }
        out += ", SECTION=RECT\n1., 1.\n";
        double v[3];
        deck_set_orientation(m, mesh, v);
        for (int k = 0; k < 3; ++k) {
            if (k) out += ", ";
            deck_number(out, v[k]);
        }
        out += '\n';
    } else if (mesh.element_type == SFOM_ELM_gap) {
        out += "*GAP, ELSET=E";
        deck_int(out, set);
        out += "\n0., ";
        for (int k = 0; k < 3; ++k) {
            if (k) out += ", ";
            deck_number(out, mesh.orientation[k]);
        }
        out += '\n';
    } else if (mesh.element_type == SFOM_ELM_rigid) {
        const size_t per = static_cast<size_t>(mesh.nodes_per_element);
        for (size_t e = 0; e < mesh.element_ids->size(); ++e) {
            out += "*KINEMATIC COUPLING, REF NODE=";
            deck_int(out, (*mesh.node_ids)[static_cast<size_t>((*mesh.element_nodes)[e * per])]);
            out += '\n';
            deck_int(out, (*mesh.node_ids)[static_cast<size_t>((*mesh.element_nodes)[e * per + 1])]);
            out += ", 1, 6\n";
        }
    }
}

// The shell elements of the FEM part's meshes whose corners all lie on
// the face: on it, its edges or their vertices (by the geometry the nodes
// name, so that a coincident face of another body keeps its own).
std::vector<int> deck_elements_on(tag_t fem, tag_t face) {
    std::set<tag_t> closure{face};
    int n = 0;
    tag_t* edges = nullptr;
    CAEAPP_face_ask_cae_edges(face, &n, &edges);
    closure.insert(edges, edges + n);
    SM_free(edges);
    for (tag_t v : OM_ask_part_objects_of_class(fem, TRX::CAEGEOM_vertex::ThisClassId()))
        for (tag_t e : CAEAPP_vertex_ask_cae_edges(v))
            if (closure.count(e)) closure.insert(v);
    std::vector<int> out;
    for (tag_t r : SFOM_ask_mesh_recipes(fem)) {
        const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(r);
        if (!c || !c->mesh || SFOM_dimension_of_type(c->mesh->element_type) != 2) continue;
        const TRX::CaeFem::MeshData& m = *c->mesh;
        const size_t per = static_cast<size_t>(m.nodes_per_element);
        const int corners = SFOM_corners_of_type(m.element_type);
        for (size_t e = 0; e < m.element_count(); ++e) {
            bool on = true;
            for (int k = 0; k < corners && on; ++k)
                on = closure.count(m.node_geometry[static_cast<size_t>(m.element_nodes[e * per + static_cast<size_t>(k)])]) > 0;
            if (on) out.push_back(m.element_ids[e]);
        }
    }
    return out;
}

// NASTRAN's contact cards: BSURF per region (ids 2n-1 and 2n), BCTSET per
// pair.
void deck_nastran_contacts(std::string& out, const SFDECK_model& m) {
    for (size_t k = 0; k < m.contacts.size(); ++k) {
        const SFDECK_contact& c = m.contacts[k];
        const long id = static_cast<long>(k + 1);
        for (int side = 0; side < 2; ++side) {
            deck_free_field(out, "BSURF", {2 * id - 1 + side});
            for (int e : side == 0 ? c.source : c.target) {
                out += ',';
                deck_int(out, e);
            }
            out += '\n';
        }
        if (c.kind == 2) {
            deck_free_field(out, "BGSET", {id, 2 * id - 1, 2 * id});
            out += '\n';
            continue;
        }
        deck_free_field(out, "BCTSET", {id, 2 * id - 1, 2 * id});
        out += ',';
        deck_real(out, c.friction);
        out += c.kind == 1 ? ",BONDED\n" : ",SLIDING\n";
    }
}

// ABAQUS's: a *SURFACE per region (its elements' positive sides), a
// *SURFACE INTERACTION with the friction per pair, and the *CONTACT PAIR
// (TIED when bonded).
void deck_abaqus_contacts(std::string& out, const SFDECK_model& m) {
    for (size_t k = 0; k < m.contacts.size(); ++k) {
        const SFDECK_contact& c = m.contacts[k];
        const long id = static_cast<long>(k + 1);
        for (int side = 0; side < 2; ++side) {
            out += "*SURFACE, TYPE=ELEMENT, NAME=CS";
            deck_int(out, 2 * id - 1 + side);
            out += '\n';
            for (int e : side == 0 ? c.source : c.target) {
                deck_int(out, e);
                out += ", SPOS\n";
            }
        }
        if (c.kind == 2) {
            // Glue: the target tied to the source.
            out += "*TIE, NAME=TIE";
            deck_int(out, id);
            out += "\nCS";
            deck_int(out, 2 * id);
            out += ", CS";
            deck_int(out, 2 * id - 1);
            out += '\n';
            continue;
        }
        out += "*SURFACE INTERACTION, NAME=CI";
        deck_int(out, id);
        out += "\n*FRICTION\n";
        deck_number(out, c.friction);
        out += "\n*CONTACT PAIR, INTERACTION=CI";
        deck_int(out, id);
        out += c.kind == 1 ? ", TYPE=SURFACE TO SURFACE, TIED\nCS" : "\nCS";
        deck_int(out, 2 * id - 1);
        out += ", CS";
        deck_int(out, 2 * id);
        out += '\n';
    }
}

}  // namespace

std::string SFDECK_card(const std::string& descriptor) { return descriptor.substr(0, descriptor.find('(')); }

SFDECK_section SFDECK_section_of(tag_t collector) {
    SFDECK_section s;
    s.thickness = s.youngs = s.shear = s.poisson = s.density = deck_unset;
    double t = 0;
    if (SF_PROPS_ask_scalar(collector, "Thickness", &t)) s.thickness = t;
    // The material a user links to the mesh (its recipe, the tag the
    // exports hand out) before the collector's own (a deck read in).
    const tag_t recipe = SFOM_recipe_of(collector);
    s.material = recipe ? MATL_ask_material(recipe) : 0;
    if (!s.material) s.material = MATL_ask_material(collector);
    if (s.material) {
        const TRX::PhysMat::PhysicalMaterial& m = PHYS_MAT_ask(s.material);
        s.material_name = m.Name();
        auto value = [](double v) { return std::fabs(v - SFSIM_unset_real) <= 1e-10 ? deck_unset : v; };
        if (m.type == ZY_SF_MATERIAL_ISOTROPIC) {
            s.youngs = value(m.props.isotropic.youngs_modulus);
            s.shear = value(m.props.isotropic.shear_modulus);
            s.poisson = value(m.props.isotropic.poissons_ratio);
            s.density = value(m.props.isotropic.density);
        }
    }
    return s;
}

std::string SFDECK_nastran(const SFDECK_model& m) {
    std::string out;
    out.reserve(deck_estimate(m));
    out += "$ NASTRAN bulk data\nSOL ";
    deck_int(out, m.sol);
    out += "\nCEND\nTITLE = " + m.title + "\n";
    for (size_t k = 0; k < m.steps.size(); ++k) {
        out += "SUBCASE ";
        deck_int(out, static_cast<long>(k + 1));
        out += "\n  LABEL = " + m.steps[k].name + "\n";
        if (!m.steps[k].fixed.empty() || !m.steps[k].displaced.empty() || !m.steps[k].freedoms.empty() ||
            !m.steps[k].temperatures.empty() || !m.steps[k].enforced.empty()) {
            out += "  SPC = ";
            deck_int(out, static_cast<long>(k + 1));
            out += '\n';
        }
        if (!m.steps[k].forces.empty() || !m.steps[k].moments.empty() || !m.steps[k].pressures.empty()) {
            out += "  LOAD = ";
            deck_int(out, static_cast<long>(k + 1));
            out += '\n';
        }
        if (m.sol == 103) {
            out += "  METHOD = ";
            deck_int(out, static_cast<long>(k + 1));
            out += '\n';
        }
        if (!std::isnan(m.steps[k].temperature)) {
            out += "  TEMP(INIT) = ";
            deck_int(out, static_cast<long>(k + 1));
            out += '\n';
        }
    }
    out += "BEGIN BULK\n";
    deck_nodes(out, m, "GRID,", ",", ",", deck_real);
    std::vector<const SFDECK_section*> materials;
    std::map<tag_t, int> mids = deck_materials(m, &materials);
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        const SFDECK_mesh& mesh = m.meshes[k];
        const long pid = static_cast<long>(k + 1);
        const std::string card = SFDECK_card(mesh.card);
        const std::vector<int>& ids = *mesh.element_ids;
        const std::vector<int>& nodes = *mesh.element_nodes;
        const std::vector<int>& node_ids = *mesh.node_ids;
        const size_t per = static_cast<size_t>(mesh.nodes_per_element);
        const long mid = mesh.section.material ? mids[mesh.section.material] : 0;
        if (mesh.section.dimension < 2) {
            deck_nastran_line_cards(out, m, mesh, pid, mid);
            continue;
        }
        for (size_t e = 0; e < ids.size(); ++e) {
            deck_free_field(out, card.c_str(), {ids[e], pid});
            for (size_t n = 0; n < per; ++n) {
                out += ',';
                deck_int(out, node_ids[static_cast<size_t>(nodes[e * per + n])]);
            }
            out += '\n';
        }
        if (mesh.section.dimension == 2) {
            deck_free_field(out, "PSHELL", {pid, mid});
            out += ',';
            deck_real(out, mesh.section.thickness);
        } else {
            deck_free_field(out, "PSOLID", {pid, mid});
        }
        out += '\n';
    }
    for (const SFDECK_section* s : materials) {
        deck_free_field(out, "MAT1", {mids[s->material]});
        for (double v : {s->youngs, s->shear, s->poisson, s->density}) {
            out += ',';
            deck_real(out, v);
        }
        out += '\n';
    }
    deck_nastran_contacts(out, m);
    for (size_t k = 0; k < m.steps.size(); ++k) {
        const long sid = static_cast<long>(k + 1);
        const SFDECK_step& st = m.steps[k];
        std::vector<std::pair<const std::vector<int>*, long>> sets{{&st.fixed, 123456}, {&st.displaced, 123}};
        for (const auto& f : st.freedoms) sets.emplace_back(&f.second, f.first);
        for (const auto& [list, dofs] : sets)
            for (size_t i = 0; i < list->size(); i += 8) {
                deck_free_field(out, "SPC1", {sid, dofs});
                for (size_t j = i; j < std::min(list->size(), i + 8); ++j) {
                    out += ',';
                    deck_int(out, (*list)[j]);
                }
                out += '\n';
            }
        for (const auto& t : st.temperatures) {
            deck_free_field(out, "SPC", {sid, t.first, 1});
            out += ',';
            deck_real(out, t.second);
            out += '\n';
        }
        // A freedom moved by a value: an SPC of the step's set, which
        // enforces its value (as a fixed temperature's does).
        for (const SFDECK_enforced& e : st.enforced) {
            deck_free_field(out, "SPC", {sid, e.node_id, e.freedom});
            out += ',';
            deck_real(out, e.value);
            out += '\n';
        }
        for (const SFDECK_pressure& p : st.pressures) {
            deck_free_field(out, "PLOAD4", {sid, p.element});
            out += ',';
            deck_real(out, p.value);
            if (p.face != 0) {
                out += ",,,,";
                deck_int(out, p.corners[0]);
                out += ',';
                deck_int(out, p.g34);
            }
            out += '\n';
        }
        if (m.sol == 103) {
            // Real eigenvalues by Lanczos: the frequency range and the
            // number of modes (blank when unset).
            deck_free_field(out, "EIGRL", {sid});
            out += ',';
            deck_real(out, st.lower);
            out += ',';
            deck_real(out, st.upper);
            out += ',';
            if (st.modes >= 0) deck_int(out, st.modes);
            out += '\n';
        }
        if (!std::isnan(st.temperature)) {
            deck_free_field(out, "TEMPD", {sid});
            out += ',';
            deck_real(out, st.temperature);
            out += '\n';
        }
        for (const auto& [card, list] : {std::pair<const char*, const std::vector<SFDECK_nodal>*>{"FORCE", &st.forces},
                                         std::pair<const char*, const std::vector<SFDECK_nodal>*>{"MOMENT", &st.moments}})
            for (const SFDECK_nodal& f : *list) {
                deck_free_field(out, card, {sid, f.node_id, 0});
                out += ",1.";
                for (double v : f.value) {
                    out += ',';
                    deck_real(out, v);
                }
                out += '\n';
            }
    }
    out += "ENDDATA\n";
    return out;
}

std::string SFDECK_abaqus(const SFDECK_model& m) {
    std::string out;
    out.reserve(deck_estimate(m));
    out += "*HEADING\n" + m.title + "\n*NODE\n";
    deck_nodes(out, m, "", "", ", ");
    std::vector<const SFDECK_section*> materials;
    std::map<tag_t, int> mids = deck_materials(m, &materials);
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        const SFDECK_mesh& mesh = m.meshes[k];
        if (mesh.element_type == SFOM_ELM_rigid) continue;  // a coupling, below
        out += "*ELEMENT, TYPE=" + SFDECK_card(mesh.card) + ", ELSET=E";
        deck_int(out, static_cast<long>(k + 1));
        out += '\n';
        const size_t per = static_cast<size_t>(mesh.nodes_per_element);
        for (size_t e = 0; e < mesh.element_ids->size(); ++e) {
            deck_int(out, (*mesh.element_ids)[e]);
            for (size_t n = 0; n < per; ++n) {
                out += ", ";
                deck_int(out, (*mesh.node_ids)[static_cast<size_t>((*mesh.element_nodes)[e * per + n])]);
            }
            out += '\n';
        }
    }
    for (const SFDECK_section* s : materials) {
        out += "*MATERIAL, NAME=M";
        deck_int(out, mids[s->material]);
        out += "\n*ELASTIC\n";
        deck_number(out, s->youngs);
        out += ", ";
        deck_number(out, s->poisson);
        out += "\n*DENSITY\n";
        deck_number(out, s->density);
        out += '\n';
    }
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        const SFDECK_section& s = m.meshes[k].section;
        if (s.dimension < 2) {
            deck_abaqus_line_cards(out, m, m.meshes[k], static_cast<long>(k + 1), s.material ? mids[s.material] : 0);
            continue;
        }
        out += s.dimension == 2 ? "*SHELL SECTION, ELSET=E" : "*SOLID SECTION, ELSET=E";
        deck_int(out, static_cast<long>(k + 1));
        if (s.material) {
            out += ", MATERIAL=M";
            deck_int(out, mids[s.material]);
        }
        out += '\n';
        if (s.dimension == 2) {
            deck_number(out, s.thickness);
            out += '\n';
        }
    }
    deck_abaqus_contacts(out, m);
    // The initial temperature of every node: the first step's default
    // temperature.
    if (!m.steps.empty() && !std::isnan(m.steps[0].temperature)) {
        out += "*INITIAL CONDITIONS, TYPE=TEMPERATURE\n";
        deck_each_node(m, [&](int id, const double*) {
            deck_int(out, id);
            out += ", ";
            deck_number(out, m.steps[0].temperature);
            out += '\n';
        });
    }
    for (size_t k = 0; k < m.steps.size(); ++k) {
        const SFDECK_step& st = m.steps[k];
        out += "*STEP, NAME=" + st.name + "\n";
        if (m.sol == 103) {
            out += "*FREQUENCY, EIGENSOLVER=LANCZOS\n";
            deck_modal_fields(out, st, ", ");
            out += '\n';
        } else {
            out += "*STATIC\n";
        }
        if (!st.fixed.empty() || !st.displaced.empty() || !st.freedoms.empty() || !st.temperatures.empty() ||
            !st.enforced.empty()) {
            out += "*BOUNDARY\n";
            for (int n : st.fixed) {
                deck_int(out, n);
                out += ", ENCASTRE\n";
            }
            for (int n : st.displaced) {
                deck_int(out, n);
                out += ", 1, 3\n";
            }
            for (const auto& f : st.freedoms)
                for (int n : f.second)
                    for (char d : std::to_string(f.first)) {
                        deck_int(out, n);
                        out += ", ";
                        out += d;
                        out += ", ";
                        out += d;
                        out += '\n';
                    }
            for (const auto& t : st.temperatures) {
                deck_int(out, t.first);
                out += ", 11, 11, ";
                deck_number(out, t.second);
                out += '\n';
            }
            for (const SFDECK_enforced& e : st.enforced) {
                deck_int(out, e.node_id);
                out += ", ";
                deck_int(out, e.freedom);
                out += ", ";
                deck_int(out, e.freedom);
                out += ", ";
                deck_number(out, e.value);
                out += '\n';
            }
        }
        if (!st.forces.empty() || !st.moments.empty()) {
            out += "*CLOAD\n";
            for (const auto& [first, list] : {std::pair<int, const std::vector<SFDECK_nodal>*>{1, &st.forces},
                                              std::pair<int, const std::vector<SFDECK_nodal>*>{4, &st.moments}})
            for (const SFDECK_nodal& f : *list)
                for (int d = 0; d < 3; ++d) {
                    if (f.value[d] == 0) continue;
                    deck_int(out, f.node_id);
                    out += ", ";
                    deck_int(out, d + first);
                    out += ", ";
                    deck_number(out, f.value[d]);
                    out += '\n';
                }
        }
        if (!st.pressures.empty()) {
            out += "*DLOAD\n";
            for (const SFDECK_pressure& p : st.pressures) {
                deck_int(out, p.element);
                out += ", P";
                if (p.face != 0) deck_int(out, p.face);
                out += ", ";
                deck_number(out, p.value);
                out += '\n';
            }
        }
        out += "*END STEP\n";
    }
    return out;
}

namespace {

// The freedoms of ANSYS by digit (1 to 6).
const char* const deck_ansys_dof[7] = {"", "UX", "UY", "UZ", "ROTX", "ROTY", "ROTZ"};

}  // namespace

std::string SFDECK_ansys(const SFDECK_model& m) {
    std::string out;
    out.reserve(deck_estimate(m));
    out += "! ANSYS commands\n/TITLE," + m.title + "\n/PREP7\n";
    deck_nodes(out, m, "N,", "", ",");
    std::vector<const SFDECK_section*> materials;
    std::map<tag_t, int> mids = deck_materials(m, &materials);
    for (const SFDECK_section* s : materials) {
        const std::pair<const char*, double> constants[] = {{"EX", s->youngs}, {"GXY", s->shear}, {"PRXY", s->poisson},
                                                            {"DENS", s->density}};
        for (const auto& [name, v] : constants) {
            if (std::isnan(v)) continue;
            out += "MP,";
            out += name;
            out += ',';
            deck_int(out, mids[s->material]);
            out += ',';
            deck_number(out, v);
            out += '\n';
        }
    }
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        const SFDECK_mesh& mesh = m.meshes[k];
        const long id = static_cast<long>(k + 1);
        deck_free_field(out, "ET", {id});
        out += ',';
        out += deck_ansys_element(mesh.section.dimension, mesh.nodes_per_element);
        out += '\n';
        if (mesh.section.dimension == 2) {
            deck_free_field(out, "R", {id});
            out += ',';
            deck_number(out, mesh.section.thickness);
            out += '\n';
        }
        deck_free_field(out, "TYPE", {id});
        out += '\n';
        deck_free_field(out, "REAL", {id});
        out += '\n';
        deck_free_field(out, "MAT", {mesh.section.material ? mids[mesh.section.material] : 0});
        out += '\n';
        const size_t per = static_cast<size_t>(mesh.nodes_per_element);
        for (size_t e = 0; e < mesh.element_ids->size(); ++e) {
            // EN takes eight nodes; EMORE the next eight.
            for (size_t n = 0; n < per; ++n) {
                if (n == 0) {
                    deck_free_field(out, "EN", {(*mesh.element_ids)[e]});
                } else if (n % 8 == 0) {
                    out += "\nEMORE";
                }
                out += ',';
                deck_int(out, (*mesh.node_ids)[static_cast<size_t>((*mesh.element_nodes)[e * per + n])]);
            }
            out += '\n';
        }
    }
    out += "FINISH\n/SOLU\n";
    if (m.sol == 103) {
        static const SFDECK_step none{};
        const SFDECK_step& first = m.steps.empty() ? none : m.steps[0];
        out += "ANTYPE,MODAL\nMODOPT,LANB,";
        deck_modal_fields(out, first, ",");
        out += '\n';
    } else {
        out += "ANTYPE,STATIC\n";
    }
    if (!m.steps.empty() && !std::isnan(m.steps[0].temperature)) {
        out += "TUNIF,";
        deck_number(out, m.steps[0].temperature);
        out += '\n';
    }
    // Each step is a load step: its constraints and loads, solved, then
    // taken off for the next.
    for (const SFDECK_step& st : m.steps) {
        out += "/COM," + st.name + "\n";
        for (int n : st.fixed) {
            deck_free_field(out, "D", {n});
            out += ",ALL,0\n";
        }
        for (int n : st.displaced)
            for (int d = 1; d <= 3; ++d) {
                deck_free_field(out, "D", {n});
                out += ',';
                out += deck_ansys_dof[d];
                out += ",0\n";
            }
        for (const auto& f : st.freedoms)
            for (int n : f.second)
                for (char d : std::to_string(f.first)) {
                    deck_free_field(out, "D", {n});
                    out += ',';
                    out += deck_ansys_dof[d - '0'];
                    out += ",0\n";
                }
        for (const auto& t : st.temperatures) {
            deck_free_field(out, "D", {t.first});
            out += ",TEMP,";
            deck_number(out, t.second);
            out += '\n';
        }
        for (const SFDECK_enforced& e : st.enforced) {
            deck_free_field(out, "D", {e.node_id});
            out += ',';
            out += deck_ansys_dof[e.freedom];
            out += ',';
            deck_number(out, e.value);
            out += '\n';
        }
        for (const auto& [first, list] : {std::pair<int, const std::vector<SFDECK_nodal>*>{0, &st.forces},
                                          std::pair<int, const std::vector<SFDECK_nodal>*>{3, &st.moments}})
            for (const SFDECK_nodal& f : *list)
                for (int d = 0; d < 3; ++d) {
                    if (f.value[d] == 0) continue;
                    deck_free_field(out, "F", {f.node_id});
                    out += first == 0 ? (d == 0 ? ",FX," : d == 1 ? ",FY," : ",FZ,")
                                      : (d == 0 ? ",MX," : d == 1 ? ",MY," : ",MZ,");
                    deck_number(out, f.value[d]);
                    out += '\n';
                }
        // A pressure on each face through its nodes: the faces whose
        // nodes are all selected take it.
        for (const SFDECK_pressure& p : st.pressures) {
            out += "NSEL,NONE\n";
            for (int n : p.corners) {
                deck_free_field(out, "NSEL,A,NODE,", {n});
                out += '\n';
            }
            out += "SF,ALL,PRES,";
            deck_number(out, p.value);
            out += "\nALLSEL\n";
        }
        out += "SOLVE\nDDELE,ALL,ALL\nFDELE,ALL,ALL\n";
        if (!st.pressures.empty()) out += "SFDELE,ALL,PRES\n";
    }
    out += "FINISH\n";
    return out;
}

std::string SFDECK_own(const SFDECK_model& m) {
    std::string out;
    out.reserve(deck_estimate(m));
    out += "ZYDECK 1\nTITLE " + m.title + "\nANALYSIS ";
    out += m.sol == 103 ? "modes\n" : "static\n";
    deck_nodes(out, m, "NODE ", "", " ");
    std::vector<const SFDECK_section*> materials;
    std::map<tag_t, int> mids = deck_materials(m, &materials);
    for (const SFDECK_section* s : materials) {
        out += "MATERIAL ";
        deck_int(out, mids[s->material]);
        for (double v : {s->youngs, s->shear, s->poisson, s->density}) {
            out += ' ';
            if (std::isnan(v))
                out += '-';
            else
                deck_number(out, v);
        }
        out += '\n';
    }
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        const SFDECK_mesh& mesh = m.meshes[k];
        out += "SET ";
        deck_int(out, static_cast<long>(k + 1));
        out += ' ' + SFDECK_card(mesh.card) + ' ';
        deck_int(out, mesh.section.dimension);
        out += ' ';
        deck_int(out, mesh.section.material ? mids[mesh.section.material] : 0);
        out += ' ';
        if (mesh.section.dimension == 2 && !std::isnan(mesh.section.thickness))
            deck_number(out, mesh.section.thickness);
        else
            out += '-';
        out += '\n';
        const size_t per = static_cast<size_t>(mesh.nodes_per_element);
        for (size_t e = 0; e < mesh.element_ids->size(); ++e) {
            out += "ELEMENT ";
            deck_int(out, (*mesh.element_ids)[e]);
            out += ' ';
            deck_int(out, static_cast<long>(k + 1));
            for (size_t n = 0; n < per; ++n) {
                out += ' ';
                deck_int(out, (*mesh.node_ids)[static_cast<size_t>((*mesh.element_nodes)[e * per + n])]);
            }
            out += '\n';
        }
    }
    for (const SFDECK_step& st : m.steps) {
        out += "STEP " + st.name + "\n";
        if (m.sol == 103) {
            out += "MODES ";
            if (st.modes >= 0)
                deck_int(out, st.modes);
            else
                out += '-';
            for (double v : {st.lower, st.upper}) {
                out += ' ';
                if (std::isnan(v))
                    out += '-';
                else
                    deck_number(out, v);
            }
            out += '\n';
        }
        if (!std::isnan(st.temperature)) {
            out += "INITIAL TEMPERATURE ";
            deck_number(out, st.temperature);
            out += '\n';
        }
        for (int n : st.fixed) {
            out += "FIX ";
            deck_int(out, n);
            out += " 123456\n";
        }
        for (int n : st.displaced) {
            out += "FIX ";
            deck_int(out, n);
            out += " 123\n";
        }
        for (const auto& f : st.freedoms)
            for (int n : f.second) {
                out += "FIX ";
                deck_int(out, n);
                out += ' ';
                deck_int(out, f.first);
                out += '\n';
            }
        for (const auto& t : st.temperatures) {
            out += "TEMPERATURE ";
            deck_int(out, t.first);
            out += ' ';
            deck_number(out, t.second);
            out += '\n';
        }
        for (const SFDECK_enforced& e : st.enforced) {
            out += "DISPLACEMENT ";
            deck_int(out, e.node_id);
            out += ' ';
            deck_int(out, e.freedom);
            out += ' ';
            deck_number(out, e.value);
            out += '\n';
        }
        for (const auto& [card, list] : {std::pair<const char*, const std::vector<SFDECK_nodal>*>{"FORCE ", &st.forces},
                                         std::pair<const char*, const std::vector<SFDECK_nodal>*>{"MOMENT ", &st.moments}})
            for (const SFDECK_nodal& f : *list) {
                out += card;
                deck_int(out, f.node_id);
                for (double v : f.value) {
                    out += ' ';
                    deck_number(out, v);
                }
                out += '\n';
            }
        for (const SFDECK_pressure& p : st.pressures) {
            out += "PRESSURE ";
            deck_int(out, p.element);
            out += ' ';
            deck_int(out, p.face);
            out += ' ';
            deck_number(out, p.value);
            out += '\n';
        }
        out += "END STEP\n";
    }
    out += "END\n";
    return out;
}

SFDECK_format_t SFDECK_format_of(const std::string& solver) {
    if (solver == "ABAQUS") return SFDECK_ABAQUS;
    if (solver == "ANSYS") return SFDECK_ANSYS;
    if (solver == "KZ THERMAL" || solver == "Structures PE") return SFDECK_OWN;
    return SFDECK_NASTRAN;
}

std::string SFDECK_program_setting(const std::string& solver) {
    std::string name = "ZYHOST_SOLVER_PROGRAM_";
    for (char c : solver) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

int SFANSYS_ask_algorithm_type(void*, void*, void*, void*) { return 0; }

void SFSOLVER_get_current_work_dir(char* path) {
    if (!path) return;
    const std::string& d = solver_work_dir();
    const size_t n = std::min<size_t>(d.size(), 256);
    std::memcpy(path, d.data(), n);
    path[n] = '\0';
}

void SFSOLVER_set_current_work_dir(const char* path) { solver_work_dir() = path ? path : ""; }

std::string SFDECK_path_of(tag_t solution) {
    const auto* s = OM_cast<TRX::CaeSim::Solution>(TAG_ask_pointer_of_tag(solution));
    if (!s) return std::string();
    const std::string file = SF__file_of(s->OwningPart());
    std::string leaf = SF__leaf_of(file);
    if (leaf.size() > 4 && leaf.compare(leaf.size() - 4, 4, ".prt") == 0) leaf.resize(leaf.size() - 4);
    const SFLANG_language* l = SFLANG_find(s->language);
    static const char* const extension[] = {".dat", ".inp", ".ans", ".zyd"};
    return FS_dir_of(file) + "/" + leaf + "-" + s->Name() + extension[l ? SFDECK_format_of(l->solver) : SFDECK_NASTRAN];
}

int SF_ANALYSIS_format_solve1(tag_t solution, int format, int solve, int wait, int* child) {
    return SFDECK_format_solve(solution, 0, "", format, solve, wait, child);
}

int SFDECK_format_solve(tag_t solution, tag_t only, const std::string& title, int format, int solve, int wait,
                        int* child) {
    if (child) *child = 0;
    if (int code = HOST__fault_code("SF_ANALYSIS_format_solve1")) return code;
    const auto* s = OM_cast<TRX::CaeSim::Solution>(TAG_ask_pointer_of_tag(solution));
    if (!s) TRX::OM::ThrowBadObjectError(solution, "TRX::CaeSim::Solution");
    const SFLANG_language* l = SFLANG_find(s->language);
    if (!l) return 1765069;
    // The model: the FEM part's meshes, in recipe order.
    const tag_t fem = PART__ask_cae_link_part(s->OwningPart(), "fem");
    SFDECK_model model;
    model.title = title.empty() ? s->Name() : title;
    for (const SFLANG_solution_desc& d : l->solutions)
        if (d.name == s->descriptor) model.sol = deck_sol_of(d.neutral);
    bool first = true;
    for (tag_t r : fem ? SFOM_ask_mesh_recipes(fem) : std::vector<tag_t>()) {
        const auto* recipe = OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(r));
        const TRX::CaeFem::ElemCollector* c = SFOM_collector_of(r);
        if (!recipe || !c || !c->mesh || c->mesh->element_count() == 0) continue;
        const TRX::CaeFem::MeshData& m = *c->mesh;
        if (first) {
            model.node_ids = &m.node_ids;
            model.xyz = &m.xyz;
            first = false;
        } else {
            model.more_node_ids.push_back(&m.node_ids);
            model.more_xyz.push_back(&m.xyz);
        }
        SFDECK_mesh mesh;
        mesh.card = recipe->descriptor;
        mesh.nodes_per_element = m.nodes_per_element;
        mesh.element_ids = &m.element_ids;
        mesh.element_nodes = &m.element_nodes;
        mesh.node_ids = &m.node_ids;
        mesh.section = SFDECK_section_of(c->Tag());
        mesh.section.dimension = SFOM_dimension_of_type(m.element_type);
        mesh.element_type = m.element_type;
        SF0D_ask_element_mass(r, &mesh.mass);
        if (const auto* v = OM_cast<TRX::CaeFem::AbsVector>(TAG_ask_pointer_of_tag(SFSEC_ask_orientation(c->Tag())))) {
            mesh.oriented = true;
            std::copy(v->v, v->v + 3, mesh.orientation);
        }
        model.meshes.push_back(mesh);
    }
    for (tag_t t : fem ? SF2D_CONT_pairs(fem) : std::vector<tag_t>()) {
        const auto* pair = OM_cast<TRX::CaeFem::SurfaceContact>(TAG_ask_pointer_of_tag(t));
        model.contacts.push_back({deck_elements_on(fem, pair->source), deck_elements_on(fem, pair->target),
                                  pair->property.friction, pair->property.kind});
    }
    // Mesh mating conditions as glue, glued or coincident alike (coincident
    // meshes have nodes of their own at the same places).
    for (tag_t t : fem ? SFOM_locate_assembly_mesh_list(fem) : std::vector<tag_t>()) {
        const auto* mm = OM_cast<TRX::CaeFem::MeshMating>(TAG_ask_pointer_of_tag(t));
        model.contacts.push_back({deck_elements_on(fem, mm->source), deck_elements_on(fem, mm->target), 0.0, 2});
    }
    // A subcase per step, with the solution's loads and constraints and
    // the step's own; a solution without steps is one subcase.
    // A group chosen alone: that step's subcase with its own loads and
    // constraints, or the solution's own in one subcase.
    std::vector<tag_t> steps = s->steps;
    const bool alone = only != 0 && (only == solution || std::find(steps.begin(), steps.end(), only) != steps.end());
    if (alone) steps = {only == solution ? tag_t(0) : only};
    if (steps.empty()) steps.push_back(0);
    for (tag_t t : steps) {
        SFDECK_step step;
        const auto* st = OM_cast<TRX::CaeSim::SolutionStep>(TAG_ask_pointer_of_tag(t));
        step.name = st ? st->Name() : s->Name();
        // A suppressed solution or step keeps its own out of the deck.
        if (!s->suppressed && (!alone || only == solution)) deck_add_bcs(s->groups, &step);
        if (st && !st->suppressed) deck_add_bcs(st->groups, &step);
        deck_run_parameters(*s, t, &step);
        model.steps.push_back(std::move(step));
    }
    const std::string path = SFDECK_path_of(solution);
    if (format || solve) {
        std::string text;
        switch (SFDECK_format_of(l->solver)) {
            case SFDECK_ABAQUS: text = SFDECK_abaqus(model); break;
            case SFDECK_ANSYS: text = SFDECK_ansys(model); break;
            case SFDECK_OWN: text = SFDECK_own(model); break;
            case SFDECK_NASTRAN: text = SFDECK_nastran(model); break;
        }
        if (int rc = FS_replace_file(path, text)) return rc;
    }
    if (!solve) return 0;
    const char* setting = ENV_translate_variable(SFDECK_program_setting(l->solver).c_str());
    if (!setting || !*setting) return SF_ERR_job_not_submitted;
    std::istringstream words(setting);
    std::vector<std::string> argv;
    for (std::string w; words >> w;) argv.push_back(w);
    if (argv.empty()) return SF_ERR_job_not_submitted;
    int status = 0;
    fm2310(&status);
    for (size_t k = 1; k < argv.size(); ++k) CFI_add_argument(argv[k].c_str());
    CFI_add_argument(path.c_str());
    char* name = nullptr;
    status = CFI_spawn_format_program_name(argv[0].c_str(), 3, false, &name);
    if (status != 0) {
        fm2310(nullptr);
        HOST_log_printf("Solver program %s not found (%d)\n", argv[0].c_str(), status);
        return SF_ERR_job_not_submitted;
    }
    CFI_spawn_options_s options;
    CFI_spawn_initialize_options(&options);
    options.bytes[1] = wait ? 1 : 0;
    options.bytes[3] = 1;
    int pid = 0, detail = 0;
    const std::string folder = FS_dir_of(path);
    status = CFI_spawn_in_directory(name, &options, folder.c_str(), &pid, &detail);
    SM_free(name);
    if (status != 0 || (wait && detail != 0)) {
        HOST_log_printf("Solver program %s failed (%d, %d)\n", argv[0].c_str(), status, detail);
        return SF_ERR_job_not_submitted;
    }
    if (child) *child = pid;
    return 0;
}
