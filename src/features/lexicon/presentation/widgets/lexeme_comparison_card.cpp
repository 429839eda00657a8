/*
 * Compares words row by row on a painted card, and provides the companion widget that offers
 * suggested words as chips. The card's layoutFor places each row's label, count, remove cross,
 * band and caption for one width and one mode: a wide window gets a bar per book, a narrow one a
 * single band divided among author groups. Painting, tooltips and mouse hits read that same cached
 * Layout, so what is drawn and what responds stay aligned. Neither widget changes the set of words
 * itself; both report an id through callbacks.
 */
#include "features/lexicon/presentation/widgets/lexeme_comparison_card.h"

#include "features/lexicon/domain/lexicon_scale.h"
#include "features/lexicon/presentation/lexicon_window.h"
#include "features/lexicon/presentation/widgets/lexicon_swatch_legend.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/answer_tool_tip.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCompareHeaderHeight = 26;
constexpr double kCompareCloseSize = 16;
// The square that responds is larger than the cross drawn in it and 2 taller than the header, so
// once centred it reaches 1 beyond the header above and below.
constexpr double kCompareCloseHit = 28;
constexpr double kCompareStripHeight = 56;
constexpr double kCompareGroupBarHeight = 12;
constexpr double kCompareGroupGap = 2;
constexpr double kCompareBandGap = 6;
constexpr double kCompareRowGap = 18;
// Used both to measure and to draw the captions and the footer; with differing flags the text
// could wrap otherwise than its rectangle was measured for.
constexpr int kCompareSmallFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
constexpr double kCompareChipMaxWidth = 210;
constexpr int kCompareChipMinHeight = 40;

QFont compareLabelFont()
{
    return fontPx(14, QFont::Bold);
}

QFont compareCountFont()
{
    return fontPx(12);
}

QFont compareSmallFont()
{
    return fontPx(12);
}

} // namespace

// The rows stand in the order of comparison.rows, so an index found here also finds the word's
// data.
struct LexemeComparisonCard::Layout
{
    struct Row
    {
        QRectF label;
        QString labelText;
        QRectF count;
        QRectF remove;
        QRectF band;
        // Filled in the wide mode only, while parts and spans are filled in the narrow one.
        // Painting and tooltips tell the mode by which list has entries.
        QList<LexemeChartViews::BookBar> bars;
        QList<LexemeChartViews::GroupPart> parts;
        // One span for each part, under the same index.
        QList<LexemeChartViews::Span> spans;
        QRectF caption;
        QString captionText;
    };

    int width = -1;
    bool narrow = false;
    std::vector<Row> rows;
    LexiconSwatchLegend legend;
    QRectF footer;
    double height = 0;
};

LexemeComparisonCard::LexemeComparisonCard(Inputs inputs, QWidget *parent)
    : HeightForWidthWidget(720, parent)
    , m_inputs(std::move(inputs))
    , m_sharedMax(m_inputs.comparison.sharedMax())
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The mode must be known before the first layout, which depends on it.
    m_narrow = LexemeChartViews::comparisonNarrow(lexiconWindowWidth(this));
    // The mode hangs on the window's width, not the card's, so the card's own resizing cannot tell
    // when to switch; the watch calls followWindow for that.
    new LexiconWindowWatch(this, [this] { followWindow(); });
}

// Defaulted here because destroying the owned layout needs the complete Layout type defined above.
LexemeComparisonCard::~LexemeComparisonCard() = default;

// Returns early while the window stays on the same side of the threshold, so repeated calls cost
// no new layout or repaint.
void LexemeComparisonCard::followWindow()
{
    const bool narrow = LexemeChartViews::comparisonNarrow(lexiconWindowWidth(this));
    if (narrow == m_narrow) {
        return;
    }
    m_narrow = narrow;
    m_layout.reset();
    // Both modes differ in height, with a band of 56 against one of 12, so the parent layout has
    // to ask again; a repaint alone would leave the old height.
    updateGeometry();
    update();
}

