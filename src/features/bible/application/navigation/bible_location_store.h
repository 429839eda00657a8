#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <optional>

class Clock;
class PreferenceStore;
class ReadingProgressService;

struct BibleLocationStoreDeps
{
    PreferenceStore *prefs = nullptr;
    const Clock *clock = nullptr;
    ReadingProgressService *progress = nullptr;
};

// Where the reader is: the book and chapter it shows, the verse at the top of the view,
// and the scroll offset of every chapter visited in this run. The offset saved last is
// written per user, so the next start opens at the same spot. Loaded again whenever the
// signed-in user changes; nobody is notified of anything.
class BibleLocationStore
{
public:
    static inline const QString kOffsetKey = QStringLiteral("bible_scroll_offset");
    // Settled scrolling writes at most this often.
    static constexpr std::chrono::seconds kSettleInterval{3};

    BibleLocationStore();
    explicit BibleLocationStore(BibleLocationStoreDeps deps);

    // Forgets everything, then takes the location from the current user's reading
    // progress and restores the offset stored for its own chapter (which need not be that
    // location). A reading progress that does not decode reaches the caller.
    void initialize();

    const std::optional<QString> &bookId() const { return m_bookId; }
    std::optional<int> chapter() const { return m_chapter; }
    // In memory only.
    void setLocation(const QString &bookId, int chapter);

    // The verse at the top of the view, set by the reader's top-verse tracking. It answers
    // only while the location is its chapter.
    std::optional<int> verse() const;
    void rememberVerse(const QString &bookId, int chapter, int verse);
    void clearVerse();

    // 0 for a chapter without one.
    double offsetFor(const QString &bookId, int chapter) const;
    // Remembers the offset and makes it the one to write; nothing is written yet.
    void saveOffset(const QString &bookId, int chapter, double offset);
    // Writes the offset saved last, under the user it was saved for: one saved before a
    // change of user is dropped instead.
    void flush();
    // The same, unless the last write was less than kSettleInterval ago.
    void flushSettled();

private:
    struct VersePlace
    {
        QString bookId;
        int chapter = 0;
        int verse = 0;
    };
    struct PendingOffset
    {
        QString bookId;
        int chapter = 0;
        double offset = 0;
        QString userNamespace;
    };

    static QString placeKey(const QString &bookId, int chapter);
    void restoreOffset();

    PreferenceStore &m_prefs;
    const Clock &m_clock;
    ReadingProgressService &m_progress;
    std::optional<QString> m_bookId;
    std::optional<int> m_chapter;
    std::optional<VersePlace> m_verse;
    QHash<QString, double> m_offsets;
    std::optional<PendingOffset> m_pending;
    // Monotonic milliseconds of the last write.
    std::optional<qint64> m_lastWriteMs;
};
