// The picker's selection, its chapter and verse stages and the chapter number's flight to
// the title.

#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"

#include "features/bible/domain/reader_chrome/passage_picker_geometry.h"
#include "features/lexicon/domain/book_term_scan.h"
#include "services/bible/bible_text_source.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/popup_result.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/log.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QToolButton>

namespace {

// The verse counts of a book, or none when the load failed.
Task<std::optional<QList<int>>> pickerVerseCounts(BibleTextSource *text, QString bookId, QString translationId)
{
    // Without a text source the answer is the same as for a failed load, so callers have one case
    // to handle.
    if (!text) {
        co_return std::nullopt;
    }
    try {
        // The ids are by-value parameters, so the coroutine keeps its own copies across the wait
        // even if the caller's strings are gone by then.
        auto load = text->getChapterVerseCounts(bookId, translationId);
        QList<int> counts = co_await load;
        co_return counts;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[PassagePicker] verse counts of %1 failed: %2").arg(bookId, QString::fromUtf8(error.what())));
        co_return std::nullopt;
    }
}

// The sub stages' page: as tall as its header and its scrolled body for a width.
class PickerSubPage : public QWidget
{
public:
    using QWidget::QWidget;
    void setBody(QScrollArea *scroll, QWidget *body)
    {
        // Both widgets are only remembered for measuring; the page's layout and the scroll area
        // hold them.
        m_scroll = scroll;
        m_body = body;
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        QLayout *column = layout();
        if (!column) {
            return 0;
        }
        const QMargins margins = column->contentsMargins();
        int height = margins.top() + margins.bottom();
        for (int i = 0; i < column->count(); ++i) {
            QLayoutItem *item = column->itemAt(i);
            // The scroll area's own hint says little about its content, so it is skipped here and
            // the body is measured instead. Spacers and nested layouts have no widget and are
            // counted as items.
            if (item->widget() && item->widget() == m_scroll) {
                continue;
            }
            height
                += item->hasHeightForWidth() ? item->heightForWidth(width - margins.left() - margins.right()) : item->sizeHint().height();
        }
        if (m_body && m_body->layout()) {
            // The body gets the width inside the margins: a page 720 wide with 16 on each side
            // measures it at 688. With the full content height known, the sheet can grow to fit
            // and scrolls only once it reaches its limit.
            height += m_body->layout()->totalHeightForWidth(width - margins.left() - margins.right());
        }
        return height;
    }

private:
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
};

} // namespace

// The inline counts arrive here: applied only while the picker lives and only for the
// newest request (an earlier book's load that lands late is dropped).
static Task<> pickerLoadInlineCounts(QPointer<BiblePassagePickerPanel> panel, BibleTextSource *text, QString bookId,
    QString translationId, std::function<void(const std::optional<QList<int>> &)> apply)
{
    auto load = pickerVerseCounts(text, bookId, translationId);
    const std::optional<QList<int>> counts = co_await load;
    // The panel may have been destroyed during the wait, so it is tested after it. Whether the
    // result is still wanted is left to `apply`, which compares request stamps; it also receives
    // the empty result of a failed load.
    if (panel) {
        apply(counts);
    }
}

void BiblePassagePickerPanel::toggleTestament(const QString &testament)
{
    // A testament other than "OT" or "NT" changes nothing but still rebuilds.
    updateState([&] {
        if (testament == QLatin1String("OT")) {
            m_oldOpen = !m_oldOpen;
        } else if (testament == QLatin1String("NT")) {
            m_newOpen = !m_newOpen;
        }
    });
}

bool BiblePassagePickerPanel::testamentOpen(const QString &testament) const
{
    // Anything but "OT" is answered with the state of the new books.
    return testament == QLatin1String("OT") ? m_oldOpen : m_newOpen;
}

void BiblePassagePickerPanel::selectBook(const QString &bookId)
{
    // Ids that are not in the listed books are ignored, so the inline book is one that has a row.
    if (!book(bookId)) {
        return;
    }
    // Choosing the open book again closes it.
    if (m_inlineBook == bookId) {
        updateState([this] {
            m_inlineBook.reset();
            m_inlineChapter.reset();
            // Raising the request number makes a load still under way stale; its result would
            // otherwise fill in and scroll to a row that is closed by now.
            ++m_inlineRequest;
            m_inlineLoading = false;
        });
        return;
    }
    updateState([&] {
        m_inlineBook = bookId;
        m_inlineChapter.reset();
        // m_inlineCounts still holds the previous book's numbers at this point. The loading flag
        // keeps them from being used, as selectChapter refuses while it is set.
        m_inlineLoading = true;
    });
    // Started after the state is set, so that a load which finishes at once is not overwritten by
    // the loading flag.
    loadInlineCounts(bookId);
}

