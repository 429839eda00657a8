// The drawer's books: the header, the two-column rows of books, the expanded book's
// chapter rows of five with the chosen chapter's verses after its row.

#include "features/bible/presentation/widgets/drawer/bible_drawer.h"

#include "features/auth/application/auth_store.h"
#include "features/bible/domain/reader_chrome/reader_drawer_geometry.h"
#include "features/bible/presentation/widgets/drawer/drawer_current_location.h"
#include "services/bible/bible_text_source.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/cell_grid.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/scroll_bar_run.h"
#include "theme/color_conversion.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Drawer = ReaderDrawerGeometry;

namespace {

constexpr auto kDrawerRevealMs = std::chrono::milliseconds(280);

// A book's name as a full-width text button, aligned to the column's inner edge.
class DrawerBookButton : public QAbstractButton
{
public:
    DrawerBookButton(const QString &name, const QString &bookId, bool selected, Qt::Alignment alignment, QWidget *parent)
        : QAbstractButton(parent)
        , m_bookId(bookId)
        , m_selected(selected)
        , m_alignment(alignment)
    {
        setText(name);
        setAccessibleName(name);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Repaints the button as the pointer enters and leaves, which the wash under it depends
        // on.
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setObjectName(QStringLiteral("drawer-book-") + bookId);
    }

    const QString &bookId() const { return m_bookId; }
    // The two tens match the vertical insets in paintEvent, so the text has its full line height.
    QSize sizeHint() const override { return QSize(120, 10 + int(std::ceil(QFontMetricsF(fontPx(14, QFont::DemiBold)).height())) + 10); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus()) {
            QColor wash = toQColor(AppColors::surfaceLight());
            wash.setAlphaF(0.8F);
            painter.setPen(Qt::NoPen);
            painter.setBrush(wash);
            painter.drawRoundedRect(QRectF(rect()), 10, 10);
        }
        QFont font = fontPx(14, QFont::DemiBold);
        const QRectF box = QRectF(rect()).adjusted(12, 10, -12, -10);
        const double wide = QFontMetricsF(font).horizontalAdvance(text());
        // Never wrapped: a long name is scaled down to fit its cell.
        if (wide > box.width() && box.width() > 0) {
            // A name 150 px wide in a 100 px box is drawn at 14 × 100 / 150, about 9.3 px. At 200
            // px wide the result would be 7, so the floor of 8 holds and the name may overrun its
            // box. A box with no width left after the insets keeps the full size.
            font = fontPx(std::max(8.0, 14.0 * box.width() / wide), QFont::DemiBold);
        }
        painter.setFont(font);
        painter.setPen(toQColor(m_selected ? AppColors::text() : AppColors::text().withOpacity(0.5)));
        painter.drawText(box, int(m_alignment | Qt::AlignVCenter | Qt::TextSingleLine), text());
    }

private:
    QString m_bookId;
    bool m_selected;
    Qt::Alignment m_alignment;
};

// The rule over the chapter grid: transparent at both ends, the light border in the middle.
class DrawerGridRule : public QWidget
{
public:
    explicit DrawerGridRule(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), 0);
        QColor middle = toQColor(AppColors::border());
        // Scales the theme's own opacity instead of replacing it: a border at 0.5 gives 0.4 here.
        middle.setAlphaF(0.8F * middle.alphaF());
        // The ends keep the middle's colour and differ in alpha alone, so the rule fades without a
        // change of hue.
        QColor clear = middle;
        clear.setAlpha(0);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(0.5, middle);
        gradient.setColorAt(1, clear);
        painter.fillRect(rect(), gradient);
    }
};

// The drawer's busy line: an endless 120 × 4 bar centred in a row of its own.
QWidget *drawerBusyRow(QWidget *parent, const QString &name)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    auto *spinner = new QProgressBar(box);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(120, 4);
    row->addStretch(1);
    row->addWidget(spinner);
    row->addStretch(1);
    box->setObjectName(name);
    return box;
}

