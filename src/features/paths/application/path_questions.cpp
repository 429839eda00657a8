/*
 * Builds the question list of one run of a study path. buildPathQuestions makes the catechism
 * questions and a shuffled list of proof verses, gives those verses to the companion builders and
 * the analysis board, and interleaves the results. Each draw has its own seed from the path id, a
 * draw name and the runs, so one draw does not disturb another. Quiz cards are found by an id
 * composed from document and section, and a section without a card yields no question.
 */
#include "features/paths/application/path_questions.h"

#include "features/confessions/application/confession_quiz_cards.h"
#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/paths/application/path_companion_questions.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "services/confessions/confession_library_service.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/seeded_random.h"

#include <QHash>
#include <QSet>
#include <QUrl>

namespace {

const QString kPathQuizCardPrefix = QStringLiteral("catechism:");
const QString kPathAnalysisDeck = QStringLiteral("paths:analysis");

QHash<QString, ReviewCard> pathQuizCardsById(const ConfessionDocument &document)
{
    QHash<QString, ReviewCard> cards;
    for (ReviewCard &card : confessionQuizCards(document)) {
        const QString id = card.id;
        // If two cards shared an id, the later one would replace the earlier.
        cards.insert(id, std::move(card));
    }
    return cards;
}

QString pathQuizCardId(const ConfessionDocument &document, const ConfessionSection &section)
{
    // Has to match the ids confessionQuizCards gives its cards, for creeds and confessions as well
    // as for the path's own set. A mismatch raises no error: the lookup misses and the section is
    // passed over.
    return kPathQuizCardPrefix + document.meta.id + QLatin1Char(':') + section.id;
}

// Whether one of the section's proofs cites one of the verses, the verses grouped by book.
bool pathSectionCitesAny(const ConfessionSection &section, const QHash<QString, QList<PathVerse>> &versesByBook)
{
    for (const ConfessionProofText &proof : section.proofTexts) {
        // The lookup by book spares a proof the comparison with verses of other books; the first
        // match ends the search.
        const auto book = versesByBook.constFind(proof.bookId);
        if (book == versesByBook.constEnd()) {
            continue;
        }
        for (const PathVerse &verse : *book) {
            if (proof.matchesVerse(verse.bookId, verse.chapter, verse.verse)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// For the path "a:3" and the salt "verses#2" the hashed text is "a:3#verses#2". Any change to this
// text changes the draws of every path.
int pathSeed(const QString &pathId, const QString &salt)
{
    // `stableSeed` keeps 31 bits, so the seed is never negative.
    return stableSeed(pathId + QLatin1Char('#') + salt);
}

QString pathSalt(const QString &draw, int runs)
{
    return draw + QLatin1Char('#') + QString::number(runs);
}

QList<PathVerse> pathProofVerses(const StudyPath &path, int runs)
{
    QList<PathVerse> verses;
    QSet<QString> seen;
    for (const ConfessionSection &section : path.sections) {
        for (const ConfessionProofText &proof : section.uniqueProofTexts()) {
            // This test also guards the dereference of verseStart below.
            if (!proof.verseStart || proof.bookId.isEmpty()) {
                continue;
            }
            const int chapter = proof.chapterStart;
            const int verse = *proof.verseStart;
            // The separators keep chapter 1 verse 12 apart from chapter 11 verse 2, which would
            // both end in "112" without them.
            const QString key = proof.bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
            // uniqueProofTexts works within one section; this set drops repeats across sections
            // too, and ranges with the same first verse, so 3:16 and 3:16-18 count once.
            if (seen.contains(key)) {
                continue;
            }
            seen.insert(key);
            const QString citation = proof.citation.isEmpty()
                ? proof.book + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse)
                : proof.citation;
            verses.append({proof.bookId, chapter, verse, citation});
        }
    }
    SeededRandom random(std::uint64_t(pathSeed(path.id(), pathSalt(QStringLiteral("verses"), runs))));
    // The order matters to the users of the list: the analysis board picks by index and the
    // lexicon question looks only at the first three verses.
    seededShuffle(verses, random);
    return verses;
}

QList<PathQuestion> pathCatechismQuestions(const StudyPath &path, const ConfessionDocument &document)
{
    const QHash<QString, ReviewCard> cards = pathQuizCardsById(document);
    QList<PathQuestion> questions;
    for (const ConfessionSection &section : path.sections) {
        // The result can be shorter than the path's section list, so interleaving goes by the
        // number of questions, not of sections.
        const auto card = cards.constFind(pathQuizCardId(document, section));
        if (card != cards.constEnd()) {
            questions.append({PathQuestionKind::catechism, *card, std::nullopt, std::nullopt});
        }
    }
    return questions;
}

Task<std::optional<PathQuestion>> buildPathConfessionQuestion(
    StudyPath path, QString confessionId, StudyLanguage language, int runs, QList<PathVerse> verses, PathQuestionDeps deps)
{
    // The path's own set already supplies the catechism questions; leaving here also avoids
    // loading anything.
    if (confessionId == path.setId) {
        co_return std::nullopt;
    }
    ConfessionSpanishOverlay &overlay = deps.overlay ? *deps.overlay : ConfessionSpanishOverlay::instance();
    if (language == StudyLanguage::es) {
        // An English section in a Spanish run would be no help: without a Spanish text
        // there is no question.
        auto checking = overlay.has(confessionId);
        // Asked before the document is loaded, so a missing Spanish text costs no load.
        const bool spanish = co_await checking;
        if (!spanish) {
            co_return std::nullopt;
        }
    }
    ConfessionLibraryService &library = deps.library ? *deps.library : ConfessionLibraryService::instance();
    auto loading = library.loadDocument(confessionId);
    ConfessionDocument document = co_await loading;
    if (language == StudyLanguage::es) {
        auto overlaying = overlay.apply(document);
        // The overlay has to be applied before the cards and section pointers below are taken, so
        // that the cards are built from the Spanish text and the pointers refer to the final
        // document.
        document = co_await overlaying;
    }

    const QHash<QString, ReviewCard> cards = pathQuizCardsById(document);
    QHash<QString, QList<PathVerse>> versesByBook;
    for (const PathVerse &verse : verses) {
        versesByBook[verse.bookId].append(verse);
    }
    // Both lists point into the local document, which must not be replaced or altered while they
    // are in use.
    QList<const ConfessionSection *> citing;
    QList<const ConfessionSection *> every;
    for (const ConfessionChapter &chapter : document.chapters) {
        for (const ConfessionSection &section : chapter.sections) {
            every.append(&section);
            // Without verses the scan is skipped, citing stays empty and the draw falls back to
            // every section.
            if (!versesByBook.isEmpty() && pathSectionCitesAny(section, versesByBook)) {
                citing.append(&section);
            }
        }
    }
    QList<const ConfessionSection *> candidates = citing.isEmpty() ? every : citing;
    SeededRandom random(std::uint64_t(pathSeed(path.id(), pathSalt(QStringLiteral("confession"), runs))));
    seededShuffle(candidates, random);
    // Cards are looked up after the shuffle: if the first section drawn has none, the next is
    // tried, and only when no candidate has a card is there no question.
    for (const ConfessionSection *section : candidates) {
        const auto card = cards.constFind(pathQuizCardId(document, *section));
        if (card != cards.constEnd()) {
            co_return PathQuestion{PathQuestionKind::confession, *card, std::nullopt, std::nullopt};
        }
    }
    co_return std::nullopt;
}

std::optional<PathQuestion> buildPathAnalysisQuestion(const StudyPath &path, int runs, const QList<PathVerse> &verses)
{
    if (verses.isEmpty()) {
        return std::nullopt;
    }
    const int seed = pathSeed(path.id(), pathSalt(QStringLiteral("analysis"), runs));
    // The seed is not negative and the list not empty here, so the index is in range: seed 10 with
    // 4 verses gives 10 % 4 = 2, the third verse of the shuffled list.
    const PathVerse &verse = verses[qsizetype(seed % int(verses.size()))];

    ReviewCard card;
    // The id names the path but neither run nor verse, so the boards of all runs of a path share
    // it.
    card.id = kPathAnalysisDeck + QLatin1Char(':') + path.id();
    card.deck = kPathAnalysisDeck;
    card.title = QStringLiteral("Match the senses in ") + verse.citation;
    card.extra = verse.citation;
    card.source = QStringLiteral("Interpretive Analysis");
    // The book id comes from the document's data; encoded, it can only ever be the book.
    const QString link = QStringLiteral("/devotional/synthesis?book=") + QString::fromUtf8(QUrl::toPercentEncoding(verse.bookId))
        + QStringLiteral("&chapter=") + QString::number(verse.chapter) + QStringLiteral("&verse=") + QString::number(verse.verse)
        + QStringLiteral("&level=1");
    return PathQuestion{PathQuestionKind::analysis, card, std::nullopt, link};
}

QList<PathQuestion> interleavePathQuestions(
    const QList<PathQuestion> &catechism, const QList<std::optional<PathQuestion>> &companions, const std::optional<PathQuestion> &analysis)
{
    QList<PathQuestion> run;
    run.reserve(catechism.size() + companions.size() + 1);
    // With two catechism questions and the slots topic, none, confession, this loop gives C1,
    // topic, C2 and the next one adds the confession question.
    for (qsizetype j = 0; j < catechism.size(); ++j) {
        run.append(catechism[j]);
        if (j < companions.size() && companions[j]) {
            run.append(*companions[j]);
        }
    }
    // With no catechism questions at all, the companions present are placed here and still make a
    // run.
    for (qsizetype j = catechism.size(); j < companions.size(); ++j) {
        if (companions[j]) {
            run.append(*companions[j]);
        }
    }
    if (analysis) {
        run.append(*analysis);
    }
    return run;
}

namespace PathQuestionRun {

Task<std::optional<PathQuestion>> _guard(PathQuestionBuilder builder)
{
    try {
        auto building = builder();
        // Awaited inside the try, so that a failure during the task is caught as well as one
        // thrown by the call to builder. builder is held by value, which keeps its captures alive
        // until the task ends.
        co_return co_await building;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[PathQuestions] a companion question failed: %1").arg(errorMessage(error)));
    } catch (...) {
        debugPrint(QStringLiteral("[PathQuestions] a companion question failed"));
    }
    co_return std::nullopt;
}

} // namespace PathQuestionRun

Task<QList<PathQuestion>> buildPathQuestions(
    StudyPath path, ConfessionDocument document, int runs, PathQuestionSources sources, PathQuestionDeps deps)
{
    // These two steps run outside _guard, so an exception from them reaches the caller, unlike one
    // from a companion builder.
    const QList<PathQuestion> catechism = pathCatechismQuestions(path, document);
    const QList<PathVerse> verses = pathProofVerses(path, runs);
    const bool english = sources.language != StudyLanguage::es;

    // The captures are copies, so the builder depends on no local of this function while its task
    // runs.
    PathQuestionBuilder confession = [path, sources, runs, verses, deps] {
        return buildPathConfessionQuestion(path, sources.confessionId, sources.language, runs, verses, deps);
    };
    QList<std::optional<PathQuestion>> companions;
    if (english) {
        // The app's builders, with their default sources; the wrappers only forward.
        const PathTopicBuilder topicOf
            = deps.topic ? deps.topic : PathTopicBuilder([](StudyPath p, int r, QList<Topic> t, PathVerseText text, QList<PathVerse> v) {
                  return buildPathTopicQuestion(std::move(p), r, std::move(t), std::move(text), std::move(v));
              });
        const PathLexiconBuilder lexiconOf
            = deps.lexicon ? deps.lexicon : PathLexiconBuilder([](StudyPath p, int r, QString translation, QList<PathVerse> v) {
                  return buildPathLexiconQuestion(std::move(p), r, std::move(translation), std::move(v));
              });
        PathQuestionBuilder topic
            = [topicOf, path, runs, sources, verses] { return topicOf(path, runs, sources.topics, sources.verseText, verses); };
        PathQuestionBuilder lexicon
            = [lexiconOf, path, runs, sources, verses] { return lexiconOf(path, runs, sources.translationId, verses); };
        // All three run at once; the slots keep their order whatever finishes first.
        auto topicTask = PathQuestionRun::_guard(std::move(topic));
        auto lexiconTask = PathQuestionRun::_guard(std::move(lexicon));
        auto confessionTask = PathQuestionRun::_guard(std::move(confession));
        // Awaiting in slot order fixes the positions. An absent question is appended too and keeps
        // its slot: without a topic question, the lexicon question still follows the second
        // catechism question. As _guard absorbs a builder's failure, it does not keep the later
        // tasks from being awaited.
        companions.append(co_await topicTask);
        companions.append(co_await lexiconTask);
        companions.append(co_await confessionTask);
    } else {
        auto confessionTask = PathQuestionRun::_guard(std::move(confession));
        // The only slot in a Spanish run, so the confession question follows the first catechism
        // question.
        companions.append(co_await confessionTask);
    }
    const std::optional<PathQuestion> analysis = english ? buildPathAnalysisQuestion(path, runs, verses) : std::nullopt;
    co_return interleavePathQuestions(catechism, companions, analysis);
}
