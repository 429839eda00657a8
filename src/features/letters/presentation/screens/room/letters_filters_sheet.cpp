/*
 * Draws the filter button with its count badge, the filter cells, and the sheet that holds them.
 * The sheet keeps no selection of its own: a tap sends an operation to the room controller, and
 * the controller's changed signal makes rebuild() replace the whole content from the current
 * state. Type and tradition taps leave the sheet up, while a view tap closes it before the room
 * switches. The traditions and their counts are handed in when the sheet is made and stay as they
 * were through these rebuilds. openLettersFilters() is the way in.
 */
#include "features/letters/presentation/screens/room/letters_filters_sheet.h"

#include "features/letters/application/letters_room_controller.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kFilterCellGap = 6;
constexpr int kTraditionGap = 8;
constexpr double kTraditionAspect = 3.6;

// The opacity multiplies the colour's own alpha instead of replacing it: a colour at 0.5 drawn
// with 0.10 ends at 0.05, and an opaque one at 0.10.
QColor lettersFilterColor(Color color, double opacity = 1.0)
{
    QColor qcolor = toQColor(color);
    qcolor.setAlphaF(qcolor.alphaF() * opacity);
    return qcolor;
}

// The section heading: upper-cased, 11 px extra-bold, 0.6 letter spacing, muted.
QLabel *filterSectionLabel(const QString &name)
{
    auto *label = new QLabel(name.toUpper());
    // Plain text stops QLabel from reading a name with markup characters as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = fontPx(11, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    setTextColor(label, AppColors::textMuted());
    label->setObjectName(QStringLiteral("LettersFilterSection"));
    return label;
}

// Cells of equal width in one row, 6 px apart.
QWidget *filterCellRow(const QList<LettersFilterCell *> &cells)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kFilterCellGap);
    // The cells arrive without a parent. The row takes them over, so they are deleted along with
    // the sheet content that holds the row. The equal stretch of 1 shares out the width.
    for (LettersFilterCell *cell : cells) {
        cell->setParent(row);
        layout->addWidget(cell, 1);
    }
    return row;
}

// Two columns of cells 3.6 times as wide as high, 8 px apart both ways; takes the height
// of its rows.
class LettersTraditionGrid : public QWidget
{
public:
    explicit LettersTraditionGrid(const QList<LettersFilterCell *> &cells)
        : m_cells(cells)
    {
        setObjectName(QStringLiteral("LettersTraditionGrid"));
        for (LettersFilterCell *cell : cells) {
            // There is no layout here: the grid owns the cells as children and resizeEvent()
            // places them by hand.
            cell->setParent(this);
        }
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        QSizePolicy policy = sizePolicy();
        // The height depends on the width, so the layout around the grid has to ask
        // heightForWidth() rather than rely on the size hint, which holds for a width of 320
        // alone.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Adding 1 before halving rounds up, so an odd last cell gets a row of its own. Five cells
        // at width 320 make 3 rows of 43 px with 2 gaps of 8, which is 145. No cells give 0, where
        // the formula alone would give -8 for the gaps.
        const int rows = int((m_cells.size() + 1) / 2);
        return rows == 0 ? 0 : rows * cellHeight(width) + (rows - 1) * kTraditionGap;
    }
    QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Must use the same cell height as heightForWidth(), or the last row would not end at the
        // grid's lower edge. At width 320 the cells are 156 by 43, so the fourth one (i = 3,
        // column 1, row 1) lands at x 164, y 51.
        const int cellWidth = (width() - kTraditionGap) / 2;
        const int height = cellHeight(width());
        for (int i = 0; i < m_cells.size(); ++i) {
            const int column = i % 2;
            const int row = i / 2;
            m_cells[i]->setGeometry(column * (cellWidth + kTraditionGap), row * (height + kTraditionGap), cellWidth, height);
        }
    }

private:
    // The halving is done on whole numbers, as in resizeEvent(), and the quotient is then rounded:
    // at width 320, 156 / 3.6 = 43.33 gives 43.
    static int cellHeight(int width) { return int(std::round(((width - kTraditionGap) / 2) / kTraditionAspect)); }

    QList<LettersFilterCell *> m_cells;
};

} // namespace

