#pragma once

#include "models/hymns/hymn_library.h"
#include "models/screen_chat_context.h"
#include "services/audio/hymn_track.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

struct HymnAssistantDeps
{
    // Left out, each is the app's own: HymnDataService::loadCatalog, the hymn's topic ids
    // from TopicAssociationsService (none without them) and showAiChatSheet.
    std::function<Task<HymnLibrary>()> loadCatalog = {};
    std::function<Task<std::optional<QStringList>>(QString hymnId)> topicIds = {};
    std::function<Task<>(QPointer<QWidget> context, ScreenChatContext screen, QString question)> showChat = {};
};

// Opens the study assistant's chat about the hymn the track plays, with what the catalogue
// and the topics know of it as its context and a ready question about the hymn's history;
// completes when the chat closes. A hymn the catalogue does not hold, or topics that do
// not load, only shorten the context. Nothing opens when `context` was closed or hidden
// while they loaded.
Task<> askAssistantAboutHymn(QPointer<QWidget> context, HymnTrack track, HymnAssistantDeps deps = {});
