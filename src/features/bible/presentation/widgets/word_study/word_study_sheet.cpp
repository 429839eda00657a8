/*
 * Shows the study of one word, from its lookup to the finished sheet. LiveWordStudySheet looks the
 * selection up and builds a WordStudySheetBody for it, and does so again when the translation
 * changes. The body waits for the fast result and then puts up the result view or the error view.
 * The result view builds the sections its sources model names, and a change of the model or of the
 * reading font queues a rebuild of them. The full result may come later, through a shared future
 * that the renderings, the verse count pill and the assistant's text use.
 */
#include "features/bible/presentation/widgets/word_study/word_study_sheet.h"

#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/word_study/drawer_panel_telemetry.h"
#include "features/bible/domain/passage_copy.h"
#include "features/bible/domain/word_study/word_study_texts.h"
#include "features/bible/presentation/widgets/inspector/inspector_surface_frame.h"
#include "features/bible/presentation/widgets/verse_sheet/reference_panels.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/lexicon/presentation/widgets/lexicon_definition.h"
#include "features/lexicon/presentation/widgets/lexicon_rich_text.h"
#include "features/lexicon/presentation/widgets/lexicon_speak_button.h"
#include "models/screen_chat_context.h"
#include "services/bible/translation_store.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/animated_reveal.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/ai_chat_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/lexicon_online_notice.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QWidget *titleText(const QString &word, QWidget *parent, const QString &readingFont = QString())
{
    QFont font = fontPx(30);
    if (!readingFont.isEmpty()) {
        font = applyOriginalLanguageFont(readingFont, font);
    }
    // Set last, so the title is bold whichever font the step above answered.
    font.setWeight(QFont::Bold);
    auto *title = new ShrinkToFitText(word, font, 20, parent);
    title->setColor(toQColor(AppColors::text()));
    return title;
}

// A view over the full result: the renderings card once it has them, the loading card
// before and after a failure.
class RenderingsSlot final : public QWidget
{
public:
    RenderingsSlot(SharedFuture<WordStudyResult> full, std::optional<QString> pageKey, WordRenderingsMapDeps deps, QWidget *parent)
        : QWidget(parent)
        , m_column(new QVBoxLayout(this))
        , m_pageKey(std::move(pageKey))
        , m_deps(std::move(deps))
    {
        m_column->setContentsMargins(0, 0, 0, 0);
        // Each rebuild of the result view makes a new slot. Taking a finished result at once keeps
        // the loading card from flashing up again every time.
        if (full.isReady() && !full.hasError()) {
            show(full.state()->value);
            return;
        }
        m_loading = new WordStudyRenderingsLoadingCard(this);
        m_column->addWidget(m_loading);
        std::function<void(std::optional<WordStudyResult>)> apply
            = [this](std::optional<WordStudyResult> value) { show(std::move(value)); };
        // The slot can be deleted by a rebuild while the result is still on its way, so the future
        // gets a guarded pointer along with the callback.
        fireAndForget(applyWhenReady(full, QPointer<QObject>(this), apply), QStringLiteral("WordStudy"));
    }

private:
    // Inside this class the name covers QWidget::show(); a caller that holds a plain QWidget
    // pointer still reaches that one.
    void show(std::optional<WordStudyResult> full)
    {
        if (!full) {
            return;
        }
        delete m_loading;
        m_loading = nullptr;
        // A hidden widget takes neither room nor spacing in the column, so a word without
        // renderings leaves no gap. This also works from the constructor, since a child hidden
        // explicitly is not shown along with its parent.
        if (full->renderings.isEmpty()) {
            hide();
            return;
        }
        m_column->addWidget(new WordRenderingsMapCard(*full, m_pageKey, m_deps, this));
    }

    QVBoxLayout *m_column;
    std::optional<QString> m_pageKey;
    WordRenderingsMapDeps m_deps;
    QWidget *m_loading = nullptr;
};

} // namespace

