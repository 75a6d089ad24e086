// What the datum exports share: the datum feature checks of the flips and
// inquiries, and the collection of the references of relative datums.
#pragma once
#include "host/feat/datum.h"
#include "zy_frame.h"

namespace zy_datum {

constexpr int kNotFeature = 875027;  // the host's inquiry does not give a live object
constexpr int kNotKind = 875033;     // the feature holds no datum of the kind
constexpr int kRefsLost = 875269;    // the references could not all be collected

// The datum feature check of the flips: a live object (875027) that is a
// feature holding a datum axis (`axis`) or plane (875033).  0 and the
// feature, or the code.
int check_datum_feature(zy_tag_t feature, bool axis, FEAT_record** f);

// The working arrays of a relative datum: three references, their point
// slots (zero at the start) and their classes and types.
struct References {
    int collected = 0;
    zy_tag_t tags[3] = {0, 0, 0};
    double points[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    int classes[3] = {0, 0, 0};
    int types[3] = {2, 3, 4};
    int modes[3] = {0, 0, 0};
};
// Files one reference under its class (KN::DatumRefClass): one the host
// cannot collect (no object, an occurrence, an object of no class) is left
// out, and the collected count tells.  With the point flag set a point
// reference's coordinates fill its slot.  Returns 0 (no failure of its own
// beyond a host exception).
int get_datum_reference(zy_tag_t reference, References* r, int clipped_mode, const int* point_flag);

// The two datum tables: the value for the classes of the first two
// references (one reference: its class twice).
int axis_table_value(const References& r);
int plane_table_value(const References& r);

}  // namespace zy_datum
