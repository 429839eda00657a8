#include "features/study/presentation/widgets/connections_tab.h"

#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "services/letters/letter_data_service.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr auto kConnUnfold = 200ms;
constexpr int kConnDotSpace = 16;
constexpr int kConnArrowSpace = 24;

const QString kConnTitleSeparator = QStringLiteral("  ·  ");

QFont connTitleFont()
{
    return fontPx(14, QFont::DemiBold);
}

QFont connSubtitleFont()
{
    return fontPx(12.5);
}

// The title and subtitle laid out as one paragraph for a width.
struct ConnRowTextLayout
{
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
};

ConnRowTextLayout connLayRowText(const QString &title, const QString &subtitle, double width)
{
    ConnRowTextLayout result;
    const QString text = subtitle.isEmpty() ? title : title + kConnTitleSeparator + subtitle;
    result.layout = std::make_unique<QTextLayout>(text, connTitleFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    result.layout->setTextOption(option);
    if (!subtitle.isEmpty()) {
        QTextCharFormat muted;
        muted.setFont(connSubtitleFont());
        muted.setForeground(toQColor(AppColors::textMuted()));
        result.layout->setFormats({QTextLayout::FormatRange{int(title.size()), int(text.size() - title.size()), muted}});
    }
    result.layout->beginLayout();
    double y = 0;
    while (true) {
        QTextLine line = result.layout->createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y));
        y += line.height() * 1.15;
    }
    result.layout->endLayout();
    result.height = std::ceil(y);
    return result;
}

QLabel *connLabel(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

// The icon, "Connections" and the line under it.
QWidget *connHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    header->setObjectName(QStringLiteral("ConnHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new MaterialGlyph(QStringLiteral("hub_outlined"), AppColors::textMuted(), 20, header), 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    lines->addWidget(connLabel(QStringLiteral("Connections"), fontPx(16, QFont::Bold), AppColors::text(), header));
    lines->addWidget(connLabel(QStringLiteral("Works in your library that cite this verse"), fontPx(12.5), AppColors::textMuted(), header));
    row->addLayout(lines, 1);
    return header;
}

// A centred message under a large hub icon.
QWidget *connCenteredHint(const QString &message, QWidget *parent)
{
    auto *hint = new QWidget(parent);
    hint->setObjectName(QStringLiteral("ConnCenteredHint"));
    auto *column = new QVBoxLayout(hint);
    column->setContentsMargins(24, 40, 24, 24);
    column->setSpacing(12);
    column->addWidget(new MaterialGlyph(QStringLiteral("hub_outlined"), AppColors::textMuted(), 40, hint), 0, Qt::AlignHCenter);
    auto *text = new ElidedTextLabel(message, fontPx(14), toQColor(AppColors::textMuted()), 100000, 1.4, hint);
    text->setCentred(true);
    column->addWidget(text);
    return hint;
}

QString connExpandedKey(const QString &group, qsizetype row)
{
    return group + QLatin1Char('#') + QString::number(row);
}

} // namespace

// --- row text --------------------------------------------------------------------------

ConnRowText::ConnRowText(QString title, QString subtitle, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(260).withMinimum(40, 40), parent)
    , m_title(std::move(title))
    , m_subtitle(std::move(subtitle))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString ConnRowText::text() const
{
    return m_subtitle.isEmpty() ? m_title : m_title + kConnTitleSeparator + m_subtitle;
}

int ConnRowText::heightForWidth(int width) const
{
    return int(connLayRowText(m_title, m_subtitle, width).height);
}

void ConnRowText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(toQColor(AppColors::text()));
    const ConnRowTextLayout text = connLayRowText(m_title, m_subtitle, width());
    text.layout->draw(&painter, QPointF(0, 0));
}

// --- row tile --------------------------------------------------------------------------

