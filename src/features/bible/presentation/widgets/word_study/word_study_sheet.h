#pragma once

#include "features/bible/application/word_study/word_parse_lookup.h"
#include "features/bible/application/word_study/word_study_sources_model.h"
#include "features/bible/domain/desktop_inspector.h"
#include "features/bible/domain/word_study/word_study_surface.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"
#include "features/lexicon/presentation/widgets/word_study_history_section.h"
#include "models/screen_chat_context.h"
#include "services/word_study/word_study_service.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BibleInspectorSurfaceFrame;
class BibleTelemetry;
class ReadingPreferencesStore;
class TranslationStore;
class QVBoxLayout;

// What the word share composer is given.
struct WordStudyShareRequest
{
    std::optional<LexiconEntryRecord> entry;
    QString link;
    QString reference;
    std::optional<QString> strongNumber;
    QString word;
};

// What a word study does outside itself, and what it reads. Left out, the verses drawer,
// the word mark picker and the share composer are recorded only (the reader hands them
// in), and the assistant shows its prompt in a sheet.
struct WordStudySheetHooks
{
    std::function<void(QWidget *context, const WordStudyResult &full, const QString &translationId)> openVersesDrawer;
    // The word mark picker that replaces the view in mark mode; `close` ends mark mode. It
    // may answer null (no live reader), and mark mode then does not begin.
    std::function<QWidget *(const WordMarkContext &context, std::function<void()> close)> markPicker;
    std::function<void(QWidget *context, const WordStudyShareRequest &request)> openShare;
    std::function<void(QWidget *context, const ScreenChatContext &chat, const QString &prompt)> openAssistant;
    // Counts a reader action ("mark_open", "share", "ask_assistant").
    std::function<void(const QString &action)> countAction;
    // The lexicon reads; defaults as in WordStudySourcesDeps.
    WordStudySourcesDeps sources;
    // The parse of the tapped word's source-language word. Default: over the offline tagged text.
    WordParseLookup *parses = nullptr;
    // The reader's chosen font, which the headword takes when it covers Greek and Hebrew
    // and follows. Default: the headword keeps the app's font.
    ReadingPreferencesStore *reading = nullptr;
    // The lemma index behind the word's history. Default: the process's (LexemeIndex::load).
    WordStudyHistorySection::IndexLoad lexemeIndex;
    // The renderings card's root families and where its connections lead. Default: the
    // app's.
    WordRenderingsMapDeps renderings;
};

// Which surface shows a word study: the reader's one surface mode.
using WordStudySurfaceMode = InspectorSurfaceMode;

// A failed or empty fast lookup: the word, "Close" and why.
class WordStudyErrorView : public QWidget
{
    Q_OBJECT

public:
    WordStudyErrorView(const QString &word, std::function<void()> onClose, QWidget *parent = nullptr);
};

// The word's headers.
class WordStudyResultView;
QWidget *buildLexiconHeaderBlock(const WordStudyResultView &view, QWidget *actions);
QWidget *buildWordStudyResultHeader(const WordStudyResultView &view, QWidget *actions);

// The result of a word study: the chrome row (assistant, Word/Verse, close) over the
// sections the sources model lists, rebuilt whenever the model changes. Any scroll
// inside makes the source choice the reader's own.
class WordStudyResultView : public QScrollArea
{
    Q_OBJECT

public:
    WordStudyResultView(WordStudyResult fast, SharedFuture<WordStudyResult> full, QString translationId, std::function<void()> onClose,
        std::function<void()> onSwitchToVerse, WordMarkContext markContext, WordStudySheetHooks hooks, QWidget *parent = nullptr);
    ~WordStudyResultView() override;

    WordStudySourcesModel &model() const { return *m_model; }
    const WordStudyResult &fast() const { return m_fast; }
    const SharedFuture<WordStudyResult> &full() const { return m_full; }
    const QString &translationId() const { return m_translationId; }
    const WordMarkContext &markContext() const { return m_mark; }
    const WordStudySheetHooks &hooks() const { return m_hooks; }
    // Asked when the header first shows it and kept for the view's life.
    SharedFuture<std::optional<WordParse>> parseLookup() const;
    // The reader's font family for the headword, empty for the app's font.
    QString headwordFontFamily() const;
    // The sections now on screen, in order.
    QList<WordStudySection> shownSections() const { return m_shown; }
    QWidget *chromeRow() const { return m_chrome; }
    QWidget *sectionsColumn() const { return m_body; }

