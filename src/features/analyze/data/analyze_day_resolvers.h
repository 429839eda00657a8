#pragma once

#include "features/analyze/domain/analyze_home_data.h"
#include "models/featured_verse.h"
#include "models/study_records.h"
#include "services/backend/bounded_select.h"
#include "utils/task.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BibleCanon;
class BibleJsonService;
class Clock;
class ConnectivityService;
class CrossReferenceService;
class DailyVersePools;
class DevotionalProfileStore;
class VerseOrbitSources;

// The hub's choices of the day: the analysis of the day grown from the devotional verse of
// the day, and the topic analysis of the day from that verse's topic attestations. Every
// user sees the same choice on the same local date, within their devotional settings.
// Nothing is kept between calls but the map of the built-in topics.

// What the day's choices read through; each left out is the process's own.
struct AnalyzeDayDeps
{
    const Clock *clock = nullptr;
    DevotionalProfileStore *profiles = nullptr;
    DailyVersePools *pools = nullptr;
    BibleJsonService *texts = nullptr;
    BibleCanon *canon = nullptr;
    CrossReferenceService *crossReferences = nullptr;
    // The topic attestations: the backend, its connectivity, and the verse's topic sources
    // on the device.
    BackendReader backend;
    ConnectivityService *connectivity = nullptr;
    VerseOrbitSources *orbitSources = nullptr;
};

// The user's study topic of an id, when the user has one.
using AnalyzeStudyTopicLookup = std::function<std::optional<Topic>(const QString &id)>;

// One attestation of a topic on a verse ("topic_verse_sources"); counts 0 when unknown.
struct AnalyzeAttestationRow
{
    QString topicId;
    QString source; // "confessional" or "corpus-citation"; others are skipped
    int confessions = 0;
    int authors = 0;
    int letters = 0;

    bool operator==(const AnalyzeAttestationRow &) const = default;
};

// What is known of one topic across its rows: the lower rank, the largest counts, the
// position of its first row.
struct AnalyzeTopicMerge
{
    int rank = 0; // 0 confessional, 1 corpus citation
    int confessions = 0;
    int authors = 0;
    int letters = 0;
    int first = 0;

    // Lower rank first, then more confessions, authors, letters, then the earlier row.
    bool operator<(const AnalyzeTopicMerge &other) const;
};

// The same passage and hook as the kind's analysis: "Interpretive Analysis" (distribution
// kept), "Reference Weight" or "Multi-Reference Analysis" (distribution emptied), with
// these companions. Always a new record.
FeaturedVerse analyzeAsKind(const FeaturedVerse &verse, FeaturedAnalysisKind kind, const QList<PassageRef> &companions);

// The built-in default topic of an id (a later one of the same id wins), from a map built
// on first use.
std::optional<Topic> catalogTopicOf(const QString &id);

// The topics the rows attest, ranked; each named by the user's study topic, else the
// built-in one, else left out and not counted; the first six kept, `total` all of them.
// None when no topic is left.
std::optional<FeaturedTopicVerse> buildFeaturedTopicVerse(
    const FeaturedVerse &verse, const QList<AnalyzeAttestationRow> &rows, const AnalyzeStudyTopicLookup &lookup = {});

// A topic colour "#rrggbb" (trimmed, its first "#" dropped) made opaque; 0xFF7D9BF0 for
// anything else.
quint32 analyzeTopicColor(const QString &color);

// The devotional verse of the day (the profile's pool, shuffle and, for a chapter plan,
// the day's chapter) for the local date of `date`: the classic verse of the same book,
// chapter and first verse unchanged, else a one-verse "Interpretive Analysis" whose hook is
// the verse's text in the translation (else the KJV, else its citation). Fails when the
// pool cannot be read.
Task<FeaturedVerse> resolveAnalyzeVerseOfDay(
    QList<FeaturedVerse> classicVerses, QDateTime date, QString translationId, AnalyzeDayDeps deps = {});

// The analysis of the day: the verse above as the day's kind, which every aligned run of
// three rotation days visits once each (verse, pair, four passages) in an order shuffled
// per run and per the profile's shuffle value. A pair or four passages take their companions
// from the verse's cross references; too few make a pair of the first, none the one-verse
// analysis. Always a new record. `now` left out is the clock's.
Task<FeaturedVerse> resolveAnalysisOfDay(
    QList<FeaturedVerse> classicVerses, QString translationId, std::optional<QDateTime> now = std::nullopt, AnalyzeDayDeps deps = {});

// The book's name in the canon (which must be loaded); for a book the canon does not know,
// the citation up to its last blank, or the whole citation without an inner blank.
QString analyzeBookName(const BibleCanon &canon, const QString &bookId, const QString &citation);

// Up to `count` passages the passage's first verse points to, most votes first, never the
// verse itself nor one target verse twice. None when the lookup fails.
Task<QList<PassageRef>> analyzeCompanionsFor(PassageRef passage, int count, AnalyzeDayDeps deps = {});

// The topics attested on one verse: online, the backend's confessional and citation-corpus
// rows in table order (8 s); offline or after a failed query, the verse's topic sources on
// the device other than "llm", with no counts.
Task<QList<AnalyzeAttestationRow>> attestedTopicsForVerse(QString bookId, int chapter, int verse, AnalyzeDayDeps deps = {});

// The topic analysis of the day on the verse's passage; none when no known topic is attested.
Task<std::optional<FeaturedTopicVerse>> resolveTopicAnalysisOfDay(
    FeaturedVerse verse, AnalyzeStudyTopicLookup lookup = {}, AnalyzeDayDeps deps = {});
