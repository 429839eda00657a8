#pragma once

// Object storage: public buckets read by URL, with Range requests for players and
// resumable downloads; private buckets whose users write, read and remove only below
// their own user-id folder, read by others only through signed links that expire. The
// bucket list answers as a project's does to the API's roles: empty, since no policy
// shows them the buckets.

#include "emu_http.h"
#include "emu_rest.h"
#include "emu_schema.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class EmuJwt;

class EmuStorage
{
public:
    // An object a user uploaded, for the saved data.
    using WriteListener
        = std::function<void(const QString &bucket, const QString &path, const QByteArray &bytes, const QByteArray &contentType)>;

    // `nowMs` dates the signed links, which are signed with `signingSecret`.
    EmuStorage(const EmuSchema &schema, std::function<qint64()> nowMs = {}, const QByteArray &signingSecret = {});
    ~EmuStorage();

    // An object removed, for the saved data.
    using RemoveListener = std::function<void(const QString &bucket, const QString &path)>;

    void setWriteListener(WriteListener listener) { m_onWrite = std::move(listener); }
    void setRemoveListener(RemoveListener listener) { m_onRemove = std::move(listener); }

    // `path` is what follows "/storage/v1/".
    HttpResponse handle(const HttpRequest &request, const QString &path, const EmuCaller &caller);
    // Whether the request reads through a signed link, which carries its own credential.
    static bool isSignedRead(const HttpRequest &request, const QString &path);

    // Throws ArgumentError for an unknown bucket or an unsafe path.
    void put(const QString &bucket, const QString &path, const QByteArray &bytes, const QByteArray &contentType = {});
    // As put, but the object's bytes stay in `filePath` and are read when it is served
    // (the packs of a build folder), so they cost no memory. A file gone by then is an
    // object not found.
    void putFile(const QString &bucket, const QString &path, const QString &filePath);
    bool remove(const QString &bucket, const QString &path);
    // The object's bytes as stored, none when there is no such object.
    std::optional<QByteArray> bytes(const QString &bucket, const QString &path) const;
    // Removes every object below a folder named by the user's id, in every bucket (an
    // account deleted); answers how many went. The remove listener hears each.
    int removeUserFolders(const std::string &userId);
    void clear() { m_objects.clear(); }

    static HttpResponse error(int status, const std::string &error, const std::string &message);

private:
    struct Object
    {
        QByteArray bytes;
        QByteArray contentType;
        QString filePath; // when set, the bytes are this file's
        QByteArray cacheControl; // as uploaded; empty: an hour
    };

    Object &place(const QString &bucket, const QString &path);
    HttpResponse serve(const HttpRequest &request, const Object &object) const;
    const Object *find(const std::string &bucket, const QString &path) const;
    HttpResponse upload(const HttpRequest &request, const EmuBucket &bucket, const QString &path, const EmuCaller &caller);
    HttpResponse sign(const HttpRequest &request, const EmuBucket &bucket, const QString &path, const EmuCaller &caller) const;
    HttpResponse signedRead(const HttpRequest &request, const EmuBucket &bucket, const QString &path) const;
    // The objects the caller may remove: their own in a private bucket, none in a public
    // one (the operators fill those).
    HttpResponse removeOne(const EmuBucket &bucket, const QString &path, const EmuCaller &caller);
    HttpResponse removeMany(const HttpRequest &request, const EmuBucket &bucket, const EmuCaller &caller);
    bool removeAllowed(const EmuBucket &bucket, const QString &path, const EmuCaller &caller) const;
    void removeHeard(const std::string &bucket, const std::string &path);

    const EmuSchema &m_schema;
    std::function<qint64()> m_nowMs;
    std::unique_ptr<EmuJwt> m_signer;
    WriteListener m_onWrite;
    RemoveListener m_onRemove;
    std::map<std::string, std::map<std::string, Object>> m_objects;
};

bool isSafeObjectPath(const QString &path);
