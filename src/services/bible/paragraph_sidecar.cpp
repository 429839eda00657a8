/*
 * Turns an already parsed JSON value into a ParagraphSidecar, or into nothing when the format
 * marker or the book object is wrong. Control starts in tryParse, which checks the envelope and
 * then hands each section to a helper that walks book and chapter keys and leaves the verse
 * payload to ChapterMarkWire or BibleSmallCapsService. The helpers answer a section that is not an
 * object with an empty result, so optional sections need no check of their own. A FormatError
 * raised while verse sets or lines are read ends the whole parse, not just one entry.
 */
#include "services/bible/paragraph_sidecar.h"

#include "services/bible/chapter_mark_wire.h"

namespace {

using ChapterMarkWire::parseIntegerKey;

ParagraphSidecar::VerseSets parseVerseSets(const Json &value)
{
    ParagraphSidecar::VerseSets result;
    if (!value.is_object()) {
        return result;
    }
    for (auto book = value.begin(); book != value.end(); ++book) {
        if (!book.value().is_object()) {
            continue;
        }
        // Looking the book up here creates its entry at once, so a book whose chapters are all
        // skipped still appears, with an empty chapter map.
        QHash<int, QSet<int>> &chapters = result[qs(book.key())];
        for (auto chapter = book.value().begin(); chapter != book.value().end(); ++chapter) {
            const auto number = parseIntegerKey(chapter.key());
            if (!number || !chapter.value().is_array()) {
                continue;
            }
            QSet<int> verses;
            for (int verse : ChapterMarkWire::parseVerseNumbers(chapter.value(), ChapterMarkWire::WordIndexRule::IntegerOnly)) {
                verses.insert(verse);
            }
            // A chapter whose array yields no verse is still stored, as an empty set; repeated
            // verse numbers collapse into one.
            chapters.insert(*number, verses);
        }
    }
    return result;
}

ParagraphSidecar::BookLines parseBookLines(const Json &value)
{
    ParagraphSidecar::BookLines result;
    if (!value.is_object()) {
        return result;
    }
    for (auto book = value.begin(); book != value.end(); ++book) {
        if (!book.value().is_object()) {
            continue;
        }
        QHash<int, VerseLines> &chapters = result[qs(book.key())];
        for (auto chapter = book.value().begin(); chapter != book.value().end(); ++chapter) {
            const auto number = parseIntegerKey(chapter.key());
            if (!number || !chapter.value().is_object()) {
                continue;
            }
            // Nothing is caught here: a FormatError from parseLines passes up to tryParse, which
            // gives up the sidecar.
            chapters.insert(*number, ChapterMarkWire::parseLines(chapter.value(), ChapterMarkWire::WordIndexRule::IntegerOnly));
        }
    }
    return result;
}

BibleSmallCapsService::EditionRuns parseSmallCaps(const Json &value)
{
    BibleSmallCapsService::EditionRuns result;
    if (!value.is_object()) {
        return result;
    }
    for (auto book = value.begin(); book != value.end(); ++book) {
        if (!book.value().is_object()) {
            continue;
        }
        QHash<int, VerseSmallCaps> &chapters = result[qs(book.key())];
        for (auto chapter = book.value().begin(); chapter != book.value().end(); ++chapter) {
            const auto number = parseIntegerKey(chapter.key());
            if (!number) {
                continue;
            }
            VerseSmallCaps runs = BibleSmallCapsService::parseWire(chapter.value());
            // Unlike the verse sets and lines above, a chapter without any runs gets no entry,
            // though its book does.
            if (!runs.isEmpty()) {
                chapters.insert(*number, runs);
            }
        }
    }
    return result;
}

} // namespace

std::optional<ParagraphSidecar> ParagraphSidecar::tryParse(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    using JsonRead::memberOrNull;
    const Json &format = memberOrNull(value, "format");
    if (!format.is_string() || qs(format.get_ref<const std::string &>()) != kFormat) {
        return std::nullopt;
    }
    const Json &books = memberOrNull(value, "books");
    if (!books.is_object()) {
        return std::nullopt;
    }
    ParagraphSidecar sidecar;
    try {
        sidecar.books = parseVerseSets(books);
        sidecar.poetry = parseVerseSets(memberOrNull(value, "poetry"));
        sidecar.lines = parseBookLines(memberOrNull(value, "lines"));
        const Json &complete = memberOrNull(value, "complete");
        sidecar.complete = complete.is_boolean() && complete.get<bool>();
        const Json &mixed = memberOrNull(value, "mixed");
        // Needs "complete" to be read first, and "lines" to be filled already, since the loops
        // below write over it.
        if (sidecar.complete && mixed.is_object()) {
            const BookLines mixedLines = parseBookLines(mixed);
            for (auto book = mixedLines.constBegin(); book != mixedLines.constEnd(); ++book) {
                QHash<int, VerseLines> &chapters = sidecar.lines[book.key()];
                for (auto chapter = book->constBegin(); chapter != book->constEnd(); ++chapter) {
                    VerseLines &verses = chapters[chapter.key()];
                    for (auto verse = chapter->constBegin(); verse != chapter->constEnd(); ++verse) {
                        // With verses 1 and 2 in "lines" and 2 and 3 in "mixed", verse 1 stays, 2
                        // is replaced and 3 is added. Books and chapters found only in "mixed" are
                        // created by the look-ups above.
                        verses.insert(verse.key(), verse.value());
                    }
                }
            }
        }
    } catch (const FormatError &) {
        // Sections filled before the error are dropped with the local sidecar, so a caller never
        // sees a half-read one.
        return std::nullopt;
    }
    sidecar.smallCaps = parseSmallCaps(memberOrNull(value, "smallCaps"));
    return sidecar;
}
