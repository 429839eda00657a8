/*
 * Builds the studies page's topic and reference-type filter sheets and the coroutines that show
 * them. The page's filter is where the selection lives: a tap reads it, computes the toggled value
 * and writes it back. The topic sheet then rebuilds its grid, because a card's selected look is
 * fixed at construction, and it rebuilds on store changes too. The type sheet closes after a tap
 * instead, so it is built once. Both hold the page in a QPointer and test it before use, as it can
 * go away first.
 */
#include "features/study/presentation/screens/studies_filter_sheets.h"

#include "features/study/application/add_reference_rules.h"
#include "features/study/application/study_card_text.h"
#include "features/study/presentation/screens/read_screen.h"
#include "features/study/presentation/screens/reference_type_row.h"
#include "features/study/presentation/widgets/studies_filter_views.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/lazy_row_list.h"
// The route header reads its navigator's type in an inline member: include it first.
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr double kStudiesSheetHeight = 0.75;
// Width over height: a card 200 wide is 142 high (200 / 1.4 = 142.8, cut to an int).
constexpr double kTopicCardAspect = 1.4;
constexpr int kTopicCardGap = 10;

Color studiesTopicColor(const Topic &topic)
{
    return studyHex(topic.color, AppColors::primary());
}

// One topic of the sheet: its name (with a check when selected), its description and the
// pill of its study count; bordered in the topic's colour when selected.
class TopicFilterCard : public PressableBase
{
public:
    TopicFilterCard(const TopicSheetEntry &entry, bool selected, std::function<void()> onTap, QWidget *parent = nullptr)
        : PressableBase(parent)
        , m_color(studiesTopicColor(entry.topic))
        , m_selected(selected)
        , m_count(topicStudyCountLabel(entry.count))
    {
        setObjectName(QStringLiteral("TopicFilterCard"));
        markAsSemanticButton(this, entry.topic.name);
        setOnTap(std::move(onTap));
        // The width hint is ignored so that a long name cannot widen one card of a pair: the row's
        // equal stretch sets the width, and the height follows from it through heightForWidth.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 12, 14, 12);
        column->setSpacing(6);
        auto *top = new QHBoxLayout;
        top->setSpacing(6);
        auto *name = new ElidedTextLabel(entry.topic.name, fontPx(15, QFont::Bold), toQColor(AppColors::text()), 2, 1.2, this);
        // Mouse events pass through the label, so a press on the text lands on the card.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        top->addWidget(name, 1, Qt::AlignTop);
        if (selected) {
            // An empty widget that just reserves 18 px beside the name, so the name elides before
            // the check; paintEvent draws the icon over its geometry.
            m_check = new QWidget(this);
            m_check->setFixedSize(18, 18);
            m_check->setAttribute(Qt::WA_TransparentForMouseEvents);
            top->addWidget(m_check, 0, Qt::AlignTop);
        }
        column->addLayout(top);
        const QString description = entry.topic.description.value_or(QString());
        if (!description.isEmpty()) {
            auto *text = new ElidedTextLabel(description, fontPx(12), toQColor(AppColors::textSecondary()), 2, 1.25, this);
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            column->addWidget(text);
        }
        column->addStretch(1);
        // Keeps the labels off the painted pill, which the layout knows nothing of: 24 px plus the
        // 12 px margin end the content 36 px above the bottom edge, and the pill's top lies at 34.
        column->addSpacing(24);
    }

    bool isSelected() const { return m_selected; }
    QString countText() const { return m_count; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return int(width / kTopicCardAspect); }
    QSize sizeHint() const override { return QSize(200, int(200 / kTopicCardAspect)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double pen = m_selected ? 2.0 : 1.0;
        painter.setPen(QPen(toQColor(m_selected ? m_color : AppColors::border()), pen));
        painter.setBrush(toQColor(AppColors::background()));
        painter.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), 14, 14);
        if (m_check) {
            MaterialIcons::paint(painter, QRectF(m_check->geometry()), QStringLiteral("check_circle"), toQColor(m_color), 18);
        }
        const QFont font = fontPx(11, QFont::DemiBold);
        const double w = QFontMetricsF(font).horizontalAdvance(m_count) + 16;
        // Measured from the bottom edge, so on a card 142 high the pill spans 108 to 130. The 16
        // px added to the text width leave 8 px on each side.
        const QRectF pill(14, height() - 12 - 22, w, 22);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(m_color.withOpacity(0.18)));
        painter.drawRoundedRect(pill, 11, 11);
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(pill, Qt::AlignCenter, m_count);
    }

private:
    Color m_color;
    bool m_selected;
    QString m_count;
    QWidget *m_check = nullptr;
};

