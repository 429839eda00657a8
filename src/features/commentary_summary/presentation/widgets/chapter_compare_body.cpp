/*
 * Builds one still picture of the compare screen's state, all of it in the constructor. Voices
 * that are loading give a spinner; otherwise come the chips with their counts and, until there is
 * a result, the ringed button. An error and the comparison follow below as separate blocks.
 * Nothing here listens to the model, so a changed state needs a new body. Taps leave through the
 * given actions, and the accessors stay null or empty for parts the state left out.
 */
#include "features/commentary_summary/presentation/widgets/chapter_compare_body.h"

#include "features/commentary_summary/presentation/widgets/chapter_compare_cards.h"
#include "features/commentary_summary/presentation/widgets/chapter_compare_voices.h"
#include "features/commentary_summary/presentation/widgets/chapter_movement_card.h"
#include "shared/state/app_colors.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The label has no parent until the body's column adopts it, so each one made here has to be added
// to a layout.
QWidget *bodyText(const QString &text, double px, Color colour, double lineHeight, bool italic = false)
{
    QFont font = fontPx(px);
    font.setItalic(italic);
    return new ElidedTextLabel(text, font, toQColor(colour), 1000, lineHeight);
}

// The surface pill inside the rainbow ring: an arrows icon, or a small spinner while the
// comparison runs, and the label.
class ComparePill : public QWidget
{
public:
    ComparePill(const QString &label, bool enabled, bool comparing, std::function<void()> onTap, TickerProvider *ticker)
        : m_onTap(std::move(onTap))
    {
        setEnabled(enabled);
        markAsSemanticButton(this, label);
        if (enabled) {
            setCursor(Qt::PointingHandCursor);
        }
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(8);
        // Equal stretches on both sides keep the icon and label centred however wide the pill
        // gets.
        row->addStretch(1);
        if (comparing) {
            auto *spinner = new CircularProgress(16, 2, this, ticker);
            spinner->setFixedSize(16, 16);
            row->addWidget(spinner);
        } else {
            // An empty widget that only reserves 18 by 18 in the row. paintEvent() finds it by its
            // object name and draws the arrows where the layout put it, so the name must stay the
            // same in both places.
            auto *icon = new QWidget(this);
            icon->setFixedSize(18, 18);
            icon->setObjectName(QStringLiteral("compareArrows"));
            row->addWidget(icon);
        }
        row->addWidget(plainTextLabel(label, fontPx(15, QFont::Bold), enabled ? AppColors::text() : AppColors::textMuted(), this));
        row->addStretch(1);
        m_comparing = comparing;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Half the height as radius makes the ends full half circles: a pill 46 high gets 23.
        paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::surface()), height() / 2.0);
        if (!m_comparing) {
            if (QWidget *icon = findChild<QWidget *>(QStringLiteral("compareArrows"))) {
                // The icon is a direct child, so its geometry is already in the pill's coordinates
                // and the pill's own painter can draw there.
                MaterialIcons::paint(
                    painter, QRectF(icon->geometry()), QStringLiteral("compare_arrows"), toQColor(AppColors::primary()), 18);
            }
        }
    }
    // Accepting the press makes the pill the receiver of the release that follows; QWidget's
    // default would ignore it and pass it on to the parent.
    void mousePressEvent(QMouseEvent *event) override { event->setAccepted(isEnabled()); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QWidget::mouseReleaseEvent(event);
        // Only a left release inside the pill counts, so dragging off before letting go cancels.
        // The callback comes last because it may lead to a new body replacing this one, and
        // nothing of the pill is used after it.
        if (isEnabled() && m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            m_onTap();
        }
    }

private:
    std::function<void()> m_onTap;
    bool m_comparing = false;
};

} // namespace

