// Trimmed sheets (see trimmed_sheet.h).
#include "host/feat/trimmed_sheet.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/ffedit.h"
#include "host/feat/sweep.h"
#include "host/kernel/trimsheet.h"
#include "host/law/law.h"
#include "host/om/om.h"

namespace {

// Version 1: the projection's kind and vector, the region option and
// points, the tolerance.  Its inputs: the bounds in the caller's order,
// then the direction's object for kinds 1 and 4.
struct TrimmedSheetData : TRX::FeatureData {
    int kind = 2;
    double vector[3] = {0, 0, 0};
    int region_option = 0;
    std::vector<double> points;
    double tolerance = 0;
};

size_t trimmed_sheet_bound_count(const FEAT_record& f, const TrimmedSheetData& d) {
    const size_t n = f.inputs.size();
    return ST_vector_has_object(d.kind) && n > 0 ? n - 1 : n;
}

// The trim's input: the bounds the inputs name, every curve projected the
// one way the kind says.  The direction's object gives its direction as it
// stands now.
KN::TrimSheetInput trimmed_sheet_input(const std::string& who, const std::vector<TRX::FeatureInput>& inputs,
                                       size_t bounds, const TrimmedSheetData& d) {
    KN::TrimSheetInput in;
    const std::vector<TRX::FeatureInput> given(inputs.begin(), inputs.begin() + long(bounds));
    const int projection = ST_vector_has_vector(d.kind) || ST_vector_has_object(d.kind) ? 2 : 1;
    FFEDIT_trim_bounds(who, given, std::vector<int>(given.size(), projection), &in);
    std::copy(d.vector, d.vector + 3, in.vector);
    if (ST_vector_has_object(d.kind)) {
        const tag_t object = bounds < inputs.size() ? FEAT_object_of_input(inputs[bounds]) : 0;
        if (!object || !LAW_direction_of_object(object, in.vector))
            ERROR_raise("trimmed_sheet", __LINE__, FEAT_ERR_bad_input, "%s: the projection's object gives no direction",
                        who.c_str());
    }
    in.region_option = d.region_option;
    in.points = d.points;
    in.tolerance = d.tolerance;
    return in;
}

KN::Result trimmed_sheet_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const auto* d = dynamic_cast<const TrimmedSheetData*>(f.data.get());
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("trimmed_sheet", __LINE__, FEAT_ERR_no_kernel_body, "%s: the sheet is not built",
                    FREC_ask_proper_name(f).c_str());
    const std::string who = FREC_ask_proper_name(f);
    return FFEDIT_trim_result(who, *shape, *names, trimmed_sheet_input(who, f.inputs, trimmed_sheet_bound_count(f, *d), *d));
}

void trimmed_sheet_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const TrimmedSheetData&>(data);
    out.PutI32(d.kind);
    for (double v : d.vector) out.PutF64(v);
    out.PutI32(d.region_option);
    out.PutI32(static_cast<int32_t>(d.points.size()));
    for (double v : d.points) out.PutF64(v);
    out.PutF64(d.tolerance);
}

TRX::FeatureDataPtr trimmed_sheet_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<TrimmedSheetData>();
    d->kind = in.GetI32();
    for (double& v : d->vector) v = in.GetF64();
    d->region_option = in.GetI32();
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8) throw std::runtime_error("a trimmed sheet with a bad count");
    for (int32_t i = 0; i < n; ++i) d->points.push_back(in.GetF64());
    d->tolerance = in.GetF64();
    return d;
}

