/* Ordinate dimensioning: an ordinate origin (a dimension of subtype 18,
 * the zero point), ordinate margins (type 29, the lines along which the
 * texts of one direction line up) and ordinate dimensions (subtype 13
 * horizontal: the distance of an object's point from the origin along the
 * view's X; 14 vertical: along Y), each drawn as an extension line from
 * the point to its margin, with a dogleg when asked, its text on the
 * margin.  An origin follows its object, a margin made at a distance from
 * an object follows that object, a dimension follows its object, margin
 * and origin: the update measures them again.
 *
 * Two generations.  The newer functions take the object as a tag with its
 * association type (1 an end point, modifier 1 first or 2 last; 2 an
 * arc's centre; 3 a point along an arc, modifier 0 to 100 %) and set no
 * undo mark; the older ones take a ZY_DRF_object_s (type 4, an
 * intersection, becomes a drafting point at the intersection) and a
 * ZY_DRF_dim_text_s and run under an unnamed undo mark, rolled back when
 * the host fails.  All check that the interface is initialised (1105000).
 *
 * The host's statuses become these codes (0 made; the out-parameter gets
 * the tag the host returned, whatever its status):
 *
 *   origin                              code     margin                              code
 *   the layer could not make it         732901   the layer could not make it         732901
 *   object gone, other part, no point   732002   setting not 1 or 2                  732003
 *   no point where the record says      732010   object gone or of another part      732002
 *   association type not 1 to 3         732004   the reference is no origin          732012
 *   name with control characters        732005   a point NULL or not finite          732008
 *   arc centre or point of no arc       732006   the points give no length           732010
 *   setting 1 (quadrant) not 1 to 4     732013   distance below 0 or not finite      732016
 *   setting 2 (form) not 1 to 4         732014   the margin passes the origin        732017
 *   setting 3 (display) not 0 or 1      732015   the origin's view is not shown      732018
 *   bad modifier                        732024
 *
 *   dimension                                                          code
 *   the layer could not make it                                        732901
 *   the reference is no margin                                         732009
 *   the margin's origin, or what it stands on, is gone                 732011
 *   setting not 1 (horizontal) or 2 (vertical)                         732003
 *   object gone, of another part, or without a point                   732002
 *   the object's point lies on the margin                              732010
 *   association type not 1 to 3                                        732004
 *   the margin lines up texts of the other kind                        732005
 *   arc centre or arc point of what is no arc                          732006
 *   a line count below 0 or above 255                                  732019
 *   bad modifier                                                       732024
 *   dogleg option not 0 or 1                                           732025
 *   dogleg values or position not finite, the dogleg's start below 0   732028
 *
 * Any other status is 732900 when a tag came back, else 732001. */
#ifndef ZY_DRF_ORDINATE_H
#define ZY_DRF_ORDINATE_H

#include "zy_drf.h"
#include "zy_types.h"

ZY_BEGIN_C

/* The size of the caller's buffer for a name the host changed: at most 30
 * bytes and a terminator are written back. */
#define ZY_DRF_ORIGIN_NAME_SIZE 31

/* An origin on the point the object designates.  origin_setting_1: the
 * quadrant the dimensioned objects lie in (1 to 4); _2: the form (1 to 4;
 * 4 shows the origin by its name); _3: 0 no symbol, 1 the origin's symbol.
 * `name` (NULL: none) is the host's form of it, upper-cased, at most 30
 * bytes, "ORIGIN" when empty, made unique among the part's origins by "_2",
 * "_3", ...; when that differs from what was given it is written back into
 * `name`, which must then hold ZY_DRF_ORIGIN_NAME_SIZE bytes. */
int ZY_DRF_create_ordinate_origin(zy_tag_t object, int assoc_type, int assoc_modifier, int origin_setting_1,
                                  int origin_setting_2, int origin_setting_3, char *name, zy_tag_t *origin);
/* A margin of the origin `reference`: margin_setting 1 horizontal (for the
 * horizontal ordinate dimensions), 2 vertical.  It runs from point1's
 * coordinate along it to point2's; without an object (NULL_TAG) it passes
 * through point1, with one it stands `distance` from the object's point on
 * point1's side and follows it. */
int ZY_DRF_create_ordinate_margin(int margin_setting, zy_tag_t reference, zy_tag_t object, double *point1,
                                  double *point2, double distance, zy_tag_t *margin);
/* An ordinate dimension on the margin `reference`: dimension_setting 1
 * horizontal, 2 vertical (the margin's own).  option 1: a dogleg, value1
 * the distance from the margin where it jogs, value2 the jog along it; 0
 * none (the values are kept as 0).  main_text NULL or empty: the value.
 * position (NULL: at the extension line) the text's place along the
 * margin. */
int ZY_DRF_create_ordinate_dim(zy_tag_t reference, int dimension_setting, zy_tag_t object, int assoc_type,
                               int assoc_modifier, double value1, double value2, char *main_text,
                               int num_appended_lines, char appended_lines[][133], int option, double *position,
                               zy_tag_t *dimension);

/* The older forms.  A NULL record: 1175002. */
int ZY_DRF_create_ordorigin(ZY_DRF_object_s *object, int origin_setting_1, int origin_setting_2,
                            int origin_setting_3, char *name, zy_tag_t *origin);
int ZY_DRF_create_ordmargin(int margin_setting, zy_tag_t reference, ZY_DRF_object_s *object, double *point1,
                            double *point2, double distance, zy_tag_t *margin);
int ZY_DRF_create_orddimension(zy_tag_t reference, int dimension_setting, ZY_DRF_object_s *object, double value1,
                               double value2, ZY_DRF_dim_text_s *text, int option, double *position,
                               zy_tag_t *dimension);

ZY_END_C

#endif
