#include "features/ai_chat/presentation/widgets/ai_chat_suggestions.h"

#include "bootstrap/app_stores.h"
#include "features/bible/domain/verse_landing_flash.h"
#include "features/hymns/presentation/widgets/hymn_leading_thumb.h"
#include "features/letters/domain/tradition_color.h"
#include "features/letters/presentation/widgets/letter_author_views.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter_library.h"
#include "routes/app_router.h"
#include "routes/router.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/debounced_call.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpressionMatchIterator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kSuggestionLeading = 44;
constexpr int kSuggestionRowGap = 6;
constexpr double kSuggestionRowRadius = 10;
constexpr double kSuggestionCapShare = 0.55;
constexpr double kSuggestionCapFloor = 140;

QFont suggestionSnippetFont()
{
    QFont font = fontPx(11.5);
    font.setItalic(true);
    return font;
}

QWidget *suggestionLeading(const AssistantSearchItem &item, QWidget *parent)
{
    if (item.kind == AssistantResultKind::hymn) {
        return new HymnLeadingThumb(item.subtitle.value_or(QString()), item.traditions, kSuggestionLeading, parent);
    }
    if (item.kind == AssistantResultKind::letter) {
        const Color color = traditionColor(item.traditions.value(0));
        return new LetterAuthorAvatar(item.portrait, color, kSuggestionLeading, false, item.subtitle.value_or(QString()), parent);
    }
    return nullptr;
}

QWidget *suggestionRowBody(const AssistantSearchItem &item)
{
    CardDecoration decoration;
    decoration.color = AppColors::surface();
    decoration.gradient = stainedGlassCardGradient();
    decoration.overlay = stainedGlassCardOverlay();
    decoration.borderColor = AppColors::border();
    decoration.borderWidth = 1;
    decoration.radius = kSuggestionRowRadius;
    auto *box = new DecoratedBox(decoration);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 10, 10);
    row->setSpacing(0);
    if (QWidget *leading = suggestionLeading(item, box)) {
        leading->setFixedSize(kSuggestionLeading, kSuggestionLeading);
        row->addWidget(leading, 0, Qt::AlignVCenter);
        row->addSpacing(12);
    }
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *title = new ElidedTextLabel(item.title, fontPx(14, QFont::DemiBold), toQColor(AppColors::text()), 1, 1.2, box);
    title->setObjectName(QStringLiteral("SuggestionTitle"));
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(title);
    if (item.subtitle && !item.subtitle->isEmpty()) {
        auto *subtitle = new ElidedTextLabel(*item.subtitle, fontPx(12), toQColor(AppColors::textMuted()), 1, 1.2, box);
        subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(subtitle);
    }
    if (item.snippet && !item.snippet->isEmpty()) {
        column->addWidget(new AiChatSnippetLine(*item.snippet, item.highlight, box));
    }
    row->addLayout(column, 1);
    auto *chevron = new QLabel(box);
    chevron->setPixmap(MaterialIcons::icon(QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), 18).pixmap(18, 18));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    return box;
}

QCoro::Task<AssistantSearchResults> suggestionsAppSearch(QString query)
{
    AssistantSearchDeps deps;
    deps.study = &AppStores::instance().study();
    deps.letterLinks = &AppStores::instance().personalLetterRefs();
    auto searching = assistantSearch(std::move(deps), std::move(query));
    co_return co_await searching;
}

// The first search should not wait for the catalogues: both load once, ahead of it.
QCoro::Task<> suggestionsPrewarm()
{
    try {
        auto hymns = HymnDataService::instance().loadCatalog();
        co_await hymns;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AiChatSuggestions] hymn catalogue not ready: ") + errorMessage(error));
    }
    try {
        auto letters = LetterDataService::instance().loadCatalogFull();
        co_await letters;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AiChatSuggestions] letter catalogue not ready: ") + errorMessage(error));
    }
}

} // namespace

AiChatSnippetLine::AiChatSnippetLine(QString snippet, std::optional<QString> highlight, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(snippet))
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(QFontMetrics(suggestionSnippetFont()).height() + 2);
    setAccessibleName(m_text);
    if (highlight && !highlight->isEmpty()) {
        QRegularExpressionMatchIterator matches = keywordWordRegExp(*highlight).globalMatch(m_text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            if (match.capturedLength() > 0) {
                m_bold.append({match.capturedStart(), match.capturedEnd()});
            }
        }
    }
}

