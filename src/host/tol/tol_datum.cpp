// Datums of the tolerancing layer (identifiers with a label, multiple datums
// of member datums, their keywords and the feature control frames that name
// them) and each part's keyword table.  docs/host/tol.md describes them.
#include <algorithm>
#include <stdexcept>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/tol/tol.h"

using namespace TRX;

namespace {

constexpr const char* kTolDatumFile = "tol_datum";

TOL_FEAT_datum* tol_datum_cast(tag_t tag) {
    return tag != 0 ? OM_cast<TOL_FEAT_datum>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

TOL_FEAT_datum* tol_datum_of(tag_t tag) {
    auto* d = tol_datum_cast(tag);
    if (!d) ERROR_raise(kTolDatumFile, __LINE__, TOL_ERR_not_datum, "%u is not a datum", tag);
    return d;
}

tag_t tol_datum_live(tag_t t) { return TAG_ask_pointer_of_tag(t) ? t : 0; }

// The members of a multiple must be datums; checked before anything changes.
void tol_datum_check_members(const std::vector<tag_t>& members) {
    for (tag_t m : members)
        if (!tol_datum_cast(m)) ERROR_raise(kTolDatumFile, __LINE__, TOL_ERR_not_datum, "%u is not a datum", m);
}

// The description's data into the datum (noted for undo first).
void tol_datum_take(TOL_FEAT_datum& d, const TOL_FEAT_datum_data_s& data) {
    if (data.kind == TOL_datum_multiple) tol_datum_check_members(data.multiple.datums);
    OM_note_modify(&d);
    d.kind = data.kind;
    if (data.kind == TOL_datum_identifier) {
        d.label = data.ident.label;
        d.ident_value = data.ident.ident_value;
        d.members.clear();
        d.multiple_value = 0;
    } else if (data.kind == TOL_datum_multiple) {
        d.members = data.multiple.datums;
        d.multiple_value = data.multiple.multiple_value;
    }
}

// --- Storage: version 2 adds the feature, label, members and keywords ------------------
constexpr int32_t kTolDatumPayload = 2;

void tol_datum_write(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& d = static_cast<const TOL_FEAT_datum&>(o);
    out.PutI32(kTolDatumPayload);
    out.PutBool(d.retained);
    out.PutI32(d.kind);
    out.PutRef(tol_datum_live(d.feature));
    out.PutString(d.label);
    out.PutI32(d.ident_value);
    std::vector<tag_t> members;
    for (tag_t m : d.members)
        if (tol_datum_live(m)) members.push_back(m);
    out.PutI32(static_cast<int32_t>(members.size()));
    for (tag_t m : members) out.PutRef(m);
    out.PutI32(d.multiple_value);
    out.PutI32(static_cast<int32_t>(d.keywords.size()));
    for (int k : d.keywords) out.PutI32(k);
}

int32_t tol_datum_count(PART_STORE::Reader& in) {
    int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining()) throw std::runtime_error("datum count out of range");
    return n;
}

std::unique_ptr<OM::Object> tol_datum_read(PART_STORE::Reader& in) {
    const int32_t version = in.GetI32();
    if (version != 1 && version != kTolDatumPayload) throw std::runtime_error("datum of an unknown version");
    auto d = std::make_unique<TOL_FEAT_datum>();
    d->retained = in.GetBool();
    d->kind = in.GetI32();
    if (version < kTolDatumPayload) return d;
    d->feature_pid = in.GetRef();
    d->label = in.GetString();
    d->ident_value = in.GetI32();
    for (int32_t i = 0, n = tol_datum_count(in); i < n; ++i) d->member_pids.push_back(in.GetRef());
    d->multiple_value = in.GetI32();
    for (int32_t i = 0, n = tol_datum_count(in); i < n; ++i) d->keywords.push_back(in.GetI32());
    return d;
}

void tol_datum_resolve(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<TOL_FEAT_datum&>(o);
    d.feature = d.feature_pid ? pids.TagOf(d.feature_pid) : 0;
    d.feature_pid = 0;
    d.members.clear();
    for (uint64_t p : d.member_pids)
        if (tag_t t = p ? pids.TagOf(p) : 0) d.members.push_back(t);
    d.member_pids.clear();
}

const bool tol_datum_registered = [] {
    PART_STORE::RegisterClass("TOL_FEAT_datum", tol_datum_write, tol_datum_read, tol_datum_resolve);
    return true;
}();

// --- Keyword table ---------------------------------------------------------------------
struct TolDatumSystemKeyword {
    const char* name;
    const char* text;
};
// The system keywords by host identifier (0 to 20).
constexpr TolDatumSystemKeyword kTolDatumSystemKeywords[] = {
    {"ALL_AROUND", "ALL AROUND"},
    {"ALL_OVER", "ALL OVER"},
    {"FREE_STATE", "FREE STATE"},
    {"TANGENT_PLANE", "TANGENT PLANE"},
    {"CONTINUOUS_FEATURE", "CF"},
    {"STATISTICAL", "ST"},
    {"EACH_ELEMENT", "EACH ELEMENT"},
    {"EACH_RADIAL_ELEMENT", "EACH RADIAL ELEMENT"},
    {"LINE_ELEMENTS", "LINE ELEMENTS"},
    {"NOT_CONVEX", "NOT CONVEX"},
    {"COMMON_ZONE", "CZ"},
    {"UNEQUALLY_DISPOSED", "UZ"},
    {"BETWEEN", "BETWEEN"},
    {"ENVELOPE", "(E)"},
    {"INDEPENDENCY", "(I)"},
    {"AVERAGE_DIAMETER", "AVG"},
    {"BOUNDARY", "BOUNDARY"},
    {"MAJOR_DIAMETER", "MAJOR DIA"},
    {"MINOR_DIAMETER", "MINOR DIA"},
    {"PITCH_DIAMETER", "PITCH DIA"},
    {"THRU", "THRU"},
};
constexpr int kTolDatumSystemCount = static_cast<int>(sizeof kTolDatumSystemKeywords / sizeof kTolDatumSystemKeywords[0]);

TOL_FEAT_model* tol_datum_model(tag_t part) {
    const OM::Object* o = part ? TAG_ask_pointer_of_tag(part) : nullptr;
    if (!o || o->OwningPart() != part) return nullptr;  // not a part
    return OM_find_in_part<TOL_FEAT_model>(part, [](const TOL_FEAT_model&) { return true; });
}

std::vector<TOL_FEAT_keyword_s> tol_datum_table(const TOL_FEAT_model& m) {
    std::vector<TOL_FEAT_keyword_s> out;
    for (int i = 0; i < kTolDatumSystemCount; ++i) {
        auto it = m.keyword_texts.find(i);
        out.push_back({i, kTolDatumSystemKeywords[i].name, it != m.keyword_texts.end() ? it->second : kTolDatumSystemKeywords[i].text});
    }
    for (const TOL_FEAT_model::UserKeyword& k : m.user_keywords) out.push_back({k.id, k.name, k.text});
    return out;
}

}  // namespace

