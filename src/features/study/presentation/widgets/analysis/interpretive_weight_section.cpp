/*
 * Draws the interpretive analysis of one passage from the result, partial result, loading flag and
 * error that its state object holds. With a section chosen it builds one sub-tab's body, and
 * without one the full tab. State changes are queued and the option setters act directly, but both
 * end in rebuild(), which replaces the whole body. Two widgets escape that while a result streams
 * in: the full tab's highlight stack and the Highlights teaser are fed in place, so they are not
 * built anew for each piece that arrives.
 */
#include "features/study/presentation/widgets/analysis/interpretive_weight_section.h"

#include "features/auth/application/auth_store.h"
#include "features/study/application/analysis/analysis_orbit_graph.h"
#include "features/study/application/analysis/interpretive_display.h"
#include "features/study/application/analysis/interpretive_sense_colors.h"
#include "features/study/presentation/widgets/analysis/analysis_orbit_views.h"
#include "features/study/presentation/widgets/analysis/interpretive_previews.h"
#include "features/study/presentation/widgets/analysis/interpretive_result_views.h"
#include "shared/platform/motion_policy.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/sign_in_notice.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const Color kWeightErrorColor = Color::argb(0xFFC1554E);

QWidget *weightAnalyzingRow(QWidget *parent, TickerProvider *ticker)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("InterpretiveAnalyzingRow"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(new CircularProgress(14, 2, row, ticker));
    line->addWidget(plainTextLabel(QStringLiteral("Analyzing this passage…"), fontPx(13), AppColors::textSecondary(), row), 1);
    return row;
}

// No section means the full tab, which uses the default prompt. The switch has no default case, so
// an enumerator added later falls out of it and gets that prompt too.
QString weightPrompt(std::optional<InterpretiveSection> section)
{
    if (!section) {
        return InterpretiveWeightSection::kDefaultPrompt;
    }
    switch (*section) {
    case InterpretiveSection::highlights:
        return QStringLiteral("Generate to see which phrases of this passage lean to each sense of Scripture — highlighted in place.");
    case InterpretiveSection::evidence:
        return QStringLiteral("Generate to surface the cross-references and sources that anchor each reading of this passage.");
    case InterpretiveSection::map:
        return QStringLiteral("Generate to map this passage\u2019s key words onto the senses of Scripture — each word orbits the sense it "
                              "leans to, in that sense\u2019s colour.");
    }
    return InterpretiveWeightSection::kDefaultPrompt;
}

// Rows with empty text do not count: a list holding only such rows is treated as no evidence,
// while one filled row among them is enough. Both body builders ask this before they make the
// evidence panel.
bool weightHasEvidence(const InterpretiveWeight &weight)
{
    return std::any_of(weight.evidence.begin(), weight.evidence.end(), [](const InterpretiveEvidence &row) { return !row.text.isEmpty(); });
}

} // namespace

InterpretiveWeightSection::InterpretiveWeightSection(
    InterpretiveAnalysisSection::Inputs inputs, InterpretiveAnalysisSection::Deps deps, Options options, QWidget *parent)
    : QWidget(parent)
    , m_state(new InterpretiveAnalysisSection(std::move(inputs), std::move(deps), this))
    , m_options(options)
    , m_queued(this, [this] { rebuild(); })
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("InterpretiveWeightSection"));
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(m_state, &InterpretiveAnalysisSection::changed, this, [this] { m_queued.request(); });
    // Pairs with the sign-in notice in footer(), which has no retry button: a new session is
    // passed to the state here instead. Without an auth store in the options, the app's own is
    // watched.
    onSessionStarted(m_options.auth ? *m_options.auth : AppStores::instance().auth(), this, [this] { m_state->sessionStarted(); });
    // Builds a first body straight away, so there is content before the first show starts the
    // state.
    rebuild();
}

InterpretiveWeightSection::~InterpretiveWeightSection() = default;

// Runs at every show, not just the first, for instance when the panel brings the section back
// after Voices. It therefore depends on start() accepting repeated calls.
void InterpretiveWeightSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_state->start();
}

