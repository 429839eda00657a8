/*
 * Turns a table row into a catalogue entry and builds the addresses of its chapter files. Parsing
 * evens out the optional columns, so that the address builder can join the base, book and chapter
 * with single slashes.
 */
#include "services/bible_audio/bible_audio_catalog_entry.h"

#include "services/bible/bible_ids.h"

using namespace JsonRead;

BibleAudioCatalogEntry BibleAudioCatalogEntry::fromJson(const Json &row)
{
    requireObject(row, "bible audio catalogue row");
    BibleAudioCatalogEntry entry;
    entry.id = requiredString(row, "id");
    entry.translation = optionalString(row, "translation").value_or(entry.id);
    // An empty translation column counts like a missing one, so serves does not have to deal with
    // an empty translation beside a filled id.
    if (entry.translation.isEmpty()) {
        entry.translation = entry.id;
    }
    entry.name = requiredString(row, "name");
    entry.reader = optionalString(row, "reader");
    entry.license = optionalString(row, "license").value_or(QString());
    if (entry.license.isEmpty()) {
        entry.license = QStringLiteral("Public Domain");
    }
    QString base = requiredString(row, "base_url");
    // A base ending in "audio//" becomes "audio"; one made of slashes alone becomes empty, and
    // fileUrl then gives none.
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    entry.baseUrl = base;
    // The value is not kept; the read is there for its type check, so a column of the wrong type
    // fails the row. The same holds for sort_order below.
    optionalString(row, "cover_url");
    entry.fileSizeBytes = optionalInt(row, "file_size_bytes");
    optionalInt(row, "sort_order");
    entry.version = int(optionalInt(row, "version").value_or(1));
    entry.isLicensed = false;
    return entry;
}

namespace {

std::optional<QString> fileUrl(const BibleAudioCatalogEntry &entry, const QString &bookId, int chapter, const QString &ending)
{
    // The book id becomes part of the address, so it is checked before it is joined.
    if (entry.isLicensed || entry.baseUrl.isEmpty() || chapter < 1 || !BibleIds::isValidBookId(bookId)) {
        return std::nullopt;
    }
    return entry.baseUrl + QLatin1Char('/') + bookId + QLatin1Char('/') + QString::number(chapter) + ending;
}

} // namespace

std::optional<QString> BibleAudioCatalogEntry::chapterUrl(const QString &bookId, int chapter) const
{
    return fileUrl(*this, bookId, chapter, QStringLiteral(".mp3"));
}

std::optional<QString> BibleAudioCatalogEntry::timingUrl(const QString &bookId, int chapter) const
{
    return fileUrl(*this, bookId, chapter, QStringLiteral(".timing.json"));
}
