// The legacy conic routines: conics made, read and edited through 13 words
// of conic data, or through their general equation.  They work through the
// conic exports of zy_curve.cpp and its conversion to the standard form.
#include <cmath>
#include <cstring>

#include "host/curve/conic_form.h"
#include "host/curve/curve.h"
#include "host/rm/rm.h"
#include "host/update/update.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_curve_internal.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"

namespace {
constexpr double kLegacyConicTwoPi = 6.283185307179586;

// Conic data of finite words only: no NaN or infinity reaches a conic.
bool legacy_conic_finite(const double w[ZY_LEGACY_CONIC_WORDS]) {
    for (int i = 0; i < ZY_LEGACY_CONIC_WORDS; ++i)
        if (!std::isfinite(w[i])) return false;
    return true;
}

bool legacy_conic_is_conic(const zy_tag_t* tag) { return tag && RM_ask_entity_type(*tag) == ZY_conic_type; }

// The conic record of conic data whose hyperbola words 0 and 1 are b tan t.
ZY_CURVE_conic_t legacy_conic_record(int kind, const double w[ZY_LEGACY_CONIC_WORDS], zy_tag_t matrix) {
    ZY_CURVE_conic_t r;
    r.matrix_tag = matrix;
    r.conic_type = kind;
    r.rotation_angle = std::atan2(w[11], w[12]);
    r.start_param = kind == CURVE_conic_hyperbola ? std::atan(w[0] / w[10]) : w[0];
    r.end_param = kind == CURVE_conic_hyperbola ? std::atan(w[1] / w[10]) : w[1];
    r.center[0] = w[7];
    r.center[1] = w[8];
    r.center[2] = w[2];
    r.k1 = w[9];
    r.k2 = w[10];
    return r;
}

// Conic data of a conic record (hyperbola words 0 and 1 as b tan t).
void legacy_conic_words(const ZY_CURVE_conic_t& r, double w[ZY_LEGACY_CONIC_WORDS]) {
    double s[3], e[3];
    CONIC_ask_endpoints(zy__host_conic(r), s, e);
    const bool hyperbola = r.conic_type == CURVE_conic_hyperbola;
    w[0] = hyperbola ? r.k2 * std::tan(r.start_param) : r.start_param;
    w[1] = hyperbola ? r.k2 * std::tan(r.end_param) : r.end_param;
    w[2] = r.center[2];
    w[3] = s[0], w[4] = s[1], w[5] = e[0], w[6] = e[1];
    w[7] = r.center[0], w[8] = r.center[1];
    w[9] = r.k1, w[10] = r.k2;
    w[11] = std::sin(r.rotation_angle), w[12] = std::cos(r.rotation_angle);
}

// A hyperbola's angles t into the stored b tan t, in place.
void legacy_conic_angles_to_stored(double w[ZY_LEGACY_CONIC_WORDS]) {
    w[0] = w[10] * std::sin(w[0]) / std::cos(w[0]);
    w[1] = w[10] * std::sin(w[1]) / std::cos(w[1]);
}

zy_tag_t legacy_conic_wcs_matrix() {
    zy_tag_t wcs = NULL_TAG, matrix = NULL_TAG;
    if (ZY_CSYS_ask_wcs(&wcs) != 0) return NULL_TAG;
    if (ZY_CSYS_ask_matrix_of_object(wcs, &matrix) != 0) return NULL_TAG;
    return matrix;
}

// The conversion of a general equation; the status, and on 0 or 1 the
// kind and the conic data.
int legacy_conic_convert(const double* const k[6], const double* first, const double* second, double depth,
                         int* kind, double w[ZY_LEGACY_CONIC_WORDS]) {
    double coefficients[6];
    for (int i = 0; i < 6; ++i) coefficients[i] = *k[i];
    const double gs[3] = {first[0], first[1], depth}, ge[3] = {second[0], second[1], depth};
    CONIC_array_s a;
    int type = 0;
    const int status = zy__conic_to_standard_form(coefficients, gs, ge, depth, &type, &a);
    if (status < 0) return status;
    static_assert(sizeof(CONIC_array_s) == ZY_LEGACY_CONIC_WORDS * sizeof(double), "13 words");
    std::memcpy(w, &a, sizeof a);
    *kind = type;
    return status;
}

bool legacy_conic_all(const double* const k[6]) {
    for (int i = 0; i < 6; ++i)
        if (!k[i]) return false;
    return true;
}

// The edit of zy5072x and zy5074x; the conic export regenerates it, tells
// the sketcher and logs it for the next update.
void legacy_conic_edit(zy_tag_t conic, int kind, const double w[ZY_LEGACY_CONIC_WORDS], zy_tag_t matrix) {
    ZY_CURVE_conic_t r = legacy_conic_record(kind, w, matrix);
    ZY_CURVE_edit_conic_data(conic, &r);
}
}  // namespace

