/*
 * Lays out one set of search results from a spec: a strip of tab chips, a count line beside the
 * sort button, then either the no-results text or a column of cards. Cards come in batches: the
 * constructor makes the first kFirstCards, and fillTo adds more as the bottom edge it is given
 * moves down. Chips, the sort menu and cards only report presses through callbacks; nothing here
 * switches the tab or reorders the hits. The batch methods read m_spec, which the constructor
 * fills only when there are hits.
 */
#include "features/confessions/presentation/widgets/confessions_search_view.h"

#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confessions_filter_pills.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kSearchChipHeight = 34;

QFont searchChipFont(bool selected)
{
    return fontPx(13, selected ? QFont::Bold : QFont::DemiBold);
}

QFont searchCountFont()
{
    QFont font = fontPx(11, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

// Shared by sizeHint and paintEvent, so the measured width fits the text drawn.
QFont searchSortFont()
{
    return fontPx(12, QFont::DemiBold);
}

QString searchSortText(ConfessionSearchSort sort)
{
    return QStringLiteral("Sort: ") + confessionSearchSortLabel(sort);
}

} // namespace

// ---- Tab chip --------------------------------------------------------------------------

_TabChip::_TabChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_selected(selected)
{
    setObjectName(QStringLiteral("ConfessionsSearchTabChip"));
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this, onTap] {
        // A chip only reports; the view that holds it shows the new tab.
        setChecked(m_selected);
        if (onTap) {
            onTap();
        }
    });
}

QSize _TabChip::sizeHint() const
{
    // Measures in bold even when unselected, so a chip has the same width in both states and its
    // neighbours do not shift. An advance of 41.2 gives 42 + 32 = 74, leaving 16 at each side of
    // the centred text.
    const QFontMetricsF metrics(searchChipFont(true));
    return {int(std::ceil(metrics.horizontalAdvance(text()))) + 32, kSearchChipHeight};
}

void _TabChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the inset height makes the ends semicircles: 34 high gives 33, so 16.5.
    const double radius = shape.height() / 2;
    if (m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary()));
    } else {
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(underMouse() ? toQColor(AppColors::surface()) : QColor(Qt::transparent));
    }
    painter.drawRoundedRect(shape, radius, radius);
    painter.setFont(searchChipFont(m_selected));
    painter.setPen(toQColor(m_selected ? AppColors::background() : AppColors::text()));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
}

// ---- Sort button -----------------------------------------------------------------------

ConfessionsSortButton::ConfessionsSortButton(ConfessionSearchSort sort, std::function<void(ConfessionSearchSort)> onChange, QWidget *parent)
    : QAbstractButton(parent)
    , m_sort(sort)
    , m_onChange(std::move(onChange))
{
    setObjectName(QStringLiteral("ConfessionsSortButton"));
    setText(searchSortText(sort));
    setAccessibleName(text());
    setToolTip(QStringLiteral("Sort results"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Opens 4 below the button. popup() returns at once, so the choice arrives later through
        // the item's own callback.
        if (QMenu *menu = buildMenu()) {
            menu->popup(mapToGlobal(QPoint(0, height() + 4)));
        }
    });
}

QMenu *ConfessionsSortButton::buildMenu()
{
    // The menu's callbacks can outlive a page rebuild, so they hold a guarded pointer and do
    // nothing once the button is gone.
    const QPointer<ConfessionsSortButton> self(this);
    QList<ConfessionChoiceMenuItem> items;
    for (const ConfessionSearchSort sort : confessionSearchSorts()) {
        // The item for the current sort is marked, yet choosing it reports like the others. The
        // callback leaves m_sort and the button's text as they are.
        items.append({confessionSearchSortLabel(sort), sort == m_sort, [self, sort] {
                          if (self && self->m_onChange) {
                              self->m_onChange(sort);
                          }
                      }});
    }
    return confessionChoiceMenu(this, items, QStringLiteral("ConfessionsSortMenu"));
}

QSize ConfessionsSortButton::sizeHint() const
{
    const QFontMetricsF metrics(searchSortFont());
    // Left padding, arrow area and right padding around the text: an advance of 80 gives 114.
    // paintEvent uses the same 8 and 18, so change them together.
    return {int(std::ceil(metrics.horizontalAdvance(text()))) + 8 + 18 + 8, 32};
}

void ConfessionsSortButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintConfessionTextButtonWash(painter, *this);
    const QColor ink = toQColor(AppColors::textSecondary());
    painter.setFont(searchSortFont());
    painter.setPen(ink);
    // The text may use the width up to 18 before the right edge. In a button 114 wide that is 88
    // for a text of 80, and the arrow spans 96 to 104.
    painter.drawText(QRectF(8, 0, width() - 8 - 18, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    // The expand-more arrow.
    const QPointF centre(width() - 8 - 6, height() / 2.0 + 1);
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QList<QPointF>{centre + QPointF(-4, -2.5), centre + QPointF(0, 1.5), centre + QPointF(4, -2.5)});
}

// ---- View ------------------------------------------------------------------------------

