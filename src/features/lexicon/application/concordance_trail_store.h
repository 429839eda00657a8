#pragma once

#include "utils/async.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// One verse of a concordance trail.
struct ConcordanceTrailVerse
{
    QString bookId;
    // For display; the id when no name is known.
    QString bookName;
    int chapter = 0;
    int verse = 0;
    // The verse text or snippet to show; empty when the list reads the verse itself.
    QString text;

    // "John 3:16".
    QString reference() const;

    bool operator==(const ConcordanceTrailVerse &) const = default;
};

// What a trail walks through: its title (the lexicon's headword, the studied word, the
// rule's name), a second line (the shown Strong's number), the route back to where it was
// started and that place's name ("the Lexicon", "John 3:16"), the number of verses it has
// in all when known, and the name of what it is limited to (a book).
struct ConcordanceTrail
{
    QString title;
    std::optional<QString> subtitle = {};
    std::optional<QString> returnRoute = {};
    std::optional<QString> returnLabel = {};
    std::optional<int> total = {};
    std::optional<QString> scope = {};

    bool operator==(const ConcordanceTrail &) const = default;
};

// Given an offset and a limit, the trail's next verses; fewer than the limit when no more
// follow. A loader that fails counts as an empty page.
using ConcordanceTrailLoader = std::function<Task<QList<ConcordanceTrailVerse>>(int offset, int limit)>;

// The one open concordance trail: what it is about, the verses loaded so far, the verse
// selected, and the loader that pages in further verses while the reader walks on. The
// lexicon, the word study and the grammar places start trails; the trail views show and
// step them, and the reader follows. Everything runs on the UI thread; `generation` counts
// every start and clear, and a page that lands for an older generation is dropped.
class ConcordanceTrailStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 50;
    // How close to the end of the loaded verses a shown verse starts the next page.
    static constexpr int kPrefetchDistance = 10;

    using QObject::QObject;

    // Opens a trail over its first verses at `index` (clamped to them), replacing any open
    // one. It is exhausted without a loader, or when its known total is loaded already.
    void start(ConcordanceTrail trail, QList<ConcordanceTrailVerse> verses, int index = 0, ConcordanceTrailLoader loader = {});
    // Loads the next page unless the trail is exhausted or has no loader; while a page is
    // loading it waits for that one instead.
    Task<> loadMore();
    // Starts the next page when `shownIndex` is within `kPrefetchDistance` of the end.
    void prefetchAround(int shownIndex);
    // Selects a loaded verse; the selected one or one out of range changes nothing.
    void select(int index);
    // Moves the selection by `offset`, loading the next page first when the step passes the
    // loaded verses: the verse then selected, or none when the step is impossible (before
    // the first verse, past the last there is, or the trail replaced meanwhile).
    Task<std::optional<ConcordanceTrailVerse>> step(int offset);
    // Closes the trail; nothing when none is open.
    void clear();

    // A trail is open and has at least one verse.
    bool isActive() const { return m_trail.has_value() && !m_verses.isEmpty(); }
    const std::optional<ConcordanceTrail> &trail() const { return m_trail; }
    const QList<ConcordanceTrailVerse> &verses() const { return m_verses; }
    int index() const { return m_index; }
    // The verse at `index`; none while nothing is loaded.
    std::optional<ConcordanceTrailVerse> currentVerse() const;
    const ConcordanceTrailLoader &loader() const { return m_loader; }
    // No more verses can be loaded.
    bool isExhausted() const { return m_exhausted; }
    bool isLoading() const { return m_loading; }
    int generation() const { return m_generation; }

Q_SIGNALS:
    void changed();

private:
    static Task<> fetchPage(QPointer<ConcordanceTrailStore> self, int generation, Promise<void> landed);
    static Task<std::optional<ConcordanceTrailVerse>> stepBy(QPointer<ConcordanceTrailStore> self, int offset);

    std::optional<ConcordanceTrail> m_trail;
    QList<ConcordanceTrailVerse> m_verses;
    int m_index = 0;
    ConcordanceTrailLoader m_loader;
    bool m_exhausted = true;
    bool m_loading = false;
    int m_generation = 0;
    // Settles when the page loading now has landed or been dropped.
    std::optional<SharedFuture<void>> m_page;
};
