/*
 * Builds the list pages behind the Analyze hub and registers them, with the hub itself, by name in
 * the screen factory. The pages that load data share one path: the constructor puts a spinner at
 * index 0 of a stacked layout and starts a coroutine, which waits for the data, adds the finished
 * page at index 1, switches to it and emits `loaded`. A tapped row normally ends its page by
 * popping the navigator with the chosen item. The history page differs: its verse and cluster rows
 * hand their choice to the query controller, and its pair rows open an analysis while the page
 * stays.
 */
#include "features/analyze/presentation/screens/analyze_list_screens.h"

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/data/analyze_asset_loaders.h"
#include "features/analyze/data/mock_analyze_repository.h"
#include "features/analyze/domain/analyze_builtin_data.h"
#include "features/analyze/domain/analyze_hue_colors.h"
#include "features/analyze/domain/classic_pairs_pool.h"
#include "features/analyze/presentation/screens/analyze_screen.h"
#include "features/analyze/presentation/widgets/analyze_classic_rails.h"
#include "features/analyze/presentation/widgets/analyze_featured_parts.h"
#include "features/analyze/presentation/widgets/analyze_history_lists.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "features/analyze/presentation/widgets/heavy_verse_card.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/analyze_pressable.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/page_link_button.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int kAnalyzeListSide = 20;
const int kAnalyzeListTop = 8;
const int kAnalyzeListBottom = 32;
const int kAnalyzeBrowseRailHeight = 96;
// Rows built before the list is first shown, then rows added per turn of the event loop. A list of
// 50 rows comes as 12, then 24, then the last 14.
const qsizetype kAnalyzeSeeAllFirstRows = 12;
const qsizetype kAnalyzeSeeAllBatch = 24;

// The page behind a list screen: the scaffold colour.
void analyzeListScaffold(QWidget *screen)
{
    fillBackground(screen, AppColors::scaffold());
}

// Installs the screen's only top-level layout, so it is called once per screen. The header comes
// first; callers add their body below it with stretch 1, which gives the body all the height the
// header leaves.
QVBoxLayout *analyzeListColumn(QWidget *screen, const QString &title, QWidget *trailing = nullptr)
{
    analyzeListScaffold(screen);
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageHeader(title, 24, trailing, nullptr, screen));
    return column;
}

// Returned without a parent; the stacked layout it is added to takes it over.
QWidget *analyzeCentredSpinner()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new CircularProgress(36, 3, box), 0, Qt::AlignCenter);
    return box;
}

// The style sheet sets the colour alone, so a caller can still change the font afterwards, as the
// history page does with its 13.5 px message.
QWidget *analyzeCentredMessage(const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("AnalyzeListMessage"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(fontPx(14));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::textMuted()).name()));
    return label;
}

// A vertical list of `rows`, inset 20 at the sides, 8 at the top, 32 at the bottom, rows 10
// apart, in a scroll area.
QScrollArea *analyzeListOf(const QList<QWidget *> &rows)
{
    QScrollArea *scroll = plainScrollArea(nullptr);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kAnalyzeListSide, kAnalyzeListTop, kAnalyzeListSide, kAnalyzeListBottom);
    column->setSpacing(10);
    // Adding a row to the column makes `content` its parent, so the rows live and die with the
    // list.
    for (QWidget *row : rows) {
        column->addWidget(row);
    }
    // Takes up the spare height so that a short list stays at the top. `appendRowsFrom` counts on
    // this stretch being the last item.
    column->addStretch(1);
    setPlainScrollContent(scroll, content);
    return scroll;
}

// A row of 10 × 10 hue squares.
class AnalyzeHueSquares : public QWidget
{
public:
    AnalyzeHueSquares(QList<AnalyzeHue> hues, QWidget *parent)
        : QWidget(parent)
        , m_hues(std::move(hues))
    {
        // Only the height is fixed; the width is left to the card's layout.
        setFixedHeight(10);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintAnalyzeHueSquares(painter, m_hues, 10);
    }

private:
    QList<AnalyzeHue> m_hues;
};

