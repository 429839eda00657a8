#include "features/settings/presentation/screens/settings_reading_screen.h"

#include "constants/bible_translations.h"
#include "features/hymns/application/hymn_preferences_store.h"
#include "features/settings/presentation/widgets/keyboard_shortcuts_section.h"
#include "features/settings/presentation/widgets/reading_font_picker.h"
#include "features/settings/presentation/widgets/reading_segment_row.h"
#include "features/settings/presentation/widgets/reading_text_features_section.h"
#include "features/settings/presentation/widgets/settings_preview_pane.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "features/settings/presentation/widgets/settings_section_header.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kReadingSizeMin = 12;
constexpr int kReadingSizeMax = 36;
constexpr double kReadingZoomMin = 0.6;
constexpr double kReadingZoomStep = 0.3;
constexpr int kReadingZoomSteps = 8;

// A plain slider that does not take focus on its own.
QSlider *readingPlainSlider(int maximum, int value)
{
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setFixedWidth(SettingsReadingScreen::kSliderWidth);
    slider->setRange(0, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setFocusPolicy(Qt::NoFocus);
    slider->setValue(value);
    return slider;
}

int readingSizeStep(double size)
{
    return std::clamp(qRound(size), kReadingSizeMin, kReadingSizeMax) - kReadingSizeMin;
}

int readingZoomStep(double zoom)
{
    return std::clamp(int(std::lround((zoom - kReadingZoomMin) / kReadingZoomStep)), 0, kReadingZoomSteps);
}

void addReadingGap(QVBoxLayout *column, int gap)
{
    column->addSpacing(gap);
}

} // namespace