void BiblePassagePickerPanel::loadInlineCounts(const QString &bookId)
{
    // Choosing book A takes stamp 1 and then book B stamp 2; when A's counts land late, 1 no
    // longer matches 2 and they are dropped.
    const std::uint64_t stamp = ++m_inlineRequest;
    const QPointer<BiblePassagePickerPanel> self(this);
    fireAndForget(pickerLoadInlineCounts(self, m_deps.text, bookId, m_deps.translationId,
                      [self, stamp](const std::optional<QList<int>> &counts) {
                          if (!self || stamp != self->m_inlineRequest) {
                              return;
                          }
                          // A failed load keeps the progress showing.
                          if (!counts) {
                              return;
                          }
                          self->updateState([&] {
                              self->m_inlineCounts = *counts;
                              self->m_inlineLoading = false;
                          });
                          // The grid to scroll to is made by the rebuild inside updateState, so
                          // this has to follow it.
                          self->revealInlineChapters();
                      }),
        QStringLiteral("PassagePicker"));
}

void BiblePassagePickerPanel::selectChapter(int chapter)
{
    // The counts hold one entry per chapter, so their size is the last valid chapter: 28 entries
    // accept 1 to 28.
    if (!m_inlineBook || m_inlineLoading || chapter < 1 || chapter > m_inlineCounts.size()) {
        return;
    }
    updateState([&] { m_inlineChapter = chapter; });
    // Follows the rebuild for the same reason as the chapters: the verse grid does not exist
    // before it.
    revealInlineVerses();
}

void BiblePassagePickerPanel::navigateToVerse(int verse)
{
    if (m_inlineBook && m_inlineChapter) {
        go(m_deps.translationId, *m_inlineBook, *m_inlineChapter, verse);
    }
}

void BiblePassagePickerPanel::openChapterStage(const QString &bookId)
{
    updateState([&] {
        m_subBook = bookId;
        m_stage = Stage::chapters;
        // When the counts at hand belong to this book the grid can show at once, without a
        // progress in between.
        if (m_countsBook != bookId) {
            m_subLoading = true;
        }
    });
    loadSubCounts(bookId);
}

void BiblePassagePickerPanel::openVerseStage(const QString &bookId, int chapter, bool fromChapters)
{
    updateState([&] {
        m_subBook = bookId;
        m_subChapter = chapter;
        // Remembered for closeSubStage, which goes back to the chapter grid or straight to the
        // list depending on it.
        m_fromChapters = fromChapters;
        m_stage = Stage::verses;
        if (m_countsBook != bookId) {
            m_subLoading = true;
        }
    });
    loadSubCounts(bookId);
}

void BiblePassagePickerPanel::loadSubCounts(const QString &bookId)
{
    // An empty list is not taken as a cached answer and is asked for again.
    if (m_countsBook == bookId && !m_subCounts.isEmpty()) {
        return;
    }
    // The sub stages count their requests apart from the inline list, so a load for one does not
    // cancel a load for the other.
    const std::uint64_t stamp = ++m_subRequest;
    const QPointer<BiblePassagePickerPanel> self(this);
    fireAndForget(pickerLoadInlineCounts(self, m_deps.text, bookId, m_deps.translationId,
                      [self, stamp, bookId](const std::optional<QList<int>> &counts) {
                          if (!self || stamp != self->m_subRequest || !counts) {
                              return;
                          }
                          self->updateState([&] {
                              self->m_subCounts = *counts;
                              // The counts and the book they belong to change together;
                              // buildSubStage compares the book before it reads a verse count.
                              self->m_countsBook = bookId;
                              self->m_subLoading = false;
                          });
                      }),
        QStringLiteral("PassagePicker"));
}

void BiblePassagePickerPanel::closeSubStage()
{
    updateState([this] {
        // Verses reached from the chapter grid go back to it, and clearing the flag makes the next
        // step back lead to the list. Verses opened directly return to the list in one step.
        if (m_stage == Stage::verses && m_fromChapters) {
            m_stage = Stage::chapters;
            m_fromChapters = false;
        } else {
            m_stage = Stage::list;
        }
    });
}

void BiblePassagePickerPanel::pickChapter(int chapter, QPointF windowPoint)
{
    // A number already flying blocks a second pick, so two quick taps open the verses of the first
    // chapter.
    if (m_stage != Stage::chapters || !m_subBook || m_flyingNumber) {
        return;
    }
    startChapterFlight(chapter, windowPoint);
}

