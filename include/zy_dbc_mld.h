/* The mould-design module's database command object.  A handle names the
 * host's object; it belongs to the host and must not be used after
 * ZY_DBC_MLD_delete.  Every operation checks the handle against the host's
 * live objects first: NULL, a freed or made-up address, or an object of
 * another class (a subclass too) gives 1 and nothing is read through it.
 * A command is kept by the object as text: it is never run as SQL, a shell
 * line or a script. */
#ifndef ZY_DBC_MLD_H
#define ZY_DBC_MLD_H

#include "zy_types.h"

ZY_BEGIN_C

typedef void *ZY_DBC_MLD_p_t;

/* Initialises the module on first use in the process. */
int ZY_DBC_MLD_create(ZY_DBC_MLD_p_t *handle);
/* The object the host hands to a user exit with parameter `param`; 1 (and
 * *handle NULL) when the parameter names none. */
int ZY_DBC_MLD_ask_dbc_mld(const void *param, ZY_DBC_MLD_p_t *handle);
/* A NULL or empty command gives 1. */
int ZY_DBC_MLD_exec_command(ZY_DBC_MLD_p_t handle, const char *command);
int ZY_DBC_MLD_ask_sheet(ZY_DBC_MLD_p_t handle, int *sheet);
int ZY_DBC_MLD_set_sheet(ZY_DBC_MLD_p_t handle, int sheet);
int ZY_DBC_MLD_set_interp_result(ZY_DBC_MLD_p_t handle, int result);
int ZY_DBC_MLD_delete(ZY_DBC_MLD_p_t handle);

ZY_END_C

#endif
