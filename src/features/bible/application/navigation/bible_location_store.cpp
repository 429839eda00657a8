/*
 * Keeps the reading place and the scroll offsets in memory and stores a single offset in the
 * preferences. `initialize` clears everything, then loads the place from the reading progress and
 * the offset from its own record. While scrolling, `saveOffset` only replaces a pending record;
 * `flush` and `flushSettled` write it later, provided the same user is still signed in.
 */
#include "features/bible/application/navigation/bible_location_store.h"

#include "services/preferences/preference_store.h"
#include "services/reading/reading_progress_service.h"
#include "services/session/user_session.h"
#include "utils/clock.h"
#include "utils/json.h"

BibleLocationStore::BibleLocationStore()
    : BibleLocationStore(BibleLocationStoreDeps{})
{ }

// Held as references, so objects passed in have to outlive the store.
BibleLocationStore::BibleLocationStore(BibleLocationStoreDeps deps)
    : m_prefs(deps.prefs ? *deps.prefs : PreferenceStore::instance())
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_progress(deps.progress ? *deps.progress : ReadingProgressService::instance())
{ }

QString BibleLocationStore::placeKey(const QString &bookId, int chapter)
{
    // The separator keeps places apart: book "x1" chapter 2 is "x1|2", book "x" chapter 12 is
    // "x|12".
    return bookId + QLatin1Char('|') + QString::number(chapter);
}

void BibleLocationStore::initialize()
{
    m_bookId.reset();
    m_chapter.reset();
    m_verse.reset();
    m_offsets.clear();
    m_pending.reset();
    m_lastWriteMs.reset();

    // Everything is cleared before this call, so if it throws, no place of the previous user
    // remains.
    const auto progress = m_progress.load();
    if (!progress) {
        return;
    }
    m_bookId = progress->bookId;
    m_chapter = progress->chapter;
    restoreOffset();
}

void BibleLocationStore::restoreOffset()
{
    try {
        const auto text = m_prefs.getString(UserSession::key(kOffsetKey));
        if (!text || text->isEmpty()) {
            return;
        }
        const Json stored = parseJson(*text);
        const auto book = stored.find("bookId");
        const auto chapter = stored.find("chapter");
        const auto offset = stored.find("offset");
        if (book == stored.end() || chapter == stored.end() || offset == stored.end()) {
            return;
        }
        const double value = offset->get<double>();
        // Written as a negation so that NaN is refused too. Zero need not be kept, as offsetFor
        // answers 0 anyway.
        if (!(value > 0)) {
            return;
        }
        m_offsets.insert(placeKey(qs(book->get<std::string>()), chapter->get<int>()), value);
    } catch (...) {
        // A corrupt offset only costs the spot; the chapter still opens.
        m_offsets.clear();
    }
}

void BibleLocationStore::setLocation(const QString &bookId, int chapter)
{
    m_bookId = bookId;
    m_chapter = chapter;
}

std::optional<int> BibleLocationStore::verse() const
{
    // The remembered verse is hidden, not erased: after moving from chapter 3 to 4 there is no
    // verse, and on returning to 3 it answers again.
    if (m_verse && m_bookId == m_verse->bookId && m_chapter == m_verse->chapter) {
        return m_verse->verse;
    }
    return std::nullopt;
}

void BibleLocationStore::rememberVerse(const QString &bookId, int chapter, int verse)
{
    m_verse = VersePlace{bookId, chapter, verse};
}

void BibleLocationStore::clearVerse()
{
    m_verse.reset();
}

double BibleLocationStore::offsetFor(const QString &bookId, int chapter) const
{
    return m_offsets.value(placeKey(bookId, chapter), 0.0);
}

void BibleLocationStore::saveOffset(const QString &bookId, int chapter, double offset)
{
    m_offsets.insert(placeKey(bookId, chapter), offset);
    // There is one pending slot: saving chapter 3 and then 4 before a flush writes only 4, though
    // both offsets stay in memory.
    m_pending = PendingOffset{bookId, chapter, offset, UserSession::currentNamespace()};
}

void BibleLocationStore::flush()
{
    if (!m_pending) {
        return;
    }
    const PendingOffset pending = *m_pending;
    // Cleared before writing, so a failed write is not repeated until another offset is saved.
    m_pending.reset();
    // Saved for another user: writing it now would put that user's spot into this one's key.
    if (pending.userNamespace != UserSession::currentNamespace()) {
        return;
    }
    m_lastWriteMs = m_clock.monotonicMs();
    try {
        // restoreOffset needs all three of these fields.
        const Json record = {{"bookId", ss(pending.bookId)}, {"chapter", pending.chapter}, {"offset", pending.offset}};
        m_prefs.setString(UserSession::key(kOffsetKey), toJsonString(record));
    } catch (...) { }
}

void BibleLocationStore::flushSettled()
{
    const qint64 intervalMs = std::chrono::milliseconds(kSettleInterval).count();
    // With a write at 10000 ms, a call at 12999 is skipped and one at 13000 writes. A skipped
    // offset stays pending for a later call.
    if (m_lastWriteMs && m_clock.monotonicMs() - *m_lastWriteMs < intervalMs) {
        return;
    }
    flush();
}
