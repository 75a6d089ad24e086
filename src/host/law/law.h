// The host's laws: scalar functions of a parameter t in [0, 1] that
// variable features (law extensions, later variable offsets, sweeps and
// flanges) read along their curves.
//
// A law is given by its data (`MODL_law_t_data`): a host kind from 1 to 7,
// values at law parameters, the expressions behind them, the spine and law
// curve as sections (strings of curves), and a base direction.  One
// evaluator serves every kind (LAW_evaluate):
//
//   1 constant          the first value
//   2 linear            v0 + (v1 - v0) t
//   3 cubic blend       v0 + (v1 - v0) (3t^2 - 2t^3), flat at both ends
//   4 piecewise linear  through (parameter_i, value_i), constant beyond the
//                       first and last point; a law of transitions runs
//                       each piece by its first point's transition (2 a
//                       cubic blend between the two values, else straight)
//   5 equation          the formula of the second equation expression with
//                       the first equation expression's name bound to t
//   6 piecewise cubic   through the same points: cubic Hermite pieces whose
//                       slopes are the central differences of the
//                       neighbours (one-sided at the ends); two points give
//                       the straight line
//   7 law curve         the coordinate, along the base direction, of the
//                       law curve's point at t (t runs over the chained law
//                       curve by length); without a base direction the
//                       absolute Y direction; base sense -1 negates
//
// Points of kinds 4 and 6 carry parameters on their spine taken to 0..1
// (LAW_section_parameter): the spine's chained curves, each over its own
// parameter range, weighted by their lengths.
//
// Law objects (`TRX::MODL_law`) are what the interface hands out as law
// handles: plain host blocks, not objects of a part.  The host keeps the
// set of live laws; a handle is used only when LAW_is_live says it is one
// (a freed or foreign pointer is refused, never read).  Features that use
// laws keep copies of the data and store them with their own payload
// (LAW_write, LAW_read, LAW_references).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/kernel/curves.h"
#include "host/om/om.h"

namespace PART_STORE {
class Writer;
class Reader;
}  // namespace PART_STORE

// Codes of the law service.
constexpr int LAW_ERR_bad_law = 671129;        // a law that cannot be made or evaluated as given
constexpr int LAW_ERR_bad_section = 875052;    // objects that make no section

// A section: strings of curve objects (curves or edges), each string
// chained end to end.
using LAW_section = std::vector<std::vector<tag_t>>;

struct MODL_law_t_data {
    int kind = 0;  // 1 to 7
    double scale = 1.0;
    double tolerance = 0.0;      // the modelling distance tolerance
    double fit_tolerance = 0.0;  // one hundredth of it
    LAW_section spine;           // kinds with a spine
    LAW_section law_curve;       // kind 7
    tag_t base_direction = 0;    // kind 7: datum axis, datum plane or line; 0 none
    int base_sense = 0;          // +1 or -1 with a base direction, else 0
    std::vector<double> points;      // kinds 4 and 6: three per value
    std::vector<double> parameters;  // law parameters of the values, 0..1
    std::vector<double> values;
    std::vector<tag_t> value_exps;   // the expression behind each value (0: a plain number)
    std::vector<int> transitions;    // kinds 4 and 6 of several transitions: per point, how the
                                     // piece after it runs (2 a cubic blend, else straight)
    tag_t equation[2] = {0, 0};      // kind 5: the parameter's expression, the value's expression
};

namespace TRX {
struct MODL_law {
    MODL_law_t_data data;
};
}  // namespace TRX

// A new live law holding the data; freed with LAW_free.
TRX::MODL_law* LAW_create(const MODL_law_t_data& data);
// A new live law with a copy of another's data.
TRX::MODL_law* LAW_copy(const TRX::MODL_law& law);
// Frees a live law; null and pointers that are no live law are ignored.
void LAW_free(TRX::MODL_law* law);
// True when the pointer is a live law of the host.
bool LAW_is_live(const void* law);
// The live law of a handle; raises LAW_ERR_bad_law for any other pointer.
TRX::MODL_law& LAW_checked(const void* law);
// The number of live laws.
long LAW_ask_live_count();

// The value of the law at t (0 <= t <= 1, clamped); an equation is
// evaluated in the part of its expressions.  Raises LAW_ERR_bad_law for data it cannot
// evaluate (an unknown kind, no values, a missing expression or curve).
double LAW_evaluate(const MODL_law_t_data& law, double t);

// Sections.  The kernel curves of a section's strings, each string chained
// end to end (either way round, any order) within the distance tolerance
// as the sweep builder chains its outlines; `status` 0, or the validation
// error: 1 an object with no curve, 2 a string that does not chain into
// one, 4 an empty string, 7 an object given twice.
struct LAW_chain {
    std::vector<KN::Curve> curves;
    std::vector<bool> reversed;   // run from end to start
    std::vector<double> lengths;  // per curve
    double total = 0.0;
};
std::vector<LAW_chain> LAW_chain_section(const LAW_section& section, int* status);
// Position (and unit tangent when `tangent` is not null) of the chain at
// s in [0, 1].
void LAW_chain_point(const LAW_chain& chain, double s, double point[3], double tangent[3]);
// The chain parameter (0..1) of the point of the chain closest to `point`,
// with that point and its distance.
double LAW_section_parameter(const LAW_chain& chain, const double point[3], double on_chain[3], double* distance);
// True when the chain's two ends meet (within 1e-7 in each coordinate).
bool LAW_chain_closed(const LAW_chain& chain);

// The shape of a set of curves: 1 they lie on a line (`direction` its
// unit direction), 2 in a plane (`direction` its unit normal), 3 neither;
// 0 when there is nothing to classify.  Within `tolerance`.
int LAW_curve_shape(const std::vector<KN::Curve>& curves, double tolerance, double direction[3]);

// A unit direction of a datum axis, a datum plane (its normal), or a line
// (start to end); false for anything else.
bool LAW_direction_of_object(tag_t object, double direction[3]);

// Storage of law data in a feature's payload: the data with its object
// references (curves, base direction, expressions) as persistent ids; LAW_read
// appends the ids of the references, in LAW_references' order, to `pids`
// and leaves them 0 until the reader's resolve turns them into tags.
void LAW_write(const MODL_law_t_data& law, PART_STORE::Writer& out);
MODL_law_t_data LAW_read(PART_STORE::Reader& in, std::vector<uint64_t>* pids);
std::vector<tag_t*> LAW_references(MODL_law_t_data& law);
// A section in a payload the same way (its references' ids appended).
void LAW_write_section(PART_STORE::Writer& out, const LAW_section& section);
LAW_section LAW_read_section(PART_STORE::Reader& in, std::vector<uint64_t>* pids);
