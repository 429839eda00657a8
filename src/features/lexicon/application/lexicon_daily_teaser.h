#pragma once

#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/review/application/quiz_teaser.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One day's teaser, loaded once for every caller of that day. A load that yields none (or
// fails, which counts as none) is dropped when it ends, so that the next call of the day
// tries again; a teaser stays until the day changes. Each daily surface keeps its own.
class DailyTeaserCache
{
public:
    using Loader = std::function<Task<std::optional<QuizTeaser>>()>;

    DailyTeaserCache();

    // The local date as year, month and day without leading zeros: "2024-3-5". Lives
    // only in memory, unlike the zero-padded day keys that are stored.
    static QString dayKey(const QDate &localDate);

    // The day's future: the cached one when it is of this day, else `loader`'s, started
    // now and cached.
    SharedFuture<std::optional<QuizTeaser>> get(const QDate &localDate, Loader loader);

private:
    struct Slot;
    static Task<> forgetIfEmpty(std::weak_ptr<Slot> slot, SharedFuture<std::optional<QuizTeaser>> future);

    // Shared with the load that may outlive the cache.
    std::shared_ptr<Slot> m_slot;
};

struct LexiconDailyTeaserDeps
{
    // Default: the lexicon's one cache, made on first use.
    DailyTeaserCache *cache = nullptr;
    // Default: Clock::system().
    const Clock *clock = nullptr;
    // What the day's pool is built from (its clock is this one).
    LexiconQuizPoolDeps pool;
};

// Today's lexicon teaser (for the local date of now): the same future for every call of
// the day; none when the day's pool gives no question.
SharedFuture<std::optional<QuizTeaser>> loadLexiconQuizTeaser(LexiconDailyTeaserDeps deps = {});

// The teaser of the pool for the date: one of the pool's chips that are among the day's
// ladder words (all its chips when none are), tried in the day's shuffled order until one
// has a meaning exercise; none when none has.
std::optional<QuizTeaser> buildLexiconQuizTeaser(const LexiconQuizPool &pool, const QDate &localDate);