    // The assistant's result: the full one once it has completed, else the fast one.
    WordStudyResult assistantResult() const;
    void askAssistant();
    void share();
    // Mark mode: the word mark picker takes the view's place until it closes; the
    // sections, their sources and the scroll position stay as they were.
    void mark();
    bool markMode() const { return m_picker != nullptr; }
    QWidget *markPicker() const { return m_picker; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    void rebuild();
    void scheduleRebuild();
    void endMarkMode();
    void layOutContentNow();
    QWidget *buildSection(WordStudySection section, QWidget *parent);
    QWidget *buildChromeRow();
    WordStudyReferenceIndex &references() const;
    // Asked at the first showing of their section and kept for the view's life.
    SharedFuture<std::optional<IsbeArticle>> articleLookup();
    SharedFuture<std::optional<DictionaryResult>> dictionaryLookup();

    WordStudyResult m_fast;
    SharedFuture<WordStudyResult> m_full;
    std::optional<WordStudyResult> m_fullResult;
    QString m_translationId;
    std::function<void()> m_onClose;
    std::function<void()> m_onSwitchToVerse;
    WordMarkContext m_mark;
    WordStudySheetHooks m_hooks;
    std::unique_ptr<WordStudySourcesModel> m_model;
    QWidget *m_content;
    QVBoxLayout *m_column;
    QWidget *m_chrome = nullptr;
    QWidget *m_body = nullptr;
    QList<WordStudySection> m_shown;
    QueuedRebuild m_rebuildQueue{this, [this] { rebuild(); }};
    QPointer<QWidget> m_picker;
    int m_scrollBeforeMark = 0;
    mutable std::optional<SharedFuture<std::optional<WordParse>>> m_parse;
    QString m_headwordFont;
    std::optional<SharedFuture<std::optional<IsbeArticle>>> m_article;
    std::optional<SharedFuture<std::optional<DictionaryResult>>> m_dictionary;
};

// The frame and loading of a word study: a 160-pixel spinner until the fast result, then
// the result view, or the error view when it failed or found nothing. It sits in the
// reader's surface frame (0.62 of the height, the frame's bottom 20 px cancelled); a
// bottom sheet hugs it, capped at 0.62 of the window's height.
class WordStudySheetBody : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr double kHeightFactor = 0.62;
    static constexpr double kBottomInsetAdjust = -20.0;

    WordStudySheetBody(WordStudySurfaceMode mode, WordLookup lookup, QString word, QString translationId, std::function<void()> onClose,
        std::function<void()> onSwitchToVerse, WordMarkContext markContext, WordStudySheetHooks hooks, QWidget *parent = nullptr);

    WordStudyResultView *resultView() const { return m_result; }
    WordStudyErrorView *errorView() const { return m_error; }
    BibleInspectorSurfaceFrame *frame() const { return m_frame; }
    bool loading() const { return !m_result && !m_error; }
    int heightForWidth(int width) const override;

private:
    void showFast(std::optional<WordStudyResult> fast);

    WordStudySurfaceMode m_mode;
    WordLookup m_lookup;
    QString m_word;
    QString m_translationId;
    std::function<void()> m_onClose;
    std::function<void()> m_onSwitchToVerse;
    WordMarkContext m_mark;
    WordStudySheetHooks m_hooks;
    BibleInspectorSurfaceFrame *m_frame = nullptr;
    QVBoxLayout *m_column;
    QWidget *m_loading = nullptr;
    WordStudyResultView *m_result = nullptr;
    WordStudyErrorView *m_error = nullptr;
};

struct LiveWordStudySheetDeps
{
    // Turns the selection the sheet shows into its lookup.
    std::function<WordLookup(const SelectedWord &)> lookup;
    std::function<void()> onClose;
    std::function<void(const SelectedWord &)> onSwitchToVerse;
    // The book's name in a translation (the book id when unknown).
    std::function<QString(const QString &bookId, const QString &translationId)> bookName;
    // Followed while shown: a new main translation reloads the same word position.
    TranslationStore *translations = nullptr;
    BibleTelemetry *telemetry = nullptr;
    WordStudySheetHooks hooks;
    WordStudySurfaceMode mode = WordStudySurfaceMode::bottomSheet;
};

// The content of the word-study bottom sheet: one selection and its lookup, replaced
// together when the reader's translation changes, shown through a body whose identity
// is "word:" + translation + ":" + selection key.
class LiveWordStudySheet : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    LiveWordStudySheet(SelectedWord selection, LiveWordStudySheetDeps deps, QWidget *parent = nullptr);
    ~LiveWordStudySheet() override;

    const SelectedWord &selection() const { return m_selection; }
    // The lookup of the word as shown now (replaced with the selection on a new translation).
    const WordLookup &lookup() const { return m_lookup; }
    WordStudySheetBody *body() const { return m_body; }
    QString bodyIdentity() const { return m_identity; }
    int heightForWidth(int width) const override;

private:
    void translationChanged();
    void buildBody();

    SelectedWord m_selection;
    LiveWordStudySheetDeps m_deps;
    std::unique_ptr<class DrawerPanelTelemetry> m_panel;
    WordLookup m_lookup;
    QVBoxLayout *m_column;
    WordStudySheetBody *m_body = nullptr;
    QString m_identity;
};
