// The host's sections: a stored object that gathers curves through the
// uses it holds, each a chained use of a sorted curve collector, whose
// rules resolve to curves each time they are asked.  The one curve rule
// here takes the curves of one feature (a sketch's feature: its curves
// not of reference status); it is type 29, and 26 in files and programs
// of the previous interface level, which mean the same.  See
// docs/architecture.md, "Newer sheet metal".
#pragma once
#include <vector>

#include "host/om/om.h"

constexpr int SC_section_type = 550;
constexpr int SC_curve_collector_type = 551;
constexpr int SC_rule_feature_curves = 29;
constexpr int SC_rule_feature_curves_previous = 26;
// The chaining a new section reports: curves chained end to end, with no
// stop at a fork (the only chaining of this host).
constexpr int SC_chaining_end_to_end = 1;
// A use that could not be added to a section (its collector is no curve
// collector of the section's part, or the tolerance is not above 0).
constexpr int SC_ERR_use_refused = 875424;

namespace TRX {
class SC_curve_collector : public OM::Object {
    TRX_OM_CLASS(SC_curve_collector, OM::Object)
public:
    int EntityType() const override { return SC_curve_collector_type; }
    struct Rule {
        int type = SC_rule_feature_curves;
        tag_t input = 0;         // the feature
        uint64_t input_pid = 0;  // while loading
    };
    std::vector<Rule> rules;
    double tolerance = 0;
};

class SC_section : public OM::Object {
    TRX_OM_CLASS(SC_section, OM::Object)
public:
    int EntityType() const override { return SC_section_type; }
    struct Use {
        tag_t collector = 0;
        double tolerance = 0;
        int chaining = SC_chaining_end_to_end;
        uint64_t collector_pid = 0;  // while loading
    };
    std::vector<Use> uses;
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
// The rule types of the section's collectors, in use order.
std::vector<int> SC_section_ask_rule_types(tag_t section);
// Deletes the section with its collectors (for a section a feature no
// longer holds).
void SC_section_delete(tag_t section);
