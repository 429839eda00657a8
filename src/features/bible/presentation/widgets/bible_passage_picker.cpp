/*
 * Shows the passage picker as a sheet over the reader and turns a choice into a navigation. The
 * panel stacks three stages: the book list, which stays alive, and the search and bookmark views,
 * which are made on opening and dropped on leaving. A tap on a book or section header changes a
 * little state and rebuilds the whole list from it. Choices from all three stages end in go(),
 * which opens a new tab if asked, closes the popup with true and then routes. The coroutine at the
 * end pushes the popup and waits for that answer.
 */
#include "features/bible/presentation/widgets/bible_passage_picker.h"

#include "bootstrap/app_stores.h"
#include "features/bible/application/bible_route.h"
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/reader_tab_store.h"
#include "features/bible/presentation/widgets/bible_places_view.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_view.h"
#include "routes/app_router.h"
#include "services/bible/bible_text_source.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/popup_result.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/curves.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The gap between grid cells both across and down. The grid's height and its cell positions are
// both worked out from it, so they stay in step.
constexpr int kSpacing = 6;
constexpr double kFrameRadius = 24.0;
// Opening time when the caller passes an origin rectangle; only its presence matters, as its
// position is not read. Without one, the shorter time below applies.
constexpr int kOpenMs = 380;
constexpr int kPlainMs = 220;

// A search field look-alike that opens the search stage; it takes no text itself.
class PickerSearchEntry : public KitChip
{
public:
    PickerSearchEntry(std::function<void()> open, QWidget *parent)
        : KitChip(std::move(open), parent)
    {
        setText(QStringLiteral("Search words or a reference"));
        setAccessibleName(QStringLiteral("Search the Bible"));
        setFont(fontPx(14));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return QSize(240, 44); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(toQColor(AppColors::background()));
        painter.drawRoundedRect(box, 12, 12);
        const QColor muted = toQColor(AppColors::textMuted());
        // Painted before the icon and the text, so that both stay on top of it.
        paintInk(painter, box, 12, muted);
        MaterialIcons::paint(painter, QRectF(12, 0, 20, height()), QStringLiteral("search"), muted, 20);
        painter.setFont(font());
        painter.setPen(muted);
        // Starts 8 pixels after the icon (12 + 20 + 8 = 40) and leaves 12 free at the right: in a
        // field 240 wide the text has 188.
        const QRectF textBox(40, 0, width() - 52, height());
        painter.drawText(
            textBox, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, textBox.width()));
    }
};