// The card's texts are elided to one line for the kicker and two each for title and subtitle, so
// long data cannot stretch a row without limit. The pressable gets the same radius, 15, as the
// card's decoration.
QWidget *analyzeSeeAllRow(const AnalyzeSeeAllRowData &data, std::function<void()> onTap)
{
    CardDecoration decoration = stainedGlassSurfaceDecoration(15);
    auto *body = new DecoratedBox(decoration);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    column->addWidget(new ElidedTextLabel(data.kicker, fontPx(10, QFont::ExtraBold), toQColor(AppColors::textSecondary()), 1, 1.2, body));
    column->addWidget(new ElidedTextLabel(data.title, fontPx(15, QFont::Bold), toQColor(AppColors::text()), 2, 1.2, body));
    column->addWidget(new ElidedTextLabel(data.subtitle, fontPx(13), toQColor(AppColors::textSecondary()), 2, 1.3, body));
    column->addWidget(new AnalyzeHueSquares(data.hues, body));
    auto *row = new AnalyzePressable(std::move(onTap), 15, body);
    row->setObjectName(QStringLiteral("AnalyzeSeeAllRow"));
    return row;
}

// Unwraps the variant, so the result holds the concrete item and not the variant around it.
// Whoever opened the page must therefore ask the QVariant for the type that fits the kind it
// requested.
QVariant analyzeRowItem(const AnalyzeSeeAllRowData &row)
{
    return std::visit([](const auto &item) { return QVariant::fromValue(item); }, row.item);
}

// A theme of the index: its hue, its name, its count and a filter mark, on a stained-glass
// card; the whole row taps.
QWidget *analyzeThemeRow(const ThemeIndexEntry &theme, std::function<void()> onTap)
{
    CardDecoration decoration = stainedGlassPanelDecoration(AppColors::background(), 14);
    auto *body = new DecoratedBox(decoration);
    auto *line = new QHBoxLayout(body);
    line->setContentsMargins(14, 12, 14, 12);
    line->setSpacing(12);
    auto *swatch = new QWidget(body);
    swatch->setFixedSize(14, 14);
    // `name()` writes the colour as #rrggbb without alpha, so the swatch is painted opaque.
    swatch->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(QColor::fromRgba(analyzeHueColor(theme.hue)).name()));
    line->addWidget(swatch);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ElidedTextLabel(theme.name, fontPx(15, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, body));
    texts->addWidget(
        new ElidedTextLabel(analyzeThemeCountText(theme.count), fontPx(12), toQColor(AppColors::textSecondary()), 1, 1.2, body));
    // Stretch 1 gives the texts the spare width and keeps the filter mark at the right edge.
    line->addLayout(texts, 1);
    line->addWidget(analyzeIconLabel(QStringLiteral("filter_list"), toQColor(AppColors::textSecondary()), 20, body));
    auto *row = new AnalyzePressable(std::move(onTap), 14, body);
    row->setObjectName(QStringLiteral("AnalyzeThemeRow"));
    // Puts the full name on the widget itself, since the label may show it shortened.
    row->setProperty("themeName", theme.name);
    return row;
}

// Closes the page by way of its navigator. Without a navigator nothing happens and the page stays
// open.
void analyzePopWith(QWidget *screen, const QVariant &result)
{
    if (Navigator *navigator = Navigator::of(screen)) {
        navigator->pop(result);
    }
}

} // namespace