ConfessionsSearchView::ConfessionsSearchView(ConfessionsSearchViewSpec spec, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsSearchView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *tabs = plainScrollArea(this);
    tabs->setObjectName(QStringLiteral("ConfessionsSearchTabs"));
    tabs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabs->setFixedHeight(kSearchChipHeight);
    auto *strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto *chipRow = new QHBoxLayout(strip);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    // Each chip keeps its own copy of the callback, so none of them depends on the spec, which is
    // moved from further down.
    const auto onChangeTab = spec.onChangeTab;
    for (const ConfessionSearchTab tab : confessionSearchTabs()) {
        auto *chip = new _TabChip(
            confessionSearchTabLabel(tab), tab == spec.tab,
            [onChangeTab, tab] {
                if (onChangeTab) {
                    onChangeTab(tab);
                }
            },
            strip);
        m_chips.append(chip);
        chipRow->addWidget(chip);
    }
    // Takes the spare width, so the chips stay together at the left.
    chipRow->addStretch(1);
    // The scroll area takes ownership of the strip, which is why the strip was made without a
    // parent. Its layout is filled before it is handed over.
    tabs->setWidget(strip);
    column->addWidget(tabs);
    column->addSpacing(14);

    auto *countRow = new QHBoxLayout;
    countRow->setContentsMargins(0, 0, 0, 0);
    const bool documentsTab = spec.tab == ConfessionSearchTab::documents;
    m_count = plainTextLabel(confessionSearchCountLine(spec.tab, spec.sectionHits, int(spec.documentHits.size())), searchCountFont(),
        AppColors::textMuted(), this);
    m_count->setObjectName(QStringLiteral("ConfessionsSearchCount"));
    countRow->addWidget(m_count, 1, Qt::AlignVCenter);
    m_sort = new ConfessionsSortButton(spec.sort, spec.onChangeSort, this);
    countRow->addWidget(m_sort, 0, Qt::AlignVCenter);
    column->addLayout(countRow);
    column->addSpacing(14);

    // Looks at the list of the shown tab only; hits in the other list do not prevent the
    // no-results text.
    const bool none = documentsTab ? spec.documentHits.isEmpty() : spec.sectionHits.isEmpty();
    if (none) {
        column->addSpacing(20);
        m_empty = plainTextLabel(kNoResults, fontPx(14), AppColors::textMuted(), this, true);
        column->addWidget(m_empty);
        column->addSpacing(20);
        // Leaves m_spec without hits and m_cardColumn without a layout. hitCount() is then 0, so
        // fillTo returns before it could add a card. The chips and the sort button are already in
        // place, so another tab can still be chosen.
        return;
    }
    m_cardColumn = new QVBoxLayout;
    m_cardColumn->setContentsMargins(0, 0, 0, 0);
    m_cardColumn->setSpacing(0);
    column->addLayout(m_cardColumn);
    // Everything above reads spec, so the move has to come after it, and before addCards, which
    // reads m_spec.
    m_spec = std::move(spec);
    addCards(kFirstCards);
}

int ConfessionsSearchView::hitCount() const
{
    return int(m_spec.tab == ConfessionSearchTab::documents ? m_spec.documentHits.size() : m_spec.sectionHits.size());
}

// Makes enough cards to reach bottom, given in this view's coordinates, and returns true only if
// it added at least one. Existing cards stay, so a smaller bottom changes nothing.
bool ConfessionsSearchView::fillTo(int bottom)
{
    if (m_cards.size() >= hitCount()) {
        return false;
    }
    // Cards are about this high; two more than the page shows are made, so that the next
    // scroll step finds them there.
    constexpr int kCardEstimate = 140;
    constexpr int kAhead = 2;
    const int top = m_cards.isEmpty() ? 0 : m_cards.first()->y();
    // With the first card at 100 and bottom at 800, 700 / 140 = 5, plus 1 for the part division
    // drops and 2 ahead, makes 8. If 5 cards exist, 3 are added. Real heights may differ from the
    // estimate, so the result is approximate.
    const int wanted = (bottom - top) / kCardEstimate + 1 + kAhead;
    if (wanted <= m_cards.size()) {
        return false;
    }
    addCards(wanted - int(m_cards.size()));
    return true;
}

// Appends the next cards in hit order, continuing from the number already made, so m_cards and the
// hits share their indexes.
void ConfessionsSearchView::addCards(int count)
{
    const int first = int(m_cards.size());
    // Stops at the last hit: with 20 hits, 16 cards and a count of 8, only four are made.
    const int last = std::min(hitCount(), first + count);
    for (int i = first; i < last; ++i) {
        ConfessionEmblemCard::Fields fields;
        // The gap between cards is the card's own bottom margin, as the column's spacing is 0. The
        // last card has it too.
        fields.margin = QMargins(0, 0, 0, 12);
        if (m_spec.tab == ConfessionSearchTab::documents) {
            const ConfessionDocument &document = m_spec.documentHits.at(i);
            fields.document = document;
            // Captures copies of the callback and the document, so a tap does not reach back into
            // m_spec.
            fields.onTap = [onOpen = m_spec.onOpenDocument, document] {
                if (onOpen) {
                    onOpen(document);
                }
            };
        } else {
            // A section hit shows its document with the section's label and text, and passes the
            // query along; a document hit leaves those three fields at their defaults.
            const ConfessionSectionHit &hit = m_spec.sectionHits.at(i);
            fields.document = hit.document;
            fields.eyebrow = hit.section.label;
            fields.description = hit.section.text;
            fields.query = m_spec.query;
            fields.onTap = [onOpen = m_spec.onOpenSection, hit] {
                if (onOpen) {
                    onOpen(hit.document, hit.section);
                }
            };
        }
        auto *card = new ConfessionEmblemCard(std::move(fields), this);
        m_cards.append(card);
        m_cardColumn->addWidget(card);
    }
}

QString ConfessionsSearchView::countLine() const
{
    // Read back from the label, so it is the text on screen and stays as the constructor worked it
    // out, however many cards have been made.
    return m_count->text();
}
