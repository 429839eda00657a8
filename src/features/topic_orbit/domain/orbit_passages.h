#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "models/topic_verse_ref.h"

#include <QList>
#include <QString>

#include <optional>

// What the verse and topic orbits share about the passages they place around a topic and
// the sentences that explain each link.

// A passage that may stand for a topic: the verse, where the tie comes from ("Cited",
// "AI-tagged", ...) and whether only AI tagging made it.
struct OrbitPassageCandidate
{
    TopicVerseRef reference;
    QString sourceLabel;
    bool aiTagged = false;

    bool operator==(const OrbitPassageCandidate &) const = default;
};

// "1-john|3|16": what identifies a verse on a map.
QString verseKey(const QString &bookId, int chapter, int verse);
QString verseKey(const TopicVerseRef &reference);

// The short reference of a passage: the abbreviated book label, chapter and verse
// ("1 John 3:16", "Rom 5:8").
QString passageLabel(const TopicVerseRef &reference);

// A passage node: labelled with its short reference; the detail is `label` with the first
// " authors" and then the first " author" dropped (so "Cited by 3 authors · Grace" reads
// "Cited by 3 · Grace"), while the payload keeps the whole label as its why text.
OrbitNode orbitPassageNode(const QString &id, const TopicVerseRef &reference, const QString &label);

// At most `limit` candidates, in the order chosen, spread over chapters: a first pass takes
// one per chapter, a second up to two; a verse key already taken, or `excludeKey`, is
// never taken again.
QList<OrbitPassageCandidate> pickSpreadPassages(
    const QList<OrbitPassageCandidate> &candidates, int limit, const std::optional<QString> &excludeKey = std::nullopt);

// Why a passage stands for a topic, from the source label of the tie ("You tagged John 3:16
// with Grace", "3 authors cite Rom 5:8 on Love").
QString whyPassageTopic(const QString &sourceLabel, const QString &reference, const QString &topic);

// Why a letter stands for a topic, by how it attests the topic ("word", "definition" or
// any other, none included).
QString whyLetterTopic(const QString &author, const QString &topic, const std::optional<QString> &attestationKind = std::nullopt);
