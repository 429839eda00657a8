#pragma once

#include "features/devotional/application/devotional_store_deps.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

// The book-by-book reading plan: the active book and how far each book has been read
// (a high-water mark per book).
//
// Stand-in: loading, marking chapters read, choosing the active book, the merge of
// pulled state and persisting are the store's own; the day's pinned chapter is kept as
// stored but not computed (that needs the canon's chapter counts).
class DevotionalReadingPlanStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kPlanKey = QStringLiteral("devotional_reading_plan");

    static DevotionalReadingPlanStore &instance();
    DevotionalReadingPlanStore();
    explicit DevotionalReadingPlanStore(DevotionalStoreDeps deps, QObject *parent = nullptr);

    QMap<QString, int> completedChapters() const { return m_completed; }
    std::optional<QString> activeBookId() const { return m_activeBookId; }
    bool isLoaded() const { return m_loaded; }

    // Reads the current user's plan; what cannot be read stays at its reset value.
    QCoro::Task<> initialize();
    QCoro::Task<> startBook(QString bookId);
    // Raises the book's mark; an earlier chapter changes nothing.
    QCoro::Task<> markChapterRead(QString bookId, int chapter);
    // Per book the larger count wins; the remote active book is taken only when none is
    // set here. Answers whether anything changed.
    QCoro::Task<bool> mergeRemote(std::optional<QString> activeBookId, QMap<QString, int> completed);

Q_SIGNALS:
    void changed();

private:
    void persist();

    PreferenceStore &m_prefs;
    const Clock &m_clock;
    QMap<QString, int> m_completed;
    std::optional<QString> m_activeBookId;
    QString m_pinnedDayKey;
    std::optional<QString> m_pinnedBookId;
    int m_pinnedChapter = 0;
    bool m_loaded = false;
};
