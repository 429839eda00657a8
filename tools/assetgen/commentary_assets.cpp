/*
 * Turns the entries of a commentary module into passages and writes these out in the forms the
 * local backend serves. build() comes first: it resolves book names, converts markup to plain text
 * and puts the passages in canonical order. The index, catalogue and verse-row writers then work
 * from its result alone. Input that cannot be placed, such as an unknown book, stops the
 * generation, while an entry without text is only counted.
 */
#include "commentary_assets.h"

#include "commentary_text.h"
#include "generator_failure.h"
#include "services/downloads/gunzip.h"
#include "utils/errors.h"

#include <QHash>

#include <algorithm>

namespace {

// The spellings a compact index reader turns into the application's names, and the
// canon's own names, by lower-cased name.
const QHash<QString, QString> &commentaryBookNames()
{
    // Filled once, on the first call. Keys are lower case because resolveBook lowers the name
    // before it looks it up.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> map;
        for (const SourceBook &book : BookCodes::canonBooks()) {
            map.insert(book.name.toLower(), book.id);
        }
        for (const char *song : {"song of songs", "songs", "canticles", "song of solomon"}) {
            map.insert(QString::fromLatin1(song), QStringLiteral("song-of-solomon"));
        }
        map.insert(QStringLiteral("psalm"), QStringLiteral("psalms"));
        return map;
    }();
    return names;
}

Json commentaryNullableText(const std::optional<QString> &value)
{
    // A missing value and an empty one both become null, so a column never holds an empty string.
    return value && !value->isEmpty() ? Json(ss(*value)) : Json(nullptr);
}

} // namespace

const SourceBook *CommentaryAssets::resolveBook(const QString &name)
{
    // OSIS codes are tried first. A deuterocanonical match is not returned here; it goes on to the
    // name table, which is filled from the canon's books only.
    if (const SourceBook *book = BookCodes::byOsis(name); book && !book->deuterocanonical) {
        return book;
    }
    // Both calls return the same static map, which is what makes comparing constFind() with
    // constEnd() valid.
    const auto it = commentaryBookNames().constFind(name.trimmed().toLower());
    return it == commentaryBookNames().constEnd() ? nullptr : BookCodes::byId(*it);
}

QString CommentaryAssets::compactIndexBookName(const SourceBook &book)
{
    return book.id == QLatin1String("song-of-solomon") ? QStringLiteral("Song of Songs") : book.name;
}

BuiltCommentary CommentaryAssets::build(const CommentarySpec &spec, const QString &sourceUrl, const CommentaryModule &module)
{
    BuiltCommentary built;
    built.spec = spec;
    built.sourceUrl = sourceUrl;
    for (const CommentaryModuleEntry &entry : module.entries) {
        const SourceBook *book = resolveBook(entry.book);
        if (!book) {
            failGeneration(
                QStringLiteral("commentary %1: unknown book \"%2\" at %3:%4").arg(spec.id, entry.book).arg(entry.chapter).arg(entry.verse));
        }
        // Chapters and verses count from 1, so the module's reader must have left out openings
        // placed at 0 before this point.
        if (entry.chapter < 1 || entry.verse < 1) {
            failGeneration(
                QStringLiteral("commentary %1: %2 %3:%4 is not a verse").arg(spec.id, entry.book).arg(entry.chapter).arg(entry.verse));
        }
        const QString text = CommentaryText::plain(entry.markup);
        if (text.isEmpty()) {
            // Markup that converts to nothing is no error; the count lets the caller report it.
            ++built.emptyEntries;
            continue;
        }
        // lastVerse is never below verse: verse 4 with the default 0 gives 4, and verse 1 linked
        // to 3 keeps 3.
        built.passages.append({book, entry.chapter, entry.verse, std::max(entry.verse, entry.lastVerse), text});
    }
    // The sort must be stable: passages on one verse compare equal and have to stay in module
    // order, which verseIndexRows numbers them by. Passages of one verse also end up side by side,
    // as that numbering needs.
    std::stable_sort(built.passages.begin(), built.passages.end(), [](const CommentaryPassage &a, const CommentaryPassage &b) {
        return std::tie(a.book->order, a.chapter, a.verse) < std::tie(b.book->order, b.chapter, b.verse);
    });
    return built;
}

