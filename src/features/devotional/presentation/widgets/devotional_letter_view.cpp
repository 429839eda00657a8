/*
 * Loads one letter by its link and builds the reading view from it. The constructor starts the
 * load and builds at once, and rebuild runs again when the shared future settles, replacing the
 * spinner with the letter or a notice. Each rebuild clears the column and sets the member pointers
 * anew, so pointers taken from the accessors do not outlast it. Once a letter is shown, the scroll
 * bar's signals drive the progress bar through updateProgress.
 */
#include "features/devotional/presentation/widgets/devotional_letter_view.h"

#include "features/devotional/application/devotional_letter_hymn_rules.h"
#include "features/devotional/presentation/widgets/devotional_reading_progress_bar.h"
#include "models/letters/tradition_color.h"
#include "services/letters/letter_data_service.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "utils/log.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

constexpr double kAvatarSize = 88;

// Used in two places: alone in the column when there is no data, and under the avatar when the
// letter was found but has no paragraphs.
QLabel *unavailableLabel(QWidget *parent)
{
    QLabel *label = plainTextLabel(QStringLiteral("Letter text unavailable."), fontPx(15), AppColors::textMuted(), parent, true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

DevotionalLetterView::DevotionalLetterView(QString route, QWidget *parent, LetterDataService *letters)
    : QWidget(parent)
    , m_route(std::move(route))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The service is passed on by reference, so it must outlive the load. The route goes in by
    // value, and the coroutine keeps its own copy.
    m_load = share(load(letters ? *letters : LetterDataService::instance(), m_route));
    whenSettled(this, m_load, [this] { rebuild(); });
    rebuild();
}

// Turns every expected failure into an empty result: no id in the link, a catalogue or body that
// throws, or an unknown id. A letter that loads without a body is no failure and still brings its
// author and portrait.
Task<std::optional<DevotionalLetterViewData>> DevotionalLetterView::load(LetterDataService &letters, QString route)
{
    const std::optional<QString> id = devotionalLetterIdFromLink(route);
    if (!id) {
        co_return std::nullopt;
    }
    LetterLibrary library;
    try {
        library = co_await letters.loadCatalogFull();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DevotionalLetter] letters not loaded: ") + QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
    // The iterator points into the local library, which lives in the coroutine frame, so it stays
    // valid across the wait for the body below.
    const auto found
        = std::find_if(library.letters.cbegin(), library.letters.cend(), [&](const Letter &letter) { return letter.id == *id; });
    if (found == library.letters.cend()) {
        co_return std::nullopt;
    }
    DevotionalLetterViewData data;
    data.author = found->author;
    data.tradition = found->tradition;
    data.portrait = library.portraitPathForLetter(*id);
    try {
        data.body = co_await letters.loadBody(*found);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DevotionalLetter] letter text not loaded: ") + QString::fromUtf8(error.what()));
        // A body that fails to load drops the author and portrait gathered so far, so the view
        // shows the notice alone.
        co_return std::nullopt;
    }
    co_return data;
}

QString DevotionalLetterView::unavailableText() const
{
    return m_unavailable ? m_unavailable->text() : QString();
}

void DevotionalLetterView::rebuild()
{
    clearLayoutWidgets(layout());
    // These point at widgets just cleared from the layout. Reset here, they are null in the
    // branches that return early, and updateProgress relies on that.
    m_unavailable = nullptr;
    m_bar = nullptr;
    m_scroll = nullptr;
    m_paragraphs.clear();
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (!m_load.isReady()) {
        column->addWidget(new CircularProgress(36, 3, this), 1, Qt::AlignCenter);
        Q_EMIT rebuilt();
        return;
    }
    // Two levels of optional become one: a load that failed and a load that found nothing both end
    // as an empty value.
    const std::optional<DevotionalLetterViewData> data = settledValue(m_load).value_or(std::nullopt);
    if (!data) {
        m_unavailable = unavailableLabel(this);
        column->addWidget(m_unavailable, 1);
        Q_EMIT rebuilt();
        return;
    }
    const Color tradition = traditionColor(data->tradition);
    // The bar goes into the outer column, not the scrolled content, so it stays in view while the
    // letter moves.
    m_bar = new DevotionalReadingProgressBar(tradition, this);
    column->addWidget(m_bar);

    m_scroll = plainScrollArea(this);
    auto *content = new QWidget;
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(0, 8, 0, 24);
    list->setSpacing(14);
    auto *avatar = new LetterAuthorAvatar(data->portrait, tradition, kAvatarSize, true, nullptr, data->author, content);
    list->addWidget(avatar, 0, Qt::AlignHCenter);
    if (data->body) {
        m_paragraphs = devotionalLetterParagraphs(*data->body);
    }
    // Reached without a body, and also when the body yields no paragraphs. The avatar and the
    // progress bar stay.
    if (m_paragraphs.isEmpty()) {
        m_unavailable = unavailableLabel(content);
        list->addWidget(m_unavailable);
    }
    for (const QString &paragraph : std::as_const(m_paragraphs)) {
        // Plain text: a letter's words are never read as markup.
        QLabel *label = plainTextLabel(paragraph, fontPx(16), AppColors::textSecondary(), content, true);
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        list->addWidget(label);
    }
    // The stretch takes up spare height, so a short letter stays at the top.
    list->addStretch(1);
    setPlainScrollContent(m_scroll, content);
    column->addWidget(m_scroll, 1);
    QScrollBar *bar = m_scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &DevotionalLetterView::updateProgress);
    // Every layout of the letter changes the range: a short one shows a full bar at once.
    connect(bar, &QScrollBar::rangeChanged, this, &DevotionalLetterView::updateProgress);
    // Sets the first progress directly, in case neither signal comes after the connections.
    updateProgress();
    Q_EMIT rebuilt();
}

void DevotionalLetterView::updateProgress()
{
    // Both are null while loading and when the notice stands alone.
    if (!m_bar || !m_scroll) {
        return;
    }
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    m_bar->setProgress(devotionalLetterProgress(bar->value(), bar->maximum()));
}
