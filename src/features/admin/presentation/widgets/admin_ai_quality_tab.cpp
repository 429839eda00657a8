/*
 * Rebuilds one body widget from two sources, the snapshot member handed in and the evaluation
 * report member it fetches for its window. A change in either asks the same queue for rebuild(),
 * which drops the old body and composes a new one: headings, summary tiles, production block with
 * response times, then the evaluation list or a note or spinner in its place. Each source is read
 * by its own state, so one can fail or still be loading while the other shows its figures.
 */
#include "features/admin/presentation/widgets/admin_ai_quality_tab.h"

#include "features/admin/application/admin_ai_quality_texts.h"
#include "features/admin/presentation/widgets/admin_ai_production_card.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_eval_card.h"
#include "features/admin/presentation/widgets/admin_latency_card.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/wrap_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Also handed to setSpacing(), which takes an int, so a fraction set here would be cut off there.
constexpr double kAiQualityGap = 12;

QLabel *aiQualityNote(const QString &text, QWidget *parent)
{
    return plainTextLabel(text, fontPx(14), AppColors::textMuted(), parent, true);
}

// A summary figure: the value large over its caption, on the card decoration.
QWidget *aiQualityTile(const AdminStatFigure &tile, QWidget *parent)
{
    // The frame brings its own column; the spacing is tightened to 2 so that value and caption
    // read as one figure.
    auto *card = new AdminCardFrame(parent);
    card->content()->setSpacing(2);
    card->add(plainTextLabel(tile.value, fontPx(26, QFont::ExtraBold), AppColors::text(), card));
    card->add(plainTextLabel(tile.label, fontPx(12), AppColors::textMuted(), card));
    return card;
}

// The gaps run: its title, its question when it has one, and what is not measured yet.
QWidget *aiQualityGapsCard(const AiEvalRun &run, QWidget *parent)
{
    auto *card = new AdminCardFrame(parent);
    card->add(adminCardTitle(run.title, card));
    if (run.question) {
        card->add(plainTextLabel(*run.question, fontPx(14), AppColors::textSecondary(), card, true));
    }
    card->add(new AdminEvalGapList(run.breakdown, card));
    return card;
}

} // namespace

// Rows are bare layouts, so the labels and glyphs are children of the list itself. An empty list
// of figures gives an empty widget.
AdminEvalGapList::AdminEvalGapList(const QList<EvalFigure> &figures, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const EvalFigure &figure : figures) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(new MaterialGlyph(QStringLiteral("radio_button_unchecked"), AppColors::warning(), 14, this), 0, Qt::AlignTop);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(2);
        lines->addWidget(plainTextLabel(figure.label, fontPx(14), AppColors::text(), this, true));
        if (figure.note) {
            lines->addWidget(plainTextLabel(*figure.note, fontPx(12), AppColors::textMuted(), this, true));
        }
        // The stretch of 1 gives the text all the width the glyph leaves, which is the width its
        // lines wrap to.
        row->addLayout(lines, 1);
        column->addLayout(row);
    }
}

// Both members are held by shared pointer for the tab's whole life, so rebuild() can read them
// without null checks; the snapshot passed in must not be null. The window is fixed here, and
// another window needs another tab object.
AdminAiQualityTab::AdminAiQualityTab(
    std::shared_ptr<AdminBillingFamily::Member> snapshot, int hours, AdminAiQualityTabDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_snapshot(std::move(snapshot))
    , m_hours(hours)
    , m_ticker(deps.ticker)
    , m_queuedRebuild(this, [this] { rebuild(); })
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    AdminEvalsFamily &family = deps.evals ? *deps.evals : AppStores::instance().adminEvals();
    m_evals = family.member(m_hours);
    m_connections.append(connect(m_evals.get(), &AdminAsyncMemberBase::changed, this, [this] { m_queuedRebuild.request(); }));
    m_connections.append(connect(m_snapshot.get(), &AdminAsyncMemberBase::changed, this, [this] { m_queuedRebuild.request(); }));
    // The first body is built directly, so the accessors already answer for the current state when
    // the constructor returns.
    rebuild();
}

// Cuts both connections before the fields go. The snapshot member can outlive this tab, since the
// screen holds it too.
AdminAiQualityTab::~AdminAiQualityTab()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections)) {
        disconnect(connection);
    }
}

