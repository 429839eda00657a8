#pragma once

#include "features/bible/domain/passage_copy.h"
#include "models/commentary_entry.h"
#include "services/commentary/commentary_catalog_service.h"
#include "utils/task.h"

#include <QObject>
#include <QPointer>

#include <functional>

class BibleStudyStore;

struct RangeCommentariesDeps
{
    // One verse's online commentators; default the commentary catalogue's lookup, which
    // gives up on its own after 20 seconds.
    std::function<Task<OnlineVerseCommentary>(QString bookName, QString bookId, int chapter, int verse)> onlineLookup;
};

// What the range sheet's Commentaries tab reads: the first six verses of the range, the
// installed commentaries on them and the online ones, looked up for every read verse at
// once and taken together once all have answered. Only the newest load counts; `changed`
// follows every change.
class RangeCommentariesLoad : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxVerses = 6;

    RangeCommentariesLoad(StudyRange range, QString bookName, RangeCommentariesDeps deps = {}, QObject *parent = nullptr);

    const StudyRange &range() const { return m_range; }
    // Another range reads afresh; the same range keeps what it has.
    void setRange(StudyRange range, QString bookName);

    // The verses read, from the first: at most six.
    QList<int> verses() const;
    int lastVerse() const;
    bool truncated() const;
    // The whole range, "Romans 8:28–30", also when only part of it is read.
    QString label() const;
    // "Reading verses 1–6 of the selection." while truncated, else empty.
    QString readingLine() const;

    const QList<CommentaryEntry> &onlineEntries() const { return m_onlineEntries; }
    bool loading() const { return m_loading; }
    bool onlineFailed() const { return m_onlineFailed; }
    int generation() const { return m_generation; }

    // The installed entries on the read verses in verse order, then the online ones.
    QList<CommentaryEntry> entries(const BibleStudyStore &store) const;

    // Clears the online entries and looks every read verse up again.
    void load();

Q_SIGNALS:
    void changed();

private:
    using Lookup = std::function<Task<OnlineVerseCommentary>(QString, QString, int, int)>;
    static Task<> fetch(
        QPointer<RangeCommentariesLoad> self, Lookup lookup, QString bookName, QString bookId, int chapter, QList<int> verses, int generation);
    void apply(int generation, QList<CommentaryEntry> entries, bool failed);

    StudyRange m_range;
    QString m_bookName;
    RangeCommentariesDeps m_deps;
    QList<CommentaryEntry> m_onlineEntries;
    bool m_loading = true;
    bool m_onlineFailed = false;
    int m_generation = 0;
};
