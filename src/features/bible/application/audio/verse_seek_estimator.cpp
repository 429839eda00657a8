/*
 * Estimates when each verse is read from the length of the text alone. ReadingPace weighs a text,
 * VerseShares turns the weights into the fraction of the chapter spoken before each verse, and its
 * timing() scales those fractions to a recording's duration. VerseSeekEstimator caches one
 * chapter's shares and its latest timing; its timing() never starts a read, so sharesFor must have
 * completed for a key before that key yields anything.
 */
#include "features/bible/application/audio/verse_seek_estimator.h"

#include "services/bible/bible_heading_service.h"
#include "utils/async.h"

#include <cmath>

// With the default weights "Amen, 12." measures 4 letters + 8 for the comma + 2 × 3 for the digits
// + 12 for the stop = 30.
double ReadingPace::spokenLength(const QString &text) const
{
    qint64 letters = 0;
    qint64 digits = 0;
    qint64 stops = 0;
    qint64 pauses = 0;
    const qsizetype size = text.size();
    const QChar *data = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = data[i].unicode();
        if (unit < 0x80) {
            if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')) {
                ++letters;
            } else if (unit >= u'0' && unit <= u'9') {
                ++digits;
            } else if (unit == u'.' || unit == u'?' || unit == u'!') {
                ++stops;
            } else if (unit == u',' || unit == u';' || unit == u':') {
                ++pauses;
            }
            continue;
        }
        if (unit == u'\u2014' || unit == u'\u2013') {
            ++pauses;
            continue;
        }
        char32_t point = unit;
        // A surrogate pair is joined into one code point, so a letter beyond the 16-bit range
        // counts once; the extra step skips its low half.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && data[i + 1].isLowSurrogate()) {
            point = QChar::surrogateToUcs4(unit, data[i + 1].unicode());
            ++i;
        }
        if (QChar::isLetter(point)) {
            ++letters;
        }
    }
    return double(letters) + double(digits) * digitWeight + double(stops) * stopWeight + double(pauses) * commaWeight;
}

std::optional<VerseShares> VerseShares::of(const QList<BibleVerseData> &verses, const HeadingLines &headingLines, const ReadingPace &pace)
{
    VerseShares shares;
    shares.m_verses.reserve(verses.size());
    std::vector<double> starts;
    starts.reserve(verses.size());
    double total = 0;
    for (const BibleVerseData &verse : verses) {
        // Heading lines are added before the verse's start is recorded, so a seek to the verse
        // lands after its headings. Trailing spaces are ignored when looking for the final full
        // stop.
        if (headingLines) {
            for (const QString &line : headingLines(verse.number)) {
                qsizetype end = line.size();
                while (end > 0 && line.at(end - 1).isSpace()) {
                    --end;
                }
                if (end > 0 && line.at(end - 1) == u'.') {
                    total += pace.spokenLength(line);
                }
            }
        }
        shares.m_verses.push_back(verse.number);
        starts.push_back(total);
        total += pace.spokenLength(verse.text);
    }
    // Guards the division below; written as a negation, it also refuses NaN. Lengths of 100 and
    // 300 give a total of 400 and shares of 0 and 0.25.
    if (!(total > 0)) {
        return std::nullopt;
    }
    shares.m_shares.reserve(starts.size());
    for (double start : starts) {
        shares.m_shares.push_back(start / total);
    }
    return shares;
}

std::optional<BibleVerseTiming> VerseShares::timing(qint64 durationMs, const ReadingPace &pace) const
{
    if (durationMs < 1 || m_verses.empty()) {
        return std::nullopt;
    }
    // The fractions keep short recordings from being all frame: 6000 ms gets a lead-in of 1500 and
    // a tail of 1000, while 60000 ms reaches the caps of 2800 and 3100 and leaves 54100 for
    // speech. There a share of 0.25 starts at 13525 + 2800 − 500 = 15825.
    const qint64 leadIn = std::min(durationMs / 4, pace.maxLeadInMs);
    const qint64 tail = std::min(durationMs / 6, pace.maxTailMs);
    const double speaking = double(durationMs - leadIn - tail);
    std::vector<qint64> starts;
    starts.reserve(m_shares.size());
    for (double share : m_shares) {
        // std::round rounds halves away from zero.
        const qint64 start = qint64(std::round(share * speaking + double(leadIn))) - pace.startAdvanceMs;
        // The advance can exceed a short lead-in: at 1000 ms the first verse computes to 250 −
        // 500, which is raised to 0.
        starts.push_back(std::max<qint64>(0, start));
    }
    std::vector<VerseSpan> spans;
    spans.reserve(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Each verse ends where the next begins, so there are no gaps; the last ends where the
        // tail starts.
        const qint64 end = i + 1 < starts.size() ? starts[i + 1] : durationMs - tail;
        spans.push_back({m_verses[i], starts[i], end});
    }
    return BibleVerseTiming::fromSpans(std::move(spans), durationMs);
}

