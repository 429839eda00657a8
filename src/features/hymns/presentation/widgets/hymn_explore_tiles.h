#pragma once

#include "models/hymns/hymn.h"
#include "utils/color.h"

#include <QGradient>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class HymnCardPlayButton;
class HymnTraditionChip;
class InteractiveCard;
class TickerProvider;

// The picture tiles and small chips of the hymns home's explore band.

// What the band knows of each hymn it shows, as functions of the hymn.
struct HymnExploreFns
{
    // The first tradition's colour, the primary colour without one.
    std::function<Color(const Hymn &)> accent;
    std::function<std::optional<QString>(const Hymn &)> pictureUrl;
    std::function<QStringList(const Hymn &)> traditions;
    std::function<QStringList(const Hymn &)> topicIds;
    // Plays the hymn, or pauses it when it is the one playing.
    std::function<void(const Hymn &)> play;
};

// A diagonal gradient of the colour from 55 % (top left) to 22 % (bottom right), and over
// it the picture cut to cover the box once it has loaded; the gradient alone without a
// picture, while it loads and when it fails. Pictures are read only from built-in assets,
// downloaded content or http(s) addresses.
class HymnTileBackground : public QWidget
{
    Q_OBJECT

public:
    HymnTileBackground(Color color, std::optional<QString> pictureUrl, QWidget *parent = nullptr);

    Color color() const { return m_color; }
    // Whether the last paint showed the picture over the gradient.
    bool showsPicture() const { return m_showedPicture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
    std::optional<QString> m_pictureUrl;
    bool m_showedPicture = false;
};

// A tile's face: the background of `color` and picture with the scrim of `radius` and
// `stops` over it, both filling a grid that the tile's content joins; `background` is set
// to the background made.
QWidget *hymnTileFace(
    Color color, std::optional<QString> pictureUrl, double radius, const QGradientStops &stops, HymnTileBackground *&background);

// The first three distinct built-in topics of the ids as chips on a 22 px row, 4 apart,
// clipped at the right; no size at all when none is known.
class TileTopicStrip : public QWidget
{
    Q_OBJECT

public:
    explicit TileTopicStrip(const QStringList &topicIds, QWidget *parent = nullptr);

    QStringList topicIds() const { return m_ids; }
    bool isEmptyStrip() const { return m_ids.isEmpty(); }

private:
    QStringList m_ids;
};

// The chip of a hymn's first tradition; null (nothing shown) without a tradition.
HymnTraditionChip *hymnTraditionPill(const QStringList &traditions, QWidget *parent = nullptr);

// One picture tile of the mosaic: large (title 15 on two lines, the author, the topic
// strip, play 48) or small (title 12 on one line, play 34), on the tile background under a
// darkening scrim, radius 14; a tap plays the hymn.
class RecentHymnTile : public QWidget
{
    Q_OBJECT

public:
    RecentHymnTile(const Hymn &hymn, Color accent, std::optional<QString> pictureUrl, QStringList traditions, QStringList topicIds,
        bool large, std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const Hymn &hymn() const { return m_hymn; }
    bool isLarge() const { return m_large; }
    HymnTileBackground *background() const { return m_background; }
    HymnTraditionChip *traditionPill() const { return m_pill; }
    HymnCardPlayButton *playButton() const { return m_play; }
    // Null on a small tile or for an empty author.
    QWidget *authorLine() const { return m_author; }
    TileTopicStrip *topicStrip() const { return m_topics; }
    InteractiveCard *pressable() const { return m_pressable; }

private:
    Hymn m_hymn;
    bool m_large;
    HymnTileBackground *m_background = nullptr;
    HymnTraditionChip *m_pill = nullptr;
    HymnCardPlayButton *m_play = nullptr;
    QWidget *m_author = nullptr;
    TileTopicStrip *m_topics = nullptr;
    InteractiveCard *m_pressable = nullptr;
};

// The narrow windows' mosaic, 168 high: the first hymn large over three parts of the
// width; the second and third small in a column of two parts, 12 apart (one alone takes
// the column's height).
class RecentlyPlayedGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 168;

    RecentlyPlayedGrid(QList<Hymn> hymns, HymnExploreFns fns, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QList<RecentHymnTile *> tiles() const { return m_tiles; }
    // Null with a single hymn.
    QWidget *smallColumn() const { return m_column; }

private:
    QList<RecentHymnTile *> m_tiles;
    QWidget *m_column = nullptr;
};

// A compact row of the desktop picks column, 58 high: thumbnail 40, title and author, play 34.
class RecentListTile : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 58;

    RecentListTile(const Hymn &hymn, Color accent, QStringList traditions, std::function<void()> onTap, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    const Hymn &hymn() const { return m_hymn; }
    QWidget *authorLine() const { return m_author; }
    HymnCardPlayButton *playButton() const { return m_play; }
    InteractiveCard *pressable() const { return m_pressable; }

private:
    Hymn m_hymn;
    QWidget *m_author = nullptr;
    HymnCardPlayButton *m_play = nullptr;
    InteractiveCard *m_pressable = nullptr;
};

// The desktop picks: up to four rows, 8 apart, from the top.
class RecentlyPlayedList : public QWidget
{
    Q_OBJECT

public:
    RecentlyPlayedList(QList<Hymn> hymns, HymnExploreFns fns, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QList<RecentListTile *> rows() const { return m_rows; }

private:
    QList<RecentListTile *> m_rows;
};
