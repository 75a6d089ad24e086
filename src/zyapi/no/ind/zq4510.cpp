// Legacy file layer: block transfers and skips.  At most 32768 elements go
// to the host per call; the caller's buffer advances by that many elements
// between calls.  The first negative host status ends the transfer and is
// the result; 0 when every block went through; a count below 1 does nothing.
#include "zw4500.h"

namespace {

template <class T, class Host>
int transfer(int id, int count, T* buffer, Host host) {
    int result = 0;
    for (long long block_no = 0, remaining = count; remaining > 0; ++block_no, remaining -= FM_block) {
        int block = static_cast<int>(std::min<long long>(remaining, FM_block));
        int status = 0;
        host(&id, &block, buffer ? buffer + block_no * FM_block : nullptr, &status);
        if (status < 0) {
            result = status;
            break;
        }
    }
    return result;
}

// Skips |count| elements in blocks, each passed with the count's sign.
template <class Host>
int skip(int id, int count, Host host) {
    long long remaining = count < 0 ? -static_cast<long long>(count) : count;
    while (remaining > 0) {
        int block = static_cast<int>(std::min<long long>(remaining, FM_block));
        int signed_block = count < 0 ? -block : block;
        int status = 0;
        host(&id, &signed_block, &status);
        if (status < 0) return status;
        remaining -= block;
    }
    return 0;
}

}  // namespace

ZY_API(cpe) int zq4510(int id, int count, char* buffer) {
    ZY_LEGACY_RESULT(zq4510, traced, init_test, handler, not_retiring) {
        return transfer(id, count, buffer, fm1100);
    } ZY_LEGACY_END;
}
ZY_API(cpe) int zq4511(int id, int count, int* buffer) {
    ZY_LEGACY_RESULT(zq4511, traced, init_test, handler, not_retiring) {
        return transfer(id, count, reinterpret_cast<int32_t*>(buffer), fm1101);
    } ZY_LEGACY_END;
}
ZY_API(cpe) int zq4512(int id, int count, double* buffer) {
    ZY_LEGACY_RESULT(zq4512, traced, init_test, handler, not_retiring) {
        return transfer(id, count, buffer, fm1102);
    } ZY_LEGACY_END;
}
ZY_API(cpe) int zq4513(int id, int count, char* buffer) {
    ZY_LEGACY_RESULT(zq4513, traced, init_test, handler, not_retiring) {
        return transfer(id, count, buffer, fm1103);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4520(int id, int count, const char* buffer) {
    ZY_LEGACY_RESULT(zq4520, traced, no_init_test, no_handler, not_retiring) {
        return transfer(id, count, buffer, fm1200);
    } ZY_LEGACY_END;
}
ZY_API(cpe) int zq4521(int id, int count, const int* buffer) {
    ZY_LEGACY_RESULT(zq4521, traced, no_init_test, no_handler, not_retiring) {
        return transfer(id, count, reinterpret_cast<const int32_t*>(buffer), fm1201);
    } ZY_LEGACY_END;
}
ZY_API(cpe) int zq4522(int id, int count, const double* buffer) {
    ZY_LEGACY_RESULT(zq4522, traced, no_init_test, no_handler, not_retiring) {
        return transfer(id, count, buffer, fm1202);
    } ZY_LEGACY_END;
}
ZY_API(cpe) int zq4523(int id, int count, const char* buffer) {
    ZY_LEGACY_RESULT(zq4523, traced, no_init_test, no_handler, not_retiring) {
        return transfer(id, count, buffer, fm1203);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq4530(int id, int count) {
    ZY_LEGACY_RESULT(zq4530, traced, no_init_test, no_handler, not_retiring) {
        return skip(id, count, fm1300);
    } ZY_LEGACY_END;
}
ZY_API(cpe) int zq4531(int id, int count) {
    ZY_LEGACY_RESULT(zq4531, traced, no_init_test, no_handler, not_retiring) {
        return skip(id, count, fm1301);
    } ZY_LEGACY_END;
}
ZY_API(cpe) int zq4532(int id, int count) {
    ZY_LEGACY_RESULT(zq4532, traced, no_init_test, no_handler, not_retiring) {
        return skip(id, count, fm1302);
    } ZY_LEGACY_END;
}
ZY_API(cpe) int zq4533(int id, int count) {
    ZY_LEGACY_RESULT(zq4533, traced, no_init_test, no_handler, not_retiring) {
        return skip(id, count, fm1303);
    } ZY_LEGACY_END;
}
