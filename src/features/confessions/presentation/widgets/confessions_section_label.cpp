/*
 * Draws the small pieces that head or fill a block on the confessions pages: a label with rules
 * and an optional diamond, and a waiting row with a spinner. The label's constructor lays
 * everything out once in a horizontal row, left to right, and the stretch given to the rules
 * decides who gets the free width. The rules and the diamond paint themselves and read their
 * colour from the palette at each paint, while the text and spinner colours are fixed at
 * construction.
 */
#include "features/confessions/presentation/widgets/confessions_section_label.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kSectionLabelTextGap = 12;
constexpr int kSectionLabelOrnamentGap = 8;
constexpr int kSectionLabelTrailingGap = 10;

// A thin rule across the middle of whatever width it is given.
class ConfessionsSectionRule : public QWidget
{
public:
    explicit ConfessionsSectionRule(QWidget *parent)
        : QWidget(parent)
    {
        // Takes whatever the row has left and may shrink to nothing, so a long label or trailing
        // view squeezes the rule first.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setMinimumWidth(0);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QSize sizeHint() const override { return {24, 1}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Rounded down to a whole pixel so the line is not smeared over two rows: a height of 21
        // gives 10, not 10.5.
        const double y = std::floor(height() / 2.0);
        painter.fillRect(QRectF(0, y, width(), 1), toQColor(AppColors::border()));
    }
};

} // namespace

ConfessionSectionOrnament::ConfessionSectionOrnament(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionSectionOrnament"));
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// For a side of 6 the diagonal is about 8.49, rounded up to 9, so the turned corners are not
// clipped. The constructor fixes the widget to this size.
QSize ConfessionSectionOrnament::sizeHint() const
{
    // The turned square's diagonal.
    const int side = int(std::ceil(kSide * std::sqrt(2.0)));
    return {side, side};
}

void ConfessionSectionOrnament::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre before the turn, so the square, drawn from -3 to 3 on both
    // axes, spins about its own middle.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(45);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::primary()));
    painter.drawRoundedRect(QRectF(-kSide / 2, -kSide / 2, kSide, kSide), 1.2, 1.2);
}

ConfessionsSectionLabel::ConfessionsSectionLabel(const QString &text, QWidget *trailing, bool ornament, QWidget *parent)
    : QWidget(parent)
    , m_text(text.toUpper())
    , m_trailing(trailing)
{
    setObjectName(QStringLiteral("ConfessionsSectionLabel"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QFont font = fontPx(11, QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    QLabel *label = plainTextLabel(m_text, font, AppColors::textMuted(), this);
    label->setObjectName(QStringLiteral("ConfessionsSectionLabelText"));
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addSpacing(kSectionLabelTextGap);
    row->addWidget(new ConfessionsSectionRule(this), 1);
    if (ornament) {
        row->addSpacing(kSectionLabelOrnamentGap);
        m_ornament = new ConfessionSectionOrnament(this);
        row->addWidget(m_ornament, 0, Qt::AlignVCenter);
        row->addSpacing(kSectionLabelOrnamentGap);
        // Both rules have stretch 1 and so share the space equally: with 137 left after the text
        // and no trailing view, 12 + 8 + 9 + 8 goes to gaps and diamond and each rule gets 50.
        row->addWidget(new ConfessionsSectionRule(this), 1);
    }
    if (trailing) {
        row->addSpacing(kSectionLabelTrailingGap);
        // From here the label owns the view and deletes it with itself, so the caller must not
        // delete it separately or place it elsewhere.
        trailing->setParent(this);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
}

ConfessionsPendingRow::ConfessionsPendingRow(const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
{
    setObjectName(QStringLiteral("ConfessionsPendingRow"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 24, 0, 24);
    row->setSpacing(0);
    auto *spinner = new CircularProgress(16, 2, this);
    spinner->setFixedSize(16, 16);
    spinner->setColor(AppColors::primary());
    row->addWidget(spinner, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    QLabel *label = plainTextLabel(message, fontPx(13), AppColors::textMuted(), this, true);
    // The message takes all the spare width, which keeps the spinner and its gap at the left edge.
    row->addWidget(label, 1, Qt::AlignVCenter);
}
