/*
 * Builds two About sections that name where texts come from, and a small link that shows the host
 * of its address. The textual editions are laid out once from editionSources(), while the library
 * section begins with an empty column that is filled afterwards. There showStatus and showRecord
 * both empty the column before writing, so it holds either a lone status line or the record. A
 * record that is already loaded appears during construction; otherwise a coroutine awaits it and
 * touches the section only if it still exists. Clicks on linked rows and on the host link end in
 * openWebLink.
 */
#include "features/bible/presentation/widgets/reader_chrome/about_library_sources.h"

#include "config/edition_sources.h"
#include "features/bible/presentation/widgets/commentary/commentary_voice_card.h"
#include "features/bible/presentation/widgets/commentary/press_surface.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kConsensusIcon = 11;

QLabel *aboutLabel(const QString &text, QFont font, Color color, QWidget *parent)
{
    return plainTextLabel(text, font, color, parent, true);
}

// An italic muted line: loading, a failure, the offline note.
QLabel *aboutStatus(const QString &message, QWidget *parent)
{
    QFont font = fontPx(12);
    font.setItalic(true);
    QLabel *label = aboutLabel(message, font, AppColors::textMuted(), parent);
    label->setObjectName(QStringLiteral("AboutStatus"));
    label->setContentsMargins(0, 0, 0, 8);
    return label;
}

// Returns a body without a parent, for the section constructor to take over. The column handed
// back belongs to that body, and callers append below the intro and its 10 px gap.
QWidget *aboutBody(const QString &intro, QVBoxLayout **column)
{
    auto *body = new QWidget;
    *column = new QVBoxLayout(body);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(0);
    QLabel *text = aboutLabel(intro, fontPx(13.5), AppColors::textSecondary(), body);
    text->setObjectName(QStringLiteral("AboutIntro"));
    (*column)->addWidget(text);
    (*column)->addSpacing(10);
    return body;
}

const QString kTextualEditionsIntro = QStringLiteral(
    "The Editions panel compares how printed Greek and Hebrew editions read a verse, and lists variant readings from two open "
    "apparatuses. It reports edition agreement, not manuscript evidence. Sources, with the attribution their licenses ask for:");

const QString kLibraryEditionsIntro = QStringLiteral(
    "Every commentary, letter collection, confession and hymnal in the Library is taken from a printed edition old enough to be in "
    "the public domain, or from an open dataset that permits reuse. Each is named here with its editor and year, so a passage can be "
    "traced back to the page it came from. Tap an edition to open where its text was taken from.");

// Turns a missing or blank address into none, so "  " doesn't make a row look linked. An address
// with text is passed on untrimmed.
std::optional<QString> aboutPresentAddress(const std::optional<QString> &address)
{
    return address && !address->trimmed().isEmpty() ? address : std::nullopt;
}

} // namespace

// Whether the row has a link decides its title colour, cursor, focus and click handling, all
// settled here once; the lines are not meant to change later.
AboutSourceRow::AboutSourceRow(Lines lines, QWidget *parent)
    : QAbstractButton(parent)
    , m_lines(std::move(lines))
{
    setObjectName(QStringLiteral("AboutSourceRow"));
    setAttribute(Qt::WA_Hover);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(2);
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    QFont titleFont = fontPx(14);
    titleFont.setWeight(QFont::DemiBold);
    QLabel *title = aboutLabel(m_lines.title, titleFont, linked() ? AppColors::primary() : AppColors::text(), this);
    title->setObjectName(QStringLiteral("AboutSourceTitle"));
    first->addWidget(title, 1, Qt::AlignTop);
    // The title's stretch gives it the spare width, while this text stays on one line at the
    // right, level with the title's top.
    if (m_lines.trailing) {
        QLabel *trailing = aboutLabel(*m_lines.trailing, fontPx(11), AppColors::textMuted(), this);
        trailing->setObjectName(QStringLiteral("AboutSourceTrailing"));
        trailing->setWordWrap(false);
        first->addWidget(trailing, 0, Qt::AlignTop);
    }
    column->addLayout(first);
    QFont detailFont = fontPx(11.5);
    detailFont.setItalic(m_lines.italicDetail);
    QLabel *detail = aboutLabel(m_lines.detail, detailFont, AppColors::textMuted(), this);
    detail->setObjectName(QStringLiteral("AboutSourceDetail"));
    column->addWidget(detail);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(m_lines.title);
    // The click handler dereferences the optional address, so it is connected for linked rows
    // alone.
    if (linked()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QAbstractButton::clicked, this,
            [this] { fireAndForget(openWebLink(*m_lines.address), QStringLiteral("AboutSourceRow")); });
    } else {
        // A button accepts keyboard focus by default; without this, a row that opens nothing would
        // still be a stop for the Tab key.
        setFocusPolicy(Qt::NoFocus);
    }
}

