// General pockets and pads ("GENERAL_POCKET", "GENERAL_PAD"): material cut
// from the target body (a pocket) or added to it (a pad) along an outline
// that stands on the first face set, down (or up) to a floor given by the
// second face set (faces, a datum plane, or the first set itself) moved
// by the floor value along the way the feature runs.  The walls are
// tapered by the side law (degrees; > 0 narrows the feature as it runs);
// law 1 and law 2 are the radii of the floor's and the top's edges (0 for
// none).  Two outlines: the walls are ruled from the first to the second.
// The faces made are named by the outline curve that made them ("wall
// <i>"), "floor" (pocket) or "top" (pad), and "floor blend <i>" / "top
// blend <i>"; see docs/host/feat.md, "General pockets and pads".
//
// The feature changes its target in place (feature_output_modify).  It
// keeps the faces of its sets as typed inputs (by name), the datum plane as
// an input, the curves, collectors, directions, flags and law data as kind
// data, and five size expressions: floor value, side value, law 1, law 2,
// extra value.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/law/law.h"

constexpr const char* PKTPAD_pocket_type = "GENERAL_POCKET";
constexpr const char* PKTPAD_pad_type = "GENERAL_PAD";
constexpr int PKTPAD_pocket = 1;
constexpr int PKTPAD_pad = 2;

struct PKTPAD_outline {
    std::vector<tag_t> curves;  // curve objects or edges
    tag_t collector = 0;        // the collector they came from, if any
    int flag = 0;
    bool has_direction = false;
    double direction[3] = {0, 0, 0};
};

// One law value of the feature: a value text (its expression is a size of
// the feature), or law data.
struct PKTPAD_law {
    bool is_law = false;
    std::string text;  // the value text when no law
    MODL_law_t_data law;
};

struct PKTPAD_parms {
    int kind = PKTPAD_pocket;
    bool form_flag = true;
    double tolerance = 0.0;
    // First face set: the faces (collector members), the collector, the
    // host's type code.
    std::vector<tag_t> faces1;
    tag_t collector1 = 0;
    int type1 = 0;
    // Second face set: none (the first), faces, or one datum plane.
    bool has_second = false;
    std::vector<tag_t> faces2;
    tag_t collector2 = 0;
    tag_t plane = 0;
    int plane_kind = 0;  // 1 a datum plane, 2 a plane
    int type2 = 0;
    std::string value;  // floor value text
    bool has_floor_direction = false;
    double floor_direction[3] = {0, 0, 0};
    // Outlines: of the first set ([0]) and of the second ([1]).
    bool has_outline[2] = {false, false};
    PKTPAD_outline outlines[2];
    // The single side law (law_kind 0 a value text, 1 a law) or one law
    // per curve of the outline (law_kind 2).
    int law_kind = 0;
    PKTPAD_law side;
    std::vector<MODL_law_t_data> curve_laws;
    bool has_law_direction = false;
    double law_direction[3] = {0, 0, 0};
    PKTPAD_law law1, law2;
    bool has_extra = false;
    std::string extra;
};

// True for a general pocket (kind 1) or pad (kind 2) feature.
bool PKTPAD_is_a(tag_t feature, int kind);
// The kind (1 or 2) of a general pocket or pad, 0 for anything else.
int PKTPAD_kind_of(tag_t feature);
// A new general pocket or pad of the work part on the body of the first
// set's first face, built at once: 0 and the record, or the code of a
// failure with nothing made.
int PKTPAD_create(const PKTPAD_parms& parms, FEAT_record** record);
// Replaces every parameter (sizes edited to the new texts) and logs the
// feature for the next update; raises the code of a refusal.  The caller
// runs it under a mark.
void PKTPAD_edit(tag_t feature, const PKTPAD_parms& parms);
// The parameters (faces as their objects now, 0 for one whose name is
// gone; texts are the size expressions' assignments); raises 875004 for
// other tags.
PKTPAD_parms PKTPAD_ask(tag_t feature);