// Stands in for the result view when the fast lookup brought nothing, so all it can name is the
// selected text itself.
WordStudyErrorView::WordStudyErrorView(const QString &word, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // The surface frame holds the sides and the top; a sheet's frame leaves the bottom to it.
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->addWidget(titleText(word, this), 1);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, [onClose] {
        if (onClose) {
            onClose();
        }
    });
    row->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(row);
    column->addWidget(
        plainLabel(QStringLiteral("Word study could not be loaded for this word."), 14, toQColor(AppColors::textSecondary()), this));
}

// ---- Headers ----

namespace {

QWidget *anchorLineView(const WordStudyResult &result, const QString &translationId, QWidget *parent)
{
    return plainLabel(
        WordStudyAnchorLine::text(WordStudyAnchorInputs::of(result, translationId)), 12, toQColor(AppColors::textMuted()), parent);
}

// Turns missing, empty and white-space-only text into one empty string, so the fallbacks below
// need only isEmpty(). Other text is answered as it is, without trimming: " a" stays " a".
QString nonBlank(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty() ? *text : QString();
}

} // namespace

// Fills the header field by field: first from the entry chosen in the sources model, then from the
// word's own entry. The widget comes back without a parent, and the caller has to give it one. As
// it reads the chosen entry only while being built, it has to be built again when another source
// is picked.
QWidget *buildLexiconHeaderBlock(const WordStudyResultView &view, QWidget *actions)
{
    const WordStudyResult &fast = view.fast();
    const std::optional<LexiconEntryRecord> &own = fast.lexiconEntry;
    const std::optional<LexiconEntryRecord> current = view.model().currentEntry();
    // Refers to one of the two entries without a copy; it may still be empty when the word has no
    // entry of its own and none is chosen.
    const std::optional<LexiconEntryRecord> &shown = current ? current : own;

    // A chosen entry with a blank lemma borrows the own entry's, and if that is blank too the
    // title shows the word as selected. The title is therefore blank only if the word is.
    QString headword = shown ? nonBlank(shown->lemma) : QString();
    if (headword.isEmpty()) {
        headword = own ? nonBlank(own->lemma) : QString();
    }
    if (headword.isEmpty()) {
        headword = fast.word;
    }
    QString transliteration = shown ? nonBlank(shown->transliteration) : QString();
    if (transliteration.isEmpty() && own) {
        transliteration = nonBlank(own->transliteration);
    }
    QString pos = shown ? shortPosLabel(shown->morphology) : QString();
    // The own entry steps in only when the shown one has no morphology at all. If it has one that
    // yields no short label, the label stays out rather than coming from another source.
    if (pos.isEmpty() && (!shown || !shown->morphology) && own) {
        pos = shortPosLabel(own->morphology);
    }

    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(12);
    auto *left = new QVBoxLayout;
    left->setSpacing(4);
    auto *headRow = new QHBoxLayout;
    headRow->setSpacing(6);
    headRow->addWidget(titleText(headword, header, view.headwordFontFamily()), 1);
    headRow->addWidget(
        new LexiconSpeakButton(headword, transliteration.isEmpty() ? std::nullopt : std::optional<QString>(transliteration), header), 0,
        Qt::AlignVCenter);
    left->addLayout(headRow);
    if (!transliteration.isEmpty() || !pos.isEmpty()) {
        // With "logos" and "noun" the line reads "[logos] noun". Joining a list leaves no stray
        // space when only one of the two is there.
        QStringList parts;
        if (!transliteration.isEmpty()) {
            parts.append(QLatin1Char('[') + transliteration + QLatin1Char(']'));
        }
        if (!pos.isEmpty()) {
            parts.append(pos);
        }
        left->addWidget(plainLabel(parts.join(QLatin1Char(' ')), 14, toQColor(AppColors::textSecondary()), header, 400, true));
    }
    // The parse line is built only for a word with a Strong number. It gets the lookup the view
    // keeps, so a rebuilt header does not start another one.
    if (fast.strongNumber) {
        left->addWidget(new WordParseLine(
            view.parseLookup(), LexicalGenderLookup::fromEntries(view.model().entryList()), view.model().sourcesSettled(), header));
    }
    columns->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    // These layouts have no widget of their own yet. Once they are joined to the header's layout,
    // the actions become the header's children and are deleted with it.
    right->addWidget(actions, 0, Qt::AlignRight);
    // The pill's action holds copies of the hooks and the translation id instead of the view. The
    // header is guarded because a rebuild may delete it, after which the hook is given a null
    // context.
    QPointer<QWidget> context(header);
    const WordStudySheetHooks hooks = view.hooks();
    const QString translationId = view.translationId();
    right->addWidget(new VerseCountPill(
                         view.full(),
                         [context, hooks, translationId](const WordStudyResult &full) {
                             if (hooks.openVersesDrawer) {
                                 hooks.openVersesDrawer(context, full, translationId);
                             }
                         },
                         header),
        0, Qt::AlignRight);
    right->addStretch(1);
    columns->addLayout(right);
    column->addLayout(columns);
    if (lexiconHeaderShowsAnchor(fast, view.translationId())) {
        column->addWidget(anchorLineView(fast, view.translationId(), header));
    }
    if (fast.strongNumber) {
        const WordMarkContext &mark = view.markContext();
        column->addWidget(new WordStudyTextBasisLine(fast.sourceId, *fast.strongNumber, mark.bookId, mark.chapter, mark.verse, header));
    }
    return header;
}

