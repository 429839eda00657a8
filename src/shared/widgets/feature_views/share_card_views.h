#pragma once

#include "utils/task.h"

#include <QRect>
#include <QString>

#include <optional>

class QWidget;
struct ShareCardContent;

// What other features show of the share cards (features/share_card), filled by
// `installFeatureViews`.

// The share card composer over `content`, pushed as a full-screen dialog page on the root
// navigator of `view`, with the notice above it when given; completes when it closes.
struct ShareCardComposerView
{
    static constexpr const char *name = "share card composer";
    using Signature = Task<>(QWidget *view, ShareCardContent content, std::optional<QString> notice);
};

// Hands text to the desktop's share sheet (which copies it), with its subject and the box
// on the screen the sheet anchors on; completes when the user is done.
struct TextShareSheetView
{
    static constexpr const char *name = "text share sheet";
    using Signature = Task<>(QWidget *context, QString text, QString subject, std::optional<QRect> origin);
};

// Hands a file written for sharing (its path, its type such as "application/pdf", and the
// name the receiver sees) to the desktop's share dialog with its subject; completes when
// the user is done.
struct FileShareSheetView
{
    static constexpr const char *name = "file share sheet";
    using Signature = Task<>(QWidget *context, QString path, QString mimeType, QString fileName, QString subject);
};

// Registers the card fonts the system's font folders lack (Lora and the 1611 blackletter
// come with the built-in assets), once per process; true when every card family is known.
struct ShareCardFontsView
{
    static constexpr const char *name = "share card fonts";
    using Signature = bool();
};