// Rebuilds when the width or the mode differs from the cached layout. The returned reference dies
// with the next rebuild, so callers use it within one call and do not store it.
const LexemeComparisonCard::Layout &LexemeComparisonCard::layoutFor(int width) const
{
    if (m_layout && m_layout->width == width && m_layout->narrow == m_narrow) {
        return *m_layout;
    }
    auto layout = std::make_unique<Layout>();
    layout->width = width;
    layout->narrow = m_narrow;
    const QFontMetricsF labels(compareLabelFont());
    const QFontMetricsF counts(compareCountFont());
    const QFontMetricsF small(compareSmallFont());
    // The running top edge: each block is placed at y and then moves it down by its height and
    // gap.
    double y = 0;
    for (const ComparisonRow &row : m_inputs.comparison.rows) {
        Layout::Row out;
        const QString count = LexemeChartViews::comparisonCount(row);
        const double countWidth = counts.horizontalAdvance(count) + 1;
        // The 12 covers the gaps of 8 and 2, the extra 1 of the label's width and 1 to spare. At
        // 400 wide with a count of 40 the label may take 320; the count then spans 329 to 369 and
        // the cross 371 to 399, still inside the card. The clamp handles cards narrower than the
        // fixed pieces.
        const double labelRoom = std::max(0.0, width - countWidth - kCompareCloseHit - 12);
        out.labelText = labels.elidedText(row.label, Qt::ElideRight, labelRoom);
        out.label = QRectF(0, y, labels.horizontalAdvance(out.labelText) + 1, kCompareHeaderHeight);
        out.count = QRectF(out.label.right() + 8, y, countWidth, kCompareHeaderHeight);
        // The cross follows the count directly and does not sit at the card's right edge, so its
        // place varies with the length of the label.
        out.remove = QRectF(out.count.right() + 2, y + (kCompareHeaderHeight - kCompareCloseHit) / 2, kCompareCloseHit, kCompareCloseHit);
        y += kCompareHeaderHeight + kCompareBandGap;
        if (m_narrow) {
            out.parts = LexemeChartViews::groupParts(row);
            QList<int> weights;
            for (const LexemeChartViews::GroupPart &part : std::as_const(out.parts)) {
                weights.append(part.weight);
            }
            // Weights go in the order of the parts, so a span's index finds its part again when
            // painting and in the tooltip.
            out.spans = LexemeChartViews::spansByWeight(weights, width, kCompareGroupGap);
            out.band = QRectF(0, y, width, out.parts.isEmpty() ? 0 : kCompareGroupBarHeight);
        } else {
            // Every row gets the same maximum, which is what lets bars be compared between words.
            out.bars = LexemeChartViews::bookBars(row, m_sharedMax, m_inputs.bookNames);
            out.band = QRectF(0, y, width, kCompareStripHeight);
        }
        // A row without group parts has a band of no height; its gap is dropped too, so the
        // caption moves up under the header.
        y += out.band.height() + (out.band.height() > 0 ? kCompareBandGap : 0);
        out.captionText = LexemeChartViews::comparisonCaption(row);
        // Only the height of the result is used: the text wraps at the card's width, and 10000 is
        // just ample room below.
        const double captionHeight = small.boundingRect(QRectF(0, 0, width, 10000), kCompareSmallFlags, out.captionText).height();
        out.caption = QRectF(0, y, width, captionHeight);
        y += captionHeight + kCompareRowGap;
        layout->rows.push_back(std::move(out));
    }
    // One legend serves all rows, its entries taken from the first; the check for rows guards
    // first(). The swatches take their colours from the group's order, as the painted spans do, so
    // the two agree.
    if (m_narrow && !m_inputs.comparison.rows.isEmpty()) {
        QList<LexiconSwatchLegend::Entry> entries;
        for (const AuthorGroupStat &stat : m_inputs.comparison.rows.first().authorShare.groups) {
            entries.append({stat.group.name, groupColorAt(stat.group.order)});
        }
        layout->legend = LexiconSwatchLegend(entries, width, y);
        y = layout->legend.bottom() + 8;
    }
    // The same text as footerText() returns for painting, so the measured height fits what is
    // drawn.
    const QString footer = LexemeChartViews::comparisonFooter(m_narrow, m_sharedMax);
    layout->footer = QRectF(0, y, width, small.boundingRect(QRectF(0, 0, width, 10000), kCompareSmallFlags, footer).height());
    layout->height = layout->footer.bottom();
    m_layout = std::move(layout);
    return *m_layout;
}

