#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// The analyze hub's card hues.
enum class AnalyzeHue { amber, periwinkle, sky, teal };

// One passage as the hub shows it.
struct PassageRef
{
    QString bookId;
    QString book; // display name as the data gives it
    int chapter = 0;
    int verseStart = 0;
    std::optional<int> verseEnd; // none for one verse

    // "John 3:16", "Isaiah 53:4–6" (en dash); a `verseEnd` equal to `verseStart` is one
    // verse. The book as stored.
    QString label() const;

    bool operator==(const PassageRef &) const = default;
};

// One named share of an analysis's distribution.
struct ThemeShare
{
    QString name;
    AnalyzeHue hue = AnalyzeHue::sky;
    int percent = 0;

    bool operator==(const ThemeShare &) const = default;
};

enum class FeaturedAnalysisKind { verse, reference, multiReference };

// A featured analysis of the hub.
struct FeaturedVerse
{
    PassageRef passage;
    QString kindLabel;
    QString hook;
    QList<ThemeShare> distribution;
    FeaturedAnalysisKind kind = FeaturedAnalysisKind::verse;
    QList<PassageRef> companions;

    // The passage, then its companions.
    QList<PassageRef> allPassages() const;
    bool isMultiPassage() const { return !companions.isEmpty(); }

    bool operator==(const FeaturedVerse &) const = default;
};

// The analyze picker sheet hands its pick back as one.
Q_DECLARE_METATYPE(PassageRef)
Q_DECLARE_METATYPE(FeaturedVerse)
