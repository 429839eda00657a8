/*
 * Shows what a word's dictionary and encyclopedia lookups found, in collapsible panels or in
 * sections with a spinner. A panel gets a shared future from its ReferencePanelMemory, a section
 * is handed one, and both give it to whenLooked, which calls their show() at once or after the
 * wait, if the widget still lives. A panel stays hidden until there is something to show, and each
 * toggle builds a new card from the kept result. The open flag lives in the memory, so a host that
 * passes the same memory to a new panel keeps both answer and flag.
 */
#include "features/bible/presentation/widgets/verse_sheet/reference_panels.h"

#include "features/bible/application/word_study/word_study_reference_index.h"
#include "features/bible/domain/word_study/reference_panel_texts.h"
#include "features/lexicon/presentation/widgets/lexicon_rich_text.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/reference_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reference_card_header.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Plain text that wraps.
QLabel *referenceLabel(const QString &text, double px, Color color, QWidget *parent, int weight = 400, bool italic = false)
{
    QLabel *label = plainLabel(text, px, toQColor(color), parent, weight, italic);
    label->setWordWrap(true);
    return label;
}

// Margins and spacing are zeroed so that the gaps in these views are the ones added explicitly
// with addSpacing.
QVBoxLayout *referenceColumn(QWidget *view)
{
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// A future that is settled from the start, so that a word with nothing to look up takes the same
// path as a real lookup and whenLooked answers it without waiting.
template<typename T>
SharedFuture<std::optional<T>> readyLookup(std::optional<T> value)
{
    Promise<std::optional<T>> promise;
    promise.setValue(std::move(value));
    return promise.future();
}

// Runs `apply` with the lookup's answer (none when it failed) while `guard` lives; at once
// when the answer is already there, so that a rebuild shows the card without a blink.
template<typename T>
void whenLooked(SharedFuture<std::optional<T>> lookup, QPointer<QObject> guard, std::function<void(const std::optional<T> &)> apply)
{
    // With a ready answer `apply` runs before this function returns, that is, inside the caller's
    // constructor. The callers therefore make this call last, once their column and other members
    // are set.
    if (lookup.isReady()) {
        apply(lookup.hasError() ? std::nullopt : *lookup.state()->value);
        return;
    }
    // The lambda captures nothing and takes all it needs as parameters: a coroutine keeps its
    // parameters in its own frame, while captures would die with the temporary lambda at the first
    // suspension.
    fireAndForget(
        [](SharedFuture<std::optional<T>> future, QPointer<QObject> alive,
            std::function<void(const std::optional<T> &)> run) -> Task<> {
            std::optional<T> value;
            try {
                value = co_await future;
            } catch (...) {
                // A failed lookup becomes an empty answer, so the views treat an error just like a
                // word that was not found.
                value.reset();
            }
            // Tested after the wait, not before it: the widget may have been deleted meanwhile,
            // and `run` holds a bare `this` that only this guard protects.
            if (alive) {
                run(value);
            }
        }(std::move(lookup), std::move(guard), std::move(apply)),
        QStringLiteral("ReferencePanels"));
}

// Lays `view` out again with its host once it filled itself; children added while it is
// shown appear with it rather than a turn of the event loop later.
void revealFilled(QWidget *view)
{
    if (view->isVisible()) {
        for (QWidget *child : view->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Qt sets this attribute once a widget was shown or hidden by an explicit call.
            // Skipping those children keeps a replaced card, hidden by placePanelCard and waiting
            // for its deletion, from coming back.
            if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
                child->show();
            }
        }
    }
    view->updateGeometry();
    // The host is told too, since its own size hint may depend on the view that has just grown.
    if (QWidget *host = view->parentWidget()) {
        host->updateGeometry();
    }
}

// A section's spinner, 24 px above and below it, while its lookup runs; none when the
// answer is already there.
QWidget *startSectionSpinner(QVBoxLayout *column, QWidget *section, bool ready)
{
    if (ready) {
        return nullptr;
    }
    auto *spinner = new CircularProgress(24, 2.5, section);
    column->addSpacing(24);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    return spinner;
}

// The spinner and its space give way to the answer's body, or to `message` without one.
void finishSection(QVBoxLayout *column, QWidget *&spinner, QWidget *body, const QString &message, QWidget *section)
{
    // Deleting the spinner takes its own item out of the layout, and the loop then clears the two
    // spacers left. takeAt hands over ownership of the item, hence the delete. Without a spinner
    // the column is still empty and nothing needs clearing.
    if (spinner) {
        delete spinner;
        // `spinner` refers to the section's own member, so this is also what makes loading() turn
        // false.
        spinner = nullptr;
        while (column->count() > 0) {
            delete column->takeAt(0);
        }
    }
    column->addWidget(body ? body : referenceLabel(message, 13, AppColors::textMuted(), section));
    revealFilled(section);
}