ConnRowTile::ConnRowTile(ConnRow row, bool expanded, std::function<void(const QString &)> open, std::function<void(bool)> onExpanded,
    QWidget *parent, TickerProvider *ticker)
    : PaintedPressable(parent)
    , m_row(std::move(row))
    , m_open(std::move(open))
    , m_onExpanded(std::move(onExpanded))
    , m_expanded(expanded && m_row.expandable())
{
    setObjectName(QStringLiteral("ConnRowTile"));
    if (takesTaps()) {
        setOnTap([this] { tap(); });
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_head = new QWidget(this);
    m_head->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *head = new QHBoxLayout(m_head);
    head->setContentsMargins(10 + kConnDotSpace, 9, m_row.route || m_row.expandable() ? kConnArrowSpace + 8 : 10, 9);
    head->addWidget(new ConnRowText(m_row.title, m_row.subtitle, m_head));
    column->addWidget(m_head);
    if (!m_row.expandable()) {
        return;
    }
    m_clip = new QWidget(this);
    m_clip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_detail = new ElidedTextLabel(m_row.detail->trimmed(), fontPx(13.5), toQColor(AppColors::textSecondary()), 100000, 1.5, m_clip);
    column->addWidget(m_clip);
    m_unfold = new AnimationController(ticker ? *ticker : TickerProvider::system(), kConnUnfold, this);
    m_unfold->setValue(m_expanded ? 1.0 : 0.0);
    connect(m_unfold, &AnimationController::valueChanged, this, [this] {
        placeDetail();
        update();
    });
    placeDetail();
}

double ConnRowTile::unfolded() const
{
    return m_unfold ? m_unfold->value() : 0.0;
}

void ConnRowTile::tap()
{
    if (m_row.route) {
        if (m_open) {
            m_open(*m_row.route);
        }
        return;
    }
    if (!m_unfold) {
        return;
    }
    m_expanded = !m_expanded;
    MotionPolicy::animate(*m_unfold, m_expanded ? 1.0 : 0.0, kConnUnfold, Curves::easeOutCubic());
    if (m_onExpanded) {
        m_onExpanded(m_expanded);
    }
}

void ConnRowTile::placeDetail()
{
    if (!m_clip) {
        return;
    }
    const int inset = 10 + kConnDotSpace;
    const int width = std::max(1, this->width() - inset - 12);
    const int full = m_detail->heightForWidth(width) + 10;
    m_detail->setGeometry(inset, 0, width, full - 10);
    // Anchored at the top: the detail is cut from below while it folds.
    m_clip->setFixedHeight(int(std::lround(full * m_unfold->value())));
    m_clip->setVisible(m_unfold->value() > 0);
}

void ConnRowTile::resizeEvent(QResizeEvent *event)
{
    PressableBase::resizeEvent(event);
    placeDetail();
}

void ConnRowTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (pressed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withOpacity(0.1)));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    const QRect head = m_head->geometry();
    const double lineMiddle = head.top() + 9 + QFontMetricsF(connTitleFont()).height() * 1.15 / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::primary()));
    painter.drawEllipse(QPointF(10 + 3, lineMiddle), 3, 3);
    if (!takesTaps()) {
        return;
    }
    const QRectF arrow(width() - kConnArrowSpace - 4, lineMiddle - 10, 20, 20);
    const QColor ink = toQColor(AppColors::textMuted());
    if (m_row.route) {
        MaterialIcons::paint(painter, arrow, QStringLiteral("chevron_right"), ink, 20);
        return;
    }
    painter.save();
    painter.translate(arrow.center());
    painter.rotate(180.0 * unfolded());
    painter.translate(-arrow.center());
    MaterialIcons::paint(painter, arrow, QStringLiteral("expand_more"), ink, 20);
    painter.restore();
}

// --- tab -------------------------------------------------------------------------------

ConnectionsTab::ConnectionsTab(QString passageId, ConnectionsTabDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("ConnectionsTab"));
    if (!m_deps.findConfessions) {
        m_deps.findConfessions = [](QString bookId, int chapter, int verse) {
            return ConfessionLibraryService::instance().findDocumentsForVerse(std::move(bookId), chapter, verse);
        };
    }
    if (!m_deps.loadLetters) {
        m_deps.loadLetters = [] { return LetterDataService::instance().loadCatalog(); };
    }
    m_column = plainScrollColumn(this);
    m_column->setContentsMargins(0, 0, 0, 16);
    m_column->setSpacing(0);

    // Once, when the tab is made: a later store change or passage does not look again.
    m_verse = connectionsVerseOf(m_deps.workspace.studyStore(), m_passageId);
    connect(&m_deps.workspace.studyStore(), &BibleStudyStore::changed, this, &ConnectionsTab::markNeedsRebuild);
    rebuild();
    if (m_verse) {
        fireAndForget(load(QPointer<ConnectionsTab>(this), m_deps, *m_verse), QStringLiteral("connections lookup"));
    }
}

