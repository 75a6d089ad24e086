// Styled blends: the parameter record (init, free), its complete check,
// its conversion to the host's styled-blend data and back, create, edit
// and the two inquiries.  None of the six has trace hooks; each checks the
// initialisation and catches host exceptions.  Create and edit end with
// the host's deletion of queued objects without an update.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/styled_blend.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/so/section.h"
#include "host/topo/topo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_string_list_internal.h"
#include "zy_list_internal.h"
#include "zy_modl_list.h"
#include "zy_studio.h"

namespace {

using Record = ZY_STUDIO_styled_blend_data_t;

constexpr int kStybldNoRecord = 875386;
constexpr int kStybldNoPart = 1105012;
constexpr int kStybldDatumPlaneType = 197;

// The codes of a curve string kind: empty, wrong object, too new.
struct StringCodes {
    int empty, wrong, newer;
};
constexpr StringCodes kStringCodes[5] = {
    {1395117, 1395118, 1395121},  // kind 0: the first string
    {1395105, 1395107, 1395110},  // kind 1: the second
    {1395111, 1395113, 1395116},  // kind 2: the third
    {1395122, 1395123, 1395126},  // kind 3: the fifth
    {1395159, 1395160, 1395161},  // kind 4: the fourth
};

// A text buffer of the record's size (zero-filled, the text copied in
// when it fits).
char* stybld_buffer(const std::string& text) {
    auto* b = static_cast<char*>(SM_alloc(ZY_STUDIO_TEXT_SIZE));
    std::memset(b, 0, ZY_STUDIO_TEXT_SIZE);
    std::memcpy(b, text.c_str(), std::min(text.size(), size_t(ZY_STUDIO_TEXT_SIZE - 1)));
    return b;
}

// A text of the caller's record, or false when it has no terminator
// within its buffer (or is missing).
bool stybld_text(const char* buffer, std::string* out) {
    if (!buffer) return false;
    const size_t n = strnlen(buffer, ZY_STUDIO_TEXT_SIZE);
    if (n == ZY_STUDIO_TEXT_SIZE) return false;
    out->assign(buffer, n);
    return true;
}

bool stybld_is_curve(tag_t object) {
    if (!RM_is_object(object)) return false;
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(object, &type, &subtype);
    if (type == 70) return subtype == 3 && OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(object));
    return type == 3 || type == 5 || type == 6 || type == 9;
}

// A curve string of kind k: 0, or its code.
int stybld_check_string(const string_list* s, int k, const FEAT_record* edited) {
    std::vector<tag_t> objects;
    if (!s || !zy::string_list_objects(*s, &objects) || objects.empty()) return kStringCodes[k].empty;
    for (tag_t o : objects) {
        if (!stybld_is_curve(o)) return kStringCodes[k].wrong;
        if (edited && STYBLD_is_newer(o, *edited)) return kStringCodes[k].newer;
    }
    return 0;
}

bool stybld_is_live_face(tag_t t) {
    TOPO_entity e;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    return OM_cast<TRX::SolidFace>(o) && o->OwningPart() == CONTEXT_ask_work_part() && TOPO_ask_face(t, &e);
}

bool stybld_is_face_container(tag_t t) { return SC_is_collector(t) && !SC_is_section(t); }

// A wall: 0, or the code of its count, its objects or a face too new.
int stybld_check_wall(int count, const zy_tag_t* items, int w, const FEAT_record* edited) {
    const int empty = w == 0 ? 1395097 : 1395101, wrong = w == 0 ? 1395098 : 1395102,
              newer = w == 0 ? 1395100 : 1395104;
    if (count < 1 || !items) return empty;
    std::vector<tag_t> faces(items, items + count);
    if (count == 1 && w == 1 && RM_is_object(items[0]) && RM_ask_entity_type(items[0]) == kStybldDatumPlaneType)
        return 0;
    if (count == 1 && stybld_is_face_container(items[0])) {
        // Checked through what it gathers: faces only.
        faces = SC_ask_faces(items[0]);
        if (faces.empty() || !SC_ask_edges(items[0]).empty() || !SC_ask_curves(items[0]).empty()) return wrong;
    }
    for (tag_t f : faces)
        if (!stybld_is_live_face(f)) return wrong;
    if (edited)
        for (tag_t f : faces)
            if (STYBLD_is_newer(f, *edited)) return newer;
    return 0;
}

