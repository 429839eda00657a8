#pragma once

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
