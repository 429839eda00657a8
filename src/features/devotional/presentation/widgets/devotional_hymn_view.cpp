/*
 * Shows a hymn's score player under a header that folds away once enough has been heard. The
 * constructor starts the load and calls rebuild, which shows a progress ring until the load
 * settles and then builds header and player. The player reports the fraction heard to onFraction,
 * which schedules foldHeader at most once per accepted report. m_collapsed outlasts a rebuild, so
 * a folded header does not come back.
 */
#include "features/devotional/presentation/widgets/devotional_hymn_view.h"

#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/hymn_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/view_factory.h"

#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr double kZoomFolded = 3.0;
constexpr double kZoomUnfolded = 1.0;

QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

DevotionalHymnMetaHeader::DevotionalHymnMetaHeader(
    const QString &title, const std::optional<QString> &firstLine, const std::optional<QString> &metaLine, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_title = plainTextLabel(title, fontPx(20, QFont::Bold), AppColors::text(), this, true);
    m_title->setAlignment(Qt::AlignHCenter);
    // Caps the title at two lines with 2 to spare: a line spacing of 24 gives 50.
    m_title->setMaximumHeight(m_title->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(m_title);
    // A missing or blank line gets no label, so the column spends no spacing on it and the getter
    // answers an empty string.
    if (const QString line = trimmedOrEmpty(firstLine); !line.isEmpty()) {
        QFont italic = fontPx(15);
        italic.setItalic(true);
        m_firstLine = plainTextLabel(QStringLiteral("“") + line + QStringLiteral("”"), italic, AppColors::textSecondary(), this, true);
        m_firstLine->setAlignment(Qt::AlignHCenter);
        m_firstLine->setMaximumHeight(m_firstLine->fontMetrics().lineSpacing() * 2 + 2);
        column->addWidget(m_firstLine);
    }
    if (const QString meta = trimmedOrEmpty(metaLine); !meta.isEmpty()) {
        m_metaLine = plainTextLabel(meta, fontPx(12), AppColors::textMuted(), this, true);
        m_metaLine->setAlignment(Qt::AlignHCenter);
        column->addWidget(m_metaLine);
    }
}

QString DevotionalHymnMetaHeader::titleText() const
{
    return m_title->text();
}

QString DevotionalHymnMetaHeader::firstLineText() const
{
    return m_firstLine ? m_firstLine->text() : QString();
}

QString DevotionalHymnMetaHeader::metaLineText() const
{
    return m_metaLine ? m_metaLine->text() : QString();
}

DevotionalHymnView::DevotionalHymnView(QString route, QWidget *parent, DevotionalHymnViewDeps deps)
    : QWidget(parent)
    , m_route(std::move(route))
    , m_deps(std::move(deps))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const AssetSource &assets = m_deps.assets ? *m_deps.assets : AssetSource::instance();
    // The load is shared because it is both watched here and read later by rebuild and bundle.
    m_load = share(loadDevotionalHymnBundle(m_deps.hymns, assets, m_route));
    whenSettled(this, m_load, [this] { rebuild(); });
    // Gives the view its first content without waiting, the progress ring if the load is still
    // running.
    rebuild();
}

std::optional<DevotionalHymnScoreBundle> DevotionalHymnView::bundle() const
{
    return settledValue(m_load);
}

