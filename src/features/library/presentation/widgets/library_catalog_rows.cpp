/*
 * Builds the notes and rows of the translation and Bible audio catalogues. A translation row looks
 * after itself: it reads its state from the download store and refreshes on the store's change
 * signal. The audio list is driven from outside through setData, which flattens editions and the
 * books of expanded ones into numbered rows; the scroll view asks for a widget per number, and
 * later calls either apply new states to the widgets already made or have the rows built afresh.
 * Taps in the audio list only call the supplied actions, so what they change becomes visible with
 * the next setData.
 */
#include "features/library/presentation/widgets/library_catalog_rows.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/library/application/library_row_texts.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/swipe_to_delete.h"
#include "shared/widgets/widget_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The side inset of the catalogue pages' rows and notes, as the header's.
constexpr int kCatalogSideInset = 16;
constexpr double kCatalogRowRadius = 10.0;

// A free coroutine that holds its own copy of the id, so the removal runs on when the row that
// started it is deleted meanwhile; only the store has to outlive it. A failure ends in the log,
// and the row keeps showing whatever the store reports.
Task<> removeOfflineCopy(BibleDownloadStore *store, QString translationId)
{
    try {
        co_await store->removeDownload(translationId);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BibleTranslationRow] removing %1 failed: %2").arg(translationId, errorMessage(error)));
    }
}

// A light border: the border slot at 60 %.
QColor lightBorder()
{
    // The slot's own alpha is scaled, not replaced: a border colour that is already at 0.5 comes
    // out at 0.3.
    QColor border = toQColor(AppColors::border());
    border.setAlphaF(border.alphaF() * 0.6);
    return border;
}

} // namespace

