/*
 * Shows a generated insight about compared words or about a chart, together with the states that
 * come before it. A panel owns a model and a face slot, and its refresh() turns the model's state
 * into one of three faces: the result, a loading row, or a footer that can start generation. The
 * callback given to startPanel() runs refresh() and then emits changed(). Result views are filled
 * through setInsight(), first by their constructor and then by refresh() as newer text arrives,
 * and they reuse their child widgets rather than being rebuilt.
 */
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"

#include "features/lexicon/domain/lexeme_insight_texts.h"
#include "features/lexicon/domain/lexeme_overview_rules.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_controls.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/semantic_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QFont insightBodyFont()
{
    return fontPx(14);
}

QFont insightBoldFont()
{
    return fontPx(14, QFont::Bold);
}

QFont insightItalicFont()
{
    QFont font = fontPx(13);
    font.setItalic(true);
    return font;
}

// The key passage: a tappable paragraph that opens the verse's actions.
class KeyPassage : public PaintedPressable
{
public:
    // Keeps its own copy of the verse, because the tap handler reads it long after the insight it
    // came from may be gone.
    KeyPassage(const DetectedVerse &verse, const QString &note, QWidget *parent)
        : PaintedPressable(parent)
        , m_verse(verse)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        m_paragraph = new LexemeInsightParagraph({{verse.label + QStringLiteral(" — "), insightBoldFont(), AppColors::primary()},
                                                     {note, insightBodyFont(), AppColors::textMuted()}},
            this);
        // Lets presses fall through to this widget, which holds the tap handler; otherwise the
        // paragraph, which fills the whole area, would be the widget under the pointer.
        m_paragraph->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(m_paragraph);
        markAsSemanticButton(this, verse.label);
        setOnTap([this] { LexemeInsightViews::openVerseActions(this, m_verse); });
    }

    QString text() const { return m_paragraph->text(); }

private:
    DetectedVerse m_verse;
    LexemeInsightParagraph *m_paragraph;
};

} // namespace

// Creates the fixed parts empty and leaves the filling to setInsight(), which therefore has to
// come last: it uses the header, the word layout and the divergence label without checking them.
LexemeCompareResultView::LexemeCompareResultView(const LexemeCompareInsight &insight, bool streaming, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_header = new LexemeInsightHeader(LexemeInsightTexts::compareHeader(), streaming, this);
    column->addWidget(m_header);
    // The words have a layout of their own, so a word that arrives later still lands above the
    // divergence label.
    m_body = new QVBoxLayout;
    m_body->setSpacing(10);
    column->addLayout(m_body);
    m_divergence = LexemeInsightViews::plainLabel(QString(), insightBodyFont(), AppColors::text(), this);
    m_divergence->hide();
    column->addWidget(m_divergence);
    setInsight(insight, streaming);
}

// Matches words to paragraphs by position. With three paragraphs in place, an insight of two words
// deletes the third and rewrites the first two, while one of four words rewrites three and appends
// one.
void LexemeCompareResultView::setInsight(const LexemeCompareInsight &insight, bool streaming)
{
    m_header->setBusy(streaming);
    // Deleting a paragraph also takes it out of m_body, so only the list needs trimming here.
    while (m_words.size() > insight.words.size()) {
        delete m_words.takeLast();
    }
    for (int i = 0; i < insight.words.size(); ++i) {
        const LexemeCompareWord &word = insight.words.at(i);
        QList<LexemeInsightParagraph::Run> runs{
            {word.lemma + QStringLiteral(" — "), insightBoldFont(), AppColors::text()}, {word.line, insightBodyFont(), AppColors::text()}};
        if (i < m_words.size()) {
            m_words.at(i)->setRuns(std::move(runs));
        } else {
            auto *paragraph = new LexemeInsightParagraph(std::move(runs), this);
            m_body->addWidget(paragraph);
            m_words.append(paragraph);
        }
    }
    const QString divergence = insight.divergence.trimmed();
    if (m_divergence->text() != divergence) {
        m_divergence->setText(divergence);
    }
    // A divergence of nothing but spaces counts as empty after trimming and hides the label, which
    // paragraphs() then leaves out.
    m_divergence->setVisible(!divergence.isEmpty());
    const std::optional<DetectedVerse> verse = LexemeInsightTexts::keyPassage(insight);
    // The passage widget is replaced only when its verse or note changes, so updates that touch
    // other parts leave it alone. The note is stored and compared untrimmed; storing the trimmed
    // text would make a note with a trailing space look changed on each update.
    if (verse != m_passageVerse || insight.keyPassageNote != m_passageNote) {
        delete m_passage;
        // Cleared at once, because the new insight may have no passage and both keyPassage() and
        // paragraphs() read this pointer.
        m_passage = nullptr;
        m_passageVerse = verse;
        m_passageNote = insight.keyPassageNote;
        if (verse) {
            m_passage = new KeyPassage(*verse, insight.keyPassageNote.trimmed(), this);
            // The outer column is extended at its end, so a rebuilt passage again stands below the
            // divergence.
            layout()->addWidget(m_passage);
        }
    }
}

