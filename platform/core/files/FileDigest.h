#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;
struct evp_md_ctx_st;

namespace platform {

// The SHA-256 digest by which a file set's journal knows a content again,
// in hexadecimal digits. Made by the system's crypto library, whose code
// for the processor at hand takes a fraction of the portable code's work:
// every file the set writes is digested whole, a drawing of megabytes too.
class FileDigest
{
public:
    FileDigest();
    ~FileDigest();
    FileDigest(const FileDigest&) = delete;
    FileDigest& operator=(const FileDigest&) = delete;

    void add(QByteArrayView bytes);
    // Adds the rest of what content reads, a piece at a time; false when it
    // fails to read.
    bool add(QIODevice& content);
    // The digest of everything added; ends the digest.
    QByteArray hex();

private:
    evp_md_ctx_st* m_context;
};

} // namespace platform
