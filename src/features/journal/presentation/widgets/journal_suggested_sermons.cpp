/*
 * Loads suggested sermons once and shows them as horizontal rails of cards grouped by tradition,
 * plus a modal sheet listing a whole group. A finished load or a changed exclusion set leads to
 * the same rebuild, which filters the stored list and makes the rails anew with a seed fixed for
 * the block's lifetime. Taps travel back through callbacks handed down from the block to the
 * rails, cards and sheet rows. Thumbnails and the sermon list arrive through coroutines that hold
 * weak pointers to their widgets, so a widget may be deleted while its load is still running.
 */
#include "features/journal/presentation/widgets/journal_suggested_sermons.h"

#include "features/journal/application/journal_video_links.h"
#include "features/journal/domain/youtube_links.h"
#include "models/letters/tradition_color.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/seeded_random.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr Color kSermonCream = Color::rgb(0xF4EBD9);
// Equals the 54 high still plus the row's 12 margins above and below: 12 + 54 + 12 = 78. The sheet
// also uses it to work out its list's minimum height, so a change here moves both.
constexpr int kPickRowHeight = 78;
constexpr double kSermonSheetShare = 0.75;

// The "See All" link of a rail's header.
class SermonSeeAllLink : public QAbstractButton
{
public:
    explicit SermonSeeAllLink(QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(QStringLiteral("See All"));
        setFont(fontPx(13, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(text());
        // The measured width is rounded up so that a fractional advance never cuts the last
        // letter. The 8 extra pixels end up on the left, as the text is drawn right-aligned, and
        // widen the clickable area.
        setFixedSize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 8, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(toQColor(AppColors::primary()));
        painter.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, text());
    }
};

// A rail's header line, painted: dot, name, count, the "Tradition" pill.
class SermonRailHeader : public QWidget
{
public:
    // The pill flag tells the two uses apart: a rail passes true, the sheet false. The count is
    // handed in rather than derived, because a rail shows the size of its whole group and not the
    // number of its cards.
    SermonRailHeader(QString tradition, Color color, qsizetype count, bool pill, QWidget *parent)
        : QWidget(parent)
        , m_tradition(std::move(tradition))
        , m_color(color)
        , m_count(count)
        , m_pill(pill)
    {
        setFixedHeight(24);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // At the fixed height of 24 the dot spans 8 to 16 vertically. The name then starts at 14,
        // which leaves a gap of 6 after the dot.
        paintFilledEllipse(painter, QRectF(0, height() / 2.0 - 4, 8, 8), toQColor(m_color));
        const QFont nameFont = fontPx(12, QFont::Bold);
        const QFontMetricsF nameMetrics(nameFont);
        const QString name = m_tradition.toUpper();
        double x = 14;
        painter.setFont(nameFont);
        painter.setPen(toQColor(m_color));
        painter.drawText(QRectF(x, 0, nameMetrics.horizontalAdvance(name) + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, name);
        // From here x is a running left edge: each part moves it on by its own measured width plus
        // 8, so the order of the drawing calls is also the order on screen.
        x += nameMetrics.horizontalAdvance(name) + 8;
        const QFont countFont = fontPx(12);
        const QString count = QString::number(m_count);
        painter.setFont(countFont);
        painter.setPen(toQColor(AppColors::textSecondary()));
        // The box is a fixed 40 wide for drawing only; the next part is placed by the measured
        // width of the number, not by this box.
        painter.drawText(QRectF(x, 0, 40, height()), Qt::AlignLeft | Qt::AlignVCenter, count);
        x += QFontMetricsF(countFont).horizontalAdvance(count) + 8;
        if (!m_pill) {
            return;
        }
        const QFont pillFont = fontPx(10, QFont::DemiBold);
        const QString pill = QStringLiteral("Tradition");
        // The added 12 gives 6 of padding at each side of the word. Height 24 less 8 makes the
        // pill 16 high, and half of that as corner radius gives it fully round ends.
        const QRectF pillBox(x, 4, QFontMetricsF(pillFont).horizontalAdvance(pill) + 12, height() - 8);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(pillBox, pillBox.height() / 2, pillBox.height() / 2);
        painter.setFont(pillFont);
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(pillBox, Qt::AlignCenter, pill);
    }

private:
    QString m_tradition;
    Color m_color;
    qsizetype m_count;
    bool m_pill;
};

// The icon takes 45% of the shorter side and sits in the middle, so it fits either still: 90 high
// on a card gives 40.5, 54 high in a row gives 24.3.
void paintPlayPlaceholder(QPainter &painter, const QRectF &box, Color ink)
{
    const double size = std::min(box.width(), box.height()) * 0.45;
    MaterialIcons::paint(painter, QRectF(box.center() - QPointF(size / 2, size / 2), QSizeF(size, size)),
        QStringLiteral("play_circle_outline"), toQColor(ink), size);
}

} // namespace

Color sermonKindColor(const QString &kind)
{
    // Built on the first call and shared afterwards. The lookup is exact, so a kind in another
    // letter case or an empty one gets the fallback grey.
    static const QHash<QString, Color> colors{{QStringLiteral("sermon"), Color::rgb(0xE0A63C)},
        {QStringLiteral("lecture"), Color::rgb(0x7E9CD8)}, {QStringLiteral("debate"), Color::rgb(0xD87E7E)},
        {QStringLiteral("qa"), Color::rgb(0x8CC98F)}, {QStringLiteral("interview"), Color::rgb(0xB48FD8)}};
    return colors.value(kind, Color::rgb(0xB9C0CC));
}

// A friend of the still, so that the coroutine can set the picture directly. Its parameters are
// taken by value: the coroutine frame then owns the fetch function and the address for as long as
// it is suspended.
class SermonStillLoad
{
public:
    static Task<> run(QPointer<_Still> still, SermonThumbnailFetch fetch, QString address)
    {
        auto fetching = fetch(std::move(address));
        const std::optional<QImage> image = co_await fetching;
        // The still may have been deleted during the wait, which the weak pointer shows as null.
        // Without a usable image nothing is changed, and the placeholder stays.
        if (still && image && !image->isNull()) {
            still->m_image = *image;
            still->update();
        }
    }
};

_Still::_Still(const QString &link, Look look, SermonThumbnailFetch fetch, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
    // Built from the id alone, so no stored text becomes an address here.
    , m_address(youtubeThumbnailUrl(link, QStringLiteral("mqdefault")))
{
    // Lets hover and presses fall through to the card or row underneath, which handles the tap for
    // its whole area.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without a video id or a fetch function no load starts, and the still keeps its placeholder.
    // The address is copied into the coroutine, so it doesn't depend on this widget living on.
    if (m_address && fetch) {
        fireAndForget(SermonStillLoad::run(QPointer<_Still>(this), std::move(fetch), *m_address), QStringLiteral("SermonStill"));
    }
}

void _Still::setBadge(QString text, Color color)
{
    m_badge = std::move(text);
    m_badgeColor = color;
    update();
}

void _Still::paintBadge(QPainter &painter) const
{
    if (m_badge.isEmpty()) {
        return;
    }
    const QFont font = fontPx(9, QFont::Black);
    const QFontMetricsF metrics(font);
    // The pill is as wide as its text plus 12 and ends 8 short of the right edge. A text 30 wide
    // on a still of 160 gives a pill 42 wide starting at 110.
    const QRectF pill(width() - 8 - metrics.horizontalAdvance(m_badge) - 12, 8, metrics.horizontalAdvance(m_badge) + 12, 18);
    // Lifts the rounded clip that paintEvent has set. The badge therefore has to be painted last:
    // a picture drawn after it would spill over the rounded corners.
    painter.setClipping(false);
    painter.setPen(QPen(toQColor(m_badgeColor), 1));
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRoundedRect(pill, 9, 9);
    painter.setFont(font);
    painter.setPen(toQColor(m_badgeColor));
    painter.drawText(pill, Qt::AlignCenter, m_badge);
}

void _Still::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    QPainterPath clip;
    // A row's still is rounded at all four corners. For a card the rounded shape reaches 14 below
    // the widget, so its lower curves fall outside: on a still 90 high the shape ends at 104 and
    // its sides are still straight at 90.
    if (m_look == Look::row) {
        clip.addRoundedRect(box, 8, 8);
    } else {
        // The card's top corners: rounded as the card, the bottom edge straight.
        clip.addRoundedRect(box.adjusted(0, 0, 0, 14), 14, 14);
    }
    painter.setClipPath(clip);
    if (!m_image.isNull()) {
        // Cover the box, cut evenly on the long side.
        const QSizeF source = m_image.size();
        // The larger of the two ratios makes the picture fill both directions. A 320 by 240
        // picture in a 160 by 90 box gives ratios 0.5 and 0.375, so 0.5 is used; the visible part
        // is then 320 by 180 source pixels, starting 30 from the top.
        const double scale = std::max(box.width() / source.width(), box.height() / source.height());
        const QSizeF shown(box.width() / scale, box.height() / scale);
        const QRectF from(QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2), shown);
        painter.drawImage(box, m_image, from);
    } else if (m_look == Look::row) {
        painter.fillRect(box, toQColor(AppColors::background()));
        paintPlayPlaceholder(painter, box, AppColors::textMuted());
    } else {
        // This layer is translucent, so the card's own decoration shows through it until a picture
        // arrives.
        painter.fillRect(box, QColor(0, 0, 0, 90));
        paintPlayPlaceholder(painter, box, kSermonCream);
    }
    paintBadge(painter);
}

