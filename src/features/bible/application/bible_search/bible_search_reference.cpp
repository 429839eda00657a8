/*
 * Recognises a typed Bible reference in two stages: the reference parser first, then a comparison
 * with whole book names. Both stages take the book's name and chapter count from one loaded index,
 * and the label is built from the result.
 */
#include "features/bible/application/bible_search/bible_search_reference.h"

#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"

namespace {

// Text without an ASCII letter, such as "3:16", is turned away before any index or parser is
// consulted.
bool referenceHasLatinLetter(const QString &text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            return true;
        }
    }
    return false;
}

// Returns a pointer into the text service's own data, or null when neither the translation nor the
// fallback is loaded.
const BibleIndex *referenceBookIndex(const QString &translationId, const BibleJsonService &texts)
{
    const QString id = translationId.toLower();
    if (texts.isBibleLoaded(id)) {
        return &texts.getBibleIndex(id);
    }
    if (texts.isBibleLoaded(QStringLiteral("kjv"))) {
        return &texts.getBibleIndex(QStringLiteral("kjv"));
    }
    return nullptr;
}

} // namespace

QString BibleSearchReference::label() const
{
    if (bookOnly) {
        return bookName;
    }
    QString text = bookName + QLatin1Char(' ') + QString::number(chapter);
    if (verseStart) {
        text += QLatin1Char(':') + QString::number(*verseStart);
        // A range that ends where it starts is shown as one verse: 16 to 16 gives "John 3:16", not
        // "John 3:16–16".
        if (verseEnd && *verseEnd != *verseStart) {
            text += QChar(0x2013) + QString::number(*verseEnd);
        }
    }
    return text;
}

std::optional<BibleSearchReference> parseBibleSearchReference(const QString &text, const QString &translationId)
{
    return parseBibleSearchReference(text, translationId, BibleJsonService::instance());
}

std::optional<BibleSearchReference> parseBibleSearchReference(
    const QString &text, const QString &translationId, const BibleJsonService &texts)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !referenceHasLatinLetter(trimmed)) {
        return std::nullopt;
    }
    const BibleIndex *index = referenceBookIndex(translationId, texts);
    if (!index) {
        return std::nullopt;
    }
    if (const auto parsed = BibleReferenceParser::parse(trimmed, BibleReferenceParser::bookList(texts))) {
        for (const BibleBookMeta &book : index->books) {
            if (book.id != parsed->bookId) {
                continue;
            }
            // A chapter outside the book ends the search with no reference; the name comparison
            // below is not tried once the parser has read the text.
            if (parsed->chapter < 1 || parsed->chapter > book.chapterCount) {
                return std::nullopt;
            }
            BibleSearchReference reference{book.id, book.name, parsed->chapter};
            // Without a colon, verses reported by the parser are dropped for a book of several
            // chapters, so the reference covers the whole chapter.
            if (trimmed.contains(QLatin1Char(':')) || book.chapterCount == 1) {
                reference.verseStart = parsed->verseStart;
                reference.verseEnd = parsed->verseEnd;
            }
            return reference;
        }
        return std::nullopt;
    }
    const QString folded = BibleReferenceParser::normalizeName(trimmed);
    // Counted after normalising, so spaces and punctuation do not help a short text reach three
    // characters.
    if (folded.size() < 3) {
        return std::nullopt;
    }
    const QString plural = folded + QLatin1Char('s');
    for (const BibleBookMeta &book : index->books) {
        const QString name = BibleReferenceParser::normalizeName(book.name);
        // The name must match in full, not just begin alike. "Psalm" finds "Psalms" through
        // `plural`, and "Revelations" finds "Revelation" through the last test. The first match in
        // book order wins.
        if (name == folded || name == plural || name + QLatin1Char('s') == folded) {
            return BibleSearchReference{book.id, book.name, 1, std::nullopt, std::nullopt, true};
        }
    }
    return std::nullopt;
}
