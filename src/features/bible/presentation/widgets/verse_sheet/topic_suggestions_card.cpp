/*
 * Draws a card that asks a service for topic ideas about one verse and shows them as chips.
 * suggest() marks the card as loading and starts topicSuggestionsRun(), which reads the verse
 * text, awaits the service, stores the ideas or an error, and rebuilds the card. The state lives
 * in m_loading, m_error, m_suggestions and the leave-out set; rebuild() derives the header and
 * body from it, so a change to any of them must be followed by a rebuild. The request can outlive
 * the card, which is why it holds the card through a QPointer.
 */
#include "features/bible/presentation/widgets/verse_sheet/topic_suggestions_card.h"

#include "features/study/application/topic_suggestion_service.h"
#include "services/bible/ai_safe_bible_text.h"
#include "services/word_study/word_study_service.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/suggestion_chip.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The text control or the pill that starts a request.
class TopicAiAction : public PressableBase
{
public:
    TopicAiAction(QString label, bool pill, std::function<void()> onTap, QWidget *parent = nullptr)
        : PressableBase(parent)
        , m_label(std::move(label))
        , m_pill(pill)
    {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, m_label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        const double padX = m_pill ? 14 : 4;
        const double padY = m_pill ? 7 : 2;
        // Padding is added on both sides and the result rounded up so the label isn't clipped: a
        // label 80 px wide gives a pill of 80 + 28 = 108 and a text control of 80 + 8 = 88.
        return QSizeF(std::ceil(metrics.horizontalAdvance(m_label) + 2 * padX), std::ceil(metrics.height() + 2 * padY)).toSize();
    }

protected:
    // Hides the widget's own font(), so that sizeHint() measures with the same font that
    // paintEvent() draws with.
    QFont font() const { return m_pill ? fontPx(12.5, QFont::Bold) : fontPx(12, QFont::DemiBold); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color primary = AppColors::primary();
        if (m_pill) {
            // The half-pixel inset keeps the whole 1 px outline inside the widget; a radius of
            // half the height makes the ends round.
            const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            painter.setPen(QPen(toQColor(primary.withOpacity(0.5)), 1));
            painter.setBrush(toQColor(primary.withOpacity(0.14)));
            painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        }
        painter.setFont(font());
        painter.setPen(toQColor(primary));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
    bool m_pill;
};

// Gives the cleaned verse text, or an empty string when reading fails. The failure is only logged,
// and the caller goes on to ask for ideas with the reference and no text.
Task<QString> topicSuggestionsVerseText(QString bookId, int chapter, int verse, QString translationId, BibleJsonService *json)
{
    try {
        auto reading = AiSafeBibleText::verse(bookId, chapter, translationId, verse, json);
        co_return WordStudyService::cleanUsfmVerseText(co_await reading);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TopicSuggestions] verse text failed: ") + QString::fromUtf8(error.what()));
    }
    co_return QString();
}

} // namespace

// --- TopicAiMessage --------------------------------------------------------------------

TopicAiMessage::TopicAiMessage(const QString &message, const QString &actionLabel, std::function<void()> onAction, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
    , m_actionLabel(actionLabel)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    QLabel *text = plainTextLabel(message, fontPx(12, QFont::Normal), AppColors::textMuted(), this);
    text->setWordWrap(true);
    column->addWidget(text);
    m_action = new TopicAiAction(actionLabel, true, std::move(onAction), this);
    column->addWidget(m_action, 0, Qt::AlignLeft);
}

// --- TopicSuggestionsCard --------------------------------------------------------------

Task<> topicSuggestionsRun(QPointer<TopicSuggestionsCard> card)
{
    // What the request needs is copied from the card before the first wait, since the card may be
    // destroyed during it. The card must still exist on entry.
    const TopicSuggestionsCard::Inputs inputs = card->m_inputs;
    TopicSuggestionService *service = card->m_deps.service;
    const QString reference = card->reference();
    auto reading = topicSuggestionsVerseText(inputs.bookId, inputs.chapter, inputs.verse, inputs.translationId, card->m_deps.json);
    const QString text = co_await reading;
    // The pointer is tested again after each wait, before the card is touched; when the card is
    // gone, the result is dropped.
    if (!card) {
        co_return;
    }
    // An optional, so that an empty list from the service still counts as an answer and isn't
    // taken for a failure.
    std::optional<QList<TopicSuggestion>> got;
    QString failure;
    try {
        auto generating = service->generate(reference, text);
        got = co_await generating;
    } catch (const StateError &error) {
        // A StateError carries a message to show to the user. Other exceptions are logged and
        // replaced by the general text below.
        failure = error.message();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TopicSuggestions] failed: ") + QString::fromUtf8(error.what()));
        failure = TopicSuggestionsCard::kFailedText;
    }
    if (!card) {
        co_return;
    }
    // The flag must be cleared before rebuild(), or the card would go on showing its loading state
    // and suggest() would ignore further taps.
    card->m_loading = false;
    if (got) {
        card->m_suggestions = *got;
    } else {
        // Ideas from an earlier request stay in m_suggestions after a failure. An empty message is
        // replaced, so the error body has something to show.
        card->m_error = failure.isEmpty() ? TopicSuggestionsCard::kFailedText : failure;
    }
    card->rebuild();
}