JournalSermonTraditionCard::JournalSermonTraditionCard(
    SuggestedSermon sermon, Color tradition, std::function<void()> onTap, JournalSermonViewDeps deps, QWidget *parent)
    : PressableBase(parent)
    , m_sermon(std::move(sermon))
    , m_tradition(tradition)
{
    setObjectName(QStringLiteral("JournalSermonTraditionCard"));
    // Has to come before the footer is placed, since that position is read from height(). With a
    // height of 164 the still covers 0 to 90, the title 98 to 134 and the footer 142 to 158.
    setFixedSize(kWidth, _SermonRail::kRailHeight);
    setOnTap(std::move(onTap));
    // Reads the member and not the parameter, because the parameter was moved from in the
    // initializer list. The same holds for each use of the sermon below.
    markAsSemanticButton(this, m_sermon.title);
    m_still = new _Still(m_sermon.url, _Still::Look::card, deps.fetchOrApp(), this);
    m_still->setGeometry(0, 0, kWidth, kStillHeight);
    m_still->setBadge(badgeText(), badgeColor());
    m_title = new ElidedTextLabel(m_sermon.title, fontPx(13, QFont::DemiBold), toQColor(kSermonCream), 2, 1.2, this);
    // The labels are children lying on the card; without this they would take the mouse events
    // meant for it.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setGeometry(10, kStillHeight + 8, kWidth - 20, 36);
    m_footer = new ElidedTextLabel(footerText(), fontPx(11), toQColor(kSermonCream.withOpacity(0.72)), 1, 1.2, this);
    m_footer->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_footer->setGeometry(10, height() - 22, kWidth - 20, 16);
}

