#pragma once

#include "book_codes.h"
#include "generated_bible.h"

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Hosted commentary content for the local backend, made from commentary modules: the
// compact index file the app installs, its chunked variant, the "commentary_catalog" row
// and the "commentary_verse_index" rows. The app ships none of it; it downloads it.

// What the project decides about one commentary: its catalogue data and how its module
// is read.
struct CommentarySpec
{
    QString id; // "mhcc": catalogue id, folder and bucket path
    QString moduleName; // "MHCC"
    QString confName; // "mhcc.conf", in the library's mods.d
    QString package; // Debian package
    QString author;
    QString category; // a category label ("Puritans")
    QString period;
    QString source; // the work's title: the catalogue's "source" and every passage's "w"
    // A module driver to open the module with instead of the one its conf declares
    // (empty: as declared).
    QString driverOverride;
    // Also written as a chunk manifest with one gzip chunk per testament, which the
    // catalogue row then names.
    bool chunkedByTestament = false;
};

// One entry of a commentary module as its reader finds it.
struct CommentaryModuleEntry
{
    // As the module names the book: an OSIS code ("Ps", "Song") or an English name
    // ("Psalm", "Song of Solomon").
    QString book;
    int chapter = 0;
    int verse = 0;
    // The last verse the module links the entry across; the verse itself when unlinked.
    int lastVerse = 0;
    QString markup; // OSIS or ThML
};

struct CommentaryModule
{
    QList<CommentaryModuleEntry> entries; // in module order
    QString declaredDriver; // the conf's ModDrv
    QString driver; // the one it was read with
    QString version; // the conf's Version
    QString textSource; // the conf's TextSource, a link to the source text
    QString licence; // the conf's DistributionLicense
    QList<SourceInput> inputs;
    int introductions = 0; // book and chapter openings with text, left out
};

// One passage as written: the application's book and the entry's plain text.
struct CommentaryPassage
{
    const SourceBook *book = nullptr;
    int chapter = 0;
    int verse = 0;
    int lastVerse = 0;
    QString text;
};

struct BuiltCommentary
{
    CommentarySpec spec;
    QString sourceUrl;
    QList<CommentaryPassage> passages; // canonical order; several on one verse in module order
    int emptyEntries = 0;
};

namespace CommentaryAssets {

// The book a module's name stands for: OSIS codes, the canon's names and the spellings
// compact indexes normalise ("Psalm", "Song of Solomon", "Canticles"); null for another.
const SourceBook *resolveBook(const QString &name);
// The name a compact index keys the book by: the application's display name, with the
// Song of Solomon as "Song of Songs", the spelling every compact index reads it as.
QString compactIndexBookName(const SourceBook &book);

// Converts the entries to plain text, in canonical order; entries left empty by the
// conversion are left out. Throws std::runtime_error for a book it does not know.
BuiltCommentary build(const CommentarySpec &spec, const QString &sourceUrl, const CommentaryModule &module);

// "index.compact.json": {"meta": {...}, "entries": {book: {chapter: {verse: [passage]}}}}.
// With a testament ("OT", "NT") only that testament's books: one chunk.
QByteArray compactIndexJson(const BuiltCommentary &commentary, const QString &testament = QString());
// {"chunks": [{"url": ...}, ...]}
QByteArray chunkManifestJson(const QStringList &chunkUrls);
// The catalogue row, every column written ("description" and "portrait_url" null).
Json catalogRow(const BuiltCommentary &commentary, const QString &dataUrl, qint64 fileSizeBytes);
// One row per passage, "segment_index" counting the passages of a verse from 0.
Json verseIndexRows(const BuiltCommentary &commentary);

// Gzip with no file name and time 0, so that the same bytes compress to the same file.
QByteArray gzip(const QByteArray &bytes);

} // namespace CommentaryAssets
