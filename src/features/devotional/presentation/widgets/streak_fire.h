#pragma once

#include "utils/async.h"
#include "utils/task.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

// What the animated streak flame needs of a player of state-machine animation files with
// data binding. Handles are the player's own numbers; each is disposed through it.
struct StreakFireFile
{
    quint64 id = 0;
};
struct StreakFireController
{
    quint64 id = 0;
};
struct StreakFireInstance
{
    quint64 id = 0;
};
struct StreakFireNumber
{
    quint64 id = 0;
};

class StreakFirePlayer
{
public:
    virtual ~StreakFirePlayer() = default;

    // Starts the player's runtime; `runtimeReady` calls it once.
    virtual Task<> initialize() = 0;
    // The file of a built-in asset; none when the asset is missing. Throws when it cannot
    // be read.
    virtual Task<std::optional<StreakFireFile>> loadAsset(QString path) = 0;
    // A controller for the file's default artboard and state machine.
    virtual StreakFireController makeController(StreakFireFile file) = 0;
    // The controller's default view-model instance, bound to it.
    virtual StreakFireInstance bindDefaultInstance(StreakFireController controller) = 0;
    // The instance's number property of that name; none when it has none or it is no number.
    virtual std::optional<StreakFireNumber> numberProperty(StreakFireInstance instance, const QString &name) = 0;
    // The names of all the instance's properties, in their order.
    virtual QStringList propertyNames(StreakFireInstance instance) = 0;
    // Sets the number; the player then advances the animation.
    virtual void setNumber(StreakFireNumber property, double value) = 0;
    // The controller shown at `size`, fitted (contain) and centred.
    virtual QWidget *makeView(StreakFireController controller, QSize size, QWidget *parent) = 0;
    virtual void dispose(StreakFireNumber property) = 0;
    virtual void dispose(StreakFireController controller) = 0;
    virtual void dispose(StreakFireFile file) = 0;

    // The one initialisation of the runtime, shared by every flame.
    SharedFuture<void> runtimeReady();

    // The process's player (this build's, with no runtime) unless a test set another.
    static StreakFirePlayer &instance();
    static void setInstance(StreakFirePlayer *player);

private:
    std::optional<SharedFuture<void>> m_ready;
};

// The player of this build: no package of the system plays these animation files, so it
// has no runtime. A missing asset answers none; a present one cannot be loaded.
class StreakFireNoRuntimePlayer final : public StreakFirePlayer
{
public:
    Task<> initialize() override;
    Task<std::optional<StreakFireFile>> loadAsset(QString path) override;
    StreakFireController makeController(StreakFireFile file) override;
    StreakFireInstance bindDefaultInstance(StreakFireController controller) override;
    std::optional<StreakFireNumber> numberProperty(StreakFireInstance instance, const QString &name) override;
    QStringList propertyNames(StreakFireInstance instance) override;
    void setNumber(StreakFireNumber property, double value) override;
    QWidget *makeView(StreakFireController controller, QSize size, QWidget *parent) override;
    void dispose(StreakFireNumber property) override;
    void dispose(StreakFireController controller) override;
    void dispose(StreakFireFile file) override;
};

// The animated flame that shows the streak number, from "assets/rive/dynamic-streak-fire.riv";
// the fallback view stays while the animation is not ready, and for good when the file is
// missing, unreadable or has no number property to bind (the reason is logged once).
class StreakFireRive : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kAssetPath = "assets/rive/dynamic-streak-fire.riv";

    StreakFireRive(int streak, QWidget *fallback, int size, QWidget *parent = nullptr, StreakFirePlayer *player = nullptr);
    ~StreakFireRive() override;

    int streak() const { return m_streak; }
    // Sets the bound number without loading the file again.
    void setStreak(int streak);
    bool isReady() const { return m_ready; }
    QWidget *fallback() const { return m_fallback; }

    // Called by the load once it has everything; the view then takes the animation.
    void adopt(StreakFireFile file, StreakFireController controller, StreakFireNumber number);

private:
    StreakFirePlayer &m_player;
    int m_streak;
    int m_size;
    QWidget *m_fallback;
    QWidget *m_view = nullptr;
    std::optional<StreakFireFile> m_file;
    std::optional<StreakFireController> m_controller;
    std::optional<StreakFireNumber> m_number;
    bool m_ready = false;
};

// The names tried, in order, for the number the animation shows.
QStringList streakFireNumberNames();