// Shows `card` in its panel in place of `previous`, which goes once the tap that replaced
// it is done; `gap` above the first card.
void placePanelCard(QWidget *panel, QVBoxLayout *column, QWidget *previous, QWidget *card, int gap)
{
    // Hidden at once so that the layout gives its room to the new card, but deleted later: on a
    // toggle the call comes from the old card's own header, which must survive until the handler
    // returns.
    if (previous) {
        previous->hide();
        previous->deleteLater();
    }
    // True for the first card only, because the spacer stays in the column from then on. A
    // dictionary panel toggled three times still has a single gap of 18 px.
    if (column->isEmpty()) {
        column->addSpacing(gap);
    }
    column->addWidget(card);
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    card->show();
    panel->setVisible(true);
    revealFilled(panel);
}

} // namespace

// The instance is fetched inside the functions, so building these lookups, as the panels' default
// argument does, touches no store yet.
ReferencePanelLookups ReferencePanelLookups::app()
{
    ReferencePanelLookups lookups;
    lookups.dictionary = [](QString language, QString word) {
        return AppStores::instance().wordStudyReferences().dictionaryEntry(std::move(language), std::move(word));
    };
    lookups.encyclopedia = [](QString word) { return AppStores::instance().wordStudyReferences().article(std::move(word)); };
    return lookups;
}

ReferencePanelLookups ReferencePanelLookups::over(WordStudyReferenceIndex &references)
{
    WordStudyReferenceIndex *index = &references;
    ReferencePanelLookups lookups;
    lookups.dictionary = [index](QString language, QString word) { return index->dictionaryEntry(std::move(language), std::move(word)); };
    lookups.encyclopedia = [index](QString word) { return index->article(std::move(word)); };
    return lookups;
}

// ---- Memory ----------------------------------------------------------------------------

SharedFuture<std::optional<DictionaryResult>> ReferencePanelMemory::dictionaryFor(
    const QString &language, const QString &word, bool initiallyExpanded, const ReferencePanelLookups &lookups)
{
    // Language "en" and word "love" give "en:love", so the same word in another language counts as
    // a new lookup. The word enters the key untrimmed; only the lookup itself gets the trimmed
    // form.
    const QString key = language + QLatin1Char(':') + word;
    // The remembered future is returned whatever its outcome, so an empty or failed answer is not
    // asked for again under the same key. `initiallyExpanded` is ignored here, which keeps the
    // state the user left. Only one key is held: going from one word to another and back starts a
    // new lookup.
    if (m_dictionary && m_dictionaryKey == key) {
        return *m_dictionary;
    }
    m_dictionaryKey = key;
    m_dictionaryExpanded = initiallyExpanded;
    ++m_dictionaryLookups;
    const QString trimmed = word.trimmed();
    // A blank word or an unset lookup function is answered with nothing at once. Otherwise the
    // task is shared, so that panels built later for the same key can wait on the same run.
    m_dictionary = lookups.dictionary && !trimmed.isEmpty() ? share(lookups.dictionary(language, trimmed))
                                                            : readyLookup<DictionaryResult>(std::nullopt);
    return *m_dictionary;
}

// Follows the same steps as dictionaryFor, but the key is the word alone, as articles are looked
// up without a language.
SharedFuture<std::optional<IsbeArticle>> ReferencePanelMemory::articleFor(
    const QString &word, bool initiallyExpanded, const ReferencePanelLookups &lookups)
{
    if (m_article && m_articleKey == word) {
        return *m_article;
    }
    m_articleKey = word;
    m_encyclopediaExpanded = initiallyExpanded;
    ++m_articleLookups;
    const QString trimmed = word.trimmed();
    m_article = lookups.encyclopedia && !trimmed.isEmpty() ? share(lookups.encyclopedia(trimmed)) : readyLookup<IsbeArticle>(std::nullopt);
    return *m_article;
}

// ---- Dictionary ------------------------------------------------------------------------

DictionaryEntryHeader::DictionaryEntryHeader(const DictionaryEntry &entry, QWidget *parent)
    : QWidget(parent)
    , m_pos(entry.pos ? entry.pos->trimmed() : QString())
{
    auto *column = referenceColumn(this);
    const QString detail = ReferencePanelTexts::entryDetail(entry);
    // This string only serves lineText(). On screen the headword and the detail are separate
    // labels, set 8 px apart and aligned on their baselines because their sizes differ.
    m_line = detail.isEmpty() ? entry.headword : entry.headword + QStringLiteral("  ") + detail;
    auto *line = new QWidget(this);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(referenceLabel(entry.headword, 15, AppColors::text(), line, 700), 0, Qt::AlignBaseline);
    if (!detail.isEmpty()) {
        row->addSpacing(8);
        row->addWidget(referenceLabel(detail, 13, AppColors::textMuted(), line, 400, true), 1, Qt::AlignBaseline);
    } else {
        // Takes up the rest of the row in place of the detail, so that the headword stays at the
        // left.
        row->addStretch(1);
    }
    column->addWidget(line);
    if (!m_pos.isEmpty()) {
        QLabel *pos = referenceLabel(m_pos, 11, AppColors::textMuted(), this);
        QFont font = pos->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        pos->setFont(font);
        column->addSpacing(2);
        column->addWidget(pos);
    }
}

