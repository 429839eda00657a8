/*
 * Builds the views that the passage picker shows step by step: the header, the book list in two
 * sections, the chapter grid, the verse grid and the preview of the chosen verses' text. Taps
 * leave through callbacks given at construction, and the current step or selection comes in
 * through set and setSelection. Inside the grids cells count from 0 while chapters and verses
 * count from 1, and the conversion happens here in both directions. Several getters read their
 * answer from the widgets, using whether one is hidden as the state.
 */
#include "features/study/presentation/screens/passage_picker_steps.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/count_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The numbers 1 to `count` in rows of 6 as the whole content of `scroll`; a tap hands
// `onNumber` the number.
CellGrid *fillPickerNumberGrid(
    QScrollArea *scroll, int count, QMargins margins, std::function<void(int)> onNumber, TickerProvider *ticker, const QString &name)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    auto *grid = new CellGrid(
        pickerNumbers(count), newNotePickerNumberCellStyle(6, 8, 1.1),
        [onNumber](int i, QPointF) {
            if (onNumber) {
                // Cells count from 0 and the numbers from 1: a tap on cell 0 reports 1.
                onNumber(i + 1);
            }
        },
        content, ticker);
    grid->setObjectName(name);
    column->addWidget(grid);
    // Takes up the spare height, so a short grid stays at the top of the scroll area instead of
    // being spread over it.
    column->addStretch(1);
    setPlainScrollContent(scroll, content);
    return grid;
}

// The section header's chevron, up while the section is open.
class PickerSectionChevron : public QWidget
{
public:
    PickerSectionChevron()
    {
        setFixedSize(20, 20);
        // Lets a press on the chevron reach the header beneath it, which does the toggling.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOpen(bool open)
    {
        m_open = open;
        update();
    }
    bool isOpen() const { return m_open; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaterialIcons::paint(painter, QRectF(rect()), m_open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
            toQColor(AppColors::textSecondary()), 20);
    }

private:
    bool m_open = true;
};

// The bottom band of the verse list, from clear to the background colour; taps pass on.
class PickerBottomFade : public QWidget
{
public:
    explicit PickerBottomFade(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient fade(0, 0, 0, height());
        // The upper stop is the background colour itself with alpha 0, so the band changes only in
        // opacity: about half covered at its middle and solid at its lower edge.
        QColor clear = toQColor(AppColors::background());
        clear.setAlpha(0);
        fade.setColorAt(0, clear);
        fade.setColorAt(1, toQColor(AppColors::background()));
        painter.fillRect(rect(), fade);
    }
};

QWidget *pickerCentredLine(const QString &text, int px, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel *label = pickerLabel(text, px, QFont::Normal, AppColors::textMuted(), box);
    label->setAlignment(Qt::AlignCenter);
    // The label fills the whole box, so its own alignment centres the text both across and down.
    column->addWidget(label, 1);
    return box;
}

} // namespace

// Base style of the chapter, verse and book grids. The book list changes row gap, font and
// transition on its own copy, so an edit here reaches all three except for those values.
CellGridStyle newNotePickerNumberCellStyle(int columns, double spacing, double aspectRatio)
{
    CellGridStyle style;
    style.columns = columns;
    style.spacing = spacing;
    style.aspectRatio = aspectRatio;
    style.radius = 10;
    style.fontPx = 14;
    style.weight = QFont::Bold;
    style.fill = AppColors::surface();
    style.ink = AppColors::text();
    style.chosenFill = AppColors::primary();
    style.chosenInk = AppColors::background();
    style.borderWidth = 1;
    style.border = AppColors::border();
    style.chosenBorder = AppColors::primary();
    style.transitionMs = 200;
    return style;
}

// --- header ----------------------------------------------------------------------------