TopicSuggestionsCard::TopicSuggestionsCard(Inputs inputs, TopicSuggestionsCardDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(deps)
{
    setObjectName(QStringLiteral("topics-ai-suggestions"));
    // As tall as what it shows, wherever its host puts it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // From here on m_deps.service is set, and both the lookup below and later requests use it
    // without a null check.
    if (!m_deps.service) {
        m_deps.service = &TopicSuggestionService::instance();
    }
    if (const std::optional<QList<TopicSuggestion>> held = m_deps.service->cached(reference())) {
        m_suggestions = *held;
    }
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(14, 12, 14, 14);
    m_column->setSpacing(10);
    // Comes last, because it adds to m_column and reads the held ideas.
    rebuild();
}

QString TopicSuggestionsCard::reference() const
{
    return QStringLiteral("%1 %2:%3").arg(m_inputs.bookName).arg(m_inputs.chapter).arg(m_inputs.verse);
}

void TopicSuggestionsCard::setLeaveOut(QSet<QString> leaveOut)
{
    if (leaveOut == m_inputs.leaveOut) {
        return;
    }
    // m_suggestions keeps the full list and the filter is applied on each rebuild, so an idea can
    // return once its name leaves the set.
    m_inputs.leaveOut = std::move(leaveOut);
    rebuild();
}

QList<TopicSuggestion> TopicSuggestionsCard::visible() const
{
    return visibleTopicSuggestions(m_suggestions, m_inputs.leaveOut);
}

TopicSuggestionsView TopicSuggestionsCard::view() const
{
    // Passing both counts lets the view tell an empty card from a used-up one: five ideas that are
    // all left out give 5 and 0, while a card without ideas gives 0 and 0.
    return topicSuggestionsView(m_loading, m_error.has_value(), int(m_suggestions.size()), int(visible().size()));
}

void TopicSuggestionsCard::suggest()
{
    // Allows one request at a time, so two answers can't race to fill the card.
    if (m_loading) {
        return;
    }
    m_loading = true;
    m_error.reset();
    rebuild();
    fireAndForget(topicSuggestionsRun(QPointer<TopicSuggestionsCard>(this)), QStringLiteral("[TopicSuggestions] suggest"));
}

void TopicSuggestionsCard::rebuild()
{
    // The control tapped may be among the views replaced: they go once its tap is over.
    for (QWidget *old : {m_header, m_body}) {
        // Both are null on the first call, from the constructor. Later, hiding takes the old views
        // off screen at once, while their deletion waits for the event loop.
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    // These pointed into the views just discarded, and a body that doesn't set them again has to
    // leave them empty for the accessors.
    m_refresh = nullptr;
    m_message = nullptr;
    m_chips.clear();
    m_bodyText.clear();
    const TopicSuggestionsView shown = view();
    QPointer<TopicSuggestionsCard> self(this);
    // suggest() rebuilds the card and so replaces the control that was tapped. Queuing the call
    // lets the tap handler return first, and the card is checked again when the call runs.
    const auto again = [self] {
        if (self) {
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self) {
                        self->suggest();
                    }
                },
                Qt::QueuedConnection);
        }
    };

    m_header = new QWidget(this);
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    auto *sparkle = new QLabel(m_header);
    sparkle->setPixmap(MaterialIcons::icon(QStringLiteral("auto_awesome"), toQColor(AppColors::primary()), 16).pixmap(16, 16));
    header->addWidget(sparkle);
    header->addWidget(plainTextLabel(QStringLiteral("AI-suggested"), fontPx(13, QFont::Bold), AppColors::text(), m_header));
    header->addStretch(1);
    if (shown.showRefresh) {
        m_refresh = new TopicAiAction(QStringLiteral("Refresh"), false, again, m_header);
        header->addWidget(m_refresh);
    }
    m_column->addWidget(m_header);

    m_body = new QWidget(this);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    switch (shown.body) {
    case TopicSuggestionsBody::loading: {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new CircularProgress(14, 2, m_body, m_deps.ticker));
        m_bodyText = kLoadingText;
        row->addWidget(plainTextLabel(kLoadingText, fontPx(12, QFont::Normal), AppColors::textMuted(), m_body), 1);
        body->addLayout(row);
        break;
    }
    case TopicSuggestionsBody::error:
        // Reads m_error without a test, so this body may only be chosen when the error flag passed
        // by view() is true.
        m_message = new TopicAiMessage(*m_error, QStringLiteral("Try again"), again, m_body);
        body->addWidget(m_message);
        break;
    case TopicSuggestionsBody::prompt:
        m_message = new TopicAiMessage(kPromptText, QStringLiteral("Suggest topics"), again, m_body);
        body->addWidget(m_message);
        break;
    case TopicSuggestionsBody::chips: {
        auto *wrap = new WrapRow(8, 8, m_body);
        for (const TopicSuggestion &suggestion : visible()) {
            // Copied because the list from visible() is a temporary that ends with the loop, while
            // the chip's tap comes later.
            const QString name = suggestion.name;
            const QString description = suggestion.description;
            auto *chip = new SuggestionChip(suggestion, [self, name, description] {
                if (self && self->m_inputs.onAccept) {
                    fireAndForget(self->m_inputs.onAccept(name, description), QStringLiteral("[TopicSuggestions] accept"));
                }
            });
            m_chips.append(chip);
            wrap->add(chip);
        }
        body->addWidget(wrap);
        break;
    }
    case TopicSuggestionsBody::allAdded:
        m_bodyText = kAllAddedText;
        body->addWidget(plainTextLabel(kAllAddedText, fontPx(12, QFont::Normal), AppColors::textMuted(), m_body));
        break;
    }
    m_column->addWidget(m_body);
}

void TopicSuggestionsCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::primary().withOpacity(0.35)), 1));
    painter.setBrush(toQColor(plainCardColor()));
    painter.drawRoundedRect(box, 12, 12);
}
