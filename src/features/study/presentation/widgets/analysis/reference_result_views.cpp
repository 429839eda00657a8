/*
 * Builds the widgets of a weighted result in two ways: cards and notes are laid out from child
 * widgets, while the verse card, dimension row, stacked bar, tab bar and skeleton paint themselves
 * from stored values. The self-painting widgets whose height depends on their content measure it
 * with the same fonts and gaps they paint with, so the two sides must change together. Setters
 * store new data and ask for a repaint; animation controllers do the same on every value change,
 * and the paint code reads the controller's current value. The streaming area sits on top of this:
 * each new list of dimensions updates its bar and rows in place where the keys match and replaces
 * them where they do not.
 */
#include "features/study/presentation/widgets/analysis/reference_result_views.h"

#include "features/study/presentation/widgets/analysis/analysis_linked_text.h"
#include "features/study/presentation/widgets/analysis/analysis_progress_views.h"
#include "features/study/presentation/widgets/analysis/analysis_runs_text.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/analysis_reveal.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Shared by the laid-out highlight card and the painted verse card. Keeping padding, radius, font
// and line height in one place keeps the two alike when one takes the other's place.
const int kRwCardPadding = 14;
const double kRwCardRadius = 14;
const double kRwVerseFontPx = 15;
const double kRwVerseLineHeight = 1.6;

// Used to draw the label and also to measure it in textTop(), so a change of size here moves the
// verse below it as well.
QFont rwCardLabelFont()
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

// Built afresh on each call, so a card painted by hand picks up the palette colours current at
// that paint. A card made through rwCard() keeps the decoration it was constructed with.
CardDecoration rwCardDecoration(bool withGradient)
{
    CardDecoration decoration;
    decoration.color = AppColors::surface();
    if (withGradient) {
        decoration.gradient = stainedGlassCardGradient();
        decoration.overlay = stainedGlassCardOverlay();
    }
    decoration.borderColor = AppColors::border();
    decoration.borderWidth = 1;
    decoration.radius = kRwCardRadius;
    return decoration;
}

// A card of the kit's look holding `column`, as the only child of `owner`.
DecoratedBox *rwCard(QWidget *owner, bool withGradient, QVBoxLayout *&column)
{
    // Installs the layout of `owner`, which must not have one yet. `column` is an output: whatever
    // the caller passes in is replaced by the card's inner layout, and content goes there.
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DecoratedBox(rwCardDecoration(withGradient), owner);
    outer->addWidget(card);
    column = new QVBoxLayout(card);
    column->setContentsMargins(kRwCardPadding, kRwCardPadding, kRwCardPadding, kRwCardPadding);
    column->setSpacing(8);
    return card;
}

// A painted icon of the Material set, `size` px in a box of `box` px.
class RwIcon : public QWidget
{
public:
    RwIcon(QString name, Color color, double size, int box, QWidget *parent)
        : QWidget(parent)
        , m_name(std::move(name))
        , m_color(color)
        , m_size(size)
    {
        // The box is what the surrounding layout sees; the icon's own size only matters when
        // painting. The callers here leave 2 px of room, such as 20 in 22 or 16 in 18.
        setFixedSize(box, box);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaterialIcons::paint(painter, QRectF(rect()), m_name, toQColor(m_color), m_size);
    }

private:
    QString m_name;
    Color m_color;
    double m_size;
};

} // namespace

// --- RwHighlightCard ------------------------------------------------------------------

