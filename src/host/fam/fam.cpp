// Part families: attributes, families with their rows, family instances.
#include "host/fam/fam.h"

#include <algorithm>
#include <stdexcept>

#include "host/attr/attr.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/text/text.h"

using TRX::Family;
using TRX::FamilyAttribute;
using TRX::FamilyInstance;

namespace {

const char* const kClassNames[FAM_class_count] = {"Part Attribute", "Expression", "Part Number", "Part Name"};

template <class T>
T* of(tag_t tag) {
    return OM_cast<T>(tag ? TAG_ask_pointer_of_tag(tag) : nullptr);
}

void check_class(int class_index) {
    if (class_index < 0 || class_index >= FAM_class_count)
        ERROR_raise("fam", __LINE__, FAM_ERR_bad_class, "attribute class %d does not exist", class_index);
}
void check_name(const char* name) {
    if (!name || !*name || std::string(name).size() > 128)
        ERROR_raise("fam", __LINE__, FAM_ERR_bad_name, "a family attribute needs a name");
}

void check_row(const Family* f, int row) {
    if (row < 0 || static_cast<size_t>(row) >= f->rows.size())
        ERROR_raise("fam", __LINE__, FAM_ERR_bad_row, "row %d is not a member of the family", row);
}

std::vector<tag_t> checked_attributes(tag_t part, const std::vector<tag_t>& attributes) {
    for (tag_t a : attributes)
        if (FAM_attribute(a)->OwningPart() != part)
            ERROR_raise("fam", __LINE__, FAM_ERR_not_attribute, "attribute %u is of another part", a);
    return attributes;
}

// --- Storage -----------------------------------------------------------------

void write_attribute(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& a = static_cast<const FamilyAttribute&>(o);
    out.PutI32(a.class_index);
    out.PutString(a.value);
}
std::unique_ptr<TRX::OM::Object> read_attribute(PART_STORE::Reader& in) {
    std::unique_ptr<FamilyAttribute> a(new FamilyAttribute);
    a->class_index = in.GetI32();
    a->value = in.GetString();
    return a;
}
void write_family(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const Family&>(o);
    out.PutBool(f.transferable);
    out.PutI32(static_cast<int32_t>(f.attributes.size()));
    for (tag_t a : f.attributes) out.PutRef(a);
    out.PutI32(static_cast<int32_t>(f.rows.size()));
    for (const auto& r : f.rows) {
        out.PutI32(static_cast<int32_t>(r.size()));
        for (const auto& v : r) out.PutString(v);
    }
    // Payload version 2 adds the save directory after the rows; a version-1
    // payload ends with them.
    out.PutI32(2);
    out.PutString(f.save_dir);
}

// The version of a payload's optional tail: 1 when the payload ends here,
// else the number that starts the tail, refused when newer than `known`.
int fam_tail_version(PART_STORE::Reader& in, int known) {
    if (in.AtEnd()) return 1;
    int v = in.GetI32();
    if (v < 2 || v > known) throw PART_STORE::Refused{PART_ERR_newer_version};
    return v;
}
std::unique_ptr<TRX::OM::Object> read_family(PART_STORE::Reader& in) {
    std::unique_ptr<Family> f(new Family);
    f->transferable = in.GetBool();
    int n = in.GetI32();
    if (n < 0) throw std::runtime_error("negative count");
    for (int i = 0; i < n; ++i) f->attribute_pids.push_back(in.GetRef());
    int rows = in.GetI32();
    if (rows < 0) throw std::runtime_error("negative count");
    for (int i = 0; i < rows; ++i) {
        int m = in.GetI32();
        if (m < 0) throw std::runtime_error("negative count");
        std::vector<std::string> r;
        for (int k = 0; k < m; ++k) r.push_back(in.GetString());
        f->rows.push_back(r);
    }
    if (fam_tail_version(in, 2) >= 2) f->save_dir = in.GetString();
    return f;
}
void resolve_family(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& f = static_cast<Family&>(o);
    f.attributes.clear();
    for (uint64_t p : f.attribute_pids) f.attributes.push_back(pids.TagOf(p));
    f.attribute_pids.clear();
}
void fam_write_instance(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& i = static_cast<const FamilyInstance&>(o);
    out.PutString(i.family_file);
    out.PutI64(static_cast<int64_t>(i.family_pid));
    out.PutI32(i.row);
    out.PutI32(2);
    out.PutI32(i.template_version);
}
std::unique_ptr<TRX::OM::Object> fam_read_instance(PART_STORE::Reader& in) {
    std::unique_ptr<FamilyInstance> i(new FamilyInstance);
    i->family_file = in.GetString();
    i->family_pid = static_cast<uint64_t>(in.GetI64());
    i->row = in.GetI32();
    if (fam_tail_version(in, 2) >= 2) i->template_version = in.GetI32();
    return i;
}
const bool fam_registered = [] {
    PART_STORE::RegisterClass("FamilyAttribute", write_attribute, read_attribute);
    PART_STORE::RegisterClass("Family", write_family, read_family, resolve_family);
    PART_STORE::RegisterClass("FamilyInstance", fam_write_instance, fam_read_instance);
    return true;
}();

}  // namespace

