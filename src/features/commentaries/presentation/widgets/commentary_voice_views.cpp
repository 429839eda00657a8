#include "features/commentaries/presentation/widgets/commentary_voice_views.h"

#include "features/bible/presentation/widgets/press_surface.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/app_paths.h"
#include "utils/async.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QLabel *voiceLabel(const QString &text, double px, QColor color, int weight, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(fontPx(px, QFont::Weight(weight)));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// The downloaded-content folders a portrait on the device may be read from.
const QStringList &portraitContentFolders()
{
    static const QStringList folders{QStringLiteral("commentaries"), QStringLiteral("confessions"), QStringLiteral("letters"),
        QStringLiteral("hymnals"), QStringLiteral("bible-audio"), QStringLiteral("hymn_downloads")};
    return folders;
}

// A portrait copy button: a small copy icon in the muted colour.
class VoiceCopyButton : public PressableBase
{
public:
    VoiceCopyButton(std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
    {
        setFixedSize(32, 32);
        setOnTap(std::move(onTap));
        setToolTip(QStringLiteral("Copy"));
        markAsSemanticButton(this, QStringLiteral("Copy"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("content_copy"), toQColor(AppColors::textMuted()), 18);
    }
};

} // namespace

CommentaryVoiceCard::CommentaryVoiceCard(QWidget *content, std::function<void()> onTap, bool expanded, QWidget *parent)
    : PressableBase(parent)
    , m_content(content)
    , m_expanded(expanded)
{
    setObjectName(QStringLiteral("CommentaryVoiceCard"));
    setOnTap(std::move(onTap));
    if (expanded) {
        setCursor(Qt::ArrowCursor);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(content);
}

void CommentaryVoiceCard::hoverChanged(bool hovered)
{
    m_hovered = hovered && !m_expanded;
    update();
}

void CommentaryVoiceCard::tapDown()
{
    m_pressed = !m_expanded;
    update();
}

void CommentaryVoiceCard::tapReleased()
{
    m_pressed = false;
    update();
}

void CommentaryVoiceCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(plainCardColor()));
    painter.drawRoundedRect(box, 16, 16);
    if (m_pressed || m_hovered) {
        QColor tint = toQColor(AppColors::primary());
        tint.setAlphaF(m_pressed ? 0.07 : 0.03);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(box, 16, 16);
    }
}

CommentaryPortrait::CommentaryPortrait(const std::optional<QString> &reference, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(40, 40);
    QString documents;
    try {
        documents = AppPaths::documents();
    } catch (const std::exception &) {
        // No documents folder: files on the device show the placeholder.
    }
    switch (sourceOf(reference, documents)) {
    case Source::placeholder:
        break;
    case Source::asset:
        if (const std::optional<QByteArray> bytes = AssetSource::instance().read(*reference)) {
            m_image = decode(*bytes);
        }
        break;
    case Source::address:
        fetch(QUrl(*reference));
        break;
    case Source::deviceFile: {
        QFile file(*reference);
        if (file.open(QIODevice::ReadOnly)) {
            m_image = decode(file.readAll());
        }
        break;
    }
    }
}

CommentaryPortrait::Source CommentaryPortrait::sourceOf(const std::optional<QString> &reference, const QString &documents)
{
    if (!reference || reference->isEmpty()) {
        return Source::placeholder;
    }
    if (reference->startsWith(QStringLiteral("assets/"))) {
        return AssetSource::isSafePath(*reference) ? Source::asset : Source::placeholder;
    }
    if (reference->startsWith(QStringLiteral("http://")) || reference->startsWith(QStringLiteral("https://"))) {
        return Source::address;
    }
    if (documents.isEmpty()) {
        return Source::placeholder;
    }
    // Only pictures the app downloaded itself: the path, with ".." resolved, must lie in
    // one of its content folders.
    const QString path = QDir::cleanPath(QFileInfo(*reference).absoluteFilePath());
    const QString root = QDir::cleanPath(documents);
    for (const QString &folder : portraitContentFolders()) {
        if (path.startsWith(root + QLatin1Char('/') + folder + QLatin1Char('/'))) {
            return Source::deviceFile;
        }
    }
    return Source::placeholder;
}

QImage CommentaryPortrait::decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty()) {
        // Cover 80 × 80: scale the shorter side to 80 and crop the rest.
        const QSize scaled = size.scaled(80, 80, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(scaled);
        reader.setScaledClipRect(QRect((scaled.width() - 80) / 2, (scaled.height() - 80) / 2, 80, 80));
    } else {
        reader.setScaledSize(QSize(80, 80));
    }
    return reader.read();
}

void CommentaryPortrait::fetch(const QUrl &url)
{
    static QNetworkAccessManager *network = new QNetworkAccessManager;
    QNetworkReply *reply = network->get(QNetworkRequest(url));
    QPointer<CommentaryPortrait> self(this);
    connect(reply, &QNetworkReply::finished, reply, [self, reply] {
        reply->deleteLater();
        if (self && reply->error() == QNetworkReply::NoError) {
            self->m_image = decode(reply->readAll());
            self->update();
        }
    });
    connect(this, &QObject::destroyed, reply, &QNetworkReply::abort);
}