QString JournalSermonTraditionCard::badgeText() const
{
    // An empty label leaves the badge out altogether, as the still paints none for empty text.
    return sermonKindLabel(m_sermon.kind);
}

Color JournalSermonTraditionCard::badgeColor() const
{
    return sermonKindColor(m_sermon.kind);
}

QString JournalSermonTraditionCard::footerText() const
{
    return m_sermon.speaker.isEmpty() ? m_sermon.source : m_sermon.speaker;
}

void JournalSermonTraditionCard::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void JournalSermonTraditionCard::tapDown()
{
    m_pressed = true;
    update();
}

void JournalSermonTraditionCard::tapReleased()
{
    m_pressed = false;
    update();
}

void JournalSermonTraditionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    paintCardDecoration(painter, box, accentCardDecoration(m_tradition, 14));
    // The highlight goes on top of the decoration but below the still and the labels, which are
    // child widgets and paint later. While pressed the stronger tint wins, whether or not the
    // pointer is also counted as hovering.
    if (m_hovered || m_pressed) {
        QPainterPath panel;
        panel.addRoundedRect(box, 14, 14);
        painter.fillPath(panel, QColor(255, 255, 255, m_pressed ? 30 : 14));
    }
}

SermonPickRow::SermonPickRow(SuggestedSermon sermon, std::function<void()> onTap, JournalSermonViewDeps deps, QWidget *parent)
    : PressableBase(parent)
    , m_sermon(std::move(sermon))
{
    setObjectName(QStringLiteral("SermonPickRow"));
    setFixedHeight(kPickRowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, m_sermon.title);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    auto *still = new _Still(m_sermon.url, _Still::Look::row, deps.fetchOrApp(), this);
    still->setFixedSize(96, 54);
    row->addWidget(still);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new ElidedTextLabel(m_sermon.title, fontPx(14, QFont::Bold), toQColor(AppColors::text()), 2, 1.2, this);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    // With no byline no label is added, so the layout reserves neither a line nor the spacing for
    // it.
    if (!bylineText().isEmpty()) {
        auto *byline = new ElidedTextLabel(bylineText(), fontPx(12), toQColor(AppColors::textSecondary()), 1, 1.2, this);
        byline->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(byline);
    }
    // Takes up the spare height, which keeps the title and byline at the top instead of spread
    // over the row.
    texts->addStretch(1);
    row->addLayout(texts, 1);
    auto *sparkle = new QLabel(this);
    sparkle->setFixedSize(20, 20);
    sparkle->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The pixmap is allocated in device pixels and then told its ratio, so the painter below works
    // in logical units. At a ratio of 2 it holds 40 by 40 pixels but is still drawn and laid out
    // as 20 by 20.
    QPixmap icon(QSize(20, 20) * devicePixelRatioF());
    icon.setDevicePixelRatio(devicePixelRatioF());
    icon.fill(Qt::transparent);
    {
        // The painter lives in its own scope so that it has finished with the pixmap before the
        // label is given it.
        QPainter painter(&icon);
        MaterialIcons::paint(painter, QRectF(0, 0, 20, 20), QStringLiteral("auto_awesome"), toQColor(AppColors::primary()), 18);
    }
    sparkle->setPixmap(icon);
    row->addWidget(sparkle, 0, Qt::AlignVCenter);
}

void SermonPickRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardDecoration(painter, QRectF(rect()), stainedGlassSurfaceDecoration(14));
}

_SermonRail::_SermonRail(QString tradition, Color color, QList<SuggestedSermon> lead, qsizetype count, SermonPick pick,
    std::function<void()> seeAll, JournalSermonViewDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_tradition(std::move(tradition))
    , m_count(count)
{
    setObjectName(QStringLiteral("SermonRail"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    // The header reads the member, as the parameter has been moved into it. It takes the stretch,
    // which pushes the link to the right end.
    header->addWidget(new SermonRailHeader(m_tradition, color, m_count, true, this), 1);
    auto *link = new SermonSeeAllLink(this);
    m_seeAll = link;
    // The callback is captured by copy, and the rail is the connection's context, so the
    // connection ends with the rail.
    connect(link, &QAbstractButton::clicked, this, [seeAll] { runGuarded(seeAll, QStringLiteral("SermonRail see all")); });
    header->addWidget(link);
    column->addLayout(header);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip keeps its own width instead of being squeezed into the viewport; that is what
    // makes it scroll sideways.
    scroll->setWidgetResizable(false);
    // The 10 beyond the card height leaves space under the cards where the horizontal scroll bar
    // can appear.
    scroll->setFixedHeight(kRailHeight + 10);
    scroll->viewport()->setAutoFillBackground(false);
    auto *strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (const SuggestedSermon &sermon : lead) {
        // The sermon is captured by value, because the list it comes from is a constructor
        // parameter and is gone by the time a card is tapped.
        auto *card = new JournalSermonTraditionCard(
            sermon, color, [pick, sermon] { pick(sermon); }, deps, strip);
        m_cards.append(card);
        row->addWidget(card);
    }
    // Needs to follow the loop: the scroll area doesn't resize the strip, so its size must be
    // taken from the finished layout. Three cards give 3 × 160 + 2 × 12 = 504. The scroll area
    // then takes ownership of the strip, which was made without a parent.
    strip->adjustSize();
    scroll->setWidget(strip);
    column->addWidget(scroll);
}

JournalSermonTraditionRows::JournalSermonTraditionRows(
    QList<SuggestedSermon> sermons, SermonPick pick, std::uint32_t seed, JournalSermonViewDeps deps, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    for (const SermonTraditionGroup &group : sermonTraditionGroups(sermons, deps.channelsOrShipped())) {
        // Each tradition gets a fresh generator seeded from the block's seed and its own name. Its
        // draw thus doesn't depend on how many numbers the groups before it used up, or on whether
        // those groups are present at all.
        SeededRandom random(sermonRailSeed(seed, group.tradition));
        const QList<SuggestedSermon> lead = diverseLeadSermons(group.sermons, random);
        const QPointer<JournalSermonTraditionRows> self(this);
        // The group is gone when the loop moves on, so the callback needs its own list. It takes
        // the whole group, while the rail gets only the lead cards but the full count.
        const QList<SuggestedSermon> all = group.sermons;
        const QString tradition = group.tradition;
        auto seeAll = [self, pick, all, tradition, deps] {
            if (self) {
                // The sheet runs as a detached coroutine with this widget as its context, hence
                // the check that the widget still exists.
                fireAndForget(showSermonTraditionSheet(self, pick, all, tradition, deps), QStringLiteral("SermonTraditionSheet"));
            }
        };
        auto *rail
            = new _SermonRail(group.tradition, traditionColor(group.tradition), lead, group.sermons.size(), pick, seeAll, deps, this);
        m_rails.append(rail);
        column->addWidget(rail);
    }
}

// Fetches the list and hands it to the block. The loader is taken by value so that it stays alive
// in the coroutine frame while the load is suspended.
class JournalSuggestedSermonsLoad
{
public:
    static Task<> run(QPointer<JournalSuggestedSermons> block, SuggestedSermonsLoader loader)
    {
        auto loading = loader.load();
        QList<SuggestedSermon> sermons = co_await loading;
        if (block) {
            // The list has to be stored before rebuild, which reads it from the member. An empty
            // result still counts as loaded; the block then simply stays hidden.
            block->m_sermons = std::move(sermons);
            block->m_loaded = true;
            block->rebuild();
        }
    }
};

// The seed is read from the member deps, as the parameter has already been moved; this relies on
// m_deps being declared before m_seed. A drawn seed lies between 0 and 2^31 − 1, while a given one
// is used unchanged.
JournalSuggestedSermons::JournalSuggestedSermons(
    SermonPick pick, QString title, QSet<QString> excludedIds, SuggestedSermonsLoader loader, JournalSermonViewDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_pick(std::move(pick))
    , m_title(std::move(title))
    , m_excluded(std::move(excludedIds))
    , m_loader(std::move(loader))
    , m_deps(std::move(deps))
    , m_seed(m_deps.seed.value_or(std::uint32_t(QRandomGenerator::global()->bounded(quint32(1) << 31))))
{
    setObjectName(QStringLiteral("JournalSuggestedSermons"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Takes no room until there is something to offer.
    hide();
    // Started last, because a finished load calls rebuild, which needs the column and may show the
    // block again; a hide after that would undo it.
    fireAndForget(
        JournalSuggestedSermonsLoad::run(QPointer<JournalSuggestedSermons>(this), m_loader), QStringLiteral("JournalSuggestedSermons"));
}

void JournalSuggestedSermons::setExcludedIds(QSet<QString> excludedIds)
{
    // An equal set returns early, which spares deleting all the rails and requesting their
    // thumbnails again.
    if (excludedIds == m_excluded) {
        return;
    }
    m_excluded = std::move(excludedIds);
    rebuild();
}

QList<SuggestedSermon> JournalSuggestedSermons::_visible() const
{
    // Worked out afresh from the full loaded list on each call, so a sermon comes back once its id
    // is no longer excluded.
    return visibleSuggestedSermons(m_sermons, m_excluded, m_deps.channelsOrShipped());
}

void JournalSuggestedSermons::rebuild()
{
    // Taking an item out of a layout deletes neither the item nor its widget, so both are deleted
    // here. Spacers have no widget, and deleting the resulting null does nothing.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The old rows were deleted in the loop above. Clearing the pointer before the early return
    // keeps rows() from handing out a dangling one when nothing is visible.
    m_rows = nullptr;
    const QList<SuggestedSermon> visible = _visible();
    if (visible.isEmpty()) {
        hide();
        return;
    }
    auto *title = new QLabel(m_title, this);
    // Shows the given title literally, even if it contains something that looks like markup.
    title->setTextFormat(Qt::PlainText);
    title->setFont(fontPx(16, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: #%1;").arg(AppColors::text().hex()));
    m_column->addWidget(title);
    m_column->addSpacing(4);
    auto *line = new QLabel(QStringLiteral("We summarize it into cited notes — no link to paste."), this);
    line->setFont(fontPx(13));
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: #%1;").arg(AppColors::textSecondary().hex()));
    m_column->addWidget(line);
    m_column->addSpacing(12);
    // Passing the same seed on every rebuild makes the choice of lead sermons repeatable instead
    // of reshuffling it whenever the exclusions change.
    m_rows = new JournalSermonTraditionRows(visible, m_pick, m_seed, m_deps, this);
    m_column->addWidget(m_rows);
    show();
}

Task<> showSermonTraditionSheet(
    QWidget *context, SermonPick pick, QList<SuggestedSermon> sermons, QString tradition, JournalSermonViewDeps deps)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("SermonTraditionSheet"));
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(16, 0, 16, 16);
    outer->setSpacing(12);
    outer->addWidget(new SermonRailHeader(tradition, traditionColor(tradition), sermons.size(), false, content));
    auto *scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the width of the sheet, so the rows stretch across it and no horizontal bar
    // is needed.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    // The row callbacks hold the sheet only weakly, so a tap handled after the content is gone
    // skips the closing and just picks.
    const QPointer<QWidget> sheet(content);
    for (const SuggestedSermon &sermon : sermons) {
        rows->addWidget(new SermonPickRow(
            sermon,
            [sheet, pick, sermon] {
                // The sheet goes first, so the pick's own page opens over the journal.
                if (sheet) {
                    closePopup(sheet);
                }
                pick(sermon);
            },
            deps, list));
    }
    // With few sermons the spare height collects below the last row instead of between the rows.
    rows->addStretch(1);
    scroll->setWidget(list);
    // Asks for 88 per row, a row and its gap, up to 420: three sermons give 264, while five would
    // give 440 and are held at 420. Longer lists scroll.
    scroll->setMinimumHeight(std::min<int>(int(sermons.size()) * (kPickRowHeight + 10), 420));
    outer->addWidget(scroll, 1);
    SheetShape shape;
    shape.maxHeightFraction = kSermonSheetShare;
    auto showing = SheetHost::show<bool>(context, content, SheetHost::defaultOptions(), shape);
    // Suspends until the sheet is done, so whoever awaits this function continues only then. The
    // sheet's result isn't used, because a pick is reported through the callback.
    co_await showing;
}
