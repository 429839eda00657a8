/*
 * Loads the animated streak flame in the background and swaps it in for the fallback view once a
 * number property is found. The widget's constructor starts a coroutine that waits for the
 * player's shared runtime, opens the asset, makes a controller and looks for a number to drive. On
 * success it hands three handles to the widget, whose destructor disposes them; otherwise the
 * fallback stays. With the player of this build, a load ends either at a missing asset or in a
 * StateError that the coroutine logs.
 */
#include "features/devotional/presentation/widgets/streak_fire.h"

#include "services/assets/asset_source.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QVBoxLayout>

#include <exception>

namespace {

// Not owned; null selects the built-in player. A flame takes its player once, in its constructor,
// so a change here reaches only flames built later.
StreakFirePlayer *g_streakFirePlayer = nullptr;

// Two passes: the preferred names in list order, then the first number among the instance's own
// properties. With numbers Count and days, Count wins because the list has it earlier; with only a
// text Mood and a number Total, the second pass skips Mood and returns Total.
std::optional<StreakFireNumber> findStreakFireNumber(StreakFirePlayer &player, StreakFireInstance instance)
{
    for (const QString &name : streakFireNumberNames()) {
        if (auto number = player.numberProperty(instance, name)) {
            return number;
        }
    }
    for (const QString &name : player.propertyNames(instance)) {
        if (auto number = player.numberProperty(instance, name)) {
            return number;
        }
    }
    return std::nullopt;
}

// The view is held weakly because it may be destroyed while the load is suspended; the player is a
// bare pointer and must outlive the load.
Task<> loadStreakFire(QPointer<StreakFireRive> view, StreakFirePlayer *player)
{
    std::optional<StreakFireFile> file;
    std::optional<StreakFireController> controller;
    std::optional<StreakFireNumber> number;
    try {
        SharedFuture<void> runtime = player->runtimeReady();
        co_await runtime;
        file = co_await player->loadAsset(QString::fromLatin1(StreakFireRive::kAssetPath));
        if (!file) {
            debugPrint(QStringLiteral("StreakFireRive: asset not found at assets/rive/dynamic-streak-fire.riv — keeping the static "
                                      "fallback. (A new asset needs a full app rebuild, not a hot reload/restart.)"));
            co_return;
        }
        controller = player->makeController(*file);
        const StreakFireInstance instance = player->bindDefaultInstance(*controller);
        number = findStreakFireNumber(*player, instance);
        if (!number) {
            player->dispose(*file);
            player->dispose(*controller);
            co_return;
        }
        // Nothing suspends between this check and adopt, so one check covers both awaits above.
        if (!view) {
            player->dispose(*number);
            player->dispose(*controller);
            player->dispose(*file);
            co_return;
        }
        // Reads the streak now, not at the start, because setStreak only stores it until a number
        // is adopted. Built with 4 and set to 5 during the load, the flame starts at 5.
        player->setNumber(*number, double(view->streak()));
        view->adopt(*file, *controller, *number);
    } catch (...) {
        debugPrint(QStringLiteral("StreakFireRive: load failed — ") + errorMessage(std::current_exception()));
        if (number) {
            player->dispose(*number);
        }
        if (controller) {
            player->dispose(*controller);
        }
        if (file) {
            player->dispose(*file);
        }
    }
}

} // namespace

QStringList streakFireNumberNames()
{
    return {QStringLiteral("Streak"), QStringLiteral("streak"), QStringLiteral("Number"), QStringLiteral("number"), QStringLiteral("Value"),
        QStringLiteral("value"), QStringLiteral("Count"), QStringLiteral("count"), QStringLiteral("Days"), QStringLiteral("days"),
        QStringLiteral("Streak_Count"), QStringLiteral("streakCount")};
}

// The future stays in m_ready and is not reset, so later flames await the outcome of the first
// start.
SharedFuture<void> StreakFirePlayer::runtimeReady()
{
    if (!m_ready) {
        m_ready = share(initialize());
    }
    return *m_ready;
}

