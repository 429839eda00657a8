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
    bool remove(const QString &bucket, const QString &path);
    void clear() { m_objects.clear(); }

    static HttpResponse error(int status, const std::string &error, const std::string &message);

private:
    struct Object
    {
        QByteArray bytes;
        QByteArray contentType;
    };

    HttpResponse serve(const HttpRequest &request, const Object &object) const;

    const EmuSchema &m_schema;
    std::map<std::string, std::map<std::string, Object>> m_objects;
};

bool isSafeObjectPath(const QString &path);