QByteArray CommentaryAssets::compactIndexJson(const BuiltCommentary &commentary, const QString &testament)
{
    const CommentarySpec &spec = commentary.spec;
    Json meta{{"id", ss(spec.id)}, {"category", ss(spec.category)}, {"author", ss(spec.author)}, {"source", ss(spec.source)},
        {"period", ss(spec.period)}};
    Json entries = Json::object();
    for (const CommentaryPassage &passage : commentary.passages) {
        // An empty testament lets all books through.
        if (!testament.isEmpty() && passage.book->testament != testament) {
            continue;
        }
        // Missing levels are created on the way, so only books, chapters and verses with a passage
        // get a key. The numbers are turned into strings because these levels are objects, not
        // arrays. A linked passage is filed under its first verse alone; lastVerse is not written.
        Json &verse = entries[ss(compactIndexBookName(*passage.book))][std::to_string(passage.chapter)][std::to_string(passage.verse)];
        if (verse.is_null()) {
            verse = Json::array();
        }
        verse.push_back(Json{{"t", ss(passage.text)}, {"w", ss(spec.source)}});
    }
    return toJsonBytes(Json{{"meta", std::move(meta)}, {"entries", std::move(entries)}});
}

QByteArray CommentaryAssets::chunkManifestJson(const QStringList &chunkUrls)
{
    // Chunks are listed in the order of the given URLs.
    Json chunks = Json::array();
    for (const QString &url : chunkUrls) {
        chunks.push_back(Json{{"url", ss(url)}});
    }
    return toJsonBytes(Json{{"chunks", std::move(chunks)}});
}

Json CommentaryAssets::catalogRow(const BuiltCommentary &commentary, const QString &dataUrl, qint64 fileSizeBytes)
{
    const CommentarySpec &spec = commentary.spec;
    return Json{{"id", ss(spec.id)}, {"author", ss(spec.author)}, {"category", ss(spec.category)}, {"period", ss(spec.period)},
        {"source", ss(spec.source)}, {"source_url", commentaryNullableText(commentary.sourceUrl)}, {"description", nullptr},
        {"portrait_url", nullptr}, {"data_url", ss(dataUrl)}, {"file_size_bytes", fileSizeBytes}, {"version", 1}};
}

Json CommentaryAssets::verseIndexRows(const BuiltCommentary &commentary)
{
    Json rows = Json::array();
    const CommentaryPassage *previous = nullptr;
    int segment = 0;
    for (const CommentaryPassage &passage : commentary.passages) {
        // Only the passage just before is compared, which is enough because build() has put equal
        // verses together. Books are compared by pointer, so a book must be the same SourceBook
        // object throughout.
        const bool sameVerse
            = previous && previous->book == passage.book && previous->chapter == passage.chapter && previous->verse == passage.verse;
        // Three passages on 23:1 followed by one on 23:2 are numbered 0, 1, 2, 0.
        segment = sameVerse ? segment + 1 : 0;
        rows.push_back(Json{{"commentary_id", ss(commentary.spec.id)}, {"work", ss(commentary.spec.source)}, {"text", ss(passage.text)},
            {"segment_index", segment}, {"book_id", ss(passage.book->id)}, {"chapter", passage.chapter}, {"verse", passage.verse}});
        previous = &passage;
    }
    return rows;
}

QByteArray CommentaryAssets::gzip(const QByteArray &bytes)
{
    try {
        // The leading :: names the global function; the bare name would also find the one being
        // defined here.
        return ::gzip(bytes);
    } catch (const StateError &error) {
        // A compression error ends the run in the same way as bad input does; there is no result
        // to return after it.
        failGeneration(error.message());
    }
}
