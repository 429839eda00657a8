/*
 * Shows the outcome of one scan run as a static column of title, failure line, three counts and
 * two buttons. Everything is worked out once in the constructor from the run and the two flags,
 * and nothing here refreshes it, so a change such as a save starting needs a newly built view.
 * Wording and the save button's state come from TopicScanConfigRules, while the callbacks are
 * handed over to the buttons.
 */
#include "features/topics/presentation/widgets/topic_scan_summary_view.h"

#include "features/topics/domain/topic_scan_config_rules.h"
#include "features/topics/presentation/widgets/topic_scan_sheet_button.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Has neither text nor parent yet: the caller sets the text, and adding the label to a layout
// gives it its parent.
QLabel *summaryLabel(double px, QFont::Weight weight, Color color)
{
    return plainTextLabel(QString(), fontPx(px, weight), color, nullptr, true);
}

// One count row: a label and the count on the right.
QWidget *summaryCountRow(const QString &label, int count)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    QLabel *name = summaryLabel(14, QFont::Normal, AppColors::textSecondary());
    name->setText(label);
    // The stretch of 1 gives the name all the spare width, which pushes the count to the right
    // edge.
    layout->addWidget(name, 1);
    QLabel *value = summaryLabel(16, QFont::ExtraBold, AppColors::text());
    value->setText(QString::number(count));
    layout->addWidget(value);
    return row;
}

} // namespace

TopicScanSummaryView::TopicScanSummaryView(
    const TopicScanRun &run, bool scanInPlace, bool saving, std::function<void()> onSave, std::function<void()> onDiscard, QWidget *parent)
    : QWidget(parent)
{
    // On the sheet's surface, as the sheet itself paints it.
    fillBackground(this, AppColors::surface());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 28, 24, 32);
    column->setSpacing(0);
    m_title = summaryLabel(18, QFont::ExtraBold, AppColors::text());
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setText(TopicScanConfigRules::summaryTitle(run.complete));
    column->addWidget(m_title);
    column->addSpacing(8);
    m_failure = summaryLabel(12.5, QFont::Normal, AppColors::textMuted());
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setText(TopicScanConfigRules::failureLine(run.failedCount));
    m_failure->setVisible(run.failedCount > 0);
    column->addWidget(m_failure);
    // Spacers are separate layout items, so they stay when the failure line is hidden: title and
    // counts are then 8 + 16 = 24 px apart.
    column->addSpacing(16);
    column->addWidget(summaryCountRow(QStringLiteral("Bible verses"), int(run.result.verses.size())));
    column->addWidget(summaryCountRow(QStringLiteral("Letters"), int(run.result.letters.size())));
    column->addWidget(summaryCountRow(QStringLiteral("Hymns"), int(run.result.hymns.size())));
    column->addSpacing(20);
    m_save = new TopicScanSheetButton(TopicScanSheetButton::Look::filled,
        TopicScanConfigRules::saveButtonText(scanInPlace, saving, run.result.matchCount()), std::move(onSave));
    m_save->setEnabled(TopicScanConfigRules::saveEnabled(saving, run.result.isEmpty()));
    column->addWidget(m_save);
    column->addSpacing(8);
    m_discard = new TopicScanSheetButton(TopicScanSheetButton::Look::text, QStringLiteral("Discard"), std::move(onDiscard));
    // Locked during a save, so onDiscard cannot be started from this button while the run is being
    // stored.
    m_discard->setEnabled(!saving);
    column->addWidget(m_discard, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

QString TopicScanSummaryView::titleText() const
{
    return m_title->text();
}

QString TopicScanSummaryView::failureText() const
{
    // The label is given its text even for zero failures, so visibility decides. isVisibleTo()
    // also answers correctly before the view itself is on screen, where isVisible() would be
    // false.
    return m_failure->isVisibleTo(this) ? m_failure->text() : QString();
}
