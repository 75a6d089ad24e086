// Adaptivity set-ups and measured data of a simulation (docs/host/sfsol.md,
// "Adaptivity set-ups" and "Measured data").
//
// A simulation part keeps one adaptivity manager (`TRX::CaeSim::AdaptMgr`,
// made with its first set-up) holding its set-ups in order.  A set-up
// (`TRX::CaeSim::AdaptivitySetup`) names the solution whose mesh it
// refines and carries four settings:
//   error_target      (the first real, 10 at creation): the error estimate,
//                     in per cent, that refinement aims to bring every
//                     element under;
//   min_element_size  (the second real, 0): the smallest element edge
//                     refinement may make, in part units (0: no limit);
//   max_iterations    (the integer, 3): the most refine-and-solve passes;
//   size_factor       (the third real, 1): the element size of a pass as a
//                     factor of the size the error estimate asks for.
// The host keeps them as given.  Measured data (`TRX::CaeSim::MeasuredData`)
// is a named set of labelled points of the simulation, absolute, in part
// units.  All are stored objects of the simulation part: saved, undone,
// and their changes mark the part modified.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

namespace TRX {
namespace CaeSim {
class Solution;
class AdaptivitySetup : public OM::Object {
    TRX_OM_CLASS(AdaptivitySetup, OM::Object)
public:
    tag_t solution = 0;
    double error_target = 10.0, min_element_size = 0.0, size_factor = 1.0;
    int max_iterations = 3;
};
class AdaptMgr : public OM::Object {
    TRX_OM_CLASS(AdaptMgr, OM::Object)
public:
    std::vector<tag_t> setups;
    // The set-up of that name (0 for none) and the number of set-ups.
    tag_t locate_adaptivity_setup(const char* name) const;
    int ask_num_adaptivity_setups() const;
};
class MeasuredData : public OM::Object {
    TRX_OM_CLASS(MeasuredData, OM::Object)
public:
    std::vector<std::string> labels;
    std::vector<double> points;  // three per label
};
}  // namespace CaeSim
}  // namespace TRX

// The adaptivity manager of a simulation part: null for another part, or
// while it has none and `make` is false.
TRX::CaeSim::AdaptMgr* SFOM_ADAPT_manager_of_part(tag_t part, bool make);
// The services below take the set-up as an object: a null one (what a tag
// of another class converts to) is refused with SF_ERR_invalid_input.
// A set-up of the solution's simulation; names are 1 to 4096 bytes
// (SF_ERR_invalid_input).
TRX::CaeSim::AdaptivitySetup* SFOM_ADAPT_create(const char* name, TRX::CaeSim::Solution* solution,
                                                double error_target, double min_element_size, int max_iterations,
                                                double size_factor);
void SFOM_ADAPT_update(TRX::CaeSim::AdaptivitySetup* setup, const char* name, double error_target,
                       double min_element_size, int max_iterations, double size_factor);
// The name and solution by pointer (either may be null); the values into
// the pointers given.
void SFOM_ADAPT_ask_attributes(TRX::CaeSim::AdaptivitySetup* setup, const std::string** name,
                               TRX::CaeSim::Solution** solution, double* error_target, double* min_element_size,
                               int* max_iterations, double* size_factor);
void SFOM_ADAPT_delete(TRX::CaeSim::AdaptivitySetup* setup);

// Measured-data import.  Option 0 reads the points of `file` into new
// measured data named `name` of the work part's simulation, the file's
// numbers being in `unit` ("mm", "cm", "m", "in", "ft"; empty: the part's
// own) and relative to the coordinate system of the work part named
// `csys` (empty: absolute).  The file (UTF-8 text, at most 16 MiB, a
// regular file): one point a line, a label (1 to 132 bytes, no blanks)
// and three finite numbers separated by blanks; blank lines and lines
// starting with '#' are passed over; every line ends with a line feed.
// All or nothing.  Codes (raised): SF_ERR_not_scenario outside a
// simulation part; SF_ERR_invalid_input for another option, a NULL or
// empty file or name, a name longer than 132 bytes, an unknown unit or
// coordinate system, a line that is not a point, a last line without its
// line feed (a truncated file), no point or more than 1,000,000;
// SF_ERR_duplicate_name for a name in use; FM_not_found for a missing
// file; FM_not_readable for one that is no regular readable file;
// FM_too_long for one over 16 MiB.  The two trailing strings are not read.
// The new object's tag.
tag_t SFOM_import_cmm(int option, const char* file, const char* name, const char* unit, const char* csys,
                      const char* reserved_1, const char* reserved_2);
// The measured data of that name of the work part's simulation (0: none).
tag_t SFOM_CMM_locate(const char* name);
