/*
 * Lets the user pick the reading font from a sheet. showReadingFontPicker puts a
 * ReadingFontPickerContent into a sheet and waits for it to close; the content holds a title and a
 * scrolling ReadingFontList. The list measures its rows once, at construction, and painting and
 * hit testing both work from those stored tops and heights. A tap runs from the list through its
 * callback to the store, and then closes the sheet.
 */
#include "features/settings/presentation/widgets/reading_font_picker.h"

#include "shared/state/app_colors.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kFontRowLabelPx = 18;
constexpr double kFontRowSamplePx = 15;
constexpr double kFontRowPadV = 12;
constexpr double kFontRowPadH = 20;
constexpr double kFontRowSampleGap = 2;
constexpr double kFontRowCheckSize = 20;
constexpr int kFontSheetGap = 8;

// Strokes the mark as fractions of the box, so it scales with it. In a 20 px box the points are
// (3.6, 10.4), (8.4, 15.2) and (16.8, 5.2).
void paintFontRowCheck(QPainter &painter, const QRectF &box)
{
    QPainterPath path;
    path.moveTo(box.left() + box.width() * 0.18, box.top() + box.height() * 0.52);
    path.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.76);
    path.lineTo(box.left() + box.width() * 0.84, box.top() + box.height() * 0.26);
    painter.setPen(QPen(toQColor(AppColors::primary()), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace

ReadingFontList::ReadingFontList(QString currentId, std::function<void(const QString &)> onPick, QWidget *parent)
    : QWidget(parent)
    , m_currentId(std::move(currentId))
    , m_onPick(std::move(onPick))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    double top = 0;
    for (const ReadingFont &font : readingFontCatalog()) {
        Row row;
        row.id = font.id;
        row.label = font.label;
        row.sample = font.sample.value_or(QString());
        // Only the face the row shows registers here; a family registers whole when it is
        // picked and the reader first asks for it.
        row.labelFont = applyReadingFontFace(font.id, fontPx(kFontRowLabelPx));
        row.sampleFont = applyReadingFontFace(font.id, fontPx(kFontRowSamplePx));
        double height = QFontMetricsF(row.labelFont).height();
        if (!row.sample.isEmpty()) {
            height += kFontRowSampleGap + QFontMetricsF(row.sampleFont).height();
        }
        row.top = top;
        // Rounded up so that each row starts on a whole pixel. Text of 24.3 and 19.5 with the 2 px
        // gap and 24 px of padding makes 69.8, stored as 70, and the next row starts 70 lower. A
        // row without a sample leaves out the gap and the second line.
        row.height = std::ceil(height + 2 * kFontRowPadV);
        top += row.height;
        m_rows.append(row);
    }
    m_height = top;
    setFixedHeight(int(std::ceil(m_height)));
}

// Uses the live widget width, so a resize needs no new measuring; only top and height are fixed.
// An index outside the list gives an empty rectangle.
QRectF ReadingFontList::rowRect(int row) const
{
    if (row < 0 || row >= m_rows.size()) {
        return {};
    }
    return {0, m_rows[row].top, double(width()), m_rows[row].height};
}

int ReadingFontList::currentRow() const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == m_currentId) {
            return i;
        }
    }
    // No row matches the id, so painting draws no check mark and reserves no room for one.
    return -1;
}

QSize ReadingFontList::sizeHint() const
{
    return {360, int(std::ceil(m_height))};
}

void ReadingFontList::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF dirty = event->rect();
    const int current = currentRow();
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows[i];
        const QRectF box = rowRect(i);
        // Rows outside the exposed area are skipped, which keeps scrolling the long list cheap.
        if (!box.intersects(dirty)) {
            continue;
        }
        // The current row gives up the mark's width and an 8 px gap. At a width of 360 its text
        // ends at 312 and the mark spans 320 to 340, while the text of other rows runs to 340.
        const double textRight = box.right() - kFontRowPadH - (i == current ? kFontRowCheckSize + 8 : 0);
        const QFontMetricsF labelMetrics(row.labelFont);
        double y = box.top() + kFontRowPadV;
        painter.setFont(row.labelFont);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QRectF(kFontRowPadH, y, textRight - kFontRowPadH, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            labelMetrics.elidedText(row.label, Qt::ElideRight, textRight - kFontRowPadH));
        y += labelMetrics.height();
        if (!row.sample.isEmpty()) {
            const QFontMetricsF sampleMetrics(row.sampleFont);
            y += kFontRowSampleGap;
            painter.setFont(row.sampleFont);
            painter.setPen(toQColor(AppColors::textSecondary()));
            painter.drawText(QRectF(kFontRowPadH, y, textRight - kFontRowPadH, sampleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                sampleMetrics.elidedText(row.sample, Qt::ElideRight, textRight - kFontRowPadH));
        }
        if (i == current) {
            paintFontRowCheck(painter,
                QRectF(box.right() - kFontRowPadH - kFontRowCheckSize, box.center().y() - kFontRowCheckSize / 2, kFontRowCheckSize,
                    kFontRowCheckSize));
        }
    }
}

void ReadingFontList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        // The release position alone decides the row. QRectF::contains counts edges as inside, so
        // a point exactly between two rows belongs to the upper one, and returning after the first
        // match keeps it to a single pick.
        if (rowRect(i).contains(event->position())) {
            if (m_onPick) {
                m_onPick(m_rows[i].id);
            }
            return;
        }
    }
}

ReadingFontPickerContent::ReadingFontPickerContent(ReadingPreferencesStore &store, QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, kFontSheetGap);
    layout->setSpacing(8);
    auto *title = new QLabel(QStringLiteral("Reading font"), this);
    title->setFont(fontPx(16, QFont::Bold));
    setTextColor(title, AppColors::text());
    title->setContentsMargins(int(kFontRowPadH), 0, int(kFontRowPadH), 0);
    layout->addWidget(title);
    // Title plus the spacing below it, kept for sizeHint(); it has to be read after setSpacing().
    m_titleHeight = title->sizeHint().height() + layout->spacing();

    // The guard turns null when the store is destroyed while the sheet is open. A tap then changes
    // no font but still closes the sheet.
    QPointer<ReadingPreferencesStore> guard(&store);
    m_list = new ReadingFontList(store.fontFamily(), [this, guard](const QString &id) {
        if (guard) {
            selectReadingFont(*guard, id);
        }
        closePopup(this);
    });
    m_scroll = plainScrollArea(this);
    m_scroll->setWidget(m_list);
    // Must follow setWidget(), which switches the widget's background fill on; set earlier, it
    // would be undone and the list would cover the sheet's own colour.
    m_list->setAutoFillBackground(false);
    layout->addWidget(m_scroll, 1);
}

QSize ReadingFontPickerContent::sizeHint() const
{
    // As tall as the whole list; the sheet caps it and the list scrolls.
    return {420, m_titleHeight + m_list->sizeHint().height() + kFontSheetGap};
}

// Returns at once without a store. The content is created without a parent and handed to the sheet
// host, and the bool result is dropped because the pick has already gone to the store from the
// list's callback.
Task<> showReadingFontPicker(QWidget *context, ReadingPreferencesStore *store)
{
    if (!store) {
        co_return;
    }
    SheetShape shape;
    shape.radius = 16;
    shape.fill = AppColors::surface();
    auto *content = new ReadingFontPickerContent(*store);
    auto showing = SheetHost::show<bool>(context, content, SheetHost::defaultOptions(), shape);
    co_await showing;
}
