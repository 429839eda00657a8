/*
 * Builds the pieces of the library's home and catalogue pages: pack rows, notes, browse cards, the
 * shelf grid, the era strip and list, and the featured card. Their contents are put together in
 * the constructors from values passed in, and nothing here listens to a store, so a changed state
 * needs a new widget from the owner. The cards follow one pattern: a decorated box holds the
 * content, an InteractiveCard wraps it and takes the tap, and an outer layout fills the widget.
 * Taps end in a caller's callback or in pushLibraryRoute().
 */
#include "features/library/presentation/widgets/library_home_kit.h"

#include "features/library/application/library_row_texts.h"
#include "features/library/domain/history_accents.h"
#include "features/library/domain/library_history_queries.h"
#include "features/library/domain/library_home_layout.h"
#include "features/library/presentation/widgets/accent_pill.h"
#include "features/library/presentation/widgets/history_views.h"
#include "features/library/presentation/widgets/library_avatars.h"
#include "features/library/presentation/widgets/library_catalog_rows.h"
#include "features/library/presentation/widgets/library_text_styles.h"
#include "services/bible/reference_format.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/asset_pack_card_text.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/icon_tile_paint.h"
#include "shared/widgets/library_removal.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/swipe_to_delete.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kHomeKitRadius = 14.0;
// Used both between the boxes of a row and between rows, so place() has one trailing gap to take
// off at the end.
constexpr int kHomeKitShelfGap = 12;

// The returned callback can outlive the widget it navigates from, so it holds a QPointer and does
// nothing once that is null. The route is captured by value, because the reference may be to a
// temporary that ends with the call.
std::function<void()> homeKitOpener(QWidget *context, const QString &route)
{
    return [view = QPointer<QWidget>(context), route] {
        if (view) {
            pushLibraryRoute(view, route);
        }
    };
}

} // namespace

// Without a router for the context the call is dropped silently, so a tap outside a routed tree
// has no effect.
void pushLibraryRoute(QWidget *context, const QString &route)
{
    if (AppRouter *router = routerOf(context)) {
        router->push(route);
    }
}

// ---- AssetPackRow

AssetPackRow::AssetPackRow(AssetPack pack, const AssetPackStore &store, bool removing, std::function<void()> onDownload,
    std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent)
    , m_pack(std::move(pack))
    , m_onRemove(std::move(onRemove))
{
    using LibraryRowTexts::RowControl;
    setObjectName(QStringLiteral("AssetPackRow"));
    // The store is read just here: the row keeps no reference to it, so progress or a finished
    // download shows when a new row is made. m_pack is used since the parameter was moved from.
    // The resulting state picks the status text, its colour and the one control on the right.
    const LibraryRowTexts::CatalogRowState state = LibraryRowTexts::assetPackRowState(m_pack, store, removing);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 8, 12);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainTextLabel(m_pack.title, fontPx(15, QFont::Bold), AppColors::text(), this, true));
    texts->addWidget(plainTextLabel(m_pack.description, fontPx(13), AppColors::textSecondary(), this, true));
    m_status = plainTextLabel(state.status, fontPx(12), state.statusIsError ? kSwipeDeleteRed : AppColors::textMuted(), this, true);
    m_status->setObjectName(QStringLiteral("AssetPackStatus"));
    texts->addWidget(m_status);
    row->addLayout(texts, 1);

    // The text is set although the style shows the icon alone: it is not painted but can still be
    // read back through text(). The same string serves as tooltip and accessible name, as an icon
    // by itself tells a screen reader nothing.
    const auto iconButton = [this](const QString &name, const QString &icon, Color color, const QString &tooltip) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setText(tooltip);
        button->setToolTip(tooltip);
        button->setAccessibleName(tooltip);
        button->setIcon(MaterialIcons::icon(icon, toQColor(color), 24));
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(40, 40);
        return button;
    };
    switch (state.control) {
    case RowControl::spinner: {
        m_ring = new CircularProgress(34, 3, this);
        row->addWidget(m_ring, 0, Qt::AlignVCenter);
        break;
    }
    case RowControl::remove:
        m_remove = iconButton(QStringLiteral("RemoveOfflineCopy"), QStringLiteral("delete_outline"), AppColors::textMuted(), state.tooltip);
        connect(m_remove, &QToolButton::clicked, this, &AssetPackRow::askToRemove);
        row->addWidget(m_remove, 0, Qt::AlignVCenter);
        break;
    // A label instead of a button, since this state offers nothing to tap. It has the buttons' 40
    // by 40 size, so the marks of different rows line up.
    case RowControl::builtIn: {
        m_builtIn = new QLabel(this);
        m_builtIn->setObjectName(QStringLiteral("BuiltInMark"));
        m_builtIn->setPixmap(
            MaterialIcons::icon(QStringLiteral("check_circle_outline"), toQColor(AppColors::textMuted()), 24).pixmap(24, 24));
        m_builtIn->setToolTip(state.tooltip);
        m_builtIn->setAccessibleName(state.tooltip);
        m_builtIn->setFixedSize(40, 40);
        m_builtIn->setAlignment(Qt::AlignCenter);
        row->addWidget(m_builtIn, 0, Qt::AlignVCenter);
        break;
    }
    case RowControl::download:
    case RowControl::retry: {
        const bool retry = state.control == RowControl::retry;
        QToolButton *download = iconButton(QStringLiteral("AssetPackDownload"),
            retry ? QStringLiteral("error_outline") : QStringLiteral("download_for_offline"),
            retry ? kSwipeDeleteRed : AppColors::primary(), state.tooltip);
        download->setEnabled(state.enabled);
        // Moving the callback is possible because no other case uses it. An empty one makes the
        // button do nothing instead of throwing std::bad_function_call.
        connect(download, &QToolButton::clicked, this, [onDownload = std::move(onDownload)] {
            if (onDownload) {
                onDownload();
            }
        });
        m_download = download;
        row->addWidget(download, 0, Qt::AlignVCenter);
        break;
    }
    case RowControl::none:
        break;
    }
}

