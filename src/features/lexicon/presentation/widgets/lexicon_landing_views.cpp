/*
 * Builds the lexicon's landing page: a hero picture with a search box laid over its lower edge,
 * cards that lead back to words, and a footer of blocks fed by background computations. Taps on
 * the cards end in openLandingWord, which finds a router and pushes the word's location. The
 * footer listens to its sources and builds its whole body anew when one changes, leaving out
 * blocks that have no data. The hero caches its painted face, and its menu waits for the first
 * show, when the shell around it can be asked about.
 */
#include "features/lexicon/presentation/widgets/lexicon_landing_views.h"

#include "features/lexicon/application/lexicon_computations.h"
#include "features/lexicon/domain/lexicon_language.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/lexicon/domain/lexicon_theme_views.h"
#include "features/lexicon/presentation/widgets/lexicon_corpus_cards.h"
#include "features/lexicon/presentation/widgets/lexicon_section_label.h"
#include "features/lexicon/presentation/widgets/lexicon_voices_map.h"
#include "services/assets/asset_source.h"
#include "services/insights/book_style.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/drawer_edge.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/feature_views/share_card_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/widget_pixmap.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QCache>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace Layout = LexiconLandingLayout;

namespace {

// Decoded once per run: the hero is built again on every rebuild of the page.
QImage lexiconHeroPicture(const QString &path)
{
    // Each picture costs 1, so two fit; a third would push out the least recently used.
    static QCache<QString, QImage> pictures(2);
    if (QImage *hit = pictures.object(path)) {
        return *hit;
    }
    QImage image;
    if (const std::optional<QByteArray> bytes = AssetSource::instance().read(path)) {
        image.loadFromData(*bytes);
    }
    // A picture that could not be read or decoded is not cached, so the next build tries again.
    // The caller gets a null image and has to allow for it.
    if (!image.isNull()) {
        pictures.insert(path, new QImage(image), 1);
    }
    return image;
}

AppRouter *landingRouter(AppRouter *given, const QWidget *view)
{
    // A router handed in wins; otherwise it is looked up from the view at the time of the call.
    return given ? given : routerOf(view);
}

void openLandingWord(AppRouter *given, const QWidget *view, const QString &strong)
{
    // Without a router the tap does nothing.
    if (AppRouter *router = landingRouter(given, view)) {
        router->push(LexiconThemeTexts::wordLocation(strong));
    }
}

// The lemma on one line, cut with an ellipsis at `maxWidth`, right to left for Hebrew.
QLabel *landingLemmaLabel(const LexemeChip &chip, double px, int maxWidth, QWidget *parent)
{
    QLabel *label = plainTextLabel(chip.lemma, fontPx(px, QFont::DemiBold), AppColors::text(), parent);
    const bool hebrew = chip.isHebrew();
    label->setLayoutDirection(hebrew ? Qt::RightToLeft : Qt::LeftToRight);
    label->setText(label->fontMetrics().elidedText(chip.lemma, hebrew ? Qt::ElideLeft : Qt::ElideRight, maxWidth));
    // Two pixels to spare over the measured text, but not beyond the limit: with a limit of 96, a
    // text of 60 gets 62 and one of 95 gets 96.
    label->setFixedWidth(std::min(maxWidth, label->fontMetrics().horizontalAdvance(label->text()) + 2));
    return label;
}

// Cuts a label's text to one line with an ellipsis at its width.
class ElidingLabelFilter : public QObject
{
public:
    // Owned by the label it watches, so the caller need not keep it. It holds the full text
    // itself, because the label's own text is replaced by the cut one.
    ElidingLabelFilter(QLabel *label, QString text)
        : QObject(label)
        , m_label(label)
        , m_text(std::move(text))
    {
        label->installEventFilter(this);
        label->setMinimumWidth(0);
        // With the horizontal policy Ignored the text's width no longer counts in the layout. The
        // label can become narrower than its text, and putting in a shorter or longer cut does not
        // ask for another width.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Resize) {
            const Qt::TextElideMode mode = m_label->layoutDirection() == Qt::RightToLeft ? Qt::ElideLeft : Qt::ElideRight;
            // Cuts from the full text on each resize, so letters come back when the label widens.
            m_label->setText(m_label->fontMetrics().elidedText(m_text, mode, m_label->width()));
        }
        // The event is watched, not consumed: the label still handles its own resize.
        return false;
    }

private:
    QLabel *m_label;
    QString m_text;
};

} // namespace