void BiblePassagePickerPanel::pickVerse(int verse)
{
    if (m_stage == Stage::verses && m_subBook) {
        go(m_deps.translationId, *m_subBook, m_subChapter, verse);
    }
}

void BiblePassagePickerPanel::startChapterFlight(int chapter, QPointF windowPoint)
{
    QWidget *top = window();
    // The flight needs a title that has been laid out and a known starting point. Otherwise the
    // verse stage opens directly, with the same result but no animation.
    const bool measured = m_subTitle && m_subTitle->width() > 0 && width() > 0 && top && windowPoint != QPointF();
    if (!measured) {
        openVerseStage(*m_subBook, chapter, true);
        return;
    }
    // The title's right end, half-way down, where the number lands (16 px beyond it).
    const QFontMetricsF metrics(m_subTitle->font());
    // The label may be wider than its text, so the text's own width is used, capped by the
    // label's. A text 90 wide in a label of 688 lands the number 106 px right of the title's left
    // edge.
    const double titleEnd = std::min<double>(m_subTitle->width(), metrics.horizontalAdvance(m_subTitle->text()));
    const QPointF landing = QPointF(m_subTitle->mapTo(this, QPoint(0, 0))) + QPointF(titleEnd + 16, m_subTitle->height() / 2.0);
    // The tap comes in window coordinates, while the label moves in the panel's.
    const QPointF start = QPointF(mapFrom(top, windowPoint.toPoint()));
    // The landing point is measured before this call, because the rebuild replaces the title with
    // one that has no geometry yet. Setting the number first also lets the new grid hide the cell
    // it flies from.
    updateState([&] {
        m_flyingNumber = chapter;
        m_flightStart = start;
        m_flightEnd = landing;
        m_pendingTranslation = m_deps.translationId;
        m_pendingBook = m_subBook;
    });
    // An earlier flight leaves the controller at its end, so it is put back to the start.
    m_flight->setValue(0.0);
    m_flight->forward(0.0);
    // Shows the number at its starting point right away instead of waiting for the first frame.
    placeFlyingNumber();
}

void BiblePassagePickerPanel::placeFlyingNumber()
{
    if (!m_flyingNumber) {
        m_flyingLabel->hide();
        return;
    }
    // One eased value drives size, colour and position, so all three arrive together.
    const double t = Curves::easeInOut().transform(m_flight->value());
    QFont font = fontPx(PassagePickerGeometry::flightFontSize(t), QFont::DemiBold);
    m_flyingLabel->setFont(font);
    setTextColor(m_flyingLabel, lerpColor(AppColors::text().withOpacity(0.85), AppColors::text(), t));
    m_flyingLabel->setText(QString::number(*m_flyingNumber));
    // The label is sized before it is moved because the move centres it: 20 by 30 around (100, 50)
    // puts its corner at (90, 35).
    m_flyingLabel->adjustSize();
    const QPointF centre = PassagePickerGeometry::flightCentre(m_flightStart, m_flightEnd, t);
    m_flyingLabel->move((centre - QPointF(m_flyingLabel->width() / 2.0, m_flyingLabel->height() / 2.0)).toPoint());
    m_flyingLabel->show();
    m_flyingLabel->raise();
}

void BiblePassagePickerPanel::finishChapterFlight()
{
    // Copied first, since the update below clears the members that openVerseStage needs.
    const std::optional<int> flown = m_flyingNumber;
    const std::optional<QString> translation = m_pendingTranslation;
    const std::optional<QString> pendingBook = m_pendingBook;
    updateState([this] {
        m_flyingNumber.reset();
        m_pendingTranslation.reset();
        m_pendingBook.reset();
    });
    // With the number cleared this hides the label, so it does not stay over the verse grid.
    placeFlyingNumber();
    if (flown && translation && pendingBook) {
        openVerseStage(*pendingBook, *flown, true);
    }
}