QString AssetPackRow::statusLine(const AssetPack &pack, const AssetPackStore &store)
{
    return LibraryRowTexts::assetPackRowState(pack, store, false).status;
}

QString AssetPackRow::status() const
{
    return m_status->text();
}

void AssetPackRow::askToRemove()
{
    // What the coroutine needs goes in as parameters, which are copied into its frame. Captures
    // would live in the closure, a temporary destroyed at the end of this statement, while the
    // coroutine may still be waiting for the dialog.
    fireAndForget(
        [](QPointer<AssetPackRow> self, QString title, std::function<void()> remove) -> Task<> {
            auto asking = confirmRemoveFromDevice(self, title);
            const bool yes = co_await asking;
            // The removal belongs to the page: it goes on even if this row was rebuilt.
            if (yes && remove) {
                remove();
            }
        }(QPointer<AssetPackRow>(this), m_pack.title, m_onRemove),
        QStringLiteral("[Library] remove asset pack"));
}

void AssetPackRow::paintEvent(QPaintEvent *)
{
    paintCatalogRowFrame(this);
}

// ---- The two notes

LexiconOfflineNote::LexiconOfflineNote(const LexiconOfflineStatus &status, std::function<void()> onDownloadAll, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexiconOfflineNote"));
    const LibraryRowTexts::LexiconNote texts = LibraryRowTexts::lexiconNote(status);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_note = new CatalogNote(texts.note.icon, texts.note.text, 0, this);
    column->addWidget(m_note);
    // Progress and button exclude each other: while progress shows, no download-all button exists,
    // and with neither progress nor a label the note is text alone.
    if (texts.showsProgress) {
        m_bar = new LinearProgressBar(this);
        m_bar->setObjectName(QStringLiteral("LexiconProgressBar"));
        m_bar->setProgress(texts.barFraction);
        m_bar->setTrackColor(AppColors::surface());
        m_bar->setFixedHeight(5);
        m_note->body()->addWidget(m_bar);
        QLabel *line = plainTextLabel(texts.progressLine, fontPx(12), AppColors::textMuted(), this, true);
        line->setObjectName(QStringLiteral("LexiconProgressLine"));
        m_note->body()->addWidget(line);
    } else if (!texts.buttonLabel.isEmpty()) {
        auto *button
            = new KitTextButton(texts.buttonLabel, QStringLiteral("download_for_offline"), 18, [onDownloadAll = std::move(onDownloadAll)] {
                  if (onDownloadAll) {
                      onDownloadAll();
                  }
              });
        button->setParent(this);
        button->setObjectName(QStringLiteral("LexiconDownloadAll"));
        m_button = button;
        m_note->body()->addWidget(button, 0, Qt::AlignLeft);
    }
}

QString LexiconOfflineNote::message() const
{
    return m_note->text();
}

QString LexiconOfflineNote::icon() const
{
    return m_note->icon();
}

QString LexiconOfflineNote::buttonLabel() const
{
    return m_button ? m_button->text() : QString();
}

IllustrationsNote::IllustrationsNote(const IllustrationsOfflineStatus &status, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IllustrationsNote"));
    const LibraryRowTexts::NoteTexts texts = LibraryRowTexts::illustrationsNote(status.ready, status.unpublished);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_note = new CatalogNote(texts.icon, texts.text, 0, this);
    column->addWidget(m_note);
}

QString IllustrationsNote::message() const
{
    return m_note->text();
}

QString IllustrationsNote::icon() const
{
    return m_note->icon();
}

// ---- Pieces shared by the views below

namespace {

// The given alpha replaces the colour's own instead of multiplying it, so a half-transparent
// colour passed with 0.16 ends at 0.16.
QColor withAlpha(Color color, double alpha)
{
    QColor c = toQColor(color);
    c.setAlphaF(alpha);
    return c;
}

} // namespace

// ---- LibraryBrowseCard

