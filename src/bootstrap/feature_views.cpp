/*
 * Binds the view types declared in the shared feature_views headers to the feature widgets, sheets
 * and functions that fulfil them, so that a caller needs the shared header and not the feature's
 * own. installFeatureViews registers one lambda per view type; a lambda turns the caller's plain
 * arguments into the feature's input and dependency structs, then makes a widget or opens a sheet.
 * Where a caller must update a widget after it is made, the lambda returns the widget with an
 * update function that holds a QPointer, so an update after the widget's destruction does nothing.
 * A few helpers at the top hold steps that two views share or that need more than a line.
 */
#include "bootstrap/feature_views.h"

#include "features/ai_chat/presentation/widgets/ai_chat_hosts.h"
#include "features/ai_chat/presentation/widgets/verse_actions_sheet.h"
#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"
#include "features/analyze/presentation/screens/analyze_launch.h"
#include "features/atlas/presentation/widgets/atlas_insights_card.h"
#include "features/atlas/presentation/widgets/isbe_article_card.h"
#include "features/auth/presentation/widgets/legal_links.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/bible/presentation/translation_sheet.h"
#include "features/bible/presentation/widgets/audio/bible_now_playing_sheet.h"
#include "features/bible/presentation/widgets/audio/licensed_audio_notice_view.h"
#include "features/bible/presentation/widgets/commentary/commentary_consensus_panel.h"
#include "features/bible/presentation/widgets/commentary/commentary_voice_card.h"
#include "features/bible/presentation/widgets/reader_chrome/about_library_sources.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_bar.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_buttons.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tab.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_preview_chrome.h"
#include "features/bible/presentation/widgets/translation/translation_dropdown.h"
#include "features/bible/presentation/widgets/translation/translation_pill.h"
#include "features/chronology/presentation/widgets/chronology_insights_cards.h"
#include "features/chronology/presentation/widgets/chronology_preview_rail.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/chronology/presentation/widgets/era_gateway_card.h"
#include "features/chronology/presentation/widgets/meanwhile_sheet.h"
#include "features/chronology/presentation/widgets/pericope_heading.h"
#include "features/commentaries/presentation/widgets/commentary_prose.h"
#include "features/commentary_summary/presentation/screens/chapter_voices_sheet.h"
#include "features/commentary_summary/presentation/widgets/chapter_voice_row.h"
#include "features/commentary_summary/presentation/widgets/commentator_chapters_card.h"
#include "features/confessions/presentation/widgets/confession_proof_text_sheet.h"
#include "features/confessions/presentation/widgets/desktop_confession_now_playing.h"
#include "features/councils/presentation/widgets/council_backlink.h"
#include "features/devotional/presentation/widgets/devotional_calendars.h"
#include "features/devotional/presentation/widgets/devotional_header_actions.h"
#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"
#include "features/devotional/presentation/widgets/devotional_step_rows.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "features/devotional/presentation/widgets/devotional_synthesis_view.h"
#include "features/hymns/presentation/hymn_playback_actions.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/journal/presentation/widgets/journal_cited_sections.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/journal/presentation/widgets/journal_tab_grid.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "features/letters/presentation/screens/reader/letter_scripture_preview_sheet.h"
#include "features/letters/presentation/widgets/letter_download_buttons.h"
#include "features/letters/presentation/widgets/letter_index_aids.h"
#include "features/lexicon/presentation/widgets/lexicon_rich_text.h"
#include "features/lexicon/presentation/widgets/lexicon_speak_button.h"
#include "features/lexicon/presentation/widgets/word_renderings_graph.h"
#include "features/library/application/library_restore_prompt.h"
#include "features/library/presentation/widgets/history_backlink.h"
#include "features/library/presentation/widgets/library_download_all_button.h"
#include "features/library/presentation/widgets/library_restore_sheet.h"
#include "features/living_scene/presentation/widgets/keyword_reveal.h"
#include "features/living_scene/presentation/widgets/living_scene_view.h"
#include "features/onboarding/presentation/widgets/email_password_section.h"
#include "features/paths/application/paths_mode.h"
#include "features/paths/presentation/widgets/path_list_views.h"
#include "features/paths/presentation/widgets/paths_home_cards.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "features/plates/presentation/widgets/inline_plate_block.h"
#include "features/plates/presentation/widgets/plate_mark_glyph.h"
#include "features/plates/presentation/widgets/plate_thumb.h"
#include "features/plates/presentation/widgets/plate_viewer_sheet.h"
#include "features/review/application/quiz_why_evidence.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_views.h"
#include "features/review/presentation/widgets/quiz_why_sheet.h"
#include "features/share_card/application/share_card_content.h"
#include "features/share_card/presentation/share_card_composer.h"
#include "features/share_card/presentation/share_card_fonts_loader.h"
#include "features/share_card/presentation/share_card_share_sheet.h"
#include "features/study/application/analysis/reference_weight_args.h"
#include "features/study/application/inline_note_source.h"
#include "features/study/presentation/screens/passage_picker_sheet.h"
#include "features/study/presentation/widgets/analysis/analysis_progress_views.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "features/study/presentation/widgets/analysis/reference_weight_sheet.h"
#include "features/study/presentation/widgets/analysis/stored_analysis_map_sheet.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "features/study/presentation/widgets/reference_diagram_painter.h"
#include "features/topic_orbit/presentation/widgets/verse_topic_orbit_card.h"
#include "features/topics/presentation/widgets/topic_scan_sheet.h"
#include "features/topics/presentation/widgets/topics_connection_section.h"
#include "features/topics/presentation/widgets/topics_history_views.h"
#include "models/detected_verse.h"
#include "models/hymns/hymn.h"
#include "models/screen_chat_context.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/feature_views/ai_chat_views.h"
#include "shared/widgets/feature_views/analytics_views.h"
#include "shared/widgets/feature_views/analyze_views.h"
#include "shared/widgets/feature_views/atlas_views.h"
#include "shared/widgets/feature_views/auth_views.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/feature_views/chronology_views.h"
#include "shared/widgets/feature_views/commentaries_views.h"
#include "shared/widgets/feature_views/commentary_summary_views.h"
#include "shared/widgets/feature_views/confession_views.h"
#include "shared/widgets/feature_views/council_views.h"
#include "shared/widgets/feature_views/devotional_views.h"
#include "shared/widgets/feature_views/hymn_views.h"
#include "shared/widgets/feature_views/insights_views.h"
#include "shared/widgets/feature_views/journal_views.h"
#include "shared/widgets/feature_views/letter_views.h"
#include "shared/widgets/feature_views/library_views.h"
#include "shared/widgets/feature_views/living_scene_views.h"
#include "shared/widgets/feature_views/onboarding_views.h"
#include "shared/widgets/feature_views/paths_views.h"
#include "shared/widgets/feature_views/plates_views.h"
#include "shared/widgets/feature_views/reference_views.h"
#include "shared/widgets/feature_views/review_views.h"
#include "shared/widgets/feature_views/share_card_views.h"
#include "shared/widgets/feature_views/study_views.h"
#include "shared/widgets/feature_views/topic_orbit_views.h"
#include "shared/widgets/feature_views/topic_views.h"
#include "shared/widgets/reader_chronology_rail.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/view_factory.h"