RwHighlightCard::RwHighlightCard(const QString &label, const QString &text, const QList<ReferenceHighlight> &highlights, RwColorOf colorOf,
    Options options, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RwHighlightCard"));
    QVBoxLayout *column = nullptr;
    DecoratedBox *card = rwCard(this, true, column);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(plainTextLabel(label, rwCardLabelFont(), AppColors::textMuted(), card, true), 1);
    // The card becomes the parent of the trailing widget, and of the footer below, so it deletes
    // them with itself. The caller must not delete them afterwards or share one between two cards.
    // The label's stretch of 1 pushes the trailing widget to the right edge.
    if (options.trailing) {
        options.trailing->setParent(card);
        top->addWidget(options.trailing);
    }
    column->addLayout(top);
    m_text = new AnalysisRunsText(text, rwSpans(text, highlights, colorOf, options.overlap), fontPx(kRwVerseFontPx),
        toQColor(AppColors::text()), kRwVerseLineHeight, card);
    column->addWidget(m_text);
    if (options.footer) {
        // The layout already puts its own spacing of 8 between the text and the divider, so a
        // spacer of 12 - 8 = 4 brings the gap to 12. The same sum is used under the divider.
        column->addSpacing(12 - column->spacing());
        auto *divider = hairlineRule(card, AppColors::border());
        divider->setObjectName(QStringLiteral("RwHighlightCardDivider"));
        column->addWidget(divider);
        column->addSpacing(12 - column->spacing());
        options.footer->setParent(card);
        column->addWidget(options.footer);
    }
}

const AnalysisTextRuns &RwHighlightCard::runs() const
{
    return m_text->runs();
}

// --- RwAnimatedVerseCard --------------------------------------------------------------

RwAnimatedVerseCard::RwAnimatedVerseCard(const QString &label, const QString &text, QWidget *parent, TickerProvider *ticker)
    : HeightForWidthWidget(360, parent)
    , m_label(label)
    , m_words(fontPx(kRwVerseFontPx), kRwVerseLineHeight)
    , m_wash(new AnimationController(ticker ? *ticker : TickerProvider::system(), kCycle, this))
{
    setObjectName(QStringLiteral("RwAnimatedVerseCard"));
    // Fixed vertically with height-for-width: a layout gives the card exactly the height
    // heightForWidth() returns for its width and does not stretch it.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The words are painted rather than held in a label, so the accessible name is what a screen
    // reader gets. setText() has to keep it in step with the words.
    setAccessibleName(text);
    m_words.setText(text);
    // A tick only schedules a repaint; the new value is read when painting. The wash is not
    // started here but by sync(), which first runs when the card is shown.
    connect(m_wash, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &RwAnimatedVerseCard::sync);
}

RwAnimatedVerseCard::~RwAnimatedVerseCard() = default;

// An unchanged text returns early, so a caller may pass the same text repeatedly without causing a
// new layout or repaint.
void RwAnimatedVerseCard::setText(const QString &text)
{
    if (text == m_words.text()) {
        return;
    }
    setAccessibleName(text);
    m_words.setText(text);
    // The new text may wrap to another number of lines, so the layout has to ask heightForWidth()
    // again; update() alone would repaint at the old height.
    updateGeometry();
    update();
}

// Top padding, label height and a gap of 8. With a label 13 px high the verse starts at 14 + 13 +
// 8 = 35. Both the height and the painting start from this value.
double RwAnimatedVerseCard::textTop() const
{
    return kRwCardPadding + QFontMetricsF(rwCardLabelFont()).height() + 8;
}

int RwAnimatedVerseCard::heightForWidth(int width) const
{
    // Placing only moves the shaped words; it is kept per width.
    const double text = const_cast<AnalysisWashedWords &>(m_words).place(width - 2 * kRwCardPadding);
    // Rounded up, since rounding down could cut the last line by a fraction of a pixel.
    return int(std::ceil(textTop() + text + kRwCardPadding));
}

void RwAnimatedVerseCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    sync();
}

void RwAnimatedVerseCard::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    sync();
}

// The one place where the wash is brought in line with the card's visibility and the motion
// policy; showing, hiding and a policy change all lead here. The update is needed because the
// still look differs from the moving one, and a stopped controller sends no tick that would
// repaint it.
void RwAnimatedVerseCard::sync()
{
    MotionPolicy::syncEndless(this, *m_wash);
    update();
}

bool RwAnimatedVerseCard::isWashing() const
{
    return m_wash->isAnimating();
}

