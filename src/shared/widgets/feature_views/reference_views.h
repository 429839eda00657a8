#pragma once

#include "models/plate_entry.h"

#include <QPointF>

#include <functional>

class QWidget;
struct IsbeArticle;

// What other features show of the reference views (features/reference), filled by
// `installFeatureViews`.

// The encyclopedia card of an article: its header row toggles it (`onToggle`); while
// `expanded`, the article's body and the line naming its work.
struct IsbeArticleCardView
{
    static constexpr const char *name = "encyclopedia article card";
    using Signature = QWidget *(IsbeArticle article, bool expanded, std::function<void()> onToggle);
};

// A plate's picture cropped to cover the box it is given, placed by `alignment` (−1 … 1),
// with `placeholder` (taken by the view; null: nothing) where it cannot be shown.
struct PlateThumbView
{
    static constexpr const char *name = "plate thumbnail";
    using Signature = QWidget *(PlateEntry plate, QPointF alignment, QWidget *placeholder);
};
