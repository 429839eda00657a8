/*
 * Holds the bodies that fill the synthesis page: one for a running analysis and one for each way
 * of reading its result. The loading body is updated repeatedly with whatever has arrived and
 * keeps its widgets, so reveals and fades run on; its passage cards cross-fade from plain to
 * tinted text once highlights come. The result bodies are built in their constructors for one
 * selection and report taps through callbacks, so showing another selection takes a new body.
 * Cards, weights and summaries come from shared helpers.
 */
#include "features/study/presentation/widgets/analysis/mr_synthesis_bodies.h"

#include "features/study/application/analysis/analysis_progress.h"
#include "features/study/presentation/widgets/analysis/analysis_progress_views.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/analysis_reveal.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/transform_effect.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kMrChipFontPx = 12.5;
constexpr double kMrChipDot = 8;
constexpr int kMrBodyGap = 12;

const RwColorOf &mrDimensionColorOf()
{
    // One function object for every card, made on first use. Being static, it outlives any card
    // that is handed the reference.
    static const RwColorOf colorOf = [](const QString &key) { return referenceDimensionColor(key); };
    return colorOf;
}

RwHighlightCard *mrTintedCard(
    const QString &label, const QString &text, const QList<ReferenceHighlight> &highlights, QWidget *parent, QWidget *footer = nullptr)
{
    RwHighlightCard::Options options;
    // Where highlights overlap, the skip rule is used for every tinted card here. The footer may
    // be null, in which case the card has none.
    options.overlap = RwOverlap::skip;
    options.footer = footer;
    return new RwHighlightCard(label, text, highlights, mrDimensionColorOf(), options, parent);
}

// A body's scrolling list: the column its views go in, 24 px of room at its end.
QVBoxLayout *mrScrollingColumn(QWidget *body)
{
    // The outer layout has no margins, so the scroll area fills the body; the padding belongs to
    // the content and scrolls with it.
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *area = plainScrollArea(body);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 24);
    column->setSpacing(kMrBodyGap);
    setPlainScrollContent(area, content);
    outer->addWidget(area);
    return column;
}

// The weighed dimensions and the summary under a card.
void mrAddWeights(QVBoxLayout *column, const QList<ReferenceWeightDimension> &dimensions, const QString &summary, bool *hasSummary)
{
    // The widgets are made without a parent and get one when the column takes them. The closing
    // stretch keeps them at the top when the content is shorter than the view.
    column->addWidget(new RwStackedWeightBar(dimensions));
    for (const ReferenceWeightDimension &dimension : dimensions) {
        column->addWidget(new RwDimensionRow(dimension));
    }
    *hasSummary = !summary.isEmpty();
    // An empty summary adds no widget, and the flag tells the caller which of the two happened.
    if (*hasSummary) {
        column->addWidget(new RwSummary(summary));
    }
    column->addStretch(1);
}

} // namespace

// --- MrChip -------------------------------------------------------------------------------

MrChip::MrChip(const QString &label, Color color, bool selected, std::function<void()> onTap, bool dot, QWidget *parent)
    : PaintedPressable(parent)
    , m_label(label)
    , m_color(color)
    , m_selected(selected)
    , m_dot(dot)
{
    setObjectName(QStringLiteral("MrChip"));
    setAccessibleName(label);
    setOnTap(std::move(onTap));
    // The size is fixed to the hint, so the row around it wraps chips instead of squeezing them.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize MrChip::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(kMrChipFontPx, QFont::DemiBold));
    const double dot = m_dot ? kMrChipDot + 6 : 0;
    // The width is 12 px of padding on each side, the label, and for a dot its 8 px plus a gap of
    // 6. A label of 40.2 px with a dot needs 78.2, rounded up to 79. paintEvent uses the same
    // numbers, so the two have to change together.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_label) + dot + 24)), 30);
}

void MrChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double border = m_selected ? 1.4 : 1.0;
    const QRectF pill = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(toQColor(m_color.withOpacity(m_selected ? 0.9 : 0.4)), border));
    // Pressing adds 0.08 to the fill's opacity in either state: 0.10 becomes 0.18, and 0.22
    // becomes 0.30 on a selected chip.
    painter.setBrush(toQColor(m_color.withOpacity((m_selected ? 0.22 : 0.10) + (pressed() ? 0.08 : 0))));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    double x = 12;
    if (m_dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(m_color));
        painter.drawEllipse(QRectF(x, (height() - kMrChipDot) / 2, kMrChipDot, kMrChipDot));
        x += kMrChipDot + 6;
    }
    painter.setFont(fontPx(kMrChipFontPx, QFont::DemiBold));
    painter.setPen(toQColor(m_selected ? AppColors::text() : AppColors::textSecondary()));
    // The text takes what the hint reserved for it: in a 79 px chip with a dot, x is 26 and 79 -
    // 26 - 12 leaves 41 px for a label of 40.2.
    painter.drawText(QRectF(x, 0, width() - x - 12, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_label);
}

// --- MrWitnessChips -----------------------------------------------------------------------

MrWitnessChips::MrWitnessChips(
    const MultiReferenceWeight &weight, std::optional<int> highlightBy, std::function<void(std::optional<int>)> onSelect, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MrWitnessChips"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(plainTextLabel(QStringLiteral("Highlight by"), fontPx(11.5, QFont::Bold), AppColors::textMuted(), this));
    auto *row = new WrapRow(8, 8, this);
    const Color primary = AppColors::primary();
    auto chip = [&](const QString &label, std::optional<int> value, bool dot) {
        // Two empty optionals compare equal, so "All" is the selected chip when no reference is
        // chosen.
        auto *made = new MrChip(
            label, primary, highlightBy == value, [onSelect, value] { onSelect(value); }, dot);
        row->add(made);
        m_chips.append(made);
    };
    chip(QStringLiteral("All"), std::nullopt, false);
    for (qsizetype i = 0; i < weight.references.size(); ++i) {
        // Values here count from 1, so the first reference is 1 and "All" is the empty value, not
        // 0. MrReferencesBody counts its chips from 0.
        chip(weight.references[i].ref, int(i) + 1, true);
    }
    column->addWidget(row);
}

// --- MrPassageCard ------------------------------------------------------------------------

