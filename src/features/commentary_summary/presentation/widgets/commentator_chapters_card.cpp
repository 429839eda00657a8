/*
 * Shows the books a commentator covers as chips and the chosen book's chapters as rows, all built
 * from the model's state and not edited in place. A change signal from the model queues a rebuild,
 * which sets the card's texts, remakes the chips if they differ and swaps in new content below
 * them. Taps go to the model through select(), load() or open(), and the views follow when it
 * signals a change. Rows are replaced by each rebuild, so a pointer to one should not be kept
 * across it.
 */
#include "features/commentary_summary/presentation/widgets/commentator_chapters_card.h"

#include "features/commentary_summary/presentation/widgets/chapter_voice_row.h"
#include "features/commentary_summary/presentation/widgets/commentator_chapter_row.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/catalog_filter_bar.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/plain_scroll_area.h"
#include "utils/queued_rebuild.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kChaptersChipStripHeight = 36;
constexpr int kChaptersChipGap = 8;
constexpr int kChaptersStripGap = 10;
constexpr int kChaptersReloadGap = 8;
constexpr int kChaptersReloadBar = 2;

// Hidden at once, deleted later: a tap inside may still be on its way out.
void retireChaptersView(QWidget *view)
{
    // Null is accepted because a new chip strip has no earlier row to hand over. A widget without
    // a parent counts as a window, so the view is hidden before it is detached.
    if (view) {
        view->hide();
        view->setParent(nullptr);
        view->deleteLater();
    }
}

} // namespace

CommentatorChaptersCard::CommentatorChaptersCard(
    Commentator commentator, QList<CanonBook> books, std::optional<QString> initialBookId, QWidget *parent)
    : CommentatorChaptersCard(std::move(commentator), std::move(books), std::move(initialBookId), Deps{}, parent)
{ }

