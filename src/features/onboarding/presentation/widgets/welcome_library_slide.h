#pragma once

#include "features/onboarding/application/library_starter_kit.h"
#include "features/onboarding/domain/library_setup_rules.h"
#include "utils/scheduler.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class LibraryBulkInstallController;
class LibraryWall;
class QLabel;
class QPushButton;
class QStackedLayout;
class SetupProgressCircle;
class TickerProvider;

// A soft circular glow of the download stage; takes no input.
class _Pool : public QWidget
{
public:
    struct Stop
    {
        double at;
        unsigned color; // 0xAARRGGBB
    };
    _Pool(int diameter, QList<Stop> stops, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Stop> m_stops;
};

// The offer of the five starter library sizes, "Skip for now" under them.
class LibrarySetupOfferView : public QWidget
{
    Q_OBJECT

public:
    LibrarySetupOfferView(std::function<void(const LibraryKitTier &)> onChoose, std::function<void()> onSkip, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    void setCompleteSize(std::optional<qint64> completeSizeBytes, bool sizeUnavailable);
    const QList<QPushButton *> &tierButtons() const { return m_tierButtons; }
    QPushButton *skipButton() const { return m_skip; }

private:
    void relabel();

    std::function<void(const LibraryKitTier &)> m_onChoose;
    QList<QPushButton *> m_tierButtons;
    QWidget *m_completeRing = nullptr;
    QPushButton *m_skip;
    std::optional<qint64> m_completeSize;
    bool m_sizeUnavailable = false;
};

// The words and buttons under the download ring.
class LibrarySetupProgressView : public QWidget
{
    Q_OBJECT

public:
    LibrarySetupProgressView(std::function<void()> onContinue, std::function<void()> onMore, QWidget *parent = nullptr);

    void setState(bool finished, bool canContinue, bool finishing);
    QLabel *title() const { return m_title; }
    QLabel *body() const { return m_body; }
    QPushButton *continueButton() const { return m_continue; }
    QPushButton *moreButton() const { return m_more; }
    QLabel *waitLine() const { return m_wait; }

private:
    QLabel *m_title;
    QLabel *m_body;
    QPushButton *m_continue;
    QPushButton *m_more;
    QLabel *m_wait;
};

// The download stage: the library wall behind two glows and the progress ring, the words
// and buttons below.
class LibraryDownloadStage : public QWidget
{
    Q_OBJECT

public:
    LibraryDownloadStage(
        std::function<void()> onContinue, std::function<void()> onMore, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setState(const LibrarySetupStage &stage, bool finishing);
    LibraryWall *wall() const { return m_wall; }
    SetupProgressCircle *circle() const { return m_circle; }
    LibrarySetupProgressView *progress() const { return m_progress; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_area;
    LibraryWall *m_wall;
    _Pool *m_darkPool;
    _Pool *m_warmPool;
    SetupProgressCircle *m_circle;
    LibrarySetupProgressView *m_progress;
};

struct WelcomeLibrarySlideDeps
{
    LibraryBulkInstallController *controller = nullptr;
    Scheduler *scheduler = nullptr; // default: the system's
    TickerProvider *ticker = nullptr;
    // The estimate of the complete tier.
    std::function<QCoro::Task<std::optional<qint64>>()> fetchTotalSize;
    // The samples job handed to the controller.
    std::function<QCoro::Task<>()> sampleJob;
    // Completes the intro and leaves for the route ("/bible", "/library"); throws when the
    // intro could not be marked complete.
    std::function<void(const QString &route)> finish;
};

// The last slide of the welcome carousel: the offer, then, once a size is chosen, the
// download stage while the starter kit and the sample pack install in the background.
// Every way off completes the intro; the downloads go on after the slide is gone.
class WelcomeLibrarySlide : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kWait{8};

    WelcomeLibrarySlide(WelcomeLibrarySlideDeps deps, std::function<void()> onDownloadStarted, QWidget *parent = nullptr);
    ~WelcomeLibrarySlide() override;

    bool started() const { return m_started; }
    bool finishing() const { return m_finishing; }
    bool canSkipWait() const { return m_canSkipWait; }
    LibrarySetupStage stage() const;

    LibrarySetupOfferView *offer() const { return m_offer; }
    LibraryDownloadStage *downloadStage() const { return m_stage; }

    void startDownload(const LibraryKitTier &tier);
    void finishOnboarding(const QString &route);
    void setCompleteSize(std::optional<qint64> size);

private:
    void refreshStage();

    WelcomeLibrarySlideDeps m_deps;
    std::function<void()> m_onDownloadStarted;
    QStackedLayout *m_pages;
    LibrarySetupOfferView *m_offer;
    LibraryDownloadStage *m_stage;
    bool m_started = false;
    bool m_finishing = false;
    bool m_left = false;
    bool m_canSkipWait = false;
    std::optional<Scheduler::TimerId> m_waitTimer;
};