CellGridStyle drawerChapterStyle()
{
    CellGridStyle style;
    // Has to be the constant that buildChapterVerseGrid numbers its rows by; otherwise a grid cut
    // after a row would not end on a full line of cells.
    style.columns = Drawer::kChapterColumns;
    style.cellHeight = 42;
    style.spacing = 8;
    style.rowGap = 4;
    style.radius = 8;
    style.fontPx = 14;
    style.weight = QFont::DemiBold;
    style.fill = AppColors::surface();
    style.ink = AppColors::text();
    style.chosenFill = AppColors::primary();
    style.chosenInk = AppColors::background();
    return style;
}

CellGridStyle drawerVerseStyle()
{
    CellGridStyle style;
    style.columns = 5;
    style.cellHeight = 32;
    style.spacing = 6;
    style.radius = 6;
    style.fontPx = 14;
    style.weight = QFont::DemiBold;
    // The verse cells let the card behind them show through.
    style.fill = Color::transparent();
    style.ink = AppColors::primary();
    style.chosenFill = AppColors::primary();
    style.chosenInk = AppColors::background();
    return style;
}

// Both ends are included: 6 and 8 give "6", "7", "8". A range that ends before it starts gives an
// empty list.
QStringList drawerNumbers(int from, int to)
{
    QStringList numbers;
    for (int n = from; n <= to; ++n) {
        numbers.append(QString::number(n));
    }
    return numbers;
}

QLabel *drawerHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = fontPx(12, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    label->setFont(font);
    setTextColor(label, AppColors::textMuted());
    return label;
}

} // namespace