// Three blocks decided one after the other: loading or chips, then the error, then the result. An
// error can therefore stand under the spinner or under the chips, and together with a comparison.
ChapterCompareBody::ChapterCompareBody(const ChapterCompareModel &model, const CommentatorDirectory &directory, Actions actions,
    QWidget *parent, LocationNavigator *navigator, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (model.loading()) {
        column->addSpacing(24);
        column->addWidget(new CircularProgress(36, 3, this, ticker), 0, Qt::AlignHCenter);
        column->addSpacing(24);
    } else {
        // Copies the actions, as the parameter ends with the constructor while the chips live on.
        // The chip's own `tap` picks the action: toggle passes only the commentator's id,
        // summarize the whole item, and an action that was not given is passed over.
        const auto onTap = [actions](const ChapterCompareChip &chip) {
            if (chip.tap == ChapterCompareChipTap::toggle && actions.toggle) {
                actions.toggle(chip.item.commentatorId);
            } else if (chip.tap == ChapterCompareChipTap::summarize && actions.summarize) {
                actions.summarize(chip.item);
            }
        };
        m_chips = new ChapterCompareVoiceChips(model.chips(directory), onTap, this);
        column->addWidget(m_chips);
        column->addSpacing(8);
        column->addWidget(bodyText(model.countsLine(), 12, AppColors::textMuted(), 1.45));
        column->addSpacing(14);
        // With a comparison on show there is no button, so compareButton() is null then as well as
        // during loading.
        if (!model.result()) {
            auto *pill = new ComparePill(model.buttonLabel(), model.buttonEnabled(), model.comparing(), actions.compare, ticker);
            AnimatedGradientBorder::Options ring
                = AnimatedGradientBorder::Options::rainbow(999, 1.5, 0, AppColors::text().withOpacity(0.15));
            // The ring stands still while comparing, when the pill shows its own moving spinner.
            ring.animate = !model.comparing();
            m_button = new AnimatedGradientBorder(pill, ring, this, ticker);
            column->addWidget(m_button);
        }
    }
    if (const std::optional<QString> &error = model.error()) {
        column->addSpacing(12);
        column->addWidget(bodyText(*error, 13, AppColors::textSecondary(), 1.45));
        // The model decides whether trying again makes sense; without that the message stands
        // alone and retryButton() stays null.
        if (model.offersRetry()) {
            m_retry = new KitTextButton(ChapterCompareModel::kTryAgain, QString(), 0, actions.retry, this);
            column->addWidget(m_retry, 0, Qt::AlignLeft);
        }
    }
    // A result kept from before is held back while the voices load, so it never appears under the
    // spinner.
    if (const std::optional<ChapterCompare> &result = model.result(); result && !model.loading()) {
        column->addSpacing(18);
        column->addWidget(chapterEyebrow(kDwell, this));
        column->addSpacing(10);
        column->addWidget(new ChapterCompareDwell(*result, directory, this));
        // The eyebrow is tied to its content here and in the two lists below, so no heading is
        // left standing over nothing.
        if (!result->headline.isEmpty()) {
            column->addSpacing(10);
            column->addWidget(chapterEyebrow(kOneLine, this));
            column->addSpacing(8);
            column->addWidget(bodyText(result->headline, 17, AppColors::text(), 1.4, true));
        }
        if (!result->agreements.isEmpty()) {
            column->addSpacing(18);
            column->addWidget(chapterEyebrow(kAgree, this));
            column->addSpacing(8);
            for (const CompareAgreement &agreement : result->agreements) {
                auto *card = new ChapterAgreementCard(agreement, *result, directory, this, navigator, ticker);
                // Agreements go into m_cards before disagreements: with two agreements and one
                // disagreement, cards() holds the agreements at 0 and 1 and the disagreement at 2.
                m_cards.append(card);
                column->addWidget(card);
                column->addSpacing(8);
            }
        }
        if (!result->disagreements.isEmpty()) {
            // After agreement cards this adds to the 8 below the last one, giving 18, the same gap
            // as above the agreements' heading.
            column->addSpacing(10);
            column->addWidget(chapterEyebrow(kDiffer, this));
            column->addSpacing(8);
            for (const CompareDisagreement &disagreement : result->disagreements) {
                auto *card = new ChapterDisagreementCard(disagreement, *result, directory, this, navigator, ticker);
                m_cards.append(card);
                column->addWidget(card);
                column->addSpacing(8);
            }
        }
        column->addSpacing(10);
        column->addWidget(bodyText(ChapterCompareModel::kClosingNote, 11, AppColors::textMuted(), 1.45));
    }
}