LexiconHero::LexiconHero(double inset, bool desktopShell, QWidget *parent)
    : QWidget(parent)
    , m_image(lexiconHeroPicture(Layout::heroImagePath(desktopShell)))
{
    setObjectName(QStringLiteral("lexicon-hero"));
    setFixedHeight(int(Layout::kHeroHeight));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(6);
    // Left empty until showEvent puts the menu in. It has to stay the column's first item, as
    // showEvent fetches it by index 0.
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addStretch(1);
    // Lora is one of the card fonts that come with the built-in assets.
    ViewFactory<ShareCardFontsView>::make();
    QFont titleFont = applyReadingFont(QStringLiteral("Lora"), fontPx(34), 600);
    m_title = plainTextLabel(Layout::heroTitle(), titleFont, Color::rgb(0xFFFFFF), this, true);
    column->addWidget(m_title);
    column->addWidget(plainTextLabel(Layout::heroSubtitle(), fontPx(15), Color::rgb(0xFFFFFF).withAlpha(230), this, true));
    // The search bar covers the hero's last 26 px.
    column->addSpacing(34);
    // Comes after the layout is installed, since setInset writes that layout's margins.
    setInset(inset);
}

void LexiconHero::setInset(double inset)
{
    // An inset of 0 gives side margins of 16, and one of 24 gives 40.
    const int side = int(std::round(inset + 16));
    layout()->setContentsMargins(side, 8, side, 0);
}

void LexiconHero::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The menu is made once, at the first show rather than in the constructor: the kind of shell,
    // the menu's corner and the reserve are all asked of this widget, which by then has its place
    // in a window. Later shows change nothing.
    if (m_menu) {
        return;
    }
    auto *top = static_cast<QHBoxLayout *>(layout()->itemAt(0)->layout());
    // The shell's menu: at the trailing corner beside the shell's reserve, or at the leading one.
    m_menu = useDesktopShell(this) ? static_cast<QWidget *>(new DrawerToggleButton(false, this)) : new HeroMenuButton(this);
    if (shellDrawerToggleTrailing(this)) {
        top->addStretch(1);
        top->addWidget(m_menu);
        top->addSpacing(int(shellHeaderCornerReserve(this)));
    } else {
        top->addWidget(m_menu);
        top->addStretch(1);
    }
    // A child created while its parent is already being shown does not appear along with it, so it
    // is shown explicitly.
    m_menu->show();
}

void LexiconHero::paintEvent(QPaintEvent *)
{
    // Scaling the picture and blending the gradients happens when the pixmap was renewed; other
    // paints just copy it.
    if (renewWidgetPixmap(m_face, this)) {
        QPainter face(&m_face);
        paintFace(face, size());
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_face);
}

void LexiconHero::paintFace(QPainter &painter, const QSizeF &size) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(QPointF(0, 0), size);
    if (!m_image.isNull()) {
        // Cover: scaled to fill, centred, cut at the edges.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        // A picture of 1000 × 500 in a box of 400 × 300 is scaled to 600 × 300 and starts at x =
        // -100, losing 100 on either side.
        const QRectF target((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2, scaled.width(), scaled.height());
        painter.drawImage(target, m_image);
    } else {
        // Stands in when the picture is missing, so the white title still has a dark ground.
        QLinearGradient fallback(box.topLeft(), box.bottomRight());
        fallback.setColorAt(0, toQColor(AppColors::primaryDark()));
        fallback.setColorAt(1, toQColor(AppColors::primary()));
        painter.fillRect(box, fallback);
    }
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    // Drawn over picture and gradient alike, and darker towards the bottom, where the title and
    // subtitle stand.
    shade.setColorAt(0, QColor(0, 0, 0, 40));
    shade.setColorAt(1, QColor(0, 0, 0, 170));
    painter.fillRect(box, shade);
}