// A button would accept the press even with nothing to open. Ignoring it lets the press travel on
// to the widget around an unlinked row.
void AboutSourceRow::mousePressEvent(QMouseEvent *event)
{
    if (!linked()) {
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

// The child labels draw the text, so only the highlight is painted here: 12 % of the primary
// colour while pressed, 6 % under the mouse or with focus, nothing for an unlinked row.
void AboutSourceRow::paintEvent(QPaintEvent *)
{
    if (!linked() || !(underMouse() || hasFocus() || isDown())) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor wash = toQColor(AppColors::primary());
    wash.setAlphaF(isDown() ? 0.12 : 0.06);
    QPainterPath path;
    // The layout keeps 10 px free below the text and the wash stops 6 px above the bottom edge. In
    // a row 50 high the text area ends at 40 and the wash at 44, which leaves a gap before the
    // next row.
    path.addRoundedRect(QRectF(rect()).adjusted(-4, -2, 4, -6), 6, 6);
    painter.fillPath(path, wash);
}

// A pending citation gets its detail line in italics, and a blank link leaves the row unlinked.
AboutLibrarySourceRow::AboutLibrarySourceRow(const LibraryCitation &citation, QWidget *parent)
    : AboutSourceRow(
        Lines{citation.title, citation.detail, citation.citation, citation.isPending(), aboutPresentAddress(citation.link)}, parent)
{
    setObjectName(QStringLiteral("AboutLibrarySourceRow"));
}

namespace {

QWidget *textualEditionsBody()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = aboutBody(kTextualEditionsIntro, &column);
    for (const EditionSource &source : editionSources()) {
        auto *row = new AboutSourceRow(
            AboutSourceRow::Lines{source.title, source.licence, source.provider + QStringLiteral(" · ") + source.use, false, source.link},
            body);
        row->setObjectName(QStringLiteral("EditionSourceRow"));
        column->addWidget(row);
    }
    return body;
}

// The record goes into a widget of its own below the intro, so clearing and refilling it leaves
// the intro alone.
QWidget *librarySourcesBody()
{
    QVBoxLayout *column = nullptr;
    QWidget *body = aboutBody(kLibraryEditionsIntro, &column);
    auto *content = new QWidget(body);
    content->setObjectName(QStringLiteral("AboutLibraryContent"));
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    column->addWidget(content);
    return body;
}

} // namespace

AboutTextualEditions::AboutTextualEditions(QWidget *parent)
    : DrawerUtilitySection(QStringLiteral("Textual Editions & Readings"), textualEditionsBody(), parent)
{
    setObjectName(QStringLiteral("AboutTextualEditions"));
}

AboutLibrarySources::AboutLibrarySources(LibraryCitationsProvider *provider, QWidget *parent)
    : DrawerUtilitySection(QStringLiteral("Library Editions"), librarySourcesBody(), parent)
{
    setObjectName(QStringLiteral("AboutLibrarySources"));
    // The object name is the tie to librarySourcesBody: change it in both places, or findChild
    // returns null and is dereferenced here. The cast likewise relies on that widget having a
    // QVBoxLayout. This must come before anything is shown, since showStatus and showRecord write
    // through m_content.
    m_content = static_cast<QVBoxLayout *>(body()->findChild<QWidget *>(QStringLiteral("AboutLibraryContent"))->layout());
    LibraryCitationsProvider *record = provider ? provider : &LibraryCitationsProvider::instance();
    if (const std::optional<LibraryCitations> loaded = record->loaded()) {
        showRecord(*loaded);
    } else {
        // The loading line goes up before the load starts, so a load that finishes at once
        // replaces it and is not overwritten by it.
        showStatus(QStringLiteral("Loading the citation record…"));
        fireAndForget(load(QPointer<AboutLibrarySources>(this), record), QStringLiteral("AboutLibrarySources"));
    }
}

// Finds the loading line, the failure message or the offline note, as they share one object name.
// Empty when the record is complete.
QString AboutLibrarySources::statusText() const
{
    const auto *status = body()->findChild<QLabel *>(QStringLiteral("AboutStatus"));
    return status ? status->text() : QString();
}

// Takes the section as a QPointer instead of using a member's this, because the section may be
// destroyed while the load is suspended. A caught exception is logged and leaves citations empty,
// which selects the failure message.
Task<> AboutLibrarySources::load(QPointer<AboutLibrarySources> self, LibraryCitationsProvider *provider)
{
    std::optional<LibraryCitations> citations;
    try {
        citations = co_await provider->citations();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AboutLibrarySources] citation record failed: ") + QString::fromUtf8(error.what()));
    }
    // Must stay after the await and before any use of self: the pointer turns null when the
    // section is deleted in the meantime.
    if (!self) {
        co_return;
    }
    if (citations) {
        self->showRecord(*citations);
    } else {
        self->showStatus(QStringLiteral("The citation record could not be loaded. Reopen About to try again."));
    }
}

