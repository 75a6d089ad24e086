/* Mechanisms through numbered routines (earliest interface level only;
 * zq6001 is at every level, see below).
 *
 * The interface keeps a mechanism state of its own: the current mechanism,
 * eight colours, an object property, the joint setting and eighteen display
 * values, zero at load (no mechanism, colour 0) and reset with the host.
 * zq6001 and zy6002_ fill it; every creation routine adds its object to the
 * current mechanism and colours it from the state.
 *
 * The zq routines take C strings and return the status; the zy routines
 * take every argument by address (exported as zyNNNN_) and report through
 * their status argument (nothing at all when that pointer is null).  A null
 * pointer where a routine needs one gives the code of its position
 * (1105004 for the first argument, ...).
 *
 * Entity types (es0001_): 55 matrix, 85 mechanism, 86 joint, 87 link, 88
 * spring, 90 scalar force, 97 marker, 98 damper, 99 scalar torque.
 *
 * None of these routines hands memory to the caller. */
#ifndef ZY_LEGACY_MECH_H
#define ZY_LEGACY_MECH_H

#include "zy_legacy.h"
#include "zy_types.h"

ZY_BEGIN_C

/* --- Mechanisms and the state -------------------------------------------- */

/* A mechanism of the work part named `name` (at most 131 characters), with
 * gravity -9814.56 mm/s^2 (metric parts) or -386.088 in/s^2 along Y, icon
 * scale 1.0 and angles in degrees.  At the earliest level it is made
 * current, with colours {2, 7, 7, 7, 2, 7, 7, 6}, joint setting 0, display
 * values 1 to 13 all 1.0; at the current and previous levels it keeps no
 * state, and its use is counted as a retiring routine's (before the
 * initialisation test).  0, 1105000, or a failure code (a part that cannot
 * hold a mechanism: the motion service's). */
int zq6001(const char *name, zy_tag_t *mechanism);
/* Makes a mechanism current and loads its settings into the state.
 * Status 1: not a mechanism. */
void zy6002(const zy_tag_t *mechanism, int *status);
/* The articulation stop tolerance.  Status 1 not a mechanism, 2 none kept. */
void zy6003(const zy_tag_t *mechanism, double *value, int *status);
/* The settings: flag, count, joint setting, colours (the eighth out as 0)
 * and the nine display values.  Status 1: not a mechanism. */
void zy6004(const zy_tag_t *mechanism, int *flag, int *count, int *joint, int colours[8], double values[9],
            int *status);
/* An object's property.  Status 1 wrong type, 2 when it is 0. */
void zy6005(const zy_tag_t *object, int *property, int *status);
/* Gravity in part units per second squared.  Status 1: not a mechanism. */
void zy6006(const zy_tag_t *mechanism, const double gravity[3], int *status);
/* Sets the settings (the factors 1.0; 1 written into colours[7]).  Status 1
 * not a mechanism, 2 flag, 3 count below 0, 4 joint setting, 5 a colour of
 * the first seven outside 1 to 15, 6 a value below 0.0. */
void zy6007(const zy_tag_t *mechanism, const int *flag, const int *count, const int *joint, int colours[8],
            const double values[9], int *status);
/* Sets an object's property.  Status 1: wrong type. */
void zy6008(const zy_tag_t *object, const int *property, int *status);
/* The next object of a type of the current mechanism (86, 87, 88, 90, 97,
 * 98, 99; 0 after the last) or the next mechanism (85; status 1 after the
 * last).  Status 1 for any other type. */
void zy6010(zy_tag_t *object, const int *type, int *status);

/* --- Joints and links ----------------------------------------------------- */

/* A joint of type 3 to 16 (odd: between two links; even: a first link to
 * ground) named `name` (at most 211 characters) between links[0] and
 * links[1] (0 for ground) with two orientation matrices (type 55) and two
 * origins.  Types 9 and 10 take `value` as their pitch.  Status 1 type, 2
 * links, 3 an odd type without a second link, 4 a matrix 0 or not a matrix
 * (the last failing check decides; a matrix of another type: 4 at once).
 * No initialisation test. */
int zq6011(int type, const char *name, double value, const zy_tag_t links[2], const zy_tag_t matrices[2],
           const double origins[6], zy_tag_t *joint);
/* A joint's motion definition: its kind (0 to 4), its text (kind 1: the 200
 * characters, blank-padded, and a terminator; other kinds empty), the data
 * block of ten doubles, and for kind 2 one integer.  Status 1: not a joint. */
