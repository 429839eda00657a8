#pragma once

#include "features/letters/application/letter_narration.h"
#include "features/letters/application/letter_reader_data.h"
#include "features/letters/domain/letter_narration_follow.h"
#include "features/letters/domain/letter_reader_anchors.h"
#include "features/letters/presentation/screens/reader/letter_annotation_stores.h"
#include "features/letters/presentation/screens/reader/letter_reader_body.h"
#include "shared/widgets/reader_row.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppReviewService;
class BottomNavVisibilityStore;
class Clock;
class DrawerAnimationStore;
class DrawerUtilityScaffold;
class HymnAudioPlaybackStore;
class LetterIndexRail;
class LetterReaderMobileScaffold;
class PinchFontSizeGesture;
class ReadToEndWatcher;
class ReaderScrollView;
class ReadingPreferencesStore;
class AppRouter;
class ScreenFactory;
class TickerProvider;

// The reader page's rows, made again whenever what they show changes.
class LetterReaderRowSource final : public ReaderRowSource
{
public:
    using Factory = std::function<std::unique_ptr<ReaderRow>()>;
    int rowCount() const override { return int(rows.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override { return rows[std::size_t(index)](); }

    std::vector<Factory> rows;
};

// One historical letter in full at "/letters/:id": found among the installed letters, else
// in the online catalogue, remembered among the recently viewed, shown under its masthead
// section by section in the reading font and size, with the credits under it. On the
// desktop shell a drawer page "Letter" with the index rail of its anchors beside the text;
// on a narrow window the floating app bar, the quick scroller, "Contents" and back-to-top.
// Pinching the text sets the reading size between 12 and 36.
class LetterReaderScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kDesktopRightPad = 264.0;
    static constexpr double kNarrowEndGap = 96.0;
    static inline const QString kNotFoundMessage = QStringLiteral("Letter not found in the catalog.");
    static inline const QString kBodyMissingMessage
        = QStringLiteral("Letter body could not be loaded. Check your connection and try again.");
    static constexpr double kPinchMinimum = 12.0;
    static constexpr double kPinchMaximum = 36.0;

    // Where narration stands in the letter: a paragraph within a section, both from 0.
    using NarratedPosition = LetterNarratedPosition;

    struct Deps
    {
        QString letterId;
        // The paragraph the page opens at (the route's "section" and "paragraph"), brought
        // near the top once the text is laid out; none, or a place the letter lacks: the top.
        std::optional<LetterTextPlace> opensAt;
        // The app's services and stores unless given.
        std::optional<LetterReaderLoadSteps> steps;
        ReadingPreferencesStore *reading = nullptr;
        BottomNavVisibilityStore *navStore = nullptr;
        // The app-wide player, read once when the page is made.
        HymnAudioPlaybackStore *audio = nullptr;
        DrawerAnimationStore *drawer = nullptr;
        AppRouter *navigation = nullptr;
        TickerProvider *ticker = nullptr;
        // What the read-to-end watch and the pause of narration follow after a drag count
        // time by, and where the watch records (the app's unless given).
        const Clock *clock = nullptr;
        AppReviewService *review = nullptr;
        // What the passages card, the links switch and the anchor rows read and write (the
        // app's unless given; its links switch is `reading` when set there).
        LetterAnnotationStores annotations;
        // Where the listen button and the rail player get the letter's queue and probe its
        // first clip (the app's unless given).
        LetterNarrationLaunch narration;
    };

    explicit LetterReaderScreen(Deps deps, QWidget *parent = nullptr);
    ~LetterReaderScreen() override;

    static void registerScreen(ScreenFactory &screens);

    bool isLoaded() const { return m_loaded; }
    const std::optional<LetterReaderData> &data() const { return m_data; }
    const std::optional<LetterReaderAnchors> &anchors() const { return m_anchors; }
    ReaderScrollView *page() const { return m_page; }
    bool isDesktopLayout() const { return m_desktop; }
    DrawerUtilityScaffold *desktopScaffold() const { return m_desktopScaffold; }
    LetterReaderMobileScaffold *mobileScaffold() const { return m_mobileScaffold; }
    LetterIndexRail *rail() const { return m_rail; }
    ReadToEndWatcher *readToEndWatch() const { return m_readToEnd; }
    PinchFontSizeGesture *pinch() const { return m_pinch; }
    // The narration the page follows: the current track's id (the text "null" without one),
    // "|" and the queue index. Only a change of it makes the page follow the narration.
    QString audioSelection() const;
    // How many times a change of that selection asked the page to follow the narration.
    int narrationFollowCalls() const { return m_followCalls; }
    // How many times following scrolled the page to a paragraph.
    int narrationScrolls() const { return m_followScrolls; }
    // Until when (epoch ms) a drag holds following, and the paragraph key followed last.
    qint64 followSuspendedUntilMs() const { return m_follow.suspendedUntilMs(); }
    const std::optional<QString> &lastFollowedParagraph() const { return m_follow.lastFollowedParagraph(); }
    // The floating listen button of the narrow page, the rail player of the wide one.
    QWidget *listenButton() const;
    QWidget *railPlayer() const;
    // How many times the page's rows were made (a load, a new reading style, a new layout).
    int rowBuilds() const { return m_rowBuilds; }
    // Whether the rows were made with the anchor rows of "Show links & tags".
    bool linksShown() const { return m_linksShown; }
    // What the user's reading style is now.
    LetterReadingStyle readingStyle() const;
    // The paragraph key the page was brought to on opening, once it was.
    const std::optional<QString> &openedAt() const { return m_openedAt; }
    // What the page shows in place of the text, if anything ("Letter not found…").
    QString shownMessage() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Task<> load();
    // The frame around the page for the window's width (letter_reader_layout.cpp).
    void buildFrame();
    void rebuildRows();
    // Brings the paragraph the page opens at near the top, after the frame that lays it out.
    void revealOpeningParagraph();
    // After the next frame, while the page is still there, hands `reveal` the offset that
    // puts the paragraph of `key` near the top (the narration follow's alignment).
    void revealParagraphAfterFrame(const QString &key, std::function<void(double offset)> reveal);

    // Narration (letter_reader_audio.cpp): what the player reads of this letter, following
    // the paragraph being read, a user's drag pausing that, and stopping this letter's
    // narration when the page goes.
    void onAudioChanged();
    std::optional<NarratedPosition> activeAudioPosition(const LetterBody &body) const;
    void followNarratedParagraph();
    void noteUserParagraphScroll();
    void stopLetterAudioOnLeave();
    // The anchors' jump: seeks this letter's narration to the anchor's clip while it plays.
    void seekNarrationToAnchor(int anchorIndex);
    // The listen button over the narrow page; the rail player beside the wide one.
    QWidget *makeListenButton();
    QWidget *makeRailPlayer();

    Deps m_deps;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_loaded = false;
    std::optional<LetterReaderData> m_data;
    std::optional<LetterReaderAnchors> m_anchors;
    std::unique_ptr<LetterReaderRowSource> m_source;
    ReaderScrollView *m_page;
    bool m_desktop = false;
    bool m_framed = false;
    DrawerUtilityScaffold *m_desktopScaffold = nullptr;
    LetterReaderMobileScaffold *m_mobileScaffold = nullptr;
    LetterIndexRail *m_rail = nullptr;
    PinchFontSizeGesture *m_pinch = nullptr;
    // Owned by the page's scroll bar, so it lives as long as the page.
    ReadToEndWatcher *m_readToEnd = nullptr;
    // The app's player, or a test's: it may go before the page does (at the end of a test,
    // at shutdown), and the page's last act asks it whether this letter is playing.
    QPointer<HymnAudioPlaybackStore> m_audio;
    QString m_audioSelection;
    int m_followCalls = 0;
    int m_followScrolls = 0;
    LetterNarrationFollow m_follow;
    int m_rowBuilds = 0;
    bool m_linksShown = false;
    std::optional<QString> m_openedAt;
};
