/*
 * Turns dated letters into a flat list of century headers, letter rows and gaps, shown through a
 * list that takes its rows from a builder. setInput groups the letters by century and
 * toggleCentury flips one century in m_expanded; both end in rebuild, which flattens the centuries
 * into m_items, applies the paging limit and lets itemWidget make the rows. Scrolling feeds
 * m_paging, whose callback rebuilds while keeping the rows already made. A header's tap comes back
 * through its callback to toggleCentury. Items hold indices into m_centuries, so m_items must be
 * flattened anew whenever m_centuries changes.
 */
#include "features/letters/presentation/screens/room/letters_timeline_view.h"

#include "features/letters/application/letters_room_controller.h"
#include "features/letters/presentation/widgets/letter_timeline_row.h"
#include "features/letters/presentation/widgets/letters_view_kit.h"
#include "shared/state/app_colors.h"
#include "shared/state/shell_layout.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/press_bounce.h"
#include "theme/color_conversion.h"
#include "utils/scheduler.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The 1 px rule after a header's texts, in the border colour.
class LettersCenturyRule : public QWidget
{
public:
    explicit LettersCenturyRule(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    // The colour is read at each paint, so a repaint is enough to pick up a changed border colour.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(AppColors::border()));
    }
};

} // namespace

// The paging callback hands rebuild the old m_builtCount by value, before rebuild overwrites it
// with the new count.
LettersTimelineView::LettersTimelineView(Input input, Scheduler *scheduler, QWidget *parent)
    : QWidget(parent)
    , m_paging(scheduler ? *scheduler : Scheduler::system(), LettersRoomController::kPaging, [this] { rebuild(m_builtCount); })
    , m_list(new LazyRowList(this))
{
    setObjectName(QStringLiteral("LettersTimelineView"));
    m_list->setObjectName(QStringLiteral("LettersTimelineList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_empty = new QWidget(this);
    auto *emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setContentsMargins(20, 20, 20, 20);
    emptyLayout->addWidget(new DrawerUtilityEmptyState(kEmpty, m_empty), 0, Qt::AlignTop);
    emptyLayout->addStretch(1);
    layout->addWidget(m_empty);
    m_list->setContentMargins(shellContentPadding(window()->width(), 0, 20, 8, 20, 12).toMargins());
    QScrollBar *bar = m_list->verticalScrollBar();
    QPointer<LettersTimelineView> self(this);
    connect(bar, &QScrollBar::valueChanged, this, [self, bar](int value) {
        if (self) {
            self->m_paging.onScroll(ScrollPaging::ScrollPosition{double(value), double(bar->maximum())});
        }
    });
    // Must come last: the rebuild it starts shows or hides both m_list and m_empty.
    setInput(std::move(input));
}

LettersTimelineView::~LettersTimelineView() = default;

// m_built lets an empty first input through: it equals the default m_input, and returning early
// would leave the list and the empty line both unswitched. Neither m_expanded nor the paging limit
// is touched here.
void LettersTimelineView::setInput(Input input)
{
    // A rebuild of the room with the same letters keeps the rows made.
    if (m_built && input.expandAll == m_input.expandAll && input.letters == m_input.letters) {
        return;
    }
    m_built = true;
    m_input = std::move(input);
    m_centuries = lettersByCentury(m_input.letters);
    rebuild(0);
}

void LettersTimelineView::toggleCentury(int century)
{
    // remove() returns false when the century was not in the set, which means it was closed and
    // has to be added.
    if (!m_expanded.remove(century)) {
        m_expanded.insert(century);
    }
    m_paging.reset();
    rebuild(0);
}

int LettersTimelineView::shownItems() const
{
    return m_paging.shownRows(int(m_items.size()));
}

bool LettersTimelineView::hasLoadingRow() const
{
    return shownItems() < m_items.size();
}

bool LettersTimelineView::showsEmptyLine() const
{
    return m_input.letters.isEmpty();
}

// `keep` is how many leading rows may stay as they are: 0 after new letters or a toggle, the
// previous item count when paging. With 60 items and a limit going from 25 to 50, the first build
// has 26 rows, the loading row at index 25. The next keeps rows 0 to 24 and makes the rest, so
// index 25 becomes a real item, and the count is 51.
void LettersTimelineView::rebuild(int keep)
{
    m_items = lettersTimelineItems(m_centuries, m_expanded, m_input.expandAll);
    const bool empty = showsEmptyLine();
    m_empty->setVisible(empty);
    m_list->setVisible(!empty);
    const int shown = shownItems();
    const int count = shown + (hasLoadingRow() ? 1 : 0);
    m_builtCount = shown;
    // `shown` is captured by value so that the builder places the loading row where this build
    // counted it. Capping `keep` at `shown` leaves the loading row out of the kept ones.
    m_list->setRowsKeeping(
        std::min(keep, shown), count, [this, shown](int index) { return index == shown ? lettersLoadingRow() : itemWidget(index); }, 40, 0);
}

QWidget *LettersTimelineView::itemWidget(int index)
{
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    const LettersTimelineItem &item = m_items[index];
    const LettersCentury &century = m_centuries[item.centuryIndex];
    switch (item.kind) {
    case LettersTimelineItem::Kind::header: {
        QPointer<LettersTimelineView> self(this);
        // The number is copied for the callback, since the reference into m_centuries ends with
        // the next setInput.
        const int number = century.century;
        return new LettersCenturyHeader(number, int(century.letters.size()), item.expanded, [self, number] {
            if (self) {
                self->toggleCentury(number);
            }
        });
    }
    case LettersTimelineItem::Kind::row: {
        const Letter &letter = century.letters[item.letterIndex];
        // constFind tells a letter without an entry, passed on as nullopt, from one that has a
        // portrait.
        const auto portrait = m_input.portraitsByLetter.constFind(letter.id);
        return new LetterTimelineRow(letter, m_input.topicsByLetter.value(letter.id), LetterTimelineRow::kMaxChips,
            portrait == m_input.portraitsByLetter.constEnd() ? std::nullopt : std::optional<QString>(*portrait));
    }
    case LettersTimelineItem::Kind::gap: {
        auto *gap = new QWidget;
        gap->setFixedHeight(6);
        return gap;
    }
    }
    return nullptr;
}

// The chevron and m_expanded are fixed for the header's lifetime; the other state appears when the
// timeline's rebuild makes a new header.
LettersCenturyHeader::LettersCenturyHeader(int century, int letters, bool expanded, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_expanded(expanded)
    , m_title(lettersCenturyTitle(century))
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("LettersCenturyHeader"));
    auto *face = new QWidget;
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(4, 8, 4, 8);
    row->setSpacing(6);
    row->addWidget(
        new MaterialGlyph(expanded ? QStringLiteral("expand_more") : QStringLiteral("chevron_right"), AppColors::textMuted(), 18, face));
    row->addWidget(lettersTextLine(m_title, lettersFont(12, QFont::ExtraBold, 0.6), AppColors::text(), face));
    row->addSpacing(2);
    row->addWidget(lettersTextLine(lettersCenturyCount(letters), lettersFont(11, QFont::DemiBold), AppColors::textMuted(), face));
    row->addSpacing(4);
    // Stretch 1 gives the rule the width the texts leave over.
    row->addWidget(new LettersCenturyRule(face), 1, Qt::AlignVCenter);
    PressableRow::Options options;
    options.insets = QMargins(0, 0, 0, 0);
    options.borderRadius = 6;
    options.chevron = false;
    options.semanticLabel = m_title;
    QPointer<LettersCenturyHeader> self(this);
    auto *press = new PressableRow(
        face,
        [self] {
            if (self) {
                self->tap();
            }
        },
        options, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(press);
}

void LettersCenturyHeader::tap()
{
    if (m_onTap) {
        m_onTap();
    }
}
