#include "services/bible/paragraph_sidecar.h"

#include "services/bible/chapter_mark_wire.h"

namespace {

using ChapterMarkWire::parseIntegerKey;

ParagraphSidecar::VerseSets parseVerseSets(const Json *value)
{
    ParagraphSidecar::VerseSets result;
    if (!value || !value->is_object()) {
        return result;
    }
    for (auto book = value->begin(); book != value->end(); ++book) {
        if (!book.value().is_object()) {
            continue;
        }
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
            chapters.insert(*number, verses);
        }
    }
    return result;
}

ParagraphSidecar::BookLines parseBookLines(const Json *value)
{
    ParagraphSidecar::BookLines result;
    if (!value || !value->is_object()) {
        return result;
    }
    for (auto book = value->begin(); book != value->end(); ++book) {
        if (!book.value().is_object()) {
            continue;
        }
        QHash<int, VerseLines> &chapters = result[qs(book.key())];
        for (auto chapter = book.value().begin(); chapter != book.value().end(); ++chapter) {
            const auto number = parseIntegerKey(chapter.key());
            if (!number || !chapter.value().is_object()) {
                continue;
            }
            chapters.insert(*number, ChapterMarkWire::parseLines(chapter.value(), ChapterMarkWire::WordIndexRule::IntegerOnly));
        }
    }
    return result;
}

BibleSmallCapsService::EditionRuns parseSmallCaps(const Json *value)
{
    BibleSmallCapsService::EditionRuns result;
    if (!value || !value->is_object()) {
        return result;
    }
    for (auto book = value->begin(); book != value->end(); ++book) {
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
            if (!runs.isEmpty()) {
                chapters.insert(*number, runs);
            }
        }
    }
    return result;
}

const Json *member(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

} // namespace

std::optional<ParagraphSidecar> ParagraphSidecar::tryParse(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const Json *format = member(value, "format");
    if (!format || !format->is_string() || qs(format->get_ref<const std::string &>()) != kFormat) {
        return std::nullopt;
    }
    const Json *books = member(value, "books");
    if (!books || !books->is_object()) {
        return std::nullopt;
    }
    ParagraphSidecar sidecar;
    try {
        sidecar.books = parseVerseSets(books);
        sidecar.poetry = parseVerseSets(member(value, "poetry"));
        sidecar.lines = parseBookLines(member(value, "lines"));
        const Json *complete = member(value, "complete");
        sidecar.complete = complete && complete->is_boolean() && complete->get<bool>();
        const Json *mixed = member(value, "mixed");
        if (sidecar.complete && mixed && mixed->is_object()) {
            const BookLines mixedLines = parseBookLines(mixed);
            for (auto book = mixedLines.constBegin(); book != mixedLines.constEnd(); ++book) {
                QHash<int, VerseLines> &chapters = sidecar.lines[book.key()];
                for (auto chapter = book->constBegin(); chapter != book->constEnd(); ++chapter) {
                    VerseLines &verses = chapters[chapter.key()];
                    for (auto verse = chapter->constBegin(); verse != chapter->constEnd(); ++verse) {
                        verses.insert(verse.key(), verse.value());
                    }
                }
            }
        }
    } catch (const FormatError &) {
        return std::nullopt;
    }
    sidecar.smallCaps = parseSmallCaps(member(value, "smallCaps"));
    return sidecar;
}