SettingsReadingScreen::SettingsReadingScreen(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_store(deps.translations)
{
    if (!m_deps.text) {
        m_deps.text = &BibleTextSource::app();
    }
    if (!m_deps.reading) {
        m_deps.reading = &AppStores::instance().reading();
    }
    if (!m_deps.hymns) {
        m_deps.hymns = &AppStores::instance().hymnPreferences();
    }
    m_reading = m_deps.reading;
    m_hymns = m_deps.hymns;

    m_pinned = new QWidget;
    auto *pinnedColumn = new QVBoxLayout(m_pinned);
    pinnedColumn->setContentsMargins(0, 0, 0, int(SettingsPreviewPlan::kFrameBelow));
    pinnedColumn->setSpacing(0);

    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    m_list = new QWidget(body);
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(0);
    bodyColumn->addWidget(m_list);
    // The keys the reader and the window answer, where the app lists its settings.
    m_shortcuts = new KeyboardShortcutsSection(body);
    bodyColumn->addWidget(m_shortcuts);

    DrawerUtilityScaffoldOptions options;
    options.forceMenuDestination = true;
    options.pinnedHeader = m_pinned;
    m_scaffold = new DrawerUtilityScaffold(QStringLiteral("Reading & Text"), body, options, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    if (m_store) {
        connect(m_store, &TranslationStore::changed, this, &SettingsReadingScreen::rebuild);
    }
    connect(m_reading, &ReadingPreferencesStore::changed, this, &SettingsReadingScreen::rebuild);
    connect(m_hymns, &HymnPreferencesStore::changed, this, &SettingsReadingScreen::rebuild);
    rebuild();
}

int SettingsReadingScreen::paneHeightFor(int windowHeight)
{
    return int(std::min(SettingsPreviewPlan::kFrameHeight, std::floor(windowHeight * kPaneShare)));
}

QString SettingsReadingScreen::fontSizeTitle(double size)
{
    return QStringLiteral("Font Size: %1pt").arg(qRound(size));
}

QString SettingsReadingScreen::zoomTitle(double zoom)
{
    return QStringLiteral("Music Sheet Zoom: %1%").arg(qRound(zoom * 100));
}

void SettingsReadingScreen::rebuild()
{
    rebuildPane();
    if (m_heldSlider) {
        // Building the held slider again would end the drag: its label follows instead.
        followSliders();
        return;
    }
    if (m_sizeRow && listedLook() == m_listedLook) {
        followSliders();
        return;
    }
    rebuildList();
}

QString SettingsReadingScreen::listedLook() const
{
    if (!m_reading) {
        return {};
    }
    return SettingsPreviewPane::lookBesidesFont(*m_reading) + QLatin1Char('|') + m_reading->fontFamily() + QLatin1Char('|')
        + QString::number(m_reading->fontWeight()) + QLatin1Char('|') + QString::number(int(m_reading->preset())) + QLatin1Char('|')
        + bibleVersionText();
}

void SettingsReadingScreen::followSliders()
{
    if (m_sizeRow && m_reading) {
        m_sizeRow->setTitle(fontSizeTitle(m_reading->fontSize()));
        if (m_sizeSlider != m_heldSlider) {
            const QSignalBlocker quiet(m_sizeSlider);
            m_sizeSlider->setValue(readingSizeStep(m_reading->fontSize()));
        }
    }
    if (m_zoomRow && m_hymns) {
        m_zoomRow->setTitle(zoomTitle(m_hymns->scoreZoom()));
        if (m_zoomSlider != m_heldSlider) {
            const QSignalBlocker quiet(m_zoomSlider);
            m_zoomSlider->setValue(readingZoomStep(m_hymns->scoreZoom()));
        }
    }
}

void SettingsReadingScreen::rebuildPane()
{
    if (!m_reading) {
        return;
    }
    if (m_pane && m_pane->followFont(*m_reading)) {
        return;
    }
    if (m_pane) {
        m_pane->hide();
        m_pane->deleteLater();
    }
    m_pane = new SettingsPreviewPane(*m_reading, m_deps.chronology, m_pinned);
    m_pinned->layout()->addWidget(m_pane);
    fitPane();
}

void SettingsReadingScreen::fitPane()
{
    if (!m_pane) {
        return;
    }
    const QWidget *top = window();
    m_pane->setFixedHeight(paneHeightFor(top ? top->height() : height()));
}

void SettingsReadingScreen::rebuildList()
{
    if (!m_reading || !m_hymns) {
        return;
    }
    m_listedLook = listedLook();
    // The old rows go as the new ones come: nothing of them is shown again.
    while (QLayoutItem *item = m_listColumn->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    ReadingPreferencesStore &reading = *m_reading;
    QPointer<ReadingPreferencesStore> readingGuard(m_reading);
    QPointer<HymnPreferencesStore> hymnsGuard(m_hymns);
    QPointer<SettingsReadingScreen> self(this);

    m_versionRow = new SettingsRow({QStringLiteral("Bible Version"), {}, {}, {}, settingsTrailingText(bibleVersionText()), true, [self] {
                                        if (self) {
                                            self->openVersionSheet();
                                        }
                                    }});
    m_listColumn->addWidget(m_versionRow);

    m_sizeSlider = readingPlainSlider(kReadingSizeMax - kReadingSizeMin, readingSizeStep(reading.fontSize()));
    QSlider *sizeSlider = m_sizeSlider;
    connect(sizeSlider, &QSlider::valueChanged, this, [readingGuard](int step) {
        if (readingGuard) {
            readingGuard->setFontSize(kReadingSizeMin + step);
        }
    });
    connect(sizeSlider, &QSlider::sliderPressed, this, [this, sizeSlider] { m_heldSlider = sizeSlider; });
    connect(sizeSlider, &QSlider::sliderReleased, this, [this] {
        m_heldSlider = nullptr;
        rebuild();
    });
    // The chevron flag without a tap action: no chevron shows.
    m_sizeRow = new SettingsRow({fontSizeTitle(reading.fontSize()), {}, {}, {}, sizeSlider, true, {}});
    m_listColumn->addWidget(m_sizeRow);

    m_fontRow
        = new SettingsRow({QStringLiteral("Font"), {}, {}, {}, settingsTrailingText(readingFontLabel(reading.fontFamily())), true, [self] {
                               if (self) {
                                   self->openFontSheet();
                               }
                           }});
    m_listColumn->addWidget(m_fontRow);
    addReadingGap(m_listColumn, 8);
    m_listColumn->addWidget(new ReadingWeightSelector(reading));
    addReadingGap(m_listColumn, 8);

    const auto toggle = [&](const QString &title, const QString &subtitle, bool value, void (ReadingPreferencesStore::*change)(bool)) {
        m_listColumn->addWidget(new SettingsToggleRow({title, {}, subtitle, value, [readingGuard, change](bool on) {
                                                           if (readingGuard) {
                                                               (readingGuard.data()->*change)(on);
                                                           }
                                                       }}));
    };
    toggle(QStringLiteral("Justify Text"), {}, reading.justifyText(), &ReadingPreferencesStore::setJustifyText);
    toggle(QStringLiteral("Chronological Timeline"), QStringLiteral("The date strip beneath the book & chapter"), reading.chronologyRail(),
        &ReadingPreferencesStore::setChronologyRail);
    toggle(QStringLiteral("Passage Headings"), {}, reading.passageHeadings(), &ReadingPreferencesStore::setPassageHeadings);
    toggle(QStringLiteral("Verse in Header"), QStringLiteral("The verse at the top of the page, beside the chapter"), reading.headerVerse(),
        &ReadingPreferencesStore::setHeaderVerse);
    toggle(QStringLiteral("Tabs"), QStringLiteral("Open passages, kept in the page's margin"), reading.readerTabs(),
        &ReadingPreferencesStore::setReaderTabs);

    addReadingGap(m_listColumn, 20);
    m_listColumn->addWidget(new SettingsSectionHeader(QStringLiteral("TEXT FEATURES")));
    m_listColumn->addWidget(new ReadingPresetSelector(reading));
    addReadingGap(m_listColumn, 4);
    m_listColumn->addWidget(new ReadingTextFeaturesSection(reading));

    addReadingGap(m_listColumn, 20);
    m_listColumn->addWidget(new SettingsSectionHeader(QStringLiteral("ILLUSTRATIONS")));
    toggle(QStringLiteral("Picture Marks"),
        QStringLiteral("Tap one in the text to open the artwork there. Manage the download in Library."), reading.plateMarks(),
        &ReadingPreferencesStore::setPlateMarks);

    addReadingGap(m_listColumn, 20);
    m_listColumn->addWidget(new SettingsSectionHeader(QStringLiteral("HYMNS")));
    const double zoom = m_hymns->scoreZoom();
    m_zoomSlider = readingPlainSlider(kReadingZoomSteps, readingZoomStep(zoom));
    QSlider *zoomSlider = m_zoomSlider;
    connect(zoomSlider, &QSlider::valueChanged, this, [hymnsGuard](int step) {
        if (hymnsGuard) {
            hymnsGuard->setScoreZoom(kReadingZoomMin + kReadingZoomStep * step);
        }
    });
    connect(zoomSlider, &QSlider::sliderPressed, this, [this, zoomSlider] { m_heldSlider = zoomSlider; });
    connect(zoomSlider, &QSlider::sliderReleased, this, [this] {
        m_heldSlider = nullptr;
        rebuild();
    });
    m_zoomRow = new SettingsRow({zoomTitle(zoom), {}, {}, {}, zoomSlider, true, {}});
    m_listColumn->addWidget(m_zoomRow);
    addReadingGap(m_listColumn, 24);
}

QList<QWidget *> SettingsReadingScreen::listItems() const
{
    QList<QWidget *> items;
    for (int i = 0; i < m_listColumn->count(); ++i) {
        if (QWidget *widget = m_listColumn->itemAt(i)->widget()) {
            items.append(widget);
        }
    }
    return items;
}

void SettingsReadingScreen::openVersionSheet()
{
    if (!m_store) {
        return;
    }
    fireAndForget(
        ViewFactory<TranslationSheetView>::make(this, m_store, m_deps.text, m_deps.router, QStringLiteral("Bible Version"), false, false),
        QStringLiteral("SettingsReadingScreen"));
}

void SettingsReadingScreen::openFontSheet()
{
    fireAndForget(showReadingFontPicker(this, m_reading), QStringLiteral("SettingsReadingScreen"));
}

QString SettingsReadingScreen::bibleVersionText() const
{
    if (!m_store) {
        return {};
    }
    const QString id = m_store->translationId();
    const BibleTranslation *entry = translationById(id);
    return entry ? entry->abbreviation : id.toUpper();
}

QString SettingsReadingScreen::shownBibleVersion() const
{
    const auto *label = m_versionRow ? qobject_cast<QLabel *>(m_versionRow->trailing()) : nullptr;
    return label ? label->text() : QString();
}

void SettingsReadingScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *top = window();
    if (top != m_watchedWindow) {
        if (m_watchedWindow) {
            m_watchedWindow->removeEventFilter(this);
        }
        m_watchedWindow = top;
        if (top && top != this) {
            top->installEventFilter(this);
        }
    }
    fitPane();
}

void SettingsReadingScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPane();
}

bool SettingsReadingScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize) {
        fitPane();
    }
    return QWidget::eventFilter(watched, event);
}

void registerSettingsReadingScreen(ScreenFactory &screens, TranslationStore &translations)
{
    QPointer<TranslationStore> store(&translations);
    screens.registerScreen(QStringLiteral("SettingsReadingScreen"), [store](const RouteMatch &match, AppRouter &router) -> QWidget * {
        if (!store) {
            return new PlaceholderScreen(match);
        }
        return new SettingsReadingScreen(SettingsReadingScreen::Deps{store, nullptr, &router});
    });
}