MrPassageCard::MrPassageCard(
    const QString &label, const QString &text, const QList<ReferenceHighlight> &highlights, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_label(label)
    , m_text(text)
    , m_ticker(ticker ? ticker : &TickerProvider::system())
    , m_column(new QVBoxLayout(this))
    , m_fade(new AnimationController(*m_ticker, kCrossFade, AnimationController::Options{.value = 1.0}, this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(m_fade, &AnimationController::valueChanged, this, &MrPassageCard::onFade);
    // The fade starts at 1.0, meaning settled. Without highlights the text goes into the animated
    // verse card, which setHighlights later replaces; with them the tinted card is there from the
    // start and no fade runs.
    if (highlights.isEmpty()) {
        m_column->addWidget(new RwAnimatedVerseCard(label, text, this, m_ticker));
    } else {
        m_highlights = highlights;
        m_highlightCard = mrTintedCard(label, text, highlights, this);
        m_column->addWidget(m_highlightCard);
    }
}

MrPassageCard::~MrPassageCard() = default;

double MrPassageCard::crossFade() const
{
    return m_fade->value();
}

void MrPassageCard::setHighlights(const QList<ReferenceHighlight> &highlights)
{
    // An empty list is ignored, so a card once tinted does not fall back to plain when an update
    // brings no phrases. An equal list is ignored too, which spares a rebuild for each repeated
    // partial result.
    if (highlights.isEmpty() || highlights == m_highlights) {
        return;
    }
    m_highlights = highlights;
    // The column holds just the current card, as a card that is fading out has already been taken
    // from it. takeAt hands over the layout item but not its widget, so deleting the item leaves
    // the old card alive for the steps below.
    QLayoutItem *item = m_column->takeAt(0);
    QWidget *old = item ? item->widget() : nullptr;
    delete item;
    m_highlightCard = mrTintedCard(m_label, m_text, highlights, this);
    m_column->addWidget(m_highlightCard);
    if (!old) {
        return;
    }
    if (!qobject_cast<RwAnimatedVerseCard *>(old)) {
        // A tinted card given more phrases changes in place; one that was still fading in
        // hands the fade on to its successor.
        delete old;
        // The effect belonged to the deleted card, so the new one needs its own, starting at the
        // present value. If the fade stands at 0.4, the new card continues at 0.4 while the verse
        // card above it is at 0.6.
        if (m_fading && m_fade->value() < 1.0) {
            m_currentEffect = new TransformEffect(m_highlightCard);
            m_highlightCard->setGraphicsEffect(m_currentEffect);
            m_currentEffect->setOpacity(m_fade->value());
        }
        return;
    }
    // The verse card is no longer in the layout but is still a child, so it is placed by hand and
    // raised over its successor, which now takes the space in the column.
    delete m_fading;
    m_fading = old;
    old->setGeometry(0, 0, width(), old->height());
    old->raise();
    m_fadingEffect = new TransformEffect(old);
    old->setGraphicsEffect(m_fadingEffect);
    m_currentEffect = new TransformEffect(m_highlightCard);
    m_highlightCard->setGraphicsEffect(m_currentEffect);
    // The value goes back to 0 before the run to 1. The direct call to onFade then gives both new
    // effects their opacity without relying on a signal. If the value is already 1, it finishes
    // the fade, and a second run finds the pointers cleared and changes nothing.
    m_fade->setValue(0.0);
    MotionPolicy::animate(*m_fade, 1.0, kCrossFade, Curves::linear());
    onFade(m_fade->value());
}

void MrPassageCard::onFade(double value)
{
    if (m_currentEffect) {
        m_currentEffect->setOpacity(value);
    }
    if (m_fading && m_fadingEffect) {
        m_fadingEffect->setOpacity(1 - value);
    }
    if (value >= 1.0) {
        if (m_fading) {
            // The verse card's effect goes with it, which is why its pointer is cleared below
            // along with the card's.
            m_fading->deleteLater();
            m_fading = nullptr;
        }
        if (m_highlightCard && m_currentEffect) {
            // Settled: the card paints directly again.
            m_highlightCard->setGraphicsEffect(nullptr);
        }
        m_fadingEffect = nullptr;
        m_currentEffect = nullptr;
    }
}

void MrPassageCard::resizeEvent(QResizeEvent *event)
{
    // The layout does not reach the fading card, so it follows the width here and takes the height
    // its text needs at that width.
    QWidget::resizeEvent(event);
    if (m_fading) {
        m_fading->setGeometry(0, 0, width(), m_fading->heightForWidth(width()));
    }
}

// --- MrLoadingBody ------------------------------------------------------------------------

MrLoadingBody::MrLoadingBody(const QString &sourceRef, int references, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_sourceRef(sourceRef)
    , m_frames(ticker ? ticker : &TickerProvider::system())
{
    setObjectName(QStringLiteral("MrLoadingBody"));
    QVBoxLayout *column = mrScrollingColumn(this);
    m_ticker = new AnalysisStageTicker(mrLoadingStages(references), nullptr, m_frames);
    column->addWidget(m_ticker, 0, Qt::AlignHCenter);
    // Cards and dimensions have separate layouts, so cards that come in later still stand above
    // the dimensions.
    m_cardsColumn = new QVBoxLayout;
    m_cardsColumn->setSpacing(kMrBodyGap);
    column->addLayout(m_cardsColumn);
    m_dimensionSlot = new QVBoxLayout;
    column->addLayout(m_dimensionSlot);
    // Three placeholder rows fill the dimension slot until update receives the first dimension.
    m_skeleton = new AnalysisSkeletonRows(3);
    m_dimensionSlot->addWidget(m_skeleton);
    column->addStretch(1);
}

MrLoadingBody::~MrLoadingBody() = default;

void MrLoadingBody::addCard(const QString &identity, const QString &label, const QString &text, const QList<ReferenceHighlight> &highlights,
    std::chrono::milliseconds delay)
{
    // Both widgets start without a parent: the reveal takes the card and the column takes the
    // reveal. The identity is recorded so that later updates find this card instead of adding
    // another.
    auto *card = new MrPassageCard(label, text, highlights, nullptr, m_frames);
    auto *reveal = new AnalysisReveal(card, delay, nullptr, m_frames);
    reveal->setObjectName(identity);
    m_cardsColumn->addWidget(reveal);
    m_cards.insert(identity, reveal);
    m_passageCards.insert(identity, card);
    m_order.append(identity);
}

void MrLoadingBody::update(const QString &sourceText, const MultiRefTexts &references, const MultiReferenceWeight *partial)
{
    // The partial result may be null before anything has been read, and then highlights and
    // dimensions are simply empty.
    const QList<ReferenceHighlight> sourceHighlights = partial ? mrSourceHighlights(*partial, std::nullopt) : QList<ReferenceHighlight>();
    const QList<ReferenceWeightDimension> dimensions = partial ? partial->dimensions : QList<ReferenceWeightDimension>();
    QList<QList<ReferenceHighlight>> refHighlights;
    bool anyHighlights = !sourceHighlights.isEmpty();
    for (const auto &[label, text] : references) {
        // One entry is added per reference, even an empty one, so this list keeps the same indexes
        // as the references and can be read by position below.
        refHighlights.append(mrRefHighlights(partial, label));
        anyHighlights = anyHighlights || !refHighlights.back().isEmpty();
    }
    QList<int> percents;
    for (const ReferenceWeightDimension &dimension : dimensions) {
        percents.append(dimension.percent);
    }
    // The percentages and the presence of any highlight together decide whether passage cards may
    // be placed. Cards placed earlier stay if a later call finds this false; they are just not
    // updated by it.
    m_complete = analysisAggregationComplete(percents, anyHighlights);

    if (m_complete) {
        auto place = [&](const QString &identity, const QString &label, const QString &text, const QList<ReferenceHighlight> &highlights,
                         std::chrono::milliseconds delay) {
            // A passage without text gets no card for now; a later update that brings its text can
            // still add one.
            if (text.isEmpty()) {
                return;
            }
            if (MrPassageCard *card = m_passageCards.value(identity)) {
                card->setHighlights(highlights);
            } else {
                addCard(identity, label, text, highlights, delay);
            }
        };
        place(QStringLiteral("source-passage"), m_sourceRef, sourceText, sourceHighlights, {});
        for (qsizetype i = 0; i < references.size(); ++i) {
            const QString &label = references[i].first;
            // The position is part of the identity, so two references with the same label get
            // separate cards. The source has no delay, the first reference waits one stagger, the
            // second two. The delay counts only when a card is made.
            place(QStringLiteral("ref-passage-%1-%2").arg(i).arg(label), label, references[i].second, refHighlights[i],
                kCardStagger * (i + 1));
        }
    }

    // Dimensions do not wait for the passages: the first one to arrive replaces the skeleton, and
    // from then on the same widget is updated in place.
    if (!dimensions.isEmpty()) {
        if (m_dimensions) {
            m_dimensions->setDimensions(dimensions);
        } else {
            delete m_skeleton;
            m_skeleton = nullptr;
            m_dimensions = new AnalysisStreamingDimensions(dimensions, nullptr, m_frames);
            m_dimensionSlot->addWidget(m_dimensions);
        }
    }
}

// --- MrSynthesisBody ----------------------------------------------------------------------

MrSynthesisBody::MrSynthesisBody(const QString &sourceRef, const QString &sourceText, const MultiReferenceWeight &weight,
    const MultiRefTexts &texts, std::optional<int> highlightBy, std::function<void(std::optional<int>)> onHighlightBy, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MrSynthesisBody"));
    QVBoxLayout *column = mrScrollingColumn(this);
    // Without references there is nothing to choose between, so m_chips is handed on as the source
    // card's footer only when this has made one.
    if (!weight.references.isEmpty()) {
        m_chips = new MrWitnessChips(weight, highlightBy, std::move(onHighlightBy));
    }
    m_source = mrTintedCard(sourceRef, sourceText, mrSourceHighlights(weight, highlightBy), nullptr, m_chips);
    column->addWidget(m_source);
    // The choice counts from 1, so 2 picks references[1]. An empty or out-of-range choice, or a
    // reference whose text is not among the texts, leaves out the second card, and the weights
    // follow the source directly.
    if (highlightBy && *highlightBy >= 1 && *highlightBy <= weight.references.size()) {
        const PerReference &entry = weight.references[*highlightBy - 1];
        const QString text = multiRefText(texts, entry.ref);
        if (!text.isEmpty()) {
            m_focused = mrTintedCard(entry.ref, text, entry.targetHighlights, nullptr);
            column->addWidget(m_focused);
        }
    }
    mrAddWeights(column, weight.dimensions, weight.summary, &m_summary);
}

// --- MrReferencesBody ---------------------------------------------------------------------

MrReferencesBody::MrReferencesBody(
    const MultiReferenceWeight &weight, const MultiRefTexts &texts, int focused, std::function<void(int)> onFocus, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MrReferencesBody"));
    // The result is null when there is no entry to show. Otherwise it points into the weight's own
    // list, which the comparison by address below depends on.
    const PerReference *entry = mrClampedEntry(weight, focused);
    if (!entry) {
        m_empty = kNoEntries;
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(new RwTabEmpty(m_empty, this));
        outer->addStretch(1);
        return;
    }
    QVBoxLayout *column = mrScrollingColumn(this);
    auto *row = new WrapRow(8, 8);
    const Color primary = AppColors::primary();
    for (qsizetype i = 0; i < weight.references.size(); ++i) {
        const int index = int(i);
        // Comparing addresses marks one chip even when two references have the same name. The list
        // is reached through a const reference, so indexing it does not detach it and the
        // addresses hold.
        auto *chip = new MrChip(
            weight.references[i].ref, primary, &weight.references[i] == entry, [onFocus, index] { onFocus(index); }, true);
        row->add(chip);
        m_chips.append(chip);
    }
    column->addWidget(row);
    m_card = mrTintedCard(entry->ref, multiRefText(texts, entry->ref), entry->targetHighlights, nullptr);
    column->addWidget(m_card);
    // These are the focused entry's own weights and summary, not those of the whole synthesis.
    mrAddWeights(column, entry->dimensions, entry->summary, &m_summary);
}

// --- MrEvidenceBody -----------------------------------------------------------------------

MrEvidenceBody::MrEvidenceBody(const MultiReferenceWeight &weight, int focused, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MrEvidenceBody"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const PerReference *entry = mrClampedEntry(weight, focused);
    // No entry at all and an entry without evidence are different cases: the first returns here
    // with its own message, the second goes on and keeps its reference.
    if (!entry) {
        m_empty = kNoEntries;
        outer->addWidget(new RwTabEmpty(m_empty, this));
        outer->addStretch(1);
        return;
    }
    m_ref = entry->ref;
    if (entry->evidence.isEmpty()) {
        m_empty = kNoEvidence;
    }
    // The evidence view is made even for an empty list and is given the text for that case, the
    // same one recorded in m_empty.
    outer->addWidget(new RwEvidence(entry->evidence, kNoEvidence, this));
}
