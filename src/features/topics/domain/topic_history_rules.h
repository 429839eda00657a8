#pragma once

#include "features/topics/domain/century_buckets.h"
#include "models/letters/letter_scripture_ref.h"
#include "services/topics/topic_summaries.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The figures of a topic's historical chart on its Letters tab: the five tiles, the
// traditions of the legend, the note on undated letters, whether the word-versus-definition
// split shows, and how the tiles share rows by the card's width.

// The letters with a year the chart can place (1 to 9999); the others count as undated.
QList<TopicLetterSummary> topicDatedLetters(const QList<TopicLetterSummary> &letters);

// Every letter's tradition by how many letters have it, most first; equal counts keep the
// order they were first met in.
QStringList topicTopTraditions(const QList<TopicLetterSummary> &letters);

// Distinct references by book, first chapter, first verse, last chapter and last verse.
int topicDistinctRefCount(const QList<LetterScriptureRef> &refs);

struct TopicStatTileValue
{
    QString value;
    QString label;

    bool operator==(const TopicStatTileValue &) const = default;
};

// Letters, authors, traditions (over every letter), the century span (over the buckets,
// "4c" / "century" or "2c–5c" / "centuries") and distinct references; singular labels only
// for exactly 1. No bucket gives no tiles.
QList<TopicStatTileValue> topicHistoryTiles(
    const QList<TopicLetterSummary> &letters, const QList<CenturyBucket> &buckets, const QList<LetterScriptureRef> &refs);

// "+ 1 undated letter not shown on chart", "+ 3 undated letters not shown on chart", or none.
std::optional<QString> topicUndatedNote(int undated);

struct TopicAttestationCounts
{
    int words = 0;
    int definitions = 0;

    // The split shows only when some letter names the word or teaches the idea.
    bool showsSplit() const { return words + definitions > 0; }
    bool operator==(const TopicAttestationCounts &) const = default;
};
// Over every letter, dated or not.
TopicAttestationCounts topicAttestationCounts(const QList<TopicLetterSummary> &letters);

// The tiles' rows: all five in one from 480 px, else three and two.
inline constexpr double kTopicHistoryOneRowWidth = 480;
QList<int> topicHistoryTileRows(double cardWidth);
