#pragma once

#include "models/featured_verse.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The analyze hub's records besides its featured analyses: pairs, clusters, heavy
// verses, themes, thread chips and history rows.

namespace AnalyzeHub {
// The kind of link a reference analysis or synthesis of the hub looks for; the launch
// turns it into a study link type.
enum class ReferenceType { samePerson, typology, quotation, prophecy, thematic };
} // namespace AnalyzeHub

// "amber", "periwinkle" and "teal" are their hues; any other text ("sky", "Amber") is sky.
AnalyzeHue analyzeHueNamed(const QString &name);

// Two passages for a reference analysis: the first is the source.
struct AnalysisPair
{
    PassageRef first;
    PassageRef second;
    AnalyzeHub::ReferenceType type = AnalyzeHub::ReferenceType::samePerson;
    QString hook; // empty for pairs made from history
    QList<ThemeShare> distribution;

    // Both labels abbreviated, joined by " ⋯ ".
    QString title() const;

    bool operator==(const AnalysisPair &) const = default;
};

// A group of passages for a synthesis.
struct StarterCluster
{
    QString label; // "CREATION · 3 TEXTS"
    QList<PassageRef> refs;
    QString hook;
    QList<AnalyzeHue> hues;

    // The abbreviated labels joined by " + ".
    QString title() const;
    // The trimmed theme, " · ", the number of refs and " TEXTS", the theme's case kept.
    static QString labelFor(const QString &theme, qsizetype refs);

    bool operator==(const StarterCluster &) const = default;
};

// A verse that weighs heavily in a topic.
struct HeavyVerse
{
    QString topic;
    int weight = 0; // percent
    PassageRef passage;
    QString phrase;

    bool operator==(const HeavyVerse &) const = default;
};

struct ThemeIndexEntry
{
    QString name;
    AnalyzeHue hue = AnalyzeHue::sky;
    int count = 0; // analyses carrying the theme

    bool operator==(const ThemeIndexEntry &) const = default;
};

struct ThreadChip
{
    QString label;
    AnalyzeHue hue = AnalyzeHue::sky;

    bool operator==(const ThreadChip &) const = default;
};

// A saved or recent one-passage analysis.
struct RecentVerse
{
    PassageRef passage;
    QString kindLabel; // "Interpretive Analysis" or "Topic Analysis"
    QString when;
    QList<ThemeShare> distribution;

    bool operator==(const RecentVerse &) const = default;
};

// A saved or recent reference analysis.
struct RecentAnalysis
{
    AnalysisPair pair;
    QString when;

    bool operator==(const RecentAnalysis &) const = default;
};

// A saved or recent synthesis.
struct RecentCluster
{
    QList<PassageRef> refs;
    QString when;
    QList<AnalyzeHue> hues;

    bool operator==(const RecentCluster &) const = default;
};

// Handed back by the hub's list screens as their result.
Q_DECLARE_METATYPE(AnalysisPair)
Q_DECLARE_METATYPE(StarterCluster)
Q_DECLARE_METATYPE(HeavyVerse)
