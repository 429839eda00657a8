/*
 * Builds the share page and carries out sending, copying and saving. The composer holds the state:
 * the designer and the switches report a change, the composer puts it in a member, refresh()
 * pushes the members back into the widgets, and the change is then saved. Stored choices arrive
 * after the page is built and pass through the same refresh(). A shared picture goes from
 * capture() through a temporary file to the share sheet. Coroutines can outlast the page, so those
 * that wait for a load or a capture check that it still exists before using its members.
 */
#include "features/share_card/presentation/share_card_composer.h"

#include "features/share_card/application/share_card_export.h"
#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/application/share_card_prefs.h"
#include "features/share_card/presentation/share_card_capture.h"
#include "features/share_card/presentation/share_card_controls.h"
#include "features/share_card/presentation/share_card_glass.h"
#include "features/share_card/presentation/share_card_permission.h"
#include "features/share_card/presentation/share_card_share_sheet.h"
#include "features/share_card/presentation/styles/share_card_illuminated.h"
#include "features/share_card/presentation/styles/share_card_trim.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_builders.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/route.h"
#include "shared/widgets/share_origin.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Used both as the controller's duration and for the animation that refresh() starts.
constexpr auto kFade = 180ms;
const QString kImageFailed = QStringLiteral("Couldn't build the image");

QLabel *mutedNotice(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(fontPx(12));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(toQColor(AppColors::textMuted()).name()));
    return label;
}

QStringList swatchNames()
{
    QStringList names;
    for (const ShareCardSwatch &swatch : shareCardSwatches()) {
        names << swatch.name;
    }
    return names;
}

QStringList fontLabels()
{
    QStringList labels;
    for (const ShareCardFont &font : shareCardFonts()) {
        labels << font.label;
    }
    return labels;
}

// An id that is not in the list selects the first tile. This can happen because a stored font id
// is taken over unchecked.
int fontIndex(const QString &id)
{
    const QList<ShareCardFont> &fonts = shareCardFonts();
    for (int i = 0; i < fonts.size(); ++i) {
        if (fonts[i].id == id) {
            return i;
        }
    }
    return 0;
}

} // namespace

