#pragma once

#include "features/lexicon/domain/lexicon_quiz_round.h"
#include "features/review/application/review_card.h"
#include "utils/task.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class LexemeCopy;
class LexiconFinderIndex;
class LexiconService;
class RecentLexemesStore;
struct LexiconThemeCatalog;

// What the pool is gathered from. Left empty, the process's own: the theme catalog, lemma
// index, lexeme copy and finder (each loaded once per run), LexiconService::instance(),
// RecentLexemesStore::instance() and Clock::system().
struct LexiconQuizPoolDeps
{
    std::function<Task<LexiconThemeCatalog>()> loadCatalog;
    std::function<Task<std::shared_ptr<const LexemeIndex>>()> loadIndex;
    std::function<Task<std::shared_ptr<const LexemeCopy>>()> loadCopy;
    // A failed load leaves the chips as they resolved.
    std::function<Task<std::shared_ptr<const LexiconFinderIndex>>()> loadFinder;
    LexiconService *lexicons = nullptr;
    RecentLexemesStore *recent = nullptr;
    // "Now" when the caller gives none.
    const Clock *clock = nullptr;
};

// The words a lexicon quiz may ask about. Without `setId`: the day's five theme sets of
// the catalog (for the local date of `now`), then the day's twelve ladder words of the
// Greek and of the Hebrew corpus, then the recent words, each id once, in the order first
// met. With `setId`: only that set's words, and its title; the empty pool when no set has
// that id. Only chips with a quiz meaning enter, polished with the finder. Built anew on
// every call. A failed lexicon lookup is thrown to the caller.
Task<LexiconQuizPool> loadLexiconQuizPool(
    std::optional<QDateTime> now = std::nullopt, std::optional<QString> setId = std::nullopt, LexiconQuizPoolDeps deps = {});

// The chip with the finder's transliteration when its own is blank and the finder's gloss
// when that is not empty; the chip itself without a finder, a finder lemma or anything
// better.
LexemeChip polishQuizChip(const LexemeChip &chip, const LexiconFinderIndex *finder);

// The recent words, the store read first when it has not been.
Task<QStringList> lexiconRecentIds(RecentLexemesStore *recent = nullptr);

// The review card of a chip: id "lexicon:<id>", deck "lexicon", headed by `setTitle` or
// "Greek vocabulary"/"Hebrew vocabulary", answered by its quiz meaning, with the id's
// display form, the transliteration (none when empty), the route "/lexicon/<id>" and the
// source "Lexicon".
ReviewCard lexiconQuizCard(const LexemeChip &chip, const std::optional<QString> &setTitle = std::nullopt);
