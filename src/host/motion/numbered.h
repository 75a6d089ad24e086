// The mechanism service's numbered entries: thin functions over the
// service's objects (motion.h) for the oldest programs, every argument by
// address.  Names are counted strings (a 32-bit count, then the characters).
// A tag that is no object of the kind an entry needs raises KMC_ERR_null.
// Numbers are kept as given (unit kind -1), except gravity, which is given in
// the work part's units per second squared.  See docs/host/motion.md,
// "Numbered entries".
#pragma once
#include <cstdint>
#include <string>

#include "host/om/om.h"

// --- Any object ------------------------------------------------------------------------

// The entity type of an object; 0 for a tag of no live object.
int es0001_(const tag_t* object);
// Its subtype; 0 for a tag of no live object.
int es0002_(const tag_t* object);
// Sets an object's colour.
void es0034_(const tag_t* object, const int* colour);
// The next object of an entity type after *object (0: the first) in the
// work part's order, into *object; 0 after the last.
void es0064_(const int* type, tag_t* object);
// A mechanism object's property number (0 until set).
void es8561_(const tag_t* object, const int* property);
void es8562_(const tag_t* object, int* property);
// Makes a mechanism object (or one of the service's objects) a member of a
// mechanism.
void es8565_(const tag_t* object, const tag_t* mech);

// --- Mechanisms ----------------------------------------------------------------------------

// A new mechanism of the work part named by the counted name; the numbers
// are the host's start-up values (the third: its first element) and are not
// kept.  Raises KMC_ERR_invalid_scenario without a work part.
void es8570_(const int32_t* name, const int* v1, const int* v2, const int* v3, const int* v4, const int* v5,
             const int* v6, const int* v7, const int* v8, const int* v9, const double* scale, tag_t* mech);
// The same for callers with a name of their own.
tag_t KMC_create_named_mech(tag_t part, const std::string& name);
// Gravity in the work part's units per second squared.
void es8534_(const tag_t* mech, const double gravity[3]);
// The display settings: flag, count, joint setting, eight colours and
// eighteen values.  es8525_ gives 0 in *reserved.
void es8535_(const tag_t* mech, const int* flag, const int* count, const int* joint, const int colours[8],
             const double values[18]);
void es8525_(const tag_t* mech, int* reserved, int* flag, int* count, int* joint, int colours[8], double values[18]);
// Two display switches.
void es8552_(const tag_t* mech, const int* first, const int* second);
// The articulation stop tolerance: *answer 1 and the value when the
// mechanism has settings of its own, else *answer 0 (value untouched).
void es8513_(const tag_t* mech, int* answer, double* value);
// Icon scale, mechanism-object display flag and angle mode (1 degrees).
void kmm_ftn_upd_icon_scl_(const tag_t* mech, const double* scale);
void kmm_ftn_upd_mech_obj_(const tag_t* mech, const int* flag);
void kmc_ftn_set_angle_mode_(const tag_t* mech, const int* mode);
// The mechanism a mechanism object belongs to (0 for none).
tag_t KMC_mech_of_object(tag_t object);

// --- Joints and couplers ---------------------------------------------------------------------
//
// What only the numbered entries hold of a joint (kept with the object):
// the creation integers, the joint block of ten doubles (the nine creation
// doubles and a spare), the origins as given, the motion definition (a kind
// 0 to 4, a text of at most 200 characters, a data block of ten doubles)
// and one more integer (kind 2 and value definitions of kind 3).
struct KMC_numbered_s {
    int ints[9] = {};
    double block[10] = {};
    double origins[6] = {};
    int kind = 0;
    std::string text;
    double data[10] = {};
    int extra = 0;
    double vectors[6] = {};  // links: the two vectors
    tag_t reference = 0;     // scalar forces and torques: their last reference
};
KMC_numbered_s KMC_ask_numbered(tag_t object);
void KMC_set_numbered(tag_t object, const KMC_numbered_s& record);

// A joint of type 3 to 16 (the joint subtype: odd between two links, even
// to ground; revolute, slider, cylindrical, screw, universal, spherical,
// planar in pairs; types 9 and 10 take doubles[1] as the pitch) or a coupler
// of type 17 (gear) or 19 (rack and pinion; doubles[1] the ratio), named by
// the counted name, in a mechanism.  Other types raise KMC_ERR_null.
void es8670_(const int* type, const int32_t* name, const int ints[9], const double doubles[9], const tag_t* mech,
             tag_t* joint);
