// The registry of feature kinds and the four primitives (BLOCK, CYLINDER,
// CONE, SPHERE), the first kinds registered.
#include "host/feat/feat_kinds.h"

#include <cstring>
#include <map>

#include "host/error/error.h"

namespace {

std::map<std::string, FeatureKind>& feat_kinds_table() {
    static auto* t = new std::map<std::string, FeatureKind>;
    return *t;
}

void feat_kinds_need_positive(const std::vector<double>& v, size_t from, size_t to, const FEAT_record& f) {
    for (size_t i = from; i < to && i < v.size(); ++i)
        if (!(v[i] > 0))
            ERROR_raise("feat", __LINE__, FEAT_ERR_bad_size, "%s: size %zu is %g", f.type.c_str(), i + 1, v[i]);
    if (v.size() < to) ERROR_raise("feat", __LINE__, FEAT_ERR_bad_size, "%s: %zu sizes", f.type.c_str(), v.size());
}

const FEAT_primitive_data& feat_kinds_primitive(const FEAT_record& f) {
    const FEAT_primitive_data* p = FEAT_ask_primitive(f);
    if (!p) ERROR_raise("feat", __LINE__, KN_ERR_bad_parameter, "%s: no defining data", f.type.c_str());
    return *p;
}

KN::Result feat_kinds_block(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    feat_kinds_need_positive(v, 0, 3, f);
    const FEAT_primitive_data& d = feat_kinds_primitive(f);
    KN::Frame fr;
    std::memcpy(fr.origin, d.point, sizeof fr.origin);
    std::memcpy(fr.x, d.dir1, sizeof fr.x);
    std::memcpy(fr.y, d.dir2, sizeof fr.y);
    fr.z[0] = d.dir1[1] * d.dir2[2] - d.dir1[2] * d.dir2[1];
    fr.z[1] = d.dir1[2] * d.dir2[0] - d.dir1[0] * d.dir2[2];
    fr.z[2] = d.dir1[0] * d.dir2[1] - d.dir1[1] * d.dir2[0];
    return KN::make_block(fr, v.data(), o);
}

KN::Result feat_kinds_cylinder(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    feat_kinds_need_positive(v, 0, 2, f);  // height, diameter
    const FEAT_primitive_data& d = feat_kinds_primitive(f);
    return KN::make_cylinder(d.point, d.dir1, v[1], v[0], o);
}

KN::Result feat_kinds_cone(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    feat_kinds_need_positive(v, 0, 1, f);  // height, base diameter, top diameter
    if (v.size() < 3 || v[1] < 0 || v[2] < 0 || (v[1] == 0 && v[2] == 0))
        ERROR_raise("feat", __LINE__, FEAT_ERR_bad_size, "cone diameters");
    const FEAT_primitive_data& d = feat_kinds_primitive(f);
    return KN::make_cone(d.point, d.dir1, v[1], v[2], v[0], o);
}

KN::Result feat_kinds_sphere(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    feat_kinds_need_positive(v, 0, 1, f);
    return KN::make_sphere(feat_kinds_primitive(f).point, v[0], o);
}

// Version 1 of the primitives' data: the point, then the two directions.
void feat_kinds_write_primitive(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FEAT_primitive_data&>(data);
    for (const double* v : {d.point, d.dir1, d.dir2})
        for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
}
TRX::FeatureDataPtr feat_kinds_read_primitive(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<FEAT_primitive_data>();
    for (double* v : {d->point, d->dir1, d->dir2})
        for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
    return d;
}

// Version 2 of a boolean's data: whether it keeps a copy of its target and
// keeps its tools (version 1: no data, neither kept).
void feat_kinds_write_boolean(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FEAT_boolean_data&>(data);
    out.PutBool(d.keep_target);
    out.PutBool(d.keep_tool);
}
TRX::FeatureDataPtr feat_kinds_read_boolean(PART_STORE::Reader& in, int version) {
    if (version != 1 && version != 2) return nullptr;
    auto d = std::make_shared<FEAT_boolean_data>();
    if (version == 2) {
        d->keep_target = in.GetBool();
        d->keep_tool = in.GetBool();
    }
    return d;
}

const bool feat_kinds_registered = [] {
    const std::vector<std::string> block_labels = {"bottom", "top", "side -X", "side +X", "side -Y", "side +Y"};
    FEAT_register_kind({"BLOCK", 1, feature_output_tool, block_labels, feat_kinds_block, feat_kinds_write_primitive,
                        feat_kinds_read_primitive});
    FEAT_register_kind({"CYLINDER", 1, feature_output_tool, {"bottom", "top", "side"}, feat_kinds_cylinder,
                        feat_kinds_write_primitive, feat_kinds_read_primitive});
    FEAT_register_kind({"CONE", 1, feature_output_tool, {"bottom", "top", "side"}, feat_kinds_cone,
                        feat_kinds_write_primitive, feat_kinds_read_primitive});
    FEAT_register_kind({"SPHERE", 1, feature_output_tool, {"side"}, feat_kinds_sphere, feat_kinds_write_primitive,
                        feat_kinds_read_primitive});
    FEAT_register_kind({"BOOLEAN", 2, feature_output_combine, {}, nullptr, feat_kinds_write_boolean,
                        feat_kinds_read_boolean});
    // A sewing: no data of its own (version 1).
    FEAT_register_kind({FEAT_sew_type, 1, feature_output_combine, {}, nullptr,
                        [](const TRX::FeatureData&, PART_STORE::Writer&) {},
                        [](PART_STORE::Reader&, int version) -> TRX::FeatureDataPtr {
                            if (version != 1) return nullptr;
                            return std::make_shared<FEAT_boolean_data>();
                        }});
    return true;
}();

}  // namespace

void FEAT_register_kind(const FeatureKind& kind) { feat_kinds_table()[kind.type] = kind; }

const FeatureKind* FEAT_find_kind(const std::string& type) {
    auto it = feat_kinds_table().find(type);
    return it == feat_kinds_table().end() ? nullptr : &it->second;
}

const FeatureKind* FEAT_kind_of(const FEAT_record& f) {
    // Registered kinds stay where they are (a later registration of a type
    // replaces its kind in place), so the pointer holds while the type does.
    if (f.found_kind && f.found_kind->type == f.type) return f.found_kind;
    f.found_kind = FEAT_find_kind(f.type);
    return f.found_kind;
}

const FEAT_primitive_data* FEAT_ask_primitive(const FEAT_record& f) {
    return dynamic_cast<const FEAT_primitive_data*>(f.data.get());
}
