/*
 * Shows topics as a searchable grid of cards and, for one chosen topic, the list of its letters.
 * LettersTopicsView groups its letters by topic, filters the groups by the query and remakes the
 * cards on each change; a card's tap reports the topic id to the owner. LettersFocusedTopicList
 * lays out a filter pill, a header card, the letters and a loading row in one lazily filled list.
 * It does not page by itself: it reports scrolling through a callback, and the owner answers with
 * a larger `visible` in setInput. LettersTopicCard serves both this grid and the topics sheet.
 */
#include "features/letters/presentation/screens/room/letters_topics_view.h"

#include "features/letters/domain/letter_topics.h"
#include "features/letters/presentation/widgets/letter_chip_pill.h"
#include "features/letters/presentation/widgets/letter_portrait_flight_views.h"
#include "features/letters/presentation/widgets/letters_view_kit.h"
#include "models/letters/tradition_color.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/shell_layout.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// One letter of a focused topic: the round portrait, or a 3 × 32 bar, in the tradition's
// colour; title, author and year. Without a portrait the reader opens directly.
class LettersTopicLetterRow final : public QWidget
{
public:
    // An empty portrait string is turned into none, so the later choice between the two ways of
    // opening rests on m_portrait alone.
    LettersTopicLetterRow(const Letter &letter, const std::optional<QString> &portrait, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_id(letter.id)
        , m_portrait(portrait && !portrait->isEmpty() ? portrait : std::nullopt)
    {
        setObjectName(QStringLiteral("LettersTopicLetterRow"));
        const Color accent = traditionColor(letter.tradition);
        const LetterRowBox made
            = letterRowBox(m_portrait, accent, letter.author, [accent](QWidget *box) { return new LettersBar(accent, 3, 32, 2, box); });
        QWidget *box = made.box;
        QHBoxLayout *row = made.row;
        m_avatar = made.avatar;
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(new ElidedTextLabel(letter.title, lettersFont(13, QFont::DemiBold), toQColor(AppColors::text()), 3, 1.25, box));
        column->addWidget(
            new ElidedTextLabel(letter.author, lettersFont(11, QFont::Normal), toQColor(AppColors::textSecondary()), 1, 1.2, box));
        row->addLayout(column, 1);
        // A letter without a formatted year gets no label, which leaves the full width to the
        // title and author.
        if (const auto year = letter.formattedYear()) {
            row->addWidget(lettersTextLine(*year, lettersFont(11, QFont::Bold), AppColors::textMuted(), box), 0, Qt::AlignTop);
        }
        QPointer<LettersTopicLetterRow> self(this);
        fillLetterRowCard(this, box, letter.title, [self] {
            if (self) {
                self->open();
            }
        });
    }

    // With a portrait the reader is pushed along with the avatar's flight. Otherwise the route is
    // pushed plainly, an id "abc" giving "/letters/abc", and nothing happens when no router is
    // found.
    void open()
    {
        if (m_portrait) {
            pushLetterWithFlight(this, true, m_id, m_avatar, m_portrait, routerOf(this));
        } else if (AppRouter *router = routerOf(this)) {
            router->push(QStringLiteral("/letters/") + m_id);
        }
    }

private:
    QString m_id;
    std::optional<QString> m_portrait;
    LetterAuthorAvatar *m_avatar = nullptr;
};

} // namespace

// An id that matches no known topic arrives here as nullopt and takes the app's primary colour, so
// callers can pass a lookup result on unchecked.
Color lettersTopicColor(const std::optional<Topic> &topic)
{
    return topic ? letterTopicColor(topic->color) : AppColors::primary();
}