// A type of the reference-type sheet: its dot and label; selected, a primary border twice
// as thick and a check circle.
class RefTypeFilterRow : public ReferenceTypeRow
{
public:
    RefTypeFilterRow(ReferenceType type, bool selected, std::function<void()> onTap, QWidget *parent)
        : ReferenceTypeRow(type, QStringLiteral("RefTypeFilterRow"), 46, std::move(onTap), parent)
        , m_selected(selected)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double pen = m_selected ? 2.0 : 1.0;
        painter.setPen(QPen(toQColor(m_selected ? AppColors::primary() : AppColors::border()), pen));
        painter.setBrush(toQColor(AppColors::background()));
        painter.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), 12, 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(referenceTypeDisplayColor(type())));
        painter.drawEllipse(QPointF(21, height() / 2.0), 5, 5);
        painter.setFont(fontPx(14, QFont::DemiBold));
        painter.setPen(toQColor(AppColors::text()));
        // The dot ends at x = 26 and the check's box begins at width - 36, so a text box from 38
        // to width - 38 clears both. It is the same without a check, which keeps the labels
        // aligned.
        painter.drawText(QRectF(38, 0, width() - 76, height()), Qt::AlignVCenter | Qt::AlignLeft, referenceTypeLabel(type()));
        if (m_selected) {
            MaterialIcons::paint(painter, QRectF(width() - 36, (height() - 20) / 2.0, 20, 20), QStringLiteral("check_circle"),
                toQColor(AppColors::primary()), 20);
        }
    }

private:
    bool m_selected;
};

// The pill's small close icon.
class RefTypePillClose : public PressableBase
{
public:
    RefTypePillClose(std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
    {
        setObjectName(QStringLiteral("SelectedRefTypeClear"));
        setFixedSize(24, 24);
        markAsSemanticButton(this, QStringLiteral("Clear"));
        setOnTap(std::move(onTap));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaterialIcons::paint(painter, QRectF(4, 4, 16, 16), QStringLiteral("close"), toQColor(AppColors::textSecondary()), 16);
    }
};

// The selected type: a dot, the label and a close icon that clears the filter.
class SelectedRefTypePill : public QWidget
{
public:
    SelectedRefTypePill(ReferenceType type, std::function<void()> onClear, QWidget *parent)
        : QWidget(parent)
        , m_type(type)
    {
        setObjectName(QStringLiteral("SelectedRefTypePill"));
        setFixedHeight(32);
        auto *row = new QHBoxLayout(this);
        // The wide left margin leaves room for the dot, which paintEvent draws from x = 10 to 20
        // and the layout does not know about.
        row->setContentsMargins(28, 0, 4, 0);
        row->setSpacing(4);
        row->addWidget(pickerLabel(referenceTypeLabel(type), 13, QFont::DemiBold, AppColors::text(), this));
        row->addWidget(new RefTypePillClose(std::move(onClear), this));
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color color = referenceTypeDisplayColor(m_type);
        painter.setPen(QPen(toQColor(color), 1));
        painter.setBrush(toQColor(color.withOpacity(0.12)));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(color));
        painter.drawEllipse(QPointF(15, height() / 2.0), 5, 5);
    }

private:
    ReferenceType m_type;
};

SheetShape studiesSheetShape()
{
    SheetShape shape;
    shape.heightFraction = kStudiesSheetHeight;
    return shape;
}

} // namespace

