// The tolerance-analysis export: the tolerance features that the given
// objects name, written as one XML document (root "tolerance_export",
// docs/host/tol.md gives its schema) through the file layer's replace.
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/fs/replace_file.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/tol/tol.h"

using namespace TRX;

namespace {

constexpr const char* kTolExportFile = "tol_export";
constexpr const char* kTolExportRoot = "tolerance_export";
constexpr int kTolExportVersion = 1;

// The feature an object names: a feature itself, a frame's, an instance's.
tag_t tol_export_feature_of(tag_t object) {
    OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    tag_t feature = 0;
    if (auto* f = o ? OM_cast<TOL_FEAT_feature>(o) : nullptr) feature = f->Tag();
    else if (auto* c = o ? OM_cast<FCF>(o) : nullptr) feature = c->feature;
    else if (auto* i = o ? OM_cast<TOL_FEAT_instance>(o) : nullptr) feature = i->feature;
    if (!feature || !TOL_FEAT_is_tolerance_feature(feature))
        ERROR_raise(kTolExportFile, __LINE__, TOL_ERR_not_feature, "%u names no tolerance feature", object);
    return feature;
}

void tol_export_value(pugi::xml_node n, const char* name, const TOL_FEAT_value_s& v) {
    pugi::xml_node x = n.append_child(name);
    x.append_attribute("mm") = v.mm_value;
    x.append_attribute("inch") = v.inch_value;
}

void tol_export_feature(pugi::xml_node root, tag_t feature) {
    const TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    pugi::xml_node n = root.append_child("feature");
    n.append_attribute("index") = TOL_FEAT_ask_tol_index(feature);
    n.append_attribute("type") = f->feature_type;
    n.append_attribute("description") = f->first_text.c_str();
    n.append_attribute("second_text") = f->second_text.c_str();
    n.append_attribute("retained") = TOL_FEAT_ask_state(feature) == 1;
    if (TOL_FEAT_is_feature_of_size(feature)) n.append_attribute("size") = TOL_FEAT_ask_size(feature);
    // A live feature whose faces no longer resolve raises here: an export
    // never writes a feature without the faces it stands for.
    for (tag_t face : TOL_FEAT_ask_faces(feature))
        n.append_child("face").append_attribute("index") = TOL_FEAT_ask_face_index(face);
    for (tag_t d : TOL_FEAT_ask_datums(feature)) {
        const std::string label = TOL_FEAT_ask_datum_label(d);
        if (!label.empty()) n.append_child("datum").append_attribute("label") = label.c_str();
    }
    for (tag_t c : TOL_FEAT_ask_fcfs(feature)) {
        const TOL_FEAT_fcf_data_s data = FCF_ask_data(c);
        pugi::xml_node t = n.append_child("tolerance");
        t.append_attribute("index") = TOL_FEAT_ask_tol_index(c);
        t.append_attribute("characteristic") = data.characteristic;
        t.append_attribute("composite") = data.composite;
        t.append_attribute("material_modifier") = data.frame.zone.material_modifier;
        t.append_attribute("datum_frame") = data.frame.frame ? TOL_FEAT_ask_tol_index(data.frame.frame) : 0;
        tol_export_value(t, "zone", data.frame.zone.value);
        if (data.composite) tol_export_value(t, "composite_zone", data.composite_frame.zone.value);
    }
    for (tag_t i : TOL_FEAT_ask_instances(feature)) {
        const auto* in = OM_cast<TOL_FEAT_instance>(TAG_ask_pointer_of_tag(i));
        if (in) n.append_child("instance").append_attribute("kind") = in->kind;
    }
}

}  // namespace

int KHOST_export_to_kqm(int count, const tag_t* objects, const KHOST_export_data_s& data) {
    if (count < 0 || (count > 0 && !objects))
        ERROR_raise(kTolExportFile, __LINE__, TOL_ERR_not_feature, "no objects to export");
    const tag_t part = CONTEXT_ask_work_part();
    if (part) TOL_FEAT_ensure_initialized(part);
    // The features in the order first named, each once; count 0: every
    // feature of the work part.
    std::vector<tag_t> features;
    std::set<tag_t> seen;
    auto add = [&](tag_t f) {
        if (seen.insert(f).second) features.push_back(f);
    };
    if (count == 0) {
        if (part)
            for (tag_t t : OM_ask_part_objects_of_class(part, TOL_FEAT_feature::ThisClassId()))
                if (TOL_FEAT_is_tolerance_feature(t)) add(t);
    } else {
        for (int i = 0; i < count; ++i) add(tol_export_feature_of(objects[i]));
    }
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kTolExportRoot);
    root.append_attribute("version") = kTolExportVersion;
    root.append_attribute("units") = part && TOL_ask_part_units(part) == TOL_units_inch ? "inch" : "mm";
    for (tag_t f : features) tol_export_feature(root, f);
    // Never over a file that holds a part, nor over a file that is not an
    // earlier export (the file layer's codes).
    if (FS_names_part_file(data.file_name))
        ERROR_raise(kTolExportFile, __LINE__, TOL_ERR_export_part_file, "%s holds a part", data.file_name.c_str());
    if (!FS_may_replace_xml(data.file_name, kTolExportRoot))
        ERROR_raise(kTolExportFile, __LINE__, TOL_ERR_export_foreign_file, "%s is not an earlier export",
                    data.file_name.c_str());
    std::ostringstream out;
    out.imbue(std::locale::classic());
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    if (const int code = FS_replace_file(data.file_name, out.str()); code != 0)
        ERROR_raise(kTolExportFile, __LINE__, code, "%s could not be written", data.file_name.c_str());
    return static_cast<int>(features.size());
}

int TOL_FEAT_export_to_kqm(int count, const tag_t* objects, const KHOST_export_data_s& data) {
    return KHOST_export_to_kqm(count, objects, data);
}
