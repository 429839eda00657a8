/*
 * Keeps objects in a map from bucket to path and answers the storage HTTP routes over it. handle
 * splits a route into bucket and object path, checks both, then passes the request on to reading,
 * upload, signing, signed reading or removal, which decide by the caller's own folder or by a
 * signed token. put and putFile skip those caller checks, but store through the same place as
 * uploads do. remove and removeUserFolders tell the remove listener; the write listener hears
 * uploads only, and clear tells neither.
 */
#include "emu_storage.h"

#include "emu_jwt.h"

#include "utils/errors.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

// Splitting keeps empty segments, so "a//b" and "a/" are refused along with "a/../b". Dots inside
// a longer name, as in "a/..b", are allowed.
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

// The schema is held by reference and must outlive this object. Without a signing secret each
// instance makes its own, so links that must survive a restart need the same secret passed in
// again.
EmuStorage::EmuStorage(const EmuSchema &schema, std::function<qint64()> nowMs, const QByteArray &signingSecret)
    : m_schema(schema)
    , m_nowMs(std::move(nowMs))
    , m_signer(std::make_unique<EmuJwt>(signingSecret.isEmpty() ? randomToken(32) : signingSecret))
{
    // Tests the member, since the parameter has already been moved from.
    if (!m_nowMs) {
        m_nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    }
}

// Defined here because the header only forward-declares EmuJwt, and destroying the unique_ptr
// needs the complete type.
EmuStorage::~EmuStorage() = default;

// The status goes out twice: as the HTTP status and, as a string, in the body's "statusCode".
HttpResponse EmuStorage::error(int status, const std::string &error, const std::string &message)
{
    return HttpResponse::json(status, Json{{"statusCode", std::to_string(status)}, {"error", error}, {"message", message}});
}