double RwAnimatedVerseCard::washValue() const
{
    return m_wash->value();
}

// Follows the same choice paintCard() makes, so the answer agrees with what is on screen: the
// plain text colour when animations are off, else the colour for the current wash value.
QColor RwAnimatedVerseCard::wordColor(int word) const
{
    if (!MotionPolicy::animationsEnabled()) {
        return toQColor(AppColors::text());
    }
    return m_words.colorAt(word, m_wash->value(), toQColor(AppColors::textSecondary()), toQColor(AppColors::text()));
}

double RwAnimatedVerseCard::wordRise(int word) const
{
    return MotionPolicy::animationsEnabled() ? m_words.riseAt(word, m_wash->value()) : 0.0;
}

// Takes the painter from outside, so the current frame can also be drawn somewhere other than the
// widget. Render hints are the caller's business; paintEvent() turns on antialiasing first.
void RwAnimatedVerseCard::paintCard(QPainter &painter)
{
    paintCardDecoration(painter, QRectF(rect()), rwCardDecoration(false));
    const QFont labelFont = rwCardLabelFont();
    painter.setFont(labelFont);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(kRwCardPadding, kRwCardPadding, width() - 2 * kRwCardPadding, QFontMetricsF(labelFont).height()),
        Qt::AlignLeft | Qt::AlignVCenter, m_label);
    // Placed again before painting because a layout may have last asked heightForWidth() about a
    // different width, which would leave the words positioned for that one.
    m_words.place(width() - 2 * kRwCardPadding);
    // The verse card stands still without animations (the interpretive preview does not).
    m_words.paint(painter, QPointF(kRwCardPadding, textTop()), m_wash->value(), toQColor(AppColors::textSecondary()),
        toQColor(AppColors::text()), !MotionPolicy::animationsEnabled());
}

void RwAnimatedVerseCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCard(painter);
}

// --- RwDimensionRow -------------------------------------------------------------------

namespace {

// Used both when measuring and when painting the note; different values would cut the note off or
// leave a gap under it.
const double kRwRowNoteGap = 4;

QFont rwRowLabelFont()
{
    return fontPx(14, QFont::DemiBold);
}

QFont rwRowShareFont()
{
    return fontPx(14, QFont::Bold);
}

QFont rwRowNoteFont()
{
    return fontPx(12);
}

} // namespace