// A joint's links (0 for ground), orientation matrices and origins (two
// points of three doubles); a coupler's two joints, matrices and contact
// point (the first three doubles).
void es8671_(const tag_t* joint, const tag_t links[2], const tag_t matrices[2], const double origins[6]);
// A joint's origin points (new point objects are made by the caller) and
// orientation matrices (first, second, first, second).
void KMC_set_smart_objects(tag_t joint, const tag_t points[2], const tag_t matrices[4]);
// The first origin (*reserved 0), the first orientation's nine elements.
void es8602_(const tag_t* joint, int* reserved, double origin[3]);
void es8606_(const tag_t* joint, double matrix[9]);
// A reference of a joint by index: 1 its mechanism, 2 and 3 its links, 4
// and 5 its orientation matrices, 6 and 7 its origin points; *kind 1 with
// an object, 0 without.  Index 8: *kind the number of couplers of the
// mechanism that use the joint, *reference the last of them.
void es8608_(const tag_t* joint, const int* index, int* kind, tag_t* reference);
// The mechanism of a joint.
void es8516_(const tag_t* joint, tag_t* mech);
// The joint block; writing it sets a screw's pitch (its second double).
void es8604_(const tag_t* joint, double block[10]);
void es8634_(const tag_t* joint, const double block[10]);
// The display value (the block's first double); the orientation matrices.
void es8635_(const tag_t* joint, const double* value);
void es8636_(const tag_t* joint, const tag_t matrices[2]);
// Removes the joint's motion input (its motion definition becomes kind 0).
void es8691_(const tag_t* joint);
// The motion definition: kind, text (its characters; es8611_ fills a
// 200-character buffer, blank-padded) and data block.  Kinds 1 to 4 make
// the joint a motion input of that type (1 displacement, 2 harmonic, 3
// function, 4 free), 0 none.
void es8641_(const tag_t* joint, const int* kind, const int32_t* text, const double data[10]);
void es8611_(const tag_t* joint, int* kind, char text[200], double data[10]);
// The extra integer of a joint or element.
void es8536_(const tag_t* object, const int* extra);
void es8518_(const tag_t* object, int* extra);

// --- Links -----------------------------------------------------------------------------------

// A link of a mechanism named by the counted name; geometry added to it.
void es8770_(const int32_t* name, const tag_t* mech, tag_t* link);
void es8772_(const tag_t* link, const tag_t* geometry);
// *grounded 0 or 1 and the number of geometry objects.
void es8704_(const tag_t* link, int* grounded, int* geometry_count);
// The two vectors: es8706_ the first and *mode (1 when the second is not
// zero), es8707_ the second; es8733_ and es8734_ set them.
void es8706_(const tag_t* link, int* mode, double vector[3]);
void es8707_(const tag_t* link, int* mode, double vector[3]);
void es8733_(const tag_t* link, const double vector[3]);
void es8734_(const tag_t* link, const double vector[3]);
// A reference of a link by index: 1 its mechanism, 2 its first geometry, 3
// its centre of mass, 4 its inertia marker, 5 its translation direction, 6
// its rotation direction; *kind 1 with an object, 0 without.
void es8714_(const tag_t* link, const int* index, int* kind, tag_t* reference);
// The link's own markers of kind 0 and 2 (0 for none).
tag_t es8716_(const tag_t* link);
tag_t es8622_(const tag_t* link);
// The items of a link by kind: kind 1 its geometry objects (in the order
// they were added), kind 2 its markers (the markers whose link it is, in
// creation order).  es8765_ and es8766_ count them; es8760_ and es8761_ give
// the item at a position from 1 (KMC_ERR_null for a position out of range).
int es8765_(const tag_t* link);
int es8766_(const tag_t* link);
void es8760_(const tag_t* link, const int* index, tag_t* item);
void es8761_(const tag_t* link, const int* index, tag_t* item);
// Sets the link's mass (the work part's mass unit; the link's mass
// properties become its own, user-defined).  A mass that is not finite and
// above 0 raises KMC_ERR_invalid_geometry.
void es8731_(const tag_t* link, const double* mass);
// Grounds the link, frees it, drops its own mass properties.
void es8793_(const tag_t* link);
void es8794_(const tag_t* link);
void es8795_(const tag_t* link);

// --- Markers (97) ------------------------------------------------------------------------------

// A marker of a link, of kind 0 to 2, holding three values (its data).
void es9775_(const tag_t* link, const tag_t* mech, const int* kind, const double data[3], tag_t* marker);
// Its link and mechanism.
void es9720_(const tag_t* marker, tag_t* link, tag_t* mech);
// Its three values.
void es9724_(const tag_t* marker, double data[3]);
void es9744_(const tag_t* marker, const double data[3]);
// Its orientation matrix (0 for none).
void es9721_(const tag_t* marker, tag_t* orientation);
void es9776_(const tag_t* marker, const tag_t* orientation);

// --- Joint records, default names, matrices --------------------------------------------------

