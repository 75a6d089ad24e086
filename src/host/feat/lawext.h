// Law extensions ("LAW_EXTENSION"): section surfaces of kind 25 that
// extend curves sideways into a sheet body.  Each point of the section
// curves moves by length(t) along the direction (a smart direction) or the
// normal of the nearest reference face, turned by angle(t) degrees about
// the curves' tangent; the sheet is ruled from the curves to the moved
// points (KN::ruled_sheet), one face per curve.  t runs along the section
// curves by length (0 to 1), or along the spine where one is given.
//
// The feature keeps: its distance tolerance as its size expression; the
// section curves, the spine, both laws (copies of their data), the smart
// direction, the face collector, the angle tolerance, the two options and
// the count of faces handed to the builder as kind data; the reference
// faces as typed face inputs (held by name).  Features made here are of
// the newer algorithm (version bit 0x200).
#pragma once
#include <vector>

#include "host/feat/feat.h"
#include "host/law/law.h"

constexpr const char* LAWEXT_feature_type = "LAW_EXTENSION";
constexpr int LAWEXT_section_kind = 25;
constexpr int LAWEXT_newer_bit = 0x200;

struct LAWEXT_parms {
    LAW_section curves;
    LAW_section spine;
    MODL_law_t_data length_law;
    MODL_law_t_data angle_law;
    std::vector<tag_t> faces;  // reference faces (type 0)
    tag_t collector = 0;       // their collector (newer features, type 0)
    tag_t direction = 0;       // smart direction (type 1)
    double distance_tolerance = 0.0;
    double angle_tolerance = 0.0;
    int face_count = 0;
    int option_1 = 0;
    int option_2 = 0;
    int algorithm_version = LAWEXT_newer_bit;
};

// True for a law extension.
bool LAWEXT_is_a(tag_t feature);
// A new law extension of the work part (a sheet body of its own), built at
// once: 0 and the record, or the code of a failure with nothing made.
int LAWEXT_create(const LAWEXT_parms& parms, FEAT_record** record);
// Replaces every parameter of a law extension (the tolerance expression
// edited to the new value) and logs it for the next update; raises the
// code of a refusal.  The caller runs it under a mark.
void LAWEXT_edit(tag_t feature, const LAWEXT_parms& parms);
// The parameters of a law extension (faces as their objects now, 0 for
// one whose name is gone); raises FEAT_ERR_not_a_feature for other tags.
LAWEXT_parms LAWEXT_ask(tag_t feature);
// The unit direction of a smart direction, false for any other tag.
bool LAWEXT_direction(tag_t direction, double out[3]);
