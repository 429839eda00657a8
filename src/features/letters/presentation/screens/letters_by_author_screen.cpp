/*
 * Loads a letter library (or takes the one handed in), picks out one author's letters by slug, and
 * shows either an empty-state line or a header over a paged list. showLibrary decides between the
 * two, and the header and list widgets stay null until it has letters to build them for. After
 * that, search, sort and scrolling lead to refresh, which filters and sorts m_letters again. Its
 * argument is the number of rows that may stay: 0 starts the list over, m_builtRows keeps what is
 * there. The typed query (m_pendingQuery) becomes the applied one (m_query) when the debounce
 * fires.
 */
#include "features/letters/presentation/screens/letters_by_author_screen.h"

#include "features/letters/application/letters_room_controller.h"
#include "features/letters/presentation/widgets/letter_chip_pill.h"
#include "features/letters/presentation/widgets/letter_portrait_flight_views.h"
#include "features/letters/presentation/widgets/letters_view_kit.h"
#include "models/letters/tradition_color.h"
#include "services/connectivity/connectivity_service.h"
#include "services/letters/letter_data_service.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/shell_layout.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/history_backlink.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Must run before m_debounce and m_paging are built, as both dereference the scheduler it fills
// in. The router is passed on as given: a null one means a page without a back arrow, not a
// service to look up.
LettersByAuthorScreenDeps lettersByAuthorDefaults(LettersByAuthorScreenDeps deps)
{
    if (!deps.data) {
        deps.data = &LetterDataService::instance();
    }
    if (!deps.connectivity) {
        deps.connectivity = &ConnectivityService::instance();
    }
    if (!deps.scheduler) {
        deps.scheduler = &Scheduler::system();
    }
    return deps;
}

// The app bar: the back arrow and "Letters" in bold, not centred, on the scaffold colour.
class LettersByAuthorAppBar final : public QWidget
{
public:
    LettersByAuthorAppBar(AppRouter *router, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("LettersByAuthorAppBar"));
        setFixedHeight(56);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 0, 16, 0);
        row->setSpacing(8);
        if (router) {
            auto *back = new BackIconButton(this);
            QPointer<AppRouter> held(router);
            QObject::connect(back, &BackIconButton::clicked, this, [held] {
                if (held && held->canPop()) {
                    held->pop();
                }
            });
            row->addWidget(back);
        } else {
            row->addSpacing(12);
        }
        row->addWidget(lettersTextLine(QStringLiteral("Letters"), fontPx(20, QFont::Bold), AppColors::text(), this), 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(AppColors::scaffold()));
    }
};

// Makes a page with one blank line, which the caller fills through line; that pointer must not be
// null. The page comes back without a parent and is taken over by the stacked layout it is added
// to, and the label lives as long as the page.
QWidget *lettersByAuthorEmpty(QLabel **line)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *state = new DrawerUtilityEmptyState(QString(), page);
    layout->addWidget(state, 0, Qt::AlignTop);
    layout->addStretch(1);
    *line = state;
    return page;
}

