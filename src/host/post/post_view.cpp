// Post views and overlays.
#include "host/post/post_view.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/post/display.h"
#include "host/post/legend.h"
#include "host/post/post.h"
#include "host/post/result_file.h"
#include "host/reset.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"

namespace {

struct PostView {
    int number = 0;
    std::string name;
    int model = 0;
    tag_t solution = 0;
    int view = -1;
    bool overlaid = false, selected = false, marker = false;
    tag_t legend = 0;
    int saved_defaults = 0;
};

struct PostViews {
    std::vector<PostView> views;  // creation order
    int next = 1;
    int active_view = 1;
    int layout = 1;
    bool overlay_mode = false;
    int only_work = 0;
    std::vector<int> overlaid;  // overlay order
    std::vector<int> selected;
};

PostViews& pv_state() {
    static PostViews s;
    return s;
}
void pv_reset() { pv_state() = PostViews(); }
const HOST_reset_registration pv_registration{{"post views", HOST_RESET_service, nullptr, pv_reset}};

PostView* pv_find(int number) {
    for (PostView& v : pv_state().views)
        if (v.number == number) return &v;
    return nullptr;
}

#define PV_FIND(number)              \
    SFPPR__register_codes();         \
    PostView* v = pv_find(number);   \
    if (!v) return SFPP_ERR_no_post_view

// The solution's "Imported Results File" property, or null.
TRX::CaeFem::Property* pv_import_property(tag_t solution) {
    const std::vector<tag_t>* props = SFOM_SOL_properties_of(solution, 0);
    if (!props) return nullptr;
    for (tag_t p : *props) {
        auto* prop = OM_cast<TRX::CaeFem::Property>(TAG_ask_pointer_of_tag(p));
        if (prop && prop->definition.name == "Imported Results File") return prop;
    }
    return nullptr;
}

// Opens a file as a new initialised model.
int pv_open(const std::string& file, int* model) {
    if (!SFPPM_is_module_initialized()) SFPPM_init_module();
    if (int code = SFPPM_open_model(file.c_str(), nullptr, SFPPR_RESULT_FILE_ZYRS, model, nullptr)) return code;
    if (int code = SFPPM_initialize_model(*model)) {
        SFPPM_close_model(*model);
        *model = 0;
        return code;
    }
    return 0;
}

void pv_drop_legend(PostView& v) {
    if (v.legend && OM_cast<TRX::CaeSim::Legend>(TAG_ask_pointer_of_tag(v.legend))) LEGEND_delete_legend(v.legend);
    v.legend = 0;
    v.marker = false;
}

}  // namespace

int SFMOD__ask_result_filename(tag_t solution, char** name) {
    SFPPR__register_codes();
    if (!name) return SFPPR_ERR_bad_argument;
    *name = nullptr;
    auto* sol = OM_cast<TRX::CaeSim::Solution>(TAG_ask_pointer_of_tag(solution));
    if (!sol) return SFPPR_ERR_bad_argument;
    const TRX::CaeFem::Property* prop = pv_import_property(solution);
    std::string file;
    if (prop && !prop->text_value.empty()) {
        file = prop->text_value;
    } else {
        char* part = PART_ask_filename_of_part(sol->OwningPart());
        file = part ? part : "";
        SM_free(part);
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".prt") == 0) file.resize(file.size() - 4);
        file += "_" + sol->Name() + ".zyrs";
    }
    *name = SM_string_copy(file.c_str());
    return 0;
}

bool SFMOD__scen_results_exist(int, tag_t solution) {
    char* file = nullptr;
    if (SFMOD__ask_result_filename(solution, &file)) return false;
    int code = 0;
    const bool ok = SFPPR_FILE::Reader::Open(file, &code) != nullptr;
    SM_free(file);
    return ok;
}

int SFPP_add_post_view(tag_t solution, tag_t, int* number) {
    SFPPR__register_codes();
    char* file = nullptr;
    if (int code = SFMOD__ask_result_filename(solution, &file)) return code;
    int model = 0;
    const int code = pv_open(file, &model);
    SM_free(file);
    if (code) return code == SFPPR_ERR_cannot_open ? SFPPR_ERR_no_results : code;
    PostViews& s = pv_state();
    PostView v;
    v.number = s.next++;
    v.name = "Post View " + std::to_string(v.number);
    v.model = model;
    v.solution = solution;
    v.view = s.active_view;
    s.views.push_back(v);
    if (number) *number = v.number;
    return 0;
}

int SFPP_om_get_num_post_views() { return static_cast<int>(pv_state().views.size()); }

int SFPP_om_get_post_view_id(int index) {
    const auto& views = pv_state().views;
    return index >= 0 && static_cast<size_t>(index) < views.size() ? views[static_cast<size_t>(index)].number : -1;
}

const char* SFPP_get_post_view_name(int number) {
    const PostView* v = pv_find(number);
    return v ? v->name.c_str() : nullptr;
}

int SFPP_get_model_id_for_post_view(int number) {
    const PostView* v = pv_find(number);
    return v ? v->model : -1;
}

int SFPP_get_post_view_id_for_model(int model) {
    for (const PostView& v : pv_state().views)
        if (v.model == model) return v.number;
    return -1;
}

int SFPP_get_view_id_for_post_view(int number) {
    const PostView* v = pv_find(number);
    return v ? v->view : -1;
}

int SFPP_load_post_view(int number) {
    PV_FIND(number);
    v->view = pv_state().active_view;
    return 0;
}