#include "utils/async.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Keeps `area` over `host` less `lift` at the bottom as the host resizes.
class BottomLiftFilter final : public QObject
{
public:
    // The filter is a child of the area, so it is deleted with it and m_area cannot dangle. Qt
    // removes a destroyed filter from the host by itself, which is why nothing here uninstalls it.
    BottomLiftFilter(QWidget *area, QWidget *host, int lift)
        : QObject(area)
        , m_area(area)
        , m_lift(lift)
    {
        host->installEventFilter(this);
        // Places the area at once, since a host that already has its final size may send no
        // further resize event.
        place(host);
    }

    // Returns false for every event, so the host still handles its own resize. Qt sends the event
    // after the geometry has changed, so the host's width and height are already the new ones.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            place(static_cast<QWidget *>(watched));
        return false;
    }

private:
    // The origin is 0, 0 in the parent's coordinates, so the area has to be a child of the host.
    // With a host 600 high and a lift of 44 the area is 556 high; with a host 30 high the
    // difference is negative and the height is held at 0.
    void place(QWidget *host) { m_area->setGeometry(0, 0, host->width(), std::max(0, host->height() - m_lift)); }

    QWidget *m_area;
    int m_lift;
};

// The pointer from new is not kept, because the filter belongs to the area through its QObject
// parent.
void keepAboveBottom(QWidget *area, QWidget *host, int lift)
{
    new BottomLiftFilter(area, host, lift);
}

// Takes a plain QWidget so that callers need not know the player's type. A null pointer, another
// kind of widget or a player without a zoom object leaves everything as it was.
void limitHymnScorePlayerZoomTo(QWidget *player, double maxZoom)
{
    if (auto *native = qobject_cast<HymnScorePlayerNative *>(player); native && native->zoom()) {
        native->zoom()->setMaxZoom(maxZoom);
    }
}

// Copies the shared input struct field by field into the player's own, moving the larger values,
// which leaves them spent in given. The player is returned without a parent, so the caller has to
// place it or delete it.
QWidget *makeHymnScorePlayer(HymnScorePlayerViewInputs given)
{
    HymnScorePlayerNative::Inputs inputs;
    inputs.svg = std::move(given.svg);
    inputs.map = std::move(given.map);
    inputs.lyrics = std::move(given.lyrics);
    inputs.showLyrics = given.showLyrics;
    inputs.lyricsToggle = given.lyricsToggle;
    inputs.sources = std::move(given.sources);
    inputs.passes = given.passes;
    inputs.autoplay = given.autoplay;
    inputs.onListened = std::move(given.onListened);
    auto *player = new HymnScorePlayerNative(std::move(inputs));
    // The zoom limit is no part of the player's inputs here, so it is applied once the player
    // exists, by the same function that serves later changes to the limit. Reading maxZoom after
    // the moves is fine, as a double is not affected by them.
    limitHymnScorePlayerZoomTo(player, given.maxZoom);
    return player;
}

// Serves both sentence quiz views below, which differ only in the padded flag. The exercise stays
// optional on its way to the widget, so a card without one is passed on as such and not replaced
// here.
QWidget *sentenceQuiz(const ReviewCard &card, std::optional<SentenceExercise> exercise, bool isLast, bool padded, StudyLanguage language,
    std::function<void(bool)> onAnswered, TickerProvider *ticker, QWidget *parent)
{
    CompleteTheSentenceQuizSpec quiz;
    quiz.card = card;
    quiz.exercise = std::move(exercise);
    quiz.isLast = isLast;
    quiz.padded = padded;
    quiz.language = language;
    quiz.ticker = ticker;
    quiz.onAnswered = std::move(onAnswered);
    return new CompleteTheSentenceQuiz(std::move(quiz), parent);
}

} // namespace

