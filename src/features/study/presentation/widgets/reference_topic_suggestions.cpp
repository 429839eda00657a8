/*
 * Asks a service for topics that suit a passage and shows the answer as chips, each of which tags
 * the passage through the study store. Two coroutines do the waiting and hold the panel by
 * QPointer, since it can be destroyed while they are suspended. They and the panel's methods
 * change a few state fields and then call rebuild(), which draws the whole body from those fields.
 * The generation counter ties an answer to the request that asked for it.
 */
#include "features/study/presentation/widgets/reference_topic_suggestions.h"

#include "features/study/application/add_reference_rules.h"
#include "features/study/application/cross_reference_resolver.h"
#include "features/study/application/topic_suggestion_service.h"
#include "features/study/presentation/widgets/study_text_link.h"
#include "services/bible/ai_safe_bible_text.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/suggestion_chip.h"
#include "shared/widgets/wrap_row.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

CardDecoration topicSuggestionsCard()
{
    // Starts from the shared stained-glass surface and replaces only its border.
    CardDecoration card = stainedGlassSurfaceDecoration(12);
    card.borderColor = AppColors::primary().withOpacity(0.35);
    card.borderWidth = 1;
    return card;
}

} // namespace

Task<> referenceTopicSuggestionsAsk(QPointer<ReferenceTopicSuggestions> panel, int generation)
{
    // What the request needs is copied, or taken as a pointer, before the first wait, so the
    // service call below does not go through the panel. The panel must still exist on entry;
    // suggest() sees to that by passing itself.
    const BiblePassage passage = panel->m_passage;
    const QString label = panel->m_referenceLabel;
    TopicSuggestionService *service = &panel->service();
    // A book that cannot be resolved to an id is sent on under the name the passage has.
    const QString bookId = resolveCrossRefBookId(passage.reference.book, panel->m_deps.text).value_or(passage.reference.book);
    auto reading = AiSafeBibleText::textForReference(bookId, passage.reference.chapter, passage.text, passage.translationId,
        passage.reference.verseEnd, passage.reference.verseStart, panel->m_deps.json);
    const QString text = co_await reading;
    // The panel may have gone while the text was being read; in that case no request is made to
    // the service.
    if (!panel) {
        co_return;
    }
    std::optional<QList<TopicSuggestion>> answer;
    std::optional<QString> failure;
    try {
        auto generating = service->generate(label, text);
        answer = co_await generating;
    } catch (const StateError &error) {
        // A StateError carries its own message to the panel, so it is caught ahead of the general
        // handler, which logs the details and shows a fixed sentence instead.
        failure = error.message();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TopicSuggestions] %1 failed: %2").arg(label, errorMessage(error)));
        failure = QStringLiteral("Couldn't get suggestions.");
    }
    // The result is used only if the panel still exists and no newer request has raised
    // m_generation. The existence test comes first because the second one reads the panel.
    if (!panel || generation != panel->m_generation) {
        co_return;
    }
    panel->m_loading = false;
    if (answer) {
        panel->m_suggestions = *answer;
    } else {
        // The earlier suggestions stay in m_suggestions after a failure, but rebuild() looks at
        // the error first, so they are not shown.
        panel->m_error = failure;
    }
    panel->rebuild();
}

Task<> referenceTopicSuggestionsAdd(QPointer<ReferenceTopicSuggestions> panel, TopicSuggestion suggestion)
{
    // The suggestion is a by-value parameter on purpose: the original lives in a chip's callback,
    // and a rebuild during the wait removes that chip.
    BibleStudyStore &store = panel->store();
    const QString passageId = panel->m_passageId;
    try {
        auto adding = addSuggestedTopic(store, passageId, suggestion);
        co_await adding;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TopicSuggestions] adding %1 failed: %2").arg(suggestion.name, errorMessage(error)));
        // On failure the panel is left as it was, so the chip stays and can be tapped again.
        co_return;
    }
    if (panel) {
        // The store's changed signal also leads to rebuild(). Running it twice does no harm,
        // because each run starts from an empty body.
        panel->rebuild();
    }
}

