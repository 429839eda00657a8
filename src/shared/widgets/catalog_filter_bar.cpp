/*
 * Builds the search field with its filter chips and reports what the user types or picks through
 * three callbacks. The bar never changes the selection itself: a click on a chip calls back with
 * the new choice, and the caller answers by passing a fresh set of chips to setChips, which
 * replaces the whole row. The field and its clear button are made once in the constructor and are
 * untouched by those rebuilds. Focus on the field reaches the painted box around it through an
 * event filter.
 */
#include "shared/widgets/catalog_filter_bar.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kCatalogBarSide = 20;
constexpr int kCatalogChipRowHeight = 38;
constexpr int kCatalogChipRowEnds = 16;
constexpr int kCatalogChipGap = 8;

QFont catalogChipFont()
{
    return fontPx(13);
}

} // namespace

// The rounded field: light surface, 1 px border (primary while the field has focus).
class CatalogFilterBar::SearchBox : public QWidget
{
public:
    using QWidget::QWidget;
    // Written by the bar's eventFilter, which must also call update(), since setting the flag
    // alone repaints nothing.
    bool focused = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(focused ? AppColors::primary() : AppColors::border()), 1));
        painter.setBrush(toQColor(AppColors::surfaceLight()));
        // The half-pixel inset centres the 1 px pen on whole pixels, so the border stays sharp and
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        // The icon spans 12 to 32 px from the left, which leaves 8 px before the field, whose row
        // starts at 40.
        MaterialIcons::paint(
            painter, QRectF(12, (height() - 20) / 2.0, 20, 20), QStringLiteral("search"), toQColor(AppColors::textMuted()), 20);
    }
};

CatalogFilterChip::CatalogFilterChip(const QString &label, bool selected, QWidget *parent)
    : QAbstractButton(parent)
    , m_selected(selected)
{
    setObjectName(QStringLiteral("CatalogFilterChip"));
    setText(label);
    setFont(catalogChipFont());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Checkable only so that the button carries a checked state; painting reads m_selected
    // instead.
    setCheckable(true);
    setChecked(selected);
    markAsSemanticButton(this, label);
    // The bar decides the selection: a click reports, it never flips the chip itself.
    connect(this, &QAbstractButton::clicked, this, [this] { setChecked(m_selected); });
}

// The label's width plus 12 px on each side, rounded up so that the text is not cut: an advance of
// 41.3 gives 65.3, so 66 px.
QSize CatalogFilterChip::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + 24)), 32);
}

void CatalogFilterChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(m_selected ? AppColors::primary() : AppColors::border()), 1));
    painter.setBrush(toQColor(m_selected ? AppColors::primary() : AppColors::surfaceLight()));
    // At the hinted height of 32 the box is 31 high, so the radius is 15.5 and the ends are half
    // circles; 20 applies only from a box height of 40.
    const double radius = std::min(20.0, box.height() / 2);
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(font());
    painter.setPen(toQColor(m_selected ? AppColors::background() : AppColors::text()));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
}

