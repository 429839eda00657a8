/*
 * Draws one journal entry as a rounded card and packs such cards into columns of uneven height. A
 * card is measured and painted from the same per-width Layout: layoutFor adds up the heights, and
 * paintEvent walks down the same steps and places the chips where the layout put them. A change to
 * a gap, font or line limit in one therefore has to be made in the other. The thumbnail is read
 * from disk at once or fetched by a coroutine that asks for a repaint when the image arrives. The
 * grid asks each card for its height at the column width, then sets the geometries when it is
 * resized.
 */
#include "features/journal/presentation/widgets/journal_entry_card.h"

#include "features/journal/application/journal_cards.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/tap_tracker.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/app_paths.h"
#include "utils/async.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QImageReader>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Shared by layoutFor, paintEvent and, in part, leastHeight, so that measured and painted
// positions agree.
constexpr int kPad = 14;
constexpr double kRadius = 16;
constexpr int kChipHeight = 22;
constexpr int kChipGap = 6;
constexpr int kIconSize = 15;
constexpr int kTitleLines = 3;

QFont dateFont()
{
    return fontPx(11.5, QFont::DemiBold);
}
QFont titleFont()
{
    return fontPx(15, QFont::Bold);
}
QFont bodyFont()
{
    return fontPx(13);
}
QFont chipFont()
{
    return fontPx(11, QFont::DemiBold);
}

// The height of one text line, rounded up so that lines advance by whole pixels: a font 16 high
// gives 18.4, so 19. Measuring and painting both go through it, which keeps the chips clear of the
// last text line.
double pitch(const QFont &font)
{
    return std::ceil(QFontMetricsF(font).height() * 1.15);
}

// Holds the full text; it is cut with an ellipsis while painting, when the chip was capped at the
// card's inner width.
struct Chip
{
    QString text;
    bool accent = false;
};

} // namespace

// ---- JournalCardThumbnail ----

class JournalThumbnailLoad
{
public:
    // The parameters are taken by value because they must outlive the caller's scope: the
    // coroutine keeps them while it waits. The thumbnail may be deleted during the wait, which
    // turns the QPointer null, so it is tested only after the await. A failed fetch or a null
    // image changes nothing and leaves the placeholder in place.
    static Task<> run(QPointer<JournalCardThumbnail> thumbnail, SermonThumbnailFetch fetch, QString url)
    {
        auto task = fetch(url);
        const std::optional<QImage> image = co_await task;
        if (thumbnail && image && !image->isNull()) {
            thumbnail->m_image = *image;
            Q_EMIT thumbnail->loaded();
        }
    }
};

// Remote locations return early with a fetch under way; local ones are read here, synchronously.
// The loaded signal is sent just for fetched images, since a local one is already in m_image
// before anybody can connect.
JournalCardThumbnail::JournalCardThumbnail(QString location, const JournalCardDeps &deps, QObject *parent)
    : QObject(parent)
    , m_location(std::move(location))
{
    if (journalThumbnailIsRemote(m_location)) {
        const SermonThumbnailFetch fetch = deps.fetch ? deps.fetch : appSermonThumbnailFetch();
        fireAndForget(JournalThumbnailLoad::run(QPointer<JournalCardThumbnail>(this), fetch, m_location),
            QStringLiteral("[JournalCardThumbnail] fetch"));
        return;
    }
    // A synced row could name any path: only a regular file inside the drawings folder.
    const QString documents = deps.documents.isEmpty() ? AppPaths::documents() : deps.documents;
    if (isReadableJournalDrawingPath(m_location, documents)) {
        QImageReader reader(m_location);
        // Applies the orientation stored in the image's metadata, so a rotated picture is shown
        // upright.
        reader.setAutoTransform(true);
        // A failed read gives a null image, which paint answers with the placeholder icon.
        m_image = reader.read();
    }
}

