#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

// What a node card shows about a node besides its label. Graph builders attach one; the
// map itself never reads it.

struct OrbitTopicPayload
{
    QString topicId;
    // Where the topic link comes from or why it is there; may be empty.
    QString why;
};

struct OrbitVersePayload
{
    QString bookId;
    // The book name shown.
    QString bookLabel;
    int chapter = 0;
    int verse = 0;
    QString why;
};

struct OrbitLetterPayload
{
    QString id;
    QString title;
    QString author;
    std::optional<int> year;
    std::optional<QString> tradition;
    QString why;

    // "" without a year, the digits from 1000 on, else "AD " and the year ("AD 95").
    QString yearLabel() const;
    // The author as a short name: trimmed, "Letter" when blank, the whole name when it
    // holds " the " ("Gregory the Great"), the person before " of " ("Ignatius of
    // Antioch"), else the last word ("John Calvin" gives "Calvin").
    QString shortAuthor() const;
};

struct OrbitHymnPayload
{
    QString id;
    QString title;
    std::optional<QString> author;
    std::optional<QString> firstLine;
};

// A node that shows information rather than a study item.
struct OrbitInfoPayload
{
    QString title;
    QStringList lines;
    std::optional<QString> route;
    std::optional<QString> actionLabel;
    // The title reads right to left (Hebrew).
    bool rightToLeft = false;
};

// A payload of the host's own kind (an edition on the family map): the engine carries it
// and only the host's own card builder reads it back, by casting to its type.
struct OrbitHostData
{
    virtual ~OrbitHostData() = default;
};
using OrbitHostPayload = std::shared_ptr<const OrbitHostData>;

using OrbitPayload = std::variant<std::monostate, OrbitTopicPayload, OrbitVersePayload, OrbitLetterPayload, OrbitHymnPayload,
    OrbitInfoPayload, OrbitHostPayload>;

// The host's payload of type T that `payload` holds; null for any other payload.
template<typename T>
std::shared_ptr<const T> orbitHostPayloadAs(const OrbitPayload &payload)
{
    const auto *host = std::get_if<OrbitHostPayload>(&payload);
    return host ? std::dynamic_pointer_cast<const T>(*host) : nullptr;
}