DictionaryEntriesBody::DictionaryEntriesBody(const DictionaryResult &result, QWidget *parent)
    : QWidget(parent)
{
    auto *column = referenceColumn(this);
    bool first = true;
    for (const DictionaryEntry &entry : result.entries) {
        if (!first) {
            column->addSpacing(14);
        }
        first = false;
        auto *header = new DictionaryEntryHeader(entry, this);
        m_headers.append(header);
        column->addWidget(header);
        column->addSpacing(6);
        column->addWidget(new LexiconRichText(entry.body, LexiconTextStyle{AppColors::textSecondary(), 14, 400, false, 1.5}, false, this));
    }
    // first() must not be called on an empty list, so a result without entries passes an empty
    // source instead.
    m_source = ReferencePanelTexts::dictionarySourceLine(result.entries.isEmpty() ? QString() : result.entries.first().source);
    column->addSpacing(12);
    column->addWidget(referenceLabel(m_source, 11, AppColors::textMuted(), this));
}

// A card is open or closed for its whole life: the body is built only when `expanded` is true, and
// expanded() just reads whether it exists. Tapping the header changes nothing here but calls
// `onToggle`, upon which the panel builds another card.
DictionaryCard::DictionaryCard(
    const DictionaryResult &result, const QString &language, bool expanded, std::function<void()> onToggle, QWidget *parent)
    : QWidget(parent)
    , m_caption(ReferencePanelTexts::dictionaryCaption(language))
    , m_headword(ReferencePanelTexts::dictionaryHeadwordLine(result))
{
    auto *column = referenceColumn(this);
    column->setContentsMargins(
        ReferenceCardMetrics::kPadX, ReferenceCardMetrics::kPadTop, ReferenceCardMetrics::kPadX, ReferenceCardMetrics::kPadBottom);
    m_toggle = new ReferenceCardHeader(QStringLiteral("spellcheck"), m_caption, m_headword, expanded, std::move(onToggle), this);
    column->addWidget(m_toggle);
    if (expanded) {
        column->addSpacing(10);
        m_body = new DictionaryEntriesBody(result, this);
        column->addWidget(m_body);
    }
}

void DictionaryCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintReferenceCard(painter, QRectF(rect()));
}

DictionaryPanel::DictionaryPanel(const QString &word, const QString &language, bool initiallyExpanded, ReferencePanelLookups lookups,
    std::shared_ptr<ReferencePanelMemory> memory, QWidget *parent)
    : QWidget(parent)
    , m_language(language)
    , m_memory(memory ? std::move(memory) : std::make_shared<ReferencePanelMemory>())
    , m_column(referenceColumn(this))
{
    // Must come before whenLooked, since a ready answer makes the panel visible within this
    // constructor and a later call would hide it again. The explicit hide also keeps an empty
    // panel hidden when its host is shown.
    setVisible(false);
    SharedFuture<std::optional<DictionaryResult>> lookup = m_memory->dictionaryFor(language, word, initiallyExpanded, lookups);
    whenLooked<DictionaryResult>(
        std::move(lookup), QPointer<QObject>(this), [this](const std::optional<DictionaryResult> &result) { show(result); });
}

bool DictionaryPanel::isExpanded() const
{
    return m_memory->dictionaryExpanded();
}

void DictionaryPanel::toggle()
{
    // The flag changes first because show() reads it for the new card. Before any result has come
    // m_result is empty, so show() returns early and only the flag has changed, which the first
    // card then follows.
    m_memory->setDictionaryExpanded(!m_memory->dictionaryExpanded());
    show(m_result);
}

// This overload hides QWidget::show() by name, so within the class, or through a pointer to it,
// the widget itself is made visible with setVisible(true).
void DictionaryPanel::show(const std::optional<DictionaryResult> &result)
{
    if (!ReferencePanelTexts::hasEntries(result)) {
        return;
    }
    // Kept for later toggles. On a toggle `result` is m_result itself, and the assignment changes
    // nothing.
    m_result = result;
    DictionaryCard *previous = m_card;
    m_card = new DictionaryCard(
        *m_result, m_language, m_memory->dictionaryExpanded(), [this] { toggle(); }, this);
    placePanelCard(this, m_column, previous, m_card, 18);
}

