/*
 * Builds a card for reading through one commentator's entries by book, chapter and verse. The card
 * owns a controller that holds the selection and the entries, while the card itself keeps only
 * three flags saying which picker is unfolded. A tap changes the controller or a flag and then
 * requests a queued rebuild, and the controller's own change signal leads to the same place. Each
 * rebuild makes a completely new body from the current state, so the widgets below are snapshots
 * that are replaced rather than updated.
 */
#include "features/insights/presentation/widgets/commentator_browse_card.h"

#include "features/insights/domain/canon_coverage.h"
#include "features/insights/domain/commentator_browse_pager.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/queued_rebuild.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Splits the book list by position, so the list must come in canon order with the Old Testament
// first.
constexpr int kOldTestamentBooks = 39;

// Reads the theme colours at the moment of the call; a grid that exists keeps the colours it was
// built with until the next rebuild makes a new one.
CellGridStyle numberChipStyle()
{
    CellGridStyle style;
    style.columns = 8;
    style.cellHeight = 38;
    style.spacing = 6;
    style.radius = 10;
    style.fontPx = 13;
    style.weight = QFont::DemiBold;
    style.fill = AppColors::surfaceLight();
    style.ink = AppColors::text();
    style.borderWidth = 1;
    style.border = AppColors::border();
    style.chosenBorder = AppColors::primary();
    style.chosenFill = AppColors::primary();
    style.chosenInk = AppColors::background();
    return style;
}

// Must add its entries in the same order as numberChipValues(), because a chip's index is used to
// look up its value. For 1, 2, 5 with an "All" label the texts are All, 1, 2, 5 and the values
// none, 1, 2, 5.
QStringList numberChipLabels(const QList<int> &numbers, const std::optional<QString> &allLabel)
{
    QStringList labels;
    if (allLabel) {
        labels.append(*allLabel);
    }
    for (int number : numbers) {
        labels.append(QString::number(number));
    }
    return labels;
}

QList<std::optional<int>> numberChipValues(const QList<int> &numbers, bool withAll)
{
    QList<std::optional<int>> values;
    if (withAll) {
        values.append(std::nullopt);
    }
    for (int number : numbers) {
        values.append(number);
    }
    return values;
}

// The button is both sender and context of the connection, so the stored action goes away with it.
// The action is called without a check and must not be empty.
QToolButton *pagerButton(const QString &icon, const QString &tip, bool enabled, std::function<void()> action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(MaterialIcons::icon(icon, toQColor(AppColors::text()), 20));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setEnabled(enabled);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

} // namespace

NumberChipGrid::NumberChipGrid(QList<int> numbers, std::optional<int> selected, std::function<void(std::optional<int>)> onPick,
    std::optional<QString> allLabel, QWidget *parent)
    : CellGrid(numberChipLabels(numbers, allLabel), numberChipStyle(), {}, parent)
    , m_values(numberChipValues(numbers, allLabel.has_value()))
{
    // An empty selection matches the "All" chip at index 0, since that chip's value is none as
    // well. Without that chip, or with a number that isn't listed, indexOf() gives -1 and no chip
    // is marked.
    const int chosen = int(m_values.indexOf(selected));
    setChosen(chosen >= 0 ? std::optional<int>(chosen) : std::nullopt);
    // The handler carries its own copy of the values and doesn't refer to the grid.
    setTapAction([values = m_values, onPick = std::move(onPick)](int index, QPointF) {
        if (onPick && index >= 0 && index < values.size()) {
            onPick(values[index]);
        }
    });
}

CommentatorBrowseBooksToggle::CommentatorBrowseBooksToggle(bool open, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_open(open)
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    markAsSemanticButton(this, QStringLiteral("Books"));
}

QSize CommentatorBrowseBooksToggle::sizeHint() const
{
    // Left margin 12, the text, a gap of 4, the 16 icon and right margin 10, which paintEvent()
    // lays out with the same numbers. A text 38.4 wide gives 80.4, rounded up to 81 so that the
    // word is not cut.
    const double text = QFontMetricsF(fontPx(13, QFont::DemiBold)).horizontalAdvance(QStringLiteral("Books"));
    return QSize(int(std::ceil(12 + text + 4 + 16 + 10)), 30);
}

void CommentatorBrowseBooksToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Half a pixel in on each side, so that a one-pixel outline centred on the edge stays inside
    // the widget. At a height of 30 the box is 29 high and its radius 14.5, which makes the ends
    // round.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, toQColor(AppColors::surfaceLight()), box.height() / 2);
    painter.setFont(fontPx(13, QFont::DemiBold));
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(12, 0, width() - 12 - 16 - 10, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Books"));
    MaterialIcons::paint(painter, QRectF(width() - 10 - 16, (height() - 16) / 2.0, 16, 16),
        m_open ? QStringLiteral("unfold_less") : QStringLiteral("unfold_more"), toQColor(AppColors::textMuted()), 16);
}

CommentatorBrowseBooks::CommentatorBrowseBooks(QList<CanonBook> books, Commentator commentator, std::optional<QString> selected,
    std::function<void(const QString &)> onPick, QWidget *parent)
    : QWidget(parent)
    , m_books(std::move(books))
    , m_commentator(std::move(commentator))
    , m_selected(std::move(selected))
    , m_onPick(std::move(onPick))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 6, 0, 0);
    m_column->setSpacing(4);
    rebuild();
}

QList<PickerSectionHeader *> CommentatorBrowseBooks::headers() const
{
    // Finds the headers by parentage instead of keeping a list, so rebuild() has to make them
    // direct children of this widget. grids() relies on the same.
    return findChildren<PickerSectionHeader *>(QString(), Qt::FindDirectChildrenOnly);
}

QList<BookAbbreviationGrid *> CommentatorBrowseBooks::grids() const
{
    return findChildren<BookAbbreviationGrid *>(QString(), Qt::FindDirectChildrenOnly);
}

void CommentatorBrowseBooks::rebuild()
{
    // takeAt() hands over the layout item, which is deleted here, but not its widget. The widget
    // is hidden at once and deleted later because this can run from the tap handler of one of the
    // headers being removed, and deleting that header directly would destroy it during its own
    // call.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Adds one header and, when open, its grid of books from `from` up to but not including `to`.
    // `flag` points to a member of this widget, so the header's handler can still flip it after
    // this method has returned; `open` is just the value for this pass.
    const auto section = [this](const QString &title, int from, int to, bool open, bool *flag) {
        auto *header = new PickerSectionHeader(
            title, open,
            [this, flag] {
                *flag = !*flag;
                rebuild();
            },
            this);
        m_column->addWidget(header);
        if (!open) {
            return;
        }
        QList<BookAbbreviationGrid::Book> books;
        for (int i = from; i < to; ++i) {
            books.append({m_books[i].id, m_books[i].name});
        }
        // The predicate takes a copy, so the grid can ask about coverage without reaching back
        // into this widget.
        const Commentator commentator = m_commentator;
        m_column->addWidget(new BookAbbreviationGrid(
            books, m_selected, m_onPick, this, [commentator](const QString &id) { return commentator.covers(id); }));
    };
    // With 66 books the sections are 0 to 38 and 39 to 65. With 10 books the split falls at 10, so
    // the first section holds them all and never reads past the end of the list.
    const int total = int(m_books.size());
    const int split = std::min(total, kOldTestamentBooks);
    section(QStringLiteral("Old Testament"), 0, split, m_oldOpen, &m_oldOpen);
    if (total > kOldTestamentBooks) {
        section(QStringLiteral("New Testament"), split, total, m_newOpen, &m_newOpen);
    }
}

CommentatorBrowseRow::CommentatorBrowseRow(CommentatorEntry entry, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_entry(std::move(entry))
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Room for three snippet lines is reserved even when the text is shorter, so rows have equal
    // heights. With a reference 17 high and lines of 16 the row is 10 + 17 + 4 + 48 + 10 = 89. The
    // paddings have to match those in paintEvent().
    const double line = QFontMetricsF(fontPx(13.5)).lineSpacing();
    setFixedHeight(int(std::ceil(10 + QFontMetricsF(fontPx(14, QFont::Bold)).height() + 4 + 3 * line + 10)));
    markAsSemanticButton(this, m_entry.reference());
}

void CommentatorBrowseRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont referenceFont = fontPx(14, QFont::Bold);
    const QFontMetricsF referenceMetrics(referenceFont);
    const QString reference = m_entry.reference();
    const double referenceWidth = referenceMetrics.horizontalAdvance(reference);
    painter.setFont(referenceFont);
    painter.setPen(toQColor(AppColors::primary()));
    const double top = 10;
    painter.drawText(QRectF(0, top, referenceWidth + 1, referenceMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, reference);
    if (m_entry.work && !m_entry.work->isEmpty()) {
        const QFont workFont = fontPx(11.5);
        // The title gets what the reference leaves, less a gap of 12: a row 300 wide with a
        // reference of 80 leaves 208. The lower bound of zero keeps a very narrow row from
        // producing a negative width.
        const double room = std::max(0.0, width() - referenceWidth - 12);
        painter.setFont(workFont);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(width() - room, top, room, referenceMetrics.height()), Qt::AlignRight | Qt::AlignVCenter,
            QFontMetricsF(workFont).elidedText(*m_entry.work, Qt::ElideRight, room));
    }
    // Up to three lines of the opening, the last cut with an ellipsis.
    const QFont snippetFont = fontPx(13.5);
    const QFontMetricsF metrics(snippetFont);
    painter.setFont(snippetFont);
    painter.setPen(toQColor(AppColors::textSecondary()));
    // The layout serves only to find where the lines break; each line is then drawn by the painter
    // as a piece of the snippet.
    QTextLayout layout(m_entry.snippet(), snippetFont);
    layout.beginLayout();
    double y = top + referenceMetrics.height() + 4;
    for (int lineIndex = 0; lineIndex < 3; ++lineIndex) {
        // An invalid line means the text is used up, so a short snippet ends the loop early.
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width());
        const QString text = m_entry.snippet().mid(line.textStart(), line.textLength());
        // True only on the third line with text left over. If that line covers characters 90 to
        // 134 of 200, it is cut; if the snippet ends at 135, it is drawn whole.
        const bool last = lineIndex == 2 && line.textStart() + line.textLength() < m_entry.snippet().size();
        // The ellipsis is appended by hand because the broken line already fits the width, and
        // elidedText() alone would then leave it unmarked. If the added character makes it too
        // wide, elidedText() shortens the text to make room. Other lines are trimmed of the space
        // left at the break.
        painter.drawText(QRectF(0, y, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            last ? metrics.elidedText(text + QStringLiteral("…"), Qt::ElideRight, width()) : text.trimmed());
        y += metrics.lineSpacing();
    }
    layout.endLayout();
    painter.fillRect(QRectF(0, height() - 1, width(), 1), toQColor(AppColors::border().withOpacity(0.6)));
}

// Reads the controller once, while being built, and doesn't listen to it; the card makes a new
// instance to show a later state.
CommentatorBrowseResults::CommentatorBrowseResults(
    CommentatorBrowseController &controller, const QString &bookName, std::function<void(const CommentatorEntry &)> onOpen, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    const QList<CommentatorEntry> filtered = controller.filtered();
    // The order matters, because the later conditions also hold in the earlier states: while
    // chapters are loading the chapter list may be empty, and that must not be reported as a book
    // without entries. The first match decides the note.
    if (controller.loading()) {
        m_note = QStringLiteral("Loading…");
    } else if (controller.error()) {
        m_note = *controller.error();
    } else if (!controller.book()) {
        m_note = QStringLiteral("No books indexed for this commentator.");
    } else if (controller.chapters().isEmpty()) {
        m_note = QStringLiteral("No entries in ") + bookName + QStringLiteral(".");
    } else if (filtered.isEmpty()) {
        m_note = controller.verse() ? QStringLiteral("No entries at verse ") + QString::number(*controller.verse()) + QStringLiteral(".")
                                    : QStringLiteral("No entries in this chapter.");
    }
    if (!m_note.isEmpty()) {
        column->addWidget(new InsightsCardNote(m_note, this));
        return;
    }
    const QList<CommentatorEntry> page = controller.pageEntries();
    for (const CommentatorEntry &entry : page) {
        auto *row = new CommentatorBrowseRow(
            entry,
            [onOpen, entry] {
                if (onOpen) {
                    onOpen(entry);
                }
            },
            this);
        m_rows.append(row);
        column->addWidget(row);
    }
    // Everything fits on one page, so the pager text stays empty and both button pointers stay
    // null.
    if (controller.pageCount() <= 1) {
        return;
    }
    m_pagerText
        = commentatorBrowsePagerText(controller.page(), CommentatorBrowseController::kPageSize, int(page.size()), int(filtered.size()));
    auto *pager = new QHBoxLayout;
    pager->setContentsMargins(0, 6, 0, 0);
    auto *position = new QLabel(m_pagerText, this);
    position->setFont(fontPx(12.5, QFont::DemiBold));
    setTextColor(position, AppColors::textMuted());
    pager->addWidget(position, 1);
    // The controller is not owned here and must still exist whenever a pager button is clicked. In
    // the card both belong to the same object.
    CommentatorBrowseController *owner = &controller;
    // Pages count from 0. With three pages, page 0 enables only Next, page 1 both buttons and page
    // 2 only Previous.
    m_previous = pagerButton(
        QStringLiteral("chevron_left"), QStringLiteral("Previous"), controller.page() >= 1, [owner] { owner->previousPage(); }, this);
    m_next = pagerButton(
        QStringLiteral("chevron_right"), QStringLiteral("Next"), controller.page() + 1 < controller.pageCount(),
        [owner] { owner->nextPage(); }, this);
    pager->addWidget(m_previous);
    pager->addWidget(m_next);
    column->addLayout(pager);
}

