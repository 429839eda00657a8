/*
 * Builds and paints the shared parts of the grammar pages: the frame, the title, wrapped
 * paragraphs and the row of one place. A row is measured by layout() and then painted from the
 * lines and heights that call left behind. When its reading is not ready, a coroutine waits for it
 * and comes back through take(), which replaces the matches and lays the row out again at its last
 * width. GrammarRowView hosts such a row as a widget: it passes on size, mouse and hover, and
 * takes a new fixed height when the row reports a change.
 */
#include "features/lexicon/presentation/grammar_navigation.h"

#include "features/lexicon/application/concordance_trail_store.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "models/detected_verse.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/feature_views/ai_chat_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Pixels shared by the row's layout() and paint(), so a change here moves the measured height and
// the drawn text together. The 2 px between glosses and forms is written out in both and has to be
// changed in both.
constexpr double kPlaceRowPadX = 16;
constexpr double kPlaceRowPadY = 12;
constexpr double kPlaceRowChevron = 20;
constexpr double kPlaceRowGap = 4;

// The frame's title on one line, cut with an ellipsis when the bar is too narrow.
class GrammarFrameTitle : public GrammarKicker
{
public:
    GrammarFrameTitle(const QString &title, QWidget *parent)
        : GrammarKicker(title, parent)
        , m_title(title)
    {
        // With the width hint ignored, a long title cannot hold the bar open; the label takes the
        // width it gets and shortens its text to fit.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setAccessibleName(title);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        GrammarKicker::resizeEvent(event);
        // Cut from the full title, not from the text now shown, so widening the bar brings the
        // words back.
        const QString shown = fontMetrics().elidedText(m_title, Qt::ElideRight, width());
        if (shown != text()) {
            setText(shown);
        }
    }

private:
    QString m_title;
};

// Runs clockwise from the left edge and closes, so the path can be filled as well as stroked. Qt
// counts angles counter-clockwise from three o'clock, hence the sweeps of -90. Each arc lies in a
// square of twice the radius: with radius 14 and only the top rounded, the path starts 14 below
// the top left corner, curves to 14 right of it, and meets both bottom corners as plain right
// angles.
QPainterPath grammarCardPath(const QRectF &box, bool roundTop, bool roundBottom, double radius)
{
    QPainterPath path;
    const double top = roundTop ? radius : 0;
    const double bottom = roundBottom ? radius : 0;
    path.moveTo(box.left(), box.top() + top);
    if (top > 0) {
        path.arcTo(QRectF(box.left(), box.top(), 2 * top, 2 * top), 180, -90);
    }
    path.lineTo(box.right() - top, box.top());
    if (top > 0) {
        path.arcTo(QRectF(box.right() - 2 * top, box.top(), 2 * top, 2 * top), 90, -90);
    }
    path.lineTo(box.right(), box.bottom() - bottom);
    if (bottom > 0) {
        path.arcTo(QRectF(box.right() - 2 * bottom, box.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0, -90);
    }
    path.lineTo(box.left() + bottom, box.bottom());
    if (bottom > 0) {
        path.arcTo(QRectF(box.left(), box.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    }
    path.closeSubpath();
    return path;
}

} // namespace

void openGrammarPlace(QWidget *context, ConcordanceTrailStore &trail, int index, const GrammarRule &rule, const QString &translationId,
    const QList<GrammarPlace> &places, AppRouter *router)
{
    // An index outside the list opens nothing, which also covers an empty list.
    if (index < 0 || index >= places.size()) {
        return;
    }
    const GrammarPlace &place = places.at(index);
    DetectedVerse verse{grammarPlaceLabel(place), place.book, place.chapter, place.verse, place.verse};
    // The action can run long after this function has returned. It therefore copies the rule, the
    // translation and the places, and holds the store through a guarded pointer that turns null,
    // making the action do nothing, once the store is destroyed.
    QPointer<ConcordanceTrailStore> store = &trail;
    auto startTrail = [store, index, rule, translationId, places] {
        if (store) {
            startGrammarPlacesTrail(*store, index, rule, translationId, places);
        }
    };
    fireAndForget(
        ViewFactory<VerseActionsSheetView>::make(context, std::move(verse), std::move(startTrail), router, std::function<void()>()),
        QStringLiteral("GrammarPlaces"));
}

GrammarFormsStyle GrammarFormsStyle::from(const QFont &scriptFont, bool hebrew)
{
    GrammarFormsStyle style;
    style.font = fontPx(hebrew ? 19 : 17, scriptFont);
    // Normal weight, whatever weight the font passed in carries.
    style.font.setWeight(QFont::Normal);
    style.hebrew = hebrew;
    return style;
}

// --- frame -----------------------------------------------------------------------------

GrammarPageFrame::GrammarPageFrame(const QString &title, AppRouter *appRouter, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    setObjectName(QStringLiteral("GrammarPageFrame"));
    QWidget *page = centredPageColumn(this, kMaxWidth);
    QVBoxLayout *column = bareLayout(page);

    auto *bar = new QWidget(page);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 6, 16, 6);
    row->setSpacing(6);
    // The frame's back arrow.
    auto *back = new BackIconButton(BackIconButton::Look{24, true, 0.07, std::nullopt}, bar);
    m_back = back;
    row->addWidget(backOrGoButton(back, navigationStateOf(appRouter), appRouter, QStringLiteral("/bible"), bar), 0, Qt::AlignVCenter);
    auto *kicker = new GrammarFrameTitle(title, bar);
    // The stretch gives the title all the width the button leaves, and the shortening of the title
    // works from that width.
    row->addWidget(kicker, 1, Qt::AlignVCenter);
    column->addWidget(bar);
    m_column = column;
}

// A null body leaves the bar alone in the frame. Pointers to the old body and to widgets inside it
// dangle once this returns, so it must not be called from an event handler of one of those
// widgets.
void GrammarPageFrame::setBody(QWidget *body)
{
    // At once, not later: the old body's lists read from sources their page replaces now.
    delete m_body;
    m_body = body;
    if (body) {
        m_column->addWidget(body, 1);
    }
}

void GrammarPageFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}