Task<> ConnectionsTab::load(QPointer<ConnectionsTab> self, ConnectionsTabDeps deps, ConnectionsVerse verse)
{
    QList<ConfessionDocumentMatch> confessions;
    try {
        auto finding = deps.findConfessions(verse.bookId, verse.chapter, verse.verse);
        confessions = co_await finding;
    } catch (const std::exception &error) {
        // The other groups still show; the creeds are left out.
        debugPrint(QStringLiteral("[ConnectionsTab] confessions failed: ") + QString::fromUtf8(error.what()));
    }
    QList<LetterCitation> letters;
    try {
        auto loading = deps.loadLetters();
        const LetterLibrary library = co_await loading;
        letters = lettersCitingVerse(library, verse.bookId, verse.chapter, verse.verse);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConnectionsTab] letters failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return;
    }
    self->m_confessions = std::move(confessions);
    self->m_letters = std::move(letters);
    self->m_loading = false;
    self->rebuild();
}

void ConnectionsTab::markNeedsRebuild()
{
    m_rebuildLater.request();
}

QList<ConnRowTile *> ConnectionsTab::tiles() const
{
    return m_body ? m_body->findChildren<ConnRowTile *>() : QList<ConnRowTile *>();
}

void ConnectionsTab::open(const QString &route)
{
    if (AppRouter *router = m_deps.workspace.routerFor(this)) {
        router->push(route);
    }
}

void ConnectionsTab::rebuild()
{
    m_rebuildLater.ran();
    // A tile's own tap may be what changed the store.
    retireLaidContent(m_column, m_body);
    m_body = new QWidget(m_column->parentWidget());
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);
    m_column->addWidget(m_body);
    m_groups.clear();
    m_message.clear();
    m_spinner = false;

    const BibleStudyStore &store = m_deps.workspace.studyStore();
    if (!store.getPassageById(m_passageId)) {
        m_message = kNotFound;
        body->addWidget(connCenteredHint(m_message, m_body));
        body->addStretch(1);
        m_body->show();
        return;
    }
    body->addWidget(connHeader(m_body));
    if (m_loading) {
        m_spinner = true;
        body->addSpacing(24);
        body->addWidget(new CircularProgress(24, 2.5, m_body, m_deps.workspace.ticker), 0, Qt::AlignHCenter);
        body->addStretch(1);
        m_body->show();
        return;
    }
    const ConnectionsVerse verse = m_verse.value_or(ConnectionsVerse{});
    m_groups = connectionsGroups(m_letters, store.getHymnsForVerse(verse.bookName, verse.chapter, verse.verse),
        store.getCommentariesForVerse(verse.bookName, verse.chapter, verse.verse), m_confessions);
    if (m_groups.isEmpty()) {
        m_message = kNothing;
        body->addWidget(connCenteredHint(m_message, m_body));
    }
    for (const ConnGroup &group : std::as_const(m_groups)) {
        auto *card = new DecoratedBox(stainedGlassSurfaceDecoration(14), m_body);
        card->setObjectName(QStringLiteral("ConnGroup"));
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(6, 12, 6, 8);
        column->setSpacing(0);
        auto *header = new QHBoxLayout;
        header->setContentsMargins(10, 0, 10, 4);
        header->setSpacing(8);
        header->addWidget(new MaterialGlyph(group.icon, AppColors::primary(), 18, card));
        header->addWidget(connLabel(group.title, fontPx(14.5, QFont::Bold), AppColors::text(), card), 1);
        header->addWidget(connLabel(QString::number(group.rows.size()), fontPx(12.5, QFont::Black), AppColors::textMuted(), card));
        column->addLayout(header);
        for (qsizetype i = 0; i < group.rows.size(); ++i) {
            const QString key = connExpandedKey(group.title, i);
            column->addWidget(new ConnRowTile(
                group.rows.at(i), m_expanded.contains(key), [this](const QString &route) { open(route); },
                [this, key](bool expanded) {
                    if (expanded) {
                        m_expanded.insert(key);
                    } else {
                        m_expanded.remove(key);
                    }
                },
                card, m_deps.workspace.ticker));
        }
        body->addWidget(card);
    }
    body->addStretch(1);
    m_body->show();
}
