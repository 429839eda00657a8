// What a copied backend.sqlite gives away of a password: an Argon2id string at libsodium's
// interactive limits, never the fast salted SHA-256 of earlier saves; an account saved
// that way still signs in, once, and is stored anew as Argon2id then.

#include "tools/backend_emu/emu_client_fixture.h"

#include "emu_persistence.h"

#include "utils/json.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <sodium.h>

namespace {

const QString kHashEmail = QStringLiteral("psalmist@example.test");
const QString kHashPassword = QStringLiteral("the lines are fallen");

// The one saved account's record, as the emulator wrote it.
Json savedAccount(const QString &folder)
{
    // Opened after the emulator's scope has closed, so the record comes from the saved folder and
    // not from a running emulator's memory.
    EmuPersistence persistence(folder);
    const auto &users = persistence.records().at("auth:users");
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros need a void function; the null
    // fallback then covers an empty table.
    EXPECT_EQ(users.size(), 1u);
    return users.empty() ? Json(nullptr) : parseJsonObject(users.begin()->second);
}

// Both forms of hash are saved as base64. Decoding gives the readable Argon2id string or the 32
// raw bytes of a SHA-256 digest, and a record without the key gives an empty array.
QByteArray savedHash(const Json &record)
{
    return QByteArray::fromBase64(QByteArray::fromStdString(record.value("password_hash", std::string())));
}

EmuReply passwordSignIn(const BackendEmulator &emu, const QString &password)
{
    return emuSend(emu.baseUrl() + QStringLiteral("/auth/v1/token?grant_type=password"), "POST",
        toJsonBytes(Json{{"email", ss(kHashEmail)}, {"password", ss(password)}}), {{"apikey", emu.publishableKey().toUtf8()}});
}

TEST(EmuPasswordHash, AccountsAreStoredAsArgon2idAtTheInteractiveLimits)
{
    // Declared before any emulator, so the directory is removed after the last one using it has
    // gone.
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("backend"));
    {
        BackendEmulator::Options options;
        options.dataDir = folder;
        BackendEmulator emu(options);
        emu.start();
        const EmuReply signUp = emuSend(emu.baseUrl() + QStringLiteral("/auth/v1/signup"), "POST",
            toJsonBytes(Json{{"email", ss(kHashEmail)}, {"password", ss(kHashPassword)}}), {{"apikey", emu.publishableKey().toUtf8()}});
        ASSERT_EQ(signUp.status, 200) << signUp.body.constData();
    }
    const Json record = savedAccount(folder);
    const QByteArray hash = savedHash(record);
    // Argon2 counts m in KiB: 65536 KiB is 64 MiB, with two passes and one lane. Matching the
    // whole prefix pins the cost as well as the algorithm.
    EXPECT_TRUE(hash.startsWith("$argon2id$v=19$m=65536,t=2,p=1$")) << hash.constData();
    // An Argon2id string carries its own salt, so the separate field stays empty.
    EXPECT_EQ(record["salt"], "");
    EXPECT_FALSE(hash.contains(kHashPassword.toUtf8()));
    // Zero means the password matches. The function reads a C string, which constData() supplies
    // with its closing NUL.
    EXPECT_EQ(crypto_pwhash_str_verify(hash.constData(), kHashPassword.toUtf8().constData(), size_t(kHashPassword.toUtf8().size())), 0);
}

TEST(EmuPasswordHash, AnAccountSavedWithTheOldDigestSignsInOnceAndIsRehashed)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("backend"));
    const QByteArray salt("twelve bytes");
    // The salt goes before the password; the other order would give a digest that no sign-in could
    // match.
    const QByteArray digest = QCryptographicHash::hash(salt + kHashPassword.toUtf8(), QCryptographicHash::Sha256);
    {
        // An account as the emulator saved it before Argon2id.
        EmuPersistence persistence(folder);
        const Json record = {{"id", "4b0e6f1e-0d3c-4a7e-9a55-2f8c1d9e7a10"}, {"email", ss(kHashEmail)},
            {"salt", salt.toBase64().toStdString()}, {"password_hash", digest.toBase64().toStdString()}, {"confirmed", true},
            {"is_anonymous", false}, {"provider", "email"}, {"app_metadata", Json::object()}, {"user_metadata", Json::object()},
            {"created_us", 1}, {"updated_us", 1}, {"confirmed_us", 1}, {"last_sign_in_us", 0}};
        // Saved before an emulator opens the folder, so the old record is there at start. The map
        // key repeats the record's id.
        persistence.save({{"auth:users", {{"4b0e6f1e-0d3c-4a7e-9a55-2f8c1d9e7a10", toJsonBytes(record)}}}});
    }
    {
        BackendEmulator::Options options;
        options.dataDir = folder;
        BackendEmulator emu(options);
        emu.start();
        // A wrong password changes nothing.
        EXPECT_EQ(passwordSignIn(emu, QStringLiteral("not it")).status, 400);
    }
    // The digest must survive the failed attempt byte for byte: rehashing on a wrong password
    // would lock the owner out.
    EXPECT_EQ(savedHash(savedAccount(folder)), digest);
    {
        BackendEmulator::Options options;
        options.dataDir = folder;
        BackendEmulator emu(options);
        emu.start();
        const EmuReply first = passwordSignIn(emu, kHashPassword);
        ASSERT_EQ(first.status, 200) << first.body.constData();
        EXPECT_EQ(first.json()["user"]["email"], ss(kHashEmail));
    }
    const Json rehashed = savedAccount(folder);
    EXPECT_TRUE(savedHash(rehashed).startsWith("$argon2id$")) << savedHash(rehashed).constData();
    EXPECT_EQ(rehashed["salt"], "");
    // From now on the new hash answers, for the right password only.
    BackendEmulator::Options options;
    options.dataDir = folder;
    // Another emulator on the same folder has to answer from the stored Argon2id record, not from
    // anything the previous one held.
    BackendEmulator emu(options);
    emu.start();
    EXPECT_EQ(passwordSignIn(emu, kHashPassword).status, 200);
    EXPECT_EQ(passwordSignIn(emu, QStringLiteral("not it")).status, 400);
}

} // namespace