// Begins with the plain preview alone; the tinted card is made by the first partial that has
// highlights. Without a ticker of its own, the fade runs on the system one.
InterpretiveHighlightsTeaser::InterpretiveHighlightsTeaser(const QString &text, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_text(text)
    , m_ticker(ticker)
    , m_column(new QVBoxLayout(this))
    , m_stackBox(new QWidget(this))
    , m_preview(new InterpretivePassagePreview(text, m_stackBox, ticker))
    , m_previewFade(new QGraphicsOpacityEffect(m_preview))
    , m_fade(new AnimationController(ticker ? *ticker : TickerProvider::system(), kFade, this))
{
    setObjectName(QStringLiteral("InterpretiveHighlightsTeaser"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    // Both passages share one cell, so the fade moves nothing.
    auto *cell = new QGridLayout(m_stackBox);
    cell->setContentsMargins(0, 0, 0, 0);
    cell->addWidget(m_preview, 0, 0);
    m_preview->setGraphicsEffect(m_previewFade);
    m_column->addWidget(m_stackBox);
    connect(m_fade, &AnimationController::valueChanged, this, [this] { applyFade(); });
    applyFade();
}

InterpretiveHighlightsTeaser::~InterpretiveHighlightsTeaser() = default;

double InterpretiveHighlightsTeaser::highlightShare() const
{
    return m_fade->value();
}

// Called again for each partial as the stream grows. Highlights and senses are handled apart,
// since either can arrive first. A null partial, or one without highlights, fades back to the
// preview but keeps the card and the legend for later use.
void InterpretiveHighlightsTeaser::setPartial(const std::optional<InterpretiveWeight> &partial)
{
    const bool tinted = partial && !partial->highlights.isEmpty();
    if (tinted) {
        const InterpretiveSensePercents percents = InterpretiveDisplay::sensePercents(*partial);
        if (!m_card) {
            m_card = new InterpretivePassageHighlightCard(m_text, *partial, percents, false, false, m_stackBox);
            m_cardFade = new QGraphicsOpacityEffect(m_card);
            m_card->setGraphicsEffect(m_cardFade);
            // The cast holds because the constructor gave m_stackBox a grid layout; using cell (0,
            // 0) again lays the card exactly over the preview.
            static_cast<QGridLayout *>(m_stackBox->layout())->addWidget(m_card, 0, 0);
            m_card->show();
        } else {
            m_card->setRecord(*partial, percents);
        }
    }
    MotionPolicy::animate(*m_fade, tinted ? 1.0 : 0.0, kFade, Curves::easeInOut());
    // A card made in this call has not been through applyFade() yet. Without this it would stand
    // at full opacity until the first change of the value; at a share of 0 it is hidden again
    // here.
    applyFade();
    if (partial && partial->hasSenses()) {
        const InterpretiveSensePercents percents = InterpretiveDisplay::sensePercents(*partial);
        if (!m_legend) {
            // The heading is added together with the legend, so the test on m_legend keeps both
            // from being added twice.
            m_column->addWidget(new AnalysisSectionLabel(QStringLiteral("Reading weight"), this));
            m_legend = new SenseLegendInset(partial->senses, percents, true, this, m_ticker);
            m_column->addWidget(m_legend);
        } else {
            m_legend->setSenses(partial->senses, percents);
        }
    }
}

// The two opacities add up to 1: a share of 0.25 draws the preview at 0.75 and the card at 0.25.
// At 0 the preview shows without its effect and the card is hidden; at 1 it is the other way
// round.
void InterpretiveHighlightsTeaser::applyFade()
{
    const double share = m_fade->value();
    m_previewFade->setOpacity(1.0 - share);
    // The faded-out one steps aside, so neither pays for an effect it does not show.
    m_preview->setVisible(share < 1.0);
    m_previewFade->setEnabled(share > 0.0);
    if (m_card) {
        m_cardFade->setOpacity(share);
        m_card->setVisible(share > 0.0);
        m_cardFade->setEnabled(share < 1.0);
    }
}

void InterpretiveWeightSection::setSection(std::optional<InterpretiveSection> section)
{
    if (section == m_options.section) {
        return;
    }
    m_options.section = section;
    // Without a stack, tabBody() cannot take its feed-in-place path, so the rebuild makes a new
    // body. setWide() clears it for the same reason.
    m_stack = nullptr;
    rebuild();
}

void InterpretiveWeightSection::setWide(bool wide)
{
    if (wide == m_options.wide) {
        return;
    }
    m_options.wide = wide;
    m_stack = nullptr;
    rebuild();
}

void InterpretiveWeightSection::setPassageText(const QString &text, bool analysable)
{
    // Compared before the state takes the new text, as afterwards inputs() would match it. The
    // state is told in either case, because `analysable` may have changed alone.
    const bool same = text == m_state->inputs().passageText;
    m_state->setPassageText(text, analysable);
    if (!same) {
        m_stack = nullptr;
        // mapTab() notices only a changed result, so a graph built from the old text has to be
        // dropped here.
        m_graph.reset();
        rebuild();
    }
}

// Ends in one of three forms: a progress row, a sign-in notice, or a text with a button. m_footer
// and m_button record what was shown and stay empty while loading, since rebuild() clears them
// first. Loading is tested before the error, so a retry under way covers the message of the failed
// run.
QWidget *InterpretiveWeightSection::footer(const QString &prompt, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (m_state->isLoading()) {
        column->addWidget(weightAnalyzingRow(box, m_options.ticker));
        return box;
    }
    const std::optional<QString> &error = m_state->error();
    m_footer = error ? *error : prompt;
    if (error && m_state->needsSignIn()) {
        // No retry until there is a session; the section offers its generation again then.
        column->addWidget(new SignInNotice(m_footer, kWeightErrorColor, box));
        m_button.clear();
        return box;
    }
    column->addWidget(plainTextLabel(m_footer, fontPx(13), error ? kWeightErrorColor : AppColors::textSecondary(), box, true));
    m_button = error ? QStringLiteral("Retry") : QStringLiteral("Generate analysis");
    auto *button = new QPushButton(m_button, box);
    button->setObjectName(QStringLiteral("InterpretiveGenerateButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(MaterialIcons::icon(QStringLiteral("auto_awesome"), toQColor(AppColors::primary()), 16));
    // The single arg() call fills both %1 markers, so text and border share one colour.
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 10px; padding: 8px; background: transparent; }")
            .arg(toQColor(AppColors::primary()).name()));
    connect(button, &QPushButton::clicked, this, [this] { m_state->handleGenerateTap(); });
    column->addWidget(button);
    return box;
}

// Holds the explanation once there is a result, and the footer with its prompt until then.
// `titled` matters only in the first case.
QWidget *InterpretiveWeightSection::weightCard(bool titled, QWidget *parent)
{
    QVBoxLayout *column = nullptr;
    // `column` goes in null and comes back as the card's layout.
    DecoratedBox *card = interpretivePlainCard(parent, column);
    card->setObjectName(QStringLiteral("InterpretiveWeightCard"));
    if (const std::optional<InterpretiveWeight> &result = m_state->result()) {
        if (titled) {
            column->addWidget(new AnalysisSectionLabel(QStringLiteral("SUMMARY"), card));
        }
        column->addWidget(plainTextLabel(result->explanation, fontPx(14), AppColors::text(), card, true));
    } else {
        column->addWidget(footer(weightPrompt(m_options.section), card));
    }
    return card;
}

// Needs a finished result, which it reads without a check; both callers test for one first. The
// graph and its spec are kept across rebuilds and made again only when there is no graph or the
// result differs from the one it was built for.
QWidget *InterpretiveWeightSection::mapTab(QWidget *parent)
{
    const std::optional<InterpretiveWeight> &result = m_state->result();
    if (!m_graph || m_graphFor != result) {
        const AnalysisPassageInput input{
            m_state->inputs().label, m_state->inputs().passageText, QString(), std::nullopt, std::nullopt, std::nullopt};
        m_spec = std::make_shared<const AnalysisOrbitSpec>(interpretiveOrbitSpec(analysisSenseColor, input, *result));
        m_graph = buildAnalysisOrbitGraph(*m_spec);
        m_graphFor = result;
    }
    return new AnalysisOrbitView(m_graph, m_spec, parent, m_options.ticker);
}

// Returns null when the existing body was updated in place, which tells rebuild() to keep it.
QWidget *InterpretiveWeightSection::tabBody(QWidget *parent)
{
    const std::optional<InterpretiveWeight> &result = m_state->result();
    const bool loading = m_state->isLoading();
    // A finished result wins over a partial, and a partial counts only while loading, so what a
    // failed run had gathered is not shown beside its error.
    const std::optional<InterpretiveWeight> shown = result ? result : (loading ? m_state->partial() : std::nullopt);
    const bool stacked = shown && (shown->hasSenses() || !shown->highlights.isEmpty());
    const QString text = m_state->inputs().passageText;

    // While a result streams in, the stack is fed in place.
    if (stacked && m_stack && m_streamingStack && !result) {
        m_stack->setRecord(*shown, InterpretiveDisplay::sensePercents(*shown), true);
        return nullptr;
    }

    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (loading) {
        column->addWidget(weightAnalyzingRow(box, m_options.ticker));
    }
    QWidget *body = nullptr;
    m_graphs = false;
    if (!loading) {
        // Made without a parent because its place is not known yet: it goes to the highlight stack
        // when there is one, else into the box at the end. While loading there is no body and null
        // is passed on.
        body = new QWidget;
        auto *bodyColumn = new QVBoxLayout(body);
        bodyColumn->setContentsMargins(0, 0, 0, 0);
        bodyColumn->setSpacing(12);
        if (m_options.wide) {
            auto *row = new QHBoxLayout;
            row->setSpacing(12);
            // The card and the graphs share the width 3 to 2: of 512 px, 12 are spacing, and the
            // remaining 500 split into about 300 and 200 if the size hints allow it.
            row->addWidget(weightCard(false, body), 3, Qt::AlignTop);
            // Null before there is a result; the graphs are still made then, with no record behind
            // them.
            const InterpretiveWeight *record = result ? &*result : nullptr;
            row->addWidget(new InterpretiveSenseGraphs(InterpretiveDisplay::radarRows(record), record, body), 2, Qt::AlignTop);
            m_graphs = true;
            bodyColumn->addLayout(row);
        } else {
            bodyColumn->addWidget(weightCard(false, body));
        }
        if (result && weightHasEvidence(*result)) {
            bodyColumn->addWidget(new InterpretiveEvidencePanel(result->evidence, body));
        }
    }
    if (stacked) {
        QWidget *map = nullptr;
        if (result && !result->highlights.isEmpty()) {
            QVBoxLayout *mapColumn = nullptr;
            DecoratedBox *mapCard = interpretivePlainCard(nullptr, mapColumn);
            mapCard->setObjectName(QStringLiteral("InterpretiveWordMapCard"));
            mapColumn->addWidget(new AnalysisSectionLabel(QStringLiteral("Word map"), mapCard));
            mapColumn->addWidget(mapTab(mapCard));
            map = mapCard;
        }
        m_stack = new InterpretiveHighlightStack(
            text, *shown, InterpretiveDisplay::sensePercents(*shown), !result, body, map, box, m_options.ticker);
        // Remembers whether this stack was built for a stream. When the result arrives, the
        // in-place path above no longer applies, and a new stack is made with the body and the
        // word map.
        m_streamingStack = !result;
        column->addWidget(m_stack);
    } else {
        // Reached when there is nothing to highlight. Before a first run the box holds the weight
        // card; while loading without a usable partial it holds just the progress row.
        m_stack = nullptr;
        if (body) {
            body->setParent(box);
            column->addWidget(body);
        }
    }
    return box;
}

// Needs a chosen section, which rebuild() checks before calling. Without a result each section
// gets its own preview in a card; with one, its real view.
QWidget *InterpretiveWeightSection::panelBody(QWidget *parent)
{
    m_stack = nullptr;
    const std::optional<InterpretiveWeight> &result = m_state->result();
    const InterpretiveSection section = *m_options.section;
    // The teaser is kept from one rebuild to the next only while Highlights waits for a result; in
    // any other case it goes.
    if (m_teaser && (result || section != InterpretiveSection::highlights)) {
        delete m_teaser.data();
    }
    if (!result) {
        QVBoxLayout *column = nullptr;
        DecoratedBox *card = interpretivePlainCard(parent, column);
        card->setObjectName(QStringLiteral("InterpretiveEmptyStateCard"));
        if (m_state->isLoading()) {
            column->addWidget(weightAnalyzingRow(card, m_options.ticker));
        }
        const std::optional<InterpretiveWeight> &partial = m_state->partial();
        switch (section) {
        case InterpretiveSection::highlights:
            // One teaser for the whole stream: it cross-fades and feeds its legend in place.
            if (!m_teaser) {
                m_teaser = new InterpretiveHighlightsTeaser(m_state->inputs().passageText, card, m_options.ticker);
            }
            // Moves a kept teaser out of the old card. This has to happen before rebuild() deletes
            // the old body, which would otherwise take the teaser with it. Changing the parent
            // hides a widget, hence the show() below.
            m_teaser->setParent(card);
            m_teaser->setPartial(partial);
            column->addWidget(m_teaser);
            m_teaser->show();
            break;
        case InterpretiveSection::evidence:
            column->addWidget(new InterpretiveEvidencePreview(card));
            break;
        case InterpretiveSection::map:
            column->addWidget(new InterpretiveMapPreview(plainCardColor(), card, m_options.ticker));
            break;
        }
        // While loading, footer() would add a second progress row below the one already at the top
        // of the card.
        if (!m_state->isLoading()) {
            column->addWidget(footer(weightPrompt(section), card));
        }
        return card;
    }
    switch (section) {
    case InterpretiveSection::map:
        return mapTab(parent);
    case InterpretiveSection::evidence:
        if (weightHasEvidence(*result)) {
            return new InterpretiveEvidencePanel(result->evidence, parent);
        }
        {
            auto *hint = new QWidget(parent);
            auto *column = new QVBoxLayout(hint);
            auto *icon = new QLabel(hint);
            icon->setPixmap(MaterialIcons::icon(QStringLiteral("menu_book"), toQColor(AppColors::textMuted()), 36).pixmap(36, 36));
            column->addWidget(icon, 0, Qt::AlignHCenter);
            m_footer = QStringLiteral("No supporting evidence for this verse yet.");
            QLabel *text = plainTextLabel(m_footer, fontPx(13), AppColors::textMuted(), hint, true);
            text->setAlignment(Qt::AlignCenter);
            column->addWidget(text);
            return hint;
        }
    case InterpretiveSection::highlights:
        break;
    }
    // Only Highlights gets this far. With nothing to tint, the explanation card stands alone, and
    // without its "SUMMARY" label.
    if (result->highlights.isEmpty()) {
        return weightCard(false, parent);
    }
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new InterpretivePassageHighlightCard(
        m_state->inputs().passageText, *result, InterpretiveDisplay::sensePercents(*result), true, true, box));
    // An explanation of nothing but spaces adds no summary card.
    if (!result->explanation.trimmed().isEmpty()) {
        column->addWidget(weightCard(true, box));
    }
    return box;
}

// The new body is complete before the old one is deleted, which lets panelBody() rescue the teaser
// from it. Deleting the old body also takes it out of the layout, so m_column holds one body at a
// time.
void InterpretiveWeightSection::rebuild()
{
    m_queued.ran();
    ++m_rebuilds;
    m_footer.clear();
    m_button.clear();
    QWidget *next = m_options.section ? panelBody(this) : tabBody(this);
    if (!next) {
        return; // fed in place
    }
    delete m_body;
    m_body = next;
    m_column->addWidget(m_body);
    // A body made after the section showed stays hidden unless shown.
    m_body->show();
}