// takeAt(0) moves the remaining items up, so the loop ends when none is left. A taken item no
// longer belongs to the layout, and deleting it doesn't delete its widget, hence two deletes.
// Deleting at once also keeps statusText from finding an old line.
void AboutLibrarySources::clearContent()
{
    while (QLayoutItem *item = m_content->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void AboutLibrarySources::showStatus(const QString &message)
{
    clearContent();
    m_content->addWidget(aboutStatus(message, m_content->parentWidget()));
}

// An incomplete record is still shown, under the offline note. With shelves of 4, 0 and 2
// citations it yields the note and two sections holding six rows.
void AboutLibrarySources::showRecord(const LibraryCitations &citations)
{
    clearContent();
    QWidget *host = m_content->parentWidget();
    if (!citations.complete) {
        m_content->addWidget(aboutStatus(
            QStringLiteral("Offline — showing the editions installed on this device. Connect to list every edition in the catalog."),
            host));
    }
    // An empty shelf is passed over whole, so no title or note stands without rows beneath it.
    for (const LibraryShelf &shelf : citations.shelves) {
        if (shelf.citations.isEmpty()) {
            continue;
        }
        auto *section = new QWidget(host);
        section->setObjectName(QStringLiteral("AboutLibraryShelf"));
        auto *column = new QVBoxLayout(section);
        column->setContentsMargins(0, 8, 0, 0);
        column->setSpacing(0);
        QLabel *title = aboutLabel(shelf.title, fontPx(13, QFont::Bold), AppColors::text(), section);
        title->setObjectName(QStringLiteral("AboutShelfTitle"));
        title->setContentsMargins(0, 0, 0, 6);
        column->addWidget(title);
        if (shelf.note) {
            QLabel *note = aboutLabel(*shelf.note, fontPx(11.5), AppColors::textMuted(), section);
            note->setObjectName(QStringLiteral("AboutShelfNote"));
            note->setContentsMargins(0, 0, 0, 8);
            column->addWidget(note);
        }
        for (const LibraryCitation &citation : shelf.citations) {
            column->addWidget(new AboutLibrarySourceRow(citation, section));
        }
        m_content->addWidget(section);
    }
}

// The host label is read from m_address, as the parameter has already been moved from. Members are
// initialised in declaration order, so m_address has to be declared before m_host.
ConsensusSourceLink::ConsensusSourceLink(QUrl address, QWidget *parent)
    : QAbstractButton(parent)
    , m_address(std::move(address))
    , m_host(CommentaryCitationFooter::hostLabel(m_address))
{
    setObjectName(QStringLiteral("ConsensusSourceLink"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    QFont font = fontPx(10.5);
    font.setWeight(QFont::DemiBold);
    setFont(font);
    setText(m_host);
    setAccessibleName(QStringLiteral("Open the source at ") + m_host);
    // A press that starts on the link is the link's, not the card's around it.
    new CommentaryCardTapOwner(this);
    connect(this, &QAbstractButton::clicked, this,
        [this] { fireAndForget(openWebLink(m_address.toString()), QStringLiteral("ConsensusSourceLink")); });
}

// Mirrors the layout in paintEvent: 3 px, the icon of 11, 3 px, the host, 3 px. A host 60.2 wide
// gives 80.2, rounded up to 81 so that the text isn't cut off. Change both together.
QSize ConsensusSourceLink::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(3 + kConsensusIcon + 3 + metrics.horizontalAdvance(m_host) + 3)), int(std::ceil(metrics.height() + 4)));
}

void ConsensusSourceLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = toQColor(AppColors::primary());
    if (underMouse() || isDown()) {
        QColor wash = primary;
        wash.setAlphaF(isDown() ? 0.16 : 0.08);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(path, wash);
    }
    MaterialIcons::paint(painter, QRectF(3, (height() - kConsensusIcon) / 2, kConsensusIcon, kConsensusIcon), QStringLiteral("open_in_new"),
        primary, kConsensusIcon);
    painter.setFont(font());
    painter.setPen(primary);
    // Text starts at 17, just past the icon and its gaps. The rectangle runs beyond the right
    // edge, which does no harm to left-aligned text.
    painter.drawText(QRectF(3 + kConsensusIcon + 3, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_host);
}
