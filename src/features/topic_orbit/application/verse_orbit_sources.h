#pragma once

#include "features/topic_orbit/domain/orbit_passages.h"
#include "features/topic_orbit/domain/verse_orbit_graph.h"
#include "features/topic_orbit/domain/verse_topic_sources.h"
#include "models/letters/letter_library.h"
#include "services/topics/topic_data.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class TopicAssociationsService;
class TopicScriptureQueries;

// What the sources of a verse orbit read through.
struct VerseOrbitSourcesDeps
{
    // The backend, its scheduler, connectivity and the built-in assets.
    TopicDataDeps data;
    // Default: TopicOfflineAssets::instance().
    TopicOfflineAssets *offline = nullptr;
    // The topic ids of letters. Default: TopicAssociationsService::instance().
    TopicAssociationsService *associations = nullptr;
    // The installed letter library. Default: LetterDataService::instance().loadCatalog().
    std::function<Task<LetterLibrary>()> installedLetters;
};

// The three kinds of data a verse orbit draws on: the verse's topics, other passages of a
// topic, and the church letters citing the verse. Each prefers what is on the device and
// asks the backend only when it is configured and online; each ends in an empty answer and
// one log line ("VerseOrbit: ...") rather than an error. Nothing is cached here. The
// calls are virtual so that measurements and tests can stand in for them.
class VerseOrbitSources
{
public:
    static constexpr std::chrono::seconds kPassagesLimit{10};
    static constexpr std::chrono::seconds kInstalledLettersLimit{10};

    static VerseOrbitSources &instance();
    VerseOrbitSources();
    explicit VerseOrbitSources(VerseOrbitSourcesDeps deps);
    virtual ~VerseOrbitSources();

    // The built-in insights index of the book when it has one (even without links for the
    // verse: then no backend query), else the backend's "topic_verse_sources" rows online.
    virtual Task<VerseTopicSources> verseTopicSources(QString bookId, int chapter, int verse);
    // At most two passages of the topic other than `excludeKey`: its cited verses
    // ("Cited"), then its AI-tagged ones ("AI-tagged"), spread over chapters.
    virtual Task<QList<OrbitPassageCandidate>> topicPassagesFor(QString topicId, QString excludeKey);
    // The installed letters and, online, the hosted ones that cite the verse: at most four
    // placed, all counted.
    virtual Task<VerseCitingLetters> citingLettersFor(QString bookId, int chapter, int verse);

private:
    VerseOrbitSourcesDeps m_deps;
    BackendReader m_backend;
    std::shared_ptr<const TopicScriptureQueries> m_scripture;
};

// At most four letters, oldest first (undated ones as the year 3000, equal years in the
// given order), the first of each author only.
QList<Letter> pickCitingLetters(const QList<Letter> &letters);