ReferenceTopicSuggestions::ReferenceTopicSuggestions(
    QString passageId, QString referenceLabel, BiblePassage passage, ReferenceTopicSuggestionsDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_referenceLabel(std::move(referenceLabel))
    , m_passage(std::move(passage))
    , m_deps(deps)
{
    setObjectName(QStringLiteral("ReferenceTopicSuggestions"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DecoratedBox(topicSuggestionsCard(), this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new MaterialGlyph(QStringLiteral("auto_awesome"), AppColors::primary(), 16, card));
    header->addWidget(pickerLabel(QStringLiteral("AI topic suggestions"), 13, QFont::Bold, AppColors::text(), card), 1);
    m_refresh = studyTextLink(
        QStringLiteral("Refresh"), 12, [this] { suggest(); }, card);
    m_refresh->setFixedHeight(24);
    header->addWidget(m_refresh);
    column->addLayout(header);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    column->addLayout(m_body);

    // A held list counts as loaded, so the panel opens with its chips and "Refresh" instead of the
    // "Suggest topics" line, and no request is made.
    if (const std::optional<QList<TopicSuggestion>> held = service().cached(m_referenceLabel)) {
        m_suggestions = *held;
        m_loaded = true;
    }
    connect(&store(), &BibleStudyStore::changed, this, &ReferenceTopicSuggestions::rebuild);
    // Has to come after m_refresh and m_body are created, as rebuild() uses both without a null
    // test.
    rebuild();
}

ReferenceTopicSuggestions::~ReferenceTopicSuggestions() = default;

BibleStudyStore &ReferenceTopicSuggestions::store() const
{
    return m_deps.store ? *m_deps.store : AppStores::instance().study();
}

TopicSuggestionService &ReferenceTopicSuggestions::service() const
{
    return m_deps.service ? *m_deps.service : TopicSuggestionService::instance();
}

QList<TopicSuggestion> ReferenceTopicSuggestions::visibleSuggestions() const
{
    // Worked out from the store on each call, while m_suggestions keeps the full answer. With
    // "Grace" and "Faith" suggested and the passage already tagged "faith", only "Grace" is left;
    // once that tag is removed, "Faith" comes back at the next rebuild.
    return visibleTopicSuggestions(m_suggestions, store().getTopicsForPassage(m_passageId));
}

QStringList ReferenceTopicSuggestions::links() const
{
    return m_links;
}

void ReferenceTopicSuggestions::suggest()
{
    // One request at a time: a second call while loading changes nothing, not even the generation.
    if (m_loading) {
        return;
    }
    m_loading = true;
    // Means that suggestions were asked for, not that they arrived, so it stays true after a
    // failure and "Refresh" is then offered beside "Try again".
    m_loaded = true;
    m_error.reset();
    const int generation = ++m_generation;
    // Drawn before the request starts, so the spinner replaces the old body and its link at once.
    rebuild();
    fireAndForget(
        referenceTopicSuggestionsAsk(QPointer<ReferenceTopicSuggestions>(this), generation), QStringLiteral("[TopicSuggestions]"));
}

void ReferenceTopicSuggestions::add(const TopicSuggestion &suggestion)
{
    fireAndForget(
        referenceTopicSuggestionsAdd(QPointer<ReferenceTopicSuggestions>(this), suggestion), QStringLiteral("[TopicSuggestions]"));
}

void ReferenceTopicSuggestions::rebuild()
{
    // This can run inside the click of a link that sits in m_body, so the old widgets must outlive
    // the current call. The lists below are emptied with it, so that chips() does not return chips
    // already taken out.
    clearLayoutLater(m_body);
    m_chips.clear();
    m_bodyText.clear();
    m_links.clear();
    QWidget *card = m_refresh->parentWidget();
    const bool refreshShown = m_loaded && !m_loading;
    m_refresh->setVisible(refreshShown);
    if (refreshShown) {
        m_links.append(m_refresh->text());
    }
    const auto lineWithLink = [&](const QString &text, const QString &link) {
        auto *row = new QWidget(card);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        QLabel *label = pickerLabel(text, 12, QFont::Normal, AppColors::textMuted(), row);
        label->setWordWrap(true);
        line->addWidget(label, 1);
        QPushButton *button = studyTextLink(
            link, 12, [this] { suggest(); }, row);
        button->setFixedHeight(24);
        line->addWidget(button);
        m_body->addWidget(row);
        m_bodyText = text;
        // Put in front because "Refresh" may already be in the list: after a failure links() gives
        // "Try again", then "Refresh".
        m_links.prepend(link);
    };
    // The order of these tests sets which state wins: loading, then an error, then not yet asked,
    // then the suggestions. Each branch ends with updateGeometry(), as the body's height may have
    // changed.
    if (m_loading) {
        m_body->addWidget(new CircularProgress(18, 2, card, m_deps.ticker), 0, Qt::AlignLeft);
        updateGeometry();
        return;
    }
    if (m_error) {
        lineWithLink(*m_error, QStringLiteral("Try again"));
        updateGeometry();
        return;
    }
    if (!m_loaded) {
        lineWithLink(QStringLiteral("Get AI-suggested topics for this passage."), QStringLiteral("Suggest topics"));
        updateGeometry();
        return;
    }
    const QList<TopicSuggestion> visible = visibleSuggestions();
    // Covers both an empty answer and one whose topics the passage already has.
    if (visible.isEmpty()) {
        m_bodyText = QStringLiteral("No new suggestions.");
        m_body->addWidget(pickerLabel(m_bodyText, 12, QFont::Normal, AppColors::textMuted(), card));
        updateGeometry();
        return;
    }
    auto *chips = new WrapRow(8, 8, card);
    for (const TopicSuggestion &suggestion : visible) {
        // The callback holds its own copy of the suggestion, since the list being looped over ends
        // with this call.
        auto *chip = new SuggestionChip(suggestion, [this, suggestion] { add(suggestion); });
        chips->add(chip);
        m_chips.append(chip);
    }
    m_body->addWidget(chips);
    updateGeometry();
}
