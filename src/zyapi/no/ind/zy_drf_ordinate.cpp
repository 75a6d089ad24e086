// Ordinate origins, margins and dimensions, both generations
// (include/zy_drf_ordinate.h): the arguments pass to the host's ordinate
// services and the host's status becomes a code by one table per kind.
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/ordinate_dimension.h"
#include "host/legacy/text_pack.h"
#include "host/text/text.h"
#include "zy_drf_internal.h"
#include "zy_drf_ordinate.h"
#include "zy_frame.h"
#include "zy_text.h"
#include "zy_text_internal.h"

namespace {

constexpr int ordinate_null_record = 1175002;
constexpr int ordinate_line_slot = 133;
constexpr int ordinate_line_too_long = 1175033;

enum class OrdinateKind { origin, margin, dimension };

// Host status -> code, per kind (statuses not listed: the "other" codes).
struct OrdinateRow {
    int status;
    int origin, margin, dimension;
};
constexpr int ordinate_other = -2;
constexpr OrdinateRow ordinate_table[] = {
    {-1, 732901, 732901, 732901},
    {0, 0, 0, 0},
    {2, 732002, 732003, 732009},
    {3, 732010, 732002, 732011},
    {4, 732004, 732012, 732003},
    {5, 732005, 732008, 732002},
    {6, 732006, 732010, 732010},
    {7, 732013, 732016, 732004},
    {8, 732014, 732017, 732005},
    {9, 732015, ordinate_other, 732006},
    {10, 732024, ordinate_other, 732006},
    {11, ordinate_other, ordinate_other, 732019},
    {12, ordinate_other, ordinate_other, 732024},
    {13, ordinate_other, ordinate_other, 732025},
    {14, ordinate_other, ordinate_other, 732028},
    {99, ordinate_other, 732018, ordinate_other},
};

int ordinate_code(OrdinateKind kind, int status, tag_t made) {
    for (const OrdinateRow& r : ordinate_table) {
        if (r.status != status) continue;
        int code = kind == OrdinateKind::origin ? r.origin : kind == OrdinateKind::margin ? r.margin : r.dimension;
        if (code != ordinate_other) return code;
    }
    return made != 0 ? 732900 : 732001;
}

// The word of the current dimension settings that an origin or margin
// creation clears first.
void ordinate_clear_settings_word() { DIM_ask_state_words()[0] = 0; }

// The caller's main text and lines as host texts, released with the holder.
struct OrdinateTexts {
    TEXT_s* main = nullptr;
    std::vector<TEXT_s*> lines;
    ~OrdinateTexts() {
        TEXT_free(main);
        for (TEXT_s* t : lines) TEXT_free(t);
    }
    // 0, or the conversion's code; 1175033 for a line without its
    // terminator in its slot (each line is read within its slot only).  A
    // count the host refuses converts no line.
    int convert(const char* main_text, int num_lines, const char (*appended)[133]) {
        if (main_text) {
            if (int rc = ZY_TEXT_convert_to_textpt(&main, main_text)) return rc;
        }
        if (num_lines < 0 || num_lines > ANN_max_texts - 1 || !appended) return 0;
        for (int i = 0; i < num_lines; ++i)
            if (!std::memchr(appended[i], '\0', ordinate_line_slot)) return ordinate_line_too_long;
        for (int i = 0; i < num_lines; ++i) {
            TEXT_s* t = nullptr;
            if (int rc = ZY_TEXT_convert_to_textpt(&t, appended[i])) return rc;
            lines.push_back(t);
        }
        return 0;
    }
};

// Copies a name the host changed back into the caller's buffer (at most
// 30 bytes and a terminator, cut at a whole character).
void ordinate_copy_name_back(const char* given, const TRX::UString& host_name, char* name) {
    if (!name) return;
    const std::string now = host_name.ToUtf8();
    if (now == given) return;
    size_t n = std::min(now.size(), static_cast<size_t>(ZY_DRF_ORIGIN_NAME_SIZE - 1));
    while (n > 0 && n < now.size() && (static_cast<unsigned char>(now[n]) & 0xC0) == 0x80) --n;
    std::memcpy(name, now.data(), n);
    name[n] = '\0';
}

int ordinate_origin(tag_t object, tag_t view, int assoc_type, int assoc_modifier, int s1, int s2, int s3, char* name,
                    zy_tag_t* origin) {
    TRX::UString host_name;
    ZY_TEXT__to_ustring(host_name, name);
    const std::string given = host_name.ToUtf8();
    tag_t made = 0;
    int status = drf_Ordinate_CreateOrigin(object, view, assoc_type, assoc_modifier, s1, s2, s3, &host_name, &made);
    if (origin) *origin = made;
    if (made != 0) ordinate_copy_name_back(given.c_str(), host_name, name);
    return ordinate_code(OrdinateKind::origin, status, made);
}

// The older forms' path: the record's intersection becomes a drafting
// point; `call` gets the object, its view and host type and modifier and
// returns the host's status; all under an unnamed mark.
template <class Call>
int ordinate_older(OrdinateKind kind, ZY_DRF_object_s* object, zy_tag_t* out, Call call) {
    int status = 0;
    tag_t made = 0;
    const int code = zy::drf::under_mark(
        nullptr, "zy_drf_ordinate",
        [&] {
            if (out) *out = NULL_TAG;
            if (kind != OrdinateKind::dimension) ordinate_clear_settings_word();
            if (!object) ERROR_raise("zy_drf_ordinate", __LINE__, ordinate_null_record, "The object structure is NULL.");
            tag_t target = object->object_tag;
            int type = object->assoc_type;
            if (type == ZY_DRF_ASSOC_INTERSECTION) {
                target = zy::drf::create_drf_point(*object);
                type = ZY_DRF_ASSOC_END_POINT;
            }
            status = call(target, object->object_view_tag, type, object->assoc_modifier, &made);
            if (out) *out = made;
        },
        [&] {
            if (out) *out = NULL_TAG;
        });
    if (code != 0) return code;
    return ordinate_code(kind, status, made);
}

}  // namespace