// `onSearch` is called without a check, so it must hold a function; the other two may be empty, as
// addGroup tests them before each call.
CatalogFilterBar::CatalogFilterBar(std::function<void(const QString &)> onSearch, std::function<void(std::optional<QString>)> onCategory,
    std::function<void(std::optional<QString>)> onPeriod, QWidget *parent)
    : QWidget(parent)
    , m_onCategory(std::move(onCategory))
    , m_onPeriod(std::move(onPeriod))
{
    setObjectName(QStringLiteral("CatalogFilterBar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);

    m_box = new SearchBox(this);
    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(40, 0, 4, 0);
    row->setSpacing(4);
    m_field = new QLineEdit(m_box);
    m_field->setObjectName(QStringLiteral("CatalogSearchField"));
    m_field->setPlaceholderText(QStringLiteral("Search by author, category, or period..."));
    m_field->setFrame(false);
    m_field->setFont(fontPx(15));
    // The row has no vertical margins, so these 12 px above and below the text give the box its
    // height.
    m_field->setTextMargins(0, 12, 0, 12);
    setBareFieldColors(m_field);
    // Routes the field's focus changes to eventFilter, which recolours the box.
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);
    m_clear = new SearchClearButton(
        m_field, [onSearch] { onSearch(QString()); }, 18, m_box);
    row->addWidget(m_clear);
    // textEdited fires for the user's edits but not for setText, so filling the field from code
    // starts no search. The clear button has its own callback for the same reason.
    connect(m_field, &QLineEdit::textEdited, this, [onSearch](const QString &text) { onSearch(text); });
    auto *boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(kCatalogBarSide, 0, kCatalogBarSide, 12);
    boxRow->addWidget(m_box);
    column->addLayout(boxRow);

    m_chipScroll = plainScrollArea(this);
    m_chipScroll->setObjectName(QStringLiteral("CatalogChipRow"));
    m_chipScroll->setFixedHeight(kCatalogChipRowHeight);
    m_chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An explicit hide keeps the row out of sight when the bar is first shown; setChips decides
    // from then on.
    m_chipScroll->hide();
    column->addWidget(m_chipScroll);
}

bool CatalogFilterBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_box->focused = event->type() == QEvent::FocusIn;
        m_box->update();
    }
    // The event is only observed: passing it on lets the field handle its focus as usual.
    return QWidget::eventFilter(watched, event);
}

bool CatalogFilterBar::showsChipRow() const
{
    // isHidden tells whether the row itself was hidden, so the answer is right even before the
    // bar's window is on screen, when isVisible would be false.
    return !m_chipScroll->isHidden();
}

void CatalogFilterBar::setChips(const Chips &chips)
{
    // m_shown starts empty and so equals no chips: the first call always builds. Later calls with
    // equal chips keep the row, and with it its scroll position.
    if (m_shown == chips) {
        return;
    }
    m_shown = chips;
    // The lists hold plain pointers to chips that the old row owns, so they are emptied before the
    // row is deleted. Pointers a caller took from categoryChips or periodChips are no longer valid
    // after this.
    m_categoryChips.clear();
    m_periodChips.clear();
    delete m_chipRow;
    m_chipRow = nullptr;
    // A single category offers no choice, so alone it shows nothing; with one period beside it,
    // the row shows both groups.
    const bool shown = chips.categoryLabels.size() > 1 || !chips.periodLabels.isEmpty();
    m_chipScroll->setVisible(shown);
    if (!shown) {
        return;
    }
    m_chipRow = new QWidget;
    m_chipRow->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(m_chipRow);
    // Each chip has 8 px after it; the groups 8 px more between them.
    row->setContentsMargins(kCatalogChipRowEnds, 0, kCatalogChipRowEnds, 0);
    row->setSpacing(0);
    // addGroup appends to the layout of m_chipRow, so the row and its layout must exist by now,
    // and the calls set the order on screen.
    m_categoryChips = addGroup(chips.categoryLabels, chips.selectedCategory, m_onCategory);
    if (!chips.periodLabels.isEmpty()) {
        row->addSpacing(kCatalogChipGap);
        m_periodChips = addGroup(chips.periodLabels, chips.selectedPeriod, m_onPeriod);
    }
    row->addStretch(1);
    // Filled first, so the chips show with the row.
    m_chipScroll->setWidget(m_chipRow);
}

QList<CatalogFilterChip *> CatalogFilterBar::addGroup(
    const QStringList &labels, const std::optional<QString> &selected, const std::function<void(std::optional<QString>)> &onPick)
{
    QList<CatalogFilterChip *> group;
    auto *row = static_cast<QHBoxLayout *>(m_chipRow->layout());
    for (const QString &label : labels) {
        // An empty `selected` equals no label, so then no chip of the group is filled.
        const bool isSelected = selected == label;
        auto *chip = new CatalogFilterChip(label, isSelected, m_chipRow);
        // The bar is rebuilt by the pick: report it after the click is done.
        connect(
            chip, &QAbstractButton::clicked, this,
            [onPick, label, isSelected] {
                if (onPick) {
                    onPick(isSelected ? std::nullopt : std::optional<QString>(label));
                }
            },
            Qt::QueuedConnection);
        row->addWidget(chip, 0, Qt::AlignVCenter);
        row->addSpacing(kCatalogChipGap);
        group.append(chip);
    }
    return group;
}
