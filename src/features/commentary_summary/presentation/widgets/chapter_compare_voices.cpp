/*
 * Draws the voices of a comparison as chips that wrap into rows, and lists one dwell bar for each
 * voice over a single legend. One routine both measures the chips for the parent's layout and
 * moves them on a resize, so the height reported always fits the placing. It relies on each chip
 * having fixed its size when it was made. A chip's tap travels through a callback bound to its
 * data; a chip that has nothing to do gets none and is disabled.
 */
#include "features/commentary_summary/presentation/widgets/chapter_compare_voices.h"

#include "features/commentary_summary/presentation/widgets/chapter_dwell_bar.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/commentator_portrait.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kChipGap = 8;
// The portrait with 5 above and below, 34 in all; the middle number has to follow kPortrait.
constexpr int kChipHeight = 5 + 24 + 5;
constexpr int kPortrait = 24;

} // namespace

// One voice: portrait (dimmed while unwritten), name, and a check when chosen.
class ChapterCompareVoiceChips::Chip : public QWidget
{
public:
    Chip(ChapterCompareChip chip, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_chip(std::move(chip))
        , m_onTap(std::move(onTap))
    {
        // Fetched once here and kept, so repainting does not ask for it again. Without a portrait
        // the path is empty, and paint() is also given the name.
        m_image = CommentatorPortrait::localImage(m_chip.portrait.value_or(QString()));
        const QString spoken = m_chip.item.ready ? m_chip.name + QStringLiteral(", summary ready")
                                                 : m_chip.name + QStringLiteral(", no summary yet — tap to summarize");
        markAsSemanticButton(this, spoken);
        setProperty("selected", m_chip.selected);
        setEnabled(bool(m_onTap));
        if (m_onTap) {
            setCursor(Qt::PointingHandCursor);
        }
        // Needs m_chip to be set, as the hint measures its name and check. layOut() later reads
        // this size and never asks for the hint.
        setFixedSize(sizeHint());
    }

    const ChapterCompareChip &chip() const { return m_chip; }

    // Adds up the same distances paintEvent() uses, plus 1 on each side for the border. A name
    // 60.3 wide gives 6 + 24 + 8 + 60.3 + 12 = 110.3, rounded up to 111, so 113 wide; a selected
    // chip adds 20 for the check and becomes 133. A distance changed here must be changed there
    // too.
    QSize sizeHint() const override
    {
        const double name = QFontMetricsF(nameFont()).horizontalAdvance(m_chip.name);
        const double check = m_chip.selected ? 6 + 14 : 0;
        return QSize(int(std::ceil(6 + kPortrait + 8 + name + check + 12)) + 2, kChipHeight + 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moved in by half a pixel so that the border, 1 wide, covers whole pixels and stays
        // inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(m_chip.selected ? AppColors::primary() : AppColors::border()), 1));
        painter.setBrush(toQColor(m_chip.selected ? AppColors::surfaceLight() : AppColors::surface()));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // Saved and restored around the portrait so that only it is dimmed, not the name or the
        // check.
        painter.save();
        painter.setOpacity(m_chip.item.ready ? 1.0 : 0.6);
        CommentatorPortrait::paint(painter, QRectF(1 + 6, 1 + 5, kPortrait, kPortrait), m_chip.name, m_image);
        painter.restore();
        const QFont font = nameFont();
        const double left = 1 + 6 + kPortrait + 8;
        const double nameWidth = QFontMetricsF(font).horizontalAdvance(m_chip.name);
        painter.setFont(font);
        // Not being ready outranks being selected: such a chip has a muted name even when its
        // border and fill are those of a chosen one.
        const Color colour = !m_chip.item.ready ? AppColors::textMuted() : m_chip.selected ? AppColors::text() : AppColors::textSecondary();
        painter.setPen(toQColor(colour));
        painter.drawText(QRectF(left, 0, nameWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_chip.name);
        if (m_chip.selected) {
            MaterialIcons::paint(painter, QRectF(left + nameWidth + 6, (height() - 14) / 2.0, 14, 14), QStringLiteral("check"),
                toQColor(AppColors::primary()), 14);
        }
    }
    // Takes the press so that the release comes here as well, where the tap is decided.
    void mousePressEvent(QMouseEvent *event) override { event->setAccepted(isEnabled()); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QWidget::mouseReleaseEvent(event);
        if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            m_onTap();
        }
    }

private:
    static QFont nameFont() { return fontPx(12.5, QFont::DemiBold); }

    ChapterCompareChip m_chip;
    std::function<void()> m_onTap;
    QImage m_image;
};

ChapterCompareVoiceChips::ChapterCompareVoiceChips(QList<ChapterCompareChip> chips, Tap onTap, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(400), parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A parent layout asks a plain widget for heightForWidth() only when its size policy has this
    // flag; without it the wrapped rows would not get their height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const ChapterCompareChip &chip : chips) {
        std::function<void()> tap;
        if (chip.tap != ChapterCompareChipTap::none && onTap) {
            tap = [onTap, chip] { onTap(chip); };
        }
        m_chips.append(new Chip(chip, std::move(tap), this));
    }
}

// Walks the chips from left to right and starts a new row when the next one would pass `width`.
// Three chips of 120 by 36 in a width of 300: the second starts at 128 and ends at 248, the third
// would end at 376 and so goes to x 0, y 44, and the height is 80. With `place` false nothing is
// moved.
int ChapterCompareVoiceChips::layOut(int width, bool place) const
{
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QWidget *chip : m_chips) {
        const QSize size = chip->size();
        // The test on x lets a chip wider than the whole width stay first in its row; otherwise it
        // would wrap from an empty row and leave a gap above.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + kChipGap;
            rowHeight = 0;
        }
        if (place) {
            chip->move(x, y);
        }
        x += size.width() + kChipGap;
        rowHeight = std::max(rowHeight, size.height());
    }
    return m_chips.isEmpty() ? 0 : y + rowHeight;
}

int ChapterCompareVoiceChips::heightForWidth(int width) const
{
    return layOut(width, false);
}

// The only place where chips get their positions; until the first resize they all lie at the
// origin.
void ChapterCompareVoiceChips::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut(width(), true);
}

ChapterCompareDwell::ChapterCompareDwell(const ChapterCompare &result, const CommentatorDirectory &directory, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const CompareVoice &voice : result.voices) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 10);
        row->setSpacing(8);
        const std::optional<Commentator> known = directory[voice.id];
        row->addWidget(new CommentatorPortrait(voice.name, known ? known->portrait.value_or(QString()) : QString(), 24, this));
        const QFont font = fontPx(12, QFont::DemiBold);
        // Every name gets the same box, so the bars start at one left edge and their lengths can
        // be compared. A longer name is cut with an ellipsis and kept whole in the tooltip.
        QLabel *name = plainTextLabel(QFontMetricsF(font).elidedText(voice.name, Qt::ElideRight, kNameBox), font, AppColors::text(), this);
        name->setFixedWidth(kNameBox);
        name->setToolTip(voice.name);
        row->addWidget(name);
        row->addWidget(new ChapterDwellBar(voice.shares, {}, 8, false, this), 1, Qt::AlignVCenter);
        column->addLayout(row);
    }
    // One legend serves all the bars, with its range labels taken from the comparison as a whole
    // rather than from a single voice.
    column->addWidget(new ChapterDwellLegend(ChapterCompareModel::rangeLabelsOf(result), std::nullopt, this));
}
