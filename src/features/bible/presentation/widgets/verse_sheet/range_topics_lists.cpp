/*
 * Shows the topics and the studies attached to a verse range as two scrolling lists. Each list
 * puts its changing part in one top widget, which rebuild() makes afresh from the store and swaps
 * in when the store reports a change or the tab is expanded or collapsed. Whatever sits below that
 * widget, such as the topic suggestions, is created once and keeps its state. Edits go to the
 * store only, and the lists pick them up through its changed signal.
 */
#include "features/bible/presentation/widgets/verse_sheet/range_topics_lists.h"

#include "features/bible/presentation/widgets/verse_sheet/topic_suggestions_card.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_topics_tab.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/topic_pick_rules.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QLabel *rangeListsMutedLine(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    setTextColor(label, AppColors::textMuted());
    return label;
}

// A scrolling column without outer padding whose first widget is swapped at each rebuild.
QVBoxLayout *rangeListsScrollColumn(QWidget *host, QWidget **top)
{
    auto *outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(host);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    *top = new QWidget(content);
    // The empty first widget holds the place: the first rebuild() has something to replace, and
    // what is added later stays below it.
    column->addWidget(*top);
    setPlainScrollContent(scroll, content);
    outer->addWidget(scroll);
    return column;
}

// Puts the replacement at the old widget's position and updates the caller's pointer for the next
// swap. The old widget's children go with it, so callers must first let go of the chips, cards or
// empty label they kept from it.
void rangeListsSwapTop(QVBoxLayout *column, QWidget **top, QWidget *replacement)
{
    // replaceWidget() hands back the old layout item, which the caller must delete. That does not
    // delete the widget inside, hence the second delete.
    delete column->replaceWidget(*top, replacement);
    delete *top;
    *top = replacement;
    replacement->show();
}

} // namespace

// --- RangeTopicChip ---------------------------------------------------------------------

RangeTopicChip::RangeTopicChip(const Topic &topic, int verses, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_topic(topic)
    , m_countText(rangeTopicCountText(verses))
    , m_onTap(std::move(onTap))
{
    // The size is fixed from the text, so the fonts, gaps and paddings here must match
    // paintEvent(). With a name 50 px wide the width is 12 + 8 + 8 + 50 + 12 = 90; a count 20 px
    // wide adds 6 + 20 and makes it 116.
    setObjectName(QStringLiteral("RangeTopicChip"));
    setCursor(Qt::PointingHandCursor);
    const QFontMetrics name(fontPx(13, QFont::Bold));
    const QFontMetrics count(fontPx(12, QFont::Bold));
    int width = 12 + 8 + 8 + name.horizontalAdvance(m_topic.name) + 12;
    if (!m_countText.isEmpty()) {
        width += 6 + count.horizontalAdvance(m_countText);
    }
    setFixedSize(width, std::max(name.height(), count.height()) + 14);
}

// Encoding keeps an id within one path segment: "a/b" gives "/topics/a%2Fb". The encoded bytes are
// plain ASCII, so reading them as Latin-1 loses nothing.
QString RangeTopicChip::route(const QString &topicId)
{
    return QStringLiteral("/topics/") + QString::fromLatin1(QUrl::toPercentEncoding(topicId));
}

// Acts on release and only inside the chip, so a press can be called off by dragging away.
void RangeTopicChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_onTap && rect().contains(event->position().toPoint())) {
        m_onTap();
    }
    QWidget::mouseReleaseEvent(event);
}

void RangeTopicChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The topic's stored colour, with the primary colour as the fallback, serves for the dot, the
    // faint fill and the half-strong border.
    const QColor colour = toQColor(parseTopicColor(m_topic.color, AppColors::primary()));
    QColor fill = colour;
    fill.setAlphaF(0.12);
    QColor border = colour;
    border.setAlphaF(0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // Half a pixel in on each side, so the 1 px border lies on whole pixels and is not cut off at
    // the edge. The radius is half the height up to 20: a box 29 high gets 14.5 and fully round
    // ends.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, std::min(20.0, box.height() / 2), std::min(20.0, box.height() / 2));
    double x = 12;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(x, height() / 2.0 - 4, 8, 8));
    // Steps over the 8 px dot and the 8 px gap, so the name starts at 28. With a 50 px name the
    // count starts at 28 + 50 + 6 = 84.
    x += 16;
    painter.setFont(fontPx(13, QFont::Bold));
    painter.setPen(toQColor(AppColors::text()));
    const QFontMetrics name(painter.font());
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_topic.name);
    if (!m_countText.isEmpty()) {
        x += name.horizontalAdvance(m_topic.name) + 6;
        painter.setFont(fontPx(12, QFont::Bold));
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_countText);
    }
}

// --- RangeTopicsList --------------------------------------------------------------------

RangeTopicsList::RangeTopicsList(RangeListsInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    // The suggestions go below m_top, outside what rebuild() replaces, so a store change does not
    // restart them. They must exist before the rebuild() at the end, which tells them which topics
    // to leave out.
    setObjectName(QStringLiteral("RangeTopicsList"));
    m_column = rangeListsScrollColumn(this, &m_top);
    QWidget *content = m_top->parentWidget();
    m_column->addSpacing(12);
    m_column->addWidget(topicSuggestionsCaption(content));
    m_column->addSpacing(6);
    if (m_inputs.withSuggestions) {
        QPointer<RangeTopicsList> self(this);
        TopicSuggestionsCard::Inputs suggestions;
        suggestions.bookId = m_inputs.range.bookId;
        suggestions.bookName = m_inputs.bookName;
        suggestions.chapter = m_inputs.range.chapter;
        // Suggestions are asked for the first verse alone, so a range of 28 to 30 passes 28. An
        // accepted one is still added to the whole range through addByName().
        suggestions.verse = m_inputs.range.firstVerse;
        suggestions.translationId = m_inputs.range.translationId;
        suggestions.onAccept = [self](QString name, QString description) -> Task<> {
            if (self) {
                co_await self->addByName(name, description);
            }
        };
        m_suggestions = new TopicSuggestionsCard(suggestions, {}, content);
        m_suggestions->setObjectName(suggestionsKey(m_inputs.range));
        m_column->addWidget(m_suggestions);
    }
    m_column->addSpacing(12);
    m_column->addStretch(1);
    connect(&store(), &BibleStudyStore::changed, this, &RangeTopicsList::rebuild);
    rebuild();
}

BibleStudyStore &RangeTopicsList::store() const
{
    return m_inputs.store ? *m_inputs.store : AppStores::instance().study();
}

// Names the suggestions card after the full range: book id "x", chapter 8, verses 28 to 30 give
// "range-topics-ai:x:8:28-30".
QString RangeTopicsList::suggestionsKey(const StudyRange &range)
{
    return QStringLiteral("range-topics-ai:%1:%2:%3-%4").arg(range.bookId).arg(range.chapter).arg(range.firstVerse).arg(range.lastVerse);
}

// The sheet calls this on every pass, so an unchanged value must not cost a rebuild.
void RangeTopicsList::setExpanded(bool expanded)
{
    if (expanded != m_inputs.expanded) {
        m_inputs.expanded = expanded;
        rebuild();
    }
}