void BibleDrawer::rebuildBooks()
{
    // Made once as the drawer is built, so that its rows keep their place among the
    // window's focusable views; again while it is hidden only once it shows.
    if (!isVisible() && m_booksMade) {
        m_booksStale = true;
        return;
    }
    m_booksStale = false;
    m_booksMade = true;
    const bool ready = m_loaded.has_value();
    if (!ready) {
        // The whole content gives way to the loading or error state; the dock stays.
        delete m_status;
        if (m_loadFailed) {
            auto *label = new QLabel(QStringLiteral("Unable to load Bible data."), m_body);
            label->setAlignment(Qt::AlignCenter);
            setTextColor(label, AppColors::textMuted());
            label->setObjectName(QStringLiteral("drawer-error"));
            m_status = label;
        } else {
            m_status = drawerBusyRow(m_body, QStringLiteral("drawer-loading"));
        }
        // Goes in at the top with a stretch of 1, to take the room of the tabs or the list hidden
        // below.
        static_cast<QVBoxLayout *>(m_body->layout())->insertWidget(0, m_status, 1);
        m_status->show();
        (m_tabs ? static_cast<QWidget *>(m_tabs) : m_booksScroll)->hide();
        // A child made later is stacked above its older siblings, so the dock is lifted over the
        // new status view again.
        if (m_dock) {
            m_dock->raise();
        }
        // The previous list stays in the hidden scroll area until an index is ready to replace it.
        return;
    }
    if (m_status) {
        m_status->hide();
    }
    (m_tabs ? static_cast<QWidget *>(m_tabs) : m_booksScroll)->show();
    QWidget *content = buildBooksContent();
    // Read before the old list is taken out, because the bar's range depends on the content.
    const int offset = m_booksScroll->widget() ? m_booksScroll->verticalScrollBar()->value() : 0;
    // The old list goes later: a tap in it is what asked for this rebuild.
    if (QWidget *old = m_booksScroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    setPlainScrollContent(m_booksScroll, content);
    // Keeps the reader's place when a tap rebuilds the list. The bar clamps the value, so a list
    // that has become shorter ends up at its new end.
    m_booksScroll->verticalScrollBar()->setValue(offset);
    // The menu is made once, with the first index that is ready; later rebuilds here leave it
    // alone.
    if (m_menuScroll && !m_menuScroll->widget()) {
        setPlainScrollContent(m_menuScroll, buildMenuContent());
    }
}

QWidget *BibleDrawer::buildHeader(QWidget *parent) const
{
    auto *header = new QWidget(parent);
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("Vellumar"), header);
    QFont font = fontPx(20, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    title->setFont(font);
    setTextColor(title, AppColors::text());
    column->addWidget(title);
    // The name line belongs to the desktop panel. When no one is signed in the email is passed as
    // an empty string, and an empty name adds no line.
    if (m_options.docked) {
        const std::optional<AuthUser> &user = m_options.auth->user();
        const QString name
            = ReaderDrawerGeometry::accountName(m_options.auth->displayName(), user ? user->email.value_or(QString()) : QString());
        if (!name.isEmpty()) {
            column->addSpacing(6);
            auto *line = new QLabel(QStringLiteral("Name: ") + name, header);
            // The name is account data; as plain text, any markup in it is shown literally instead
            // of being rendered.
            line->setTextFormat(Qt::PlainText);
            line->setFont(fontPx(12, QFont::Medium));
            setTextColor(line, AppColors::textSecondary());
            line->setObjectName(QStringLiteral("drawer-name-line"));
            column->addWidget(line);
        }
    }
    return header;
}

QWidget *BibleDrawer::buildBooksContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("drawer-books-content"));
    auto *layout = new QVBoxLayout(content);
    // In the side drawer the list ends with 144 px of free space, so the last rows can be scrolled
    // clear of the dock at its foot.
    layout->setContentsMargins(16, 0, 16, m_options.docked ? 0 : 144);
    layout->setSpacing(0);
    layout->addWidget(buildHeader(content));
    if (!m_options.docked) {
        const QPointer<BibleDrawer> self(this);
        auto *pill = new DrawerCurrentLocation(
            *m_loaded,
            [self](const DrawerPlace &place) {
                // The pill is built on the loaded index, but the route takes the followed
                // translation. When "kjv" stands in for an index that failed, the reader still
                // opens in the chosen translation.
                if (self) {
                    self->goToTab(resumeRoute(place.bookId, place.chapter, place.verse, self->m_followed.value_or(QStringLiteral("kjv"))));
                }
            },
            DrawerCurrentLocation::Deps{m_options.location, m_options.text, m_options.animation}, content);
        // A guarded pointer: it clears itself when the content that owns the pill is deleted.
        m_location = pill;
        layout->addWidget(pill, 0, Qt::AlignLeft);
    }
    layout->addWidget(drawerHeading(QStringLiteral("BOOKS OF THE BIBLE"), content));
    layout->addSpacing(12);
    buildBookRows(layout, content);
    layout->addStretch(1);
    return content;
}

