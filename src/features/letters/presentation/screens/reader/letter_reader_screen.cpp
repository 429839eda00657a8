#include "features/letters/presentation/screens/reader/letter_reader_screen.h"

#include "features/letters/presentation/screens/reader/letter_reader_masthead.h"
#include "features/letters/presentation/screens/reader/letter_reader_mobile_scaffold.h"
#include "features/letters/presentation/widgets/letter_index_aids.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "features/study/application/personal_letter_topics_store.h"
#include "routes/router.h"
#include "routes/screen_factory.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/recent_letters_store.h"
#include "services/topics/topic_associations_service.h"
#include "shared/providers/app_stores.h"
#include "shared/state/flag_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/state/shell_layout.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/read_to_end_scroll_watch.h"
#include "shared/widgets/reader_scroll_view.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QCoro::Task<LetterLibrary> readerAppCatalog()
{
    co_return co_await LetterDataService::instance().loadCatalog();
}

QCoro::Task<LetterLibrary> readerAppCatalogFull()
{
    co_return co_await LetterDataService::instance().loadCatalogFull();
}

QCoro::Task<> readerAppRecordRecent(QString id)
{
    co_await AppStores::instance().recentLetters().record(std::move(id));
}

QCoro::Task<> readerAppInitializeLinks()
{
    co_await AppStores::instance().personalLetterRefs().initialize();
}

QCoro::Task<> readerAppInitializeTags()
{
    co_await AppStores::instance().personalLetterTopics().initialize();
}

QCoro::Task<std::optional<LetterBody>> readerAppBody(Letter letter)
{
    co_return co_await LetterDataService::instance().loadBody(std::move(letter));
}

QCoro::Task<std::optional<QHash<QString, QStringList>>> readerAppTopics()
{
    auto &service = TopicAssociationsService::instance();
    co_await service.ensureLoaded();
    co_return std::optional<QHash<QString, QStringList>>(service.letterTopicIds());
}

LetterReaderLoadSteps readerAppSteps()
{
    LetterReaderLoadSteps steps;
    steps.loadCatalog = readerAppCatalog;
    steps.loadCatalogFull = readerAppCatalogFull;
    steps.recordRecent = readerAppRecordRecent;
    steps.initializeLinks = readerAppInitializeLinks;
    steps.initializeTags = readerAppInitializeTags;
    steps.loadBody = readerAppBody;
    steps.topicAssociations = readerAppTopics;
    return steps;
}

const QString kLetterNotFound = QStringLiteral("Letter not found in the catalog.");
const QString kLetterBodyMissing = QStringLiteral("Letter body could not be loaded. Check your connection and try again.");

} // namespace

// The page's rows, made again whenever what they show changes.
class LetterReaderRowSource final : public ReaderRowSource
{
public:
    using Factory = std::function<std::unique_ptr<ReaderRow>()>;
    int rowCount() const override { return int(rows.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override { return rows[std::size_t(index)](); }

    std::vector<Factory> rows;
};

LetterReaderScreen::LetterReaderScreen(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_source(std::make_unique<LetterReaderRowSource>())
    , m_page(new ReaderScrollView(this))
{
    setObjectName(QStringLiteral("LetterReaderScreen"));
    if (!m_deps.reading) {
        m_deps.reading = &AppStores::instance().reading();
    }
    if (!m_deps.navStore) {
        m_deps.navStore = &AppStores::instance().bottomNav();
    }
    if (m_deps.ticker) {
        m_page->setTickerProvider(m_deps.ticker);
    }
    m_page->setFrameShape(QFrame::NoFrame);
    // Every row stays built, so every anchor answers at all times.
    m_page->setCacheExtent(1.0e9);
    m_page->setSources(nullptr, m_source.get());
    connect(m_deps.reading, &ReadingPreferencesStore::changed, this, [this] {
        const QString key = readingStyle().layoutKey();
        if (key != m_page->layoutKey()) {
            rebuildRows();
        }
    });
    watchReadToEnd(m_page->verticalScrollBar(), AppReviewTrigger::letterReadToEnd);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuildRows();
    load();
}

LetterReaderScreen::~LetterReaderScreen()
{
    *m_alive = false;
    m_page->setSources(nullptr, nullptr);
}

void LetterReaderScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("LetterReaderScreen"), [](const RouteMatch &match, Router &router) -> QWidget * {
        Deps deps;
        const RouteArgument *id = match.argument(QStringLiteral("letterId"));
        deps.letterId = id ? id->value.toString() : QString();
        deps.navigation = &router;
        return new LetterReaderScreen(deps);
    });
}

LetterReadingStyle LetterReaderScreen::readingStyle() const
{
    LetterReadingStyle style;
    style.family = m_deps.reading->fontFamily();
    style.size = m_deps.reading->fontSize();
    style.weight = m_deps.reading->fontWeight();
    return style;
}

QCoro::Task<> LetterReaderScreen::load()
{
    std::shared_ptr<bool> alive = m_alive;
    LetterReaderLoadSteps steps = m_deps.steps ? *m_deps.steps : readerAppSteps();
    std::function<bool()> stillShown = [alive] { return *alive; };
    auto task = loadLetterReaderData(std::move(steps), m_deps.letterId, std::move(stillShown));
    LetterReaderData data = co_await task;
    if (!*alive) {
        co_return;
    }
    m_loaded = true;
    if (data.found()) {
        if (data.body) {
            // The jump from a rail or the sheet seeks this letter's narration once it plays.
            m_anchors = buildLetterReaderAnchors(*data.body, [](int) {});
        }
        m_data = std::move(data);
    }
    m_framed = false;
    buildFrame();
    rebuildRows();
}

QString LetterReaderScreen::shownMessage() const
{
    if (!m_loaded) {
        return QString();
    }
    if (!m_data) {
        return kLetterNotFound;
    }
    return m_data->body ? QString() : kLetterBodyMissing;
}

void LetterReaderScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_framed || useDesktopShell(window()->width()) != m_desktop) {
        buildFrame();
        rebuildRows();
    }
}