AnalyzeSeeAllScreen::AnalyzeSeeAllScreen(AnalyzeSeeAllKind kind, const AssetSource *assets, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_assets(assets)
{
    setObjectName(QStringLiteral("AnalyzeSeeAllScreen"));
    QVBoxLayout *column = analyzeListColumn(this, titleFor(kind));
    auto *host = new QWidget(this);
    m_body = new QStackedLayout(host);
    m_body->addWidget(analyzeCentredSpinner());
    column->addWidget(host, 1);
    // Started last because the load ends by filling `m_body`. For pairs it gets there without
    // suspending, so the layout and its spinner must already be in place.
    fireAndForget(load(), QStringLiteral("AnalyzeSeeAll"));
}

// There is no default label, so a compiler can warn when a new kind is added. Pairs leaves the
// switch and takes the return after it.
QString AnalyzeSeeAllScreen::titleFor(AnalyzeSeeAllKind kind)
{
    switch (kind) {
    case AnalyzeSeeAllKind::verses:
        return QStringLiteral("Classic verses");
    case AnalyzeSeeAllKind::clusters:
        return QStringLiteral("Starter clusters");
    case AnalyzeSeeAllKind::pairs:
        break;
    }
    return QStringLiteral("Classic pairs");
}

// Fetches the rows for this screen's kind. A failed asset read is logged and leaves `rows` empty,
// so the user gets the same "Nothing here yet." page as for an empty asset. The screen may be
// destroyed during a wait, which is why the result is gathered in a local and the members are
// written only after `self` has been checked.
Task<> AnalyzeSeeAllScreen::load()
{
    QPointer<AnalyzeSeeAllScreen> self(this);
    const AnalyzeSeeAllKind kind = m_kind;
    const AssetSource *assets = m_assets;
    QList<AnalyzeSeeAllRowData> rows;
    if (kind == AnalyzeSeeAllKind::pairs) {
        rows = analyzeSeeAllRows(kClassicPairsPool());
    } else if (kind == AnalyzeSeeAllKind::verses) {
        try {
            // The loader and its task are locals of the coroutine, so both stay alive across the
            // wait.
            const ClassicVersesLoader loader(ClassicVersesLoader::kAssetPath, assets);
            auto loading = loader.load();
            rows = analyzeSeeAllRows(co_await loading);
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[AnalyzeSeeAll] classic verses unreadable: ") + QString::fromUtf8(error.what()));
        }
    } else {
        try {
            const StarterClustersLoader loader(StarterClustersLoader::kAssetPath, assets);
            auto loading = loader.load();
            rows = analyzeSeeAllRows(co_await loading);
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[AnalyzeSeeAll] starter clusters unreadable: ") + QString::fromUtf8(error.what()));
        }
    }
    if (!self) {
        co_return;
    }
    // The rows and the flag are set before the signal goes out, so a slot on `loaded` already
    // finds `rows()` filled and `isLoading()` false.
    m_rows = rows;
    m_loading = false;
    showRows();
    Q_EMIT loaded();
}

// Runs once, at the end of the load. Whichever page it adds, message or list, lands at index 1
// behind the spinner, which is what the final switch relies on.
void AnalyzeSeeAllScreen::showRows()
{
    if (m_rows.isEmpty()) {
        m_body->addWidget(analyzeCentredMessage(QStringLiteral("Nothing here yet.")));
    } else {
        // The first screenful at once; the rest a batch per turn of the loop, so that a
        // long list (every generated cluster) shows its first frame without waiting.
        QList<QWidget *> rows;
        // The tap handler keeps the index and not the row data. That holds because `m_rows` is not
        // changed after the load.
        for (qsizetype i = 0; i < std::min(m_rows.size(), kAnalyzeSeeAllFirstRows); ++i) {
            rows.append(analyzeSeeAllRow(m_rows.at(i), [this, i] { choose(i); }));
        }
        QScrollArea *list = analyzeListOf(rows);
        // Later batches are inserted through this pointer. The cast depends on `analyzeListOf`
        // laying out its content in a QVBoxLayout.
        m_listColumn = qobject_cast<QVBoxLayout *>(list->widget()->layout());
        m_body->addWidget(list);
        appendRowsFrom(rows.size());
    }
    m_body->setCurrentIndex(1);
}

// Adds the rows from `first` on, one batch per zero-delay timer, and calls itself with the end of
// each batch until nothing is left. With 50 rows it is called with 12, 36 and 50: the first two
// schedule rows 12 to 35 and 36 to 49, the third returns at once. A list of 12 rows or fewer never
// starts a timer.
void AnalyzeSeeAllScreen::appendRowsFrom(qsizetype first)
{
    if (first >= m_rows.size()) {
        return;
    }
    // With the screen as the timer's context, a pending batch is dropped when the screen is
    // destroyed, so the callback cannot touch a dead list.
    QTimer::singleShot(0, this, [this, first] {
        const qsizetype end = std::min(m_rows.size(), first + kAnalyzeSeeAllBatch);
        // The last item is the stretch, so inserting at `count() - 1` pushes it down and keeps the
        // rows in order. After the first 12 rows the column has 13 items, and row 12 goes in at
        // index 12.
        for (qsizetype i = first; i < end; ++i) {
            // Before the closing stretch.
            m_listColumn->insertWidget(m_listColumn->count() - 1, analyzeSeeAllRow(m_rows.at(i), [this, i] { choose(i); }));
        }
        appendRowsFrom(end);
    });
}

// `row` must be a valid index into `m_rows`; the handlers pass only indices they were built with.
void AnalyzeSeeAllScreen::choose(qsizetype row)
{
    analyzePopWith(this, analyzeRowItem(m_rows.at(row)));
}

// The stack and its spinner are set up before the load starts, because the load adds its list to
// that stack.
AnalyzeAllThemesScreen::AnalyzeAllThemesScreen(const MockAnalyzeRepository &repository, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeAllThemesScreen"));
    QVBoxLayout *column = analyzeListColumn(this, QStringLiteral("All themes"));
    auto *host = new QWidget(this);
    m_body = new QStackedLayout(host);
    m_body->addWidget(analyzeCentredSpinner());
    column->addWidget(host, 1);
    fireAndForget(load(repository), QStringLiteral("AnalyzeAllThemes"));
}

Task<> AnalyzeAllThemesScreen::load(const MockAnalyzeRepository &repository)
{
    QPointer<AnalyzeAllThemesScreen> self(this);
    auto loading = repository.loadHome();
    const AnalyzeHomeData home = co_await loading;
    // The page can be closed while the home data is loading; past this check the members may be
    // used.
    if (!self) {
        co_return;
    }
    m_themes = analyzeThemeIndex(home);
    // The index counts only themes found in the analyses, so a user without any would otherwise
    // get an empty page.
    if (m_themes.isEmpty()) {
        m_themes = home.themes;
    }
    m_loading = false;
    showThemes();
    Q_EMIT loaded();
}

// Adds the list at index 1, after the spinner. There is no message for an empty list: if the
// fallback is empty too, the page shows just its header.
void AnalyzeAllThemesScreen::showThemes()
{
    QList<QWidget *> rows;
    for (const ThemeIndexEntry &theme : m_themes) {
        // The handler outlives the loop, so it keeps its own copy of the name, which becomes the
        // page's result as a string.
        const QString name = theme.name;
        rows.append(analyzeThemeRow(theme, [this, name] { analyzePopWith(this, name); }));
    }
    m_body->addWidget(analyzeListOf(rows));
    m_body->setCurrentIndex(1);
}

// The topic groups are built in, so this page is complete when its constructor returns and needs
// neither spinner nor `loaded` signal.
AnalyzeBrowseTopicsScreen::AnalyzeBrowseTopicsScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeBrowseTopicsScreen"));
    QVBoxLayout *column = analyzeListColumn(this, QStringLiteral("Browse topics"));
    QScrollArea *scroll = plainScrollArea(this);
    auto *content = new QWidget;
    auto *list = new QVBoxLayout(content);
    // The right margin is 0 so that the sideways rails run to the edge of the page, while the left
    // inset lines them up with the intro text.
    list->setContentsMargins(kAnalyzeListSide, kAnalyzeListTop, 0, kAnalyzeListBottom);
    list->setSpacing(18);
    auto *intro = new QLabel(QStringLiteral("Tap a verse to load it into a Topic Analysis."), content);
    intro->setObjectName(QStringLiteral("AnalyzeBrowseTopicsIntro"));
    intro->setWordWrap(true);
    intro->setFont(fontPx(14));
    intro->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::textMuted()).name()));
    list->addWidget(intro);
    for (const BrowseTopicGroup &group : kBrowseTopicGroups()) {
        auto *rail = new QWidget(content);
        rail->setObjectName(QStringLiteral("AnalyzeTopicRail"));
        auto *railColumn = new QVBoxLayout(rail);
        railColumn->setContentsMargins(0, 0, 0, 0);
        railColumn->setSpacing(10);
        railColumn->addWidget(new AnalyzeSectionHeader(QStringLiteral("Heaviest verses \u00B7 ") + group.name, QString(), {}, rail));
        QList<QWidget *> cards;
        // Each card captures its verse by value, since the handler runs long after the loop
        // variable has gone.
        for (const HeavyVerse &verse : group.verses) {
            cards.append(new HeavyVerseCard(
                verse, [this, verse] { analyzePopWith(this, QVariant::fromValue(verse)); }, 200));
        }
        // 96 high whatever the text scale.
        railColumn->addWidget(analyzeSidewaysRail(cards, kAnalyzeBrowseRailHeight, 9, 0, rail));
        list->addWidget(rail);
    }
    list->addStretch(1);
    setPlainScrollContent(scroll, content);
    column->addWidget(scroll, 1);
}

