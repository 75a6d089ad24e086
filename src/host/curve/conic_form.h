// The host's legacy conic routines: the classification of a general
// second-degree equation, the 13-value conic array that the legacy conic
// creator and the conversions between the general and the standard form
// exchange, and the two angle helpers they use.
//
// All values are in the XY plane of the conic's matrix (its coordinates).
#pragma once

// The conic data of a classified equation (k0680), and of one candidate
// of the conversion to the standard form.  13 values; the last five are
// the host's own and not used here.
struct CONIC_host_data_s {
    double centre_x = 0;  // centre (a parabola: its vertex)
    double centre_y = 0;
    double k1 = 0;        // as in the standard form; k1 > 0 always
    double k2 = 0;
    double start = 0;     // end values, as the conic array has them
    double end = 0;
    double rotation = 0;  // of the conic's own X axis
    double centre_z = 0;
    double unused[5] = {0, 0, 0, 0, 0};
};

// The 13-value conic array.  Start and end values are the standard form's
// parameters: an ellipse's angle parameter, a parabola's Y in its own
// axes, a hyperbola's Y in its own axes (k2 tan t).  The end points are
// those the values give.
struct CONIC_array_s {
    double start = 0;
    double end = 0;
    double centre_z = 0;
    double start_x = 0;
    double start_y = 0;
    double end_x = 0;
    double end_y = 0;
    double centre_x = 0;
    double centre_y = 0;
    double k1 = 0;
    double k2 = 0;
    double sin_rotation = 0;
    double cos_rotation = 1;
};

// Classifies A x^2 + B xy + C y^2 + D x + E y + F = 0 (coefficients in that
// order): *type 2 ellipse, 3 parabola, 4 hyperbola, with its centre (a
// parabola's vertex), rotation and k1, k2 in `data` (the end values and
// the centre's Z are left as they were).  The conic's own axes are chosen
// so that k1 is positive: an ellipse's k1 lies along its X axis, a
// hyperbola's transverse axis is its X axis, a parabola opens along +X.
// *status is 0, or 1 when the equation describes no conic (no square
// terms, no real points, a single point, a pair of lines); then nothing is
// written.
void k0680(const double coefficients[6], int* status, int* type, CONIC_host_data_s* data);

// Fill the conic array from conic data whose start and end values are set:
//   k0671 ellipse: the values are polar angles of the end points about the
//         centre in the conic's axes, start <= end; they are taken into
//         [0, 2 pi) by whole turns, equal values make the whole ellipse, and
//         each becomes the ellipse's angle parameter of the same point (in
//         the same turn).
//   k0672 parabola, k0673 hyperbola: the values are Y in the conic's axes.
// The end points are the conic's points at the values.
void k0671(const CONIC_host_data_s& data, CONIC_array_s* out);
void k0672(const CONIC_host_data_s& data, CONIC_array_s* out);
void k0673(const CONIC_host_data_s& data, CONIC_array_s* out);

// The angle of the unit direction (cosine c, sine s), in [0, 2 pi).
double h053(double s, double c);
// True when a and b are equal to within the precision of the larger of
// them (four units in the last place of max(1, |a|, |b|)).
bool h805(double a, double b);