namespace {

// The icon of a browse card on its light tile.
class BrowseIconTile : public QWidget
{
public:
    BrowseIconTile(const QString &icon, QWidget *parent)
        : QWidget(parent)
        , m_icon(icon)
    {
        setFixedSize(42, 42);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintSurfaceIconTile(painter, QRectF(rect()), 10, m_icon, QRectF(9, 9, 24, 24), 24);
    }

private:
    QString m_icon;
};

// One tag of a browse card.
class BrowseTag : public QWidget
{
public:
    BrowseTag(const QString &text, QWidget *parent)
        : QWidget(parent)
        , m_text(text)
        , m_font(libraryFont(12, 700))
    {
        setAccessibleName(text);
    }
    QSize sizeHint() const override
    {
        // Measured with m_font, the font paintEvent() draws with; a different one would clip or
        // misplace the text. A text 50 wide gives 50 + 20 + 2 = 72: 10 of padding and one pixel of
        // border on each side.
        const QFontMetrics metrics(m_font);
        return {metrics.horizontalAdvance(m_text) + 20 + 2, metrics.height() + 12};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(AppColors::borderLight()), 1));
        painter.setBrush(toQColor(AppColors::background()));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.setFont(m_font);
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
    }

private:
    QString m_text;
    QFont m_font;
};

} // namespace

LibraryBrowseCard::LibraryBrowseCard(LibraryBrowseCardSpec spec, std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
    , m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("LibraryBrowseCard"));
    auto *box = new DecoratedBox(gradientCardDecoration(12, std::nullopt, false));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new BrowseIconTile(m_spec.icon, box), 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(plainTextLabel(m_spec.title, libraryFont(17, 700), AppColors::text(), box, true));
    QLabel *count = plainTextLabel(m_spec.countLine, fontPx(13), AppColors::textSecondary(), box, true);
    count->setObjectName(QStringLiteral("LibraryBrowseCount"));
    titles->addWidget(count);
    head->addLayout(titles, 1);
    head->addWidget(new MaterialGlyph(QStringLiteral("chevron_right"), AppColors::textMuted(), 20, box), 0, Qt::AlignVCenter);
    column->addLayout(head);
    column->addSpacing(12);
    column->addWidget(plainTextLabel(m_spec.description, fontPx(13), AppColors::textSecondary(), box, true));
    // With no chips the gap before them is left out too, so the card does not keep an empty band.
    const QStringList tags = shownChips();
    if (!tags.isEmpty()) {
        column->addSpacing(12);
        auto *row = new WrapRow(8, 8, box);
        row->setObjectName(QStringLiteral("LibraryBrowseTags"));
        for (const QString &tag : tags) {
            row->add(new BrowseTag(tag, nullptr));
        }
        column->addWidget(row);
    }
    column->addSpacing(14);
    column->addWidget(plainTextLabel(m_spec.actionLabel, libraryFont(14, 700), AppColors::primary(), box));

    auto *card = new InteractiveCard(
        box, [this] { open(); }, 12, this);
    card->setAccessibleName(m_spec.title);
    auto *outer = new QVBoxLayout(this);
    // The 12 pixels below belong to the card itself, so cards stacked without layout spacing still
    // stand apart.
    outer->setContentsMargins(0, 0, 0, 12);
    outer->addWidget(card);
}

QStringList LibraryBrowseCard::shownChips() const
{
    // mid() stops at the end of the list, so fewer chips than kShownChips come back as they are
    // and an empty list stays empty.
    return m_spec.chips.mid(0, kShownChips);
}

void LibraryBrowseCard::open()
{
    if (m_onOpen) {
        m_onOpen();
    }
}

// ---- ShelfMark

ShelfMark::ShelfMark(const QString &icon, const QString &glyph, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_glyph(glyph)
{
    setObjectName(QStringLiteral("ShelfMark"));
    // Mouse events pass through to the card under the mark, so a tap on the mark opens the shelf
    // as a tap beside it does.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The size is taken once, when m_icon and m_glyph are already set. Called from a constructor,
    // sizeHint() resolves to this class's own version.
    setFixedSize(sizeHint());
}

QSize ShelfMark::sizeHint() const
{
    // An icon gives 22 + 24 = 46 pixels. A glyph is as wide as its text plus 24, but at least 40:
    // a text of 10 would give 34 and is raised to 40.
    const int content = m_icon.isEmpty() ? QFontMetrics(libraryFont(18, 700)).horizontalAdvance(m_glyph) : 22;
    return {std::max(40, content + 24), 40};
}

void ShelfMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(kParchment, 0.16));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
    // An icon takes precedence, here as in sizeHint(); the glyph is drawn when the icon name is
    // empty. The icon's top of 9 centres 22 pixels in the height of 40.
    if (!m_icon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF((width() - 22) / 2.0, 9, 22, 22), m_icon, toQColor(kParchment), 22);
        return;
    }
    painter.setFont(libraryFont(18, 700));
    painter.setPen(toQColor(kParchment));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_glyph);
}

// ---- LibraryShelfTile

