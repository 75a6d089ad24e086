/* Whether a part complies with the model-quality checks (the host's
 * stand-in for a VDA 4955 check).  The items are the checker's (general:
 * duplicate names, empty groups; curves: small curves; bodies: invalid
 * bodies, small edges, interfering bodies; display: blanked objects,
 * objects on invisible layers; part: no description); the full VDA 4955
 * catalogue is not here.
 *
 * object: any object of the part (or the part); config: the checker's
 * configuration file (NULL: every item with its defaults); result: the
 * result file (NULL or "": the configuration's, else "<part>.check.xml");
 * title: written into the result.  Both files are found only in the
 * checker directories (the host setting ZYHOST_CHECKER_DIRS; 3035043
 * otherwise).  0 when no enabled item finds an error, 3035045 when one
 * does (the result file names them), or the code of a failure.
 *
 * All levels. */
#ifndef ZY_MODL_VDAC_H_INCLUDED
#define ZY_MODL_VDAC_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

int ZY_MODL_ask_vda_4955_compliance(zy_tag_t object, const char *config, const char *result, const char *title);

#ifdef __cplusplus
}
#endif
#endif
