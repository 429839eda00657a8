/*
 * Builds the card of a saved section out of nested widgets and layouts, along with the small
 * painted parts it uses: the tag pill, the ribbon and a count badge. The card's constructor does
 * the work once: it derives title, text and label from the section, adds a line for each that is
 * not blank, and hands the finished box with the tap callback to an InteractiveCard. Nothing is
 * rebuilt afterwards, so a changed section needs a new card. The painted parts ask AppColors for
 * their tints whenever they paint.
 */
#include "features/confessions/presentation/widgets/confession_saved_section_card.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/confession_serif.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kSavedCardRadius = 14;
constexpr double kSavedSpineRadius = 13;

QColor savedPrimaryAt(double alpha)
{
    QColor color = toQColor(AppColors::primary());
    color.setAlphaF(alpha);
    return color;
}

std::uint8_t savedAlphaByte(double alpha)
{
    // Rounds instead of cutting off: 0.32 gives 81.6 and so 82, not 81.
    return std::uint8_t(std::lround(alpha * 255));
}

QFont savedLetterSpaced(int size, int weight, double spacing)
{
    QFont font = fontPx(size, QFont::Weight(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// The tag's pill: capitals on a 12 % primary tint inside a 34 % primary rim.
class SavedTagPill : public QWidget
{
public:
    explicit SavedTagPill(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("ConfessionSavedTag"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Presses pass through the pill to the widget beneath, so a tap on the tag counts as a tap
        // on the card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font9());
        // The extra 14 and 6 leave 7 px at each side of the text and 3 px above and below it.
        // Rounding the metrics up keeps fractional widths from being cut.
        return {int(std::ceil(metrics.horizontalAdvance(ConfessionSavedSectionCard::kTag))) + 14, int(std::ceil(metrics.height())) + 6};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the edge in by half a pixel so that the 1 px rim, centred on the path, fills whole
        // pixels and stays inside the widget.
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(savedPrimaryAt(0.34), 1));
        painter.setBrush(savedPrimaryAt(0.12));
        painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
        painter.setFont(font9());
        painter.setPen(toQColor(AppColors::primary()));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, ConfessionSavedSectionCard::kTag);
    }

private:
    // Both sizeHint() and paintEvent() take the font from here; if they differed, the text would
    // no longer fit the measured pill.
    static QFont font9() { return savedLetterSpaced(9, 800, 0.8); }
};

} // namespace

// ---- Ribbon ----------------------------------------------------------------------------

_RibbonSpine::_RibbonSpine(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionRibbonSpine"));
    setFixedWidth(kWidth);
    // Fixed across and expanding down, so the band runs the whole height of the card beside the
    // text column.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new MaterialGlyph(QStringLiteral("bookmark"), AppColors::primary(), 17, this), 0, Qt::AlignCenter);
}

void _RibbonSpine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // Left corners rounded, the right edge square against the content.
    QPainterPath shape;
    shape.moveTo(box.right(), box.top());
    shape.lineTo(box.left() + kSavedSpineRadius, box.top());
    // Qt counts angles counter-clockwise from three o'clock: this arc starts at the top of its
    // circle (90) and sweeps 90 degrees to the leftmost point. The arc below goes on from 180 down
    // to the bottom. Each box is 26 px square, twice the radius.
    shape.arcTo(QRectF(box.left(), box.top(), 2 * kSavedSpineRadius, 2 * kSavedSpineRadius), 90, 90);
    shape.lineTo(box.left(), box.bottom() - kSavedSpineRadius);
    shape.arcTo(QRectF(box.left(), box.bottom() - 2 * kSavedSpineRadius, 2 * kSavedSpineRadius, 2 * kSavedSpineRadius), 180, 90);
    shape.lineTo(box.right(), box.bottom());
    shape.closeSubpath();
    painter.fillPath(shape, savedPrimaryAt(0.10));
    painter.setPen(QPen(savedPrimaryAt(0.28), 1));
    // With the band 34 wide the rule is centred on x = 33.5, which fills exactly the last pixel
    // column.
    painter.drawLine(QPointF(box.right() - 0.5, box.top()), QPointF(box.right() - 0.5, box.bottom()));
}

// ---- Count badge -----------------------------------------------------------------------

ConfessionCountBadge::ConfessionCountBadge(int count, QWidget *parent)
    : QWidget(parent)
    , m_count(count)
{
    setObjectName(QStringLiteral("ConfessionCountBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QString::number(count));
}

QSize ConfessionCountBadge::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(12, QFont::Bold));
    const int width = int(std::ceil(metrics.horizontalAdvance(QString::number(m_count)))) + 16;
    const int height = int(std::ceil(metrics.height())) + 4;
    // Never narrower than tall, so a short number does not become an upright sliver. The 16 added
    // to the width is 8 px of padding at each side.
    return {std::max(width, height), height};
}

void ConfessionCountBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(savedPrimaryAt(0.10));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    painter.setFont(fontPx(12, QFont::Bold));
    painter.setPen(toQColor(AppColors::primary()));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(m_count));
}