NewNotePickerHeaderButton::NewNotePickerHeaderButton(
    const QString &icon, const QString &label, bool muted, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_icon(icon)
    , m_muted(muted)
{
    setFixedSize(32, 32);
    // The button paints only an icon, so its label is given out as the tooltip and through
    // markAsSemanticButton.
    setToolTip(label);
    markAsSemanticButton(this, label);
    setOnTap(std::move(onTap));
}

void NewNotePickerHeaderButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hover wash is a circle in the text colour at 8 % opacity. It is painted before the icon,
    // which stays on top.
    if (underMouse()) {
        QColor wash = toQColor(AppColors::text());
        wash.setAlphaF(0.08F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(QRectF(rect()));
    }
    MaterialIcons::paint(painter, QRectF(rect()), m_icon, toQColor(m_muted ? AppColors::textMuted() : AppColors::text()), 22);
}

NewNotePickerStepHeader::NewNotePickerStepHeader(std::function<void()> onBack, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Stands in for the back button on the book step. It has the same 32 by 32 size, so the title
    // does not move sideways when the two change places.
    m_blank = new QWidget(this);
    m_blank->setFixedSize(32, 32);
    m_back = new NewNotePickerHeaderButton(QStringLiteral("arrow_back"), QStringLiteral("Back"), false, std::move(onBack), this);
    row->addWidget(m_blank, 0, Qt::AlignVCenter);
    row->addWidget(m_back, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = pickerLabel(QString(), 18, QFont::Bold, AppColors::text(), this);
    m_crumb = pickerLabel(QString(), 12, QFont::Normal, AppColors::textMuted(), this);
    titles->addWidget(m_title);
    titles->addWidget(m_crumb);
    row->addLayout(titles, 1);
    m_close = new NewNotePickerHeaderButton(QStringLiteral("close"), QStringLiteral("Close"), true, std::move(onClose), this);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
}

QString NewNotePickerStepHeader::titleFor(PassagePickerStep step)
{
    switch (step) {
    case PassagePickerStep::book:
        return QStringLiteral("Pick a book");
    case PassagePickerStep::chapter:
        return QStringLiteral("Pick a chapter");
    case PassagePickerStep::verses:
        break;
    }
    // The verses case ends up here, which gives the function a return on every path. With no
    // default label, compilers can still warn when a new step is left out of the switch.
    return QStringLiteral("Pick verses");
}

// Shows exactly one of the blank and the back button. The constructor hides neither, so set has to
// run once before the header is shown; the sheet does that at the end of its own constructor.
void NewNotePickerStepHeader::set(PassagePickerStep step, const QString &crumb)
{
    const bool onBooks = step == PassagePickerStep::book;
    m_blank->setVisible(onBooks);
    m_back->setVisible(!onBooks);
    m_title->setText(titleFor(step));
    m_crumb->setText(crumb);
    // An empty crumb is hidden rather than left blank, so that it takes no height under the title.
    m_crumb->setVisible(!crumb.isEmpty());
}

QString NewNotePickerStepHeader::title() const
{
    return m_title->text();
}

QString NewNotePickerStepHeader::crumb() const
{
    // isHidden looks at the label's own state. isVisible would also be false while the surrounding
    // window is not shown yet, and the crumb would then read as empty.
    return m_crumb->isHidden() ? QString() : m_crumb->text();
}

bool NewNotePickerStepHeader::hasBack() const
{
    return !m_back->isHidden();
}

// --- book list -------------------------------------------------------------------------

NewNotePickerBookList::NewNotePickerBookList(
    const BibleIndex &index, std::function<void(const BibleBookMeta &)> onPick, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_sections(passagePickerSections(index))
{
    QVBoxLayout *column = plainScrollColumn(this);
    QWidget *content = column->parentWidget();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString titles[2] = {QStringLiteral("Old Testament"), QStringLiteral("New Testament")};
    for (int section = 0; section < 2; ++section) {
        // Section 0 is the Old Testament and 1 the New. The same index is used for m_chevrons,
        // m_grids and toggle.
        const QList<BibleBookMeta> &books = section == 0 ? m_sections.oldTestament : m_sections.newTestament;
        auto *header = new PressableBase(content);
        header->setObjectName(section == 0 ? QStringLiteral("oldTestament") : QStringLiteral("newTestament"));
        markAsSemanticButton(header, titles[section]);
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(0, 6, 0, 6);
        QLabel *title = pickerLabel(titles[section], 15, QFont::Bold, AppColors::text(), header);
        // The title covers most of the header, so it has to let presses through or the section
        // would open only from the bare edges.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        headerRow->addWidget(title, 1);
        auto *chevron = new PickerSectionChevron;
        headerRow->addWidget(chevron);
        m_chevrons[section] = chevron;
        header->setOnTap([this, section] { toggle(section); });
        if (section == 1) {
            column->addSpacing(16);
        }
        column->addWidget(header);
        QStringList labels;
        labels.reserve(books.size());
        // The labels keep the order of the books, because the tap handler below turns a cell's
        // index straight back into a book.
        for (const BibleBookMeta &book : books) {
            labels.append(compactBookLabel(book));
        }
        // Books have short text labels instead of numbers, so they get eight columns and a smaller
        // font, and they change colour without a transition.
        CellGridStyle style = newNotePickerNumberCellStyle(8, 4, 1.5);
        style.rowGap = 8;
        style.fontPx = 13;
        style.weight = QFont::DemiBold;
        style.transitionMs = 0;
        // The tap handler holds its own copy of the section's books, so it does not depend on the
        // local reference of this loop. The index is checked against that copy before use.
        auto *grid = new CellGrid(
            labels, style,
            [books, onPick](int i, QPointF) {
                if (onPick && i >= 0 && i < books.size()) {
                    onPick(books.at(i));
                }
            },
            content, ticker);
        grid->setObjectName(section == 0 ? QStringLiteral("oldTestamentBooks") : QStringLiteral("newTestamentBooks"));
        column->addSpacing(4);
        column->addWidget(grid);
        m_grids[section] = grid;
    }
    // Keeps both sections at the top when they are collapsed and the content is shorter than the
    // scroll area.
    column->addStretch(1);
}

// A section counts as open unless its grid was hidden by toggle, so both start open, in step with
// the chevron's initial state. Only 0 and 1 are valid, as the index goes unchecked into the array.
bool NewNotePickerBookList::isExpanded(int section) const
{
    return !m_grids[section]->isHidden();
}

void NewNotePickerBookList::toggle(int section)
{
    const bool open = !isExpanded(section);
    m_grids[section]->setVisible(open);
    // The cast holds because the constructor stores nothing but PickerSectionChevron objects in
    // m_chevrons.
    static_cast<PickerSectionChevron *>(m_chevrons[section])->setOpen(open);
}

// --- chapter grid ----------------------------------------------------------------------

NewNotePickerChapterGrid::NewNotePickerChapterGrid(
    int count, std::optional<int> chosen, std::function<void(int chapter)> onPick, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(this);
    outer->addWidget(scroll);
    m_grid = fillPickerNumberGrid(scroll, count, QMargins(), std::move(onPick), ticker, QStringLiteral("chapters"));
    // Marks the earlier chapter only when it exists in this grid: chapter 3 of 5 marks cell 2.
    // With a count of 0 no chapter passes the check.
    if (chosen && *chosen >= 1 && *chosen <= count) {
        m_grid->setChosen(*chosen - 1);
    }
}

// --- verse grid ------------------------------------------------------------------------

NewNotePickerVerseGrid::NewNotePickerVerseGrid(int count, std::function<void(int verse)> onTap, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *hintRow = new QHBoxLayout;
    hintRow->setSpacing(8);
    // One line, no wrapping: a label that wraps would make the step's height follow its
    // width and override the parts the step is shared out by.
    m_hint = pickerLabel(passagePickerHint({}), 12, QFont::Normal, AppColors::textMuted(), this);
    m_hint->setMinimumWidth(0);
    // With its width hint ignored, a long hint is cut off at the count label instead of forcing a
    // minimum width on the whole step.
    m_hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_count = pickerLabel(countLabel(count, QStringLiteral("verse")), 11, QFont::Bold, AppColors::textSecondary(), this);
    hintRow->addWidget(m_hint, 1);
    hintRow->addWidget(m_count, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(hintRow);

    m_scroll = plainScrollArea(this);
    // A bar that is always there keeps the viewport's width constant, so the cells do not change
    // size when the number of rows begins to need scrolling.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room at the end so the last row can scroll clear of the fade.
    m_grid = fillPickerNumberGrid(m_scroll, count, QMargins(0, 0, 8, 24), std::move(onTap), ticker, QStringLiteral("verses"));
    column->addWidget(m_scroll, 1);
    // A child of the scroll area and not of its content, so the band stays in place while the
    // cells scroll beneath it.
    m_fade = new PickerBottomFade(m_scroll);
    m_fade->raise();
    // No layout places the fade, so it follows the viewport's own move and resize events.
    m_scroll->viewport()->installEventFilter(this);
    // The step shares its height out by parts, whatever the grid would want.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
}

bool NewNotePickerVerseGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        // Over the bottom of the list's viewport, clear of its scroll bar.
        const QRect viewport = m_scroll->viewport()->geometry();
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. A viewport from 0
        // with a height of 200 has its bottom at 199, so the fade starts at 176 and covers rows
        // 176 to 199.
        m_fade->setGeometry(viewport.left(), viewport.bottom() + 1 - 24, viewport.width(), 24);
        m_fade->raise();
    }
    // The event is only observed and is passed on, so the viewport still handles its own resizing.
    return QWidget::eventFilter(watched, event);
}

void NewNotePickerVerseGrid::setSelection(const PassagePickerSelection &selection)
{
    m_hint->setText(passagePickerHint(selection));
    if (selection.isEmpty()) {
        m_grid->setChosenRange(std::nullopt);
    } else {
        // Verses count from 1 and cells from 0: verses 16 to 18 mark cells 15 to 17. A single
        // verse has equal ends and marks one cell.
        m_grid->setChosenRange(std::pair{*selection.first - 1, *selection.last - 1});
    }
}

QString NewNotePickerVerseGrid::hint() const
{
    return m_hint->text();
}

QString NewNotePickerVerseGrid::countText() const
{
    return m_count->text();
}

// --- verse preview ---------------------------------------------------------------------

NewNotePickerVersePreview::NewNotePickerVersePreview(QList<BibleVerseData> verses, QWidget *parent)
    : QWidget(parent)
    , m_verses(std::move(verses))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The prompt and the text card share the same place. setSelection shows one and hides the
    // other, and the card starts hidden because nothing is chosen yet.
    m_empty = pickerCentredLine(QStringLiteral("Tap a verse above to see its text here."), 12, this);
    outer->addWidget(m_empty, 1);
    auto *card = new DecoratedBox(stainedGlassSurfaceDecoration(12), this);
    m_card = card;
    auto *inside = new QVBoxLayout(card);
    inside->setContentsMargins(14, 14, 8, 14);
    m_text = new QTextEdit(card);
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    // An always present bar keeps the text width steady, so lines do not wrap anew when a longer
    // range needs scrolling.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the viewport nor the edit fills its background, so the card's decoration shows
    // behind the text.
    m_text->viewport()->setAutoFillBackground(false);
    m_text->setAutoFillBackground(false);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->document()->setDocumentMargin(0);
    inside->addWidget(m_text);
    outer->addWidget(card, 1);
    card->hide();
    // The height hint is ignored so that the sheet's shares decide the height. A long text scrolls
    // inside the card instead of pushing the grid away.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
}

void NewNotePickerVersePreview::setSelection(const PassagePickerSelection &selection)
{
    // The same selection with text already laid out is left alone, which keeps the reader's scroll
    // position when the views are refreshed without a change.
    if (selection == m_selection && !m_text->document()->isEmpty()) {
        return;
    }
    m_selection = selection;
    if (selection.isEmpty()) {
        m_card->hide();
        m_empty->show();
        return;
    }
    m_empty->hide();
    m_card->show();
    // Typed in run by run: the verse text is never read as markup.
    QTextDocument *document = m_text->document();
    document->clear();
    QTextCursor cursor(document);
    QTextBlockFormat block;
    block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    // Line height belongs to the block and not to the characters, so the 150 % is set before the
    // runs are inserted.
    cursor.setBlockFormat(block);
    QTextCharFormat number;
    number.setFont(fontPx(11, QFont::Bold));
    number.setForeground(toQColor(AppColors::textMuted()));
    QTextCharFormat words;
    words.setFont(fontPx(14));
    words.setForeground(toQColor(AppColors::text()));
    // Keeps the order of the chapter's list and picks by verse number, not by position. Verses 1
    // and 2 come out as both numbers and texts in a row, each text followed by two spaces.
    for (const BibleVerseData &verse : m_verses) {
        if (!selection.contains(verse.number)) {
            continue;
        }
        cursor.insertText(QString::number(verse.number) + QLatin1Char(' '), number);
        cursor.insertText(verse.text + QStringLiteral("  "), words);
    }
    // The rewritten text is read from its start, wherever the previous selection had been scrolled
    // to.
    m_text->verticalScrollBar()->setValue(0);
}

// Judges by the card and not by the document, which still holds the previous text after the
// selection was cleared. The prompt repeats the one given to m_empty, so both strings have to
// change together.
QString NewNotePickerVersePreview::shownText() const
{
    if (m_card->isHidden()) {
        return QStringLiteral("Tap a verse above to see its text here.");
    }
    return m_text->toPlainText();
}
