// Migration of ZENTA models: the session options, migrating a model file
// into a part, the migration information a part keeps, the progress
// listener and the map of item identifiers.  No export has the trace frame.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/attr/attr.h"
#include "host/sm/sm.h"
#include "host/zenta/zenta.h"
#include "zy_frame.h"
#include "zy_zenta.h"

namespace {

// Field 7 is read within its 256 bytes whether or not it holds a terminator.
std::string zenta_prefix(const char (&field)[256]) { return std::string(field, strnlen(field, sizeof field)); }

ZENTA_session_options_s zenta_internal(const ZY_ZENTA_migration_session_options_t& p) {
    ZENTA_session_options_s h = PART_zenta_migrate_init_session_options();
    h.body_mode = p.body_mode;
    h.tolerance_class = p.tolerance_class;
    h.units_mode = p.units_mode;
    h.precision = p.precision;
    h.layer_offset = p.layer_offset;
    h.color_offset = p.color_offset;
    h.name_prefix = zenta_prefix(p.name_prefix);
    h.continue_on_error = p.continue_on_error != 0;
    h.keep_guids = p.keep_guids != 0;
    h.history_mode = p.history_mode;
    h.migrate_empty = p.migrate_empty != 0;
    h.attribute_mode = p.keep_attributes ? 0 : 2;
    h.assembly_mode = p.assembly_mode;
    h.drawing_mode = p.drawing_mode;
    h.listener_interval = p.listener_interval;
    h.verbose = p.verbose != 0;
    h.check_sizes = p.check_sizes != 0;
    h.min_size = p.min_size;
    return h;
}

char** zenta_strings(const std::vector<std::string>& v) {
    char** out = static_cast<char**>(SM_alloc(sizeof(char*) * (v.empty() ? 1 : v.size())));
    size_t i = 0;
    try {
        for (; i < v.size(); ++i) out[i] = SM_string_copy(v[i].c_str());
    } catch (...) {
        for (size_t k = 0; k < i; ++k) SM_free(out[k]);
        SM_free(out);
        throw;
    }
    return out;
}

void zenta_free_strings(char** s, int n) {
    if (!s) return;
    for (int i = 0; i < n; ++i) SM_free(s[i]);
    SM_free(s);
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER int ZY_ZENTA_initialize_migration_session_options(
    ZY_ZENTA_migration_session_options_t* options) {
    ::zy::TraceScope zy_claim_("ZY_ZENTA_initialize_migration_session_options", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != NULL, 1);
    *options = ZY_ZENTA_migration_session_options_t{1, 4, 1, 3, 0, 0, {0}, 1, 1, 1, 1, 1, 1, 1, 20, 0, 1, 4, 0.1};
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_ZENTA_set_migration_session_options(const ZY_ZENTA_migration_session_options_t* options) {
    ::zy::TraceScope zy_claim_("ZY_ZENTA_set_migration_session_options", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != NULL && std::isfinite(options->min_size) && options->min_size >= 0, 1);
    ZY_TRY {
        PART_zenta_migrate_set_session_options(zenta_internal(*options));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_ZENTA_set_migration_session_options_from_file(const char* file) {
    ::zy::TraceScope zy_claim_("ZY_ZENTA_set_migration_session_options_from_file", false);
    ZY_CHECK_INIT();
    ZY_TRY {
        ZENTA_session_options_s o = PART_zenta_migrate_init_session_options();
        if (int rc = PART_zenta_mig_read_import_options_from_file(file, &o)) return rc;
        PART_zenta_migrate_set_session_options(o);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_ZENTA_initialize_migration_options(ZY_ZENTA_migration_options_t* options) {
    ::zy::TraceScope zy_claim_("ZY_ZENTA_initialize_migration_options", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(options != NULL, 1);
    options->check_only = 0;
    return 0;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_ZENTA_migrate(zy_tag_t part, const char* file,
                                               const ZY_ZENTA_migration_options_t* options,
                                               ZY_ZENTA_migration_error_t** error) {
    ZY_CLAIM("ZY_ZENTA_migrate");
    if (error) *error = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(file != NULL && *file, 2);
    ZY_CHECK_ARG(error != NULL, 4);
    ZY_TRY {
        std::vector<ZENTA_refused_item> refused;
        int rc = PART_zenta_migrate(part, file, options && options->check_only, &refused);
        if (!refused.empty()) {
            std::vector<std::string> guids, messages;
            for (const ZENTA_refused_item& r : refused) {
                guids.push_back(r.guid);
                messages.push_back(r.message);
            }
            auto* e = static_cast<ZY_ZENTA_migration_error_t*>(SM_alloc(sizeof(ZY_ZENTA_migration_error_t)));
            *e = ZY_ZENTA_migration_error_t{0, nullptr, nullptr, nullptr};
            try {
                e->guids = zenta_strings(guids);
                e->count = static_cast<int>(refused.size());
                e->messages = zenta_strings(messages);
                e->codes = static_cast<int*>(SM_alloc(sizeof(int) * refused.size()));
            } catch (...) {
                ZY_ZENTA_free_migration_error(e);
                throw;
            }
            for (size_t i = 0; i < refused.size(); ++i) e->codes[i] = refused[i].code;
            *error = e;
        }
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_ZENTA_free_migration_error(ZY_ZENTA_migration_error_t* error) {
    ::zy::TraceScope zy_claim_("ZY_ZENTA_free_migration_error", false);
    ZY_CHECK_INIT();
    if (!error) return 0;
    ZY_TRY {
        size_t bytes = 0;
        if (!SM_ask_block_size(error, &bytes) || bytes < sizeof *error) return ::zy::arg_code(1);
        zenta_free_strings(error->guids, error->guids ? error->count : 0);
        zenta_free_strings(error->messages, error->messages ? error->count : 0);
        SM_free(error->codes);
        SM_free(error);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_ZENTA_ask_migration_info_from_part(zy_tag_t part, ZY_ZENTA_migration_info_t* info,
                                                                   uint8_t* has_info) {
    ZY_CLAIM("ZY_ZENTA_ask_migration_info_from_part");
    if (has_info) *has_info = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(info != NULL, 2);
    ZY_CHECK_ARG(has_info != NULL, 3);
    *info = ZY_ZENTA_migration_info_t{nullptr, nullptr, 0, nullptr, nullptr};
    ZY_TRY {
        ZENTA_info h;
        if (!PART_zenta_migrate_ask_migration_info(part, &h)) return 0;
        std::vector<std::string> guids;
        for (const ZENTA_item_map& m : h.items) guids.push_back(m.guid);
        ZY_ZENTA_migration_info_t out{nullptr, nullptr, 0, nullptr, nullptr};
        try {
            out.source = SM_string_copy(h.source.c_str());
            out.release = SM_string_copy(h.release.c_str());
            out.guids = zenta_strings(guids);
            out.count = static_cast<int>(guids.size());
            out.features = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * (guids.empty() ? 1 : guids.size())));
        } catch (...) {
            ZY_ZENTA_free_migration_info(&out);
            throw;
        }
        for (size_t i = 0; i < h.items.size(); ++i) {
            tag_t found = 0;
            if (h.items[i].pid)
                for (tag_t t : OM_ask_part_objects(part))
                    if (TRX::OM::Object* o = TAG_ask_pointer_of_tag(t); o && o->PersistentId() == h.items[i].pid) {
                        found = t;
                        break;
                    }
            out.features[i] = found;
        }
        *info = out;
        *has_info = 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_ZENTA_free_migration_info(ZY_ZENTA_migration_info_t* info) {
    ZY_CLAIM("ZY_ZENTA_free_migration_info");
    ZY_CHECK_INIT();
    if (!info) return 0;
    SM_free(info->source);
    SM_free(info->release);
    zenta_free_strings(info->guids, info->guids ? info->count : 0);
    SM_free(info->features);
    *info = ZY_ZENTA_migration_info_t{nullptr, nullptr, 0, nullptr, nullptr};
    return 0;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_ZENTA_cleanup_migration_data_from_part(zy_tag_t part) {
    ::zy::TraceScope zy_claim_("ZY_ZENTA_cleanup_migration_data_from_part", false);
    ZY_CHECK_INIT();
    ZY_TRY {
        TRX::Attr::AttrVector values;
        TRX::Attr::Desc desc;
        bool has_source = TRX::Attr::GetUserAttribute(part, ZENTA_source_title, TRX::Attr::String, &values, &desc) &&
                          !values.empty();
        PART_zenta_migrate_delete_data_in_part(part, !has_source);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_ZENTA_set_empty_part_info(zy_tag_t part, const ZY_ZENTA_migration_info_t* info) {
    ZY_CLAIM("ZY_ZENTA_set_empty_part_info");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(info != NULL, 2);
    ZY_TRY {
        ZENTA_info h;
        h.source = info->source ? info->source : "";
        h.release = info->release ? info->release : "";
        return PART_zenta_migrate_set_empty_part_info(part, h);
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_ZENTA_set_zenta_release_info(zy_tag_t part, const char* release) {
    ZY_CLAIM("ZY_ZENTA_set_zenta_release_info");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(release != NULL, 2);
    ZY_TRY { return PART_zenta_migrate_set_zenta_relase_info(part, release); }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_ZENTA_set_migration_progress_listener_info(ZY_ZENTA_migration_progress_listener_t listener,
                                                                        int n) {
    ::zy::TraceScope zy_claim_("ZY_ZENTA_set_migration_progress_listener_info", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(listener != NULL, 1);
    ZY_CHECK_ARG(n >= 1, 2);
    ZY_TRY {
        ZENTA_init();
        ZENTA_MIG_init();
        auto set = reinterpret_cast<void (*)(void*, int)>(ZENTA_MIG_ask_pvtbl()->entries[45]);
        set(reinterpret_cast<void*>(listener), n);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_ZENTA_set_item_guid_map(const char* file) {
    ::zy::TraceScope zy_claim_("ZY_ZENTA_set_item_guid_map", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(file != NULL, 1);
    ZY_TRY { return PART_zenta_migrate_set_item_guid_map(file); }
    ZY_CATCH;
}