// The writer's card: a stained-glass card with a 4 px bar in the tradition's colour, the
// tradition pill and subcategory, the name, the dates, the catalogue count and the link to
// the writer's story in the library history.
QWidget *lettersAuthorMasthead(const Letter &first, const QString &catalogLine, const QString &slug, Color accent)
{
    auto *box = new DecoratedBox(stainedGlassSurfaceDecoration(12));
    box->setObjectName(QStringLiteral("LettersByAuthorMasthead"));
    auto *row = new QHBoxLayout(box);
    // No margin on the left, top or bottom, so the bar runs the full height of the card along its
    // edge; the 14 px above and below the text are set on the column instead.
    row->setContentsMargins(0, 0, 14, 0);
    row->setSpacing(14);
    row->addWidget(new LettersBar(accent, 4, 0, 0, box));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 14, 0, 14);
    column->setSpacing(4);
    auto *pills = new QHBoxLayout;
    pills->setSpacing(8);
    LetterChipPill::Style pill;
    pill.fontPx = 11;
    pill.weight = 700;
    pill.textColor = accent;
    pill.fill = accent.withOpacity(0.15);
    pill.border = accent;
    pill.padX = 9;
    pill.padY = 3;
    pills->addWidget(new LetterChipPill(first.tradition, pill, box));
    if (first.subcategory && !first.subcategory->isEmpty()) {
        pills->addWidget(new ElidedTextLabel(QStringLiteral("· ") + *first.subcategory, lettersFont(11, QFont::DemiBold),
                             toQColor(AppColors::textMuted()), 1, 1.2, box),
            1);
    } else {
        pills->addStretch(1);
    }
    column->addLayout(pills);
    column->addSpacing(4);
    auto *name = new ElidedTextLabel(first.author, lettersFont(18, QFont::ExtraBold), toQColor(AppColors::text()), 2, 1.2, box);
    name->setObjectName(QStringLiteral("LettersByAuthorName"));
    column->addWidget(name);
    if (first.authorDates && !first.authorDates->isEmpty()) {
        column->addWidget(lettersTextLine(*first.authorDates, lettersFont(12, QFont::Normal), AppColors::textMuted(), box));
    }
    column->addWidget(lettersTextLine(catalogLine, lettersFont(12, QFont::DemiBold), AppColors::textSecondary(), box));
    column->addWidget(historyBacklinkFor(HistoryBacklinkSubject::letterAuthor, slug, box));
    row->addLayout(column, 1);
    return box;
}

// One of the author's letters: the round portrait or the letter mark, the title with its
// year beside it, "to <recipient>" under it.
class LettersAuthorLetterRow final : public QWidget
{
public:
    LettersAuthorLetterRow(const Letter &letter, Color accent, const std::optional<QString> &portrait, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_id(letter.id)
        , m_portrait(portrait)
    {
        setObjectName(QStringLiteral("LettersAuthorLetterRow"));
        const LetterRowBox made
            = letterRowBox(m_portrait, accent, letter.author, [accent](QWidget *box) { return new LetterIconMark(accent, 22, box); });
        QWidget *box = made.box;
        QHBoxLayout *row = made.row;
        m_avatar = made.avatar;
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        auto *titleRow = new QHBoxLayout;
        titleRow->setSpacing(8);
        titleRow->addWidget(
            new ElidedTextLabel(letter.title, lettersFont(13, QFont::DemiBold), toQColor(AppColors::text()), 3, 1.25, box), 1);
        if (const auto year = letter.formattedYear()) {
            titleRow->addWidget(lettersTextLine(*year, lettersFont(11, QFont::DemiBold), AppColors::textMuted(), box), 0, Qt::AlignTop);
        }
        column->addLayout(titleRow);
        if (letter.recipient) {
            QFont italic = lettersFont(11, QFont::Normal);
            italic.setItalic(true);
            column->addWidget(
                new ElidedTextLabel(QStringLiteral("to ") + *letter.recipient, italic, toQColor(AppColors::textMuted()), 1, 1.2, box));
        }
        row->addLayout(column, 1);
        QPointer<LettersAuthorLetterRow> self(this);
        fillLetterRowCard(this, box, letter.title, [self] {
            if (self) {
                pushLetterWithFlight(self, true, self->m_id, self->m_avatar, self->m_portrait, routerOf(self));
            }
        });
    }

private:
    // Own copies, since the tap that reads them comes after the constructor's references have
    // ended.
    QString m_id;
    std::optional<QString> m_portrait;
    LetterAuthorAvatar *m_avatar = nullptr;
};

} // namespace