int FAM_ask_class_count() { return FAM_class_count; }
const char* FAM_ask_class_name(int index) {
    return index >= 0 && index < FAM_class_count ? kClassNames[index] : nullptr;
}

bool FAM_is_attribute(tag_t tag) { return of<FamilyAttribute>(tag) != nullptr; }
bool FAM_is_family(tag_t tag) { return of<Family>(tag) != nullptr; }
bool FAM_is_instance(tag_t tag) { return of<FamilyInstance>(tag) != nullptr; }

FamilyAttribute* FAM_attribute(tag_t tag) {
    FamilyAttribute* a = of<FamilyAttribute>(tag);
    if (!a) ERROR_raise("fam", __LINE__, FAM_ERR_not_attribute, "tag %u is not a family attribute", tag);
    return a;
}
Family* FAM_family(tag_t tag) {
    Family* f = of<Family>(tag);
    if (!f) ERROR_raise("fam", __LINE__, FAM_ERR_not_family, "tag %u is not a family", tag);
    return f;
}
FamilyInstance* FAM_instance(tag_t tag) {
    FamilyInstance* i = of<FamilyInstance>(tag);
    if (!i) ERROR_raise("fam", __LINE__, FAM_ERR_not_instance, "tag %u is not a family instance", tag);
    return i;
}

tag_t FAM_create_attribute(tag_t part, int class_index, const char* name, const char* value) {
    PART__part_of_tag(part);
    check_class(class_index);
    check_name(name);
    FamilyAttribute* a = OM_create<FamilyAttribute>(part);
    a->class_index = class_index;
    a->SetName(name);
    a->value = value ? value : "";
    return a->Tag();
}

void FAM_edit_attribute(tag_t attribute, int class_index, const char* name, const char* value) {
    FamilyAttribute* a = FAM_attribute(attribute);
    check_class(class_index);
    check_name(name);
    OM_note_modify(a);
    a->class_index = class_index;
    a->SetName(name);
    a->value = value ? value : "";
}

int FAM_check_attribute(tag_t attribute) {
    FamilyAttribute* a = FAM_attribute(attribute);
    if (a->class_index < 0 || a->class_index >= FAM_class_count) return FAM_ERR_bad_class;
    return a->Name().empty() ? FAM_ERR_bad_name : 0;
}

tag_t FAM_create_family(tag_t part, const char* name, const std::vector<tag_t>& attributes) {
    PART__part_of_tag(part);
    Family* f = OM_create<Family>(part);
    f->attributes = checked_attributes(part, attributes);
    f->SetName(name ? name : "");
    return f->Tag();
}

