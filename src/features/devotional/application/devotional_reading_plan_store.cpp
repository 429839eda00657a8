/*
 * Keeps one user's progress through whole books in memory and writes it to the preferences as a
 * single JSON object. Changes follow one path: load if needed, return early when nothing would
 * change, update the fields, persist, then notify. The chapter for a day is worked out on request
 * from the pin or, failing that, from the book's mark. Pins and marks are separate, so marking a
 * chapter read leaves the day's pinned chapter where it is.
 */
#include "features/devotional/application/devotional_reading_plan_store.h"

#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/domain/devotional_json.h"
#include "services/bible_canon.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/log.h"

#include <algorithm>
#include <limits>

namespace {

const QString kReadingPlanTag = QStringLiteral("DevotionalReadingPlanStore");

// A stored count beyond an int is held at its edge rather than wrapped.
int readingPlanCount(qint64 value)
{
    // For example, a stored 3000000000 becomes 2147483647.
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

DevotionalReadingPlanStore &DevotionalReadingPlanStore::instance()
{
    static DevotionalReadingPlanStore store;
    return store;
}

DevotionalReadingPlanStore::DevotionalReadingPlanStore()
    : DevotionalReadingPlanStore(DevotionalStoreDeps{})
{ }

// The dependencies are held as references, so whatever is passed in must outlive the store.
// Nothing is read here; the plan stays empty until `initialize` runs.
DevotionalReadingPlanStore::DevotionalReadingPlanStore(DevotionalStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_prefs(deps.prefs ? *deps.prefs : PreferenceStore::instance())
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_canon(deps.canon ? *deps.canon : BibleCanon::instance())
{ }

Task<> DevotionalReadingPlanStore::initialize()
{
    // The chapter counts decide the next unread chapter of every book, so the plan is
    // read only once the canon is there. A canon that cannot be read leaves every book
    // starting at chapter 1; the plan itself still loads.
    try {
        auto loadingCanon = m_canon.books();
        co_await loadingCanon;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DevotionalReadingPlanStore] canon not loaded: ") + errorMessage(error));
    }
    // Cleared first because decoding fills in only what it finds: without this, a user with no
    // stored plan would keep the previous user's marks. Nothing suspends from here to the signal,
    // so listeners are told once the whole plan is in place.
    reset();
    decode(UserSession::key(kPlanKey));
    m_loaded = true;
    Q_EMIT changed();
}

void DevotionalReadingPlanStore::reset()
{
    m_completed.clear();
    m_activeBookId.reset();
    m_pinnedDayKey.clear();
    m_pinnedBookId.reset();
    m_pinnedChapter = 0;
}

void DevotionalReadingPlanStore::decode(const QString &key)
{
    const auto text = PerUserJsonStore::readStoredText(m_prefs, key, kReadingPlanTag);
    if (!text || text->isEmpty()) {
        return;
    }
    // Read in the stored order, each field as it comes: the first value of the wrong type
    // ends the read and everything after it keeps its reset value.
    try {
        const Json json = parseJsonObject(*text);
        m_activeBookId = JsonRead::optionalString(json, "activeBookId");
        if (const Json *completed = JsonRead::optionalObject(json, "completed")) {
            for (auto it = completed->begin(); it != completed->end(); ++it) {
                m_completed.insert(qs(it.key()), readingPlanCount(JsonRead::asTruncatedInt(*it, it.key())));
            }
        }
        m_pinnedDayKey = JsonRead::optionalString(json, "pinnedDayKey").value_or(QString());
        m_pinnedBookId = JsonRead::optionalString(json, "pinnedBookId");
        m_pinnedChapter = readingPlanCount(JsonRead::truncatedIntOr(json, "pinnedChapter", 0));
    } catch (const std::exception &error) {
        PerUserJsonStore::keepDamagedValue(m_prefs, key, kReadingPlanTag, errorMessage(error));
    }
}

int DevotionalReadingPlanStore::nextUnreadChapter(const QString &bookId) const
{
    const int chapters = m_canon.chapterCount(bookId);
    if (chapters <= 0) {
        return 1;
    }
    // With 50 chapters, a mark of 12 gives 13, while 50 would give 51 and is held at 50. The clamp
    // also covers a stored mark that is negative or beyond the book's end.
    return std::clamp(m_completed.value(bookId, 0) + 1, 1, chapters);
}

bool DevotionalReadingPlanStore::isBookFinished(const QString &bookId) const
{
    const int chapters = m_canon.chapterCount(bookId);
    // Without the first test an unknown book, with 0 chapters and no mark, would count as
    // finished.
    return chapters > 0 && m_completed.value(bookId, 0) >= chapters;
}

std::optional<int> DevotionalReadingPlanStore::chapterForBuild(const QString &dayKey, int part) const
{
    if (!m_activeBookId) {
        return std::nullopt;
    }
    const QString &book = *m_activeBookId;
    // The pin counts only when both day and book match. With chapter 5 pinned and then marked
    // read, the same day still gives 5, while a day without a pin gives 6.
    const int base = m_pinnedDayKey == dayKey && m_pinnedBookId == book ? m_pinnedChapter : nextUnreadChapter(book);
    const int chapters = m_canon.chapterCount(book);
    if (chapters <= 0) {
        return base;
    }
    // With a base of 49 in a 50-chapter book, part 1 reads 49 and parts 2 and 3 both read 50.
    return std::clamp(base + part - 1, 1, chapters);
}

// Changes memory only; the caller has to persist and notify afterwards.
void DevotionalReadingPlanStore::pin(const QString &dayKey, const QString &bookId)
{
    m_pinnedDayKey = dayKey;
    m_pinnedBookId = bookId;
    m_pinnedChapter = nextUnreadChapter(bookId);
}

Task<> DevotionalReadingPlanStore::startBook(QString bookId)
{
    // Loading comes first because persisting writes the whole plan: a change made to an unloaded
    // store would replace the stored marks with empty ones.
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
    if (m_activeBookId == bookId) {
        co_return;
    }
    m_activeBookId = bookId;
    pin(devotionalDateKey(m_clock.now()), bookId);
    persist();
    Q_EMIT changed();
}

void DevotionalReadingPlanStore::ensurePinnedFor(const QString &dayKey)
{
    // Before the first load there is no active book, so this returns without writing over the
    // stored plan.
    if (!m_activeBookId || (m_pinnedDayKey == dayKey && m_pinnedBookId == m_activeBookId)) {
        return;
    }
    pin(dayKey, *m_activeBookId);
    persist();
    Q_EMIT changed();
}

Task<> DevotionalReadingPlanStore::markChapterRead(QString bookId, int chapter)
{
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
    // The mark is a single number, so going from 7 to 9 counts chapter 8 as read too, and a
    // chapter of 0 or less is ignored for a book without a mark.
    if (m_completed.value(bookId, 0) >= chapter) {
        co_return;
    }
    m_completed.insert(bookId, chapter);
    persist();
    Q_EMIT changed();
}

Task<bool> DevotionalReadingPlanStore::mergeRemote(std::optional<QString> activeBookId, QMap<QString, int> completed)
{
    if (!m_loaded) {
        auto loading = initialize();
        co_await loading;
    }
    bool any = false;
    for (auto it = completed.cbegin(); it != completed.cend(); ++it) {
        // A local 7 against a remote 10 becomes 10; a local 7 against 4 stays. Equal counts change
        // nothing, so merging the same data again answers false.
        if (it.value() > m_completed.value(it.key(), 0)) {
            m_completed.insert(it.key(), it.value());
            any = true;
        }
    }
    if (!m_activeBookId && activeBookId) {
        m_activeBookId = activeBookId;
        any = true;
    }
    if (any) {
        persist();
        Q_EMIT changed();
    }
    co_return any;
}

void DevotionalReadingPlanStore::persist()
{
    const Json json = {{"activeBookId", m_activeBookId ? Json(ss(*m_activeBookId)) : Json(nullptr)},
        {"completed", DevotionalJson::intObject(m_completed)}, {"pinnedDayKey", ss(m_pinnedDayKey)},
        {"pinnedBookId", m_pinnedBookId ? Json(ss(*m_pinnedBookId)) : Json(nullptr)}, {"pinnedChapter", m_pinnedChapter}};
    // The key is taken at the time of writing, so after a change of user `initialize` has to run
    // before anything else changes the plan.
    m_prefs.setString(UserSession::key(kPlanKey), toJsonString(json));
}
