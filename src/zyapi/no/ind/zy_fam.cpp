// Part families: attribute classes, family attributes, families, members,
// intent evaluation and family instances.
#include <cstring>
#include <string>
#include <vector>

#include "host/fam/fam.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_fam.h"
#include "zy_frame.h"

namespace {

const char* const kPartNumber = "DB_PART_NO";
const char* const kPartName = "OS_PART_NAME";

char* copy(const std::string& s) { return SM_string_copy(s.c_str()); }

// The host's initialisers and releases of the records.
void init(ZY_FAM_class_data_s* d) { *d = ZY_FAM_class_data_s{nullptr, -1}; }
void init(ZY_FAM_attribute_data_s* d) { *d = ZY_FAM_attribute_data_s{0, nullptr, nullptr}; }
void init(ZY_FAM_family_data_s* d) { *d = ZY_FAM_family_data_s{nullptr, 0, 0, nullptr, 0}; }
void init(ZY_FAM_member_data_s* d) { *d = ZY_FAM_member_data_s{0, nullptr}; }

void release(ZY_FAM_class_data_s* d) {
    SM_free(d->name);
    init(d);
}
void release(ZY_FAM_attribute_data_s* d) {
    SM_free(d->name);
    SM_free(d->value);
    init(d);
}
void release(ZY_FAM_family_data_s* d) {
    SM_free(d->name);
    SM_free(d->attributes);
    init(d);
}
void release(ZY_FAM_member_data_s* d) {
    if (d->values)
        for (int i = 0; i < d->value_count; ++i) SM_free(d->values[i]);
    SM_free(d->values);
    init(d);
}

template <class R>
int free_record(R* d) {
    if (!d) return 0;
    release(d);
    return 0;
}

std::vector<std::string> values_of(const ZY_FAM_member_data_s* d) {
    if (d->value_count < 0 || (d->value_count > 0 && !d->values))
        ERROR_raise("zy_fam", __LINE__, FAM_ERR_bad_member, "a member needs its values");
    std::vector<std::string> v;
    for (int i = 0; i < d->value_count; ++i) v.push_back(d->values[i] ? d->values[i] : "");
    return v;
}

void zy_fam_fill(ZY_FAM_member_data_s* d, const std::vector<std::string>& v) {
    if (!v.empty()) {
        d->values = static_cast<char**>(SM_alloc(sizeof(char*) * v.size()));
        for (size_t i = 0; i < v.size(); ++i) d->values[i] = copy(v[i]);
    }
    d->value_count = static_cast<int>(v.size());
}

std::vector<tag_t> attributes_of(const ZY_FAM_family_data_s* d) {
    if (d->attribute_count < 0 || (d->attribute_count > 0 && !d->attributes))
        ERROR_raise("zy_fam", __LINE__, FAM_ERR_not_attribute, "a family needs its attributes");
    return std::vector<tag_t>(d->attributes, d->attributes + d->attribute_count);
}

tag_t work_part() { return CONTEXT_ask_work_part(); }

// Whether a new family's attributes name both the part number and the part
// name (exact, case-sensitive); the walk stops when both were seen.
bool names_part_number_and_name(const std::vector<tag_t>& attributes) {
    bool number = false, name = false;
    for (tag_t a : attributes) {
        char* n = copy(FAM_attribute(a)->Name());
        number = number || std::strcmp(n, kPartNumber) == 0;
        name = name || std::strcmp(n, kPartName) == 0;
        SM_free(n);
        if (number && name) return true;
    }
    return false;
}

}  // namespace

ZY_API(cpe) int ZY_FAM_ask_class_count(int* count) {
    ZY_TRACE("ZY_FAM_ask_class_count");
    ZY_CHECK_ARG(count != NULL, 1);
    *count = 0;
    ZY_CHECK_INIT();
    *count = FAM_ask_class_count();
    return 0;
}

ZY_API(cpe) int ZY_FAM_ask_class_name(int class_index, char** name) {
    ZY_TRACE("ZY_FAM_ask_class_name");
    ZY_CHECK_ARG(name != NULL, 2);
    *name = nullptr;
    ZY_CHECK_INIT();
    const char* n = FAM_ask_class_name(class_index);
    ZY_CHECK_ARG(n != NULL, 1);
    *name = SM_string_copy(n);
    return 0;
}

