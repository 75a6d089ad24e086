// Durability solutions of a simulation and their load variations.
//
// A durability solution (`TRX::SFEM_dursol`) is a meta-solution
// (host/sfopt/sfopt.h) under a solution of the simulation, kept in the
// simulation's one meta-solution list beside the optimisation set-ups and
// named through SFOM_METASOL_set_name.  It is made with one inactive static
// event, "StaticEvent1" (`TRX::CaeSim::Durability::StaticEvent`); events
// hold load variations (`TRX::CaeSim::Durability::LoadPattern`) in order.
// A load variation has a name, a factor (the scale of the results it
// stands for), two integers (the pattern type, a host enumeration, and the
// number of occurrences) and a load: the load, step or solution whose
// results it scales (any object of the simulation part, or 0).  All are
// stored objects of the simulation part, saved with it and rolled back by
// undo.  The members of a durability solution are the load variations of
// all its events, in event order and list order.
//
// The services below return 0 or a code (SF_ERR_invalid_input 1765011 for
// a missing name or a load variation of another durability solution) and
// raise OM_ERR_bad_object for a tag of another class.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/sfopt/sfopt.h"

// The object store's code for an index outside a list (its text is the
// host's own, host/error/host_codes.cpp).
constexpr int OM_ERR_index_out_of_range = 3525003;

namespace TRX {
class SFEM_dursol : public CaeSim::MetaSolution {
    TRX_OM_CLASS(SFEM_dursol, CaeSim::MetaSolution)
public:
    std::vector<tag_t> events;
};
namespace CaeSim {
namespace Durability {
// A static event: its load variations and the settings the durability
// solution is judged by.  Strength settings: the stress criterion and
// stress type (host enumerations, kept as given).  Fatigue settings: the
// cycles to failure (above 1e9 counts as infinite life), the fatigue
// safety factor, the fatigue life criterion (a host enumeration) and the
// number of occurrences of the event.  The result source is the solution
// whose results the event reads; the excitation type a host enumeration.
class StaticEvent : public OM::Object {
    TRX_OM_CLASS(StaticEvent, OM::Object)
public:
    tag_t dursol = 0;
    bool active = false;
    std::vector<tag_t> patterns;
    tag_t result_source = 0;
    int excitation_type = 0;
    int stress_criterion = 0, stress_type = 0;
    double cycles_to_failure = 1e6, safety_factor = 1.0;
    int life_criterion = 0, occurrences = 1;
};
class LoadPattern : public OM::Object {
    TRX_OM_CLASS(LoadPattern, OM::Object)
public:
    tag_t event = 0;
    double scale = 1.0;
    int pattern_type = 0;
    int occurrences = 1;
    tag_t load = 0;
};
}  // namespace Durability
}  // namespace CaeSim
}  // namespace TRX

// The durability solutions of the work part's simulation, in list order
// (empty for another part).
std::vector<tag_t> SFOM_DURSOL_list();
// Makes a durability solution under `solution` (of the work part's
// simulation) with its event "StaticEvent1".
int SFOM_DURSOL_create(const char* name, tag_t solution, tag_t* dursol);
// Deletes it with its events and load variations, and updates.
int SFOM_DURSOL_delete(tag_t dursol);
// Its members; `members` receives a host allocation (null when none).
int SFOM_DURSOL_locate_members(tag_t dursol, int* count, tag_t** members);
// A load variation of the load with a factor of 1, pattern type 0, one
// occurrence and the load's name, in the first event.
int SFOM_DURSOL_add_load(tag_t dursol, tag_t load);
// A load variation in the first event.
int SFOM_DURSOLL_create(tag_t dursol, const char* name, double scale, int pattern_type, int occurrences, tag_t load,
                        tag_t* lv);
// Deletes a load variation of the durability solution.
int SFOM_DURSOLL_delete(tag_t dursol, tag_t lv);
// Deletes a load variation from whichever event holds it, and updates
// (raises OM_ERR_bad_object for a tag that is no load variation).
void SFOM_DURSOLL_remove(tag_t lv);
// Its fields; `name` receives a host allocation.  Each output may be null.
int SFOM_DURSOLL_get_info(tag_t lv, char** name, double* scale, int* pattern_type, int* occurrences, tag_t* load);
// Sets the fields given (null keeps one), in the order pattern type, name,
// scale, occurrences.  The earliest level's edit (SF_edit_lv) is this
// modify; its option changes nothing of a load variation.
int SFOM_DURSOLL_modify(tag_t lv, const char* name, const double* scale, const int* pattern_type,
                        const int* occurrences);

// The host's failure for an index outside a list (3525003, "Index out of range").
[[noreturn]] void SFOM_DURSOL_throw_index(int index, int size);

// The first static event of a durability solution (null when it has none).
TRX::CaeSim::Durability::StaticEvent* SFOM_DURSOL_first_event(tag_t dursol);
// The strength and fatigue settings of a durability solution: those of its
// first static event.  Each null pointer keeps its setting; without an
// event nothing is set.  Raises for another tag.
void SFOM_DURSOL_set_settings(tag_t dursol, const int* stress_criterion, const int* stress_type,
                              const double* cycles_to_failure, const double* safety_factor, const int* life_criterion,
                              const int* occurrences);
// A unique event name within the durability solution: `base` followed by
// the smallest number from 1 that no event of it carries.
std::string SFOM_DURSOL_unique_event_name(tag_t dursol, const std::string& base);
// A load variation in a static event of its own ("Static Event<n>", active
// as made, reading the results of the step's solution, excitation type 0,
// `occurrences` occurrences): the variation scales the results of solution
// step `step` (a TRX::CaeSim::SolutionStep of the same part).  Its tag.
tag_t SFOM_DURSOL_create_event_lv(tag_t dursol, const char* name, double scale, int occurrences, int pattern_type,
                                  tag_t step);
// The number of occurrences of a load variation's event (of the variation
// itself when its event is gone), and the setting of both.
int SFOM_DURSOLL_ask_occurrences(tag_t lv);
void SFOM_DURSOLL_set_occurrences(tag_t lv, int occurrences);
// The load variations of the durability solution's first static event.
std::vector<tag_t> SFOM_DURSOL_first_event_loads(tag_t dursol);