int SFPP_clone_post_view(int number, int* clone) {
    PV_FIND(number);
    char file[ZY_SF_POST_FILE_NAME_SIZE] = "";
    if (int code = SFPPR_ask_result_file_name(v->model, file)) return code;
    int model = 0;
    if (int code = pv_open(file, &model)) return code;
    PostViews& s = pv_state();
    PostView c;
    c.number = s.next++;
    c.name = v->name;
    c.model = model;
    c.solution = v->solution;
    c.view = v->view;
    s.views.push_back(c);
    if (clone) *clone = c.number;
    return 0;
}

int SFPP_set_post_view_name(int number, const char* name) {
    PV_FIND(number);
    if (!name) return SFPPR_ERR_bad_argument;
    v->name = std::string(name, strnlen(name, SFPPR_name_max));
    return 0;
}

int SFPP_delete_post_view(int number) {
    PV_FIND(number);
    PostViews& s = pv_state();
    pv_drop_legend(*v);
    const int model = v->model;
    s.overlaid.erase(std::remove(s.overlaid.begin(), s.overlaid.end(), number), s.overlaid.end());
    s.selected.erase(std::remove(s.selected.begin(), s.selected.end(), number), s.selected.end());
    s.views.erase(s.views.begin() + (v - s.views.data()));
    SFPPM_close_model(model);
    return 0;
}

int SFPPD_set_active_view_id(int view) {
    pv_state().active_view = view;
    return 0;
}
int SFPPD_ask_active_view_id() { return pv_state().active_view; }

int SFPP_add_to_selected_views(int number) {
    PV_FIND(number);
    (void)v;
    auto& sel = pv_state().selected;
    if (std::find(sel.begin(), sel.end(), number) == sel.end()) sel.push_back(number);
    return 0;
}

int SFPP_delete_from_selected_views(int number) {
    PV_FIND(number);
    (void)v;
    auto& sel = pv_state().selected;
    sel.erase(std::remove(sel.begin(), sel.end(), number), sel.end());
    return 0;
}

std::vector<int> SFPP_ask_selected_views() { return pv_state().selected; }

int SFPPD_create_post_layout(int layout) {
    SFPPR__register_codes();
    if (layout < 1 || layout > 6) return SFPPR_ERR_bad_argument;
    pv_state().layout = layout;
    return 0;
}
int SFPPD_ask_post_layout() { return pv_state().layout; }

bool SFPP_get_overlay_status(int number) {
    const PostView* v = pv_find(number);
    return v && v->overlaid;
}
void SFPP_set_overlay_mode() { pv_state().overlay_mode = true; }
void SFPP_remove_overlay_mode() { pv_state().overlay_mode = false; }
bool SFPP_ask_overlay_mode() { return pv_state().overlay_mode; }

int SFPP_overlay_post_view(int number) {
    PV_FIND(number);
    if (!v->overlaid) {
        v->overlaid = true;
        pv_state().overlaid.push_back(number);
    }
    return 0;
}

int SFPP_remove_overlaid_post_view(int number) {
    PV_FIND(number);
    v->overlaid = false;
    v->selected = false;
    auto& o = pv_state().overlaid;
    o.erase(std::remove(o.begin(), o.end(), number), o.end());
    return 0;
}

void SFPP_get_overlaid_post_views(int* count, int** numbers) {
    const auto& o = pv_state().overlaid;
    *count = static_cast<int>(o.size());
    *numbers = nullptr;
    if (o.empty()) return;
    *numbers = static_cast<int*>(SM_alloc(o.size() * sizeof(int)));
    std::memcpy(*numbers, o.data(), o.size() * sizeof(int));
}

bool SFPP_ask_overlay_selected_status(int number) {
    const PostView* v = pv_find(number);
    return v && v->selected;
}
void SFPP_set_overlay_selected_status(int number, bool selected) {
    if (PostView* v = pv_find(number)) v->selected = selected;
}
void SFPP_save_post_defaults(int number) {
    if (PostView* v = pv_find(number)) ++v->saved_defaults;
}
int SFPP_TEST_saved_defaults(int number) {
    const PostView* v = pv_find(number);
    return v ? v->saved_defaults : 0;
}
void SFPP_set_overlay_only_work(int only_work) { pv_state().only_work = only_work; }
int SFPP_ask_overlay_only_work() { return pv_state().only_work; }

void SFPPD_create_legend_and_marker(int model, int) {
    for (PostView& v : pv_state().views) {
        if (v.model != model) continue;
        v.marker = true;
        if (v.legend || !CONTEXT_ask_work_part()) continue;
        double upper = 1, lower = 0;
        if (SFPPM_ask_fringe_thresholds(model, &upper, &lower) || !(lower <= upper)) upper = 1, lower = 0;
        ZY_SF_LEGEND_attr_t* attr = LEGEND_new_attr();
        attr->minimum = lower;
        attr->maximum = upper;
        LEGEND_add_title_line(LEGEND_add_index_text_title(attr), v.name.c_str());
        try {
            v.legend = LEGEND_create_legend(attr);
        } catch (...) {
            LEGEND_free_attr(attr);
            throw;
        }
        LEGEND_free_attr(attr);
    }
}

void SFPPD_delete_legend_and_marker(int model) {
    for (PostView& v : pv_state().views)
        if (v.model == model) pv_drop_legend(v);
}

tag_t SFPP_ask_post_view_legend(int number) {
    const PostView* v = pv_find(number);
    return v ? v->legend : 0;
}
bool SFPP_ask_post_view_marker(int number) {
    const PostView* v = pv_find(number);
    return v && v->marker;
}
void SFPPD_set_view_name(int) {}

void SFPP__forget_post_views() { pv_state() = PostViews(); }

#undef PV_FIND
