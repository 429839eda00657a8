#pragma once

#include "models/hymns/hymn.h"
#include "models/screen_chat_context.h"

#include <QString>
#include <QStringList>

#include <optional>

struct HymnTrack;

// What the study assistant is told when it is asked about the hymn playing, and the ready
// question it opens with.
struct HymnAssistantQuestion
{
    ScreenChatContext context;
    QString question;

    bool operator==(const HymnAssistantQuestion &) const = default;
};

// The hymn a track plays: its hymn id, else its own id.
QString hymnAssistantHymnId(const HymnTrack &track);

// The names of the built-in topics with these ids, in the ids' order; an id that is not a
// built-in topic is skipped.
QStringList hymnAssistantTopicNames(const QStringList &topicIds);

// The context and question about the track's hymn, from what is known of it: the hymn (none
// when the catalogue has no such hymn) and its topics' names. The summary's lines, each
// only when it has a text: "Hymn: " (the hymn's title, else the track's), "Author: ",
// "Written: ", "Meter: ", "Hymnal · tune: " (the track's second line), "First line: ",
// "Topics: ".
HymnAssistantQuestion hymnAssistantQuestion(const HymnTrack &track, const std::optional<Hymn> &hymn, const QStringList &topicNames);
