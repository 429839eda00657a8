/*
 * Draws the framed card that the page's sections put their content in, and switches it between a
 * chart and an optional table. The constructor lays out title, badge, subtitle, switch and chart
 * from top to bottom. The table is built only when it is first asked for, then both widgets stay
 * in the layout and trade visibility. The switch and outside callers both go through
 * `setShowTable`, which keeps the switch in step and reports the change.
 */
#include "features/lexicon/presentation/screens/lexeme_screen_card.h"

#include "features/lexicon/domain/lexeme_overview_rules.h"
#include "features/lexicon/presentation/widgets/lexicon_toggles.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kLexemeCardRadius = 16;

CardDecoration lexemeCardDecoration(bool plain)
{
    if (!plain) {
        return gradientCardDecoration(kLexemeCardRadius);
    }
    return plainOutlinedCardDecoration(kLexemeCardRadius);
}

// "Whole-lemma totals" in a small bordered box on the light surface.
class LexemeUnscopedBadge : public QWidget
{
public:
    explicit LexemeUnscopedBadge(QWidget *parent)
        : QWidget(parent)
        , m_text(LexemeOverviewRules::wholeLemmaBadge())
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(m_text);
    }

    // The text width is rounded up and 14 pixels are added, 7 on each side: 101.3 becomes 102 + 14
    // = 116. With the fixed size policy this is the size the layout uses.
    QSize sizeHint() const override { return QSize(int(std::ceil(QFontMetricsF(badgeFont()).horizontalAdvance(m_text))) + 14, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The half-pixel inset centres a one-pixel border on whole pixels, so it is drawn sharp
        // and not cut at the widget's edge.
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surfaceLight()), 5);
        painter.setFont(badgeFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, m_text);
    }

private:
    static QFont badgeFont() { return fontPx(11); }

    QString m_text;
};

} // namespace

// The base class is initialised first, so `options.plain` is read before `options` is moved from.
// The body has to use `m_options` and `m_makeTable`, since the parameters are moved from by then.
// `chart` must not be null.
LexemeCard::LexemeCard(Options options, QWidget *chart, std::function<QWidget *()> makeTable, QWidget *parent)
    : DecoratedBox(lexemeCardDecoration(options.plain), parent)
    , m_options(std::move(options))
    , m_chart(chart)
    , m_makeTable(std::move(makeTable))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 14, 16, 16);
    m_column->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(plainTextLabel(m_options.title, fontPx(16, QFont::Bold), AppColors::text(), this, true), 1);
    if (m_options.scopeBadge) {
        head->addWidget(new LexemeUnscopedBadge(this), 0, Qt::AlignVCenter);
    }
    m_column->addLayout(head);
    if (m_options.subtitle) {
        m_column->addWidget(plainTextLabel(*m_options.subtitle, fontPx(12.5), AppColors::textMuted(), this, true));
    }
    if (m_makeTable) {
        m_toggle = new LexiconViewToggle(
            false, [this](bool table) { setShowTable(table); }, this);
        m_column->addSpacing(4);
        m_column->addWidget(m_toggle, 0, Qt::AlignLeft);
    }
    m_column->addSpacing(6);
    chart->setParent(this);
    m_column->addWidget(chart);
}

void LexemeCard::setShowTable(bool table)
{
    // Besides ignoring cards without a table, this ends the round trip through the switch: if
    // setting its index below calls back here, `m_showTable` already matches.
    if (!m_makeTable || table == m_showTable) {
        return;
    }
    m_showTable = table;
    // The table is made once and then only hidden and shown, so what it holds survives switching
    // back to the chart.
    if (table && !m_table) {
        m_table = m_makeTable();
        m_table->setParent(this);
        m_column->addWidget(m_table);
    }
    m_chart->setVisible(!table);
    m_table->setVisible(table);
    // Index 0 is the chart and 1 the table. The switch is moved only when the change did not come
    // from it.
    if (m_toggle->selectedIndex() != int(table)) {
        m_toggle->setSelectedIndex(int(table));
    }
    Q_EMIT showTableChanged(table);
}