// Throws away the current content and builds it again from the state of the load. It signals
// rebuilt on both ways out, so listeners also hear of the loading state.
void DevotionalHymnView::rebuild()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    clearLayoutWidgets(column);
    // The old widgets are gone from the layout, so the pointers are cleared before anything can
    // use them, and they stay null while loading.
    m_header = nullptr;
    m_player = nullptr;
    if (!m_load.isReady()) {
        column->addWidget(new CircularProgress(36, 3, this), 1, Qt::AlignCenter);
        Q_EMIT rebuilt();
        return;
    }
    // A load that settled without a value is shown as an empty bundle: no header, and a player
    // with no sources and a single pass.
    const DevotionalHymnScoreBundle bundle = settledValue(m_load).value_or(DevotionalHymnScoreBundle{});
    // The title decides on the whole header, so a first line without a title is not shown. A title
    // that is not blank also proves that the optional dereferenced below holds a value.
    if (!trimmedOrEmpty(bundle.title).isEmpty() && !m_collapsed) {
        m_header = new DevotionalHymnMetaHeader(*bundle.title, bundle.firstLine, bundle.metaLine, this);
        column->addWidget(m_header);
    }
    HymnScorePlayerViewInputs inputs;
    inputs.svg = bundle.svg;
    inputs.map = bundle.map;
    inputs.lyrics = bundle.lyrics;
    const bool hasScore = bundle.hasScore();
    if (hasScore) {
        inputs.sources.insert(QStringLiteral("Piano"), QStringLiteral("assets/") + kDevotionalSampleHymnPianoAsset);
        inputs.sources.insert(QStringLiteral("Organ"), QStringLiteral("assets/") + kDevotionalSampleHymnOrganAsset);
    }
    inputs.passes = hasScore ? kSamplePasses : 1;
    inputs.autoplay = false;
    // The callback belongs to the player's inputs and could be called after the view is gone,
    // hence the guarded pointer instead of a bare `this`.
    inputs.onListened = [self = QPointer<DevotionalHymnView>(this)](double fraction) {
        if (self) {
            self->onFraction(fraction);
        }
    };
    // A rebuild after folding must start with the wider zoom limit, since foldHeader raises it
    // just on the player present at that time.
    inputs.maxZoom = m_collapsed ? kZoomFolded : kZoomUnfolded;
    m_player = ViewFactory<HymnScorePlayerView>::make(std::move(inputs));
    // The factory's result is checked, so without a player the view still shows its header and
    // reports the rebuild.
    if (m_player) {
        m_player->setParent(this);
        column->addWidget(m_player, 1);
    }
    Q_EMIT rebuilt();
}

void DevotionalHymnView::onFraction(double fraction)
{
    const std::optional<DevotionalHymnScoreBundle> loaded = bundle();
    if (!devotionalHymnFoldsHeader(loaded && loaded->hasScore(), m_collapseRequested, fraction)) {
        return;
    }
    // Set before the timer fires, so that reports arriving in between already pass the request to
    // the folding rule. The timer is bound to the view and is dropped if the view is destroyed
    // first.
    m_collapseRequested = true;
    // After the current frame: the player is in the middle of reporting.
    QTimer::singleShot(0, this, [this] {
        if (!m_collapsed) {
            foldHeader();
        }
    });
}

void DevotionalHymnView::foldHeader()
{
    // Set first and even without a header, so a later rebuild leaves the header out.
    m_collapsed = true;
    if (m_player) {
        ViewFactory<HymnScorePlayerZoomLimitView>::make(m_player, kZoomFolded);
    }
    QPointer<DevotionalHymnMetaHeader> header = m_header;
    // From here on the view no longer counts the header as its own; the local pointer carries it
    // through the fold.
    m_header = nullptr;
    if (!header) {
        return;
    }
    if (!MotionPolicy::animationsEnabled()) {
        delete header.data();
        return;
    }
    // The header's height runs to nothing from the top, the player taking the room.
    auto *fold = new QPropertyAnimation(header.data(), "maximumHeight", header.data());
    fold->setDuration(kFoldMs);
    fold->setEasingCurve(QEasingCurve::OutCubic);
    // Starts at the actual height, because the default maximum is far larger and most of the run
    // would change nothing on screen.
    fold->setStartValue(header->height());
    fold->setEndValue(0);
    // The animation is a child of the header, so deleting the header at the end frees both.
    connect(fold, &QPropertyAnimation::finished, header.data(), &QObject::deleteLater);
    fold->start();
}