RwDimensionRow::RwDimensionRow(const ReferenceWeightDimension &dimension, QWidget *parent)
    : HeightForWidthWidget(320, parent)
    , m_dimension(dimension)
{
    setObjectName(QStringLiteral("RwDimensionRow"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The row has no child labels, so its name is composed here: a label "Theme" at 40 reads
    // "Theme 40%". setDimension() must build it the same way.
    setAccessibleName(QStringLiteral("%1 %2%").arg(dimension.label).arg(dimension.percent));
}

void RwDimensionRow::setDimension(const ReferenceWeightDimension &dimension)
{
    // While results stream in, the same dimension can arrive again and again; an equal one costs
    // no layout or repaint.
    if (dimension == m_dimension) {
        return;
    }
    m_dimension = dimension;
    setAccessibleName(QStringLiteral("%1 %2%").arg(dimension.label).arg(dimension.percent));
    updateGeometry();
    update();
}

// A note of blanks alone counts as none. Measuring and painting both use the trimmed text, so the
// height matches what is drawn.
bool RwDimensionRow::hasNote() const
{
    return !m_dimension.note.trimmed().isEmpty();
}

int RwDimensionRow::heightForWidth(int width) const
{
    double height = QFontMetricsF(rwRowLabelFont()).height();
    if (hasNote()) {
        // The note starts at x = 22, after the 12 px square and a gap of 10, so it wraps in the
        // remaining width: a row 200 wide measures it at 178. The height of 10000 merely leaves
        // room for any ordinary number of lines, and the minimum width of 1 keeps the box valid in
        // a very narrow row.
        const QRectF note = QFontMetricsF(rwRowNoteFont())
                                .boundingRect(QRectF(0, 0, std::max(1, width - 22), 10000), Qt::TextWordWrap, m_dimension.note.trimmed());
        height += kRwRowNoteGap + note.height();
    }
    return int(std::ceil(height));
}

void RwDimensionRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFilledBox(painter, QRectF(0, 3, 12, 12), toQColor(referenceDimensionColor(m_dimension.key).withOpacity(0.85)), 3);
    const double left = 22;
    const double lineHeight = QFontMetricsF(rwRowLabelFont()).height();
    const QString share = QStringLiteral("%1%").arg(m_dimension.percent);
    // The share is measured first because it is never shortened; the label has to make do with
    // what is left.
    const double shareWidth = QFontMetricsF(rwRowShareFont()).horizontalAdvance(share);
    painter.setFont(rwRowShareFont());
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QRectF(0, 0, width(), lineHeight), Qt::AlignRight | Qt::AlignVCenter, share);
    painter.setFont(rwRowLabelFont());
    painter.setPen(toQColor(AppColors::text()));
    // With a width of 300 and a share 30 px wide, the label gets 300 - 22 - 30 - 8 = 240 px and is
    // elided beyond that. In a row too narrow for both, the width stops at 0 instead of going
    // negative.
    const QRectF labelBox(left, 0, std::max(0.0, width() - left - shareWidth - 8), lineHeight);
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(rwRowLabelFont()).elidedText(m_dimension.label, Qt::ElideRight, labelBox.width()));
    if (hasNote()) {
        painter.setFont(rwRowNoteFont());
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(QRectF(left, lineHeight + kRwRowNoteGap, width() - left, height()), Qt::TextWordWrap, m_dimension.note.trimmed());
    }
}

// --- RwStackedWeightBar ---------------------------------------------------------------

RwStackedWeightBar::RwStackedWeightBar(const QList<ReferenceWeightDimension> &dimensions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RwStackedWeightBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setDimensions(dimensions);
}

// Also called by the constructor, so the height is set from the first list on and follows each
// change between an empty and a filled bar.
void RwStackedWeightBar::setDimensions(const QList<ReferenceWeightDimension> &dimensions)
{
    m_segments = rwStackedBarSegments(dimensions);
    // No bar takes no room.
    setFixedHeight(m_segments.isEmpty() ? 0 : 14);
    update();
}

QSize RwStackedWeightBar::sizeHint() const
{
    return QSize(240, m_segments.isEmpty() ? 0 : 14);
}