// Members are initialised in the order they are declared, so `m_commentator` takes its copy before
// the controller's initialiser moves the parameter away. Swapping the two declarations would leave
// the card with a moved-from commentator.
CommentatorBrowseCard::CommentatorBrowseCard(
    Commentator commentator, QList<CanonBook> books, std::optional<QString> initialBook, OnOpen onOpen, QWidget *parent, MakeBrowse browse)
    : QWidget(parent)
    , m_commentator(commentator)
    , m_books(std::move(books))
    , m_onOpen(std::move(onOpen))
    , m_controller(std::make_unique<CommentatorBrowseController>(
          std::move(commentator), browse ? browse() : CommentatorBrowse::app(), std::move(initialBook)))
    , m_rebuild(std::make_unique<QueuedRebuild>(this, [this] { rebuild(); }))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // buildBody() reads the controller and the flags, so these must be ready before the card is
    // made.
    m_card = new InsightsCard(QStringLiteral("Browse their commentary"), buildBody(), {}, this);
    column->addWidget(m_card);
    // Fills in the caption, hint and footnote, which the constructor call above left empty. It
    // comes before the connection and the load, so that the card is complete when the first change
    // is reported.
    rebuild();
    connect(m_controller.get(), &CommentatorBrowseController::changed, this, [this] { m_rebuild->request(); });
    // Comes last so that a change reported during the call already finds the connection in place.
    m_controller->loadChapters();
}

CommentatorBrowseCard::~CommentatorBrowseCard()
{
    // Runs while the controller and the card's widgets still exist; the members are destroyed only
    // after this body.
    m_controller->dispose();
}

void CommentatorBrowseCard::setBooks(QList<CanonBook> books)
{
    // The controller isn't told: the list serves only the picker and the displayed book name.
    m_books = std::move(books);
    m_rebuild->request();
}

QString CommentatorBrowseCard::bookName() const
{
    const std::optional<QString> &book = m_controller->book();
    if (!book) {
        return QStringLiteral("Commentary");
    }
    for (const CanonBook &canon : m_books) {
        if (canon.id == *book) {
            return canon.name;
        }
    }
    // The chosen id isn't in the list, so the id itself is shown instead of nothing.
    return *book;
}

void CommentatorBrowseCard::rebuildNow()
{
    rebuild();
}

// Changes the flags only. The caller has to request a rebuild for the grids to disappear.
void CommentatorBrowseCard::closeGrids()
{
    m_booksOpen = false;
    m_chaptersOpen = false;
    m_versesOpen = false;
}

void CommentatorBrowseCard::rebuild()
{
    // Reported here and not by the callers, so that it also covers the direct calls from the
    // constructor and rebuildNow(), which don't go through the queue.
    m_rebuild->ran();
    const QList<CommentatorEntry> filtered = m_controller->filtered();
    InsightsCardTexts texts;
    if (!filtered.isEmpty()) {
        texts.caption = canonCoverageEntries(int(filtered.size()));
        texts.hint = QStringLiteral("Tap to read");
    }
    // The error is tested first, so a failed load doesn't claim a source for text that isn't
    // there.
    if (m_controller->error()) {
        texts.footnote = QString();
    } else if (!m_controller->source()) {
        texts.footnote = QStringLiteral("Pick a book they wrote on, then a chapter");
    } else if (*m_controller->source() == CommentatorBrowseSource::installed) {
        texts.footnote = QStringLiteral("Reading the downloaded commentary");
    } else {
        texts.footnote = QStringLiteral("Streamed online");
    }
    m_card->setTexts(texts);
    m_card->setBody(buildBody());
}