// The topic map is fixed for the view's lifetime; only the letters can be replaced, through
// setLetters.
LettersTopicsView::LettersTopicsView(
    QList<Letter> letters, QHash<QString, QStringList> topicsByLetter, std::function<void(const QString &)> onSelect, QWidget *parent)
    : QWidget(parent)
    , m_letters(std::move(letters))
    , m_topicsByLetter(std::move(topicsByLetter))
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("LettersTopicsView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(plainTextLabel(LettersTopicRules::kViewIntro, lettersFont(11, QFont::Normal), AppColors::textMuted(), this, true));
    auto *search = new LettersSearchBox(LettersTopicRules::kSearchHint, this);
    m_field = search->field();
    m_field->setObjectName(QStringLiteral("LettersTopicsSearch"));
    column->addWidget(search);
    m_count = new QLabel(this);
    m_count->setTextFormat(Qt::PlainText);
    m_count->setFont(lettersFont(11, QFont::DemiBold));
    setTextColor(m_count, AppColors::textMuted());
    column->addWidget(m_count);
    // Holds either the grid or the no-match line. The stretch after it takes up spare height, so
    // short results stay at the top.
    m_results = new QVBoxLayout;
    m_results->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_results);
    column->addStretch(1);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_query = text.trimmed().toLower();
        rebuild();
    });
    // The first fill has to wait until m_count and m_results exist, as rebuild writes to both.
    rebuild();
}

// m_query is left as it is, so a search in progress also applies to the new letters. Equal letters
// return early and keep the cards.
void LettersTopicsView::setLetters(const QList<Letter> &letters)
{
    if (letters == m_letters) {
        return;
    }
    m_letters = letters;
    rebuild();
}

QString LettersTopicsView::countLine() const
{
    return m_count->text();
}

// The pointer doubles as the flag, which works because rebuild sets it to null before deciding
// again.
bool LettersTopicsView::showsNoMatch() const
{
    return m_noMatch != nullptr;
}

// Regroups, filters and replaces the result widget. After it returns exactly one of m_grid and
// m_noMatch is set: the no-match line when m_shown is empty, whatever the reason, and the grid
// otherwise.
void LettersTopicsView::rebuild()
{
    // Counted again at every keystroke, over the room's shown letters only.
    m_shown = LettersTopicRules::searchGroups(LettersTopicRules::groups(m_letters, m_topicsByLetter), m_query);
    m_count->setText(LettersTopicRules::topicsLine(int(m_shown.size())));
    if (m_grid) {
        // deleteLater leaves the pointer dangling once the event loop runs, so it is cleared at
        // once; otherwise the next rebuild would use a deleted grid. The layout drops its item
        // when the widget is destroyed.
        m_grid->deleteLater();
        m_grid = nullptr;
    }
    if (m_noMatch) {
        m_noMatch->deleteLater();
        m_noMatch = nullptr;
    }
    if (m_shown.isEmpty()) {
        m_noMatch = new DrawerUtilityEmptyState(LettersTopicRules::kViewNoMatch, this);
        m_results->addWidget(m_noMatch);
        return;
    }
    m_grid = new LettersCardGrid(LettersCardGrid::Shape{2, 1.55, 0, 0, 10}, this);
    m_grid->setObjectName(QStringLiteral("LettersTopicsGrid"));
    for (const LettersTopicRules::Group &group : m_shown) {
        // A group whose id has no known topic still gets a card, named by groupName and in the
        // fallback colour.
        const std::optional<Topic> topic = LettersTopicRules::topicById(group.topicId);
        QPointer<LettersTopicsView> self(this);
        const QString id = group.topicId;
        m_grid->addCard(
            new LettersTopicCard(LettersTopicRules::groupName(group.topicId), lettersTopicColor(topic), group.letters, [self, id] {
                if (self && self->m_onSelect) {
                    self->m_onSelect(id);
                }
            }));
    }
    m_results->addWidget(m_grid);
}

