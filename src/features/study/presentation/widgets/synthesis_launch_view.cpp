/*
 * Fills the synthesis panel of a passage: its references as painted rows, the buttons that start
 * an analysis, and the saved analyses below. fill() derives the pairs from the study store and
 * keeps them in m_pairs, which the button handlers read when tapped. The handlers look the source
 * passage up again and then start a launch coroutine without waiting for it. The accessors read
 * the current body or the pointers that fill() last set.
 */
#include "features/study/presentation/widgets/synthesis_launch_view.h"

#include "features/study/application/add_reference_rules.h"
#include "features/study/domain/workspace_launch_rules.h"
#include "features/study/presentation/widgets/analysis/stored_analysis_map_card.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/route_locations.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double kSynthRowRadius = 10.0;
constexpr double kSynthRowPadX = 14.0;
constexpr double kSynthRowHeight = 44.0;
constexpr double kSynthDot = 8.0;

// Used for both measuring and drawing, as is the type font below, so the computed widths match the
// painted text.
QFont synthRowRefFont()
{
    return fontPx(13.5, QFont::DemiBold);
}

QFont synthRowTypeFont()
{
    return fontPx(11, QFont::Bold);
}

} // namespace

// ---- SynthesisRefRow -------------------------------------------------------------------

SynthesisRefRow::SynthesisRefRow(StudyLaunchPair pair, QWidget *parent)
    : QWidget(parent)
    , m_pair(std::move(pair))
{
    setObjectName(QStringLiteral("SynthesisRefRow"));
    setFixedHeight(int(kSynthRowHeight));
    // The texts are painted and not child labels, so assistive tools learn the reference and its
    // type from this name. It reads m_pair because pair has been moved from.
    setAccessibleName(formatReference(m_pair.target) + QStringLiteral(", ") + referenceTypeLabel(m_pair.link.type));
}

void SynthesisRefRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset puts a one-pixel antialiased outline on whole pixels and keeps it
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintCardDecoration(painter, box, stainedGlassSurfaceDecoration(kSynthRowRadius));
    const QColor typeColor = toQColor(referenceTypeDisplayColor(m_pair.link.type));
    const double middle = box.center().y();
    double x = box.left() + kSynthRowPadX;
    painter.setPen(Qt::NoPen);
    painter.setBrush(typeColor);
    painter.drawEllipse(QRectF(x, middle - kSynthDot / 2, kSynthDot, kSynthDot));
    x += kSynthDot + 10;

    const QString type = referenceTypeLabel(m_pair.link.type);
    const QFontMetricsF typeMetrics(synthRowTypeFont());
    const double typeWidth = typeMetrics.horizontalAdvance(type);
    // The type is placed from the right edge first, and the reference gets what is left. In a row
    // 300 wide the box ends at 299.5, so a type 60 wide starts at 225.5. The reference starts at
    // 32.5, after the dot, and may take 225.5 - 10 - 32.5 = 183 px.
    const double typeLeft = box.right() - kSynthRowPadX - typeWidth;
    painter.setFont(synthRowTypeFont());
    painter.setPen(typeColor);
    // drawText with a point takes the baseline, so the ascent is added to the top of the centred
    // line. With the middle at 22, a height of 14 and an ascent of 11, the baseline is at 26.
    painter.drawText(QPointF(typeLeft, middle - typeMetrics.height() / 2 + typeMetrics.ascent()), type);

    const QFontMetricsF refMetrics(synthRowRefFont());
    // In a very narrow row the difference turns negative; the clamp keeps the elision width at
    // zero or more.
    const double refWidth = std::max(0.0, typeLeft - 10 - x);
    painter.setFont(synthRowRefFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QPointF(x, middle - refMetrics.height() / 2 + refMetrics.ascent()),
        refMetrics.elidedText(formatReference(m_pair.target), Qt::ElideRight, refWidth));
}

// ---- SavedAnalysesSection --------------------------------------------------------------

SavedAnalysesSection::SavedAnalysesSection(const BibleStudyStore &store, const QString &passageId, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SavedAnalysesSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The note is read once, here, and the store is not kept, so a later change shows only when a
    // new section is built.
    const QList<NoteBlock> blocks = savedWorkspaceAnalyses(store.getNoteForPassage(passageId));
    // Returning before anything is added leaves out the heading and the spacing too, so the
    // section takes no room in the column.
    if (blocks.isEmpty()) {
        return;
    }
    column->addSpacing(18);
    column->addWidget(new DiagramSectionLabel(QStringLiteral("Saved analyses"), this));
    column->addSpacing(8);
    for (const NoteBlock &block : blocks) {
        auto *card = new StoredAnalysisMapCard(block, this);
        m_cards.append(card);
        column->addWidget(card);
        column->addSpacing(8);
    }
}

// ---- SynthesisLaunchView ---------------------------------------------------------------

SynthesisLaunchView::SynthesisLaunchView(QString passageId, StudyWorkspaceDeps deps, QWidget *parent)
    : WorkspaceLaunchView(std::move(passageId), std::move(deps), parent)
{
    setObjectName(QStringLiteral("SynthesisLaunchView"));
}

QLabel *SynthesisLaunchView::moreLine() const
{
    return m_more;
}

DiagramEmptyState *SynthesisLaunchView::emptyState() const
{
    return m_empty;
}

