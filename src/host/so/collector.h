// The host's smart collector (entity type 113): a stored object whose
// rules resolve to faces, edges and curves each time they are asked, so a
// feature that holds a collector reads them as they are after each update.
// Faces and edges are kept by their persistent names in their bodies,
// features and curves as themselves.  The rules, by the type a program
// gives (the stored type where it differs):
//   face rules   13 single faces; 14 a region grown from a seed face up to
//                boundary faces; 15 the same, crossing only edges whose
//                faces meet at under the rule's value (degrees); 16 the
//                faces of features; 17 the faces of a body;
//   edge rules   0 single edges (stored 1); 2 the chain of edges from a
//                seed edge across vertices where the chain turns by under
//                the rule's angle tolerance (degrees);
//   curve rules  28 curves and edges (stored 3); 29 the curves of features;
//                31 the curves of features (a feature chain of sections).
// A region rule 14 or 15 made from a region's own faces (the idealisation's
// regions, and every such rule of a file of collector version 1 or 2) keeps
// them as a list.  A name gone from its body, or a deleted feature or
// curve, gathers nothing.  See docs/host/surf.md, "Face evaluators and
// curves on faces" and docs/host/so.md, "Smart containers".
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/om/om.h"

constexpr int SC_collector_type = 113;
constexpr int SC_rule_single_faces = 13;
constexpr int SC_rule_body_faces = 17;
constexpr int SC_rule_region_faces = 14;        // a region: its seed face and the region's faces
constexpr int SC_rule_region_value_faces = 15;  // the same with a value the rule keeps
constexpr int SC_rule_feature_faces = 16;       // the faces of features
constexpr int SC_rule_single_edges = 1;  // single edges, each by its persistent name in its body
constexpr int SC_rule_curves = 3;        // curves: curve objects, and edges by their persistent names
constexpr int SC_rule_edge_chain = 2;         // the chain of edges from a seed edge
constexpr int SC_rule_public_edges = 0;       // single edges as programs give them (stored 1)
constexpr int SC_rule_public_curves = 28;     // curves and edges as programs give them (stored 3)
constexpr int SC_rule_feature_curve_rule = 29;  // the curves of features
constexpr int SC_rule_feature_chain = 31;     // the curves of features, a section's feature chain

namespace TRX {
class SC_collector : public OM::Object {
    TRX_OM_CLASS(SC_collector, OM::Object)
public:
    int EntityType() const override { return SC_collector_type; }
    struct Face {
        tag_t body = 0;
        std::string name;        // the face's persistent name in the body
        uint64_t body_pid = 0;   // while loading
    };
    struct Rule {
        int type = SC_rule_single_faces;
        std::vector<Face> faces;  // rules 13, 14 and 15 (the seed face first)
        tag_t body = 0;           // rule 17
        double value = 0;         // rule 15 (degrees), rule 31
        bool listed = false;      // rules 14 and 15: `faces` is the region itself
        double angle = 0, angle2 = 0;  // rule 2's angle tolerance; rule 31's two
        uint64_t body_pid = 0;    // while loading
    };
    std::vector<Rule> rules;
    tag_t context = 0;  // the object the collector was made in the context of
    uint64_t context_pid = 0;
};
}  // namespace TRX

