/*
 * Builds a vendor's billing card once, top to bottom, inside an AdminCardFrame. The constructor
 * reads the VendorBilling it is given, lets the admin text helpers word the figures, and adds a
 * section only when its data is present. Three small widgets private to this code paint the source
 * pill, the dashboard link and the cost list themselves. There is no update path: new figures need
 * a new card.
 */
#include "features/admin/presentation/widgets/admin_billing_vendor_card.h"

#include "features/admin/application/admin_format.h"
#include "features/admin/application/admin_spend_texts.h"
#include "features/admin/presentation/widgets/admin_billing_sparkline.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The "live" / "self-metered" pill: tinted and outlined in its tone, bold text in it.
class VendorSourceChip : public QWidget
{
public:
    // The tone is taken from the palette here and kept, unlike the link and the cost list below,
    // which ask AppColors at each paint.
    VendorSourceChip(bool live, QWidget *parent)
        : QWidget(parent)
        , m_text(live ? QStringLiteral("live") : QStringLiteral("self-metered"))
        , m_tone(live ? AppColors::primary() : AppColors::textMuted())
    {
        setFont(fontPx(11, QFont::Bold));
        setAccessibleName(m_text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Measured with the font set in the constructor, rounded up so the text is not clipped, plus 8
    // on each side: a text 22.3 wide gives 23 + 16 = 39.
    QSize sizeHint() const override { return QSize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_text))) + 16, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 1 wide pen straddles its path, so moving the path in by half a pixel keeps the whole
        // outline inside the widget.
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor tint = toQColor(m_tone);
        // 0x26 is 38 of 255, about 15 % opacity, so the text in the same tone stays readable on
        // the tint.
        tint.setAlpha(0x26);
        painter.setPen(QPen(toQColor(m_tone), 1));
        painter.setBrush(tint);
        painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    Color m_tone;
};

// A text link in the primary colour.
class VendorDashboardLink : public KitChip
{
public:
    VendorDashboardLink(const QString &label, std::function<void()> onTap, QWidget *parent)
        : KitChip(std::move(onTap), parent)
    {
        // The label is stored as the button's text because both sizeHint and paintEvent read it
        // back from there.
        setText(label);
        setAccessibleName(label);
        setFont(fontPx(13, QFont::DemiBold));
    }

