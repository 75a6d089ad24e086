/* Display services: the display switch and its regeneration, highlighting,
 * the drawing display, and the colour table of the displayed part. */
#ifndef ZY_DISP_H
#define ZY_DISP_H

#include "zy_obj.h"
#include "zy_types.h"

ZY_BEGIN_C

/* ---- Display switch, regeneration and highlighting ------------------------ */

/* 1 unless the display is suppressed (the host's suppression state 3). */
int ZY_DISP_ask_display(int *on);
/* 1 shows the display again, 0 suppresses it; any other value is 1105004.
 * An external program (run-time environment 1) changes nothing and gets 0. */
int ZY_DISP_set_display(int on);
/* Rebuilds what the active views show where it is out of date (nothing
 * while the display is suppressed). */
int ZY_DISP_make_display_up_to_date(void);
/* Repaints the screen.  No status, no initialisation check. */
void ZY_DISP_refresh(void);
/* Regenerates one view of the current layout (1105004 for a tag that is no
 * view or a view not shown; 1105012 without a part); its temporary
 * graphics go. */
int ZY_DISP_regenerate_view(zy_tag_t view);
/* Highlights (1) or unhighlights (any other value) an object; a feature
 * highlights with the faces it made.  The highlight is the display's: the
 * object, its part and the undo list do not change.  1105004 for a tag of
 * no live object. */
int ZY_DISP_set_highlight(zy_tag_t object, int highlight);

/* ---- Drawing display ---------------------------------------------------------- */

/* Colours 1 to 216; the system, preselection and background colours also
 * take -1.  The monochrome flag and the four colours are saved with the
 * displayed part; the width display is the session's. */
typedef struct ZY_DISP_drawing_display_s {
    bool drawing_monochrome;
    int drawing_system_color;
    int drawing_preselection_color;
    int drawing_foreground_color;
    int drawing_background_color;
    bool drawing_width_display;
} ZY_DISP_drawing_display_t, *ZY_DISP_drawing_display_p_t;

/* 1105004 for a null record. */
int ZY_DISP_ask_drawing_display(ZY_DISP_drawing_display_p_t settings);
/* 1105004 for a null record or a colour out of its range (nothing is
 * set).  Without a displayed part nothing is stored and the result is 0. */
int ZY_DISP_set_drawing_display(const ZY_DISP_drawing_display_t *settings);

/* ---- Colour table ---------------------------------------------------------- */

/* The colour (1 to 216) of the displayed part's palette closest to the
 * colour name (0 to 426) of the colour dictionary. */
int ZY_DISP_ask_closest_color_in_displayed_part(int color_name, int *color);

ZY_END_C

#endif
