/*
 * Builds the pieces of a topics page: a hero band, a grid of featured tiles, the user's own topics
 * and a painted list row. The two grids derive their columns from the width, and the height each
 * one reports has to match where its children are placed. The hero rebuilds its top row only when
 * the shell's shape changes. TopicListRow draws with a painter it is handed: layout() must run
 * before paint(), while setHover(), setPressed() and tap() bring it the pointer.
 */
#include "features/topics/presentation/widgets/topics_browse_sections.h"

#include "features/topics/domain/topic_colour.h"
#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/drawer_edge.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_tour_hero_button.h"
#include "shared/widgets/feature_views/share_card_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/transform_effect.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSectionSide = 20;
constexpr int kHeaderGap = 12;
constexpr double kTileRadius = 14;
constexpr int kYourCardHeight = 132;
constexpr int kYourCardMaxWidth = 260;
constexpr int kYourStripCardWidth = 176;
constexpr int kYourGap = 10;

// Mouse events pass through these labels, so a click on the words reaches the card or page
// beneath.
QLabel *sectionLabel(const QString &text, QFont font, Color color, QWidget *parent, bool wrap = false)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(wrap);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    label->setPalette(palette);
    return label;
}

// An icon drawn from the icon font at its size, deaf to the pointer.
class IconGlyph : public QWidget
{
public:
    IconGlyph(QString name, Color color, double size, QWidget *parent, double box = 0, std::optional<Color> ground = std::nullopt,
        double radius = 0)
        : QWidget(parent)
        , m_name(std::move(name))
        , m_color(color)
        , m_size(size)
        , m_ground(ground)
        , m_radius(radius)
    {
        const int side = int(std::ceil(box > 0 ? box : size));
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_ground) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(*m_ground));
            painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        }
        MaterialIcons::paint(painter, QRectF(rect()), m_name, toQColor(m_color), m_size);
    }

private:
    QString m_name;
    Color m_color;
    double m_size;
    std::optional<Color> m_ground;
    double m_radius;
};

// A text link with an icon before or after it (the sections' "View all" and "New").
class SectionLink : public QAbstractButton
{
public:
    SectionLink(const QString &label, QString icon, bool iconFirst, Color color, std::function<void()> onTap, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(std::move(icon))
        , m_iconFirst(iconFirst)
        , m_color(color)
    {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        markAsSemanticButton(this, label);
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
            if (onTap) {
                onTap();
            }
        });
    }

    QSize sizeHint() const override
    {
        // Room for the text, the 18 px icon, 4 px between them and 4 px at each end: a 60.2 px
        // text asks for 90.2, rounded up to 91.
        return QSize(int(std::ceil(QFontMetricsF(fontPx(14, QFont::DemiBold)).horizontalAdvance(text()) + 4 + 18 + 8)), 32);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = toQColor(isDown() ? m_color.withOpacity(0.7) : m_color);
        painter.setFont(fontPx(14, QFont::DemiBold));
        painter.setPen(color);
        const double textWidth = QFontMetricsF(painter.font()).horizontalAdvance(text());
        // In that 91 px link an icon placed first spans 4 to 22 and the text starts at 26. An icon
        // placed last starts at 69 and the text at 69 - 4 - 60.2 = 4.8. These insets are the ones
        // summed in sizeHint(), so change them together.
        const double iconX = m_iconFirst ? 4 : width() - 4 - 18;
        const double textX = m_iconFirst ? iconX + 18 + 4 : iconX - 4 - textWidth;
        MaterialIcons::paint(painter, QRectF(iconX, (height() - 18) / 2.0, 18, 18), m_icon, color, 18);
        painter.drawText(QRectF(textX, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    QString m_icon;
    bool m_iconFirst;
    Color m_color;
};

// The section's heading row: a 19 px bold title and a link at the end.
QWidget *sectionHeader(const QString &title, QAbstractButton *link, QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *row = new QHBoxLayout(header);
    // The link keeps about 4 px free at its own end, so the margin is 4 px smaller and the link's
    // content still stops in line with the cards below.
    row->setContentsMargins(kSectionSide, 0, kSectionSide - 4, 0);
    row->addWidget(sectionLabel(title, fontPx(19, QFont::Bold), AppColors::text(), header), 1);
    link->setParent(header);
    row->addWidget(link, 0, Qt::AlignVCenter);
    return header;
}

// A stained-glass card: the surface under the palette's card gradient and texture, a
// 1 px border (the given colour, else the border slot).
CardDecoration topicCardDecoration(double radius, std::optional<Color> border = std::nullopt)
{
    return stainedGlassPanelDecoration(AppColors::surface(), radius, border);
}

// On the desktop a tile is a row with the icon on a tinted 36 px square, otherwise a centred
// column. Icon and name ignore the mouse so that the InteractiveCard around them gets the press.
// The tile sets no size of its own; rebuildTiles() gives it its geometry.
QWidget *featuredTile(const FeaturedTopicEntry &entry, bool desktop, const std::function<void(const QString &)> &onOpen, QWidget *parent)
{
    auto *box = new DecoratedBox(topicCardDecoration(kTileRadius));
    if (desktop) {
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 0, 10, 0);
        row->setSpacing(10);
        row->addWidget(new IconGlyph(entry.icon, entry.colour, 20, box, 36, entry.colour.withOpacity(0.16), 10), 0, Qt::AlignVCenter);
        auto *name = new ElidedTextLabel(entry.name, fontPx(13, QFont::DemiBold), toQColor(AppColors::text()), 2, 1.2, box);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(name, 1, Qt::AlignVCenter);
    } else {
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(6, 10, 6, 10);
        column->setSpacing(8);
        column->addStretch(1);
        column->addWidget(new IconGlyph(entry.icon, entry.colour, 26, box), 0, Qt::AlignHCenter);
        auto *name = new ElidedTextLabel(entry.name, fontPx(11.5, QFont::DemiBold), toQColor(AppColors::text()), 2, 1.2, box);
        name->setCentred(true);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(name);
        column->addStretch(1);
    }
    auto *card = new InteractiveCard(
        box,
        [onOpen, id = entry.id] {
            if (onOpen) {
                onOpen(id);
            }
        },
        kTileRadius, parent);
    card->setObjectName(QStringLiteral("FeaturedTopicTile"));
    markAsSemanticButton(card, entry.name);
    return card;
}

} // namespace

