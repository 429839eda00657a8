/*
 * Builds the small pieces that frame the hub's sections: a title row with an optional tap action,
 * a fade for a rail's edge, a card grid and a marker widget. The grid does its own geometry: the
 * parent layout asks it for a height at a given width, and the resize that follows places the
 * cards from the same rules and numbers. The marker holds no state; descendants find it by walking
 * up their parents, so the answer depends on where a widget sits when it asks.
 */
#include "features/analyze/presentation/widgets/analyze_section_header.h"

#include "features/analyze/domain/analyze_card_grid_rules.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The header's tappable action text.
class AnalyzeHeaderAction : public QLabel
{
public:
    AnalyzeHeaderAction(const QString &text, std::function<void()> onTap, QWidget *parent)
        : QLabel(text, parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("AnalyzeSectionHeaderAction"));
        setFont(fontPx(13, QFont::DemiBold));
        setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::textSecondary()).name()));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the text cancels the tap, and an empty action is skipped because
        // calling an empty std::function throws.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
            m_onTap();
        }
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

AnalyzeSectionHeader::AnalyzeSectionHeader(
    const QString &title, const QString &actionLabel, std::function<void()> onAction, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeSectionHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_title = new ElidedTextLabel(title, fontPx(18, QFont::Bold), toQColor(AppColors::text()), 1, 1.25, this);
    row->addWidget(m_title, 1, Qt::AlignBottom);
    // With an empty label m_action stays null and the given action is dropped.
    if (!actionLabel.isEmpty()) {
        m_action = new AnalyzeHeaderAction(actionLabel, std::move(onAction), this);
        // Named with its section: several sections carry the same "See all".
        m_action->setAccessibleName(actionLabel + QStringLiteral(" \u00B7 ") + title);
        row->addWidget(m_action, 0, Qt::AlignBottom);
    }
}

QString AnalyzeSectionHeader::title() const
{
    return m_title->text();
}

AnalyzeEdgeFade::AnalyzeEdgeFade(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeEdgeFade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedWidth(kWidth);
}

void AnalyzeEdgeFade::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient fade(0, 0, width(), 0);
    const QColor background = toQColor(AppColors::background());
    // The same colour at alpha 0, so only the opacity changes across the strip and no other tint
    // shows.
    QColor clear = background;
    clear.setAlpha(0);
    fade.setColorAt(0, clear);
    fade.setColorAt(1, background);
    painter.fillRect(rect(), fade);
}

AnalyzeCardGrid::AnalyzeCardGrid(double rowHeight, const QList<QWidget *> &children, double sideInset, double gap, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(700), parent)
    , m_rowHeight(rowHeight)
    , m_cards(children)
    , m_inset(sideInset)
    , m_gap(gap)
{
    setObjectName(QStringLiteral("AnalyzeCardGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The grid becomes the cards' parent and so deletes them with itself. No layout holds them;
    // resizeEvent alone gives them their places.
    for (QWidget *card : m_cards) {
        card->setParent(this);
    }
}

int AnalyzeCardGrid::heightForWidth(int width) const
{
    // The inset comes off both sides first: 360 wide with an inset of 16 leaves 328 for the cells.
    // Rounding up keeps a fractional height from cutting the last row.
    return int(std::ceil(AnalyzeCardGridRules::heightFor(int(m_cards.size()), width - 2 * m_inset, m_rowHeight, m_gap)));
}

QSize AnalyzeCardGrid::minimumSizeHint() const
{
    return {int(AnalyzeCardGridRules::kTileWidth + 2 * m_inset), 0};
}

void AnalyzeCardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // These arguments must match those in heightForWidth, or the cards would not fit the height
    // the layout granted. The loop expects a cell for each card.
    const QList<QRectF> cells = AnalyzeCardGridRules::cells(int(m_cards.size()), width() - 2 * m_inset, m_rowHeight, m_gap);
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        // Cells are counted from the left of the inner width, so each is moved right by the inset.
        m_cards.at(i)->setGeometry(cells.at(i).translated(m_inset, 0).toRect());
    }
}

AnalyzeRailsAsGrid::AnalyzeRailsAsGrid(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeRailsAsGrid"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (child) {
        column->addWidget(child);
    }
}

bool AnalyzeRailsAsGrid::of(const QWidget *widget)
{
    // The walk starts at the parent, so a marker does not count as inside itself, and a null
    // widget gives false.
    for (const QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (qobject_cast<const AnalyzeRailsAsGrid *>(up)) {
            return true;
        }
    }
    return false;
}
