#include "shared/widgets/hymn_picker_screen.h"

#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/state/scroll_paging.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_builders.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// One hymn of the picker: its title and, when it has one, its author, on the surface
// colour with the stained-glass overlay.
class HymnPickerCard : public QAbstractButton
{
public:
    HymnPickerCard(const Hymn &hymn, QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("HymnPickerCard"));
        setAccessibleName(hymn.title);
        setCursor(Qt::PointingHandCursor);
        setText(hymn.title);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 14, 14, 14);
        column->setSpacing(0);
        QLabel *title = plainTextLabel(hymn.title, fontPx(15, QFont::Bold), AppColors::text(), this, true);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(title);
        if (hymn.author && !hymn.author->isEmpty()) {
            column->addSpacing(4);
            QLabel *author = plainTextLabel(*hymn.author, fontPx(12), AppColors::textMuted(), this, true);
            author->setAttribute(Qt::WA_TransparentForMouseEvents);
            column->addWidget(author);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        CardDecoration decoration = stainedGlassSurfaceDecoration(12);
        decoration.borderColor = AppColors::border();
        decoration.borderWidth = 1;
        paintCardDecoration(painter, QRectF(rect()), decoration);
    }
};

// The search field's box: the surface colour, the border colour, corners of 12.
class HymnPickerSearchBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 12);
        MaterialIcons::paint(painter, QRectF(12, 0, 20, height()), QStringLiteral("search"), toQColor(AppColors::textMuted()), 20);
    }
};

QLabel *hymnPickerMessage(QWidget *parent)
{
    QLabel *label = plainTextLabel(QString(), fontPx(14), AppColors::textMuted(), parent, true);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(24, 24, 24, 24);
    return label;
}

} // namespace