// The shape rule on the numbers of one shape.  Every comparison is written
// so that a value that is no number (NaN) or not finite fails its field's
// check.
int stybld_shape_rule(int type, const double v[3], double percentage, double angle) {
    const double tiny = 1e-10;
    auto at_least = [](double x, double lo) { return std::isfinite(x) && x >= lo; };
    const bool angle_ok = std::isfinite(angle) && angle >= 10 && angle <= 90;
    switch (type) {
        case 0: return at_least(v[0], tiny) ? 0 : 1395128;
        case 1:
            if (!at_least(v[0], 0)) return 1395128;
            if (!at_least(v[1], 0)) return 1395129;
            return v[0] < tiny && v[1] < tiny ? 1395137 : 0;
        case 2:
            if (!at_least(v[0], 0)) return 1395128;
            if (!at_least(v[1], 0)) return 1395129;
            if (!at_least(v[2], 0)) return 1395130;
            if (v[0] < tiny && v[1] < tiny && v[2] < tiny) return 1395137;
            return angle_ok ? 0 : 1395132;
        case 3:
            if (!at_least(v[0], 0)) return 1395128;
            if (!at_least(v[1], 0)) return 1395129;
            if (v[0] < tiny && v[1] < tiny) return 1395137;
            if (!(std::isfinite(percentage) && percentage >= 0 && percentage <= 100)) return 1395131;
            return angle_ok ? 0 : 1395132;
        default: return 1395137;
    }
}

// How many of the three values a shape type reads.
int stybld_values_used(int type) { return type == 0 ? 1 : type == 2 ? 3 : 2; }

int stybld_check_shape(const ZY_STUDIO_blend_shape_t& s) {
    double v[3] = {0, 0, 0};
    const char* texts[3] = {s.value_1, s.value_2, s.value_3};
    if (s.shape_type >= 0 && s.shape_type <= 3)
        for (int k = 0; k < stybld_values_used(s.shape_type); ++k) {
            std::string t;
            if (!stybld_text(texts[k], &t)) return 1395137;  // a text longer than its buffer
            if (int rc = STYBLD_evaluate(t, &v[k])) return rc;
        }
    return stybld_shape_rule(s.shape_type, v, s.percentage, s.angle);
}

int stybld_check_shape_value(const ZY_STUDIO_blend_shape_value_t& s) {
    const double v[3] = {s.value_1, s.value_2, s.value_3};
    return stybld_shape_rule(s.shape_type, v, s.percentage, s.angle);
}

// The whole record, in the host's order; `edited`: the blend an edit
// changes (faces and curves newer than it are refused).
int stybld_check(const Record* r, const FEAT_record* edited) {
    if (!r) return kStybldNoRecord;
    for (double t : {r->tolerance_1, r->tolerance_2})
        if (!(std::isfinite(t) && t >= 1e-10)) return 1395149;
    if (int rc = stybld_check_wall(r->num_faces_1, r->faces_1, 0, edited)) return rc;
    if (int rc = stybld_check_wall(r->num_faces_2, r->faces_2, 1, edited)) return rc;
    if (r->string_1) {
        if (int rc = stybld_check_string(r->string_1, 0, edited)) return rc;
    } else {
        for (int k : {2, 3})
            if (r->options[k] < 0 || r->options[k] > 3) return 1395134;
    }
    switch (r->blend_type) {
        case 0:
            if (int rc = stybld_check_string(r->string_2, 1, edited)) return rc;
            if (int rc = stybld_check_string(r->string_3, 2, edited)) return rc;
            break;
        case 1:
        case 2:
            if (r->blend_type == 1) {
                if (int rc = stybld_check_shape(r->shape_1)) return rc;
                if (int rc = stybld_check_shape(r->shape_2)) return rc;
            } else if (int rc = stybld_check_string(r->string_4, 4, edited)) {
                return rc;
            }
            if (r->string_5)
                if (int rc = stybld_check_string(r->string_5, 3, edited)) return rc;
            for (double o : r->offsets)
                if (!(o >= -50 && o <= 50)) return 1395133;
            break;
        default: return 1395139;
    }
    for (int k : {0, 1})
        if (r->options[k] < 0 || r->options[k] > 2) return 1395135;
    if (r->options[0] == 1 && r->options[1] == 1 && (r->options[4] < 0 || r->options[4] > 1)) return 1395136;
    if (r->options[5] < 0 || r->options[5] > 3) return 1395140;
    if (r->adjacent_blend_1 && (r->adjacent_option_1 < 0 || r->adjacent_option_1 > 3)) return 1395135;
    if (r->adjacent_blend_2 && (r->adjacent_option_2 < 0 || r->adjacent_option_2 > 3)) return 1395135;
    if (r->expression_option < 0 || r->expression_option > 2) return 1395156;
    if (r->expression_option != 0) {
        std::string t;
        double v = 0;
        if (!stybld_text(r->expression, &t)) return 1395157;  // a text longer than its buffer
        if (int rc = STYBLD_evaluate(t, &v)) return rc;
        if (!(std::isfinite(v) && v >= 0)) return 1395157;
    }
    if (r->final_option != 3 && r->final_option != 5) return 1395158;
    if (int rc = stybld_check_shape_value(r->shape_value_1)) return rc;
    if (int rc = stybld_check_shape_value(r->shape_value_2)) return rc;
    if (r->adjacent_blend_1 && !(r->adjacent_value_1 >= 0 && r->adjacent_value_1 <= 1)) return 1395168;
    if (r->adjacent_blend_2 && !(r->adjacent_value_2 >= 0 && r->adjacent_value_2 <= 1)) return 1395168;
    return 0;
}