// The column has to exist before the spinner is put into it, which holds because m_column is
// declared ahead of m_spinner. Readiness is read here, before the body moves `lookup` away.
DictionaryEntrySection::DictionaryEntrySection(SharedFuture<std::optional<DictionaryResult>> lookup, QWidget *parent)
    : QWidget(parent)
    , m_column(referenceColumn(this))
    , m_spinner(startSectionSpinner(m_column, this, lookup.isReady()))
{
    whenLooked<DictionaryResult>(
        std::move(lookup), QPointer<QObject>(this), [this](const std::optional<DictionaryResult> &result) { show(result); });
}

// Runs once per section, since whenLooked delivers a single answer. Either m_body or m_message
// gets set, and finishSection shows the message only when the body is null.
void DictionaryEntrySection::show(const std::optional<DictionaryResult> &result)
{
    if (ReferencePanelTexts::hasEntries(result)) {
        m_body = new DictionaryEntriesBody(*result, this);
    } else {
        m_message = ReferencePanelTexts::dictionaryMissingText();
    }
    finishSection(m_column, m_spinner, m_body, m_message, this);
}

// ---- Encyclopedia ----------------------------------------------------------------------

IsbeArticleBody::IsbeArticleBody(const IsbeArticle &article, QWidget *parent)
    : QWidget(parent)
    , m_headword(ReferencePanelTexts::articleHeadwordLine(article))
    , m_source(ReferencePanelTexts::articleSourceLine(article))
{
    auto *column = referenceColumn(this);
    QLabel *headword = referenceLabel(m_headword, 11.5, AppColors::textMuted(), this, 700);
    QFont font = headword->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    headword->setFont(font);
    column->addWidget(headword);
    column->addSpacing(8);
    column->addWidget(new LexiconRichText(article.body, LexiconTextStyle{AppColors::text(), 14, 400, false, 1.45}, false, this));
    column->addSpacing(10);
    column->addWidget(referenceLabel(m_source, 11, AppColors::textMuted(), this));
}

IsbePanel::IsbePanel(const QString &word, bool initiallyExpanded, ReferencePanelLookups lookups,
    std::shared_ptr<ReferencePanelMemory> memory, QWidget *parent)
    : QWidget(parent)
    , m_memory(memory ? std::move(memory) : std::make_shared<ReferencePanelMemory>())
    , m_column(referenceColumn(this))
{
    // Hidden before the lookup is followed, for the same reason as in DictionaryPanel: a ready
    // article shows the panel from within this constructor.
    setVisible(false);
    SharedFuture<std::optional<IsbeArticle>> lookup = m_memory->articleFor(word, initiallyExpanded, lookups);
    whenLooked<IsbeArticle>(
        std::move(lookup), QPointer<QObject>(this), [this](const std::optional<IsbeArticle> &article) { show(article); });
}

bool IsbePanel::isExpanded() const
{
    return m_memory->encyclopediaExpanded();
}

void IsbePanel::toggle()
{
    // As with the dictionary, the flag goes first and show() then rebuilds the card from the kept
    // article, or does nothing when there is none.
    m_memory->setEncyclopediaExpanded(!m_memory->encyclopediaExpanded());
    show(m_article);
}

void IsbePanel::show(const std::optional<IsbeArticle> &article)
{
    if (!ReferencePanelTexts::hasArticle(article)) {
        return;
    }
    m_article = article;
    QWidget *card = ViewFactory<IsbeArticleCardView>::make(*m_article, m_memory->encyclopediaExpanded(), [this] { toggle(); });
    // Without a view from the factory the panel stays as it is: hidden if this was the first
    // answer, otherwise with its present card.
    if (!card) {
        return;
    }
    QWidget *previous = m_card;
    m_card = card;
    // The card was made without a parent being passed; adding it to the column makes it a child of
    // this panel, which then owns it.
    placePanelCard(this, m_column, previous, m_card, 12);
}

IsbeArticleSection::IsbeArticleSection(SharedFuture<std::optional<IsbeArticle>> lookup, QWidget *parent)
    : QWidget(parent)
    , m_column(referenceColumn(this))
    , m_spinner(startSectionSpinner(m_column, this, lookup.isReady()))
{
    whenLooked<IsbeArticle>(
        std::move(lookup), QPointer<QObject>(this), [this](const std::optional<IsbeArticle> &article) { show(article); });
}

// Ends the loading state with either the article or the message, so the section, unlike the panel,
// is never left blank after an answer.
void IsbeArticleSection::show(const std::optional<IsbeArticle> &article)
{
    if (ReferencePanelTexts::hasArticle(article)) {
        m_body = new IsbeArticleBody(*article, this);
    } else {
        m_message = ReferencePanelTexts::encyclopediaMissingText();
    }
    finishSection(m_column, m_spinner, m_body, m_message, this);
}
