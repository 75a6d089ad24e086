// Removing parameters: bodies whose feature history is flattened into one
// stored shape, and curve features that leave their output as a plain
// object.
#pragma once
#include <cstdint>
#include <vector>

#include "host/feat/feat.h"

// Flattens the recipe of each body (by its kernel body, as
// ES_solid_ask_brakken_tag gives it): every feature that builds it (its
// creator, the features that change it or combine with it, and those of the
// tool bodies they consume) is deleted with its own expressions, as
// deletion does, and the body gets a stored-shape feature ("BREP") of its
// solid as it was, whose faces keep their names, so that its faces and
// edges keep their tags.  `status`: 0, or the code of a failure
// (FFEDIT_ERR_not_convertible for a body whose features made further
// bodies: the pieces of a body that fell apart); the caller runs it under a
// mark, which takes back what was done.
void CM__flatten_recipe_of_bodies(int count, const uint64_t* kernel_bodies, int* status);
// The same for one body by its tag; raises the code of a failure.  Nothing
// is done for a body that no feature builds.
void CM_flatten_recipe_of_body(tag_t body);
// The recipe of a body: the features that build it (its creator, the
// features that change it or combine with it, and those of the tool bodies
// they consume), each once; empty for a body no feature builds.
std::vector<FEAT_record*> CM_ask_recipe_of_body(tag_t body);

// The curve feature whose output is `object` (a point, line, arc, conic or
// spline that a feature solves), or null.
FEAT_record* frec_by_eid(tag_t object);

// Removes the parameters of curve features: each is deleted and its output
// stays in the part as a plain object that no longer follows the feature's
// inputs.  Returns 0, or the code of a failure (FEAT_ERR_not_a_feature for a
// feature of another kind); the caller runs it under a mark.
int ECP_remove_parms(const std::vector<FEAT_record*>& features);
