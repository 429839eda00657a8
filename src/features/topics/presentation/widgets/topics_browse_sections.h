#pragma once

#include "features/topics/domain/featured_topics.h"
#include "models/study_records.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/reader_row.h"
#include "utils/color.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AnimationController;
class QHBoxLayout;
class QScrollArea;
class TickerProvider;

// The topics screen's header picture: the cover (or, without one, the palette's primary
// gradient) under a dark shade, the page's menu and tour buttons in a top row arranged
// by where the shell puts its drawer toggle, and the slogan "Explore. Understand. Grow in
// Faith." in Lora over its line. `sideInset` lines its text up with the centred column.
class TopicsHero : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 344;

    // How the top row is laid out: the toggle at the trailing edge (tour | space | menu |
    // corner reserve); the desktop shell (drawer toggle, tour); narrow (menu, 8, tour).
    enum class TopRow { trailingToggle, desktop, narrow };
    static TopRow topRowFor(bool toggleTrailing, bool desktopShell);

    explicit TopicsHero(double sideInset, QWidget *parent = nullptr);

    void setSideInset(double sideInset);
    TopRow topRow() const { return m_topRow; }
    // The top row's widgets by object name, start to end (for tests).
    QStringList topRowNames() const;
    // Whether the cover picture was loaded (else the gradient shows).
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void arrange();
    void loadPicture(bool desktop);

    double m_sideInset = 0;
    QHBoxLayout *m_row = nullptr;
    std::optional<TopRow> m_built;
    TopRow m_topRow = TopRow::narrow;
    QImage m_picture;
    std::optional<bool> m_pictureForDesktop;
};

// "Browse Topics" with "View all", over the featured topics: all 25 in cells up to 220 ×
// 60 on the desktop shell, else 8 or 12 tall tiles in 4 to 8 columns by the width. The
// grid takes the height of its rows and never scrolls by itself.
class FeaturedTopicsGrid : public HeightForWidthWidget
{
    Q_OBJECT

public:
    FeaturedTopicsGrid(
        bool desktop, std::function<void(const QString &id)> onOpen, std::function<void()> onViewAll, QWidget *parent = nullptr);

    bool isDesktop() const { return m_desktop; }
    QAbstractButton *viewAllButton() const { return m_viewAll; }
    // The tiles shown, in order.
    QList<QWidget *> tiles() const { return m_tiles; }
    int columns() const { return m_columns; }

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildTiles(int width);
    // Where the tiles stand for a width: columns, cell size, and the grid's height.
    struct Geometry
    {
        int columns = 4;
        int tiles = 8;
        QSizeF cell;
        double height = 0;
    };
    Geometry geometryFor(int width) const;

    bool m_desktop;
    std::function<void(const QString &)> m_onOpen;
    QAbstractButton *m_viewAll = nullptr;
    QWidget *m_header = nullptr;
    QList<QWidget *> m_tiles;
    int m_columns = 0;
};

// "Your Topics" with "New", over the user's own topics: a grid of cards (up to 260 × 132)
// on the desktop shell, a sideways strip of 176-wide cards otherwise, or "Make it yours"
// while there are none.
class TopicsYourTopics : public HeightForWidthWidget
{
    Q_OBJECT

public:
    TopicsYourTopics(bool desktop, QList<Topic> topics, std::function<void(const Topic &)> onOpen, std::function<void()> onCreate,
        QWidget *parent = nullptr);

    QAbstractButton *newButton() const { return m_new; }
    // The empty card, or null when there are topics.
    QWidget *emptyState() const { return m_empty; }
    QList<QWidget *> cards() const { return m_cards; }
    // The strip's scroll area on a narrow window, else null.
    QScrollArea *strip() const { return m_strip; }

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeGrid(int width);

    bool m_desktop;
    QAbstractButton *m_new = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_gridBox = nullptr;
    QScrollArea *m_strip = nullptr;
    QList<QWidget *> m_cards;
};

// One topic of the paged list, a painted row of the screen's PaintedRowList: a card with a
// round tinted icon (a bookmark for the user's own, a tag for a built-in one), the name and
// up to two lines of description, and a chevron, the whole card one tap, under which the
// row keeps a 10 px gap. The card lifts 3 px with a deeper shadow and a primary halo under
// the pointer and shrinks to 0.98 while pressed, as the kit's interactive cards do. A
// screen reader hears it as one button named by the topic.
class TopicListRow final : public ReaderRow
{
public:
    static constexpr double kGap = 10;

    // `height`: the row's whole height (a grid's tile); none: what the texts need.
    TopicListRow(const Topic &topic, std::function<void()> onTap, TickerProvider *ticker = nullptr, std::optional<double> height = {});
    ~TopicListRow() override;

    const QString &topicId() const { return m_id; }
    // The name, and the description when there is one.
    QStringList texts() const;
    // The description's lines as drawn at the last width.
    QStringList descriptionLines() const { return m_lines; }
    bool hovered() const { return m_hovered; }
    bool pressed() const { return m_pressed; }
    double lift() const;
    double scale() const;

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    bool hasActionAt(QPointF) const override { return bool(m_onTap); }
    void tap(QPointF) override;
    void setHover(std::optional<QPointF> point) override;
    void setPressed(bool pressed) override;
    QList<RowAccessibleNode> accessibleNodes() const override;

private:
    void setState(bool hovered, bool pressed);
    void makeControllers();

    QString m_id;
    QString m_name;
    QString m_description;
    Color m_colour;
    bool m_custom;
    std::function<void()> m_onTap;
    TickerProvider &m_ticker;
    std::optional<double> m_fixedHeight;
    double m_width = -1;
    double m_cardHeight = 0;
    QString m_nameShown;
    QStringList m_lines;
    bool m_hovered = false;
    bool m_pressed = false;
    // Made at the first hover or press: most rows are never touched.
    std::unique_ptr<AnimationController> m_move;
    std::unique_ptr<AnimationController> m_scale;
    std::vector<BoxShadowSpec> m_fromShadows;
    double m_fromLift = 0;
};