QStringList LexemeCompareResultView::paragraphs() const
{
    QStringList texts;
    for (const LexemeInsightParagraph *word : m_words) {
        texts.append(word->text());
    }
    // isHidden() reports only whether the label itself was hidden. isVisible() would also be false
    // while a parent is not yet on screen, and the text would go missing from the list.
    if (!m_divergence->isHidden()) {
        texts.append(m_divergence->text());
    }
    if (m_passage) {
        // The cast holds because setInsight() stores nothing but a KeyPassage here; the member is
        // a plain QWidget since that class is local to this source file.
        texts.append(static_cast<KeyPassage *>(m_passage)->text());
    }
    return texts;
}

LexemeChartResultView::LexemeChartResultView(const QString &header, const LexemeChartInsight &insight, bool streaming, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_header = new LexemeInsightHeader(header, streaming, this);
    column->addWidget(m_header);
    m_headline = LexemeInsightViews::plainLabel(QString(), fontPx(15, QFont::DemiBold), AppColors::text(), this);
    m_headline->hide();
    column->addWidget(m_headline);
    m_points = new QVBoxLayout;
    m_points->setSpacing(6);
    column->addLayout(m_points);
    m_caution = LexemeInsightViews::plainLabel(QString(), insightItalicFont(), AppColors::textMuted(), this);
    m_caution->hide();
    column->addWidget(m_caution);
    setInsight(insight, streaming);
}

// Points are matched to paragraphs by position, as the compare view does with words, so a growing
// list adds widgets only for its new points.
void LexemeChartResultView::setInsight(const LexemeChartInsight &insight, bool streaming)
{
    m_header->setBusy(streaming);
    const QString headline = insight.headline.trimmed();
    if (m_headline->text() != headline) {
        m_headline->setText(headline);
    }
    m_headline->setVisible(!headline.isEmpty());
    while (m_pointLabels.size() > insight.points.size()) {
        delete m_pointLabels.takeLast();
    }
    for (int i = 0; i < insight.points.size(); ++i) {
        QList<LexemeInsightParagraph::Run> runs{{LexemeInsightTexts::pointMark(), insightBoldFont(), AppColors::primary()},
            {insight.points.at(i), insightBodyFont(), AppColors::text()}};
        if (i < m_pointLabels.size()) {
            m_pointLabels.at(i)->setRuns(std::move(runs));
        } else {
            auto *paragraph = new LexemeInsightParagraph(std::move(runs), this);
            m_points->addWidget(paragraph);
            m_pointLabels.append(paragraph);
        }
    }
    const QString caution = insight.caution.trimmed();
    // The caution's wording is applied only when there is a caution; a blank one clears the label,
    // which is then hidden.
    const QString cautionText = caution.isEmpty() ? QString() : LexemeInsightTexts::cautionText(caution);
    if (m_caution->text() != cautionText) {
        m_caution->setText(cautionText);
    }
    m_caution->setVisible(!caution.isEmpty());
}

QStringList LexemeChartResultView::paragraphs() const
{
    QStringList texts;
    if (!m_headline->isHidden()) {
        texts.append(m_headline->text());
    }
    for (const LexemeInsightParagraph *point : m_pointLabels) {
        texts.append(point->text());
    }
    if (!m_caution->isHidden()) {
        texts.append(m_caution->text());
    }
    return texts;
}

LexemeCompareInsightPanel::LexemeCompareInsightPanel(const QStringList &strongIds, LexemeInsightService service, QWidget *parent)
    : QWidget(parent)
    , m_model(std::make_unique<LexemeInsightPanelModel<LexemeCompareInsight>>(lexemeCompareSource(std::move(service), strongIds)))
{
    // startPanel() has to run before the first refresh(), which dereferences m_faces. In the
    // callback the face is brought up to date before changed() goes out, so listeners calling
    // content() or resultView() see the new state. The refresh() below sets the first face without
    // emitting changed().
    LexemeInsightFaceSlot::startPanel(this, m_faces, *m_model, [this] {
        refresh();
        Q_EMIT changed();
    });
    refresh();
}

