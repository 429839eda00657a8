#pragma once

#include "features/devotional/application/devotional_synthesis_loader.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DevotionalStreakStore;
class DevotionalSynthesisErrorRetry;
class DevotionalSynthesisGame;
class PageHeader;
class QVBoxLayout;
class ScreenFactory;
class TickerProvider;

// What "/devotional/synthesis" reads from its route: the verse's place (the first verse of
// a range), the level (1 when absent) and the hard variant.
struct DevotionalSynthesisScreenArgs
{
    std::optional<QString> book;
    std::optional<int> chapter;
    std::optional<int> verse;
    int level = 1;
    bool hard = false;
};

struct DevotionalSynthesisScreenDeps
{
    // Default: the process's loader.
    DevotionalSynthesisLoader *loader = nullptr;
    // Default: the app's streak store.
    DevotionalStreakStore *streak = nullptr;
    // The devotional translation; default: the app's devotional translation provider.
    std::function<QString()> translationId;
    TickerProvider *ticker = nullptr;
};

// "Interpretive Analysis": the synthesis game of one verse on a page of its own. Solving
// banks the level's synthesis step, raises the overlay flourish when that banked the day,
// and always says "Synthesis complete — connections matched!".
class DevotionalSynthesisScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Interpretive Analysis");
    static inline const QString kSolved = QStringLiteral("Synthesis complete — connections matched!");
    static inline const QString kFallbackError
        = QStringLiteral("The synthesis analysis could not be generated — check your connection and try again.");

    using _ErrorRetry = DevotionalSynthesisErrorRetry;

    explicit DevotionalSynthesisScreen(
        DevotionalSynthesisScreenArgs args, DevotionalSynthesisScreenDeps deps = {}, QWidget *parent = nullptr);
    ~DevotionalSynthesisScreen() override;

    PageHeader *header() const { return m_header; }
    QWidget *body() const { return m_body; }
    DevotionalSynthesisGame *game() const;
    _ErrorRetry *errorView() const;
    std::optional<QString> error() const { return m_error; }

    static void registerScreen(ScreenFactory &screens);

    void _load();
    // The game's on solved.
    void _onSolved();

private:
    static Task<> loadInto(QPointer<DevotionalSynthesisScreen> self, SharedFuture<DevotionalSynthesisData> future, quint64 run);
    static Task<> bank(QPointer<DevotionalSynthesisScreen> self, DevotionalStreakStore *store, int level);
    void rebuild();
    DevotionalStreakStore &streak() const;

    DevotionalSynthesisScreenArgs m_args;
    DevotionalSynthesisScreenDeps m_deps;
    PageHeader *m_header;
    QVBoxLayout *m_bodyHolder;
    QPointer<QWidget> m_body;
    std::optional<DevotionalSynthesisData> m_data;
    std::optional<QString> m_error;
    quint64 m_run = 0;
};
