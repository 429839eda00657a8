/*
 * Builds picture tiles and compact rows from ordinary child widgets, stacked in one grid cell
 * where a picture is wanted: painted gradient and picture lowest, scrim above, texts and buttons
 * on top. The two containers ask the functions in HymnExploreFns about each hymn while they
 * construct, then hand every tile a tap action holding its own copy of the hymn. A tile puts its
 * finished face into an InteractiveCard, which carries the tap. The containers have no way to
 * change their hymns afterwards, so a new selection needs a new container; only the background
 * repaints itself, when pictures arrive.
 */
#include "features/hymns/presentation/widgets/hymn_explore_tiles.h"

#include "data/default_topics.h"
#include "features/hymns/domain/hymn_explore_rules.h"
#include "features/hymns/presentation/widgets/hymn_scrim.h"
#include "models/letters/tradition_color.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_card_play_button.h"
#include "shared/widgets/hymn_leading_thumb.h"
#include "shared/widgets/hymn_topic_chips.h"
#include "shared/widgets/hymn_tradition_chip.h"
#include "shared/widgets/portrait_pictures.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Shared by the painted background, the scrim and the pressable card of a picture tile, so that
// their corners coincide; list rows use 12 instead.
constexpr double kTileRadius = 14;

// The opacity goes into the alpha of the text colour, so a dimmed line needs no graphics effect.
ElidedTextLabel *whiteLine(
    const QString &text, double size, QFont::Weight weight, double opacity, int maxLines, double lineHeight, QWidget *parent)
{
    QColor color(Qt::white);
    color.setAlphaF(float(opacity));
    auto *label = new ElidedTextLabel(text, fontPx(size, weight), color, maxLines, lineHeight, parent);
    // The label lies over the pressable card; without this a press on the text would land on the
    // label instead of passing to what is beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A missing author and an empty one count the same; after a true answer the callers may
// dereference hymn.author.
bool hasAuthor(const Hymn &hymn)
{
    return hymn.author && !hymn.author->isEmpty();
}

} // namespace

// An empty address is stored as no address, so painting has a single test for "no picture".
HymnTileBackground::HymnTileBackground(Color color, std::optional<QString> pictureUrl, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_pictureUrl(pictureUrl && !pictureUrl->isEmpty() ? std::move(pictureUrl) : std::nullopt)
{
    setObjectName(QStringLiteral("HymnTileBackground"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The signal is not matched against this tile's address: any arrival repaints, and paintEvent
    // then asks again for its own picture.
    if (m_pictureUrl) {
        // A picture that arrives later repaints the gradient into it; one that fails never does.
        connect(&PortraitPictures::instance(), &PortraitPictures::arrived, this, qOverload<>(&QWidget::update));
    }
}

// The gradient is painted first in every case, so each early return below leaves a complete tile.
// The picture is requested from here, at the size needed now, which lets a resized tile or another
// screen ratio ask for a fitting one.
void HymnTileBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), kTileRadius, kTileRadius);
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
    gradient.setColorAt(0.0, toQColor(m_color.withOpacity(0.55)));
    gradient.setColorAt(1.0, toQColor(m_color.withOpacity(0.22)));
    painter.fillPath(box, gradient);
    // Reset before the early returns, so showsPicture() speaks of this paint and not of an earlier
    // one.
    m_showedPicture = false;
    if (!m_pictureUrl || width() <= 0 || height() <= 0) {
        return;
    }
    // The loader answers squares; one over the longer side, cropped to the box, covers it.
    const double ratio = devicePixelRatioF();
    // In device pixels: a tile of 200 by 150 at ratio 2 asks for a square of 400.
    const int side = int(std::ceil(std::max(width(), height()) * ratio));
    const QImage picture = PortraitPictures::instance().picture(*m_pictureUrl, side);
    if (picture.isNull()) {
        return;
    }
    // Picture pixels per logical pixel, taken from the image received and not from the size asked
    // for. With the 400 square on a 200 by 150 tile the scale is 2, and the source is 400 by 300
    // starting at (0, 50), which cuts 50 pixels from the top and from the bottom.
    const double scale = double(picture.width()) / std::max(width(), height());
    const QRectF source(
        (picture.width() - width() * scale) / 2, (picture.height() - height() * scale) / 2, width() * scale, height() * scale);
    // Without the clip the picture's square corners would cover the rounded ones of the gradient.
    painter.setClipPath(box);
    painter.drawImage(QRectF(rect()), picture, source);
    m_showedPicture = true;
}

