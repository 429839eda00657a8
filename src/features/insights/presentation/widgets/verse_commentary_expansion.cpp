/*
 * Shows the commentary on one verse as a column of foldable voices, and rebuilds the whole column
 * whenever something changes. The provider's future decides what rebuild() shows: a spinner, a
 * note, or a tile per voice in chronological order. A tap on a header, the settling of the future
 * and the directory's callback all lead back to rebuild(). The set of open authors outlives each
 * pass, while the tile records behind the getters describe just the current one.
 */
#include "features/insights/presentation/widgets/verse_commentary_expansion.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/insights_text_button.h"
#include "services/commentary/catalog_periods.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Larger than any real century, so authors the directory lacks sort to the end.
constexpr int kVoiceUnknownCentury = 9999;

// The voice's work, right aligned on one line and cut with an ellipsis: it gives way
// first when the header is narrow.
class VoiceSourceLabel : public QWidget
{
public:
    VoiceSourceLabel(const QString &text, QWidget *parent)
        : QWidget(parent)
        , m_text(text)
    {
        // Preferred lets the layout shrink the label below its size hint, down to the zero width
        // of minimumSizeHint().
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(labelFont());
        // Rounded up, since a fraction cut off the width would elide a text that should just fit.
        return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))), int(std::ceil(metrics.height())));
    }
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(labelFont());
        painter.setPen(toQColor(AppColors::textMuted()));
        // Cut at paint time against the current width, so a resize needs no stored state. The font
        // is the one sizeHint() measures with.
        const QString shown = QFontMetricsF(labelFont()).elidedText(m_text, Qt::ElideRight, width());
        painter.drawText(QRectF(rect()), Qt::AlignRight | Qt::AlignVCenter, shown);
    }

private:
    QFont labelFont() const { return fontPx(10.5, font()); }

    QString m_text;
};

QVBoxLayout *voiceColumn(QWidget *owner, int spacing = 0)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

QWidget *voiceNote(const QString &text, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = voiceColumn(box);
    column->setContentsMargins(0, 10, 0, 10);
    column->addWidget(new ElidedTextLabel(text, fontPx(12, box->font()), toQColor(AppColors::textMuted()), 6, 1.4, box));
    return box;
}

} // namespace

// The layout has to be installed before rebuild(), which adds its content through layout(). The
// first rebuild runs right here, so the getters already reflect the provider's current state when
// the constructor returns.
VerseCommentaryExpansion::VerseCommentaryExpansion(
    InsightsProviders *providers, QString bookId, int chapter, int verse, AppRouter *router, QWidget *parent)
    : QWidget(parent)
    , m_providers(providers)
    , m_bookId(std::move(bookId))
    , m_chapter(chapter)
    , m_verse(verse)
    , m_router(router)
{
    voiceColumn(this);
    rebuild();
}

QList<CommentaryVoice> VerseCommentaryExpansion::chronological(const QList<CommentaryVoice> &voices, const CommentatorDirectory &directory)
{
    QHash<QString, int> centuries;
    // Keyed by name, because a voice carries its author's name and no directory id. If a name
    // occurs twice, the last entry's century counts.
    for (const Commentator &commentator : directory.authors()) {
        centuries.insert(commentator.name, commentator.century);
    }
    QList<CommentaryVoice> sorted = voices;
    // Centuries 16, unknown and 4 come out as 4, 16, unknown. The sort is stable, so voices with
    // equal century and name keep their incoming order.
    std::stable_sort(sorted.begin(), sorted.end(), [&centuries](const CommentaryVoice &a, const CommentaryVoice &b) {
        const int ca = centuries.value(a.author, kVoiceUnknownCentury);
        const int cb = centuries.value(b.author, kVoiceUnknownCentury);
        if (ca != cb) {
            return ca < cb;
        }
        return QString::compare(a.author, b.author, Qt::CaseSensitive) < 0;
    });
    return sorted;
}

// Discards the content widget and builds a new one from the provider's current answer. m_open is
// left untouched, which is how open voices stay open across a rebuild.
void VerseCommentaryExpansion::rebuild()
{
    // Hidden at once because deleteLater() waits for the event loop; until then the old and new
    // content would both be visible in the layout.
    if (m_content) {
        // Later: the header's own tap may still be running.
        m_content->hide();
        m_content->deleteLater();
    }
    // The records point at widgets of the old content, so they must go before those widgets are
    // deleted.
    m_tiles.clear();
    m_note.clear();
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    QVBoxLayout *column = voiceColumn(m_content);

    const SharedFuture<QList<CommentaryVoice>> voices
        = m_providers->verseCommentary(InsightsProviders::verseCommentaryKey(m_bookId, m_chapter, m_verse));
    m_loading = !voices.isReady();
    if (m_loading) {
        column->addSpacing(12);
        column->addWidget(new CircularProgress(14, 2, m_content), 0, Qt::AlignHCenter);
        column->addSpacing(12);
        // Once settled, the whole method runs again and asks the provider anew by the same key;
        // the spinner goes when that call finds a ready future.
        whenSettled(this, voices, [this] { rebuild(); });
        return;
    }
    if (voices.hasError()) {
        m_note = kFailed;
        column->addWidget(voiceNote(m_note, m_content));
        return;
    }
    // The dereference relies on the two checks above: the future is ready here and holds no error,
    // so there is a value.
    const QList<CommentaryVoice> loaded = *settledValue(voices);
    if (loaded.isEmpty()) {
        m_note = kNoVoice;
        column->addWidget(voiceNote(m_note, m_content));
        return;
    }
    // Sort order, century and the About button all come from the directory, so its callback
    // rebuilds the tiles. The flag is a member and thus keeps its value from one rebuild to the
    // next.
    const CommentatorDirectory &directory
        = m_providers->commentatorDirectory().currentFor(this, m_watchingDirectory, [this] { rebuild(); });
    for (const CommentaryVoice &voice : chronological(loaded, directory)) {
        column->addWidget(tile(voice, directory, m_content));
        column->addSpacing(2);
    }
}