void JournalCardThumbnail::paint(QPainter &painter, const QRectF &box) const
{
    // Leaving here for a null image also keeps zero sizes out of the divisions below.
    if (m_image.isNull()) {
        painter.fillRect(box, toQColor(AppColors::background()));
        const double icon = 28;
        MaterialIcons::paint(painter, QRectF(box.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
            QStringLiteral("ondemand_video"), toQColor(AppColors::textMuted()), icon);
        return;
    }
    // Cropped to fill the box.
    const QSizeF image = m_image.size();
    // The larger ratio makes the image cover the box, and the overhang is cut equally on both
    // sides. A 1600x1200 image in a 320x180 box has the ratios 0.2 and 0.15; 0.2 wins, so 1600x900
    // of the source is shown, starting 150 down.
    const double scale = std::max(box.width() / image.width(), box.height() / image.height());
    const QSizeF shown(box.width() / scale, box.height() / scale);
    const QRectF source(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, m_image, source);
}

// ---- JournalEntryCard ----

struct JournalEntryCard::Layout
{
    // One card's measurements for one width. The heights and chips are filled in by layoutFor; the
    // cut lines are mutable because paintEvent adds them later through a const reference.
    int width = 0;
    int height = 0;
    double thumbHeight = 0;
    // Made at the first paint at this width.
    mutable bool linesMade = false;
    mutable QStringList title;
    mutable QStringList body;
    QList<QRectF> chipBoxes;
    QList<Chip> chips;
};

JournalEntryCard::JournalEntryCard(
    JournalEntry entry, std::function<void()> onTap, std::function<void()> onLongPress, const JournalCardDeps &deps, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(360), parent)
    , m_entry(std::move(entry))
    , m_onTap(std::move(onTap))
    , m_onLongPress(std::move(onLongPress))
    , m_taps(new TapTracker(this))
{
    setObjectName(QStringLiteral("JournalEntryCard"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_date = journalCardDate(m_entry.updatedAt);
    // A locked entry gets no status, preview or thumbnail, so its image is neither read nor
    // fetched, and the later code can test these members without asking about the lock each time.
    if (!m_entry.locked) {
        m_status = journalCardStatusLine(m_entry.status);
        // The status line takes the place of the preview; the body is one or the other.
        if (!m_status) {
            m_preview = _preview(m_entry);
        }
        if (const auto location = journalCardThumbnailUrl(m_entry)) {
            m_thumbnail = new JournalCardThumbnail(*location, deps, this);
            // A repaint is enough here: the thumbnail's height is reserved as soon as m_thumbnail
            // exists, whether or not its image has arrived, so the card keeps its size.
            connect(m_thumbnail, &JournalCardThumbnail::loaded, this, qOverload<>(&QWidget::update));
        }
    }
    m_taps->setLongPressEnabled(true);
    connect(m_taps, &TapTracker::tapped, this, [this] {
        if (m_onTap) {
            m_onTap();
        }
    });
    connect(m_taps, &TapTracker::longPressed, this, [this] {
        if (m_onLongPress) {
            m_onLongPress();
        }
    });
}

JournalEntryCard::~JournalEntryCard() = default;

// The kind comes first, and layoutFor relies on that order: every chip after index 0 gets the
// accent colours.
QStringList JournalEntryCard::chipTexts() const
{
    QStringList texts{JournalEntryKindMeta::label(m_entry.kind)};
    // A label of blanks only is not empty: it gets its chip too.
    if (!m_entry.locked && !m_entry.label.isEmpty()) {
        texts.append(m_entry.label);
    }
    return texts;
}

bool JournalEntryCard::showsSpinner() const
{
    return !m_entry.locked && m_entry.status == JournalIngestStatus::processing;
}

// Measures the card once per width and keeps the result. Nothing here drops a kept layout, so code
// that changes the entry's text or adds a thumbnail after a measurement must also clear m_layouts.
// The layout sits behind a shared pointer, so the returned reference stays good when further
// widths are added.
const JournalEntryCard::Layout &JournalEntryCard::layoutFor(int width) const
{
    if (const auto it = m_layouts.constFind(width); it != m_layouts.constEnd()) {
        return **it;
    }
    auto layout = std::make_shared<Layout>();
    layout->width = width;
    // Kept at 1 or more, so that a card narrower than its padding still gives the text measuring a
    // positive width.
    const int inner = std::max(1, width - 2 * kPad);
    double y = 0;
    if (m_thumbnail) {
        // A 16:9 strip over the full card width, without padding: 320 wide gives 180.
        layout->thumbHeight = std::round(width * 9.0 / 16.0);
        y += layout->thumbHeight;
    }
    y += kPad + pitch(dateFont());
    if (m_entry.locked) {
        // Gap, 30 px lock, gap, the "Locked" line and a last gap; paintEvent steps through the
        // same 10 and 34.
        y += 10 + 30 + 4 + pitch(bodyFont()) + 6;
    } else {
        // Only the line counts here: a height is asked of every card at several widths,
        // the cut texts only of the cards painted.
        y += 6 + ElidedTextLabel::lineCount(m_entry.title, titleFont(), inner, kTitleLines) * pitch(titleFont());
        if (const QString &body = bodyText(); !body.isEmpty()) {
            y += 4 + ElidedTextLabel::lineCount(body, bodyFont(), inner, bodyLines()) * pitch(bodyFont());
        }
    }
    const QStringList texts = chipTexts();
    const QFontMetricsF chipMetrics(chipFont());
    double x = kPad;
    y += 10;
    for (int i = 0; i < texts.size(); ++i) {
        // The text plus 20 px, but never wider than a row. Painting takes 1 px for the outline and
        // 16 for the sides, so an uncapped text has a little room to spare and is not cut.
        const double w = std::min<double>(inner, std::ceil(chipMetrics.horizontalAdvance(texts[i])) + 20);
        // Wraps a chip that would pass the right padding, except the first in a row, which could
        // not gain room by moving. At width 360 the limit is 346: with x at 80, a chip of 200 ends
        // at 280 and stays, while one of 270 would end at 350 and goes to x 14, 28 px lower.
        if (x > kPad && x + w > kPad + inner) {
            x = kPad;
            y += kChipHeight + kChipGap;
        }
        layout->chipBoxes.append(QRectF(x, y, w, kChipHeight));
        layout->chips.append(Chip{texts[i], i > 0});
        x += w + kChipGap;
    }
    y += kChipHeight + kPad;
    layout->height = int(std::ceil(y));
    return **m_layouts.insert(width, layout);
}

int JournalEntryCard::heightForWidth(int width) const
{
    return layoutFor(width).height;
}

// Returns a reference into the card itself, valid as long as the card lives and the status and
// preview are left alone.
const QString &JournalEntryCard::bodyText() const
{
    return m_status ? *m_status : m_preview;
}

// Used for both counting and wrapping; different limits there would make the painted body longer
// or shorter than the height reserved for it.
int JournalEntryCard::bodyLines() const
{
    return m_status ? 2 : 6;
}

void JournalEntryCard::paintEvent(QPaintEvent *)
{
    const Layout &layout = layoutFor(width());
    if (!m_entry.locked && !layout.linesMade) {
        const int inner = std::max(1, width() - 2 * kPad);
        // Must use the same font, width and line limit as the count in layoutFor, since the chips
        // below were placed by that count.
        layout.title = ElidedTextLabel::wrap(m_entry.title, titleFont(), inner, kTitleLines).lines;
        layout.body = ElidedTextLabel::wrap(bodyText(), bodyFont(), inner, bodyLines()).lines;
        layout.linesMade = true;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that a 1 px outline falls on whole pixels instead of being
    // smeared over two.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintCardDecoration(painter, box, stainedGlassSurfaceDecoration(kRadius));
    QPainterPath clip;
    clip.addRoundedRect(box, kRadius, kRadius);
    painter.save();
    // Rounds the thumbnail's upper corners to match the card; the restore below lifts the clip
    // again for the text and chips.
    painter.setClipPath(clip);
    double y = 0;
    if (m_thumbnail) {
        m_thumbnail->paint(painter, QRectF(0, 0, width(), layout.thumbHeight));
        y = layout.thumbHeight;
    }
    painter.restore();

    const int inner = width() - 2 * kPad;
    y += kPad;
    // The header line: the date, then the pin and one of lock, spinner or kind icon.
    const double headerPitch = pitch(dateFont());
    // The right end of the free header space. Each icon moves it 19 px left and the date gets what
    // remains: at width 360 it goes from 346 to 327, and with a pin to 308, leaving the date 294
    // px.
    double right = kPad + inner;
    const QRectF iconBox(right - kIconSize, y + (headerPitch - kIconSize) / 2, kIconSize, kIconSize);
    if (m_entry.locked) {
        MaterialIcons::paint(painter, iconBox, QStringLiteral("lock"), toQColor(AppColors::textMuted()), kIconSize);
    } else if (showsSpinner()) {
        QPen pen(toQColor(AppColors::primary()), 2);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise. The negated start
        // makes the three-quarter arc turn clockwise as m_spinAngle grows.
        painter.drawArc(iconBox.adjusted(1.5, 1.5, -1.5, -1.5), -m_spinAngle * 16, 270 * 16);
    } else {
        MaterialIcons::paint(painter, iconBox, JournalEntryKindMeta::icon(m_entry.kind), toQColor(AppColors::textMuted()), kIconSize);
    }
    right -= kIconSize + 4;
    if (m_entry.pinned) {
        const QRectF pin(right - kIconSize, iconBox.top(), kIconSize, kIconSize);
        MaterialIcons::paint(painter, pin, QStringLiteral("push_pin"), toQColor(AppColors::primary()), kIconSize);
        right -= kIconSize + 4;
    }
    painter.setFont(dateFont());
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(kPad, y, right - kPad, headerPitch), Qt::AlignLeft | Qt::AlignVCenter, m_date);
    y += headerPitch;

    if (m_entry.locked) {
        y += 10;
        const QRectF lock(width() / 2.0 - 15, y, 30, 30);
        MaterialIcons::paint(painter, lock, QStringLiteral("lock_outline"), toQColor(AppColors::textMuted()), 30);
        y += 34;
        painter.setFont(bodyFont());
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(QRectF(kPad, y, inner, pitch(bodyFont())), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Locked"));
    } else {
        y += 6;
        painter.setFont(titleFont());
        painter.setPen(toQColor(AppColors::text()));
        const double titlePitch = pitch(titleFont());
        for (const QString &line : layout.title) {
            painter.drawText(QRectF(kPad, y, inner, titlePitch), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += titlePitch;
        }
        if (!layout.body.isEmpty()) {
            y += 4;
            // The status decides the colour only while the status line is what the body shows; a
            // preview keeps the secondary colour.
            const bool alert = m_status && journalCardStatusIsAlert(m_entry.status);
            painter.setFont(bodyFont());
            painter.setPen(toQColor(alert ? AppColors::primary() : AppColors::textSecondary()));
            const double bodyPitch = pitch(bodyFont());
            for (const QString &line : layout.body) {
                painter.drawText(QRectF(kPad, y, inner, bodyPitch), Qt::AlignLeft | Qt::AlignVCenter, line);
                y += bodyPitch;
            }
        }
    }

    painter.setFont(chipFont());
    for (int i = 0; i < layout.chips.size(); ++i) {
        const QRectF chip = layout.chipBoxes[i].adjusted(0.5, 0.5, -0.5, -0.5);
        const Chip &spec = layout.chips[i];
        const Color fill = spec.accent ? AppColors::primary().withOpacity(0.14) : AppColors::background();
        const Color outline = spec.accent ? AppColors::primary().withOpacity(0.55) : AppColors::border();
        painter.setPen(QPen(toQColor(outline), 1));
        painter.setBrush(toQColor(fill));
        painter.drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
        painter.setPen(toQColor(spec.accent ? AppColors::text() : AppColors::textSecondary()));
        const QString text = QFontMetricsF(chipFont()).elidedText(spec.text, Qt::ElideRight, chip.width() - 16);
        painter.drawText(chip, Qt::AlignCenter, text);
    }
}

// The base handler is not called, so the press stays accepted and the card goes on receiving the
// moves and the release that TapTracker needs to tell a tap from a long press.
void JournalEntryCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_taps->press(event->position());
    }
}

void JournalEntryCard::mouseMoveEvent(QMouseEvent *event)
{
    m_taps->move(event->position());
}

void JournalEntryCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_taps->release(event->position());
    }
}

void JournalEntryCard::contextMenuEvent(QContextMenuEvent *event)
{
    // The desktop's own way to a long press: the right button or the menu key.
    m_taps->cancel();
    // Accepted even without a callback, so the request does not travel on to a parent widget.
    event->accept();
    if (m_onLongPress) {
        m_onLongPress();
    }
}

void JournalEntryCard::keyPressEvent(QKeyEvent *event)
{
    // Without a tap action these keys go to the base class like any other key, so a parent can
    // still use them.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void JournalEntryCard::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_spinTimer) {
        // 12 degrees every 33 ms makes a full turn in 30 ticks, about one second.
        m_spinAngle = (m_spinAngle + 12) % 360;
        update();
        return;
    }
    QWidget::timerEvent(event);
}

void JournalEntryCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The id 0 means no timer is running; the test keeps a second show event from starting another
    // one.
    if (showsSpinner() && !m_spinTimer) {
        m_spinTimer = startTimer(33);
    }
}

// Stops the timer so that hidden cards cause no wake-ups, and resets the id so that the next show
// starts it again.
void JournalEntryCard::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_spinTimer) {
        killTimer(m_spinTimer);
        m_spinTimer = 0;
    }
}

// ---- JournalEntriesGrid ----

JournalEntriesGrid::JournalEntriesGrid(QList<JournalEntry> entries, std::function<void(const JournalEntry &)> onOpen,
    std::function<void(const JournalEntry &)> onActions, QWidget *trailing, const JournalCardDeps &deps, QWidget *parent)
    : QWidget(parent)
    , m_trailing(trailing)
{
    setObjectName(QStringLiteral("JournalEntriesGrid"));
    m_cards.reserve(entries.size());
    for (const JournalEntry &entry : entries) {
        // Each callback captures its own copy of the entry, so it does not depend on the list
        // passed in, which is gone after construction.
        auto *card = new JournalEntryCard(
            entry,
            [onOpen, entry] {
                if (onOpen) {
                    onOpen(entry);
                }
            },
            [onActions, entry] {
                if (onActions) {
                    onActions(entry);
                }
            },
            deps, this);
        m_cards.append(card);
    }
    if (m_trailing) {
        // The grid becomes the owner of the trailing widget, which may also be null.
        m_trailing->setParent(this);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask heightForWidth and would go by the size hint
    // alone.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// A lower bound found without building any card. However the cards are spread, some column holds
// at least count / columns of them, rounded up: 7 cards in 3 columns give 3 rows. Each is counted
// at 60 px, which leaves out the date and text, plus the gap; the trailing widget is not counted.
int JournalEntriesGrid::leastHeight(int count, int width)
{
    constexpr int kLeastCard = 2 * kPad + 10 + kChipHeight;
    const int columns = journalMasonryColumns(width);
    const int rows = (count + columns - 1) / columns;
    return rows * (kLeastCard + kGap);
}

// Uses the column count of the last applied placing. A column out of range gives an empty list.
QList<JournalEntryCard *> JournalEntriesGrid::_column(int column) const
{
    QList<JournalEntryCard *> cards;
    for (const QList<int> &indexes = journalMasonryFillIndexes(int(m_cards.size()), m_columns).value(column); const int i : indexes) {
        cards.append(m_cards.at(i));
    }
    return cards;
}

// Measures and places with the same arithmetic, so the height promised to the parent is the height
// used. With apply false no geometry and no grid member is changed, which is what lets the const
// heightForWidth call it. The column count must be at least 1, for the division and for the
// maximum below.
int JournalEntriesGrid::place(int width, bool apply)
{
    const int columns = journalMasonryColumns(width);
    if (apply) {
        m_columns = columns;
    }
    // Only the gaps between columns are taken off; pixels lost in the whole-number division stay
    // free at the right edge.
    const int columnWidth = std::max(1, (width - (columns - 1) * kGap) / columns);
    QList<int> heights(columns, 0);
    const QList<QList<int>> fill = journalMasonryFillIndexes(int(m_cards.size()), columns);
    for (int c = 0; c < columns; ++c) {
        for (const int i : fill[c]) {
            JournalEntryCard *card = m_cards.at(i);
            const int h = card->heightForWidth(columnWidth);
            if (apply) {
                card->setGeometry(c * (columnWidth + kGap), heights[c], columnWidth, h);
            }
            // The gap follows every card, the last one too, so the trailing widget stands one gap
            // below the tallest column, and a grid without one ends in a gap. An empty grid gives
            // 0.
            heights[c] += h + kGap;
        }
    }
    int y = *std::max_element(heights.begin(), heights.end());
    if (m_trailing) {
        const int h = m_trailing->hasHeightForWidth() ? m_trailing->heightForWidth(width) : m_trailing->sizeHint().height();
        if (apply) {
            m_trailing->setGeometry(0, y, width, h);
        }
        y += h;
    }
    if (apply) {
        m_placedHeight = y;
    }
    return y;
}

int JournalEntriesGrid::heightForWidth(int width) const
{
    return const_cast<JournalEntriesGrid *>(this)->place(width, false);
}

QSize JournalEntriesGrid::sizeHint() const
{
    // The height of the last placing: every card measured at a width the grid will never
    // have would cost as much as the placing itself.
    // The width the page gives it when it has one, since a layout asks for the height at
    // the hinted width too.
    const QWidget *page = parentWidget();
    const QMargins margins = page && page->layout() ? page->layout()->contentsMargins() : QMargins();
    // A page that was never given a size still reports Qt's default width, which says nothing
    // about the final one, so 760 stands in until then. A page 900 wide with side margins of 16
    // hints 868.
    const int width = page && page->testAttribute(Qt::WA_Resized) ? page->width() - margins.left() - margins.right() : 0;
    return QSize(width > 0 ? width : 760, m_placedHeight);
}

void JournalEntriesGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The one place here that applies geometries, so the cards have no position and m_placedHeight
    // is not updated before the first resize.
    place(width(), true);
}
