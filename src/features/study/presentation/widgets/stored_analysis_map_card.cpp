/*
 * Draws a card for an analysis block from a note, with the kind, the label and a toggle on a
 * stained-glass surface. The constructor reads the block once and builds the children; after that
 * only the toggle changes, flipping m_shown and its own text.
 */
#include "features/study/presentation/widgets/stored_analysis_map_card.h"

#include "features/study/application/analysis/stored_analysis.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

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

StoredAnalysisMapCard::StoredAnalysisMapCard(NoteBlock block, QWidget *parent)
    : QWidget(parent)
    , m_block(std::move(block))
{
    setObjectName(QStringLiteral("StoredAnalysisMapCard"));
    // Reads m_block, not the parameter, which has already been moved from. A block that yields no
    // analysis leaves the kind empty, and the card still shows its label and toggle.
    const std::optional<StoredAnalysis> analysis = StoredAnalysis::fromBlock(m_block);
    m_kind = analysis ? storedAnalysisKindLabel(analysis->kind) : QString();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 10);
    column->setSpacing(4);
    QFont kindFont = fontPx(11, QFont::ExtraBold);
    kindFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    // Only the shown text is in capitals; kindLabel() returns the kind as it was given.
    column->addWidget(plainTextLabel(m_kind.toUpper(), kindFont, AppColors::primary(), this, true));
    column->addWidget(plainTextLabel(m_block.label, fontPx(14, QFont::DemiBold), AppColors::text(), this, true));
    m_toggle = new QPushButton(storedAnalysisShowMap(), this);
    m_toggle->setCursor(Qt::PointingHandCursor);
    m_toggle->setFont(fontPx(12, QFont::Bold));
    // A link-like toggle in line with the texts above it.
    m_toggle->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 4px 0; text-align: left; }")
                                .arg(toQColor(AppColors::primary()).name()));
    connect(m_toggle, &QPushButton::clicked, this, [this] {
        m_shown = !m_shown;
        // The text names what the next click will do, so it is chosen after the flip: the first
        // click sets m_shown to true and shows "Hide word map".
        m_toggle->setText(m_shown ? storedAnalysisHideMap() : storedAnalysisShowMap());
    });
    column->addWidget(m_toggle, 0, Qt::AlignLeft);
}

void StoredAnalysisMapCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset keeps a one-pixel outline inside the widget: at 100 by 60 it runs from
    // 0.5 to 99.5 and from 0.5 to 59.5.
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassSurfaceDecoration(12));
}