const bool trimmed_sheet_registered = [] {
    FeatureKind k;
    k.type = TRIMMED_SHEET_feature_type;
    k.output = feature_output_modify;
    k.build = trimmed_sheet_build;
    k.write = trimmed_sheet_write;
    k.read = trimmed_sheet_read;
    // Curves no feature makes are followed by their kernel curves, datum
    // axes by their place.
    k.fingerprint = SWEEP_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

std::shared_ptr<TrimmedSheetData> trimmed_sheet_data(const ST_trimmed_sheet_s& s) {
    auto d = std::make_shared<TrimmedSheetData>();
    d->kind = s.projection.kind;
    if (ST_vector_has_vector(s.projection.kind)) std::copy(s.projection.vector, s.projection.vector + 3, d->vector);
    d->region_option = s.region_option;
    d->points = s.points;
    d->tolerance = s.tolerance;
    return d;
}

std::vector<TRX::FeatureInput> trimmed_sheet_inputs(const ST_trimmed_sheet_s& s) {
    std::vector<TRX::FeatureInput> inputs;
    for (tag_t b : s.bounds) inputs.push_back(FEAT_input_of_object(b));
    if (ST_vector_has_object(s.projection.kind)) inputs.push_back(FEAT_input_of_object(s.projection.object));
    return inputs;
}

}  // namespace

int ST_zy_create_trimmed_sheet(const ST_trimmed_sheet_s& s, std::vector<double>* gaps, tag_t* feature) {
    *feature = 0;
    gaps->clear();
    HOST__check_fault("ST_zy_create_trimmed_sheet");
    auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(s.sheet));
    if (!b || b->shape.IsNull())
        ERROR_raise("trimmed_sheet", __LINE__, FEAT_ERR_no_kernel_body, "no sheet to trim");
    const auto d = trimmed_sheet_data(s);
    const std::vector<TRX::FeatureInput> inputs = trimmed_sheet_inputs(s);
    // The trim as the sheet stands, for its status and gaps before any
    // feature is made.
    const KN::TrimSheetResult r =
        KN::trim_sheet(b->shape, trimmed_sheet_input("the trimmed sheet", inputs, s.bounds.size(), *d));
    if (r.status) {
        *gaps = r.gaps;
        return r.status;
    }
    FEAT_record* made = nullptr;
    if (int rc = FEAT_create_tool_feature(TRIMMED_SHEET_feature_type, 1, s.sheet, d, {}, inputs, &made))
        ERROR_raise("trimmed_sheet", __LINE__, rc, "the trim of sheet %u", unsigned(s.sheet));
    *feature = made->Tag();
    return 0;
}

int ST_zy_ask_trimmed_feature(tag_t feature, FEAT_record** record) {
    *record = nullptr;
    if (!feature || !TAG_ask_pointer_of_tag(feature)) return TRIMMED_SHEET_ERR_not_loaded;
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) return TRIMMED_SHEET_ERR_not_feature;
    if (f->type != TRIMMED_SHEET_feature_type || !dynamic_cast<const TrimmedSheetData*>(f->data.get()))
        return TRIMMED_SHEET_ERR_other_kind;
    *record = f;
    return 0;
}

void ST_zy_edit_trimmed_sheet(FEAT_record* f, const ST_trimmed_sheet_s& s) {
    HOST__check_fault("ST_zy_edit_trimmed_sheet");
    FEAT_set_inputs(f, trimmed_sheet_inputs(s));
    FEAT_set_feature_data(f, trimmed_sheet_data(s));
    OM_note_modify(f);
    f->cache = TRX::FeatureCache();
    FEAT_update_all();
}

int ST_zy_ask_trimmed_sheet(const FEAT_record& f, ST_trimmed_sheet_s* s) {
    HOST__check_fault("ST_zy_ask_trimmed_sheet");
    const auto* d = dynamic_cast<const TrimmedSheetData*>(f.data.get());
    if (!d) return TRIMMED_SHEET_ERR_other_kind;
    *s = ST_trimmed_sheet_s();
    s->sheet = f.body;
    s->projection.kind = d->kind;
    std::copy(d->vector, d->vector + 3, s->projection.vector);
    const size_t n = trimmed_sheet_bound_count(f, *d);
    for (size_t i = 0; i < f.inputs.size(); ++i) {
        const tag_t o = FEAT_object_of_input(f.inputs[i]);
        if (!o || !TAG_ask_pointer_of_tag(o)) return TRIMMED_SHEET_ERR_gone;
        if (i < n)
            s->bounds.push_back(o);
        else
            s->projection.object = o;
    }
    s->region_option = d->region_option;
    s->points = d->points;
    s->tolerance = d->tolerance;
    return 0;
}
