/*
 * Shows a saved analysis as a card whose word map is built only when the reader first asks for it.
 * The card keeps its own copy of the block; toggle() flips the shown state and creates the map
 * widget on the first unfolding, then merely hides and shows it. The map widget takes its block
 * through three steps, saved analysis, spec and graph, and any step that yields nothing ends in a
 * message in place of the drawing. Handing it a different block runs those steps again.
 */
#include "features/study/presentation/widgets/analysis/stored_analysis_map_card.h"

#include "features/study/application/analysis/analysis_orbit_graph.h"
#include "features/study/application/analysis/stored_analysis.h"
#include "features/study/presentation/widgets/analysis/analysis_orbit_views.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString storedAnalysisShowMap()
{
    return QStringLiteral("Show word map");
}

QString storedAnalysisHideMap()
{
    return QStringLiteral("Hide word map");
}

} // namespace

// --- StoredAnalysisMap ----------------------------------------------------------------

StoredAnalysisMap::StoredAnalysisMap(const NoteBlock &block, QWidget *parent)
    : QWidget(parent)
    , m_block(block)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("StoredAnalysisMap"));
    m_column->setContentsMargins(0, 0, 0, 0);
    build();
}

void StoredAnalysisMap::setBlock(const NoteBlock &block)
{
    // build() throws away the current drawing, so an equal block leaves the view, and whatever
    // state it holds, untouched.
    if (block == m_block) {
        return;
    }
    m_block = block;
    build();
}

// Replaces the content widget as a whole. The old one goes first, and the view, spec and graph are
// cleared before the block is read, so a block that fails at any step leaves isDrawable() false
// and map() null and not the values of the block before.
void StoredAnalysisMap::build()
{
    ++m_builds;
    // Null on the first run, when deleting does nothing. Afterwards m_view points at this same
    // widget or is null, hence its reset on the next line. A deleted widget also drops out of the
    // layout, so the column holds one content at a time.
    delete m_content;
    m_view = nullptr;
    m_spec.reset();
    m_graph.reset();
    if (const std::optional<StoredAnalysis> analysis = StoredAnalysis::fromBlock(m_block)) {
        if (std::optional<AnalysisOrbitSpec> spec = analysis->spec()) {
            m_spec = std::make_shared<const AnalysisOrbitSpec>(std::move(*spec));
            m_graph = buildAnalysisOrbitGraph(*m_spec);
        }
    }
    if (m_graph) {
        m_view = new AnalysisOrbitView(m_graph, m_spec, this);
        m_content = m_view;
    } else {
        m_content = new RwTabEmpty(QStringLiteral("This saved analysis can\u2019t be drawn on this version."), this);
    }
    m_column->addWidget(m_content);
}

// --- StoredAnalysisMapCard ------------------------------------------------------------

StoredAnalysisMapCard::StoredAnalysisMapCard(NoteBlock block, QWidget *parent)
    : QWidget(parent)
    , m_block(std::move(block))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("StoredAnalysisMapCard"));
    // 10 px of room below the card itself.
    m_column->setContentsMargins(14, 12, 14, 10 + 10);
    m_column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *hub = new QLabel(this);
    hub->setPixmap(MaterialIcons::icon(QStringLiteral("hub_outlined"), toQColor(AppColors::primary()), 18).pixmap(18, 18));
    header->addWidget(hub, 0, Qt::AlignTop);
    // Read from the member: the block argument has already been moved into it by the initialiser
    // list.
    header->addWidget(plainTextLabel(m_block.label, fontPx(14, QFont::Bold), AppColors::text(), this, true), 1);
    m_column->addLayout(header);
    // A snapshot of nothing but whitespace counts as empty and gets no label, so it adds no blank
    // line to the card.
    const QString snapshot = m_block.snapshot.trimmed();
    if (!snapshot.isEmpty()) {
        m_column->addWidget(plainTextLabel(snapshot, fontPx(13), AppColors::textSecondary(), this, true));
    }
    m_toggle = new QPushButton(storedAnalysisShowMap(), this);
    m_toggle->setCursor(Qt::PointingHandCursor);
    m_toggle->setFont(fontPx(12, QFont::Bold));
    m_toggle->setIcon(MaterialIcons::icon(QStringLiteral("expand_more"), toQColor(AppColors::primary()), 18));
    // A text button in line with the texts above it.
    m_toggle->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 4px 0; text-align: left; }")
            .arg(toQColor(AppColors::primary()).name()));
    connect(m_toggle, &QPushButton::clicked, this, &StoredAnalysisMapCard::toggle);
    m_column->addWidget(m_toggle, 0, Qt::AlignLeft);
}

// The map is made on the first click that unfolds the card, so a card that stays folded never pays
// for the graph. Folding hides the map and keeps it, and the next unfolding shows the same widget
// again.
void StoredAnalysisMapCard::toggle()
{
    m_shown = !m_shown;
    m_toggle->setText(m_shown ? storedAnalysisHideMap() : storedAnalysisShowMap());
    m_toggle->setIcon(
        MaterialIcons::icon(m_shown ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), toQColor(AppColors::primary()), 18));
    if (m_shown && !m_map) {
        m_map = new StoredAnalysisMap(m_block, this);
        m_column->addWidget(m_map);
    }
    if (m_map) {
        // Needed on the first unfolding too: a child created after its parent is on screen starts
        // hidden.
        m_map->setVisible(m_shown);
    }
}

void StoredAnalysisMapCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The half pixels centre the 1 px outline on whole pixels, and the further 10 at the bottom
    // match the room left in the margins. In a widget 100 px high the box runs from 0.5 to 89.5.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -10.5), toQColor(AppColors::surface()), 14);
}
