// Model comparison: the selection of each side, the options, the run of the
// host's model-compare service, the collection of its outcome, the report
// and the persistent copy.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/exp/exp.h"
#include "host/fs/cfi_files.h"
#include "host/fs/fm.h"
#include "host/fs/replace_file.h"
#include "host/mdlcmp/mdlcmp.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_mdlcmp.h"

namespace {

constexpr int ERR_mdlcmp_tolerance = 1105027;
constexpr int ERR_mdlcmp_data = 1105039;

struct MdlcmpSides {
    MDL_CMP_selutil_part_t sel[2]{};
    ~MdlcmpSides() {
        for (auto& s : sel) SM_free(s.bodies);
    }
};

bool mdlcmp_matrix_ok(const double* m) {
    if (!m) return false;
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i])) return false;
    return MTX4_is_rigid(m);
}

// Builds one side's selection; 0 or the side's code.
int mdlcmp_select(int side, tag_t part, tag_t body, const double matrix[16], MdlcmpSides* sides,
                  const MDL_CMP_OPTIONS& options, int* type) {
    const int bad = side == 0 ? MDL_CMP_ERR_side0 : MDL_CMP_ERR_side1;
    if (!part || !PART_is_live_part(part)) return bad;
    if (side == 1 && sides->sel[0].part == part && sides->sel[0].whole_part) return MDL_CMP_ERR_same_part;
    MDL_CMP_selutil_part_t& s = sides->sel[side];
    s.part = part;
    if (body) {
        s.bodies = static_cast<tag_t*>(SM_alloc(sizeof(tag_t)));
        s.bodies[0] = body;
        s.n_bodies = 1;
    } else {
        s.whole_part = 1;
        s.bodies = MDL_CMP_find_bodies_of_part(part, &s.n_bodies);
        if (s.n_bodies == 1) s.chosen = s.bodies[0];
        if (s.n_bodies == 0) return side == 0 ? MDL_CMP_ERR_no_body0 : MDL_CMP_ERR_no_body1;
    }
    std::memcpy(s.matrix, matrix, sizeof s.matrix);
    if (side == 1) *type = MDL_CMP_ask_comparison_type(sides->sel[0], sides->sel[1], false);
    for (int i = 0; i < s.n_bodies; ++i)
        if (!MDL_CMP_is_valid_body(s.bodies[i])) return bad;
    for (int i = 0; i < s.n_bodies; ++i)
        if (!MDL_CMP_examine_geom(s.bodies[i]) && !options.allow_bad_geometry())
            return side == 0 ? MDL_CMP_ERR_geometry0 : MDL_CMP_ERR_geometry1;
    return 0;
}

void mdlcmp_put(ZY_MODL_compare_list_t* list, const std::vector<ZY_MODL_compare_entry_t>& entries) {
    list->count = static_cast<int>(entries.size());
    list->entries = nullptr;
    if (entries.empty()) return;
    list->entries = static_cast<ZY_MODL_compare_entry_t*>(SM_alloc(sizeof(ZY_MODL_compare_entry_t) * entries.size()));
    std::memcpy(list->entries, entries.data(), sizeof(ZY_MODL_compare_entry_t) * entries.size());
}

bool mdlcmp_kept(int change) { return change == 1 || change == 2 || change == 3 || change == 5; }

void mdlcmp_collect(const MDL_CMP_APPDATA& app, const MdlcmpSides& sides, int side, bool objects,
                    ZY_MODL_compare_side_t* out) {
    double factors[2] = {1, 1};
    PART_ask_bk_scale_factors(sides.sel[side].part, factors);
    for (int kind = 0; kind < 2; ++kind) {
        std::vector<ZY_MODL_compare_entry_t> entries;
        for (const MDL_CMP_item& it : app.topology(side, kind)) {
            if (!mdlcmp_kept(it.change)) continue;
            tag_t other = app.counterpart(it.object);
            double m1 = it.measure[0] * factors[0], m2 = (other ? it.measure[1] : it.measure[0]) * factors[0];
            entries.push_back({it.object, other, it.change, m1, m2});
        }
        mdlcmp_put(kind == 0 ? &out->faces : &out->edges, entries);
    }
    if (!objects) return;
    std::vector<ZY_MODL_compare_entry_t> entries;
    for (const MDL_CMP_item& it : app.objects(side))
        if (mdlcmp_kept(it.change)) entries.push_back({it.object, it.other, it.change, 0, 0});
    mdlcmp_put(&out->objects, entries);
    entries.clear();
    // Expressions by name: this side's and the other side's of that name.
    for (const auto& e : app.expressions(side))
        if (mdlcmp_kept(e.second))
            entries.push_back({EXP::find(sides.sel[side].part, e.first), EXP::find(sides.sel[1 - side].part, e.first),
                               e.second, 0, 0});
    mdlcmp_put(&out->expressions, entries);
}

