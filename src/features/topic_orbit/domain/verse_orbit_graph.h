#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_passages.h"
#include "features/topic_orbit/domain/verse_topic_sources.h"
#include "models/letters/letter.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/study_records.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

// The orbit of one verse, assembled from what its sources found: the verse at the centre
// ("v"), its topics ("t:<topic id>"), other passages of each topic ("p:<verse key>") and
// the church letters that cite it ("l:0" to "l:3").

// The verse a map is about.
struct VerseOrbitVerse
{
    QString bookId;
    // The book's name as shown ("1 John").
    QString bookLabel;
    int chapter = 0;
    int verse = 0;

    QString key() const;
    // "1 John 3:16".
    QString reference() const;
    // The abbreviated book label, chapter and verse ("Rom 5:8").
    QString shortReference() const;
};

// The church letters citing a verse: at most four to place, how many distinct letters were
// found in all, and for each placed letter its scripture references and topic ids.
struct VerseCitingLetters
{
    QList<Letter> letters;
    int total = 0;
    QHash<QString, QList<LetterScriptureRef>> referencesByLetter;
    QHash<QString, QSet<QString>> topicsByLetter;
};

// A topic placed on a verse's map and why: "Your topic", "Cited by the Reformers" or
// "AI-tagged" (then `aiTagged`).
struct VerseOrbitTopicPick
{
    Topic topic;
    QString sourceLabel;
    bool aiTagged = false;
};

struct VerseOrbitResult
{
    std::shared_ptr<const OrbitGraph> graph;
    int topicCount = 0;
    // Every letter found citing the verse, not only those placed.
    int letterCount = 0;
};

inline constexpr int kVerseOrbitTopicLimit = 6;

// At most six topics, each once: the user's own, then the sources the study store knows
// that are not "llm", then the "llm" ones.
QList<VerseOrbitTopicPick> pickVerseOrbitTopics(
    const QList<Topic> &userTopics, const VerseTopicSources &sources, const QHash<QString, Topic> &topicsById);

// The laid-out map: the root, each topic with the passages it reached first, then the
// letters, every link with its sentence; seeded by the verse key on the rings 0, 250,
// 360. `passages` holds each pick's candidates, in pick order.
VerseOrbitResult buildVerseOrbitGraph(const VerseOrbitVerse &verse, const QList<VerseOrbitTopicPick> &picks,
    const QList<QList<OrbitPassageCandidate>> &passages, const VerseCitingLetters &letters);