CatalogNote::CatalogNote(const QString &icon, const QString &text, int sideInset, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
{
    setObjectName(QStringLiteral("CatalogNote"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(sideInset, 0, sideInset, 12);
    auto *panel = new OutlinedPanel([] { return AppColors::surfaceLight(); }, kCatalogRowRadius, this);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *mark = new QLabel(panel);
    mark->setObjectName(QStringLiteral("CatalogNoteIcon"));
    mark->setPixmap(MaterialIcons::icon(icon, toQColor(AppColors::textMuted()), 18).pixmap(18, 18));
    row->addWidget(mark, 0, Qt::AlignTop);
    m_label = plainTextLabel(text, fontPx(13), AppColors::textSecondary(), panel, true);
    m_label->setObjectName(QStringLiteral("CatalogNoteText"));
    row->addWidget(m_label, 1, Qt::AlignTop);
    column->addLayout(row);
    // An empty column below the text for further content. While nothing is in it the box layout
    // skips it together with its spacing, so a note of text alone ends with the plain 12 px
    // padding.
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(6);
    column->addLayout(m_body);
    outer->addWidget(panel);
}

QString CatalogNote::text() const
{
    return m_label->text();
}

CatalogNote *translationOfflineNote(QWidget *parent)
{
    const LibraryRowTexts::NoteTexts note = LibraryRowTexts::translationOfflineNote();
    auto *view = new CatalogNote(note.icon, note.text, CatalogNote::kPageInset, parent);
    view->setObjectName(QStringLiteral("TranslationOfflineNote"));
    return view;
}

CatalogNote *bibleAudioInternetNote(QWidget *parent)
{
    const LibraryRowTexts::NoteTexts note = LibraryRowTexts::bibleAudioInternetNote();
    auto *view = new CatalogNote(note.icon, note.text, CatalogNote::kPageInset, parent);
    view->setObjectName(QStringLiteral("BibleAudioInternetNote"));
    return view;
}

// The store is kept by reference and must outlive the row. The row starts no download itself: it
// calls onDownload, which may be empty, and learns of the outcome through the store.
BibleTranslationRow::BibleTranslationRow(const BibleTranslation &translation, BibleDownloadStore &store, std::function<void()> onDownload,
    TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_translation(translation)
    , m_id(translation.id)
    , m_store(store)
    , m_onDownload(std::move(onDownload))
    , m_ticker(ticker)
{
    setObjectName(QStringLiteral("BibleTranslationRow"));
    // 4 above and below: rows stand 8 apart.
    setContentsMargins(kCatalogSideInset, 4, kCatalogSideInset, 4);
    auto *row = new QHBoxLayout(this);
    // These margins lie inside the drawn frame, while the widget's own contents margins set above
    // lie outside it, because the frame is painted around contentsRect.
    row->setContentsMargins(14, 10, 8, 10);
    row->setSpacing(12);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    QLabel *title = plainTextLabel(translation.abbreviation, fontPx(15, QFont::Bold), AppColors::text(), this);
    title->setObjectName(QStringLiteral("TranslationTitle"));
    column->addWidget(title);
    column->addWidget(plainTextLabel(translation.name, fontPx(13), AppColors::textSecondary(), this, true));
    m_status = plainTextLabel(QString(), fontPx(12), AppColors::textMuted(), this, true);
    m_status->setObjectName(QStringLiteral("TranslationStatus"));
    column->addWidget(m_status);
    row->addLayout(column, 1);
    m_control = new QToolButton(this);
    m_control->setAutoRaise(true);
    m_control->setCursor(Qt::PointingHandCursor);
    m_control->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_control->setIconSize(QSize(24, 24));
    m_control->setFixedSize(40, 40);
    row->addWidget(m_control, 0, Qt::AlignVCenter);
    connect(m_control, &QToolButton::clicked, this, [this] {
        runGuarded([this] {
            // The store is asked again at the moment of the tap instead of going by the icon last
            // drawn, so a tap that arrives when a download is already under way does nothing.
            if (m_store.progressFor(m_id)) {
                return;
            }
            if (m_store.isDownloaded(m_id)) {
                // The text row removes at once: it downloads again in seconds.
                fireAndForget(removeOfflineCopy(&m_store, m_id), QStringLiteral("[BibleTranslationRow] remove"));
            } else if (m_onDownload) {
                // Retry comes through here too: a failed translation that has no stored copy is
                // neither in progress nor downloaded, so it needs no branch of its own.
                m_onDownload();
            }
        });
    });
    // Each row refreshes on every change, whichever translation it concerned, as the handler is
    // given no id. With the row as context object the connection ends when the row is destroyed.
    connect(&m_store, &BibleDownloadStore::changed, this, [this] { runGuarded([this] { refresh(); }); });
    // Has to come after the status label and the button exist, since refresh writes to both; until
    // then the status is empty and the button has no icon.
    refresh();
}

QString BibleTranslationRow::statusText() const
{
    return m_status->text();
}

QToolButton *BibleTranslationRow::control() const
{
    // isHidden reports what refresh last chose for the button, even while the page around it is
    // not on screen; isVisible would be false there and make an idle row look busy.
    return m_control->isHidden() ? nullptr : m_control;
}

// Brings the whole row in line with the store's present state, so it can be called at any time and
// any number of times. Exactly one of ring and button is left showing.
void BibleTranslationRow::refresh()
{
    using LibraryRowTexts::RowControl;
    const LibraryRowTexts::CatalogRowState state = LibraryRowTexts::translationRowState(m_translation, m_store);
    m_error = state.statusIsError;
    m_status->setText(state.status);
    setTextColor(m_status, state.statusIsError ? kSwipeDeleteRed : AppColors::textMuted());
    const bool spinning = state.control == RowControl::spinner;
    if (spinning && !m_ring) {
        // Made on the first download: most rows never show one.
        m_ring = new CircularProgress(34, 3, this, m_ticker);
        m_ring->setObjectName(QStringLiteral("TranslationDownloading"));
        // The button is the last item, so count − 1 puts the ring just before it: with the text
        // column and the button there, that is index 1. A hidden item takes no room in the layout,
        // so the two trade places at the trailing edge.
        static_cast<QHBoxLayout *>(layout())->insertWidget(layout()->count() - 1, m_ring, 0, Qt::AlignVCenter);
    }
    if (m_ring) {
        m_ring->setVisible(spinning);
        // Without a fraction the ring just spins; this row never shows how much of a text has
        // arrived.
        m_ring->setFraction(std::nullopt);
    }
    m_control->setVisible(!spinning);
    // The button is hidden now, so its icon and texts may stay out of date; the refresh that ends
    // the spinning sets them all again before it is used.
    if (spinning) {
        return;
    }
    QString icon = QStringLiteral("download_for_offline");
    Color color = AppColors::primary();
    if (state.control == RowControl::remove) {
        icon = QStringLiteral("delete_outline");
        color = AppColors::textMuted();
    } else if (state.control == RowControl::retry) {
        icon = QStringLiteral("error_outline");
        color = kSwipeDeleteRed;
    }
    m_control->setIcon(MaterialIcons::icon(icon, toQColor(color), 24));
    m_control->setText(state.tooltip);
    m_control->setToolTip(state.tooltip);
    m_control->setAccessibleName(state.tooltip);
    // The name follows what a tap does and not the icon, so a row offering a retry carries the
    // same name as one offering a first download.
    m_control->setObjectName(
        state.control == RowControl::remove ? QStringLiteral("Remove offline copy") : QStringLiteral("Download for offline"));
}

void paintCatalogRowFrame(QWidget *view)
{
    QPainter painter(view);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the centre of the 1 px pen on pixel centres. For contents
    // running from x = 16 to 116 the outline runs from 16.5 to 115.5 and its stroke fills exactly
    // the outermost pixels, neither blurred nor cut off.
    const QRectF frame = QRectF(view->contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(lightBorder(), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(frame, kCatalogRowRadius, kCatalogRowRadius);
}

void BibleTranslationRow::paintEvent(QPaintEvent *)
{
    paintCatalogRowFrame(this);
}

RingIconButton::RingIconButton(
    const QString &icon, const QString &tooltip, std::optional<double> fraction, TickerProvider *ticker, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_ring(new CircularProgress(22, 2, this, ticker))
{
    // The size must be fixed first, because the ring is centred from width() and height() below: a
    // 40 px side would put it at (40 − 22) / 2 = 9.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setObjectName(tooltip);
    // The ring lies over the middle of the button, so it lets the mouse through and the button
    // beneath gets hover and presses there as well.
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ring->setGeometry(QRect((width() - 22) / 2, (height() - 22) / 2, 22, 22));
    m_ring->setFraction(fraction ? LibraryRowTexts::ringFraction(*fraction) : std::nullopt);
}

// Draws the icon alone. The ring is a child widget and paints itself afterwards, on top.
void RingIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = 12;
    MaterialIcons::paint(
        painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_icon, toQColor(AppColors::primary()), side);
}

namespace {

// A row's trailing control, replaced only when its kind changes: a progress tick only
// moves the ring.
class CatalogTrailingSlot
{
public:
    // Within one row a kind must stand for one widget type, because callers cast what show returns
    // by the kind they asked for.
    enum class Kind { none, ring, primary, secondary };

    explicit CatalogTrailingSlot(QHBoxLayout *row)
        : m_row(row)
    { }

    // Shows `kind`, made by `make` when it is not shown already; answers the widget shown.
    QWidget *show(Kind kind, const std::function<QWidget *()> &make)
    {
        // With the kind unchanged `make` is not called, so whatever it captured counts only at the
        // first showing. A value that moves on, such as a ring's fraction, has to be set by the
        // caller on the widget returned.
        if (kind == m_kind && m_widget) {
            return m_widget;
        }
        delete m_widget;
        m_widget = nullptr;
        m_kind = kind;
        if (kind != Kind::none) {
            m_widget = make();
            // Deleting the old widget also took it out of the layout, so count() covers the fixed
            // items only. In an edition's header, text and chevron make 2 and m_after is 1, giving
            // index 1, between them; in a book's row it is 1 − 0 = 1, the end.
            m_row->insertWidget(m_row->count() - m_after, m_widget, 0, Qt::AlignVCenter);
            // A control made while its row shows is not shown with it.
            m_widget->show();
        }
        return m_widget;
    }
    // Controls after this slot in the row (the expand toggle).
    void setAfter(int count) { m_after = count; }

private:
    QHBoxLayout *m_row;
    Kind m_kind = Kind::none;
    // The row that is its parent owns the control. Should it be deleted by other means this turns
    // null, and the next show makes a new one even for the same kind.
    QPointer<QWidget> m_widget;
    int m_after = 0;
};

// A book of an expanded edition: a rounded box (radius 12, the surface colour, the border,
// the stained glass), 4 above and below; the name and chapter count, then its control.
class AudioBookRowView : public QWidget
{
public:
    // Copies what it needs of the entry and the actions, so the row does not depend on the list's
    // data staying in place. It has no trailing control until apply is first called.
    AudioBookRowView(const BibleAudioCatalogEntry &entry, const BibleBookMeta &book, const BibleAudioCatalogListActions &actions,
        TickerProvider *ticker, QWidget *parent)
        : QWidget(parent)
        , m_entry(entry)
        , m_bookId(book.id)
        , m_actions(actions)
        , m_ticker(ticker)
    {
        setObjectName(QStringLiteral("BibleAudioBookRow"));
        // The same id under which applyRow looks up the book's progress.
        setProperty("audioId", BibleAudioStorageService::idFor(entry.translation, book.id));
        setContentsMargins(kCatalogSideInset, 4, kCatalogSideInset, 4);
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(14, 8, 8, 8);
        line->setSpacing(8);
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(plainTextLabel(book.name, fontPx(14, QFont::Bold), AppColors::text(), this));
        column->addWidget(
            plainTextLabel(QString::number(book.chapterCount) + QStringLiteral(" chapters"), fontPx(12), AppColors::textMuted(), this));
        line->addLayout(column, 1);
        m_trailing = std::make_unique<CatalogTrailingSlot>(line);
    }

    // Progress goes first: a book that is being fetched shows its ring even when it counts as
    // installed. Otherwise an installed book gets the remove button and any other the download
    // button.
    void apply(std::optional<double> progress, bool installed)
    {
        using Kind = CatalogTrailingSlot::Kind;
        if (progress) {
            auto *ring = static_cast<CircularProgress *>(m_trailing->show(Kind::ring, [this] {
                auto *made = new CircularProgress(28, 3, this, m_ticker);
                made->setObjectName(QStringLiteral("BookProgress"));
                made->setFixedSize(40, 40);
                return made;
            }));
            // Spinning until the first share arrives.
            ring->setFraction(LibraryRowTexts::ringFraction(*progress));
            return;
        }
        // Local copies for the buttons' callbacks, which live on after this call. The `make`
        // lambdas may capture by reference because show runs them at once, but the callbacks
        // inside them capture these by value.
        const BibleAudioCatalogListActions actions = m_actions;
        const BibleAudioCatalogEntry entry = m_entry;
        const QString id = m_bookId;
        if (installed) {
            // A book removes at once: it is one tap to fetch again.
            m_trailing->show(Kind::primary, [&] {
                auto *remove = new RoundIconButton(
                    QStringLiteral("check_circle"), QStringLiteral("Remove download"), 22, AppColors::primary(),
                    [actions, entry, id] {
                        if (actions.remove) {
                            actions.remove(entry, id);
                        }
                    },
                    this);
                remove->setObjectName(QStringLiteral("Remove download"));
                return remove;
            });
            return;
        }
        m_trailing->show(Kind::secondary, [&] {
            auto *download = new RoundIconButton(
                QStringLiteral("file_download"), QStringLiteral("Download"), 22, AppColors::textSecondary(),
                [actions, entry, id] {
                    if (actions.download) {
                        actions.download(entry, id);
                    }
                },
                this);
            download->setObjectName(QStringLiteral("Download"));
            return download;
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintCardDecoration(painter, QRectF(contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassSurfaceDecoration(12));
    }

private:
    BibleAudioCatalogEntry m_entry;
    QString m_bookId;
    BibleAudioCatalogListActions m_actions;
    TickerProvider *m_ticker;
    std::unique_ptr<CatalogTrailingSlot> m_trailing;
};

// The chevron of an edition: right when collapsed, a quarter turn (down) when expanded.
class AudioHeaderChevron : public QWidget
{
public:
    // `from` is how the edition stood before and `to` how it stands now. When both are equal the
    // chevron is simply there, with no visible turn.
    AudioHeaderChevron(bool from, bool to, TickerProvider *ticker, QWidget *parent)
        : QWidget(parent)
        , m_turn(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(180))
    {
        setObjectName(QStringLiteral("BibleAudioChevron"));
        setFixedSize(28, 28);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Set before the animation starts, which then runs from here; otherwise a header that has
        // just been collapsed would have nothing to turn back from.
        m_turn.setValue(from ? 1 : 0);
        QObject::connect(&m_turn, &AnimationController::valueChanged, this, [this] { update(); });
        MotionPolicy::animate(m_turn, to ? 1 : 0, std::chrono::milliseconds(180), Curves::easeInOut());
    }

    // 0 pointing right, 1 pointing down.
    double turn() const { return m_turn.value(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        // The origin was moved to the middle first and the icon's box is centred on it, so the
        // chevron turns on the spot. Positive angles go clockwise: a value of 0.5 gives 45°,
        // halfway from right to down.
        painter.rotate(90.0 * m_turn.value());
        MaterialIcons::paint(painter, QRectF(-11, -11, 22, 22), QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), 22);
    }

private:
    AnimationController m_turn;
};

// An edition's header: one ink well (radius 12, 18 above and 8 below) whose tap expands
// or collapses it; the name, the reader and licence, the count line, the download-all
// control and the chevron.
class AudioEditionHeaderView : public QWidget
{
public:
    AudioEditionHeaderView(const BibleAudioCatalogEntry &entry, bool wasExpanded, bool expanded,
        const BibleAudioCatalogListActions &actions, TickerProvider *ticker, QWidget *parent)
        : QWidget(parent)
        , m_entry(entry)
        , m_actions(actions)
        , m_ticker(ticker)
    {
        setObjectName(QStringLiteral("BibleAudioTranslationHeader"));
        setProperty("translation", entry.translation);
        // Fixed for the life of the header. A toggle changes the list's entry ids, so it leads to
        // a new header and not to an update of this one.
        setProperty("expanded", expanded);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setContentsMargins(kCatalogSideInset, 18, kCatalogSideInset, 8);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 6, 4, 6);
        row->setSpacing(8);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(plainTextLabel(entry.name, fontPx(17, QFont::Bold), AppColors::text(), this, true));
        const QString subtitle = LibraryRowTexts::audioHeaderSubtitle(entry.reader, entry.license);
        if (!subtitle.isEmpty()) {
            column->addWidget(plainTextLabel(subtitle, fontPx(12), AppColors::textMuted(), this, true));
        }
        m_count = plainTextLabel(QString(), fontPx(12, QFont::DemiBold), AppColors::textMuted(), this);
        m_count->setObjectName(QStringLiteral("BooksInstalled"));
        column->addWidget(m_count);
        row->addLayout(column, 1);
        m_chevron = new AudioHeaderChevron(wasExpanded, expanded, ticker, this);
        row->addWidget(m_chevron, 0, Qt::AlignVCenter);
        m_trailing = std::make_unique<CatalogTrailingSlot>(row);
        m_trailing->setAfter(1);
    }

    void apply(int installed, int total, std::optional<double> editionProgress)
    {
        using Kind = CatalogTrailingSlot::Kind;
        const LibraryRowTexts::AudioCountLine count = LibraryRowTexts::audioCountLine(installed, total);
        // A progress tick that leaves the count alone does not touch the label. The colour is
        // renewed only together with the text; as the label starts out empty, the first count line
        // with any text sets both.
        if (m_count->text() != count.text) {
            m_count->setText(count.text);
            setTextColor(m_count, count.primary ? AppColors::primary() : AppColors::textMuted());
        }
        const BibleAudioCatalogListActions actions = m_actions;
        const BibleAudioCatalogEntry entry = m_entry;
        // Both the stop button and the download-all button report through this one callback. It
        // carries only the entry, so whoever supplies the action has to know from its own state
        // whether to start or to stop.
        const auto downloadAll = [actions, entry] {
            if (actions.downloadAll) {
                actions.downloadAll(entry);
            }
        };
        if (editionProgress) {
            auto *stop = static_cast<RingIconButton *>(m_trailing->show(Kind::ring, [&] {
                auto *made
                    = new RingIconButton(QStringLiteral("stop"), QStringLiteral("Stop downloading"), editionProgress, m_ticker, this);
                QObject::connect(made, &QAbstractButton::clicked, made, [downloadAll] { runGuarded(downloadAll); });
                return made;
            }));
            // Needed on every call, as the fraction given to the constructor reaches only a button
            // that was made just now.
            stop->ring()->setFraction(LibraryRowTexts::ringFraction(*editionProgress));
            return;
        }
        // The first argument is false because a running edition has already returned above.
        if (LibraryRowTexts::audioHeaderOffersDownloadAll(false, installed, total)) {
            m_trailing->show(Kind::primary, [&] {
                auto *all = new RoundIconButton(QStringLiteral("download_for_offline"), QStringLiteral("Download all books"), 24,
                    AppColors::primary(), downloadAll, this);
                all->setObjectName(QStringLiteral("Download all books"));
                return all;
            });
            return;
        }
        // `make` may be empty here, since show never calls it for this kind; it only deletes what
        // stood in the slot.
        m_trailing->show(Kind::none, {});
    }

    AudioHeaderChevron *chevron() const { return m_chevron; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // At rest the header paints nothing and the page shows through. Pressed outranks hovered,
        // so the wash goes from 6 % to 12 % while the button is down.
        if (!m_hovered && !m_pressed) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor wash = toQColor(AppColors::primary());
        wash.setAlphaF(m_pressed ? 0.12 : 0.06);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(QRectF(contentsRect()), 12, 12);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_pressed = true;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A tap counts when the left button went down on the header and comes up inside
        // contentsRect; dragging off before release cancels it, and so does a release in the outer
        // margins. It is worked out before m_pressed is cleared, on which it depends.
        const bool tapped = m_pressed && event->button() == Qt::LeftButton && contentsRect().contains(event->position().toPoint());
        m_pressed = false;
        update();
        if (tapped && m_actions.toggle) {
            m_actions.toggle(m_entry.translation);
        }
    }
    void enterEvent(QEnterEvent *) override
    {
        m_hovered = true;
        update();
    }
    void leaveEvent(QEvent *) override
    {
        m_hovered = false;
        update();
    }

private:
    BibleAudioCatalogEntry m_entry;
    BibleAudioCatalogListActions m_actions;
    TickerProvider *m_ticker;
    QLabel *m_count;
    AudioHeaderChevron *m_chevron;
    std::unique_ptr<CatalogTrailingSlot> m_trailing;
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace

// The storage falls back to the app's shared one and is kept by reference, so one passed in must
// outlive the list. The list shows no rows until setData is called.
BibleAudioCatalogList::BibleAudioCatalogList(
    BibleAudioCatalogListActions actions, BibleAudioStorageService *storage, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_storage(storage ? *storage : BibleAudioStorageService::instance())
    , m_ticker(ticker)
    , m_view(new ReaderScrollView(this))
{
    setObjectName(QStringLiteral("BibleAudioCatalogList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_view);
    m_view->setObjectName(QStringLiteral("BibleAudioCatalogRows"));
    if (ticker) {
        m_view->setTickerProvider(ticker);
    }
    // The view pulls rows from this source by number. Each widget built is also noted in m_views
    // under its number, which is how setData finds it again to update it in place.
    m_source = std::make_unique<FunctionRowSource>([this] { return int(m_rows.size()); },
        [this](int index) -> std::unique_ptr<ReaderRow> {
            QWidget *view = buildRow(index);
            m_views.insert(index, view);
            return std::make_unique<WidgetRow>(view);
        });
    m_view->setSources(nullptr, m_source.get());
}

// Members are destroyed before QWidget's destructor deletes the child view. Without letting go of
// the source first, the view would for that time hold a pointer to a source that is gone.
BibleAudioCatalogList::~BibleAudioCatalogList()
{
    m_view->setSources(nullptr, nullptr);
}

void BibleAudioCatalogList::setData(BibleAudioCatalogListData data)
{
    // How each edition stood, so a header rebuilt for a toggle turns its chevron.
    QHash<QString, std::optional<bool>> before;
    // Read from the old data, so this has to happen before m_data is replaced below.
    for (const BibleAudioCatalogEntry &entry : m_data.entries) {
        before.insert(entry.translation, m_data.expanded.contains(entry.translation));
    }
    m_data = std::move(data);
    QList<Row> rows;
    m_books.clear();
    m_installed.clear();
    for (int i = 0; i < m_data.entries.size(); ++i) {
        const QString &translation = m_data.entries.at(i).translation;
        QList<BibleBookMeta> books = m_data.booksFor ? m_data.booksFor(translation) : QList<BibleBookMeta>();
        int installed = 0;
        for (const BibleBookMeta &book : books) {
            // Counted for collapsed editions as well, because their header shows the count too.
            installed += m_storage.isBookInstalled(translation, book.id) ? 1 : 0;
        }
        // An empty book id marks a header row. With two editions, the first expanded and holding
        // three books, row 0 is its header, rows 1 to 3 its books and row 4 the second header.
        rows.append(Row{i, QString(), {}});
        if (m_data.expanded.contains(translation)) {
            for (const BibleBookMeta &book : books) {
                rows.append(Row{i, book.id, book});
            }
        }
        m_books.append(std::move(books));
        m_installed.append(installed);
    }
    // m_entryIds still holds the ids of the last call while entryIds() already reads the new data.
    // m_built makes the first call count as a change even when it brings an empty list. The sizes
    // are compared before std::equal, which reads as many elements of m_rows as `rows` has.
    const bool sameRows = m_built && rows.size() == m_rows.size() && m_entryIds == entryIds()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
            [](const Row &a, const Row &b) { return a.entry == b.entry && a.bookId == b.bookId; });
    // Stored before any row is updated, since applyRow reads its row from m_rows.
    m_rows = std::move(rows);
    m_entryIds = entryIds();
    if (sameRows) {
        // Only states changed (a progress tick, an install): the rows built or kept aside
        // take them in place.
        for (auto it = m_views.cbegin(); it != m_views.cend(); ++it) {
            if (it.value()) {
                applyRow(it.key(), it.value());
            }
        }
        return;
    }
    m_built = true;
    // The numbers now stand for other rows, so the old widgets must not be found under them by a
    // later update.
    m_views.clear();
    m_view->rowsChanged(RowList::centre, 0);
    // The headers made next turn their chevron from where it stood before, once.
    m_wasExpanded = std::move(before);
}

// One key per edition that also holds its expanded state, such as x/y+ when open and x/y- when
// closed. The sign matters for an edition without books: toggling it leaves the rows equal, and
// only the key tells that its header has to be rebuilt.
QStringList BibleAudioCatalogList::entryIds() const
{
    QStringList ids;
    for (const BibleAudioCatalogEntry &entry : m_data.entries) {
        ids.append(entry.id + QLatin1Char('/') + entry.translation + (m_data.expanded.contains(entry.translation) ? "+" : "-"));
    }
    return ids;
}

QWidget *BibleAudioCatalogList::buildRow(int index) const
{
    const Row &row = m_rows.at(index);
    const BibleAudioCatalogEntry &entry = m_data.entries.at(row.entry);
    const bool expanded = m_data.expanded.contains(entry.translation);
    // take removes the entry, so a header turns its chevron once after a change; built again
    // later, say on scrolling back, it finds nothing and starts at its present state. An edition
    // that was not there before does the same. Book rows leave the entry alone for their header.
    const bool wasExpanded = row.bookId.isEmpty() ? m_wasExpanded.take(entry.translation).value_or(expanded) : expanded;
    QWidget *view = row.bookId.isEmpty()
        ? static_cast<QWidget *>(new AudioEditionHeaderView(entry, wasExpanded, expanded, m_actions, m_ticker, m_view->viewport()))
        : static_cast<QWidget *>(new AudioBookRowView(entry, row.book, m_actions, m_ticker, m_view->viewport()));
    // Gives the new widget its control and count before it is handed over, by the same path that
    // later updates take.
    applyRow(index, view);
    return view;
}

// The casts rest on the row's kind alone, so `view` must have been built for this very row.
// setData keeps to that by updating in place only when the rows are unchanged.
void BibleAudioCatalogList::applyRow(int index, QWidget *view) const
{
    const Row &row = m_rows.at(index);
    const QString &translation = m_data.entries.at(row.entry).translation;
    if (row.bookId.isEmpty()) {
        // Looked up with constFind to tell a missing key from a share of 0: an edition present
        // with 0.0 is running and gets the stop button, one that is absent is idle. A plain
        // value() would give 0 for both.
        const auto running = m_data.editionProgress.constFind(translation);
        static_cast<AudioEditionHeaderView *>(view)->apply(m_installed.at(row.entry), int(m_books.at(row.entry).size()),
            running != m_data.editionProgress.constEnd() ? std::optional<double>(*running) : std::nullopt);
        return;
    }
    // Book progress is keyed by translation and book together, so the same book in two editions
    // keeps separate progress.
    const auto progress = m_data.bookProgress.constFind(BibleAudioStorageService::idFor(translation, row.bookId));
    static_cast<AudioBookRowView *>(view)->apply(
        progress != m_data.bookProgress.constEnd() ? std::optional<double>(*progress) : std::nullopt,
        m_storage.isBookInstalled(translation, row.bookId));
}