GrammarTitle::GrammarTitle(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    // Plain text, so that characters such as < or & appear as they are and are not read as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFont(fontPx(26, QFont::Bold));
    setTextColor(this, AppColors::text());
    // 1.2 line height: the font's own leading is about that already; the text is short.
    setText(text);
    setAccessibleName(text);
}

// --- paragraph -------------------------------------------------------------------------

GrammarParagraph::GrammarParagraph(const QString &text, const QFont &font, double lineHeight, bool rightToLeft)
    : m_text(text)
    , m_font(font)
    , m_lineHeight(lineHeight)
    , m_rightToLeft(rightToLeft)
{ }

// Text, font and direction are fixed at construction, so the width is all that decides whether the
// lines can be kept.
double GrammarParagraph::layout(double width)
{
    // A row is measured again for its width after its reading arrives or when it comes
    // back into view: the lines it has are still right.
    if (m_layout && width == m_width) {
        return m_height;
    }
    m_width = width;
    m_layout = std::make_unique<QTextLayout>(m_text, m_font);
    QTextOption option(m_rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    option.setTextDirection(m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // A single word wider than the row is broken inside the word instead of running out of it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    const QFontMetricsF metrics(m_font);
    // The step from one line to the next. For 15 px at 1.35 and a font 18 high it is max(18,
    // 20.25) = 20.25, so two lines make 40.5.
    const double line = std::max(metrics.height(), fontPxOf(m_font) * m_lineHeight);
    double y = 0;
    m_layout->beginLayout();
    while (true) {
        QTextLine textLine = m_layout->createLine();
        if (!textLine.isValid()) {
            break;
        }
        // The width has to be set before the next createLine(), which goes on where this line
        // ended. At least 1, so a row with no room yet still gets a usable line width.
        textLine.setLineWidth(std::max(1.0, width));
        // Half of the extra height goes above the text: (20.25 - 18) / 2 = 1.125 in the example.
        textLine.setPosition(QPointF(0, y + (line - metrics.height()) / 2.0));
        y += line;
    }
    m_layout->endLayout();
    // QTextLayout makes one line even for empty text, so the height is set to 0 here to leave no
    // blank line.
    m_height = m_text.isEmpty() ? 0 : y;
    return m_height;
}

// Draws the lines of the last layout(); before the first one there is nothing to draw.
void GrammarParagraph::paint(QPainter &painter, QPointF topLeft, const QColor &color) const
{
    if (!m_layout || m_text.isEmpty()) {
        return;
    }
    painter.setPen(color);
    m_layout->draw(&painter, topLeft);
}

// --- place row -------------------------------------------------------------------------

GrammarPlaceRow::GrammarPlaceRow(
    GrammarPlace place, GrammarPlaceReadings::Reading reading, GrammarFormsStyle style, std::function<void()> onTap, bool first, bool last)
    : m_place(std::move(place))
    , m_reading(std::move(reading))
    , m_style(std::move(style))
    , m_onTap(std::move(onTap))
    , m_first(first)
    , m_last(last)
    , m_label(grammarPlaceLabel(m_place), fontPx(15, QFont::Bold), 1.35)
    , m_self(std::make_shared<GrammarPlaceRow *>(this))
{
    // A reading that is already there is taken at once, so the first layout() includes its
    // matches. One that failed leaves the row with its label alone.
    if (m_reading.isReady()) {
        if (!m_reading.hasError()) {
            take(*m_reading.state()->value);
        }
    } else {
        watch();
    }
}

// Clears the pointer that the waiting coroutine checks, so it ends without touching the destroyed
// row.
GrammarPlaceRow::~GrammarPlaceRow()
{
    *m_self = nullptr;
}

void GrammarPlaceRow::watch()
{
    // The lambda captures nothing: it is gone when watch() returns, while its coroutine may still
    // be waiting. Parameters are copied into the coroutine's own frame and stay valid. The weak
    // pointer lets the row go in the meantime.
    auto wait = [](std::weak_ptr<GrammarPlaceRow *> self, GrammarPlaceReadings::Reading reading) -> Task<> {
        std::optional<GrammarPlaceReading> value;
        try {
            value = co_await reading;
        } catch (...) {
            // A failed reading ends the wait quietly, and the row keeps showing its label.
            co_return;
        }
        // The row may have gone while the verse was read.
        const std::shared_ptr<GrammarPlaceRow *> alive = self.lock();
        if (!alive || !*alive) {
            co_return;
        }
        GrammarPlaceRow *row = *alive;
        // The matches and the height have to be new before anyone is asked to lay out or repaint.
        // The callback is looked up only now, so one set after construction is still called.
        row->take(value);
        row->requestRelayout();
        if (row->m_onChanged) {
            row->m_onChanged();
        }
    };
    fireAndForget(wait(m_self, m_reading), QStringLiteral("GrammarPlaceRow"));
}

// Replaces the matches shown; without a reading the row falls back to its label.
void GrammarPlaceRow::take(const std::optional<GrammarPlaceReading> &reading)
{
    m_matches.clear();
    if (!reading) {
        return;
    }
    const QFont glossFont = fontPx(14);
    for (const GrammarMatch &match : reading->matches) {
        m_matches.push_back(Shown{GrammarParagraph(reading->verse.qs(match.words()), glossFont, 1.4),
            GrammarParagraph(reading->formsOf(match), m_style.font, GrammarFormsStyle::kLineHeight, m_style.hebrew)});
    }
    // The new paragraphs have no lines yet and would paint nothing. A row that was never laid out
    // has width 0 and leaves this to its first layout().
    if (m_width > 0) {
        layout(m_width);
    }
}

double GrammarPlaceRow::layout(double width)
{
    m_width = width;
    // The room left of the chevron, with 8 px between: a row 360 wide gives its text 360 - 32 - 20
    // - 8 = 300.
    const double text = std::max(1.0, width - 2 * kPlaceRowPadX - kPlaceRowChevron - 8);
    double height = kPlaceRowPadY + m_label.layout(text);
    for (Shown &shown : m_matches) {
        height += kPlaceRowGap + shown.glosses.layout(text);
        height += 2 + shown.forms.layout(text);
    }
    height += kPlaceRowPadY;
    // Rounded up to whole pixels and never under the minimum. A label of 20.25 alone gives 12 +
    // 20.25 + 12 = 44.25, so 52. With one match of glosses 19.6 and forms 23.8 it gives 93.65, so
    // 94.
    m_height = std::max(kMinHeight, std::ceil(height));
    return m_height;
}

void GrammarPlaceRow::paint(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards at the outer edges of the card, so the 1 px pen covers whole pixels.
    // Towards a neighbouring row the box reaches the very edge, which leaves no gap in the
    // surface.
    const QRectF box = rect.adjusted(0.5, m_first ? 0.5 : 0, -0.5, m_last ? -0.5 : 0);
    const QPainterPath shape = grammarCardPath(box, m_first, m_last, kRadius);
    painter.fillPath(shape, toQColor(AppColors::surface()));
    if (m_pressed || m_hover) {
        QColor wash = toQColor(AppColors::primary());
        // Pressed wins over hover, with the stronger wash.
        wash.setAlphaF(m_pressed ? 0.12 : 0.05);
        painter.fillPath(shape, wash);
    }
    // The card's border: the sides on every row, the top on the first, the bottom on the last.
    QPen pen(toQColor(AppColors::border()), 1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    if (!m_first) {
        // Divider: the line above, over the previous row's bottom edge.
        painter.drawLine(QPointF(box.left() + kPlaceRowPadX, rect.top() + 0.5), QPointF(box.right(), rect.top() + 0.5));
    }

    const QPointF origin(rect.left() + kPlaceRowPadX, rect.top() + kPlaceRowPadY);
    // Goes down by the same steps as layout(); if the two differ, text runs out of the row. With
    // the heights of the example there, the glosses start at 24.25 and the forms at 45.85 below
    // the origin.
    double y = 0;
    m_label.paint(painter, origin + QPointF(0, y), toQColor(AppColors::text()));
    y += m_label.height();
    for (const Shown &shown : m_matches) {
        y += kPlaceRowGap;
        shown.glosses.paint(painter, origin + QPointF(0, y), toQColor(AppColors::textSecondary()));
        y += shown.glosses.height() + 2;
        shown.forms.paint(painter, origin + QPointF(0, y), toQColor(AppColors::text()));
        y += shown.forms.height();
    }
    // Centred on the whole row, so it moves down as matches make the row taller.
    const QRectF chevron(
        rect.right() - kPlaceRowPadX - kPlaceRowChevron, rect.center().y() - kPlaceRowChevron / 2, kPlaceRowChevron, kPlaceRowChevron);
    MaterialIcons::paint(painter, chevron, QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), kPlaceRowChevron);
    painter.restore();
}

void GrammarPlaceRow::tap(QPointF)
{
    if (m_onTap) {
        m_onTap();
    }
}

// Only whether there is a point counts, not where it is, so moving inside the row asks for no
// repaint.
void GrammarPlaceRow::setHover(std::optional<QPointF> point)
{
    if (m_hover != point.has_value()) {
        m_hover = point.has_value();
        requestRepaint();
    }
}

void GrammarPlaceRow::setPressed(bool pressed)
{
    if (m_pressed != pressed) {
        m_pressed = pressed;
        requestRepaint();
    }
}

QList<std::pair<QString, QString>> GrammarPlaceRow::shownMatches() const
{
    QList<std::pair<QString, QString>> out;
    for (const Shown &shown : m_matches) {
        out.append({shown.glosses.text(), shown.forms.text()});
    }
    return out;
}

// While the reading is pending this is the label alone, so a host that stores the text has to
// fetch it again after the change callback.
QString GrammarPlaceRow::accessibleText() const
{
    QStringList parts{m_label.text()};
    for (const Shown &shown : m_matches) {
        parts.append(shown.glosses.text());
    }
    return parts.join(QStringLiteral(", "));
}

QList<RowAccessibleNode> GrammarPlaceRow::accessibleNodes() const
{
    // The rectangle starts at the row's own corner and has the size of the last layout().
    return {RowAccessibleNode{accessibleText(), QRectF(0, 0, m_width, m_height)}};
}

// --- row view --------------------------------------------------------------------------

GrammarRowView::GrammarRowView(std::unique_ptr<GrammarPlaceRow> row, QWidget *parent)
    : QWidget(parent)
    , m_row(std::move(row))
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_row->accessibleText());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The row is owned by this view and holds the callback, so capturing the view is sound for as
    // long as the row lives.
    m_row->setOnChanged([this] {
        setAccessibleName(m_row->accessibleText());
        setFixedHeight(heightForWidth(width()));
        updateGeometry();
        update();
    });
    // A first height, from 360 when there is no width yet; resizeEvent() corrects it once the real
    // width is known.
    setFixedHeight(heightForWidth(width() > 0 ? width() : 360));
}

// Const for the widget only: the row is laid out and keeps the lines for the width asked last.
int GrammarRowView::heightForWidth(int width) const
{
    return int(std::ceil(m_row->layout(width)));
}

QSize GrammarRowView::sizeHint() const
{
    return QSize(360, height());
}

void GrammarRowView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_row->paint(painter, QRectF(rect()));
}

void GrammarRowView::resizeEvent(QResizeEvent *)
{
    const int height = heightForWidth(width());
    // Setting the height brings another resize event; it finds the height already right, and the
    // chain ends there.
    if (height != this->height()) {
        setFixedHeight(height);
    }
}

void GrammarRowView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_row->setPressed(true);
        update();
    }
}

void GrammarRowView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_row->setPressed(false);
    update();
    // Letting go outside the view cancels the tap. The tap comes last, after the view has finished
    // its own work, because the action may replace the page the view is on.
    if (rect().contains(event->position().toPoint())) {
        m_row->tap(event->position());
    }
}

void GrammarRowView::enterEvent(QEnterEvent *event)
{
    m_row->setHover(event->position());
    update();
}

void GrammarRowView::leaveEvent(QEvent *)
{
    m_row->setHover(std::nullopt);
    update();
}