// The topic's colour appears only in the pill, as its text and, at 18 % opacity, its fill. `look`
// changes the object name, the background, the vertical padding and the title's line height; the
// contents and the tap are the same for both.
LettersTopicCard::LettersTopicCard(const QString &name, Color color, int letters, std::function<void()> onTap, Look look, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
    , m_color(color)
    , m_onTap(std::move(onTap))
{
    const bool sheet = look == Look::sheet;
    setObjectName(sheet ? QStringLiteral("LetterTopicSheetCard") : QStringLiteral("LettersTopicCard"));
    auto *box = new DecoratedBox(sheet ? gradientCardDecoration(12) : stainedGlassPanelDecoration(AppColors::background(), 12));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, sheet ? 10 : 12, 12, sheet ? 10 : 12);
    column->addWidget(
        new ElidedTextLabel(m_name, lettersFont(14, QFont::ExtraBold), toQColor(AppColors::text()), 2, sheet ? 1.2 : 1.25, box));
    column->addStretch(1);
    LetterChipPill::Style pill;
    pill.fontPx = 11;
    pill.weight = 700;
    pill.textColor = m_color;
    pill.fill = m_color.withOpacity(0.18);
    pill.padX = 8;
    pill.padY = 3;
    column->addWidget(new LetterChipPill(LettersTopicRules::lettersLine(letters), pill, box), 0, Qt::AlignLeft);
    fillLetterCardOf(this, box, 12, m_name, {}, &LettersTopicCard::tap);
}

void LettersTopicCard::tap()
{
    if (m_onTap) {
        m_onTap();
    }
}