// The index must be that of an existing row: rows is a std::vector, and at() throws for any other.
QRectF LexemeComparisonCard::labelRect(int row) const
{
    return layoutFor(width()).rows.at(row).label;
}

QRectF LexemeComparisonCard::removeRect(int row) const
{
    return layoutFor(width()).rows.at(row).remove;
}

QRectF LexemeComparisonCard::bandRect(int row) const
{
    return layoutFor(width()).rows.at(row).band;
}

QString LexemeComparisonCard::footerText() const
{
    return LexemeChartViews::comparisonFooter(m_narrow, m_sharedMax);
}

// Gives an empty string for points outside the bands, in a gap between two group spans and over a
// book whose bar is not shown.
QString LexemeComparisonCard::tooltipAt(QPointF point) const
{
    for (const Layout::Row &row : layoutFor(width()).rows) {
        if (!row.band.contains(point)) {
            continue;
        }
        if (!row.bars.isEmpty()) {
            // The whole slot responds, the free space above and beside the bar included. With 66
            // bars over 660 a slot is 10 wide, so x = 25 falls on bar 2; x = 660, on the right
            // edge, would give 66 and is clamped to 65.
            const int index = std::clamp(int(point.x() / (row.band.width() / row.bars.size())), 0, int(row.bars.size()) - 1);
            return row.bars.at(index).shown ? row.bars.at(index).tooltip : QString();
        }
        for (int i = 0; i < row.spans.size(); ++i) {
            // The right edge is excluded, so a point where two spans meet belongs to the later
            // one.
            if (point.x() >= row.spans.at(i).left && point.x() < row.spans.at(i).left + row.spans.at(i).width) {
                return row.parts.at(i).tooltip;
            }
        }
    }
    return {};
}

int LexemeComparisonCard::heightForWidth(int width) const
{
    // Rounded up so that the footer's last line is not cut by a fraction.
    return int(std::ceil(layoutFor(width).height));
}

QSize LexemeComparisonCard::minimumSizeHint() const
{
    // The card puts no lower bound on its parent's width: labels are elided and captions wrap
    // instead.
    return QSize(0, 0);
}

// The row under the point, and whether the cross (true) or the label (false) was hit. Count, band
// and caption give -1, the same value that marks no press.
std::pair<int, bool> LexemeComparisonCard::hitAt(QPointF point) const
{
    const Layout &layout = layoutFor(width());
    for (int i = 0; i < int(layout.rows.size()); ++i) {
        if (layout.rows.at(i).remove.contains(point)) {
            return {i, true};
        }
        if (layout.rows.at(i).label.contains(point)) {
            return {i, false};
        }
    }
    return {-1, false};
}

bool LexemeComparisonCard::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        answerToolTip(this, help, tooltipAt(help->pos()));
        return true;
    }
    return QWidget::event(event);
}

void LexemeComparisonCard::mousePressEvent(QMouseEvent *event)
{
    m_pressed = hitAt(event->position());
    event->accept();
}

void LexemeComparisonCard::mouseReleaseEvent(QMouseEvent *event)
{
    const std::pair<int, bool> hit = hitAt(event->position());
    // The whole pair has to match, so pressing a label and releasing on the cross of the same row
    // does nothing.
    if (hit.first >= 0 && hit == m_pressed) {
        const QString id = m_inputs.comparison.rows.at(hit.first).id;
        const auto &callback = hit.second ? m_inputs.onRemoveWord : m_inputs.onOpenWord;
        if (callback) {
            callback(id);
        }
    }
    m_pressed = {-1, false};
    event->accept();
}