// A joint as the record-based creation takes it: joint type 1 to 7 (the
// joint types, subtype by whether the second side has a link) or 8 (a point
// on a curve: subtype the attachment code, 21 both sides with a link, 22
// only the first, 23 only the curve's), each side's orientation matrix,
// origin point and link, the curve and a flag.
struct KMC_mech_joint_side_t {
    tag_t orientation = 0;
    tag_t point = 0;
    tag_t link = 0;
};
struct KMC_mech_joint_t {
    char name[32] = {};
    int joint_type = 0;
    int attachment = 0;
    KMC_mech_joint_side_t side[2];
    tag_t curve = 0;
    int flag = 0;
};
void KMC_init_joint(KMC_mech_joint_t* record);
// A joint of a mechanism (0: of the work part and of none) from a record: 0,
// or KMC_ERR_invalid_geometry for a type or attachment it cannot take.
int KMC_new_joint(tag_t mech, const KMC_mech_joint_t* record, tag_t* joint);
// Adds geometry to a link (once).
void KMC_add_geometry_to_link(tag_t link, tag_t geometry);
// A default name of a class (1 joints, 2 links, others the service's
// prefix "OBJ") into a 32-byte buffer (terminated) and its length.
void km030_(const int* cls, char name[32], int* length);
// A matrix object of the work part from nine values (`count` rows of
// three; the rest of the identity).
void v1100_(const int* count, const double values[9], tag_t* matrix);

// --- Coupler ratios ------------------------------------------------------------------------------
//
// From the two coupled joints' origins (o1, o2), axes (a1, a2, the third
// rows of their orientations) and the contact point p.  Lengths within 1e-4
// count as equal, a cross product of length 1e-10 or less as none.

// r1 / r2, the distances of p from the two axes (999999999.9 when r2 is
// below 1e-4), negative when the foot of p on the line of the origins lies
// outside the segment between them.
double KMC__calc_gear_ratio(const double o1[3], const double a1[3], const double o2[3], const double a2[3],
                            const double p[3]);
// The distance from o1 of the foot of p on the common normal of the axes
// through o1 (towards the second axis), negative behind o1; 1.0 for parallel
// axes.
double KMC__calc_rckpn_ratio(const double o1[3], const double a1[3], const double o2[3], const double a2[3],
                             const double p[3]);

// --- Springs (88) and dampers (98) --------------------------------------------------------------
//
// A spring of kind 1 to 5 or a damper of kind 6 to 8 (the host type), its
// mode (kept as the grounding), attachment (1 to a joint, 2 between links;
// others kept as given), two references and its points (a damper one);
// six values of a spring, four of a damper (the first three of either are
// its values).

void es8870_(const int* kind, const int* mode, const tag_t* first, const tag_t* second, const double values[6],
             const tag_t* mech, const int* attachment, const tag_t references[2], tag_t* spring);
void es8801_(const tag_t* spring, double values[6]);
void es8802_(const tag_t* spring, int* attachment, tag_t references[2]);
void es8803_(const tag_t* spring, tag_t points[2], tag_t* mech);
// Sets the first three values.
void es8831_(const tag_t* spring, const double values[3]);
void es9875_(const int* kind, const int* mode, const tag_t* first, const double values[4], const tag_t* mech,
             const int* attachment, const tag_t references[2], tag_t* damper);
void es9811_(const tag_t* damper, double values[4]);
void es9812_(const tag_t* damper, int* attachment, tag_t references[2]);
void es9813_(const tag_t* damper, tag_t points[2], tag_t* mech);
// Sets the first two values.
void es9841_(const tag_t* damper, const double values[2]);

// --- Scalar forces (90) and torques (99) ---------------------------------------------------------
//
// A value definition: kind 1 a number, 2 a text (at most 200 characters),
// 3 a data block and an integer (es8536_); and a last reference.

void es9070_(const tag_t links[2], const tag_t* mech, const int* selector, const tag_t* reference, tag_t* force);
void es9001_(const tag_t* force, tag_t links[2], tag_t* mech);
void es9975_(const int* selector, const tag_t* joint, const tag_t* mech, tag_t* torque);
void es9902_(const tag_t* torque, tag_t* joint, tag_t* mech);
// The value definition of either (the text a 200-character field).
void es9003_(const tag_t* element, int* kind, char text[200], double* value, double data[10]);
void es9031_(const tag_t* element, const int32_t* text);
void es9032_(const tag_t* element, const double* value);
void es9033_(const tag_t* element, const double data[10]);
// The last reference of a force (es9004_, es9034_) or torque (es9914_).
void es9004_(const tag_t* force, tag_t* reference);
void es9034_(const tag_t* force, const tag_t* reference);
void es9914_(const tag_t* torque, tag_t* reference);
