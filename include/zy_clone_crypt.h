/* Deciphering values that the product data manager stores enciphered: bind
 * its crypto library, derive the key, decode the stored base64 text, decipher.
 *
 *   unsigned char key[16], bytes[1500];
 *   char text[ZY_CLONE_TEXT_SIZE];
 *   int count;
 *   if (ZY_CLONE_load_crypt() == 0 && ZY_CLONE_get_key(key) == 0 &&
 *       ZY_CLONE_base_64_to_bytes(bytes, &count, stored, 0, (int)strlen(stored)) == 0 &&
 *       ZY_CLONE_decode(key, bytes, count, text) == 0) ... text holds the value
 *
 * These four need no initialised interface and write no trace.  Their failure
 * code is 1105032. */
#ifndef ZY_CLONE_CRYPT_H
#define ZY_CLONE_CRYPT_H

#include "zy_types.h"

ZY_BEGIN_C

/* Size of the text buffer ZY_CLONE_decode writes: the deciphered text is at
 * most 2000 bytes with its terminating NUL, so 2001 always suffices. */
#define ZY_CLONE_TEXT_SIZE 2001

/* Binds the crypto library "ArCrypto" (libArCrypto.so in the host's library
 * directories, see the host setting ZYHOST_LIBRARY_DIRS) and its twelve
 * entry points.  0 when all were found, else 1105032.  Calling it again
 * releases the library bound before and binds again; when that fails,
 * nothing is bound. */
int ZY_CLONE_load_crypt(void);

/* Writes the 16-byte cipher key into `key` (caller's buffer of 16 bytes): the
 * first 16 bytes of the SHA-1 digest of the pass phrase, which is the host
 * setting ZYHOST_PDM_PASS_PHRASE (25 printable characters; a built-in value
 * when unset).  1105032 when the library is not bound, the setting is not 25
 * printable characters, or the digest fails; the key is then left alone. */
int ZY_CLONE_get_key(unsigned char* key);

/* Decodes `length` characters of base64 text (standard alphabet, no padding
 * characters) from `text[start]` into `bytes` (caller's buffer of at least
 * 3 * length / 4 bytes) and sets *count to the number of bytes.  0; -1 for a
 * negative length or one of 4n + 1; -2 for a character outside the alphabet
 * (also '=' and bytes of 128 and above) in a full group of four; 1105032 for
 * one among the last two or three characters, for null arguments, a negative
 * start, or a text that ends (at its NUL) before start + length.  Bytes of
 * groups before a bad character stay written. */
int ZY_CLONE_base_64_to_bytes(unsigned char* bytes, int* count, const char* text, int start, int length);

/* Deciphers `length` bytes (AES-128-ECB with padding, at most 1984 bytes)
 * with the 16-byte `key` and writes the text, up to its first NUL, with a
 * terminating NUL into `text` (caller's buffer of ZY_CLONE_TEXT_SIZE bytes).
 * 0; 1105032 (with an empty text) when the library is not bound or not ready,
 * for null arguments, a bad length, and for a wrong key or a damaged value
 * nearly always, but not always: the stored value carries no check of its
 * own, only the cipher's padding, so about one wrong key (or damaged value)
 * in 256 deciphers to meaningless text (often empty) and gives 0.  A caller
 * that must know checks the text, for example that it is printable.  An
 * empty text with 0 when the library offers no cipher context. */
int ZY_CLONE_decode(const unsigned char* key, const unsigned char* data, int length, char* text);

ZY_END_C

#endif