QSize AiChatSnippetLine::sizeHint() const
{
    return QSize(QFontMetrics(suggestionSnippetFont()).horizontalAdvance(m_text), height());
}

void AiChatSnippetLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont plain = suggestionSnippetFont();
    QFont bold = plain;
    bold.setBold(true);
    // Runs in text order: plain between the matches, bold on them.
    QList<std::pair<QString, bool>> runs;
    qsizetype at = 0;
    for (const auto &[start, end] : m_bold) {
        if (start > at) {
            runs.append({m_text.mid(at, start - at), false});
        }
        runs.append({m_text.mid(start, end - start), true});
        at = end;
    }
    if (at < m_text.size()) {
        runs.append({m_text.mid(at), false});
    }
    const QFontMetrics plainMetrics(plain);
    const double baseline = (height() + plainMetrics.ascent() - plainMetrics.descent()) / 2.0;
    double x = 0;
    const double width = this->width();
    for (const auto &[text, strong] : runs) {
        const QFont &font = strong ? bold : plain;
        const QFontMetrics metrics(font);
        painter.setFont(font);
        painter.setPen(toQColor(strong ? AppColors::text() : AppColors::textMuted()));
        const double advance = metrics.horizontalAdvance(text);
        if (x + advance <= width) {
            painter.drawText(QPointF(x, baseline), text);
            x += advance;
            continue;
        }
        painter.drawText(QPointF(x, baseline), metrics.elidedText(text, Qt::ElideRight, int(std::max(0.0, width - x))));
        break;
    }
}

AiChatSuggestionBox::AiChatSuggestionBox(const QString &title, const QString &icon, const QList<AssistantSearchItem> &items,
    std::function<void(const AssistantSearchItem &)> select, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_items(items)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSuggestionRowGap);
    if (items.isEmpty()) {
        hide();
        return;
    }
    auto *header = new QHBoxLayout;
    header->setContentsMargins(2, 4, 0, 0);
    header->setSpacing(6);
    auto *glyph = new QLabel(this);
    glyph->setPixmap(MaterialIcons::icon(icon, toQColor(AppColors::textMuted()), 14).pixmap(14, 14));
    header->addWidget(glyph);
    QFont headerFont = fontPx(11, QFont::Bold);
    headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    auto *label = new QLabel(title.toUpper(), this);
    label->setTextFormat(Qt::PlainText);
    label->setFont(headerFont);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(AppColors::textMuted()));
    label->setPalette(palette);
    header->addWidget(label, 1);
    column->addLayout(header);
    for (const AssistantSearchItem &item : items) {
        auto *card = new InteractiveCard(
            suggestionRowBody(item),
            [select, item] {
                if (select) {
                    select(item);
                }
            },
            kSuggestionRowRadius, this);
        card->setAccessibleName(item.title);
        m_rows.append(card);
        column->addWidget(card);
    }
}

