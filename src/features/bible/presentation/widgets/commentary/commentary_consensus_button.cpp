/*
 * Shows a pill whose look and tap behaviour both follow from the configuration given at
 * construction. The constructor turns that configuration into pill options, and a tap comes back
 * through the pill's callback into tap(), which reads the same configuration again to explain the
 * wait, hand over to the host or open the comparison sheet. Nothing changes the configuration
 * afterwards, so a host that has finished gathering needs a new button to leave the muted state.
 */
#include "features/bible/presentation/widgets/commentary/commentary_consensus_button.h"

#include "features/bible/presentation/widgets/commentary/commentary_consensus_sheet.h"
#include "features/bible/presentation/widgets/reading_surface/rainbow_header_pill.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPointer>

CommentaryConsensusButton::CommentaryConsensusButton(Config config, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
{
    setObjectName(QStringLiteral("CommentaryConsensusButton"));
    RainbowHeaderPill::Options pill;
    pill.label = QStringLiteral("Compare");
    QPointer<CommentaryConsensusButton> self(this);
    pill.onTap = [self] {
        if (self) {
            self->tap();
        }
    };
    if (m_config.gathering) {
        pill.leading = new MaterialGlyph(QStringLiteral("donut_large"), AppColors::textMuted(), 14);
        pill.labelColor = AppColors::textMuted();
        pill.spinning = false;
        pill.semanticLabel
            = QStringLiteral("Compare the commentators on ") + m_config.referenceLabel + QStringLiteral(": still gathering them");
    } else {
        pill.leading = new RainbowSweepIcon(QStringLiteral("donut_large"), 14, nullptr, m_config.ticker);
        pill.spinning = true;
        pill.semanticLabel = QStringLiteral("Compare how %1 commentators read ").arg(m_config.voices.size()) + m_config.referenceLabel
            + QStringLiteral(": senses of Scripture, agreements and disagreements");
    }
    m_pill = new RainbowHeaderPill(pill, this, m_config.ticker);
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_pill);
    // Focus given to the button goes on to the pill, the child that acts on a tap.
    setFocusProxy(m_pill);
}

void CommentaryConsensusButton::tap()
{
    // Tested before onTap, so that a host's own handler is not called while voices are still being
    // gathered.
    if (m_config.gathering) {
        SnackHost::hideCurrent(this);
        fireAndForget(SnackHost::show(this, SnackSpec{QStringLiteral("Still gathering the commentators\u2026"), SnackDuration::brief}),
            QStringLiteral("[ConsensusButton]"));
        return;
    }
    if (m_config.onTap) {
        m_config.onTap();
        return;
    }
    fireAndForget(showCommentaryConsensusSheet(this, m_config.referenceLabel, m_config.scope, m_config.voices),
        QStringLiteral("[ConsensusButton] sheet"));
}
