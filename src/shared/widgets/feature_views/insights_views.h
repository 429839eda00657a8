#pragma once

#include <QString>

#include <functional>
#include <optional>

class AppRouter;
class InsightsProviders;
class QWidget;

// What other features show of the insights (features/insights), filled by
// `installFeatureViews`.

// The insights page of a book (of one chapter when given) embedded in another page: its
// close control runs `close`.
struct EmbeddedInsightsPageView
{
    static constexpr const char *name = "embedded insights page";
    using Signature = QWidget *(QString bookId, std::optional<int> chapter, std::function<void()> close);
};

// The lexeme page's small chart of one lexeme (`strong`, shown as `label`) across one
// book's chapters, with a link to that book's insights seeded with it; nothing for a book
// outside the 66. `router` null: the router that shows the card.
struct LexemeChapterLineView
{
    static constexpr const char *name = "lexeme chapter line card";
    using Signature
        = QWidget *(InsightsProviders *providers, QString strong, QString label, QString bookId, QString bookName, AppRouter *router);
};