// A grid of numbered or labelled cells, eight to a row, one of them maybe filled with the
// primary colour; a click on a cell answers its index.
class PickerCellGrid : public QWidget
{
public:
    // The chosen index counts within these labels, and nullopt fills no cell. The callback may be
    // empty; clicks then do nothing.
    PickerCellGrid(QStringList labels, int cellHeight, std::optional<int> chosen, std::function<void(int)> tap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_labels(std::move(labels))
        , m_cellHeight(cellHeight)
        , m_chosen(chosen)
        , m_tap(std::move(tap))
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Lets the layout ask heightForWidth() for the height, which depends on the number of
        // labels alone.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setCursor(Qt::PointingHandCursor);
        // Without tracking, move events would arrive only while a button is held, and the hover
        // shade would not follow a free pointer.
        setMouseTracking(true);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override
    {
        // Rounds up to whole rows. With eight columns, 17 labels give (17 + 7) / 8 = 3 rows, and
        // at a cell height of 38 that is 3 * 38 + 2 * 6 = 126 pixels. No labels give a height of
        // 0, not a negative gap.
        const int rows = (int(m_labels.size()) + BiblePassagePickerPanel::kColumns - 1) / BiblePassagePickerPanel::kColumns;
        return rows == 0 ? 0 : rows * m_cellHeight + (rows - 1) * kSpacing;
    }
    QSize sizeHint() const override { return QSize(BiblePassagePickerPanel::kMaxWidth - 48, heightForWidth(0)); }

    // Painting and hit testing both use this, so a click lands on the cell that is seen. With
    // eight columns in a width of 672, a cell is (672 - 42) / 8 = 78.75 wide; index 10 is row 1,
    // column 2, and at a cell height of 38 it sits at x = 169.5, y = 44.
    QRectF cellRect(int index) const
    {
        const int columns = BiblePassagePickerPanel::kColumns;
        const double cell = (width() - (columns - 1) * kSpacing) / double(columns);
        const int row = index / columns;
        const int column = index % columns;
        return QRectF(column * (cell + kSpacing), row * (m_cellHeight + kSpacing), cell, m_cellHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = this->font();
        font.setPixelSize(13);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        for (int i = 0; i < m_labels.size(); ++i) {
            const QRectF cell = cellRect(i);
            const bool chosen = m_chosen && *m_chosen == i;
            QPainterPath path;
            path.addRoundedRect(cell, 8, 8);
            QColor fill = toQColor(chosen ? AppColors::primary() : AppColors::surfaceLight());
            // The chosen cell keeps its plain primary fill under the pointer; only the others
            // darken slightly.
            if (!chosen && m_hover == i) {
                fill = fill.darker(106);
            }
            painter.fillPath(path, fill);
            painter.setPen(toQColor(chosen ? AppColors::background() : AppColors::text()));
            painter.drawText(cell, Qt::AlignCenter, m_labels[i]);
        }
    }

    // Taken here, or the press would travel on to the barrier and dismiss the picker.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const int hover = indexAt(event->position());
        // Repaints only when the pointer crosses into another cell or a gap, not on each move.
        if (hover != m_hover) {
            m_hover = hover;
            update();
        }
    }
    void leaveEvent(QEvent *) override
    {
        m_hover = -1;
        update();
    }
    // The cell under the release counts, not the one under the press; letting go in a gap or
    // outside the grid does nothing. The grid is not touched after the callback, which may rebuild
    // the list and schedule this very grid for deletion.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int index = indexAt(event->position());
        if (index >= 0 && event->button() == Qt::LeftButton && m_tap) {
            m_tap(index);
        }
    }

private:
    // Answers -1 in the gaps between cells and in the empty part of the last row.
    int indexAt(QPointF position) const
    {
        for (int i = 0; i < m_labels.size(); ++i) {
            if (cellRect(i).contains(position)) {
                return i;
            }
        }
        return -1;
    }

    QStringList m_labels;
    int m_cellHeight;
    std::optional<int> m_chosen;
    std::function<void(int)> m_tap;
    int m_hover = -1;
};

// The arrow is fixed when the header is made. A toggle leads to a rebuild, and the new header then
// shows the other arrow.
QToolButton *sectionHeader(const QString &title, bool open, std::function<void()> toggle, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(title);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont font = button->font();
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    button->setFont(font);
    button->setAccessibleName(title);
    QObject::connect(button, &QToolButton::clicked, button, [toggle = std::move(toggle)] { toggle(); });
    return button;
}

// The sheet the picker hangs in: the surface colour with rounded bottom corners.
class PickerFrame : public QWidget
{
public:
    // Adding the content to the layout makes the frame its parent, so the panel is destroyed
    // together with the frame.
    explicit PickerFrame(QWidget *content)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
    }

protected:
    // A press on the sheet's own background is not one on the barrier.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        QPainterPath path;
        // The top corners stay square because the sheet hangs from the window's top edge; each
        // bottom corner is a curve pulled towards the true corner.
        path.moveTo(r.topLeft());
        path.lineTo(r.topRight());
        path.lineTo(r.right(), r.bottom() - kFrameRadius);
        path.quadTo(r.bottomRight(), QPointF(r.right() - kFrameRadius, r.bottom()));
        path.lineTo(r.left() + kFrameRadius, r.bottom());
        path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - kFrameRadius));
        path.closeSubpath();
        painter.fillPath(path, toQColor(AppColors::surface()));
    }
};

} // namespace

