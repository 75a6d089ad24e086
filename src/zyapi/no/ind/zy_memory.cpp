// Memory handed to callers: blocks of the host allocator that become the
// caller's, and the functions that give them back.
#include "host/sm/sm.h"
#include "zy_frame.h"

ZY_API(cpe) ZY_NO_WRAPPER void* ZY_allocate_memory(unsigned int nbytes, int* status) {
    zy::ThreadClaim claim;  // no trace hooks, but one thread at a time (zy_frame.h)
    if (!status) return nullptr;
    *status = 0;
    if (!zy::initialised_now()) {
        *status = ZY_ERR_NOT_INITIALIZED;
        return nullptr;
    }
    ZY_TRY { return SM_alloc_persistent(nbytes); }
    catch (const std::exception& e) {
        *status = zy::handle_exception(e, "zy_memory", __LINE__, 3);
        return nullptr;
    }
}

// A null status pointer gives null and leaves the block alone, as
// ZY_allocate_memory does.
ZY_API(cpe) ZY_NO_WRAPPER void* ZY_reallocate_memory(void* block, unsigned int nbytes, int* status) {
    zy::ThreadClaim claim;  // no trace hooks, but one thread at a time (zy_frame.h)
    if (!status) return nullptr;
    *status = 0;
    if (!zy::initialised_now()) {
        *status = ZY_ERR_NOT_INITIALIZED;
        return nullptr;
    }
    ZY_TRY {
        if (nbytes == 0) {
            SM_free(block);
            return nullptr;
        }
        return SM_realloc_persistent(block, nbytes);
    }
    catch (const std::exception& e) {
        *status = zy::handle_exception(e, "zy_memory", __LINE__, 3);
        return nullptr;
    }
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_free(void* block) {
    ZY_TRACE("ZY_free");
    SM_free(block);
}

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_free_string_array(int n, char** strings) {
    ZY_TRACE("ZY_free_string_array");
    if (strings)
        for (int i = 0; i < n; ++i) SM_free(strings[i]);
    SM_free(strings);
}
