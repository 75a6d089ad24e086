#include "arcrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>
#include <new>

#define ARCRYPTO_EXPORT extern "C" __attribute__((visibility("default")))

struct ArCrypto_Context_s {
    enum Kind { Cipher, Digest } kind;
    EVP_CIPHER_CTX* cipher = nullptr;
    EVP_MD_CTX* digest = nullptr;
    bool ready = false;  // initialised with a key (cipher) or started (digest)
};

namespace {
bool is(const ArCrypto_Context* c, ArCrypto_Context::Kind kind) { return c && c->kind == kind; }
}  // namespace

ARCRYPTO_EXPORT int ArCrypto_System_Initialize(int version) {
    if (version != 1) return 0;
    return OPENSSL_init_crypto(0, nullptr) == 1 ? 1 : 0;
}

// A test build leaves this entry point out, to show that the interface
// refuses a library lacking one of its entry points.
#ifndef ARCRYPTO_OMIT_SHUTDOWN
ARCRYPTO_EXPORT int ArCrypto_System_Shutdown(void) { return 1; }
#endif

ARCRYPTO_EXPORT int ArCrypto_System_FreeContext(ArCrypto_Context* context) {
    if (!context) return 0;
    EVP_CIPHER_CTX_free(context->cipher);
    EVP_MD_CTX_free(context->digest);
    delete context;
    return 1;
}

ARCRYPTO_EXPORT ArCrypto_Context* ArCrypto_Cipher_GetContext(const char* algorithm) {
    if (!algorithm || std::strcmp(algorithm, "aes-128-ecb") != 0) return nullptr;
    auto* c = new (std::nothrow) ArCrypto_Context{ArCrypto_Context::Cipher};
    if (!c) return nullptr;
    c->cipher = EVP_CIPHER_CTX_new();
    if (!c->cipher) {
        delete c;
        return nullptr;
    }
    return c;
}

ARCRYPTO_EXPORT int ArCrypto_Cipher_Init(ArCrypto_Context* context, const unsigned char* key, int mode,
                                         const unsigned char* iv, int key_length, int flags) {
    if (!is(context, ArCrypto_Context::Cipher) || !key || mode != ARCRYPTO_MODE_DECIPHER || iv || key_length != 0 ||
        flags != 0)
        return 0;
    context->ready = EVP_DecryptInit_ex(context->cipher, EVP_aes_128_ecb(), nullptr, key, nullptr) == 1;
    return context->ready ? 1 : 0;
}

ARCRYPTO_EXPORT int ArCrypto_Cipher_SetPadding(ArCrypto_Context* context, int padding) {
    if (!is(context, ArCrypto_Context::Cipher) || !context->ready || (padding != 0 && padding != 1)) return 0;
    return EVP_CIPHER_CTX_set_padding(context->cipher, padding) == 1 ? 1 : 0;
}

ARCRYPTO_EXPORT int ArCrypto_Cipher_Update(ArCrypto_Context* context, unsigned char* out, int* out_length,
                                           const unsigned char* in, int in_length) {
    if (!out_length) return 0;
    int capacity = *out_length;
    *out_length = 0;
    if (!is(context, ArCrypto_Context::Cipher) || !context->ready || !out || (!in && in_length != 0) ||
        in_length < 0 || in_length > capacity - 16)
        return 0;
    int produced = 0;
    if (EVP_DecryptUpdate(context->cipher, out, &produced, in, in_length) != 1) return 0;
    *out_length = produced;
    return 1;
}

ARCRYPTO_EXPORT int ArCrypto_Cipher_Final(ArCrypto_Context* context, unsigned char* out, int* out_length) {
    if (!out_length) return 0;
    int capacity = *out_length;
    *out_length = 0;
    if (!is(context, ArCrypto_Context::Cipher) || !context->ready || !out || capacity < 16) return 0;
    int produced = 0;
    if (EVP_DecryptFinal_ex(context->cipher, out, &produced) != 1) return 0;
    *out_length = produced;
    return 1;
}

ARCRYPTO_EXPORT ArCrypto_Context* ArCrypto_Digest_GetContext(const char* algorithm) {
    if (!algorithm || std::strcmp(algorithm, "SHA1") != 0) return nullptr;
    auto* c = new (std::nothrow) ArCrypto_Context{ArCrypto_Context::Digest};
    if (!c) return nullptr;
    c->digest = EVP_MD_CTX_new();
    if (!c->digest) {
        delete c;
        return nullptr;
    }
    return c;
}

ARCRYPTO_EXPORT int ArCrypto_Digest_Init(ArCrypto_Context* context) {
    if (!is(context, ArCrypto_Context::Digest)) return 0;
    context->ready = EVP_DigestInit_ex(context->digest, EVP_sha1(), nullptr) == 1;
    return context->ready ? 1 : 0;
}

ARCRYPTO_EXPORT int ArCrypto_Digest_Update(ArCrypto_Context* context, const void* data, int length) {
    if (!is(context, ArCrypto_Context::Digest) || !context->ready || length < 0 || (!data && length != 0)) return 0;
    return EVP_DigestUpdate(context->digest, data, static_cast<size_t>(length)) == 1 ? 1 : 0;
}

ARCRYPTO_EXPORT int ArCrypto_Digest_Final(ArCrypto_Context* context, unsigned char* out, int* length) {
    if (!length) return 0;
    int capacity = *length;
    *length = 0;
    if (!is(context, ArCrypto_Context::Digest) || !context->ready || !out || capacity < 0) return 0;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int produced = 0;
    context->ready = false;
    if (EVP_DigestFinal_ex(context->digest, digest, &produced) != 1 || static_cast<int>(produced) > capacity)
        return 0;
    std::memcpy(out, digest, produced);
    *length = static_cast<int>(produced);
    return 1;
}