int FAM_edit_family(tag_t family, const char* name, const std::vector<tag_t>& attributes) {
    Family* f = FAM_family(family);
    std::vector<tag_t> attrs = checked_attributes(f->OwningPart(), attributes);
    OM_note_modify(f);
    // Rows keep the values of attributes that stay; new ones take their default.
    std::vector<std::vector<std::string>> rows;
    for (const auto& r : f->rows) {
        std::vector<std::string> nr;
        for (tag_t a : attrs) {
            auto it = std::find(f->attributes.begin(), f->attributes.end(), a);
            size_t k = static_cast<size_t>(it - f->attributes.begin());
            nr.push_back(it != f->attributes.end() && k < r.size() ? r[k] : FAM_attribute(a)->value);
        }
        rows.push_back(nr);
    }
    f->attributes = attrs;
    f->rows = rows;
    f->SetName(name ? name : "");
    return 0;
}

int FAM_check_family(tag_t family) {
    Family* f = FAM_family(family);
    for (tag_t a : f->attributes)
        if (!FAM_is_attribute(a)) return FAM_ERR_not_attribute;
    for (const auto& r : f->rows)
        if (r.size() != f->attributes.size()) return FAM_ERR_bad_member;
    return 0;
}

void FAM_set_transferable(tag_t family, bool on) {
    Family* f = FAM_family(family);
    OM_note_modify(f);
    f->transferable = on;
}

namespace {
// A member's values are UTF-8 text (a workbook holds nothing else).
bool fam_values_are_text(const std::vector<std::string>& values) {
    for (const std::string& v : values)
        if (!TEXT::utf8_valid(v.data(), static_cast<int>(v.size()))) return false;
    return true;
}
}  // namespace

int FAM_add_member(tag_t family, const std::vector<std::string>& values, bool, int position, int* row) {
    Family* f = FAM_family(family);
    if (values.size() != f->attributes.size()) return FAM_ERR_bad_member;
    if (!fam_values_are_text(values)) return FAM_ERR_bad_text;
    OM_note_modify(f);
    size_t at = position < 0 || static_cast<size_t>(position) > f->rows.size() ? f->rows.size()
                                                                                : static_cast<size_t>(position);
    f->rows.insert(f->rows.begin() + static_cast<long>(at), values);
    *row = static_cast<int>(at);
    return 0;
}

int FAM_edit_member(tag_t family, int row, const std::vector<std::string>& values) {
    Family* f = FAM_family(family);
    check_row(f, row);
    if (values.size() != f->attributes.size()) return FAM_ERR_bad_member;
    if (!fam_values_are_text(values)) return FAM_ERR_bad_text;
    OM_note_modify(f);
    f->rows[static_cast<size_t>(row)] = values;
    return 0;
}

int FAM_check_member(tag_t family, int row) {
    Family* f = FAM_family(family);
    if (row < 0 || static_cast<size_t>(row) >= f->rows.size()) return FAM_ERR_bad_row;
    return f->rows[static_cast<size_t>(row)].size() == f->attributes.size() ? 0 : FAM_ERR_bad_member;
}

int FAM_ask_row(tag_t family, int row, std::vector<std::string>* values) {
    Family* f = FAM_family(family);
    if (row < 0 || static_cast<size_t>(row) >= f->rows.size()) return FAM_ERR_bad_row;
    *values = f->rows[static_cast<size_t>(row)];
    return 0;
}

int FAM_ask_column(tag_t family, int column, std::vector<std::string>* values) {
    Family* f = FAM_family(family);
    if (column < 0 || static_cast<size_t>(column) >= f->attributes.size()) return FAM_ERR_bad_column;
    values->clear();
    for (const auto& r : f->rows) values->push_back(static_cast<size_t>(column) < r.size() ? r[column] : "");
    return 0;
}

int FAM_delete_member(tag_t family, int row) {
    Family* f = FAM_family(family);
    if (row < 0 || static_cast<size_t>(row) >= f->rows.size()) return FAM_ERR_bad_row;
    OM_note_modify(f);
    f->rows.erase(f->rows.begin() + row);
    return 0;
}