void LetterReaderScreen::buildFrame()
{
    // The shell's rule reads the window's width, not the page's.
    m_desktop = useDesktopShell(window()->width());
    m_framed = true;
    // Take the page back from the frame it was in.
    m_page->setParent(this);
    delete m_desktopScaffold;
    m_desktopScaffold = nullptr;
    m_rail = nullptr;
    delete m_mobileScaffold;
    m_mobileScaffold = nullptr;

    const bool withBody = m_data && m_data->body;
    std::function<void()> back;
    if (m_deps.navigation) {
        QPointer<Router> router = m_deps.navigation;
        back = [router] {
            if (router && router->canPop()) {
                router->pop();
            }
        };
    }
    if (m_desktop) {
        DrawerUtilityScaffoldOptions options;
        options.rowView = m_page;
        options.forceMenuDestination = false;
        options.showBackButton = true;
        LetterPageAidsLayer *aids = nullptr;
        if (withBody && m_anchors && !m_anchors->anchors.empty()) {
            aids = new LetterPageAidsLayer;
            options.overlay = aids;
        }
        m_desktopScaffold = new DrawerUtilityScaffold(QStringLiteral("Letter"), nullptr, options, this);
        if (aids) {
            m_rail = new LetterIndexRail(m_page, m_anchors->anchors, nullptr, aids, m_deps.ticker);
        }
        layout()->addWidget(m_desktopScaffold);
    } else {
        std::optional<std::vector<LetterAnchorRef>> anchors;
        if (withBody && m_anchors && !m_anchors->anchors.empty()) {
            anchors = m_anchors->anchors;
        }
        m_mobileScaffold = new LetterReaderMobileScaffold(
            m_page, anchors, [this] { onUserScroll(); }, back, m_deps.navStore, this, m_deps.ticker);
        layout()->addWidget(m_mobileScaffold);
    }
    m_page->show();
}

void LetterReaderScreen::rebuildRows()
{
    ++m_rowBuilds;
    auto &rows = m_source->rows;
    rows.clear();
    const double padLeft = 20.0;
    const double padRight = m_desktop ? kDesktopRightPad : 20.0;
    const auto gap = [&rows](double height) { rows.push_back([height] { return std::make_unique<LetterReaderSpacer>(height); }); };
    if (!m_desktop) {
        // Room for the app bar floating over the top.
        gap(LetterReaderMobileScaffold::kAppBarHeight);
    }
    gap(12.0);
    if (!m_loaded) {
        rows.push_back([] { return std::make_unique<LetterReaderSpacer>(24.0, QStringLiteral("Loading…")); });
    } else if (!m_data) {
        rows.push_back([] { return std::make_unique<LetterReaderSpacer>(24.0, kLetterNotFound); });
    } else {
        const Letter letter = *m_data->letter;
        const auto portrait = m_data->portraitPath;
        // The column's side padding is the rows' own.
        const auto padded = [padLeft, padRight](std::unique_ptr<ReaderRow> row) -> std::unique_ptr<ReaderRow> {
            return std::make_unique<LetterInsetRow>(std::move(row), padLeft, padRight);
        };
        rows.push_back(
            [letter, portrait, padLeft, padRight] { return std::make_unique<LetterReaderMasthead>(letter, portrait, padLeft, padRight); });
        gap(16.0);
        if (!m_data->body) {
            rows.push_back([padded] { return padded(std::make_unique<LetterReaderSpacer>(0.0, kLetterBodyMissing)); });
        } else {
            const LetterReadingStyle style = readingStyle();
            for (auto &spec : letterReaderBodySpecs(*m_data->body, *m_anchors, style, padLeft, padRight)) {
                rows.push_back([spec = std::move(spec)] { return std::make_unique<LetterTextRow>(spec); });
            }
        }
        rows.push_back([letter, padded] { return padded(std::make_unique<LetterReaderFooter>(letter)); });
        if (!m_desktop && m_data->body) {
            gap(kNarrowEndGap);
        }
    }
    gap(28.0);
    m_page->setLayoutKey(readingStyle().layoutKey() + (m_desktop ? QStringLiteral("|wide") : QStringLiteral("|narrow")));
    m_page->resetRows();
}
