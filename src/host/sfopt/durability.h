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

namespace TRX {
class SFEM_dursol : public CaeSim::MetaSolution {
    TRX_OM_CLASS(SFEM_dursol, CaeSim::MetaSolution)
public:
    std::vector<tag_t> events;
};
namespace CaeSim {
namespace Durability {
class StaticEvent : public OM::Object {
    TRX_OM_CLASS(StaticEvent, OM::Object)
public:
    tag_t dursol = 0;
    bool active = false;
    std::vector<tag_t> patterns;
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
// Its fields; `name` receives a host allocation.  Each output may be null.
int SFOM_DURSOLL_get_info(tag_t lv, char** name, double* scale, int* pattern_type, int* occurrences, tag_t* load);
// Sets the fields given (null keeps one), in the order pattern type, name,
// scale, occurrences.  The earliest level's edit (SF_edit_lv) is this
// modify; its option changes nothing of a load variation.
int SFOM_DURSOLL_modify(tag_t lv, const char* name, const double* scale, const int* pattern_type,
                        const int* occurrences);