// The registered lambdas capture nothing, so they rely on no widget or store being alive at this
// point; whatever they need comes in as an argument or is looked up when they run. Run this before
// a caller asks for one of these views.
void installFeatureViews()
{
    // The store is looked up when the action runs, not when it is registered, so AppStores need
    // not be ready during installation.
    ViewFactory<LetterNarrationResetAction>::install([] { AppStores::instance().letterNarrationInstall().reset(); });
    ViewFactory<LetterTextDownloadView>::install([](QString letterId, ConnectivityStore *connectivity, QWidget *parent) -> QWidget * {
        // Only the connectivity store is given; the other dependencies keep their defaults. The
        // button is bound to the text part of the letter.
        LetterDownloadDeps deps;
        deps.connectivity = connectivity;
        return new LetterDownloadButton(std::move(letterId), LetterDownloadPart::text, 20.0, deps, parent);
    });
    ViewFactory<HistoryBacklinkView>::install([](HistoryBacklinkSubject subject, std::optional<QString> id, QWidget *parent) -> QWidget * {
        // The switch has no default, so a compiler that checks enum switches can point out a new
        // subject. The letterAuthor case breaks out to the return below it, which also guarantees
        // a widget for a value outside the enumerators.
        switch (subject) {
        case HistoryBacklinkSubject::creed:
            return HistoryBacklink::creed(id.value_or(QString()), parent);
        case HistoryBacklinkSubject::hymn:
            // The hymn link receives the optional itself and can tell a missing id from an empty
            // one. The other subjects receive an empty string in place of a missing id.
            return HistoryBacklink::hymn(id, parent);
        case HistoryBacklinkSubject::commentary:
            return HistoryBacklink::commentary(id.value_or(QString()), parent);
        case HistoryBacklinkSubject::letterAuthor:
            break;
        }
        return HistoryBacklink::letterAuthor(id.value_or(QString()), parent);
    });
    ViewFactory<CouncilBacklinkView>::install([](QString documentId, QString letterId, QWidget *parent) -> QWidget * {
        return new CouncilBacklink(std::move(documentId), std::move(letterId), parent);
    });
    ViewFactory<ConfessionProofTextPreviewSheetView>::install([](QWidget *context, ConfessionProofText proof, QString translationId) {
        return showConfessionProofTextPreviewSheet(context, std::move(proof), std::move(translationId));
    });
    // The store is dereferenced here, so the caller must pass one that is not null. The unnamed
    // string is part of the view's signature but is not used by this widget.
    ViewFactory<DesktopConfessionNowPlayingView>::install([](HymnAudioPlaybackStore *store, QString, QWidget *parent) -> QWidget * {
        return new DesktopConfessionNowPlaying(*store, parent);
    });
    // The context travels as a QPointer, which reads as null once the widget is destroyed, so the
    // sheet's opener can notice that its context went away.
    ViewFactory<AiChatSheetView>::install([](QPointer<QWidget> context, std::optional<ScreenChatContext> screen, QString prompt) {
        return showAiChatSheet(std::move(context), std::move(screen), std::move(prompt));
    });
    ViewFactory<VerseActionsSheetView>::install([](QWidget *context, DetectedVerse verse, std::function<void()> onOpenInBible,
                                                    AppRouter *router, std::function<void()> onNavigated) {
        // The navigation callback goes in through the dependency struct, while the router and the
        // open-in-Bible callback are arguments of their own.
        VerseActionsDeps deps;
        deps.onNavigated = std::move(onNavigated);
        return showVerseActionsSheet(context, std::move(verse), std::move(onOpenInBible), router, std::move(deps));
    });
    // Opens no widget: it starts or toggles playback and hands the function's result back to the
    // caller.
    ViewFactory<HymnPlayToggleView>::install([](QWidget *context, Hymn hymn, HymnAudioPlaybackStore *store, QStringList traditions) {
        return playOrToggleHymn(context, std::move(hymn), store, std::move(traditions));
    });
    ViewFactory<InlineNoteEditorView>::install(
        [](std::shared_ptr<const InlineNoteSource> source, std::function<void(bool)> onReadingChanged, QWidget *parent) -> QWidget * {
            // Opens in editing mode, with the toggle shown so the user can switch to reading;
            // onReadingChanged tells the caller of a switch. The source is a shared pointer, so
            // the editor can keep it alive for as long as it needs it.
            NoteInlineEditorOptions options;
            options.source = std::move(source);
            options.framed = true;
            options.showEditToggle = true;
            options.initialReading = false;
            options.onReadingChanged = std::move(onReadingChanged);
            return new NoteInlineEditor(std::move(options), {}, parent);
        });
    ViewFactory<StoredAnalysisMapSheetView>::install(
        [](QWidget *context, NoteBlock block) { return showStoredAnalysisMapSheet(context, std::move(block)); });
    ViewFactory<LetterScripturePreviewSheetView>::install([](QWidget *host, LetterScriptureRef ref, QString translationId) {
        return showLetterScripturePreviewSheet(host, std::move(ref), std::move(translationId));
    });
    ViewFactory<LetterPageAidsView>::install(
        [](ReaderScrollView *page, std::vector<PageAidAnchor> anchors, QWidget *parent, TickerProvider *ticker) -> QWidget * {
            // The layer holds the aids made below, which are given the layer and not stored here.
            // The number of anchors decides what appears: none gives just the back-to-top button,
            // one adds the quick scroller, and two or more add the index button as well.
            auto *layer = new LetterPageAidsLayer(parent);
            std::vector<LetterAnchorRef> refs;
            refs.reserve(anchors.size());
            // The keys and labels are moved out of the anchors, which are not read again. The
            // empty last field leaves the reference without a jump callback, unlike in the
            // reader's version below.
            for (PageAidAnchor &anchor : anchors)
                refs.push_back(LetterAnchorRef{std::move(anchor.key), std::move(anchor.label), anchor.isHeading, anchor.emphasizeLead, {}});
            if (!refs.empty()) {
                // The references are passed without a move because the index button may need the
                // same list straight after.
                new LetterQuickScroller(page, refs, layer, ticker);
                // An index of a single entry would offer no choice, so the button needs at least
                // two.
                if (refs.size() > 1)
                    new LetterIndexFab(page, refs, layer);
            }
            new LetterBackToTopFab(page, 44, 16, layer, ticker);
            return layer;
        });
    ViewFactory<ReaderPageAidsView>::install([](ReaderScrollView *page, std::vector<PageAidAnchor> anchors, PageAidsPlacement placement,
                                                 QWidget *parent, TickerProvider *ticker) -> QWidget * {
        // Built like the letter page's aids above, but the placement chooses between a rail and
        // floating aids, sets the distances and can ask to be told of jumps.
        auto *layer = new LetterPageAidsLayer(parent);
        std::vector<LetterAnchorRef> refs;
        refs.reserve(anchors.size());
        for (size_t i = 0; i < anchors.size(); ++i) {
            PageAidAnchor &anchor = anchors[i];
            // Stays empty when the caller gave no callback. Wrapping an empty std::function would
            // yield one that looks set and throws std::bad_function_call when invoked.
            std::function<void()> onJump;
            if (placement.onJump)
                onJump = [jump = placement.onJump, index = int(i)] { jump(index); };
            refs.push_back(
                LetterAnchorRef{std::move(anchor.key), std::move(anchor.label), anchor.isHeading, anchor.emphasizeLead, std::move(onJump)});
        }
        // The rail replaces the scroller, the index button and the back-to-top button, hence the
        // early return. It is made even when there are no anchors, and the list can be moved into
        // it because nothing after it reads the list.
        if (placement.rail) {
            new LetterIndexRail(page, std::move(refs), placement.railFooter, layer, ticker);
            return layer;
        }
        if (!refs.empty()) {
            // The scroller fills its own area: the layer less the lift at the bottom.
            auto *scrollerArea = new LetterPageAidsLayer(layer);
            // The lift is cut to whole pixels, so 30.9 becomes 30. The helper follows the layer's
            // size from here on, so the scroller's area keeps its distance from the bottom when
            // the page resizes.
            keepAboveBottom(scrollerArea, layer, int(placement.scrollerLift));
            new LetterQuickScroller(page, refs, scrollerArea, ticker);
            // The index button is placed on the full layer and not in the scroller's area, so the
            // scroller's lift does not move it.
            if (refs.size() > 1)
                new LetterIndexFab(page, refs, layer);
        }
        // Made even without anchors, and placed on the full layer at the distances the caller
        // chose.
        new LetterBackToTopFab(page, placement.backToTopRight, placement.backToTopBottom, layer, ticker);
        return layer;
    });
    ViewFactory<NewNotePassagePickerView>::install(
        [](QWidget *context, BibleStudyStore *store) { return showNewNotePassagePicker(context, store); });
    ViewFactory<ReferenceWeightSheetView>::install(
        [](QWidget *context, ReferenceWeightArgs args) { return showReferenceWeightSheet(context, std::move(args)); });
    ViewFactory<TopicAiScanView>::install(
        [](QWidget *context, QString definition, QString name) { return runTopicAiScan(context, std::move(definition), std::move(name)); });
    ViewFactory<CommentaryConsensusPanelView>::install(
        [](QList<ConsensusPassage> passages, bool wide, bool withAnalysis, std::function<void()> onGenerateAnalysis, QWidget *parent,
            ConsensusPanelDeps deps) -> QWidget * {
            // The parent comes before the dependencies in the constructor, the reverse of the
            // order in this view's signature.
            return new CommentaryConsensusPanel(
                CommentaryConsensusPanel::Config{std::move(passages), wide, withAnalysis, std::move(onGenerateAnalysis)}, parent,
                std::move(deps));
        });
    // Makes no widget; it starts fetching the voices for these passages ahead of the panel that
    // shows them.
    ViewFactory<ConsensusVoicesPrefetch>::install([](QList<ConsensusPassage> passages) { prefetchVoicesFor(passages); });
    ViewFactory<TranslationSheetView>::install([](QWidget *context, TranslationStore *store, BibleTextSource *text, AppRouter *router,
                                                   QString title, bool showAudioNote, bool wholeCanonOnly) {
        // Store, text source and router are packed by position into the dependency struct, so
        // their order here has to match its fields.
        return showTranslationSheet(context, TranslationSheetDeps{store, text, router}, std::move(title), showAudioNote, wholeCanonOnly);
    });
    ViewFactory<TranslationChoiceView>::install([](QWidget *context, TranslationStore *store, BibleTextSource *text, QString id) {
        // This request carries no router, so that field of the dependencies is null, unlike for
        // the sheet above.
        return applyTranslationChoice(context, TranslationSheetDeps{store, text, nullptr}, std::move(id));
    });
    ViewFactory<CommentaryProseView>::install([](QString text, double size, double lineHeight, Color color) -> QWidget * {
        return new CommentaryProse(text, CommentaryProseStyle{size, lineHeight, color});
    });
    ViewFactory<TranslationPillView>::install([](QString translationId, std::function<void(QWidget *)> onTap) -> QWidget * {
        // The pill is made without a parent, so the caller has to place it. Its text is set before
        // it is returned, and the tap callback is given a widget, which lets the caller anchor
        // something to it.
        auto *pill = new TranslationPill;
        pill->setTranslations(translationId, std::nullopt);
        pill->setTapCallback(std::move(onTap));
        return pill;
    });
    ViewFactory<TranslationDropdownView>::install([](QWidget *anchor, QString currentId, bool wholeCanonOnly) {
        return showTranslationDropdown(anchor, std::move(currentId), std::nullopt, wholeCanonOnly);
    });
    ViewFactory<LexiconUnderlinePillView>::install([](LexiconUnderlineStore *store, QString letter) -> QWidget * {
        auto *pill = new LexiconUnderlinePill(false);
        // Without a store the pill shows as not pinned, and the connections below are skipped, so
        // a click on it changes nothing.
        pill->setState(store && store->isPinned(), letter);
        if (store) {
            // With the pill as context, Qt drops this connection when the pill is destroyed, so
            // the captured pill pointer is not used after that. The letter is captured by value
            // because the argument does not outlive this call.
            QObject::connect(
                store, &LexiconUnderlineStore::changed, pill, [pill, store, letter] { pill->setState(store->isPinned(), letter); });
            // The click changes the store and leaves the pill alone; the pill's look follows from
            // the store's changed signal, so several pills on one store stay in step. The store is
            // the context here, so the connection ends with either object.
            QObject::connect(pill, &QAbstractButton::clicked, store, [store] { store->toggle(); });
        }
        return pill;
    });
    ViewFactory<LexiconUnderlineHintBandView>::install(
        [](std::function<void()> dismiss) -> QWidget * { return new LexiconUnderlineHintBand(std::move(dismiss)); });
    ViewFactory<BibleNowPlayingSheetView>::install([](QWidget *context, HymnAudioPlaybackStore *audio, BibleAudioCursorController *cursor) {
        BibleNowPlayingDeps deps;
        deps.audio = audio;
        deps.cursor = cursor;
        // The request has no router argument, so it is found from the context widget.
        deps.router = routerOf(context);
        return showBibleNowPlayingSheet(context, std::move(deps));
    });
    ViewFactory<AboutSourceSectionsView>::install([](LibraryCitationsProvider *citations) {
        // New widgets are made on every call and have no parent, so the caller must take ownership
        // of both. The list's order is the order in which they are offered: the textual editions,
        // then the library sources.
        return QList<QWidget *>{new AboutTextualEditions, new AboutLibrarySources(citations)};
    });
    ViewFactory<DevotionalStatsSheetView>::install([](QWidget *context, int doneToday, const DevotionalStreakStore &store, int totalToday) {
        return showDevotionalStatsSheet(context, doneToday, store, totalToday);
    });
    ViewFactory<DevotionalHeaderActionsView>::install(
        [](std::function<void()> onStreak, std::function<void()> onCustomize, QWidget *parent) -> QWidget * {
            return new DevotionalHeaderActions(std::move(onStreak), std::move(onCustomize), parent);
        });
    ViewFactory<PlateViewerSheetView>::install(
        [](QWidget *context, QList<PlateEntry> plates, int index) { return PlateViewerSheet::open(context, std::move(plates), index); });
    ViewFactory<DevotionalStreakChipsView>::install(
        [](int count, int size, QWidget *parent) -> QWidget * { return new DevotionalStreakChips(count, size, parent); });
    ViewFactory<DevotionalWeekStripView>::install(
        [](QList<DevotionalDayMark> marks, QWidget *parent) -> QWidget * { return new DevotionalWeekStrip(std::move(marks), parent); });
    ViewFactory<DevotionalProgressHeaderView>::install([](int done, int total, TickerProvider *ticker, QWidget *parent) -> QWidget * {
        // The ticker comes before the parent in the view's signature and after it in the
        // constructor.
        return new DevotionalProgressHeader(done, total, parent, ticker);
    });
    ViewFactory<DevotionalStepTileView>::install(
        [](const DevotionalStep &step, DevotionalStepTilePlace place, std::function<void()> onTap, QWidget *parent) -> QWidget * {
            // The shared place type is copied into the feature's own state type one field at a
            // time, so a flag added to one of them has to be added to the other and copied here.
            DevotionalStepRowState state;
            state.done = place.done;
            state.locked = place.locked;
            state.current = place.current;
            state.isFirst = place.isFirst;
            state.isLast = place.isLast;
            return new DevotionalStepTile(step, state, std::move(onTap), parent);
        });
    ViewFactory<EmbeddedInsightsPageView>::install(
        [](QString bookId, std::optional<int> chapter, std::function<void()> close) -> QWidget * {
            InsightsScreenArgs args;
            // The chapter stays optional, so a caller can ask for a whole book by leaving it out.
            // The embedded flag is fixed to true for this view, and the close callback is how the
            // page can ask its holder to remove it.
            args.bookId = std::move(bookId);
            args.chapter = chapter;
            args.embedded = true;
            args.onClose = std::move(close);
            return new InsightsScreen(std::move(args));
        });
    ViewFactory<AtlasPlacesCardView>::install([](QString bookId, std::optional<int> chapter, QString caption) -> QWidget * {
        // The book and the optional chapter are joined into a single scope, which the card takes
        // as its first argument.
        return new AtlasInsightsCard(InsightsScope{std::move(bookId), chapter}, caption);
    });
    ViewFactory<EraGatewayCardView>::install(
        [](BibleEra era) -> std::shared_ptr<const ReaderLeadInPainter> { return std::make_shared<EraGatewayCard>(era); });
    ViewFactory<KeywordRevealView>::install([](const OriginalWord &word, QString reference, bool correct, QString answerLetter,
                                                bool onScene, TickerProvider *ticker) -> QWidget * {
        return new KeywordReveal(word, std::move(reference), correct, std::move(answerLetter), onScene, nullptr, ticker);
    });
    ViewFactory<LivingSceneBackdropView>::install(
        [](const LivingSceneViewParams &params, TickerProvider *ticker, QWidget *parent) -> LivingSceneBackdropView::Backdrop {
            // Returns the view with a function that passes new parameters to it, so the caller can
            // change the scene without making a new widget or knowing its type.
            auto *view = new LivingSceneView(params, parent, LivingSceneViewDeps{ticker, nullptr});
            // The guard turns null when the view is deleted, for instance by its parent, while the
            // caller still holds the function; an update that comes after that is ignored.
            QPointer<LivingSceneView> guard = view;
            return {view, [guard](const LivingSceneViewParams &next) {
                        if (guard) {
                            guard->setParams(next);
                        }
                    }};
        });
    ViewFactory<DevotionalStreakCelebrationView>::install([](QWidget *context, QList<DevotionalDayMark> marks, int streak) {
        return showDevotionalStreakCelebration(context, std::move(marks), streak);
    });
    ViewFactory<QuizRoundProgressView>::install([](TickerProvider *ticker, QWidget *parent) -> QuizRoundProgressView::Strip {
        // The strip is made without any round data. The caller supplies the count, the current
        // position, the answers and the tints through the returned function, which is guarded in
        // the same way as the scene's above.
        auto *strip = new QuizRoundProgress(ticker, parent);
        QPointer<QuizRoundProgress> guard = strip;
        return {strip, [guard](int count, int current, std::optional<QList<bool>> answers, const QuizProgressTints &tints) {
                    if (guard) {
                        guard->setRound(count, current, std::move(answers), tints);
                    }
                }};
    });
    ViewFactory<SentenceQuizView>::install(
        [](const ReviewCard &card, std::optional<SentenceExercise> exercise, bool isLast, StudyLanguage language,
            std::function<void(bool)> onAnswered, TickerProvider *ticker, QWidget *parent) -> QWidget * {
            // This variant asks for the quiz's own padding; the bare one below passes false, for a
            // caller that sets its own margins.
            return sentenceQuiz(card, std::move(exercise), isLast, true, language, std::move(onAnswered), ticker, parent);
        });
    ViewFactory<BareSentenceQuizView>::install(
        [](const ReviewCard &card, std::optional<SentenceExercise> exercise, bool isLast, StudyLanguage language,
            std::function<void(bool)> onAnswered, TickerProvider *ticker, QWidget *parent) -> QWidget * {
            return sentenceQuiz(card, std::move(exercise), isLast, false, language, std::move(onAnswered), ticker, parent);
        });
    ViewFactory<DevotionalSynthesisBoardView>::install([](QString route, std::function<void()> onFinished, QWidget *parent) -> QWidget * {
        return new DevotionalSynthesisView(std::move(route), std::move(onFinished), parent);
    });
    ViewFactory<QuizRoundMessageView>::install(
        [](QString message, QWidget *parent) -> QWidget * { return new QuizRoundMessage(message, parent); });
    ViewFactory<QuizWhySheetView>::install(
        [](QWidget *context, QString answer, QWidget *extraView, QuizWhySource source, std::optional<QString> translationId) {
            // The extra view is a raw pointer handed straight to the sheet; nothing here deletes
            // it or checks it for null.
            return showQuizWhySheet(context, std::move(answer), extraView, std::move(source), std::move(translationId));
        });
    ViewFactory<ChronologyRailView>::install(
        [](const ChronologyIndex *index) -> ReaderChronologyRail * { return new ChronologyRail(index); });
    ViewFactory<ChronologyPreviewRailView>::install([](const ChronologyIndex *index, std::optional<Pericope> pericope) -> QWidget * {
        return new ChronologyPreviewRail(index, std::move(pericope));
    });
    ViewFactory<PericopeHeadingView>::install(
        [](Pericope pericope, QFont readingFont, double textSize) -> std::shared_ptr<const ReaderLeadInPainter> {
            // Like the era card, this is a shared painter and not a widget; the reading font and
            // the text size are fixed when it is made, so a change of either needs a new heading.
            return std::make_shared<PericopeHeading>(pericope, readingFont, textSize);
        });
    ViewFactory<MeanwhileSheetView>::install([](QWidget *context, std::function<void(const Pericope &)> onOpen, Pericope pericope,
                                                 double ceiling, const ChronologyIndex *chronology, const HarmonyIndex *harmony,
                                                 ReadingPreferencesStore *reading) {
        // The view itself returns nothing, so the sheet's task is started here without being
        // awaited, under a name that identifies it. The caller cannot learn from this call when
        // the sheet closes.
        fireAndForget(MeanwhileSheet::open(context, std::move(onOpen), pericope, ceiling, MeanwhileSources{chronology, harmony, reading}),
            QStringLiteral("MeanwhileSheet"));
    });
    ViewFactory<PatriarchCardView>::install([]() -> QWidget * { return new PatriarchCard; });
    ViewFactory<SynchronismCardView>::install([]() -> QWidget * { return new SynchronismCard; });
    ViewFactory<TopicsByReferenceRadarView>::install(
        [](QString passageId, QList<ReferenceLink> references, QStringList topicIds, BibleStudyStore *store) -> QWidget * {
            return new TopicsByReferenceRadar(std::move(passageId), std::move(references), std::move(topicIds), store);
        });
    ViewFactory<ShareCardComposerView>::install([](QWidget *view, ShareCardContent content, std::optional<QString> notice) {
        // The composer's result is returned as it is, and a missing notice is passed on as
        // missing, not as an empty text.
        return ShareCardComposer::open(view, std::move(content), std::move(notice));
    });
    ViewFactory<ShareCardFontsView>::install([] { return ensureShareCardFonts(); });
    ViewFactory<LexiconRichTextView>::install([](QString text, LexiconTextStyle style, bool muteCitations) -> QWidget * {
        return new LexiconRichText(text, style, muteCitations);
    });
    ViewFactory<CommentaryVariantToggleView>::install(
        [](CommentaryTranslationVariant value, std::function<void(CommentaryTranslationVariant)> onChanged, QString originalLabel,
            QString modernNote) -> QWidget * {
            return new CommentaryVariantToggle(value, std::move(onChanged), originalLabel, modernNote);
        });
    ViewFactory<LexiconSpeakButtonView>::install(
        [](QString word, std::optional<QString> transliteration) -> QWidget * { return new LexiconSpeakButton(word, transliteration); });
    // Built through the named maker, which takes the whole word study result, and returned without
    // a parent.
    ViewFactory<WordRenderingsGraphView>::install(
        [](WordStudyResult result) -> QWidget * { return WordRenderingsGraph::fromWordStudy(result); });
    ViewFactory<HymnScorePlayerView>::install(
        [](HymnScorePlayerViewInputs given) -> QWidget * { return makeHymnScorePlayer(std::move(given)); });
    // Lets a caller change the limit after the player is made, given only the QWidget pointer that
    // the view above returned. A widget of another type is ignored.
    ViewFactory<HymnScorePlayerZoomLimitView>::install(
        [](QWidget *player, double maxZoom) { limitHymnScorePlayerZoomTo(player, maxZoom); });
    ViewFactory<IsbeArticleCardView>::install([](IsbeArticle article, bool expanded, std::function<void()> onToggle) -> QWidget * {
        return new IsbeArticleCard(article, expanded, std::move(onToggle));
    });
    ViewFactory<PlateThumbView>::install([](PlateEntry plate, QPointF alignment, QWidget *placeholder) -> QWidget * {
        // The fit is fixed to cover for this view, so the alignment says which part of a plate
        // stays in sight when its shape differs from the thumbnail's. The placeholder is passed on
        // as a raw pointer.
        return new PlateThumb(std::move(plate), std::nullopt, PlateThumb::Fit::cover, alignment, placeholder);
    });
    ViewFactory<InlinePlateMotionView>::install(
        [](TickerProvider *ticker, std::chrono::milliseconds duration, bool expanded) -> std::shared_ptr<ReaderPlateMotion> {
            // The motion needs a ticker by reference, so without one the result is a null pointer,
            // which the caller has to expect.
            return ticker ? std::make_shared<InlinePlateMotion>(*ticker, duration, expanded) : nullptr;
        });
    ViewFactory<InlinePlateBlockView>::install([](QList<PlateEntry> plates, std::shared_ptr<const ReaderPlateMotion> motion,
                                                   double devicePixelRatio) -> std::shared_ptr<const ReaderPlateBlock> {
        // The plates and the motion are moved in, and the motion is passed on unchecked, so a null
        // one from the maker above reaches the block as null. The pixel ratio is fixed at this
        // point.
        return std::make_shared<InlinePlateBlock>(std::move(plates), std::move(motion), devicePixelRatio);
    });
    ViewFactory<PlateMarkGlyphView>::install([](QPainter *painter, QRectF chip, bool active) {
        // The glyph's paint function takes a reference, so a null painter has to be stopped here.
        if (painter) {
            PlateMarkGlyph::paint(*painter, chip, active);
        }
    });
    ViewFactory<ReaderPreviewReferenceView>::install(
        [](int chapter, int verse, bool showVerse, QFont font, QColor colour, double trailingReserve) -> QWidget * {
            return new ReaderPreviewReference(chapter, verse, showVerse, std::move(font), std::move(colour), trailingReserve);
        });
    ViewFactory<ReaderPreviewEdgeTabView>::install([](QString label, QString title, bool active) -> QWidget * {
        auto *tab = new ReaderEdgeTab;
        // The label, the title and the active state come from the caller; the two remaining flags
        // of the look are held at false for the preview.
        tab->setLook({std::move(label), std::move(title), active, false, false});
        // Keeps the tab out of the keyboard's focus chain, since it is part of a preview and
        // should not take focus from the controls around it.
        tab->setFocusPolicy(Qt::NoFocus);
        return tab;
    });
    ViewFactory<ReaderPreviewNewTabView>::install([]() -> QWidget * {
        auto *button = new ReaderEdgeNewTab;
        // Kept out of the focus chain like the preview tab above.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    });
    // Gives the chip's size for a font size, which a caller needs to lay out the rectangle that
    // the glyph view above paints into.
    ViewFactory<PlateMarkChipView>::install([](double fontSize) { return PlateMarkGlyph::chipSize(fontSize); });
    // Takes the launches by value and returns the extended set, so the caller has to use the
    // result and not the object it passed.
    ViewFactory<AnalyzeChipLaunchesView>::install([](AiChatInsightLaunches launches) { return withAnalyzeLaunches(std::move(launches)); });
    ViewFactory<AnalyzeInterpretiveLaunchView>::install([](QWidget *context, PassageRef passage) {
        // The kind of weight is fixed to interpretive for this view, and the empty braces leave
        // the launch's dependencies at their defaults.
        return launchVerseWeightAnalysis(context, {}, WeightKind::interpretive, std::move(passage));
    });
    ViewFactory<AnalyzeThematicPairLaunchView>::install([](QWidget *context, PassageRef source, PassageRef target) {
        // Source and target have the same type, so swapping them would compile and reverse the
        // direction of the reference.
        return launchReferenceAnalysis(context, {}, std::move(source), std::move(target), AnalyzeHub::ReferenceType::thematic);
    });
    ViewFactory<AnalyzeThematicSynthesisLaunchView>::install([](QWidget *context, QList<PassageRef> passages) {
        // Takes a list where the pair launch above takes two passages; both fix the reference type
        // to thematic.
        return launchSynthesisAnalysis(context, {}, std::move(passages), AnalyzeHub::ReferenceType::thematic);
    });
    ViewFactory<VerseTopicOrbitView>::install(
        [](VerseTopicOrbitView::Verse verse, BibleStudyStore *study, BibleTextSource *text, AppRouter *router, TickerProvider *ticker) {
            // The topics are not set here. They may be known later than the verse, so they arrive
            // through the returned function, and until then the card has the default value of that
            // field.
            VerseTopicOrbitCardInputs inputs;
            inputs.bookId = std::move(verse.bookId);
            inputs.bookLabel = std::move(verse.bookLabel);
            inputs.chapter = verse.chapter;
            inputs.verse = verse.verse;
            inputs.translationId = std::move(verse.translationId);
            VerseTopicOrbitCardDeps deps;
            deps.study = study;
            deps.text = text;
            deps.router = router;
            deps.ticker = ticker;
            auto *card = new VerseTopicOrbitCard(std::move(inputs), deps);
            const QPointer<VerseTopicOrbitCard> shown(card);
            return VerseTopicOrbitView::Card{card, [shown](QStringList topicIds) {
                                                 if (!shown) {
                                                     return;
                                                 }
                                                 // Works on a copy of the current inputs and changes
                                                 // the topics alone, so the verse and the translation
                                                 // stay as they were.
                                                 VerseTopicOrbitCardInputs inputs = shown->inputs();
                                                 // Equal topics skip setInputs, so a repeated update
                                                 // costs only the comparison. The order counts: after
                                                 // "a", "b" the same list is skipped, while "b", "a"
                                                 // is applied.
                                                 if (inputs.topicIds != topicIds) {
                                                     inputs.topicIds = std::move(topicIds);
                                                     shown->setInputs(inputs);
                                                 }
                                             }};
        });
    ViewFactory<ChapterVoicesSheetView>::install(
        [](QWidget *context, ChapterScope scope, QList<CommentaryVoice> voices, ChapterSummaryService *service, TickerProvider *ticker) {
            // The service and the ticker go into the dependency struct; the scope and the voices
            // are passed as data.
            ChapterVoicesSheetDeps deps;
            deps.service = service;
            deps.ticker = ticker;
            return showChapterVoicesSheet(context, std::move(scope), std::move(voices), std::move(deps));
        });
    ViewFactory<ChapterSummaryOpenView>::install(
        [](QWidget *context, QString bookId, int chapter, QString commentatorId, ChapterSummaryService *service,
            LocationNavigator *navigator) { openChapterSummary(context, bookId, chapter, commentatorId, service, navigator); });
    ViewFactory<LibraryDownloadAllView>::install(
        [](LibraryCategory category, QString noun, QList<std::optional<qint64>> sizes, std::function<Task<>(int index)> installOne,
            std::function<void()> onComplete, LibraryBulkInstallController *controller) -> QWidget * {
            LibraryDownloadAllButton::Inputs inputs;
            inputs.category = category;
            // Counts every entry, including those whose size is unknown: three sizes of which one
            // is missing still give a count of 3. The cast narrows Qt's container size to the int
            // that the button takes.
            inputs.count = int(sizes.size());
            inputs.noun = std::move(noun);
            inputs.totalBytes = LibraryDownloadAllButton::sumBytes(sizes);
            // Takes an index and returns a task, so the caller must keep its items in the order of
            // the sizes, where index 0 is the first entry.
            inputs.installOne = std::move(installOne);
            inputs.onComplete = std::move(onComplete);
            inputs.controller = controller;
            return new LibraryDownloadAllButton(std::move(inputs));
        });
    // Registered with the prompt itself and not through a ViewFactory. The prompt lives in the
    // application layer and knows its context as a QObject, so the cast turns it into a widget; a
    // context that is not a widget becomes null.
    LibraryRestorePrompt::installSheetOpener([](QObject *context, RestorableLibrary library) {
        return showLibraryRestoreSheet(qobject_cast<QWidget *>(context), std::move(library));
    });
    ViewFactory<TextShareSheetView>::install([](QWidget *context, QString text, QString subject, std::optional<QRect> origin) {
        // Text and file sharing both go through the desktop share sheet. The optional origin is
        // passed on here, while the file variant below leaves it and the argument before or after
        // it unset.
        return ShareSheet::desktop().shareText(context, std::move(text), std::move(subject), origin);
    });
    ViewFactory<FileShareSheetView>::install([](QWidget *context, QString path, QString mimeType, QString fileName, QString subject) {
        return ShareSheet::desktop().shareFile(context, ShareCardFile{std::move(path), std::move(mimeType), std::move(fileName)},
            std::move(subject), std::nullopt, std::nullopt);
    });
    ViewFactory<CommentatorChaptersCardView>::install(
        [](Commentator commentator, QList<CanonBook> books, std::optional<QString> initialBookId, ChapterSummaryService *service,
            LocationNavigator *navigator) {
            CommentatorChaptersCard::Deps deps;
            deps.service = service;
            deps.navigator = navigator;
            // The initial book counts at creation only. The returned function replaces the
            // commentator and the list of books and has no way to choose a book again.
            auto *card = new CommentatorChaptersCard(std::move(commentator), std::move(books), std::move(initialBookId), deps);
            const QPointer<CommentatorChaptersCard> shown(card);
            // The pointer is checked on each call, so a caller may keep the function after the
            // card has been deleted.
            return CommentatorChaptersCardView::Card{card, [shown](Commentator commentator, QList<CanonBook> books) {
                                                         if (shown) {
                                                             shown->setInputs(std::move(commentator), std::move(books));
                                                         }
                                                     }};
        });
    ViewFactory<LexemeChapterLineView>::install(
        [](InsightsProviders *providers, QString strong, QString label, QString bookId, QString bookName, AppRouter *router) -> QWidget * {
            return new LexemeChapterLineCard(providers, strong, label, bookId, bookName, router);
        });
    ViewFactory<AccountLegalSectionView>::install([](QString title) -> QWidget * { return new AccountLegalSection(title); });
    ViewFactory<LegalLinkRowView>::install(
        [](QString icon, QString title, QString route, bool last) -> QWidget * { return new LegalLinkRow(icon, title, route, last); });
    ViewFactory<EmailPasswordSectionView>::install([](std::function<void(QString, QString)> onSubmit) {
        // Adapts the view's callback, which takes its strings by value, to the form's, which
        // passes references. The callback is copied into the lambda because it must outlive this
        // call, and it must not be empty, since calling an empty std::function throws.
        auto *form = new EmailPasswordSection([onSubmit](const QString &email, const QString &password) { onSubmit(email, password); });
        const QPointer<EmailPasswordSection> shown(form);
        // The form does not learn from onSubmit how the sign-in went; the caller uses this
        // function to mark it busy and to release it again, also after a failure.
        return EmailPasswordSectionView::Form{form, [shown](bool busy) {
                                                  if (shown) {
                                                      shown->setBusy(busy);
                                                  }
                                              }};
    });
    ViewFactory<PublisherNoticeLinkView>::install([](QString address) -> QWidget * { return new PublisherNoticeLink(address); });
    ViewFactory<LicensedAudioNoticeView>::install(
        [](QString translationId) -> QWidget * { return new LicensedAudioNotice(translationId); });
    ViewFactory<StudyPassageCardView>::install(
        [](const BiblePassage &passage, const QList<Topic> &topics, const QList<ReferenceLink> &references, int noteCount,
            std::function<void()> onOpen, QWidget *parent) -> QWidget * {
            // The passage, topics and references are copied into the card's data, so the caller's
            // objects may go away afterwards. The empty braces and the null pointer leave two
            // optional arguments of the card unset.
            PassageCardView::Data data;
            data.passage = passage;
            data.topics = topics;
            data.references = references;
            data.noteCount = noteCount;
            return new PassageCardView(data, std::move(onOpen), {}, nullptr, parent);
        });
    ViewFactory<TopicsHistorySectionView>::install(
        [](TickerProvider *ticker, QWidget *parent) -> QWidget * { return new TopicsHistorySection(parent, ticker); });
    ViewFactory<JournalSegmentedGridView>::install(
        [](JournalTabController &controller, QWidget *parent) -> QWidget * { return new JournalSegmentedGrid(controller, parent); });
    ViewFactory<JournalRefsModePillsView>::install([](JournalRefsMode mode, int passages, int theologians, int words, int topics,
                                                       std::function<void(JournalRefsMode)> onSelect, QWidget *parent) -> QWidget * {
        // Four counts of the same type stand side by side, so a swap would compile and put a
        // number under the wrong pill. The order is passages, theologians, words, topics.
        return new JournalRefsModePills(mode, passages, theologians, words, topics, std::move(onSelect), parent);
    });
    ViewFactory<JournalCitationRowView>::install(
        [](QString icon, QString title, QString subtitle, QString link, bool chevron, QWidget *parent) -> QWidget * {
            // The empty argument between the link and the chevron leaves an optional input of the
            // row unset, so the row relies on the link alone.
            return new JournalCitationRow(icon, title, subtitle, link, {}, chevron, parent);
        });
    ViewFactory<JournalWordRowView>::install(
        [](QString title, QString subtitle, QString body, QString icon, bool chevron, QWidget *parent) -> QWidget * {
            // The argument order differs from the view's: the icon comes before the chevron in the
            // signature and after it in the constructor.
            return new JournalWordRow(title, subtitle, body, {}, chevron, icon, parent);
        });
    ViewFactory<TopicsConnectionSectionView>::install(
        [](TickerProvider *ticker, QWidget *parent) -> QWidget * { return new TopicsConnectionSection(parent, ticker); });
    ViewFactory<PathsDevotionalCardView>::install([](QWidget *parent) -> QWidget * { return new PathsDevotionalCard({}, parent); });
    ViewFactory<PathsModeSwitchView>::install([](PathsMode mode, std::function<void(PathsMode)> onChanged, QWidget *parent) -> QWidget * {
        return new PathsModeSwitch(mode, std::move(onChanged), parent);
    });
    ViewFactory<TriviaQuestionCardView>::install(
        [](const TriviaQuestion &question, QStringList options, QString bookName, std::function<void(QString)> onPick,
            std::function<Task<TriviaQuestionCardView::Verses>()> loadVerses, TickerProvider *ticker, QWidget *parent) {
            // Neither the picked option nor the answer panel is set here, so the card starts from
            // the defaults of those fields and shows an answer once the caller updates it.
            TriviaQuestionViewInputs inputs;
            inputs.question = question;
            inputs.options = std::move(options);
            inputs.bookName = std::move(bookName);
            // The card reports a pick and leaves the state to the caller, which answers through
            // the returned function below.
            inputs.onPick = [onPick](const QString &option) { onPick(option); };
            inputs.loadVerses = std::move(loadVerses);
            inputs.ticker = ticker;
            // The card is meant to sit inside a page that scrolls, so it must not bring a scroll
            // area of its own.
            inputs.ownScrolling = false;
            auto *view = new TriviaQuestionView(inputs, parent);
            const QPointer<TriviaQuestionView> shown(view);
            return TriviaQuestionCardView::Card{view, [shown](std::optional<QString> picked, bool showAnswerPanel) {
                                                    if (!shown) {
                                                        return;
                                                    }
                                                    // Starts from the card's present inputs, so the
                                                    // question, the options, the callbacks and the verse
                                                    // loader survive an update that names only two
                                                    // fields.
                                                    TriviaQuestionViewInputs next = shown->inputs();
                                                    // An empty optional is assigned as well, so passing
                                                    // none clears an earlier pick instead of keeping it.
                                                    next.picked = std::move(picked);
                                                    next.showAnswerPanel = showAnswerPanel;
                                                    shown->setInputs(std::move(next));
                                                }};
        });
    ViewFactory<PathListTileView>::install(
        [](const StudyPath &path, PathTileState state, const PathProgress &progress, bool isFirst, bool isLast, bool previousDone,
            bool nextDone, std::function<void()> onTap, QWidget *parent) -> QWidget * {
            // Whether the neighbours are done is given by the caller, since a tile knows only its
            // own path; isFirst and isLast mark the ends of the list, where a neighbour is
            // missing.
            PathListTileInputs inputs;
            inputs.path = path;
            inputs.state = state;
            inputs.progress = progress;
            inputs.isFirst = isFirst;
            inputs.isLast = isLast;
            inputs.previousDone = previousDone;
            inputs.nextDone = nextDone;
            inputs.onTap = std::move(onTap);
            return new PathListTile(std::move(inputs), parent);
        });
    ViewFactory<ReferenceResultKitView>::install([] {
        // Bundles the makers for the parts of a reference result, so the caller gets them with one
        // request. The makers capture nothing and can be kept after this call; the widgets they
        // return have no parent.
        ReferenceResultKitView::Kit kit;
        kit.highlightCard = [](const QString &label, const QString &text, const QList<ReferenceHighlight> &highlights,
                                std::function<Color(const QString &)> colorOf, RwOverlap overlap, QWidget *trailing) -> QWidget * {
            // The overlap and the trailing widget are optional extras of the card, so they go in
            // through its options; the trailing pointer is passed on as it came.
            RwHighlightCard::Options options;
            options.overlap = overlap;
            options.trailing = trailing;
            return new RwHighlightCard(label, text, highlights, std::move(colorOf), options);
        };
        kit.weightBar = [](const QList<ReferenceWeightDimension> &dimensions) -> QWidget * { return new RwStackedWeightBar(dimensions); };
        kit.dimensionRow = [](const ReferenceWeightDimension &dimension) -> QWidget * { return new RwDimensionRow(dimension); };
        kit.summary = [](const QString &summary) -> QWidget * { return new RwSummary(summary); };
        return kit;
    });
    ViewFactory<AnalysisStageTickerView>::install([](const QStringList &stages, QWidget *parent, TickerProvider *ticker) -> QWidget * {
        return new AnalysisStageTicker(stages, parent, ticker);
    });
    // The requested translation comes first and the analysed one second. Both are plain strings,
    // so a swap would compile and turn the note's meaning round.
    ViewFactory<AnalysisTranslationNoteView>::install([](const QString &requested, const QString &analysed, QWidget *parent) -> QWidget * {
        return new RwAnalysisTranslationNote(requested, analysed, parent);
    });
    ViewFactory<ReferenceFlowPaintersView>::install([] {
        // The two painters have the same signature and are filled in by position: the edge first,
        // then the dot. A swap would compile and draw one in place of the other.
        return ReferenceFlowPaintersView::Painters{[](QPainter &painter, Color color, const QPointF &arrive, const QPointF &leave, double t,
                                                       double phase) { drawReferenceFlowEdge(painter, color, arrive, leave, t, phase); },
            [](QPainter &painter, Color color, const QPointF &arrive, const QPointF &leave, double t, double phase) {
                drawReferenceFlowDot(painter, color, arrive, leave, t, phase);
            }};
    });
}