// Defined here because the header only forward-declares LexemeInsightFaceSlot, and unique_ptr
// needs the full type to delete it.
LexemeCompareInsightPanel::~LexemeCompareInsightPanel() = default;

QWidget *LexemeCompareInsightPanel::content() const
{
    return m_faces->current();
}

// The order of the tests matters: anything to show wins over loading, and loading wins over the
// footer. A preview that arrives before the final result is therefore drawn as a result, with
// streaming true.
void LexemeCompareInsightPanel::refresh()
{
    const std::optional<LexemeCompareInsight> &shown = m_model->shown();
    const bool streaming = !m_model->result().has_value();
    if (shown) {
        // A false return means the result face is already up and the factory was not run, so the
        // existing view takes the new insight instead.
        if (!m_faces->show(QStringLiteral("result"), [&] { return m_result = new LexemeCompareResultView(*shown, streaming); })) {
            m_result->setInsight(*shown, streaming);
        }
        return;
    }
    // Dropped before another face is shown, so resultView() is null whenever the panel shows the
    // loading row or the footer.
    m_result = nullptr;
    if (m_model->loading()) {
        m_faces->show(QStringLiteral("loading"), [] { return new LexemeInsightLoadingRow(LexemeInsightTexts::compareLoading()); });
        return;
    }
    const std::optional<QString> error = m_model->error();
    const bool signIn = m_model->needsSignIn();
    // The key carries all that varies in the footer, so a new error or sign-in state asks for a
    // new face: no error gives "idle|0|", while a needed sign-in with error "x" gives "idle|1|x".
    // The error is appended after arg(), so a "%1" inside it stays as it is.
    m_faces->show(QStringLiteral("idle|%1|").arg(signIn) + error.value_or(QString()), [&] {
        return new LexemeInsightFooter(
            error, signIn, LexemeInsightTexts::compareInvitation(), LexemeInsightTexts::compareButton(), [this] { m_model->generate(); });
    });
}

// The panel is returned without a parent and with the default service; the caller has to place it
// in a widget or delete it.
LexemeChartInsightPanel *LexemeChartInsightPanel::forChart(
    const QString &kind, const QString &id, std::function<QString()> digest, std::optional<QString> identity)
{
    const LexemeChartPanelTexts texts = LexemeChartPanelTexts::of(kind, id);
    Inputs inputs;
    inputs.chartKind = kind;
    inputs.strongId = id;
    inputs.digest = std::move(digest);
    inputs.identity = std::move(identity);
    inputs.invitation = texts.invitation;
    inputs.buttonLabel = texts.button;
    inputs.header = texts.header;
    inputs.loadingText = texts.loading;
    auto *panel = new LexemeChartInsightPanel(std::move(inputs));
    panel->setObjectName(texts.key);
    return panel;
}

// m_inputs is declared before m_model and so is initialised first. The model's source must read
// from m_inputs, because the parameter has already been moved from.
LexemeChartInsightPanel::LexemeChartInsightPanel(Inputs inputs, LexemeChartInsightService service, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_model(std::make_unique<LexemeInsightPanelModel<LexemeChartInsight>>(
          lexemeChartSource(std::move(service), m_inputs.chartKind, m_inputs.strongId, m_inputs.digest, m_inputs.identity)))
{
    LexemeInsightFaceSlot::startPanel(this, m_faces, *m_model, [this] {
        refresh();
        Q_EMIT changed();
    });
    refresh();
}

LexemeChartInsightPanel::~LexemeChartInsightPanel() = default;

QWidget *LexemeChartInsightPanel::content() const
{
    return m_faces->current();
}

void LexemeChartInsightPanel::refresh()
{
    const std::optional<LexemeChartInsight> &shown = m_model->shown();
    const bool streaming = !m_model->result().has_value();
    if (shown) {
        // The header text is passed only when the view is created; later updates change the
        // insight and the busy state alone.
        if (!m_faces->show(
                QStringLiteral("result"), [&] { return m_result = new LexemeChartResultView(m_inputs.header, *shown, streaming); })) {
            m_result->setInsight(*shown, streaming);
        }
        return;
    }
    m_result = nullptr;
    if (m_model->loading()) {
        m_faces->show(QStringLiteral("loading"), [&] { return new LexemeInsightLoadingRow(m_inputs.loadingText); });
        return;
    }
    const std::optional<QString> error = m_model->error();
    const bool signIn = m_model->needsSignIn();
    m_faces->show(QStringLiteral("idle|%1|").arg(signIn) + error.value_or(QString()),
        [&] { return new LexemeInsightFooter(error, signIn, m_inputs.invitation, m_inputs.buttonLabel, [this] { m_model->generate(); }); });
}