// The plainer header, with the selected word itself as its title. It asks the sources model for no
// entry, so choosing another source leaves its texts as they were. Like the lexicon header it
// comes back without a parent.
QWidget *buildWordStudyResultHeader(const WordStudyResultView &view, QWidget *actions)
{
    const WordStudyResult &fast = view.fast();
    auto *header = new QWidget;
    auto *columns = new QHBoxLayout(header);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(12);
    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(titleText(fast.word, header));
    auto *chips = new QHBoxLayout;
    chips->setSpacing(6);
    QPointer<QWidget> context(header);
    const WordStudySheetHooks hooks = view.hooks();
    const QString translationId = view.translationId();
    chips->addWidget(new VerseCountPill(
        view.full(),
        [context, hooks, translationId](const WordStudyResult &full) {
            if (hooks.openVersesDrawer) {
                hooks.openVersesDrawer(context, full, translationId);
            }
        },
        header));
    if (fast.strongNumber) {
        auto *chip = plainLabel(LexiconExplorerService::displayStrong(*fast.strongNumber), 12, toQColor(AppColors::primary()), header, 700);
        // Keeps the number on one line when the chip row gets narrow.
        chip->setWordWrap(false);
        chip->setContentsMargins(10, 4, 10, 4);
        fillBackground(chip, AppColors::background());
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    left->addLayout(chips);
    left->addWidget(anchorLineView(fast, view.translationId(), header));
    if (fast.lexiconEntry) {
        left->addWidget(
            plainLabel(QStringLiteral("Lexicon: ") + fast.lexiconEntry->sourceLabel, 12, toQColor(AppColors::textMuted()), header));
    }
    columns->addLayout(left, 1);
    columns->addWidget(actions, 0, Qt::AlignTop | Qt::AlignRight);
    return header;
}

// ---- Result view ----

WordStudyResultView::WordStudyResultView(WordStudyResult fast, SharedFuture<WordStudyResult> full, QString translationId,
    std::function<void()> onClose, std::function<void()> onSwitchToVerse, WordMarkContext markContext, WordStudySheetHooks hooks,
    QWidget *parent)
    : QScrollArea(parent)
    , m_fast(std::move(fast))
    , m_full(std::move(full))
    , m_translationId(std::move(translationId))
    , m_onClose(std::move(onClose))
    , m_onSwitchToVerse(std::move(onSwitchToVerse))
    , m_mark(std::move(markContext))
    , m_hooks(std::move(hooks))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_content);
    // The surface frame holds the sides and the top.
    m_column->setContentsMargins(0, 0, 0, 20);
    m_column->setSpacing(0);
    // The chrome row sits beside the body in the column, not inside it, so rebuild() can throw the
    // sections away without touching the buttons.
    m_chrome = buildChromeRow();
    m_column->addWidget(m_chrome);
    m_column->addSpacing(8);
    setWidget(m_content);
    // The sheet paints the surface; the list and its content stay see-through.
    m_content->setAutoFillBackground(false);
    setAutoFillBackground(false);

    m_model = std::make_unique<WordStudySourcesModel>(m_fast, m_translationId, m_hooks.sources);
    // Only queues a rebuild: the model may report a change while a section's own handler is still
    // running.
    connect(m_model.get(), &WordStudySourcesModel::changed, this, [this] { scheduleRebuild(); });
    // Any scroll inside the view is the reader reading: a late source list no longer moves it.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_model->noteUserScroll(); });
    if (ReadingPreferencesStore *reading = m_hooks.reading) {
        m_headwordFont = reading->fontFamily();
        connect(reading, &ReadingPreferencesStore::changed, this, [this, reading] {
            // The view takes nothing but the family from this store, so a change that leaves it
            // the same needs no rebuild.
            if (reading->fontFamily() != m_headwordFont) {
                m_headwordFont = reading->fontFamily();
                scheduleRebuild();
            }
        });
    }

    // This copy serves assistantResult(), which answers the fast result as long as there is no
    // full one. The sections that need the full result wait on the future themselves.
    if (m_full.isReady() && !m_full.hasError()) {
        m_fullResult = m_full.state()->value;
    } else {
        std::function<void(std::optional<WordStudyResult>)> keep
            = [this](std::optional<WordStudyResult> value) { m_fullResult = std::move(value); };
        fireAndForget(applyWhenReady(m_full, QPointer<QObject>(this), keep), QStringLiteral("WordStudy"));
    }
    // Sources that answer at once are in the first build.
    m_model->start();
    // Called directly instead of through the queue, so the view has its sections before anyone
    // measures it.
    rebuild();
}

