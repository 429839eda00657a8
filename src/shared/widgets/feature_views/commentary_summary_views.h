#pragma once

#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ChapterSummaryService;
class LocationNavigator;
class QWidget;
class TickerProvider;
struct CanonBook;
struct ChapterScope;
struct Commentator;
struct CommentaryVoice;

// What other features show of the chapter summaries (features/commentary_summary), filled
// by `installFeatureViews`.

// The sheet of a comparison's commentators on the whole chapter, each with where their
// one-page summary stands; completes when it closes. The service left null is the
// process's.
struct ChapterVoicesSheetView
{
    static constexpr const char *name = "chapter voices sheet";
    using Signature = Task<>(
        QWidget *context, ChapterScope scope, QList<CommentaryVoice> voices, ChapterSummaryService *service, TickerProvider *ticker);
};

// Opens a commentator's one-page summary of a chapter, or starts writing it.
struct ChapterSummaryOpenView
{
    static constexpr const char *name = "chapter summary";
    using Signature = void(
        QWidget *context, QString bookId, int chapter, QString commentatorId, ChapterSummaryService *service, LocationNavigator *navigator);
};

// A commentator's "Chapter summaries" card: their books as chips (the one given first when
// they wrote on it) and the chapters of the book chosen, each with where its summary
// stands; a tap opens it through `navigator` or starts writing it. The service left null
// is the process's.
struct CommentatorChaptersCardView
{
    // The card, and how it is given another commentator or canon while it keeps its choice.
    struct Card
    {
        QWidget *widget = nullptr;
        std::function<void(Commentator commentator, QList<CanonBook> books)> setInputs = {};
    };

    static constexpr const char *name = "commentator chapters card";
    using Signature = Card(Commentator commentator, QList<CanonBook> books, std::optional<QString> initialBookId,
        ChapterSummaryService *service, LocationNavigator *navigator);
};
