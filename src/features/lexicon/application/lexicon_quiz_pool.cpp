/*
 * Gathers the words a quiz may ask about and turns single words into review cards. The loader
 * settles the day, awaits the catalog, the chip sources and the finder in turn, and resolves the
 * chosen theme sets into chips. Chips are polished before they are tested for a meaning, so what
 * the finder adds is there when the test is made. Theme words go in ahead of ladder and recent
 * words, and a word met twice keeps its first place. A finder that fails to load is tolerated,
 * while errors from the other sources reach the caller.
 */
#include "features/lexicon/application/lexicon_quiz_pool.h"

#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_quiz_exercise.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QSet>

namespace {

// The pool's chips in the order first met, each number once.
class QuizPoolChips
{
public:
    bool contains(const QString &strong) const { return m_numbers.contains(strong); }

    // Answers false for a number already held and keeps the earlier chip. The set makes the
    // membership test cheap and the list holds the order, so the two must grow together.
    bool add(const LexemeChip &chip)
    {
        if (contains(chip.strong)) {
            return false;
        }
        m_numbers.insert(chip.strong);
        m_chips.append(chip);
        return true;
    }

    // Empties the list but leaves the numbers behind, so it belongs after the last add.
    QList<LexemeChip> take() { return std::move(m_chips); }

private:
    QSet<QString> m_numbers;
    QList<LexemeChip> m_chips;
};

// A standard exception from the injected loader or the default one becomes a null finder, and
// polishQuizChip then hands chips back as they are.
Task<std::shared_ptr<const LexiconFinderIndex>> quizPoolFinder(LexiconQuizPoolDeps deps)
{
    try {
        if (deps.loadFinder) {
            auto injected = deps.loadFinder();
            co_return co_await injected;
        }
        auto loading = LexiconFinderIndex::load();
        co_return co_await loading;
    } catch (const std::exception &error) {
        // Unpolished chips still quiz.
        debugPrint(QStringLiteral("[LexiconQuizPool] finder index not loaded: %1").arg(errorMessage(error)));
        co_return std::shared_ptr<const LexiconFinderIndex>();
    }
}

// Injected loaders fill their places first; loadedChipSources then loads whatever is still null,
// even where an injected loader answered null. Nothing is caught here, so a throw passes on to
// whoever awaits the pool.
Task<LexemeChipSources> quizPoolSources(LexiconQuizPoolDeps deps)
{
    LexemeChipSources sources;
    sources.lexicons = deps.lexicons;
    if (deps.loadIndex) {
        auto loading = deps.loadIndex();
        sources.index = co_await loading;
    }
    if (deps.loadCopy) {
        auto loading = deps.loadCopy();
        sources.copy = co_await loading;
    }
    auto filling = loadedChipSources(std::move(sources));
    co_return co_await filling;
}

// The index is an empty object and not null, so a reader of the pool can use it without a check.
LexiconQuizPool emptyQuizPool()
{
    LexiconQuizPool pool;
    pool.index = std::make_shared<const LexemeIndex>();
    return pool;
}

} // namespace

LexemeChip polishQuizChip(const LexemeChip &chip, const LexiconFinderIndex *finder)
{
    const FinderLemma *lemma = finder ? finder->lemma(chip.strong) : nullptr;
    if (!lemma) {
        return chip;
    }
    const QString gloss = lemma->gloss.trimmed();
    const bool ownTransliteration = !chip.transliteration.trimmed().isEmpty();
    // With its own transliteration "agape" and a finder gloss of "love, charity", a chip goes on
    // to take that gloss; with a blank finder gloss it returns unchanged here.
    if (gloss.isEmpty() && ownTransliteration) {
        return chip;
    }
    LexemeChip polished = chip;
    // The two fields have opposite precedence: the chip's own transliteration beats the finder's,
    // while the finder's gloss beats the chip's.
    if (!ownTransliteration) {
        polished.transliteration = lemma->translit.trimmed();
    }
    if (!gloss.isEmpty()) {
        polished.gloss = gloss;
    }
    return polished;
}

Task<QStringList> lexiconRecentIds(RecentLexemesStore *recent)
{
    RecentLexemesStore &store = recent ? *recent : RecentLexemesStore::instance();
    if (!store.isLoaded()) {
        auto loading = store.initialize();
        co_await loading;
    }
    co_return store.recent();
}

