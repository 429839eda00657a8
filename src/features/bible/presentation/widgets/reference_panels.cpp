/*
 * Cards that look up a word in a dictionary or an encyclopedia and appear once something was
 * found. A panel's constructor starts its lookup and returns at once; a coroutine awaits the
 * answer and hands a usable one to a callback, which turns it into title, subtitle and markup for
 * showResult(). That builds the card collapsed, and a tap on its header switches the body through
 * setExpanded(). A lookup that finds nothing leaves the widget hidden.
 */
#include "features/bible/presentation/widgets/reference_panels.h"

#include "bootstrap/app_stores.h"
#include "features/bible/application/word_study_reference_index.h"
#include "features/bible/presentation/widgets/lexicon_rich_text.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The parameters are taken by value because they must live in the coroutine across the wait. The
// guard turns null when the panel is destroyed meanwhile, and it has to be tested before apply,
// which holds a bare pointer to the panel. Dropping empty results here is also what lets the
// callback call entries.first().
QCoro::Task<> applyDictionary(
    QPointer<QObject> guard, QCoro::Task<std::optional<DictionaryResult>> lookup, std::function<void(const DictionaryResult &)> apply)
{
    std::optional<DictionaryResult> result = co_await lookup;
    if (guard && result && !result->entries.isEmpty()) {
        apply(*result);
    }
}

QCoro::Task<> applyArticle(
    QPointer<QObject> guard, QCoro::Task<std::optional<IsbeArticle>> lookup, std::function<void(const IsbeArticle &)> apply)
{
    std::optional<IsbeArticle> article = co_await lookup;
    // A body of nothing but white space counts as no article. The trimming serves this test alone;
    // the body is passed on unchanged.
    if (guard && article && !article->body.trimmed().isEmpty()) {
        apply(*article);
    }
}

// Plain text goes into the card's markup escaped, so that it shows as the text it is.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