BiblePassagePickerPanel::BiblePassagePickerPanel(BiblePassagePickerDeps deps, std::optional<QString> currentBookId,
    std::optional<int> currentChapter, int currentVerse, bool newTab, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_currentBook(std::move(currentBookId))
    , m_currentChapter(currentChapter)
    , m_currentVerse(currentVerse)
    , m_newTab(newTab)
{
    // The book list is read here, once. If the translation's text is missing or not loaded, the
    // list stays empty and rebuild() shows a message in its place, while search can still be
    // opened.
    if (m_deps.text && m_deps.text->isBibleLoaded(m_deps.translationId)) {
        try {
            QList<BibleBookMeta> books = m_deps.text->getBibleIndex(m_deps.translationId).books;
            // Stable, so that books with the same order value keep the sequence the index gave
            // them.
            std::stable_sort(books.begin(), books.end(), [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; });
            for (const BibleBookMeta &meta : books) {
                // A book without an abbreviation is labelled with the first three letters of its
                // name, as "Gen" for Genesis.
                m_books.append(Book{meta.id, meta.name, meta.abbreviation.isEmpty() ? meta.name.left(3) : meta.abbreviation, meta.testament,
                    meta.chapterCount});
            }
        } catch (const std::exception &error) {
            debugPrint(
                QStringLiteral("[PassagePicker] no book list for %1: %2").arg(m_deps.translationId, QString::fromUtf8(error.what())));
        }
    }

    auto *stageLayout = new QVBoxLayout(this);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    m_stages = new QStackedWidget(this);
    stageLayout->addWidget(m_stages);
    m_listPage = new QWidget(m_stages);
    m_stages->addWidget(m_listPage);
    auto *outer = new QVBoxLayout(m_listPage);
    outer->setContentsMargins(16, 12, 16, 16);
    outer->setSpacing(8);
    auto *top = new QHBoxLayout;
    // Reads like "John 3" when both the book and the chapter are known. Otherwise it is empty, but
    // it still takes the spare width and so keeps the close button at the right.
    auto *title = new QLabel(m_currentBook && book(*m_currentBook) && m_currentChapter
            ? book(*m_currentBook)->name + QLatin1Char(' ') + QString::number(*m_currentChapter)
            : QString(),
        m_listPage);
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setPixelSize(17);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    top->addWidget(title, 1);
    top->addWidget(closeButton());
    outer->addLayout(top);
    auto *entries = new QHBoxLayout;
    entries->setSpacing(8);
    m_searchEntry = new PickerSearchEntry([this] { openSearch(); }, m_listPage);
    entries->addWidget(m_searchEntry, 1);
    if (m_deps.bookmarks) {
        m_bookmarksEntry = new BookmarksEntry(
            m_deps.bookmarks, [this] { openPlaces(); }, m_deps.telemetry, m_listPage);
        entries->addWidget(m_bookmarksEntry);
    }
    outer->addLayout(entries);

    m_scroll = new QScrollArea(m_listPage);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll, 1);
    // Opened at the reader's book, so its chapters are one click away.
    if (m_currentBook && book(*m_currentBook)) {
        // Set only for a book in the list; an unknown id leaves the picker with no chapters open.
        m_inlineBook = m_currentBook;
    }
    rebuild();
}

// Made without a parent, because the layout or view it is handed to takes it over. A click closes
// the popup without the true that go() passes, so it does not count as a choice.
QWidget *BiblePassagePickerPanel::closeButton()
{
    auto *close = new QToolButton;
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(40, 40);
    connect(close, &QToolButton::clicked, this, [this] { closePopup(this); });
    return close;
}

// The view for the search or places stage must already exist and be in the stack when this is
// called. Resetting the pointer of a stage that is left is what lets openSearch() and openPlaces()
// build a new one.
void BiblePassagePickerPanel::setStage(Stage stage)
{
    m_stage = stage;
    // A stage left is made again when it opens next.
    if (stage != Stage::search && m_search) {
        // Hidden now and deleted later, because the way back to the list is a callback held by the
        // view itself; deleting it at once would destroy it while its own handler is still
        // running.
        m_search->hide();
        m_search->deleteLater();
        m_search = nullptr;
    }
    if (stage != Stage::places && m_places) {
        m_places->hide();
        m_places->deleteLater();
        m_places = nullptr;
    }
    switch (stage) {
    case Stage::list:
        m_stages->setCurrentWidget(m_listPage);
        // The view that may have held the keyboard focus is going away, so the focus moves to a
        // control on the list page.
        m_searchEntry->setFocus();
        break;
    case Stage::search:
        m_stages->setCurrentWidget(m_search);
        break;
    case Stage::places:
        m_stages->setCurrentWidget(m_places);
        break;
    }
}