// --- The record to the host's data and back ----------------------------------------------

STYBLD_shape_value stybld_host_value(const ZY_STUDIO_blend_shape_value_t& s) {
    STYBLD_shape_value v;
    v.type = s.shape_type;
    v.values[0] = s.value_1;
    v.values[1] = s.value_2;
    v.values[2] = s.value_3;
    v.percentage = s.percentage;
    v.angle = s.angle;
    return v;
}

STYBLD_wall stybld_host_wall(int count, const zy_tag_t* items, bool flag, bool second_flag) {
    STYBLD_wall w;
    w.flag = flag;
    w.second_flag = second_flag;
    if (count == 1 && RM_ask_entity_type(items[0]) == kStybldDatumPlaneType) {
        w.plane = items[0];
    } else if (count == 1 && stybld_is_face_container(items[0])) {
        w.collector = items[0];
        w.given = true;
        w.faces = SC_ask_faces(items[0]);
    } else {
        w.faces.assign(items, items + count);
    }
    return w;
}

// A checked record in the host's form.
STYBLD_data stybld_host_data(const Record& r) {
    STYBLD_data d;
    STYBLD__init_data(&d, true);
    d.type = r.blend_type;
    d.tolerances[0] = r.tolerance_1;
    d.tolerances[1] = r.tolerance_2;
    d.walls[0] = stybld_host_wall(r.num_faces_1, r.faces_1, r.wall_flag_1, r.wall_second_flag_1);
    d.walls[1] = stybld_host_wall(r.num_faces_2, r.faces_2, r.wall_flag_2, r.wall_second_flag_2);
    const string_list* strings[5] = {r.string_1, r.string_2, r.string_3, r.string_4, r.string_5};
    for (int k = 0; k < 5; ++k) {
        // Strings a blend type does not read are not handed over.
        const bool read = k == 0 || (k == 1 || k == 2 ? r.blend_type == 0 : k == 3 ? r.blend_type == 2
                                                                                   : r.blend_type != 0);
        d.has_string[k] = read && strings[k] && zy::string_list_objects(*strings[k], &d.strings[k]);
    }
    std::copy(r.options, r.options + 6, d.options);
    d.values[0] = stybld_host_value(r.shape_value_1);
    d.values[1] = stybld_host_value(r.shape_value_2);
    if (r.blend_type == 1) {
        const ZY_STUDIO_blend_shape_t* shapes[2] = {&r.shape_1, &r.shape_2};
        for (int s = 0; s < 2; ++s) {
            d.shapes[s].type = shapes[s]->shape_type;
            const char* texts[3] = {shapes[s]->value_1, shapes[s]->value_2, shapes[s]->value_3};
            for (int k = 0; k < 3; ++k)
                if (k >= stybld_values_used(shapes[s]->shape_type) || !stybld_text(texts[k], &d.shapes[s].texts[k]))
                    d.shapes[s].texts[k].clear();
            d.shapes[s].percentage = shapes[s]->percentage;
            d.shapes[s].angle = shapes[s]->angle;
        }
    }
    d.fallback = r.string_5_fallback;
    d.option7 = r.option_7;
    d.offsets[0] = r.offsets[0];
    d.offsets[1] = r.offsets[1];
    d.expression_option = r.expression_option;
    if (!stybld_text(r.expression, &d.expression)) d.expression.clear();
    d.final_option = r.final_option;
    const zy_tag_t adjacent[2] = {r.adjacent_blend_1, r.adjacent_blend_2};
    const double values[2] = {r.adjacent_value_1, r.adjacent_value_2};
    const int options[2] = {r.adjacent_option_1, r.adjacent_option_2};
    for (int k = 0; k < 2; ++k) {
        d.adjacent_values[k] = values[k];
        d.adjacent_options[k] = (options[k] + 1) % 4;
        if (adjacent[k]) STYBLD_set_adjacent_blend(&d, k, adjacent[k]);
    }
    return d;
}

