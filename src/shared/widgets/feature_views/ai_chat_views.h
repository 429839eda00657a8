#pragma once

#include "utils/task.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class AppRouter;
class QWidget;
struct DetectedVerse;
struct ScreenChatContext;

// What other features show of the assistant (features/ai_chat), filled by
// `installFeatureViews`.

// The assistant's sheet over `context` (the full-screen page at the fold), told what the
// screen shows and sending a non-blank prompt at once; completes when it is closed.
struct AiChatSheetView
{
    static constexpr const char *name = "assistant sheet";
    using Signature = Task<>(QPointer<QWidget> context, std::optional<ScreenChatContext> screen, QString prompt);
};

// The verse actions sheet of one verse or range ("Open in Bible", "View reference map", …):
// `onOpenInBible` runs before "Open in Bible", `onNavigated` after any row that navigated;
// the router left null is the one showing `context`.
struct VerseActionsSheetView
{
    static constexpr const char *name = "verse actions sheet";
    using Signature = Task<>(
        QWidget *context, DetectedVerse verse, std::function<void()> onOpenInBible, AppRouter *router, std::function<void()> onNavigated);
};
