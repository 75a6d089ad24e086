// The host's sections: a stored object that gathers curves through the
// section rules it holds, each a chained use of a curve collector, whose
// rules resolve to curves each time they are asked.  A section is a smart
// container (entity type 113) of subtype 6.
//
// Curve rules: 0 single edges (each by its persistent name in its body),
// 28 curves (curve objects as themselves, edges by their persistent names)
// and 29 the curves of features (a sketch's feature: its curves not of
// reference status; 26 in files and programs of the previous interface
// level, which means the same).  See docs/host/sbsm.md, "Newer sheet
// metal" and "Sections".
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int SC_section_type = 113;
constexpr int SC_section_subtype = 6;
constexpr int SC_curve_collector_type = 551;
constexpr int SC_rule_edges = 0;
constexpr int SC_rule_curve_objects = 28;
constexpr int SC_rule_feature_curves = 29;
constexpr int SC_rule_feature_curves_previous = 26;
// The chaining a new section reports: curves chained end to end, with no
// stop at a fork (the only chaining of this host).
constexpr int SC_chaining_end_to_end = 1;
// A use or a rule that could not be added to a section (its collector is
// no curve collector of the section's part, the tolerance is not above 0,
// or a rule of a type or with objects the section cannot gather).
constexpr int SC_ERR_use_refused = 875424;
// A section rule that could not be removed (not in the section).
constexpr int SC_ERR_use_not_removed = 875425;
// The default settings of a section rule: distance, angle (degrees) and
// chaining tolerances.
constexpr double SC_default_distance_tolerance = 0.01;
constexpr double SC_default_angle_tolerance = 0.5;
constexpr double SC_default_chaining_tolerance = 0.0095;

namespace TRX {
class SC_curve_collector : public OM::Object {
    TRX_OM_CLASS(SC_curve_collector, OM::Object)
public:
    int EntityType() const override { return SC_curve_collector_type; }
    struct Item {
        tag_t object = 0;   // a feature, a curve, or the body of an edge
        std::string name;   // the edge's persistent name in the body
        uint64_t object_pid = 0;  // while loading
    };
    struct Rule {
        int type = SC_rule_feature_curves;
        std::vector<Item> items;
    };
    std::vector<Rule> rules;
    double tolerance = 0;
};

class SC_section : public OM::Object {
    TRX_OM_CLASS(SC_section, OM::Object)
public:
    int EntityType() const override { return SC_section_type; }
    int EntitySubtype() const override { return SC_section_subtype; }
    struct Use {
        tag_t collector = 0;
        double tolerance = 0;
        int chaining = SC_chaining_end_to_end;
        double angle_tolerance = SC_default_angle_tolerance;
        double chaining_tolerance = SC_default_chaining_tolerance;
        uint64_t collector_pid = 0;  // while loading
    };
    std::vector<Use> uses;
    SC_curve_collector::Item start;  // an edge by its persistent name in its body
    double start_point[3] = {0, 0, 0};
    double direction[3] = {0, 0, 0};
    bool multiple_loops = false;
};
}  // namespace TRX

// An empty section in `part` (SC_sectionFactory::object); 0 for no part.
tag_t SC_section_create(tag_t part);
bool SC_is_section(tag_t object);
// A sorted collector in `part` of one curve rule of `type` (29 or 26) on
// `feature`, with the tolerance (SC_CURVEFactory::sc_curve with
// SC_sorted_collectorFactory::from_rules); 0 for no part.
tag_t SC_curve_collector_create(tag_t part, double tolerance, int type, tag_t feature);
// The chaining settings the section's uses take.
int SC_section_ask_chaining(tag_t section);
// Adds a chained use of the collector; raises SC_ERR_use_refused.
void SC_section_add_chain_use(tag_t section, tag_t collector, double tolerance, int chaining);
// The curves the section's uses give now, each once, in use and rule
// order (a feature that is gone gives none).
std::vector<tag_t> SC_section_ask_curves(tag_t section);
// The curves of a feature, added to `out` each once: a sketch's curves not
// of reference status (none for other features).
void SC_feature_curves(tag_t feature, std::vector<tag_t>* out);
// The rule types of the section's collectors, in use order.
std::vector<int> SC_section_ask_rule_types(tag_t section);
// Deletes the section with its collectors (for a section a feature no
// longer holds).
void SC_section_delete(tag_t section);

// --- Section rules as records --------------------------------------------------------
// One curve rule: its type and its objects (edges for 0, curves or edges
// for 28, features for 29 and 26).
struct SC_rule_spec {
    int type = SC_rule_curve_objects;
    std::vector<tag_t> objects;
    bool operator==(const SC_rule_spec& o) const { return type == o.type && objects == o.objects; }
};
// One section rule: its curve rules and its three settings.
struct SC_section_rule {
    std::vector<SC_rule_spec> rules;
    double distance_tolerance = SC_default_distance_tolerance;
    double angle_tolerance = SC_default_angle_tolerance;
    double chaining_tolerance = SC_default_chaining_tolerance;
};
// Whether a rule type is one a section can gather.
bool SC_is_section_rule_type(int type);
// A section in `part` of the section rules with its start and direction
// (SC_create_section); raises SC_ERR_use_refused for a rule it cannot
// take, and the part service's code for no part.
tag_t SC_create_section(tag_t part, const std::vector<SC_section_rule>& rules, tag_t start, const double point[3],
                        const double direction[3], bool multiple_loops);