class CardHeader final : public QWidget
{
public:
    CardHeader(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the header does nothing, so a press can be abandoned by dragging away.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
            m_onTap();
        }
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// The store is fetched when a lookup runs, not when the lookups are made.
ReferencePanelLookups ReferencePanelLookups::app()
{
    ReferencePanelLookups lookups;
    lookups.dictionary = [](QString language, QString word) {
        return AppStores::instance().wordStudyReferences().dictionaryEntry(std::move(language), std::move(word));
    };
    lookups.encyclopedia = [](QString word) { return AppStores::instance().wordStudyReferences().article(std::move(word)); };
    return lookups;
}

// The lambdas keep a plain pointer, so the index must outlive the returned lookups and the copies
// made of them.
ReferencePanelLookups ReferencePanelLookups::over(WordStudyReferenceIndex &references)
{
    WordStudyReferenceIndex *index = &references;
    ReferencePanelLookups lookups;
    lookups.dictionary = [index](QString language, QString word) { return index->dictionaryEntry(std::move(language), std::move(word)); };
    lookups.encyclopedia = [index](QString word) { return index->article(std::move(word)); };
    return lookups;
}

// Hidden from the start, so the widget takes no room in its parent's layout until showResult()
// shows it.
ExpandableReferenceCard::ExpandableReferenceCard(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    setVisible(false);
}

QString ExpandableReferenceCard::titleText() const
{
    return m_title ? m_title->text() : QString();
}

// Fills the empty column and shows the widget. It adds a new card whenever it runs and points the
// members at the newest; each panel starts at most one lookup, whose callback calls this once.
void ExpandableReferenceCard::showResult(const QString &title, const QString &subtitle, const QString &markup)
{
    m_markup = markup;
    m_result = true;
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("ReferenceCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names the card's object, so the border and background don't spread to the child
    // widgets.
    card->setStyleSheet(QStringLiteral("#ReferenceCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                            .arg(toQColor(AppColors::surface()).name(), toQColor(AppColors::border()).name()));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(6);
    m_header = new CardHeader([this] { setExpanded(!m_expanded); }, card);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = plainLabel(title, 13, toQColor(AppColors::text()), m_header, 700);
    titles->addWidget(m_title);
    if (!subtitle.isEmpty()) {
        titles->addWidget(plainLabel(subtitle, 11, toQColor(AppColors::textMuted()), m_header));
    }
    // The stretch gives the titles all the spare width and keeps the chevron at the right edge.
    row->addLayout(titles, 1);
    m_chevron = plainLabel(QStringLiteral("▾"), 14, toQColor(AppColors::textMuted()), m_header);
    row->addWidget(m_chevron, 0, Qt::AlignTop);
    column->addWidget(m_header);
    m_body = new LexiconRichText(markup, LexiconTextStyle{AppColors::textSecondary(), 13.5, 400, false, 1.45}, false, card);
    // Hidden explicitly, since showing the card would otherwise show its children too.
    m_body->setVisible(false);
    column->addWidget(m_body);
    // The gap above the card is added with the card, so a panel without a result has no stray
    // space.
    m_column->addSpacing(12);
    m_column->addWidget(card);
    setVisible(true);
    setAccessibleName(title);
    updateGeometry();
    if (parentWidget()) {
        parentWidget()->updateGeometry();
    }
}

void ExpandableReferenceCard::setExpanded(bool expanded)
{
    // Before a result there is no body or chevron to change, so m_result must be tested before
    // either is used.
    if (!m_result || m_expanded == expanded) {
        return;
    }
    m_expanded = expanded;
    m_body->setVisible(expanded);
    m_chevron->setText(expanded ? QStringLiteral("▴") : QStringLiteral("▾"));
    updateGeometry();
}

DictionaryPanel::DictionaryPanel(const QString &word, const QString &languageCode, ReferencePanelLookups lookups, QWidget *parent)
    : ExpandableReferenceCard(parent)
{
    // Without a lookup or a word nothing is started and the panel stays hidden.
    if (!lookups.dictionary || word.trimmed().isEmpty()) {
        return;
    }
    std::function<void(const DictionaryResult &)> apply = [this](const DictionaryResult &result) {
        QStringList parts;
        for (const DictionaryEntry &entry : result.entries) {
            // Headword and part of speech are escaped because they are plain text, whereas the
            // entry's body is joined as markup. Two entries become two such blocks with an empty
            // line between them, under the first entry's headword and source.
            QString head = QStringLiteral("<b>") + escaped(entry.headword) + QStringLiteral("</b>");
            if (entry.pos && !entry.pos->isEmpty()) {
                head += QStringLiteral(" <i>") + escaped(*entry.pos) + QStringLiteral("</i>");
            }
            parts.append(head + QStringLiteral("<br/>") + entry.body);
        }
        const QString source = result.entries.first().source;
        showResult(QStringLiteral("Dictionary: ") + result.entries.first().headword, source, parts.join(QStringLiteral("<br/><br/>")));
    };
    // The word is trimmed for the lookup as it was for the test above, so " grace " is looked up
    // as "grace".
    fireAndForget(applyDictionary(QPointer<QObject>(this), lookups.dictionary(languageCode, word.trimmed()), std::move(apply)),
        QStringLiteral("WordActions"));
}

IsbePanel::IsbePanel(const QString &word, ReferencePanelLookups lookups, QWidget *parent)
    : ExpandableReferenceCard(parent)
{
    if (!lookups.encyclopedia || word.trimmed().isEmpty()) {
        return;
    }
    std::function<void(const IsbeArticle &)> apply = [this](const IsbeArticle &article) {
        // The subtitle is "via" and the other headword when the article has one; otherwise it is
        // empty, and showResult() leaves out the second line.
        showResult(QStringLiteral("Encyclopedia: ") + article.headword,
            article.viaHeadword ? QStringLiteral("via ") + *article.viaHeadword : QString(), article.body);
    };
    fireAndForget(
        applyArticle(QPointer<QObject>(this), lookups.encyclopedia(word.trimmed()), std::move(apply)), QStringLiteral("WordActions"));
}