// Builds a voice's widgets and, in step with them, the record that tileOf() searches. A text added
// to the header or body has to be added to the record as well, or the getters no longer match the
// display.
QWidget *VerseCommentaryExpansion::tile(const CommentaryVoice &voice, const CommentatorDirectory &directory, QWidget *parent)
{
    Tile record;
    record.author = voice.author;
    std::optional<Commentator> commentator;
    for (const Commentator &candidate : directory.authors()) {
        if (candidate.name == voice.author) {
            commentator = candidate;
            break;
        }
    }
    // The open state hangs on the author's name alone, so voices that share a name would fold and
    // unfold together.
    const bool open = m_open.contains(voice.author);

    auto *box = new QWidget(parent);
    QVBoxLayout *column = voiceColumn(box);

    auto *header = new QWidget;
    auto *line = new QHBoxLayout(header);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(
        new MaterialGlyph(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), AppColors::textMuted(), 16, header));
    line->addSpacing(6);
    line->addWidget(
        new ElidedTextLabel(voice.author, fontPx(12.5, QFont::DemiBold, font()), toQColor(AppColors::text()), 1, 1.2, header), 1);
    record.header << voice.author;
    // An author without a directory entry, or with a century of zero, gets no century label; the
    // source then follows the name directly.
    if (commentator && commentator->century > 0) {
        const QString century = centuryShortName(commentator->century);
        line->addSpacing(6);
        line->addWidget(plainTextLabel(century, fontPx(10.5, font()), AppColors::textMuted(), header));
        record.header << century;
    }
    if (const std::optional<QString> source = voice.sourceLabel()) {
        line->addSpacing(8);
        line->addWidget(new VoiceSourceLabel(*source, header), 0, Qt::AlignVCenter);
        record.header << *source;
    }
    PressableRow::Options options;
    options.insets = QMargins(0, 6, 0, 6);
    options.borderRadius = 6;
    options.chevron = false;
    options.semanticLabel = voice.author;
    // Copied for the tap handler, which runs long after the voice list of this rebuild is gone.
    const QString author = voice.author;
    record.row = new PressableRow(
        header,
        [this, author] {
            // remove() returns true if the author was in the set, which closes the voice; false
            // means it was closed, so it is inserted.
            if (!m_open.remove(author)) {
                m_open.insert(author);
            }
            rebuild();
        },
        options, box);
    column->addWidget(record.row);

    if (open) {
        auto *body = new QWidget(box);
        QVBoxLayout *entries = voiceColumn(body);
        // The left inset of 22 is the header's 16 pixel glyph plus its 6 pixel gap, so the
        // comments start under the author's name.
        entries->setContentsMargins(22, 0, 4, 8);
        for (const CommentaryEntry &entry : voice.entries) {
            const QString text = entry.text.trimmed();
            record.entries << text;
            entries->addWidget(new ElidedTextLabel(text, fontPx(12.5, font()), toQColor(AppColors::textSecondary()), 10, 1.45, body));
            entries->addSpacing(6);
        }
        if (commentator) {
            const QString id = commentator->id;
            record.about = new InsightsTextButton(
                QStringLiteral("person"), QStringLiteral("About ") + commentator->name, AppColors::primary(),
                [this, id] {
                    // Looked up at the tap, not when the button is built. m_router turns null if
                    // its router is destroyed, and the router around this widget is used instead.
                    AppRouter *router = m_router ? m_router.data() : routerOf(this);
                    if (router) {
                        router->push(commentatorPagePath(id, m_bookId));
                    }
                },
                body);
            entries->addWidget(record.about, 0, Qt::AlignLeft);
        }
        column->addWidget(body);
    }
    // A closed voice is recorded too, with no entries and a null About button. Records are
    // appended in display order, which authors() relies on.
    m_tiles.append(record);
    return box;
}

// Returns the first match, or null for an unknown author. The pointer leads into m_tiles and is
// invalid after the next rebuild().
const VerseCommentaryExpansion::Tile *VerseCommentaryExpansion::tileOf(const QString &author) const
{
    for (const Tile &tile : m_tiles) {
        if (tile.author == author) {
            return &tile;
        }
    }
    return nullptr;
}

QStringList VerseCommentaryExpansion::authors() const
{
    QStringList out;
    for (const Tile &tile : m_tiles) {
        out << tile.author;
    }
    return out;
}

QStringList VerseCommentaryExpansion::headerTexts(const QString &author) const
{
    const Tile *found = tileOf(author);
    return found ? found->header : QStringList();
}

// Take the row anew after each tap: rebuild() hides the old one and schedules it for deletion.
PressableRow *VerseCommentaryExpansion::headerOf(const QString &author) const
{
    const Tile *found = tileOf(author);
    return found ? found->row : nullptr;
}

QStringList VerseCommentaryExpansion::entryTexts(const QString &author) const
{
    const Tile *found = tileOf(author);
    return found ? found->entries : QStringList();
}

InsightsTextButton *VerseCommentaryExpansion::aboutOf(const QString &author) const
{
    const Tile *found = tileOf(author);
    return found ? found->about : nullptr;
}
