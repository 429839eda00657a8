// The picker's book list: the search and bookmarks entries, the reader's place, and the two
// testaments with the chosen book's chapter and verse grids under its row of eight.

#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"

#include "features/bible/domain/reader_chrome/passage_picker_geometry.h"
#include "features/bible/presentation/widgets/passage_picker/bible_places_view.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/book_picker_views.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/reading_order_segment.h"
#include "shared/widgets/scroll_bar_run.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// Shared by the chapter and verse reveals below, so both scrolls run at the same pace.
constexpr auto kPickerRevealMs = std::chrono::milliseconds(280);

// The list's content: a column whose height follows its width.
class PickerListColumn : public QWidget
{
public:
    using QWidget::QWidget;
    // Both overrides pass the question to the layout, so children that wrap can set the column's
    // height for the width it is given. Without a layout the height is 0.
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return layout() ? layout()->totalHeightForWidth(width) : 0; }
};

} // namespace

// Builds the fixed top row and an empty scroll area. The book list is made separately by
// buildBookList(), which is why the reveal methods check m_scroll->widget() before measuring
// anything.
QWidget *BiblePassagePickerPanel::buildListStage()
{
    auto *page = new QWidget(m_stages);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(16, 12, 16, 8);
    outer->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    // The callbacks are stored in child widgets and may run late. The QPointer turns null once the
    // panel is destroyed, so a late call does nothing.
    const QPointer<BiblePassagePickerPanel> self(this);
    m_searchEntry = new PickerSearchEntry(
        [self] {
            if (self) {
                self->openSearch();
            }
        },
        page);
    top->addWidget(m_searchEntry, 1);
    if (m_deps.bookmarks) {
        m_bookmarksEntry = new BookmarksEntry(
            m_deps.bookmarks,
            [self] {
                if (self) {
                    self->openPlaces();
                }
            },
            m_deps.telemetry, page);
        top->addWidget(m_bookmarksEntry);
    }
    // The layout already puts 8 px between neighbours and the spacer is added to that, so 4 - 8 =
    // -4 leaves a gap of 4 before the close button.
    top->addSpacing(4 - top->spacing());
    top->addWidget(closeButton(page));
    outer->addLayout(top);

    m_scroll = plainScrollArea(page);
    outer->addWidget(m_scroll, 1);
    return page;
}

// Makes a complete new column from the panel's current state and returns it without a parent, so
// the caller has to take ownership. The header and grid members are set again along the way and
// refer to the newest column.
QWidget *BiblePassagePickerPanel::buildBookList()
{
    auto *content = new PickerListColumn;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);
    layout->addWidget(new ReadingOrderSegment(content));
    const QPointer<BiblePassagePickerPanel> self(this);
    // Cleared first because the header is conditional: a list built without one must not leave the
    // member pointing at a header from an earlier list.
    m_locationHeader = nullptr;
    if (m_currentBook && book(*m_currentBook)) {
        // Book and chapter are copied into the callbacks, so a tap opens the place the header
        // shows even if the members have changed since.
        const QString current = *m_currentBook;
        const std::optional<int> currentChapter = m_currentChapter;
        auto *header = new PickerLocationHeader(
            book(current)->name, m_currentChapter, m_currentVerse,
            [self, current] {
                if (self) {
                    self->openChapterStage(current);
                }
            },
            [self, current, currentChapter] {
                if (self) {
                    // With no current chapter the verse stage opens on chapter 1.
                    self->openVerseStage(current, currentChapter.value_or(1), false);
                }
            },
            content);
        m_locationHeader = header;
        layout->addWidget(header);
    }
    // The notice does not end the build: both testament headers still follow it.
    if (!hasBooks()) {
        auto *empty
            = pickerLabel(QStringLiteral("The book list is not available yet."), 14, QFont::Normal, AppColors::textMuted(), content);
        layout->addWidget(empty);
    }
    // Reset before the sections are built, since addTestamentBody() sets them again only when it
    // really makes the grids. Null tells the reveal methods that there is nothing to scroll to.
    m_inlineChapterGrid = nullptr;
    m_inlineVerseGrid = nullptr;
    const struct
    {
        QString title;
        QString testament;
        bool open;
        // A pointer to the member list avoids copying the books. It is used only while this method
        // runs.
        const QList<Book> *books;
    } sections[] = {
        {QStringLiteral("Old Testament"), QStringLiteral("OT"), m_oldOpen, &m_oldBooks},
        {QStringLiteral("New Testament"), QStringLiteral("NT"), m_newOpen, &m_newBooks},
    };
    bool first = true;
    for (const auto &section : sections) {
        if (!first) {
            layout->addSpacing(4 - layout->spacing());
        }
        first = false;
        const QString testament = section.testament;
        layout->addWidget(new PickerSectionHeader(
            section.title, section.open,
            [self, testament] {
                if (self) {
                    self->toggleTestament(testament);
                }
            },
            content));
        // A closed testament adds its header alone, so a chosen book inside it has no chapter or
        // verse grid until the testament is opened.
        if (section.open) {
            addTestamentBody(layout, content, *section.books);
        }
    }
    layout->addStretch(1);
    return content;
}

// Tells whether the chosen book belongs to this testament. Without a chosen book the answer is
// false before any entry is compared.
bool BiblePassagePickerPanel::selectedInTestament(const QList<Book> &books) const
{
    return m_inlineBook && std::any_of(books.begin(), books.end(), [&](const Book &entry) { return entry.id == *m_inlineBook; });
}

