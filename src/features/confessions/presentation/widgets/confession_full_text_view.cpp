/*
 * Turns a document's sections into blocks once, then builds a row for each block on request; the
 * row lays out, paints and handles taps for itself. A row has to be laid out before anything else
 * is asked of it, because layout stores the rectangles that painting, hit testing, tooltips and
 * accessibility read. The view hands its rows over to the caller but keeps a list of those still
 * alive, so that a change of the narrated section reaches both the stored blocks and the rows
 * already built.
 */
#include "features/confessions/presentation/widgets/confession_full_text_view.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/confession_serif.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kServiceGapInside = 12;
constexpr double kServiceGapAfter = 16;
constexpr double kHeadingToText = 6;
constexpr double kActionsGap = 8;

QFont fullTextSpaced(double px, QFont::Weight weight, double spacing)
{
    QFont font = fontPx(px, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

QFont fullTextSerif(double px, QFont::Weight weight)
{
    ConfessionSerifOptions options;
    options.fontWeight = weight;
    return confessionSerif(px, options).font;
}

QColor fullTextAlpha(Color colour, double alpha)
{
    QColor c = toQColor(colour);
    c.setAlphaF(alpha);
    return c;
}

// Used when the row is built and again when narration moves, so a row built during narration looks
// the same as one switched later.
QColor sectionLabelColour(bool active)
{
    return toQColor(active ? AppColors::primary() : AppColors::textMuted());
}

} // namespace

// Plain pointers that own nothing. The view holds this through a shared pointer and each row
// through a weak one, so a row that outlives the view finds nothing to lock and skips its removal.
struct ConfessionFullTextView::Live
{
    std::vector<ConfessionFullTextBlockRow *> rows;
};

// The base class is initialised first, so it can still read `block` before m_block moves it away.
// The callbacks are copied out of `inputs`, which leaves the row with no reference to the view.
ConfessionFullTextBlockRow::ConfessionFullTextBlockRow(
    ConfessionFullTextBlock block, const ConfessionFullTextInputs &inputs, bool isBookmarked, std::optional<AnchorKey> key)
    : ConfessionSelectableRow(block.dropCapital
            ? ConfessionSectionBody::withDropCapital(block.text, confessionBodySize(inputs.fontSize))
            : ConfessionSectionBody::forSection(block.section, inputs.useModern, confessionBodySize(inputs.fontSize), QString()))
    , m_block(std::move(block))
    , m_onHeadingTap(inputs.onHeadingTap)
    , m_onCopy(inputs.onCopy)
    , m_onToggleBookmark(inputs.onToggleBookmark)
    , m_onShare(inputs.onShare)
    , m_key(std::move(key))
    , m_size(confessionBodySize(inputs.fontSize))
    , m_actions(isBookmarked, true)
{
    // Heading sizes are offsets from the body size, so they scale with the reader's font setting:
    // a body of 18 gives a service heading of 23 and a title of 19.
    if (m_block.serviceHeading)
        m_service.emplace(*m_block.serviceHeading, fullTextSerif(m_size + 5, QFont::Bold), toQColor(AppColors::text()), Qt::AlignHCenter);

    // `confessionFullTextHeading`: the label in its pill over the title.
    const auto heading = [this](const QString &label, const QString &title, bool active) {
        // A blank label or title leaves its optional empty, and layout, painting and accessibility
        // then skip that part.
        if (!label.trimmed().isEmpty())
            m_headLabel.emplace(label.toUpper(), fullTextSpaced(12, QFont::ExtraBold, 1.0), toQColor(AppColors::primary()), active);
        if (!title.trimmed().isEmpty())
            m_headTitle.emplace(title, fullTextSerif(m_size + 1, QFont::Bold), toQColor(AppColors::text()));
    };
    switch (m_block.headingKind) {
    case ConfessionFullTextHeadingKind::heading:
        heading(m_block.label, m_block.title, m_block.audioActive);
        break;
    case ConfessionFullTextHeadingKind::sectionHeading:
        // `confessionFullTextSectionHeading`: the chapter (never audio-active), then the label.
        if (!m_block.chapterLabel.trimmed().isEmpty() || !m_block.chapterTitle.trimmed().isEmpty())
            heading(m_block.chapterLabel, m_block.chapterTitle, false);
        m_sectionLabel.emplace(m_block.label.toUpper(), fullTextSpaced(11, QFont::ExtraBold, 1.2), sectionLabelColour(m_block.audioActive),
            m_block.audioActive);
        break;
    case ConfessionFullTextHeadingKind::none:
        break;
    }
}

ConfessionFullTextBlockRow::~ConfessionFullTextBlockRow() = default;

// Under a section heading, m_headLabel belongs to the chapter and must not show narration, so the
// section label is looked at first and the head label counts only for a plain heading.
const ConfessionAudioLabelPill *ConfessionFullTextBlockRow::audioPill() const
{
    if (m_sectionLabel)
        return &*m_sectionLabel;
    if (m_block.headingKind == ConfessionFullTextHeadingKind::heading && m_headLabel)
        return &*m_headLabel;
    return nullptr;
}

void ConfessionFullTextBlockRow::setAudioActive(bool active)
{
    // Lets the view call this on every live row at each change: rows whose state stays the same
    // return here without a repaint.
    if (m_block.audioActive == active)
        return;
    m_block.audioActive = active;
    const auto repaint = [this] { requestRepaint(); };
    if (m_sectionLabel) {
        // This pill's colour depends on the state as well; the head label below keeps the primary
        // colour throughout, so only its state is set.
        m_sectionLabel->setColour(sectionLabelColour(active));
        m_sectionLabel->setAudioActive(active, repaint);
    } else if (m_block.headingKind == ConfessionFullTextHeadingKind::heading && m_headLabel) {
        m_headLabel->setAudioActive(active, repaint);
    }
    requestRepaint();
}

// Works downwards from gapAbove in the row's own coordinates, recording where each part lands, and
// returns the total height.
double ConfessionFullTextBlockRow::layout(double width)
{
    // m_width starts at -1, so the first real width is never taken for a known one. Asking again
    // for the same width leaves all stored positions as they are.
    if (width == m_width)
        return m_height;
    m_width = width;
    double y = m_block.gapAbove;
    if (m_service) {
        // The two 1s are the thickness of the rules above and below the heading. With a gapAbove
        // of 20 and a heading 30 tall, the text starts at 20 + 1 + 12 = 33 and the row goes on at
        // 33 + 30 + 12 + 1 + 16 = 92.
        m_serviceTop = y + 1 + kServiceGapInside;
        y = m_serviceTop + m_service->layout(width) + kServiceGapInside + 1 + kServiceGapAfter;
    }

    const double actionsWidth = m_actions.compactWidth();
    // The heading wraps beside the action bar: at a width of 360 with a bar of 120 it has 232. The
    // floor of 40 keeps a very narrow row from passing a tiny or negative width to the text
    // layout.
    const double headingWidth = std::max(40.0, width - actionsWidth - kActionsGap);
    const double rowTop = y;
    double h = 0;
    if (m_headLabel) {
        m_headLabelAt = QPointF(0, rowTop + h);
        h += m_headLabel->size().height();
    }
    if (m_headTitle) {
        // Gaps go only between parts that exist. A label of 20, a title of 24 and a section label
        // of 18 make 20 + 4 + 24 + 10 + 18 = 76; a section label alone makes 18.
        if (h > 0)
            h += 4;
        m_headTitleTop = rowTop + h;
        h += m_headTitle->layout(headingWidth);
    }
    if (m_sectionLabel) {
        if (h > 0)
            h += 10;
        m_sectionLabelAt = QPointF(0, rowTop + h);
        h += m_sectionLabel->size().height();
    }
    // Without a heading the height is 0, which hasActionAt() and tap() test so that an empty area
    // does not act as one.
    m_headingRect = QRectF(0, rowTop, headingWidth, h);
    m_actionsRect = QRectF(width - actionsWidth, rowTop, actionsWidth, m_actions.height());
    // The taller of heading and action bar decides where the text starts, so a block without a
    // heading still leaves room for its bar.
    y = rowTop + std::max(h, m_actions.height()) + kHeadingToText;

    const double bodyHeight = m_body.layout(width);
    m_bodyRect = QRectF(0, y, width, bodyHeight);
    m_height = std::ceil(m_bodyRect.bottom());
    return m_height;
}

// Draws at the positions layout() stored, measured from the row's top left corner; only the width
// of `rect` is used.
void ConfessionFullTextBlockRow::paint(QPainter &painter, const QRectF &rect)
{
    painter.save();
    if (m_service) {
        const QPen rule(fullTextAlpha(AppColors::primary(), 0.30), 1);
        // The half pixel centres each 1-wide rule on a row of pixels. These sums must match the
        // ones in layout(): in the example there, the rules lie at 20.5 and 75.5.
        const double top = m_block.gapAbove + 0.5;
        const double bottom = m_serviceTop + m_service->height() + kServiceGapInside + 0.5;
        painter.setPen(rule);
        painter.drawLine(QPointF(0, top), QPointF(rect.width(), top));
        painter.drawLine(QPointF(0, bottom), QPointF(rect.width(), bottom));
        m_service->paint(painter, QPointF(0, m_serviceTop));
    }
    if (m_headLabel)
        m_headLabel->paint(painter, m_headLabelAt);
    if (m_headTitle)
        m_headTitle->paint(painter, QPointF(0, m_headTitleTop));
    if (m_sectionLabel)
        m_sectionLabel->paint(painter, m_sectionLabelAt);
    m_actions.paint(painter, m_actionsRect);
    m_body.paint(painter, m_bodyRect.topLeft());
    painter.restore();
}

QList<RowAnchor> ConfessionFullTextBlockRow::anchors() const
{
    if (!m_key)
        return {};
    // Offset 0 is the top of the row, so the anchor includes the gap and any service heading above
    // the text.
    return {RowAnchor{*m_key, 0.0}};
}

// Makes the same tests as tap(), bar before heading; the two have to change together.
bool ConfessionFullTextBlockRow::hasActionAt(QPointF point) const
{
    if (m_actions.entryAt(m_actionsRect, point))
        return true;
    return m_headingRect.height() > 0 && m_headingRect.contains(point) && bool(m_onHeadingTap);
}

void ConfessionFullTextBlockRow::tap(QPointF point)
{
    // The bar is tried first and each case returns, so a tap on an action never counts as a tap on
    // the heading as well.
    if (const auto entry = m_actions.entryAt(m_actionsRect, point)) {
        switch (*entry) {
        case ConfessionSectionActions::Entry::share:
            if (m_onShare)
                m_onShare(m_block.section);
            return;
        case ConfessionSectionActions::Entry::copy:
            if (m_onCopy)
                m_onCopy(m_block.section);
            return;
        case ConfessionSectionActions::Entry::bookmark:
            // This callback returns a task, which is started here without being waited for.
            if (m_onToggleBookmark)
                fireAndForget(m_onToggleBookmark(m_block.section), QStringLiteral("[ConfessionFullText] bookmark"));
            return;
        }
    }
    if (m_headingRect.height() > 0 && m_headingRect.contains(point) && m_onHeadingTap)
        m_onHeadingTap(m_block.section);
}

// Lists the parts from top to bottom, with the three actions between the headings and the text.
// The bookmark entry's label depends on the bookmark state.
QList<RowAccessibleNode> ConfessionFullTextBlockRow::accessibleNodes() const
{
    QList<RowAccessibleNode> nodes;
    if (m_service)
        nodes.append({m_service->text(), QRectF(0, m_serviceTop, m_width, m_service->height())});
    if (m_headLabel)
        nodes.append({m_headLabel->label(), QRectF(m_headLabelAt, m_headLabel->size())});
    if (m_headTitle)
        nodes.append({m_headTitle->text(), QRectF(0, m_headTitleTop, m_headingRect.width(), m_headTitle->height())});
    if (m_sectionLabel)
        nodes.append({m_sectionLabel->label(), QRectF(m_sectionLabelAt, m_sectionLabel->size())});
    for (const auto entry :
        {ConfessionSectionActions::Entry::share, ConfessionSectionActions::Entry::copy, ConfessionSectionActions::Entry::bookmark})
        nodes.append({ConfessionSectionActions::labelOf(entry, m_actions.isBookmarked()), m_actions.entryRect(m_actionsRect, entry)});
    nodes.append({m_body.text(), m_bodyRect});
    return nodes;
}

std::optional<RowToolTip> ConfessionFullTextBlockRow::toolTipAt(QPointF point) const
{
    if (const auto entry = m_actions.entryAt(m_actionsRect, point))
        return RowToolTip{ConfessionSectionActions::labelOf(*entry, m_actions.isBookmarked()), m_actions.entryRect(m_actionsRect, *entry)};
    return std::nullopt;
}

// The plan reads m_inputs because `inputs` has been moved from by then, so m_inputs must stay
// declared before m_blocks.
ConfessionFullTextView::ConfessionFullTextView(ConfessionFullTextInputs inputs)
    : m_inputs(std::move(inputs))
    , m_blocks(confessionFullTextPlan(m_inputs.document, m_inputs.sections, m_inputs.useModern, m_inputs.activeAudioSectionId))
    , m_live(std::make_shared<Live>())
{ }

ConfessionFullTextView::~ConfessionFullTextView() = default;

void ConfessionFullTextView::setActiveAudioSectionId(const std::optional<QString> &id)
{
    m_inputs.activeAudioSectionId = id;
    // The blocks are updated too, since a row built later takes its state from them. No id
    // switches every block off.
    for (ConfessionFullTextBlock &block : m_blocks)
        block.audioActive = id && *id == block.section.id;
    // Building or destroying a row changes this vector, so neither may happen inside the loop.
    for (ConfessionFullTextBlockRow *row : m_live->rows)
        row->setAudioActive(id && *id == row->block().section.id);
}

std::unique_ptr<ReaderRow> ConfessionFullTextView::buildRow(int index)
{
    const ConfessionFullTextBlock &block = m_blocks.at(index);
    // Both callbacks are optional: without them the row starts unbookmarked and has no anchor.
    const bool bookmarked = m_inputs.isBookmarked && m_inputs.isBookmarked(block.section.id);
    std::optional<AnchorKey> key = m_inputs.anchorKeyFor ? m_inputs.anchorKeyFor(block.section.id) : std::nullopt;

    // The row leaves the list of live rows when it goes, so that a narration change never
    // reaches a freed row.
    class TrackedRow final : public ConfessionFullTextBlockRow
    {
    public:
        TrackedRow(ConfessionFullTextBlock block, const ConfessionFullTextInputs &inputs, bool bookmarked, std::optional<AnchorKey> key,
            std::weak_ptr<Live> live)
            : ConfessionFullTextBlockRow(std::move(block), inputs, bookmarked, std::move(key))
            , m_live(std::move(live))
        { }
        ~TrackedRow() override
        {
            if (auto live = m_live.lock())
                live->rows.erase(std::remove(live->rows.begin(), live->rows.end(), this), live->rows.end());
        }

    private:
        std::weak_ptr<Live> m_live;
    };
    auto row = std::make_unique<TrackedRow>(block, m_inputs, bookmarked, std::move(key), m_live);
    // The caller owns the row; the list only notes its address, which the row's destructor takes
    // out again.
    m_live->rows.push_back(row.get());
    return row;
}

// Goes through buildRow(), so these rows follow narration changes like those built singly.
std::vector<std::unique_ptr<ReaderRow>> ConfessionFullTextView::buildRows()
{
    std::vector<std::unique_ptr<ReaderRow>> rows;
    rows.reserve(m_blocks.size());
    for (int i = 0; i < rowCount(); ++i)
        rows.push_back(buildRow(i));
    return rows;
}
