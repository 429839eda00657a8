/*
 * Paints the parts of the date rail: the era strip, the cursor, the label line and the floating
 * card. Each view takes its state through setters, repaints from that state, and leaves positions
 * and wording to the shared geometry functions. The first three draw through a paintInto that
 * works in whatever rectangle it is given, so they can be painted outside their own widget. The
 * label line and the card each keep a cache of laid-out texts. The card is measured before it is
 * shown, so its measuring and its painting have to agree step by step.
 */
#include "features/chronology/presentation/widgets/chronology_rail_views.h"

#include "features/chronology/application/chronology_index.h"
#include "features/chronology/presentation/widgets/meanwhile_sheet.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Geometry = ChronologyRailGeometry;

namespace {

QFont railDateFont()
{
    return fontPx(12, QFont::Bold);
}
QFont railDetailFont()
{
    return fontPx(12);
}
// The card's fonts come from functions because layoutHeight and paintEvent both ask for them; a
// font changed in only one of the two would make the card too short or too tall.
QFont peekChapterFont()
{
    return fontPx(15, QFont::Bold);
}
QFont peekVerseFont()
{
    return fontPx(12);
}
QFont peekTitleFont()
{
    return fontPx(13);
}
QFont peekDateFont()
{
    return fontPx(12, QFont::Bold);
}
QFont peekSmallFont()
{
    return fontPx(10.5);
}
QFont peekRulerFont()
{
    QFont font = fontPx(10, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    return font;
}

constexpr int kPeekTitleLines = 3;

// The title cut to at most three lines at `width`, the last ending in an ellipsis.
QString peekTitleShown(const QString &title, const QFont &font, double width)
{
    const QFontMetricsF metrics(font);
    QString rest = title;
    QStringList lines;
    while (!rest.isEmpty() && lines.size() < kPeekTitleLines) {
        if (metrics.horizontalAdvance(rest) <= width) {
            lines.append(rest);
            rest.clear();
            break;
        }
        // The last permitted line takes all that is left and lets the ellipsis shorten it, so no
        // text is dropped without a sign.
        if (lines.size() == kPeekTitleLines - 1) {
            lines.append(metrics.elidedText(rest, Qt::ElideRight, width));
            rest.clear();
            break;
        }
        // Steps back from the end, one space at a time, until the piece fits. If a line holds 7
        // equal characters, "aaa bbb ccc" goes from cut 11 to 7, giving "aaa bbb" and leaving
        // "ccc" once trimmed. A first word too long for the line has no space to stop at and is
        // shortened by single characters. The cut never falls below 1, so every pass uses up some
        // text and the loop ends even at width 0.
        int cut = int(rest.size());
        while (cut > 1 && metrics.horizontalAdvance(rest.left(cut)) > width) {
            const int space = int(rest.lastIndexOf(QLatin1Char(' '), cut - 1));
            cut = space > 0 ? space : cut - 1;
        }
        lines.append(rest.left(cut));
        rest = rest.mid(cut).trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// ---- ChronologyTextCache -----------------------------------------------------------------

const QStaticText &ChronologyTextCache::text(const QString &text, const QFont &font)
{
    // The separator character keeps the end of the font key from running into the start of the
    // text. The text is part of the key, so a changed label is a new entry and never a stale one.
    const QString key = font.key() + QChar(0x1f) + text;
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        QStaticText laid(text);
        // Without this QStaticText guesses the format, and a text that looks like markup would be
        // drawn as rich text.
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        // Laid out with the font right away, so that size() answers for this font; callers use
        // that width to place what follows.
        laid.prepare(QTransform(), font);
        it = m_texts.insert(key, laid);
    }
    return *it;
}

// ---- ChronologyRailBands -----------------------------------------------------------------

ChronologyRailBands::ChronologyRailBands(const ChronologyIndex *index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
{
    setFixedHeight(int(Geometry::kStripHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

const ChronologyIndex &ChronologyRailBands::index() const
{
    return m_index ? *m_index : ChronologyIndex::instance();
}

void ChronologyRailBands::setWindow(std::optional<ChronologyZoomWindow> window)
{
    // The rail calls the setters on each pointer move and zoom step, so a repaint is asked for
    // only when the value really differs.
    if (window != m_window) {
        m_window = window;
        update();
    }
}

void ChronologyRailBands::setTicks(QList<double> ticks)
{
    if (ticks != m_ticks) {
        m_ticks = std::move(ticks);
        update();
    }
}

QList<Geometry::Band> ChronologyRailBands::bands() const
{
    const ChronologyIndex &chronology = index();
    if (chronology.eras().isEmpty()) {
        return {};
    }
    const ChronologyZoomWindow window = m_window.value_or(ChronologyZoomWindow{});
    // The count passed on is that of all eras, not only of the segments inside the window.
    // paintInto makes the same call with its rectangle's width, so the two have to change
    // together.
    return Geometry::bands(chronology.eraSegmentsIn(window.start, window.end), int(chronology.eras().size()), width());
}

QList<double> ChronologyRailBands::tickXs() const
{
    QList<double> xs;
    for (double t : m_ticks) {
        xs.append(Geometry::tickX(t, width()));
    }
    return xs;
}

void ChronologyRailBands::paintInto(QPainter &painter, const QRectF &rect) const
{
    const ChronologyIndex &chronology = index();
    const qsizetype eras = chronology.eras().size();
    if (eras == 0) {
        return;
    }
    const ChronologyZoomWindow window = m_window.value_or(ChronologyZoomWindow{});
    const QColor separator = toQColor(AppColors::background());
    for (const Geometry::Band &band : Geometry::bands(chronology.eraSegmentsIn(window.start, window.end), int(eras), rect.width())) {
        const QRectF box(rect.left() + band.x, rect.top(), band.width, rect.height());
        painter.fillRect(box, toQColor(band.fill));
        // The separator takes the band's last pixel: a band from 10 to 50 gets it at 49 to 50. For
        // a band only 0.6 wide, from 10 to 10.6, it would start at 9.6 and paint over the
        // neighbour, so such bands go without.
        if (band.width >= 1) {
            painter.fillRect(QRectF(box.right() - 1, box.top(), 1, box.height()), separator);
        }
    }
    // Ticks are drawn after the bands so that they lie on top, each 1 wide and reaching from the
    // tick top down to the strip's lower edge.
    const QColor tick = toQColor(AppColors::text().withOpacity(Geometry::kTickOpacity));
    const double top = rect.top() + rect.height() * Geometry::kTickTop;
    for (double t : m_ticks) {
        painter.fillRect(QRectF(rect.left() + Geometry::tickX(t, rect.width()), top, 1, rect.bottom() - top), tick);
    }
}

void ChronologyRailBands::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintInto(painter, rect());
}

// ---- ChronologyRailCursor ----------------------------------------------------------------

ChronologyRailCursor::ChronologyRailCursor(QWidget *parent)
    : QWidget(parent)
{
    // The cursor widget covers the whole strip, not just its line, so it must let presses through
    // and leave the rest unpainted for the bands to show.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ChronologyRailCursor::set(std::optional<double> fraction, bool undated)
{
    if (fraction != m_fraction || undated != m_undated) {
        m_fraction = fraction;
        m_undated = undated;
        update();
    }
}

double ChronologyRailCursor::x() const
{
    // Gives 0 for the undated cursor, which is drawn at the left edge, but also when nothing is
    // drawn; shows() tells the two apart.
    return m_fraction ? Geometry::cursorX(*m_fraction, width()) : 0.0;
}

void ChronologyRailCursor::paintInto(QPainter &painter, const QRectF &rect) const
{
    if (!shows()) {
        return;
    }
    // A known fraction wins over the undated flag, so the dashes appear only when there is no
    // place to draw at.
    if (m_fraction) {
        const double x = Geometry::cursorX(*m_fraction, rect.width());
        painter.fillRect(QRectF(rect.left() + x, rect.top(), Geometry::kCursorWidth, rect.height()), toQColor(AppColors::primary()));
        return;
    }
    _DashedLinePainter(toQColor(AppColors::primary()))
        .paint(painter, QRectF(rect.left(), rect.top(), Geometry::kCursorWidth, rect.height()));
}

void ChronologyRailCursor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintInto(painter, rect());
}

void _DashedLinePainter::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    // Flat caps keep each dash to its exact length; square ones would add half the pen's width at
    // both ends and narrow the gaps.
    painter.setPen(QPen(m_color, rect.width(), Qt::SolidLine, Qt::FlatCap));
    // A pen spreads evenly to both sides of its line, so the line runs through the middle: for a
    // column 2 wide starting at 0, x = 1 fills 0 to 2.
    const double x = rect.left() + rect.width() / 2;
    for (const auto &[from, to] : Geometry::dashes(rect.height())) {
        painter.drawLine(QPointF(x, rect.top() + from), QPointF(x, rect.top() + to));
    }
    painter.restore();
}

// ---- ChronologyRailMeta ------------------------------------------------------------------

ChronologyRailMeta::ChronologyRailMeta(const ChronologyIndex *index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_button(new MeanwhileButton(
          [this] {
              // Reads the member at the time of the click, so set can exchange the action without
              // touching the button.
              if (m_onMeanwhile) {
                  m_onMeanwhile();
              }
          },
          this))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Stays hidden until the first call of set decides whether there is something to press.
    m_button->hide();
}

const ChronologyIndex &ChronologyRailMeta::index() const
{
    return m_index ? *m_index : ChronologyIndex::instance();
}

void ChronologyRailMeta::set(const std::optional<Pericope> &pericope, bool scrubbing, std::function<void()> onMeanwhile)
{
    m_pericope = pericope;
    m_scrubbing = scrubbing;
    m_onMeanwhile = std::move(onMeanwhile);
    // text() reads the three members stored above, so the visibility can only be worked out after
    // them.
    m_button->setVisible(text().showsMeanwhile);
    placeButton();
    update();
}

Geometry::MetaText ChronologyRailMeta::text() const
{
    return Geometry::metaText(index(), m_pericope, m_scrubbing, bool(m_onMeanwhile));
}

void ChronologyRailMeta::placeButton()
{
    const QSize size = m_button->sizeHint();
    // The button is in no layout, so this runs on each set and each resize. With a width of 320
    // and a button of 90 by 22 it lands at x = 320 - 14 - 90 = 216 and y = (29 - 22) / 2 = 3,
    // rounded down.
    m_button->setGeometry(int(width() - kInset - size.width()), (height() - size.height()) / 2, size.width(), size.height());
}

void ChronologyRailMeta::resizeEvent(QResizeEvent *)
{
    placeButton();
}

void ChronologyRailMeta::paintInto(QPainter &painter, const QRectF &rect)
{
    const Geometry::MetaText meta = text();
    const QFont dateFont = railDateFont();
    const QFont detailFont = railDetailFont();
    const QFontMetricsF dateMetrics(dateFont);
    const QFontMetricsF detailMetrics(detailFont);
    // The detail text ends where the button's gap begins: at width 320 with a button 90 wide, 320
    // - 14 - 8 - 90 = 208; without the button, 306.
    const double right = rect.right() - kInset - (meta.showsMeanwhile ? kButtonGap + m_button->sizeHint().width() : 0.0);
    double x = rect.left() + kInset;
    painter.setFont(dateFont);
    painter.setPen(toQColor(AppColors::primary()));
    const QStaticText &date = m_texts.text(meta.date, dateFont);
    // drawStaticText takes the top left corner and not the baseline, so centring needs only the
    // font's height.
    painter.drawStaticText(QPointF(x, rect.top() + (rect.height() - dateMetrics.height()) / 2), date);
    // The width is read before the detail text is looked up, since that lookup may insert into the
    // cache and move the entry this reference points to.
    x += date.size().width() + kDateGap;
    // A long date can use up the whole line; the room then stops at 0 instead of going negative.
    // With a date 60 wide and the right end at 208, x is 14 + 60 + 9 = 83 and the room 125.
    const double room = std::max(0.0, right - x);
    // Elided only when it runs on, so the common case stays a cached run.
    const QString detail
        = detailMetrics.horizontalAdvance(meta.detail) > room ? detailMetrics.elidedText(meta.detail, Qt::ElideRight, room) : meta.detail;
    painter.setFont(detailFont);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawStaticText(QPointF(x, rect.top() + (rect.height() - detailMetrics.height()) / 2), m_texts.text(detail, detailFont));
}

void ChronologyRailMeta::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintInto(painter, rect());
}

// ---- ChronologyPeek ----------------------------------------------------------------------

ChronologyPeek::ChronologyPeek(const ChronologyIndex *index, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
{
    // The card floats above the page, so the pointer has to reach what lies below it, and its
    // corners and shadow need a see-through background.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

const ChronologyIndex &ChronologyPeek::index() const
{
    return m_index ? *m_index : ChronologyIndex::instance();
}

double ChronologyPeek::layoutHeight()
{
    // Adds up the same steps that paintEvent takes down the card, with the same gaps of 7, 8 and
    // 9; a line added there has to be added here as well. It reads m_text unchecked, so set calls
    // it only once there is content. Without a passage, and with font heights of 16 and 12, the
    // sum is 12 + 16 + 9 + 12 + 12 = 61.
    const double inner = Geometry::kPeekWidth - 2 * kPadding;
    double height = kPadding;
    if (!m_text->hasPassage) {
        height += QFontMetricsF(peekTitleFont()).height();
    } else {
        height += QFontMetricsF(peekChapterFont()).height() + QFontMetricsF(peekVerseFont()).height();
        const QString title = peekTitleShown(m_text->title, peekTitleFont(), inner);
        if (!title.isEmpty()) {
            // The wrapped title comes back joined by line breaks, so it has one line more than it
            // has breaks.
            height += 7 + (title.count(QLatin1Char('\n')) + 1) * QFontMetricsF(peekTitleFont()).lineSpacing();
        }
        height += 8 + QFontMetricsF(peekDateFont()).height();
        if (!m_text->era.isEmpty()) {
            height += QFontMetricsF(peekSmallFont()).height();
        }
    }
    height += 9 + QFontMetricsF(peekRulerFont()).height() + kPadding;
    return std::ceil(height);
}

void ChronologyPeek::set(double fraction, const QRectF &rail, double screenWidth)
{
    m_text = Geometry::peekText(index(), fraction);
    // Hidden but not deleted, so the next move to a place that has a year can show the same card
    // again.
    if (!m_text) {
        hide();
        return;
    }
    const double left = Geometry::peekLeft(rail.left(), rail.width(), fraction, screenWidth);
    m_card = QRectF(left, rail.bottom() + Geometry::kPeekGap, Geometry::kPeekWidth, layoutHeight());
    // The widget is larger than the card to leave room for the shadow: 10 at the left, top and
    // right, 15 at the bottom. Rounding outwards keeps fractional edges from being cut off.
    setGeometry(m_card.adjusted(-kShadow, -kShadow, kShadow, kShadow * 1.5).toAlignedRect());
    show();
    raise();
    update();
}

void ChronologyPeek::paintEvent(QPaintEvent *)
{
    if (!m_text) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // m_card is in the overlay's coordinates while painting starts at the widget's own corner. A
    // card at (100, 60) has its widget at (90, 50) and is therefore painted at (10, 10).
    const QRectF card = m_card.translated(-QPointF(pos()));
    // A soft shadow below: a few widening veils.
    for (int i = 3; i >= 1; --i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawRoundedRect(card.adjusted(-i, -i + 3, i, i + 3), kRadius + i, kRadius + i);
    }
    painter.setPen(QPen(toQColor(AppColors::primary()), 1.5));
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    // Drawn inset by half the pen's width of 1.5, so the outline's outer edge falls exactly on the
    // card's edge.
    painter.drawRoundedRect(card.adjusted(0.75, 0.75, -0.75, -0.75), kRadius, kRadius);

    const double inner = card.width() - 2 * kPadding;
    const double x = card.left() + kPadding;
    double y = card.top() + kPadding;
    // Draws one line at the current y and then moves y down by the font's height, so the order of
    // the calls is the order on the card. Text wider than the inner width is shortened with an
    // ellipsis.
    auto line = [&](const QString &text, const QFont &font, Color colour) {
        painter.setFont(font);
        painter.setPen(toQColor(colour));
        const QFontMetricsF metrics(font);
        const QString shown = metrics.horizontalAdvance(text) > inner ? metrics.elidedText(text, Qt::ElideRight, inner) : text;
        painter.drawStaticText(QPointF(x, y), m_texts.text(shown, font));
        y += metrics.height();
    };
    if (!m_text->hasPassage) {
        line(Geometry::noPassageHere(), peekTitleFont(), AppColors::text());
    } else {
        line(m_text->chapterLabel, peekChapterFont(), AppColors::text());
        line(m_text->verseLabel, peekVerseFont(), AppColors::textSecondary());
        const QString title = peekTitleShown(m_text->title, peekTitleFont(), inner);
        if (!title.isEmpty()) {
            y += 7;
            // Each part already fits the inner width, as the title was wrapped to that same width.
            for (const QString &part : title.split(QLatin1Char('\n'))) {
                line(part, peekTitleFont(), AppColors::text());
            }
        }
        y += 8;
        const QFont dateFont = peekDateFont();
        const QFontMetricsF dateMetrics(dateFont);
        const QString disputed = QStringLiteral("disputed");
        // The mark's width is set aside first, so a long date is shortened and the mark stays
        // whole. With 200 inside and a mark 46 wide, the date gets 200 - 52 = 148.
        const double disputedWidth = m_text->disputed ? 6 + QFontMetricsF(peekSmallFont()).horizontalAdvance(disputed) : 0.0;
        const double dateRoom = std::max(0.0, inner - disputedWidth);
        const QString date = dateMetrics.horizontalAdvance(m_text->date) > dateRoom
            ? dateMetrics.elidedText(m_text->date, Qt::ElideRight, dateRoom)
            : m_text->date;
        painter.setFont(dateFont);
        painter.setPen(toQColor(AppColors::primary()));
        const QStaticText &dateText = m_texts.text(date, dateFont);
        painter.drawStaticText(QPointF(x, y), dateText);
        if (m_text->disputed) {
            painter.setFont(peekSmallFont());
            painter.setPen(toQColor(AppColors::textMuted()));
            painter.drawStaticText(
                QPointF(x + dateText.size().width() + 6, y + dateMetrics.ascent() - QFontMetricsF(peekSmallFont()).ascent()),
                m_texts.text(disputed, peekSmallFont()));
        }
        // The date is not drawn through the line helper, so y has to be moved on by hand.
        y += dateMetrics.height();
        if (!m_text->era.isEmpty()) {
            line(m_text->era, peekSmallFont(), AppColors::textMuted());
        }
    }
    // The closing line is drawn with or without a passage, which is why layoutHeight adds its
    // height outside the branch too.
    y += 9;
    line(m_text->ruler, peekRulerFont(), AppColors::textMuted());
}
