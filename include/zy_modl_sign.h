/* The boolean sign of a new solid feature. */
#ifndef ZY_MODL_SIGN_H_INCLUDED
#define ZY_MODL_SIGN_H_INCLUDED

typedef enum ZY_FEATURE_SIGNS {
    ZY_SIGN_NONE = 0,      /* a body of its own; no target */
    ZY_SIGN_UNITE = 1,     /* united with the target body */
    ZY_SIGN_SUBTRACT = 2,  /* subtracted from the target body */
    ZY_SIGN_INTERSECT = 3  /* intersected with the target body */
} ZY_FEATURE_SIGNS;

#endif