// m_deps has to stay declared ahead of m_debounce and m_paging: members are initialised in
// declaration order, and both take the scheduler out of it.
LettersByAuthorScreen::LettersByAuthorScreen(QString authorSlug, LettersByAuthorScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_slug(std::move(authorSlug))
    , m_deps(lettersByAuthorDefaults(deps))
    , m_debounce(*m_deps.scheduler, kSearchDebounce,
          [this] {
              // The query and the flag are set before refresh reads them. With m_searching still
              // true, refresh would put the ring back and leave the list unbuilt.
              m_query = m_pendingQuery;
              m_searching = false;
              m_paging.reset();
              refresh(0);
          })
    , m_paging(*m_deps.scheduler, ScrollPagingRule{25, 200, std::chrono::milliseconds(350)}, [this] { refresh(m_builtRows); })
{
    setObjectName(QStringLiteral("LettersByAuthorScreen"));
    fillBackground(this, AppColors::scaffold());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new LettersByAuthorAppBar(m_deps.router, this));
    auto *pages = new QWidget(this);
    m_pages = new QStackedLayout(pages);
    column->addWidget(pages, 1);
    m_loadingPage = lettersCentredRing(false);
    m_pages->addWidget(m_loadingPage);
    m_emptyPage = lettersByAuthorEmpty(&m_emptyLine);
    m_pages->addWidget(m_emptyPage);
    // A library handed in is shown before the constructor returns, with no wait. It is dropped
    // only afterwards, because showLibrary reads it by reference; by then the page has its own
    // copies in m_letters and m_portrait.
    if (m_deps.library) {
        showLibrary(m_deps.library);
        m_deps.library.reset();
    } else {
        fireAndForget(load(), QStringLiteral("LettersByAuthor: load"));
    }
}

LettersByAuthorScreen::~LettersByAuthorScreen() = default;

void LettersByAuthorScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("LettersByAuthorScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        LettersByAuthorScreenDeps deps;
        deps.router = &router;
        // A route without the argument gives an empty slug instead of a null dereference. Only the
        // router is set, so a page opened by route uses the app's services and loads its library
        // itself.
        const RouteArgument *slug = match.argument(QStringLiteral("authorSlug"));
        return new LettersByAuthorScreen(slug ? slug->value.toString() : QString(), deps);
    });
}

Task<> LettersByAuthorScreen::load()
{
    // The page can be destroyed while the library loads, with this coroutine still suspended. self
    // is taken before the wait and checked right after it, ahead of any member access.
    QPointer<LettersByAuthorScreen> self(this);
    const std::optional<LetterLibrary> library
        = co_await loadLettersLibrary(m_deps.data, m_deps.connectivity, QStringLiteral("LettersByAuthor"));
    if (!self) {
        co_return;
    }
    showLibrary(library);
}

// Either sets m_emptyMessage and leaves m_page null, or builds the page. No library and an empty
// one are treated alike, as a missing connection; a library without this author's letters gets its
// own line.
void LettersByAuthorScreen::showLibrary(const std::optional<LetterLibrary> &library)
{
    m_loading = false;
    if (!library || library->isEmpty()) {
        m_emptyMessage = kNoConnection;
    } else {
        m_letters = lettersOfAuthorSlug(library->letters, m_slug);
        if (m_letters.isEmpty()) {
            m_emptyMessage = kNotInCatalog;
        } else {
            // One portrait serves every row, looked up through the first letter. An empty path is
            // turned into no value, so later code has a single case for a missing portrait.
            m_portrait = library->portraitPathForLetter(m_letters.first().id);
            if (m_portrait && m_portrait->isEmpty()) {
                m_portrait.reset();
            }
        }
    }
    if (!m_emptyMessage.isEmpty()) {
        m_emptyLine->setText(m_emptyMessage);
        m_pages->setCurrentWidget(m_emptyPage);
        return;
    }
    buildPage();
    m_pages->setCurrentWidget(m_page);
    refresh(0);
}