// ---- Hero ---------------------------------------------------------------------------

TopicsHero::TopRow TopicsHero::topRowFor(bool toggleTrailing, bool desktopShell)
{
    // A trailing toggle wins over the desktop shell: with both true the result is trailingToggle.
    if (toggleTrailing) {
        return TopRow::trailingToggle;
    }
    return desktopShell ? TopRow::desktop : TopRow::narrow;
}

TopicsHero::TopicsHero(double sideInset, QWidget *parent)
    : QWidget(parent)
    , m_sideInset(sideInset)
{
    setObjectName(QStringLiteral("TopicsHero"));
    // The slogan's Lora ships with the app's assets; registered once per process.
    ViewFactory<ShareCardFontsView>::make();
    setFixedHeight(kHeight);
    // Promises Qt that paintEvent() fills every pixel, so the background isn't erased first. A
    // paintEvent() that left part of the box uncovered would show stale content there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    column->addLayout(m_row);
    column->addStretch(1);

    QFont slogan = applyReadingFont(QStringLiteral("Lora"), fontPx(32), 600);
    QLabel *lines = sectionLabel(QStringLiteral("Explore.<br>Understand.<br>Grow in Faith."), slogan, Color::rgb(0xFFFFFF), this);
    lines->setObjectName(QStringLiteral("TopicsHeroSlogan"));
    lines->setTextFormat(Qt::RichText);
    // Line height 1.1 of the 32 px type.
    lines->setText(QStringLiteral("<div style=\"line-height:110%;\">Explore.<br>Understand.<br>Grow in Faith.</div>"));
    column->addWidget(lines);
    column->addSpacing(10);
    column->addWidget(sectionLabel(QStringLiteral("Search topics in Christianity and discover timeless truth."), fontPx(14),
        Color::rgb(0xFFFFFF).withOpacity(0.9), this, true));
    setSideInset(sideInset);
    arrange();
}

void TopicsHero::setSideInset(double sideInset)
{
    m_sideInset = sideInset;
    const int side = int(std::round(sideInset + 16));
    // The safe area of this platform is the window itself; the bottom keeps room for the
    // search bar laid across the hero's lower edge.
    layout()->setContentsMargins(side, 12, side, 56);
}

// arrange() asks the shell helpers about this widget, and their answer can differ once it has a
// new parent or is shown.
bool TopicsHero::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        arrange();
    }
    return QWidget::event(event);
}