// The designer does not apply a choice itself. A tapped tile emits a changed copy of m_config, and
// the display follows when the owner calls setConfig() with it. m_config must therefore be
// current, or the next tap would bring back old values.
ShareCardDesigner::ShareCardDesigner(
    const ShareCardContent &content, const ShareCardConfig &config, ShareCardCaptureKey key, std::optional<QString> notice, QWidget *parent)
    : QWidget(parent)
    , m_config(config)
    , m_card(new ShareCard(content, config, key))
    , m_frame(new ShareCardPreviewFrame(m_card, this))
    , m_carousel(new ShareCardStyleCarousel(this))
    , m_variantRow(nullptr)
    , m_variantGap(nullptr)
    , m_colorRow(nullptr)
    , m_fontRow(nullptr)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *previewArea = new QWidget(this);
    auto *previewLayout = new QVBoxLayout(previewArea);
    previewLayout->setContentsMargins(24, 4, 24, 4);
    previewLayout->addWidget(m_frame);
    // Spare height is divided 6 to 5 between the preview and the scrolling controls.
    column->addWidget(previewArea, 6);

    if (notice) {
        QLabel *note = mutedNotice(*notice, this);
        note->setContentsMargins(28, 8, 28, 0);
        column->addWidget(note);
    }
    column->addSpacing(14);
    auto *carouselHolder = new QWidget(this);
    auto *carouselLayout = new QHBoxLayout(carouselHolder);
    carouselLayout->setContentsMargins(20, 0, 20, 0);
    carouselLayout->addWidget(m_carousel);
    column->addWidget(carouselHolder);
    column->addSpacing(18);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The wheel still scrolls; a light native bar would stand out on the dark page.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto *controls = new QWidget(scroll);
    controls->setAttribute(Qt::WA_TranslucentBackground);
    auto *rows = new QVBoxLayout(controls);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The rows are created here and not in the initialiser list because their parent, `controls`,
    // does not exist before this point.
    m_variantRow = new ShareCardControlRow(QString(), controls);
    // A widget instead of layout spacing, so that the gap can be hidden together with the variant
    // row.
    m_variantGap = new QWidget(controls);
    m_variantGap->setFixedHeight(16);
    m_colorRow = new ShareCardControlRow(QStringLiteral("Color"), controls);
    m_fontRow = new ShareCardControlRow(QStringLiteral("Font"), controls);
    rows->addWidget(m_variantRow);
    rows->addWidget(m_variantGap);
    rows->addWidget(m_colorRow);
    rows->addSpacing(16);
    rows->addWidget(m_fontRow);
    rows->addStretch(1);
    scroll->setWidget(controls);
    // setWidget turns the fill on; the rows sit on the page's own background.
    controls->setAutoFillBackground(false);
    column->addWidget(scroll, 5);

    connect(m_carousel, &ShareCardStyleCarousel::configChanged, this, &ShareCardDesigner::configChanged);
    // The tile's index is used directly as an index into the swatch table, so the tiles must stay
    // in table order. The same holds for the fonts below.
    connect(m_colorRow, &ShareCardControlRow::selected, this,
        [this](int index) { Q_EMIT configChanged(m_config.copyWith(std::nullopt, std::nullopt, shareCardSwatches()[index].id)); });
    connect(m_fontRow, &ShareCardControlRow::selected, this,
        [this](int index) { Q_EMIT configChanged(m_config.copyWith(shareCardFonts()[index].id)); });
    // Replaces the one variant shared by the styles. Tapping the second tile under Minimal stores
    // 1, which Stained then shows as Lancet.
    connect(m_variantRow, &ShareCardControlRow::selected, this,
        [this](int index) { Q_EMIT configChanged(m_config.copyWith(std::nullopt, std::nullopt, std::nullopt, index)); });
    // Fills the rows, which have no tiles until now, so it must follow their creation.
    setConfig(config);
}

// Brings the card, the carousel and the control rows to `config`. It emits no configChanged
// itself, so the owner can call it from its handler for that signal without starting a loop here.
void ShareCardDesigner::setConfig(const ShareCardConfig &config)
{
    m_config = config;
    m_card->setConfig(config);
    m_carousel->setConfig(config);
    const ShareCardSwatch swatch = shareCardSwatch(config.swatchId);

    const ShareCardStyleSpec &spec = shareCardSpec(config.style);
    // The row is hidden for Studio, Parchment and Margin, whose extra is none.
    const bool showVariant = spec.extra != ShareCardExtra::none && !spec.options.isEmpty();
    m_variantRow->setVisible(showVariant);
    m_variantGap->setVisible(showVariant);
    if (showVariant) {
        const ShareCardExtra extra = spec.extra;
        // The painter holds copies of the extra and the swatch, since it can be called after this
        // function's locals are gone.
        ShareCardTile::Painter painter = [extra, swatch](QPainter &p, const QRectF &box, int index, bool selected) {
            switch (extra) {
            case ShareCardExtra::pattern:
                // The chip is requested for the pixel ratio of the device being painted on, so it
                // can match a high-density screen.
                p.drawImage(box, shareCardGlassChip(swatch, index, box.width(), p.device()->devicePixelRatioF()));
                break;
            case ShareCardExtra::ornament:
                p.fillRect(box, cardColor(swatch.background));
                OrnamentPainter(swatch, index).paint(p, box.adjusted(9, 9, -9, -9));
                break;
            case ShareCardExtra::align:
            // The row is hidden for `none`, so this label just completes the switch. Index 0 draws
            // the left-aligned icon and the other option the centred one.
            case ShareCardExtra::none:
                MaterialIcons::paint(p, box, index == 0 ? QStringLiteral("format_align_left") : QStringLiteral("format_align_center"),
                    toQColor(selected ? AppColors::text() : AppColors::textSecondary()), 18);
                break;
            }
        };
        m_variantRow->setTitle(spec.extraLabel);
        // The wrapped variant, not the stored one, marks the tile: a variant of 4 is Diamond under
        // Stained but selects Left under Minimal, as 4 % 2 is 0.
        const int selected = config.safeVariant();
        m_variantRow->setTiles(int(spec.options.size()), selected, spec.options.value(selected), painter, spec.options);
    }

    // The tile painter captures nothing and looks its swatch up by index, so the tile count must
    // come from the same table. The name shown belongs to the swatch resolved above.
    m_colorRow->setTiles(
        int(shareCardSwatches().size()), shareCardSwatchIndex(config.swatchId), swatch.name,
        [](QPainter &p, const QRectF &box, int index, bool) {
            const ShareCardSwatch &tile = shareCardSwatches()[index];
            p.fillRect(box, cardColor(tile.background));
            p.setPen(Qt::NoPen);
            p.setBrush(cardColor(tile.accent));
            p.drawEllipse(box.center(), 6, 6);
        },
        swatchNames());

    m_fontRow->setTiles(
        int(shareCardFonts().size()), fontIndex(config.fontId), shareCardFont(config.fontId).label,
        [](QPainter &p, const QRectF &box, int index, bool selected) {
            const ShareCardFont &font = shareCardFonts()[index];
            // Each sample is set in the font it stands for, so the row doubles as a preview.
            p.setFont(applyReadingFont(font.id, fontPx(17)));
            p.setPen(toQColor(selected ? AppColors::text() : AppColors::textSecondary()));
            p.drawText(box, Qt::AlignCenter, font.sample);
        },
        fontLabels());
}