namespace {

// What the hosted storage answers when a row-level policy refuses the caller.
HttpResponse storageRefusedByPolicy()
{
    return EmuStorage::error(403, "Unauthorized", "new row violates row-level security policy");
}

// A private bucket's objects belong to the user whose id is their first folder.
bool isOwnStorageFolder(const QString &path, const EmuCaller &caller)
{
    // The first segment must equal the id exactly, so user "u1" owns "u1/a.json" but not
    // "u10/a.json". The slash test rules out an object named just "u1", which lies in no folder.
    return caller.isUser() && path.section(QLatin1Char('/'), 0, 0) == qs(caller.userId) && path.contains(QLatin1Char('/'));
}

// Judged by the suffix alone and case-sensitive: "a.mp3" is audio/mpeg, "a.MP3" falls through to
// the default.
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

// Both checks come before the map is touched, so a refused call leaves no empty entry behind. The
// reference stays valid while other objects come and go, as map nodes do not move.
EmuStorage::Object &EmuStorage::place(const QString &bucket, const QString &path)
{
    if (!m_schema.bucket(bucket.toStdString())) {
        throw ArgumentError(QStringLiteral("unknown bucket %1").arg(bucket));
    }
    if (!isSafeObjectPath(path)) {
        throw ArgumentError(QStringLiteral("unsafe object path %1").arg(path));
    }
    Object &object = m_objects[bucket.toStdString()][path.toStdString()];
    // An existing object is reset in full. Otherwise a file path left by putFile would hide bytes
    // stored later, since readers prefer the file.
    object = Object{{}, contentTypeOf(path), {}, {}};
    return object;
}

void EmuStorage::put(const QString &bucket, const QString &path, const QByteArray &bytes, const QByteArray &contentType)
{
    Object &object = place(bucket, path);
    object.bytes = bytes;
    // An empty type keeps the one place derived from the suffix.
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
    if (it == m_objects.end() || it->second.erase(path.toStdString()) == 0) {
        return false;
    }
    // Told only after the object is gone and only if there was one. The bucket's own entry stays
    // even when it becomes empty, so the iterator is still good here.
    removeHeard(it->first, path.toStdString());
    return true;
}

std::optional<QByteArray> EmuStorage::bytes(const QString &bucket, const QString &path) const
{
    const Object *object = find(bucket.toStdString(), path);
    if (!object) {
        return std::nullopt;
    }
    if (object->filePath.isEmpty()) {
        return object->bytes;
    }
    QFile file(object->filePath);
    // None also stands for a file that no longer opens; an object that is merely empty gives an
    // empty array.
    return file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt;
}

void EmuStorage::removeHeard(const std::string &bucket, const std::string &path)
{
    if (m_onRemove) {
        m_onRemove(qs(bucket), qs(path));
    }
}

int EmuStorage::removeUserFolders(const std::string &userId)
{
    if (userId.empty()) {
        return 0;
    }
    // The slash ends the id, so removing "u1" takes "u1/a" and leaves "u10/a".
    const std::string folder = userId + "/";
    int removed = 0;
    for (auto &[bucket, objects] : m_objects) {
        for (auto it = objects.begin(); it != objects.end();) {
            if (it->first.starts_with(folder)) {
                // Copied before the erase, which destroys the key the listener still has to be
                // told. The listener must not remove objects itself, as this loop holds an
                // iterator to the next one.
                const std::string path = it->first;
                it = objects.erase(it);
                removeHeard(bucket, path);
                ++removed;
            } else {
                ++it;
            }
        }
    }
    return removed;
}

bool EmuStorage::removeAllowed(const EmuBucket &bucket, const QString &path, const EmuCaller &caller) const
{
    // A public bucket refuses even a path that starts with the caller's id.
    return !bucket.isPublic && isOwnStorageFolder(path, caller);
}

HttpResponse EmuStorage::removeOne(const EmuBucket &bucket, const QString &path, const EmuCaller &caller)
{
    // As the hosted service: an object the caller may not remove is one it cannot find.
    if (!removeAllowed(bucket, path, caller) || !remove(qs(bucket.name), path)) {
        return error(404, "not_found", "Object not found");
    }
    return HttpResponse::json(200, Json{{"message", "Successfully deleted"}});
}

HttpResponse EmuStorage::removeMany(const HttpRequest &request, const EmuBucket &bucket, const EmuCaller &caller)
{
    Json body;
    try {
        body = parseJson(request.body);
    } catch (const std::exception &) {
        // A body that does not parse becomes null and so meets the check on prefixes below,
        // instead of an exception leaving the handler.
        body = Json();
    }
    const Json &prefixes = JsonRead::memberOrNull(body, "prefixes");
    if (!prefixes.is_array() || prefixes.empty()) {
        return error(400, "InvalidRequest", "body/prefixes must NOT have fewer than 1 items");
    }
    // The objects removed, each as its row; what the caller may not remove, or what is not
    // there, is left out, as the hosted service's delete under row-level security does.
    Json removed = Json::array();
    // Each entry is matched as a complete object path, not as a prefix: "u1/a" does not remove
    // "u1/a.json". A path listed twice is reported once, because the second time it is no longer
    // there.
    for (const Json &prefix : prefixes) {
        if (!prefix.is_string()) {
            return error(400, "InvalidRequest", "body/prefixes must be strings");
        }
        const QString path = qs(prefix.get<std::string>());
        // The order matters: remove has no caller check of its own, so it must come last.
        if (isSafeObjectPath(path) && removeAllowed(bucket, path, caller) && remove(qs(bucket.name), path)) {
            removed.push_back(Json{{"bucket_id", bucket.name}, {"name", prefix}});
        }
    }
    return HttpResponse::json(200, removed);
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
    response.setHeader("Cache-Control", object.cacheControl.isEmpty() ? QByteArray("max-age=3600") : object.cacheControl);
    // Hashed over the whole object before any slicing, so a partial answer carries the same tag as
    // the full one and a client can tell that its pieces belong together.
    response.setHeader("ETag", '"' + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() + '"');
    const QByteArray range = request.header("Range").trimmed();
    if (range.isEmpty()) {
        return response;
    }
    // Matches one range with either side optional: "bytes=0-99", "bytes=900-" or "bytes=-200".
    static const QRegularExpression single(QStringLiteral(R"(^bytes=(\d*)-(\d*)$)"));
    const auto m = single.match(QString::fromLatin1(range));
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty())) {
        return response; // several ranges or an odd unit: the whole object, as servers may
    }
    qint64 start = 0;
    // Inclusive, as in the header: for 1000 bytes the last position is 999.
    qint64 end = total - 1;
    if (m.captured(1).isEmpty()) {
        // A suffix range counts from the end: of 1000 bytes, "bytes=-200" starts at 800, and
        // "bytes=-5000" is held at 0 and gives everything.
        start = std::max<qint64>(0, total - m.captured(2).toLongLong());
    } else {
        start = m.captured(1).toLongLong();
        if (!m.captured(2).isEmpty()) {
            // An end past the object is cut back, so "bytes=900-5000" of 1000 bytes becomes 900 to
            // 999.
            end = std::min(end, m.captured(2).toLongLong());
        }
    }
    // Catches a start at or past the end, a reversed range such as "bytes=5-2", and any range on
    // an empty object.
    if (start >= total || start > end) {
        HttpResponse unsatisfiable = error(416, "InvalidRange", "The requested range is not satisfiable");
        unsatisfiable.setHeader("Content-Range", "bytes */" + QByteArray::number(total));
        return unsatisfiable;
    }
    response.status = 206;
    // Plus one because both ends are included: 0 to 99 is 100 bytes.
    response.body = bytes.mid(start, end - start + 1);
    response.setHeader(
        "Content-Range", "bytes " + QByteArray::number(start) + '-' + QByteArray::number(end) + '/' + QByteArray::number(total));
    return response;
}