// The report "<part 1's leaf>.cmp" in the file layer's default directory.
void mdlcmp_report(const MDL_CMP_APPDATA& app, tag_t part1) {
    char* file = PART_ask_filename_of_part(part1);
    std::string leaf = file ? file : "";
    SM_free(file);
    size_t slash = leaf.rfind('/');
    if (slash != std::string::npos) leaf = leaf.substr(slash + 1);
    size_t dot = leaf.rfind('.');
    if (dot != std::string::npos && dot > 0) leaf = leaf.substr(0, dot);
    if (leaf.empty()) ERROR_raise(__FILE__, __LINE__, ERROR_internal_code, "Failed to remove file extension.");
    char* dir = nullptr;
    if (CFI_get_default_directory(2, &dir) != 0 || !dir)
        ERROR_raise(__FILE__, __LINE__, ERROR_internal_code, "Failed to expand filename.");
    std::string path = std::string(dir) + "/" + leaf + FM_type_extension(172);
    SM_free(dir);
    if (int rc = FS_replace_file(path, app.report())) ERROR_raise(__FILE__, __LINE__, rc, "report not written");
}

struct MdlcmpSettings {
    bool second;  // the second variant (options record)
    bool skip;
    bool objects;
    bool report;
};

int mdlcmp_run(tag_t part1, tag_t body1, const double* m1, tag_t part2, tag_t body2, const double* m2,
               double tolerance, const MdlcmpSettings& how, const std::function<void(MDL_CMP_OPTIONS&)>& set_options,
               ZY_MODL_compare_data_t* data) {
    ZY_CHECK_ARG(part1 != 0, 1);
    ZY_CHECK_ARG(part2 != 0, 4);
    if (tolerance < -1e-10 || std::isnan(tolerance)) return ERR_mdlcmp_tolerance;
    if (!data) return ERR_mdlcmp_data;
    ZY_CHECK_ARG((body1 == 0) == (body2 == 0), 2);
    ZY_CHECK_ARG(mdlcmp_matrix_ok(m1), 3);
    ZY_CHECK_ARG(mdlcmp_matrix_ok(m2), 6);
    ZY_TRY {
        auto app = MDL_CMP_APPDATAFactory::object();
        auto options = MDL_CMP_OPTIONSFactory::object();
        set_options(*options);
        ZY_MODL_initialize_compare_data(data);
        MdlcmpSides sides;
        int type = 0;
        if (int rc = mdlcmp_select(0, part1, body1, m1, &sides, *options, &type)) return rc;
        if (int rc = mdlcmp_select(1, part2, body2, m2, &sides, *options, &type)) return rc;
        for (int s = 0; s < 2; ++s) {
            app->set_selection(s, sides.sel[s]);
            options->set_selection(s, sides.sel[s]);
        }
        if (how.skip) return 0;
        app->run(*options, type);
        if (how.second && how.report) mdlcmp_report(*app, part1);
        for (int s = 0; s < 2; ++s) {
            mdlcmp_collect(*app, sides, s, (type == 0 || type == 2) && how.objects, &data->side[s]);
            data->same = app->outcome() ? 1 : 0;
        }
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_initialize_compare_data(ZY_MODL_compare_data_t* data) {
    ZY_TRACE("ZY_MODL_initialize_compare_data");
    ZY_CHECK_ARG(data != nullptr, 1);
    std::memset(data, 0, sizeof *data);
    data->same = 1;
    return 0;
}

ZY_API(cpe) int ZY_MODL_free_compare_data(ZY_MODL_compare_data_t* data) {
    ZY_TRACE("ZY_MODL_free_compare_data");
    ZY_CHECK_ARG(data != nullptr, 1);
    for (ZY_MODL_compare_side_t& s : data->side)
        for (ZY_MODL_compare_list_t* l : {&s.faces, &s.edges, &s.objects, &s.expressions}) SM_free(l->entries);
    return ZY_MODL_initialize_compare_data(data);
}

ZY_API(cpe) int ZY_MODL_model_compare(zy_tag_t part1, zy_tag_t body1, const double matrix1[16], zy_tag_t part2,
                                      zy_tag_t body2, const double matrix2[16], int check_objects, int option_a,
                                      double tolerance, int option_b, int option_c, int skip,
                                      ZY_MODL_compare_data_t* data) {
    ZY_TRACE("ZY_MODL_model_compare");
    ZY_CHECK_INIT();
    return mdlcmp_run(part1, body1, matrix1, part2, body2, matrix2, tolerance,
                      MdlcmpSettings{false, skip != 0, true, false},
                      [&](MDL_CMP_OPTIONS& o) {
                          o.set_check_objects(check_objects != 0);
                          o.set_option_a(option_a);
                          o.set_tolerance(tolerance);
                          o.set_option_b(option_b);
                          o.set_option_c(option_c);
                      },
                      data);
}

ZY_API(cp) int ZY_MODL_model_compare_2(zy_tag_t part1, zy_tag_t body1, const double matrix1[16], zy_tag_t part2,
                                       zy_tag_t body2, const double matrix2[16],
                                       const ZY_MODL_compare_options_t* options, ZY_MODL_compare_data_t* data) {
    ZY_TRACE("ZY_MODL_model_compare_2");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != nullptr, 7);
    return mdlcmp_run(part1, body1, matrix1, part2, body2, matrix2, options->tolerance,
                      MdlcmpSettings{true, false, options->check_objects != 0, options->report == 1},
                      [&](MDL_CMP_OPTIONS& o) {
                          o.set_tolerance(options->tolerance);
                          o.set_option_a(options->option);
                          o.set_check_objects(options->check_objects != 0);
                          if (options->mode == 3)
                              o.set_special(true);
                          else
                              o.set_option_b(options->mode);
                          o.set_allow_bad_geometry(options->allow_bad_geometry != 0);
                      },
                      data);
}

namespace {

ZY_MODL_compare_result_side_t* mdlcmp_persist(const ZY_MODL_compare_side_t& s) {
    auto* out = static_cast<ZY_MODL_compare_result_side_t*>(SM_alloc_persistent(sizeof(ZY_MODL_compare_result_side_t)));
    const ZY_MODL_compare_list_t* in[4] = {&s.faces, &s.edges, &s.objects, &s.expressions};
    for (int i = 0; i < 4; ++i) {
        auto* l = static_cast<ZY_MODL_compare_list_t*>(SM_alloc_persistent(sizeof(ZY_MODL_compare_list_t)));
        l->count = in[i]->count;
        l->entries = nullptr;
        if (in[i]->count > 0) {
            const size_t bytes = sizeof(ZY_MODL_compare_entry_t) * static_cast<size_t>(in[i]->count);
            l->entries = static_cast<ZY_MODL_compare_entry_t*>(SM_alloc_persistent(bytes));
            std::memcpy(l->entries, in[i]->entries, bytes);
        }
        out->lists[i] = l;
    }
    return out;
}

void mdlcmp_free_side(ZY_MODL_compare_result_side_t* s) {
    if (!s) return;
    for (ZY_MODL_compare_list_t* l : s->lists) {
        if (l) SM_free(l->entries);
        SM_free(l);
    }
    SM_free(s);
}

}  // namespace

ZY_API(c) int ZY_MODL_model_compare_3(zy_tag_t part1, zy_tag_t body1, const double matrix1[16], zy_tag_t part2,
                                      zy_tag_t body2, const double matrix2[16],
                                      const ZY_MODL_compare_options_t* options, ZY_MODL_compare_result_t** result) {
    ZY_TRACE("ZY_MODL_model_compare_3");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(result != nullptr, 8);
    ZY_MODL_compare_data_t local;
    ZY_MODL_initialize_compare_data(&local);
    int rc = ZY_MODL_model_compare_2(part1, body1, matrix1, part2, body2, matrix2, options, &local);
    if (rc != 0) {
        ZY_MODL_free_compare_data(&local);
        return rc;
    }
    ZY_TRY {
        auto* r = static_cast<ZY_MODL_compare_result_t*>(SM_alloc_persistent(sizeof(ZY_MODL_compare_result_t)));
        r->same = local.same;
        r->side0 = mdlcmp_persist(local.side[0]);
        r->side1 = mdlcmp_persist(local.side[1]);
        ZY_MODL_free_compare_data(&local);
        *result = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_MODL_free_compare_data_3(ZY_MODL_compare_result_t* result) {
    ZY_TRACE("ZY_MODL_free_compare_data_3");
    ZY_CHECK_ARG(result != nullptr, 1);
    mdlcmp_free_side(result->side0);
    mdlcmp_free_side(result->side1);
    SM_free(result);
    return 0;
}