TopicFilterSheet::TopicFilterSheet(ReadScreen *page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
    setObjectName(QStringLiteral("TopicFilterSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 0);
    column->setSpacing(12);
    column->addWidget(pickerLabel(QStringLiteral("Filter by topic"), 18, QFont::Bold, AppColors::text(), this));
    m_search = new StudiesSearchBox(
        QStringLiteral("Search topics..."), [this](const QString &text) { setQuery(text); }, this);
    column->addWidget(m_search);
    auto *sorts = new QHBoxLayout;
    sorts->setSpacing(8);
    // The order here must match the array in rebuild, which pairs buttons with sorts by index.
    const std::pair<const char *, TopicSheetSort> orders[]
        = {{"All", TopicSheetSort::all}, {"Most Used", TopicSheetSort::most}, {"A-Z", TopicSheetSort::az}};
    for (const auto &[label, sort] : orders) {
        const TopicSheetSort chosen = sort;
        auto *button = new StudiesSortButton(
            QString::fromUtf8(label), [this, chosen] { setSort(chosen); }, this);
        m_sorts.append(button);
        sorts->addWidget(button);
    }
    sorts->addStretch(1);
    column->addLayout(sorts);
    m_count = pickerLabel(QString(), 13, QFont::Normal, AppColors::textMuted(), this);
    m_count->setObjectName(QStringLiteral("TopicFilterCount"));
    column->addWidget(m_count);
    m_grid = new LazyRowList(this);
    m_grid->setObjectName(QStringLiteral("TopicFilterGrid"));
    column->addWidget(m_grid, 1);
    if (m_page) {
        connect(&m_page->store(), &BibleStudyStore::changed, this, &TopicFilterSheet::rebuild);
    }
    // Last, because rebuild writes to the count label, the sort buttons and the grid, all of which
    // must exist by then.
    rebuild();
}

void TopicFilterSheet::setQuery(const QString &query)
{
    m_query = query;
    rebuild();
}

void TopicFilterSheet::setSort(TopicSheetSort sort)
{
    m_sort = sort;
    rebuild();
}

// Toggles against the page's current filter, not a copy kept here, so successive taps add up: with
// A selected, tapping B gives A and B, and tapping A again leaves B.
void TopicFilterSheet::tapTopic(const QString &topicId)
{
    if (!m_page) {
        return;
    }
    m_page->setTopicIds(toggledTopicIds(m_page->filter().topicIds, topicId));
    rebuild();
}

QString TopicFilterSheet::countLine() const
{
    return m_count->text();
}

// Refreshes everything the query, the sort, the store or the selection can change. Once the page
// is gone it returns early and leaves the last contents in place, as there is no store to read.
void TopicFilterSheet::rebuild()
{
    if (!m_page) {
        return;
    }
    m_entries = topicSheetEntries(m_page->store(), m_query, m_sort);
    m_count->setText(topicSheetCountLine(int(m_entries.size())));
    const TopicSheetSort orders[] = {TopicSheetSort::all, TopicSheetSort::most, TopicSheetSort::az};
    for (int i = 0; i < m_sorts.size(); ++i) {
        m_sorts[i]->setCurrent(orders[i] == m_sort);
    }
    // Read before the rows are replaced and restored after, so that a tap far down the grid does
    // not lose its place; a value beyond a now shorter grid is clamped by the scroll bar.
    const int keptScroll = m_grid->verticalScrollBar()->value();
    m_grid->setContentMargins(QMargins(0, 0, 0, 16));
    // Two cards to a row, rounded up: 5 entries give (5 + 1) / 2 = 3 rows, and none gives 0.
    // makeRow reads m_entries, so the entries must be set before this call.
    m_grid->setRows(
        int((m_entries.size() + 1) / 2), [this](int row) { return makeRow(row); }, 150, kTopicCardGap);
    m_grid->verticalScrollBar()->setValue(keptScroll);
}

// Builds one row from entries index * 2 and index * 2 + 1. With 5 entries, row 2 asks for 4 and 5;
// 5 is past the end, so its second cell is a blank.
QWidget *TopicFilterSheet::makeRow(int index)
{
    auto *row = new QWidget;
    auto *cells = new QHBoxLayout(row);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(kTopicCardGap);
    const QSet<QString> selected = m_page ? m_page->filter().topicIds : QSet<QString>();
    for (int c = 0; c < 2; ++c) {
        const int at = index * 2 + c;
        if (at >= m_entries.size()) {
            // The blank takes the same stretch and ignored width as a card, so a lone last card
            // stays half a row wide instead of filling it.
            auto *empty = new QWidget(row);
            empty->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            cells->addWidget(empty, 1);
            continue;
        }
        // Copied into the callback because a rebuild replaces m_entries, after which a reference
        // or an index could name another topic.
        const QString id = m_entries[at].topic.id;
        cells->addWidget(new TopicFilterCard(
                             m_entries[at], selected.contains(id), [this, id] { tapTopic(id); }, row),
            1);
    }
    return row;
}

// Reads the filter once to build the pill and the checks. That is enough because both tapType and
// clearSelection close the sheet, so a tap never has to be reflected here.
RefTypeFilterSheet::RefTypeFilterSheet(ReadScreen *page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
    setObjectName(QStringLiteral("RefTypeFilterSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 12);
    column->setSpacing(12);
    column->addWidget(pickerLabel(QStringLiteral("Reference type"), 18, QFont::Bold, AppColors::text(), this));
    const QList<ReferenceType> selected = page ? page->filter().refTypes : QList<ReferenceType>();
    if (!selected.isEmpty()) {
        m_pill = new SelectedRefTypePill(
            selected.first(), [this] { clearSelection(); }, this);
        column->addWidget(m_pill, 0, Qt::AlignLeft);
    }
    QScrollArea *scroll = plainScrollArea(this);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    for (ReferenceType type : referenceTypesInOrder()) {
        rows->addWidget(new RefTypeFilterRow(
            type, selected.contains(type), [this, type] { tapType(type); }, list));
    }
    rows->addStretch(1);
    setPlainScrollContent(scroll, list);
    column->addWidget(scroll, 1);
}

// Writes the filter before closing, and closes even when the page is gone, so a tap dismisses the
// sheet either way.
void RefTypeFilterSheet::tapType(ReferenceType type)
{
    if (m_page) {
        m_page->setRefTypes(toggledRefTypes(m_page->filter().refTypes, type));
    }
    closePopup(this);
}

void RefTypeFilterSheet::clearSelection()
{
    if (m_page) {
        m_page->setRefTypes({});
    }
    closePopup(this);
}

// The page may be gone by the time this coroutine runs, so a null page ends it at once. The
// awaited bool is discarded, since each tap has already written its choice to the page and there
// is no result to hand back.
Task<> openTopicFilterSheet(QPointer<ReadScreen> page)
{
    if (!page) {
        co_return;
    }
    auto showing = SheetHost::show<bool>(page, new TopicFilterSheet(page), SheetHost::defaultOptions(), studiesSheetShape());
    co_await showing;
}

Task<> openRefTypeFilterSheet(QPointer<ReadScreen> page)
{
    if (!page) {
        co_return;
    }
    auto showing = SheetHost::show<bool>(page, new RefTypeFilterSheet(page), SheetHost::defaultOptions(), studiesSheetShape());
    co_await showing;
}
