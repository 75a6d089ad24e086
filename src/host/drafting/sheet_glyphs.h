// The strokes of the drafting text's symbols (docs/text_tokens.md) as the
// sheet walk draws them: each symbol token's glyph as polylines and arcs in
// its cell, so that every plot shows it whatever its fonts hold.
//
// A glyph's coordinates are in units of the character height h, from the
// cell's baseline start: x along the text (a cell is 5/7 wide), y up (1 the
// character height).
#pragma once
#include <vector>

struct SGL_part_s {
    bool arc = false;
    std::vector<double> points;  // a polyline: x, y pairs
    double center[2] = {0, 0};   // an arc: centre, radius, from start to end (radians, counter-clockwise)
    double radius = 0;
    double start = 0, end = 0;
};

// The glyph of a symbol token type (its cell-taking token: the closing
// token of a group, the token itself otherwise); empty for a type that has
// none (characters, codes without ink, the diameter sign, which is drawn as
// its character).
const std::vector<SGL_part_s>& SGL_glyph_of(int token_type);
