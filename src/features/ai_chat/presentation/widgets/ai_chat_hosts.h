#pragma once

#include "models/screen_chat_context.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class Route;

// The study assistant's full-screen host has this route name.
inline const QString kAiChatFoldRouteName = QStringLiteral("ai-chat-fold-page");

// Opens the assistant from `context`: a modal bottom sheet on the root navigator in the
// scaffold colour, at most 92 % of the window high, or on a folded display the
// full-screen page. The assistant's sheet-open flag is set until it closes, however it
// closes. A non-blank `initialPrompt` is sent at once. Completes when it is closed.
Task<> showAiChatSheet(QPointer<QWidget> context, std::optional<ScreenChatContext> screenContext = std::nullopt,
    QString initialPrompt = QString());
// Pushes the full-screen host ("ai-chat-fold-page") and completes when it is popped.
Task<> showAiChatFoldPage(QPointer<QWidget> context, QString initialPrompt, std::optional<ScreenChatContext> screenContext);
bool isAiChatFoldRoute(const Route *route);
// Closes the route that encloses `context` when it is a modal bottom sheet (any sheet,
// not only the assistant's) or the assistant's full-screen page: pops it when it is on
// top, else takes it out from under the routes above it. Nothing for any other route, or
// for a context outside every route.
void closeAiChatSheetIfOpen(QWidget *context);
