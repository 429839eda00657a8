#pragma once

#include "features/devotional/domain/devotional_profile.h"
#include "features/onboarding/domain/devotional_setup_rules.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class Clock;
class _DevotionalSetupPage;
class DevotionalProfileStore;
class DevotionalSetupFooter;
class DevotionalSetupQuestion;
class PageController;
class PageView;
class TickerProvider;

// What the questionnaire works with; each left out is the app's own.
struct DevotionalSetupScreenDeps
{
    // The process's profile store when none.
    DevotionalProfileStore *store = nullptr;
    // Saves the chosen profile; the store's `save` when empty.
    std::function<Task<>(DevotionalProfile)> save;
    // The onboarding telemetry's step report when empty.
    std::function<void(const QString &step)> stepReached;
    // Opens a location, replacing the stack; the showing router's `go` when empty.
    std::function<void(const QString &location)> go;
    const Clock *clock = nullptr;
    TickerProvider *ticker = nullptr;
};

// The first-run questionnaire that personalises the devotional: four questions paged one by
// one, the footer's dots, "Continue" / "Start my journey" and "Skip for now". Finishing
// saves the answers over the stored profile, skipping saves the default profile marked
// skipped; either then opens "/welcome". Nothing is saved before. A save that fails gives
// the buttons back.
class DevotionalSetupScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageMs = 380;

    explicit DevotionalSetupScreen(DevotionalSetupScreenDeps deps = {}, QWidget *parent = nullptr);
    ~DevotionalSetupScreen() override;

    int currentPage() const { return m_page; }
    bool busy() const { return m_busy; }
    const DevotionalSetupAnswers &answers() const { return m_answers; }
    PageController *pageController() const { return m_controller; }
    PageView *pages() const { return m_pages; }
    DevotionalSetupFooter *footer() const { return m_footer; }
    // The question on `page` while it is in view; none otherwise.
    DevotionalSetupQuestion *question(int page) const;

    // The main button: the next page, or finishing on the last.
    void _next();
    // "Skip for now".
    void skip();
    // The answers over the stored profile.
    DevotionalProfile _profileFromAnswers() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class _DevotionalSetupPage;
    _DevotionalSetupPage *host(int page) const;
    Task<> _submit(DevotionalProfile profile);
    void choose(int page, int option);
    void pageChanged(int page);

    DevotionalSetupScreenDeps m_deps;
    DevotionalSetupAnswers m_answers = kDevotionalSetupInitialAnswers;
    int m_page = 0;
    bool m_busy = false;
    PageController *m_controller;
    PageView *m_pages;
    DevotionalSetupFooter *m_footer;
};