// Builds the header and the chips, or the empty line, off to the side and swaps them in when
// complete. The old chips are dropped from m_chips before the swap deletes them.
void RangeTopicsList::rebuild()
{
    const QList<RangeTopicCount> counts = rangeTopicCounts(store(), m_inputs.range);
    QPointer<RangeTopicsList> self(this);
    auto *top = new QWidget;
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new VerseTabHeader(
        VerseTabHeader::Inputs{QStringLiteral("sell"), QStringLiteral("Topics"), m_inputs.expanded, m_inputs.onToggleExpanded,
            new CompactSourceButton(QStringLiteral("add"), QStringLiteral("Add"),
                [self] {
                    if (self) {
                        self->openPicker();
                    }
                }),
            {}}));
    m_chips.clear();
    m_empty = nullptr;
    if (counts.isEmpty()) {
        m_empty = rangeListsMutedLine(kEmptyText, top);
        column->addWidget(m_empty);
    } else {
        auto *row = new WrapRow(8, 8, top);
        for (const RangeTopicCount &count : counts) {
            // Copied because the tap happens long after the loop and its counts are gone.
            const QString id = count.topic.id;
            auto *chip = new RangeTopicChip(count.topic, count.verses, [self, id] {
                if (!self) {
                    return;
                }
                // The injected router comes first, then the one found from this widget. With
                // neither, the tap does nothing.
                if (AppRouter *router = self->m_inputs.router ? self->m_inputs.router : routerOf(self)) {
                    router->push(RangeTopicChip::route(id));
                }
            });
            m_chips.append(chip);
            row->add(chip);
        }
        column->addWidget(row);
    }
    rangeListsSwapTop(m_column, &m_top, top);
    // Passes on the names now on the range, so a suggestion just accepted is left out once the
    // store has changed. The card is null when suggestions are switched off.
    if (m_suggestions) {
        m_suggestions->setLeaveOut(rangeTopicNames(counts));
    }
}

// Takes the strings by value so the coroutine keeps its own copies while it waits. It does not
// touch the chips; they follow from the store's signal.
Task<> RangeTopicsList::addByName(QString name, std::optional<QString> description)
{
    BibleStudyStore &target = store();
    co_await addTopicToRangeByName(target, m_inputs.range, name, description);
}

Task<> RangeTopicsList::assign(QString topicId)
{
    BibleStudyStore &target = store();
    co_await assignTopicToRange(target, m_inputs.range, topicId);
}

void RangeTopicsList::openPicker()
{
    openVerseTopicPickerFor(this, store());
}

// --- RangeStudiesList -------------------------------------------------------------------

RangeStudiesList::RangeStudiesList(RangeListsInputs inputs, std::function<void()> onNewStudy, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_onNewStudy(std::move(onNewStudy))
{
    setObjectName(QStringLiteral("RangeStudiesList"));
    m_column = rangeListsScrollColumn(this, &m_top);
    // Nothing permanent sits below the top widget here; the stretch just keeps a short list at the
    // top.
    m_column->addStretch(1);
    connect(&store(), &BibleStudyStore::changed, this, &RangeStudiesList::rebuild);
    rebuild();
}

BibleStudyStore &RangeStudiesList::store() const
{
    return m_inputs.store ? *m_inputs.store : AppStores::instance().study();
}

void RangeStudiesList::setExpanded(bool expanded)
{
    if (expanded != m_inputs.expanded) {
        m_inputs.expanded = expanded;
        rebuild();
    }
}

// Same swap as in the topics list, with a card for each study. The column has no spacing of its
// own, so every gap is added by hand: 10 under the header and after each card, 12 after the empty
// line.
void RangeStudiesList::rebuild()
{
    const QList<BiblePassage> passages = rangeStudies(store(), m_inputs.range);
    auto *top = new QWidget;
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    std::function<void()> onNew = m_onNewStudy;
    column->addWidget(new VerseTabHeader(VerseTabHeader::Inputs{QStringLiteral("auto_stories"), QStringLiteral("Studies"),
        m_inputs.expanded, m_inputs.onToggleExpanded, new CompactSourceButton(QStringLiteral("add"), QStringLiteral("New"), onNew), {}}));
    column->addSpacing(10);
    m_cards.clear();
    m_empty = nullptr;
    if (passages.isEmpty()) {
        m_empty = rangeListsMutedLine(kEmptyText, top);
        column->addWidget(m_empty);
        column->addSpacing(12);
    } else {
        PassageCard::Deps deps;
        // The cards get the store already resolved, so they read the same one as this list. Router
        // and ticker are passed as given and may be null.
        deps.store = &store();
        deps.router = m_inputs.router;
        deps.ticker = m_inputs.ticker;
        for (const BiblePassage &passage : passages) {
            auto *card = new PassageCard(passage, std::nullopt, {}, deps, top);
            m_cards.append(card);
            column->addWidget(card);
            column->addSpacing(10);
        }
    }
    rangeListsSwapTop(m_column, &m_top, top);
}
