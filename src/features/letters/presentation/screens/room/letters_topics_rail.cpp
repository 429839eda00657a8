/*
 * Offers the library's topics in two forms: a short rail of drifting chips for the landing page,
 * and a searchable sheet with a card for each topic. Both take their order from the same
 * orderedTopicCounts, the rail cutting it at kMaxChips and the sheet filtering it by the typed
 * query. A choice travels out as a topic id through the callbacks given at construction. In the
 * sheet, showLettersTopicsSheet wraps that callback so that the sheet is popped before the caller
 * hears of the choice.
 */
#include "features/letters/presentation/screens/room/letters_topics_rail.h"

#include "features/letters/presentation/screens/room/letters_topics_view.h"
#include "features/letters/presentation/widgets/letter_chip_pill.h"
#include "features/letters/presentation/widgets/letters_view_kit.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/two_row_chip_marquee.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

// `onTopic` is not kept as a member: each chip holds its own copy, while onSeeAll is stored for
// seeAll(). mid() returns the whole list when there are fewer than kMaxChips topics, so 9 topics
// give 9 chips.
LettersTopicsRail::LettersTopicsRail(const QHash<QString, QStringList> &topicsByLetter, std::function<void(const QString &)> onTopic,
    std::function<void()> onSeeAll, QWidget *parent)
    : QWidget(parent)
    , m_counts(LettersTopicRules::orderedTopicCounts(topicsByLetter).mid(0, kMaxChips))
    , m_onSeeAll(std::move(onSeeAll))
{
    setObjectName(QStringLiteral("LettersTopicsRail"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // An explicitly hidden widget stays hidden when its parent is shown and takes no room in a
    // layout. On this path marquee() stays null, so callers have to check it.
    if (m_counts.isEmpty()) {
        hide();
        return;
    }
    auto *header = new QHBoxLayout;
    header->setContentsMargins(20, 0, 20, 0);
    header->addWidget(lettersTextLine(QStringLiteral("Topics"), lettersFont(17, QFont::ExtraBold), AppColors::text(), this));
    header->addStretch(1);
    LetterChipPill::Style link;
    link.fontPx = 13;
    link.weight = 700;
    link.textColor = AppColors::textSecondary();
    link.padX = 4;
    link.padY = 2;
    auto *seeAllLink = new LetterChipPill(QStringLiteral("See All"), link, this);
    QPointer<LettersTopicsRail> self(this);
    seeAllLink->setOnTap([self] {
        if (self) {
            self->seeAll();
        }
    });
    header->addWidget(seeAllLink);
    column->addLayout(header);
    std::vector<MarqueeChip> chips;
    for (const LettersTopicRules::Count &count : m_counts) {
        // Copied because the chip's callback runs long after this loop, when the reference to the
        // count is gone.
        const QString id = count.topic.id;
        chips.push_back(MarqueeChip{count.topic.name, lettersTopicColor(count.topic), [onTopic, id] {
                                        if (onTopic) {
                                            onTopic(id);
                                        }
                                    }});
    }
    m_marquee = new TwoRowChipMarquee(std::move(chips), this);
    column->addWidget(m_marquee);
}

void LettersTopicsRail::seeAll()
{
    if (m_onSeeAll) {
        m_onSeeAll();
    }
}

// The topics are counted once, into m_all; each search filters that list, so the counts do not
// change while the sheet is open.
LettersTopicsSheetBody::LettersTopicsSheetBody(
    const QHash<QString, QStringList> &topicsByLetter, std::function<void(const QString &)> onSelect, QWidget *parent)
    : QWidget(parent)
    , m_all(LettersTopicRules::orderedTopicCounts(topicsByLetter))
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("LettersTopicsSheetBody"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 20, 8);
    column->setSpacing(0);
    column->addWidget(lettersTextLine(QStringLiteral("Topics"), lettersFont(16, QFont::ExtraBold), AppColors::text(), this));
    column->addSpacing(10);
    auto *search = new LettersSearchBox(LettersTopicRules::kSearchHint, this);
    m_field = search->field();
    column->addWidget(search);
    column->addSpacing(12);
    // Only the contents of this holder are swapped by a search, so the search field outside it
    // keeps its text and focus.
    m_results = new QWidget(this);
    auto *results = new QVBoxLayout(m_results);
    results->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_results);
    column->addSpacing(8);
    column->addWidget(new LettersBar(AppColors::border(), 36, 4, 2, this), 0, Qt::AlignHCenter);
    // The query is compared after trimming and lowercasing: going from "Grace" to "grace " leaves
    // "grace" and rebuilds nothing.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString query = text.trimmed().toLower();
        if (query != m_query) {
            m_query = query;
            rebuild();
        }
    });
    rebuild();
}