// Expects m_letters to be non-empty, as the masthead's name, dates, tradition and subcategory come
// from its first letter. Has to run before the first refresh, which writes to the widgets made
// here.
void LettersByAuthorScreen::buildPage()
{
    const Letter &first = m_letters.first();
    m_accent = traditionColor(first.tradition);
    m_mastheadName = first.author;
    m_catalogLine = authorLettersCatalogLine(int(m_letters.size()));
    m_page = new QWidget;
    auto *column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header stays put while the list scrolls under it.
    auto *header = new QWidget(m_page);
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(20, 8, 20, 10);
    headerColumn->setSpacing(10);
    m_masthead = lettersAuthorMasthead(first, m_catalogLine, m_slug, m_accent);
    headerColumn->addWidget(m_masthead);
    auto *search = new LettersSearchBox(QStringLiteral("Search ") + first.author + QStringLiteral("'s letters…"), header);
    m_field = search->field();
    m_field->setObjectName(QStringLiteral("LettersByAuthorSearch"));
    headerColumn->addWidget(search);
    auto *sortRow = new QHBoxLayout;
    sortRow->setSpacing(4);
    sortRow->addWidget(lettersTextLine(QStringLiteral("Sort: "), lettersFont(11, QFont::DemiBold), AppColors::textMuted(), header));
    // The order has to match the enumerators' values, because refresh turns a pill's index back
    // into a sort with LettersAuthorSort(i). The plain style is provisional; refresh gives each
    // pill the colours of its state.
    for (LettersAuthorSort sort : {LettersAuthorSort::letterNumber, LettersAuthorSort::recipient, LettersAuthorSort::year}) {
        auto *pill = new LetterChipPill(lettersAuthorSortLabel(sort), LetterChipPill::Style{}, header);
        QPointer<LettersByAuthorScreen> self(this);
        pill->setOnTap([self, sort] {
            if (self) {
                self->setSortMode(sort);
            }
        });
        m_sortPills.append(pill);
        sortRow->addWidget(pill);
    }
    sortRow->addStretch(1);
    headerColumn->addLayout(sortRow);
    m_count = new QLabel(header);
    m_count->setTextFormat(Qt::PlainText);
    m_count->setFont(lettersFont(11, QFont::DemiBold));
    setTextColor(m_count, AppColors::textMuted());
    headerColumn->addWidget(m_count);
    column->addWidget(header);

    auto *listArea = new QWidget(m_page);
    m_listStack = new QStackedLayout(listArea);
    m_searchRing = lettersCentredRing(true);
    m_listStack->addWidget(m_searchRing);
    m_list = new LazyRowList;
    m_list->setObjectName(QStringLiteral("LettersByAuthorList"));
    m_list->setContentMargins(shellContentPadding(window()->width(), 0, 20, 0, 20, 12).toMargins());
    m_listStack->addWidget(m_list);
    QLabel *noMatchLine = nullptr;
    m_noMatch = lettersByAuthorEmpty(&noMatchLine);
    noMatchLine->setText(kNoMatch);
    m_listStack->addWidget(m_noMatch);
    column->addWidget(listArea, 1);
    m_pages->addWidget(m_page);

    QScrollBar *bar = m_list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        m_paging.onScroll(ScrollPaging::ScrollPosition{double(value), double(bar->maximum())});
    });
    connect(m_field, &QLineEdit::textChanged, this, &LettersByAuthorScreen::onSearchChanged);
}

// Works on the trimmed, lower-cased text, so a trailing space or a change of case starts no
// search. With "paul" applied, typing "paulx" shows the ring; going back to "paul" within the 500
// ms cancels the timer and takes the ring away again.
void LettersByAuthorScreen::onSearchChanged(const QString &text)
{
    const QString query = text.trimmed().toLower();
    if (query == m_query) {
        // Already applied: a pending search is dropped, the list stays as it is.
        m_debounce.cancel();
        if (m_searching) {
            m_searching = false;
            refresh(m_builtRows);
        }
        return;
    }
    m_pendingQuery = query;
    m_searching = true;
    m_debounce.trigger();
    // m_query is still the old one here, so the filter gives the same letters as before; the call
    // is made to show the ring.
    refresh(m_builtRows);
}

// Can also be called before the library is in: the mode is stored, refresh returns early for want
// of a page, and the refresh(0) in showLibrary applies it.
void LettersByAuthorScreen::setSortMode(LettersAuthorSort sort)
{
    // The current mode too: the list starts again at its first page.
    m_sort = sort;
    m_paging.reset();
    refresh(0);
}

QString LettersByAuthorScreen::countLine() const
{
    return m_count ? m_count->text() : QString();
}

// m_paging knows how far the list has grown, and the filtered size is its limit: 60 matches at 25
// a page give 25, 50, then 60.
int LettersByAuthorScreen::shownRows() const
{
    return m_paging.shownRows(int(m_filtered.size()));
}

bool LettersByAuthorScreen::hasLoadingRow() const
{
    return shownRows() < m_filtered.size();
}