LibraryShelfTile::LibraryShelfTile(const QString &title, const QString &subtitle, const std::optional<QString> &detail, Color accent,
    QWidget *visual, std::function<void()> onTap, int accountCount, bool horizontal, QWidget *parent)
    : QWidget(parent)
    , m_horizontal(horizontal)
{
    setObjectName(QStringLiteral("LibraryShelfTile"));
    auto *box = new DecoratedBox(accentCardDecoration(accent, 18));
    box->setMinimumHeight(horizontal ? 116 : 156);
    auto *text = new QWidget(box);
    auto *lines = new QVBoxLayout(text);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    lines->addWidget(libraryText(title, libraryFont(20, 800, -0.2), kParchment, 1, 1.2, text));
    lines->addWidget(libraryText(subtitle, libraryFont(12.5, 600), kParchment, 1, 1.3, text));
    // m_lines repeats the shown texts in their order, for LibraryShelfGrid::textOf(); a line added
    // to the layout has to be appended here as well.
    m_lines = {title, subtitle};
    if (detail) {
        lines->addWidget(libraryText(*detail, fontPx(12.5), kParchmentSecondary, 1, 1.3, text));
        m_lines.append(*detail);
    }
    if (accountCount > 0) {
        const QString pill = QStringLiteral("+") + QString::number(accountCount) + QStringLiteral(" in your account");
        // The layout's own spacing of 2 is added to this spacer, so 6 gives a gap of 8.
        lines->addSpacing(8 - 2);
        lines->addWidget(new AccentPill(pill, accent, text), 0, Qt::AlignLeft);
        m_lines.append(pill);
    }
    // Maximum keeps the text block from growing past its hinted height, so spare height in an
    // upright tile goes to the stretch above it.
    text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The caller makes the visual without a parent and the tile takes it over here. It must not be
    // null, as it is dereferenced at once.
    visual->setParent(box);
    if (horizontal) {
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(12);
        row->addWidget(text, 1, Qt::AlignVCenter);
        row->addWidget(visual, 0, Qt::AlignVCenter);
    } else {
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(0);
        column->addWidget(visual, 0, Qt::AlignLeft | Qt::AlignTop);
        column->addSpacing(14);
        // The stretch pins the visual to the top and the text to the bottom. The grid makes the
        // tiles of a row equally tall, so a tile with fewer lines gets a larger gap in the middle
        // and its last line still meets its neighbours'.
        column->addStretch(1);
        column->addWidget(text);
    }
    auto *card = new InteractiveCard(box, std::move(onTap), 18, this);
    card->setAccessibleName(title);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

// ---- LibraryShelfChip

LibraryShelfChip::LibraryShelfChip(
    const QString &icon, const QString &label, const QString &value, const QString &caption, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_lines{label, value, caption}
{
    setObjectName(QStringLiteral("LibraryShelfChip"));
    auto *box = new DecoratedBox(gradientCardDecoration(14, std::nullopt, false));
    box->setMinimumHeight(104);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->addWidget(new MaterialGlyph(icon, accentOn(AppColors::surface()), 20, box));
    top->addStretch(1);
    top->addWidget(new MaterialGlyph(QStringLiteral("chevron_right"), AppColors::textMuted(), 16, box));
    column->addLayout(top);
    column->addSpacing(8);
    column->addWidget(libraryText(label, libraryFont(13, 700), AppColors::text(), 1, 1.25, box));
    column->addWidget(libraryText(value, libraryFont(18, 800), AppColors::text(), 1, 1.25, box));
    column->addWidget(libraryText(caption, fontPx(12), AppColors::textSecondary(), 1, 1.3, box));
    // A chip made taller than its content by its row keeps the content at the top.
    column->addStretch(1);
    auto *card = new InteractiveCard(box, std::move(onTap), 14, this);
    card->setAccessibleName(label);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

// ---- LibraryShelfGrid

namespace {

// Both results are made without a parent; LibraryShelfTile adopts them in its constructor. The
// size applies to the faces alone, while the mark sizes itself.
QWidget *shelfFacesOrMark(const QList<HistoryEntry> &faces, double size, const QString &icon)
{
    if (!faces.isEmpty()) {
        return new LibraryAvatarStack(faces, kParchment, size);
    }
    return new ShelfMark(icon);
}

} // namespace

// Makes the tiles and chips as direct children with no layout manager; their geometry comes from
// place(), called by resizeEvent().
LibraryShelfGrid::LibraryShelfGrid(LibraryShelfGridInput input, QWidget *parent)
    : QWidget(parent)
    , m_input(std::move(input))
{
    setObjectName(QStringLiteral("LibraryShelfGrid"));
    const LibraryShelfCounts &counts = m_input.counts;
    // A type missing from the map counts as 0, and LibraryShelfTile makes no account pill for 0.
    const auto restorable = [this](const char *type) { return m_input.restorable.value(QString::fromLatin1(type), 0); };
    const auto onDevice = [](int count) { return QString::number(count) + QStringLiteral(" on this device"); };
    const Color commentaryAccent = Color::argb(0xFF3D4C8F);
    // A tile's direction is fixed when it is built, so Commentaries exists twice with the same
    // data: upright with faces of 40 for the single row, across with faces of 48 for the stacked
    // form. A change to text, accent or callback has to be made in both.
    m_commentariesUpright = new LibraryShelfTile(QStringLiteral("Commentaries"), onDevice(counts.commentaries), std::nullopt,
        commentaryAccent, shelfFacesOrMark(m_input.commentaryFaces, 40, QStringLiteral("menu_book")), m_input.openCommentaries,
        restorable("commentary"), false, this);
    m_commentariesAcross = new LibraryShelfTile(QStringLiteral("Commentaries"), onDevice(counts.commentaries), std::nullopt,
        commentaryAccent, shelfFacesOrMark(m_input.commentaryFaces, 48, QStringLiteral("menu_book")), m_input.openCommentaries,
        restorable("commentary"), true, this);
    // Positions matter: place() and the naming below address Letters, Hymns, Creeds and Lexicon as
    // 1 to 4. Slot 0 holds whichever commentary tile is in use and is swapped in resizeEvent().
    // Lexicon passes 0 for the account count, so it has no pill.
    m_tiles = {
        m_commentariesUpright,
        new LibraryShelfTile(QStringLiteral("Letters"), onDevice(counts.letterCollections), std::nullopt, Color::argb(0xFF2A6F78),
            shelfFacesOrMark(m_input.letterFaces, 40, QStringLiteral("mail")), m_input.openLetters, restorable("letter"), false, this),
        new LibraryShelfTile(QStringLiteral("Hymns"), onDevice(counts.hymnals), std::nullopt, Color::argb(0xFF946712),
            new ShelfMark(QStringLiteral("queue_music")), m_input.openHymns, restorable("hymn"), false, this),
        new LibraryShelfTile(QStringLiteral("Creeds"), onDevice(counts.confessions), std::nullopt, Color::argb(0xFF6B3A6A),
            new ShelfMark(QStringLiteral("article")), m_input.openConfessions, restorable("confession"), false, this),
        new LibraryShelfTile(QStringLiteral("Lexicon"), m_input.lexicon.value, m_input.lexicon.subtitle, Color::argb(0xFF3B7054),
            new ShelfMark(QString(), QStringLiteral("\u03b1 \u00b7 \u05d0")), m_input.lexicon.onOpen, 0, false, this),
    };
    m_chips = {
        new LibraryShelfChip(QStringLiteral("translate"), QStringLiteral("Translations"), QString::number(counts.translations),
            QStringLiteral("offline on this device"), m_input.openTranslations, this),
        new LibraryShelfChip(QStringLiteral("headphones"), QStringLiteral("Bible Audio"), QString::number(counts.bibleAudio),
            QStringLiteral("narrations on this device"), m_input.openBibleAudio, this),
        new LibraryShelfChip(QStringLiteral("image"), QStringLiteral("Illustrations"), m_input.illustrations.value,
            m_input.illustrations.subtitle, m_input.illustrations.onOpen, this),
    };
    // Hidden until the first resize decides, so the two commentary tiles do not appear together.
    m_commentariesAcross->hide();
    // Named by the shelf each opens, one name for both commentary tiles (one shows at a time).
    m_commentariesUpright->setObjectName(QStringLiteral("library-shelf-commentaries"));
    m_commentariesAcross->setObjectName(QStringLiteral("library-shelf-commentaries"));
    const char *tileNames[] = {"library-shelf-letters", "library-shelf-hymns", "library-shelf-creeds", "library-shelf-lexicon"};
    // Starts at 1 because slot 0 was named above; m_tiles[1], Letters, takes tileNames[0]. The
    // loop runs by the list's size, so a new tile needs a name in the array at the matching
    // position, or the read goes past its end. The chips below follow the same rule without the
    // offset.
    for (int i = 1; i < m_tiles.size(); ++i) {
        m_tiles[i]->setObjectName(QString::fromLatin1(tileNames[i - 1]));
    }
    const char *chipNames[] = {"library-shelf-translations", "library-shelf-bible-audio", "library-shelf-illustrations"};
    for (int i = 0; i < m_chips.size(); ++i) {
        m_chips[i]->setObjectName(QString::fromLatin1(chipNames[i]));
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// Gives the texts a tile or chip shows, one per line. For null or a widget of another class both
// casts give null and the result is an empty string.
QString LibraryShelfGrid::textOf(const QWidget *tileOrChip)
{
    if (const auto *tile = qobject_cast<const LibraryShelfTile *>(tileOrChip)) {
        return tile->lines().join(QLatin1Char('\n'));
    }
    if (const auto *chip = qobject_cast<const LibraryShelfChip *>(tileOrChip)) {
        return chip->lines().join(QLatin1Char('\n'));
    }
    return {};
}

// Runs the whole arrangement for a width and returns its height; with `apply` it also moves the
// boxes. Measuring and placing share this one path, so the height reported by heightForWidth()
// agrees with what resizeEvent() lays out.
int LibraryShelfGrid::place(int width, bool apply) const
{
    const int w = std::max(width, 1);
    // An equal row: equal widths, 12 apart, every box as tall as the tallest.
    int y = 0;
    const auto equalRow = [&](const QList<QWidget *> &boxes) {
        const int count = int(boxes.size());
        // Integer division drops the remainder: five boxes in 1000 pixels get (1000 - 48) / 5 =
        // 190 each. The last starts at 4 * 202 = 808 and is given 192, so the row ends exactly at
        // the right edge.
        const int boxWidth = (w - (count - 1) * kHomeKitShelfGap) / count;
        int height = 0;
        for (QWidget *box : boxes) {
            // heightForWidth() gives -1 for a box whose height does not depend on its width; the
            // minimum size hint then decides. The tallest box sets the height of the row.
            height = std::max({height, box->heightForWidth(boxWidth), box->minimumSizeHint().height()});
        }
        if (apply) {
            for (int i = 0; i < count; ++i) {
                // The last box takes what the rounding left over.
                const int x = i * (boxWidth + kHomeKitShelfGap);
                boxes[i]->setGeometry(x, y, i + 1 == count ? w - x : boxWidth, height);
            }
        }
        y += height + kHomeKitShelfGap;
    };
    // Picks the commentary tile from the width being asked about, not from m_tiles[0], which
    // reflects the current width. The height can thus be measured for a width the grid does not
    // have yet.
    if (shelvesInOneRow(w)) {
        equalRow({m_commentariesUpright, m_tiles[1], m_tiles[2], m_tiles[3], m_tiles[4]});
    } else {
        equalRow({m_commentariesAcross});
        equalRow({m_tiles[1], m_tiles[2]});
        equalRow({m_tiles[3], m_tiles[4]});
    }
    equalRow(m_chips);
    // Each row adds a gap after itself, so the one after the chips is taken off again.
    return y - kHomeKitShelfGap;
}

int LibraryShelfGrid::heightForWidth(int width) const
{
    return place(width, false);
}

QSize LibraryShelfGrid::sizeHint() const
{
    return {kOneRowWidth, place(kOneRowWidth, false)};
}

void LibraryShelfGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The same test place() uses, so the tile shown is the one that gets a geometry. Slot 0
    // follows, which keeps the visible tile first in m_tiles.
    const bool oneRow = shelvesInOneRow(width());
    m_commentariesUpright->setVisible(oneRow);
    m_commentariesAcross->setVisible(!oneRow);
    m_tiles[0] = oneRow ? m_commentariesUpright : m_commentariesAcross;
    place(width(), true);
}

// ---- LibraryTimelineHeading

namespace {

// "Timeline" and a chevron after it, in the accent readable on the page.
class TimelineTextButton : public KitChip
{
public:
    TimelineTextButton(std::function<void()> onTap, QWidget *parent)
        : KitChip(std::move(onTap), parent)
    {
        setText(QStringLiteral("Timeline"));
        setAccessibleName(text());
        setFont(libraryFont(14, 700));
        setTappable(true);
    }
    // 8 before the text, 18 for the chevron and 4 after it: a text 60 wide gives 90. The width is
    // held to at least 44, which is also the height, so a short text still leaves a square target.
    QSize sizeHint() const override { return {std::max(44, 8 + QFontMetrics(font()).horizontalAdvance(text()) + 18 + 4), 44}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintInk(painter, QRectF(rect()), 8, toQColor(AppColors::text()));
        const QColor ink = toQColor(accentOn(AppColors::background()));
        painter.setFont(font());
        painter.setPen(ink);
        const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
        painter.drawText(QRect(8, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        MaterialIcons::paint(painter, QRectF(8 + textWidth, (height() - 18) / 2.0, 18, 18), QStringLiteral("chevron_right"), ink, 18);
    }
};

} // namespace

LibraryTimelineHeading::LibraryTimelineHeading(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LibraryTimelineHeading"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sectionTitleLabel(QStringLiteral("Through the centuries"), this), 1);
    row->addWidget(new TimelineTextButton(homeKitOpener(this, QStringLiteral("/library/timeline")), this), 0, Qt::AlignVCenter);
}

// ---- LibraryCenturyStrip

namespace {

// One stop of the strip: the ringed dot, the short label and the range; one button named
// by the era's title and range.
class CenturyStop : public HistoryTapArea
{
public:
    CenturyStop(const HistoryEra &era, std::function<void()> onTap, QWidget *parent)
        : HistoryTapArea(10, std::move(onTap), parent)
        , m_era(era)
        , m_label(libraryFont(12.5, 700))
        , m_range(fontPx(11))
    {
        setAccessibleName(era.name + QStringLiteral(", ") + era.span);
        setMinimumHeight(60);
    }
    // Adds up what paintEvent() draws: the dot of 20, a gap of 5 and two text lines. With line
    // heights of 16 and 14 that is 55, below the strip's minimum of 60; larger fonts make the
    // strip taller. Fonts and offsets here must match those in paintEvent().
    static int contentHeight() { return 20 + 5 + QFontMetrics(libraryFont(12.5, 700)).height() + QFontMetrics(fontPx(11)).height(); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        HistoryTapArea::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double centre = width() / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::background()));
        // A disc in the page colour, 3 pixels wider on each side than the dot, interrupts the
        // strip's line and leaves a clear ring around the dot. Its top edge lies above the widget
        // and is cut off there.
        painter.drawEllipse(QRectF(centre - 13, -3, 26, 26));
        painter.setBrush(toQColor(eraMark(m_era.id, AppColors::background())));
        painter.drawEllipse(QRectF(centre - 10, 0, 20, 20));
        const int labelHeight = QFontMetrics(m_label).height();
        painter.setFont(m_label);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QRect(0, 25, width(), labelHeight), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(m_label).elidedText(m_era.shortName, Qt::ElideRight, width()));
        painter.setFont(m_range);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRect(0, 25 + labelHeight, width(), QFontMetrics(m_range).height()),
            Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(m_range).elidedText(m_era.span, Qt::ElideRight, width()));
    }

private:
    HistoryEra m_era;
    QFont m_label;
    QFont m_range;
};

} // namespace

LibraryCenturyStrip::LibraryCenturyStrip(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LibraryCenturyStrip"));
    for (const HistoryEra &era : historyEras()) {
        auto *stop = new CenturyStop(era, homeKitOpener(this, timelineRoute(era)), this);
        stop->setObjectName(QStringLiteral("library-era-stop-") + era.id);
        m_stops.append(stop);
    }
    // The height is fixed from the fonts at construction, which is why sizeHint() can return
    // height().
    setFixedHeight(std::max(60, CenturyStop::contentHeight()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize LibraryCenturyStrip::sizeHint() const
{
    return {360, height()};
}

void LibraryCenturyStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int count = int(m_stops.size());
    for (int i = 0; i < count; ++i) {
        // Both edges are computed from the full width, so rounding does not add up: 100 pixels and
        // 3 stops give edges 0, 33, 66 and 100, hence widths 33, 33 and 34. Without stops the loop
        // does not run and nothing is divided by 0.
        const int left = width() * i / count;
        m_stops[i]->setGeometry(left, 0, width() * (i + 1) / count - left, height());
    }
}

void LibraryCenturyStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A parent paints before its children, so the stops' discs cover this line where they meet. At
    // y 9 with height 2 it is centred on 10, the middle of the dots of 20. Below a width of 56 the
    // insets leave nothing, and max() keeps the length from going negative.
    painter.fillRect(QRectF(28, 9, std::max(0, width() - 56), 2), toQColor(AppColors::border()));
}

// ---- LibraryCenturyList

namespace {

// One era of the list: dot, title and range over the blurb, the count when above 0, and a
// chevron.
class CenturyEraRow : public HistoryTapArea
{
public:
    CenturyEraRow(const HistoryEra &era, int count, std::function<void()> onTap, QWidget *parent)
        : HistoryTapArea(12, std::move(onTap), parent)
        , m_count(count)
    {
        setAccessibleName(era.name + QStringLiteral(", ") + era.span);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 9, 4, 9);
        row->setSpacing(0);
        row->addWidget(new ColorDot(eraMark(era.id, AppColors::surface()), 12, this), 0, Qt::AlignVCenter);
        row->addSpacing(12);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(
            libraryText(era.name + QStringLiteral(" \u00b7 ") + era.span, libraryFont(14.5, 700), AppColors::text(), 1, 1.3, this));
        texts->addWidget(libraryText(era.blurb, fontPx(12.5), AppColors::textSecondary(), 1, 1.3, this));
        row->addLayout(texts, 1);
        // An era without entries shows no number, and the gap before it goes too, but the row
        // keeps its tap and its chevron.
        if (count > 0) {
            QLabel *number = plainTextLabel(QString::number(count), libraryFont(13, 700), AppColors::textMuted(), this);
            number->setObjectName(QStringLiteral("CenturyEraCount"));
            row->addSpacing(8);
            row->addWidget(number, 0, Qt::AlignVCenter);
        }
        row->addWidget(new MaterialGlyph(QStringLiteral("chevron_right"), AppColors::textMuted(), 18, this), 0, Qt::AlignVCenter);
    }

private:
    int m_count;
};

} // namespace

LibraryCenturyList::LibraryCenturyList(const LibraryHistory &history, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LibraryCenturyList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 12, 10);
    column->setSpacing(0);
    column->addWidget(plainTextLabel(QStringLiteral("Through the centuries"), libraryFont(18, 800), AppColors::text(), this));
    column->addSpacing(6);
    for (const HistoryEra &era : historyEras()) {
        // The count is taken from the history once, and the history is not kept. New history
        // therefore needs a new list, which LibraryHomeIntro::rebuild() makes.
        auto *row = new CenturyEraRow(era, eraEntryCount(history, era), homeKitOpener(this, timelineRoute(era)), this);
        row->setObjectName(QStringLiteral("library-era-row-") + era.id);
        column->addWidget(row);
        m_rows.append(row);
    }
    // Beside a taller featured card the rows stay together at the top instead of spreading out.
    column->addStretch(1);
}

void LibraryCenturyList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The list paints its own card background instead of using an InteractiveCard, as it is no tap
    // target as a whole: each row opens its own era.
    paintCardDecoration(painter, QRectF(rect()), gradientCardDecoration(20, std::nullopt, false));
}