void BibleDrawer::buildBookRows(QVBoxLayout *layout, QWidget *content)
{
    QList<BibleBookMeta> books;
    try {
        // Relies on rebuildBooks returning early while m_loaded is empty, as the id is
        // dereferenced unchecked.
        books = m_options.text->getBibleIndex(*m_loaded).books;
    } catch (const std::exception &) {
        // An index that went away lists nothing.
    }
    // Stable, so books with the same order number keep the sequence they have in the index.
    std::stable_sort(books.begin(), books.end(), [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
    QList<BibleBookMeta> oldBooks;
    QList<BibleBookMeta> newBooks;
    for (const BibleBookMeta &book : books) {
        // A book whose testament is neither "OT" nor "NT" gets no row.
        if (book.testament == QLatin1String("OT")) {
            oldBooks.append(book);
        } else if (book.testament == QLatin1String("NT")) {
            newBooks.append(book);
        }
    }
    // Cleared before the rows are made, so with no book open it stays null and scrollIntoView has
    // nothing to aim at.
    m_expandedRow = nullptr;
    const QPointer<BibleDrawer> self(this);
    const int rows = Drawer::bookRowCount(int(oldBooks.size()), int(newBooks.size()));
    for (int i = 0; i < rows; ++i) {
        auto *row = new QWidget(content);
        auto *cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, 0, 0, 0);
        cells->setSpacing(12);
        bool holdsExpanded = false;
        const struct
        {
            const QList<BibleBookMeta> *list;
            Qt::Alignment alignment;
        } sides[] = {{&oldBooks, Qt::AlignRight}, {&newBooks, Qt::AlignLeft}};
        // Left before right: bookButtons and bookRowsOutline read the cells back in the order they
        // are created here.
        for (const auto &side : sides) {
            // The testaments differ in length: with 39 and 27 books, index 30 finds a book on the
            // left and puts a blank cell on the right.
            if (i < side.list->size()) {
                const BibleBookMeta &book = side.list->at(i);
                const bool expanded = m_expanded == book.id;
                holdsExpanded = holdsExpanded || expanded;
                auto *button = new DrawerBookButton(book.name, book.id, expanded, side.alignment, row);
                // The click can come long after this method's book lists are gone, so the handler
                // keeps its own copy of the id.
                const QString id = book.id;
                connect(button, &QAbstractButton::clicked, this, [self, id] {
                    if (self) {
                        self->onSelectBook(id);
                    }
                });
                cells->addWidget(button, 1);
            } else {
                // Has the same stretch as a button, so a book without a neighbour keeps to its
                // half of the row. The outline reports it as an empty side.
                auto *empty = new QWidget(row);
                empty->setObjectName(QStringLiteral("drawer-book-empty"));
                cells->addWidget(empty, 1);
            }
        }
        row->setObjectName(QStringLiteral("drawer-book-row"));
        layout->addWidget(row);
        // The grid goes in straight after the row that holds the open book and pushes the later
        // rows down.
        if (holdsExpanded) {
            m_expandedRow = row;
            layout->addWidget(buildChapterVerseGrid(content));
        }
    }
}

QWidget *BibleDrawer::buildChapterVerseGrid(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("drawer-chapter-verse-grid"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_expanded) {
        return box;
    }
    // Returns before m_counts is read, since it may still hold the counts of the book opened
    // before.
    if (m_countsLoading) {
        QWidget *spinnerBox = drawerBusyRow(box, QStringLiteral("drawer-counts-loading"));
        spinnerBox->layout()->setContentsMargins(0, 16, 0, 16);
        column->addWidget(spinnerBox);
        return box;
    }
    column->addSpacing(12);
    column->addWidget(new DrawerGridRule(box));
    column->addSpacing(12);
    // One entry per chapter: the list's length is the number of chapters, and entry n - 1 holds
    // the verses of chapter n.
    const int chapters = int(m_counts.size());
    const QPointer<BibleDrawer> self(this);
    // Makes one grid for a span of zero-based rows, both ends included. With 12 chapters in rows
    // of five, rows 0 to 1 give 1 to 10, and row 2 gives 11 and 12, as the end is capped at the
    // chapter count.
    auto chapterGrid = [&](int firstRow, int lastRow) {
        const int from = firstRow * Drawer::kChapterColumns + 1;
        const int to = std::min(chapters, (lastRow + 1) * Drawer::kChapterColumns);
        // Nothing is left when the span starts beyond the last chapter. With 12 chapters, a span
        // from row 3 would run from 16 to 12, which happens when the chosen chapter stands in the
        // last row. A book without chapters ends here too.
        if (from > to) {
            return;
        }
        auto *grid = new CellGrid(
            drawerNumbers(from, to), drawerChapterStyle(),
            [self, from](int index, QPointF) {
                if (self) {
                    // The index counts from the grid's own first cell: index 1 in a grid that
                    // starts at 11 is chapter 12.
                    self->selectChapter(from + index);
                }
            },
            box);
        grid->setObjectName(QStringLiteral("drawer-chapters-") + QString::number(from));
        // The chapters may be split over two grids; the one that holds the chosen chapter marks
        // it, by its offset from the grid's first number.
        if (m_selectedChapter && *m_selectedChapter >= from && *m_selectedChapter <= to) {
            grid->setChosen(*m_selectedChapter - from);
        }
        column->addWidget(grid);
    };
    const int rows = Drawer::chapterRowCount(chapters);
    // selectChapter takes any number, so the range is tested before the list is indexed. Chapter 3
    // reads entry 2; a chapter outside the counts is treated as none chosen, and the chapters stay
    // in one grid.
    const std::optional<int> verses = m_selectedChapter && *m_selectedChapter >= 1 && *m_selectedChapter <= chapters
        ? std::optional<int>(m_counts[*m_selectedChapter - 1])
        : std::nullopt;
    if (!verses) {
        chapterGrid(0, rows - 1);
        return box;
    }
    // The chapters are split after the chosen one's row. With 12 chapters and chapter 7 chosen,
    // the first grid holds 1 to 10, then comes the verse card, then a grid with 11 and 12.
    const int after = Drawer::verseGridAfterRow(*m_selectedChapter);
    chapterGrid(0, after);
    // The verse grid's card, 8 px inside its box above and below.
    auto *card = new OutlinedPanel(AppColors::surfaceLight, 12, box);
    card->setInset(QMarginsF(0.5, 8.5, 0.5, 8.5));
    auto *cardColumn = new QVBoxLayout(card);
    // The 8 is the card's inset and the 12 its padding. The bottom margin is 10 less because the
    // spacing added after the grid supplies that part: 10 + 10 below equals the 20 above.
    cardColumn->setContentsMargins(12, 8 + 12, 12, 8 + 12 - 10);
    cardColumn->setSpacing(0);
    auto *heading = new QLabel(QStringLiteral("Select a verse"), card);
    heading->setFont(fontPx(14, QFont::DemiBold));
    setTextColor(heading, AppColors::primary());
    heading->setObjectName(QStringLiteral("drawer-verse-heading"));
    cardColumn->addWidget(heading);
    cardColumn->addSpacing(8);
    // The tap handler works on copies, as navigateToChapter clears both members when it closes the
    // book.
    const QString bookId = *m_expanded;
    const int chapter = *m_selectedChapter;
    auto *grid = new CellGrid(
        drawerNumbers(1, *verses), drawerVerseStyle(),
        [self, bookId, chapter](int index, QPointF) {
            if (self) {
                // Cells count from 0 and verses from 1.
                self->navigateToChapter(bookId, chapter, index + 1);
            }
        },
        card);
    grid->setObjectName(QStringLiteral("drawer-verses"));
    cardColumn->addWidget(grid);
    cardColumn->addSpacing(10);
    column->addWidget(card);
    chapterGrid(after + 1, rows - 1);
    return box;
}

void BibleDrawer::collapseBook()
{
    updateState([this] {
        m_expanded.reset();
        m_selectedChapter.reset();
        m_counts.clear();
        m_countsLoading = false;
        // A counts request still under way now carries an old stamp, so its answer cannot fill the
        // closed book's state again.
        ++m_countsRequest;
    });
}

void BibleDrawer::onSelectBook(const QString &bookId)
{
    // A second tap on the open book closes it and loads nothing.
    if (m_expanded == bookId) {
        collapseBook();
        return;
    }
    // The old counts stay until the new ones arrive, hidden by the loading state.
    updateState([&] {
        m_expanded = bookId;
        m_selectedChapter.reset();
    });
    // The counts are asked of the index on show, which may be the fallback; the answer is checked
    // against the same id when it arrives.
    if (m_loaded) {
        loadChapterCounts(bookId, *m_loaded);
    }
}

void BibleDrawer::selectBook(const QString &bookId)
{
    // Acts just like a tap, so selecting the book that is already open closes it.
    onSelectBook(bookId);
}

void BibleDrawer::selectChapter(int chapter)
{
    // Unlike a book, a chapter does not toggle: choosing it again leaves its verses open. The
    // rebuild runs within this call, so the scroll that follows aims at the new row.
    updateState([&] { m_selectedChapter = chapter; });
    scrollIntoView();
}

void BibleDrawer::scrollIntoView()
{
    const QPointer<BibleDrawer> self(this);
    // The rows were only just made and have no final position until they are laid out, so the
    // measuring waits for a frame. By then the drawer, the row or the list may be gone, and each
    // is tested first.
    FrameScheduler::instance().postFrame(this, [self] {
        if (!self || !self->m_expandedRow || !self->m_booksScroll->widget()) {
            return;
        }
        QScrollBar *bar = self->m_booksScroll->verticalScrollBar();
        const int top = self->m_expandedRow->mapTo(self->m_booksScroll->widget(), QPoint(0, 0)).y();
        // Leaves a twentieth of the viewport above the row: in a 600 px viewport a row at 900 is
        // scrolled to 870. A row at 10 would give -20, which is clamped to the bar's minimum.
        const int target = std::clamp(int(top - 0.05 * self->m_booksScroll->viewport()->height()), bar->minimum(), bar->maximum());
        self->m_scrollRun->run(bar, target, kDrawerRevealMs);
    });
}

QList<QAbstractButton *> BibleDrawer::bookButtons() const
{
    QList<QAbstractButton *> buttons;
    if (!m_booksScroll->widget()) {
        return buttons;
    }
    // Children are found in the order they were created, which gives the rows from the top and
    // left before right within each. The search for buttons passes over the blank cells, as they
    // are plain widgets.
    for (QWidget *row : m_booksScroll->widget()->findChildren<QWidget *>(QStringLiteral("drawer-book-row"), Qt::FindDirectChildrenOnly)) {
        for (QAbstractButton *button : row->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            buttons.append(button);
        }
    }
    return buttons;
}

QStringList BibleDrawer::bookRowsOutline() const
{
    QStringList outline;
    QWidget *content = m_booksScroll->widget();
    if (!content) {
        return outline;
    }
    for (QObject *child : content->children()) {
        auto *view = qobject_cast<QWidget *>(child);
        // The content's layout is among its child objects too, and is passed over here.
        if (!view) {
            continue;
        }
        if (view->objectName() == QLatin1String("drawer-book-row")) {
            QStringList sides;
            for (QObject *cell : view->children()) {
                // DrawerBookButton has no Q_OBJECT macro, so qobject_cast cannot be used to
                // recognise it.
                if (auto *button = dynamic_cast<DrawerBookButton *>(cell)) {
                    sides.append(button->bookId());
                } else if (qobject_cast<QWidget *>(cell)) {
                    sides.append(QString());
                }
            }
            // With an empty string for a blank cell the bar is always there: a lone left book
            // gives "id|" and a lone right one "|id".
            outline.append(sides.join(QLatin1Char('|')));
        } else if (view->objectName() == QLatin1String("drawer-chapter-verse-grid")) {
            for (QObject *part : view->children()) {
                // A grid directly inside the box lists chapters; the verse grid sits deeper,
                // inside the card, and is looked up by name below.
                auto *grid = dynamic_cast<CellGrid *>(part);
                if (grid) {
                    for (int first = 0; first < grid->labels().size(); first += Drawer::kChapterColumns) {
                        QStringList cells;
                        for (int k = 0; k < Drawer::kChapterColumns; ++k) {
                            // A short last row is filled up with zeros: chapters 11 and 12 give
                            // "chapters:11,12,0,0,0".
                            cells.append(first + k < grid->labels().size() ? grid->labels()[first + k] : QStringLiteral("0"));
                        }
                        outline.append(QStringLiteral("chapters:") + cells.join(QLatin1Char(',')));
                    }
                } else if (auto *card = qobject_cast<QWidget *>(part)) {
                    // The rule above the chapters is a widget too, but matches neither test and
                    // adds no line.
                    if (auto *verses = card->findChild<CellGrid *>(QStringLiteral("drawer-verses"))) {
                        outline.append(QStringLiteral("verses:%1").arg(verses->labels().size()));
                    } else if (card->objectName() == QLatin1String("drawer-counts-loading")) {
                        outline.append(QStringLiteral("loading"));
                    }
                }
            }
        }
    }
    return outline;
}