bool TOL_FEAT_is_datum_object(tag_t tag) { return tol_datum_cast(tag) != nullptr; }

int TOL_FEAT_ask_datum_kind(tag_t datum) {
    const TOL_FEAT_datum* d = tol_datum_cast(datum);
    return d ? d->kind : -1;
}

tag_t TOL_FEAT_create_datum(tag_t part, const TOL_FEAT_datum_data_s& data) {
    if (data.kind == TOL_datum_multiple) tol_datum_check_members(data.multiple.datums);
    tag_t feature = TOL_FEAT_create(part, data.feature);
    auto* d = OM_create<TOL_FEAT_datum>(part);
    d->feature = feature;
    tol_datum_take(*d, data);
    return d->Tag();
}

std::vector<tag_t> TOL_FEAT_ask_datums(tag_t feature) {
    std::vector<tag_t> out;
    const OM::Object* f = feature ? TAG_ask_pointer_of_tag(feature) : nullptr;
    if (!f || !OM_cast<TOL_FEAT_feature>(f)) return out;
    for (tag_t t : OM_ask_part_objects_of_class(f->OwningPart(), TOL_FEAT_datum::ThisClassId())) {
        const TOL_FEAT_datum* d = tol_datum_cast(t);
        if (d && d->feature == feature) out.push_back(t);
    }
    return out;
}

std::vector<tag_t> TOL_FEAT_ask_part_datums(tag_t part) {
    return part ? OM_ask_part_objects_of_class(part, TOL_FEAT_datum::ThisClassId()) : std::vector<tag_t>{};
}

TOL_FEAT_datum_data_s TOL_FEAT_ask_datum_data(tag_t datum) {
    const TOL_FEAT_datum* d = tol_datum_of(datum);
    TOL_FEAT_datum_data_s out;
    out.kind = d->kind;
    out.ident.label = d->label;
    out.ident.ident_value = d->ident_value;
    out.multiple.datums = d->members;
    out.multiple.multiple_value = d->multiple_value;
    return out;
}

void TOL_FEAT_set_datum_data(tag_t datum, const TOL_FEAT_datum_data_s& data) { tol_datum_take(*tol_datum_of(datum), data); }

tag_t TOL_FEAT_give_datum_data(tag_t feature, const TOL_FEAT_datum_data_s& data) {
    TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    if (data.replaced) {
        TOL_FEAT_datum* d = tol_datum_cast(data.replaced);
        if (!d || d->feature != feature) ERROR_raise(kTolDatumFile, __LINE__, TOL_ERR_not_datum, "%u is not a datum of the feature", data.replaced);
        tol_datum_take(*d, data);
        return data.replaced;
    }
    if (data.kind == TOL_datum_multiple) tol_datum_check_members(data.multiple.datums);
    auto* d = OM_create<TOL_FEAT_datum>(f->OwningPart());
    d->feature = feature;
    tol_datum_take(*d, data);
    return d->Tag();
}

void TOL_FEAT_delete_datum(tag_t feature) {
    TOL_FEAT_of_tag(feature);
    std::vector<tag_t> datums = TOL_FEAT_ask_datums(feature);
    if (datums.empty()) ERROR_raise(kTolDatumFile, __LINE__, TOL_ERR_no_datum, "The feature has no datum");
    for (tag_t d : datums) OM_delete_object(d);
}