// A collector of one rule of single faces (SC_FACEFactory::sc_face with
// SC_collectorFactory::from_rules): in the part of the first face; 0 when
// `faces` is empty or holds anything that is no live face.
tag_t SC_collector_from_faces(const std::vector<tag_t>& faces);
// A collector of one rule giving the faces of `body`; 0 for no body.
tag_t SC_collector_from_body(tag_t body);
bool SC_is_collector(tag_t object);
// One rule as programs give it (types as above, the public ones): the
// objects it names (13 faces, 14 and 15 boundary faces, or the region's
// faces when `listed`; 16, 29 and 31 features; 0 edges; 28 curves and
// edges), its seed (14 and 15 the seed face, 2 the seed edge, 17 the body,
// 31 an object), its value (15, 31) and angles (2, 31).
struct SC_rule_input {
    int type = SC_rule_single_faces;
    std::vector<tag_t> faces;
    tag_t seed = 0;
    double value = 0;
    double angle = 0, angle2 = 0;
    bool listed = false;
    bool operator==(const SC_rule_input& o) const;  // same type and objects, numbers within 1e-10
};
// The class of a rule type: 1 face, 2 edge, 3 curve, 0 none.
int SC_ask_rule_type_class(int type);
constexpr int SC_ERR_bad_rule = 671001;    // a rule type a face collector does not take
constexpr int SC_ERR_not_a_face = 670962;  // a rule naming what it cannot gather; a face rule to a wireframe collector
// A collector of `rules` (none: a collector that gathers nothing) in the
// part of `entity` (a part, or an object of one), made in its context:
// `wireframe` false takes face rules only (another type raises
// SC_ERR_bad_rule), true edge and curve rules only (another raises
// SC_ERR_not_a_face).  Raises SC_ERR_bad_rule for a rule without its seed
// or an entity that is no object of a part; SC_ERR_not_a_face for an object
// the rule cannot gather; nothing is made then.
tag_t SC_create_collector(tag_t entity, const std::vector<SC_rule_input>& rules, bool wireframe = false);
// The rules as programs give them, with the objects they name now (names
// gone from their bodies and deleted objects left out).
std::vector<SC_rule_input> SC_ask_rules(tag_t collector);
// Adds a rule (checked as the creation checks it); raises
// SC_ERR_rule_not_added for one the collector cannot take.
void SC_collector_add_rule(tag_t collector, const SC_rule_input& rule, bool wireframe);
// The value of rule `rule` (a rule 15), 0 for others.
double SC_ask_rule_value(tag_t collector, size_t rule);
// The faces the collector's rules give now, each once, in rule order (a
// face whose name is gone from its body gives none).
std::vector<tag_t> SC_ask_faces(tag_t collector);
// The rules: their types, and the body of each rule 17 (0 for others).
std::vector<int> SC_ask_rule_types(tag_t collector);
tag_t SC_ask_rule_body(tag_t collector, size_t rule);

// A collector of one rule of single edges (SC_EDGEFactory::sc_edge_wo_update
// with SC_collectorFactory::from_rules): in the part of the first edge; 0
// when `edges` is empty or holds anything that is no edge object.
tag_t SC_collector_from_edges(const std::vector<tag_t>& edges);
// The edges of the collector's edge rules as body and persistent name, each
// once, in rule order (whether the name is in its body now or not).
std::vector<std::pair<tag_t, std::string>> SC_ask_edge_names(tag_t collector);
// The live edges of those names now.
std::vector<tag_t> SC_ask_edges(tag_t collector);

// A collector of one curve rule (the outlines of features): curve objects
// kept as themselves, edges by their persistent names in their bodies; in
// the part of the first; 0 when `curves` is empty or holds anything that
// is neither a curve object nor an edge.
tag_t SC_collector_from_curves(const std::vector<tag_t>& curves);
// The curves of the collector's curve rules now, each once, in order (an
// edge whose name is gone, or a deleted curve, gives none).
std::vector<tag_t> SC_ask_curves(tag_t collector);

// --- Rules one by one (the edit of a collector a user-defined feature
// instance refers to) ------------------------------------------------------------------
constexpr int SC_ERR_rule_not_added = 875424;
constexpr int SC_ERR_rule_not_removed = 875425;
size_t SC_collector_ask_rule_count(tag_t collector);
// Removes the rule at `position`; raises SC_ERR_rule_not_removed when there
// is none.
void SC_collector_remove_rule(tag_t collector, size_t position);
// Adds a copy of rule `position` of collector `from`; raises
// SC_ERR_rule_not_added when there is no such rule or it names bodies or
// curves of another part than the collector's.
void SC_collector_add_rule_of(tag_t collector, tag_t from, size_t position);
// Everything the collector gathers now: its faces, then its edges, then
// its curves.
std::vector<tag_t> SC_ask_members(tag_t collector);