int zq6015(zy_tag_t joint, int *kind, char name[201], double data[10], int *extra);
/* Sets it (kind 1 to 4; the text cut to 200 characters).  Status 1 not a
 * joint, 2 the kind. */
int zq6025(zy_tag_t joint, int kind, const char *text, const double data[10], int extra);
/* A link named `name` (at most 131 characters) of `count` geometry objects.
 * Status 1 count below 1, 2 a geometry tag 0 or of no object. */
int zq6031(const char *name, int count, const zy_tag_t *geometry, zy_tag_t *link);
/* The joint's first origin, its first origin point and first orientation. */
void zy6012(const zy_tag_t *joint, double origin[3], zy_tag_t *reference, double matrix[9], int *status);
/* Values 2 to 10 of the joint block. */
void zy6013(const zy_tag_t *joint, double values[9], int *status);
/* A joint's reference by index 1 to 7 (1 mechanism, 2 and 3 links, 4 and 5
 * matrices, 6 and 7 origin points; *kind 1 with one, 0 without).  Status 2:
 * the index. */
void zy6014(const zy_tag_t *joint, const int *index, int *kind, zy_tag_t *reference, int *status);
/* Removes the joint's motion input. */
void zy6018(const zy_tag_t *joint, int *status);
/* The display value and the orientation matrices.  Status 2: a matrix of
 * another type. */
void zy6022(const zy_tag_t *joint, const double *value, const zy_tag_t matrices[2], int *status);
/* The second double of the joint block (a screw's pitch). */
void zy6023(const zy_tag_t *joint, const double *value, int *status);
/* zq6025 with a fixed-length text (at most 200 characters). */
void zy6025(const zy_tag_t *joint, const int *kind, const char *text, const double data[10], const int *extra,
            int *status, zy_hidden_len_t text_len);
/* A link: grounded (0 or 1), geometry count, the vector mode and the two
 * vectors (the second only in mode 1), its kind-0 marker's values and
 * orientation (0 without one), *flag 1 and the kind-2 marker's values. */
void zy6032(const zy_tag_t *link, int *grounded, int *count, int *mode, double vectors[6], double marker[3],
            zy_tag_t *orientation, int *flag, double second_marker[3], int *status);
/* A link's reference by index 1 to 6 (1 mechanism, 2 first geometry, 3
 * centre of mass, 4 inertia marker, 5 translation and 6 rotation
 * direction).  Status 2: the index. */
void zy6034(const zy_tag_t *link, const int *index, int *kind, zy_tag_t *reference, int *status);
/* Frees the link; grounds it; drops its own mass properties. */
void zy6045(const zy_tag_t *link, int *status);
void zy6047(const zy_tag_t *link, int *status);
void zy6049(const zy_tag_t *link, int *status);
/* The two vectors, the kind-0 marker's values (made when missing) and its
 * orientation.  Status 2: the matrix of another type. */
void zy6046(const zy_tag_t *link, const double vectors[6], const double marker[3], const zy_tag_t *matrix,
            int *status);
/* The kind-2 marker's values (made when missing). */
void zy6048(const zy_tag_t *link, const double marker[3], int *status);

/* --- Markers (97) --------------------------------------------------------- */

/* A marker of a link, kind 0 to 2, with three values.  Status 1 not a link,
 * 2 the kind. */
void zy6071(const zy_tag_t *link, const int *kind, const double data[3], zy_tag_t *marker, int *status);
/* Its link and mechanism. */
void zy6072(const zy_tag_t *marker, zy_tag_t *link, zy_tag_t *mech, int *status);
/* Its values, of a marker of subtype 1 (kind 1).  Status 2: another subtype. */
void zy6073(const zy_tag_t *marker, double data[3], int *status);
void zy6074(const zy_tag_t *marker, const double data[3], int *status);

/* --- Springs, dampers, scalar forces and torques ------------------------- */

/* A spring (88) of kind 1 to 5, mode 0 or 1 (mode 1: kinds 1 and 3 only),
 * two points, six values, attachment 1 (to the joint references[0]; not
 * kinds 1 and 3) or 2 (between the links references[0] and [1]; in mode 1
 * one link and 0; not kinds 2 and 4); other attachments unchecked.  Status
 * 1 kind, 2 mode, 3 attachment, 4 references; the first failing decides. */
void zy6051(const int *kind, const int *mode, const zy_tag_t *first, const zy_tag_t *second, const double values[6],
            zy_tag_t *element, const int *attachment, const zy_tag_t references[2], int *status);
/* Its six values; attachment and references, points and mechanism; sets its
 * first three values. */
