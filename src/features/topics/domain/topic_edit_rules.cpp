/*
 * Judges how far a topic edit goes and converts between colour texts and Color values. The
 * definition check turns each text into a set of words and measures the overlap, so word order,
 * case, punctuation and repeats make no difference. The name and description checks compare
 * trimmed text exactly, case included. The only thing kept between calls is constant data built on
 * first use.
 */
#include "features/topics/domain/topic_edit_rules.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace TopicEditRules {

namespace {

const QSet<QString> &topicEditStopWords()
{
    static const QSet<QString> words{"the", "and", "for", "was", "who", "not", "has", "our", "his", "her", "its", "are", "but", "had",
        "she", "him", "they", "them", "that", "this", "with", "from", "have", "were", "will", "you", "your", "their", "been", "which",
        "when", "than", "then", "into", "over", "upon", "such"};
    return words;
}

QSet<QString> topicEditWords(const std::optional<QString> &text)
{
    QSet<QString> words;
    if (!text) {
        return words;
    }
    // Anything outside a–z and 0–9 ends a word, accented letters included. "God's" gives "god" and
    // "s", and the length test below then drops the "s".
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    for (const QString &piece : text->toLower().split(separators, Qt::SkipEmptyParts)) {
        if (piece.size() >= 3 && !topicEditStopWords().contains(piece)) {
            words.insert(piece);
        }
    }
    return words;
}

int topicEditComponent(double value)
{
    // 0.5 gives 127.5, which rounds to 128 and is written as "80" by topicHexFromComponents.
    return std::clamp(int(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)), 0, 255);
}

} // namespace

bool definitionSubstantiallyChanged(const std::optional<QString> &previous, const QString &next)
{
    const QSet<QString> before = topicEditWords(previous);
    const QSet<QString> after = topicEditWords(next);
    // With no words on either side the union is empty, so this case must be settled before the
    // division below.
    if (before.isEmpty() && after.isEmpty()) {
        return false;
    }
    if (before.isEmpty() || after.isEmpty()) {
        return true;
    }
    // intersect and unite change the set they are called on, so each works on a copy. Two words
    // against three with one in common give 1 / 4 = 0.25, a change; 2 / 5 sits exactly on the
    // limit and is not one.
    const double shared = double(QSet<QString>(before).intersect(after).size());
    const double all = double(QSet<QString>(before).unite(after).size());
    return shared / all < 0.4;
}

bool topicHasData(bool hasStoredScan, int passageCount)
{
    return hasStoredScan || passageCount >= 1;
}

bool nameOrDescEdited(const Topic &topic, const QString &name, const QString &description)
{
    return name.trimmed() != topic.name.trimmed() || description.trimmed() != topic.description.value_or(QString()).trimmed();
}

bool definitionRewritten(const Topic &topic, const QString &description)
{
    return definitionSubstantiallyChanged(topic.description, description);
}

bool forkNameCollides(const Topic &topic, const QString &name)
{
    return name.trimmed() == topic.name.trimmed();
}

std::optional<Color> colorFromTopicHex(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!form.match(text).hasMatch()) {
        return std::nullopt;
    }
    return Color::rgb(text.mid(1).toUInt(nullptr, 16));
}

QString topicHexFromComponents(double red, double green, double blue)
{
    return QStringLiteral("#%1%2%3")
        .arg(topicEditComponent(red), 2, 16, QLatin1Char('0'))
        .arg(topicEditComponent(green), 2, 16, QLatin1Char('0'))
        .arg(topicEditComponent(blue), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString topicHexFromColor(Color color)
{
    // The mask drops the alpha byte, so colours that differ only in opacity give the same text.
    return QStringLiteral("#") + Color::rgb(color.toArgb() & 0xFFFFFF).hex();
}

QString topicHexLabel(const QString &text)
{
    return text.toUpper();
}

} // namespace TopicEditRules
