#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

// What a term frequency series follows: a lexeme by its Strong's id, or a topic.
struct FrequencySeed
{
    std::optional<QString> strong;
    // Used only when `strong` is absent.
    std::optional<QString> topic;
    // What the chip and legend show.
    QString label;

    // The Strong's id, else "topic:" and the topic id.
    QString key() const { return strong ? *strong : QStringLiteral("topic:") + topic.value_or(QString()); }

    // By key: the label takes no part.
    friend bool operator==(const FrequencySeed &a, const FrequencySeed &b) { return a.key() == b.key(); }
};

inline size_t qHash(const FrequencySeed &seed, size_t hashSeed = 0)
{
    return qHash(seed.key(), hashSeed);
}
