/*
 * Assembles the two cards of the day from the shared featured parts. Each constructor fills a
 * parentless body widget from top to bottom, then passes it with the tap callback to an
 * AnalyzeFeaturedShell, which becomes the card's only direct layout item. The domain helpers
 * decide the wording, the chip counts and which optional row appears, so the code here holds just
 * layout and painting. The cards have no update method: new data needs a new card.
 */
#include "features/analyze/presentation/widgets/analyze_featured_cards.h"

#include "features/analyze/domain/analyze_card_texts.h"
#include "features/analyze/presentation/widgets/analyze_featured_parts.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Both cards take their column from here, so a change to these margins or to the gap of 12 moves
// the rows of both alike.
QVBoxLayout *analyzeCardColumn(QWidget *body)
{
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 22, 16, 16);
    column->setSpacing(12);
    return column;
}

// The hook may run to two lines at a line height of 1.3; longer text is elided.
ElidedTextLabel *analyzeHookLabel(const QString &hook, QWidget *parent)
{
    return new ElidedTextLabel(hook, fontPx(14), toQColor(AppColors::text()), 2, 1.3, parent);
}

// One topic chip: the topic's colour as a soft fill and an outline, a verified mark or a
// dot, the name on one line.
class AnalyzeTopicChip : public QWidget
{
public:
    // The chip paints its own background in paintEvent(), and the layout margins keep the mark and
    // the name clear of the rounded ends.
    AnalyzeTopicChip(const FeaturedTopic &topic, QWidget *parent)
        : QWidget(parent)
        , m_color(Color::argb(topic.color))
    {
        setObjectName(QStringLiteral("AnalyzeTopicChip"));
        // Keeps the topic's id on the widget, so a chip can be matched to its topic without
        // reading the label.
        setProperty("topicId", topic.id);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 4, 10, 4);
        row->setSpacing(5);
        if (topic.isConfessional) {
            row->addWidget(analyzeIconLabel(QStringLiteral("verified_outlined"), toQColor(m_color), 13, this));
        } else {
            auto *dot = new QWidget(this);
            dot->setFixedSize(7, 7);
            dot->setObjectName(QStringLiteral("AnalyzeTopicDot"));
            // name() gives the colour as #rrggbb without alpha, so the dot is opaque even when the
            // topic's colour is not. The corner radius of 3 on a side of 7 makes it nearly round.
            dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(toQColor(m_color).name()));
            row->addWidget(dot);
        }
        row->addWidget(new ElidedTextLabel(topic.name, fontPx(12, QFont::DemiBold), toQColor(AppColors::text()), 1, 1.2, this));
        // Caps the chip's width so that a long topic name is elided instead of stretching the row.
        setMaximumWidth(220);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the 1-wide pen inside the widget, so the outline is not cut
        // at the edges. A chip 24 high gets a box 23 high and a corner radius of 11.5, which makes
        // the ends half circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setBrush(toQColor(textHighlightColor(m_color, 0.3)));
        painter.setPen(QPen(toQColor(m_color.withOpacity(0.7)), 1));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    Color m_color;
};

// "+<n> more", outlined in the border colour.
class AnalyzeMoreChip : public QWidget
{
public:
    // The caller passes a count above 0; a count of 5 reads "+5 more".
    AnalyzeMoreChip(int count, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("AnalyzeMoreChip"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 4, 10, 4);
        row->addWidget(new ElidedTextLabel(QStringLiteral("+") + QString::number(count) + QStringLiteral(" more"),
            fontPx(12, QFont::DemiBold), toQColor(AppColors::textSecondary()), 1, 1.2, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        paintOutlinedBox(painter, box, Qt::NoBrush, box.height() / 2);
    }
};

// The chip count must not exceed the length of the topic list, because at(i) requires a valid
// index. Chips are created without a parent and handed to the wrapping row.
QWidget *analyzeTopicChips(const FeaturedTopicVerse &topics, QWidget *parent)
{
    auto *wrap = new WrapRow(6, 6, parent);
    for (int i = 0; i < analyzeTopicChipCount(topics); ++i) {
        wrap->add(new AnalyzeTopicChip(topics.topics.at(i), nullptr));
    }
    // With nothing left over the extra chip is left out, so "+0 more" does not appear.
    if (const int more = analyzeTopicMoreCount(topics); more > 0) {
        wrap->add(new AnalyzeMoreChip(more, nullptr));
    }
    return wrap;
}

// Without margins the shell fills the whole card, and the card takes its size hint from the shell.
QVBoxLayout *analyzeShellLayout(QWidget *card)
{
    auto *outer = new QVBoxLayout(card);
    outer->setContentsMargins(0, 0, 0, 0);
    return outer;
}

} // namespace

// The rows are added in display order, with the hook always between the pills and the bar or ready
// line.
AnalyzeFeaturedCard::AnalyzeFeaturedCard(const FeaturedVerse &verse, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeFeaturedCard"));
    auto *body = new QWidget;
    QVBoxLayout *column = analyzeCardColumn(body);
    column->addWidget(new AnalyzeFeaturedPills(verse.allPassages(), body));
    column->addWidget(analyzeHookLabel(verse.hook, body));
    // The theme bar and the ready line share one slot: exactly one of them is added.
    if (analyzeShowsThemeBar(verse)) {
        column->addWidget(new AnalyzeThemeBar(verse.distribution, body));
    } else {
        column->addWidget(new AnalyzeFeaturedReadyLine(analyzeReadyText(verse), body));
    }
    // Icon and label come from one helper call, so the button's two halves belong to the same kind
    // of analysis.
    const AnalyzeFeaturedAction action = analyzeFeaturedAction(verse);
    column->addWidget(new AnalyzeFeaturedGoButton(action.icon, action.label, body));
    // The kind is upper-cased here, so a label such as "Theme" gives "TODAY · THEME". The callback
    // is moved into the shell and must not be used after this line.
    m_shell = new AnalyzeFeaturedShell(QStringLiteral("TODAY \u00B7 ") + verse.kindLabel.toUpper(), std::move(onTap), body, this, ticker);
    analyzeShellLayout(this)->addWidget(m_shell);
}

AnalyzeTopicFeaturedCard::AnalyzeTopicFeaturedCard(
    const FeaturedTopicVerse &topics, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeTopicFeaturedCard"));
    auto *body = new QWidget;
    QVBoxLayout *column = analyzeCardColumn(body);
    // The list holds a single passage, so the row shows one filled pill and no plus sign.
    column->addWidget(new AnalyzeFeaturedPills({topics.passage}, body));
    column->addWidget(analyzeHookLabel(topics.hook, body));
    column->addWidget(analyzeTopicChips(topics, body));
    // The line is worded from the total, not from the number of chips above it, so it also covers
    // topics that got no chip.
    column->addWidget(new AnalyzeFeaturedReadyLine(analyzeTopicReadyText(topics.total), body));
    column->addWidget(new AnalyzeFeaturedGoButton(QStringLiteral("sell_outlined"), QStringLiteral("See what this verse is about"), body));
    m_shell = new AnalyzeFeaturedShell(QStringLiteral("TODAY \u00B7 TOPIC ANALYSIS"), std::move(onTap), body, this, ticker);
    analyzeShellLayout(this)->addWidget(m_shell);
}
