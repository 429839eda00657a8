/*
 * Builds the word-by-word match between an English verse and its Hebrew or Greek source. load()
 * fills in the default inputs and runs loadAlignment(), which reads the English text, then its
 * tags, then a tagged book, and last the text-basis notes where they apply. The order matters: the
 * ids found on the English words decide which tagged book is opened. Both token lists carry ids in
 * one normal form, and englishFor() and originalFor() later pair them by comparing those ids.
 */
#include "features/lexicon/application/source_text/original_text_alignment.h"

#include "constants/bible_translations.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/bible/bible_json_service.h"
#include "services/versification.h"
#include "services/word_study/word_study_service.h"
#include "shared/verse_text/verse_tokens.h"
#include "utils/log.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kAlignmentMaqafEnd = QStringLiteral("\\\u05BE");

// A tagged id in the one normal form; the letter it begins with, after trimming and
// upper-casing, picks the prefix an id without one gets.
QString alignedStrongOf(const QString &tagged)
{
    // An id without a letter, such as "0430", therefore counts as Greek. English and original
    // tokens both pass through here, which is what lets the two lookups match by plain equality.
    const QChar prefix = tagged.trimmed().toUpper().startsWith(QLatin1Char('H')) ? QLatin1Char('H') : QLatin1Char('G');
    return normalizeStrongId(tagged, prefix);
}

// Fills only the members left empty, so a caller can replace one input and keep the app's own for
// the others.
OriginalTextAlignmentDeps alignmentDepsWithDefaults(OriginalTextAlignmentDeps deps)
{
    if (!deps.chapterVerses) {
        deps.chapterVerses = [](QString bookId, int chapter, QString translationId) {
            return BibleJsonService::instance().getChapterVerses(std::move(bookId), chapter, std::move(translationId));
        };
    }
    if (!deps.verseTags) {
        deps.verseTags = [](QString bookId, int chapter, QString translationId, int verse) {
            return WordStudyService::instance().alignVerseTokens(std::move(bookId), chapter, std::move(translationId), verse);
        };
    }
    if (!deps.taggedBook) {
        deps.taggedBook = [](QString bookId, QString corpus) {
            // The book is read unfiltered because a token's position is its index in the full
            // verse; alignOriginal() drops the words of other editions later.
            return LexemeTaggedBook::instance().book(std::move(bookId), std::move(corpus), std::nullopt);
        };
    }
    if (!deps.textBasis) {
        deps.textBasis = [] { return BsbTextBasis::load(); };
    }
    return deps;
}

// The flags record which languages the ids on the English words belong to, and loadAlignment()
// picks the tagged book by them.
struct AlignedEnglish
{
    QList<AlignedEnglishToken> tokens;
    bool markedHebrew = false;
    bool markedGreek = false;
};

// The n-th occurrence of a normalised form takes the id of the n-th occurrence of that
// form in the tagged edition; nothing else about word order counts.
AlignedEnglish alignEnglish(const QString &body, const VerseAlignmentMap &tags)
{
    AlignedEnglish result;
    QHash<QString, int> seen;
    const QStringList parts = splitVerseTokens(body);
    result.tokens.reserve(parts.size());
    for (const QString &part : parts) {
        AlignedEnglishToken token{part, false, std::nullopt};
        const QString form = WordStudyService::normalizeWord(part);
        if (!form.isEmpty()) {
            token.isWord = true;
            // Counts from 0 for each form, so two uses of "the" look up "the|0" and "the|1". The
            // count rises even when no id is found, or later uses would take the wrong id.
            int &count = seen[form];
            const QString id = tags.value(form + QLatin1Char('|') + QString::number(count));
            ++count;
            if (!id.isEmpty()) {
                const QString strong = alignedStrongOf(id);
                if (!strong.isEmpty()) {
                    token.strong = strong;
                    (strong.startsWith(QLatin1Char('H')) ? result.markedHebrew : result.markedGreek) = true;
                }
            }
        }
        result.tokens.append(std::move(token));
    }
    return result;
}

