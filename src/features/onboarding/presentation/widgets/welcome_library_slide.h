#pragma once

#include "features/onboarding/domain/library_setup_rules.h"
#include "services/library/library_starter_kit.h"
#include "utils/scheduler.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class KeyedCrossFade;
class LibraryBulkInstallController;
class LibraryWall;
class QLabel;
class QPushButton;
class QScrollArea;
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

// The words and buttons under the download ring. The words cross-fade when the jobs end,
// the buttons when the user may go on ("continue") or should wait ("wait"), each over
// 320 ms.
class LibrarySetupProgressView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFadeMs = 320;

    LibrarySetupProgressView(
        std::function<void()> onContinue, std::function<void()> onMore, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setState(bool finished, bool canContinue, bool finishing);
    // The words and the buttons shown now (the ones fading in).
    QLabel *title() const;
    QLabel *body() const;
    QPushButton *continueButton() const { return m_continue; }
    QPushButton *moreButton() const { return m_more; }
    QLabel *waitLine() const { return m_wait; }
    // "continue" or "wait".
    QString footerKey() const;
    bool showsButtons() const { return footerKey() == QLatin1String("continue"); }
    // The 20 px spinner the continue button shows while the intro is being finished.
    QWidget *finishingSpinner() const { return m_spinner; }

private:
    KeyedCrossFade *m_copy;
    KeyedCrossFade *m_footer;
    QWidget *m_workingCopy;
    QWidget *m_doneCopy;
    QLabel *m_workingTitle;
    QLabel *m_workingBody;
    QLabel *m_doneTitle;
    QLabel *m_doneBody;
    QWidget *m_buttons;
    QPushButton *m_continue;
    QPushButton *m_more;
    QWidget *m_spinner;
    QLabel *m_wait;
};

// The download stage: the library wall behind two glows and the progress ring, the words
// and buttons below. The wall brightens with the progress over 600 ms, from 0.14 to 0.28.
// The stage is never shorter than 230 + 280 × the text scale; its slide scrolls instead.
class LibraryDownloadStage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWallFadeMs = 600;

    LibraryDownloadStage(
        std::function<void()> onContinue, std::function<void()> onMore, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setState(const LibrarySetupStage &stage, bool finishing);
    LibraryWall *wall() const { return m_wall; }
    SetupProgressCircle *circle() const { return m_circle; }
    LibrarySetupProgressView *progress() const { return m_progress; }
    // The opacity the wall is moving to.
    double wallTarget() const { return m_wallTarget; }

    // The user's text scale applied to 1 (1 on the desktop, which has no setting for it).
    void setTextScale(double scale);
    // 230 + 280 × the text scale.
    int minimumStageHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeArea();

    QWidget *m_area;
    LibraryWall *m_wall;
    _Pool *m_darkPool;
    _Pool *m_warmPool;
    SetupProgressCircle *m_circle;
    LibrarySetupProgressView *m_progress;
    AnimationController *m_wallFade;
    double m_wallTarget = 0.14;
    double m_textScale = 1;
};

struct WelcomeLibrarySlideDeps
{
    LibraryBulkInstallController *controller = nullptr;
    Scheduler *scheduler = nullptr; // default: the system's
    TickerProvider *ticker = nullptr;
    // The estimate of the complete tier.
    std::function<Task<std::optional<qint64>>()> fetchTotalSize;
    // The samples job handed to the controller.
    std::function<Task<>()> sampleJob;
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
    // The stage inside its scroll view.
    QScrollArea *stageScroll() const { return m_stageScroll; }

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
    QScrollArea *m_stageScroll;
    bool m_started = false;
    bool m_finishing = false;
    bool m_left = false;
    bool m_canSkipWait = false;
    std::optional<Scheduler::TimerId> m_waitTimer;
};