// Empties m_results and fills it again with either a grid or one centred line. m_grid and
// m_emptyText are reset first, so grid() and emptyLine() describe the current branch only.
void LettersTopicsSheetBody::rebuild()
{
    m_shown = LettersTopicRules::searchCounts(m_all, m_query);
    QLayout *results = m_results->layout();
    // takeAt hands over the layout item but not its widget, so the two are freed separately. The
    // widget goes through deleteLater and remains a child of m_results until the event loop gets
    // to it.
    while (QLayoutItem *item = results->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    m_grid = nullptr;
    m_emptyText.clear();
    if (m_shown.isEmpty()) {
        m_emptyText = LettersTopicRules::sheetEmptyLine(m_query);
        auto *line = new QLabel(m_emptyText, m_results);
        // The line is made from what the user typed; plain text keeps a query such as "<b>" from
        // being read as markup.
        line->setTextFormat(Qt::PlainText);
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        line->setFont(lettersFont(13, QFont::Normal));
        setTextColor(line, AppColors::textMuted());
        results->addWidget(line);
    } else {
        m_grid = new LettersCardGrid(LettersCardGrid::Shape{2, 0, 220, 92, 10}, m_results);
        for (const LettersTopicRules::Count &count : m_shown) {
            QPointer<LettersTopicsSheetBody> self(this);
            // The card keeps its own id, because `count` refers into m_shown, which the next
            // search replaces.
            const QString id = count.topic.id;
            m_grid->addCard(new LettersTopicCard(
                count.topic.name, lettersTopicColor(count.topic), count.letters,
                [self, id] {
                    if (self && self->m_onSelect) {
                        self->m_onSelect(id);
                    }
                },
                LettersTopicCard::Look::sheet));
        }
        results->addWidget(m_grid);
    }
    // The results may now need another height, so the enclosing layout is told to ask for the size
    // hint again.
    updateGeometry();
}

// The map and the callback are captured by value, so the builder does not depend on this
// function's arguments still being alive.
void showLettersTopicsSheet(
    QWidget *context, const QHash<QString, QStringList> &topicsByLetter, std::function<void(const QString &)> onSelect)
{
    showTopSheet(
        context,
        [topicsByLetter, onSelect]() -> QWidget * {
            // `select` has to exist before the body it closes, since the body takes it in its
            // constructor. The shared holder solves this: copies of `select` all point to one
            // QPointer, filled in once the body is made. A plain pointer captured here would stay
            // null.
            auto sheet = std::make_shared<QPointer<QWidget>>();
            // The sheet closes first; the room changes its view after.
            auto select = [sheet, onSelect](const QString &id) {
                // If the sheet is already gone there is nothing to pop, but the choice is still
                // passed on.
                if (*sheet) {
                    if (Navigator *navigator = Navigator::rootOf(*sheet)) {
                        navigator->pop();
                    }
                }
                if (onSelect) {
                    onSelect(id);
                }
            };
            auto *body = new LettersTopicsSheetBody(topicsByLetter, select);
            *sheet = body;
            return body;
        },
        QStringLiteral("Topics"));
}
