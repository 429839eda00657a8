#pragma once

#include <QString>

// A topic the AI suggests for a passage; its chip shows the name. Both texts are trimmed;
// the name is never empty, an empty description means the suggestion gave none.
struct TopicSuggestion
{
    QString name;
    QString description;

    bool operator==(const TopicSuggestion &) const = default;
};
