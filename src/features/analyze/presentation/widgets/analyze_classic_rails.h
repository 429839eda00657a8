#pragma once

#include "features/analyze/domain/analyze_records.h"
#include "models/featured_verse.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AnalyzeSectionHeader;
class QPainter;
class QVBoxLayout;

// A row of `side` × `side` hue squares, 4 px apart, in the hues' order.
void paintAnalyzeHueSquares(QPainter &painter, const QList<AnalyzeHue> &hues, int side);

// A small card of the hub's rails on its pressable: a kicker, a title, a hook and a row of
// hue squares at the bottom. `width` none fills its grid cell.
struct AnalyzeRailCardSpec
{
    QString kicker;
    bool greyKicker = false;
    QString title;
    int titleLines = 2;
    QString hook;
    QList<AnalyzeHue> swatches;
    bool onBackground = false; // else the surface
    double radius = 15;
};
QWidget *analyzeRailCard(const AnalyzeRailCardSpec &spec, std::function<void()> onTap, std::optional<int> width, QWidget *parent = nullptr);

// The card of a classic pair, a classic verse and a starter cluster.
QWidget *analyzeClassicCard(const AnalysisPair &pair, std::function<void()> onTap, std::optional<int> width = std::nullopt);
QWidget *analyzeVerseCard(const FeaturedVerse &verse, std::function<void()> onTap, std::optional<int> width = std::nullopt);
QWidget *analyzeClusterCard(const StarterCluster &cluster, std::function<void()> onTap, std::optional<int> width = std::nullopt);

// Cards of `height` in a sideways scrolling strip, `gap` apart, `leading` before the first
// and 56 after the last, under the edge fade at the right.
QWidget *analyzeSidewaysRail(const QList<QWidget *> &cards, int height, double gap, int leading, QWidget *parent = nullptr);

// One of the hub's three rails: the header (inset 20) with "See all <total>", 10 below it
// the cards in a sideways rail of base height × the size factor (20 before the first card,
// 56 after the last, under the edge fade) or, inside an `AnalyzeRailsAsGrid`, a card grid.
// The form is chosen when the rail is first shown and again when it moves.
class AnalyzeRail : public QWidget
{
    Q_OBJECT

public:
    struct Shape
    {
        QString title;
        double baseHeight = 0;
        int cardWidth = 0;
        double gap = 0;
    };
    using CardMaker = std::function<QWidget *(int index, std::optional<int> width)>;

    AnalyzeRail(Shape shape, int count, CardMaker makeCard, std::optional<int> seeAllTotal, std::function<void()> onSeeAll,
        QWidget *parent = nullptr);

    AnalyzeSectionHeader *header() const { return m_header; }
    // Whether the cards are laid out as a grid (once shown).
    bool isGrid() const { return m_grid; }
    // The rail's height for its cards (base height × the size factor).
    double railHeight() const;
    QList<QWidget *> cards() const { return m_cards; }

protected:
    bool event(QEvent *event) override;

private:
    void build(bool grid);

    Shape m_shape;
    int m_count;
    CardMaker m_makeCard;
    AnalyzeSectionHeader *m_header;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    QList<QWidget *> m_cards;
    std::optional<bool> m_built;
    bool m_grid = false;
};

// "Classic pairs": always with "See all <total>"; an empty list keeps the header and an
// empty rail.
AnalyzeRail *analyzeClassicRail(const QList<AnalysisPair> &pairs, int total, std::function<void(const AnalysisPair &)> onOpen,
    std::function<void()> onSeeAll, QWidget *parent = nullptr);
// "Classic verses": nothing at all for an empty list; the link only for a total of 1 or more.
AnalyzeRail *analyzeClassicVersesRail(const QList<FeaturedVerse> &verses, std::function<void(const FeaturedVerse &)> onOpen, int total,
    std::function<void()> onSeeAll, QWidget *parent = nullptr);
// "Starter clusters": as the verses.
AnalyzeRail *analyzeStarterClustersRail(const QList<StarterCluster> &clusters, std::function<void(const StarterCluster &)> onOpen,
    int total, std::function<void()> onSeeAll, QWidget *parent = nullptr);