// A binary search, so the verses must be sorted by chapter and then verse. When 3:16 is absent the
// search can stop at 3:17, hence the equality test. The pointer goes into the caller's list.
const LexemeVerse *findTaggedVerse(const QList<LexemeVerse> &verses, int chapter, int verse)
{
    const auto before = [](const LexemeVerse &entry, std::pair<int, int> key) { return std::pair(entry.chapter, entry.verse) < key; };
    const auto it = std::lower_bound(verses.cbegin(), verses.cend(), std::pair(chapter, verse), before);
    return it != verses.cend() && it->chapter == chapter && it->verse == verse ? &*it : nullptr;
}

// The edition is a bit mask: a word with editions 5 is kept for edition 4 (5 & 4 = 4), one with
// editions 2 is skipped. If the middle one of three words is skipped, the positions are 0 and 2
// while the list indexes are 0 and 1.
QList<AlignedOriginalToken> alignOriginal(const LexemeVerse &verse, std::optional<int> edition)
{
    QList<AlignedOriginalToken> tokens;
    tokens.reserve(verse.tokens.size());
    for (qsizetype i = 0; i < verse.tokens.size(); ++i) {
        const LexemeToken &word = verse.tokens.at(i);
        if (edition && (word.editions & *edition) == 0) {
            continue;
        }
        AlignedOriginalToken token;
        token.text = word.displayForm();
        if (token.text.isEmpty()) {
            continue;
        }
        token.strong = word.strong.isEmpty() ? QString() : alignedStrongOf(word.strong);
        token.morph = word.morph;
        token.gloss = word.gloss;
        token.translit = word.translit;
        // Tested on the tagged form, since the display form is cut at its first backslash and has
        // lost this ending.
        token.joinsNext = word.text.endsWith(kAlignmentMaqafEnd);
        token.position = int(i);
        token.raw = word.text;
        tokens.append(std::move(token));
    }
    return tokens;
}

// Parameters are taken by value so that they live on across each co_await. Gives none in three
// cases: the English edition lacks the verse, no tagged book tried has it, or the edition filter
// leaves no words.
Task<std::optional<OriginalTextAlignment>> loadAlignment(
    QString bookId, int chapter, int verse, QString translationId, OriginalTextAlignmentDeps deps)
{
    OriginalTextAlignment alignment;
    alignment.translationId = translationId;
    alignment.chapter = chapter;
    alignment.verse = verse;
    if (MasoreticVersification::usesMasoreticNumbering(translationId)) {
        // When several canonical verses answer to one, only the first is aligned. All reads below
        // use this numbering.
        const ChapterVerse canonical = MasoreticVersification::toCanonical(bookId, chapter, verse).constFirst();
        alignment.chapter = canonical.chapter;
        alignment.verse = canonical.verse;
    }
    alignment.source = OriginalTextAlignment::sourceFor(translationId);

    auto chapterLoad = deps.chapterVerses(bookId, alignment.chapter, alignment.source);
    const QList<BibleVerseData> verses = co_await chapterLoad;
    const auto found = std::find_if(verses.cbegin(), verses.cend(), [&](const BibleVerseData &v) { return v.number == alignment.verse; });
    if (found == verses.cend()) {
        co_return std::nullopt;
    }
    const QString body = WordStudyService::cleanDisplayText(WordStudyService::splitSuperscription(found->text).text);

    auto tagLoad = deps.verseTags(bookId, alignment.chapter, alignment.source, alignment.verse);
    const VerseAlignmentMap tags = co_await tagLoad;
    AlignedEnglish english = alignEnglish(body, tags);
    alignment.english = std::move(english.tokens);

    QStringList corpora;
    // One Hebrew id is enough to settle on the Hebrew book, even beside Greek ones. With no id at
    // all both are tried, Hebrew first, and the first that has the verse wins.
    if (english.markedHebrew) {
        corpora = {OriginalTextAlignment::kHebrewCorpus};
    } else if (english.markedGreek) {
        corpora = {OriginalTextAlignment::kGreekCorpus};
    } else {
        corpora = {OriginalTextAlignment::kHebrewCorpus, OriginalTextAlignment::kGreekCorpus};
    }
    std::optional<LexemeVerse> tagged;
    QString corpus;
    for (const QString &candidate : corpora) {
        auto bookLoad = deps.taggedBook(bookId, candidate);
        const LexemeBookVerses book = co_await bookLoad;
        if (!book) {
            continue;
        }
        if (const LexemeVerse *entry = findTaggedVerse(*book, alignment.chapter, alignment.verse)) {
            // Copied, because the entry points into a book that ends with this pass of the loop.
            tagged = *entry;
            corpus = candidate;
            break;
        }
    }
    if (!tagged) {
        co_return std::nullopt;
    }
    alignment.isHebrew = corpus == OriginalTextAlignment::kHebrewCorpus;
    // Hebrew words are not filtered by edition; Greek ones are limited to the text behind the
    // carrying translation.
    const std::optional<int> edition = alignment.isHebrew ? std::nullopt : GreekEditions::behind(alignment.source);
    alignment.original = alignOriginal(*tagged, edition);
    if (alignment.original.isEmpty()) {
        co_return std::nullopt;
    }
    if (alignment.isHebrew && alignment.source == QLatin1String("bsb")) {
        auto notesLoad = deps.textBasis();
        const BsbTextBasis basis = co_await notesLoad;
        alignment.textBasis = basis.notesFor(bookId, alignment.chapter, alignment.verse);
    }
    co_return alignment;
}

} // namespace