void TopicsHero::resizeEvent(QResizeEvent *)
{
    arrange();
}

// Lists the top row in layout order, with "space" standing for the stretch. Fixed gaps are named
// widgets, so a narrow row gives HeroMenuButton, Gap, the tour button's name and space.
QStringList TopicsHero::topRowNames() const
{
    QStringList names;
    for (int i = 0; i < m_row->count(); ++i) {
        if (QWidget *widget = m_row->itemAt(i)->widget()) {
            names.append(widget->objectName());
        } else if (m_row->itemAt(i)->spacerItem()) {
            names.append(QStringLiteral("space"));
        }
    }
    return names;
}

// Brings the picture and the top row in line with the shell. It runs on every resize, so each half
// works only on a change: the picture when the desktop flag flips, the buttons when the kind of
// row differs from the one built last.
void TopicsHero::arrange()
{
    const bool desktop = useDesktopShell(this);
    m_topRow = topRowFor(shellDrawerToggleTrailing(this), desktop);
    if (m_pictureForDesktop != desktop) {
        loadPicture(desktop);
    }
    if (m_built == m_topRow) {
        return;
    }
    m_built = m_topRow;
    // takeAt() hands over the layout item, and deleting that item doesn't delete its widget, so
    // both are freed here. The widget goes through deleteLater() because one of these buttons may
    // still be handling an event when the row is rebuilt.
    while (QLayoutItem *item = m_row->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    auto *tour = new FeatureTourHeroButton(FeatureTour::topics, this);
    switch (m_topRow) {
    case TopRow::trailingToggle: {
        m_row->addWidget(tour);
        m_row->addStretch(1);
        auto *menu = new HeroMenuButton(this);
        menu->setObjectName(QStringLiteral("HeroMenuButton"));
        m_row->addWidget(menu);
        auto *reserve = new QWidget(this);
        reserve->setObjectName(QStringLiteral("CornerReserve"));
        reserve->setFixedSize(int(std::ceil(shellHeaderCornerReserve(this))), 1);
        m_row->addWidget(reserve);
        break;
    }
    case TopRow::desktop: {
        auto *toggle = new DrawerToggleButton(false, this);
        toggle->setObjectName(QStringLiteral("DrawerToggleButton"));
        m_row->addWidget(toggle);
        m_row->addWidget(tour);
        m_row->addStretch(1);
        break;
    }
    case TopRow::narrow: {
        auto *menu = new HeroMenuButton(this);
        menu->setObjectName(QStringLiteral("HeroMenuButton"));
        m_row->addWidget(menu);
        auto *gap = new QWidget(this);
        gap->setObjectName(QStringLiteral("Gap"));
        gap->setFixedSize(8, 1);
        m_row->addWidget(gap);
        m_row->addWidget(tour);
        m_row->addStretch(1);
        break;
    }
    }
}

void TopicsHero::loadPicture(bool desktop)
{
    // Noted before reading, so a picture that can't be read isn't tried again on every resize.
    // Clearing m_picture below keeps the other layout's picture from staying in place when this
    // read fails.
    m_pictureForDesktop = desktop;
    const QString path = desktop ? QStringLiteral("assets/topics/topics_hero.png") : QStringLiteral("assets/topics/topics_hero_mobile.jpg");
    m_picture = {};
    // No picture is shipped yet: the gradient stands in, and nothing is reported.
    if (const std::optional<QByteArray> bytes = AssetSource::instance().read(path)) {
        m_picture = QImage::fromData(*bytes);
    }
    update();
}

void TopicsHero::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    if (!m_picture.isNull()) {
        // Covering: scaled to fill, centred, the overflow cut.
        const QSizeF scaled = QSizeF(m_picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        // A 1600 x 800 picture in a 1000 x 300 box is scaled to 1000 x 500 and starts 100 px above
        // the top, so equal strips are lost above and below.
        painter.drawImage(QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), m_picture);
    } else {
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, toQColor(AppColors::primaryDark()));
        gradient.setColorAt(1, toQColor(AppColors::primary()));
        painter.fillRect(box, gradient);
    }
    // The shade goes over picture and gradient alike, from 40% at the top to 80% at the bottom,
    // where the white slogan needs the contrast.
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0, toQColor(Color::rgb(0x101826).withOpacity(0.4)));
    shade.setColorAt(1, toQColor(Color::rgb(0x0B1118).withOpacity(0.8)));
    painter.fillRect(box, shade);
}

// ---- Featured grid ------------------------------------------------------------------

