/* Midsurface features of thin solid bodies.
 *
 * A solid body has at most one midsurface feature: it holds the face pairs
 * of the body (ZY_MODL_cre_def_facepair_feat and the others of zy_modl.h),
 * each a sheet halfway between two opposite faces.  The automatic fill
 * finds the pairs itself:
 *   - two planar faces whose outward normals are opposite, parallel
 *     planes with the body's material between them, lying over one another;
 *   - two coaxial cylindrical faces, the outer one facing away from the
 *     axis, the inner (a bore) facing it, overlapping along the axis;
 * whose distance (the thickness) is at most `value`.  Each face goes into
 * one pair at most; faces are taken largest first, each with its nearest
 * partners (several when they lie in one plane or on one cylinder: a top
 * face split by ribs pairs whole with the bottom).  Faces already in a
 * pair of the midsurface are not taken again.  Option 1 first multiplies
 * `value` by the part's model-to-kernel scale (1 in this host); other
 * options take it as it is.  ZY_MODL_auto_midsrf_feature is the fill with
 * option 0 and value 2.0.
 *
 * The create method is an integer stored with the feature for the caller
 * (0 after creation; no range check): by convention 0 made by the automatic
 * fill or by hand, 1 from face pairs defined by faces, 2 from selected faces
 * or sheets; the host does not read it.
 *
 * The face-pair report is a text file written whole (a file that cannot be
 * written gives the file layer's code, 1020010 for a folder that is not
 * there):
 *   MIDSURFACE FACE PAIR REPORT
 *   body: <persistent id of the body>
 *   face pairs: <n>
 *   pair <i>: side 1 <face names>; side 2 <face names>; thickness <t>; area <a>
 * with i from 1, face names the faces' persistent names separated by ", "
 * (a face no longer there is left out), t the least distance between the
 * first faces of the two sides (0 when a side has none) and a the area of
 * the pair's sheet, both with six decimals.
 *
 * A tag that is no midsurface feature gives 1105004 from every export but
 * ZY_MODL_create_midsrf_feature, which gives 1105004 for a null tag, a dead
 * one, or an object that is no solid body (sheets and occurrences included)
 * and 875288 for a body without kernel geometry.
 *
 * At the earliest interface level ZY_MODL_auto_midsrf_feature_w_opts, the
 * report and the two create-method exports are absent. */
#ifndef ZY_MODL_MIDSRF_H_INCLUDED
#define ZY_MODL_MIDSRF_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The midsurface feature of `body`: the one it has, or a new one without
 * face pairs. */
int ZY_MODL_create_midsrf_feature(zy_tag_t body, zy_tag_t *feature);
/* A new list of the objects that define the feature: its body, then its
 * face-pair features in the order added (the caller's, ZY_MODL_delete_list). */
int ZY_MODL_ask_midsrf_parms(zy_tag_t feature, zy_list_p_t *objects);
int ZY_MODL_auto_midsrf_feature(zy_tag_t feature);
int ZY_MODL_auto_midsrf_feature_w_opts(zy_tag_t feature, int option, double value);
/* Logs the feature for update and updates the model at once. */
int ZY_MODL_trim_midsrf_feature(zy_tag_t feature);
int ZY_MODL_dump_midsurf_facepair_report(const char *file_name, zy_tag_t feature);
int ZY_MODL_ask_midsrf_feature_create_method(zy_tag_t feature, int *method);
int ZY_MODL_set_midsrf_feature_create_method(zy_tag_t feature, int method);

#ifdef __cplusplus
}
#endif

#endif
