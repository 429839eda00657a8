#pragma once

#include "features/paths/domain/trivia_hub_rules.h"
#include "features/paths/domain/trivia_index.h"
#include "features/paths/presentation/widgets/trivia_book_band.h"
#include "features/paths/presentation/widgets/trivia_journey_strip.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QList>
#include <QPixmap>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>

class LazyRowList;
class PlateIndex;
class TickerProvider;
class TriviaHubTools;
class TriviaLevelBand;

// The card that takes the hero's place once every chapter has been played: the walk's
// title, "N of T chapters finished" and a bar, in the first book colour. It takes no tap.
class TriviaContinueCard : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr Color kColour = Color::argb(0xFF1A4FB0);

    TriviaContinueCard(QString title, int completed, int chapterCount, QWidget *parent = nullptr);

    struct Text
    {
        QString kicker;
        QString title;
        QString line;
    };
    Text text() const;
    double barFraction() const;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double textWidth(double width) const;

    QString m_title;
    int m_completed;
    int m_chapterCount;
    QPixmap m_glass;
};

// The hub's invitation to the next chapter: the book's journey strip (its go action opens
// the journey) over the band of the level that holds the chapter, with its "Play" bubble.
class TriviaJourneyHero : public QWidget
{
    Q_OBJECT

public:
    struct Inputs : TriviaBookInputs
    {
        // The plate index once loaded; the headings once loaded.
        const PlateIndex *plates = nullptr;
        const TriviaHeadings *headings = nullptr;
        bool fill = false;
    };

    explicit TriviaJourneyHero(Inputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    TriviaJourneyStrip *strip() const { return m_strip; }
    // The current level's band; null for a book without chapters.
    TriviaLevelBand *band() const { return m_band; }
    // With `fill`, the scroll view the band stands in (it scrolls only when too tall).
    QScrollArea *bandScroll() const { return m_scroll; }
    TriviaHeroLevel level() const { return m_level; }
    // The band's panel height for the hero's height now.
    TriviaHeroBandHeight bandHeight() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TriviaLevelBand *makeBand(double panelHeight);
    void filled();
    void openFromHero();

    Inputs m_inputs;
    TickerProvider *m_ticker;
    TriviaHeroLevel m_level;
    TriviaJourneyStrip *m_strip;
    TriviaLevelBand *m_band = nullptr;
    QScrollArea *m_scroll = nullptr;
    double m_builtPanel = -1;
};

// Every book of the canon as a book band under an Old and a New Testament heading with
// their finished and total trivia chapters. Only the bands that come into view are made.
class TriviaJourneyMap : public QWidget
{
    Q_OBJECT

public:
    using BookOpenAction = std::function<void(const CanonBook &book, std::optional<QRectF> origin)>;
    using BookPlayAction = std::function<void(const CanonBook &book, int chapter, std::optional<QRectF> origin)>;

    struct Inputs
    {
        QList<CanonBook> books;
        TriviaIndex index;
        TriviaChapterMap store;
        std::optional<QString> currentBookId;
        BookOpenAction onOpen;
        BookPlayAction onPlay;
        const PlateIndex *plates = nullptr;
    };

    // One heading of the map.
    class JourneyHeader : public QWidget
    {
    public:
        JourneyHeader(TriviaMapItem item, QWidget *parent = nullptr);
        const TriviaMapItem &item() const { return m_item; }
        QString countText() const;
        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        TriviaMapItem m_item;
    };

    explicit TriviaJourneyMap(Inputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    QList<TriviaMapItem> items() const { return m_items; }
    // Builds item `index` (a heading or a band with its gap after it).
    QWidget *buildItem(int index);
    // The band of item `index` once made (null for headings and items not built).
    TriviaBookBand *bandAt(int index) const;

    // Every item's estimated height, for a column that stacks the map whole.
    static int estimatedItemHeight();

private:
    // Draws the glass of the first band after item `index` not made yet, for `band`'s width.
    void drawNextGlass(int index, const TriviaBookBand *band);

    Inputs m_inputs;
    TickerProvider *m_ticker;
    QList<TriviaMapItem> m_items;
    QList<QPointer<QWidget>> m_built;
};

// The hub on one page: the hero, tools and journey map in one always-scrollable column,
// inside the shell's content padding. Only the map's visible bands are made.
class TriviaHubColumn : public QWidget
{
    Q_OBJECT

public:
    TriviaHubColumn(QWidget *hero, TriviaHubTools *tools, TriviaJourneyMap *map, QWidget *parent = nullptr);

    LazyRowList *list() const { return m_list; }
    QWidget *hero() const { return m_hero; }
    TriviaHubTools *tools() const { return m_tools; }
    TriviaJourneyMap *map() const { return m_map; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyPadding();

    QWidget *m_hero;
    TriviaHubTools *m_tools;
    TriviaJourneyMap *m_map;
    LazyRowList *m_list;
    QWidget *m_top;
};

// The hub on two pages: the hero fills the near page (or scrolls there when the page is
// short); the tools and map scroll on the page beyond the hinge.
class TriviaHubDuoPages : public QWidget
{
    Q_OBJECT

public:
    // Builds the hero, told whether it must fill the page.
    using HeroBuilder = std::function<QWidget *(bool fill)>;

    TriviaHubDuoPages(
        HeroBuilder heroBuilder, TriviaHubTools *tools, TriviaJourneyMap *map, QWidget *parent = nullptr, TriviaPageQuery pageQuery = {});

    QWidget *nearPage() const { return m_near; }
    LazyRowList *farPage() const { return m_far; }
    QWidget *hero() const { return m_hero; }
    // Whether the near page's hero fills it (else it scrolls there).
    bool heroFills() const { return m_heroFills.value_or(false); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPages();

    HeroBuilder m_heroBuilder;
    TriviaPageQuery m_pageQuery;
    QWidget *m_near;
    QScrollArea *m_nearScroll = nullptr;
    QWidget *m_hero = nullptr;
    std::optional<bool> m_heroFills;
    LazyRowList *m_far;
    TriviaHubTools *m_tools;
    TriviaJourneyMap *m_map;
};
