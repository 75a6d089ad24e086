/* The numbered drawing routines of the older interface: drawings and
 * member views named by C strings (at most ZY_COUNTED_NAME_MAX
 * characters), returning small statuses (0 success unless a routine says
 * otherwise; 21 no drawing of that name, 22 an invalid drawing name, 29 no
 * current drawing, 20 a view that is no member view of it, 36 a view is
 * expanded; a module code a routine does not translate is returned as
 * it is).  Legacy units: 1 English, 2 metric; size code 0: a custom size
 * (height, width). */
#ifndef ZY_DRAW_OLD_H
#define ZY_DRAW_OLD_H

#include "zy_types.h"

ZY_BEGIN_C

/* The buffer of zq6492: a drawing name of at most 31 bytes and its
 * terminator. */
#define ZY_DRAW_OLD_NAME_SIZE 32

int zq6476(int state);  /* display state; 1 on success */
int zq6477(void);       /* the display state, or a code */
int zq6478(const char *name, int units, int size_code, const double custom_size[2]);
int zq6479(const char *name, int *units, int *size_code, double size[2]);
int zq6480(const char *name, int units, int size_code, const double custom_size[2]);
/* Imports a model view onto the current drawing (status 2: a reference
 * view); 101 for a perspective view, 25 for a point off the sheet. */
int zq6481(const char *drawing_name, const char *view_name, const double ref_point[2], int view_status);
/* Deletes a member view; 4 for the work view. */
int zq6482(int unused, const char *view_name);
int zq6483(int unused, const char *view_name, double ref_point[2]);
int zq6484(const char *drawing_name, const char *view_name, const double ref_point[2]);
int zq6485(const char *view_name, double borders[4]);
/* x1, y1, x2, y2 on the drawing; 1 for a name of no view, 2 for a module
 * code outside its table. */
int zq6486(const char *view_name, const double rectangle[4]);
int zq6488(int unused, const char *view_name, int *status);
int zq6489(int unused, const char *view_name, int status);
/* The current drawing's name into a buffer of ZY_DRAW_OLD_NAME_SIZE. */
int zq6492(char name[ZY_DRAW_OLD_NAME_SIZE]);
int zq6494(const char *drawing_name); /* opens the drawing */
int zq6495(const char *drawing_name); /* deletes it; 24 while displayed */
int zq6496(const char *drawing_name, const char *new_name);
int zq6498(const char *drawing_name, int *num_views);

ZY_END_C

#endif /* ZY_DRAW_OLD_H */