LexiconSearchLauncher::LexiconSearchLauncher(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lexicon-search-launcher"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    class Box : public PaintedPressable
    {
    public:
        explicit Box(QWidget *parent)
            : PaintedPressable(parent, true)
        {
            setFixedHeight(kBoxHeight);
            setAccessibleName(Layout::searchHint());
            auto *row = new QHBoxLayout(this);
            // The left margin keeps clear of the icon, which paintEvent draws from x 16 to 38.
            row->setContentsMargins(48, 0, 16, 0);
            m_hint = plainTextLabel(Layout::searchHint(), fontPx(15), AppColors::textMuted(), this);
            // The hint is cut with an ellipsis when the box is too narrow for it.
            new ElidingLabelFilter(m_hint, Layout::searchHint());
            row->addWidget(m_hint, 1);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            // The 3 px kept below hold the shadow: the same shape moved down by 2 ends 1 px above
            // the widget's edge.
            const QRectF shape = QRectF(rect()).adjusted(1, 1, -1, -3);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 50));
            painter.drawRoundedRect(shape.translated(0, 2), 14, 14);
            paintOutlinedBox(painter, shape, toQColor(AppColors::surface()), 14);
            if (pressed()) {
                QColor ink = toQColor(AppColors::primary());
                ink.setAlphaF(0.12);
                painter.setBrush(ink);
                painter.setPen(Qt::NoPen);
                painter.drawRoundedRect(shape, 14, 14);
            }
            // The 1 added is the shape's own top offset, so the icon is centred on the box and not
            // on the widget with its shadow.
            MaterialIcons::paint(
                painter, QRectF(16, (shape.height() - 22) / 2 + 1, 22, 22), QStringLiteral("search"), toQColor(AppColors::textMuted()), 22);
        }

    private:
        QLabel *m_hint;
    };

    auto *box = new Box(this);
    box->setOnTap(std::move(onTap));
    m_box = box;
    column->addWidget(box);
    column->addWidget(new FreeOfflineBadge(QStringLiteral("Free · works offline"), this), 0, Qt::AlignLeft);
}

LexiconHeroWithSearch::LexiconHeroWithSearch(std::function<void()> onSearch, double inset, bool desktopShell, QWidget *parent)
    : QWidget(parent)
    , m_inset(inset)
    , m_hero(new LexiconHero(inset, desktopShell, this))
    , m_launcher(new LexiconSearchLauncher(std::move(onSearch), this))
{
    // No layout is installed: the two children overlap, so resizeEvent places them by hand.
    setObjectName(QStringLiteral("lexicon-hero-with-search"));
    // With a fixed vertical policy the height comes from sizeHint, which has to cover the
    // launcher's lower edge.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LexiconHeroWithSearch::setInset(double inset)
{
    m_inset = inset;
    m_hero->setInset(inset);
    // Places the launcher again for the new inset though the size is unchanged. Null will do as
    // long as resizeEvent does not read its argument.
    resizeEvent(nullptr);
}

QSize LexiconHeroWithSearch::sizeHint() const
{
    // Before the first resize there may be no width, and 390 stands in for it. The height runs
    // from the widget's top to the launcher's bottom.
    return QSize(width() > 0 ? width() : 390, int(Layout::kSearchTop) + m_launcher->sizeHint().height());
}

void LexiconHeroWithSearch::resizeEvent(QResizeEvent *)
{
    m_hero->setGeometry(0, 0, width(), int(Layout::kHeroHeight));
    // At inset 0 the launcher stands 12 from either side, so a width of 390 gives it 366. The
    // hero's texts start 4 px further in.
    const int side = int(std::round(m_inset + 12));
    m_launcher->setGeometry(side, int(Layout::kSearchTop), std::max(0, width() - 2 * side), m_launcher->sizeHint().height());
    // Keeps the launcher above the hero, where it would otherwise be covered in the strip they
    // share.
    m_launcher->raise();
}

LexiconResumeCard::LexiconResumeCard(const LexemeChip &chip, AppRouter *router, QWidget *parent)
    : PaintedPressable(parent, true)
    , m_decoration(gradientCardDecoration(16))
{
    setObjectName(QStringLiteral("lexicon-resume-card"));
    // A copy for the tap handler, which outlives the chip reference passed to this constructor.
    const QString strong = chip.strong;
    setOnTap([this, router, strong] { openLandingWord(router, this, strong); });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 12, 14);
    row->setSpacing(14);
    m_lemma = landingLemmaLabel(chip, 26, 96, this);
    row->addWidget(m_lemma, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    // A chip without a title line gets no label at all, and the meta line stands alone beside the
    // lemma.
    if (const std::optional<QString> title = Layout::titleLine(chip)) {
        m_title = plainTextLabel(*title, fontPx(16, QFont::Bold), AppColors::text(), this);
        column->addWidget(m_title);
    }
    m_meta = plainTextLabel(Layout::resumeMeta(chip), fontPx(13), AppColors::textSecondary(), this);
    column->addWidget(m_meta);
    row->addLayout(column, 1);
    auto *chevron = new QLabel(this);
    chevron->setPixmap(MaterialIcons::icon(QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), 22).pixmap(22, 22));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

void LexiconResumeCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCardDecoration(painter, QRectF(rect()).adjusted(2, 2, -2, -4), m_decoration);
    if (pressed()) {
        QColor ink = toQColor(AppColors::primary());
        ink.setAlphaF(0.08);
        // The same rectangle and the same radius of 16 as the card's decoration, so the pressed
        // tint covers the card and not its margin. Change them together.
        paintFilledBox(painter, QRectF(rect()).adjusted(2, 2, -2, -4), ink, 16);
    }
}

