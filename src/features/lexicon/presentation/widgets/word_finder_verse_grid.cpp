/*
 * Shows the tagged verses of one chapter as chips to pick from, with a spinner while there is no
 * list and a sentence when the list is empty. Each change of book or chapter starts a coroutine
 * load under a new request number. Its result comes back through take, which drops outdated ones
 * and rebuilds the body from m_shown. Guarded pointers cover the way back, as the widget may be
 * gone before a load ends.
 */
#include "features/lexicon/presentation/widgets/word_finder_verse_grid.h"

#include "features/lexicon/application/lexicon_finder_service.h"
#include "features/lexicon/domain/lexicon_finder_texts.h"
#include "features/lexicon/presentation/widgets/finder_step_chips.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The outcome of one load: the list, or none for a failure.
Task<> verseGridAwait(QPointer<WordFinderVerseGrid> owner, WordFinderVerseGrid::Load load, QString bookId, int chapter,
    std::function<void(std::optional<QList<int>>)> apply)
{
    // The arguments are copies, so they live in the coroutine's frame across the wait. The call to
    // load sits inside the try as well, so an exception thrown before any waiting also ends as no
    // list.
    std::optional<QList<int>> verses;
    try {
        auto task = load(bookId, chapter);
        verses = co_await task;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[WordFinderVerseGrid] tagged verses of %1 %2 failed: %3")
                       .arg(bookId)
                       .arg(chapter)
                       .arg(QString::fromUtf8(error.what())));
    }
    if (owner) {
        apply(std::move(verses));
    }
}

} // namespace

WordFinderVerseGrid::WordFinderVerseGrid(CanonBook book, int chapter, std::function<void(int verse)> onPick, QWidget *parent, Load load)
    : QWidget(parent)
    , m_book(std::move(book))
    , m_chapter(chapter)
    , m_onPick(std::move(onPick))
    , m_load(std::move(load))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("word-finder-verse-grid"));
    if (!m_load) {
        m_load = [](QString bookId, int chapterNumber) { return LexiconFinderService::instance().taggedVerses(bookId, chapterNumber); };
    }
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignTop);
    // The body comes first, so the spinner already stands while the load runs.
    rebuildBody();
    startLoad();
}

QString WordFinderVerseGrid::emptyText(const CanonBook &book, int chapter)
{
    return QStringLiteral("The tagged Greek and Hebrew text has no ") + book.name + QLatin1Char(' ') + QString::number(chapter)
        + QStringLiteral(" on this device.");
}

void WordFinderVerseGrid::setInputs(CanonBook book, int chapter, std::function<void(int verse)> onPick)
{
    const bool same = book.id == m_book.id && chapter == m_chapter;
    m_book = std::move(book);
    m_chapter = chapter;
    // The cells read the action when tapped, so a new one alone changes nothing shown.
    m_onPick = std::move(onPick);
    if (same) {
        return;
    }
    // What shows stays until the new load ends; only its message follows the new inputs.
    if (m_message) {
        m_message->setText(emptyText(m_book, m_chapter));
    }
    startLoad();
}

void WordFinderVerseGrid::startLoad()
{
    // If chapter 3 asks as request 1 and a switch to chapter 4 makes it 2, chapter 3's late answer
    // still carries 1 and is dropped, in whatever order the two arrive.
    const std::uint64_t request = ++m_request;
    ++m_loads;
    const QPointer<WordFinderVerseGrid> self(this);
    fireAndForget(verseGridAwait(self, m_load, m_book.id, m_chapter,
                      [self, request](std::optional<QList<int>> verses) {
                          if (self) {
                              self->take(request, std::move(verses));
                          }
                      }),
        QStringLiteral("WordFinderVerseGrid"));
}

void WordFinderVerseGrid::take(std::uint64_t request, std::optional<QList<int>> verses)
{
    // A load replaced by a change of book or chapter is dropped.
    if (request != m_request) {
        return;
    }
    m_shown = std::move(verses);
    rebuildBody();
}

void WordFinderVerseGrid::rebuildBody()
{
    // Deleting the body deletes the chips or message inside it, hence both pointers are cleared
    // before the new body sets at most one of them.
    delete m_body;
    m_chips = nullptr;
    m_message = nullptr;
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    // An absent list shows the spinner, whereas an empty one is an answer and gets the sentence.
    if (!m_shown) {
        column->setContentsMargins(0, 24, 0, 24);
        column->addWidget(new CircularProgress(24, 2, m_body), 0, Qt::AlignHCenter);
    } else if (m_shown->isEmpty()) {
        m_message = new QLabel(emptyText(m_book, m_chapter), m_body);
        m_message->setWordWrap(true);
        m_message->setFont(fontPx(12.5));
        setTextColor(m_message, AppColors::textMuted());
        column->addWidget(m_message);
    } else {
        QStringList labels;
        for (const int verse : std::as_const(*m_shown)) {
            labels.append(QString::number(verse));
        }
        const QPointer<WordFinderVerseGrid> self(this);
        m_chips = new FinderStepChips(
            labels,
            [self](int index) {
                // The chip's position is turned into a verse number: with verses 1, 2 and 5, index
                // 2 picks verse 5. m_onPick is read here, at the tap, which is why setInputs can
                // swap it without a rebuild.
                if (self && self->m_shown && index < self->m_shown->size() && self->m_onPick) {
                    self->m_onPick(self->m_shown->at(index));
                }
            },
            true, m_body);
        column->addWidget(m_chips);
    }
    m_layout->addWidget(m_body);
}