WordStudyResultView::~WordStudyResultView()
{
    // Runs while the view's members still stand, ahead of the model's own destruction.
    m_model->close();
}

WordStudyResult WordStudyResultView::assistantResult() const
{
    return m_fullResult ? *m_fullResult : m_fast;
}

QWidget *WordStudyResultView::buildChromeRow()
{
    // The row belongs to the view's content and goes with it, which is why its action can hold
    // `this` directly.
    auto *row = new QWidget(m_content);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AskAssistantButton([this] { askAssistant(); }, QStringLiteral("Study this word with the assistant"),
        QStringLiteral("Study this word with the Study Assistant"), row));
    layout->addStretch(1);
    layout->addWidget(new WordVerseToggle(WordVerseToggle::Scope::word, {}, m_onSwitchToVerse, false, row));
    layout->addStretch(1);
    layout->addWidget(new WordSheetIconButton(QStringLiteral("close"), QStringLiteral("Close"), m_onClose, 36, row));
    return row;
}

void WordStudyResultView::askAssistant()
{
    if (m_hooks.countAction) {
        m_hooks.countAction(QStringLiteral("ask_assistant"));
    }
    // An early tap goes out with the fast result rather than waiting for the full one. The entry
    // comes from the model at the same moment, so the assistant is told about the source chosen
    // now.
    const WordStudyResult result = assistantResult();
    const ScreenChatContext chat = wordStudyChatContext(result, m_model->currentEntry());
    const QString prompt = wordStudyPrompt(result);
    // A hook replaces the app's own chat sheet altogether; only one of the two is opened.
    if (m_hooks.openAssistant) {
        m_hooks.openAssistant(this, chat, prompt);
    } else {
        fireAndForget(ViewFactory<AiChatSheetView>::make(this, chat, prompt), QStringLiteral("AiChatSheet"));
    }
}

void WordStudyResultView::share()
{
    if (m_hooks.countAction) {
        m_hooks.countAction(QStringLiteral("share"));
    }
    WordStudyShareRequest request;
    request.entry = m_model->currentEntry();
    // Book "John", chapter 3 and verse 16 give "John 3:16".
    request.reference
        = m_mark.bookName + QLatin1Char(' ') + QString::number(m_mark.chapter) + QLatin1Char(':') + QString::number(m_mark.verse);
    request.link = passageShareLink(m_mark.bookId, m_mark.chapter, m_mark.translationId, m_mark.verse);
    request.strongNumber = m_fast.strongNumber;
    request.word = m_fast.word;
    if (m_hooks.openShare) {
        m_hooks.openShare(this, request);
    } else {
        debugPrint(QStringLiteral("[WordStudy] share of “%1” waits for the word share composer").arg(request.word));
    }
}