void RwStackedWeightBar::paintEvent(QPaintEvent *)
{
    if (m_segments.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The segments are plain rectangles; clipping to a rounded shape rounds only the two ends of
    // the bar and leaves the inner joints straight.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 8, 8);
    painter.setClipPath(clip);
    painter.setPen(Qt::NoPen);
    double x = 0;
    for (qsizetype i = 0; i < m_segments.size(); ++i) {
        const RwBarSegment &segment = m_segments.at(i);
        // The last segment runs to the full width, whatever its fraction, so rounding in the sum
        // leaves no gap at the right. At 200 px, fractions of 0.5, 0.3 and 0.2 give 0 to 100, 100
        // to 160 and 160 to 200.
        const double right = i + 1 == m_segments.size() ? width() : x + segment.fraction * width();
        painter.fillRect(QRectF(x, 0, right - x, height()), toQColor(segment.color));
        x = right;
    }
}

// --- RwSummary ------------------------------------------------------------------------

RwSummary::RwSummary(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RwSummary"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    CardDecoration decoration;
    // The 6% tint is mixed with the background colour here, and the card is given the resulting
    // colour instead of a faint fill to blend while painting.
    decoration.color = compositeOver(AppColors::primary().withOpacity(0.06), AppColors::background());
    decoration.overlay = stainedGlassCardOverlay();
    decoration.borderColor = AppColors::primary().withOpacity(0.3);
    decoration.borderWidth = 1;
    decoration.radius = kRwCardRadius;
    auto *card = new DecoratedBox(decoration, this);
    auto *line = new QHBoxLayout(card);
    line->setContentsMargins(16, 14, 16, 14);
    line->setSpacing(12);
    line->addWidget(new RwIcon(QStringLiteral("auto_awesome"), AppColors::primary(), 20, 22, card), 0, Qt::AlignTop);
    line->addWidget(new AnalysisRunsText(text, {}, fontPx(14), toQColor(AppColors::textSecondary()), 1.5, card), 1);
    outer->addWidget(card);
}

// --- RwTabEmpty -----------------------------------------------------------------------

RwTabEmpty::RwTabEmpty(const QString &message, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RwTabEmpty"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    QLabel *label = plainTextLabel(message, fontPx(12.5), AppColors::textMuted(), this, true);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
}

// --- RwEvidence -----------------------------------------------------------------------

RwEvidence::RwEvidence(const QList<ReferenceEvidence> &evidence, const QString &emptyText, QWidget *parent)
    : QWidget(parent)
    , m_empty(evidence.isEmpty())
{
    setObjectName(QStringLiteral("RwEvidence"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Without evidence the message is the only child and no scroll area is made. The list is read
    // only here, so new evidence needs a new widget.
    if (m_empty) {
        outer->addWidget(new RwTabEmpty(emptyText, this));
        return;
    }
    QList<AnalysisEvidenceRow> rows;
    // Each text is made without a parent and handed to the panel in its row.
    for (const ReferenceEvidence &item : evidence) {
        rows.append({item.label, rwEvidenceIcon(item.key),
            {new AnalysisLinkedText(item.text, fontPx(13.5), toQColor(AppColors::textSecondary()), nullptr)}});
    }
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content take the viewport's width, so the text wraps instead of scrolling sideways.
    // Neither the viewport nor the content fills its background, which lets whatever is behind the
    // list show through.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 24);
    column->addWidget(new AnalysisEvidencePanel(rows, QStringLiteral("Evidence"), content));
    // Takes up the spare height when the evidence is shorter than the viewport, keeping the panel
    // at the top.
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

// --- RwSegmentedTabBar ----------------------------------------------------------------

namespace {

const double kRwTabPadding = 3;
const double kRwTabFontPx = 12.5;

} // namespace

RwSegmentedTabBar::RwSegmentedTabBar(
    const QStringList &labels, int selected, std::function<void(int)> onSelect, QWidget *parent, TickerProvider *ticker, Look look)
    : QWidget(parent)
    , m_labels(labels)
    , m_selected(selected)
    , m_onSelect(std::move(onSelect))
    , m_look(look)
{
    setObjectName(QStringLiteral("RwSegmentedTabBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    // One controller per tab, running from 0 (not selected) to 1 (selected), so the old fill can
    // fade out while the new one fades in. The starting tab begins at 1 and is shown without a
    // fade.
    for (int i = 0; i < labels.size(); ++i) {
        auto *fill
            = new AnimationController(frames, m_look.duration, AnimationController::Options{.value = i == selected ? 1.0 : 0.0}, this);
        connect(fill, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
        m_fills.append(fill);
    }
}

RwSegmentedTabBar::~RwSegmentedTabBar() = default;

// Changes only the look and does not call the select callback, so an owner can call it from that
// callback without a loop. An index outside the tabs fades every fill out.
void RwSegmentedTabBar::setSelected(int index)
{
    if (index == m_selected) {
        return;
    }
    m_selected = index;
    for (int i = 0; i < m_fills.size(); ++i) {
        MotionPolicy::animate(*m_fills.at(i), i == index ? 1.0 : 0.0, m_look.duration, Curves::easeOut());
    }
    update();
}

double RwSegmentedTabBar::selection(int index) const
{
    return index >= 0 && index < m_fills.size() ? m_fills.at(index)->value() : 0.0;
}

// Walks the shares from the left inside the 3 px padding. In a bar 306 wide the inner width is
// 300; with shares of 0.2, 0.5 and 0.3, segment 1 starts at 3 + 60 = 63 and is 150 wide. An index
// without a segment gives a null rectangle. Painting and hit-testing both use this, so a click
// lands on the tab that is drawn there.
QRectF RwSegmentedTabBar::segmentRect(int index) const
{
    const QList<double> shares = rwTabShares(m_labels);
    const QRectF inner = QRectF(rect()).adjusted(kRwTabPadding, kRwTabPadding, -kRwTabPadding, -kRwTabPadding);
    double x = inner.left();
    for (int i = 0; i < shares.size(); ++i) {
        const double w = shares.at(i) * inner.width();
        if (i == index) {
            return QRectF(x, inner.top(), w, inner.height());
        }
        x += w;
    }
    return {};
}

QSize RwSegmentedTabBar::sizeHint() const
{
    // Text height plus 8 px above and below it and the bar's padding on both sides: text 15 px
    // high gives 15 + 16 + 6 = 37.
    return QSize(360, int(std::ceil(QFontMetricsF(fontPx(kRwTabFontPx, QFont::Bold)).height() + 16 + 2 * kRwTabPadding)));
}

void RwSegmentedTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel, so an outline drawn along the edge falls on whole pixels and stays
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, toQColor(AppColors::surfaceLight().withOpacity(0.4)), 10);
    const Color primary = AppColors::primary();
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRectF segment = segmentRect(i);
        const double on = selection(i);
        if (on > 0) {
            painter.setPen(Qt::NoPen);
            // The fill's opacity scales with the selection: halfway through a switch the faint
            // look has 0.22 * 0.5 = 0.11 and the solid one 0.5.
            painter.setBrush(toQColor(primary.withOpacity((m_look.solid ? 1.0 : 0.22) * on)));
            painter.drawRoundedRect(segment, 8, 8);
        }
        QFont font = fontPx(kRwTabFontPx, QFont::Bold);
        const double room = segment.width() - 8;
        const double wanted = QFontMetricsF(font).horizontalAdvance(m_labels.at(i));
        // A label too wide for its segment, less 4 px on each side, is shrunk to fit instead of
        // cut: 90 px wanted in 60 px of room gives 12.5 * 60 / 90, about 8.3 px. Without the check
        // for room, a very narrow bar would ask for a font size of zero or less.
        if (wanted > room && room > 0) {
            setFontPx(font, kRwTabFontPx * room / wanted);
        }
        painter.setFont(font);
        painter.setPen(toQColor(lerpColor(AppColors::textMuted(), m_look.solid ? legibleOn(primary) : AppColors::text(), on)));
        painter.drawText(segment, Qt::AlignCenter | Qt::TextSingleLine, m_labels.at(i));
    }
}

// A click only reports the index, even for the tab already selected; the highlight moves when the
// owner calls setSelected(). A release on the padding or outside the bar matches no segment and
// does nothing.
void RwSegmentedTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_labels.size(); ++i) {
        if (segmentRect(i).contains(event->position())) {
            if (m_onSelect) {
                m_onSelect(i);
            }
            return;
        }
    }
}

// --- RwAnalysisTranslationNote --------------------------------------------------------

RwAnalysisTranslationNote::RwAnalysisTranslationNote(const QString &requested, const QString &analysed, QWidget *parent)
    : QWidget(parent)
    , m_text(rwTranslationNoteText(requested, analysed))
{
    setObjectName(QStringLiteral("RwAnalysisTranslationNote"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    CardDecoration decoration;
    decoration.color = AppColors::textMuted().withOpacity(0.1);
    decoration.radius = 8;
    auto *box = new DecoratedBox(decoration, this);
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(8);
    line->addWidget(new RwIcon(QStringLiteral("info_outline"), AppColors::textMuted(), 16, 18, box), 0, Qt::AlignTop);
    line->addWidget(plainTextLabel(m_text, fontPx(12), AppColors::textSecondary(), box, true), 1);
    outer->addWidget(box);
}

// --- AnalysisStreamingDimensions ------------------------------------------------------

AnalysisStreamingDimensions::AnalysisStreamingDimensions(
    const QList<ReferenceWeightDimension> &dimensions, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_ticker(ticker)
    , m_barSlot(new QWidget(this))
    , m_identity(rwDimensionsIdentity(dimensions))
    , m_bar(new RwStackedWeightBar(dimensions, m_barSlot))
    , m_barFade(new TransformEffect(m_bar))
    , m_fade(new AnimationController(
          ticker ? *ticker : TickerProvider::system(), kCrossFade, AnimationController::Options{.value = 1.0}, this))
{
    setObjectName(QStringLiteral("AnalysisStreamingDimensions"));
    m_bar->setGraphicsEffect(m_barFade);
    // The slot keeps its 14 px even when the bar inside has no segments and shrinks to 0, so the
    // rows below do not jump when the first shares arrive. It has no layout, because two bars must
    // lie on top of each other during a cross-fade.
    m_barSlot->setFixedHeight(14);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(m_barSlot);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(12);
    column->addLayout(m_rows);
    connect(m_fade, &AnimationController::valueChanged, this, &AnalysisStreamingDimensions::onFade);
    // The identity was already set from this same list, so the call takes the branch without a
    // cross-fade and in effect only builds the rows.
    setDimensions(dimensions);
}

AnalysisStreamingDimensions::~AnalysisStreamingDimensions() = default;

void AnalysisStreamingDimensions::setDimensions(const QList<ReferenceWeightDimension> &dimensions)
{
    const QString identity = rwDimensionsIdentity(dimensions);
    // With the same identity only the shares have changed, so the existing bar takes them directly
    // and any running fade goes on undisturbed.
    if (identity == m_identity) {
        m_bar->setDimensions(dimensions);
    } else {
        m_identity = identity;
        // If the dimensions change again in the middle of a fade, the bar still fading out is
        // dropped at once, so there are at most two bars. Deleting null is harmless when no fade
        // is running.
        delete m_fading;
        m_fading = m_bar;
        m_fadingFade = m_barFade;
        m_bar = new RwStackedWeightBar(dimensions, m_barSlot);
        m_barFade = new TransformEffect(m_bar);
        m_bar->setGraphicsEffect(m_barFade);
        // A child added to a parent that is already visible stays hidden until shown, and no
        // layout does that here.
        m_bar->show();
        placeBars();
        // The bars and their effects must already be swapped at this point: a change of value runs
        // onFade(), which would otherwise make the outgoing bar transparent.
        m_fade->setValue(0.0);
        MotionPolicy::animate(*m_fade, 1.0, kCrossFade, Curves::linear());
        // Applies the current value directly, so the opacities are right even if no change was
        // signalled. If the fade already stands at 1, this also removes the old bar.
        onFade(m_fade->value());
    }
    int index = 0;
    for (const ReferenceWeightDimension &dimension : dimensions) {
        const QString id = QStringLiteral("dim-") + dimension.key;
        AnalysisReveal *reveal = m_revealed.value(id);
        if (reveal) {
            m_dimensionRows.value(id)->setDimension(dimension);
        } else {
            // The reveal is created only for a key not seen yet, which is why an existing row does
            // not fade in again when its share changes.
            auto *row = new RwDimensionRow(dimension);
            reveal = new AnalysisReveal(row, {}, this, m_ticker);
            reveal->setObjectName(id);
            m_revealed.insert(id, reveal);
            m_dimensionRows.insert(id, row);
        }
        // Inserting a reveal that is already in the layout moves it, so the rows follow the order
        // of the list. Going from a, b to b, c: b moves to 0, c goes in at 1, and a is pushed to
        // the end, where the loop below removes it.
        m_rows->insertWidget(index++, reveal);
        reveal->show();
    }
    // Rows whose dimension left the list go; one coming back is revealed anew.
    QStringList kept;
    for (const ReferenceWeightDimension &dimension : dimensions) {
        kept.append(QStringLiteral("dim-") + dimension.key);
    }
    for (auto it = m_revealed.begin(); it != m_revealed.end();) {
        if (!kept.contains(it.key())) {
            // Both hashes use the same key and must lose it together; a row pointer left behind
            // would outlive its reveal.
            m_dimensionRows.remove(it.key());
            delete it.value();
            // erase() returns the next entry, so the iterator is advanced only in the other
            // branch.
            it = m_revealed.erase(it);
        } else {
            ++it;
        }
    }
}

double AnalysisStreamingDimensions::crossFade() const
{
    return m_fade->value();
}

// Takes the bare dimension key, without the "dim-" prefix, and returns null when that dimension
// has no row.
AnalysisReveal *AnalysisStreamingDimensions::row(const QString &key) const
{
    return m_revealed.value(QStringLiteral("dim-") + key);
}

// The two opacities add up to 1: at 0.25 the new bar has 0.25 and the old one 0.75. At 1 the old
// bar is finished with.
void AnalysisStreamingDimensions::onFade(double value)
{
    m_barFade->setOpacity(value);
    if (m_fading) {
        m_fadingFade->setOpacity(1 - value);
        if (value >= 1.0) {
            // This runs from a signal, so the bar is deleted once control is back in the event
            // loop. The pointers are cleared now, so that neither a later frame nor
            // setDimensions() touches it again.
            m_fading->deleteLater();
            m_fading = nullptr;
            m_fadingFade = nullptr;
        }
    }
}

// Gives both bars the same rectangle, so they overlap exactly. It must run after each resize and
// each new bar, since no layout positions them.
void AnalysisStreamingDimensions::placeBars()
{
    m_bar->setGeometry(0, 0, m_barSlot->width(), 14);
    if (m_fading) {
        m_fading->setGeometry(0, 0, m_barSlot->width(), 14);
    }
}

void AnalysisStreamingDimensions::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sets the slot's width right away, so placeBars() reads the new one instead of the width from
    // before the resize.
    m_barSlot->setFixedWidth(width());
    placeBars();
}

// --- AnalysisSkeletonRows -------------------------------------------------------------

namespace {

const int kSkeletonBar = 12;
const int kSkeletonRowGap = 14;
// Label block, gap and note line: 28 px in all. paintEvent() draws the note line at y + 18, which
// is 12 + 6, so these parts have to agree.
const int kSkeletonRowHeight = 12 + 6 + 10;

} // namespace

AnalysisSkeletonRows::AnalysisSkeletonRows(int rows, QWidget *parent)
    : QWidget(parent)
    , m_rows(std::max(0, rows))
{
    setObjectName(QStringLiteral("AnalysisSkeletonRows"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height depends only on the number of rows: three give 12 + 3 * (14 + 28) = 138. A
    // negative count was raised to 0 above and leaves just the bar.
    setFixedHeight(sizeHint().height());
}

QSize AnalysisSkeletonRows::sizeHint() const
{
    return QSize(320, kSkeletonBar + m_rows * (kSkeletonRowGap + kSkeletonRowHeight));
}

void AnalysisSkeletonRows::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFilledBox(painter, QRectF(0, 0, width(), kSkeletonBar), toQColor(AppColors::textMuted().withOpacity(0.12)), 6);
    double y = kSkeletonBar + kSkeletonRowGap;
    // No pen or brush is set in the loop; the blocks are drawn with the painter's state as the
    // bar's call leaves it, so the bar has to come first. Rows start at y = 26, 68, 110 and so on.
    for (int i = 0; i < m_rows; ++i) {
        painter.drawRoundedRect(QRectF(0, y, 12, 12), 6, 6);
        painter.drawRoundedRect(QRectF(22, y, 160, 12), 6, 6);
        painter.drawRoundedRect(QRectF(22, y + 18, width() - 22, 10), 6, 6);
        y += kSkeletonRowHeight + kSkeletonRowGap;
    }
}