// The cached members describe the last chapter kept, the read members the one in flight. A
// cachedKey with empty cachedShares means the chapter was read and gave nothing.
struct VerseSeekEstimator::State
{
    Deps deps;
    std::optional<QString> cachedKey;
    std::optional<VerseShares> cachedShares;
    std::optional<BibleVerseTiming> cachedTiming;
    qint64 cachedTimingDuration = -1;
    std::optional<QString> readKey;
    SharedFuture<std::optional<VerseShares>> readFuture;
};

// The read runs over the shared state so that it can outlive the estimator without
// touching freed memory.
Task<std::optional<VerseShares>> VerseSeekEstimator::readShares(
    std::shared_ptr<State> state, QString key, QString translationId, QString bookId, int chapter)
{
    std::optional<VerseShares> shares;
    try {
        auto load = state->deps.verses(bookId, chapter, translationId);
        const QList<BibleVerseData> verses = co_await load;
        const HeadingSource headings = state->deps.headings;
        shares = VerseShares::of(
            verses, [&](int verse) { return headings(bookId, chapter, translationId, verse); }, state->deps.pace);
    } catch (...) {
        // A failed read is treated like a chapter with nothing to speak, and is cached as such.
        shares.reset();
    }
    // If chapter B was asked for while A was loading, readKey is now B, and A's result must not
    // replace the cache. The old timing goes together with the shares it was computed from.
    if (state->readKey == key) {
        state->cachedKey = key;
        state->cachedShares = shares;
        state->cachedTiming.reset();
        state->cachedTimingDuration = -1;
        state->readKey.reset();
    }
    co_return shares;
}

VerseSeekEstimator::VerseSeekEstimator(Deps deps)
    : m_state(std::make_shared<State>())
{
    if (!deps.headings) {
        deps.headings = [](const QString &bookId, int chapter, const QString &translationId, int verse) {
            return BibleHeadingService::instance().linesFor(bookId, chapter, translationId, verse);
        };
    }
    m_state->deps = std::move(deps);
}

VerseSeekEstimator::~VerseSeekEstimator() = default;

QString VerseSeekEstimator::keyOf(const QString &translationId, const QString &bookId, int chapter)
{
    return translationId + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter);
}

Task<std::optional<VerseShares>> VerseSeekEstimator::sharesFor(QString translationId, QString bookId, int chapter)
{
    // This copy keeps the state alive while the coroutine is suspended, even if the estimator is
    // destroyed.
    auto state = m_state;
    if (!state->deps.mayEstimate || !state->deps.mayEstimate(translationId)) {
        co_return std::nullopt;
    }
    const QString key = keyOf(translationId, bookId, chapter);
    if (state->cachedKey == key) {
        co_return std::optional<VerseShares>(state->cachedShares);
    }
    if (state->readKey != key) {
        // Set before the read begins, since readShares compares against it on completion and would
        // otherwise not store its result. Later callers with the same key join this read.
        state->readKey = key;
        state->readFuture = share(readShares(state, key, translationId, bookId, chapter));
    }
    // Held locally because a request for another chapter overwrites readFuture during the wait.
    const SharedFuture<std::optional<VerseShares>> read = state->readFuture;
    co_return co_await read;
}

const BibleVerseTiming *VerseSeekEstimator::timing(const std::optional<QString> &key, qint64 durationMs)
{
    State &state = *m_state;
    if (!key || state.cachedKey != key || !state.cachedShares) {
        return nullptr;
    }
    // A null timing is not remembered, so a duration below 1 is simply computed again.
    if (!state.cachedTiming || state.cachedTimingDuration != durationMs) {
        state.cachedTiming = state.cachedShares->timing(durationMs, state.deps.pace);
        state.cachedTimingDuration = durationMs;
    }
    return state.cachedTiming ? &*state.cachedTiming : nullptr;
}
