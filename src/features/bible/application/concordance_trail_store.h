#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// One verse of a concordance trail.
struct ConcordanceTrailVerse
{
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString text;

    bool operator==(const ConcordanceTrailVerse &) const = default;
};

// What a trail walks through: its title (the lemma, else the word), the Strong's label, the
// place it was started from, the total it counts to (none when scoped to one book) and the
// scope's label (the book's name when scoped).
struct ConcordanceTrail
{
    QString title;
    std::optional<QString> strongLabel;
    std::optional<QString> originRoute;
    std::optional<QString> originLabel;
    std::optional<int> total;
    std::optional<QString> scopeLabel;

    bool operator==(const ConcordanceTrail &) const = default;
};

// Answers the trail's verses from `offset` on; an empty list when there are no more.
using ConcordanceTrailLoader = std::function<QCoro::Task<QList<ConcordanceTrailVerse>>(int offset, int pageSize)>;

// Stand-in for the reader study panels' concordance trail: the open trail, its verses and
// the verse it stands on. The trail's bar and panel come with those panels.
class ConcordanceTrailStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isActive() const { return m_active; }
    void setActive(bool active)
    {
        if (active == m_active) {
            return;
        }
        m_active = active;
        Q_EMIT changed();
    }

    // Opens a trail over `verses` at `startIndex` (clamped to the list). Without a loader
    // the list is all there is.
    void start(int startIndex, ConcordanceTrail trail, QList<ConcordanceTrailVerse> verses, ConcordanceTrailLoader loader = {});

    const std::optional<ConcordanceTrail> &trail() const { return m_trail; }
    const QList<ConcordanceTrailVerse> &verses() const { return m_verses; }
    int index() const { return m_index; }
    const ConcordanceTrailLoader &loader() const { return m_loader; }
    // No more verses can come: there is no loader, or it answered an empty page.
    bool isExhausted() const { return m_exhausted; }

Q_SIGNALS:
    void changed();

private:
    bool m_active = false;
    std::optional<ConcordanceTrail> m_trail;
    QList<ConcordanceTrailVerse> m_verses;
    int m_index = 0;
    ConcordanceTrailLoader m_loader;
    bool m_exhausted = true;
};
