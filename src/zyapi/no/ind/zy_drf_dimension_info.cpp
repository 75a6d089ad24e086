// Dimension inquiry and appended text: what a dimension consists of (text
// blocks, lines, arcs, arrows), its texts, its appended text by location,
// a folded radius's data and the cylindrical dimension's double form.
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot_data.h"
#include "host/annot/annot_dimension.h"
#include "host/annot/ordinate_dimension.h"
#include "host/error/error.h"
#include "host/rm/rm.h"
#include "host/text/text.h"
#include "host/tol/tol.h"
#include "host/update/update.h"
#include "zy_drf_info.h"
#include "zy_drf_internal.h"
#include "zy_drf_prefs.h"
#include "zy_frame.h"
#include "zy_obj.h"
#include "zy_text.h"

namespace {

constexpr int kDimBadParameter = 1175001;
constexpr int kDimNullTag = 1175005;
constexpr int kDimNotDrawing = 1175008;
constexpr int kDimRefusesText = 1175009;
constexpr int kDimNullObject = 1175063;
constexpr int kDimNotDimension = 1175071;
constexpr int kDimNotFoldedRadius = 1175073;
constexpr int kDimNotOrdinateOrigin = 1175074;
constexpr int kDimNotCylindrical = 1175081;
constexpr int kDimNotChamfer = 1175176;
constexpr int kDimChamferText = ZY_DRF_PREF_TEXT_SIZE - 1;
constexpr int kDimLocations = DIM_appended_positions;
constexpr int kDimMaxLines = ANN_max_texts;

// Location l (0 to 3) is host position kDimPositionOf[l] (1 to 4).
constexpr int kDimPositionOf[kDimLocations] = {3, 4, 1, 2};

[[noreturn]] void dim_raise(int code, const char* message) {
    ERROR_raise("zy_drf_dimension_info", __LINE__, code, "%s", message);
}

// The entity type of a live object (a null tag raises `null_code`).
int dim_type(tag_t object, int null_code, int* subtype) {
    if (object == 0) dim_raise(null_code, "Input object tag is a null tag.");
    int type = 0;
    RM_ask_entity_type_and_subtype(object, &type, subtype);
    return type;
}

bool dim_has_arcs(int subtype) {
    return (subtype >= DIM_subtype_angular_minor && subtype <= DIM_subtype_concentric) ||
           subtype == DIM_subtype_folded_radius;
}

// A new array of new locale strings of the lines (the caller's).
char** dim_locale_lines(const std::vector<std::string>& lines) {
    char** out = static_cast<char**>(SM_alloc(lines.size() * sizeof(char*)));
    std::memset(out, 0, lines.size() * sizeof(char*));
    try {
        for (size_t i = 0; i < lines.size(); ++i) {
            TEXT_s* t = TEXT_create_string(lines[i].c_str());
            try {
                out[i] = TEXT_to_locale_sized(t, -1);
            } catch (...) {
                TEXT_free(t);
                throw;
            }
            TEXT_free(t);
        }
    } catch (...) {
        for (size_t i = 0; i < lines.size(); ++i) SM_free(out[i]);
        SM_free(out);
        throw;
    }
    return out;
}

// The lines of one group as host texts (UTF-8), or the conversion's code.
int dim_convert_lines(const ZY_DRF_appended_text_s& group, std::vector<std::string>* out) {
    for (int i = 0; i < group.num_lines; ++i) {
        TEXT_s* t = nullptr;
        int rc = ZY_TEXT_convert_to_textpt(&t, group.lines[i]);
        if (rc != 0) return rc;
        out->push_back(TEXT_ask_utf8(t));
        TEXT_free(t);
    }
    return 0;
}

void dim_free_groups(int n, ZY_DRF_appended_text_s* groups) {
    for (int i = 0; i < n; ++i) {
        for (int k = 0; groups[i].lines && k < groups[i].num_lines; ++k) SM_free(groups[i].lines[k]);
        SM_free(groups[i].lines);
        groups[i].lines = nullptr;
        groups[i].num_lines = 0;
    }
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_dim_info(zy_tag_t dimension, int* subtype, double origin[3],
                                                    ZY_DRF_dim_info_s** info) {
    ZY_TRACE("ZY_DRF_ask_dim_info");
    ZY_CHECK_ARG(subtype != nullptr, 2);
    ZY_CHECK_ARG(origin != nullptr, 3);
    ZY_CHECK_ARG(info != nullptr, 4);
    *subtype = 0;
    *info = nullptr;
    ZY_DRF_dim_info_s* rec = nullptr;
    ZY_TRY {
        int type = dim_type(dimension, kDimNullObject, subtype);
        if (type == ANN_drafting_type) return kDimNotDimension;
        if (type != ANN_dimension_type) dim_raise(kDimNotDrawing, "Input tag is not a drawing object.");
        try {
            rec = zy::drf::alloc_zeroed<ZY_DRF_dim_info_s>(1);
            std::memcpy(origin, ANN__annotation_of_tag(dimension)->origin, 3 * sizeof(double));
            int status = ZY_DRF_ask_draft_aid_text_info(dimension, &rec->num_text, &rec->text_info);
            rec->num_dim_lines = ZY_DRF__ask_dim_line_info(dimension, &rec->dim_line_info);
            rec->num_arrows = ANN_ARROW_ask_num_arrows(dimension);
            if (rec->num_arrows != 0) ZY_DRF__ask_arrow_info(dimension, rec->num_arrows, &rec->arrow_info);
            if (dim_has_arcs(*subtype)) rec->num_arcs = ZY_DRF__ask_arc_info(dimension, &rec->arc_info);
            *info = rec;
            return status;
        } catch (...) {
            ZY_DRF_free_dimension(&rec);
            throw;
        }
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_DRF_ask_dimension_text(zy_tag_t dimension, int* num_main_text, char*** main_text_lines,
                                        int* num_second_text, char*** second_text_lines) {
    ZY_TRACE("ZY_DRF_ask_dimension_text");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_main_text != nullptr, 2);
    ZY_CHECK_ARG(main_text_lines != nullptr, 3);
    ZY_CHECK_ARG(num_second_text != nullptr, 4);
    ZY_CHECK_ARG(second_text_lines != nullptr, 5);
    *num_main_text = *num_second_text = 0;
    *main_text_lines = *second_text_lines = nullptr;
    ZY_TRY {
        int subtype = 0;
        if (dim_type(dimension, kDimNullObject, &subtype) != ANN_dimension_type ||
            subtype == DIM_subtype_ordinate_origin)
            return kDimNotDimension;
        const TRX::ANNOT::Annotation* a = ANN__annotation_of_tag(dimension);
        if (a->texts.empty()) return 0;
        std::vector<std::string> main = {a->texts[0]};
        *main_text_lines = dim_locale_lines(main);
        *num_main_text = 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_appended_text(zy_tag_t dimension, int* num_text,
                                                         ZY_DRF_appended_text_s** text) {
    ZY_TRACE("ZY_DRF_ask_appended_text");
    ZY_CHECK_ARG(num_text != nullptr, 2);
    ZY_CHECK_ARG(text != nullptr, 3);
    *num_text = 0;
    *text = nullptr;
    ZY_TRY {
        int subtype = 0;
        if (dim_type(dimension, kDimNullTag, &subtype) != ANN_dimension_type) return kDimNotDimension;
        DIM_appended_text_s groups = DIM_ask_appended_text(dimension);
        int n = 0;
        for (int l = 0; l < kDimLocations; ++l) n += groups[kDimPositionOf[l] - 1].empty() ? 0 : 1;
        if (n == 0) return 0;
        ZY_DRF_appended_text_s* out = zy::drf::alloc_zeroed<ZY_DRF_appended_text_s>(static_cast<size_t>(n));
        int k = 0;
        try {
            for (int l = 0; l < kDimLocations; ++l) {
                const std::vector<std::string>& lines = groups[kDimPositionOf[l] - 1];
                if (lines.empty()) continue;
                ZY_DRF_appended_text_s& g = out[k++];
                g.location = l;
                g.lines = zy::drf::alloc_zeroed<char*>(lines.size());
                g.num_lines = static_cast<int>(lines.size());
                for (size_t i = 0; i < lines.size(); ++i) {
                    TEXT_s* t = TEXT_create_string(lines[i].c_str());
                    int rc = ZY_TEXT_convert_to_user(t, &g.lines[i], -1);
                    TEXT_free(t);
                    if (rc != 0) dim_raise(rc, "an appended line could not be converted");
                }
            }
        } catch (...) {
            dim_free_groups(k, out);
            SM_free(out);
            throw;
        }
        *num_text = n;
        *text = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_set_appended_text(zy_tag_t dimension, int num_text,
                                                         ZY_DRF_appended_text_s* text) {
    ZY_TRACE("ZY_DRF_set_appended_text");
    if (dimension == 0) return kDimNullTag;
    ZY_CHECK_ARG(num_text >= 1 && num_text <= kDimLocations, 2);
    ZY_CHECK_ARG(text != nullptr, 3);
    std::array<bool, kDimLocations> used{};
    for (int i = 0; i < num_text; ++i) {
        const ZY_DRF_appended_text_s& g = text[i];
        bool ok = g.location >= 0 && g.location < kDimLocations && !used[g.location] && g.num_lines >= 0 &&
                  g.num_lines <= kDimMaxLines && (g.num_lines == 0 || g.lines);
        ZY_CHECK_ARG(ok, 3);
        used[g.location] = true;
    }
    ZY_TRY {
        int subtype = 0;
        if (dim_type(dimension, kDimNullTag, &subtype) != ANN_dimension_type) return kDimNotDimension;
        if (TOL_FEAT_is_owned_by_tf(dimension) || !DIM_accepts_appended_text(dimension)) return kDimRefusesText;
        std::array<bool, kDimLocations> given{};
        DIM_appended_text_s lines;
        for (int i = 0; i < num_text; ++i) {
            int p = kDimPositionOf[text[i].location] - 1;
            given[p] = true;
            if (int rc = dim_convert_lines(text[i], &lines[p])) return rc;
        }
        DIM_set_appended_text(dimension, given, lines);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_free_appended_text(int num_text, ZY_DRF_appended_text_s* text) {
    ZY_TRACE("ZY_DRF_free_appended_text");
    if (num_text == 0) return 0;
    ZY_CHECK_ARG(num_text > 0 && num_text <= kDimLocations, 1);
    ZY_CHECK_ARG(text != nullptr, 2);
    for (int i = 0; i < num_text; ++i) {
        const ZY_DRF_appended_text_s& g = text[i];
        size_t bytes = 0;
        bool ok = !g.lines || (g.num_lines >= 0 && SM_ask_block_size(g.lines, &bytes) &&
                               bytes / sizeof(char*) >= static_cast<size_t>(g.num_lines));
        for (int k = 0; ok && g.lines && k < g.num_lines; ++k) ok = !g.lines[k] || SM_is_host_block(g.lines[k]);
        ZY_CHECK_ARG(ok, 2);
    }
    ZY_TRY {
        dim_free_groups(num_text, text);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_folded_radius_info(zy_tag_t dimension, ZY_DRF_folded_radius_info_s* info) {
    ZY_TRACE("ZY_DRF_ask_folded_radius_info");
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_TRY {
        int subtype = 0;
        if (dim_type(dimension, kDimNullObject, &subtype) != ANN_dimension_type)
            dim_raise(kDimNotDrawing, "Input tag is not a dimension.");
        if (subtype != DIM_subtype_folded_radius) return kDimNotFoldedRadius;
        ZY_DRF_folded_radius_info_s r;
        std::memcpy(r.origin, ANN__annotation_of_tag(dimension)->origin, sizeof r.origin);
        r.fold_offset = DIM_FRAD_ask_folded_offset(dimension);
        r.fold_angle = DIM_FRAD_ask_folded_angle(dimension);
        *info = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_dogleg_info(zy_tag_t dimension, ZY_DRF_dogleg_info_s* info) {
    ZY_TRACE("ZY_DRF_ask_dogleg_info");
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_TRY {
        int subtype = 0;
        if (dim_type(dimension, kDimNullObject, &subtype) != ANN_dimension_type ||
            (subtype != DIM_subtype_horizontal_ordinate && subtype != DIM_subtype_vertical_ordinate))
            return 0;
        ZY_DRF_dogleg_info_s r;
        DIM_ORD_ask_old_dogleg_info(dimension, &r.dogleg_flag, r.dogleg_values);
        *info = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_ordorigin_info(zy_tag_t origin, ZY_DRF_ordorigin_info_s* info,
                                                          int* num_assoc, ZY_DRF_assoc_info_s** assoc_info) {
    ZY_TRACE("ZY_DRF_ask_ordorigin_info");
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_CHECK_ARG(num_assoc != nullptr, 3);
    ZY_CHECK_ARG(assoc_info != nullptr, 4);
    *num_assoc = 0;
    *assoc_info = nullptr;
    ZY_TRY {
        int subtype = 0;
        if (dim_type(origin, kDimNullObject, &subtype) != ANN_dimension_type)
            dim_raise(kDimNotDrawing, "Input tag is not a dimension.");
        if (subtype != DIM_subtype_ordinate_origin) return kDimNotOrdinateOrigin;
        const DIM_OORIG_parameter_record_s p = DIM_OORIG_ask_parameter_record(origin);
        ZY_DRF_ordorigin_info_s r;
        std::memset(&r, 0, sizeof r);
        r.quadrant = DIM_OORIG_ask_old_quadrant(origin);
        r.origin_form = p.form - 1;
        if (r.origin_form == 3) {
            const std::string& name = TAG_ask_pointer_of_tag(origin)->Name();
            std::strncpy(r.name, name.c_str(), sizeof r.name - 1);
        }
        r.origin_parameter_3 = p.display;
        r.origin_parameter_4 = p.num_dimensions;
        ZY_DRF_assoc_info_s* records = nullptr;
        const int n = ZY_DRF__ask_assoc_info(origin, &records);
        *info = r;
        *num_assoc = n;
        *assoc_info = records;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_set_cyl_dim(zy_tag_t dimension, int double_flag, int* status) {
    ZY_TRACE("ZY_DRF_set_cyl_dim");
    ZY_CHECK_ARG(status != nullptr, 3);
    *status = 2;
    ZY_TRY {
        if (dimension == 0) dim_raise(kDimNullObject, "Input object tag is a null tag.");
        if (double_flag != 0 && double_flag != 1) dim_raise(kDimBadParameter, "Invalid double flag given");
        int type = 0, subtype = 0;
        if (int rc = ZY_OBJ_ask_type_and_subtype(dimension, &type, &subtype)) return rc;
        if (type != ANN_dimension_type || subtype != DIM_subtype_cylindrical) return kDimNotCylindrical;
        if (DIM_CYL_ask_double_flag(dimension) == double_flag) {
            *status = 1;
            return 0;
        }
        *status = 0;
        DIM_CYL_set_double_flag(dimension, double_flag);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_is_chamfer_dimension(zy_tag_t dimension, bool* is_chamfer) {
    ZY_TRACE("ZY_DRF_is_chamfer_dimension");
    if (dimension == 0) return kDimNullObject;
    ZY_CHECK_ARG(is_chamfer != nullptr, 2);
    ZY_TRY {
        *is_chamfer = DIM_CHAM_is_chamfer_dimension(dimension);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_ask_chamfer_dimension_data(zy_tag_t dimension, ZY_DRF_chamfer_data_s* data) {
    ZY_TRACE("ZY_DRF_ask_chamfer_dimension_data");
    if (dimension == 0) return kDimNullObject;
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        if (!DIM_CHAM_is_chamfer_dimension(dimension)) return kDimNotChamfer;
        DIM_CHAM_data_s d = DIM_CHAM_ask_data(dimension);
        TEXT_s* t = TEXT_create_string(d.symbol_name.c_str());
        char* name = TEXT_to_locale_sized(t, -1);
        TEXT_free(t);
        data->form = d.form;
        data->stub_type = d.stub_type;
        data->leader_type = d.leader_type;
        data->symbol_type = d.symbol_type;
        data->symbol_name = name;
        data->space_factor = d.space_factor;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_DRF_set_chamfer_dimension_data(zy_tag_t dimension, ZY_DRF_chamfer_data_s data) {
    ZY_TRACE("ZY_DRF_set_chamfer_dimension_data");
    if (dimension == 0) return kDimNullObject;
    ZY_TRY {
        if (!DIM_CHAM_is_chamfer_dimension(dimension)) return kDimNotChamfer;
        if (data.form < 1 || data.form > 4) return 1175177;
        if (data.stub_type < 1 || data.stub_type > 4) return 1175178;
        if (data.leader_type < 1 || data.leader_type > 2) return 1175179;
        if (data.symbol_type < 1 || data.symbol_type > 3) return 1175180;
        if (!(data.space_factor > 0) || !std::isfinite(data.space_factor)) return 1175182;
        DIM_CHAM_data_s d{data.form, data.stub_type, data.leader_type, data.symbol_type,
                          zy::drf::text_in(data.symbol_name, kDimChamferText), data.space_factor};
        DIM_CHAM_set_data(dimension, d);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}
