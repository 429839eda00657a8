#include "emu_storage.h"

#include "utils/errors.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

bool isSafeObjectPath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) || path.contains(QChar(0))) {
        return false;
    }
    for (const QString &segment : path.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QStringLiteral(".") || segment == QStringLiteral("..")) {
            return false;
        }
    }
    return true;
}

EmuStorage::EmuStorage(const EmuSchema &schema)
    : m_schema(schema)
{ }

HttpResponse EmuStorage::error(int status, const std::string &error, const std::string &message)
{
    return HttpResponse::json(status, Json{{"statusCode", std::to_string(status)}, {"error", error}, {"message", message}});
}

namespace {

QByteArray contentTypeOf(const QString &path)
{
    if (path.endsWith(QStringLiteral(".json")))
        return "application/json";
    if (path.endsWith(QStringLiteral(".mp3")))
        return "audio/mpeg";
    if (path.endsWith(QStringLiteral(".jpg")))
        return "image/jpeg";
    if (path.endsWith(QStringLiteral(".png")))
        return "image/png";
    return "application/octet-stream";
}

} // namespace

EmuStorage::Object &EmuStorage::place(const QString &bucket, const QString &path)
{
    if (!m_schema.bucket(bucket.toStdString())) {
        throw ArgumentError(QStringLiteral("unknown bucket %1").arg(bucket));
    }
    if (!isSafeObjectPath(path)) {
        throw ArgumentError(QStringLiteral("unsafe object path %1").arg(path));
    }
    Object &object = m_objects[bucket.toStdString()][path.toStdString()];
    object = Object{{}, contentTypeOf(path), {}};
    return object;
}

void EmuStorage::put(const QString &bucket, const QString &path, const QByteArray &bytes, const QByteArray &contentType)
{
    Object &object = place(bucket, path);
    object.bytes = bytes;
    if (!contentType.isEmpty()) {
        object.contentType = contentType;
    }
}

void EmuStorage::putFile(const QString &bucket, const QString &path, const QString &filePath)
{
    place(bucket, path).filePath = filePath;
}

bool EmuStorage::remove(const QString &bucket, const QString &path)
{
    const auto it = m_objects.find(bucket.toStdString());
    return it != m_objects.end() && it->second.erase(path.toStdString()) > 0;
}

HttpResponse EmuStorage::serve(const HttpRequest &request, const Object &object) const
{
    QByteArray bytes = object.bytes;
    if (!object.filePath.isEmpty()) {
        QFile file(object.filePath);
        if (!file.open(QIODevice::ReadOnly)) {
            return error(404, "not_found", "Object not found");
        }
        bytes = file.readAll();
    }
    const qint64 total = bytes.size();
    HttpResponse response = HttpResponse::bytes(200, bytes, object.contentType);
    response.setHeader("Accept-Ranges", "bytes");
    response.setHeader("Cache-Control", "max-age=3600");
    response.setHeader("ETag", '"' + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() + '"');
    const QByteArray range = request.header("Range").trimmed();
    if (range.isEmpty()) {
        return response;
    }
    static const QRegularExpression single(QStringLiteral(R"(^bytes=(\d*)-(\d*)$)"));
    const auto m = single.match(QString::fromLatin1(range));
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty())) {
        return response; // several ranges or an odd unit: the whole object, as servers may
    }
    qint64 start = 0;
    qint64 end = total - 1;
    if (m.captured(1).isEmpty()) {
        start = std::max<qint64>(0, total - m.captured(2).toLongLong());
    } else {
        start = m.captured(1).toLongLong();
        if (!m.captured(2).isEmpty()) {
            end = std::min(end, m.captured(2).toLongLong());
        }
    }
    if (start >= total || start > end) {
        HttpResponse unsatisfiable = error(416, "InvalidRange", "The requested range is not satisfiable");
        unsatisfiable.setHeader("Content-Range", "bytes */" + QByteArray::number(total));
        return unsatisfiable;
    }
    response.status = 206;
    response.body = bytes.mid(start, end - start + 1);
    response.setHeader(
        "Content-Range", "bytes " + QByteArray::number(start) + '-' + QByteArray::number(end) + '/' + QByteArray::number(total));
    return response;
}

HttpResponse EmuStorage::handle(const HttpRequest &request, const QString &path, const EmuCaller &caller) const
{
    if (!path.startsWith(QStringLiteral("object/"))) {
        return error(404, "not_found", "Route not found");
    }
    QString rest = path.mid(7);
    bool publicRoute = false;
    if (rest.startsWith(QStringLiteral("public/"))) {
        publicRoute = true;
        rest = rest.mid(7);
    } else if (rest.startsWith(QStringLiteral("authenticated/"))) {
        rest = rest.mid(14);
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const QString bucketName = slash < 0 ? rest : rest.left(slash);
    const QString objectPath = slash < 0 ? QString() : rest.mid(slash + 1);
    const EmuBucket *bucket = m_schema.bucket(bucketName.toStdString());
    if (!bucket) {
        return error(400, "Bucket not found", "Bucket not found");
    }
    if (!isSafeObjectPath(objectPath)) {
        return error(400, "InvalidKey", "Invalid key: " + objectPath.toStdString());
    }
    if (request.method == "GET" || request.method == "HEAD") {
        if (publicRoute && !bucket->isPublic) {
            return error(400, "Bucket not found", "Bucket not found");
        }
        if (!bucket->isPublic && !caller.isUser()) {
            return error(400, "not_found", "Object not found");
        }
        const auto b = m_objects.find(bucket->name);
        if (b != m_objects.end()) {
            const auto o = b->second.find(objectPath.toStdString());
            if (o != b->second.end()) {
                return serve(request, o->second);
            }
        }
        return error(404, "not_found", "Object not found");
    }
    // The buckets served so far are filled by the operators, never by the app.
    return error(403, "Unauthorized", "new row violates row-level security policy");
}