StreakFirePlayer &StreakFirePlayer::instance()
{
    if (g_streakFirePlayer) {
        return *g_streakFirePlayer;
    }
    static StreakFireNoRuntimePlayer player;
    return player;
}

void StreakFirePlayer::setInstance(StreakFirePlayer *player)
{
    g_streakFirePlayer = player;
}

Task<> StreakFireNoRuntimePlayer::initialize()
{
    co_return;
}

Task<std::optional<StreakFireFile>> StreakFireNoRuntimePlayer::loadAsset(QString path)
{
    // An absent file is an ordinary result, while a present one throws, so the two cases are
    // logged differently.
    if (!AssetSource::instance().exists(path)) {
        co_return std::nullopt;
    }
    throw StateError(QStringLiteral("this build has no animation runtime to play ") + path);
}

StreakFireController StreakFireNoRuntimePlayer::makeController(StreakFireFile)
{
    throw StateError(QStringLiteral("this build has no animation runtime"));
}

StreakFireInstance StreakFireNoRuntimePlayer::bindDefaultInstance(StreakFireController)
{
    throw StateError(QStringLiteral("this build has no animation runtime"));
}

std::optional<StreakFireNumber> StreakFireNoRuntimePlayer::numberProperty(StreakFireInstance, const QString &)
{
    return std::nullopt;
}

QStringList StreakFireNoRuntimePlayer::propertyNames(StreakFireInstance)
{
    return {};
}

void StreakFireNoRuntimePlayer::setNumber(StreakFireNumber, double)
{ }

QWidget *StreakFireNoRuntimePlayer::makeView(StreakFireController, QSize size, QWidget *parent)
{
    auto *empty = new QWidget(parent);
    empty->setFixedSize(size);
    return empty;
}

void StreakFireNoRuntimePlayer::dispose(StreakFireNumber)
{ }

void StreakFireNoRuntimePlayer::dispose(StreakFireController)
{ }

void StreakFireNoRuntimePlayer::dispose(StreakFireFile)
{ }

StreakFireRive::StreakFireRive(int streak, QWidget *fallback, int size, QWidget *parent, StreakFirePlayer *player)
    : QWidget(parent)
    , m_player(player ? *player : StreakFirePlayer::instance())
    , m_streak(streak)
    , m_size(size)
    , m_fallback(fallback)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_fallback) {
        m_fallback->setParent(this);
        layout->addWidget(m_fallback, 0, Qt::AlignCenter);
    }
    // Comes last so that the layout and fallback are in place however early the load reaches
    // adopt.
    fireAndForget(loadStreakFire(QPointer<StreakFireRive>(this), &m_player), QStringLiteral("StreakFireRive"));
}

// Releases in reverse order of creation. The handles are empty unless adopt ran; a load still
// under way finds the view gone and disposes its own.
StreakFireRive::~StreakFireRive()
{
    if (m_number) {
        m_player.dispose(*m_number);
    }
    if (m_controller) {
        m_player.dispose(*m_controller);
    }
    if (m_file) {
        m_player.dispose(*m_file);
    }
}

void StreakFireRive::setStreak(int streak)
{
    if (streak == m_streak) {
        return;
    }
    m_streak = streak;
    if (m_number) {
        m_player.setNumber(*m_number, double(streak));
    }
}

void StreakFireRive::adopt(StreakFireFile file, StreakFireController controller, StreakFireNumber number)
{
    m_file = file;
    m_controller = controller;
    m_number = number;
    m_view = m_player.makeView(controller, QSize(m_size, m_size), this);
    if (m_fallback) {
        // Hidden, not deleted, because fallback() still hands it out.
        m_fallback->hide();
    }
    layout()->addWidget(m_view);
    m_view->setFixedSize(m_size, m_size);
    m_ready = true;
    updateGeometry();
}