// Puts the picker into the same scrolled content as the sections. The chrome row and the body are
// hidden, not deleted, so endMarkMode() can bring them back as they were. Every early return comes
// before the first change to the view, and so leaves the sections on screen.
void WordStudyResultView::mark()
{
    // Counted ahead of the checks below, so a tap counts even when no picker opens.
    if (m_hooks.countAction) {
        m_hooks.countAction(QStringLiteral("mark_open"));
    }
    if (m_picker) {
        return;
    }
    if (!m_hooks.markPicker) {
        debugPrint(QStringLiteral("[WordStudy] marking “%1” waits for the word mark picker").arg(m_fast.word));
        return;
    }
    // The close action is handed out of the view's control; after the view is gone a call to it
    // does nothing.
    QPointer<WordStudyResultView> self(this);
    QWidget *picker = m_hooks.markPicker(m_mark, [self] {
        if (self) {
            self->endMarkMode();
        }
    });
    if (!picker) {
        return;
    }
    // Read before anything is hidden, because the shorter content could pull the scroll bar back.
    m_scrollBeforeMark = verticalScrollBar()->value();
    m_picker = picker;
    m_chrome->hide();
    if (m_body) {
        m_body->hide();
    }
    picker->setParent(m_content);
    m_column->addWidget(picker);
    picker->show();
    // The picker is laid out before the scroll position changes, so the bar already has the
    // picker's range when it goes to the top.
    layOutContentNow();
    verticalScrollBar()->setValue(0);
    updateGeometry();
}

void WordStudyResultView::endMarkMode()
{
    if (!m_picker) {
        return;
    }
    // The picker's own button (Back, Save, Remove) is what closes it: it goes once that
    // event is done.
    QWidget *picker = m_picker;
    // Cleared first, so a second close returns at the check above and rebuild() no longer takes
    // the view to be in mark mode.
    m_picker = nullptr;
    m_column->removeWidget(picker);
    picker->hide();
    picker->deleteLater();
    m_chrome->show();
    if (m_body) {
        m_body->show();
    }
    // The order matters: setValue() is clamped to the bar's range, which fits the picker until the
    // sections are laid out again. With a range of 0 to 200 left over from the picker, a kept
    // position of 800 would end up at 200.
    layOutContentNow();
    verticalScrollBar()->setValue(m_scrollBeforeMark);
    updateGeometry();
}

// Makes the widget for one section under `parent`, or answers null when there is nothing to show,
// which rebuild() skips. The current entry is read anew on each call, so the sections follow the
// chosen source.
QWidget *WordStudyResultView::buildSection(WordStudySection section, QWidget *parent)
{
    const std::optional<LexiconEntryRecord> entry = m_model->currentEntry();
    switch (section) {
    case WordStudySection::lexiconHeader:
    case WordStudySection::resultHeader: {
        // Made without a parent; the layout of the header that receives them takes them over.
        auto *actions = new WordDrawerActions(
            m_fast.word, [this] { mark(); }, [this] { share(); });
        QWidget *header = section == WordStudySection::lexiconHeader ? buildLexiconHeaderBlock(*this, actions)
                                                                     : buildWordStudyResultHeader(*this, actions);
        header->setParent(parent);
        return header;
    }
    case WordStudySection::anchorCallout:
        return wordStudyAnchorCallout(m_translationId, m_fast.sourceId, m_fast.word, parent);
    case WordStudySection::divider:
        return new LexiconDividerRow(m_model->pageKey(), nullptr, parent);
    case WordStudySection::pills:
        return new LexiconSourcePills(
            m_model->entryList(), m_model->selected(), [this](int index) { m_model->selectSource(index); }, m_model->extraPills(), parent);
    case WordStudySection::onlineNotice:
        return new LexiconOnlineNotice(
            m_model->sources(), [this] { m_model->loadSources(); }, parent);
    case WordStudySection::encyclopedia:
        return new IsbeArticleSection(articleLookup(), parent);
    case WordStudySection::dictionary:
        return new DictionaryEntrySection(dictionaryLookup(), parent);
    case WordStudySection::definition:
        return LexiconDefinition::article(entry && entry->definition ? *entry->definition : QString(), parent);
    case WordStudySection::history: {
        const std::optional<QString> key = m_model->pageKey();
        // The history is asked for by page key, so a word without one has no such section.
        if (!key) {
            return nullptr;
        }
        // The label comes from the word's own entry, not the chosen one, so it stays the same when
        // another source is picked. The Latin forms below do the opposite and follow the chosen
        // entry's lemma.
        const QString label = m_fast.lexiconEntry && m_fast.lexiconEntry->lemma ? *m_fast.lexiconEntry->lemma : m_fast.word;
        return new WordStudyHistorySection(*key, label, m_hooks.lexemeIndex, parent);
    }
    case WordStudySection::renderings:
        return new RenderingsSlot(m_full, m_model->pageKey(), m_hooks.renderings, parent);
    case WordStudySection::latinForms: {
        const QString lemma = entry && entry->lemma ? *entry->lemma : m_fast.word;
        return new LatinFrequencyPanel(lemma, m_fast.word, entry, references(), parent);
    }
    case WordStudySection::usageEtymology:
        // An entry is required here and for the footer; without one both sections are left out.
        return entry ? wordStudyUsageEtymology(*entry, parent) : nullptr;
    case WordStudySection::footer:
        return entry ? new LexiconSourceFooter(entry->sourceId, parent) : nullptr;
    }
    return nullptr;
}

