// Layers of the work part (status, work layer, cycling by layer) and layer
// categories.  The host keeps the layer state and the categories; this
// module checks, converts between the caller's flags and the host's masks,
// and keeps the display in step.
#include <cctype>
#include <cstring>
#include <string>

#include "host/disp/disp.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "zy_frame.h"
#include "zy_layer.h"
#include "zy_obj.h"

namespace {
constexpr int kCategoryType = 12;

bool is_layer(int layer) { return layer >= 1 && layer <= ZY_LAYER_MAX_LAYER; }

void set_bit(LAYER_mask_s& m, int layer, bool on) {
    uint32_t bit = 1u << (layer % 32);
    if (on)
        m.w[layer / 32] |= bit;
    else
        m.w[layer / 32] &= ~bit;
}
bool bit(const LAYER_mask_s& m, int layer) { return (m.w[layer / 32] >> (layer % 32)) & 1u; }

// Status 2 to 4 into the masks.
void apply_status(LAYER_mask_s& visible, LAYER_mask_s& selectable, int layer, int status) {
    set_bit(visible, layer, status == 2 || status == 3);
    set_bit(selectable, layer, status == 2);
}

void update_display(const LAYER_mask_s& before) {
    DSS_LAYER_update_global_mask(&before, DSS_ask_suppress_display() == 3 ? 1 : 0);
}

// Letters, digits, blank and . , - # / _ (without the blank at the earlier
// levels).
bool valid_category_name(const std::string& name) {
    if (name.empty()) return false;
    const bool blank_ok = zy::at_level(zy::Level::Current);
    for (unsigned char c : name) {
        if (c >= 0x80 || std::isalnum(c)) continue;
        if (std::strchr(".,-#/_", c) && c != '\0') continue;
        if (c == ' ' && blank_ok) continue;
        return false;
    }
    return true;
}

// The category of a tag, not "ALL"; null otherwise.
DISP::LayerCategory* editable_category(tag_t tag) {
    if (tag == NULL_TAG || RM_ask_entity_type(tag) != kCategoryType) return nullptr;
    DISP::LayerCategory* c = LAYER_category_of_tag(tag);
    return c && c->Name() != "ALL" ? c : nullptr;
}

LAYER_set_t set_of_flags(const unsigned char* flags) {
    LAYER_set_t s;
    for (int i = 0; i < ZY_LAYER_MAX_LAYER; ++i)
        if (flags[i]) s.set(i + 1);
    return s;
}

// At the earlier levels a name is upper-cased (in a copy: the caller's
// string may be constant).
std::string name_for_level(const char* name) {
    std::string n = name;
    if (!zy::at_level(zy::Level::Current))
        for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return n;
}
}  // namespace

ZY_API(cpe) ZY_NO_HANDLER int ZY_LAYER_ask_work_layer(int* layer) {
    ZY_TRACE("ZY_LAYER_ask_work_layer");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(layer != nullptr, 1);
    try {
        *layer = base_Layer_AskWork();
        return 0;
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 0);
    }
}