// The pointer is into the map and holds only until that object is removed or the store is cleared.
const EmuStorage::Object *EmuStorage::find(const std::string &bucket, const QString &path) const
{
    const auto b = m_objects.find(bucket);
    if (b == m_objects.end()) {
        return nullptr;
    }
    const auto o = b->second.find(path.toStdString());
    return o == b->second.end() ? nullptr : &o->second;
}

bool EmuStorage::isSignedRead(const HttpRequest &request, const QString &path)
{
    return (request.method == "GET" || request.method == "HEAD") && path.startsWith(QStringLiteral("object/sign/"));
}

HttpResponse EmuStorage::handle(const HttpRequest &request, const QString &path, const EmuCaller &caller)
{
    const bool reading = request.method == "GET" || request.method == "HEAD";
    if (path == QStringLiteral("bucket") && reading) {
        return HttpResponse::json(200, Json::array());
    }
    if (path.startsWith(QStringLiteral("bucket/")) && reading) {
        return error(400, "Bucket not found", "Bucket not found");
    }
    if (!path.startsWith(QStringLiteral("object/"))) {
        return error(404, "not_found", "Route not found");
    }
    // Drops "object/", then an optional route word. "object/sign/b/u1/a.json" leaves
    // "b/u1/a.json", which splits into bucket "b" and path "u1/a.json".
    QString rest = path.mid(7);
    bool publicRoute = false;
    bool signRoute = false;
    if (rest.startsWith(QStringLiteral("public/"))) {
        publicRoute = true;
        rest = rest.mid(7);
    } else if (rest.startsWith(QStringLiteral("authenticated/"))) {
        rest = rest.mid(14);
    } else if (rest.startsWith(QStringLiteral("sign/"))) {
        signRoute = true;
        rest = rest.mid(5);
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const QString bucketName = slash < 0 ? rest : rest.left(slash);
    const QString objectPath = slash < 0 ? QString() : rest.mid(slash + 1);
    const EmuBucket *bucket = m_schema.bucket(bucketName.toStdString());
    if (!bucket) {
        return error(400, "Bucket not found", "Bucket not found");
    }
    // Must come before the path check, which would refuse the empty object path of a bulk removal.
    if (request.method == "DELETE" && slash < 0 && !publicRoute && !signRoute) {
        return removeMany(request, *bucket, caller);
    }
    if (!isSafeObjectPath(objectPath)) {
        return error(400, "InvalidKey", "Invalid key: " + objectPath.toStdString());
    }
    if (request.method == "DELETE" && !publicRoute && !signRoute) {
        return removeOne(*bucket, objectPath, caller);
    }
    if (signRoute) {
        if (reading) {
            // The caller is not passed on, since the token alone decides.
            return signedRead(request, *bucket, objectPath);
        }
        if (request.method == "POST") {
            return sign(request, *bucket, objectPath, caller);
        }
        return error(405, "Method not allowed", "Method not allowed");
    }
    if (reading) {
        // The public route answers for a private bucket as if it did not exist, even to the owner
        // of the object.
        if (publicRoute && !bucket->isPublic) {
            return error(400, "Bucket not found", "Bucket not found");
        }
        if (!bucket->isPublic && !caller.isUser()) {
            return error(400, "not_found", "Object not found");
        }
        if (!bucket->isPublic && !isOwnStorageFolder(objectPath, caller)) {
            return storageRefusedByPolicy();
        }
        if (const Object *object = find(bucket->name, objectPath)) {
            return serve(request, *object);
        }
        return error(404, "not_found", "Object not found");
    }
    // Whatever is not let through here, such as a write to a public bucket or by the public route,
    // ends in the policy refusal below.
    if ((request.method == "POST" || request.method == "PUT") && !publicRoute && !bucket->isPublic) {
        return upload(request, *bucket, objectPath, caller);
    }
    // The public buckets are filled by the operators, never by the app.
    return storageRefusedByPolicy();
}

HttpResponse EmuStorage::upload(const HttpRequest &request, const EmuBucket &bucket, const QString &path, const EmuCaller &caller)
{
    if (!isOwnStorageFolder(path, caller)) {
        return storageRefusedByPolicy();
    }
    // POST creates, PUT replaces; POST replaces too when asked to upsert.
    const bool replace = request.method == "PUT" || request.header("x-upsert").trimmed().toLower() == "true";
    if (!replace && find(bucket.name, path)) {
        return error(400, "Duplicate", "The resource already exists");
    }
    QByteArray contentType = request.header("Content-Type").trimmed();
    if (contentType.isEmpty()) {
        contentType = "application/octet-stream";
    }
    // Cannot throw here, as handle has already checked both the bucket and the path.
    Object &object = place(qs(bucket.name), path);
    object.bytes = request.body;
    object.contentType = contentType;
    object.cacheControl = request.header("cache-control").trimmed();
    if (m_onWrite) {
        m_onWrite(qs(bucket.name), path, request.body, contentType);
    }
    return HttpResponse::json(200, Json{{"Key", bucket.name + "/" + path.toStdString()}, {"Id", randomUuid().toStdString()}});
}

HttpResponse EmuStorage::sign(const HttpRequest &request, const EmuBucket &bucket, const QString &path, const EmuCaller &caller) const
{
    if (!bucket.isPublic && !isOwnStorageFolder(path, caller)) {
        return storageRefusedByPolicy();
    }
    Json body;
    try {
        body = parseJson(request.body);
    } catch (const std::exception &) {
        body = Json();
    }
    const Json &expiresIn = JsonRead::memberOrNull(body, "expiresIn");
    // The fraction is dropped later, so 1.9 lasts one second; anything below 1 is refused.
    if (!expiresIn.is_number() || expiresIn.get<double>() < 1) {
        return error(400, "InvalidRequest", "body/expiresIn must be >= 1");
    }
    if (!find(bucket.name, path)) {
        return error(404, "not_found", "Object not found");
    }
    // Token times are in seconds, and signedRead divides the same clock in the same way.
    const qint64 now = m_nowMs() / 1000;
    const std::string url = bucket.name + "/" + path.toStdString();
    // The claim names bucket and path unencoded, which ties the token to one object. Signed at
    // 1000 with expiresIn 60, it carries exp 1060.
    const QByteArray token = m_signer->sign(Json{{"url", url}, {"iat", now}, {"exp", now + qint64(expiresIn.get<double>())}});
    // Slashes in the path stay as they are, so the link still splits into segments.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(qs(bucket.name)) + '/' + QUrl::toPercentEncoding(path, "/"));
    return HttpResponse::json(200, Json{{"signedURL", "/object/sign/" + encoded.toStdString() + "?token=" + token.toStdString()}});
}

HttpResponse EmuStorage::signedRead(const HttpRequest &request, const EmuBucket &bucket, const QString &path) const
{
    const QByteArray token = request.queryValue(QStringLiteral("token")).toUtf8();
    if (token.isEmpty()) {
        return error(400, "InvalidJWT", "Missing token");
    }
    const EmuJwt::Verified verified = m_signer->verify(token, m_nowMs() / 1000);
    if (verified.status == EmuJwt::Status::Expired) {
        return error(400, "InvalidJWT", "\"exp\" claim timestamp check failed");
    }
    // Comparing the claim stops a valid token for one object from opening another.
    if (verified.status != EmuJwt::Status::Valid || verified.claims.value("url", std::string()) != bucket.name + "/" + path.toStdString()) {
        return error(400, "InvalidSignature", "The signature does not match");
    }
    // Looked up at read time: an object replaced since signing is served as it is now, and a
    // removed one is not found.
    if (const Object *object = find(bucket.name, path)) {
        return serve(request, *object);
    }
    return error(404, "not_found", "Object not found");
}