void stybld_set_wall(const std::vector<tag_t>& items, zy_tag_t** array, int* count) {
    SM_free(*array);
    *array = zy::make_tag_array(items);
    *count = int(items.size());
}

void stybld_set_text(char** buffer, const std::string& text) {
    if (!*buffer) {
        *buffer = stybld_buffer(text);
        return;
    }
    std::memset(*buffer, 0, ZY_STUDIO_TEXT_SIZE);
    std::memcpy(*buffer, text.c_str(), std::min(text.size(), size_t(ZY_STUDIO_TEXT_SIZE - 1)));
}

void stybld_set_string(string_list** slot, bool has, const std::vector<tag_t>& objects) {
    if (!has) {
        if (*slot) {
            ZY_MODL_free_string_list(*slot);
            SM_free(*slot);
            *slot = nullptr;
        }
        return;
    }
    if (!*slot) {
        *slot = static_cast<string_list*>(SM_alloc(sizeof(string_list)));
        ZY_MODL_init_string_list(*slot);
    }
    ZY_MODL_free_string_list(*slot);
    if (!objects.empty()) zy::make_string_list({objects}, {1}, *slot);
}

// The value form as reading fills it: the values a type reads, the rest 0,
// percentage and angle 50 unless read.
void stybld_fill_value(const STYBLD_shape_value& v, ZY_STUDIO_blend_shape_value_t* out) {
    const int t = v.type;
    out->shape_type = t;
    out->value_1 = v.values[0];
    out->value_2 = t != 0 ? v.values[1] : 0;
    out->value_3 = t == 2 ? v.values[2] : 0;
    out->percentage = t == 3 ? v.percentage : 50;
    out->angle = t == 2 || t == 3 ? v.angle : 50;
}

void stybld_fill_shape(const STYBLD_shape& s, ZY_STUDIO_blend_shape_t* out) {
    out->shape_type = s.type;
    char** texts[3] = {&out->value_1, &out->value_2, &out->value_3};
    for (int k = 0; k < 3; ++k) stybld_set_text(texts[k], k < stybld_values_used(s.type) ? s.texts[k] : "");
    out->percentage = s.type == 3 ? s.percentage : 50;
    out->angle = s.type == 2 || s.type == 3 ? s.angle : 50;
}

// Fills the record from the host's data (walls as faces; `containers`:
// a wall given as the caller's container as that container).
void stybld_fill(const STYBLD_data& d, Record* r, bool containers) {
    r->blend_type = d.type;
    zy_tag_t** arrays[2] = {&r->faces_1, &r->faces_2};
    int* counts[2] = {&r->num_faces_1, &r->num_faces_2};
    bool* flags[2] = {&r->wall_flag_1, &r->wall_flag_2};
    bool* second[2] = {&r->wall_second_flag_1, &r->wall_second_flag_2};
    for (int w = 0; w < 2; ++w) {
        const STYBLD_wall& wall = d.walls[w];
        const bool as_container = containers && wall.given && wall.collector;
        stybld_set_wall(as_container ? std::vector<tag_t>{wall.collector} : wall.faces, arrays[w], counts[w]);
        *flags[w] = wall.flag;
        *second[w] = wall.second_flag;
    }
    r->adjacent_blend_1 = d.adjacent[0];
    r->adjacent_blend_2 = d.adjacent[1];
    r->adjacent_value_1 = d.adjacent_values[0];
    r->adjacent_value_2 = d.adjacent_values[1];
    r->adjacent_option_1 = (d.adjacent_options[0] + 3) % 4;
    r->adjacent_option_2 = (d.adjacent_options[1] + 3) % 4;
    string_list** slots[5] = {&r->string_1, &r->string_2, &r->string_3, &r->string_4, &r->string_5};
    for (int k = 0; k < 5; ++k) stybld_set_string(slots[k], d.has_string[k], d.strings[k]);
    stybld_fill_value(d.values[0], &r->shape_value_1);
    stybld_fill_value(d.values[1], &r->shape_value_2);
    r->tolerance_1 = d.tolerances[0];
    r->tolerance_2 = d.tolerances[1];
    std::copy(d.options, d.options + 6, r->options);
    if (d.type == 1) {
        stybld_fill_shape(d.shapes[0], &r->shape_1);
        stybld_fill_shape(d.shapes[1], &r->shape_2);
    }
    r->string_5_fallback = d.fallback;
    r->option_7 = d.option7;
    r->offsets[0] = d.offsets[0];
    r->offsets[1] = d.offsets[1];
    r->expression_option = d.expression_option;
    stybld_set_text(&r->expression, d.expression);
    r->final_option = d.final_option;
}