void BiblePassagePickerPanel::openSearch()
{
    if (m_search) {
        return;
    }
    // The caller's provider comes first; the app-wide one is used only when none was passed.
    BibleSearchControllerProvider *controllers
        = m_deps.searchControllers ? m_deps.searchControllers : &AppStores::instance().bibleSearchControllerProvider();
    // The view's callbacks check this guarded pointer, so one that arrives after the panel is gone
    // does nothing.
    const QPointer<BiblePassagePickerPanel> self(this);
    m_search = new BibleSearchView(
        m_deps.translationId, BibleSearchViewDeps{controllers, m_deps.connectivity, m_deps.reading},
        [self] {
            if (self) {
                self->showList();
            }
        },
        [self](const QString &translationId, const QString &bookId, int chapter, int verse) {
            if (self) {
                self->go(translationId, bookId, chapter, verse);
            }
        },
        closeButton(), m_stages);
    m_search->setContentsMargins(8, 12, 8, 0);
    m_stages->addWidget(m_search);
    setStage(Stage::search);
    // Comes after the stage switch, so that the field is on the visible page and typing can start
    // at once.
    m_search->field()->setFocus();
}

void BiblePassagePickerPanel::openPlaces()
{
    // An open view is kept as it is, and without a bookmarks source there is nothing to build.
    if (m_places || !m_deps.bookmarks) {
        return;
    }
    if (m_deps.refreshPlaces) {
        // Asked for before the view is made, so the refresh is already under way or done when the
        // view first reads the bookmarks.
        m_deps.refreshPlaces();
    }
    const QPointer<BiblePassagePickerPanel> self(this);
    // Old Testament ids first, then New, each in the sorted order of the book list; a book with
    // any other testament value is left out.
    QStringList order = bookIds(QStringLiteral("OT"));
    order.append(bookIds(QStringLiteral("NT")));
    m_places = new BiblePlacesView(
        m_deps.translationId, [self](const QString &bookId) { return self ? self->bookName(bookId) : bookId; }, order,
        [self] {
            if (self) {
                self->showList();
            }
        },
        closeButton(),
        [self](const QString &bookId, int chapter, int verse) {
            // A bookmark opens in the picker's translation, whatever it was made in.
            if (self) {
                self->go(self->m_deps.translationId, bookId, chapter, verse);
            }
        },
        BiblePlacesViewDeps{m_deps.bookmarks, m_deps.telemetry, m_deps.reading, {}}, m_stages);
    m_places->setContentsMargins(8, 12, 8, 0);
    m_stages->addWidget(m_places);
    setStage(Stage::places);
}

void BiblePassagePickerPanel::showList()
{
    setStage(Stage::list);
}

// For an id that is not in the list, a name is made from the id itself: "song-of-solomon" becomes
// "Song of Solomon" and "1-john" becomes "1 John". Empty pieces from doubled hyphens are skipped.
QString BiblePassagePickerPanel::bookName(const QString &bookId) const
{
    if (const Book *entry = book(bookId)) {
        return entry->name;
    }
    QStringList parts;
    for (const QString &part : bookId.split(QLatin1Char('-'))) {
        if (part.isEmpty()) {
            continue;
        }
        parts.append(part == QLatin1String("of") ? part : part.left(1).toUpper() + part.mid(1));
    }
    return parts.join(QLatin1Char(' '));
}

void BiblePassagePickerPanel::go(const QString &translationId, const QString &bookId, int chapter, int verse)
{
    // A new tab needs the reader's current place as well as the new one, since openNew() takes
    // both. If any of these is missing, the choice is an ordinary navigation.
    if (m_newTab && m_currentBook && m_currentChapter && m_deps.tabs) {
        if (m_deps.telemetry) {
            m_deps.telemetry->action(QStringLiteral("tab_new"));
        }
        m_deps.tabs->openNew(*m_currentBook, *m_currentChapter, m_currentVerse, bookId, chapter, verse);
    }
    BibleAtOptions options;
    options.translationId = translationId;
    // Built before the popup closes, because the ids passed in can be references into the panel's
    // own data, as they are from chooseChapter().
    const QString location = bibleAtLocation(bookId, chapter, verse, options);
    // Closing may take this panel with it.
    AppRouter *router = m_deps.router;
    // The true tells the waiting coroutine that a passage was chosen. From here on only locals are
    // used.
    closePopup(this, true);
    if (router) {
        router->go(location);
    }
}

QSize BiblePassagePickerPanel::sizeHint() const
{
    // Taller than a window is expected to be, so that the popup's placement settles on its share
    // of the window height instead of on the content.
    return QSize(kMaxWidth, 10000);
}

