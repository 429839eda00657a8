/*
 * Shows a topic's verses either as chip groups by source or as rows by book, under a toggle that
 * switches between the two. The section keeps only the sources and two flags, m_byBook and
 * m_showAll; a change to either goes through rebuild(), which throws the whole body away and fills
 * a new one from them. Controls inside the body therefore queue their changes instead of
 * rebuilding during their own click. A chip tap ends in openVerse(), which leaves for the reader
 * through the router.
 */
#include "features/topics/presentation/widgets/topic_scripture_section.h"

#include "features/topics/domain/topic_scripture_rules.h"
#include "features/topics/presentation/widgets/topic_scripture_views.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/insights_toggle.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

// "+9 more" in the group's colour, sized like a chip.
class ScriptureMoreLink : public QAbstractButton
{
public:
    ScriptureMoreLink(const QString &text, Color colour, QWidget *parent)
        : QAbstractButton(parent)
        , m_colour(colour)
    {
        setText(text);
        setFont(fontPx(12.5, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        markAsSemanticButton(this, text);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        // The text is centred, so the extra 20 px become 10 on each side. An advance of 61.2 is
        // rounded up to 62 and gives a width of 82.
        return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 20, 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(toQColor(m_colour));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    Color m_colour;
};

} // namespace

TopicScriptureSection::TopicScriptureSection(
    TopicScriptureSources sources, Color colour, QString topicId, AppRouter *router, QWidget *parent)
    : QWidget(parent)
    , m_sources(std::move(sources))
    , m_colour(colour)
    , m_topicId(std::move(topicId))
    , m_router(router)
{
    // Holds one body at a time; rebuild() swaps it.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    rebuild();
}

void TopicScriptureSection::setByBook(bool byBook)
{
    // Setting the current mode again is a no-op, which spares a rebuild and keeps the existing
    // chips alive.
    if (m_byBook != byBook) {
        m_byBook = byBook;
        rebuild();
    }
}

void TopicScriptureSection::openAll()
{
    // One flag serves all the groups and is not cleared again here, so the groups stay open after
    // a switch to "by book" and back.
    m_showAll = true;
    rebuild();
}

void TopicScriptureSection::rebuild()
{
    // The old body leaves the layout and is hidden at once so that it never shows beside the new
    // one. Its deletion waits for the event loop, because a widget inside it may still be handling
    // an event. Until then it remains a child of the section.
    if (m_body) {
        m_layout->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // m_body has to be set before fillBody() runs, since fillBody() and group() use it as the
    // parent of what they create.
    m_body = new QWidget(this);
    fillBody(new QVBoxLayout(m_body));
    m_layout->addWidget(m_body);
    // Built after the section was shown, the body shows at once rather than on a later event.
    m_body->show();
}

void TopicScriptureSection::fillBody(QVBoxLayout *column)
{
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    // With no verses at all the toggle is left out too, and both modes look the same.
    if (topicScriptureIsEmpty(m_sources)) {
        column->addWidget(new TopicScriptureEmpty(14, m_body));
        return;
    }

    auto *intro = new QWidget(m_body);
    auto *introRow = new QHBoxLayout(intro);
    introRow->setContentsMargins(0, 0, 0, 0);
    introRow->setSpacing(10);
    introRow->addWidget(
        plainTextLabel(QStringLiteral("Where this topic is grounded in the Bible,"), fontPx(13), AppColors::textSecondary(), intro, true),
        1);
    auto *toggle = new InsightsToggle<bool>(
        {{false, QStringLiteral("by source")}, {true, QStringLiteral("by book")}}, m_byBook,
        [this](const bool &byBook) {
            // The toggle sits in the body that setByBook() discards, so the switch is queued until
            // the toggle's own handler has returned. With the section as context, the call is
            // dropped if the section is destroyed first.
            QMetaObject::invokeMethod(
                this, [this, byBook] { setByBook(byBook); }, Qt::QueuedConnection);
        },
        intro);
    toggle->setObjectName(QStringLiteral("scriptureSourceToggle"));
    introRow->addWidget(toggle, 0, Qt::AlignVCenter);
    column->addWidget(intro);

    // This mode returns before any group is built, so groupHeaders() and moreLinks() give empty
    // lists while it is on.
    if (m_byBook) {
        column->addWidget(new TopicScriptureByBook(m_sources, m_topicId, m_colour, {}, m_body));
        return;
    }
    const Color primary = AppColors::primary();
    // The confessions' proof-texts come first: they are what the built-in data grounds every
    // topic in, and the verses the topic's quiz asks about.
    const QList<QWidget *> groups{
        group(QStringLiteral("Confession proof-texts"), QStringLiteral("account_balance"), m_colour, m_sources.confessional, {}, false,
            false),
        group(QStringLiteral("Cited by the Reformers"), QStringLiteral("format_quote"), primary, m_sources.citations, {}, false, true),
        group(QStringLiteral("Cited in your scan's letters"), QStringLiteral("auto_awesome"), primary, m_sources.scanLetters,
            QStringLiteral("Verses quoted by the letters your scan matched."), false, true),
        group(QStringLiteral("AI-suggested"), QStringLiteral("auto_awesome"), AppColors::textMuted(), m_sources.suggested, {}, true, false),
    };
    // group() answers null for a source without verses, which leaves no header or gap for it.
    for (QWidget *g : groups) {
        if (g) {
            column->addWidget(g);
        }
    }
}

// Builds one group from top to bottom: header, optional caption, then the wrapping chips. The
// colour tints the icon, the chips and the "more" link alike.
QWidget *TopicScriptureSection::group(const QString &title, const QString &icon, Color colour, const QList<TopicVerseRef> &verses,
    const QString &caption, bool muted, bool showCited)
{
    if (verses.isEmpty()) {
        return nullptr;
    }
    auto *box = new QWidget(m_body);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto *header = new QWidget(box);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(6);
    auto *glyph = new QLabel(header);
    glyph->setPixmap(MaterialIcons::icon(icon, toQColor(colour), 14).pixmap(14, 14));
    glyph->setFixedSize(14, 14);
    headerRow->addWidget(glyph);
    QFont headerFont = fontPx(11, QFont::ExtraBold);
    headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    // The number is the group's full size, not the number of visible chips: 23 verses read "· 23"
    // even while 14 are shown.
    auto *headerText = plainTextLabel(
        title.toUpper() + QStringLiteral(" · ") + QString::number(verses.size()), headerFont, AppColors::textSecondary(), header);
    headerText->setObjectName(QStringLiteral("groupHeader"));
    headerRow->addWidget(headerText);
    headerRow->addStretch();
    column->addWidget(header);
    if (!caption.isEmpty()) {
        column->addWidget(plainTextLabel(caption, fontPx(11.5), AppColors::textMuted(), box, true));
    }

    auto *chips = new WrapRow(6, 6, box);
    // With 23 verses and the group closed, 14 chips are shown and the link says "+9 more". With
    // exactly 14, shown equals the size and no link is added.
    const qsizetype shown = m_showAll ? verses.size() : std::min<qsizetype>(verses.size(), kChipsPerGroup);
    for (qsizetype i = 0; i < shown; ++i) {
        const TopicVerseRef verse = verses[i];
        // The tap handler holds its own copy of the verse, so it does not depend on the loop
        // variable or on the list.
        chips->add(new TopicVerseChip(verse, colour, muted, showCited, [this, verse] { openVerse(verse); }));
    }
    if (shown < verses.size()) {
        auto *more
            = new ScriptureMoreLink(QStringLiteral("+") + QString::number(verses.size() - shown) + QStringLiteral(" more"), colour, chips);
        more->setObjectName(QStringLiteral("moreLink"));
        connect(more, &QAbstractButton::clicked, this, [this] {
            // Queued for the same reason as the toggle: openAll() replaces the body this link
            // belongs to.
            QMetaObject::invokeMethod(
                this, [this] { openAll(); }, Qt::QueuedConnection);
        });
        chips->add(more);
    }
    column->addWidget(chips);
    return box;
}

void TopicScriptureSection::openVerse(const TopicVerseRef &verse)
{
    // The book id is escaped so that a space or "&" in it cannot break the query. The escaped
    // bytes are plain ASCII, which makes fromLatin1() lossless. Chapter 3, verse 24 adds
    // "&chapter=3&verse=24", and the flash query goes last.
    const QString location = QStringLiteral("/bible?book=") + QString::fromLatin1(QUrl::toPercentEncoding(verse.bookId))
        + QStringLiteral("&chapter=") + QString::number(verse.chapter) + QStringLiteral("&verse=") + QString::number(verse.verse)
        + verseLandingFlashQuery();
    // The QPointer turns null when the given router is destroyed, and the lookup from this widget
    // then takes over. If that finds none either, the tap does nothing.
    AppRouter *router = m_router ? m_router.data() : routerOf(this);
    if (router) {
        router->go(location);
    }
}

QStringList TopicScriptureSection::groupHeaders() const
{
    QStringList headers;
    if (m_body) {
        // Searches the current body rather than the section, because a replaced body stays a child
        // of the section until its deferred deletion and would add its old headers.
        for (const QLabel *label : m_body->findChildren<QLabel *>(QStringLiteral("groupHeader"))) {
            headers.append(label->text());
        }
    }
    return headers;
}

QList<QAbstractButton *> TopicScriptureSection::moreLinks() const
{
    return m_body ? m_body->findChildren<QAbstractButton *>(QStringLiteral("moreLink")) : QList<QAbstractButton *>{};
}