Task<std::optional<OriginalTextAlignment>> OriginalTextAlignment::load(
    QString bookId, int chapter, int verse, QString translationId, OriginalTextAlignmentDeps deps)
{
    try {
        // The ids are copied and not moved, because the handler below still prints them. A
        // std::exception from any of the reads is logged there and ends as none.
        auto loading = loadAlignment(bookId, chapter, verse, translationId, alignmentDepsWithDefaults(std::move(deps)));
        co_return co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[OriginalTextAlignment] %1 %2:%3 (%4): %5")
                       .arg(bookId)
                       .arg(chapter)
                       .arg(verse)
                       .arg(translationId, QString::fromUtf8(error.what())));
    }
    co_return std::nullopt;
}

// Lower-cases first, so "KJV" and "kjv" both give "kjv".
QString OriginalTextAlignment::sourceFor(const QString &translationId)
{
    const QString id = translationId.toLower();
    if (id == QLatin1String("kjv") || id == QLatin1String("bsb") || id == QLatin1String("web")) {
        return id;
    }
    return resolveAnalysisTranslation(id);
}

bool OriginalTextAlignment::englishIsStandIn() const
{
    // The source is stored in lower case, so the reader's id is lowered too; otherwise "BSB" would
    // seem to differ from "bsb".
    return source != translationId.toLower();
}

// Expects an id in the normal form, as the tokens hold it. One id can give several indexes, and
// tokens without an id never match.
QList<int> OriginalTextAlignment::englishFor(const QString &strong) const
{
    QList<int> indexes;
    if (strong.isEmpty()) {
        return indexes;
    }
    for (qsizetype i = 0; i < english.size(); ++i) {
        if (english.at(i).strong == strong) {
            indexes.append(int(i));
        }
    }
    return indexes;
}

QList<int> OriginalTextAlignment::originalFor(const QString &strong) const
{
    QList<int> indexes;
    if (strong.isEmpty()) {
        return indexes;
    }
    for (qsizetype i = 0; i < original.size(); ++i) {
        if (original.at(i).strong == strong) {
            indexes.append(int(i));
        }
    }
    return indexes;
}