void CommentaryPortrait::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    if (m_image.isNull()) {
        painter.fillPath(circle, toQColor(AppColors::surfaceLight()));
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("person"), toQColor(AppColors::textMuted()), 20);
        return;
    }
    painter.setClipPath(circle);
    painter.drawImage(QRectF(rect()), m_image);
}

CommentaryVoiceHeader::CommentaryVoiceHeader(const QString &author, const std::optional<QString> &period, QWidget *portrait,
    const QString &bookId, std::function<void()> onCopy, QWidget *parent)
    : QWidget(parent)
{
    Q_UNUSED(bookId);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    if (portrait) {
        portrait->setParent(this);
        row->addWidget(portrait, 0, Qt::AlignTop);
    }
    auto *names = new QVBoxLayout;
    names->setSpacing(1);
    auto *name = voiceLabel(author, 15, toQColor(AppColors::text()), 700, this);
    name->setObjectName(QStringLiteral("CommentaryVoiceAuthor"));
    names->addWidget(name);
    if (period && !period->trimmed().isEmpty()) {
        names->addWidget(voiceLabel(period->trimmed(), 12, toQColor(AppColors::textMuted()), 400, this));
    }
    row->addLayout(names, 1);
    if (onCopy) {
        m_copy = new VoiceCopyButton(std::move(onCopy), this);
        new CommentaryCardTapOwner(m_copy);
        row->addWidget(m_copy, 0, Qt::AlignTop);
    }
}

CommentaryVoiceBody::CommentaryVoiceBody(const CommentaryVoice &voice, std::function<QString(const QString &)> cleaner, bool expanded,
    std::function<void()> onToggleExpanded, QWidget *parent)
    : QScrollArea(parent)
{
    Q_UNUSED(expanded);
    Q_UNUSED(onToggleExpanded);
    setObjectName(QStringLiteral("CommentaryVoiceBody"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The card shows that more lies below with a fade (ScrollMoreHint), not a bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto *inner = new QWidget;
    inner->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(6);
    const bool several = voice.entries.size() > 1;
    for (const CommentaryEntry &entry : voice.entries) {
        if (several && entry.work && !entry.work->trimmed().isEmpty()) {
            column->addWidget(voiceLabel(cleaner(*entry.work), 12, toQColor(AppColors::textSecondary()), 700, inner));
        }
        auto *text = voiceLabel(cleaner(entry.text), 14.5, toQColor(AppColors::text()), 400, inner);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_texts.append(text);
        column->addWidget(text);
    }
    column->addStretch(1);
    setWidget(inner);
    // The scroll area makes its widget opaque; the card paints the fill.
    inner->setAutoFillBackground(false);
}

QStringList CommentaryVoiceBody::shownTexts() const
{
    QStringList texts;
    for (const QLabel *label : m_texts) {
        texts.append(label->text());
    }
    return texts;
}

CommentaryConsensusButton::CommentaryConsensusButton(
    QString label, int voiceCount, std::function<void()> onOpen, bool gathering, QWidget *parent)
    : PressableBase(parent)
    , m_label(std::move(label))
    , m_gathering(gathering)
    , m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("CommentaryConsensusButton"));
    setFont(fontPx(12, QFont::Bold));
    setToolTip(gathering ? QStringLiteral("Compare the commentators on %1: still gathering them").arg(m_label)
                         : QStringLiteral("Compare how %1 commentators read %2: senses of Scripture, agreements and disagreements")
                               .arg(voiceCount)
                               .arg(m_label));
    markAsSemanticButton(this, toolTip());
    setFixedSize(sizeHint());
    setOnTap([this] { tap(); });
}

void CommentaryConsensusButton::tap()
{
    if (m_gathering) {
        fireAndForget(SnackHost::show(this, SnackSpec{QStringLiteral("Still gathering the commentators\u2026"), SnackDuration::brief}),
            QStringLiteral("Commentaries"));
        return;
    }
    if (m_onOpen) {
        m_onOpen();
    }
}

QSize CommentaryConsensusButton::sizeHint() const
{
    return QSize(QFontMetrics(font()).horizontalAdvance(QStringLiteral("Compare")) + 40, 28);
}

void CommentaryConsensusButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = toQColor(m_gathering ? AppColors::textMuted() : AppColors::primary());
    QColor outline = ink;
    outline.setAlphaF(0.5);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    MaterialIcons::paint(painter, QRectF(8, 0, 16, height()), QStringLiteral("donut_large"), ink, 14);
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRectF(26, 0, width() - 32, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Compare"));
}

CommentaryConsensusView::CommentaryConsensusView(const QString &reference, const QList<CommentaryVoice> &voices, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommentaryConsensusView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(voiceLabel(reference, 14, toQColor(AppColors::textSecondary()), 700, this));
    for (const CommentaryVoice &voice : voices) {
        column->addWidget(voiceLabel(voice.author + QStringLiteral(" \u00B7 ") + commentaryCategoryToLabel(voice.category), 13,
            toQColor(AppColors::text()), 400, this));
    }
}