bool LettersByAuthorScreen::showsNoMatch() const
{
    return m_listStack && m_listStack->currentWidget() == m_noMatch;
}

// Turns m_letters, the query and the sort into what is on screen. keep counts only if the same
// letters come out in the same order as last time. The count line and the pills are updated in any
// case; a pending search or an empty result then ends the call early, with m_builtRows and the
// list's rows left as they were.
void LettersByAuthorScreen::refresh(int keep)
{
    if (!m_page) {
        return;
    }
    QList<Letter> filtered;
    for (const Letter &letter : m_letters) {
        if (authorLetterMatchesSearch(letter, m_query)) {
            filtered.append(letter);
        }
    }
    sortAuthorLetters(filtered, m_sort);
    // Has to be worked out before the move below overwrites the last result. The sizes are
    // compared first because std::equal is given no end for m_filtered and would read past it if
    // it were the shorter list.
    const bool sameRows = keep > 0 && filtered.size() == m_filtered.size()
        && std::equal(
            filtered.cbegin(), filtered.cend(), m_filtered.cbegin(), [](const Letter &a, const Letter &b) { return a.id == b.id; });
    m_filtered = std::move(filtered);
    m_count->setText(authorLettersCountLine(int(m_filtered.size()), int(m_letters.size())));
    for (int i = 0; i < m_sortPills.size(); ++i) {
        const bool current = LettersAuthorSort(i) == m_sort;
        LetterChipPill::Style style;
        style.fontPx = 11;
        style.weight = 700;
        style.padX = 10;
        style.padY = 4;
        style.textColor = current ? m_accent : AppColors::textSecondary();
        style.fill = current ? std::optional<Color>(m_accent.withOpacity(0.18)) : std::nullopt;
        style.border = current ? m_accent : AppColors::border();
        auto *old = m_sortPills[i];
        // A pill is replaced rather than restyled, and only when its colours differ, so choosing
        // the current sort again leaves the pills alone.
        if (old->style().textColor != style.textColor || old->style().border != style.border) {
            auto *pill = new LetterChipPill(old->text(), style, old->parentWidget());
            QPointer<LettersByAuthorScreen> self(this);
            const LettersAuthorSort sort = LettersAuthorSort(i);
            pill->setOnTap([self, sort] {
                if (self) {
                    self->setSortMode(sort);
                }
            });
            pill->setAccessibleName(old->text());
            // replaceWidget searches nested layouts too, so the header's top layout finds the pill
            // in the sort row. It returns the old layout item, which the caller owns, hence the
            // delete. The old pill must outlive this call, as its own tap may be what is running,
            // so it goes with deleteLater.
            delete old->parentWidget()->layout()->replaceWidget(old, pill);
            old->deleteLater();
            m_sortPills[i] = pill;
        }
    }
    if (m_searching) {
        m_listStack->setCurrentWidget(m_searchRing);
        return;
    }
    if (m_filtered.isEmpty()) {
        m_listStack->setCurrentWidget(m_noMatch);
        return;
    }
    m_listStack->setCurrentWidget(m_list);
    const int shown = shownRows();
    // With 60 matches the first build has 25 letters and a loading row, 26 in all. The next page
    // calls refresh(25), which shows 50, keeps 25 and asks for 51 rows; the last shows 60 with no
    // extra row.
    const int count = shown + (hasLoadingRow() ? 1 : 0);
    const int kept = sameRows ? std::min(keep, shown) : 0;
    m_builtRows = shown;
    // Index shown lies just past the letters and is reached only when the loading row was counted
    // in. m_builtRows leaves that row out, so the next page puts a letter in its place.
    m_list->setRowsKeeping(
        kept, count, [this, shown](int index) { return index == shown ? lettersLoadingRow() : letterRow(index); }, 70, 0);
}

// An index outside the filtered letters gives null instead of reading past the list.
QWidget *LettersByAuthorScreen::letterRow(int index) const
{
    if (index < 0 || index >= m_filtered.size()) {
        return nullptr;
    }
    return new LettersAuthorLetterRow(m_filtered[index], m_accent, m_portrait);
}