// `onScroll` lives only in the scroll bar's connection, while onClear is kept for clear(). The
// maximum is read at each signal, because it grows as rows are added.
LettersFocusedTopicList::LettersFocusedTopicList(
    Input input, std::function<void(double, double)> onScroll, std::function<void()> onClear, QWidget *parent)
    : QWidget(parent)
    , m_onClear(std::move(onClear))
    , m_list(new LazyRowList(this))
{
    setObjectName(QStringLiteral("LettersFocusedTopicList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->setContentMargins(shellContentPadding(window()->width(), 0, 20, 12, 20, 12).toMargins());
    QScrollBar *bar = m_list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [bar, onScroll = std::move(onScroll)](int value) {
        if (onScroll) {
            onScroll(double(value), double(bar->maximum()));
        }
    });
    m_input.topicId = QStringLiteral("\n"); // never a topic id: the first input builds
    setInput(std::move(input));
}

// Compares the new input with the old one to decide how much of the list can stay. Another topic
// or other letters give keep 0, so all rows are made again; the same letters with the same
// `visible` change nothing.
void LettersFocusedTopicList::setInput(Input input)
{
    const bool sameLetters = input.topicId == m_input.topicId && input.letters == m_input.letters;
    // Has to be worked out before m_input is replaced, because shownRows() reads the old
    // `visible`. With 60 letters and `visible` going from 20 to 40, keep is 20 + 2 = 22: the pill,
    // the header card and 20 letters stay, and the old loading row at index 22 gives way to a
    // letter.
    const int keep = sameLetters ? std::min(shownRows(), int(input.letters.size())) + 2 : 0;
    if (sameLetters && input.visible == m_input.visible) {
        return;
    }
    m_input = std::move(input);
    m_topic = LettersTopicRules::topicById(m_input.topicId);
    m_color = lettersTopicColor(m_topic);
    // Runs after the topic and colour are set, since the rows are built from them.
    fill(keep);
}

// Limits `visible` to the letters there are: 40 over 12 letters gives 12, and a negative value
// gives 0.
int LettersFocusedTopicList::shownRows() const
{
    return std::clamp(m_input.visible, 0, int(m_input.letters.size()));
}

bool LettersFocusedTopicList::hasLoadingRow() const
{
    return shownRows() < m_input.letters.size();
}

// An unknown topic reads "Topic: Topic" here, while headerTitle falls back to the id itself.
QString LettersFocusedTopicList::pillLabel() const
{
    return QStringLiteral("Topic: ") + (m_topic ? m_topic->name : QStringLiteral("Topic"));
}

QString LettersFocusedTopicList::headerTitle() const
{
    return m_topic ? m_topic->name : m_input.topicId;
}

// Counts all letters of the topic, not just the rows shown so far: 60 letters with 20 visible
// still count as 60.
QString LettersFocusedTopicList::headerCountLine() const
{
    return LettersTopicRules::lettersLine(int(m_input.letters.size())) + QStringLiteral(" in this topic");
}

// Only tells the owner; the list keeps its own input and rows.
void LettersFocusedTopicList::clear()
{
    if (m_onClear) {
        m_onClear();
    }
}

// The 2 stands for the pill and the header card. For 12 letters with 10 visible the count is 10 +
// 2 + 1 = 13: indices 0 and 1, letters at 2 to 11, the loading row at 12.
void LettersFocusedTopicList::fill(int keep)
{
    const int count = shownRows() + 2 + (hasLoadingRow() ? 1 : 0);
    m_list->setRowsKeeping(
        std::min(keep, count), count, [this](int index) { return item(index); }, 70, 0);
}

// Builds the widget for one list index from the current m_input, so setInput has to store the new
// input before it calls fill.
QWidget *LettersFocusedTopicList::item(int index)
{
    if (index == 0) {
        auto *frame = new QWidget;
        frame->setObjectName(QStringLiteral("LettersTopicFilterPill"));
        auto *row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 10);
        LetterChipPill::Style style;
        style.fontPx = 12;
        style.weight = 700;
        style.textColor = m_color;
        style.fill = m_color.withOpacity(0.12);
        style.border = m_color.withOpacity(0.4);
        style.trailingIcon = QStringLiteral("close");
        style.iconPx = 14;
        style.padX = 12;
        style.padY = 6;
        auto *pill = new LetterChipPill(pillLabel(), style, frame);
        QPointer<LettersFocusedTopicList> self(this);
        pill->setOnTap([self] {
            if (self) {
                self->clear();
            }
        });
        row->addWidget(pill, 0, Qt::AlignLeft);
        row->addStretch(1);
        return frame;
    }
    if (index == 1) {
        auto *frame = new QWidget;
        auto *outer = new QVBoxLayout(frame);
        outer->setContentsMargins(0, 0, 0, 10);
        CardDecoration decoration;
        decoration.color = m_color.withOpacity(0.10);
        decoration.overlay = stainedGlassCardOverlay();
        decoration.borderColor = m_color.withOpacity(0.5);
        decoration.borderWidth = 1;
        decoration.radius = 10;
        auto *box = new DecoratedBox(decoration, frame);
        box->setObjectName(QStringLiteral("LettersFocusedTopicHeaderCard"));
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(14, 12, 14, 12);
        column->setSpacing(4);
        column->addWidget(new ElidedTextLabel(headerTitle(), lettersFont(16, QFont::ExtraBold), toQColor(AppColors::text()), 2, 1.2, box));
        column->addWidget(lettersTextLine(headerCountLine(), lettersFont(11, QFont::Bold), m_color, box));
        // A missing or empty description adds no label, which also avoids the column's 4 px
        // spacing under the count.
        if (m_topic && m_topic->description && !m_topic->description->isEmpty()) {
            column->addWidget(plainTextLabel(*m_topic->description, lettersFont(12, QFont::Normal), AppColors::textSecondary(), box, true));
        }
        outer->addWidget(box);
        return frame;
    }
    const int row = index - 2;
    // Tested before the letters are read: with 10 of 12 shown, row 10 is the loading row although
    // a letter with that index exists. When all letters are shown, fill's count ends before this
    // index.
    if (row == shownRows()) {
        return lettersLoadingRow();
    }
    if (row < 0 || row >= m_input.letters.size()) {
        return nullptr;
    }
    const Letter &letter = m_input.letters[row];
    // The lookup leaves the map unchanged, and a letter without an entry gets nullopt, which the
    // row draws as a coloured bar.
    const auto portrait = m_input.portraitsByLetter.constFind(letter.id);
    return new LettersTopicLetterRow(
        letter, portrait == m_input.portraitsByLetter.constEnd() ? std::nullopt : std::optional<QString>(*portrait));
}