HymnPickerScreen::HymnPickerScreen(QString caption, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_caption(std::move(caption))
    , m_hymns(deps.hymns ? deps.hymns : &HymnDataService::instance())
    , m_storage(deps.storage ? deps.storage : &HymnStorageService::instance())
    , m_scheduler(deps.scheduler ? *deps.scheduler : Scheduler::system())
    , m_search(new QLineEdit)
    , m_searchBox(new HymnPickerSearchBox)
    , m_captionLabel(nullptr)
    , m_empty(nullptr)
    , m_spinner(new CircularProgress(36, 3))
    , m_scroll(new QScrollArea)
    , m_rowsHost(new QWidget)
    , m_rows(new QVBoxLayout(m_rowsHost))
{
    setObjectName(QStringLiteral("HymnPickerScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::scaffold()));
    palette.setColor(QPalette::WindowText, toQColor(AppColors::text()));
    setPalette(palette);
    m_paging = std::make_unique<ScrollPaging>(m_scheduler, kHymnListPaging, [this] { rebuild(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageHeader(QStringLiteral("Pick a Hymn"), 20));

    auto *searchRow = new QHBoxLayout(m_searchBox);
    searchRow->setContentsMargins(40, 0, 4, 0);
    m_search->setObjectName(QStringLiteral("HymnPickerSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search hymns…"));
    m_search->setFrame(false);
    m_search->setFont(fontPx(14));
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }").arg(toQColor(AppColors::text()).name()));
    QPalette fieldPalette = m_search->palette();
    fieldPalette.setColor(QPalette::PlaceholderText, toQColor(AppColors::textMuted()));
    m_search->setPalette(fieldPalette);
    m_search->setMinimumHeight(44);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(new SearchClearButton(m_search, {}, 18));
    auto *searchMargin = new QVBoxLayout;
    searchMargin->setContentsMargins(20, 4, 20, 8);
    searchMargin->addWidget(m_searchBox);
    column->addLayout(searchMargin);

    m_captionLabel = plainTextLabel(m_caption, fontPx(12), AppColors::textMuted(), this, true);
    m_captionLabel->setContentsMargins(20, 4, 20, 0);
    column->addWidget(m_captionLabel);

    m_empty = hymnPickerMessage(this);
    column->addWidget(m_empty, 1);
    column->addWidget(m_spinner, 1, Qt::AlignCenter);

    m_rows->setContentsMargins(20, 8, 20, 24);
    m_rows->setSpacing(0);
    m_rows->addStretch(1);
    m_scroll->setWidget(m_rowsHost);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_rowsHost->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    connect(m_search, &QLineEdit::textChanged, this, &HymnPickerScreen::onSearchChanged);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &HymnPickerScreen::onScroll);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &HymnPickerScreen::onScroll);
    connect(m_storage, &HymnStorageService::changed, this, [this] {
        m_paging->reset();
        fireAndForget(load(), QStringLiteral("HymnPicker"));
    });
    rebuild();
    fireAndForget(load(), QStringLiteral("HymnPicker"));
}

HymnPickerScreen::~HymnPickerScreen()
{
    m_scheduler.cancel(m_debounce);
}

QCoro::Task<> HymnPickerScreen::load()
{
    QPointer<HymnPickerScreen> self(this);
    const int generation = ++m_loadGeneration;
    std::optional<HymnLibrary> library;
    try {
        auto loading = m_hymns->load();
        library = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[HymnPicker] library unavailable: %1").arg(errorMessage(error)));
    }
    // Only the newest load may fill the page: an older one finishing late is stale.
    if (!self || generation != self->m_loadGeneration) {
        co_return;
    }
    self->m_library = std::move(library);
    self->m_loading = false;
    self->rebuild();
}

void HymnPickerScreen::onSearchChanged()
{
    m_scheduler.cancel(m_debounce);
    QPointer<HymnPickerScreen> self(this);
    m_debounce = m_scheduler.schedule(kHymnSearchDebounce, [self] {
        if (!self) {
            return;
        }
        self->m_debounce = 0;
        self->m_query = self->m_search->text().trimmed();
        self->m_paging->reset();
        self->rebuild();
    });
}

void HymnPickerScreen::onScroll()
{
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    if (!m_loadingRow || bar->maximum() <= 0) {
        return;
    }
    m_paging->onScroll(ScrollPaging::ScrollPosition{double(bar->value()), double(bar->maximum())});
}

int HymnPickerScreen::visibleCount() const
{
    return m_paging->visibleCount();
}

void HymnPickerScreen::clearRows()
{
    while (m_rows->count() > 1) {
        QLayoutItem *item = m_rows->takeAt(0);
        if (QWidget *widget = item->widget()) {
            widget->deleteLater();
            widget->hide();
        }
        delete item;
    }
    m_loadingRow = nullptr;
}

void HymnPickerScreen::rebuild()
{
    ++m_rebuilds;
    clearRows();
    const bool noLibrary = !m_library || m_library->hymns.isEmpty();
    m_spinner->setVisible(m_loading);
    const bool showsSearch = !m_loading && !noLibrary;
    m_searchBox->setVisible(showsSearch);
    m_captionLabel->setVisible(showsSearch);
    if (m_loading) {
        m_empty->hide();
        m_scroll->hide();
        return;
    }
    if (noLibrary) {
        m_filtered.clear();
        m_empty->setText(kNoHymnalsInstalled);
        m_empty->show();
        m_scroll->hide();
        return;
    }
    m_filtered = filterPickerHymns(m_library->hymns, m_query);
    if (m_filtered.isEmpty()) {
        m_empty->setText(kNoHymnsMatchFilter);
        m_empty->show();
        m_scroll->hide();
        return;
    }
    m_empty->hide();
    m_scroll->show();
    const int shown = m_paging->shownRows(int(m_filtered.size()));
    for (int i = 0; i < shown; ++i) {
        auto *card = new HymnPickerCard(m_filtered.at(i), m_rowsHost);
        connect(card, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        auto *slot = new QWidget(m_rowsHost);
        auto *slotLayout = new QVBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 8);
        slotLayout->addWidget(card);
        m_rows->insertWidget(m_rows->count() - 1, slot);
    }
    if (m_paging->showsSpinner(int(m_filtered.size()))) {
        m_loadingRow = new QWidget(m_rowsHost);
        m_loadingRow->setObjectName(QStringLiteral("HymnPickerLoadingRow"));
        auto *spinnerRow = new QHBoxLayout(m_loadingRow);
        spinnerRow->setContentsMargins(0, 16, 0, 16);
        spinnerRow->addWidget(new CircularProgress(22, 2.2, m_loadingRow), 0, Qt::AlignCenter);
        m_rows->insertWidget(m_rows->count() - 1, m_loadingRow);
    }
}

QStringList HymnPickerScreen::shownTitles() const
{
    QStringList titles;
    const int shown = m_filtered.isEmpty() ? 0 : m_paging->shownRows(int(m_filtered.size()));
    for (int i = 0; i < shown; ++i) {
        titles.append(m_filtered.at(i).title);
    }
    return titles;
}

QString HymnPickerScreen::emptyText() const
{
    return m_empty->isVisibleTo(this) ? m_empty->text() : QString();
}

void HymnPickerScreen::choose(int row)
{
    if (row < 0 || row >= m_filtered.size()) {
        return;
    }
    const Hymn hymn = m_filtered.at(row);
    if (m_onChosen) {
        m_onChosen(hymn);
    }
}

QCoro::Task<std::optional<Hymn>> HymnPickerScreen::pick(QWidget *context, QString caption, HymnDataService *hymns)
{
    Navigator *navigator = popupNavigator(context);
    if (!navigator) {
        co_return std::nullopt;
    }
    auto chosen = std::make_shared<std::optional<Hymn>>();
    auto *page = new HymnPickerScreen(std::move(caption), Deps{hymns, nullptr, nullptr});
    QPointer<Navigator> guard(navigator);
    page->setOnChosen([chosen, guard](const Hymn &hymn) {
        *chosen = hymn;
        if (guard) {
            guard->pop(QVariant(true));
        }
    });
    const SharedFuture<QVariant> result = navigator->push(buildPlainPage(page));
    const QVariant value = co_await result;
    if (!popupValue<bool>(value)) {
        co_return std::nullopt;
    }
    co_return std::optional<Hymn>(*chosen);
}
