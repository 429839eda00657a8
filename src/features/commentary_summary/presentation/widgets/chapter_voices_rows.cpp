/*
 * Builds the two ends of a sheet that lists a chapter's commentators: a head with handle, title,
 * close button and count sentence, and a footer whose compare button sits in a gradient ring above
 * a line of readiness. Both are laid out once, in their constructors, from the values passed in,
 * and nothing here updates them afterwards, so a new count or list of ready names needs a new
 * widget. The number of ready names picks the button's colours and whether the ring is animated,
 * while the tap callback is passed on in either case.
 */
#include "features/commentary_summary/presentation/widgets/chapter_voices_rows.h"

#include "features/commentary_summary/application/chapter_standing.h"
#include "shared/state/app_colors.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_chrome.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The footer's pill: the compare icon and "Compare them on <scope>" on the surface.
class VoicesCompareButton : public PressableBase
{
public:
    // `ready` only picks the colours in paintEvent; the tap handler is set whatever its value.
    VoicesCompareButton(QString label, bool ready, std::function<void()> onTap, QWidget *parent = nullptr)
        : PressableBase(parent)
        , m_label(std::move(label))
        , m_ready(ready)
    {
        setObjectName(QStringLiteral("chapter-voices-compare"));
        setOnTap(std::move(onTap));
        const QFontMetricsF metrics(fontPx(15, QFont::Bold));
        setMinimumHeight(int(std::ceil(14 + metrics.height() + 14)));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // The width adds side padding, icon, gap, label and padding again: a label 150 wide asks for
    // 16 + 18 + 8 + 150 + 16 = 208. The height is the minimum the constructor has already set.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontPx(15, QFont::Bold));
        return QSize(int(std::ceil(16 + 18 + 8 + metrics.horizontalAdvance(m_label) + 16)), minimumHeight());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::surface()), height() / 2.0);
        const QFont font = fontPx(15, QFont::Bold);
        const QFontMetricsF metrics(font);
        // 32 is the padding of both sides and 26 the icon with its gap, so a width of 208 leaves
        // 150 for the label. Below 58 the result would be negative, hence the floor at zero.
        const double room = std::max(0.0, width() - 32.0 - 26.0);
        const QString text = metrics.elidedText(m_label, Qt::ElideRight, room);
        const double used = 18 + 8 + metrics.horizontalAdvance(text);
        // Icon and text are centred as one block, measured after eliding: in a width of 300, a
        // text of 150 uses 176 and starts at 62.
        const double left = (width() - used) / 2;
        MaterialIcons::paint(painter, QRectF(left, 0, 18, height()), QStringLiteral("compare_arrows"),
            toQColor(m_ready ? AppColors::primary() : AppColors::textMuted()), 18);
        painter.setFont(font);
        painter.setPen(toQColor(m_ready ? AppColors::text() : AppColors::textSecondary()));
        // Text drawn into a rectangle is clipped to it, so one extra pixel leaves room for
        // rounding in the measured width.
        painter.drawText(QRectF(left + 26, 0, used - 26 + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    }

private:
    QString m_label;
    bool m_ready;
};

} // namespace

// A count of 3 gives "The 3 voices of this comparison, each on the whole chapter."; only 1 has its
// own wording, so 0 reads "The 0 voices".
ChapterVoicesHead::ChapterVoicesHead(const QString &scopeLabel, int knownCount, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_title(scopeLabel + QStringLiteral(" \u00B7 one page each"))
    , m_sentence((knownCount == 1 ? QStringLiteral("The one voice") : QStringLiteral("The %1 voices").arg(knownCount))
          + QStringLiteral(" of this comparison, each on the whole chapter."))
{
    setObjectName(QStringLiteral("ChapterVoicesHead"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SheetGrabHandle(this), 0, Qt::AlignHCenter);
    column->addSpacing(14);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(new MaterialGlyph(QStringLiteral("summarize"), AppColors::primary(), 20, this));
    row->addSpacing(8);
    // The stretch gives the title all the width left over, which keeps the close button at the
    // right edge.
    row->addWidget(plainTextLabel(m_title, fontPx(16, QFont::Bold), AppColors::text(), this, true), 1);
    m_close = new SheetCloseButton(std::move(onClose), this);
    m_close->setObjectName(QStringLiteral("chapter-voices-close"));
    row->addWidget(m_close);
    column->addLayout(row);
    auto *sentence = new ElidedTextLabel(m_sentence, fontPx(13), toQColor(AppColors::textMuted()), 1000, 1.45, this);
    sentence->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(sentence);
}

// The body reads both members: m_ready needs at least two names, and m_readiness goes into the
// spoken label as well as the visible line.
ChapterVoicesFooter::ChapterVoicesFooter(
    const QString &scopeLabel, const QStringList &readyNames, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_ready(readyNames.size() >= 2)
    , m_readiness(compareReadinessLine(readyNames))
{
    setObjectName(QStringLiteral("ChapterVoicesFooter"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *button = new VoicesCompareButton(QStringLiteral("Compare them on ") + scopeLabel, m_ready, std::move(onTap));
    markAsSemanticButton(button, QStringLiteral("Compare commentators on ") + scopeLabel + QStringLiteral("; ") + m_readiness);
    m_button = button;
    AnimatedGradientBorder::Options ring;
    ring.radius = 999;
    ring.width = 1.5;
    ring.glow = 0;
    // The edge takes 15% of the text colour's own alpha, rounded to a whole byte value: 255 gives
    // 38.
    ring.edgeColor = AppColors::text().withAlpha(std::uint8_t(std::lround(AppColors::text().a * 0.15)));
    ring.colors = rainbowRingColors();
    ring.period = std::chrono::milliseconds(3600);
    ring.animate = m_ready;
    m_ring = new AnimatedGradientBorder(button, ring, this, ticker);
    column->addWidget(m_ring);
    column->addSpacing(6);
    auto *line = plainTextLabel(m_readiness, fontPx(11), AppColors::textMuted(), this);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
}
