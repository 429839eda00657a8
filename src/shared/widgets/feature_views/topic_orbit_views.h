#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AppRouter;
class BibleStudyStore;
class BibleTextSource;
class QWidget;
class TickerProvider;

// What other features show of the topic orbits (features/topic_orbit), filled by
// `installFeatureViews`.

// The orbit map of one verse: a legend, the map of its topics, passages and citing
// letters, the trail and the card of the node chosen. The stores left null are the app's.
struct VerseTopicOrbitView
{
    struct Verse
    {
        QString bookId = {};
        QString bookLabel = {};
        int chapter = 0;
        int verse = 0;
        // For the verse text of passage cards; none reads the built-in KJV.
        std::optional<QString> translationId = {};
    };
    // The card, and how it is told the user's topics on the verse (in the tab's order).
    struct Card
    {
        QWidget *widget = nullptr;
        std::function<void(QStringList topicIds)> setTopicIds = {};
    };

    static constexpr const char *name = "verse topic orbit card";
    using Signature = Card(Verse verse, BibleStudyStore *study, BibleTextSource *text, AppRouter *router, TickerProvider *ticker);
};