// Asks on the first call and keeps the shared future, so each rebuilt header reads the same
// answer. The method is const because the headers hold the view as const.
SharedFuture<std::optional<WordParse>> WordStudyResultView::parseLookup() const
{
    if (!m_parse) {
        // Stands in when the hooks bring no parse lookup. Being static, it is made on first need
        // and shared by all result views.
        static WordParseLookup offline;
        WordParseLookup &parses = m_hooks.parses ? *m_hooks.parses : offline;
        // The leading :: is needed, since within the class the plain name means the member that
        // shares the word. A word without a Strong number is looked up with an empty string in its
        // place.
        m_parse = ::share(parses.find(m_mark.bookId, m_mark.chapter, m_mark.verse, m_fast.strongNumber.value_or(QString()), m_fast.word));
    }
    return *m_parse;
}

QString WordStudyResultView::headwordFontFamily() const
{
    return m_headwordFont;
}

WordStudyReferenceIndex &WordStudyResultView::references() const
{
    return m_hooks.sources.references ? *m_hooks.sources.references : WordStudyReferenceIndex::none();
}

SharedFuture<std::optional<IsbeArticle>> WordStudyResultView::articleLookup()
{
    // The article depends only on the selected word, which stays the same for the view's life, so
    // the first future serves every rebuild and the loading does not start over.
    if (!m_article) {
        m_article = ::share(references().article(m_fast.word));
    }
    return *m_article;
}

SharedFuture<std::optional<DictionaryResult>> WordStudyResultView::dictionaryLookup()
{
    if (!m_dictionary) {
        m_dictionary = ::share(references().dictionaryEntry(m_model->language(), m_fast.word));
    }
    return *m_dictionary;
}

void WordStudyResultView::scheduleRebuild()
{
    // Changes often come from inside a section (a pill's tap, the notice's Retry), which
    // the rebuild deletes: it waits for the event to return, and runs once for a burst (a
    // rebuild since then already shows the change).
    m_rebuildQueue.request();
}