tag_t TOL_FEAT_ask_datum_feature(tag_t datum) {
    const TOL_FEAT_datum* d = tol_datum_cast(datum);
    return d && TOL_FEAT_is_tolerance_feature(d->feature) ? d->feature : 0;
}

bool TOL_FEAT_is_multiple_datum(tag_t feature) {
    std::vector<tag_t> datums = TOL_FEAT_ask_datums(feature);
    return !datums.empty() && TOL_FEAT_ask_datum_kind(datums.front()) == TOL_datum_multiple;
}

int TOL_FEAT_ask_state(tag_t feature) { return TOL_FEAT_ask_retained(feature) ? 1 : 0; }

bool TOL_FEAT_is_datum_so_ok(tag_t datum, int* /*multiple_value*/) { return TOL_FEAT_ask_datum_feature(datum) != 0; }

std::string TOL_FEAT_ask_datum_label(tag_t datum) { return tol_datum_of(datum)->label; }

void TOL_FEAT_set_datum_label(tag_t datum, const std::string& label) {
    TOL_FEAT_datum* d = tol_datum_of(datum);
    OM_note_modify(d);
    d->label = label;
}

std::vector<int> TOL_FEAT_ask_datum_keywords(tag_t datum) { return tol_datum_of(datum)->keywords; }

void TOL_FEAT_set_datum_keywords(tag_t datum, const std::vector<int>& host_keywords) {
    TOL_FEAT_datum* d = tol_datum_of(datum);
    OM_note_modify(d);
    d->keywords = host_keywords;
}

int TOL_FEAT_ask_feature_type(tag_t feature) { return TOL_FEAT_of_tag(feature)->feature_type; }

std::vector<tag_t> TOL_FEAT_ask_datum_referencers(tag_t datum) {
    std::vector<tag_t> out;
    const TOL_FEAT_datum* d = tol_datum_of(datum);
    auto names = [datum](tag_t frame) {
        const auto* c = frame ? OM_cast<TOL_FEAT_drf_composite>(TAG_ask_pointer_of_tag(frame)) : nullptr;
        if (c) frame = c->base;
        const auto* f = frame ? OM_cast<TOL_FEAT_drf_single>(TAG_ask_pointer_of_tag(frame)) : nullptr;
        if (!f) return false;
        for (const TOL_FEAT_datum_ref_s& r : f->data.refs)
            if (r.datum == datum) return true;
        return false;
    };
    for (tag_t t : OM_ask_part_objects_of_class(d->OwningPart(), FCF::ThisClassId())) {
        const auto* c = OM_cast<FCF>(TAG_ask_pointer_of_tag(t));
        if (c && (names(c->data.frame.frame) || (c->data.composite && names(c->data.composite_frame.frame))))
            out.push_back(t);
    }
    return out;
}

bool TOL_FEAT_ask_part_keyword_table(tag_t part) { return tol_datum_model(part) != nullptr; }

std::optional<TOL_FEAT_keyword_s> TOL_FEAT_find_keyword(tag_t part, int id) {
    const TOL_FEAT_model* m = tol_datum_model(part);
    if (!m) return std::nullopt;
    for (TOL_FEAT_keyword_s& k : tol_datum_table(*m))
        if (k.id == id) return k;
    return std::nullopt;
}

std::optional<TOL_FEAT_keyword_s> TOL_FEAT_find_keyword_by_name(tag_t part, const std::string& name) {
    const TOL_FEAT_model* m = tol_datum_model(part);
    if (!m) return std::nullopt;
    for (TOL_FEAT_keyword_s& k : tol_datum_table(*m))
        if (k.name == name) return k;
    return std::nullopt;
}

void TOL_FEAT_set_keyword_text(tag_t part, int id, const std::string& text) {
    TOL_FEAT_model* m = tol_datum_model(part);
    if (!m) ERROR_raise(kTolDatumFile, __LINE__, TOL_ERR_no_keyword_table, "The part has no keyword table");
    if (id >= 0 && id < kTolDatumSystemCount) {
        OM_note_modify(m);
        m->keyword_texts[id] = text;
        return;
    }
    for (TOL_FEAT_model::UserKeyword& k : m->user_keywords)
        if (k.id == id) {
            OM_note_modify(m);
            k.text = text;
            return;
        }
    ERROR_raise(kTolDatumFile, __LINE__, TOL_ERR_no_keyword, "No keyword %d", id);
}

int TOL_FEAT_add_user_keyword(tag_t part, const std::string& name, const std::string& text) {
    TOL_FEAT_model* m = tol_datum_model(part);
    if (!m) ERROR_raise(kTolDatumFile, __LINE__, TOL_ERR_no_keyword_table, "The part has no keyword table");
    int id = kTolDatumSystemCount;
    for (const TOL_FEAT_model::UserKeyword& k : m->user_keywords) id = std::max(id, k.id + 1);
    OM_note_modify(m);
    m->user_keywords.push_back({id, name, text});
    return id;
}