// ---- LibraryFeaturedCard

namespace {

// The key dates under a top line in parchment: equal columns of year over text.
QWidget *featuredKeyDates(const QList<HistoryEvent> &events, QWidget *parent)
{
    class KeyDates : public QWidget
    {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.fillRect(QRectF(0, 0, width(), 1), withAlpha(kParchment, 0.28));
        }
    };
    auto *box = new KeyDates(parent);
    box->setObjectName(QStringLiteral("FeaturedKeyDates"));
    auto *row = new QHBoxLayout(box);
    // 15 is the line's one pixel plus 14 of space, so the text does not touch it. With no events
    // the box still comes back, showing just the line.
    row->setContentsMargins(0, 15, 0, 0);
    row->setSpacing(12);
    for (const HistoryEvent &event : events) {
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(plainTextLabel(event.yearLabel(), libraryFont(17, 800), kParchment, box));
        column->addWidget(libraryText(event.text, fontPx(12), kParchmentSecondary, 3, 1.3, box));
        // Columns can differ in length, up to three lines of text; the stretch keeps the years
        // level at the top.
        column->addStretch(1);
        row->addLayout(column, 1);
    }
    return box;
}

// "Read the story" on a parchment pill; only a label, the card takes the tap.
class StoryButton : public QWidget
{
public:
    StoryButton(const QString &label, Color accent, QWidget *parent)
        : QWidget(parent)
        , m_label(label)
        , m_ink(inkOnLightChip(accent))
        , m_font(libraryFont(14.5, 800))
    {
        setObjectName(QStringLiteral("FeaturedStoryButton"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(label);
        // The members are set by now, and the size follows from them: text plus 20 on each side,
        // font height plus 11 above and below. They do not change afterwards, so a fixed size
        // holds.
        setFixedSize(sizeHint());
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(m_font);
        return {metrics.horizontalAdvance(m_label) + 40, metrics.height() + 22};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(kParchment));
        painter.drawRoundedRect(QRectF(rect()), 22, 22);
        painter.setFont(m_font);
        painter.setPen(toQColor(m_ink));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_label);
    }

private:
    QString m_label;
    Color m_ink;
    QFont m_font;
};

} // namespace