void WordStudyResultView::rebuild()
{
    m_rebuildQueue.ran();
    // Read before the body goes, because without it the content is shorter and the bar may lose
    // its position.
    const int scroll = verticalScrollBar()->value();
    delete m_body;
    m_body = new QWidget(m_content);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    m_shown = m_model->sections();
    const bool multi = m_model->multiSource();
    for (const WordStudySection section : m_shown) {
        if (QWidget *view = buildSection(section, m_body)) {
            // With several sources, a text section gets 4 px on top of the column's spacing of 14,
            // so it stands 18 px below the section before it.
            if (multi
                && (section == WordStudySection::encyclopedia || section == WordStudySection::dictionary
                    || section == WordStudySection::definition)) {
                column->addSpacing(4);
            }
            column->addWidget(view);
        }
    }
    column->addSpacing(16);
    if (m_picker) {
        // Mark mode: the sections wait out of sight, in their place above the picker.
        m_column->insertWidget(m_column->indexOf(m_picker), m_body);
        m_body->hide();
        // The reader is looking at the picker, so its scroll position is left alone. endMarkMode()
        // shows the new body, lays it out and restores the position kept from before.
        return;
    }
    m_column->addWidget(m_body);
    // A layout shows a widget added under a shown parent one turn later; the old body is
    // already gone, so without this one frame paints the sheet empty.
    if (m_content->isVisible()) {
        m_body->show();
    }
    layOutContentNow();
    // Comes after the layout pass, when the bar's range fits the new sections. If they are shorter
    // than before, the position ends at the new maximum.
    verticalScrollBar()->setValue(scroll);
    updateGeometry();
}

void WordStudyResultView::layOutContentNow()
{
    // Shown, the content is laid out at the viewport's width at once rather than on the
    // next turn (or the frame between paints the new sections unplaced). Not shown yet, it
    // is laid out when it is shown, at the width it is shown at: laying it out before, at
    // a width of its own, would measure every text once more for nothing.
    if (!isVisible()) {
        return;
    }
    // QScrollArea answers this event by fitting its widget and the scroll bars' range. sendEvent()
    // runs that before it returns, where a posted event would come too late for callers that set
    // the scroll position next.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
}

// The height of the whole content, not of the visible part, so a sheet can grow to show all
// sections before it has to scroll. Hidden widgets do not count: in mark mode the answer is the
// picker's height.
int WordStudyResultView::heightForWidth(int width) const
{
    return m_content->layout()->hasHeightForWidth() ? m_content->layout()->heightForWidth(width) : m_content->sizeHint().height();
}

QSize WordStudyResultView::sizeHint() const
{
    return m_content->sizeHint();
}

// ---- Sheet body ----

WordStudySheetBody::WordStudySheetBody(WordStudySurfaceMode mode, WordLookup lookup, QString word, QString translationId,
    std::function<void()> onClose, std::function<void()> onSwitchToVerse, WordMarkContext markContext, WordStudySheetHooks hooks,
    QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(480), parent)
    , m_mode(mode)
    , m_lookup(std::move(lookup))
    , m_word(std::move(word))
    , m_translationId(std::move(translationId))
    , m_onClose(std::move(onClose))
    , m_onSwitchToVerse(std::move(onSwitchToVerse))
    , m_mark(std::move(markContext))
    , m_hooks(std::move(hooks))
{
    // Folding phones split the sheet; this build knows none, so a sheet always hugs.
    const bool sheet = m_mode == WordStudySurfaceMode::bottomSheet;
    auto *content = new SurfaceContentBox(sheet ? kHeightFactor : 0.0);
    m_column = content->column();
    m_frame = BibleInspectorSurfaceFrame::install(this, {m_mode, kHeightFactor, kBottomInsetAdjust, sheet, std::nullopt}, content);
    // A lookup that has already answered is shown without the loading ring. An error is passed on
    // as none, so a failure and a word without a result both lead to the error view.
    if (m_lookup.fast.isReady()) {
        showFast(m_lookup.fast.hasError() ? std::nullopt : m_lookup.fast.state()->value);
        return;
    }
    m_loading = new QWidget(content);
    m_loading->setFixedHeight(160);
    auto *centre = new QVBoxLayout(m_loading);
    centre->addWidget(new CircularProgress(36, 3, m_loading), 0, Qt::AlignCenter);
    m_column->addWidget(m_loading, 0, Qt::AlignTop);
    std::function<void(std::optional<WordStudyResult>)> apply = [this](std::optional<WordStudyResult> fast) { showFast(std::move(fast)); };
    // The sheet may be closed, or given another body, before the answer comes; the guarded pointer
    // goes along for that case.
    fireAndForget(applyWhenReady(m_lookup.fast, QPointer<QObject>(this), apply), QStringLiteral("WordStudy"));
}

