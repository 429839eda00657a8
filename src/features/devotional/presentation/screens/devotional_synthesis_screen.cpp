/*
 * Shows the synthesis game of one verse below a header and keeps the space under it in one of
 * three states: spinner, error view or game. _load starts a numbered run, loadInto waits for the
 * loader's shared future and stores either data or an error, and rebuild swaps the body according
 * to those two fields, the error taking precedence. A solved game goes through _onSolved to bank,
 * which marks the level's step in the streak store before giving feedback. Both waits run in
 * static coroutines that hold the screen by QPointer, so the widget may be destroyed while they
 * are pending.
 */
#include "features/devotional/presentation/screens/devotional_synthesis_screen.h"

#include "constants/bible_translations.h"
#include "features/devotional/application/devotional_level_progress.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/domain/devotional_levels.h"
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"
#include "features/devotional/presentation/widgets/devotional_synthesis_game.h"
#include "features/devotional/presentation/widgets/devotional_synthesis_view.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

DevotionalSynthesisScreen::DevotionalSynthesisScreen(
    DevotionalSynthesisScreenArgs args, DevotionalSynthesisScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_deps(std::move(deps))
    , m_header(new PageHeader(kTitle, 22))
{
    setObjectName(QStringLiteral("DevotionalSynthesisScreen"));
    // A plain child widget lets its parent show through; auto fill paints it with the palette's
    // Window colour, which is set below from AppColors as it stands at construction.
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, toQColor(AppColors::background()));
    setPalette(page);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    auto *area = new QWidget;
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_bodyHolder = new QVBoxLayout(area);
    m_bodyHolder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(area, 1);
    // Comes last because it calls rebuild, which adds the first body to m_bodyHolder.
    _load();
}

DevotionalSynthesisScreen::~DevotionalSynthesisScreen() = default;

DevotionalStreakStore &DevotionalSynthesisScreen::streak() const
{
    return m_deps.streak ? *m_deps.streak : AppStores::instance().devotionalStreak();
}

DevotionalSynthesisGame *DevotionalSynthesisScreen::game() const
{
    return m_body ? m_body->findChild<DevotionalSynthesisGame *>() : nullptr;
}

DevotionalSynthesisScreen::_ErrorRetry *DevotionalSynthesisScreen::errorView() const
{
    return qobject_cast<_ErrorRetry *>(m_body);
}

void DevotionalSynthesisScreen::_load()
{
    // Numbers this load so that loadInto can tell a late result from the current one: when run 1
    // finishes after run 2 has started, 1 no longer equals m_run and its outcome is dropped.
    const quint64 run = ++m_run;
    // Tests presence, not value. An incomplete place ends in the error view without asking the
    // loader, and a retry with the same arguments lands here again.
    if (!m_args.book || !m_args.chapter || !m_args.verse) {
        m_error = DevotionalSynthesisView::kUnresolved;
        rebuild();
        return;
    }
    rebuild();
    const QString devotional
        = m_deps.translationId ? m_deps.translationId() : AppStores::instance().devotionalTranslationIdProvider().translationId();
    DevotionalSynthesisLoader &loader = m_deps.loader ? *m_deps.loader : DevotionalSynthesisLoader::instance();
    SharedFuture<DevotionalSynthesisData> future
        = loader.load(*m_args.book, *m_args.chapter, m_args.hard, resolveAnalysisTranslation(devotional), *m_args.verse);
    fireAndForget(loadInto(QPointer<DevotionalSynthesisScreen>(this), std::move(future), run), QStringLiteral("DevotionalSynthesisScreen"));
}

Task<> DevotionalSynthesisScreen::loadInto(
    QPointer<DevotionalSynthesisScreen> self, SharedFuture<DevotionalSynthesisData> future, quint64 run)
{
    std::optional<DevotionalSynthesisData> data;
    std::optional<QString> error;
    try {
        data = co_await future;
    } catch (const StateError &failure) {
        error = failure.message();
    } catch (...) {
        error = kFallbackError;
    }
    if (!self || self->m_run != run) {
        co_return;
    }
    self->m_data = std::move(data);
    self->m_error = std::move(error);
    self->rebuild();
}