AiChatSuggestions::AiChatSuggestions(AiChatSuggestionsOptions options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_scroll(new QScrollArea(this))
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content))
{
    Scheduler &scheduler = m_options.scheduler ? *m_options.scheduler : Scheduler::system();
    m_debounce = std::make_unique<DebouncedCall>(scheduler, kDebounce, [this] { run(); });
    if (!m_options.search) {
        m_options.search = suggestionsAppSearch;
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content->setAutoFillBackground(true);
    QPalette background = m_content->palette();
    background.setColor(QPalette::Window, toQColor(AppColors::scaffold()));
    m_content->setPalette(background);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_column->setContentsMargins(12, 8, 12, 8);
    m_column->setSpacing(10);
    m_scroll->setWidget(m_content);
    hide();
    fireAndForget(m_options.prewarm ? m_options.prewarm() : suggestionsPrewarm(), QStringLiteral("AiChatSuggestions"));
}

AiChatSuggestions::~AiChatSuggestions() = default;

void AiChatSuggestions::setText(const QString &text)
{
    const QString query = text.trimmed().toLower();
    if (query == m_query) {
        return;
    }
    m_query = query;
    m_debounce->cancel();
    if (!query.isEmpty()) {
        m_debounce->trigger();
    } else if (!m_results.isEmpty()) {
        m_results = AssistantSearchResults::empty();
        rebuild();
    } else {
        rebuild();
    }
}

void AiChatSuggestions::setSearchEnabled(bool enabled)
{
    if (enabled != m_enabled) {
        m_enabled = enabled;
        setVisible(hasContent());
    }
}

void AiChatSuggestions::setFill(bool fill)
{
    if (fill != m_fill) {
        m_fill = fill;
        applyHeight();
    }
}

void AiChatSuggestions::setKeyboardInset(double inset)
{
    if (inset != m_keyboardInset) {
        m_keyboardInset = inset;
        applyHeight();
    }
}

bool AiChatSuggestions::hasContent() const
{
    return m_enabled && !m_query.isEmpty() && !m_results.isEmpty();
}

double AiChatSuggestions::heightCap(double windowHeight, double keyboard)
{
    const double most = kSuggestionCapShare * windowHeight;
    // A window under about 255 px would put the floor above the share: the share wins.
    return std::min(std::max(most - keyboard, kSuggestionCapFloor), most);
}

void AiChatSuggestions::run()
{
    const int sequence = ++m_sequence;
    fireAndForget(runSearch(this, sequence, m_query), QStringLiteral("AiChatSuggestions"));
}

QCoro::Task<> AiChatSuggestions::runSearch(QPointer<AiChatSuggestions> self, int sequence, QString query)
{
    auto searching = self->m_options.search(query);
    AssistantSearchResults results;
    try {
        results = co_await searching;
    } catch (const std::exception &error) {
        // The boxes keep what they showed.
        debugPrint(QStringLiteral("[AiChatSuggestions] search failed: ") + errorMessage(error));
        co_return;
    }
    if (!self || self->m_sequence != sequence) {
        co_return;
    }
    self->m_results = std::move(results);
    self->rebuild();
}

QList<AiChatSuggestionBox *> AiChatSuggestions::boxes() const
{
    QList<AiChatSuggestionBox *> shown;
    for (AiChatSuggestionBox *box : m_content->findChildren<AiChatSuggestionBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!box->isHidden()) {
            shown.append(box);
        }
    }
    return shown;
}

void AiChatSuggestions::rebuild()
{
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (hasContent()) {
        QList<AssistantSearchItem> verse;
        if (m_results.verse) {
            verse.append(*m_results.verse);
        }
        const QPointer<AiChatSuggestions> self(this);
        const auto select = [self](const AssistantSearchItem &item) {
            if (self) {
                self->select(item);
            }
        };
        const std::pair<const char *, const char *> titles[] = {{"Bible", "menu_book"}, {"Cross-references", "hub"},
            {"Commentaries", "auto_stories"}, {"Hymns", "music_note"}, {"Letters", "mail"}, {"Study notes", "sticky_note_2"},
            {"Creeds", "account_balance"}, {"Topics", "label"}};
        const QList<AssistantSearchItem> *lists[] = {&verse, &m_results.crossRefs, &m_results.commentaries, &m_results.hymns,
            &m_results.letters, &m_results.notes, &m_results.confessions, &m_results.topics};
        for (int i = 0; i < 8; ++i) {
            if (!lists[i]->isEmpty()) {
                m_column->addWidget(new AiChatSuggestionBox(
                    QString::fromLatin1(titles[i].first), QString::fromLatin1(titles[i].second), *lists[i], select, m_content));
            }
        }
    }
    m_column->addStretch(1);
    applyHeight();
    setVisible(hasContent());
    updateGeometry();
}

void AiChatSuggestions::applyHeight()
{
    if (m_fill) {
        setMaximumHeight(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        const double windowHeight = window() ? window()->height() : height();
        setMaximumHeight(int(heightCap(windowHeight, m_keyboardInset)));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    }
    updateGeometry();
}

QSize AiChatSuggestions::sizeHint() const
{
    // Shrink-wrapped: as tall as the boxes, within the cap.
    const int content = m_content->layout()->sizeHint().height();
    return QSize(360, std::min(content, maximumHeight()));
}

void AiChatSuggestions::select(const AssistantSearchItem &item)
{
    // Taken before the host closes, which may take this view with it.
    const QPointer<AppRouter> router(m_options.router ? m_options.router : static_cast<AppRouter *>(Router::of(this)));
    if (m_options.onClose) {
        m_options.onClose();
    } else if (Navigator *navigator = Navigator::rootOf(this); navigator && navigator->canPop()) {
        navigator->maybePop();
    }
    if (!router) {
        return;
    }
    if (item.push) {
        router->push(item.route);
    } else {
        router->go(withVerseLandingFlash(item.route));
    }
}