LexiconRecentCard::LexiconRecentCard(const LexemeChip &chip, AppRouter *router, QWidget *parent)
    : PaintedPressable(parent, true)
    , m_chip(chip)
    , m_decoration(gradientCardDecoration(14))
{
    setObjectName(QStringLiteral("lexicon-recent-card"));
    setFixedWidth(Layout::kRecentCardWidth);
    const QString strong = chip.strong;
    setOnTap([this, router, strong] { openLandingWord(router, this, strong); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(4);
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    // Room for the dot, which paintEvent draws from x 15 to 23, just inside the left margin of 14.
    first->addSpacing(10);
    // The card's width less its margins and the dot's room.
    m_lemma = landingLemmaLabel(chip, 20, Layout::kRecentCardWidth - 28 - 18, this);
    first->addWidget(m_lemma, 0);
    first->addStretch(1);
    column->addLayout(first);
    column->addWidget(plainTextLabel(Layout::recentSecondLine(chip), fontPx(13, QFont::DemiBold), AppColors::textSecondary(), this));
    if (const std::optional<QString> times = Layout::timesLine(chip)) {
        column->addWidget(plainTextLabel(*times, fontPx(12), AppColors::textMuted(), this));
    }
}

Color LexiconRecentCard::dotColor() const
{
    // The colour tells the word's language, asked of the chip at each paint.
    return LexiconLanguage::color(m_chip.isHebrew());
}

QStringList LexiconRecentCard::shownTexts() const
{
    // The lemma is taken from the chip because its label may hold a text cut with an ellipsis.
    // That label is skipped below, so the lemma is not listed twice.
    QStringList texts{m_chip.lemma};
    for (const QLabel *label : findChildren<QLabel *>()) {
        if (label != m_lemma && !label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    return texts;
}

void LexiconRecentCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardDecoration(painter, QRectF(rect()).adjusted(2, 2, -2, -4), m_decoration);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(dotColor()));
    // The dot takes its height from the lemma label's place, so it stays level with the word when
    // the layout moves it.
    const QRect lemma = m_lemma->geometry();
    painter.drawEllipse(QPointF(19, lemma.center().y()), 4, 4);
}

LexiconRecentGrid::LexiconRecentGrid(const QList<LexemeChip> &chips, AppRouter *router, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without chips the grid stays an empty widget, and its list of cards is empty.
    if (chips.isEmpty()) {
        return;
    }
    auto *flow = new WrapRow(12, 12, this);
    for (const LexemeChip &chip : chips) {
        auto *card = new LexiconRecentCard(chip, router);
        m_cards.append(card);
        flow->add(card);
    }
    column->addWidget(flow);
}

LexiconLandingFooter::LexiconLandingFooter(LexiconLandingFooterDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("lexicon-landing-footer"));
    // Sources that were not handed in are taken from the application's shared ones, so after these
    // two checks rebuild can use both without testing them.
    if (!m_deps.computations) {
        m_deps.computations = &AppStores::instance().lexiconComputations();
    }
    if (!m_deps.styleIndex) {
        m_deps.styleIndex = [] { return BookStyleLoads::instance().index(); };
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    LexiconComputations *c = m_deps.computations;
    // A change in any of the three sources rebuilds all blocks. With the footer as receiver, the
    // connections end when it is destroyed.
    connect(&c->recentChips(), &LexiconComputationBase::changed, this, &LexiconLandingFooter::rebuild);
    connect(&c->corpusOverview(), &LexiconComputationBase::changed, this, &LexiconLandingFooter::rebuild);
    connect(&c->vocabularyShape(), &LexiconComputationBase::changed, this, &LexiconLandingFooter::rebuild);
    // The first body shows what is ready by now. The outer layout must exist already, as rebuild
    // adds the body to it.
    rebuild();
}

QStringList LexiconLandingFooter::headings() const
{
    QStringList texts;
    if (m_body) {
        // Searches the current body and not the whole footer: a replaced body remains a child
        // until its deferred deletion, and its headings would be counted as well.
        for (const LexiconSectionLabel *label : m_body->findChildren<LexiconSectionLabel *>()) {
            texts.append(label->text());
        }
    }
    return texts;
}

// Reads the present value of all four sources, drops the old body and builds a new one, so blocks
// keep their order however late a source arrives.
void LexiconLandingFooter::rebuild()
{
    LexiconComputations *c = m_deps.computations;
    // A source still running or failed leaves its block out until it has a value.
    const QList<LexemeChip> recent = c->recentChips().value().value_or(QList<LexemeChip>{});
    const QList<LexiconCorpusOverview> overviews = c->corpusOverview().value().value_or(QList<LexiconCorpusOverview>{});
    const QList<LexiconVocabularyShape> shapes = c->vocabularyShape().value().value_or(QList<LexiconVocabularyShape>{});
    const SharedFuture<std::optional<StyleIndex::Ptr>> styleFuture = m_deps.styleIndex();
    // The flag lets one watcher stand for the whole load. Without it, each rebuild caused by
    // another source in the meantime would add a further callback and so a further rebuild.
    if (!styleFuture.isReady() && !m_watching) {
        m_watching = true;
        whenSettled(this, styleFuture, std::function<void()>([this] { rebuild(); }));
    }
    // Two layers of optional become one: a future without a value yet and a value that is itself
    // empty both end as no style.
    const std::optional<StyleIndex::Ptr> style = settledValue(styleFuture).value_or(std::nullopt);

    if (m_body) {
        // The old body disappears at once but is deleted later from the event loop, so a rebuild
        // started from within one of its widgets does not destroy the object still running.
        m_body->hide();
        m_body->deleteLater();
    }
    // Both point into the old body. They are set again below if their block is built, and stay
    // null otherwise.
    m_recent = nullptr;
    m_voices = nullptr;
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(12);
    // The heading and content are made without a parent; adding them to the body's layout gives
    // them to the body, so they go when it goes.
    auto block = [column](const QString &heading, QWidget *content) {
        column->addSpacing(12);
        column->addWidget(new LexiconSectionLabel(heading));
        column->addWidget(content);
    };
    if (!recent.isEmpty()) {
        m_recent = new LexiconRecentGrid(recent, m_deps.router);
        block(Layout::recentHeading(), m_recent);
    }
    if (!overviews.isEmpty()) {
        block(Layout::corpusHeading(), new LexiconCorpusOverviewCards(overviews));
    }
    if (!shapes.isEmpty()) {
        block(Layout::vocabularyHeading(), new LexiconVocabularyShapeCards(shapes));
    }
    // The order matters: first that there is a value, then that its pointer is not null, and only
    // then is the index read. An index without testaments gets no block, and so no heading over an
    // empty map.
    if (style && *style && !(*style)->testaments.isEmpty()) {
        m_voices = new LexiconVoicesMap(*style, m_deps.router);
        block(Layout::voicesHeading(), m_voices);
    }
    layout()->addWidget(m_body);
}
