// The colour table (palette) of a part and the colour names.
//
// Each part has a palette of numbered colours, kept in its part object's
// extra "palette" (saved and undone with the part).  A part without one
// has the default: colour 0 the background, 1 to 216 the 6 x 6 x 6 colour
// cube (colour n = 1 + 36 r + 6 g + b, each level a fifth of full
// intensity), count 217.  The session's colour table is the displayed
// part's.
//
// Colour models: COLOR_model_rgb (red, green, blue, 0 to 1),
// COLOR_model_hsv (hue 0 to 360, saturation, value) and COLOR_model_hls
// (hue 0 to 360, lightness, saturation).
//
// The colour names 0 to 426 are the host's colour dictionary: 0 to 215 the
// cube's colours in palette order, 216 to 426 a grey ramp from black to
// white; each has a text (the cube's corners by their names, "Black",
// "Blue", ...; other cube colours "Cube RGB" with the three levels 0 to 5;
// greys "Grey NNN" with their intensity in thousandths).  A colour's label
// is the name it was given, else the text of the colour name closest to it.
//
// Closest colour: the colour of 1 to count - 1 (the background is never
// an answer) nearest in RGB, the lowest number on a tie.
#pragma once
#include <string>

#include "host/om/om.h"

constexpr int COLOR_model_rgb = 0;
constexpr int COLOR_model_hsv = 1;
constexpr int COLOR_model_hls = 2;
constexpr int COLOR_max_name = 426;
constexpr int COLOR_default_count = 217;
constexpr int COLOR_max_label = 32;

// Conversion of components between the models (RGB in between).
void COLOR_to_rgb(int model, const double in[3], double rgb[3]);
void COLOR_from_rgb(int model, const double rgb[3], double out[3]);
// The RGB and the text of a colour name (0 to 426).
void COLOR_ask_name_rgb(int color_name, double rgb[3]);
std::string COLOR_ask_name_text(int color_name);

// The displayed part's table (the default one without a displayed part).
int UICO_ask_color_count();
// Components in the model and the colour's name (allocated, SM_free).
// Raise ERROR_bad_argument_code for a number outside the table.
void UICO_ask_color(int color, int model, char** name, double components[3]);
// Sets a colour of the displayed part's table (components in the model,
// the name at most COLOR_max_label characters, null keeps it).
void UICO_set_color(int color, int model, const char* name, const double components[3]);
int UICO_ask_closest_color(int model, const double components[3], int method);
// The label of a colour of the displayed part's table (allocated, SM_free);
// `mode` 1 is the only one.
char* COLOR_ask_color_label(int color, int mode);
// The colour of a part's table closest to a colour name; raises for a tag
// that is no loaded part.
int COLOR_ask_closest_color_in_part(tag_t part, int color_name);