// The model's initializer reads m_deps.service, so m_deps has to stay declared ahead of m_model.
CommentatorChaptersCard::CommentatorChaptersCard(
    Commentator commentator, QList<CanonBook> books, std::optional<QString> initialBookId, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_model(new CommentatorChaptersModel(std::move(commentator), std::move(books), std::move(initialBookId), m_deps.service, this))
    , m_card(new InsightsCard(CommentatorChaptersModel::kTitle, nullptr, {}, this))
    , m_rebuild(std::make_unique<QueuedRebuild>(this, [this] { rebuild(); }))
{
    setObjectName(QStringLiteral("CommentatorChaptersCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    // Connected before start(), so that a change signalled from within it is not missed. The
    // direct rebuild() afterwards fills the card without waiting for the event loop.
    connect(m_model, &CommentatorChaptersModel::changed, this, [this] { m_rebuild->request(); });
    m_model->start();
    rebuild();
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the full
// QueuedRebuild type.
CommentatorChaptersCard::~CommentatorChaptersCard() = default;

// Nothing is redrawn here; the views follow once the model signals a change.
void CommentatorChaptersCard::setInputs(Commentator commentator, QList<CanonBook> books)
{
    m_model->setInputs(std::move(commentator), std::move(books));
}

void CommentatorChaptersCard::rebuildNow()
{
    rebuild();
}

void CommentatorChaptersCard::rebuild()
{
    m_rebuild->ran();
    const CommentatorChaptersModel &model = *m_model;
    m_card->setTexts(InsightsCardTexts{model.caption(), CommentatorChaptersModel::kFootnote, model.hint()});
    // The note takes the place of the whole column, so the plain pointers into it are cleared.
    // m_column is a QPointer and turns null by itself when its widget is destroyed, which makes a
    // later rebuild with covered books create a new one.
    if (model.body() == CommentatorChaptersBody::noCoverage) {
        m_chips.clear();
        m_chipIds.clear();
        m_rows.clear();
        m_reloadBar = nullptr;
        m_tryAgain = nullptr;
        m_content = nullptr;
        m_chipStrip = nullptr;
        m_columnLayout = nullptr;
        m_card->setBody(new InsightsCardNote(CommentatorChaptersModel::kNoCoverage));
        return;
    }
    // The column and its strip outlive single rebuilds; only what they hold is exchanged. Emptying
    // m_chipIds lets buildChips() see a difference and fill the new strip.
    if (!m_column) {
        m_column = new QWidget;
        m_columnLayout = new QVBoxLayout(m_column);
        m_columnLayout->setContentsMargins(0, 0, 0, 0);
        m_columnLayout->setSpacing(0);
        m_chipStrip = plainScrollArea(m_column);
        m_chipStrip->setObjectName(QStringLiteral("ChapterBookChips"));
        m_chipStrip->setFixedHeight(kChaptersChipStripHeight);
        m_chipStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_columnLayout->addWidget(m_chipStrip);
        m_columnLayout->addSpacing(kChaptersStripGap);
        m_chipIds.clear();
        m_content = nullptr;
        m_card->setBody(m_column);
    }
    buildChips();
    QWidget *next = buildContent();
    if (m_content) {
        // replaceWidget() returns the layout item of the old widget, which the caller has to
        // delete. The widget itself is not deleted with it and is retired separately.
        delete m_columnLayout->replaceWidget(m_content, next);
        retireChaptersView(m_content);
    } else {
        m_columnLayout->addWidget(next);
    }
    m_content = next;
    next->show();
}

void CommentatorChaptersCard::buildChips()
{
    QStringList ids;
    for (const CanonBook &book : m_model->coveredBooks()) {
        ids.append(book.id);
    }
    // A rebuild caused by something else, such as a summary moving from writing to ready, leaves
    // the chips as they are.
    if (ids == m_chipIds && m_model->selectedBookId() == m_chipSelected) {
        return;
    }
    // The strip keeps its place when only the choice moved.
    const int scrolled = m_chipStrip->horizontalScrollBar() ? m_chipStrip->horizontalScrollBar()->value() : 0;
    m_chipIds = ids;
    m_chipSelected = m_model->selectedBookId();
    m_chips.clear();
    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kChaptersChipGap);
    for (const CanonBook &book : m_model->coveredBooks()) {
        const bool selected = m_chipSelected == book.id;
        auto *chip = new CatalogFilterChip(book.name, selected, row);
        const QString id = book.id;
        connect(chip, &QAbstractButton::clicked, this, [this, id] {
            // A tap on the chip already chosen does not reach the model.
            if (m_model->selectedBookId() != id) {
                m_model->select(id);
            }
        });
        layout->addWidget(chip, 0, Qt::AlignVCenter);
        m_chips.append(chip);
    }
    layout->addStretch(1);
    // Taken out first because a scroll area deletes the widget it still holds when it is given
    // another, and the click being handled may come from a chip in that row.
    QWidget *previous = m_chipStrip->takeWidget();
    setPlainScrollContent(m_chipStrip, row);
    // A scroll bar limits its value to its range, so the row gets its size before the old position
    // is restored.
    row->adjustSize();
    m_chipStrip->horizontalScrollBar()->setValue(scrolled);
    retireChaptersView(previous);
}

// Returns a widget without a parent, which rebuild() puts into the column. The members that point
// into the previous content are cleared first, and set again only by the branch that creates such
// a widget.
QWidget *CommentatorChaptersCard::buildContent()
{
    m_rows.clear();
    m_reloadBar = nullptr;
    m_tryAgain = nullptr;
    const CommentatorChaptersModel &model = *m_model;
    switch (model.body()) {
    // rebuild() has returned before this for noCoverage; the case is listed to complete the
    // switch.
    case CommentatorChaptersBody::noCoverage:
    case CommentatorChaptersBody::loading:
        return new InsightsCardLoading;
    case CommentatorChaptersBody::failed: {
        auto *failure = new QWidget;
        auto *column = new QVBoxLayout(failure);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new InsightsCardNote(model.error().value_or(CommentatorChaptersModel::kFailed), failure));
        m_tryAgain = new KitTextButton(
            CommentatorChaptersModel::kTryAgain, QString(), 0, [this] { m_model->load(); }, failure);
        column->addWidget(m_tryAgain, 0, Qt::AlignHCenter);
        return failure;
    }
    case CommentatorChaptersBody::rows:
        break;
    }
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString bookName = model.bookName();
    for (const ChapterQuoteItem &item : model.chapters()) {
        const int chapter = item.chapter;
        // The callback holds the chapter number and not the row or the item, so it does not depend
        // on either staying alive.
        auto *row = new CommentatorChapterRow(
            item, model.standingOf(item), bookName, [this, chapter] { openChapter(chapter); }, list);
        column->addWidget(row);
        m_rows.append(row);
    }
    if (model.showsReloadBar()) {
        column->addSpacing(kChaptersReloadGap);
        auto *bar = new LinearProgressBar(list);
        bar->setFixedHeight(kChaptersReloadBar);
        column->addWidget(bar);
        m_reloadBar = bar;
    }
    // Takes up spare height, so that the rows stay together at the top.
    column->addStretch(1);
    return list;
}

void CommentatorChaptersCard::openChapter(int chapter)
{
    if (m_deps.opener) {
        m_model->open(chapter, m_deps.opener);
        return;
    }
    // The model may run the opener after the card is gone; the QPointer is null then, and the
    // other values are copies, so the lambda does not touch `this`. The opener's second argument
    // is not needed here.
    QPointer<CommentatorChaptersCard> self(this);
    const QString commentatorId = m_model->commentator().id;
    ChapterSummaryService *service = m_deps.service;
    LocationNavigator *navigator = m_deps.navigator;
    m_model->open(
        chapter, [self, commentatorId, service, navigator](QString bookId, QString, int chapterNumber, std::function<void()> onStarted) {
            return openChapterRow(self, std::move(bookId), chapterNumber, commentatorId, std::move(onStarted), service, navigator);
        });
}