FeaturedTopicsGrid::FeaturedTopicsGrid(
    bool desktop, std::function<void(const QString &)> onOpen, std::function<void()> onViewAll, QWidget *parent)
    : HeightForWidthWidget(420, parent)
    , m_desktop(desktop)
    , m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("FeaturedTopicsGrid"));
    // Without the height-for-width flag in the policy, a layout would not ask heightForWidth() and
    // the grid would not get the height its rows need.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_viewAll = new SectionLink(
        QStringLiteral("View all"), QStringLiteral("chevron_right"), false, AppColors::primary(), std::move(onViewAll), this);
    m_header = sectionHeader(QStringLiteral("Browse Topics"), m_viewAll, this);
    rebuildTiles(width() > 0 ? width() : 420);
}

// Works out columns, tile count, cell size and total height without touching a widget, so
// heightForWidth() and rebuildTiles() rest on the same numbers. A width below 40 px, the two side
// margins, counts as zero inner width.
FeaturedTopicsGrid::Geometry FeaturedTopicsGrid::geometryFor(int width) const
{
    Geometry geometry;
    const double inner = std::max(0.0, double(width) - 2 * kSectionSide);
    const double gap = FeaturedTopicsLayout::kGap;
    if (m_desktop) {
        geometry.tiles = int(featuredTopics().size());
        // The fewest columns whose cells stay within the maximum width. The gap added above and
        // below the division line accounts for n columns having only n - 1 gaps.
        geometry.columns = std::max(1, int(std::ceil((inner + gap) / (FeaturedTopicsLayout::kDesktopMaxCellWidth + gap))));
        geometry.cell = QSizeF((inner - gap * (geometry.columns - 1)) / geometry.columns, FeaturedTopicsLayout::kDesktopCellHeight);
    } else {
        geometry.columns = FeaturedTopicsLayout::narrowColumns(width);
        // On a narrow layout the tile count follows the columns instead of the whole list. It must
        // not exceed the size of featuredTopics(), which rebuildTiles() indexes up to this count.
        geometry.tiles = FeaturedTopicsLayout::narrowTileCount(geometry.columns);
        const double cellWidth = (inner - gap * (geometry.columns - 1)) / geometry.columns;
        geometry.cell = QSizeF(cellWidth, cellWidth / FeaturedTopicsLayout::kNarrowTileRatio);
    }
    // Rounds up in whole numbers: 10 tiles in 4 columns give (10 + 3) / 4 = 3 rows, with 2 gaps
    // between them. The column count must be at least 1.
    const int rows = (geometry.tiles + geometry.columns - 1) / geometry.columns;
    geometry.height = rows * geometry.cell.height() + std::max(0, rows - 1) * gap;
    return geometry;
}

int FeaturedTopicsGrid::heightForWidth(int width) const
{
    return m_header->sizeHint().height() + kHeaderGap + int(std::ceil(geometryFor(width).height));
}

void FeaturedTopicsGrid::rebuildTiles(int width)
{
    const Geometry geometry = geometryFor(width);
    // Tile i shows entry i, so while the count is unchanged the tiles are kept and only moved.
    if (m_tiles.size() != geometry.tiles) {
        qDeleteAll(m_tiles);
        m_tiles.clear();
        for (int i = 0; i < geometry.tiles; ++i) {
            QWidget *tile = featuredTile(featuredTopics()[i], m_desktop, m_onOpen, this);
            // A child added to a parent that is already visible stays hidden until shown, as when
            // a resize changes the count.
            tile->show();
            m_tiles.append(tile);
        }
    }
    m_columns = geometry.columns;
    const int headerHeight = m_header->sizeHint().height();
    m_header->setGeometry(0, 0, width, headerHeight);
    const double top = headerHeight + kHeaderGap;
    const double gap = FeaturedTopicsLayout::kGap;
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int column = i % geometry.columns;
        const int row = i / geometry.columns;
        // Each cell is computed from its index in fractions and rounded only at the end, so
        // rounding errors don't add up along a row.
        const QRectF cell(kSectionSide + column * (geometry.cell.width() + gap), top + row * (geometry.cell.height() + gap),
            geometry.cell.width(), geometry.cell.height());
        m_tiles[i]->setGeometry(cell.toRect());
    }
}

void FeaturedTopicsGrid::resizeEvent(QResizeEvent *event)
{
    rebuildTiles(width());
    HeightForWidthWidget::resizeEvent(event);
}

