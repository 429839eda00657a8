/*
 * Builds the embed blocks of a note from Bible passages, Strong's numbers, commentary entries,
 * letters and hymns. Each resolver gathers the quoted text, fills a JSON reference with the ids
 * needed to find the source again, composes a label and hands the three to NoteBlock::embed. Bible
 * text is stored whole, while the other sources pass through clampSnapshot, which bounds their
 * length. The Bible, lexicon and letter resolvers are coroutines that fall back to the app's
 * service when given null; the commentary and hymn ones work directly on the record passed in. No
 * state is kept between calls.
 */
#include "features/study/application/note_embed_resolvers.h"

#include "models/commentary_entry.h"
#include "models/hymns/hymn.h"
#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "services/bible/bible_text_source.h"
#include "services/letters/letter_data_service.h"
#include "services/word_study/lexicon_service.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QRegularExpression>

namespace {

const QString kNoteEmbedDash = QStringLiteral(" \u2014 ");

// "1-john" → "1 John", "song-of-solomon" → "Song Of Solomon".
QString noteEmbedTitleFromId(const QString &bookId)
{
    // Empty parts are skipped, so a doubled or trailing hyphen adds no extra space and part.at(0)
    // always has a character to read. A leading digit is unchanged by toUpper, which is how
    // "1-john" keeps its number.
    QStringList parts;
    for (QString part : bookId.split(QLatin1Char('-'))) {
        if (part.isEmpty()) {
            continue;
        }
        part[0] = part.at(0).toUpper();
        parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

// Line breaks count as blanks here, so text passed through this loses its paragraph structure and
// becomes one line.
QString collapseNoteEmbedBlanks(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).replace(blanks, QStringLiteral(" ")).trimmed();
}

// "Title — Author", or the title alone; `ref` gets "author" only when there is one.
QString titledNoteEmbedLabel(const QString &title, const QString &author)
{
    return author.isEmpty() ? title : title + kNoteEmbedDash + author;
}

// The key is left out rather than stored empty, so a reader of the reference must treat "author"
// as optional.
Json titledNoteEmbedRef(const QString &id, const QString &title, const QString &author)
{
    Json ref{{"id", ss(id)}, {"title", ss(title)}};
    if (!author.isEmpty()) {
        ref["author"] = ss(author);
    }
    return ref;
}

} // namespace

QString NoteVerseContext::reference() const
{
    return book + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

// The strings are taken by value because the coroutine still needs them after it suspends, when a
// caller's temporaries may be gone.
Task<std::optional<NoteBlock>> resolveBibleEmbed(
    BibleTextSource *texts, QString bookId, int chapter, int verseStart, int verseEnd, QString translationId)
{
    BibleTextSource &source = texts ? *texts : BibleTextSource::app();
    try {
        QString text;
        // A single verse has its own call because a range reading puts verse numbers into the
        // text, which a one-verse quote should not show.
        if (verseStart == verseEnd) {
            auto reading = source.getVerse(bookId, chapter, verseStart, translationId);
            text = co_await reading;
        } else {
            auto reading = source.getVerseRange(bookId, chapter, verseStart, verseEnd, translationId);
            text = co_await reading;
        }
        text = text.trimmed();
        if (text.isEmpty()) {
            co_return std::nullopt;
        }
        Json ref{{"bookId", ss(bookId)}, {"chapter", chapter}, {"verseStart", verseStart}, {"verseEnd", verseEnd},
            {"translationId", ss(translationId)}};
        // The label is made only after the text has arrived, so it is taken from whichever indexes
        // are loaded by then.
        co_return NoteBlock::embed(
            NoteEmbedSource::bible, std::move(ref), bibleRefDisplay(source, bookId, chapter, verseStart, verseEnd, translationId), text);
    } catch (const std::exception &error) {
        debugPrint(
            QStringLiteral("[NoteEmbed] no text for %1 %2:%3: %4").arg(bookId).arg(chapter).arg(verseStart).arg(errorMessage(error)));
        co_return std::nullopt;
    }
}

QString bibleRefDisplay(
    const BibleTextSource &texts, const QString &bookId, int chapter, int verseStart, int verseEnd, const QString &translationId)
{
    QString name;
    // The requested translation comes first so that the book is named as that translation names
    // it. An index that is not loaded, or that throws, passes the turn to "kjv". The first index
    // that can be read ends the search even when it lacks the book, and the name then comes from
    // the id.
    for (const QString &id : {translationId, QStringLiteral("kjv")}) {
        if (!texts.isBibleLoaded(id)) {
            continue;
        }
        try {
            for (const BibleBookMeta &book : texts.getBibleIndex(id).books) {
                if (book.id == bookId) {
                    name = book.name;
                    break;
                }
            }
        } catch (const std::exception &) {
            continue;
        }
        break;
    }
    if (name.isEmpty()) {
        name = noteEmbedTitleFromId(bookId);
    }
    // The end is shown only when it lies after the start: 28 and 30 give "28-30", 28 and 28 give
    // "28".
    const QString verses
        = verseEnd > verseStart ? QString::number(verseStart) + QLatin1Char('-') + QString::number(verseEnd) : QString::number(verseStart);
    return name + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + verses + QStringLiteral(" (") + translationId.toUpper()
        + QLatin1Char(')');
}

Task<std::optional<NoteBlock>> resolveLexiconEmbed(LexiconService *lexicons, QString typed)
{
    // Malformed input ends here, before any lexicon is asked; the lookup sees only the padded form
    // such as "G0026".
    const std::optional<QString> strong = normalizeStrong(typed);
    if (!strong) {
        co_return std::nullopt;
    }
    LexiconService &service = lexicons ? *lexicons : LexiconService::instance();
    auto lookup = service.lookupByStrong(*strong);
    const std::optional<LexiconEntryRecord> entry = co_await lookup;
    if (!entry) {
        co_return std::nullopt;
    }
    const QString lemma = entry->lemma.value_or(QString()).trimmed();
    const QString transliteration = entry->transliteration.value_or(QString()).trimmed();
    // The head holds whichever of lemma and transliteration are not blank, giving "lemma
    // [transliteration] (G0026)" when both exist. With neither, the label is the bare number
    // without parentheses.
    QStringList head;
    if (!lemma.isEmpty()) {
        head.append(lemma);
    }
    if (!transliteration.isEmpty()) {
        head.append(QLatin1Char('[') + transliteration + QLatin1Char(']'));
    }
    const QString label = head.isEmpty() ? entry->strongNumber
                                         : head.join(QLatin1Char(' ')) + QStringLiteral(" (") + entry->strongNumber + QLatin1Char(')');
    // The gloss stands in only when the definition is unset.
    const QString text = entry->definition.value_or(entry->gloss.value_or(QString())).trimmed();
    Json ref{{"strong", ss(entry->strongNumber)}, {"sourceId", ss(entry->sourceId)}};
    if (!lemma.isEmpty()) {
        ref["lemma"] = ss(lemma);
    }
    // Tags are removed before the cut, so the 600 units count readable text and no tag is split in
    // the middle.
    co_return NoteBlock::embed(NoteEmbedSource::lexicon, std::move(ref), label, clampSnapshot(stripHtml(text), 600));
}

// The label takes its book from bookLabel, while the reference stores entry.book, so the wording
// shown can differ from the stored value. A blank work drops the parentheses: "Author on John
// 3:16" instead of "Author (Work) on John 3:16".
NoteBlock resolveCommentaryEmbed(const CommentaryEntry &entry, const QString &bookLabel)
{
    const QString work = entry.work.value_or(QString()).trimmed();
    const QString place = bookLabel + QLatin1Char(' ') + QString::number(entry.chapter) + QLatin1Char(':') + QString::number(entry.verse);
    const QString label = work.isEmpty() ? entry.author + QStringLiteral(" on ") + place
                                         : entry.author + QStringLiteral(" (") + work + QStringLiteral(") on ") + place;
    Json ref{
        {"id", ss(entry.id)}, {"author", ss(entry.author)}, {"book", ss(entry.book)}, {"chapter", entry.chapter}, {"verse", entry.verse}};
    return NoteBlock::embed(NoteEmbedSource::commentary, std::move(ref), label, clampSnapshot(entry.text, 800));
}

Task<NoteBlock> resolveLetterEmbed(LetterDataService *letters, Letter letter)
{
    QString fullText;
    // Only the loading is guarded. When it throws or yields no body, fullText stays empty and the
    // block is still made from the letter's own title and author, so the note keeps its reference.
    try {
        LetterDataService &service = letters ? *letters : LetterDataService::instance();
        auto loading = service.loadBody(letter);
        const std::optional<LetterBody> body = co_await loading;
        if (body) {
            QStringList paragraphs;
            // The paragraphs of all sections are run together in order; headings or other parts of
            // a section are not quoted.
            for (const LetterSection &section : body->sections) {
                paragraphs.append(section.paragraphs);
            }
            fullText = collapseNoteEmbedBlanks(paragraphs.join(QLatin1Char(' ')));
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[NoteEmbed] letter %1 unreadable: %2").arg(letter.id, errorMessage(error)));
    }
    const QString author = letter.author.trimmed();
    const QString title = letter.shortTitle.value_or(letter.title);
    co_return NoteBlock::embed(NoteEmbedSource::letter, titledNoteEmbedRef(letter.id, title, author), titledNoteEmbedLabel(title, author),
        clampSnapshot(fullText, 600));
}

// The lyrics are trimmed and clamped but their blanks are not collapsed, so line breaks between
// verses survive in the snapshot. Missing lyrics give an empty one.
NoteBlock resolveHymnEmbed(const Hymn &hymn)
{
    const QString author = hymn.author.value_or(QString()).trimmed();
    return NoteBlock::embed(NoteEmbedSource::hymn, titledNoteEmbedRef(hymn.id, hymn.title, author),
        titledNoteEmbedLabel(hymn.title, author), clampSnapshot(hymn.lyrics.value_or(QString()), 600));
}

// The ellipsis comes on top of the limit, so a result can be one unit longer than the maximum.
// With 600, a last space at index 561 to 599 becomes the cut; an earlier one would lose too much
// text, so the word is split at 600 instead. Only plain spaces count as places to cut, not line
// breaks.
QString clampSnapshot(const QString &text, int maximum)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() <= maximum) {
        return trimmed;
    }
    QString cut = trimmed.left(maximum);
    const qsizetype space = cut.lastIndexOf(QLatin1Char(' '));
    if (space > maximum - 40) {
        cut.truncate(space);
    } else if (cut.back().isHighSurrogate()) {
        // Half a character would show as a replacement mark.
        cut.chop(1);
    }
    return cut.trimmed() + QChar(0x2026);
}

QString stripHtml(const QString &text)
{
    // Each tag becomes a space rather than nothing, so "one<br>two" reads "one two" and not
    // "onetwo"; the collapse then removes the surplus.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return collapseNoteEmbedBlanks(QString(text).replace(tags, QStringLiteral(" ")));
}

std::optional<QString> normalizeStrong(const QString &text)
{
    // Leading zeros are consumed outside the second group, so the four-digit limit applies to what
    // follows them: "H 00430" captures "430", padded to "0430". A number made only of zeros gives
    // one zero back to the group and becomes "0000".
    static const QRegularExpression pattern(QStringLiteral("^\\s*([GgHh])\\s*0*(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toUpper() + match.captured(2).rightJustified(4, QLatin1Char('0'));
}