// Builds the whole page from the default choices, so it can be shown before the stored ones are
// read. The capture key is made once and given to the designer's card; capture() later uses the
// same key to find that card.
ShareCardComposer::ShareCardComposer(ShareCardContent content, std::optional<QString> notice, ShareCardComposerDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_content(std::move(content))
    , m_notice(std::move(notice))
    , m_deps(std::move(deps))
    , m_captureKey(newShareCardCaptureKey())
{
    fillBackground(this, AppColors::background());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 6, 8, 6);
    m_close = new ShareCardIconButton(QStringLiteral("close"), 40, 22, false, bar);
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    auto *title = new QLabel(m_content.reference, bar);
    QFont titleFont = fontPx(16);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::text()).name()));
    m_shareTextButton = new ShareCardIconButton(QStringLiteral("short_text"), 40, 22, false, bar);
    m_shareTextButton->setToolTip(QStringLiteral("Share as text"));
    m_shareTextButton->setAccessibleName(QStringLiteral("Share as text"));
    barRow->addWidget(m_close);
    barRow->addSpacing(8);
    barRow->addWidget(title, 1);
    barRow->addWidget(m_shareTextButton);
    column->addWidget(bar);

    m_main = new QStackedWidget(this);
    m_designer = new ShareCardDesigner(m_content, m_config, m_captureKey, m_notice, m_main);
    m_textPreview = new ShareCardTextPreview(m_content, m_notice, m_main);
    // A stacked widget shows the page added first, so the designer is current to begin with. If
    // the image is included, the first refresh() therefore has nothing to switch and does not
    // fade.
    m_main->addWidget(m_designer);
    m_main->addWidget(m_textPreview);
    m_mainFade = new TransformEffect(m_main);
    // The widget takes ownership of the effect, so m_mainFade is valid only as long as m_main
    // keeps it.
    m_main->setGraphicsEffect(m_mainFade);
    m_fade = std::make_unique<AnimationController>(TickerProvider::system(), kFade);
    // Starts fully faded in; refresh() sets it back to 0 when it switches pages.
    m_fade->setValue(1);
    connect(m_fade.get(), &AnimationController::valueChanged, this, [this](double value) { m_mainFade->setOpacity(value); });
    column->addWidget(m_main, 1);

    m_imageToggle = new ShareCardSwitchRow(QStringLiteral("image"), QStringLiteral("INCLUDE IMAGE"), QStringLiteral("Include image"), this);
    m_linkToggle = new ShareCardSwitchRow(QStringLiteral("link"), QStringLiteral("INCLUDE LINK"), QStringLiteral("Include link"), this);
    column->addWidget(m_imageToggle);
    column->addWidget(m_linkToggle);
    m_actions = new ShareCardActions(this);
    column->addWidget(m_actions);

    connect(m_close, &QAbstractButton::clicked, this, [this] { closePage(); });
    // Sends text even while the image is switched on, unlike the share action below, which goes by
    // the switch.
    connect(
        m_shareTextButton, &QAbstractButton::clicked, this, [this] { fireAndForget(shareText(), QStringLiteral("ShareCardComposer")); });
    connect(m_designer, &ShareCardDesigner::configChanged, this, [this](const ShareCardConfig &config) { update(config); });
    connect(m_imageToggle, &ShareCardSwitchRow::toggled, this, [this](bool value) { setIncludeImage(value); });
    connect(m_linkToggle, &ShareCardSwitchRow::toggled, this, [this](bool value) { setIncludeLink(value); });
    connect(m_actions, &ShareCardActions::copyRequested, this, [this] { copyText(); });
    connect(m_actions, &ShareCardActions::shareRequested, this, [this] { fireAndForget(share(), QStringLiteral("ShareCardComposer")); });
    // Needs the widgets created above, since it writes to them. Running it before the reads gives
    // the page a complete state while they are pending.
    refresh();

    // Three independent reads; each applies only while the page is still open.
    fireAndForget(loadConfig(), QStringLiteral("ShareCardComposer"));
    fireAndForget(loadIncludeImage(), QStringLiteral("ShareCardComposer"));
    fireAndForget(loadIncludeLink(), QStringLiteral("ShareCardComposer"));
}

