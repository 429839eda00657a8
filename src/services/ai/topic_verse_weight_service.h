#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// How much one topic is present in a verse, in percent.
struct TopicWeight
{
    QString name;
    // Normally 0 to 100.
    int share = 0;
    QString note;

    bool operator==(const TopicWeight &) const = default;
};

// One weighing of a verse's topics, highest share first.
struct TopicVerseWeight
{
    QList<TopicWeight> topics;
    QString summary;

    bool operator==(const TopicVerseWeight &) const = default;
};

// The topic weighings of this run, by printed reference.
//
// Stand-in: the weighing itself (the AI function and its caches) is not here yet, so
// nothing is ever remembered and every lookup answers none; `remember` is where a
// finished weighing will be kept for the passage cards.
class TopicVerseWeightService
{
public:
    static TopicVerseWeightService &instance();

    // The last weighing made in this run for the reference, as printed; none when none.
    std::optional<TopicVerseWeight> latestFor(const QString &reference) const;
    void remember(const QString &reference, const TopicVerseWeight &weight);

private:
    QHash<QString, TopicVerseWeight> m_latest;
};