// Starts from nothing each time: nothing from the old body is reused, so pointers taken from the
// accessors before a rebuild must not be kept across it.
void AdminAiQualityTab::rebuild()
{
    // Tells the queue that its request has been served; the direct call from the constructor
    // passes through here as well.
    m_queuedRebuild.ran();
    // The old body lives on until the event loop deletes it, so it is taken out of the layout and
    // hidden before the new one is added.
    if (m_body) {
        m_column->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // All of these point into the old body. Clearing them first leaves null for every part that
    // the new body does not contain.
    m_summary = nullptr;
    m_columns = nullptr;
    m_productionCard = nullptr;
    m_productionNote = nullptr;
    m_latencyCard = nullptr;
    m_spinner = nullptr;
    m_evalFailure = nullptr;
    m_noRunsNote = nullptr;
    m_evalCards.clear();
    m_gapsCard = nullptr;

    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(plainTextLabel(adminAiQualityHeading(), fontPx(22, QFont::ExtraBold), AppColors::text(), body, true));
    column->addWidget(plainTextLabel(adminAiQualityIntro(), fontPx(14), AppColors::textSecondary(), body, true));

    const std::optional<AdminEvalsReport> &held = m_evals->value();
    const AdminReportReading reading = adminReportReading(m_evals->hasError(), held.has_value());
    if (reading == AdminReportReading::loaded) {
        // Tiles are shown only for a loaded reading. A report that yields no tiles adds no row, so
        // no empty gap appears above the columns.
        const QList<AdminStatFigure> tiles = adminEvalSummaryTiles(held->runs);
        if (!tiles.isEmpty()) {
            auto *summary = new WrapRow(kAiQualityGap, kAiQualityGap, body);
            for (const AdminStatFigure &tile : tiles) {
                summary->add(aiQualityTile(tile, summary));
            }
            m_summary = summary;
            column->addWidget(summary);
        }
    }

    // The production slot always gives one widget, a card or a note, so the columns have one block
    // at least and two when the response times are shown.
    QList<QWidget *> blocks{makeProductionSlot(body)};
    // A failed reload keeps the rows of the report last received.
    if (held && reading != AdminReportReading::loading) {
        m_latencyCard = new AdminLatencyCard(held->latency, m_hours, held->latencyError, body);
        blocks.append(m_latencyCard);
    }
    m_columns = new AdminColumns(blocks, kAiQualityGap, body);
    column->addWidget(m_columns);

    switch (reading) {
    case AdminReportReading::loaded:
        column->addWidget(makeEvalList(*held, body));
        break;
    case AdminReportReading::failed:
        // After a failed reload the tiles and evaluation cards are gone, while the response times
        // of the held report can still stand above this note.
        m_evalFailure = aiQualityNote(QStringLiteral("Evaluations failed to load: ") + adminFailureDescription(m_evals->error()), body);
        column->addWidget(m_evalFailure);
        break;
    case AdminReportReading::loading: {
        auto *box = new QWidget(body);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 24, 0, 24);
        m_spinner = new CircularProgress(36, 3, box, m_ticker);
        row->addWidget(m_spinner, 0, Qt::AlignHCenter);
        column->addWidget(box);
        break;
    }
    }
    m_body = body;
    m_column->addWidget(body);
}

// Sets exactly one of m_productionCard and m_productionNote and returns it. The value is read only
// in the loaded case, which adminReportReading() must therefore answer only when there is one.
QWidget *AdminAiQualityTab::makeProductionSlot(QWidget *parent)
{
    switch (adminReportReading(m_snapshot->hasError(), m_snapshot->value().has_value())) {
    case AdminReportReading::loaded:
        m_productionCard = new AdminAiProductionCard(*m_snapshot->value(), parent);
        return m_productionCard;
    case AdminReportReading::failed:
        m_productionNote
            = aiQualityNote(QStringLiteral("Production figures failed to load: ") + adminFailureDescription(m_snapshot->error()), parent);
        return m_productionNote;
    case AdminReportReading::loading:
        break;
    }
    // Reached only while loading, as the other two cases return above.
    m_productionNote = aiQualityNote(QStringLiteral("Loading production figures…"), parent);
    return m_productionNote;
}

// Expects a loaded report and also fills m_noRunsNote, m_evalCards and m_gapsCard, which rebuild()
// has cleared beforehand.
QWidget *AdminAiQualityTab::makeEvalList(const AdminEvalsReport &report, QWidget *parent)
{
    const EvalGrouping grouping = groupEvalRuns(report.runs);
    auto *list = new QWidget(parent);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kAiQualityGap);
    // Looks at pipelines alone. A report holding nothing but the gaps run shows this note and,
    // further down, the gaps card.
    if (grouping.pipelines.isEmpty()) {
        m_noRunsNote = aiQualityNote(QStringLiteral("No evaluation runs are recorded yet."), list);
        column->addWidget(m_noRunsNote);
    }
    QList<QWidget *> cards;
    cards.reserve(grouping.pipelines.size());
    for (const EvalPipeline &pipeline : grouping.pipelines) {
        auto *card = new AdminEvalCard(pipeline, list);
        // The same card goes into two lists: m_evalCards for the accessor, and cards as the plain
        // widgets that AdminColumns takes.
        m_evalCards.append(card);
        cards.append(card);
    }
    column->addWidget(new AdminColumns(cards, kAiQualityGap, list));
    // Added after the columns and outside them, so the gaps card stands under all the pipelines
    // across the list's full width.
    if (grouping.gaps) {
        m_gapsCard = aiQualityGapsCard(*grouping.gaps, list);
        column->addWidget(m_gapsCard);
    }
    return list;
}