void zy6052(const zy_tag_t *element, double values[6], int *status);
void zy6053(const zy_tag_t *element, int *attachment, zy_tag_t references[2], zy_tag_t points[2], zy_tag_t *mech,
            int *status);
void zy6055(const zy_tag_t *element, const double values[3], int *status);
/* A scalar force's links and mechanism; *constant is always 2. */
void zy6062(const zy_tag_t *element, int *constant, zy_tag_t links[2], zy_tag_t *mech, int *status);
/* A damper (98) of kind 6 to 8 (mode 1: kind 6 only; attachment 1 not kind
 * 6, attachment 2 not kinds 7 and 8), one point and four values; statuses
 * as zy6051. */
void zy6081(const int *kind, const int *mode, const zy_tag_t *first, const double values[4], const int *attachment,
            const zy_tag_t references[2], zy_tag_t *element, int *status);
void zy6082(const zy_tag_t *element, int *subtype, double values[4], int *status);
void zy6083(const zy_tag_t *element, int *attachment, zy_tag_t references[2], zy_tag_t points[2], zy_tag_t *mech,
            int *status);
void zy6086(const zy_tag_t *element, const double values[2], int *status);
/* A scalar torque's joint and mechanism. */
void zy6092(const zy_tag_t *element, zy_tag_t *joint, zy_tag_t *mech, int *status);
/* A scalar force (90) between two links, selector 1, with a value
 * definition: kind 1 the value, 2 the text (cut to 200 characters), 3 the
 * data and the number.  Status 1 not two links, 2 selector, 3 kind (each
 * check overwrites the one before). */
int zq6061(const zy_tag_t links[2], int selector, zy_tag_t reference, int kind, double value, const char *text,
           const double data[10], int number, zy_tag_t *element);
/* A force's value definition (kind 2: the 200 characters, blank-padded, and a
 * terminator; other kinds an empty text; kind 3 the number) and its last
 * reference.  Status 1: not a scalar force. */
int zq6063(zy_tag_t element, int *kind, double *value, char text[201], double data[10], int *number,
           zy_tag_t *reference);
/* Sets them (the text cut to 200 characters).  Status 1 not a force, 2 the
 * kind. */
int zq6066(zy_tag_t element, int kind, double value, const char *text, const double data[10], int number,
           zy_tag_t reference);
/* A scalar torque (99) on a joint, selector 2.  Status 1 selector, 2 not a
 * joint, 3 kind (the text cut to 200 characters). */
int zq6091(int selector, zy_tag_t joint, int kind, double value, const char *text, const double data[10], int number,
           zy_tag_t *element);
int zq6093(zy_tag_t element, int *kind, double *value, char text[201], double data[10], int *number,
           zy_tag_t *reference);
int zq6096(zy_tag_t element, int kind, double value, const char *text, const double data[10], int number);

/* --- Point-on-curve joints and couplers --------------------------------- */

/* A joint keeping a point of `link` on `curve`.  Its attachment code: 21
 * with a link and a curve of a link, 22 with a link and a curve of none (the
 * curve is added to the link), 23 without a link and a curve of a link.
 * 1 for a curve 0, 2 (logged) with neither link; nothing is made then.  No
 * initialisation test. */
int ZY_MECH_create_pt_curve_joint(zy_tag_t curve, zy_tag_t link, int unused, const double point[3], zy_tag_t *joint);
/* A gear (the second joint of subtype 3 or 4) or rack-and-pinion (5 or 6)
 * coupler of two joints of the current mechanism, its ratio from the
 * joints' origins and axes and the contact point, its orientation a matrix
 * of the nine values.  1 or 2: the first or second joint is coupled five
 * times already; 6 or 7: the first or second joint has another subtype
 * (first: 3 or 4) or mechanism.  No initialisation test. */
int ZY_MECH_create_gear_joint(zy_tag_t first, zy_tag_t second, const double contact[3], const double orientation[9],
                              zy_tag_t *joint);

/* --- Knowledge-language pipeline ----------------------------------------- */

/* This host has no knowledge-language server: the start exports record
 * their call and return ZY_LX_NO_SERVER (its text from
 * ZY_get_fail_message). */
#define ZY_LX_NO_SERVER 3270090
int ZY_LX_set_pipeline_parms(int first, int second);
int ZY_LX_start_pipeline(int p1, int p2, int p3, int *result);
int ZY_LX_start_pipeline_server(int p1, int p2, int slot, int p4, int *result);

ZY_END_C

#endif
