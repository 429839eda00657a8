#include "features/commentary_summary/presentation/widgets/chapter_summary_panel.h"

#include "features/commentary_summary/presentation/widgets/chapter_movement_card.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A filled stadium button in the primary colour.
class SummaryPanelButton : public PressableBase
{
public:
    SummaryPanelButton(QString label, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_label(std::move(label))
    {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, m_label);
        const QFontMetricsF metrics(fontPx(14, QFont::DemiBold));
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(m_label) + 40)), 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::primary()), height() / 2.0);
        painter.setFont(fontPx(14, QFont::DemiBold));
        painter.setPen(toQColor(legibleOn(AppColors::primary())));
        painter.drawText(rect(), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
};

} // namespace

ChapterSummaryPanel::ChapterSummaryPanel(
    QString title, QString text, bool busy, std::optional<Action> action, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_title(std::move(title))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    column->addWidget(plainTextLabel(m_title, fontPx(15, QFont::Bold), AppColors::text(), content, true));
    column->addSpacing(6);
    column->addWidget(plainTextLabel(text, fontPx(13), AppColors::textSecondary(), content, true));
    if (busy) {
        column->addSpacing(14);
        auto *bar = new LinearProgressBar(content, ticker);
        bar->setFixedHeight(6);
        column->addWidget(bar);
    }
    if (action) {
        column->addSpacing(12);
        m_button = new SummaryPanelButton(action->label, action->onTap, content);
        column->addWidget(m_button, 0, Qt::AlignLeft);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chapterPlainCard(content, this));
}