// Runs once for a body, either straight from the constructor or when the fast lookup answers. The
// frame has to be installed by then, as the new view goes into the frame's content.
void WordStudySheetBody::showFast(std::optional<WordStudyResult> fast)
{
    delete m_loading;
    m_loading = nullptr;
    QWidget *content = m_frame->child();
    if (fast) {
        // The full result is passed on as a future, finished or not; the result view does its own
        // waiting, so the sheet appears as soon as the fast result is there.
        m_result = new WordStudyResultView(*fast, m_lookup.full, m_translationId, m_onClose, m_onSwitchToVerse, m_mark, m_hooks, content);
        m_column->addWidget(m_result);
    } else {
        m_error = new WordStudyErrorView(m_word, m_onClose, content);
        m_column->addWidget(m_error, 0, Qt::AlignTop);
    }
    // The new view rarely wants the same height as the loading ring, so the outer layout is told
    // to ask again.
    updateGeometry();
}

int WordStudySheetBody::heightForWidth(int width) const
{
    return m_frame->heightForWidth(width);
}

// ---- Live sheet ----

LiveWordStudySheet::LiveWordStudySheet(SelectedWord selection, LiveWordStudySheetDeps deps, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(480), parent)
    , m_selection(std::move(selection))
    , m_deps(std::move(deps))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    if (m_deps.telemetry) {
        // Belongs to the live sheet and not to the body, so it carries on when a change of
        // translation replaces the body.
        m_panel = std::make_unique<DrawerPanelTelemetry>(*m_deps.telemetry, this, QStringLiteral("word_study"));
    }
    // The lookup is started here and in translationChanged(); buildBody() only hands on what
    // m_lookup holds, so it has to be set first.
    m_lookup = m_deps.lookup(m_selection);
    if (m_deps.translations) {
        connect(m_deps.translations, &TranslationStore::changed, this, [this] { translationChanged(); });
    }
    buildBody();
}

LiveWordStudySheet::~LiveWordStudySheet() = default;

void LiveWordStudySheet::translationChanged()
{
    const QString id = m_deps.translations->translationId();
    // Ids that differ only in case count as the same translation: "KJV" after "kjv" starts no new
    // lookup and keeps the body.
    if (id.compare(m_selection.translationId, Qt::CaseInsensitive) == 0) {
        return;
    }
    m_selection.translationId = id;
    m_lookup = m_deps.lookup(m_selection);
    buildBody();
}

void LiveWordStudySheet::buildBody()
{
    // Translation "kjv" and word id "a|3" give "word:kjv:a|3". A body already built for that
    // identity stays, along with its scroll position and chosen source.
    const QString identity = QStringLiteral("word:") + m_selection.translationId + QLatin1Char(':') + m_selection.id;
    if (m_body && identity == m_identity) {
        return;
    }
    delete m_body;
    m_identity = identity;
    WordMarkContext mark;
    mark.bookId = m_selection.bookId;
    // Without a name hook the book's id takes the name's place, and then also appears in the
    // reference of a share.
    mark.bookName = m_deps.bookName ? m_deps.bookName(m_selection.bookId, m_selection.translationId) : m_selection.bookId;
    mark.chapter = m_selection.chapter;
    mark.verse = m_selection.verse;
    mark.translationId = m_selection.translationId;
    mark.tokenIndex = m_selection.tokenIndex;
    QPointer<LiveWordStudySheet> self(this);
    std::function<void()> toVerse = [self] {
        // The selection is read at the tap, so the callback gets the translation id the sheet
        // shows by then.
        if (self && self->m_deps.onSwitchToVerse) {
            self->m_deps.onSwitchToVerse(self->m_selection);
        }
    };
    m_body = new WordStudySheetBody(
        m_deps.mode, m_lookup, m_selection.word, m_selection.translationId, m_deps.onClose, toVerse, mark, m_deps.hooks, this);
    m_column->addWidget(m_body);
    // A sheet not yet on screen shows its body along with itself. One already up has to show the
    // replacement here, or it would stay empty until the layout's next turn.
    if (isVisible()) {
        m_body->show();
    }
    updateGeometry();
}

int LiveWordStudySheet::heightForWidth(int width) const
{
    return m_body ? m_body->heightForWidth(width) : 160;
}