void DevotionalSynthesisScreen::rebuild()
{
    QWidget *body = nullptr;
    if (m_error) {
        body = new _ErrorRetry(*m_error, [this] {
            // Cleared before the reload, since rebuild looks at m_error first and would otherwise
            // show the error view again in place of the spinner.
            m_error.reset();
            _load();
        });
    } else if (!m_data) {
        auto *spinner = new QWidget;
        auto *column = new QVBoxLayout(spinner);
        column->addWidget(new CircularProgress(28, 3, spinner, m_deps.ticker), 0, Qt::AlignCenter);
        body = spinner;
    } else {
        // One scrolling column at any width; wide windows keep it at a reading width.
        QScrollArea *scroll = plainScrollArea(nullptr);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(20, 8, 20, 24);
        auto *game = new DevotionalSynthesisGame(
            m_data->senses, m_data->passageReference, m_data->passageText, devotionalSynthesisHighlights(*m_data), [this] { _onSolved(); },
            !m_args.hard, content, m_deps.ticker);
        game->setMaximumWidth(720);
        auto *centred = new QHBoxLayout;
        centred->addStretch(1);
        // The weights 1:100:1 give the game nearly the whole row until it meets its maximum: in a
        // row of 960 it stops at 720 and the two stretches share the other 240.
        centred->addWidget(game, 100);
        centred->addStretch(1);
        column->addLayout(centred);
        column->addStretch(1);
        setPlainScrollContent(scroll, content);
        body = scroll;
    }
    if (m_body) {
        m_bodyHolder->removeWidget(m_body);
        // Deletion is deferred because a retry runs rebuild from a callback of the very body being
        // replaced, which has to outlive that call.
        m_body->deleteLater();
    }
    m_body = body;
    m_bodyHolder->addWidget(body, 1);
}

void DevotionalSynthesisScreen::_onSolved()
{
    // The store and the level are handed over here, so banking itself does not need the screen.
    fireAndForget(bank(QPointer<DevotionalSynthesisScreen>(this), &streak(), m_args.level), QStringLiteral("DevotionalSynthesisScreen"));
}

Task<> DevotionalSynthesisScreen::bank(QPointer<DevotionalSynthesisScreen> self, DevotionalStreakStore *store, int level)
{
    const QString stepId = devotionalLevelStepId(QStringLiteral("synthesis"), level);
    // Read before setStepDone, after which the step would count as done either way. Solving a
    // finished level again thus skips the flourish but still shows the snack.
    const bool wasDone = store->isStepDone(stepId);
    Task<bool> banking = store->setStepDone(stepId);
    const bool bankedDay = co_await banking;
    if (!self) {
        co_return;
    }
    if (!wasDone && bankedDay) {
        const auto [done, total] = devotionalLevelProgress(*store, level);
        showDevotionalStepFlourish(self, done, store->currentStreak(), total, self->m_deps.ticker);
    }
    SnackHost::hideCurrent(self);
    fireAndForget(SnackHost::show(self, SnackSpec{kSolved, SnackDuration::standard}), QStringLiteral("DevotionalSynthesisScreen"));
}

void DevotionalSynthesisScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("DevotionalSynthesisScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        DevotionalSynthesisScreenArgs args;
        // Folds an absent, invalid or null argument into an invalid QVariant, so the callers below
        // need one test.
        auto value = [&match](const char *name) -> QVariant {
            const RouteArgument *argument = match.argument(QString::fromLatin1(name));
            return argument && argument->value.isValid() && !argument->value.isNull() ? argument->value : QVariant();
        };
        // An empty book counts as absent and leads to the unresolved error in _load.
        if (const QVariant book = value("book"); book.isValid() && !book.toString().isEmpty()) {
            args.book = book.toString();
        }
        if (const QVariant chapter = value("chapter"); chapter.isValid()) {
            args.chapter = chapter.toInt();
        }
        if (const QVariant verse = value("verse"); verse.isValid()) {
            args.verse = verse.toInt();
        }
        if (const QVariant level = value("level"); level.isValid()) {
            args.level = level.toInt();
        }
        args.hard = value("hard").toBool();
        return new DevotionalSynthesisScreen(std::move(args));
    });
}
