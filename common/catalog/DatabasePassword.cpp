/*
 * Makes a salted hash of a password and checks a password against a stored one. Make and Matches
 * both go through Derive, and the salt and the count are kept in Hash because Matches must repeat
 * the derivation with them.
 */
#include "DatabasePassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr int saltBytes = 16;
constexpr int hashBytes = 32;
const QString sha256 = QStringLiteral("SHA256");

// PBKDF2-HMAC-SHA256 over the UTF-8 bytes of the password; the copy of the
// password is wiped before returning.
QByteArray Derive(const QString& password, const QByteArray& salt, int32_t iterations)
{
    QByteArray secret = password.toUtf8();
    QByteArray key(hashBytes, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                     hashBytes, reinterpret_cast<unsigned char*>(key.data()));
    // A plain overwrite of memory about to be freed may be optimised away; OPENSSL_cleanse is not.
    OPENSSL_cleanse(secret.data(), static_cast<size_t>(secret.size()));
    return ok == 1 ? key : QByteArray();
}

} // namespace

DatabasePassword::Hash DatabasePassword::Make(const QString& password, int32_t iterations)
{
    // Matches applies the same limits, so a hash made outside them could never be matched.
    if (iterations <= 0 || iterations > maxIterations)
        return {};
    Hash result{sha256, iterations, QByteArray(saltBytes, Qt::Uninitialized), {}};
    if (RAND_bytes(reinterpret_cast<unsigned char*>(result.salt.data()), saltBytes) != 1)
        return {};
    result.hash = Derive(password, result.salt, result.iterations);
    return result.hash.isEmpty() ? Hash{} : result;
}

bool DatabasePassword::Matches(const QString& password, const Hash& stored)
{
    if (stored.digest != sha256 || stored.iterations <= 0
        || stored.iterations > maxIterations || stored.salt.isEmpty()
        || stored.hash.size() != hashBytes)
        return false;
    // The checks above ensure 32 stored bytes, which the comparison below reads without looking at
    // the size.
    const QByteArray key = Derive(password, stored.salt, stored.iterations);
    return key.size() == hashBytes
           && CRYPTO_memcmp(key.constData(), stored.hash.constData(), hashBytes) == 0;
}
