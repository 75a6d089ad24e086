// Material libraries: the listing of their materials and the retrieval of
// one into the work part.
#include <cstring>

#include "host/matl/matl_lib.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"

namespace {

constexpr int kSfMatLibGrowth = 1000;

// A pattern as the iterators take it: "*" for NULL or blanks only, else
// the caller's unchanged.
const char* sf_mat_lib_pattern(const char* p) {
    if (!p) return "*";
    size_t n = std::strlen(p);
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\t' || p[n - 1] == '\n' || p[n - 1] == '\r')) --n;
    return n == 0 ? "*" : p;
}

// The arrays of the listing, each produced only when the caller asked.
struct SfMatLibListing {
    char*** arrays[3];
    int count = 0;
    int capacity = 0;

    // Moves each produced array into a block of `to` entries.
    void Resize(int to) {
        for (char*** a : arrays) {
            if (!a) continue;
            char** block = to > 0 ? static_cast<char**>(SM_alloc(sizeof(char*) * static_cast<size_t>(to))) : nullptr;
            if (*a && block) std::memcpy(block, *a, sizeof(char*) * static_cast<size_t>(std::min(count, to)));
            SM_free(*a);
            *a = block;
        }
        capacity = to;
    }
    void Add(const char* libref, const char* name, const char* type) {
        if (count == capacity) Resize(capacity + kSfMatLibGrowth);
        const char* values[3] = {libref, name, type};
        for (int i = 0; i < 3; ++i)
            if (arrays[i]) (*arrays[i])[count] = SM_string_copy(values[i]);
        ++count;
    }
    // Everything produced so far released (a failure part-way).
    void Release() {
        for (char*** a : arrays) {
            if (!a || !*a) continue;
            for (int i = 0; i < count; ++i) SM_free((*a)[i]);
            SM_free(*a);
            *a = nullptr;
        }
        count = capacity = 0;
    }
};

}  // namespace

ZY_API(cpe) int ZY_SF_ask_library_materials(const char* name_pattern, const char* type_pattern,
                                            const char* libref_pattern, int* count, char*** librefs, char*** names,
                                            char*** types) {
    ZY_TRACE("ZY_SF_ask_library_materials");
    ZY_CHECK_INIT();
    ZY_SF__register_error_table();
    int local_count = 0;
    if (!count) count = &local_count;
    *count = 0;
    SfMatLibListing listing{{librefs, names, types}};
    for (char*** a : listing.arrays)
        if (a) *a = nullptr;
    ZY_TRY {
        using TRX::MatlLib::MatlLibMgr;
        const char* p1 = sf_mat_lib_pattern(name_pattern);
        const char* p2 = sf_mat_lib_pattern(type_pattern);
        const char* p3 = sf_mat_lib_pattern(libref_pattern);
        try {
            for (int library = 0; library < 2; ++library) {
                // The iterators take the patterns in reverse order.
                auto it = library == 0 ? MatlLibMgr::CreateXmlLibIterator(p3, p2, p1)
                                       : MatlLibMgr::CreateLegacyLibIterator(p3, p2, p1);
                if (!it) continue;
                for (auto* m = it->First(); m; m = it->Next())
                    listing.Add(m->libref.c_str(), m->name.c_str(),
                                TRX::PhysMat::Utils::GetTypeText(m->type, true).c_str());
            }
        } catch (...) {
            listing.Release();
            throw;
        }
        listing.Resize(listing.count);
        *count = listing.count;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_retrieve_library_material(const char* libref, zy_tag_t* material) {
    ZY_TRACE("ZY_SF_retrieve_library_material");
    ZY_CHECK_INIT();
    ZY_SF__register_error_table();
    ZY_CHECK_ARG(libref != nullptr, 1);
    ZY_CHECK_ARG(material != nullptr, 2);
    ZY_TRY {
        *material = NULL_TAG;
        const tag_t part = CONTEXT_ask_work_part();
        auto* collection = static_cast<const PHYS_MAT_collection_interface_s*>(
            TRX::JAM::ClassInitializer::GetUnjournalledInterface("PhysicalMaterialCollection"));
        tag_t made = 0;
        const int status = collection->retrieve_library_material(part, libref, &made);
        if (status != 0) return status;
        *material = made;
        return made ? 0 : 1765049;
    }
    ZY_CATCH;
}
