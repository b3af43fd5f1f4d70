#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The database password gate: a database keeps only a salted PBKDF2 hash of
// its password (the db_Password row). It keeps programs without the password
// out; it does not encrypt the file. Passwords pass through here only as
// arguments; their bytes are wiped after hashing and never logged.
class DatabasePassword
{
public:
    static constexpr int32_t defaultIterations = 600000;
    // A stored count above this is refused: a doctored file must not block
    // the open for seconds (the default takes a fraction of one).
    static constexpr int32_t maxIterations = 1000000;

    // The stored form of one password.
    struct Hash {
        QString digest;         // "SHA256"
        int32_t iterations = 0;
        QByteArray salt;
        QByteArray hash;
    };

    // A new salted hash of `password` (fresh random salt) with `iterations`
    // rounds. Fails (returns a hash with no bytes) when the system has no
    // random source or the count is out of range.
    static Hash Make(const QString& password, int32_t iterations = defaultIterations);
    // True when `password` hashes to `stored`; false for a stored form this
    // program does not know (another digest, no iterations, no salt).
    static bool Matches(const QString& password, const Hash& stored);

};
