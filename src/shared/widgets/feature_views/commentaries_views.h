#pragma once

#include "utils/color.h"

#include <QString>

class QWidget;

// What other features show of the commentaries (features/commentaries), filled by
// `installFeatureViews`.

// A commentator's text on its own: read-only, selectable and scrolling, its Scripture
// references tappable, in `color` at `size` with `lineHeight`.
struct CommentaryProseView
{
    static constexpr const char *name = "commentary prose";
    using Signature = QWidget *(QString text, double size, double lineHeight, Color color);
};