// The section rules of a section as they are now (edges that are gone are
// left out), one per use, in use order.
std::vector<SC_section_rule> SC_ask_section_rules(tag_t section);
void SC_ask_section_start(tag_t section, tag_t* start, double point[3], double direction[3]);
// The position of an equal rule (same curve rules, settings within 1e-10)
// among `rules`, or -1.
int SC_find_section_rule(const SC_section_rule& rule, const std::vector<SC_section_rule>& rules);
// A use of a new collector of the rule's curve rules, added to the
// section (SC_create_sc_use_from_rule); raises SC_ERR_use_refused.
void SC_section_add_rule(tag_t section, const SC_section_rule& rule);
// Removes the use at `position` with its collector; raises
// SC_ERR_use_not_removed when there is none.
void SC_section_remove_rule(tag_t section, size_t position);

// --- Loops ---------------------------------------------------------------------------
// A section whose rules give more than one loop where it allows one (made
// by SC_create_section: nothing is made then).
constexpr int SC_ERR_several_loops = 671608;
// A start that cannot be set: the object is none of the section's curves.
constexpr int SC_ERR_start_not_settable = 875429;
// One curve of a loop: the curve (a curve object or an edge), whether the
// loop runs it from its end to its start, the curves before and after it
// in the loop (0 at an open loop's ends) and its own start and end points
// (as the curve runs, whatever the loop's sense).
struct SC_loop_curve {
    tag_t curve = 0;
    bool reversed = false;
    tag_t before = 0, after = 0;
    double start[3] = {0, 0, 0}, end[3] = {0, 0, 0};
};
// The section's curves chained into loops: curves whose ends lie within
// the largest distance tolerance of the section's rules follow each other
// (open chains are loops too).  The loop holding the start curve comes
// first, beginning at it and running along the direction when there is
// one; the others follow in the order of their first curve.
std::vector<std::vector<SC_loop_curve>> SC_section_ask_loops(tag_t section);
// Sets the section's direction, then its start (the object, an edge or
// curve of the section, and a point on it); raises
// SC_ERR_start_not_settable for an object that is none of its curves,
// with nothing changed.
void SC_section_set_start_and_direction(tag_t section, tag_t start, const double point[3],
                                        const double direction[3]);

// --- Section data of strings (CMP_RT) --------------------------------------------------
// A caller's strings of objects as the host reads them (the layout of the
// interface's string_list): string i holds sizes[i] objects, taken in order
// from objects, with directions[i] (1 when directions is null).
struct CMP_RT_strings_s {
    int count;
    int* sizes;
    int* directions;
    tag_t* objects;
};
// The host's section data (CMP_RT_s): up to three parts (0, 1 and 2: a
// family's curve strings, such as the curve and the two bounds of a trim,
// or the three curves of a bridge), each strings of objects with their
// sizes and directions, and the tolerances they were read with.
constexpr int CMP_RT_part_count = 3;
struct CMP_RT_s {
    struct Part {
        bool set = false;
        std::vector<int> sizes;
        std::vector<int> directions;
        std::vector<tag_t> objects;
    };
    Part parts[CMP_RT_part_count];
    double tolerances[2] = {0, 0};
};
// The checks a conversion may make beyond the strings' shape.
struct CMP_RT_checks_s {
    bool curves = false;  // every object a live object with curve geometry
};
// Strings that cannot be read: a count or size below 0 or above
// CMP_RT_max_objects, arrays missing for what they count, a part outside
// 0 to 2, or (checked) an object without curve geometry.
constexpr int CMP_RT_ERR_bad_strings = 1105023;
constexpr int CMP_RT_max_objects = 1 << 20;

void CMP_RT_init(CMP_RT_s* data);
// Reads the strings into `part` of the data (-1 is part 0), with the
// tolerances (null: 0); the part is left as it was on a failure.
// 0 or CMP_RT_ERR_bad_strings.
int CMP_RT_from_string(const CMP_RT_strings_s* strings, const double tolerances[2], const CMP_RT_checks_s* checks,
                       int part, CMP_RT_s* data);
// The strings of `part` (-1 is part 0) as new host blocks (SM_alloc; one
// object's room at least); all zero for a part not set.  `option` is the
// host's and changes nothing here.
void CMP_RT_to_string(int part, const CMP_RT_s* data, int option, CMP_RT_strings_s* out);
// The objects of a part, in string order (none for a part not set).
std::vector<tag_t> CMP_RT_ask_rm_entities(const CMP_RT_s& data, int part);
void CMP_RT_free(CMP_RT_s* data);