// ---- Your topics --------------------------------------------------------------------

namespace {

// The card's handler holds its own copy of the topic, so the list it came from may go away. The
// height comes from outside: the strip's constructor code and placeGrid() both give the card 132
// px.
QWidget *yourTopicCard(const Topic &topic, const std::function<void(const Topic &)> &onOpen, QWidget *parent)
{
    const Color colour = topicColour(topic.color, AppColors::primary());
    auto *box = new DecoratedBox(topicCardDecoration(14, colour.withOpacity(0.55)));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 14, 14, 12);
    column->setSpacing(0);
    column->addWidget(new IconGlyph(QStringLiteral("bookmark"), colour, 20, box));
    column->addSpacing(8);
    QLabel *name = sectionLabel(topic.name, fontPx(14, QFont::Bold), AppColors::text(), box);
    name->setObjectName(QStringLiteral("YourTopicName"));
    column->addWidget(name);
    const QString description = topic.description.value_or(QString()).trimmed();
    // A missing description and one of only spaces both arrive here empty, and then neither the
    // gap nor the label is added.
    if (!description.isEmpty()) {
        column->addSpacing(4);
        auto *text = new ElidedTextLabel(description, fontPx(11.5), toQColor(AppColors::textMuted()), 3, 1.25, box);
        text->setObjectName(QStringLiteral("YourTopicDescription"));
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(text);
    }
    column->addStretch(1);
    auto *card = new InteractiveCard(
        box,
        [onOpen, topic] {
            if (onOpen) {
                onOpen(topic);
            }
        },
        14, parent);
    card->setObjectName(QStringLiteral("YourTopicCard"));
    markAsSemanticButton(card, topic.name);
    return card;
}

QWidget *yourTopicsEmpty(const std::function<void()> &onCreate, QWidget *parent)
{
    auto *box = new DecoratedBox(topicCardDecoration(14));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 14, 14, 14);
    row->setSpacing(12);
    row->addWidget(new IconGlyph(QStringLiteral("add_circle"), AppColors::primary(), 28, box), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sectionLabel(QStringLiteral("Make it yours"), fontPx(15, QFont::Bold), AppColors::text(), box));
    texts->addWidget(
        sectionLabel(QStringLiteral("Create your own topics to organize your study."), fontPx(13), AppColors::textMuted(), box, true));
    row->addLayout(texts, 1);
    row->addWidget(new IconGlyph(QStringLiteral("chevron_right"), AppColors::textMuted(), 20, box), 0, Qt::AlignVCenter);
    auto *card = new InteractiveCard(box, onCreate, 14, parent);
    card->setObjectName(QStringLiteral("YourTopicsEmpty"));
    markAsSemanticButton(card, QStringLiteral("Make it yours"));
    return card;
}

} // namespace

// Makes one body under the header: the empty card, the desktop grid or the scrolling strip.
// heightForWidth() and resizeEvent() tell them apart by which pointer is set, testing m_empty,
// then m_strip, and taking the grid otherwise. An empty list gives the empty card on both layouts.
TopicsYourTopics::TopicsYourTopics(
    bool desktop, QList<Topic> topics, std::function<void(const Topic &)> onOpen, std::function<void()> onCreate, QWidget *parent)
    : HeightForWidthWidget(420, parent)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("TopicsYourTopics"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_new = new SectionLink(QStringLiteral("New"), QStringLiteral("add"), true, AppColors::primary(), onCreate, this);
    m_header = sectionHeader(QStringLiteral("Your Topics"), m_new, this);
    if (topics.isEmpty()) {
        m_empty = yourTopicsEmpty(onCreate, this);
        return;
    }
    if (desktop) {
        m_gridBox = new QWidget(this);
        for (const Topic &topic : topics) {
            m_cards.append(yourTopicCard(topic, onOpen, m_gridBox));
        }
        return;
    }
    m_strip = new QScrollArea(this);
    m_strip->setObjectName(QStringLiteral("YourTopicsStrip"));
    m_strip->setFrameShape(QFrame::NoFrame);
    // The row keeps its own width instead of being fitted to the viewport, and the part that
    // doesn't fit is what scrolls.
    m_strip->setWidgetResizable(false);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->viewport()->setAutoFillBackground(false);
    m_strip->setAutoFillBackground(false);
    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    for (int i = 0; i < topics.size(); ++i) {
        QWidget *card = yourTopicCard(topics[i], onOpen, row);
        card->setGeometry(kSectionSide + i * (kYourStripCardWidth + kYourGap), 0, kYourStripCardWidth, kYourCardHeight);
        m_cards.append(card);
    }
    // One gap is taken off since none follows the last card, and the side margin is repeated at
    // the end: three cards give 20 + 3 * 186 - 10 + 20 = 588 px. The list can't be empty here, as
    // that case has already returned.
    row->setFixedSize(kSectionSide + int(topics.size()) * (kYourStripCardWidth + kYourGap) - kYourGap + kSectionSide, kYourCardHeight);
    m_strip->setWidget(row);
}