// Defaulted here, where AnimationController is a complete type, which the owning pointer needs to
// delete it.
ShareCardComposer::~ShareCardComposer() = default;

// The task lasts as long as the page: it ends when the future of the pushed route completes.
// Without a view or a root navigator it logs a message and ends at once.
Task<> ShareCardComposer::open(QWidget *view, ShareCardContent content, std::optional<QString> notice, ShareCardComposerDeps deps)
{
    Navigator *navigator = view ? Navigator::rootOf(view) : nullptr;
    // Tested before the composer is created, so there is no widget left without an owner on this
    // path.
    if (!navigator) {
        debugPrint(QStringLiteral("[ShareCardComposer] no navigator to open the composer on"));
        co_return;
    }
    auto *composer = new ShareCardComposer(std::move(content), std::move(notice), std::move(deps));
    PageRoute *route = buildSlideUpPage(composer);
    route->setName(QStringLiteral("/share-card"));
    SharedFuture<QVariant> closed = navigator->push(route);
    co_await closed;
}

Task<> ShareCardComposer::loadConfig()
{
    // The page may be destroyed during the wait. The guard lives in the coroutine's own frame, so
    // it can be tested afterwards without touching the page.
    const QPointer<ShareCardComposer> self(this);
    PreferenceStore *prefs = m_deps.prefs;
    const ShareCardConfig config = co_await loadShareCardConfig(prefs);
    if (self) {
        // Set directly and not through update(), which would write the value just read back to the
        // store.
        m_config = config;
        refresh();
    }
}

Task<> ShareCardComposer::loadIncludeImage()
{
    const QPointer<ShareCardComposer> self(this);
    PreferenceStore *prefs = m_deps.prefs;
    const bool value = co_await loadShareCardIncludeImage(prefs);
    if (self) {
        // Like loadConfig(), this bypasses the setter so that reading does not cause a save. The
        // refresh may switch the page in the middle.
        m_includeImage = value;
        refresh();
    }
}

