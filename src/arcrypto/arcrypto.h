// ArCrypto: the product data manager's crypto library, as the interface binds
// it by name at run time (libArCrypto.so, over OpenSSL's libcrypto).  SHA-1
// digests and AES-128-ECB deciphering with padding, through opaque contexts.
// Entry points returning int give 1 on success and 0 on failure; those
// returning a context give null on failure.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ArCrypto_Context_s ArCrypto_Context;

// Mode value of ArCrypto_Cipher_Init that deciphers (the only mode offered).
#define ARCRYPTO_MODE_DECIPHER 4

// Readies the library; the version argument must be 1.
int ArCrypto_System_Initialize(int version);
// Nothing to release: the library stays usable (libcrypto cannot be started again).
int ArCrypto_System_Shutdown(void);
// Releases a digest or cipher context (null: nothing); 0 for null.
int ArCrypto_System_FreeContext(ArCrypto_Context* context);

// A cipher context for the algorithm "aes-128-ecb", null for any other name.
ArCrypto_Context* ArCrypto_Cipher_GetContext(const char* algorithm);
// Sets the 16-byte key and the mode; iv must be null, key_length and flags 0
// (the algorithm's own key length).
int ArCrypto_Cipher_Init(ArCrypto_Context* context, const unsigned char* key, int mode, const unsigned char* iv,
                         int key_length, int flags);
// 1: padding on (PKCS#7), 0: off.
int ArCrypto_Cipher_SetPadding(ArCrypto_Context* context, int padding);
// Deciphers `in_length` bytes into `out`; *out_length is the capacity of
// `out` on entry (at least in_length + 16) and the bytes produced on return.
int ArCrypto_Cipher_Update(ArCrypto_Context* context, unsigned char* out, int* out_length, const unsigned char* in,
                           int in_length);
// Writes the last bytes at `out`; *out_length is the capacity there on entry
// (at least 16) and the bytes produced on return.  Fails for a wrong key or a
// damaged value (bad padding, input not a whole number of blocks).
int ArCrypto_Cipher_Final(ArCrypto_Context* context, unsigned char* out, int* out_length);

// A digest context for the algorithm "SHA1", null for any other name.
ArCrypto_Context* ArCrypto_Digest_GetContext(const char* algorithm);
int ArCrypto_Digest_Init(ArCrypto_Context* context);
int ArCrypto_Digest_Update(ArCrypto_Context* context, const void* data, int length);
// Writes the digest; *length is the capacity on entry (at least 20) and the
// digest's length on return.
int ArCrypto_Digest_Final(ArCrypto_Context* context, unsigned char* out, int* length);

#ifdef __cplusplus
}
#endif