// Adds the books up to the split, then the chosen book's chapters and verses, then the remaining
// books. If rowEnd were 16 in a list of 39, the first grid would hold indexes 0 to 15 and the
// second 16 to 38.
void BiblePassagePickerPanel::addTestamentBody(QVBoxLayout *layout, QWidget *content, const QList<Book> &books)
{
    std::optional<int> inlineIndex;
    if (selectedInTestament(books)) {
        for (int i = 0; i < books.size(); ++i) {
            if (books[i].id == *m_inlineBook) {
                inlineIndex = i;
            }
        }
    }
    const PassagePickerGeometry::TestamentSplit split = PassagePickerGeometry::testamentSplit(inlineIndex, int(books.size()));
    // The book being browsed wins over the reader's own book, which is highlighted only while
    // nothing is chosen.
    const std::optional<QString> highlighted = m_inlineBook ? m_inlineBook : m_currentBook;
    const QPointer<BiblePassagePickerPanel> self(this);
    auto selectBookAction = [self](const QString &bookId) {
        if (self) {
            self->selectBook(bookId);
        }
    };
    // The range is half open, and from must be a valid index because books[from] also supplies the
    // testament in the object name. Both calls below check their bounds first for that reason.
    auto grid = [&](int from, int to) {
        QList<BookAbbreviationGrid::Book> part;
        for (int i = from; i < to; ++i) {
            part.append({books[i].id, books[i].name});
        }
        auto *view = new BookAbbreviationGrid(part, highlighted, selectBookAction, content);
        view->setObjectName(QStringLiteral("books-") + books[from].testament + QLatin1Char('-') + QString::number(from));
        layout->addWidget(view);
    };
    if (split.rowEnd > 0) {
        grid(0, split.rowEnd);
    }
    if (split.showsInline) {
        // While the counts load, a progress mark stands in for the grids and m_inlineChapterGrid
        // stays null, so a reveal posted now does nothing.
        if (m_inlineLoading) {
            layout->addWidget(pickerProgress(16, content));
        } else {
            auto *chapters = new CellGrid(
                pickerNumbers(int(m_inlineCounts.size())), pickerChapterGridStyle(),
                [self](int index, QPointF) {
                    if (self) {
                        // Cells count from 0 and chapters from 1: cell 0 selects chapter 1, and
                        // chapter 5 is marked below as cell 4.
                        self->selectChapter(index + 1);
                    }
                },
                content);
            chapters->setObjectName(QStringLiteral("chapters"));
            chapters->setAccessibleName(QStringLiteral("Chapters"));
            if (m_inlineChapter) {
                chapters->setChosen(*m_inlineChapter - 1);
            }
            m_inlineChapterGrid = chapters;
            layout->addWidget(chapters);
            const std::optional<int> verses
                = m_inlineChapter ? PassagePickerGeometry::verseCountOf(m_inlineCounts, *m_inlineChapter) : std::nullopt;
            // The verse card needs a chosen chapter and a verse count for it. If either is
            // missing, the chapter grid stands alone.
            if (verses) {
                auto *card = new PickerVerseCard(
                    *verses,
                    [self](int verse) {
                        if (self) {
                            self->navigateToVerse(verse);
                        }
                    },
                    content);
                card->grid()->setObjectName(QStringLiteral("verses"));
                card->grid()->setAccessibleName(QStringLiteral("Verses"));
                m_inlineVerseGrid = card->grid();
                layout->addWidget(card);
            }
        }
        // Books past rowEnd are added only in the inline case, so without one the split has to
        // give the full size as rowEnd. The bounds check avoids an empty grid when the chosen row
        // is the last.
        if (split.rowEnd < books.size()) {
            grid(split.rowEnd, int(books.size()));
        }
    }
}

// Waits for a frame because the target comes from the grid's position and height, which need a
// finished layout. The members are read inside the callback, so a list rebuilt in the meantime is
// measured instead of the old one.
void BiblePassagePickerPanel::revealInlineChapters()
{
    const QPointer<BiblePassagePickerPanel> self(this);
    FrameScheduler::instance().postFrame(this, [self] {
        if (!self || !self->m_inlineChapterGrid || !self->m_scroll->widget()) {
            return;
        }
        QScrollBar *bar = self->m_scroll->verticalScrollBar();
        const int viewport = self->m_scroll->viewport()->height();
        const QWidget *grid = self->m_inlineChapterGrid;
        const int top = grid->mapTo(self->m_scroll->widget(), QPoint(0, 0)).y();
        const int bottom = top + grid->height();
        // Enough to show its bottom edge, never past putting its top 50 px below the top.
        const int target = std::clamp(std::min(bottom - viewport, top - 50), bar->minimum(), bar->maximum());
        // Scrolls down, never back up. In a 500 px viewport a grid from 600 to 900 gives min(400,
        // 550) = 400, which shows all of it; one from 600 to 1400 gives min(900, 550) = 550, which
        // leaves its top 50 px below the edge.
        if (target > bar->value()) {
            self->m_scrollRun->run(bar, target, kPickerRevealMs);
        }
    });
}

// Unlike the chapter reveal, this one may move either way: it brings the top of the verses to the
// top of the viewport, or as near as the scroll range allows.
void BiblePassagePickerPanel::revealInlineVerses()
{
    const QPointer<BiblePassagePickerPanel> self(this);
    FrameScheduler::instance().postFrame(this, [self] {
        if (!self || !self->m_inlineVerseGrid || !self->m_scroll->widget()) {
            return;
        }
        QScrollBar *bar = self->m_scroll->verticalScrollBar();
        // The grid's parent is measured rather than the grid, so whatever frames the verses above
        // the cells comes into view too.
        const int top = self->m_inlineVerseGrid->parentWidget()->mapTo(self->m_scroll->widget(), QPoint(0, 0)).y();
        self->m_scrollRun->run(bar, std::clamp(top, bar->minimum(), bar->maximum()), kPickerRevealMs);
    });
}