// The pointer leads into m_books, so it holds only while that list is unchanged; it is null for an
// unknown id.
const BiblePassagePickerPanel::Book *BiblePassagePickerPanel::book(const QString &id) const
{
    for (const Book &entry : m_books) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

QStringList BiblePassagePickerPanel::bookIds(const QString &testament) const
{
    QStringList ids;
    for (const Book &entry : m_books) {
        if (entry.testament == testament) {
            ids.append(entry.id);
        }
    }
    return ids;
}

void BiblePassagePickerPanel::rebuild()
{
    // Has no parent until the scroll area takes it over below, after its layout has been filled.
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(6);
    if (m_books.isEmpty()) {
        auto *empty = new QLabel(QStringLiteral("The book list is not available yet."), content);
        empty->setTextFormat(Qt::PlainText);
        layout->addWidget(empty);
    } else {
        addTestament(layout, QStringLiteral("Old Testament"), QStringLiteral("OT"), m_oldOpen);
        layout->addSpacing(4);
        addTestament(layout, QStringLiteral("New Testament"), QStringLiteral("NT"), m_newOpen);
    }
    layout->addStretch(1);
    // Read before the old list is taken out. On the first build there is no list yet, and -1 means
    // there is no position to restore.
    const int offset = m_scroll->widget() ? m_scroll->verticalScrollBar()->value() : -1;
    // The old list goes later: a tap in it is what asked for this rebuild.
    if (QWidget *old = m_scroll->takeWidget()) {
        old->deleteLater();
    }
    m_scroll->setWidget(content);
    if (offset >= 0) {
        // Keeps the list from jumping to the top after a tap; the scroll bar limits a value beyond
        // its range.
        m_scroll->verticalScrollBar()->setValue(offset);
    }
}

// The open flag is a reference to the panel's m_oldOpen or m_newOpen. The header's handler keeps
// that reference after this method returns, so never pass a local here.
void BiblePassagePickerPanel::addTestament(QVBoxLayout *layout, const QString &title, const QString &testament, bool &open)
{
    QWidget *content = layout->parentWidget();
    layout->addWidget(sectionHeader(
        title, open,
        [this, &open] {
            open = !open;
            rebuild();
        },
        content));
    if (!open) {
        return;
    }
    QList<const Book *> books;
    for (const Book &entry : m_books) {
        if (entry.testament == testament) {
            books.append(&entry);
        }
    }
    // The book whose chapters are open is highlighted, or the reader's own book when none is open.
    const QString highlighted = m_inlineBook.value_or(m_currentBook.value_or(QString()));
    // Stays -1 when no book is open or the open one belongs to the other testament; the books then
    // form a single grid.
    int inlineIndex = -1;
    for (int i = 0; i < books.size(); ++i) {
        if (m_inlineBook && books[i]->id == *m_inlineBook) {
            inlineIndex = i;
        }
    }
    // The chapters open under the row of eight that holds the open book.
    const int rowEnd = inlineIndex >= 0 ? std::min<int>(books.size(), (inlineIndex / kColumns + 1) * kColumns) : books.size();
    // Adds one grid for the books from the first index up to, but not including, the second.
    auto bookGrid = [&](int from, int to) {
        QStringList labels;
        std::optional<int> chosen;
        QStringList ids;
        for (int i = from; i < to; ++i) {
            labels.append(books[i]->abbreviation);
            ids.append(books[i]->id);
            if (books[i]->id == highlighted) {
                // Counted from the start of this grid, because the grid compares it with its own
                // labels.
                chosen = i - from;
            }
        }
        // The ids are copied into the handler, since the local list ends with this call while the
        // grid lives on.
        auto *grid = new PickerCellGrid(
            labels, 38, chosen, [this, ids](int index) { selectBook(ids[index]); }, content);
        grid->setObjectName(QStringLiteral("books-") + testament + QLatin1Char('-') + QString::number(from));
        layout->addWidget(grid);
    };
    // With eight columns and the open book at index 10 of 39, rowEnd is (10 / 8 + 1) * 8 = 16:
    // books 0 to 15 come first, then the chapters, then books 16 to 38. With index 38 the row
    // would end at 40, which is cut to 39, and no second grid follows.
    bookGrid(0, rowEnd);
    if (inlineIndex >= 0) {
        // Within this block the name stands for the book and hides the bool parameter.
        const Book *open = books[inlineIndex];
        auto *name = new QLabel(open->name, content);
        name->setTextFormat(Qt::PlainText);
        QFont font = name->font();
        font.setPixelSize(13);
        font.setWeight(QFont::DemiBold);
        name->setFont(font);
        QPalette palette = name->palette();
        palette.setColor(QPalette::WindowText, toQColor(AppColors::primary()));
        name->setPalette(palette);
        layout->addWidget(name);
        QStringList numbers;
        for (int chapter = 1; chapter <= open->chapters; ++chapter) {
            numbers.append(QString::number(chapter));
        }
        // Chapters count from 1 and cells from 0, so chapter 3 is cell 2. A cell is filled only
        // when the open book is the one being read; the tap handler adds the 1 back.
        const std::optional<int> chosen
            = m_currentBook == open->id && m_currentChapter ? std::optional<int>(*m_currentChapter - 1) : std::nullopt;
        auto *chapters = new PickerCellGrid(
            numbers, 38, chosen, [this](int index) { chooseChapter(index + 1); }, content);
        chapters->setObjectName(QStringLiteral("chapters"));
        layout->addWidget(chapters);
        layout->addSpacing(6);
    }
    if (rowEnd < books.size()) {
        bookGrid(rowEnd, books.size());
    }
}

// A tap on the open book closes it, and a tap on another moves the chapters there, so at most one
// book is open across both testaments.
void BiblePassagePickerPanel::selectBook(const QString &bookId)
{
    if (!book(bookId)) {
        return;
    }
    if (m_inlineBook == bookId) {
        m_inlineBook.reset();
    } else {
        m_inlineBook = bookId;
    }
    rebuild();
}

// Takes a chapter counted from 1 in the open book and goes to its first verse. Without an open
// book, or outside the book's range, nothing happens.
void BiblePassagePickerPanel::chooseChapter(int chapter)
{
    const Book *target = m_inlineBook ? book(*m_inlineBook) : nullptr;
    if (!target || chapter < 1 || chapter > target->chapters) {
        return;
    }
    go(m_deps.translationId, target->id, chapter, 1);
}

QCoro::Task<bool> showBiblePassagePicker(QWidget *context, BiblePassagePickerDeps deps, QString bookId, int chapter, int verse,
    std::optional<QRectF> origin, bool newTab, std::function<void(const QString &bookId)>)
{
    Navigator *navigator = context ? popupNavigator(context) : nullptr;
    // Checked before the panel is made, so that nothing is left behind when there is no navigator
    // to show it.
    if (!navigator) {
        co_return false;
    }
    PopupRoute::Options options = modalPopupOptions(std::chrono::milliseconds(origin ? kOpenMs : kPlainMs));
    options.barrierLabel = QStringLiteral("Close passage picker");
    // An empty book id and a chapter of 0 or less mean that no place is known; the verse is raised
    // to at least 1.
    auto *panel = new BiblePassagePickerPanel(std::move(deps), bookId.isEmpty() ? std::nullopt : std::optional<QString>(bookId),
        chapter > 0 ? std::optional<int>(chapter) : std::nullopt, std::max(1, verse), newTab);
    // The panel has no parent until this builder puts it in a frame, which then owns it.
    auto *route = new PopupRoute([panel](PopupRoute &) { return new PickerFrame(panel); }, withMotion(options));
    route->setPlacement([](PopupRoute &route, QWidget *frame, const QSize &area) {
        // Hangs from the top centre: at most 720 wide and 92 % of the window high.
        const int width = std::min(BiblePassagePickerPanel::kMaxWidth, area.width());
        const int height = std::min(int(area.height() * 0.92), frame->sizeHint().height());
        // Without an animation the sheet stands fully open. Otherwise the eased progress slides it
        // down from above the edge: at a height of 736 and a progress of 0.75, top is -184.
        const double shown = route.animation() ? Curves::easeOutCubic().transform(route.animation()->value()) : 1.0;
        const int top = int(std::round(-(1.0 - shown) * height));
        frame->setGeometry((area.width() - width) / 2, top, width, height);
    });
    navigator->push(route);
    const std::optional<bool> chosen = co_await awaitPopup<bool>(route);
    // Closing without a value, as the close button does, counts as no choice and answers false.
    co_return chosen.value_or(false);
}
