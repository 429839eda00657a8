#pragma once

#include "features/hymns/domain/hymn_explore_rules.h"
#include "features/hymns/presentation/widgets/hymn_downloads_sheet.h"
#include "features/hymns/presentation/widgets/hymn_explore_tiles.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ExploreTextLink;
class HymnCardPlayButton;
class HymnCategoryRows;
class HymnTraditionChip;
class HymnsDownloadsCard;
class InteractiveCard;
class QVBoxLayout;
class TickerProvider;
class TopicsTwoRowRail;

// A band section's title (17, heavy) with "See All" at the right when it has an action.
class ExploreSectionHeader : public QWidget
{
    Q_OBJECT

public:
    ExploreSectionHeader(const QString &title, std::function<void()> onSeeAll = {}, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    // Null without an action.
    ExploreTextLink *seeAll() const { return m_seeAll; }

private:
    QString m_title;
    ExploreTextLink *m_seeAll = nullptr;
};

// Today's hymn on a tinted picture card, radius 14: "HYMN OF THE DAY" with the tradition
// pill, the title (two lines), "Author · 1779 · Meter CM", a large play button and the
// hymn's topics; a tap plays it.
class HymnOfTheDayCard : public QWidget
{
    Q_OBJECT

public:
    // `height` none: the card fills the height it is given.
    HymnOfTheDayCard(const Hymn &hymn, Color accent, std::optional<QString> pictureUrl, QStringList traditions, QStringList topicIds,
        std::optional<int> height, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const Hymn &hymn() const { return m_hymn; }
    // Empty when the hymn has no author, year or meter (then no line shows).
    QString subtitle() const { return m_subtitle; }
    HymnTileBackground *background() const { return m_background; }
    HymnTraditionChip *traditionPill() const { return m_pill; }
    HymnCardPlayButton *playButton() const { return m_play; }
    TileTopicStrip *topicStrip() const { return m_topics; }
    InteractiveCard *pressable() const { return m_pressable; }

private:
    Hymn m_hymn;
    QString m_subtitle;
    HymnTileBackground *m_background = nullptr;
    HymnTraditionChip *m_pill = nullptr;
    HymnCardPlayButton *m_play = nullptr;
    TileTopicStrip *m_topics = nullptr;
    InteractiveCard *m_pressable = nullptr;
};

// What the band calls back and reads beside its data.
struct HymnsExploreBandActions
{
    HymnExploreFns hymns;
    std::function<void(const QString &topicId)> selectTopic;
    std::function<void()> seeAllTopics;
    // "See All" of a tradition row: chooses the tradition alone.
    std::function<void(const QString &tradition)> toggleTradition;
    HymnDownloadsDeps downloads;
};

// The hymns home while nothing is searched or filtered: the topic rail under "Topics",
// the hymn of the day with the recently played or featured hymns (a card and a mosaic on
// a narrow window, one 300 px row on the desktop shell), the tradition rows and the
// downloads card. It keeps its views: new data changes only the parts it concerns, so the
// rail keeps drifting and the strips keep their scroll across rebuilds.
class HymnsExploreBand : public QWidget
{
    Q_OBJECT

public:
    explicit HymnsExploreBand(HymnsExploreBandActions actions, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setData(const HymnsExploreData &data);
    const HymnsExploreData &data() const { return m_data; }
    bool isDesktopForm() const { return m_desktop; }

    // Null without topics.
    QWidget *topicsSection() const { return m_topicsSection; }
    TopicsTwoRowRail *rail() const { return m_rail; }
    // Times the rail was made or given other topics.
    int railBuilds() const { return m_railBuilds; }
    // Times the featured area was built.
    int featuredBuilds() const { return m_featuredBuilds; }
    QWidget *featuredArea() const { return m_featured; }
    HymnOfTheDayCard *hymnOfTheDayCard() const { return m_hymnOfTheDay; }
    RecentlyPlayedGrid *picksGrid() const { return m_grid; }
    RecentlyPlayedList *picksList() const { return m_list; }
    // "Recently Played" or "Featured"; empty without picks.
    QString picksTitle() const;
    HymnCategoryRows *categoryRows() const { return m_rows; }
    HymnsDownloadsCard *downloadsCard() const { return m_downloads; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFeatured();
    QWidget *buildNarrowFeatured();
    QWidget *buildDesktopFeatured();
    HymnOfTheDayCard *makeHymnOfTheDay(std::optional<int> height);

    HymnsExploreBandActions m_actions;
    TickerProvider *m_ticker;
    HymnsExploreData m_data;
    bool m_hasData = false;
    bool m_desktop = false;
    QVBoxLayout *m_column;
    QWidget *m_topicsSection = nullptr;
    TopicsTwoRowRail *m_rail = nullptr;
    int m_railBuilds = 0;
    QWidget *m_featuredSlot;
    QWidget *m_featured = nullptr;
    int m_featuredBuilds = 0;
    HymnOfTheDayCard *m_hymnOfTheDay = nullptr;
    RecentlyPlayedGrid *m_grid = nullptr;
    RecentlyPlayedList *m_list = nullptr;
    HymnCategoryRows *m_rows;
    HymnsDownloadsCard *m_downloads;
};