ZY_API(cpe) int ZY_FAM_ask_class_data(int class_index, ZY_FAM_class_data_s* data) {
    ZY_TRACE("ZY_FAM_ask_class_data");
    ZY_CHECK_ARG(data != NULL, 2);
    init(data);
    ZY_CHECK_INIT();
    const char* n = FAM_ask_class_name(class_index);
    ZY_CHECK_ARG(n != NULL, 1);
    data->name = SM_string_copy(n);
    data->class_index = class_index;
    return 0;
}

ZY_API(cpe) int ZY_FAM_free_class_data(ZY_FAM_class_data_s* data) {
    ZY_TRACE("ZY_FAM_free_class_data");
    ZY_CHECK_INIT();
    return free_record(data);
}

ZY_API(cpe) int ZY_FAM_create_attribute(const ZY_FAM_attribute_data_s* data, zy_tag_t* attribute) {
    ZY_TRACE("ZY_FAM_create_attribute");
    ZY_CHECK_ARG(attribute != NULL, 2);
    *attribute = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 1);
    ZY_TRY {
        *attribute = FAM_create_attribute(work_part(), data->class_index, data->name, data->value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_ask_attribute_data(zy_tag_t attribute, ZY_FAM_attribute_data_s* data) {
    ZY_TRACE("ZY_FAM_ask_attribute_data");
    ZY_CHECK_ARG(data != NULL, 2);
    init(data);
    ZY_CHECK_INIT();
    if (!FAM_is_attribute(attribute)) return FAM_ERR_not_attribute;
    ZY_TRY {
        const TRX::FamilyAttribute* a = FAM_attribute(attribute);
        data->class_index = a->class_index;
        data->name = copy(a->Name());
        data->value = copy(a->value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_edit_attribute(zy_tag_t attribute, const ZY_FAM_attribute_data_s* data) {
    ZY_TRACE("ZY_FAM_edit_attribute");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_TRY {
        FAM_edit_attribute(attribute, data->class_index, data->name, data->value);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_check_attribute_status(zy_tag_t attribute) {
    ZY_TRACE("ZY_FAM_check_attribute_status");
    ZY_CHECK_INIT();
    ZY_TRY { return FAM_check_attribute(attribute); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_free_attribute_data(ZY_FAM_attribute_data_s* data) {
    ZY_TRACE("ZY_FAM_free_attribute_data");
    ZY_CHECK_INIT();
    return free_record(data);
}

ZY_API(cpe) int ZY_FAM_create_family(const ZY_FAM_family_data_s* data, zy_tag_t* family) {
    ZY_TRACE("ZY_FAM_create_family");
    ZY_CHECK_ARG(family != NULL, 2);
    *family = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 1);
    ZY_TRY {
        std::vector<tag_t> attributes = attributes_of(data);
        *family = FAM_create_family(work_part(), data->name, attributes);
        if (*family != NULL_TAG && zy::at_level(zy::Level::Current) && names_part_number_and_name(attributes))
            FAM_set_transferable(*family, true);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_ask_family_data(zy_tag_t family, ZY_FAM_family_data_s* data) {
    ZY_TRACE("ZY_FAM_ask_family_data");
    ZY_CHECK_ARG(data != NULL, 2);
    init(data);
    ZY_CHECK_INIT();
    if (!FAM_is_family(family)) return FAM_ERR_not_family;
    ZY_TRY {
        const TRX::Family* f = FAM_family(family);
        data->name = copy(f->Name());
        int n = static_cast<int>(f->attributes.size());
        if (n > 0) {
            data->attributes = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * static_cast<size_t>(n)));
            std::memcpy(data->attributes, f->attributes.data(), sizeof(zy_tag_t) * static_cast<size_t>(n));
        }
        data->attribute_count = n;
        data->member_count = static_cast<int>(f->rows.size());
        data->transferable = f->transferable ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_edit_family(zy_tag_t family, const ZY_FAM_family_data_s* data) {
    ZY_TRACE("ZY_FAM_edit_family");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_TRY { return FAM_edit_family(family, data->name, attributes_of(data)); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_check_family_status(zy_tag_t family) {
    ZY_TRACE("ZY_FAM_check_family_status");
    ZY_CHECK_INIT();
    ZY_TRY { return FAM_check_family(family); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_free_family_data(ZY_FAM_family_data_s* data) {
    ZY_TRACE("ZY_FAM_free_family_data");
    ZY_CHECK_INIT();
    return free_record(data);
}

ZY_API(cpe) int ZY_FAM_add_member(zy_tag_t family, const ZY_FAM_member_data_s* data, int* row) {
    ZY_TRACE("ZY_FAM_add_member");
    ZY_CHECK_ARG(row != NULL, 3);
    *row = -1;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 2);
    ZY_TRY { return FAM_add_member(family, values_of(data), true, -1, row); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_edit_member(zy_tag_t family, int row, const ZY_FAM_member_data_s* data) {
    ZY_TRACE("ZY_FAM_edit_member");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 3);
    ZY_TRY { return FAM_edit_member(family, row, values_of(data)); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_check_member_status(zy_tag_t family, int row) {
    ZY_TRACE("ZY_FAM_check_member_status");
    ZY_CHECK_INIT();
    ZY_TRY { return FAM_check_member(family, row); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_ask_member_row_data(zy_tag_t family, int row, ZY_FAM_member_data_s* data) {
    ZY_TRACE("ZY_FAM_ask_member_row_data");
    ZY_CHECK_ARG(data != NULL, 3);
    init(data);
    ZY_CHECK_INIT();
    ZY_TRY {
        std::vector<std::string> v;
        int rc = FAM_ask_row(family, row, &v);
        if (rc == 0) zy_fam_fill(data, v);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_ask_member_column_data(zy_tag_t family, int column, ZY_FAM_member_data_s* data) {
    ZY_TRACE("ZY_FAM_ask_member_column_data");
    ZY_CHECK_ARG(data != NULL, 3);
    init(data);
    ZY_CHECK_INIT();
    ZY_TRY {
        std::vector<std::string> v;
        int rc = FAM_ask_column(family, column, &v);
        if (rc == 0) zy_fam_fill(data, v);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_free_member_data(ZY_FAM_member_data_s* data) {
    ZY_TRACE("ZY_FAM_free_member_data");
    ZY_CHECK_INIT();
    return free_record(data);
}

ZY_API(cpe) int ZY_FAM_delete_member(zy_tag_t family, int row) {
    ZY_TRACE("ZY_FAM_delete_member");
    ZY_CHECK_INIT();
    ZY_TRY { return FAM_delete_member(family, row); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_evaluate_intent_data(const ZY_FAM_intent_data_s* intent, int* count, int** rows) {
    ZY_TRACE("ZY_FAM_evaluate_intent_data");
    ZY_CHECK_ARG(count != NULL, 2);
    ZY_CHECK_ARG(rows != NULL, 3);
    *count = 0;
    *rows = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(intent != NULL, 1);
    ZY_CHECK_ARG(intent->count >= 0 && (intent->count == 0 || (intent->attributes && intent->values)), 1);
    ZY_TRY {
        std::vector<std::string> names, values;
        for (int i = 0; i < intent->count; ++i) {
            names.push_back(FAM_attribute(intent->attributes[i])->Name());
            values.push_back(intent->values[i] ? intent->values[i] : "");
        }
        std::vector<int> found;
        int rc = FAM_match_rows(intent->family, names, values, &found);
        if (rc == 0 && !found.empty()) {
            *rows = static_cast<int*>(SM_alloc(sizeof(int) * found.size()));
            std::memcpy(*rows, found.data(), sizeof(int) * found.size());
            *count = static_cast<int>(found.size());
        }
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_create_instance(zy_tag_t family, int row, zy_tag_t* instance) {
    ZY_TRACE("ZY_FAM_create_instance");
    ZY_CHECK_ARG(instance != NULL, 3);
    *instance = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY { return FAM_create_instance(family, row, work_part(), true, instance); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_delete_instance(zy_tag_t instance) {
    ZY_TRACE("ZY_FAM_delete_instance");
    ZY_CHECK_INIT();
    ZY_TRY { return FAM_delete_instance(instance); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_FAM_ask_instance_data(zy_tag_t instance, zy_tag_t* family, int* row) {
    ZY_TRACE("ZY_FAM_ask_instance_data");
    ZY_CHECK_ARG(family != NULL, 2);
    ZY_CHECK_ARG(row != NULL, 3);
    *family = NULL_TAG;
    *row = -1;
    ZY_CHECK_INIT();
    if (!FAM_is_instance(instance)) return FAM_ERR_not_instance;
    ZY_TRY { return FAM_ask_instance(instance, family, row); }
    ZY_CATCH;
}