// Builds the page from the current state alone and points m_subTitle, m_overviewRow and m_subGrid
// at its widgets. rebuild() then adds it to the stack and retires the page before it.
QWidget *BiblePassagePickerPanel::buildSubStage()
{
    const bool chapters = m_stage == Stage::chapters;
    const QString name = m_subBook ? bookName(*m_subBook) : QString();
    auto *page = new PickerSubPage(m_stages);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(0);
    const QPointer<BiblePassagePickerPanel> self(this);

    auto *backRow = new QHBoxLayout;
    auto *backButton = new QToolButton(page);
    backButton->setAutoRaise(true);
    backButton->setFixedSize(44, 44);
    backButton->setToolTip(QStringLiteral("Back"));
    backButton->setAccessibleName(QStringLiteral("Back"));
    backButton->setIcon(MaterialIcons::icon(QStringLiteral("chevron_left"), toQColor(AppColors::text()), 28));
    backButton->setIconSize(QSize(28, 28));
    backButton->setCursor(Qt::PointingHandCursor);
    QObject::connect(backButton, &QToolButton::clicked, page, [self] {
        if (self) {
            self->closeSubStage();
        }
    });
    backRow->addWidget(backButton);
    backRow->addStretch(1);
    backRow->addWidget(closeButton(page), 0, Qt::AlignTop);
    column->addLayout(backRow);

    // The chapter grid has a cell per entry, so counts of {31, 25, 24} give 3 cells. For verses,
    // counts that belong to another book are replaced by an empty list, and a chapter without a
    // count gives 0 cells.
    const int count = chapters
        ? int(m_subCounts.size())
        : PassagePickerGeometry::verseCountOf(m_countsBook == m_subBook ? m_subCounts : QList<int>(), m_subChapter).value_or(0);
    auto *title = pickerLabel(
        chapters ? name : name + QLatin1Char(' ') + QString::number(m_subChapter), 17, QFont::DemiBold, AppColors::text(), page);
    title->setObjectName(QStringLiteral("picker-sub-title"));
    m_subTitle = title;
    column->addWidget(title);
    column->addSpacing(3);
    auto *label = pickerLabel(chapters ? QStringLiteral("CHAPTER") : QStringLiteral("VERSE"), 12, QFont::Bold, AppColors::primary(), page);
    QFont labelFont = label->font();
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    label->setFont(labelFont);
    column->addWidget(label);
    column->addSpacing(12);
    auto *divider = new QFrame(page);
    divider->setFixedHeight(1);
    // The colour is written with its alpha, so a translucent border colour stays translucent.
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(toQColor(AppColors::border()).name(QColor::HexArgb)));
    column->addWidget(divider);
    column->addSpacing(10);

    auto *scroll = plainScrollArea(page);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("picker-sub-body"));
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(10);
    // Cleared because the previous page is deleted later and its row would still be reachable; the
    // pointer stays null when this page has no such row.
    m_overviewRow = nullptr;
    if (chapters && m_subBook && BookTermScan::hasCorpus(*m_subBook)) {
        // A copy, so the row keeps the book it was built for even if m_subBook changes.
        const QString bookId = *m_subBook;
        auto *row = new PickerBookInsightsRow(
            name,
            [self, bookId] {
                if (!self) {
                    return;
                }
                // The callback and the router are copied before dismiss(), which may lead to the
                // panel's destruction; after it nothing is read through `self`.
                std::function<void(const QString &)> overview = self->m_openBookOverview;
                AppRouter *router = self->m_deps.router;
                self->dismiss();
                if (overview) {
                    overview(bookId);
                } else if (router) {
                    router->push(QStringLiteral("/insights/") + bookId);
                }
            },
            body);
        m_overviewRow = row;
        bodyColumn->addWidget(row);
    }
    m_subGrid = nullptr;
    // While counts load there is no grid, and subGrid() answers null.
    if (m_subLoading) {
        bodyColumn->addWidget(pickerProgress(32, body));
    } else {
        auto *grid = new CellGrid(
            pickerNumbers(count), pickerStageGridStyle(),
            [self, chapters](int index, QPointF centre) {
                if (!self) {
                    return;
                }
                if (chapters) {
                    // Cells count from 0 and chapters from 1, so cell 4 is chapter 5.
                    self->pickChapter(index + 1, centre);
                } else {
                    self->pickVerse(index + 1);
                }
            },
            body);
        grid->setObjectName(chapters ? QStringLiteral("stage-chapters") : QStringLiteral("stage-verses"));
        if (chapters && m_flyingNumber) {
            // Hides the cell of the flying chapter, so the number is not seen in the grid and in
            // flight at the same time.
            grid->setHiddenCell(*m_flyingNumber - 1);
        }
        m_subGrid = grid;
        bodyColumn->addWidget(grid);
    }
    // Takes up the spare height, so the grid stays at the top when the body is taller than it.
    bodyColumn->addStretch(1);
    setPlainScrollContent(scroll, body);
    // Without this the page's heightForWidth would leave out the grid and count the scroll area's
    // own hint.
    page->setBody(scroll, body);
    // The scroll area alone stretches, so the title and the back row stay in place while the grid
    // scrolls under them.
    column->addWidget(scroll, 1);
    return page;
}
