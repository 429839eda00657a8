#pragma once

// Verse orbit sources whose answers a test writes: the topic sources, each topic's
// passages and the citing letters, answered at once or held until the test releases them.
// Every call is recorded in order.

#include "features/topic_orbit/application/verse_orbit_sources.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QHash>
#include <QStringList>

class ScriptedVerseOrbitSources : public VerseOrbitSources
{
public:
    VerseTopicSources topics;
    QHash<QString, QList<OrbitPassageCandidate>> passages;
    VerseCitingLetters letters;
    // When set, the letters lookup fails with this message.
    std::optional<QString> lettersFailure;
    // While set, every answer waits for the next `release()`.
    bool hold = false;
    QStringList calls;

    ScriptedVerseOrbitSources()
        : VerseOrbitSources(VerseOrbitSourcesDeps{{}, nullptr, nullptr, [] { return noLetters(); }})
    { }

    // Lets every call waiting now answer; later calls wait for the next release.
    void release()
    {
        Promise<void> gate = m_gate;
        m_gate = Promise<void>();
        gate.setValue();
    }
    int waiting() const { return m_waiting; }

    Task<VerseTopicSources> verseTopicSources(QString bookId, int chapter, int verse) override
    {
        calls << QStringLiteral("topics %1 %2:%3").arg(bookId).arg(chapter).arg(verse);
        co_await held();
        co_return VerseTopicSources(topics);
    }
    Task<QList<OrbitPassageCandidate>> topicPassagesFor(QString topicId, QString excludeKey) override
    {
        calls << QStringLiteral("passages %1 without %2").arg(topicId, excludeKey);
        co_await held();
        co_return pickSpreadPassages(passages.value(topicId), 2, excludeKey);
    }
    Task<VerseCitingLetters> citingLettersFor(QString bookId, int chapter, int verse) override
    {
        calls << QStringLiteral("letters %1 %2:%3").arg(bookId).arg(chapter).arg(verse);
        co_await held();
        if (lettersFailure) {
            throw StateError(*lettersFailure);
        }
        co_return VerseCitingLetters(letters);
    }

private:
    static Task<LetterLibrary> noLetters() { co_return LetterLibrary(); }

    Task<> held()
    {
        if (!hold) {
            co_return;
        }
        ++m_waiting;
        const SharedFuture<void> gate = m_gate.future();
        co_await gate;
        --m_waiting;
    }

    Promise<void> m_gate;
    int m_waiting = 0;
};
