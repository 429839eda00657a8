#pragma once

#include "models/consensus_passage.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AppRouter;
class BibleAudioCursorController;
class BibleTextSource;
class CommentaryConsensusService;
class HymnAudioPlaybackStore;
class LexiconUnderlineStore;
class LibraryCitationsProvider;
class QWidget;
class TickerProvider;
class TranslationStore;
struct CommentaryVoice;
struct LexiconTextStyle;
struct WordStudyResult;
enum class CommentaryTranslationVariant;

// What other features show of the reader (features/bible), filled by
// `installFeatureViews`.

// The translation picker as a bottom sheet titled `title`; a choice closes it and becomes
// the main translation. `router`: where "Translation copyright notices" leads;
// `showAudioNote` adds the note on narrated translations; `wholeCanonOnly` leaves out the
// texts of one testament.
struct TranslationSheetView
{
    static constexpr const char *name = "translation sheet";
    using Signature = Task<>(QWidget *context, TranslationStore *store, BibleTextSource *text, AppRouter *router, QString title,
        bool showAudioNote, bool wholeCanonOnly);
};

// Makes `id` the main translation and loads its text; when the text cannot be loaded the
// translation before comes back and a snack bar under `context` says why.
struct TranslationChoiceView
{
    static constexpr const char *name = "translation choice";
    using Signature = Task<>(QWidget *context, TranslationStore *store, BibleTextSource *text, QString id);
};

// The About page's source sections, in order: the textual editions behind the texts, then
// the library's editions from the citation record (`citations`; the app's when null).
struct AboutSourceSectionsView
{
    static constexpr const char *name = "about page sources";
    using Signature = QList<QWidget *>(LibraryCitationsProvider *citations);
};

// A lexicon's rich text in `style`: its italics, bold and Scripture references, each
// reference opening the reader; `muteCitations` draws the references as plain text.
struct LexiconRichTextView
{
    static constexpr const char *name = "lexicon rich text";
    using Signature = QWidget *(QString text, LexiconTextStyle style, bool muteCitations);
};

// "Pronounce" for a Hebrew or Greek headword, given the lexicon's transliteration when it
// has one; a box of no size for a word in neither script.
struct LexiconSpeakButtonView
{
    static constexpr const char *name = "lexicon speak button";
    using Signature = QWidget *(QString word, std::optional<QString> transliteration);
};

// How a studied word is rendered across the canon, framed under "Top Renderings".
struct WordRenderingsGraphView
{
    static constexpr const char *name = "word renderings graph";
    using Signature = QWidget *(WordStudyResult result);
};

// A publisher's notice page as a short underlined link that opens it in the browser.
struct PublisherNoticeLinkView
{
    static constexpr const char *name = "publisher notice link";
    using Signature = QWidget *(QString address);
};

// The licensed recording's notice under a translation's rights entry; shows itself only
// once the recording has been offered on this device.
struct LicensedAudioNoticeView
{
    static constexpr const char *name = "licensed audio notice";
    using Signature = QWidget *(QString translationId);
};

// The reader header's translation pill naming `translationId`; a click, Enter or Space
// calls back with the pill itself, so a picker can open from it.
struct TranslationPillView
{
    static constexpr const char *name = "translation pill";
    using Signature = QWidget *(QString translationId, std::function<void(QWidget *pill)> onTap);
};

// The translation dropdown under `anchor` with `currentId` marked; answers the chosen id,
// "::copyrights" for the notices, none when dismissed.
struct TranslationDropdownView
{
    static constexpr const char *name = "translation dropdown";
    using Signature = Task<std::optional<QString>>(QWidget *anchor, QString currentId, bool wholeCanonOnly);
};

// The lexicon-underline switch off reader glass, showing `letter` ("α" or "א") and the
// store's pinned flag; a click toggles the store.
struct LexiconUnderlinePillView
{
    static constexpr const char *name = "lexicon underline pill";
    using Signature = QWidget *(LexiconUnderlineStore *store, QString letter);
};

// The card that explains the underlines once they are first on; its close runs `dismiss`.
struct LexiconUnderlineHintBandView
{
    static constexpr const char *name = "lexicon underline hint band";
    using Signature = QWidget *(std::function<void()> dismiss);
};

// The full player of chapter narration as a sheet on the root navigator of `context`.
struct BibleNowPlayingSheetView
{
    static constexpr const char *name = "bible now playing sheet";
    using Signature = Task<>(QWidget *context, HymnAudioPlaybackStore *audio, BibleAudioCursorController *cursor);
};

// The reader header's reference number, inert, for a fixed chapter and verse: the chapter
// alone, or chapter and verse with `showVerse`, in `font` and `colour`, with
// `trailingReserve` kept for its trailing mark.
struct ReaderPreviewReferenceView
{
    static constexpr const char *name = "reader preview reference";
    using Signature = QWidget *(int chapter, int verse, bool showVerse, QFont font, QColor colour, double trailingReserve);
};

// One reader edge tab against the right edge, fixed: `label` on the tab, `title` for its
// name, active or idle. Taps and close requests do nothing.
struct ReaderPreviewEdgeTabView
{
    static constexpr const char *name = "reader preview edge tab";
    using Signature = QWidget *(QString label, QString title, bool active);
};

// The reader's new-tab button against the right edge; its press does nothing.
struct ReaderPreviewNewTabView
{
    static constexpr const char *name = "reader preview new tab";
    using Signature = QWidget *();
};

// The commentaries' "Modern" / original switch with the chosen variant; `onChanged` hears a
// choice. `modernNote` explains the modern rendering.
struct CommentaryVariantToggleView
{
    static constexpr const char *name = "commentary variant toggle";
    using Signature = QWidget *(CommentaryTranslationVariant value, std::function<void(CommentaryTranslationVariant)> onChanged,
        QString originalLabel, QString modernNote);
};

// Where a consensus panel finds voices and runs comparisons.
struct ConsensusPanelDeps
{
    // The voices of a passage: default, the process's cached voices over the study store.
    using VoiceLoader = std::function<SharedFuture<QList<CommentaryVoice>>(const ConsensusPassage &)>;
    VoiceLoader loadVoices;
    // The process's when null.
    CommentaryConsensusService *consensus = nullptr;
    TickerProvider *ticker = nullptr;
};

// The commentator comparison beside an AI passage analysis: the commentators of one of the
// passages (choice chips when there are several), a note when fewer than two wrote on it,
// otherwise the comparison. `withAnalysis`: the analysis is generated or being generated,
// so the comparison runs with it; otherwise `onGenerateAnalysis` starts it.
struct CommentaryConsensusPanelView
{
    static constexpr const char *name = "commentary consensus panel";
    using Signature = QWidget *(QList<ConsensusPassage> passages, bool wide, bool withAnalysis, std::function<void()> onGenerateAnalysis,
        QWidget *parent, ConsensusPanelDeps deps);
};

// Starts, without waiting, the comparison of every passage of a generated analysis that
// has at least two voices and none kept, over the process's voices and the study store.
struct ConsensusVoicesPrefetch
{
    static constexpr const char *name = "consensus voices prefetch";
    using Signature = void(QList<ConsensusPassage> passages);
};