void LexemeComparisonCard::paintEvent(QPaintEvent *)
{
    const Layout &layout = layoutFor(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = toQColor(AppColors::primary());
    for (int i = 0; i < int(layout.rows.size()); ++i) {
        const Layout::Row &row = layout.rows.at(i);
        const ComparisonRow &data = m_inputs.comparison.rows.at(i);
        painter.setFont(compareLabelFont());
        painter.setPen(data.id == m_inputs.currentId ? primary : toQColor(AppColors::text()));
        painter.drawText(row.label, Qt::AlignLeft | Qt::AlignVCenter, row.labelText);
        painter.setFont(compareCountFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(row.count, Qt::AlignLeft | Qt::AlignVCenter, LexemeChartViews::comparisonCount(data));
        MaterialIcons::paint(painter, row.remove, QStringLiteral("close"), toQColor(AppColors::textMuted()), kCompareCloseSize);

        painter.setPen(Qt::NoPen);
        if (!row.bars.isEmpty()) {
            const double slot = row.band.width() / row.bars.size();
            // A quarter of the slot, at most 3, is left as a gap: a slot of 10 gives a bar of 7.5
            // and a slot of 20 one of 17. With very many books the bar still keeps a width of 1.
            const double barWidth = std::max(1.0, slot - std::min(3.0, slot * 0.25));
            painter.setBrush(primary);
            for (int b = 0; b < row.bars.size(); ++b) {
                const LexemeChartViews::BookBar &bar = row.bars.at(b);
                if (!bar.shown) {
                    continue;
                }
                // bar.height is a share of the band, so 0.5 stands 28 high in a band of 56.
                const double height = bar.height * row.band.height();
                const QRectF box(b * slot, row.band.bottom() - height, barWidth, height);
                // Slightly rounded tops, square feet on the common baseline.
                const double radius = std::min({2.0, box.width() / 2, box.height() / 2});
                QPainterPath path;
                // The two shapes overlap, and the default odd-even rule would leave their common
                // area unfilled. simplified() then merges them into one outline.
                path.setFillRule(Qt::WindingFill);
                path.addRoundedRect(box, radius, radius);
                path.addRect(QRectF(box.left(), box.center().y(), box.width(), box.height() / 2));
                painter.drawPath(path.simplified());
            }
            // The baseline lies just below the band, within the gap before the caption, so it
            // covers no bar.
            painter.fillRect(QRectF(0, row.band.bottom(), row.band.width(), 1), toQColor(AppColors::border()));
        }
        // Has no spans to visit in the wide mode, just as the block above is skipped in the narrow
        // one.
        for (int s = 0; s < row.spans.size(); ++s) {
            const LexemeChartViews::Span &span = row.spans.at(s);
            if (span.width <= 0) {
                continue;
            }
            const QRectF box(span.left, row.band.top(), span.width, row.band.height());
            const double radius = row.band.height() / 2;
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            path.addRoundedRect(box, radius, radius);
            // Squares off the left end of any span but the first, and the next test the right end
            // of any but the last. The band is thus round only at its outer ends, and a single
            // span keeps both.
            if (s > 0) {
                path.addRect(QRectF(box.left(), box.top(), box.width() / 2, box.height()));
            }
            if (s < row.spans.size() - 1) {
                path.addRect(QRectF(box.center().x(), box.top(), box.width() / 2, box.height()));
            }
            painter.setBrush(toQColor(groupColorAt(row.parts.at(s).stat.group.order)));
            painter.drawPath(path.simplified());
        }
        painter.setFont(compareSmallFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(row.caption, kCompareSmallFlags, row.captionText);
    }
    layout.legend.paint(painter, AppColors::textSecondary());
    painter.setFont(compareSmallFont());
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(layout.footer, kCompareSmallFlags, footerText());
}

// A word to pin: an add icon, its transliteration (else lemma) over "gloss · countx".
class LexemeComparisonEmpty::SuggestionChip : public PaintedPressable
{
public:
    SuggestionChip(const LexemeChip &chip, QWidget *parent)
        : PaintedPressable(parent)
        , m_title(LexemeChartViews::chipTitle(chip))
        , m_subtitle(LexemeChartViews::chipSubtitle(chip))
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The chip is painted, so its two lines are passed on as the button's name.
        markAsSemanticButton(this, m_title + QStringLiteral(", ") + m_subtitle);
    }

    QSize sizeHint() const override
    {
        // The longer line sets the width, up to the maximum. A text of 100 gives 32 + 100 + 12 =
        // 144; one of 200 would give 244 and is held at 210, which leaves 166 for the text that
        // paintEvent elides.
        const double text
            = std::max(QFontMetricsF(titleFont()).horizontalAdvance(m_title), QFontMetricsF(subtitleFont()).horizontalAdvance(m_subtitle));
        const double width = std::min(kCompareChipMaxWidth, kPadLeft + text + kPadRight);
        const double height
            = std::max<double>(kCompareChipMinHeight, 8 + QFontMetricsF(titleFont()).height() + QFontMetricsF(subtitleFont()).height() + 8);
        return QSize(int(std::ceil(width)), int(std::ceil(height)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Half a unit inwards, so that a line one unit wide, centred on this edge, stays inside
        // the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        paintOutlinedBox(painter, box, toQColor(pressed() ? AppColors::primary().withOpacity(0.12) : AppColors::surfaceLight()), 12);
        MaterialIcons::paint(painter, QRectF(8, 0, 18, height()), QStringLiteral("add"), toQColor(AppColors::primary()), 18);
        const double room = width() - kPadLeft - kPadRight;
        const QFontMetricsF titles(titleFont());
        const QFontMetricsF subtitles(subtitleFont());
        // Centres the two lines as one block, which matters when the minimum height exceeds what
        // they need.
        const double top = (height() - titles.height() - subtitles.height()) / 2;
        painter.setFont(titleFont());
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QRectF(kPadLeft, top, room, titles.height()), Qt::AlignLeft | Qt::AlignVCenter,
            titles.elidedText(m_title, Qt::ElideRight, room));
        painter.setFont(subtitleFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(kPadLeft, top + titles.height(), room, subtitles.height()), Qt::AlignLeft | Qt::AlignVCenter,
            subtitles.elidedText(m_subtitle, Qt::ElideRight, room));
    }

private:
    static constexpr double kPadLeft = 32;
    static constexpr double kPadRight = 12;
    static QFont titleFont() { return fontPx(13.5, QFont::DemiBold); }
    static QFont subtitleFont() { return fontPx(11.5); }

    QString m_title;
    QString m_subtitle;
};

// Builds heading and body in any case, and the chips with their hint only when there are
// suggestions; otherwise m_chips stays empty.
LexemeComparisonEmpty::LexemeComparisonEmpty(
    const QString &headword, const QList<LexemeChip> &suggestions, std::function<void(const QString &id)> onPick, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    auto *icon = new QLabel(this);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("push_pin_outlined"), toQColor(AppColors::primary()), 20).pixmap(20, 20));
    auto *title = new QLabel(LexemeChartViews::emptyTitle(), this);
    title->setFont(fontPx(15, QFont::Bold));
    heading->addWidget(icon);
    heading->addWidget(title, 1);
    column->addLayout(heading);
    const auto mutedLabel = [this](const QString &text, double px, const Color &color) {
        auto *label = new QLabel(text, this);
        // The body includes text passed in from outside, so it is shown literally and not examined
        // for rich text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(fontPx(px));
        setTextColor(label, color);
        return label;
    };
    // The body is told whether chips will follow, and it is set before the early return, so
    // bodyText() has a label in both cases.
    m_body = mutedLabel(LexemeChartViews::emptyBody(headword, !suggestions.isEmpty()), 13, AppColors::textSecondary());
    column->addWidget(m_body);
    if (suggestions.isEmpty()) {
        return;
    }
    auto *chips = new WrapRow(8, 8, this);
    for (const LexemeChip &suggestion : suggestions) {
        auto *chip = new SuggestionChip(suggestion, chips);
        // The callback and the id are captured by value, because the chip can be tapped long after
        // this constructor's arguments are gone.
        chip->setOnTap([onPick, id = suggestion.strong] {
            if (onPick) {
                onPick(id);
            }
        });
        chips->add(chip);
        m_chips.append(chip);
    }
    column->addWidget(chips);
    column->addWidget(mutedLabel(LexemeChartViews::emptyHint(), 12, AppColors::textMuted()));
}

QString LexemeComparisonEmpty::bodyText() const
{
    return m_body->text();
}