ZY_API(cpe) int ZY_LAYER_ask_status(int layer, int* status) {
    ZY_TRACE("ZY_LAYER_ask_status");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_layer(layer), 1);
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(status != nullptr, 2);
    ZY_TRY {
        if (layer == base_Layer_AskWork()) {
            *status = 1;
            return 0;
        }
        LAYER_mask_s visible, selectable;
        LAYER_ask_global_masks(&visible, &selectable);
        *status = !bit(visible, layer) ? 4 : bit(selectable, layer) ? 2 : 3;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_LAYER_set_status(int layer, int status) {
    ZY_TRACE("ZY_LAYER_set_status");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_layer(layer), 1);
    ZY_CHECK_ARG(status >= 1 && status <= 4, 2);
    ZY_TRY {
        if (CONTEXT_ask_active_part_exists() && layer == base_Layer_AskWork()) {
            ZY_CHECK_ARG(status <= 2, 2);
            return 0;
        }
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        LAYER_mask_s before, visible, selectable;
        LAYER_ask_global_masks(&before, &selectable);
        visible = before;
        if (status == 1) {
            dsp461(layer);
        } else {
            apply_status(visible, selectable, layer, status);
            dsp464(&visible);
            dsp466(&selectable);
        }
        update_display(before);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_LAYER_set_all_but_work(int status) {
    ZY_TRACE("ZY_LAYER_set_all_but_work");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(status >= 2 && status <= 4, 1);
    ZY_TRY {
        int work = base_Layer_AskWork();
        LAYER_mask_s before, visible, selectable;
        LAYER_ask_global_masks(&before, &selectable);
        visible = before;
        for (int l = 1; l <= ZY_LAYER_MAX_LAYER; ++l)
            if (l != work) apply_status(visible, selectable, l, status);
        dsp464(&visible);
        dsp466(&selectable);
        update_display(before);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_LAYER_set_many_layers_status(int count, const ZY_LAYER_status_t* pairs) {
    ZY_TRACE("ZY_LAYER_set_many_layers_status");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(count >= 1 && count <= ZY_LAYER_MAX_LAYER, 1);
    ZY_CHECK_ARG(pairs != nullptr, 2);
    ZY_TRY {
        int work = base_Layer_AskWork();
        int new_work = 0;
        bool names_work = false;
        for (int i = 0; i < count; ++i) {
            ZY_CHECK_ARG(is_layer(pairs[i].layer) && pairs[i].status >= 1 && pairs[i].status <= 4, 2);
            if (pairs[i].status == 1) {
                ZY_CHECK_ARG(new_work == 0, 2);
                new_work = pairs[i].layer;
            }
            if (pairs[i].layer == work) names_work = true;
        }
        ZY_CHECK_ARG(!(names_work && new_work == 0), 2);
        LAYER_mask_s before, visible, selectable;
        LAYER_ask_global_masks(&before, &selectable);
        visible = before;
        if (new_work) {
            dsp461(new_work);
            set_bit(visible, new_work, true);
            set_bit(selectable, new_work, true);
        }
        for (int i = 0; i < count; ++i)
            if (pairs[i].layer != new_work) apply_status(visible, selectable, pairs[i].layer, pairs[i].status);
        dsp464(&visible);
        dsp466(&selectable);
        update_display(before);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_LAYER_cycle_by_layer(int layer, zy_tag_t* object) {
    ZY_TRACE("ZY_LAYER_cycle_by_layer");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(layer >= 0 && layer <= DISP_max_layer, 1);
    ZY_CHECK_ARG(object != nullptr, 2);
    tag_t part = CONTEXT_ask_work_part();
    if (part == NULL_TAG) return ZY_ERR_NO_PART;
    ZY_TRY {
        LAYER_mask_s mask{};
        if (layer > 0) {
            set_bit(mask, layer, true);
        } else {
            dsp452(&mask);
            set_bit(mask, 257, false);
            set_bit(mask, 260, false);
        }
        *object = ES_cycle_entities_by_layer(part, &mask, *object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_LAYER_ask_category_tag(const char* name, zy_tag_t* category) {
    ZY_TRACE("ZY_LAYER_ask_category_tag");
    if (category) *category = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr && name[0] != '\0', 1);
    ZY_CHECK_ARG(category != nullptr, 2);
    tag_t part = CONTEXT_ask_work_part();
    if (part == NULL_TAG) return ZY_ERR_NO_PART;
    return ZY_OBJ_cycle_by_name_and_type(part, name, kCategoryType, true, category);
}

ZY_API(cpe) int ZY_LAYER_ask_category_info(zy_tag_t category, ZY_LAYER_category_info_p_t info) {
    ZY_TRACE("ZY_LAYER_ask_category_info");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(category != NULL_TAG && RM_ask_entity_type(category) == kCategoryType, 1);
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_TRY {
        DISP::LayerCategory* c = LAYER_category_of_tag(category);
        ZY_CHECK_ARG(c != nullptr, 1);
        std::string name = c->Name().substr(0, 30);
        std::memcpy(info->name, name.c_str(), name.size() + 1);
        std::string descr = es1230(category).substr(0, 80);
        std::memcpy(info->descr, descr.c_str(), descr.size() + 1);
        LAYER_set_t layers;
        es1202(category, &layers);
        for (int i = 0; i < ZY_LAYER_MAX_LAYER; ++i) info->layer_mask[i] = layers.test(i + 1) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_LAYER_create_category(const ZY_LAYER_category_info_t* info, zy_tag_t* category) {
    ZY_TRACE("ZY_LAYER_create_category");
    ZY_CHECK_INIT();
    tag_t root = CONTEXT_ask_root_part();
    if (root == NULL_TAG) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(info != nullptr, 1);
    ZY_CHECK_ARG(category != nullptr, 2);
    ZY_TRY {
        size_t len = strnlen(info->name, sizeof info->name);
        ZY_CHECK_ARG(len < sizeof info->name, 1);
        std::string name = name_for_level(info->name);
        ZY_CHECK_ARG(valid_category_name(name) && LAYER_find_category(root, name) == NULL_TAG, 1);
        *category = LAYER_create_category(root, name, set_of_flags(info->layer_mask));
        char descr[sizeof info->descr];
        std::memcpy(descr, info->descr, sizeof descr);
        descr[sizeof descr - 1] = '\0';
        return ZY_LAYER_edit_category_descr(*category, descr);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_LAYER_edit_category_name(zy_tag_t category, const char* name) {
    ZY_TRACE("ZY_LAYER_edit_category_name");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(editable_category(category) != nullptr, 1);
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        std::string n = name_for_level(name);
        n.erase(0, n.find_first_not_of(' ') == std::string::npos ? n.size() : n.find_first_not_of(' '));
        DISP::LayerCategory* c = editable_category(category);
        if (n == c->Name()) return 0;
        ZY_CHECK_ARG(n.size() <= ZY_OBJ_NAME_LEN && valid_category_name(n), 2);
        ZY_CHECK_ARG(LAYER_find_category(c->OwningPart(), n) == NULL_TAG, 2);
        ES_set_entity_name(category, n);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_LAYER_edit_category_layer(zy_tag_t category, const unsigned char layer_mask[256]) {
    ZY_TRACE("ZY_LAYER_edit_category_layer");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(editable_category(category) != nullptr, 1);
    ZY_CHECK_ARG(layer_mask != nullptr, 2);
    ZY_TRY {
        es1206(category, set_of_flags(layer_mask));
        return 0;
    }
    ZY_CATCH;
}

// Descriptions longer than 80 characters are cut to 80, the room the
// category record gives them.
ZY_API(cpe) int ZY_LAYER_edit_category_descr(zy_tag_t category, const char* descr) {
    ZY_TRACE("ZY_LAYER_edit_category_descr");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(editable_category(category) != nullptr, 1);
    ZY_CHECK_ARG(descr != nullptr, 2);
    ZY_TRY {
        std::string current = es1230(category);
        std::string wanted(descr, strnlen(descr, 80));
        if (wanted.empty()) {
            if (!current.empty()) es1232(category);
        } else if (wanted != current) {
            es1231(category, wanted);
        }
        return 0;
    }
    ZY_CATCH;
}
