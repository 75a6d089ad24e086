// Form features: holes, bosses, pads, pockets and slots placed on a planar
// face or a datum plane, grooves on a turned face (see docs/host/feat.md, "Form features").  The placement and the
// through face are given to the builders through the host's face-reference
// lists (link, trim, through 1 and 2), which the caller installs just before
// a builder runs and removes after it; each list holds one face reference
// (the tag of a named face or of a datum plane).
#pragma once
#include <vector>

#include "host/feat/feat.h"
#include "host/ki/ki.h"
#include "host/text/ustring.h"

constexpr int FORMF_ERR_not_planar = 875006;       // the placement face is not planar
constexpr int FORMF_ERR_not_groove_face = 875007;  // the groove face is not cylindrical, conical or spherical
constexpr int FORMF_ERR_no_fref = 670077;          // the face has no face reference
constexpr int FORMF_ERR_no_target = 672178;        // a datum plane placement with no target body
constexpr int FORMF_fref_list_kind = 10001;

// The extra of a hole or slot feature in its sheet-metal representation
// ("1"): it cuts along the normal of its placement face (smd/smd_rep.h).
constexpr const char* FORMF_sheet_metal_key = "smd_representation";

// The form data of a hole or boss: its location, unit direction (a hole
// runs along it into the material, a boss grows along it) and X direction.
struct FEAT_form_data : TRX::FeatureData {
    double loc[3] = {0, 0, 0};
    double dir[3] = {0, 0, 1};
    double xdir[3] = {1, 0, 0};
};

// The form data of a form feature as its build places it now: the location
// anchored on the placement and moved by its positioning dimensions, the X
// direction turned by them.  False for a feature of another kind.
bool FORMF_ask_placed_data(const FEAT_record& f, FEAT_form_data* out);

// Face-reference lists are integer lists of the kernel-interface layer
// (host/ki/ki.h): made, filled with one reference and deleted.
// The face reference of a face: the face itself when it has a persistent
// name in a built body, else 0.
tag_t FREF_ask_fref_of_face(tag_t face);
// Makes the face's body the body the next form feature combines with.
void BREF_set_current_bref_of_face(tag_t face);
// Installing a list (0 removes it) and asking what is installed.
void CM_misc_set_link_fref_list(int list);
void CM_misc_set_trim_fref_list(int list);
void CM_misc_set_thru_fref_list1(int list);
void CM_misc_set_thru_fref_list2(int list);
int CM_misc_ask_link_fref_list();
int CM_misc_ask_trim_fref_list();
// The record the last builder created (null after a failure).
FEAT_record* CM_GBL_ask_created_frec();
// Finishes a feature a builder created (the builders apply their features,
// so nothing is left to do): status 0.
void ui_create_feature(int mode, void* parms, int* status);
// The number of face-reference lists alive (for the tests' leak checks).
int FORMF_ask_live_lists();

// The builders: location and direction as number texts, the sizes as
// expression texts in the builder's order; the status is 0 or a code, with
// nothing made.  Holes: diameter, depth, tip angle (simple); counterbore
// diameter, counterbore depth, diameter, depth, tip angle (counterbored);
// countersink diameter, countersink angle, diameter, depth, tip angle
// (countersunk).  Boss: diameter, height, taper angle.
void FORMF_create_simple_hole(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[3],
                              int* status);
void FORMF_create_cbore_hole(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[5],
                             int* status);
void FORMF_create_csunk_hole(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[5],
                             int* status);
void FORMF_create_boss(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[3],
                       int* status);

// Pads, pockets, slots and grooves.  Pad: length (along X), width, height
// (along dir), corner radius, taper angle (degrees; > 0 narrows it towards
// its top).  Cylindrical pocket: diameter, depth, floor radius, taper
// angle; rectangular pocket: length, width, depth, corner radius, floor
// radius, taper angle (> 0 narrows it towards its floor); pockets run
// along dir into the material, centred on the location.  Slots run along
// X, their section going along dir into the material: rectangular: width,
// depth, length; ball: diameter, depth, length; U: width, depth, corner
// radius, length; dove-tail: width (at the top), depth, angle (between
// floor and wall), length; T: neck width, neck depth, foot width, foot
// depth, length; through faces (through lists 1 and 2) set the length.
// Grooves ring the axis of their face: rectangular: groove diameter,
// width; ball: groove diameter, ball diameter; U: groove diameter, width,
// corner radius.
void ui_create_rect_pad(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString xdir[3],
                        const TRX::UString sizes[5], int* status);
void ui_create_cyl_pocket(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString* xdir,
                          const TRX::UString sizes[4], int* status);
void ui_create_rect_pocket(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString* xdir,
                           const TRX::UString sizes[6], int* status);
void ui_create_ball_slot(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString xdir[3],
                         const TRX::UString sizes[3], int* status);
void ui_create_rect_slot(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString xdir[3],
                         const TRX::UString sizes[3], int* status);
void ui_create_u_slot(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString xdir[3],
                      const TRX::UString sizes[4], int* status);
void ui_create_dove_tail_slot(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString xdir[3],
                              const TRX::UString sizes[4], int* status);
void ui_create_t_slot(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString xdir[3],
                      const TRX::UString sizes[5], int* status);
void ui_create_ball_groove(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[2],
                           int* status);
void ui_create_rect_groove(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[2],
                           int* status);
void ui_create_u_groove(const TRX::UString loc[3], const TRX::UString dir[3], const TRX::UString sizes[3],
                        int* status);

// The modelling type of a form feature, the tolerancing layer's number for
// its kind (docs/host/tol.md): 1 boss, 2 simple hole, 3 counterbored
// hole, 4 countersunk hole, 5 cylindrical pocket, 6 rectangular pocket,
// 8 rectangular slot, 9 rectangular pad, 11 T slot, 12 ball slot, 13 U
// slot, 14 dovetail slot, 16 rectangular groove, 17 ball groove, 18 U
// groove; 0 for any other object.
int FEAT_ask_FREC_feature_type(tag_t feature);
// Hole and slot types, numbered as above: holes 2 simple, 3 counterbored,
// 4 countersunk; slots 8 rectangular, 11 T, 12 ball, 13 U, 14 dovetail.
constexpr int FORMF_ERR_not_form_kind = 875008;  // not a hole (slot) of a kind whose type can change
constexpr int FORMF_ERR_bad_type = 671255;       // a type number of no hole (slot) kind
bool FORMF_is_hole(const FEAT_record& f);
bool FORMF_is_slot(const FEAT_record& f);
// Gives a hole another hole type, or a slot another slot type: its kind
// changes in place, keeping its placement, positioning, inputs and tag.
// The sizes go over by role: a hole's diameter, depth and tip angle, a
// counterbore's or countersink's diameter; a slot's width (ball diameter,
// neck width), depth (neck depth) and length stay the same expressions.
// Sizes the new type adds start as numbers of the sizes carried over:
// counterbore and countersink diameter 1.5 x the diameter, counterbore
// depth a quarter of the depth, countersink angle 90, dovetail angle 60,
// U corner radius the least of a quarter of the width and half the depth,
// T foot width 2 x the neck width and foot depth half the neck depth.
// Sizes the new type has no role for are deleted when only this feature
// used them.  The next update builds it (and the instances of it).
// `changed`: false when it already had the type.  0, FORMF_ERR_not_form_kind,
// FORMF_ERR_bad_type.
int FORMF_edit_form_type(FEAT_record* f, int type, bool* changed);

// Whether a feature is a linked feature (it reads objects of another part).
bool FEAT_is_linked_frec(tag_t feature);