QList<SynthesisRefRow *> SynthesisLaunchView::rows() const
{
    // Searched anew on each call, so no list of row pointers has to be kept in step with the body.
    // Without a body the list is empty.
    return body() ? body()->findChildren<SynthesisRefRow *>() : QList<SynthesisRefRow *>();
}

QList<AiSynthButton *> SynthesisLaunchView::buttons() const
{
    return body() ? body()->findChildren<AiSynthButton *>() : QList<AiSynthButton *>();
}

void SynthesisLaunchView::fill(QVBoxLayout *column, QWidget *body, const BiblePassage &passage)
{
    const BibleStudyStore &store = m_deps.studyStore();
    // Kept as a member because the button handlers use the pairs after fill() has returned.
    m_pairs = studyLaunchPairs(m_passageId, store.getReferencesForPassage(m_passageId), store);
    // These point into the content of an earlier fill. Each is set again only in the branch that
    // creates it, so without the reset an accessor could return a widget from the old body.
    m_more = nullptr;
    m_explanation = nullptr;
    m_empty = nullptr;

    column->addWidget(new DiagramPanelHeader(
        QStringLiteral("hub_outlined"), QStringLiteral("Synthesis"), QStringLiteral("Add reference"), QStringLiteral("add_link"),
        [this] { push(addReferenceLocation(m_passageId)); }, body));
    column->addWidget(introText(QStringLiteral("Synthesize how this study's references illuminate ") + formatReference(passage)
            + QStringLiteral(" \u2014 each connection weighed on its own, then read together as one aggregate analysis."),
        body));
    column->addSpacing(14);
    column->addWidget(new DiagramSectionLabel(QStringLiteral("References in this synthesis"), body));
    column->addSpacing(8);
    if (m_pairs.isEmpty()) {
        m_empty = new DiagramEmptyState(QStringLiteral("hub_outlined"), kEmpty, body);
        column->addWidget(m_empty);
    } else {
        // first(n) needs n to be no larger than the list, hence the min. With a cap of 6, 8 pairs
        // give 6 rows and the line "Weighs the first 6 of 8 references."; exactly 6 pairs give no
        // such line.
        for (const StudyLaunchPair &pair : m_pairs.first(std::min(m_pairs.size(), kStudySynthesisMaxRefs))) {
            column->addWidget(new SynthesisRefRow(pair, body));
            column->addSpacing(8);
        }
        if (m_pairs.size() > kStudySynthesisMaxRefs) {
            m_more = plainTextLabel(QStringLiteral("Weighs the first %1 of %2 references.").arg(kStudySynthesisMaxRefs).arg(m_pairs.size()),
                fontPx(12), AppColors::textMuted(), body, true);
            m_more->setObjectName(QStringLiteral("SynthesisMoreLine"));
            column->addWidget(m_more);
        }
        column->addSpacing(18);
        auto *buttons = new QHBoxLayout;
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(10);
        // A single pair has nothing to be combined with, so it is offered the pair analysis in
        // place of the two synthesis modes.
        if (m_pairs.size() == 1) {
            buttons->addWidget(new AiSynthButton(
                QStringLiteral("Analyze connection"), true, [this] { analyzeConnection(); }, body, m_deps.ticker));
        } else {
            buttons->addWidget(new AiSynthButton(
                QStringLiteral("Deep Synthesis"), true, [this] { runWith(QStringLiteral("deep")); }, body, m_deps.ticker));
            buttons->addWidget(new AiSynthButton(
                QStringLiteral("Quick"), false, [this] { runWith(QStringLiteral("quick")); }, body, m_deps.ticker));
        }
        // Takes the spare width, so the buttons keep their size at the left.
        buttons->addStretch(1);
        column->addLayout(buttons);
        column->addSpacing(10);
        m_explanation = noteText(kExplanation, body);
        column->addWidget(m_explanation);
    }
    // Outside the branch above, so saved analyses still show when the passage has no references
    // left.
    m_saved = new SavedAnalysesSection(store, m_passageId, body);
    column->addWidget(m_saved);
}

void SynthesisLaunchView::runWith(const QString &mode)
{
    // Looked up at the tap and not at fill time, since the passage may have left the store in
    // between; the tap then does nothing.
    const std::optional<BiblePassage> source = m_deps.studyStore().getPassageById(m_passageId);
    if (!source || m_pairs.isEmpty()) {
        return;
    }
    // Passes the whole of m_pairs, not only the rows listed; the limit is applied further on in
    // the launch.
    fireAndForget(launchStudySynthesis(this, m_deps, m_pairs, mode, *source), QStringLiteral("[SynthesisLaunch] synthesis"));
}

void SynthesisLaunchView::analyzeConnection()
{
    const std::optional<BiblePassage> source = m_deps.studyStore().getPassageById(m_passageId);
    if (!source || m_pairs.isEmpty()) {
        return;
    }
    const StudyLaunchPair &pair = m_pairs.first();
    // The coroutine takes its passages and type by value, so a refill that replaces m_pairs while
    // the sheet is open does not affect it.
    fireAndForget(launchStudyPairAnalysis(this, m_deps, *source, pair.target, pair.link.type), QStringLiteral("[SynthesisLaunch] pair"));
}