ZY_API(cpe) void zy5070(const double* a, const double* b, const double* c, const double* d, const double* e,
                        const double* f, const double first[2], const double second[2], const double* depth,
                        zy_tag_t* conic) {
    ZY_LEGACY_VOID(zy5070, traced, no_init_test, no_handler, not_retiring) {
        if (!conic) return;
        *conic = NULL_TAG;
        const double* const k[6] = {a, b, c, d, e, f};
        if (!legacy_conic_all(k) || !first || !second || !depth) return;
        int kind = 0;
        double w[ZY_LEGACY_CONIC_WORDS];
        if (legacy_conic_convert(k, first, second, *depth, &kind, w) < 0) return;
        ZY_CURVE_conic_t r = legacy_conic_record(kind, w, legacy_conic_wcs_matrix());
        zy_tag_t made = NULL_TAG;
        if (ZY_CURVE_create_conic(&r, &made) == 0) *conic = made;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5071(const zy_tag_t* conic, double data[ZY_LEGACY_CONIC_WORDS]) {
    ZY_LEGACY_VOID(zy5071, traced, no_init_test, no_handler, not_retiring) {
        if (!legacy_conic_is_conic(conic) || !data) return;
        ZY_CURVE_conic_t r;
        if (ZY_CURVE_ask_conic_data(*conic, &r) != 0) return;
        legacy_conic_words(r, data);
        if (r.conic_type == CURVE_conic_hyperbola) {
            data[0] = std::atan(data[0] / data[10]) + kLegacyConicTwoPi;
            data[1] = std::atan(data[1] / data[10]) + kLegacyConicTwoPi;
        }
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5072x(const zy_tag_t* conic, double data[ZY_LEGACY_CONIC_WORDS]) {
    ZY_LEGACY_VOID(zy5072x, traced, no_init_test, no_handler, not_retiring) {
        if (!legacy_conic_is_conic(conic) || !data || !legacy_conic_finite(data)) return;
        ZY_CURVE_conic_t now;
        if (ZY_CURVE_ask_conic_data(*conic, &now) != 0) return;
        if (now.conic_type == CURVE_conic_hyperbola) legacy_conic_angles_to_stored(data);
        legacy_conic_edit(*conic, now.conic_type, data, now.matrix_tag);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5072(const zy_tag_t* conic, double data[ZY_LEGACY_CONIC_WORDS]) {
    ZY_LEGACY_VOID(zy5072, traced, no_init_test, no_handler, not_retiring) {
        zy5072x(conic, data);
        UPDATE_do_update_no_message();
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5073(const zy_tag_t* conic, double* a, double* b, double* c, double* d, double* e, double* f,
                        double first[2], double second[2], double* depth) {
    ZY_LEGACY_VOID(zy5073, traced, no_init_test, no_handler, not_retiring) {
        double* const out[6] = {a, b, c, d, e, f};
        for (double* p : out)
            if (!p) return;
        if (!first || !second || !depth) return;
        for (double* p : out) *p = 0;
        first[0] = first[1] = second[0] = second[1] = *depth = 0;
        if (!legacy_conic_is_conic(conic)) return;
        ZY_CURVE_conic_t r;
        if (ZY_CURVE_ask_conic_data(*conic, &r) != 0) return;
        double w[ZY_LEGACY_CONIC_WORDS];
        legacy_conic_words(r, w);
        const double h = w[7], k = w[8], sa = w[9], sb = w[10], cc = w[11], ss = w[12];
        double P = 0, Q = 0, R = 0, U = 0, G = 0, T = 0;
        switch (r.conic_type) {
            case CURVE_conic_ellipse: P = sa * sa, Q = sb * sb, R = sb * sb - sa * sa, T = -sa * sb * sb; break;
            case CURVE_conic_hyperbola: P = -sa * sa, Q = sb * sb, R = sb * sb + sa * sa, T = -sa * sb * sb; break;
            case CURVE_conic_parabola: P = 1, Q = 0, R = -1, U = -sa * ss, G = -sa * cc, T = k * cc + h * ss; break;
            default: return;
        }
        const double A = cc * cc * P + ss * ss * Q, B = 2 * R * cc * ss, C = ss * ss * P + cc * cc * Q;
        *a = A;
        *b = B;
        *c = C;
        *d = U - 2 * A * h - B * k;
        *e = G - 2 * C * k - B * h;
        *f = A * h * h + B * h * k + C * k * k + T * sa;
        first[0] = w[3], first[1] = w[4];
        second[0] = w[5], second[1] = w[6];
        *depth = w[2];
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5074x(const zy_tag_t* conic, const double* a, const double* b, const double* c, const double* d,
                         const double* e, const double* f, const double first[3], const double second[3],
                         const double* depth) {
    ZY_LEGACY_VOID(zy5074x, traced, no_init_test, no_handler, not_retiring) {
        const double* const k[6] = {a, b, c, d, e, f};
        if (!legacy_conic_is_conic(conic) || !legacy_conic_all(k) || !first || !second || !depth) return;
        int kind = 0;
        double w[ZY_LEGACY_CONIC_WORDS];
        if (legacy_conic_convert(k, first, second, *depth, &kind, w) < 0) return;
        legacy_conic_edit(*conic, kind, w, legacy_conic_wcs_matrix());
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5074(const zy_tag_t* conic, const double* a, const double* b, const double* c, const double* d,
                        const double* e, const double* f, const double first[3], const double second[3],
                        const double* depth) {
    ZY_LEGACY_VOID(zy5074, traced, no_init_test, no_handler, not_retiring) {
        zy5074x(conic, a, b, c, d, e, f, first, second, depth);
        UPDATE_do_update_no_message();
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5075(const int* kind, const double data[ZY_LEGACY_CONIC_WORDS], const zy_tag_t* matrix,
                        zy_tag_t* conic) {
    ZY_LEGACY_VOID(zy5075, traced, no_init_test, no_handler, not_retiring) {
        if (!conic) return;
        *conic = NULL_TAG;
        if (!kind || !data || !matrix || !legacy_conic_finite(data)) return;
        double w[ZY_LEGACY_CONIC_WORDS];
        std::memcpy(w, data, sizeof w);
        if (*kind == CURVE_conic_hyperbola) legacy_conic_angles_to_stored(w);
        ZY_CURVE_conic_t r = legacy_conic_record(*kind, w, *matrix);
        zy_tag_t made = NULL_TAG;
        if (ZY_CURVE_create_conic(&r, &made) == 0) *conic = made;
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy0233(const double* a, const double* b, const double* c, const double* d, const double* e,
                        const double* f, const double first[3], const double second[3], double matrix_values[9],
                        const double* depth, int* kind, double data[ZY_LEGACY_CONIC_WORDS], int* status) {
    ZY_LEGACY_VOID(zy0233, untraced, no_init_test, no_handler, not_retiring) {
        const double* const k[6] = {a, b, c, d, e, f};
        if (!status) return;
        *status = -1;
        if (!legacy_conic_all(k) || !first || !second || !matrix_values || !depth || !kind || !data) return;
        *status = legacy_conic_convert(k, first, second, *depth, kind, data);
    } ZY_LEGACY_END;
}
