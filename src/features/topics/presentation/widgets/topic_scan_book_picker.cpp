/*
 * Shows a sheet for choosing Bible books and hands back the chosen ids. The picker's m_selected
 * list is the only record of the choice: chips and division headers just report taps, which go to
 * toggleBook or setAll, and both end in refresh(), which pushes the new state back into every
 * control. Done closes the popup with the list, and showTopicScanBookPicker passes it on to its
 * caller. That function waits for the canon before building the picker, because the book names are
 * read once, in the constructor.
 */
#include "features/topics/presentation/widgets/topic_scan_book_picker.h"

#include "features/topics/domain/topic_scan_scope.h"
#include "features/topics/presentation/widgets/topics_hover_button.h"
#include "services/bible_canon.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Shares of the available height that the sheet opens at and may be resized between.
constexpr double kPickerStartHeight = 0.85;
constexpr double kPickerMinHeight = 0.5;
constexpr double kPickerMaxHeight = 0.95;

// A text button in the primary colour, 14 px semibold.
class PickerTextButton : public TopicsHoverButton
{
public:
    // `onTap` is called without a check, so it must not be empty.
    PickerTextButton(const QString &text, std::function<void()> onTap, QWidget *parent = nullptr)
        : TopicsHoverButton(parent)
    {
        setText(text);
        setFont(fontPx(14, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        markAsSemanticButton(this, text);
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        // Leaves 8 on each side of the text. The width follows the current text, so it changes
        // when a header's button switches its word.
        return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 16, 32);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || isDown()) {
            QColor ink = toQColor(AppColors::primary());
            // A button held down is usually under the mouse as well; the pressed strength then
            // wins.
            ink.setAlphaF(isDown() ? 0.16 : 0.08);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        painter.setFont(font());
        painter.setPen(toQColor(AppColors::primary()));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
    }
};

// An empty `ids` counts as not held, although all_of alone would say true, so a group without
// books never shows as selected.
bool pickerHoldsAll(const QSet<QString> &selected, const QStringList &ids)
{
    return !ids.isEmpty() && std::all_of(ids.begin(), ids.end(), [&](const QString &id) { return selected.contains(id); });
}

} // namespace

TopicScanBookChip::TopicScanBookChip(const QString &label, std::function<void()> onToggle, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(label);
    setFont(fontPx(13));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCheckable(true);
    markAsSemanticButton(this, label);
    // The picker decides the selection: a click reports, it never flips the chip itself.
    connect(this, &QAbstractButton::clicked, this, [this, onToggle = std::move(onToggle)] {
        // Qt has already flipped the checkable button when clicked arrives. It is put back first,
        // because setSelected returns early when the selection stays the same and would leave the
        // flip standing. For an unselected chip the check goes on, off here, and on again once
        // refresh() selects it.
        setChecked(m_selected);
        onToggle();
    });
}

void TopicScanBookChip::setSelected(bool selected)
{
    if (m_selected == selected) {
        return;
    }
    // Both flags move together: painting reads m_selected, while the checked state is what
    // QAbstractButton itself reports.
    m_selected = selected;
    setChecked(selected);
    update();
}

QSize TopicScanBookChip::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + 24)), 32);
}

void TopicScanBookChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(m_selected ? AppColors::primary() : AppColors::border()), 1));
    painter.setBrush(toQColor(m_selected ? AppColors::primary() : AppColors::surfaceLight()));
    // Radius 16 is half of the 32 high chip, which makes its ends round.
    painter.drawRoundedRect(box, 16, 16);
    painter.setFont(font());
    painter.setPen(toQColor(m_selected ? AppColors::background() : AppColors::text()));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
}

TopicScanDivisionHeader::TopicScanDivisionHeader(BibleCanonDivision division, std::function<void(bool)> onToggle, QWidget *parent)
    : QWidget(parent)
    , m_onToggle(std::move(onToggle))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 4);
    // The label has no parent yet; adding it to this widget's layout gives it one.
    auto *title = new QLabel(label(division));
    title->setTextFormat(Qt::PlainText);
    title->setFont(fontPx(14, QFont::DemiBold));
    setTextColor(title, AppColors::textSecondary());
    row->addWidget(title, 1);
    // Asks for the opposite of the present state: a partly chosen division still reads "All", so a
    // tap adds the missing books, and the next tap clears them.
    m_button = new PickerTextButton(QStringLiteral("All"), [this] { m_onToggle(!m_allSelected); });
    row->addWidget(m_button);
}

void TopicScanDivisionHeader::setAllSelected(bool allSelected)
{
    // Stored first, because buttonText() reads it.
    m_allSelected = allSelected;
    m_button->setText(buttonText());
    m_button->setAccessibleName(buttonText());
    // "None" and "All" differ in width and the button's size is fixed to its hint, so the layout
    // has to ask for the hint again.
    m_button->updateGeometry();
    m_button->update();
}

QString TopicScanDivisionHeader::buttonText() const
{
    return m_allSelected ? QStringLiteral("None") : QStringLiteral("All");
}

