/*
 * Feeds bytes to an OpenSSL SHA-256 context and returns the result as hexadecimal digits. The
 * constructor starts the digest, the add functions extend it in the order of the calls, and hex
 * ends it, so nothing may be added afterwards.
 */
#include "files/FileDigest.h"

#include <QIODevice>

#include <openssl/evp.h>

#include <new>

namespace platform {

FileDigest::FileDigest() : m_context(EVP_MD_CTX_new())
{
    // Only a context that cannot be had fails here: SHA-256 is in every
    // configuration of the library.
    if (m_context == nullptr || EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) != 1) {
        // The destructor does not run when the constructor throws, so the context is freed here;
        // freeing null does nothing.
        EVP_MD_CTX_free(m_context);
        throw std::bad_alloc();
    }
}

FileDigest::~FileDigest()
{
    EVP_MD_CTX_free(m_context);
}

void FileDigest::add(QByteArrayView bytes)
{
    EVP_DigestUpdate(m_context, bytes.data(), size_t(bytes.size()));
}

bool FileDigest::add(QIODevice& content)
{
    if (!content.isReadable())
        return false;
    QByteArray piece(qsizetype(1) << 16, Qt::Uninitialized);
    qint64 got = 0;
    // Both the end (0) and a failure (-1) stop the loop, so atEnd decides the result.
    while ((got = content.read(piece.data(), piece.size())) > 0)
        add(QByteArrayView(piece.constData(), got));
    return content.atEnd();
}

QByteArray FileDigest::hex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context, digest, &length);
    return QByteArray(reinterpret_cast<const char*>(digest), length).toHex();
}

} // namespace platform
