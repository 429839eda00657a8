#pragma once

#include <QString>

// A topic the assistant suggests for a passage; its chip shows the name.
struct TopicSuggestion
{
    QString name;
    QString description;

    bool operator==(const TopicSuggestion &) const = default;
};
