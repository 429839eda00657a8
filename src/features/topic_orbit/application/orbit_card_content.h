#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "utils/color.h"

#include <QString>

#include <optional>
#include <vector>

struct Topic;

// What the card under a map shows for a node, worked out from its payload apart from
// any view, so the table of payloads reads as data.
struct OrbitCardBlock
{
    enum class Style {
        // One line of secondary text.
        meta,
        // Up to `maxLines` lines, cut with an ellipsis.
        body,
        // The hymn's first line: a larger serif italic body.
        hymnLine,
        // The verse's text, loaded by the card.
        verseText,
    };
    Style style = Style::meta;
    QString text;
    int maxLines = 1;

    friend bool operator==(const OrbitCardBlock &, const OrbitCardBlock &) = default;
};

struct OrbitCardAction
{
    QString label;
    QString route;
    // Replaces the current location instead of pushing (reading in the Bible).
    bool replace = false;
    // The reader's landing-flash parameter is added when the action runs, so that each
    // arrival flashes the verse anew.
    bool flashVerse = false;

    // The route as handed to the router now.
    QString location() const;
};

struct OrbitCardContent
{
    // The kind's label in upper case ("THIS VERSE") in the node's colour.
    QString kindLabel;
    Color color;
    // Empty for a node without a payload the card knows.
    QString title;
    // An information node's title: larger, and right to left when flagged.
    bool largeTitle = false;
    bool rightToLeft = false;
    // In order: the payload's lines, then the footnote.
    std::vector<OrbitCardBlock> blocks;
    std::optional<OrbitCardAction> action;
};

// The card of `node`; `centre` for the map's root (its open action is left out), the
// footnote as a last line, `storedTopic` the study store's topic of a topic payload.
OrbitCardContent orbitCardContent(
    const OrbitNode &node, bool centre, const std::optional<QString> &footnote, const std::optional<Topic> &storedTopic);