// `wide` picks the avatar and name sizes, the number of key dates and the summary's line limit,
// and lets the card stretch. These are settled at construction, so a change of form needs a new
// card.
LibraryFeaturedCard::LibraryFeaturedCard(HistoryEntry entry, bool wide, QWidget *parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_wide(wide)
    , m_keyDates(keyEvents(m_entry, featuredKeyDateCount(wide)))
{
    setObjectName(QStringLiteral("LibraryFeaturedCard"));
    const Color accent = entryAccent(m_entry);
    auto *box = new DecoratedBox(accentCardDecoration(accent, 20));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addWidget(kickerLabel(QStringLiteral("FROM THE LIBRARY TODAY"), kParchmentSecondary, box));
    column->addSpacing(14);

    auto *identity = new QHBoxLayout;
    identity->setSpacing(16);
    const double avatarWidth = wide ? 104 : 84;
    identity->addWidget(new LibraryAvatar(m_entry, avatarWidth, avatarWidth * 1.2, 14, std::nullopt, box), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    ElidedTextLabel *name = libraryText(m_entry.name, libraryFont(wide ? 32 : 26, 800, -0.4), kParchment, 2, 1.1, box);
    name->setObjectName(QStringLiteral("FeaturedName"));
    texts->addWidget(name);
    // An empty caption leaves out its gap as well, so the name and the summary stay 8 apart.
    if (const QString caption = m_entry.caption(); !caption.isEmpty()) {
        texts->addSpacing(4);
        texts->addWidget(libraryText(caption, libraryFont(13.5, 600), kParchmentSecondary, 2, 1.25, box));
    }
    texts->addSpacing(8);
    texts->addWidget(libraryText(m_entry.summary, fontPx(14), kParchment, wide ? 3 : 4, 1.4, box));
    identity->addLayout(texts, 1);
    // Alignment is set on the nested layout so that a short text block stands centred beside the
    // avatar, which is itself aligned to the top.
    identity->setAlignment(texts, Qt::AlignVCenter);
    column->addLayout(identity);
    column->addSpacing(16);
    column->addWidget(featuredKeyDates(m_keyDates, box));
    if (wide) {
        // The wide card shares a row with the century list and can be made taller than its
        // content; the stretch takes the extra height above the button, which stays near the
        // bottom.
        column->addStretch(1);
    }
    column->addSpacing(16);
    m_story = new StoryButton(storyLabel(m_entry), accent, box);
    column->addWidget(m_story, 0, Qt::AlignLeft);

    // The whole card is one target: the story button lets the mouse through, so a tap on it
    // arrives here.
    auto *card = new InteractiveCard(
        box, [this] { open(); }, 20, this);
    card->setAccessibleName(m_entry.name);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

QString LibraryFeaturedCard::storyLabel(const HistoryEntry &entry)
{
    switch (entry.kind) {
    case HistoryKind::hymn:
        return QStringLiteral("Read its story");
    case HistoryKind::creed:
        return QStringLiteral("Read its history");
    case HistoryKind::person:
        break;
    }
    return QStringLiteral("Read the story");
}

void LibraryFeaturedCard::open()
{
    // The card keeps the entry and asks it for its route at the tap; no route is stored.
    pushLibraryRoute(this, m_entry.route());
}
