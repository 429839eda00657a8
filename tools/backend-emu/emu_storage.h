#pragma once

// Object storage: public buckets read by URL, with Range requests for players and
// resumable downloads.

#include "emu_http.h"
#include "emu_rest.h"
#include "emu_schema.h"

#include <map>
#include <string>

class EmuStorage
{
public:
    explicit EmuStorage(const EmuSchema &schema);

    // `path` is what follows "/storage/v1/".
    HttpResponse handle(const HttpRequest &request, const QString &path, const EmuCaller &caller) const;

    // Throws ArgumentError for an unknown bucket or an unsafe path.
    void put(const QString &bucket, const QString &path, const QByteArray &bytes, const QByteArray &contentType = {});
    // As put, but the object's bytes stay in `filePath` and are read when it is served
    // (the packs of a build folder), so they cost no memory. A file gone by then is an
    // object not found.
    void putFile(const QString &bucket, const QString &path, const QString &filePath);
    bool remove(const QString &bucket, const QString &path);
    void clear() { m_objects.clear(); }

    static HttpResponse error(int status, const std::string &error, const std::string &message);

private:
    struct Object
    {
        QByteArray bytes;
        QByteArray contentType;
        QString filePath; // when set, the bytes are this file's
    };

    Object &place(const QString &bucket, const QString &path);
    HttpResponse serve(const HttpRequest &request, const Object &object) const;

    const EmuSchema &m_schema;
    std::map<std::string, std::map<std::string, Object>> m_objects;
};

bool isSafeObjectPath(const QString &path);