int TopicsYourTopics::heightForWidth(int width) const
{
    const int header = m_header->sizeHint().height() + kHeaderGap;
    if (m_empty) {
        return header + m_empty->sizeHint().height();
    }
    if (m_strip) {
        return header + kYourCardHeight;
    }
    const double inner = std::max(0.0, double(width) - 2 * kSectionSide);
    // The fewest columns that keep cards at 260 px or less. At a width of 1000 the inner width is
    // 960, and 970 / 270 = 3.6 rounds up to 4 columns. Five cards then take 2 rows, 2 * 132 + 10 =
    // 274 px below the header. placeGrid() repeats this formula, so change both together or the
    // reported height won't fit the cards.
    const int columns = std::max(1, int(std::ceil((inner + kYourGap) / (kYourCardMaxWidth + kYourGap))));
    const int rows = (int(m_cards.size()) + columns - 1) / columns;
    return header + rows * kYourCardHeight + std::max(0, rows - 1) * kYourGap;
}

void TopicsYourTopics::resizeEvent(QResizeEvent *event)
{
    const int headerHeight = m_header->sizeHint().height();
    m_header->setGeometry(0, 0, width(), headerHeight);
    const int top = headerHeight + kHeaderGap;
    if (m_empty) {
        m_empty->setGeometry(kSectionSide, top, width() - 2 * kSectionSide, m_empty->sizeHint().height());
    } else if (m_strip) {
        // Spans the full width because the side margins are inside the scrolled row, so cards can
        // slide up to the widget's edge.
        m_strip->setGeometry(0, top, width(), kYourCardHeight);
    } else {
        placeGrid(width());
        m_gridBox->setGeometry(0, top, width(), height() - top);
    }
    HeightForWidthWidget::resizeEvent(event);
}

// Positions are relative to m_gridBox, which sits below the header, so the first row is at 0. At a
// width of 1000 the 4 columns are (960 - 30) / 4 = 232.5 px wide, the second card starts at 262.5,
// and the fifth wraps to the second row at 142.
void TopicsYourTopics::placeGrid(int width)
{
    const double inner = std::max(0.0, double(width) - 2 * kSectionSide);
    const int columns = std::max(1, int(std::ceil((inner + kYourGap) / (kYourCardMaxWidth + kYourGap))));
    const double cellWidth = (inner - kYourGap * (columns - 1)) / columns;
    for (int i = 0; i < m_cards.size(); ++i) {
        const int column = i % columns;
        const int row = i / columns;
        m_cards[i]->setGeometry(
            QRectF(kSectionSide + column * (cellWidth + kYourGap), row * (kYourCardHeight + kYourGap), cellWidth, kYourCardHeight)
                .toRect());
    }
}

// ---- List row -----------------------------------------------------------------------

namespace {

constexpr double kListCardRadius = 14;
constexpr double kListIcon = 44;
constexpr double kListChevron = 20;
constexpr QMarginsF kListCardPadding(14, 12, 12, 12);

QFont topicListNameFont()
{
    return fontPx(16, QFont::Bold);
}

QFont topicListDescriptionFont()
{
    return fontPx(13);
}

// Line spacing of 1.3 times the 13 px type, 16.9 px, unless the font's own lines are taller, so
// lines don't overlap. layout() and paint() both use it, which keeps the measured and the drawn
// height equal.
double topicListDescriptionPitch()
{
    return std::max(QFontMetricsF(topicListDescriptionFont()).height(), 13 * 1.3);
}

} // namespace