AnalyzeStubScreen::AnalyzeStubScreen(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalyzeStubScreen"));
    QVBoxLayout *column = analyzeListColumn(this, title);
    auto *centre = new QWidget(this);
    auto *stack = new QVBoxLayout(centre);
    stack->setSpacing(12);
    // This stretch and the one after the last label share the spare height equally, which centres
    // the icon and texts vertically.
    stack->addStretch(1);
    stack->addWidget(
        analyzeIconLabel(QStringLiteral("sync_alt_rounded"), toQColor(AppColors::textSecondary()), 48, centre), 0, Qt::AlignHCenter);
    auto *heading = new QLabel(QStringLiteral("Coming soon"), centre);
    heading->setObjectName(QStringLiteral("AnalyzeStubHeading"));
    heading->setFont(fontPx(20, QFont::Bold));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::text()).name()));
    stack->addWidget(heading, 0, Qt::AlignHCenter);
    auto *line = new QLabel(QStringLiteral("This part of Analyze is still under construction."), centre);
    line->setObjectName(QStringLiteral("AnalyzeStubLine"));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    line->setFont(fontPx(14));
    line->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::textSecondary()).name()));
    stack->addWidget(line);
    stack->addStretch(1);
    column->addWidget(centre, 1);
}

// `m_launch` is kept for the whole life of the page because a pair row needs it whenever it is
// tapped. A null `controller` is stored as it is and resolved only on use.
AnalyzeMyAnalysesScreen::AnalyzeMyAnalysesScreen(
    const MockAnalyzeRepository &repository, AnalyzeQueryController *controller, AnalyzeLaunchDeps launch, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_launch(std::move(launch))
{
    setObjectName(QStringLiteral("AnalyzeMyAnalysesScreen"));
    // The themes these analyses carry, one list of them all.
    auto *themes = new PageLinkButton(QStringLiteral("All themes"), QStringLiteral("/analyze/themes"), QStringLiteral("filter_list"), this);
    themes->setObjectName(QStringLiteral("analyze-all-themes-link"));
    QVBoxLayout *column = analyzeListColumn(this, QStringLiteral("My Analyses"), themes);
    auto *host = new QWidget(this);
    m_body = new QStackedLayout(host);
    m_body->addWidget(analyzeCentredSpinner());
    column->addWidget(host, 1);
    fireAndForget(load(repository), QStringLiteral("AnalyzeMyAnalyses"));
}

// Looks up the app's controller on each call, so a page given its own controller does not ask the
// app stores for one.
AnalyzeQueryController &AnalyzeMyAnalysesScreen::controller() const
{
    return m_controller ? *m_controller : AppStores::instance().analyzeQuery();
}

// The home data is used once to build the rows and is not kept, and nothing here listens for later
// activity, so the rows stay as first loaded.
Task<> AnalyzeMyAnalysesScreen::load(const MockAnalyzeRepository &repository)
{
    QPointer<AnalyzeMyAnalysesScreen> self(this);
    auto loading = repository.loadHome();
    const AnalyzeHomeData home = co_await loading;
    if (!self) {
        co_return;
    }
    m_loading = false;
    showHome(home);
    Q_EMIT loaded();
}

// The choice travels through the shared controller and not through the route, hence the empty
// result. The change is applied before the pop, so the hub's selection is already set when this
// page closes.
void AnalyzeMyAnalysesScreen::prefillAndReturn(const std::function<void(AnalyzeQueryController &)> &change)
{
    change(controller());
    analyzePopWith(this, QVariant());
}

// Turns the home data into one flat list of headings and rows, or into a message when there is no
// history. The row handlers are first gathered in `actions`, then each row picks the one that
// suits its record.
void AnalyzeMyAnalysesScreen::showHome(const AnalyzeHomeData &home)
{
    AnalyzeHistoryActions actions;
    actions.onVerse = [this](const RecentVerse &verse) {
        prefillAndReturn([passage = verse.passage](AnalyzeQueryController &c) { c.setSingle(passage); });
    };
    actions.onCluster = [this](const RecentCluster &cluster) {
        prefillAndReturn([refs = cluster.refs](AnalyzeQueryController &c) { c.setCluster(refs); });
    };
    // Unlike the other two, this does not close the page. No presenter is passed, so the analysis
    // opens as a modal sheet, and the launch runs on its own after the tap handler has returned.
    actions.onPair = [this](const RecentAnalysis &pair) {
        fireAndForget(launchReferenceAnalysis(this, m_launch, pair.pair.first, pair.pair.second, pair.pair.type),
            QStringLiteral("AnalyzeMyAnalyses"));
    };
    const QList<AnalyzeHistoryRow> saved = analyzeHistoryRows(home.savedVerses, home.savedPairs, home.savedClusters);
    const QList<AnalyzeHistoryRow> recent = analyzeHistoryRows(home.recentVerses, home.recentPairs, home.recentClusters);
    // Both groups must be empty for the message; a single empty one is just left out below.
    if (saved.isEmpty() && recent.isEmpty()) {
        auto *message = analyzeCentredMessage(QStringLiteral("No analyses yet — pick a passage to start."));
        message->setFont(fontPx(13.5));
        m_body->addWidget(message);
        m_body->setCurrentIndex(1);
        return;
    }
    QList<QWidget *> widgets;
    // Appends a heading and its rows, or nothing at all for an empty group, so no heading stands
    // alone. Two saved analyses and no recent ones give three widgets: "Saved" and its two rows.
    const auto section = [&](const QString &heading, const QList<AnalyzeHistoryRow> &rows) {
        if (rows.isEmpty()) {
            return;
        }
        auto *header = new AnalyzeSectionHeader(heading);
        header->setObjectName(QStringLiteral("AnalyzeMyAnalysesHeading"));
        widgets.append(header);
        for (const AnalyzeHistoryRow &row : rows) {
            // The row lists and `actions` are locals of this call, so each handler captures copies
            // of both its record and the actions.
            const auto record = row.record;
            // With verse and pair ruled out, the record has to be a cluster, so the last branch
            // uses a plain `std::get`. A fourth record type would need its own branch, or a tap on
            // it would throw `std::bad_variant_access`.
            widgets.append(new AnalyzeRecentRow(row.entry, [actions, record] {
                if (const auto *verse = std::get_if<RecentVerse>(&record)) {
                    actions.onVerse(*verse);
                } else if (const auto *pair = std::get_if<RecentAnalysis>(&record)) {
                    actions.onPair(*pair);
                } else {
                    actions.onCluster(std::get<RecentCluster>(record));
                }
            }));
        }
    };
    section(QStringLiteral("Saved"), saved);
    section(QStringLiteral("Recent"), recent);
    m_body->addWidget(analyzeListOf(widgets));
    m_body->setCurrentIndex(1);
}

// Searches the whole widget tree below the page, so it is empty until the load has added the rows,
// and also when only the message is shown.
QList<AnalyzeRecentRow *> AnalyzeMyAnalysesScreen::rows() const
{
    return findChildren<AnalyzeRecentRow *>();
}

// Finds the headings by the object name given in `showHome`; the two strings must stay the same or
// this returns nothing.
QStringList AnalyzeMyAnalysesScreen::headings() const
{
    QStringList names;
    for (auto *header : findChildren<AnalyzeSectionHeader *>(QStringLiteral("AnalyzeMyAnalysesHeading"))) {
        names << header->title();
    }
    return names;
}

// Each entry builds a new, parentless screen per call, leaving its ownership to the caller. Route
// arguments are optional, and every builder that reads one has a fallback.
void registerAnalyzeScreens(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("AnalyzeScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new AnalyzeScreen; });
    screens.registerScreen(QStringLiteral("AnalyzeMyAnalysesScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        const RouteArgument *repository = match.argument(QStringLiteral("repository"));
        // A missing argument and one holding another type both end as a null pointer here, and so
        // both lead to the built-in repository. A given repository is passed on by reference and
        // is not owned by the screen.
        const MockAnalyzeRepository *given = repository ? repository->value.value<const MockAnalyzeRepository *>() : nullptr;
        return new AnalyzeMyAnalysesScreen(given ? *given : MockAnalyzeRepository::builtIn());
    });
    screens.registerScreen(QStringLiteral("AnalyzeSeeAllScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        const RouteArgument *kind = match.argument(QStringLiteral("kind"));
        // Without a `kind` argument the page lists the classic pairs.
        return new AnalyzeSeeAllScreen(kind ? kind->value.value<AnalyzeSeeAllKind>() : AnalyzeSeeAllKind::pairs);
    });
    screens.registerScreen(QStringLiteral("AnalyzeAllThemesScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        const RouteArgument *repository = match.argument(QStringLiteral("repository"));
        const MockAnalyzeRepository *given = repository ? repository->value.value<const MockAnalyzeRepository *>() : nullptr;
        return new AnalyzeAllThemesScreen(given ? *given : MockAnalyzeRepository::builtIn());
    });
    screens.registerScreen(QStringLiteral("AnalyzeBrowseTopicsScreen"),
        [](const RouteMatch &, AppRouter &) -> QWidget * { return new AnalyzeBrowseTopicsScreen; });
    screens.registerScreen(QStringLiteral("AnalyzeStubScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        const RouteArgument *title = match.argument(QStringLiteral("title"));
        const QString text = title ? title->value.toString() : QString();
        // A missing title and an empty one are treated alike, so the header is never blank.
        return new AnalyzeStubScreen(text.isEmpty() ? QStringLiteral("Coming soon") : text);
    });
}
