/*
 * Lays out one stop as a row: a painted rail with the circle and the connecting line on the left,
 * the label over the child on the right. Number, done flag and last flag are fixed at construction
 * and copied into the rail, so a change of any of them calls for a new stop. The rail takes its
 * height from the row, which lets the line follow the child's height.
 */
#include "features/devotional/presentation/widgets/devotional_walk_stop.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double kWalkCheckSize = 15;
constexpr double kWalkNumberSize = 12;
constexpr double kWalkLabelSize = 11;
constexpr double kWalkLabelSpacing = 1.2;
constexpr int kWalkLabelAbove = 5;
constexpr int kWalkLabelBelow = 8;

} // namespace

// The stop's number or check in its circle and the line down to the next stop.
class DevotionalWalkStop::Rail : public QWidget
{
public:
    Rail(int number, bool done, bool isLast, QWidget *parent)
        : QWidget(parent)
        , m_number(number)
        , m_done(done)
        , m_isLast(isLast)
    {
        setFixedWidth(kRailWidth);
        // Keeps room for the whole circle, 2 + 26 = 28, even when the label stands alone.
        setMinimumHeight(kCircleTop + kCircle);
        // The rail has to stretch with the row, or the line would end short of the content beside
        // it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // (28 - 26) / 2 = 1, so the circle sits in the middle of the rail.
        const double left = (kRailWidth - kCircle) / 2.0;
        const QRectF circle(left, kCircleTop, kCircle, kCircle);
        if (!m_isLast) {
            const double lineTop = circle.bottom();
            // The line starts where the circle ends, at 28; the lower bound of 0 keeps the
            // rectangle from turning negative in a rail of less height.
            painter.fillRect(QRectF((kRailWidth - kLineWidth) / 2.0, lineTop, kLineWidth, std::max(0.0, height() - lineTop)),
                toQColor(AppColors::border()));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_done ? QColor::fromRgba(kDoneGreen) : toQColor(AppColors::text()));
        painter.drawEllipse(circle);
        if (m_done) {
            const QRectF mark(
                circle.center().x() - kWalkCheckSize / 2, circle.center().y() - kWalkCheckSize / 2, kWalkCheckSize, kWalkCheckSize);
            MaterialIcons::paint(painter, mark, QStringLiteral("check"), Qt::white, kWalkCheckSize);
            // A done stop shows the check in place of its number.
            return;
        }
        painter.setFont(fontPx(kWalkNumberSize, QFont::ExtraBold));
        painter.setPen(toQColor(AppColors::background()));
        painter.drawText(circle, Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
    bool m_done;
    bool m_isLast;
};

DevotionalWalkStop::DevotionalWalkStop(int number, const QString &label, QWidget *child, bool done, bool isLast, QWidget *parent)
    : QWidget(parent)
    , m_number(number)
    , m_done(done)
    , m_isLast(isLast)
    , m_child(child)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, isLast ? 0 : kBelow);
    row->setSpacing(kGap);
    row->addWidget(new Rail(number, done, isLast, this));

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QFont labelFont = fontPx(kWalkLabelSize, QFont::ExtraBold);
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, kWalkLabelSpacing);
    m_label = plainTextLabel(label.toUpper(), labelFont, AppColors::textMuted(), this);
    m_label->setContentsMargins(0, kWalkLabelAbove, 0, kWalkLabelBelow);
    column->addWidget(m_label);
    if (m_child) {
        // Takes the child over from whatever parent it was made with, so it is deleted with this
        // stop.
        m_child->setParent(this);
        column->addWidget(m_child);
    }
    // Takes up spare height, so that the label and child stay at the top of a taller row.
    column->addStretch(1);
    row->addLayout(column, 1);
}

QString DevotionalWalkStop::labelText() const
{
    return m_label->text();
}
