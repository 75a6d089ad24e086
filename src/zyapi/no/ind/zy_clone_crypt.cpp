// Deciphering values the product data manager stores enciphered: the crypto
// library bound by name, the key derived from the pass phrase, base64 text
// decoded and AES-128-ECB deciphered.  No call frame: these work without an
// initialised interface and write no trace.  Neither the pass phrase nor a
// key is ever written to the log.
#include "zy_clone_crypt.h"

#include <cstring>
#include <string>

#include "host/ldr/ldr.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "zy_frame.h"

namespace {

constexpr int kFail = 1105032;
// The deciphering working buffer.
constexpr int kWorkSize = 2000;
// The pass phrase the product data manager enciphers with, unless the host
// setting ZYHOST_PDM_PASS_PHRASE gives another (25 printable characters).
constexpr const char* kPassPhraseSetting = "ZYHOST_PDM_PASS_PHRASE";
constexpr const char* kDefaultPassPhrase = "Archivar-ArCrypto-Key-v01";
constexpr size_t kPassPhraseLength = 25;

struct ArCrypto_Context;
// The crypto library's entry points, in the order they are looked up.
struct EntryPoints {
    int (*system_initialize)(int);
    ArCrypto_Context* (*cipher_get_context)(const char*);
    int (*cipher_init)(ArCrypto_Context*, const unsigned char*, int, const unsigned char*, int, int);
    int (*cipher_set_padding)(ArCrypto_Context*, int);
    int (*cipher_update)(ArCrypto_Context*, unsigned char*, int*, const unsigned char*, int);
    int (*cipher_final)(ArCrypto_Context*, unsigned char*, int*);
    int (*system_free_context)(ArCrypto_Context*);
    ArCrypto_Context* (*digest_get_context)(const char*);
    int (*digest_init)(ArCrypto_Context*);
    int (*digest_update)(ArCrypto_Context*, const void*, int);
    int (*digest_final)(ArCrypto_Context*, unsigned char*, int*);
    int (*system_shutdown)();
};
EntryPoints entry_points{};
bool all_bound = false;
// The library the entry points came from; a new bind releases it first.
LDR_module_t bound_library = nullptr;

void release_library() {
    if (bound_library) LDR_UnloadModule(bound_library, 0);
    bound_library = nullptr;
    entry_points = EntryPoints{};
    all_bound = false;
}
const HOST_reset_registration zy_clone_crypt_registration{{"clone crypt", HOST_RESET_interface, nullptr, release_library}};

template <typename F>
bool bind(LDR_module_t library, const char* name, F& slot) {
    slot = reinterpret_cast<F>(LDR_find_symbol(library, name));
    return slot != nullptr;
}

bool printable(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// Frees a context on every way out.
struct ContextGuard {
    ArCrypto_Context* context;
    ~ContextGuard() {
        if (context) entry_points.system_free_context(context);
    }
};

int64_t text_length_within(const char* text, int64_t limit) {
    return static_cast<int64_t>(strnlen(text, static_cast<size_t>(limit)));
}

// Value of a base64 character, -1 outside the alphabet (also '=' and bytes
// of 128 and above).
int sextet(char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The value of `n` characters, first character highest; -1 for a bad one.
long group_value(const char* p, int n) {
    long value = 0;
    for (int i = 0; i < n; ++i) {
        int v = sextet(p[i]);
        if (v < 0) return -1;
        value = (value << 6) | v;
    }
    return value;
}

}  // namespace

ZY_API(c) ZY_NO_FRAME int ZY_CLONE_load_crypt(void) {
    ::zy::TraceScope zy_claim_("ZY_CLONE_load_crypt", false);
    try {
        release_library();
        LDR_module_t library = LDR_load_image("ArCrypto", 0);
        if (!library) return kFail;
        bound_library = library;
        EntryPoints& e = entry_points;
        bool found = true;
        found &= bind(library, "ArCrypto_System_Initialize", e.system_initialize);
        found &= bind(library, "ArCrypto_Cipher_GetContext", e.cipher_get_context);
        found &= bind(library, "ArCrypto_Cipher_Init", e.cipher_init);
        found &= bind(library, "ArCrypto_Cipher_SetPadding", e.cipher_set_padding);
        found &= bind(library, "ArCrypto_Cipher_Update", e.cipher_update);
        found &= bind(library, "ArCrypto_Cipher_Final", e.cipher_final);
        found &= bind(library, "ArCrypto_System_FreeContext", e.system_free_context);
        found &= bind(library, "ArCrypto_Digest_GetContext", e.digest_get_context);
        found &= bind(library, "ArCrypto_Digest_Init", e.digest_init);
        found &= bind(library, "ArCrypto_Digest_Update", e.digest_update);
        found &= bind(library, "ArCrypto_Digest_Final", e.digest_final);
        found &= bind(library, "ArCrypto_System_Shutdown", e.system_shutdown);
        if (!found) {
            release_library();
            return kFail;
        }
        all_bound = true;
        return 0;
    } catch (...) {
        return kFail;
    }
}

ZY_API(c) ZY_NO_FRAME int ZY_CLONE_get_key(unsigned char* key) {
    ::zy::TraceScope zy_claim_("ZY_CLONE_get_key", false);
    try {
        if (!key || !all_bound) return kFail;
        const char* setting = ENV_translate_variable(kPassPhraseSetting);
        std::string phrase = setting ? setting : kDefaultPassPhrase;
        if (phrase.size() != kPassPhraseLength || !printable(phrase)) {
            explicit_bzero(&phrase[0], phrase.size());
            return kFail;
        }
        const EntryPoints& e = entry_points;
        unsigned char digest[64] = {};
        int status = kFail;
        if (e.system_initialize(1) != 0) {
            ContextGuard ctx{e.digest_get_context("SHA1")};
            int length = static_cast<int>(sizeof digest);
            if (ctx.context && e.digest_init(ctx.context) != 0 &&
                e.digest_update(ctx.context, phrase.data(), static_cast<int>(phrase.size())) != 0 &&
                e.digest_final(ctx.context, digest, &length) != 0 && length >= 16) {
                std::memcpy(key, digest, 16);
                status = 0;
            }
        }
        explicit_bzero(digest, sizeof digest);
        explicit_bzero(&phrase[0], phrase.size());
        return status;
    } catch (...) {
        return kFail;
    }
}

ZY_API(c) ZY_NO_FRAME int ZY_CLONE_base_64_to_bytes(unsigned char* bytes, int* count, const char* text, int start,
                                                     int length) {
    ::zy::TraceScope zy_claim_("ZY_CLONE_base_64_to_bytes", false);
    if (!bytes || !count || !text || start < 0) return kFail;
    if (length < 0 || length % 4 == 1) return -1;
    // The characters must all be there: a text ends at its NUL.
    int64_t end = static_cast<int64_t>(start) + length;
    if (text_length_within(text, end) < end) return kFail;
    int groups = length / 4, rest = length % 4;
    *count = groups * 3 + (rest == 2 ? 1 : rest == 3 ? 2 : 0);
    const char* p = text + start;
    for (int g = 0; g < groups; ++g, p += 4) {
        long v = group_value(p, 4);
        if (v < 0) return -2;
        *bytes++ = static_cast<unsigned char>(v >> 16);
        *bytes++ = static_cast<unsigned char>(v >> 8);
        *bytes++ = static_cast<unsigned char>(v);
    }
    if (rest == 2) {
        long v = group_value(p, 2);
        if (v < 0) return kFail;
        *bytes = static_cast<unsigned char>(v >> 4);
    } else if (rest == 3) {
        long v = group_value(p, 3);
        if (v < 0) return kFail;
        bytes[0] = static_cast<unsigned char>(v >> 10);
        bytes[1] = static_cast<unsigned char>(v >> 2);
    }
    return 0;
}

ZY_API(c) ZY_NO_FRAME int ZY_CLONE_decode(const unsigned char* key, const unsigned char* data, int length,
                                           char* text) {
    ::zy::TraceScope zy_claim_("ZY_CLONE_decode", false);
    if (text) *text = '\0';
    if (!key || !data || !text || length < 0 || length > kWorkSize || !all_bound) return kFail;
    try {
        const EntryPoints& e = entry_points;
        unsigned char work[kWorkSize] = {};
        if (e.system_initialize(1) == 0) return kFail;
        int first = 0, second = 0;
        bool ok = true;
        {
            ContextGuard ctx{e.cipher_get_context("aes-128-ecb")};
            if (ctx.context) {
                first = kWorkSize;
                ok = e.cipher_init(ctx.context, key, 4, nullptr, 0, 0) != 0 &&
                     e.cipher_set_padding(ctx.context, 1) != 0 &&
                     e.cipher_update(ctx.context, work, &first, data, length) != 0 && first >= 0 &&
                     first <= kWorkSize;
                if (ok) {
                    // The last bytes go right after the first, into what is left.
                    second = kWorkSize - first;
                    ok = e.cipher_final(ctx.context, work + first, &second) != 0 && second >= 0 &&
                         second <= kWorkSize - first;
                }
            }
        }
        e.system_shutdown();
        if (!ok) {
            explicit_bzero(work, sizeof work);
            return kFail;
        }
        size_t total = static_cast<size_t>(first + second);
        size_t n = strnlen(reinterpret_cast<const char*>(work), total);
        std::memcpy(text, work, n);
        text[n] = '\0';
        explicit_bzero(work, sizeof work);
        return 0;
    } catch (...) {
        *text = '\0';
        return kFail;
    }
}