LettersFilterButton::LettersFilterButton(std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
{
    setObjectName(QStringLiteral("LettersFilterButton"));
    setFixedSize(kWidth, kHeight);
    setAccessibleName(QStringLiteral("Filters"));
    setOnTap(std::move(onTap));
}

void LettersFilterButton::setCount(int count)
{
    // An unchanged count asks for no repaint.
    if (count != m_count) {
        m_count = count;
        update();
    }
}

void LettersFilterButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool tinted = m_count > 0;
    // The box leaves 4 px free at the top and right, into which the badge reaches out over the
    // corner. The extra half pixel puts the 1 px outline on pixel centres, so that it stays sharp
    // with antialiasing.
    const QRectF box = QRectF(rect()).adjusted(0.5, 4.5, -4.5, -0.5);
    painter.setPen(QPen(tinted ? lettersFilterColor(AppColors::primary()) : lettersFilterColor(AppColors::border()), 1));
    painter.setBrush(tinted ? lettersFilterColor(AppColors::primary(), 0.10) : lettersFilterColor(AppColors::surface()));
    painter.drawRoundedRect(box, 14, 14);
    // The tune icon: three sliders.
    const QColor ink = tinted ? lettersFilterColor(AppColors::primary()) : lettersFilterColor(AppColors::textSecondary());
    const QPointF centre = box.center();
    painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
    // Sideways offsets of the three knobs from the centre. The sliders lie at 6 px above the
    // centre, on it and 6 px below, each 18 px long.
    const double knobs[3] = {-4, 4, -1};
    for (int i = 0; i < 3; ++i) {
        const double y = centre.y() - 6 + i * 6;
        painter.drawLine(QPointF(centre.x() - 9, y), QPointF(centre.x() + 9, y));
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(centre.x() + knobs[i], y), 2.4, 2.4);
    }
    // The badge is drawn last, over the outline and the icon, and is left out at a count of 0. A
    // radius of half its side makes the 16 px square a circle.
    if (tinted) {
        const QString text = QString::number(m_count);
        QFont font = fontPx(10, QFont::ExtraBold);
        painter.setFont(font);
        const double side = 16;
        const QRectF badge(width() - side, 0, side, side);
        painter.setPen(Qt::NoPen);
        painter.setBrush(lettersFilterColor(AppColors::primary()));
        painter.drawRoundedRect(badge, side / 2, side / 2);
        painter.setPen(lettersFilterColor(AppColors::background()));
        painter.drawText(badge, Qt::AlignCenter, text);
    }
}

