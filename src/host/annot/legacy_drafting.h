// The host's services of the older drafting routines: the value reads of
// an annotation (es1301 to es1309), its redisplay (mb526), its text lines
// by segment (du133, du134), its text replaced from packed text
// (ANN_TEXT_edit_text_zy), its text box corners, and its associations as
// the older walk reads them.  docs/host/annot.md ("Legacy drafting
// routines") tells the slots each read takes.
#pragma once
#include <cstdint>

#include "host/annot/annot.h"
#include "host/text/text.h"

// The values of an annotation's parameters (a slot it lacks reads 0):
// es1301, es1302, es1309 the integers 0, 1 and 2; es1303 to es1308 the
// reals 0 to 5.  Raise ANN_ERR_not_an_annotation for another object.
void es1301(const tag_t* annotation, int* value);
void es1302(const tag_t* annotation, int* value);
void es1303(const tag_t* annotation, double* value);
void es1304(const tag_t* annotation, double* value);
void es1305(const tag_t* annotation, double* value);
void es1306(const tag_t* annotation, double* value);
void es1307(const tag_t* annotation, double* value);
void es1308(const tag_t* annotation, double* value);
void es1309(const tag_t* annotation, int* value);

// Redisplays a drafting object (the mode and scale are the display's own:
// it takes 0 and 1.0).
void mb526(const tag_t* object, const int* mode, const double* scale);

// The text-description record of the segment reads: word 0 the
// annotation's tag, word 3 the text line (from 1) that du134 reads, word 8
// not read.  du133 gives line 1 and du134 the line of word 3 as a new host
// text followed by its end mark ('\n'), and the line's host text type
// (text_layout.h: ANN_TEXT_dimension, ANN_TEXT_general, ANN_TEXT_appended
// + n).  Raise ANN_ERR_not_an_annotation for a record that names no
// annotation and ANN_ERR_bad_parameter for a line it does not have.
void du133(const int* record, const int* line, int* value, TEXT_s** text, const int* reserved);
void du134(const int* record, const int* line, int* value, TEXT_s** text, const int* reserved);

// Replaces an annotation's text by the lines of a packed text (a count
// word, then its records; at most 35 words a line of the layer read).  Selector 1 replaces
// every line; 2 the appended lines of a dimension (its main text kept);
// any other replaces from line `selector` on.  A dimension's first line
// replaced becomes its own main text (no longer the measured value).  The
// annotation is noted for undo and logged for the annotation stage.
// Status 0; 1 for a tag that is no annotation, no lines, or a selector
// below 1 or past the text's end.
void ANN_TEXT_edit_text_zy(tag_t annotation, int selector, const int32_t* packed, int* status);

// The corners of an annotation's text box in its plane: lower left and
// upper right (text_layout.h, TEXT_LAYOUT_ask_box).
void ANN_ask_box_corners(tag_t annotation, double corner1[2], double corner2[2]);

// 1 while the annotation follows its objects, 0 once retained.
int ANN_ask_assoc_mode(tag_t annotation);
// The associations of an annotation, and association i (from 1) with its
// objects resolved.
int ANN_ASSOC_ask_num_all_assoc(tag_t annotation);
void ANN_ASSOC_ask_any_assoc_data(tag_t annotation, int i, ANN_ASSOC_object_s* out);