ReviewCard lexiconQuizCard(const LexemeChip &chip, const std::optional<QString> &setTitle)
{
    ReviewCard card;
    // The quiz session finds the chip again by this id, so G26 must give "lexicon:G26" each time.
    card.id = QStringLiteral("lexicon:") + chip.strong;
    card.deck = QStringLiteral("lexicon");
    card.title = setTitle ? *setTitle : (chip.isHebrew() ? QStringLiteral("Hebrew vocabulary") : QStringLiteral("Greek vocabulary"));
    card.text = lexemeQuizMeaning(chip);
    card.extra = LexiconExplorerService::displayStrong(chip.strong);
    if (!chip.transliteration.trimmed().isEmpty()) {
        card.term = chip.transliteration;
    }
    card.link = QStringLiteral("/lexicon/") + chip.strong;
    card.source = QStringLiteral("Lexicon");
    return card;
}

Task<LexiconQuizPool> loadLexiconQuizPool(std::optional<QDateTime> now, std::optional<QString> setId, LexiconQuizPoolDeps deps)
{
    const Clock &clock = deps.clock ? *deps.clock : Clock::system();
    // The local calendar day picks the sets and ladder words: 23:30 UTC in a zone two hours ahead
    // is 01:30 of the next day, so that next day's words are used.
    const QDate today = (now ? *now : clock.now()).toLocalTime().date();

    auto cataloguing = deps.loadCatalog ? deps.loadCatalog() : LexiconThemeCatalog::load();
    const LexiconThemeCatalog catalog = co_await cataloguing;
    auto gathering = quizPoolSources(deps);
    const LexemeChipSources sources = co_await gathering;
    auto finding = quizPoolFinder(deps);
    const std::shared_ptr<const LexiconFinderIndex> finder = co_await finding;

    QList<LexiconThemeSet> sets;
    if (setId) {
        for (const LexiconThemeSet &set : catalog.sets) {
            if (set.id == *setId) {
                sets.append(set);
            }
        }
        if (sets.isEmpty()) {
            co_return emptyQuizPool();
        }
    } else {
        sets = catalog.forDay(today);
    }

    auto resolving = resolveThemeSets(sets, sources);
    const QList<ResolvedThemeSet> resolved = co_await resolving;

    LexiconQuizPool pool;
    QuizPoolChips chips;
    for (const ResolvedThemeSet &set : resolved) {
        QList<LexemeChip> kept;
        for (const LexemeChip &chip : set.chips()) {
            LexemeChip polished = polishQuizChip(chip, finder.get());
            if (!lexemeQuizMeaning(polished).isEmpty()) {
                kept.append(std::move(polished));
            }
        }
        // The stored set carries just the polished chips that passed the meaning test, not all the
        // words the catalog lists for it.
        const ResolvedThemeSet keptSet(set.set(), kept);
        for (const LexemeChip &chip : kept) {
            // A word in two sets is tied to the earlier one, because the second add answers false:
            // if sets A and B both hold G26, setsByStrong gives A.
            if (chips.add(chip)) {
                pool.setsByStrong.insert(chip.strong, keptSet);
            }
        }
    }

    // A quiz on one set stays within it, so the recent store is not even read.
    if (!setId) {
        QStringList extra = ladderWindow(sources.index->greek(), today);
        extra += ladderWindow(sources.index->hebrew(), today);
        auto reading = lexiconRecentIds(deps.recent);
        extra += co_await reading;
        for (const QString &strong : std::as_const(extra)) {
            // Checking before resolveChip saves a lexicon lookup. It also drops repeats within
            // extra, as an accepted word is added before the next one is checked.
            if (chips.contains(strong)) {
                continue;
            }
            auto resolvingChip = resolveChip(strong, sources);
            const std::optional<LexemeChip> chip = co_await resolvingChip;
            if (!chip) {
                continue;
            }
            const LexemeChip polished = polishQuizChip(*chip, finder.get());
            if (!lexemeQuizMeaning(polished).isEmpty()) {
                chips.add(polished);
            }
        }
    }

    pool.chips = chips.take();
    pool.index = sources.index;
    pool.finder = finder;
    // resolveThemeSets drops a set when none of its words resolve, so the list can be empty
    // although the id matched; the title is then left unset.
    if (setId && !resolved.isEmpty()) {
        pool.title = resolved.first().set().title;
    }
    co_return pool;
}