Task<> ShareCardComposer::loadIncludeLink()
{
    const QPointer<ShareCardComposer> self(this);
    PreferenceStore *prefs = m_deps.prefs;
    const bool value = co_await loadShareCardIncludeLink(prefs);
    if (self) {
        // Set directly for the same reason. The value is kept even when the content has no link
        // and the switch is hidden.
        m_includeLink = value;
        refresh();
    }
}

QWidget *ShareCardComposer::mainArea() const
{
    return m_main->currentWidget();
}

ShareSheet &ShareCardComposer::sheet() const
{
    // A sheet given in the dependencies takes precedence over the desktop one.
    return m_deps.shareSheet ? *m_deps.shareSheet : ShareSheet::desktop();
}

// Makes the widgets match the members. It can be called after any change, because the fade runs
// only when the wanted page differs from the current one.
void ShareCardComposer::refresh()
{
    m_designer->setConfig(m_config);
    QWidget *wanted = m_includeImage ? static_cast<QWidget *>(m_designer) : static_cast<QWidget *>(m_textPreview);
    if (m_main->currentWidget() != wanted) {
        m_main->setCurrentWidget(wanted);
        // Both the controller and the effect go to 0 before the animation starts, so the new page
        // does not appear at full opacity first.
        m_fade->setValue(0);
        m_mainFade->setOpacity(0);
        MotionPolicy::animate(*m_fade, 1, kFade);
        // Takes over the value the controller has after the start, so the effect also agrees with
        // it if the motion policy has already moved it to the end.
        m_mainFade->setOpacity(m_fade->value());
    }
    m_textPreview->setIncludeLink(m_includeLink);
    m_imageToggle->setState(
        m_includeImage, m_includeImage ? QStringLiteral("Sends the card as a picture") : QStringLiteral("Sends the words as text"));
    // Content without a link gets no switch. m_includeLink may still be true then, which is why
    // shareImage() tests the link as well.
    m_linkToggle->setVisible(!m_content.link.isEmpty());
    QString linkDetail = QStringLiteral("Opens the verse in Vellumar, or on the web");
    if (!m_includeLink) {
        linkDetail = m_includeImage ? QStringLiteral("Picture only") : QStringLiteral("Words only");
    }
    m_linkToggle->setState(m_includeLink, linkDetail);
    m_actions->setBusy(m_busy);
}

// The member is set first because refresh() reads it, and the page is updated before the save is
// started. The two setters below keep the same order.
void ShareCardComposer::update(const ShareCardConfig &config)
{
    m_config = config;
    refresh();
    saveShareCardConfig(config, m_deps.prefs);
}

void ShareCardComposer::setIncludeImage(bool value)
{
    m_includeImage = value;
    refresh();
    saveShareCardIncludeImage(value, m_deps.prefs);
}

void ShareCardComposer::setIncludeLink(bool value)
{
    m_includeLink = value;
    refresh();
    saveShareCardIncludeLink(value, m_deps.prefs);
}

// Goes through refresh(), which passes the flag to the actions. capture() uses the same flag to
// turn away a second capture.
void ShareCardComposer::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

Task<> ShareCardComposer::share()
{
    if (m_includeImage) {
        co_await shareImage();
    } else {
        co_await shareText();
    }
}

Task<> ShareCardComposer::shareText()
{
    // Where on the screen the request comes from, handed to the sheet along with the text.
    const std::optional<QRect> origin = shareOriginFor(this);
    ShareSheet &target = sheet();
    co_await target.shareText(this, m_content.shareText(m_includeLink), m_content.reference, origin);
}