// The ids are reduced once by hymnTileTopicIds, and both the emptiness test and the chips work
// from that result. An empty strip gets no layout, height 0 and stays hidden; isEmptyStrip() lets
// the owner leave out the gap before it as well.
TileTopicStrip::TileTopicStrip(const QStringList &topicIds, QWidget *parent)
    : QWidget(parent)
    , m_ids(hymnTileTopicIds(topicIds))
{
    setObjectName(QStringLiteral("TileTopicStrip"));
    if (m_ids.isEmpty()) {
        setFixedHeight(0);
        hide();
        return;
    }
    setFixedHeight(22);
    // A row that never scrolls: the chips past the right edge are cut off there.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // By default a layout gives its widget a minimum size taken from its items; the chips would
    // then hold the whole tile to their combined width.
    row->setSizeConstraint(QLayout::SetNoConstraint);
    for (const Topic &topic : hymnTopicChips(m_ids).shown) {
        auto *chip = new HymnTopicChip(topic, this);
        // Fixed chips take no share of spare width; the stretch at the end of the row absorbs it
        // and keeps them at the left.
        chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(chip, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
}

// Label and colour both come from the first entry; any further traditions are ignored. Callers
// must test for null before adding the result to a layout.
HymnTraditionChip *hymnTraditionPill(const QStringList &traditions, QWidget *parent)
{
    if (traditions.isEmpty()) {
        return nullptr;
    }
    return new HymnTraditionChip(hymnTraditionLabel(traditions.first()), traditionColor(traditions.first()), parent);
}

// The face is returned without a parent, so the caller must place it in a widget that owns it.
// Background and scrim share cell (0, 0) and get the same rectangle; the scrim is created later
// and so lies on top. The pointer put in `background` is borrowed: the face owns that widget.
QWidget *hymnTileFace(
    Color color, std::optional<QString> pictureUrl, double radius, const QGradientStops &stops, HymnTileBackground *&background)
{
    auto *face = new QWidget;
    auto *layers = new QGridLayout(face);
    layers->setContentsMargins(0, 0, 0, 0);
    background = new HymnTileBackground(color, std::move(pictureUrl), face);
    layers->addWidget(background, 0, 0);
    layers->addWidget(new HymnScrim(radius, stops, face), 0, 0);
    return face;
}

// The content is made after the face's own layers, which puts it above the scrim. Size differences
// all hang on `large`: insets, fonts, play button, and whether author and topics are made at all.
RecentHymnTile::RecentHymnTile(const Hymn &hymn, Color accent, std::optional<QString> pictureUrl, QStringList traditions,
    QStringList topicIds, bool large, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_hymn(hymn)
    , m_large(large)
{
    setObjectName(QStringLiteral("RecentHymnTile"));
    // Black from 0x11 at 40 % of the height to 0xCC at the bottom.
    QWidget *face = hymnTileFace(accent, std::move(pictureUrl), kTileRadius,
        {{0.0, QColor(0, 0, 0, 0x11)}, {0.4, QColor(0, 0, 0, 0x11)}, {1.0, QColor(0, 0, 0, 0xCC)}}, m_background);
    // Relies on hymnTileFace installing a QGridLayout; another layout type there would make this
    // cast invalid.
    auto *layers = static_cast<QGridLayout *>(face->layout());

    auto *content = new QWidget(face);
    // The content covers the entire face, so a background of its own would hide the picture.
    content->setAttribute(Qt::WA_TranslucentBackground);
    const int inset = large ? 14 : 10;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    m_pill = hymnTraditionPill(traditions, content);
    if (m_pill) {
        top->addWidget(m_pill, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    // Keeps the play button at the right edge even when there is no pill to its left.
    top->addStretch(1);
    m_play = new HymnCardPlayButton(hymn, traditions, accent, large ? 48 : 34, nullptr, content);
    top->addWidget(m_play, 0, Qt::AlignTop);
    column->addLayout(top);
    // Takes the spare height, which holds pill and play button at the top and the texts at the
    // bottom, where the scrim is darkest.
    column->addStretch(1);
    ElidedTextLabel *title = whiteLine(hymn.title, large ? 15 : 12, QFont::ExtraBold, 1.0, large ? 2 : 1, 1.15, content);
    title->setWholeWords(true);
    column->addWidget(title);
    if (large && hasAuthor(hymn)) {
        column->addSpacing(2);
        m_author = whiteLine(*hymn.author, 12, QFont::Normal, 0.8, 1, 1.2, content);
        column->addWidget(m_author);
    }
    if (large) {
        // Made on every large tile, so topicStrip() is not null there even without topics. An
        // empty strip stays out of the column, and so does its gap of 6.
        m_topics = new TileTopicStrip(topicIds, content);
        if (!m_topics->isEmptyStrip()) {
            column->addSpacing(6);
            column->addWidget(m_topics);
        }
    }
    layers->addWidget(content, 0, 0);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pressable = new InteractiveCard(face, std::move(onTap), kTileRadius, this, ticker);
    outer->addWidget(m_pressable);
}

// Hymns after the third are ignored. An empty list still leaves a box of the full fixed height,
// and tiles() follows the order of the hymns.
RecentlyPlayedGrid::RecentlyPlayedGrid(QList<Hymn> hymns, HymnExploreFns fns, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RecentlyPlayedGrid"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The tap action copies both `play` and the hymn, because `fns` and `hymns` end with this
    // constructor while the tile lives on.
    auto tileFor = [&](const Hymn &hymn, bool large, QWidget *owner) {
        auto *tile = new RecentHymnTile(
            hymn, fns.accent(hymn), fns.pictureUrl(hymn), fns.traditions(hymn), fns.topicIds(hymn), large,
            [play = fns.play, hymn] { play(hymn); }, owner, ticker);
        m_tiles.append(tile);
        return tile;
    };
    if (hymns.isEmpty()) {
        return;
    }
    // Stretch 3 against 2 for the column: of 352 px, 12 go to the gap and the other 340 split into
    // 204 and 136, as far as the minimum widths allow. A single hymn takes the whole width.
    row->addWidget(tileFor(hymns.first(), true, this), 3);
    if (hymns.size() < 2) {
        return;
    }
    m_column = new QWidget(this);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Stops at the shorter of list and limit: two hymns give only index 1, five give indexes 1 and
    // 2.
    for (qsizetype i = 1; i < std::min<qsizetype>(hymns.size(), 3); ++i) {
        column->addWidget(tileFor(hymns.at(i), false, m_column), 1);
    }
    row->addWidget(m_column, 2);
}

// Unlike the picture tile this one needs no layers: a decorated panel holds thumbnail, texts and
// play button in a single row, and that panel becomes the face of the pressable card.
RecentListTile::RecentListTile(
    const Hymn &hymn, Color accent, QStringList traditions, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_hymn(hymn)
{
    setObjectName(QStringLiteral("RecentListTile"));
    setFixedHeight(kHeight);
    auto *box = new DecoratedBox(stainedGlassPanelDecoration(AppColors::background(), 12, AppColors::border()));
    auto *row = new QHBoxLayout(box);
    // A height of 58 less 8 above and below leaves 42, just enough for the thumbnail of 40.
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(0);
    row->addWidget(new HymnLeadingThumb(hymn.author.value_or(QString()), traditions, 40, box), 0, Qt::AlignVCenter);
    row->addSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    // Together with the stretch after the texts this centres them, so a title without an author
    // sits in the middle of the row.
    texts->addStretch(1);
    auto *title = new ElidedTextLabel(hymn.title, fontPx(14, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, box);
    title->setWholeWords(true);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    if (hasAuthor(hymn)) {
        texts->addSpacing(2);
        auto *author = new ElidedTextLabel(*hymn.author, fontPx(12), toQColor(AppColors::textMuted()), 1, 1.2, box);
        author->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_author = author;
        texts->addWidget(author);
    }
    texts->addStretch(1);
    row->addLayout(texts, 1);
    row->addSpacing(8);
    m_play = new HymnCardPlayButton(hymn, traditions, accent, 34, nullptr, box);
    row->addWidget(m_play, 0, Qt::AlignVCenter);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The radius matches the 12 of the panel's decoration.
    m_pressable = new InteractiveCard(box, std::move(onTap), 12, this, ticker);
    outer->addWidget(m_pressable);
}

// Shorter lists give fewer rows, and an empty one gives none. Four rows need 4 × 58 + 3 × 8 = 256
// px of height.
RecentlyPlayedList::RecentlyPlayedList(QList<Hymn> hymns, HymnExploreFns fns, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RecentlyPlayedList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (qsizetype i = 0; i < std::min<qsizetype>(hymns.size(), 4); ++i) {
        const Hymn hymn = hymns.at(i);
        auto *tile = new RecentListTile(
            hymn, fns.accent(hymn), fns.traditions(hymn), [play = fns.play, hymn] { play(hymn); }, this, ticker);
        m_rows.append(tile);
        column->addWidget(tile);
    }
    // Takes the leftover height, so the rows stay together at the top instead of spreading.
    column->addStretch(1);
}
