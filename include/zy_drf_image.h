/* Drafting: drawing images.
 *
 * A picture file (PNG or JPEG) placed on a drawing is stored once in the
 * part under its image name (the file name after its last '/') and shown
 * by image objects (type 177) on drawing sheets.  A file is read only when
 * it is a regular file (links followed) of at most 64 MiB, and the whole
 * picture is decoded before it is stored: at most 50,000,000 pixels, no
 * side above 65,535.  A new image shows the picture at its pixel size, one
 * drawing unit a pixel, at the given origin, with the work part's lettering
 * alignment as its alignment position and the aspect-ratio lock on.  The
 * alignment position is the point of the picture the origin fixes: 1 to 9,
 * rows top, middle, bottom, each left, centre, right.
 *
 * Creating and editing run as one step each: a failure leaves the part as
 * it was.  Everything set is stored with the part, undone by undo and kept
 * across save and open.
 *
 * Codes: 1105000 not initialised; arguments by their position (1105004
 * and on); 1105004 a tag that is not an image object, a stored picture
 * name the part lacks; 1105005 a drawing argument that is no drawing (or
 * NULL_TAG without a current drawing), a width or height not above the
 * length tolerance, an angle that is not a multiple of 90 degrees, an
 * alignment position outside 1 to 9; 1105006 an origin coordinate of
 * 1e19 or more in size, or not a number.  Reading a file: 1020001 no such
 * file, 1020011 not a regular file (a directory, a device, a pipe),
 * 1166001 neither PNG nor JPEG, 1166002 truncated or damaged, 1166003 a
 * file above 64 MiB, 1166004 too many pixels, 1166005 a different picture
 * of that name stored in the part already, 1166006 a file name without a
 * picture name. */
#ifndef ZY_DRF_IMAGE_H
#define ZY_DRF_IMAGE_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_DRF_image_data_s {
    /* The stored picture's name: set by ZY_DRF_ask_image_data to a new
     * string the caller releases with ZY_DRF_free_image_data; not read by
     * the creators.  NULL at init. */
    char *image_name;
    zy_tag_t drawing;       /* the sheet the image lies on; NULL_TAG at init */
    bool lock_aspect_ratio; /* true at init */
    double width;           /* on the drawing; 0 at init */
    double height;          /* on the drawing; 0 at init */
    int align_position;     /* 1 to 9; the work part's lettering alignment at init */
    double origin[3];       /* (0, 0, 0) at init */
    double x_direction[3];  /* before the image's own rotation; (1, 0, 0) at init */
    double y_direction[3];  /* before the image's own rotation; (0, 1, 0) at init */
} ZY_DRF_image_data_s;

/* Fills every field with its initial value. */
int ZY_DRF_init_image_data(ZY_DRF_image_data_s *data);
/* Releases data->image_name (the field keeps its value). */
int ZY_DRF_free_image_data(ZY_DRF_image_data_s *data);
/* Fills `data` (its image_name a new string: ZY_DRF_free_image_data). */
int ZY_DRF_ask_image_data(zy_tag_t image, ZY_DRF_image_data_s *data);

/* Stores the picture of a file (see above) and places it on `drawing`
 * (NULL_TAG: the current drawing) at `origin`. */
int ZY_DRF_create_image_from_file(char *file_name, zy_tag_t drawing, double origin[3], zy_tag_t *image);
/* Places a picture the part stores already, by its name. */
int ZY_DRF_create_image(char *image_name, zy_tag_t drawing, double origin[3], zy_tag_t *image);

/* With the lock on, width and height keep their ratio. */
int ZY_DRF_set_image_width(zy_tag_t image, double width);
int ZY_DRF_set_image_height(zy_tag_t image, double height);
/* Turns the image by a multiple of 90 degrees, counter-clockwise as its
 * sheet shows it. */
int ZY_DRF_rotate_image(zy_tag_t image, double angle);
int ZY_DRF_flip_image_about_width(zy_tag_t image);
int ZY_DRF_flip_image_about_height(zy_tag_t image);
int ZY_DRF_set_image_align_position(zy_tag_t image, int align_position);
int ZY_DRF_set_image_aspect_ratio_lock(zy_tag_t image, bool lock);

/* Whether drawing images are plotted (for the whole process; true at the
 * start).  Not at the earliest level. */
int ZY_DRF_ask_plot_drawing_images(bool *plot);
int ZY_DRF_set_plot_drawing_images(bool plot);

ZY_END_C

#endif