Task<> ShareCardComposer::shareImage()
{
    // The origin and the reference are taken before the wait, while the page is known to exist.
    const std::optional<QRect> origin = shareOriginFor(this);
    const QString reference = m_content.reference;
    const std::optional<QByteArray> bytes = co_await capturedImage();
    // No bytes means either a closed page or a failed capture. capturedImage() has already shown
    // the message for a failure, and for a closed page nothing of it may be used here.
    if (!bytes) {
        co_return;
    }
    const std::optional<ShareCardFile> file = shareCardTempFile(*bytes, reference);
    if (!file) {
        toast(kImageFailed);
        co_return;
    }
    std::optional<QString> text;
    // The link accompanies the picture when it is switched on and present; otherwise the sheet
    // gets no text at all, not an empty one.
    if (m_includeLink && !m_content.link.isEmpty()) {
        text = m_content.link;
    }
    ShareSheet &target = sheet();
    co_await shareCardToSheet(target, this, *file, reference, origin, text);
}

Task<std::optional<QByteArray>> ShareCardComposer::capture()
{
    // One capture at a time: a call made while another is running gets no picture.
    if (m_busy) {
        co_return std::nullopt;
    }
    const QPointer<ShareCardComposer> self(this);
    setBusy(true);
    std::optional<QByteArray> bytes;
    // Keeps an exception until the busy state is cleared. Rethrowing straight from the handler
    // would skip that and leave the actions busy.
    std::exception_ptr failure;
    try {
        const ShareCardCaptureKey key = m_captureKey;
        // A capture function from the dependencies replaces the real rendering; both receive the
        // key of this page's card.
        if (m_deps.capture) {
            auto task = m_deps.capture(key);
            bytes = co_await task;
        } else {
            auto task = captureShareCard(key);
            bytes = co_await task;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // setBusy() writes to the widgets, so it must not run once the page is gone.
    if (self) {
        setBusy(false);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return bytes;
}

Task<std::optional<QByteArray>> ShareCardComposer::capturedImage()
{
    const QPointer<ShareCardComposer> self(this);
    std::optional<QByteArray> bytes = co_await capture();
    // The guard comes first because isOpen() is a member call and needs a living page. A page that
    // still exists but is no longer open gets no picture either, so nothing is shared or saved
    // after closing.
    if (!self || !isOpen()) {
        co_return std::nullopt;
    }
    if (!bytes) {
        toast(kImageFailed);
    }
    co_return bytes;
}

void ShareCardComposer::copyText()
{
    // Copies the plain text whatever the link switch says, whereas shareText() passes the switch
    // on.
    QGuiApplication::clipboard()->setText(m_content.plainText());
    toast(QStringLiteral("Copied ") + m_content.reference);
}

Task<> ShareCardComposer::saveImage()
{
    const QString reference = m_content.reference;
    // Access is settled before the capture, so a refusal costs no rendering. The page is tested
    // again afterwards, as it may have closed in the meantime.
    if (!ensurePhotoSaveAccess(this) || !isOpen()) {
        co_return;
    }
    const std::optional<QByteArray> bytes = co_await capturedImage();
    if (!bytes) {
        co_return;
    }
    // The result is the problem to report, so an empty one means the picture was saved.
    const std::optional<QString> problem = saveCardToGallery(*bytes, reference);
    toast(problem.value_or(QStringLiteral("Saved to Photos")));
}

bool ShareCardComposer::isOpen() const
{
    // On a route, the route decides whether the page is open. A composer placed directly in a
    // window has none and goes by its visibility.
    if (const Route *route = Route::of(this)) {
        return route->isActive();
    }
    return isVisible();
}

void ShareCardComposer::toast(const QString &message)
{
    // A page that has been closed shows nothing more.
    if (!isOpen()) {
        return;
    }
    fireAndForget(SnackHost::show(this, SnackSpec{message, SnackDuration::brief}), QStringLiteral("ShareCardComposer"));
}

void ShareCardComposer::closePage()
{
    // Does nothing when the composer is not on a route or its route has no navigator.
    if (Route *route = Route::of(this); route && route->navigator()) {
        route->navigator()->maybePop();
    }
}
