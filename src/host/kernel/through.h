// Sheets through curves (see base.h for the areas of the kernel): ruled
// and smooth surfaces through a row of curves, as the legacy surface
// constructions make them.
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"

namespace KN {

// A sheet through the curves in order, each taken over its whole range and
// run backwards where `reversed[i]` (an empty list: none): straight between
// neighbouring curves (`ruled`), or one smooth surface of degree up to
// `max_degree` across them (0: the engine's default of 8).  A ruled sheet
// through more than two curves labels its faces by the curve each starts
// from, "<label> <k>" between the k-th curve and the next; otherwise its
// face is labelled `label`.  KN_ERR_bad_parameter for fewer than two curves, a
// missing curve or a list of senses of another length; KN_ERR_failure when
// the engine makes no sheet (curves that cross, closed and open together).
Result through_curves(const std::vector<Curve>& curves, const std::vector<bool>& reversed, bool ruled,
                      int max_degree, const std::string& label);

}  // namespace KN

namespace KN {

// A planar sheet of one face bounded by loops of curves: the first loop
// its outer boundary, every further one a hole.  Each loop's curves (in
// any order, either way round) chain end to end within `tolerance` (the
// kernel's distance tolerance when smaller) into a closed run.  The face
// is labelled `label`.  KN_ERR_bad_parameter for no loop, an empty loop or
// a missing curve; KN_ERR_degenerate for a loop that does not close or
// curves that bound no plane.
Result bounded_plane(const std::vector<std::vector<Curve>>& loops, double tolerance, const std::string& label);

}  // namespace KN

namespace KN {

// A sheet of one face through a mesh of curves: the first and last curves
// of each family bound it (they must close into one loop within the
// distance tolerance), and the curves between them are constraints the
// face passes through.  Made by the engine's plate filling (C0 along the
// boundary, within `tolerance` of the constraints).  The face is labelled
// `label`.  KN_ERR_bad_parameter for a family of fewer than two curves or
// a missing curve; KN_ERR_degenerate for a boundary that does not close;
// KN_ERR_failure when the engine makes no face.
Result curve_mesh(const std::vector<Curve>& first, const std::vector<Curve>& second, double tolerance,
                  const std::string& label);

}  // namespace KN

namespace KN {

// A sheet of the section curves swept along the first guide (each section
// and guide run backwards where its `reversed` entry is true): with a
// second guide the sections follow it too (`auxiliary_mode` 1: by
// parameter, 2: by equal length along the guides); else, with a
// `binormal` (not null), the sections keep that direction fixed, and
// otherwise follow the guide's turn (the corrected Frenet frame).  Faces
// labelled `label`.  KN_ERR_bad_parameter for no section, no guide, more
// than two guides or a missing curve; KN_ERR_failure when the engine
// makes no sheet.
Result swept_sheet(const std::vector<Curve>& sections, const std::vector<bool>& sections_reversed,
                   const std::vector<Curve>& guides, const std::vector<bool>& guides_reversed, int auxiliary_mode,
                   const double* binormal, const std::string& label);

}  // namespace KN

namespace KN {
// A sheet or solid through sections, each a string of curves joined end to
// end in the order given (a string whose `reversed` entry is true run
// backwards): straight between neighbouring sections (`ruled`), or one
// smooth surface of degree up to `max_degree` across them (0: the engine's
// default of 8).  `closed`: the surface comes back to the first section.
// `solid`: capped into a solid when the first and last sections are closed
// and planar (else the sheet).  Faces labelled by role: a ruled surface's
// faces by the section each starts from ("section <k>"), a smooth
// surface's "surface", the caps "start" and "end"; several faces of one
// role "<role>.<m>".  Every section is taken by its parameter (the engine
// matches sections by parameter; the ends meet the neighbours C0).
// KN_ERR_bad_parameter for fewer than two sections, an empty section, a
// missing curve or a list of senses of another length; KN_ERR_degenerate
// for a section whose curves do not chain; KN_ERR_failure when the engine
// makes nothing.
Result skin_sections(const std::vector<std::vector<Curve>>& sections, const std::vector<bool>& reversed, bool ruled,
                     bool closed, bool solid, int max_degree);
}  // namespace KN

namespace KN {
// A sheet of one face through four curves that close into a loop (two of
// each family, `first` opposite each other, taken whichever way round
// meets the loop): the Coons patch of the four as B-splines.  The face is
// labelled `label`.  KN_ERR_bad_parameter for a family of another count or
// a missing curve; KN_ERR_degenerate when the curves do not close.
Result coons_patch(const std::vector<Curve>& first, const std::vector<Curve>& second, const std::string& label);
}  // namespace KN