int FAM_match_rows(tag_t family, const std::vector<std::string>& names, const std::vector<std::string>& values,
                   std::vector<int>* rows) {
    Family* f = FAM_family(family);
    std::vector<size_t> columns;
    for (const auto& n : names) {
        size_t k = 0;
        while (k < f->attributes.size() &&
               !(FAM_is_attribute(f->attributes[k]) && TAG_ask_pointer_of_tag(f->attributes[k])->Name() == n))
            ++k;
        if (k == f->attributes.size()) return FAM_ERR_not_attribute;
        columns.push_back(k);
    }
    rows->clear();
    for (size_t r = 0; r < f->rows.size(); ++r) {
        bool match = true;
        for (size_t i = 0; i < columns.size() && match; ++i)
            match = columns[i] < f->rows[r].size() && f->rows[r][columns[i]] == (i < values.size() ? values[i] : "");
        if (match) rows->push_back(static_cast<int>(r));
    }
    return 0;
}

std::string FAM_family_file(tag_t family) {
    TRX::Part* p = PART__part_of_tag(FAM_family(family)->OwningPart());
    return p->file_name;
}

tag_t FAM_find_family(const std::string& file, uint64_t pid) {
    if (file.empty() || !pid) return 0;
    tag_t part = PART_ask_part_of_filename(file.c_str());
    if (!part) return 0;
    for (tag_t t : OM_ask_part_objects(part))
        if (FAM_is_family(t) && TAG_ask_pointer_of_tag(t)->PersistentId() == pid) return t;
    return 0;
}

void FAM_apply_value(tag_t part, tag_t attribute, const std::string& value) {
    FamilyAttribute* a = FAM_attribute(attribute);
    std::string title;
    switch (a->class_index) {
        case FAM_class_part_attribute: title = a->Name(); break;
        case FAM_class_part_number: title = "DB_PART_NO"; break;
        case FAM_class_part_name: title = "OS_PART_NAME"; break;
        case FAM_class_expression: {
            // The part's expression of that name takes the value as its
            // formula; the part gets one when it has none.
            if (tag_t e = EXP::find(part, a->Name()))
                EXP::edit(e, value);
            else
                EXP::create_named(part, a->Name(), value);
            return;
        }
        default: return;
    }
    TRX::Attr::Desc d;
    d.title = title;
    d.type = TRX::Attr::String;
    TRX::Attr::Attr v;
    v.type = TRX::Attr::String;
    v.value.text = value;
    TRX::Attr::SetUserAttribute(ES_get_part_attribute_from_part(part), d, v);
}

int FAM_create_instance(tag_t family, int row, tag_t part, bool apply, tag_t* instance) {
    Family* f = FAM_family(family);
    PART__part_of_tag(part);
    check_row(f, row);
    if (apply) {
        const auto& values = f->rows[static_cast<size_t>(row)];
        // Expression values are checked before anything is applied: a row
        // that cannot be applied changes nothing.
        for (size_t k = 0; k < f->attributes.size() && k < values.size(); ++k) {
            FamilyAttribute* a = of<FamilyAttribute>(f->attributes[k]);
            if (!a || a->class_index != FAM_class_expression) continue;
            if (!EXP::is_valid_name(a->Name()))
                ERROR_raise("fam", __LINE__, EXP_ERR_bad_name, "%s is not an expression name", a->Name().c_str());
            EXP::evaluate(part, values[k]);
        }
        for (size_t k = 0; k < f->attributes.size() && k < values.size(); ++k)
            if (FAM_is_attribute(f->attributes[k])) FAM_apply_value(part, f->attributes[k], values[k]);
    }
    FamilyInstance* i = OM_create<FamilyInstance>(part);
    i->family_file = FAM_family_file(family);
    i->family_pid = f->PersistentId();
    i->row = row;
    *instance = i->Tag();
    return 0;
}

int FAM_delete_instance(tag_t instance) {
    OM_delete_object(FAM_instance(instance)->Tag());
    return 0;
}

int FAM_ask_instance(tag_t instance, tag_t* family, int* row) {
    FamilyInstance* i = FAM_instance(instance);
    tag_t f = FAM_find_family(i->family_file, i->family_pid);
    if (!f) return FAM_ERR_family_gone;
    *family = f;
    *row = i->row;
    return 0;
}