const FEAT_record* stybld_feature(zy_tag_t feature) {
    const FEAT_record* f = RM_is_object(feature) ? CM_ask_object_of_eid(feature) : nullptr;
    return STYBLD_is_styled_blend(f) ? f : nullptr;
}

int stybld_ask(zy_tag_t feature, Record* data, bool containers) {
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return kStybldNoPart;
    ZY_TRY {
        const FEAT_record* f = stybld_feature(feature);
        if (!f) return zy::arg_code(1);
        if (!data) return zy::arg_code(2);
        stybld_fill(STYBLD_read_parms(*f), data, containers);
        return stybld_check(data, nullptr);
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER int ZY_STUDIO_init_styled_blend(ZY_STUDIO_styled_blend_data_p_t* data) {
    ::zy::TraceScope zy_claim_("ZY_STUDIO_init_styled_blend", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    *data = nullptr;
    ZY_TRY {
        auto* r = static_cast<Record*>(SM_alloc(sizeof(Record)));
        std::memset(static_cast<void*>(r), 0, sizeof(Record));
        for (ZY_STUDIO_blend_shape_t* s : {&r->shape_1, &r->shape_2}) {
            s->value_1 = stybld_buffer("10.0");
            s->value_2 = stybld_buffer("10.0");
            s->value_3 = stybld_buffer("10.0");
            s->percentage = 50;
            s->angle = 50;
        }
        r->expression = stybld_buffer("1.0");
        STYBLD_data d;
        STYBLD__init_data(&d, true);
        stybld_fill(d, r, false);
        *data = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_STUDIO_free_styled_blend(ZY_STUDIO_styled_blend_data_p_t* data) {
    ::zy::TraceScope zy_claim_("ZY_STUDIO_free_styled_blend", false);
    ZY_CHECK_INIT();
    if (!data || !*data) return 0;
    Record* r = *data;
    SM_free(r->faces_1);
    SM_free(r->faces_2);
    for (ZY_STUDIO_blend_shape_t* s : {&r->shape_1, &r->shape_2}) {
        SM_free(s->value_1);
        SM_free(s->value_2);
        SM_free(s->value_3);
    }
    SM_free(r->expression);
    for (string_list** s : {&r->string_1, &r->string_2, &r->string_3, &r->string_4, &r->string_5})
        stybld_set_string(s, false, {});
    SM_free(r);
    *data = nullptr;
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_STUDIO_create_styled_blend(ZY_STUDIO_styled_blend_data_p_t data, zy_tag_t* feature) {
    ZY_CLAIM("ZY_STUDIO_create_styled_blend");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return kStybldNoPart;
    ZY_CHECK_ARG(feature != nullptr, 2);
    *feature = NULL_TAG;
    ZY_TRY {
        if (int rc = stybld_check(data, nullptr)) return rc;
        int rc = STYBLD_create_frec(stybld_host_data(*data), feature);
        if (rc == 0) UPDATE_do_delete_no_update();
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_STUDIO_edit_styled_blend(ZY_STUDIO_styled_blend_data_p_t data, zy_tag_t feature) {
    ZY_CLAIM("ZY_STUDIO_edit_styled_blend");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return kStybldNoPart;
    ZY_TRY {
        const FEAT_record* f = stybld_feature(feature);
        if (!f) return zy::arg_code(2);
        if (int rc = stybld_check(data, f)) return rc;
        STYBLD_edit_frec(CM_ask_object_of_eid(feature), stybld_host_data(*data));
        UPDATE_do_delete_no_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_STUDIO_ask_styled_blend(zy_tag_t feature, ZY_STUDIO_styled_blend_data_p_t data) {
    ZY_CLAIM("ZY_STUDIO_ask_styled_blend");
    return stybld_ask(feature, data, false);
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_STUDIO_ask_styled_blend1(zy_tag_t feature, ZY_STUDIO_styled_blend_data_p_t data) {
    ZY_CLAIM("ZY_STUDIO_ask_styled_blend1");
    return stybld_ask(feature, data, true);
}
