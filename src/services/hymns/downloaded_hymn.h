#pragma once

#include "services/hymns/hymn_instruments.h"
#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

// A hymn saved on this device for offline playback: its words, the audio file of each
// recorded instrument, its score files and what they take on disk. An immutable value;
// the hymn download service makes it, DownloadedHymnsStore keeps it.
struct DownloadedHymn
{
    static inline const QString kUntitled = QStringLiteral("(untitled)");

    QString id; // the hymn's catalogue id, also its folder's name
    QString title = kUntitled;
    std::optional<QString> author = {};
    std::optional<QString> firstLine = {};
    std::optional<QString> lyrics = {};
    std::optional<QString> meter = {};
    QString kind = QStringLiteral("hymn"); // "hymn", "psalm", "canticle" or "doxology"
    std::optional<int> psalmNumber = {};
    QStringList traditions = {}; // lower-case wire names ("african_american")
    qint64 version = 1; // the catalogue's version of the hymn when it was downloaded
    // Instrument label to the absolute path of its audio file, in download order.
    HymnInstruments instruments = {};
    std::optional<QString> scoreSvgPath = {};
    std::optional<QString> scoreMapPath = {};
    qint64 sizeBytes = 0; // every recorded file
    qint64 downloadedAtMs = 0; // when the download started

    // "id" must be text; the other texts text or null, the numbers integers or null, and
    // "traditions" a list and "instruments" an object, whose elements, keys and values are
    // read as text. A key missing or null takes its default ("(untitled)", "hymn",
    // version 1, 0, empty). Throws JsonDecodeError for a value of another type.
    static DownloadedHymn fromJson(const Json &json);
    // All fifteen keys, nulls written: "id", "title", "author", "first_line", "lyrics",
    // "meter", "kind", "psalm_number", "traditions", "version", "instruments",
    // "score_svg_path", "score_map_path", "size_bytes", "downloaded_at_ms".
    Json toJson() const;

    // The same download with both score files at these paths and `addedBytes` more on disk.
    DownloadedHymn withScore(qint64 addedBytes, const QString &mapPath, const QString &svgPath) const;

    bool operator==(const DownloadedHymn &) const = default;
};