// A null ticker falls back to the system one. The row starts with the resting shadows and no
// animation controllers; setState() creates those on the first hover or press, so an untouched row
// holds none.
TopicListRow::TopicListRow(const Topic &topic, std::function<void()> onTap, TickerProvider *ticker, std::optional<double> height)
    : m_id(topic.id)
    , m_name(topic.name)
    , m_description(topic.description.value_or(QString()))
    , m_colour(topicColour(topic.color, AppColors::primary()))
    , m_custom(topic.isCustom)
    , m_onTap(std::move(onTap))
    , m_ticker(ticker ? *ticker : TickerProvider::system())
    , m_fixedHeight(height)
    , m_fromShadows(InteractiveCard::shadowsFor(false, false))
{ }

TopicListRow::~TopicListRow() = default;

QStringList TopicListRow::texts() const
{
    return m_description.isEmpty() ? QStringList{m_name} : QStringList{m_name, m_description};
}

// Returns the row's height at a width, including the gap below the card, and caches it by width.
// The shortened name, the wrapped lines and the card height stored here are what paint() reads, so
// layout() must run first and at the width that is painted.
double TopicListRow::layout(double width)
{
    if (width == m_width) {
        return m_fixedHeight.value_or(m_cardHeight + kGap);
    }
    m_width = width;
    // At 400 px this is 400 - 14 - 44 - 14 - 8 - 20 - 12 = 288 px. paint() reaches the same span
    // from its own left and right edges, 72 and 360.
    const double textWidth = std::max(0.0, width - kListCardPadding.left() - kListIcon - 14 - 8 - kListChevron - kListCardPadding.right());
    m_nameShown = QFontMetricsF(topicListNameFont()).elidedText(m_name, Qt::ElideRight, textWidth);
    m_lines = m_description.isEmpty() ? QStringList()
                                      : ElidedTextLabel::wrap(m_description, topicListDescriptionFont(), int(textWidth), 2).lines;
    double texts = QFontMetricsF(topicListNameFont()).height();
    if (!m_lines.isEmpty()) {
        texts += 3 + m_lines.size() * topicListDescriptionPitch();
    }
    // A fixed height includes the gap, so the card gets the rest. Otherwise the taller of icon and
    // texts decides. With a 20 px name line and two 16.9 px description lines the texts take 20 +
    // 3 + 33.8 = 56.8, and 24 of padding makes 80.8, rounded up to 81. That name alone is lower
    // than the icon and gives 12 + 44 + 12 = 68.
    m_cardHeight = m_fixedHeight ? *m_fixedHeight - kGap
                                 : std::ceil(kListCardPadding.top() + std::max(kListIcon, texts) + kListCardPadding.bottom());
    return m_fixedHeight.value_or(m_cardHeight + kGap);
}

// How far the card is raised at this moment, from m_fromLift toward 3 px when hovered and not
// pressed, else toward 0. When the eased progress from rest reaches one half, it is 1.5. Without a
// controller the target applies at once.
double TopicListRow::lift() const
{
    const double target = m_hovered && !m_pressed ? 3.0 : 0.0;
    const double t = m_move ? Curves::easeOut().transform(m_move->value()) : 1.0;
    return m_fromLift + (target - m_fromLift) * t;
}

double TopicListRow::scale() const
{
    return m_scale ? m_scale->value() : 1.0;
}

// Both controllers start at 1.0: for m_move that is a finished move, for m_scale an unscaled card,
// as its value is the scale itself. Creating them therefore changes nothing on the screen.
void TopicListRow::makeControllers()
{
    if (m_move) {
        return;
    }
    m_move = std::make_unique<AnimationController>(m_ticker, std::chrono::milliseconds(160), AnimationController::Options{.value = 1.0});
    m_scale = std::make_unique<AnimationController>(
        m_ticker, std::chrono::milliseconds(0), AnimationController::Options{.lowerBound = 0.0, .upperBound = 4.0, .value = 1.0});
    QObject::connect(m_move.get(), &AnimationController::valueChanged, m_move.get(), [this] { requestRepaint(); });
    QObject::connect(m_scale.get(), &AnimationController::valueChanged, m_scale.get(), [this] { requestRepaint(); });
}

