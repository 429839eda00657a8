/*
 * Converts a downloaded hymn to and from the JSON record kept for it. Both directions spell out
 * the same keys, so a field added or renamed in one must change in the other, or its value is lost
 * on the next read.
 */
#include "services/hymns/downloaded_hymn.h"

namespace {

// A list of any values, each as its text.
QStringList downloadedHymnTexts(const Json &json, std::string_view key)
{
    // A missing or null list leaves this empty, so the caller cannot tell it from a stored empty
    // list.
    QStringList texts;
    if (const Json *list = JsonRead::optionalList(json, key)) {
        for (const Json &element : *list) {
            texts.append(jsonText(element));
        }
    }
    return texts;
}

} // namespace

DownloadedHymn DownloadedHymn::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "downloaded hymn");
    DownloadedHymn hymn;
    hymn.id = JsonRead::requiredString(json, "id");
    hymn.title = JsonRead::stringOr(json, "title", kUntitled);
    hymn.author = JsonRead::optionalString(json, "author");
    hymn.firstLine = JsonRead::optionalString(json, "first_line");
    hymn.lyrics = JsonRead::optionalString(json, "lyrics");
    hymn.meter = JsonRead::optionalString(json, "meter");
    hymn.kind = JsonRead::stringOr(json, "kind", QStringLiteral("hymn"));
    // An absent number stays unset rather than becoming 0, and toJson writes it back as null. The
    // 64-bit value is narrowed to int.
    if (const std::optional<qint64> psalm = JsonRead::optionalInt(json, "psalm_number")) {
        hymn.psalmNumber = int(*psalm);
    }
    hymn.traditions = downloadedHymnTexts(json, "traditions");
    hymn.version = JsonRead::intOr(json, "version", 1);
    if (const Json *instruments = JsonRead::optionalObject(json, "instruments")) {
        for (const auto &[label, path] : instruments->items()) {
            hymn.instruments.insert(qs(label), jsonText(path));
        }
    }
    hymn.scoreSvgPath = JsonRead::optionalString(json, "score_svg_path");
    hymn.scoreMapPath = JsonRead::optionalString(json, "score_map_path");
    hymn.sizeBytes = JsonRead::intOr(json, "size_bytes", 0);
    hymn.downloadedAtMs = JsonRead::intOr(json, "downloaded_at_ms", 0);
    return hymn;
}

Json DownloadedHymn::toJson() const
{
    // Built apart from the record and moved into it below, so it must not be read after that.
    // Without instruments it is still written, as an empty object.
    Json files = Json::object();
    for (const auto &[label, path] : instruments.entries()) {
        files[ss(label)] = ss(path);
    }
    Json json = Json::object();
    json["id"] = ss(id);
    json["title"] = ss(title);
    json["author"] = jsonOrNull(author);
    json["first_line"] = jsonOrNull(firstLine);
    json["lyrics"] = jsonOrNull(lyrics);
    json["meter"] = jsonOrNull(meter);
    json["kind"] = ss(kind);
    json["psalm_number"] = jsonOrNull(psalmNumber);
    json["traditions"] = jsonStringList(traditions);
    json["version"] = version;
    json["instruments"] = std::move(files);
    json["score_svg_path"] = jsonOrNull(scoreSvgPath);
    json["score_map_path"] = jsonOrNull(scoreMapPath);
    json["size_bytes"] = sizeBytes;
    json["downloaded_at_ms"] = downloadedAtMs;
    return json;
}

// Works on a copy and leaves this hymn unchanged. The paths are replaced but the size is added to:
// 1000 bytes with 200 added gives 1200, and a second call on the result with 200 gives 1400.
DownloadedHymn DownloadedHymn::withScore(qint64 addedBytes, const QString &mapPath, const QString &svgPath) const
{
    DownloadedHymn copy = *this;
    copy.scoreMapPath = mapPath;
    copy.scoreSvgPath = svgPath;
    copy.sizeBytes += addedBytes;
    return copy;
}