// ---- Card ------------------------------------------------------------------------------

QString ConfessionSavedSectionCard::titleFor(const ConfessionSection &section)
{
    const QString title = section.title.trimmed();
    // When both are blank the result is empty, and the constructor then leaves the title line out.
    return title.isEmpty() ? section.label.trimmed() : title;
}

QString ConfessionSavedSectionCard::textFor(const ConfessionSection &section)
{
    // Static, so the pattern is compiled once for all cards. Line breaks count as white space too:
    // "one\n\n two" becomes "one two", which lets the two-line preview fill its width.
    static const QRegularExpression runs(QStringLiteral("\\s+"));
    return section.text.trimmed().replace(runs, QStringLiteral(" "));
}

QWidget *ConfessionSavedSectionCard::_tag(QWidget *parent)
{
    return new SavedTagPill(parent);
}

ConfessionSavedSectionCard *ConfessionSavedSectionCard::opening(const ConfessionSavedSection &item,
    const std::function<void(const ConfessionDocument &document, const ConfessionSection &section)> &onOpen, QMargins margin, bool grid)
{
    return new ConfessionSavedSectionCard(
        item.document, item.section,
        [onOpen, item] {
            // The lambda holds its own copies of `onOpen` and `item`, because both references may
            // be gone by the time of the tap. An empty callback makes the tap do nothing. The card
            // is created without a parent, so the caller has to place it in a layout or own it.
            if (onOpen) {
                onOpen(item.document, item.section);
            }
        },
        margin, grid);
}

ConfessionSavedSectionCard::ConfessionSavedSectionCard(
    ConfessionDocument document, ConfessionSection section, std::function<void()> onTap, QMargins margin, bool grid, QWidget *parent)
    : QWidget(parent)
    , m_section(std::move(section))
    , m_grid(grid)
{
    setObjectName(QStringLiteral("ConfessionSavedSectionCard"));
    // Read from m_section, since the `section` parameter was moved from in the initialiser list.
    const QString title = titleFor(m_section);
    const QString text = textFor(m_section);
    const QString label = m_section.label.trimmed();

    // Created without a parent: the parts below become its children, and it is handed to the
    // InteractiveCard once complete.
    auto *box = new DecoratedBox(
        stainedGlassPanelDecoration(AppColors::surface(), kSavedCardRadius, AppColors::primary().withAlpha(savedAlphaByte(0.32))));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new _RibbonSpine(box));

    auto *column = new QVBoxLayout;
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(0);
    auto *tagRow = new QHBoxLayout;
    tagRow->setContentsMargins(0, 0, 0, 0);
    tagRow->setSpacing(8);
    tagRow->addWidget(_tag(box), 0, Qt::AlignVCenter);
    if (!label.isEmpty()) {
        m_label = new ElidedTextLabel(label.toUpper(), savedLetterSpaced(11, 800, 1.1), toQColor(AppColors::primary()), 1, 1.2, box);
        // Ignoring the width hint lets a long label take what the tag leaves over and be elided
        // there, instead of forcing the card wider.
        m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        tagRow->addWidget(m_label, 1, Qt::AlignVCenter);
    } else {
        // Takes the place of the label's stretch, so the tag stays at the left.
        tagRow->addStretch(1);
    }
    column->addLayout(tagRow);
    if (!title.isEmpty()) {
        column->addSpacing(8);
        const ConfessionTextStyle style = confessionSerif(16, {.fontWeight = QFont::DemiBold});
        m_title = new ElidedTextLabel(title, style.font, style.color, 2, 1.2, box);
        column->addWidget(m_title);
    }
    if (!text.isEmpty()) {
        column->addSpacing(8);
        auto *inset = new DecoratedBox(frostedInsetDecoration(), box);
        auto *insetColumn = new QVBoxLayout(inset);
        insetColumn->setContentsMargins(10, 10, 10, 10);
        const ConfessionTextStyle style = confessionSerif(13, {.color = toQColor(AppColors::textSecondary()), .height = 1.4});
        insetColumn->addWidget(new ElidedTextLabel(text, style.font, style.color, 2, 1.4, inset));
        column->addWidget(inset);
    }
    if (grid) {
        // In a grid the height comes from outside; the stretch takes up the spare part and pushes
        // the document's title to the bottom edge.
        column->addStretch(1);
    }
    column->addSpacing(8);
    // The one use of `document`, which the card does not keep; section() is all that can be read
    // back later.
    column->addWidget(new ElidedTextLabel(document.meta.title, fontPx(11, QFont::DemiBold), toQColor(AppColors::textMuted()), 1, 1.2, box));
    row->addLayout(column, 1);

    m_card = new InteractiveCard(box, std::move(onTap), kSavedCardRadius);
    m_card->setAccessibleName(title);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(margin);
    outer->addWidget(m_card);
    // Ignoring the height hint in a grid lets the cell decide the height, however much text the
    // card holds.
    setSizePolicy(QSizePolicy::Preferred, grid ? QSizePolicy::Ignored : QSizePolicy::Preferred);
}