// --- The newer forms ---------------------------------------------------------------------

ZY_API(cpe) int ZY_DRF_create_ordinate_origin(zy_tag_t object, int assoc_type, int assoc_modifier,
                                              int origin_setting_1, int origin_setting_2, int origin_setting_3,
                                              char* name, zy_tag_t* origin) {
    ZY_TRACE("ZY_DRF_create_ordinate_origin");
    ordinate_clear_settings_word();
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(origin != nullptr, 8);
    ZY_TRY {
        return ordinate_origin(object, NULL_TAG, assoc_type, assoc_modifier, origin_setting_1, origin_setting_2,
                               origin_setting_3, name, origin);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_ordinate_margin(int margin_setting, zy_tag_t reference, zy_tag_t object,
                                              double* point1, double* point2, double distance, zy_tag_t* margin) {
    ZY_TRACE("ZY_DRF_create_ordinate_margin");
    ordinate_clear_settings_word();
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(margin != nullptr, 7);
    ZY_TRY {
        tag_t made = 0;
        int status = drf_Ordinate_CreateMargin(margin_setting, reference, object, NULL_TAG, point1, point2, distance,
                                               &made);
        *margin = made;
        return ordinate_code(OrdinateKind::margin, status, made);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_ordinate_dim(zy_tag_t reference, int dimension_setting, zy_tag_t object,
                                           int assoc_type, int assoc_modifier, double value1, double value2,
                                           char* main_text, int num_appended_lines, char appended_lines[][133],
                                           int option, double* position, zy_tag_t* dimension) {
    ZY_TRACE("ZY_DRF_create_ordinate_dim");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_appended_lines <= 0 || appended_lines != nullptr, 10);
    ZY_CHECK_ARG(dimension != nullptr, 13);
    ZY_TRY {
        OrdinateTexts texts;
        if (int rc = texts.convert(main_text, num_appended_lines, appended_lines)) return rc;
        tag_t made = 0;
        int status = drf_Ordinate_CreateDimension(reference, dimension_setting, object, NULL_TAG, assoc_type,
                                                  assoc_modifier, value1, value2, texts.main, num_appended_lines,
                                                  texts.lines.empty() ? nullptr : texts.lines.data(), option,
                                                  position, &made);
        *dimension = made;
        return ordinate_code(OrdinateKind::dimension, status, made);
    }
    ZY_CATCH;
}

// --- The older forms ----------------------------------------------------------------------

ZY_API(cpe) int ZY_DRF_create_ordorigin(ZY_DRF_object_s* object, int origin_setting_1, int origin_setting_2,
                                        int origin_setting_3, char* name, zy_tag_t* origin) {
    ZY_TRACE("ZY_DRF_create_ordorigin");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(origin != nullptr, 6);
    ZY_TRY {
        return ordinate_older(OrdinateKind::origin, object, origin,
                              [&](tag_t target, tag_t view, int type, int modifier, tag_t* made) {
                                  TRX::UString host_name;
                                  ZY_TEXT__to_ustring(host_name, name);
                                  const std::string given = host_name.ToUtf8();
                                  int status = drf_Ordinate_CreateOrigin(target, view, type, modifier,
                                                                         origin_setting_1, origin_setting_2,
                                                                         origin_setting_3, &host_name, made);
                                  if (*made != 0) ordinate_copy_name_back(given.c_str(), host_name, name);
                                  return status;
                              });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_ordmargin(int margin_setting, zy_tag_t reference, ZY_DRF_object_s* object,
                                        double* point1, double* point2, double distance, zy_tag_t* margin) {
    ZY_TRACE("ZY_DRF_create_ordmargin");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(margin != nullptr, 7);
    ZY_TRY {
        return ordinate_older(OrdinateKind::margin, object, margin,
                              [&](tag_t target, tag_t view, int, int, tag_t* made) {
                                  return drf_Ordinate_CreateMargin(margin_setting, reference, target, view, point1,
                                                                   point2, distance, made);
                              });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DRF_create_orddimension(zy_tag_t reference, int dimension_setting, ZY_DRF_object_s* object,
                                           double value1, double value2, ZY_DRF_dim_text_s* text, int option,
                                           double* position, zy_tag_t* dimension) {
    ZY_TRACE("ZY_DRF_create_orddimension");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(text != nullptr, 6);
    ZY_CHECK_ARG(text->num_appended_lines <= 0 || text->appended_lines != nullptr, 6);
    ZY_CHECK_ARG(dimension != nullptr, 9);
    ZY_TRY {
        OrdinateTexts texts;
        if (int rc = texts.convert(text->main_text, text->num_appended_lines, text->appended_lines)) return rc;
        return ordinate_older(OrdinateKind::dimension, object, dimension,
                              [&](tag_t target, tag_t view, int type, int modifier, tag_t* made) {
                                  return drf_Ordinate_CreateDimension(
                                      reference, dimension_setting, target, view, type, modifier, value1, value2,
                                      texts.main, text->num_appended_lines,
                                      texts.lines.empty() ? nullptr : texts.lines.data(), option, position, made);
                              });
    }
    ZY_CATCH;
}