QWidget *CommentatorBrowseCard::buildBody()
{
    // These three are created only while their picker is open. Clearing them first lets the
    // accessors answer null for a closed picker instead of pointing into the previous body. The
    // other pointers are assigned on every pass.
    m_bookPicker = nullptr;
    m_chapterGrid = nullptr;
    m_verseGrid = nullptr;
    // Has no parent yet; it is handed to the card by the constructor or by rebuild().
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The header box, tinted with the primary colour.
    auto *header = new QFrame(body);
    // The name confines the style rule to this frame. Without the selector the background would
    // also apply to the labels and fields inside it. HexArgb keeps the alpha, which a plain colour
    // name would drop, leaving a solid block of colour.
    header->setObjectName(QStringLiteral("browseHeader"));
    header->setStyleSheet(QStringLiteral("#browseHeader { background: %1; border-radius: 12px; }")
                              .arg(toQColor(AppColors::primary().withOpacity(0.07)).name(QColor::HexArgb)));
    auto *inside = new QVBoxLayout(header);
    inside->setContentsMargins(12, 10, 12, 12);
    inside->setSpacing(8);
    auto *top = new QHBoxLayout;
    auto *name = new QLabel(bookName(), header);
    name->setFont(fontPx(17, QFont::Bold));
    top->addWidget(name, 1);
    m_toggle = new CommentatorBrowseBooksToggle(
        m_booksOpen,
        [this] {
            // The new state has to be worked out before closeGrids() clears the flag. Otherwise
            // the flag would read false every time, and a tap on an open picker would open it
            // again.
            const bool open = !m_booksOpen;
            closeGrids();
            m_booksOpen = open;
            // The rebuild is queued and not run here, because it replaces the very toggle whose
            // handler is executing. The other handlers do the same.
            m_rebuild->request();
        },
        header);
    top->addWidget(m_toggle, 0, Qt::AlignVCenter);
    inside->addLayout(top);
    if (m_booksOpen) {
        m_bookPicker = new CommentatorBrowseBooks(
            m_books, m_commentator, m_controller->book(),
            [this](const QString &id) {
                m_controller->pickBook(id);
                closeGrids();
                m_rebuild->request();
            },
            header);
        inside->addWidget(m_bookPicker);
    }
    auto *fields = new QHBoxLayout;
    fields->setSpacing(8);
    const std::optional<int> chapter = m_controller->chapter();
    const std::optional<int> verse = m_controller->verse();
    std::function<void()> chapterTap;
    // Without chapters the action stays empty, so there is no grid to open.
    if (!m_controller->chapters().isEmpty()) {
        chapterTap = [this] {
            // Chapter and verse grids exclude each other, but the book picker keeps its state; it
            // closes through its own toggle or when something is picked.
            m_chaptersOpen = !m_chaptersOpen;
            m_versesOpen = false;
            m_rebuild->request();
        };
    }
    std::function<void()> verseTap;
    // Tests all the entries and not the filtered ones, so the verse can still be changed when the
    // current one leaves no rows.
    if (!m_controller->entries().isEmpty()) {
        verseTap = [this] {
            m_versesOpen = !m_versesOpen;
            m_chaptersOpen = false;
            m_rebuild->request();
        };
    }
    m_chapterField = new PassageLocationField(
        QStringLiteral("Chapter"), chapter ? QString::number(*chapter) : QStringLiteral("—"), chapterTap, m_chaptersOpen, header);
    // No verse is a real choice and reads "All", whereas no chapter means there is nothing
    // selected and shows a dash.
    m_verseField = new PassageLocationField(
        QStringLiteral("Verse"), verse ? QString::number(*verse) : QStringLiteral("All"), verseTap, m_versesOpen, header);
    fields->addWidget(m_chapterField, 1);
    fields->addWidget(m_verseField, 1);
    inside->addLayout(fields);
    column->addWidget(header);

    if (m_chaptersOpen) {
        m_chapterGrid = new NumberChipGrid(
            m_controller->chapters(), chapter,
            [this](std::optional<int> picked) {
                // This grid has no "All" chip, so none is not expected; the check is there because
                // the callback type is shared with the verse grid.
                if (picked) {
                    m_controller->pickChapter(*picked);
                }
                closeGrids();
                m_rebuild->request();
            },
            std::nullopt, body);
        column->addWidget(m_chapterGrid);
    }
    if (m_versesOpen) {
        m_verseGrid = new NumberChipGrid(
            m_controller->versesWithEntries(), verse,
            [this](std::optional<int> picked) {
                // None is passed on as it is: it comes from the "All" chip and lifts the verse
                // filter.
                m_controller->pickVerse(picked);
                closeGrids();
                m_rebuild->request();
            },
            QStringLiteral("All"), body);
        column->addWidget(m_verseGrid);
    }
    m_results = new CommentatorBrowseResults(*m_controller, bookName(), m_onOpen, body);
    column->addWidget(m_results);
    return body;
}