    QSize sizeHint() const override { return QSize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 4, 24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(toQColor(AppColors::primary()));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

// The cost parts as one painted list: the label cut with an ellipsis at the left, the
// amount at the right. A vendor may send dozens of parts, and two widgets a row made the
// spend tab's first frame slow.
class VendorBreakdownList : public QWidget
{
public:
    // Formats the amounts and fixes the height up front, so painting only measures and draws. The
    // rows must be filled before the height is set, since it is the row height times their number:
    // a font 16 high gives ceil(19.2) + 6 = 26 a row, and three rows make 78.
    VendorBreakdownList(const QList<BillingBreakdown> &lines, QWidget *parent)
        : QWidget(parent)
        , m_font(fontPx(13))
    {
        for (const BillingBreakdown &line : lines) {
            m_rows.append({line.label, adminBreakdownUsd(line.usd)});
        }
        const QFontMetricsF metrics(m_font);
        m_rowHeight = int(std::ceil(metrics.height() * 1.2)) + 6;
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(m_rowHeight * int(m_rows.size()));
        // Painted text is invisible to a screen reader, so the same rows are joined into one
        // accessible name, such as "Storage $1, Traffic $2".
        QStringList spoken;
        for (const auto &[label, amount] : m_rows) {
            spoken.append(label + QStringLiteral(" ") + amount);
        }
        setAccessibleName(spoken.join(QStringLiteral(", ")));
    }

    QSize sizeHint() const override { return QSize(200, m_rowHeight * int(m_rows.size())); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(m_font);
        const QFontMetricsF metrics(m_font);
        const QColor labelInk = toQColor(AppColors::textSecondary());
        const QColor amountInk = toQColor(AppColors::text());
        for (int i = 0; i < m_rows.size(); ++i) {
            const QRectF row(0, i * m_rowHeight, width(), m_rowHeight);
            // The amount is measured first because it is never cut; the label gets what remains.
            const double amountWidth = std::ceil(metrics.horizontalAdvance(m_rows[i].second));
            painter.setPen(amountInk);
            painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, m_rows[i].second);
            // Leaves a gap of 8 before the amount: a row 200 wide with an amount of 40 leaves 152
            // for the label. The lower bound of 0 keeps a very narrow row from giving a negative
            // width.
            const double labelWidth = std::max(0.0, row.width() - amountWidth - 8);
            painter.setPen(labelInk);
            painter.drawText(QRectF(row.left(), row.top(), labelWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(m_rows[i].first, Qt::ElideRight, labelWidth));
        }
    }

private:
    QFont m_font;
    QList<std::pair<QString, QString>> m_rows;
    int m_rowHeight = 0;
};

} // namespace

AdminBillingVendorCard::AdminBillingVendorCard(const VendorBilling &vendor, QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    // The space of 12 below belongs to the card itself, outside the frame, so stacked cards stay
    // apart without help from their layout.
    outer->setContentsMargins(0, 0, 0, 12);
    auto *frame = new AdminCardFrame(this);
    outer->addWidget(frame);
    QVBoxLayout *column = frame->content();

    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    // The title's stretch takes the free width and pushes the pill to the right edge.
    title->addWidget(adminCardTitle(vendor.label, frame), 1);
    title->addWidget(new VendorSourceChip(vendor.isLive(), frame), 0, Qt::AlignVCenter);
    column->addLayout(title);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(10);
    // Both labels are aligned to the bottom so that the small units text sits at the foot of the
    // large amount.
    figures->addWidget(
        plainTextLabel(adminVendorSpendText(vendor.spendUsd), fontPx(24, QFont::Bold), AppColors::text(), frame), 0, Qt::AlignBottom);
    figures->addWidget(plainTextLabel(adminVendorUnitsText(vendor), fontPx(13), AppColors::textMuted(), frame), 0, Qt::AlignBottom);
    figures->addStretch(1);
    column->addLayout(figures);

    if (const std::optional<QString> saved = adminVendorSavingsText(vendor)) {
        column->addWidget(plainTextLabel(*saved, fontPx(13), AppColors::primary(), frame));
    }
    column->addWidget(new AdminBillingSparkline(adminVendorSparkValues(vendor), AppColors::primary(), frame));

    if (vendor.plan) {
        column->addWidget(plainTextLabel(adminPlanBarText(*vendor.plan), fontPx(13), AppColors::textSecondary(), frame, true));
        const double fraction = vendor.plan->fraction();
        // One fraction decides both the filled length and the colour, so the bar turns to the
        // warning colour exactly when adminBarWarns accepts the value it was built from.
        m_planBar = new AdminFractionBar(fraction, 6, adminBarWarns(fraction) ? AppColors::warning() : AppColors::primary(), frame);
        column->addWidget(m_planBar);
    }
    if (!vendor.breakdown.isEmpty()) {
        m_breakdown = new VendorBreakdownList(vendor.breakdown, frame);
        column->addWidget(m_breakdown);
    }
    if (vendor.warning) {
        column->addWidget(plainTextLabel(*vendor.warning, fontPx(13), AppColors::warning(), frame, true));
    }
    if (vendor.health) {
        // A single error is enough to move the line from muted to the warning colour.
        const Color tone = vendor.health->errors < 1 ? AppColors::textMuted() : AppColors::warning();
        column->addWidget(plainTextLabel(adminVendorHealthLine(*vendor.health), fontPx(12), tone, frame, true));
    }
    column->addWidget(adminMutedNote(vendor.sourceNote, frame));
    if (!vendor.dashboardUrl.isEmpty()) {
        // The address comes from the reply: only an http or https page with a host leaves
        // the app, and what the browser makes of it is not awaited.
        const QString address = vendor.dashboardUrl;
        // The address is captured as a copy because the tap comes long after the constructor's
        // vendor reference may have gone.
        m_link = new VendorDashboardLink(
            QStringLiteral("Open vendor dashboard"),
            [address] { fireAndForget(openWebLink(address), QStringLiteral("[AdminVendorCard] dashboard link")); }, frame);
        column->addWidget(m_link, 0, Qt::AlignLeft);
    }
}
