/*
 * Draws a Greek and a Hebrew verse over a colour gradient and returns the picture as JPEG bytes.
 * The verses are picked out of the tagged books first and then handed to the renderer. Both the
 * readiness check and the renderer use one font lookup, made once per process and kept even when
 * it fails, so a QGuiApplication must exist before either is first called. Without the fonts the
 * renderer still returns a picture, but with the gradient alone.
 */
#include "lexicon_hero_images.h"

#include "features/lexicon/data/lexeme_tagged_book.h"
#include "utils/json.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

namespace LexiconHeroImages {

namespace {

const QString kCardo = QStringLiteral("/usr/share/fonts/truetype/cardo/Cardo104s.ttf");
const QString kNotoHebrew = QStringLiteral("/usr/share/fonts/truetype/noto/NotoSerifHebrew-Regular.ttf");

// The family name is taken from the loaded file, because QFont selects by family and not by path.
// A file that cannot be loaded gives id -1 and no family.
std::optional<QString> registeredFamily(const QString &file)
{
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? std::nullopt : std::optional<QString>(families.first());
}

struct Families
{
    QString greek;
    QString hebrew;
};

const std::optional<Families> &families()
{
    static const std::optional<Families> loaded = []() -> std::optional<Families> {
        if (!qGuiApp) {
            return std::nullopt;
        }
        const std::optional<QString> greek = registeredFamily(kCardo);
        const std::optional<QString> hebrew = registeredFamily(kNotoHebrew);
        // Both fonts are required: if one is missing, neither verse is drawn.
        if (!greek || !hebrew) {
            return std::nullopt;
        }
        return Families{*greek, *hebrew};
    }();
    return loaded;
}

// The largest size up to `largest` px at which `text` fits `lines` lines of `width`.
QFont fittedFont(const QString &family, const QString &text, double width, int lines, int largest)
{
    QFont font(family);
    // The unwrapped text is measured against the combined length of the lines, less 8 percent for
    // the space that wrapping wastes: two lines of 1000 px allow 1840. Size 12 is the floor and is
    // used unmeasured, so a very long text can still overflow.
    for (int px = largest; px > 12; px -= 2) {
        font.setPixelSize(px);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= width * lines * 0.92) {
            return font;
        }
    }
    font.setPixelSize(12);
    return font;
}

} // namespace

QString verseText(const QByteArray &bookJson, int chapter, int verse)
{
    const Json book = parseJson(bookJson);
    const std::string c = std::to_string(chapter);
    const std::string v = std::to_string(verse);
    // The tests run from left to right, each one making the next lookup valid; the document is
    // const, so a missing key cannot be created on access.
    if (!book.is_object() || !book.contains(c) || !book[c].is_object() || !book[c].contains(v) || !book[c][v].is_array()) {
        return QString();
    }
    QStringList words;
    for (const Json &token : book[c][v]) {
        if (token.is_array() && !token.empty() && token[0].is_string()) {
            const QString shown = LexemeToken::displayFormOf(QString::fromStdString(token[0].get<std::string>()));
            // Tokens with nothing to show are left out, as joining them would put double spaces
            // into the verse.
            if (!shown.isEmpty()) {
                words.append(shown);
            }
        }
    }
    return words.join(QLatin1Char(' '));
}

std::optional<Verses> openingVerses(const QList<LexemeIndexBuilder::TaggedBook> &books)
{
    Verses verses;
    for (const LexemeIndexBuilder::TaggedBook &book : books) {
        if (book.corpus == QLatin1String("TAGNT") && book.bookId == QLatin1String("john")) {
            verses.greek = verseText(book.json, 1, 1);
        } else if (book.corpus == QLatin1String("TAHOT") && book.bookId == QLatin1String("genesis")) {
            verses.hebrew = verseText(book.json, 1, 1);
        }
    }
    // One verse alone is not enough, so the caller gets both or nothing.
    if (verses.greek.isEmpty() || verses.hebrew.isEmpty()) {
        return std::nullopt;
    }
    return verses;
}

bool fontsReady()
{
    return families().has_value();
}

QByteArray render(const Verses &verses, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is encoded; the painter must be
        // finished with the image by then.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The Greek blue to the Hebrew green, both deepened toward black.
        QLinearGradient ground(QPointF(0, 0), QPointF(size.width(), size.height()));
        ground.setColorAt(0, QColor(0x00, 0x2A, 0x44));
        ground.setColorAt(1, QColor(0x00, 0x3B, 0x2B));
        painter.fillRect(image.rect(), ground);
        if (const std::optional<Families> &f = families()) {
            // At a height of 400 the margin is 48: the upper box runs from 38.4 to 200 and the
            // lower from 200 to 361.6, so they meet in the middle without overlapping.
            const double margin = size.height() * 0.12;
            const QRectF upper(margin, margin * 0.8, size.width() - 2 * margin, size.height() / 2.0 - margin * 0.8);
            const QRectF lower(margin, size.height() / 2.0, size.width() - 2 * margin, size.height() / 2.0 - margin * 0.8);
            // Pictures narrower than three times their height get two lines: 1000 by 400 has two,
            // 1200 by 400 has one.
            const int lines = size.width() < size.height() * 3 ? 2 : 1;
            const int largest = int(size.height() * 0.16);
            painter.setPen(QColor(255, 255, 255, 150));
            painter.setFont(fittedFont(f->greek, verses.greek, upper.width(), lines, largest));
            painter.drawText(upper, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, verses.greek);
            painter.setPen(QColor(255, 255, 255, 110));
            painter.setFont(fittedFont(f->hebrew, verses.hebrew, lower.width(), lines, largest));
            // Qt mirrors left and right for right-to-left text; AlignAbsolute prevents that and
            // keeps the Hebrew at the right edge.
            QTextOption option(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
            option.setTextDirection(Qt::RightToLeft);
            option.setWrapMode(QTextOption::WordWrap);
            painter.drawText(lower, verses.hebrew, option);
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return jpeg;
}

} // namespace LexiconHeroImages