TopicScanBookPicker::TopicScanBookPicker(QStringList selected, const BibleCanon *canon, QWidget *parent)
    : QWidget(parent)
    , m_selected(TopicScanScope(std::move(selected), false, {}, false, {}).bibleBookIds())
    , m_byDivision(TopicScanScope(TopicScanScope::allBookIds(), false, {}, false, {}).booksByDivision())
{
    // Only needed while the chips are built; no reference to the canon is kept.
    const BibleCanon &names = canon ? *canon : BibleCanon::instance();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 0);
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    m_header = new QLabel;
    m_header->setTextFormat(Qt::PlainText);
    m_header->setFont(fontPx(18, QFont::DemiBold));
    setTextColor(m_header, AppColors::text());
    top->addWidget(m_header, 1);
    // The guarded pointer becomes null when the picker is destroyed, so Done then does nothing.
    QPointer<TopicScanBookPicker> self(this);
    m_done = new PickerTextButton(QStringLiteral("Done"), [self] {
        if (self) {
            // With no book chosen this is an empty list, which is still a value and not a missing
            // result.
            closePopup(self, QVariant(self->m_selected));
        }
    });
    top->addWidget(m_done);
    column->addLayout(top);
    column->addSpacing(8);

    QScrollArea *scroll = plainScrollArea(this);
    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 24);
    body->setSpacing(0);

    auto *quick = new WrapRow(8, 8);
    const QList<QPair<QString, QStringList>> quickLists{{QStringLiteral("All"), TopicScanScope::allBookIds()},
        {QStringLiteral("Old Testament"), TopicScanScope::testamentBookIds(true)},
        {QStringLiteral("New Testament"), TopicScanScope::testamentBookIds(false)}};
    for (const auto &[text, ids] : quickLists) {
        // The ids are copied into the callback because quickLists ends with the constructor.
        // Whether a tap selects or clears is decided at the tap, from m_selected as it then is.
        auto *chip = new TopicScanBookChip(
            text, [this, ids = ids] { setAll(ids, !pickerHoldsAll(QSet<QString>(m_selected.begin(), m_selected.end()), ids)); });
        m_quick.append(chip);
        // Kept in step with m_quick: refresh() pairs the two lists by index.
        m_quickBooks.append(ids);
        quick->add(chip);
    }
    body->addWidget(quick);
    body->addSpacing(8);

    for (const auto &[division, ids] : std::as_const(m_byDivision)) {
        auto *header = new TopicScanDivisionHeader(division, [this, ids = ids](bool selectAll) { setAll(ids, selectAll); });
        // refresh() looks up each division's header and uses it unchecked, so every entry of
        // m_byDivision needs one here.
        m_headers.insert(int(division), header);
        body->addWidget(header);
        auto *books = new WrapRow(8, 8);
        for (const QString &id : ids) {
            const std::optional<CanonBook> book = names.byId(id);
            // A book the canon doesn't know is shown by its id and can still be chosen.
            auto *chip = new TopicScanBookChip(book ? book->name : id, [this, id] { toggleBook(id); });
            m_bookChips.insert(id, chip);
            books->add(chip);
        }
        body->addWidget(books);
        body->addSpacing(12);
    }
    body->addStretch(1);
    setPlainScrollContent(scroll, content);
    column->addWidget(scroll, 1);
    // Has to come last, as it touches the header label, all the chips and the division headers.
    refresh();
}

QString TopicScanBookPicker::headerText() const
{
    return QStringLiteral("Books to scan · ") + QString::number(m_selected.size());
}

void TopicScanBookPicker::toggleBook(const QString &bookId)
{
    if (m_selected.contains(bookId)) {
        m_selected.removeAll(bookId);
    } else {
        // A newly chosen book goes to the end, so the list follows the order of taps and not that
        // of the canon.
        m_selected.append(bookId);
    }
    refresh();
}

// Adds or removes a whole group and leaves other books alone. With A and B chosen, selecting B and
// C gives A, B, C with no duplicate; clearing B and C instead gives A.
void TopicScanBookPicker::setAll(const QStringList &bookIds, bool select)
{
    for (const QString &id : bookIds) {
        if (select && !m_selected.contains(id)) {
            m_selected.append(id);
        } else if (!select) {
            m_selected.removeAll(id);
        }
    }
    // Once after the loop, so that the controls are updated a single time for the whole group.
    refresh();
}

void TopicScanBookPicker::refresh()
{
    // One set serves all the lookups below instead of a list search for each chip.
    const QSet<QString> chosen(m_selected.begin(), m_selected.end());
    m_header->setText(headerText());
    for (qsizetype i = 0; i < m_quick.size(); ++i) {
        m_quick[i]->setSelected(pickerHoldsAll(chosen, m_quickBooks[i]));
    }
    for (auto it = m_bookChips.cbegin(); it != m_bookChips.cend(); ++it) {
        it.value()->setSelected(chosen.contains(it.key()));
    }
    // Quick chips and headers are derived from the books each time, so tapping single books until
    // a division is full turns its button to "None" as well.
    for (const auto &[division, ids] : std::as_const(m_byDivision)) {
        m_headers.value(int(division))->setAllSelected(pickerHoldsAll(chosen, ids));
    }
}

Task<std::optional<QStringList>> showTopicScanBookPicker(QWidget *context, QStringList bookIds)
{
    // The book names come from the canon list; a failed read leaves the ids as names.
    const QPointer<QWidget> host(context);
    try {
        auto loading = BibleCanon::instance().books();
        // The widget behind `context` may be destroyed during this wait, which is why it is held
        // through a guarded pointer.
        co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("TopicScanBookPicker: canon failed: ") + QString::fromUtf8(error.what()));
    }
    // Without the host there is nothing to show the sheet on, so the caller gets no list, as
    // opposed to an empty one.
    if (!host) {
        co_return std::nullopt;
    }
    SheetShape shape;
    shape.heightFraction = kPickerStartHeight;
    shape.minHeightFraction = kPickerMinHeight;
    shape.maxHeightFraction = kPickerMaxHeight;
    shape.radius = 20;
    shape.fill = AppColors::surface();
    // Created only after the wait, so the constructor finds the names if they could be loaded. The
    // type given to show must match the QStringList that Done puts in the variant.
    auto showing = SheetHost::show<QStringList>(host, new TopicScanBookPicker(std::move(bookIds)), SheetHost::defaultOptions(), shape);
    co_return co_await showing;
}
