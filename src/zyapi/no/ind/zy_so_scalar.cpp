// Smart scalars: the creators, the value and the expression.
#include "zy_so_internal.h"

using SoKind = TRX::SO_parms;

namespace {
SO_spec so_with_dim(SO_spec s, int dim) {
    s.dim = dim;
    return s;
}
SO_spec so_double_spec(int update, double value, int dim) {
    SO_spec s;
    s.update = update;
    s.kind = SoKind::scalar_double;
    s.value = value;
    s.dim = dim;
    return s;
}
}  // namespace

ZY_API(cpe) int ZY_SO_create_scalar_double(zy_tag_t part, ZY_SO_update_option_t update, double value,
                                           zy_tag_t* scalar) {
    ZY_CLAIM("ZY_SO_create_scalar_double");
    return ZY_SO_CREATOR("ZY_SO_create_scalar_double", part, scalar, ({1, part}, {4, scalar}),
                         [&] { return so_double_spec(update, value, 0); });
}

ZY_API(cpe) int ZY_SO_create_scalar_double_dim(zy_tag_t part, ZY_SO_update_option_t update, double value,
                                               ZY_SO_scalar_dim_option_t dim, zy_tag_t* scalar) {
    ZY_CLAIM("ZY_SO_create_scalar_double_dim");
    return ZY_SO_CREATOR("ZY_SO_create_scalar_double_dim", part, scalar, ({1, part}, {5, scalar}),
                         [&] { return so_double_spec(update, value, dim); });
}

ZY_API(cpe) int ZY_SO_create_scalar_exp(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t exp,
                                        zy_tag_t* scalar) {
    ZY_CLAIM("ZY_SO_create_scalar_exp");
    return ZY_SO_CREATOR("ZY_SO_create_scalar_exp", part, scalar, ({1, part}, {3, exp}, {4, scalar}),
                         [&] { return zy_so::spec(update, SoKind::scalar_exp, {exp}); });
}

ZY_API(cpe) int ZY_SO_create_scalar_exp_dim(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t exp,
                                            ZY_SO_scalar_dim_option_t dim, zy_tag_t* scalar) {
    ZY_CLAIM("ZY_SO_create_scalar_exp_dim");
    return ZY_SO_CREATOR("ZY_SO_create_scalar_exp_dim", part, scalar, ({1, part}, {3, exp}, {5, scalar}),
                         [&] { return so_with_dim(zy_so::spec(update, SoKind::scalar_exp, {exp}), dim); });
}

ZY_API(cpe) int ZY_SO_create_scalar_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t scalar,
                                            zy_tag_t xform, zy_tag_t* out) {
    ZY_CLAIM("ZY_SO_create_scalar_extract");
    return ZY_SO_CREATOR("ZY_SO_create_scalar_extract", part, out, ({1, part}, {3, scalar}, {5, out}), [&] {
        return zy_so::extract_spec(update, SoKind::scalar_extract, scalar, xform);
    });
}

ZY_API(cpe) int ZY_SO_create_scalar_extract_dim(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t scalar,
                                                zy_tag_t xform, ZY_SO_scalar_dim_option_t dim, zy_tag_t* out) {
    ZY_CLAIM("ZY_SO_create_scalar_extract_dim");
    return ZY_SO_CREATOR("ZY_SO_create_scalar_extract_dim", part, out, ({1, part}, {3, scalar}, {6, out}), [&] {
        return so_with_dim(zy_so::extract_spec(update, SoKind::scalar_extract, scalar, xform), dim);
    });
}

ZY_API(cpe) int ZY_SO_create_scalar_dist_2_pnts(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t points[2],
                                                zy_tag_t* scalar) {
    ZY_CLAIM("ZY_SO_create_scalar_dist_2_pnts");
    return ZY_SO_CREATOR("ZY_SO_create_scalar_dist_2_pnts", part, scalar,
                         ({1, part}, {3, zy_so::all_there(points, 2)}, {4, scalar}),
                         [&] { return zy_so::spec(update, SoKind::scalar_dist_2_points, {points[0], points[1]}); });
}

ZY_API(cpe) int ZY_SO_create_scalar_length_crv(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve,
                                               zy_tag_t* scalar) {
    ZY_CLAIM("ZY_SO_create_scalar_length_crv");
    return ZY_SO_CREATOR("ZY_SO_create_scalar_length_crv", part, scalar, ({1, part}, {3, curve}, {4, scalar}),
                         [&] { return zy_so::spec(update, SoKind::scalar_length_curve, {curve}); });
}

ZY_API(cpe) int ZY_SO_set_double_of_scalar(zy_tag_t scalar, double value) {
    ZY_CLAIM("ZY_SO_set_double_of_scalar");
    return ZY_SO_WITH_OBJECT("ZY_SO_set_double_of_scalar", scalar, true, [&] {
        SCALAR_set_double(scalar, value);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_ask_double_of_scalar(zy_tag_t scalar, double* value) {
    ZY_CLAIM("ZY_SO_ask_double_of_scalar");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_double_of_scalar", scalar, value != nullptr, [&] {
        const auto* s = OM_cast<TRX::SO_parms>(TAG_ask_pointer_of_tag(scalar));
        if (!s || s->EntityType() != SO_scalar_type) return SO_ERR_wrong_class;
        *value = SO_ask_value(scalar).number;
        return 0;
    });
}

// A scalar without an expression is refused as the object argument (1105004).
ZY_API(cpe) int ZY_SO_ask_exp_of_scalar(zy_tag_t scalar, zy_tag_t* exp) {
    ZY_CLAIM("ZY_SO_ask_exp_of_scalar");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_exp_of_scalar", scalar, exp != nullptr, [&] {
        try {
            *exp = SCALAR_ask_exp(scalar);
        } catch (const TRX::Error::Exception& e) {
            if (e.askCode() != SO_ERR_not_expression) throw;
            return zy::arg_code(1);
        }
        return 0;
    });
}