// An unchanged state returns early and doesn't restart a running move. Shadows and lift must be
// taken before the flags change and before m_move goes back to 0, since both are computed from
// them. If the pointer leaves at a lift of 2, the card sinks from 2 to 0 without a jump.
void TopicListRow::setState(bool hovered, bool pressed)
{
    if (hovered == m_hovered && pressed == m_pressed) {
        return;
    }
    makeControllers();
    const bool pressChanged = pressed != m_pressed;
    // The next move starts from what is drawn now.
    m_fromShadows
        = lerpShadows(m_fromShadows, InteractiveCard::shadowsFor(m_hovered, m_pressed), Curves::easeOut().transform(m_move->value()));
    m_fromLift = lift();
    m_hovered = hovered;
    m_pressed = pressed;
    m_move->setValue(0.0);
    // Runs linearly because lift() and paint() apply the ease-out themselves; a curve here would
    // ease twice.
    MotionPolicy::animate(*m_move, 1.0, std::chrono::milliseconds(160), Curves::linear());
    // The scale has its own 110 ms run, so a hover change alone doesn't restart it.
    if (pressChanged) {
        MotionPolicy::animate(*m_scale, pressed ? 0.98 : 1.0, std::chrono::milliseconds(110), Curves::easeOut());
    }
    requestRepaint();
}

// No point means the pointer has left, which also drops the press; with a point the press is kept.
void TopicListRow::setHover(std::optional<QPointF> point)
{
    setState(point.has_value(), point ? m_pressed : false);
}

void TopicListRow::setPressed(bool pressed)
{
    setState(m_hovered, pressed);
}

void TopicListRow::tap(QPointF)
{
    if (m_onTap) {
        m_onTap();
    }
}

QList<RowAccessibleNode> TopicListRow::accessibleNodes() const
{
    return {{m_name, QRectF(0, 0, m_width, m_cardHeight)}};
}

void TopicListRow::paint(QPainter &painter, const QRectF &rect)
{
    painter.save();
    // The card's shadow reaches only into the row's own gap, as the card's frame clipped it.
    painter.setClipRect(rect);
    // The card is drawn from the origin, so the painter must already be moved to the row's top
    // left corner.
    const QRectF card(0, 0, rect.width(), m_cardHeight);
    painter.translate(0, -lift());
    const double s = scale();
    if (s != 1.0) {
        // Scales about the card's centre instead of its corner: at 0.98 a 400 px card shrinks to
        // 392, 4 px from each side.
        painter.translate(card.center());
        painter.scale(s, s);
        painter.translate(-card.center());
    }
    const std::vector<BoxShadowSpec> shadows = m_move
        ? lerpShadows(m_fromShadows, InteractiveCard::shadowsFor(m_hovered, m_pressed), Curves::easeOut().transform(m_move->value()))
        : m_fromShadows;
    paintBoxShadows(painter, card, kListCardRadius, shadows);
    paintCardDecoration(painter, card, topicCardDecoration(kListCardRadius));

    const QRectF icon(kListCardPadding.left(), (m_cardHeight - kListIcon) / 2, kListIcon, kListIcon);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(m_colour.withOpacity(0.16)));
    painter.drawRoundedRect(icon, kListIcon / 2, kListIcon / 2);
    MaterialIcons::paint(painter, icon, m_custom ? QStringLiteral("bookmark") : QStringLiteral("sell"), toQColor(m_colour), 20);

    const double left = icon.right() + 14;
    const double right = rect.width() - kListCardPadding.right() - kListChevron - 8;
    const QFontMetricsF names(topicListNameFont());
    const QFontMetricsF descriptions(topicListDescriptionFont());
    const double pitch = topicListDescriptionPitch();
    // The same sum as in layout(), here to centre the text block: 56.8 px of text in an 81 px card
    // starts at 12.1.
    double texts = names.height() + (m_lines.isEmpty() ? 0 : 3 + m_lines.size() * pitch);
    double y = (m_cardHeight - texts) / 2;
    painter.setFont(topicListNameFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(left, y, std::max(0.0, right - left), names.height()), Qt::AlignLeft | Qt::AlignVCenter, m_nameShown);
    y += names.height() + 3;
    painter.setFont(topicListDescriptionFont());
    painter.setPen(toQColor(AppColors::textMuted()));
    // Splits the spare line spacing evenly above and below the glyphs. Drawing at a point sets the
    // baseline, so the font's ascent is added as well. With a 15 px font height and a 16.9 px
    // pitch the lead is 0.95.
    const double lead = (pitch - descriptions.height()) / 2;
    for (const QString &line : std::as_const(m_lines)) {
        painter.drawText(QPointF(left, y + lead + descriptions.ascent()), line);
        y += pitch;
    }
    MaterialIcons::paint(painter,
        QRectF(rect.width() - kListCardPadding.right() - kListChevron, (m_cardHeight - kListChevron) / 2, kListChevron, kListChevron),
        QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), kListChevron);
    painter.restore();
}
