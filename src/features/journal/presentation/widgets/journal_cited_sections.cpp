/*
 * Builds the sections that list a journal entry's cited theologians, topics and original-language
 * words, as rows that can open a route. Citations and words appear at once with what is already
 * known; a coroutine then loads the letters or resolves the words, and its result replaces the
 * rows. Topics are resolved directly from the study store and rebuilt when it changes. All three
 * sections pass their new tiles to showRows(), which discards the previous ones. Tiles navigate
 * through the push function in the dependencies, by default the router found from the tile. The
 * coroutines watch their section through a QPointer, since it may be destroyed while they wait.
 */
#include "features/journal/presentation/widgets/journal_cited_sections.h"

#include "features/journal/application/journal_references_rules.h"
#include "services/letters/letter_data_service.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr double kCitedIconSize = 20;
constexpr double kCitedRowRadius = 12;

QLabel *journalCitedText(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    // Backend text is shown as written, never read as markup.
    QLabel *label = plainTextLabel(text, font, color, parent, true);
    // Left even for a right-to-left word (a Hebrew lemma), as the rest of the row reads.
    label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    return label;
}

// With no widget, or no router found for it, the tap does nothing.
void journalCitedPush(QWidget *from, const QString &route)
{
    if (AppRouter *router = from ? routerOf(from) : nullptr) {
        router->push(route);
    }
}

// Fills in the loader and the push function, so the sections can use both without a check. A null
// study store stays null here and is looked up by journalCitedStudy() when needed.
JournalCitedDeps journalCitedDefaults(JournalCitedDeps deps)
{
    if (!deps.letters) {
        // The lambda captures nothing, which matters for a coroutine: its captures would live in
        // the lambda object and not in the coroutine's own frame.
        deps.letters = []() -> Task<QList<Letter>> {
            auto loading = LetterDataService::instance().loadCatalogFull();
            const LetterLibrary library = co_await loading;
            co_return library.letters;
        };
    }
    if (!deps.push) {
        deps.push = &journalCitedPush;
    }
    return deps;
}

BibleStudyStore *journalCitedStudy(const JournalCitedDeps &deps)
{
    return deps.study ? deps.study : &AppStores::instance().study();
}

} // namespace

// ---- JournalCitedIcon ----

JournalCitedIcon::JournalCitedIcon(QString name, QColor color, double size, QWidget *parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_color(color)
    , m_size(size)
{
    // The widget is 4 pixels larger than the icon, so a 20-pixel icon sits in a 24-pixel square.
    setFixedSize(int(size) + 4, int(size) + 4);
    // Clicks on the icon go straight to the row below it, which handles the tap.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void JournalCitedIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    MaterialIcons::paint(painter, rect(), m_name, m_color, m_size);
}

// ---- JournalCitedSectionLabel ----

JournalCitedSectionLabel::JournalCitedSectionLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 16, 0, 8);
    QFont font = fontPx(11, QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    m_label = journalCitedText(text, font, AppColors::textMuted(), this);
    box->addWidget(m_label);
}

QString JournalCitedSectionLabel::text() const
{
    return m_label->text();
}

// ---- JournalCitedRow ----

JournalCitedRow::JournalCitedRow(
    const QString &title, const QString &subtitle, std::function<void()> onTap, std::optional<bool> chevron, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_subtitle(subtitle)
    , m_onTap(std::move(onTap))
    , m_chevron(chevron.value_or(static_cast<bool>(m_onTap)))
{ }

// Called last by the row constructors, once their text column is filled: the column takes the
// spare width and pushes the chevron to the right edge. The chevron follows the tap handler unless
// the caller chose it, and the hand cursor depends on the handler alone. The previews pass true
// with an empty handler, so they show a chevron but keep the normal cursor.
void JournalCitedRow::finishRow(QHBoxLayout *row, QVBoxLayout *column)
{
    row->addLayout(column, 1);
    if (m_chevron) {
        row->addWidget(
            new JournalCitedIcon(QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), 20, this), 0, Qt::AlignVCenter);
    }
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
    }
}

void JournalCitedRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the row cancels the tap, as with a button.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // The handler may navigate or cause the rows to be rebuilt, so nothing of the row is used
        // after it returns.
        m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- JournalCitationRow ----

JournalCitationRow::JournalCitationRow(const QString &icon, const QString &title, const QString &subtitle, const QString &linkLabel,
    std::function<void()> onTap, std::optional<bool> chevron, QWidget *parent)
    : JournalCitedRow(title, subtitle, std::move(onTap), chevron, parent)
    , m_icon(icon)
    , m_linkLabel(linkLabel)
{
    setObjectName(QStringLiteral("JournalCitationRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);
    row->addWidget(new JournalCitedIcon(icon, toQColor(AppColors::primary()), kCitedIconSize, this), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    column->addWidget(journalCitedText(title, fontPx(14, QFont::Bold), AppColors::text(), this));
    // An empty text gets no label at all, since even an empty label would take up a line and the
    // column's spacing.
    if (!subtitle.isEmpty()) {
        column->addWidget(journalCitedText(subtitle, fontPx(13), AppColors::textSecondary(), this));
    }
    if (!linkLabel.isEmpty()) {
        column->addWidget(journalCitedText(linkLabel, fontPx(12, QFont::DemiBold), AppColors::primary(), this));
    }
    finishRow(row, column);
}

// ---- JournalWordRow ----

JournalWordRow::JournalWordRow(const QString &title, const QString &subtitle, const QString &body, std::function<void()> onTap,
    std::optional<bool> chevron, const QString &icon, QWidget *parent)
    : JournalCitedRow(title, subtitle, std::move(onTap), chevron, parent)
    , m_body(body)
{
    setObjectName(QStringLiteral("JournalWordRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(12);
    // The icon is coloured by the chevron that the base class has already decided on, so a word or
    // topic that leads nowhere looks muted.
    const Color iconColor = hasChevron() ? AppColors::primary() : AppColors::textMuted();
    row->addWidget(new JournalCitedIcon(icon, toQColor(iconColor), kCitedIconSize, this), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    column->addWidget(journalCitedText(title, fontPx(15, QFont::Bold), AppColors::text(), this));
    if (!subtitle.isEmpty()) {
        column->addWidget(journalCitedText(subtitle, fontPx(12), AppColors::textSecondary(), this));
    }
    if (!body.isEmpty()) {
        column->addWidget(journalCitedText(body, fontPx(13), AppColors::textMuted(), this));
    }
    finishRow(row, column);
}

void JournalWordRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Half a pixel of inset puts the 1-pixel border on pixel centres: a line at 0.5 covers 0 to 1,
    // where a line at 0 would be blurred over two pixels and cut off at the edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCitedRowRadius, kCitedRowRadius);
    painter.fillPath(path, toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawPath(path);
}

// ---- tiles ----

_CitationTile::_CitationTile(
    JournalCitation citation, CitationLink link, std::function<void(QWidget *, const QString &)> push, QWidget *parent)
    : JournalCitationRow(journalCitationIcon(citation.kind), journalCitationTitle(citation), citation.gloss,
        journalCitationLinkLabel(link.kind),
        link.kind == CitationLinkKind::none ? std::function<void()>() : std::function<void()>([this] { _open(); }), std::nullopt, parent)
    , m_link(std::move(link))
    , m_push(std::move(push))
{ }

// Reached only for links of a kind other than none; for none the constructor passes an empty
// handler, and the row gets neither chevron nor hand cursor. The handler is created before m_link
// and m_push are set, which works because it reads them only when tapped. A link that yields no
// route is ignored.
void _CitationTile::_open()
{
    if (const std::optional<QString> route = journalCitationRoute(m_link); route && m_push) {
        m_push(this, *route);
    }
}

namespace {

std::function<void()> journalRouteTap(
    QWidget *from, const std::optional<QString> &route, std::function<void(QWidget *, const QString &)> push)
{
    // An empty function makes the row plain: no chevron, no hand cursor and no reaction to clicks.
    if (!route || !push) {
        return {};
    }
    // The bare pointer is the tile that stores this function, so the two live equally long. The
    // route is copied, as the word or topic it came from is gone once the tile is built.
    return [from, target = *route, push = std::move(push)] { push(from, target); };
}

} // namespace

// The base class is not built yet when this is passed on, so journalRouteTap() may only store the
// pointer and must not call anything on it.
_WordTile::_WordTile(ResolvedJournalLexeme word, std::function<void(QWidget *, const QString &)> push, QWidget *parent)
    : JournalWordRow(journalWordTitle(word), journalWordSubtitle(word), word.lexeme.gloss,
        journalRouteTap(this, word.route(), std::move(push)), std::nullopt, QStringLiteral("translate"), parent)
{ }

_TopicTile::_TopicTile(ResolvedJournalTopic topic, std::function<void(QWidget *, const QString &)> push, QWidget *parent)
    : JournalWordRow(topic.topic.topic, journalTopicSubtitle(topic), topic.topic.gloss,
        journalRouteTap(this, topic.route(), std::move(push)), std::nullopt, QStringLiteral("sell"), parent)
{ }

// ---- sections ----

JournalCitedSectionBase::JournalCitedSectionBase(bool showLabel, QWidget *parent)
    : QWidget(parent)
    , m_showLabel(showLabel)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    m_column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

// The heading shares the column with the rows and is left out here.
QList<QWidget *> JournalCitedSectionBase::rows() const
{
    QList<QWidget *> shown;
    for (int i = 0; i < m_column->count(); ++i) {
        QWidget *widget = m_column->itemAt(i)->widget();
        if (widget && widget != m_label) {
            shown.append(widget);
        }
    }
    return shown;
}

void JournalCitedSectionBase::showRows(const QString &label, const QList<QWidget *> &rows)
{
    // takeAt() hands over the layout item but not its widget, so the two are disposed of
    // separately.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deletion waits for the event loop, so a row whose own click led to this rebuild
            // survives until its handler has returned. Until then it is still a child of the
            // section, and hiding it takes it off the screen at once.
            widget->deleteLater();
            widget->hide();
        }
        delete item;
    }
    // The old heading is among the widgets just discarded, so the pointer is cleared before the
    // early return for an empty list.
    m_label = nullptr;
    // A section without rows shows no heading either.
    if (rows.isEmpty()) {
        return;
    }
    if (m_showLabel) {
        m_label = new JournalCitedSectionLabel(label, this);
        m_column->addWidget(m_label);
    }
    for (QWidget *row : rows) {
        // The tiles are created without a parent; from here on the section owns them.
        row->setParent(this);
        m_column->addWidget(row);
    }
}

Task<> journalLoadCitationLetters(QPointer<JournalCitationsSection> section)
{
    if (!section) {
        co_return;
    }
    // The loader is copied into the coroutine, so the function and whatever it captured last
    // through the wait even if the section does not.
    auto request = section->m_deps.letters;
    QList<Letter> letters;
    bool loaded = false;
    try {
        auto loading = request();
        letters = co_await loading;
        loaded = true;
    } catch (const std::exception &error) {
        // A failed load is only logged; the rows built without letters stay on screen.
        debugPrint(QStringLiteral("[JournalReferences] the letter catalogue did not load: ") + QString::fromUtf8(error.what()));
    }
    // Checked again because the section may have been destroyed during the wait.
    if (!section) {
        co_return;
    }
    // This is a count and not a flag because rebuilds can overlap: with two loads running it goes
    // from 2 to 1 and reaches 0 only when both have ended, whether they succeeded or not.
    --section->m_loading;
    if (loaded) {
        section->showLetters(letters);
    }
}

JournalCitationsSection::JournalCitationsSection(QList<JournalCitation> citations, bool showLabel, JournalCitedDeps deps, QWidget *parent)
    : JournalCitedSectionBase(showLabel, parent)
    , m_citations(std::move(citations))
    , m_deps(journalCitedDefaults(std::move(deps)))
{
    setObjectName(QStringLiteral("JournalCitationsSection"));
    rebuild();
}

// The rows appear first without any letters, so the citations can be read while the catalogue
// loads. The count goes up before the launch, so that it is right even if the load ends before the
// call returns.
void JournalCitationsSection::rebuild()
{
    showLetters({});
    if (m_citations.isEmpty()) {
        return;
    }
    // The service keeps the library; asking on each build picks up a catalogue that
    // arrived or changed since.
    ++m_loading;
    fireAndForget(journalLoadCitationLetters(QPointer<JournalCitationsSection>(this)), QStringLiteral("JournalReferences"));
}

void JournalCitationsSection::showLetters(const QList<Letter> &letters)
{
    QList<QWidget *> rows;
    // One index serves all citations of this build; with an empty list it resolves them without
    // the letters.
    const CitationLetterIndex index(letters);
    for (const JournalCitation &citation : m_citations) {
        rows.append(new _CitationTile(citation, index.resolve(citation), m_deps.push));
    }
    showRows(kJournalTheologiansLabel, rows);
}

JournalTopicsSection::JournalTopicsSection(QList<JournalTopic> topics, bool showLabel, JournalCitedDeps deps, QWidget *parent)
    : JournalCitedSectionBase(showLabel, parent)
    , m_topics(std::move(topics))
    , m_deps(journalCitedDefaults(std::move(deps)))
{
    setObjectName(QStringLiteral("JournalTopicsSection"));
    // Without topics the section neither looks up the study store nor listens to it; rebuild()
    // keeps to the same rule.
    if (!m_topics.isEmpty()) {
        connect(journalCitedStudy(m_deps), &BibleStudyStore::changed, this, &JournalTopicsSection::rebuild);
    }
    rebuild();
}

void JournalTopicsSection::rebuild()
{
    QList<QWidget *> rows;
    if (!m_topics.isEmpty()) {
        const QList<Topic> studyTopics = journalCitedStudy(m_deps)->currentSnapshot().topics;
        for (const ResolvedJournalTopic &topic : resolveJournalTopics(m_topics, studyTopics)) {
            rows.append(new _TopicTile(topic, m_deps.push));
        }
    }
    showRows(kJournalTopicsLabel, rows);
}

Task<> journalResolveSectionWords(QPointer<JournalWordsSection> section, int generation)
{
    if (!section) {
        co_return;
    }
    QList<JournalLexeme> words = section->m_words;
    JournalLemmaFinder finder = section->m_deps.finder;
    // Empty means that resolving failed, which differs from a successful result with no words:
    // only a result replaces the rows.
    std::optional<QList<ResolvedJournalLexeme>> resolved;
    try {
        auto resolving = resolveJournalLexemes(std::move(words), std::move(finder));
        resolved = co_await resolving;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[JournalReferences] the words did not resolve: ") + QString::fromUtf8(error.what()));
    }
    // A result counts only for the list it was started for. If setWords() brings a new list while
    // generation 1 is waiting, start() moves on to 2, and the first result is dropped. It must
    // also leave m_resolving alone, as that now belongs to the second run.
    if (!section || section->m_generation != generation) {
        co_return;
    }
    section->m_resolving = false;
    if (resolved) {
        section->showWords(*resolved);
    }
}

JournalWordsSection::JournalWordsSection(QList<JournalLexeme> words, bool showLabel, JournalCitedDeps deps, QWidget *parent)
    : JournalCitedSectionBase(showLabel, parent)
    , m_words(std::move(words))
    , m_deps(journalCitedDefaults(std::move(deps)))
{
    setObjectName(QStringLiteral("JournalWordsSection"));
    start();
}

void JournalWordsSection::setWords(QList<JournalLexeme> words)
{
    // The same list handed in again (shared data) keeps its resolution; another list,
    // even an equal one, starts afresh.
    if (words.constData() == m_words.constData() && words.size() == m_words.size()) {
        // The generation is left as it is, so a lookup still running for this list can deliver its
        // result.
        return;
    }
    m_words = std::move(words);
    start();
}

// Shows the words unresolved first, then looks them up in the background; showWords() builds the
// rows in both cases.
void JournalWordsSection::start()
{
    QList<ResolvedJournalLexeme> unresolved;
    for (const JournalLexeme &word : std::as_const(m_words)) {
        unresolved.append(ResolvedJournalLexeme{word, std::nullopt});
    }
    showWords(unresolved);
    // Raised even for an empty list, so that a lookup for the previous words cannot fill the
    // section again.
    ++m_generation;
    if (m_words.isEmpty()) {
        m_resolving = false;
        return;
    }
    // Set before the launch: if the lookup finished within the call, setting it afterwards would
    // leave it true for good.
    m_resolving = true;
    fireAndForget(journalResolveSectionWords(QPointer<JournalWordsSection>(this), m_generation), QStringLiteral("JournalReferences"));
}

void JournalWordsSection::showWords(const QList<ResolvedJournalLexeme> &words)
{
    QList<QWidget *> rows;
    for (const ResolvedJournalLexeme &word : words) {
        rows.append(new _WordTile(word, m_deps.push));
    }
    showRows(kJournalWordsLabel, rows);
}

// ---- previews ----

JournalTheologiansPreview::JournalTheologiansPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalTheologiansPreview"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const QString dot = QStringLiteral("  ·  ");
    // The sample rows have an empty handler but ask for a chevron, so they look like real
    // citations while clicks do nothing.
    column->addWidget(
        new JournalCitationRow(QStringLiteral("menu_book"), QStringLiteral("Augustine — Enchiridion") + dot + QStringLiteral("4:12"),
            QStringLiteral("God judged it better to bring good out of evil than to suffer no evil to exist."),
            QStringLiteral("Read in Letters"), {}, true, this));
    column->addWidget(new JournalCitationRow(QStringLiteral("menu_book"),
        QStringLiteral("John Calvin — Institutes of the Christian Religion, I.xvii") + dot + QStringLiteral("12:40"),
        QStringLiteral("Providence does not merely permit evil; it governs it."), QStringLiteral("More from this author in Letters"), {},
        true, this));
    column->addWidget(new JournalCitationRow(QStringLiteral("shield_outlined"),
        QStringLiteral("Westminster Assembly — Confession of Faith, 5.4") + dot + QStringLiteral("21:08"),
        QStringLiteral("God ordains whatsoever comes to pass, yet is not the author of sin."), QStringLiteral("Open in Confessions"), {},
        true, this));
}

JournalWordsPreview::JournalWordsPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalWordsPreview"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The chevron asked for here also gives the icon the primary colour, as for a word that can be
    // opened. The Hebrew title stays on the left because journalCitedText() sets an absolute
    // alignment.
    column->addWidget(new JournalWordRow(QStringLiteral("חָשַׁב"), QStringLiteral("ḥāshav · Hebrew · Genesis 50:20 · 3:20"),
        QStringLiteral("To devise, reckon — one verb for both the brothers’ plotting and God’s design."), {}, true,
        QStringLiteral("translate"), this));
    column->addWidget(new JournalWordRow(QStringLiteral("θέλημα"), QStringLiteral("thelēma · Greek · Matthew 6:10 · 15:10"),
        QStringLiteral("Will — not a wish, but what is purposed and carried out."), {}, true, QStringLiteral("translate"), this));
}