LettersFilterCell::LettersFilterCell(QString label, bool selected, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(std::move(label))
    , m_selected(selected)
{
    setObjectName(QStringLiteral("LettersFilterCell"));
    // The label argument has been moved into m_label, so the name is taken from the member.
    setAccessibleName(m_label);
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

LettersFilterCell::LettersFilterCell(QString label, int count, bool selected, std::function<void()> onTap, QWidget *parent)
    : LettersFilterCell(std::move(label), selected, std::move(onTap), parent)
{
    // The plain constructor has already run at this point, so the object name and size policy set
    // below replace the ones it chose. A negative count is kept as 0.
    m_count = std::max(0, count);
    setObjectName(QStringLiteral("LettersTraditionCell"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize LettersFilterCell::sizeHint() const
{
    const QFontMetrics metrics(fontPx(isTraditionCell() ? 13 : 12, QFont::Bold));
    // The additions are the inner padding that paintEvent() takes off again: 14 px on each side
    // for a tradition cell, 8 px for a plain one, and 6 px above and below for both.
    return QSize(metrics.horizontalAdvance(m_label) + (isTraditionCell() ? 28 : 16), metrics.height() + 12);
}

void LettersFilterCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height as the radius gives fully round ends at whatever height the cell gets.
    const double radius = box.height() / 2;
    painter.setPen(QPen(m_selected ? lettersFilterColor(AppColors::primary()) : lettersFilterColor(AppColors::border()), 1));
    painter.setBrush(m_selected ? lettersFilterColor(AppColors::primary()) : lettersFilterColor(AppColors::surface()));
    painter.drawRoundedRect(box, radius, radius);
    const QColor labelColor = m_selected ? lettersFilterColor(AppColors::background()) : lettersFilterColor(AppColors::textSecondary());
    // A plain cell has a single centred label, cut with an ellipsis when it is too long, and is
    // done here. What follows draws the name and the count as two texts in different fonts.
    if (!isTraditionCell()) {
        const QFont font = fontPx(12, QFont::Bold);
        painter.setFont(font);
        painter.setPen(labelColor);
        const QRectF inner = box.adjusted(8, 6, -8, -6);
        painter.drawText(inner, Qt::AlignCenter, QFontMetrics(font).elidedText(m_label, Qt::ElideRight, int(inner.width())));
        return;
    }
    const QFont countFont = fontPx(12, QFont::Bold);
    const QString count = QString::number(m_count);
    const int countWidth = QFontMetrics(countFont).horizontalAdvance(count);
    const QFont nameFont = fontPx(13, QFont::DemiBold);
    const QRectF inner = box.adjusted(14, 6, -14, -6);
    // The count is never shortened: its width and the 6 px gap are set aside first, and the name
    // is cut to what remains. With 127 px inside and a count 14 px wide, the name gets up to 107.
    const QString name = QFontMetrics(nameFont).elidedText(m_label, Qt::ElideRight, int(inner.width()) - countWidth - 6);
    const int nameWidth = QFontMetrics(nameFont).horizontalAdvance(name);
    // Centres the name, gap and count as one group. With 127 px inside, a name of 60 and a count
    // of 14, 47 px are spare and the name starts 23.5 px in. The lower limit of 0 keeps the group
    // from starting left of the padding in a very narrow cell.
    const double left = inner.left() + std::max(0.0, (inner.width() - nameWidth - 6 - countWidth) / 2);
    painter.setFont(nameFont);
    painter.setPen(labelColor);
    painter.drawText(QRectF(left, inner.top(), nameWidth, inner.height()), Qt::AlignVCenter | Qt::AlignLeft, name);
    painter.setFont(countFont);
    painter.setPen(m_selected ? lettersFilterColor(AppColors::background(), 0.7) : lettersFilterColor(AppColors::textMuted()));
    painter.drawText(QRectF(left + nameWidth + 6, inner.top(), countWidth + 1, inner.height()), Qt::AlignVCenter | Qt::AlignLeft, count);
}

LettersFiltersSheet::LettersFiltersSheet(LettersRoomController &room, QStringList traditions, QHash<QString, int> counts, QWidget *parent)
    : QWidget(parent)
    , m_room(&room)
    , m_traditions(std::move(traditions))
    , m_counts(std::move(counts))
{
    setObjectName(QStringLiteral("LettersFiltersSheet"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);
    outer->setSpacing(8);
    auto *scroll = plainScrollArea(this);
    m_body = new QWidget;
    m_body->setAutoFillBackground(false);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(20, 14, 20, 8);
    scroll->setWidget(m_body);
    outer->addWidget(scroll, 1);
    auto *grabber = new QWidget(this);
    grabber->setObjectName(QStringLiteral("LettersFiltersGrabber"));
    grabber->setFixedSize(36, 4);
    fillBackground(grabber, AppColors::border());
    outer->addWidget(grabber, 0, Qt::AlignHCenter);
    // Each change in the room redraws the sheet, including those its own cells cause. The body and
    // its layout must exist before the first rebuild() below, which adds the content to them.
    connect(&room, &LettersRoomController::changed, this, &LettersFiltersSheet::rebuild);
    rebuild();
}

QSize LettersFiltersSheet::sizeHint() const
{
    // Takes the width of the window it sits in, or 420 while it is its own window. The 40 px taken
    // off next are the body's left and right margins of 20.
    const int width = window() && window() != this ? window()->width() : 420;
    const int inner = std::max(0, width - 40);
    // heightForWidth() gives -1 when nothing in the content depends on the width, as without the
    // tradition grid; the plain size hint then decides. The fixed parts add 42 px, so content 300
    // px high asks for 342.
    const int content = m_content ? std::max(m_content->heightForWidth(inner), m_content->sizeHint().height()) : 0;
    // The body's padding, the grabber with the space around it.
    return QSize(width, 14 + content + 8 + 8 + 4 + 8);
}

void LettersFiltersSheet::close()
{
    // Without a navigator around it the sheet stays open.
    if (Navigator *navigator = Navigator::rootOf(this)) {
        navigator->pop();
    }
}

void LettersFiltersSheet::rebuild()
{
    // A tap on a cell can lead here while that cell is still handling it, so the old content is
    // hidden at once but deleted later. Hidden widgets take no room in the layout, so old and new
    // do not stack up in the meantime.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    if (!m_room) {
        return;
    }
    const LettersRoomState &state = m_room->state();
    auto *content = new QWidget(m_body);
    m_content = content;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *title = new QHBoxLayout;
    auto *heading = new QLabel(QStringLiteral("Filters"), content);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(fontPx(16, QFont::ExtraBold));
    title->addWidget(heading, 1);
    // Any one of the three differing from its default is enough to offer the button: a chosen type
    // with no tradition and the All view still counts.
    const bool active = state.tradition || state.kind || state.view != LettersView::all;
    if (active) {
        auto *clear = new QPushButton(QStringLiteral("Clear all"), content);
        clear->setObjectName(QStringLiteral("LettersFiltersClearAll"));
        clear->setFlat(true);
        clear->setCursor(Qt::PointingHandCursor);
        clear->setFont(fontPx(13, QFont::Bold));
        QPalette palette = clear->palette();
        palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
        clear->setPalette(palette);
        connect(clear, &QPushButton::clicked, this, [this] {
            if (m_room) {
                m_room->perform(LettersRoomOp::ClearAll{});
            }
        });
        title->addWidget(clear);
        m_clearAll = clear;
    } else {
        // The earlier button belongs to the content being thrown away, so the pointer must not
        // keep it.
        m_clearAll = nullptr;
    }
    column->addLayout(title);
    column->addSpacing(12);

    column->addWidget(filterSectionLabel(QStringLiteral("View")));
    column->addSpacing(8);
    QList<LettersFilterCell *> views;
    const std::pair<LettersView, QString> viewCells[] = {{LettersView::all, QStringLiteral("All")},
        {LettersView::authors, QStringLiteral("Authors")}, {LettersView::timeline, QStringLiteral("Timeline")}};
    for (const auto &[view, label] : viewCells) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        // The type cells do the same.
        const LettersView chosen = view;
        views.append(new LettersFilterCell(label, state.view == view, [this, chosen] {
            // The sheet goes first, then the room shows the view.
            QPointer<LettersRoomController> room = m_room;
            // The room pointer was copied to a local first, so the steps after closing do not
            // reach for it through the sheet. It is tested again because the room may be gone by
            // then.
            close();
            if (room) {
                room->perform(LettersRoomOp::SetView{chosen});
            }
        }));
    }
    column->addWidget(filterCellRow(views));

    column->addSpacing(16);
    column->addWidget(filterSectionLabel(QStringLiteral("Type")));
    column->addSpacing(8);
    QList<LettersFilterCell *> kinds;
    const std::pair<LetterKind, QString> kindCells[]
        = {{LetterKind::theology, QStringLiteral("Theology")}, {LetterKind::devotional, QStringLiteral("Devotional")}};
    for (const auto &[kind, label] : kindCells) {
        const LetterKind chosen = kind;
        // Here the sheet stays open, and the new selection appears when the room reports its
        // change and rebuild() runs. An unset type equals neither value, so both cells are then
        // drawn unselected.
        kinds.append(new LettersFilterCell(label, state.kind == kind, [this, chosen] {
            if (m_room) {
                m_room->perform(LettersRoomOp::ToggleKind{chosen});
            }
        }));
    }
    column->addWidget(filterCellRow(kinds));

    // With one tradition or none there is nothing to choose between, and the whole section is left
    // out together with its heading.
    if (m_traditions.size() > 1) {
        column->addSpacing(16);
        column->addWidget(filterSectionLabel(QStringLiteral("Tradition")));
        column->addSpacing(8);
        QList<LettersFilterCell *> traditions;
        for (const QString &tradition : m_traditions) {
            // A tradition that is missing from the counts shows 0 and can still be tapped. An
            // unset filter in the state matches no name, not even an empty one.
            traditions.append(
                new LettersFilterCell(tradition, m_counts.value(tradition, 0), state.tradition == tradition, [this, tradition] {
                    if (m_room) {
                        m_room->perform(LettersRoomOp::ToggleTradition{tradition});
                    }
                }));
        }
        column->addWidget(new LettersTraditionGrid(traditions));
    }
    m_bodyLayout->addWidget(content);
    // A child made under a parent that is already on screen starts out hidden. Showing it here
    // brings in the new content in the same pass that hid the old.
    content->show();
    // The height can change with the tradition section or the clear button, so the layout around
    // the sheet is told to ask for the size hint again.
    updateGeometry();
}

QList<LettersFilterCell *> LettersFiltersSheet::cells() const
{
    // Looks inside the current content only, so cells that were replaced and still await deletion
    // are not returned. The pointers are good until the next rebuild(), so they should not be
    // stored.
    return m_content ? m_content->findChildren<LettersFilterCell *>() : QList<LettersFilterCell *>{};
}

// Gives the first cell whose label matches exactly, upper and lower case included, or null when
// there is none.
LettersFilterCell *LettersFiltersSheet::cell(const QString &label) const
{
    for (LettersFilterCell *cell : cells()) {
        if (cell->label() == label) {
            return cell;
        }
    }
    return nullptr;
}

void openLettersFilters(QWidget *context, LettersRoomController &room, const QStringList &traditions, const QHash<QString, int> &counts)
{
    // The builder holds the two lists by value and the room through a guarded pointer, so it does
    // not depend on the arguments outliving this call. If the room is gone when it runs, it
    // returns null instead of a sheet.
    QPointer<LettersRoomController> guard(&room);
    showTopSheet(
        context,
        [guard, traditions, counts]() -> QWidget * { return guard ? new LettersFiltersSheet(*guard, traditions, counts) : nullptr; },
        QStringLiteral("Filters"));
}
