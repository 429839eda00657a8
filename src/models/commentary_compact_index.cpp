/*
 * Parses compact index JSON into nested hashes keyed by book, chapter and verse text, and looks
 * passages up in them. Decoding normalises each book name, has a helper build that book's
 * chapters, then inserts them or merges them into a book already held. The lookup walks the same
 * three levels with its numbers turned into decimal text. A malformed level throws out of the
 * whole decode, so a partly filled index is not returned.
 */
#include "models/commentary_compact_index.h"

namespace {

CommentaryCompactIndex::Chapters compactIndexChapters(const Json &book, const std::string &name)
{
    CommentaryCompactIndex::Chapters chapters;
    JsonRead::requireObject(book, name);
    for (const auto &[chapterKey, verses] : book.items()) {
        JsonRead::requireObject(verses, chapterKey);
        CommentaryCompactIndex::Verses &chapter = chapters[qs(chapterKey)];
        for (const auto &[verseKey, list] : verses.items()) {
            if (!list.is_array()) {
                throw JsonDecodeError(qs(verseKey), QStringLiteral("expected list"));
            }
            QList<CommentaryCompactEntry> passages;
            passages.reserve(qsizetype(list.size()));
            for (const Json &passage : list) {
                JsonRead::requireObject(passage, "passage");
                passages.append({JsonRead::requiredString(passage, "t"), JsonRead::optionalString(passage, "w")});
            }
            chapter.insert(qs(verseKey), std::move(passages));
        }
    }
    return chapters;
}

} // namespace

QList<CommentaryCompactEntry> CommentaryCompactIndex::passages(const QString &book, int chapter, int verse) const
{
    // The name is looked up as given, so a file spelling such as "Psalm" has to go through
    // normalizedBookName first: the stored key is "Psalms".
    const auto bookIt = entries.constFind(book);
    if (bookIt == entries.constEnd()) {
        return {};
    }
    // Chapter 3 is sought as "3". File keys are stored as written, so one spelled "03" would not
    // be found.
    const auto chapterIt = bookIt->constFind(QString::number(chapter));
    if (chapterIt == bookIt->constEnd()) {
        return {};
    }
    return chapterIt->value(QString::number(verse));
}

QString CommentaryCompactIndex::normalizedBookName(const QString &name)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("Song of Solomon"), QStringLiteral("Song of Songs")},
        {QStringLiteral("Songs"), QStringLiteral("Song of Songs")},
        {QStringLiteral("Canticles"), QStringLiteral("Song of Songs")},
        {QStringLiteral("Psalm"), QStringLiteral("Psalms")},
        {QStringLiteral("Wisdom"), QStringLiteral("Wisdom of Solomon")},
    };
    return names.value(name, name);
}

CommentaryCompactIndex CommentaryCompactIndex::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "compact index");
    const Json &meta = JsonRead::requiredObject(json, "meta");
    const Json &books = JsonRead::requiredObject(json, "entries");

    CommentaryCompactIndex index;
    for (const auto &[bookKey, chapters] : books.items()) {
        const QString name = normalizedBookName(qs(bookKey));
        Chapters built = compactIndexChapters(chapters, bookKey);
        const auto existing = index.entries.find(name);
        // The books list grows only in this branch, which keeps each normalised name in it once
        // even when the file spells the book two ways.
        if (existing == index.entries.end()) {
            index.entries.insert(name, std::move(built));
            index.books.append(name);
            continue;
        }
        for (auto chapter = built.begin(); chapter != built.end(); ++chapter) {
            // A chapter or verse that the earlier spelling lacked is created empty here, so the
            // append below serves both the new and the shared case.
            Verses &into = (*existing)[chapter.key()];
            for (auto verse = chapter->begin(); verse != chapter->end(); ++verse) {
                into[verse.key()].append(verse.value());
            }
        }
    }

    index.category = JsonRead::requiredString(meta, "category");
    index.author = JsonRead::requiredString(meta, "author");
    // An author "Early Writer" without an id becomes "early-writer"; two blanks in a row would
    // give two hyphens.
    index.id = JsonRead::optionalString(meta, "id").value_or(index.author.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
    index.source = JsonRead::optionalString(meta, "source");
    index.portraitPath = JsonRead::optionalString(meta, "portraitPath");
    index.period = JsonRead::optionalString(meta, "period");
    return index;
}
