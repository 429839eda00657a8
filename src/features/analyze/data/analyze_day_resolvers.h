#pragma once

#include "features/analyze/domain/analyze_home_data.h"
#include "features/analyze/domain/featured_verse.h"
#include "models/study_records.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The hub's choices of the day that need no device or backend state: the analysis of the
// day given its kind, and the topic analysis of the day from a verse's topic attestations.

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
