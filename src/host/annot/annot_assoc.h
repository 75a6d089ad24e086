// Associativity of the annotation layer: annotations that follow the
// objects they depend on.  One mechanism for every kind of annotation.
//
//  - An annotation names what it follows with ANNOT_add_dependency (a
//    lasting reference: a saved object by tag, a face or edge by name, so
//    it survives updates, save and open; Annotation::dependencies).
//  - Each kind registers one re-measure routine (ANNOT_register_remeasure,
//    by entity type and subtype).  It recomputes the annotation's value and
//    shape from the objects as they are now and returns false when one of
//    them is gone (its tag deleted, a face or edge its name no longer
//    finds, a drafting curve whose key its view no longer shows); a host
//    failure it raises counts as gone too.
//  - The layer keeps a dependency index (object -> annotations), fed by a
//    tag observer: an object noted for a change (a curve edited, a body
//    replayed, a view or drafting point moved, a member view recomputed,
//    which is the change of every drafting curve it shows: those are
//    indexed by their view) logs its dependents, and the
//    update re-measures the logged ones, and only those, in the stage
//    "annotation" (UPDATE_stage_annotation: after the model replay and the
//    drawing views).  The index is not stored: annotations made in the
//    session enter it as they are made, those of an opened part when the
//    part first changes.  Opening re-measures nothing.
//  - An object that is deleted (OM delete hook), or one a re-measure finds
//    gone, applies the part's retention switch to its dependents: on (the
//    default) the annotation stays, marked retained, with its last shape
//    and value, and is no longer re-measured; off, it is deleted.  No
//    annotation is ever left naming an object that is not there.
//  - Every change is noted on the annotation, so undo gives the shape back
//    with the model.
#pragma once
#include <vector>

#include "host/annot/annot.h"

using ANNOT_remeasure_fn_t = bool (*)(tag_t annotation);
// One routine per entity type and subtype (subtype < 0: every subtype of
// the type without a routine of its own); a later one replaces it.
void ANNOT_register_remeasure(int type, int subtype, ANNOT_remeasure_fn_t fn);

// Makes `annotation` follow `object` (once; faces and edges by name).
// Raises ANN_ERR_not_an_annotation for a tag that is no annotation and
// ERROR_bad_argument_code for an object that is not alive.
void ANNOT_add_dependency(tag_t annotation, tag_t object);
// The annotations that follow `object` now (alive, in tag order).
std::vector<tag_t> ANNOT_ask_dependents(tag_t object);
// Logs an annotation for the next update's annotation stage (once).
void ANNOT_log_for_update(tag_t annotation);
// Annotations logged for the next update's annotation stage.
std::vector<tag_t> ANNOT_ask_logged();
// The update's annotation stage: re-measures the logged annotations (not
// those retained meanwhile) and empties the log.
void ANNOT_update_logged();
// Re-measures one annotation now, the retention switch applying when an
// object is gone: true when it was measured.
bool ANNOT_remeasure(tag_t annotation);

// Enters the object of an annotation's origin association in the index
// (origin.h): its change logs the annotation, its deletion retains it.
void ANNOT_index_origin(tag_t annotation);

bool ANN_is_retained(tag_t annotation);

// --- Retention settings of a part --------------------------------------------
// The switch (true: retain, the default) and the colour, font and width a
// retained annotation shows in (host width: 0 to 3; defaults 0, 0, 0).
struct ANN_GBL_cfw_s {
    int color;
    int font;
    int width;
};
bool ANN_RETAIN_ask_gbl_state(tag_t part);
void ANN_RETAIN_set_gbl_state(tag_t part, bool state);
ANN_GBL_cfw_s ANN_RETAIN_ask_gbl_cfw(tag_t part);
void ANN_RETAIN_set_gbl_cfw(tag_t part, const ANN_GBL_cfw_s& cfw);
